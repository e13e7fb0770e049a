// The hopper's attributes: references, lists, integers and the knowledge parameters aggregated under it.
#include "QRVSmHopperImpl.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVPoint.h"
#include "QRVServices.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmOwnedBody.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVStartUps.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {

// Gives access to the attributes of a hopper feature by name, and derives from them bodies for the
// edges and wires, the offset value and the frame at the first opening point. Values are read from
// the feature at each call, not from copies held here. The reference and list setters take an
// attribute that the feature lacks as success and change nothing, while access to a parameter's
// value fails without the parameter. Replacing a reference also has to keep the feature's children
// in step, so the old value is detached before the new one is stored.
const QRVStartUpDeclaration hopperAttributes({.type = "QRVSmHopper",
                                              .attributes = {
                                                  {HopperKeys::FirstProfile, tk_specobject, sp_IN},
                                                  {HopperKeys::SecondProfile, tk_specobject, sp_IN},
                                                  {HopperKeys::FirstPoint, tk_specobject, sp_IN},
                                                  {HopperKeys::SecondPoint, tk_specobject, sp_IN},
                                                  {HopperKeys::Type, tk_specobject, sp_IN},
                                                  {HopperKeys::FixedSideType, tk_specobject, sp_IN},
                                                  {HopperKeys::NeutralFiber, tk_specobject, sp_IN},
                                                  {HopperKeys::Thickness, tk_specobject, sp_IN},
                                                  {HopperKeys::Class, tk_integer, sp_IN},
                                                  {HopperKeys::Surface, tk_specobject, sp_IN},
                                                  {HopperKeys::ReferenceEdge, tk_specobject, sp_IN},
                                                  {HopperKeys::InvariantPoint, tk_specobject, sp_IN},
                                                  {HopperKeys::TearWires, tk_list, sp_IN},
                                                  {HopperKeys::FixedEdges, tk_list, sp_IN},
                                                  {HopperKeys::NotRuledSurfaceValid, tk_boolean, sp_IN},
                                                  {HopperKeys::SurfacicHopperType, tk_integer, sp_IN},
                                                  {HopperKeys::OffsetValue, tk_specobject, sp_IN}}});

// Thrown by SetHopperClass when the caller asks for the check and the hopper has no class yet.
constexpr const char* NoClassError = "QRVBendoraInputError_ERR_Hopper_0601";
// An old way of saying "no surfacic type".
constexpr int UnsetSurfacicType = -1;
// Where a profile goes among the hopper's children.
constexpr int ProfilePosition = 2;

// The offset's manipulator, in millimetres before the model's scale: a lower bound of kind 2 and an
// upper bound of kind 0.
constexpr double OffsetLowerBound = -99999;
constexpr double OffsetUpperBound = 99999;
constexpr double OffsetStep = 1;
constexpr int OffsetLowerKind = 2;
constexpr int OffsetUpperKind = 0;

// Two null objects are not the same here, so clearing a reference that is already empty goes on to
// the unset call instead of returning early.
bool Same(const QRVISpecObject_var& a, const QRVISpecObject_var& b) { return a && a == b; }

// The stored reading comes first, and the plain value serves when the parameter does not offer it.
// The parameter must not be null, since the second path dereferences it.
double StoredValue(const QRVICkeParm_var& parameter) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : parameter->Value();
}

}  // namespace

QRV_BOA(QRVISmHopper, QRVSmHopperImpl, "QRVSmHopper");

// --- attribute access

QRVISpecObject_var QRVSmHopperImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

// The key is null both without attribute access and for a name the feature does not have, so
// callers test it before use.
QRVISpecAttrKey_var QRVSmHopperImpl::Key(const char* name) const {
  const QRVISpecAttrAccess_var access(GetImpl());
  return access ? access->GetAttrKey(name) : QRVISpecAttrKey_var();
}

// Null as soon as one link from feature to container to geometry is absent; the body builders turn
// that into a failure.
QRVGeoFactory* QRVSmHopperImpl::GeometryFactory() const {
  const QRVISpecObject_var feature = Feature();
  const QRVIPrtContainer_var container = feature ? feature->GetFeatContainer() : QRVIContainer_var();
  return container ? container->GetGeometricContainer() : nullptr;
}

