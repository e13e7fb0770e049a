#include "QRVGeometry.h"

#include <unordered_map>

#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"

namespace QRVTypeCode {
namespace {
// Each code and its base.
const std::unordered_map<unsigned int, unsigned int>& Table() {
  static const std::unordered_map<unsigned int, unsigned int> table = {
      {Geometry, 0},
      {AnyCurve, Geometry},
      {Curve, AnyCurve},
      {Line, Curve},
      {Conic, Curve},
      {Circle, Conic},
      {Ellipse, Conic},
      {SplineCurve, Curve},
      {PCurve, Curve},
      {EdgeCurve, AnyCurve},
      {Point, Geometry},
      {CartesianPoint, Point},
      {PointOnSurface, Point},
      {PointOnEdgeCurve, Point},
      {MacroPoint, Point},
      {Law, Geometry},
      {Surface, Geometry},
      {ElementarySurface, Surface},
      {Cylinder, ElementarySurface},
      {Cone, ElementarySurface},
      {Torus, ElementarySurface},
      {SplineSurface, Surface},
      {OffsetSurface, Surface},
      {Plane, Surface},
      {Extrusion, Surface},
      {Body, Geometry},
      {Cell, Geometry},
      {Vertex, Cell},
      {Edge, Cell},
      {Face, Cell},
      {Volume, Cell},
      {Domain, Geometry},
      {VertexDomain, Domain},
      {Loop, Domain},
      {Wire, Domain},
      {Shell, Domain},
      {Lump, Domain},
  };
  return table;
}
}  // namespace

unsigned int ParentOf(unsigned int code) {
  const auto found = Table().find(code);
  return found == Table().end() ? 0 : found->second;
}

bool Descends(unsigned int code, unsigned int ancestor) {
  for (; code; code = ParentOf(code))
    if (code == ancestor) return true;
  return false;
}
}  // namespace QRVTypeCode

QRVGeometry::QRVGeometry(QRVGeoFactory& factory) : _factory(&factory) {}

QRVGeometry::~QRVGeometry() {
  for (QRVKBWAttribute* attribute : _attributes) attribute->RemoveHolder();
}

int QRVGeometry::IsATypeOf(unsigned int code) const { return QRVTypeCode::Descends(GetTypeCode(), code); }

HRESULT QRVGeometry::PutAttribute(QRVKBWAttribute* attribute) {
  if (!attribute) return E_INVALIDARG;
  if (_attributes.Contains(attribute)) return S_OK;
  if (PutReplacesSameId()) {
    const QRVKBWAttrId& id = attribute->GetKBWAttrId();
    for (QRVKBWAttribute* old : QRVList<QRVKBWAttribute*>(_attributes))
      if (&old->GetKBWAttrId() == &id) ReleaseAttribute(old);
  }
  _attributes.Append(attribute);
  attribute->AddHolder();
  attribute->PutObject(this);
  return S_OK;
}

QRVKBWAttribute* QRVGeometry::GetAttribute(const QRVKBWAttrId& id) const {
  for (auto it = _attributes.Std().rbegin(); it != _attributes.Std().rend(); ++it)
    if ((*it)->IsATypeOf(id)) return *it;
  return nullptr;
}

QRVList<QRVKBWAttribute*> QRVGeometry::GetAttributes(const QRVKBWAttrId* id) const {
  QRVList<QRVKBWAttribute*> found;
  for (QRVKBWAttribute* attribute : _attributes)
    if (!id || attribute->IsATypeOf(*id)) found.Append(attribute);
  return found;
}

HRESULT QRVGeometry::ReleaseAttribute(QRVKBWAttribute* attribute) {
  if (!attribute || !_attributes.RemoveValue(attribute)) return E_FAIL;
  attribute->RemoveHolder();
  return S_OK;
}

int QRVGeometry::ReleaseAttributes(const QRVKBWAttrId& id) {
  int released = 0;
  for (QRVKBWAttribute* attribute : GetAttributes(&id)) released += SUCCEEDED(ReleaseAttribute(attribute));
  return released;
}

void QRVGeometry::ForEachReference(const Visitor&) const {}

void QRVGeometry::Empty() {
  for (QRVKBWAttribute* attribute : QRVList<QRVKBWAttribute*>(_attributes)) ReleaseAttribute(attribute);
}

void QRVGeometry::Touch() {
  if (_seen) _factory->RaiseEditEpoch();
}
