// The flange map data: its stored form, its exchange with the unfolded-aero operator and its moved copies.
#include "QRVSmMapFlangeData.h"

#include <array>

#include "QRVAssert.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"
#include "QRVMapManager.h"
#include "QRVSmMapFlangeOperator.h"
#include "QRVTopUnFoldedAeroOperator.h"
#include "QRVUnFoldedAeroArrayUtilities.h"

namespace {
// The initialiser runs the registration while static objects are being built, before any data is
// made by ordinary code.
const short registered = QRVSmMapFlangeData::QRVKBWAttrIdSecureInit();

// The body type mask under which a stored tag is looked up.
constexpr unsigned int BodyTypeMask = 0x8000004;
// The vector flag of data whose two vectors are set.
constexpr int VectorsSet = 2;
// The stored tags of a version-1 record and of later ones.
constexpr int OldTagCount = 4, TagCount = 6;

// The direction handed over for a vector: normalised, and (1, 0, 0) for a null one.
QRVMathVector Normalised(const QRVMathVector& vector) { return QRVMathVector(QRVMathDirection(vector)); }

// The body is dereferenced unchecked, so the caller must pass a filled slot.
unsigned int TagOf(const QRVBody_var& body) { return body->GetPersistentTag(); }

void WriteVector(QRVKBWStream& stream, const QRVMathVector& vector) {
  for (int i = 0; i < 3; ++i) stream.WriteDouble(vector[i]);
}

void ReadVector(QRVKBWStream& stream, QRVMathVector& vector) {
  double xyz[3];
  for (double& value : xyz) stream.ReadDouble(value);
  vector = {xyz[0], xyz[1], xyz[2]};
}

// A list of the stored count, read value by value, so that a count larger than the record fails on the
// first value that is not there rather than on an allocation.
bool ReadDoubles(QRVKBWStream& stream, int count, QRVRawColldouble& values) {
  values.RemoveAll();
  // A negative count is refused here, with the list already emptied; a count of 0 succeeds and
  // leaves it empty.
  if (count < 0) return false;
  for (int i = 0; i < count; ++i) {
    double value = 0;
    stream.ReadDouble(value);
    values.Append(value);
  }
  return true;
}
}  // namespace

QRVSmMapFlangeData::QRVSmMapFlangeData(QRVGeoFactory* factory) : _factory(factory) { (void)registered; }

QRVSmMapFlangeData::~QRVSmMapFlangeData() = default;

void QRVSmMapFlangeData::SetPair(QRVBody_var& foldedSlot, QRVBody_var& flatSlot, QRVBody* folded,
                                 QRVBody* flat) {
  // Both slots are assigned whatever they are given, but only bodies that exist get a link.
  foldedSlot = folded, flatSlot = flat;
  for (QRVBody* body : {folded, flat})
    if (body) AddLink(body);
}

HRESULT QRVSmMapFlangeData::SetRefCurves(QRVBody* folded, QRVBody* flat) {
  SetPair(_foldedCurve, _flatCurve, folded, flat);
  return S_OK;
}

HRESULT QRVSmMapFlangeData::SetRefSurfaces(QRVBody* folded, QRVBody* flat) {
  SetPair(_foldedSurface, _flatSurface, folded, flat);
  return S_OK;
}

HRESULT QRVSmMapFlangeData::SetSpnCurves(QRVBody* folded, QRVBody* flat) {
  SetPair(_foldedSpine, _flatSpine, folded, flat);
  // The flag is raised without looking at the bodies, unlike in SetSpineFlagFromBodies. Both must
  // be there, since StreamForeignData then takes the tag of each spine.
  _spine = 1;
  return S_OK;
}

HRESULT QRVSmMapFlangeData::SetTransfoVectors(const QRVMathVector& first, const QRVMathVector& second) {
  // The vectors are kept at the length given; they are normalised only when WriteTo or
  // CloneAndMove3D hands them on.
  _first = first, _second = second, _vectorFlag = VectorsSet;
  return S_OK;
}

HRESULT QRVSmMapFlangeData::SetCompensation(int type, const QRVRawColldouble& values,
                                            const QRVRawColldouble& parameters) {
  _compensationType = type;
  // The counts are stored beside the lists because the record writes them first and its loops run
  // by them. Whoever changes a list must refresh its count.
  _values = values, _valueCount = values.Size();
  _parameters = parameters, _parameterCount = parameters.Size();
  return S_OK;
}

