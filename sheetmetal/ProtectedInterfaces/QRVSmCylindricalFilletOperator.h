// The bend fillet of one radius between two supports (planes, cylinders or ruled surfaces): one face-face
// ribbon of the radius, limited by the operator's extremities.
#pragma once

#include <memory>

#include "QRVSmCanonicalFilletOperator.h"

// Specialises the canonical fillet operator for a single constant radius, which is fixed at
// construction or read back from the stream, as no setter exists here. The base class reaches the
// radius-dependent steps through the overrides below: support checks, ribbon creation, normals,
// cloning and surface checks. The owned radius object makes the class non-copyable.
class QRV_EXPORT QRVSmCylindricalFilletOperator : public QRVSmCanonicalFilletOperator {
 public:
  QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& radius);
  QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                                 const double& radius);
  QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                                 const QRVDynSegmentationMode& firstMode,
                                 const QRVDynSegmentationMode& secondMode, const double& radius);
  ~QRVSmCylindricalFilletOperator() override;

  double GetRadius() const { return _radius; }

  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  // Must put the values on the stream in the order in which ReadInputValues takes them back, or a
  // replayed operator gets wrong inputs.
  void WriteInputValues(QRVKBWStream& stream) override;
  HRESULT IsCanBeDone() override;
  unsigned char IsValidSupportCell(QRVCell* cell) const override;
  // Both supports are described alike, by body, domain, side and faces; the ribbon list and the
  // two end pointers are passed by reference so that the call can fill them.
  HRESULT CreateFilletRibbon(QRVBody* body1, QRVDomain* domain1, short side1, const QRVListPtrQRVFace& faces1,
                             QRVBody* body2, QRVDomain* domain2, short side2, const QRVListPtrQRVFace& faces2,
                             QRVListPtrQRVDynFaceFaceFilletRibbon& ribbons, QRVDynFaceFaceFilletRibbon*& left,
                             QRVDynFaceFaceFilletRibbon*& right) override;
  // The radius comes from the caller, so a clone may differ from this operator's own.
  QRVSmFilletOperator* CreateCloneOperator(const double& radius) const override;
  using QRVSmCanonicalFilletOperator::GetSupportNormal;
  // Without the using declaration above, this override would hide the base class's other overloads
  // of the same name.
  HRESULT GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                           QRVMathLine* line) const override;
  int CheckFilletSurface(QRVKBWOutput& output, QRVListPtrQRVCell& faces) override;
  HRESULT CreateErrorFilletNoProjection() const override;

 private:
  double _radius = 0;
  // Owned here and released with the operator.
  std::unique_ptr<QRVDynFilletRadius> _radiusObject;
};

extern "C" {
QRV_EXPORT QRVSmCylindricalFilletOperator* QRVCreateQRVSmCylindricalFilletOperator(QRVGeoFactory* factory,
                                                                                   QRVTopData& topData);
QRV_EXPORT QRVSmCylindricalFilletOperator* QRVLoadQRVSmCylindricalFilletOperator(QRVKBWStream& stream, void*,
                                                                                 short version);
}