// A key can only come from a working access, so once the key is tested the second access can be
// dereferenced.
bool QRVSmHopperImpl::HasHopperClass() const {
  const QRVISpecAttrKey_var key = Key(HopperKeys::Class);
  return key && QRVISpecAttrAccess_var(GetImpl())->GetAttrState(key) == QRVAttrValued;
}

// The result of GetOptional can be dropped because value is null in each case where nothing was
// read.
HRESULT QRVSmHopperImpl::GetRequired(const char* name, QRVISpecObject_var& value) const {
  value = nullptr;
  GetOptional(name, value);
  return value ? S_OK : E_FAIL;
}

// S_OK only says that the attributes could be reached. An absent or unvalued attribute also gives
// S_OK with a null value, so the caller tests the value.
HRESULT QRVSmHopperImpl::GetOptional(const char* name, QRVISpecObject_var& value) const {
  value = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(name);
  if (key && access->GetAttrState(key) == QRVAttrValued) value = access->GetSpecObject(key);
  return S_OK;
}

// Fails when nothing is held, and also when the held object is not a parameter.
HRESULT QRVSmHopperImpl::GetParm(const char* name, QRVICkeParm_var& parameter) const {
  QRVISpecObject_var held;
  GetOptional(name, held);
  parameter = QRVICkeParm_var(held.Get());
  return parameter ? S_OK : E_FAIL;
}

// Changes the value inside the parameter already held; the reference itself stays and no parameter
// is created.
HRESULT QRVSmHopperImpl::SetIntegerParm(const char* name, int value) const {
  QRVICkeParm_var parameter;
  if (FAILED(GetParm(name, parameter))) return E_FAIL;
  parameter->Valuate(static_cast<double>(value));
  return S_OK;
}

// On failure the value is left untouched, so the caller gives it a start value.
HRESULT QRVSmHopperImpl::GetIntegerParm(const char* name, int& value) const {
  QRVICkeParm_var parameter;
  if (FAILED(GetParm(name, parameter))) return E_FAIL;
  value = parameter->ValueInteger();
  return S_OK;
}

// Unlike GetIntegerParm, this clears the value first, so a failure reads as 0.
HRESULT QRVSmHopperImpl::GetStoredLength(const char* name, double& value) const {
  value = 0;
  QRVICkeParm_var parameter;
  if (FAILED(GetParm(name, parameter))) return E_FAIL;
  value = StoredValue(parameter);
  return S_OK;
}

// --- references

HRESULT QRVSmHopperImpl::SetProfile(const char* name, const QRVISpecObject_var& profile) const {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVISpecAttrKey_var key = Key(name);
  // Tested before the old sketch is detached, so an absent attribute leaves the children as they
  // were.
  if (!key) return S_OK;
  QRVBendoraAggregationTools aggregation;
  QRVISpecObject_var previous;
  GetOptional(name, previous);
  // The old sketch leaves the feature before the new one comes in. Setting the same profile again
  // therefore detaches it and aggregates it once more at its position.
  if (previous) aggregation.DisaggregateSketch(previous, feature);
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!profile) {
    access->UnsetAttributeValue(key);
    return S_OK;
  }
  access->SetSpecObject(key, profile.Get());
  aggregation.AggregateSketch(profile, feature, ProfilePosition);
  return S_OK;
}

// Setting again the point that is already set keeps it: deleting the old point first would store a
// deleted object.
HRESULT QRVSmHopperImpl::SetPoint(const char* name, const QRVISpecObject_var& point,
                                  unsigned char aggregate) const {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVISpecAttrKey_var key = Key(name);
  if (!key) return S_OK;
  QRVISpecObject_var previous;
  GetOptional(name, previous);
  if (Same(previous, point)) return S_OK;

  const QRVINewDescendants_var children(feature.Get());
  // Only a point that is a child of this hopper is deleted. A point that is merely referenced, and
  // belongs elsewhere, survives its replacement.
  if (previous && children && children->IsChild(previous.Get())) {
    children->RemoveChild(previous.Get());
    if (const LifeCycleObject_var life(previous.Get()); life) life->remove();
  }
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!point) {
    access->UnsetAttributeValue(key);
    return S_OK;
  }
  access->SetSpecObject(key, point.Get());
  // Without the aggregate flag the point is referenced only, so a later replacement will not
  // delete it unless it has become a child by other means.
  if (aggregate && children) children->AddChild(point.Get());
  return S_OK;
}