void QRVSmMapFlangeData::GetCompensation(int& type, QRVRawColldouble& values,
                                         QRVRawColldouble& parameters) const {
  type = _compensationType, values = _values, parameters = _parameters;
}

HRESULT QRVSmMapFlangeData::SetG1Check(int flag) {
  _g1Check = flag ? 1 : 0;
  return S_OK;
}

HRESULT QRVSmMapFlangeData::ForceVersion(unsigned short version) {
  // The number goes into the next record as it is, while StreamForeignData writes the six-tag
  // layout, which the reader expects of every version but 1.
  _version = version;
  return S_OK;
}

int QRVSmMapFlangeData::IsAKindOf(const char* kind) const {
  // The text is compared, not the address, and a null kind gives 0.
  return kind && std::string_view(kind) == QRVSmMapFlangeDomain;
}

int QRVSmMapFlangeData::IsEqual(const QRVMapForeignData* other) const {
  (void)QRVMapForeignData::IsEqual(other);
  // Data is never reported equal, not even to itself: the result of the base comparison is not
  // used.
  return 0;
}

void QRVSmMapFlangeData::AddInputObject(QRVTopOperator& op) {
  // All six slots are passed on, the spines too, whatever the spine flag says.
  for (QRVBody* body : {_foldedCurve.Get(), _flatCurve.Get(), _foldedSurface.Get(), _flatSurface.Get(),
                        _foldedSpine.Get(), _flatSpine.Get()})
    op.AddInputObject(body, QRVTopOperator::Referred);
}

QRVMapOperator* QRVSmMapFlangeData::CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                      QRVMapTransformationMode mode) {
  auto* op = new QRVSmMapFlangeOperator(factory, topData);
  op->SetApplyMode(mode);
  // The operator works on this very object and does not own it, so the data must outlive the
  // operator.
  op->SetMapFlangeData(this);
  return op;
}

// A spine is kept only where it is not the reference curve itself, and only when both are there: a
// spine flag without spines could not be written.
void QRVSmMapFlangeData::SetSpineFlagFromBodies() {
  const bool both = _foldedSpine && _flatSpine;
  // One differing side is enough: a flat spine distinct from the flat curve gives 1 even if the
  // folded spine is the folded curve. If both pairs coincide, the flag is 0.
  _spine = both && (_flatSpine != _flatCurve || _foldedSpine != _foldedCurve) ? 1 : 0;
}

void QRVSmMapFlangeData::RelinkBodies() {
  // The links are rebuilt in the order of the stored tags: curves, spines if flagged, surfaces.
  // The spine flag must therefore be settled before this call.
  std::vector<QRVBody*> bodies = {_foldedCurve, _flatCurve};
  if (_spine) bodies.insert(bodies.end(), {_foldedSpine, _flatSpine});
  bodies.insert(bodies.end(), {_foldedSurface, _flatSurface});
  // One missing body ends the method before any link is removed, so the old links stay whole.
  for (const QRVBody* body : bodies)
    if (!body) return;
  // A copy of the list is walked, since RemoveLink changes the list of the object itself.
  const QRVListPtrQRVGeometry old = GetLinks();
  for (QRVGeometry* link : old) RemoveLink(link);
  for (QRVBody* body : bodies) AddLink(body);
}

// The order of the fields is the one UnStreamForeignData reads back. Curves and surfaces must all
// be set, because their tags are taken without a check.
HRESULT QRVSmMapFlangeData::StreamForeignData(QRVKBWStream& stream) const {
  stream.WriteUShort(_version, "");
  // A reserved word, which the reader takes in and ignores.
  stream.WriteUShort(0);
  stream.WriteLong(_g1Check);
  stream.WriteLong(_compensationType);
  stream.WriteLong(_valueCount);
  stream.WriteLong(_parameterCount);
  stream.WriteLong(_vectorFlag);
  // Without spines the reference curves stand in their places.
  const QRVBody_var& foldedSpine = _spine ? _foldedSpine : _foldedCurve;
  const QRVBody_var& flatSpine = _spine ? _flatSpine : _flatCurve;
  for (const QRVBody_var* body :
       {&_foldedCurve, &_flatCurve, &foldedSpine, &flatSpine, &_foldedSurface, &_flatSurface})
    stream.WriteULong(TagOf(*body));
  // The reader applies the same threshold to the stored flag, so the six doubles are there exactly
  // when it expects them.
  if (_vectorFlag >= VectorsSet) {
    WriteVector(stream, _first);
    WriteVector(stream, _second);
  }
  // The lists count from 1, hence the bounds of both loops.
  for (int i = 1; i <= _valueCount; ++i) stream.WriteDouble(_values[i]);
  for (int i = 1; i <= _parameterCount; ++i) stream.WriteDouble(_parameters[i]);
  return S_OK;
}

