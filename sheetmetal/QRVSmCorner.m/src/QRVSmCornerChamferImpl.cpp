// The selected edges of a rounded corner or a corner chamfer, and the reading and writing of the
// knowledge parameters that both keep under them.
#include "QRVSmCornerChamferImpl.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVSelections.h"

namespace {

// The parameter must not be null, as Value() is called on it without a test. The stored value
// comes first; Value() answers just for a parameter without the stored-value interface.
double StoredValue(const QRVICkeParm_var& parameter) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : parameter->Value();
}

// Whether the held value designates the same edges as the given selection. Two selections whose cells
// cannot be resolved are told apart by identity only.
bool SameEdge(const QRVISpecObject_var& held, QRVIMfBRep* edge) {
  if (!held) return false;
  // Identity is tested first, through the same interface on both sides, and needs no cell to be
  // resolved.
  if (held.Get() == QRVISpecObject_var(edge).Get()) return true;
  const QRVIMfBRep_var heldEdge(held.Get());
  if (!heldEdge) return false;
  bool same = false;
  // An error thrown while the cells are compared becomes a failure code here and counts as "not
  // the same edge", so that RemoveEdge can go on to the next value.
  const HRESULT compared = QRVProtect(
      [&] {
        same = heldEdge->IsSameAs(edge);
        return S_OK;
      },
      __FILE__, __LINE__);
  return SUCCEEDED(compared) && same;
}

}  // namespace

QRVISpecObject_var QRVSmCornerChamferImpl::Feature() { return QRVISpecObject_var(GetImpl()); }

QRVISpecAttrKey_var QRVSmCornerChamferImpl::KeyOf(const char* name) {
  const QRVISpecAttrAccess_var access(GetImpl());
  // Without attribute access the key is null too, so a caller that tests the key alone has covered
  // both.
  return access ? access->GetAttrKey(name) : QRVISpecAttrKey_var();
}

// --- edges

HRESULT QRVSmCornerChamferImpl::GetEdges(QRVListValQRVISpecObject_var& edges) {
  edges.RemoveAll();
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(CornerChamferKeys::Edges);
  if (!key) return S_OK;
  // Positions run from 1. A value that is no feature object still takes its place in the result,
  // so entry 3 of the list is value 3 of the attribute.
  for (int position = 1, size = access->GetListSize(key); position <= size; ++position)
    edges.Append(QRVISpecObject_var(access->GetSpecObject(key, position).Get()));
  return S_OK;
}

HRESULT QRVSmCornerChamferImpl::AddEdge(const QRVISpecObject_var& edge) {
  if (!edge) return S_OK;
  QRVListValQRVISpecObject_var edges;
  if (FAILED(GetEdges(edges))) return E_FAIL;
  // An edge already held is a success and has to stop here, or it would be appended and aggregated
  // a second time.
  if (edges.Locate(edge) > 0) return S_OK;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(CornerChamferKeys::Edges);
  if (!key) return E_FAIL;
  // Position 0 appends, as the values themselves are numbered from 1.
  access->SetSpecObject(key, edge.Get(), 0);
  return QRVBendoraAggregationTools().AggregateAnInput(edge, Feature(), 0, 0);
}

HRESULT QRVSmCornerChamferImpl::RemoveEdge(const QRVISpecObject_var& edge) {
  const QRVIMfBRep_var selection(edge.Get());
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(CornerChamferKeys::Edges);
  if (!selection || !access || !key) return S_OK;
  for (int position = 1, size = access->GetListSize(key); position <= size; ++position) {
    const QRVISpecObject_var held(access->GetSpecObject(key, position).Get());
    if (!SameEdge(held, selection.Get())) continue;
    // The value was read into held beforehand: after the removal this position no longer
    // designates it, and it is still needed to undo the aggregation.
    access->RemoveAt(key, position);
    QRVBendoraAggregationTools().DisaggregateAnInput(held, Feature());
    // One value at most is removed. The size was read before the removal, so the loop must not go
    // on: of 4 values 3 are left, and position 4 is gone.
    break;
  }
  return S_OK;
}

// --- parameters

QRVICkeParm_var QRVSmCornerChamferImpl::ParmOf(const char* name) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(name);
  // A key alone is not enough: an attribute that exists but is not valued also counts as having no
  // parameter.
  if (!access || !key || access->GetAttrState(key) != QRVAttrValued) return nullptr;
  return QRVICkeParm_var(access->GetSpecObject(key).Get());
}

HRESULT QRVSmCornerChamferImpl::GetStored(const char* name, double& value) {
  // On E_FAIL the caller's value is left as it was.
  const QRVICkeParm_var parameter = ParmOf(name);
  if (!parameter) return E_FAIL;
  value = StoredValue(parameter);
  return S_OK;
}

HRESULT QRVSmCornerChamferImpl::SetStored(const char* name, double value) {
  const QRVICkeParm_var parameter = ParmOf(name);
  if (!parameter) return E_FAIL;
  // Mirrors StoredValue: both try the same interface first, so that reading and writing use the
  // same units.
  if (const QRVIParmAsStored_var stored(parameter.Get()); stored)
    stored->ValuateStored(value);
  else
    parameter->Valuate(value);
  return S_OK;
}

HRESULT QRVSmCornerChamferImpl::SetParm(const char* name, const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(name);
  if (!access || !key || !parameter) return E_FAIL;
  // Just the attribute changes here. Unlike MakeParm, this does not add the parameter to the
  // feature's descendants.
  access->SetSpecObject(key, parameter.Get());
  return S_OK;
}

QRVICkeParm_var QRVSmCornerChamferImpl::MakeParm(const char* name, QRVCkeParmKind kind, double value) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(name);
  if (!feature || !access || !key) return nullptr;
  // The factory is an interface of the container that holds the feature, so the new parameter is
  // made in that same container.
  const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
  if (!factory) return nullptr;
  QRVICkeParm_var made;
  switch (kind) {
    case QRVCkeParmKind::Integer:
      made = factory->CreateInteger(name, static_cast<int>(value));
      break;
    case QRVCkeParmKind::Boolean:
      made = factory->CreateBoolean(name, value != 0 ? 1 : 0);
      break;
    case QRVCkeParmKind::Length:
      made = factory->CreateLength(name, value);
      break;
    case QRVCkeParmKind::Angle:
      made = factory->CreateAngle(name, value);
      break;
    default:
      made = factory->CreateReal(name, value);
      break;
  }
  // Up to here nothing was written to the feature, so a failed creation leaves its attribute and
  // descendants as they were.
  if (!made) return nullptr;
  made->Valuate(value);
  access->SetSpecObject(key, made.Get());
  // A feature without the descendants interface still gets its parameter, held by the attribute
  // alone.
  if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(made.Get());
  return made;
}