// Swaps a reference without deleting the old object, unlike SetPoint, and without aggregating the
// new one, which is left to the callers.
HRESULT QRVSmHopperImpl::ReplaceReference(const char* name, const QRVISpecObject_var& value) const {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVISpecAttrKey_var key = Key(name);
  if (!key) return S_OK;
  const QRVISpecAttrAccess_var access(GetImpl());
  QRVISpecObject_var previous;
  GetOptional(name, previous);
  // The value set again stays where it is: taken out of the children, it would be left without a father.
  if (Same(previous, value)) return S_OK;
  if (previous) {
    access->UnsetAttributeValue(key);
    // Only an object whose father is this hopper is taken out of the children; one aggregated
    // under another feature keeps its place.
    if (Same(previous->GetFather(), feature))
      if (const QRVIDescendants_var children(feature.Get()); children) children->RemoveChild(previous.Get());
  }
  if (value)
    access->SetSpecObject(key, value.Get());
  else
    access->UnsetAttributeValue(key);
  return S_OK;
}

// The aggregation follows each successful replacement, including one that found the same value
// already set.
HRESULT QRVSmHopperImpl::ReplaceInput(const char* name, const QRVISpecObject_var& value) const {
  if (FAILED(ReplaceReference(name, value))) return E_FAIL;
  QRVBendoraAggregationTools().AggregateAnInput(value, Feature(), 0, 0);
  return S_OK;
}

// The surface takes a different aggregation call from the other inputs, with the hopper as first
// argument. Its outcome does not change the result.
HRESULT QRVSmHopperImpl::SetSurface(const QRVISpecObject_var& surface) {
  if (FAILED(ReplaceReference(HopperKeys::Surface, surface))) return E_FAIL;
  QRVBendoraAggregationTools().AggregateFeatureOnFly(Feature(), surface);
  return S_OK;
}

// Stores a plain reference and touches no children, so a thickness parameter that belongs to the
// part stays under the part. A null parameter unsets the attribute.
HRESULT QRVSmHopperImpl::SetThickness(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(HopperKeys::Thickness); key) {
    if (parameter)
      access->SetSpecObject(key, parameter.Get());
    else
      access->UnsetAttributeValue(key);
  }
  return S_OK;
}

// --- lists

HRESULT QRVSmHopperImpl::AddToList(const char* name, const QRVISpecObject_var& element) const {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = Key(name);
  if (!access || !key) return S_OK;
  const int before = access->GetListSize(key);
  // A null element is the request to empty the list.
  if (!element) {
    // Going down from the last position keeps the remaining ones valid: a list of 3 loses 3, then
    // 2, then 1. Going up would skip elements as they move down.
    for (int position = before; position >= 1; --position) access->RemoveAt(key, position);
    return access->GetListSize(key) == 0 ? S_OK : E_FAIL;
  }
  access->SetSpecObject(key, element.Get(), 0);
  QRVBendoraAggregationTools().AggregateAnInput(element, Feature(), 0, 0);
  // Success is judged by the size: a list of 2 has to hold 3 elements after the call.
  return access->GetListSize(key) == before + 1 ? S_OK : E_FAIL;
}

// Positions count from 1. The size has to drop by exactly one, so an index that removes nothing
// gives E_FAIL. The element's aggregation is not changed here.
HRESULT QRVSmHopperImpl::RemoveFromList(const char* name, int index) const {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = Key(name);
  if (!access || !key) return S_OK;
  const int before = access->GetListSize(key);
  access->RemoveAt(key, index);
  return access->GetListSize(key) == before - 1 ? S_OK : E_FAIL;
}

// The list is emptied first, so an absent attribute gives S_OK and no wires. Entries are copied as
// they stand, nulls included, which keeps the positions equal to those in the attribute.
HRESULT QRVSmHopperImpl::GetTearWires(QRVListValQRVISpecObject_var& wires) {
  wires.RemoveAll();
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = Key(HopperKeys::TearWires);
  if (!access || !key) return S_OK;
  for (int position = 1, size = access->GetListSize(key); position <= size; ++position)
    wires.Append(access->GetSpecObject(key, position));
  return S_OK;
}