// The tags name their slots by position: the four of a version-1 record are the curves and the surfaces,
// the six of later ones the curves, the spines and the surfaces.
void QRVSmMapFlangeData::ResolveTags(const unsigned int* tags, int count, QRVGeoFactory* factory) {
  // With four tags, tags[2] and tags[3] are the surfaces; with six they are the spines, and the
  // surfaces move to tags[4] and tags[5].
  std::vector<QRVBody_var*> slots = {&_foldedCurve, &_flatCurve};
  if (count == TagCount) slots.insert(slots.end(), {&_foldedSpine, &_flatSpine});
  slots.insert(slots.end(), {&_foldedSurface, &_flatSurface});

  const QRVListPtrQRVGeometry& links = GetLinks();
  // Only a six-tag record is looked up through the factory. A four-tag record without links finds
  // nothing to match below and leaves the slots as they are.
  if (links.IsEmpty() && count == TagCount) {
    if (!factory) return;
    for (int i = 0; i < count; ++i) {
      // A zero tag is not looked up, and an object that is not a body gives null; either way the
      // slot is emptied.
      QRVBody* body =
          dynamic_cast<QRVBody*>(tags[i] ? factory->FindObjectFromTag(tags[i], 1, BodyTypeMask) : nullptr);
      *slots[i] = body;
      // The data had no links on this path, so they are made here; on the other path they exist
      // already.
      if (body) AddLink(body);
    }
    return;
  }
  std::vector<unsigned int> linked;
  for (const QRVGeometry* link : links) {
    // A null link stops the collection, which the size test below then notices: with six links and
    // the third null, two tags are gathered against six. No slot is filled and the status is
    // TagsMismatch.
    if (!link) break;
    linked.push_back(link->GetPersistentTag());
  }
  if (static_cast<int>(linked.size()) != links.Size()) {
    _status = TagsMismatch;
    return;
  }
  // Each slot takes the first link that bears its tag, and one link may serve several slots. A
  // record written without spines repeats the curve tags, so the spine slots get the curves
  // themselves and SetSpineFlagFromBodies turns the flag back to 0.
  for (int i = 0; i < count; ++i)
    for (std::size_t rank = 0; rank < linked.size(); ++rank)
      if (tags[i] && linked[rank] == tags[i]) {
        *slots[i] = dynamic_cast<QRVBody*>(links[static_cast<int>(rank) + 1]);
        break;
      }
}

// Data read inline with its map has no links; its bodies are then found through the factory it was made
// on or, failing that, through the stream's container.
HRESULT QRVSmMapFlangeData::UnStreamForeignData(QRVKBWStream& stream) {
  std::uint16_t version = 0, reserved = 0;
  stream.ReadUShort(version);
  stream.ReadUShort(reserved);
  const bool old = version == 1;
  // An unknown version is refused before any member has changed.
  if (!old && version != 2 && version != CurrentVersion) return E_FAIL;
  // A version-1 record has no such field; the value is set to 1 at the end instead.
  if (!old) stream.ReadLong(_g1Check);
  stream.ReadLong(_compensationType);
  stream.ReadLong(_valueCount);
  stream.ReadLong(_parameterCount);
  stream.ReadLong(_vectorFlag);
  const int count = old ? OldTagCount : TagCount;
  // Zeroed, so the last two tags of a four-tag record are 0.
  std::array<unsigned int, TagCount> tags{};
  for (int i = 0; i < count; ++i) stream.ReadULong(tags[i]);
  if (_vectorFlag >= VectorsSet) {
    ReadVector(stream, _first);
    ReadVector(stream, _second);
  }
  // On a refused count the version and the body slots keep their former values, but the counts and
  // vectors read so far have already been replaced.
  if (!ReadDoubles(stream, _valueCount, _values)) {
    _status = NoMemoryForValues;
    return E_FAIL;
  }
  if (!ReadDoubles(stream, _parameterCount, _parameters)) {
    _status = NoMemoryForParameters;
    return E_FAIL;
  }
  _version = version;
  // This has to come before ResolveTags, which may replace it with TagsMismatch. The method still
  // returns S_OK then, so the status is the only sign.
  _status = Read;
  QRVGeoFactory* factory =
      _factory ? _factory : dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  ResolveTags(tags.data(), count, factory);
  if (old) {
    // An old record is raised to version 2 in memory, because it will be written with six tags;
    // under number 1 the reader would take only four.
    _g1Check = 1, _version = 2, _spine = 0;
  } else {
    SetSpineFlagFromBodies();
  }
  return S_OK;
}

