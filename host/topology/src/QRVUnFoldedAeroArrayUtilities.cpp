/*
 * Hangs a set of points of some dimension on a domain as an attribute, and hands it back as a
 * copy. Writing and reading meet through one attribute id, registered on first use. The
 * coordinates lie end to end in one array, so the dimension alone tells where a point begins.
 */
#include "QRVUnFoldedAeroArrayUtilities.h"

#include <algorithm>

#include "QRVDomain.h"
#include "QRVKBWAttribute.h"

namespace {

QRVKBWAttrId arrayId;
QRVKBWAttributeDef arrayDefinition;

// The array of a domain. Like every attribute it is not copied with its domain.
class PointArrayAttribute : public QRVKBWAttribute {
 public:
  explicit PointArrayAttribute(const QRVMathSetOfPointsND& points) : points(points) {}

  const QRVKBWAttrId& GetKBWAttrId() const override { return Id(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override {
    // Called for its effect: the registration that receives arrayDefinition has then run before
    // the address goes out.
    Id();
    return &arrayDefinition;
  }
  std::size_t GetDynamicMemoryBytes() const override {
    return sizeof(double) * static_cast<std::size_t>(points.GetNumberOfPoints() * points.GetDimension());
  }

  static const QRVKBWAttrId& Id() {
    // A static local, so the registration runs once, at the first call.
    static const short registered = arrayId.SecureInit(
        "QRVUnFoldedAeroPointArray", "", &QRVKBWAttribute::GetId(), 1, nullptr, 0, &arrayDefinition);
    (void)registered;
    return arrayId;
  }

  QRVMathSetOfPointsND points;
};

}  // namespace

QRVMathSetOfPointsND::QRVMathSetOfPointsND(int dimension) : _dimension(std::max(dimension, 1)) {}

// The caller must supply at least _dimension values; null adds nothing.
void QRVMathSetOfPointsND::AddPoint(const double* coordinates) {
  if (coordinates) _coordinates.insert(_coordinates.end(), coordinates, coordinates + _dimension);
}

// Indices start at 0: in dimension 3, point 2 begins at coordinate 6. The pointer leads into the
// set's own storage, so adding points can invalidate it.
const double* QRVMathSetOfPointsND::GetPoint(int index) const {
  return index >= 0 && index < GetNumberOfPoints()
             ? &_coordinates[static_cast<std::size_t>(index * _dimension)]
             : nullptr;
}

HRESULT QRVUnFoldedAeroArrayUtilities::CreateArrayAttribute(QRVDomain* domain,
                                                            const QRVMathSetOfPointsND& points) {
  if (!domain) return E_FAIL;
  // Released first, so that the new array replaces the former one instead of joining it.
  domain->ReleaseAttributes(PointArrayAttribute::Id());
  return domain->PutAttribute(new PointArrayAttribute(points));
}

HRESULT QRVUnFoldedAeroArrayUtilities::GetArrayAttribute(const QRVDomain* domain,
                                                         QRVMathSetOfPointsND& points) {
  // No domain, no attribute and an attribute of another class all end as null here, and the
  // caller's points then stay untouched.
  const auto* array =
      domain ? dynamic_cast<const PointArrayAttribute*>(domain->GetAttribute(PointArrayAttribute::Id()))
             : nullptr;
  if (!array) return E_FAIL;
  points = array->points;
  return S_OK;
}