// The wires go one by one, in list order, through AddTearWire; the list itself is not emptied here
// first.
HRESULT QRVSmHopperImpl::SetTearWires(QRVListValQRVISpecObject_var& wires) {
  for (const QRVISpecObject_var& wire : wires) AddTearWire(wire);
  return S_OK;
}

// Null entries are left out, so a position in the result can be lower than the one in the
// attribute. Use the attribute's own positions for RemoveFromList.
HRESULT QRVSmHopperImpl::GetFixedEdges(QRVListValQRVISpecObject_var& edges) {
  edges.RemoveAll();
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = Key(HopperKeys::FixedEdges);
  if (!access || !key) return S_OK;
  for (int position = 1, size = access->GetListSize(key); position <= size; ++position)
    if (const QRVISpecObject_var edge = access->GetSpecObject(key, position); edge) edges.Append(edge);
  return S_OK;
}

// Appends to the caller's list without emptying it. An edge whose feature gives no body is passed
// over, and the result tells only whether the list could be read.
HRESULT QRVSmHopperImpl::GetFixedEdgeCells(QRVListPtrQRVCell& cells) {
  QRVListValQRVISpecObject_var edges;
  const HRESULT read = GetFixedEdges(edges);
  for (const QRVISpecObject_var& edge : edges) {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(edge, body);
    if (body)
      for (QRVCell* cell : body->GetAllCells(1)) cells.Append(cell);
  }
  return read;
}

// The new body shares the fixed edges' cells, so a failure removes the body alone.
HRESULT QRVSmHopperImpl::GetFixedEdgesBody(QRVBody_var& body) {
  // Cleared first, so that each failure below leaves the caller without a body.
  body = nullptr;
  QRVListPtrQRVCell cells;
  GetFixedEdgeCells(cells);
  QRVGeoFactory* factory = GeometryFactory();
  // No cell at all is a failure here, whereas GetTearWiresBody accepts an empty list.
  if (cells.IsEmpty() || !factory) return E_FAIL;
  // The wrapper owns the new body until Release, so leaving early or by an exception removes it.
  QRVSmOwnedBody made = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData data(configuration.Get(), nullptr);
  QRVCreateTopCreateDomains(factory, made.Get(), cells, nullptr, nullptr, &data);
  body = made.Release();
  return S_OK;
}

HRESULT QRVSmHopperImpl::GetTearWiresBody(QRVBody_var& body) {
  QRVListValQRVISpecObject_var wires;
  GetTearWires(wires);
  // No wires is a success that leaves body as the caller passed it, so start with a null body to
  // tell the cases apart.
  if (wires.IsEmpty()) return S_OK;
  QRVGeoFactory* factory = GeometryFactory();
  if (!factory) return E_FAIL;

  // Each wire is one domain; their edges are grouped again into the domains of one body.
  QRVListPtrQRVCell edges;
  for (const QRVISpecObject_var& wire : wires) {
    QRVBody_var wireBody;
    QRVBendoraTools::GetBodyFromSpec(wire, wireBody);
    // A wire without a body, or with a body of several domains, stops the build before anything
    // has been created.
    if (!wireBody || wireBody->GetDomainCount() != 1) return E_FAIL;
    for (QRVCell* edge : wireBody->GetDomain(1)->GetAllCells(1)) edges.Append(edge);
  }
  QRVSmOwnedBody made = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData data(configuration.Get(), nullptr);
  QRVCreateTopCreateDomains(factory, made.Get(), edges, nullptr, nullptr, &data);
  // The body passes to the caller before the surface is looked at, so a failure from the tests
  // below can come with a body set.
  body = made.Release();

  QRVISpecObject_var surface;
  GetSurface(surface);
  if (!surface) return E_FAIL;
  // A tangent-continuous surface is torn along one wire; a creased one may be torn along several.
  const QRVISmHopperEvaluation_var evaluation(GetImpl());
  // The tangency test belongs to another interface of the same feature, hence a code of its own
  // when it is not there.
  if (!evaluation) return E_NOINTERFACE;
  const int domains = body->GetDomainCount();
  const bool continuous = evaluation->CheckTangencyContinuity(surface) == S_OK;
  // With two domains a continuous surface gives E_FAIL and a creased one S_OK; with none both
  // fail.
  return (continuous ? domains == 1 : domains >= 1) ? S_OK : E_FAIL;
}