HRESULT QRVSmMapFlangeData::WriteTo(QRVTopUnFoldedAeroOperator* op) const {
  if (!op) return E_FAIL;
  // The sense must have been set on the operator beforehand: it decides which side is the source,
  // and anything but the two known values fails.
  const int sense = op->GetSensOfMap();
  const bool folded = sense == QRVTopUnFoldedAeroOperator::FoldedToFlat;
  if (!folded && sense != QRVTopUnFoldedAeroOperator::FlatToFolded) return E_FAIL;
  // (source, target) by the sense: the folded side first for sense 1, the flat side first for sense 2.
  const auto hand = [folded](QRVBody* foldedBody, QRVBody* flatBody, auto set) {
    folded ? set(foldedBody, flatBody) : set(flatBody, foldedBody);
  };
  hand(_foldedCurve, _flatCurve, [op](QRVBody* s, QRVBody* t) { op->SetReferenceCurves(s, t); });
  if (_spine) hand(_foldedSpine, _flatSpine, [op](QRVBody* s, QRVBody* t) { op->SetSpineCurves(s, t); });
  hand(_foldedSurface, _flatSurface, [op](QRVBody* s, QRVBody* t) { op->SetReferenceSurfaces(s, t); });
  if (_vectorFlag >= VectorsSet)
    folded ? op->SetVectors(Normalised(_first), Normalised(_second))
           : op->SetVectors(Normalised(_second), Normalised(_first));
  // The compensation goes over unchanged in both senses; only bodies and vectors change places.
  op->SetCompensation(_compensationType, _values, _parameters);
  op->SetIntegerOption(0);
  return S_OK;
}

// The reverse of WriteTo: the operator's source and target are sorted back into folded and flat
// slots by its sense. The second parameter is not used.
HRESULT QRVSmMapFlangeData::ReadFrom(QRVTopUnFoldedAeroOperator* op, int, int g1Check) {
  if (!op) return E_FAIL;
  const int sense = op->GetSensOfMap();
  // An operator whose sense was never set is treated as a fatal error, not as a failed return.
  if (sense == QRVTopUnFoldedAeroOperator::NoSens) QRVFatal("CurrentSensOfMap", __FILE__, __LINE__);
  const bool folded = sense == QRVTopUnFoldedAeroOperator::FoldedToFlat;
  if (folded || sense == QRVTopUnFoldedAeroOperator::FlatToFolded) {
    const auto take = [folded](QRVBody_var& foldedSlot, QRVBody_var& flatSlot, QRVBody* source,
                               QRVBody* target) {
      foldedSlot = folded ? source : target;
      flatSlot = folded ? target : source;
    };
    QRVBody *source = nullptr, *target = nullptr;
    op->GetReferenceCurves(source, target);
    take(_foldedCurve, _flatCurve, source, target);
    op->GetSpineCurves(source, target);
    take(_foldedSpine, _flatSpine, source, target);
    op->GetReferenceSurfaces(source, target);
    take(_foldedSurface, _flatSurface, source, target);
    QRVMathVector sourceVector, targetVector;
    if (FAILED(op->GetVectors(sourceVector, targetVector))) return E_FAIL;
    _first = folded ? sourceVector : targetVector;
    _second = folded ? targetVector : sourceVector;
    _vectorFlag = VectorsSet;
  }
  // The flag comes first, since RelinkBodies reads it to decide whether the spines get links.
  SetSpineFlagFromBodies();
  RelinkBodies();
  op->GetCompensation(_compensationType, _values, _parameters);
  // The lists were filled directly and not through SetCompensation, so their counts are brought
  // into line here.
  _valueCount = _values.Size(), _parameterCount = _parameters.Size();
  _g1Check = g1Check ? 1 : 0;
  return S_OK;
}

