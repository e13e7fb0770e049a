/*
 * Tests types against a class tree laid out at compile time, and manages the attributes hung on a
 * geometry object. IsATypeOf hands the object's own code to Descends, which finds its row in the
 * sorted table and scans the line of bases stored at the same index. An attribute's entry in the
 * list goes with one holder counted on that attribute: PutAttribute adds both, ReleaseAttribute
 * removes both, and the destructor gives up the holders that remain. Touch passes edits on to the
 * factory's epochs.
 */
#include "QRVGeometry.h"

#include <algorithm>
#include <array>

#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"

namespace QRVTypeCode {
namespace {
// A base of 0 marks the root, so 0 can't serve as a code.
struct Base {
  unsigned int code, base;
};

// Each code and its base, sorted by code for a binary search: type tests run for every object of a
// collection, and a table of a few dozen entries in one array answers them faster than a hash table.
constexpr auto kTable = [] {
  std::array<Base, 37> table{{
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
  }};
  // Sorting here lets the rows above follow the tree; a new type can go in any row.
  std::sort(table.begin(), table.end(), [](const Base& a, const Base& b) { return a.code < b.code; });
  return table;
}();
// After the sort, equal neighbours are the only way a code can fail to be less than the next, so
// this catches duplicates.
static_assert(std::adjacent_find(kTable.begin(), kTable.end(),
                                 [](const Base& a, const Base& b) { return a.code >= b.code; }) ==
                      kTable.end() &&
                  kTable.front().code != 0,
              "every code appears once");

const Base* Find(unsigned int code) {
  const auto found =
      std::lower_bound(kTable.begin(), kTable.end(), code,
                       [](const Base& entry, unsigned int wanted) { return entry.code < wanted; });
  return found == kTable.end() || found->code != code ? nullptr : &*found;
}

// Each code's line of bases up to the root, in the table's order, so that a type test is one search.
constexpr std::size_t kDeepest = 8;
using Ancestry = std::array<unsigned int, kDeepest>;
constexpr auto kLines = [] {
  // Zero-filled, so the places after the root stay 0. Circle's line reads Circle, Conic, Curve,
  // AnyCurve, Geometry, then three zeros.
  std::array<Ancestry, kTable.size()> lines{};
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    std::size_t depth = 0;
    for (unsigned int code = kTable[i].code; code && depth < kDeepest;) {
      lines[i][depth++] = code;
      // A linear search is enough, since this runs only in the compiler.
      const auto base =
          std::find_if(kTable.begin(), kTable.end(), [&](const Base& entry) { return entry.code == code; });
      code = base == kTable.end() ? 0 : base->base;
    }
  }
  return lines;
}();
// A last place of 0 proves that the depth limit cut no line short. A line may therefore hold at
// most seven codes; a deeper tree needs a larger kDeepest.
static_assert(std::all_of(kLines.begin(), kLines.end(),
                          [](const Ancestry& line) { return line.back() == 0; }),
              "every line ends within its array");
}  // namespace

unsigned int ParentOf(unsigned int code) {
  const Base* found = Find(code);
  return found ? found->base : 0;
}

// A code counts as its own ancestor. One without a row matches only itself, and an ancestor of 0
// is refused because it would otherwise match the zeros that pad the lines.
bool Descends(unsigned int code, unsigned int ancestor) {
  const Base* found = Find(code);
  if (!found) return code && code == ancestor;
  const Ancestry& line = kLines[found - kTable.data()];
  return ancestor && std::find(line.begin(), line.end(), ancestor) != line.end();
}
}  // namespace QRVTypeCode

QRVGeometry::QRVGeometry(QRVGeoFactory& factory) : _factory(&factory) {}

QRVGeometry::~QRVGeometry() {
  for (QRVKBWAttribute* attribute : _attributes) attribute->RemoveHolder();
}

int QRVGeometry::IsATypeOf(unsigned int code) const { return QRVTypeCode::Descends(GetTypeCode(), code); }

// Putting an attribute that is already here succeeds without counting a second holder.
HRESULT QRVGeometry::PutAttribute(QRVKBWAttribute* attribute) {
  if (!attribute) return E_INVALIDARG;
  if (_attributes.Contains(attribute)) return S_OK;
  if (PutReplacesSameId()) {
    // Ids are compared by address, so only an attribute with the very same id object is replaced,
    // not one whose type merely derives from it.
    const QRVKBWAttrId& id = attribute->GetKBWAttrId();
    // The loop runs over a copy because ReleaseAttribute takes entries out of the list.
    for (QRVKBWAttribute* old : QRVList<QRVKBWAttribute*>(_attributes))
      if (&old->GetKBWAttrId() == &id) ReleaseAttribute(old);
  }
  _attributes.Append(attribute);
  attribute->AddHolder();
  attribute->PutObject(this);
  return S_OK;
}

// Searches from the back, so the attribute put last wins when several match the id or a type
// derived from it.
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

// The holder is given up only if the attribute was in the list, so a repeated release fails
// without lowering the count again.
HRESULT QRVGeometry::ReleaseAttribute(QRVKBWAttribute* attribute) {
  if (!attribute || !_attributes.RemoveValue(attribute)) return E_FAIL;
  attribute->RemoveHolder();
  return S_OK;
}

int QRVGeometry::ReleaseAttributes(const QRVKBWAttrId& id) {
  int released = 0;
  // GetAttributes returns a list of its own, which stays intact while the releases shrink the
  // object's list.
  for (QRVKBWAttribute* attribute : GetAttributes(&id)) released += SUCCEEDED(ReleaseAttribute(attribute));
  return released;
}

void QRVGeometry::ForEachReference(const Visitor&) const {}

void QRVGeometry::Empty() {
  for (QRVKBWAttribute* attribute : QRVList<QRVKBWAttribute*>(_attributes)) ReleaseAttribute(attribute);
}

// Edits raise no epoch until the object is marked as seen. After that the general epoch rises on
// every call, and the frozen one only for a frozen object or a body.
void QRVGeometry::Touch() {
  if (!_seen) return;
  if (_frozen || GetTypeCode() == QRVTypeCode::Body) ++_factory->State().frozenEditEpoch;
  _factory->RaiseEditEpoch();
}