// --- values

HRESULT QRVSmHopperImpl::SetHopperClass(const int& hopperClass, const int& check) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  // With check set, a class can only be changed, not given for the first time. The hopper factory
  // passes 0 because a new hopper has no class yet.
  if (check && !HasHopperClass()) QRVThrow<QRVBendoraInputError>(NoClassError, __FILE__, __LINE__);
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(HopperKeys::Class); key)
    access->SetInteger(key, hopperClass);
  return S_OK;
}

// A hopper without a class reads as 0 and the call still succeeds.
HRESULT QRVSmHopperImpl::GetHopperClass(int& hopperClass) {
  hopperClass = HasHopperClass() ? QRVISpecAttrAccess_var(GetImpl())->GetInteger(Key(HopperKeys::Class)) : 0;
  return S_OK;
}

// Needs the parameter to exist already: it fails on a hopper that holds none, and does not create
// one.
HRESULT QRVSmHopperImpl::SetNeutralFiber(const unsigned char& onNeutralFiber) {
  return SetIntegerParm(HopperKeys::NeutralFiber,
                        onNeutralFiber ? HopperValues::NeutralFiberOn : HopperValues::NeutralFiberOff);
}

// A value that is neither on nor off leaves the output alone and still returns S_OK. The factory
// values the parameter 0 for this purpose, so callers preset the flag with their own default.
HRESULT QRVSmHopperImpl::GetNeutralFiber(unsigned char& onNeutralFiber) {
  int value = 0;
  if (FAILED(GetIntegerParm(HopperKeys::NeutralFiber, value))) return E_FAIL;
  if (value == HopperValues::NeutralFiberOff) onNeutralFiber = 0;
  if (value == HopperValues::NeutralFiberOn) onNeutralFiber = 1;
  return S_OK;
}

// Any value other than 0 is stored as 1.
HRESULT QRVSmHopperImpl::SetNotRuledSurfaceValid(const unsigned char& valid) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(HopperKeys::NotRuledSurfaceValid); key)
    access->SetBoolean(key, valid ? 1 : 0);
  return S_OK;
}

// An attribute that is absent or was not valued reads as 0, so surfaces that are not ruled are
// accepted only where this was set.
HRESULT QRVSmHopperImpl::GetNotRuledSurfaceValid(unsigned char& valid) {
  valid = 0;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(HopperKeys::NotRuledSurfaceValid);
  if (key && access->GetAttrState(key) == QRVAttrValued) valid = access->GetBoolean(key) ? 1 : 0;
  return S_OK;
}

// Absent, unvalued and -1 all read as the classic surface, so callers need no case for an unset
// type.
int QRVSmHopperImpl::GetSurfacicHopperType() {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = Key(HopperKeys::SurfacicHopperType);
  if (!access || !key || access->GetAttrState(key) != QRVAttrValued) return HopperValues::ClassicSurface;
  const int type = access->GetInteger(key);
  return type == UnsetSurfacicType ? HopperValues::ClassicSurface : type;
}

// The code of kind 1 is a success, whether or not there was a feature to store the type on.
HRESULT QRVSmHopperImpl::SetSurfacicHopperType(int type) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (const QRVISpecAttrKey_var key = Key(HopperKeys::SurfacicHopperType); access && key)
    access->SetInteger(key, type);
  return QRVError::GetReturn(1, nullptr, nullptr, __FILE__, __LINE__);
}

// --- offset

