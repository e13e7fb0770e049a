// The bend fillet whose radius goes from a left radius to a right radius between two planar supports: a
// cone (a cylinder when both radii are equal), built by face-face ribbons along the projection of the
// cone's axis on a support.
#pragma once

#include "QRVSmCanonicalFilletOperator.h"

// Declares the operator that builds a bend fillet from two radii, and the C entry points that
// create or load one. The radii are set by a constructor or by ReadInputValues and have no
// setters. ComputeAxisBody turns them into the axis bodies and the spine, and CreateFilletRibbon
// turns those into ribbons, so the private bodies reflect the latest ribbon computation.
QRV_LIST_PTR(QRVWire);

// Holds raw pointers to bodies that its destructor removes, so a member-wise copy would have two
// operators removing the same bodies. CreateCloneOperator builds a fresh operator instead.
class QRV_EXPORT QRVSmConicalFilletOperator : public QRVSmCanonicalFilletOperator {
 public:
  QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& leftRadius,
                             const double& rightRadius);
  QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                             const double& leftRadius, const double& rightRadius);
  QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                             const QRVDynSegmentationMode& firstMode,
                             const QRVDynSegmentationMode& secondMode, const double& leftRadius,
                             const double& rightRadius);
  ~QRVSmConicalFilletOperator() override;

  double GetLeftRadius() const { return _leftRadius; }
  double GetRightRadius() const { return _rightRadius; }

  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  HRESULT IsCanBeDone() override;
  unsigned char IsValidSupportCell(QRVCell* cell) const override;
  HRESULT InitDoubleBody(QRVBody* first, QRVBody* second) override;
  HRESULT CreateFilletRibbon(QRVBody* body1, QRVDomain* domain1, short side1, const QRVListPtrQRVFace& faces1,
                             QRVBody* body2, QRVDomain* domain2, short side2, const QRVListPtrQRVFace& faces2,
                             QRVListPtrQRVDynFaceFaceFilletRibbon& ribbons, QRVDynFaceFaceFilletRibbon*& left,
                             QRVDynFaceFaceFilletRibbon*& right) override;
  HRESULT RunBuildFromFillet() override;
  QRVSmFilletOperator* CreateCloneOperator(const double& radius) const override;
  using QRVSmCanonicalFilletOperator::GetSupportNormal;
  // The using-declaration above keeps the base overloads reachable; this override alone would hide
  // them.
  HRESULT GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                           QRVMathLine* line) const override;
  int CheckFilletSurface(QRVKBWOutput& output, QRVListPtrQRVCell& faces) override;
  HRESULT CreateErrorFilletNoProjection() const override;

 protected:
  using QRVSmCanonicalFilletOperator::ComputeAxisBody;
  // The base overload with more arguments does the work and is called from this one, hence the
  // using-declaration. The direction is passed on by reference and then serves to order the spine
  // wires.
  HRESULT ComputeAxisBody(QRVMathDirection& direction);
  // Both output pointers are written without a test, so they must not be null. The wires returned
  // still belong to the body.
  HRESULT GetBodyWires(QRVBody* body, const QRVMathDirection& direction, QRVListPtrQRVWire& wires,
                       QRVWire** left, QRVWire** right) const;
  void CleanHoldBodiesList();

 private:
  // Passed to every ribbon as the axis body, so it must stay alive while the ribbons use it.
  QRVBody* _filletAxis = nullptr;
  QRVBody* _axisLine = nullptr;
  // The projection of the axis line, then one body per spine wire.
  QRVListPtrQRVBody _holdBodies;
  // Nearly equal radii, within the resolution, switch GetSupportNormal to its cylinder path.
  double _leftRadius = 0;
  double _rightRadius = 0;
};

extern "C" {
QRV_EXPORT QRVSmConicalFilletOperator* QRVCreateQRVSmConicalFilletOperator(QRVGeoFactory* factory,
                                                                           QRVTopData& topData);
QRV_EXPORT QRVSmConicalFilletOperator* QRVLoadQRVSmConicalFilletOperator(QRVKBWStream& stream, void*,
                                                                         short version);
}