QRVBody* QRVSmMapFlangeData::CloneAndMove3DRefCurve(QRVMapManager& manager, const QRVBody_var& curve,
                                                    const QRVMathTransformation& motion) {
  // An empty slot and a clone that is not a body both give null, which CloneAndMove3D takes as a
  // failure.
  auto* clone = curve ? dynamic_cast<QRVBody*>(manager.CloneAndMove3D(curve.Get(), motion)) : nullptr;
  // Points are matched to domains by rank, so a clone with another number of domains is returned
  // without them.
  if (!clone || clone->GetDomainCount() != curve->GetDomainCount()) return clone;
  for (int rank = 1; rank <= curve->GetDomainCount(); ++rank) {
    QRVMathSetOfPointsND points(3);
    // A domain without the attribute is passed over and its clone gets none.
    if (SUCCEEDED(QRVUnFoldedAeroArrayUtilities::GetArrayAttribute(curve->GetDomain(rank), points)))
      QRVUnFoldedAeroArrayUtilities::CreateArrayAttribute(clone->GetDomain(rank), points);
  }
  return clone;
}

QRVMapForeignData* QRVSmMapFlangeData::CloneAndMove3D(QRVMapManager& manager) {
  const int options = manager.GetOptions();
  const QRVMathTransformation motion =
      options & QRVMapManager::NoMotion ? QRVMathTransformation() : manager.GetMathTransformation();
  // With FoldedSideOnly alone the flat side gets the identity, and with FlatSideOnly alone the
  // folded side does. Both bits together, or neither, move the two sides alike.
  const int sides = options & (QRVMapManager::FoldedSideOnly | QRVMapManager::FlatSideOnly);
  const QRVMathTransformation foldedMotion =
      sides == QRVMapManager::FlatSideOnly ? QRVMathTransformation() : motion;
  const QRVMathTransformation flatMotion =
      sides == QRVMapManager::FoldedSideOnly ? QRVMathTransformation() : motion;
  const auto moved = [&manager](const QRVBody_var& body, const QRVMathTransformation& by) -> QRVBody* {
    return body ? dynamic_cast<QRVBody*>(manager.CloneAndMove3D(body.Get(), by)) : nullptr;
  };
  QRVBody* foldedCurve = CloneAndMove3DRefCurve(manager, _foldedCurve, foldedMotion);
  QRVBody* flatCurve = CloneAndMove3DRefCurve(manager, _flatCurve, flatMotion);
  QRVBody* foldedSurface = moved(_foldedSurface, foldedMotion);
  QRVBody* flatSurface = moved(_flatSurface, flatMotion);
  // Spines that are not flagged are not cloned, and their null does not count as a failure below.
  QRVBody* foldedSpine = _spine ? moved(_foldedSpine, foldedMotion) : nullptr;
  QRVBody* flatSpine = _spine ? moved(_flatSpine, flatMotion) : nullptr;
  if (!foldedCurve || !flatCurve || !foldedSurface || !flatSurface ||
      (_spine && (!foldedSpine || !flatSpine)))
    return nullptr;

  // The copy has no factory; if it is ever read from a stream, it falls back on the stream's
  // container.
  auto* copy = new QRVSmMapFlangeData(nullptr);
  copy->_version = _version;
  // The check is off in a copy, whatever the original holds.
  copy->_g1Check = 0;
  // The setters also link the clones to the copy, in the usual order of curves, spines and
  // surfaces.
  copy->SetRefCurves(foldedCurve, flatCurve);
  if (_spine) copy->SetSpnCurves(foldedSpine, flatSpine);
  copy->SetRefSurfaces(foldedSurface, flatSurface);
  copy->SetCompensation(_compensationType, _values, _parameters);
  // The first vector goes with the flat side, the second with the folded side.
  if (_vectorFlag > 0)
    copy->SetTransfoVectors(Normalised(flatMotion * _first), Normalised(foldedMotion * _second));
  return copy;
}