HRESULT QRVSmHopperImpl::GetOffset(QRVISpecObject_var& parameter) {
  // This getter can change the model: when no offset parameter is held, it creates one of length
  // 0, references it and puts it under the hopper.
  parameter = nullptr;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  GetOptional(HopperKeys::OffsetValue, parameter);
  // The test is on the parameter interface, so a held object that is not a parameter is replaced
  // as well.
  if (QRVICkeParm_var(parameter.Get())) return S_OK;

  const QRVIContainer_var container = feature->GetFeatContainer();
  const QRVICkeParmFactory_var parameters(container.Get());
  if (!parameters) return E_FAIL;
  const QRVICkeParm_var offset = parameters->CreateLength(HopperParms::Offset, 0);
  if (!offset) return E_FAIL;
  // The bounds and the step go through the same scaling, so the range keeps its proportion to the
  // step in a container of another scale.
  const auto scaled = [&](double value) {
    return QRVExtremeScaleServices::ScaleTheValue(value, container.Get());
  };
  // The manipulator is optional; without it the offset is still created, only without this range
  // and step.
  if (const QRVIParmManipulator_var manipulator = parameters->CreateManipulator(scaled(OffsetStep));
      manipulator) {
    manipulator->SetRange(scaled(OffsetLowerBound), OffsetLowerKind, scaled(OffsetUpperBound),
                          OffsetUpperKind);
    manipulator->SetStep(scaled(OffsetStep));
    offset->SetManipulator(manipulator.Get());
  }
  parameter = QRVISpecObject_var(offset.Get());
  // SetOffset stores the reference only, so the parameter still has to be added to the children on
  // the next line.
  SetOffset(parameter);
  if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(offset.Get());
  return S_OK;
}

// A null parameter is refused, so the offset cannot be unset through this call.
HRESULT QRVSmHopperImpl::SetOffset(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access || !parameter) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(HopperKeys::OffsetValue); key)
    access->SetSpecObject(key, parameter.Get());
  return S_OK;
}

// Goes through GetOffset, so reading the value of a hopper that has no offset parameter creates
// one.
HRESULT QRVSmHopperImpl::GetOffsetValue(double& offset) {
  offset = 0;
  QRVISpecObject_var held;
  if (FAILED(GetOffset(held))) return E_FAIL;
  const QRVICkeParm_var parameter(held.Get());
  if (!parameter) return E_FAIL;
  offset = StoredValue(parameter);
  return S_OK;
}

// Strictly beyond the resolution: an offset of exactly the resolution is none.
unsigned char QRVSmHopperImpl::IsOffsetNotNull(const double& offset) {
  // Without a geometry factory there is no resolution to compare with, and the offset counts as
  // null. With a resolution of 0.001, offsets of 0.002 and -0.002 give 1, while 0.001 gives 0.
  const QRVGeoFactory* factory = GeometryFactory();
  if (!factory) return 0;
  const double resolution = factory->GetTolerance().GetResolution(QRVTolerance::Length);
  return offset > resolution || offset < -resolution ? 1 : 0;
}

// --- the opening frame

HRESULT QRVSmHopperImpl::GetNormalAtFirstPoint(QRVMathPoint& origin, QRVMathVector& normal,
                                               QRVMathVector& orientedNormal) {
  QRVMathVector tangent;
  const HRESULT frame = GetOpeningFrameVectors(origin, tangent, normal);
  // A failed frame may still hold a usable normal, as when only the origin could not be read. The
  // oriented normal is then filled and the failure is still returned.
  if (FAILED(frame) && normal.IsNull()) return frame;
  int type = 0;
  GetHopperType(type);
  // Type 1 turns the normal round; the unturned one stays available in normal.
  orientedNormal = type == 1 ? -normal : normal;
  return frame;
}

// Same scheme as the normal, but the side is chosen by the fixed side type instead of the hopper
// type.
HRESULT QRVSmHopperImpl::GetTangentAtFirstPoint(QRVMathPoint& origin, QRVMathVector& tangent,
                                                QRVMathVector& orientedTangent) {
  QRVMathVector normal;
  const HRESULT frame = GetOpeningFrameVectors(origin, tangent, normal);
  if (FAILED(frame) && tangent.IsNull()) return frame;
  int type = 0;
  GetFixedSideType(type);
  orientedTangent = type == 1 ? -tangent : tangent;
  return frame;
}

// The side normal is A x D, A the starting tangent along the first profile, turned towards the profile's
// inside, and D the segment between the opening points.
HRESULT QRVSmHopperImpl::GetOpeningFrameVectors(QRVMathPoint& origin, QRVMathVector& tangent,
                                                QRVMathVector& normal) {
  // Both vectors are reset first because the callers test them for null after a failure, and old
  // contents would pass for a result.
  tangent = {};
  normal = {};
  QRVISpecObject_var firstProfile, secondProfile, firstPoint, secondPoint;
  if (FAILED(GetFirstProfile(firstProfile)) || FAILED(GetSecondProfile(secondProfile)) ||
      FAILED(GetFirstPoint(firstPoint)) || FAILED(GetSecondPoint(secondPoint)))
    return E_FAIL;
  QRVBody_var firstPointBody, secondPointBody;
  QRVBendoraTools::GetBodyFromSpec(firstPoint, firstPointBody);
  QRVBendoraTools::GetBodyFromSpec(secondPoint, secondPointBody);
  if (!firstPointBody || !secondPointBody) return E_FAIL;

  QRVVertex *v1 = nullptr, *v2 = nullptr;
  QRVSmHopperCanonicServices::GetVertexFromBody(firstPointBody, v1);
  QRVSmHopperCanonicServices::GetVertexFromBody(secondPointBody, v2);
  QRVMathPoint centre;
  const QRVISmSketchAnalysis_var analysis(firstProfile.Get());
  if (!v1 || !v2 || !analysis || FAILED(analysis->GetCenter(centre))) return E_FAIL;
  const QRVMathPoint p1 = v1->GetMathPoint();
  const QRVMathVector seam = v2->GetMathPoint() - p1;
  // For a first point (1,0,0), a centre at the origin and a segment along (0,0,1), this is
  // (-1,0,0) ^ (0,0,1) = (0,1,0). It runs along the profile at the opening and serves to choose
  // the sense of the tangent.
  const QRVMathVector inside = (centre - p1) ^ seam;

  QRVBody_var firstProfileBody, secondProfileBody;
  QRVBendoraTools::GetBodyFromSpec(firstProfile, firstProfileBody);
  QRVBendoraTools::GetBodyFromSpec(secondProfile, secondProfileBody);
  if (FAILED(GetStartingTangent(firstPointBody, secondPointBody, firstProfileBody, secondProfileBody, inside,
                                tangent)))
    return E_FAIL;
  // With the tangent (0,1,0) and the segment (0,0,1) the normal is (1,0,0), pointing from the
  // centre outwards.
  normal = tangent ^ seam;
  // A tangent parallel to the segment gives a zero product, which has no direction to normalise.
  if (FAILED(tangent.Normalize()) || FAILED(normal.Normalize())) return E_FAIL;

  QRVPoint* point = nullptr;
  QRVSmHopperCanonicServices::GetPointFromSpec(firstPoint.Get(), point);
  if (!point) return E_FAIL;
  // The origin is written last, so it keeps the caller's value on each failure above.
  origin = point->GetMathPoint();
  return S_OK;
}

// The tangent of the first profile's starting edge at the first point, turned to the direction.
HRESULT QRVSmHopperImpl::GetStartingTangent(const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
                                            const QRVBody_var& firstProfile, const QRVBody_var& secondProfile,
                                            const QRVMathVector& direction, QRVMathVector& tangent) {
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVVertex* opening = nullptr;
  QRVSmHopperCanonicServices::GetVertexFromBody(firstPoint, opening);
  QRVEdge *firstEdge = nullptr, *secondEdge = nullptr;
  QRVSmHopperCanonicServices::GetStartingEdges(configuration.Get(), firstPoint, secondPoint, firstProfile,
                                               secondProfile, direction, firstEdge, secondEdge);
  // Only the first profile's edge is needed for the tangent, so the second edge is not tested.
  if (!opening || !firstEdge) return E_FAIL;

  QRVListPtrQRVCell candidates;
  candidates.Append(firstEdge);
  QRVListPtrQRVEdge under;
  QRVCrvParam parameter;
  // Exactly one edge has to be found under the point, and the search also gives the parameter at
  // which the tangent is taken.
  if (FAILED(QRVSmHopperCanonicServices::FindEdgesUnderPoint(candidates, opening, under, parameter)) ||
      under.Size() != 1)
    return E_FAIL;
  tangent = firstEdge->GetTangent(parameter);
  // A negative scalar product means the edge runs against the direction: (0,-1,0) with (0,1,0)
  // gives -1 and becomes (0,1,0). A product of 0 keeps the edge's own sense.
  if (tangent * direction < 0) tangent = -tangent;
  return S_OK;
}
