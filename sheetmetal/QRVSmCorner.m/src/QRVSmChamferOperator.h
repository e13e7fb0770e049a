// The corner chamfer of thickness edges: at a convex corner the cutting wire between two points placed
// at the chamfer distances along the two boundary edges of the corner, at a concave corner the chamfer
// face that fills it. The chamfers of ordinary edges derive from it (QRVSmEdgeChamferOperator,
// QRVSmEdgeSetChamferOperator) and share its settings.
//
// "QRVBendoraInputError_ERR_0301" says that a chamfer distance cannot be placed on its boundary or that
// no cutting wire joins the two points.
#pragma once

#include <vector>

#include "QRVSmCornerChamferOperator.h"
#include "QRVSmOwnedBody.h"

class QRV_EXPORT QRVSmChamferOperator : public QRVSmCornerChamferOperator {
 public:
  // Two lengths, or a length and an angle.
  enum ChamferType { TwoLengths = 0, LengthAngle = 1 };

  // The second value is the second length for type 0 and the angle in degrees for type 1.
  QRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVListPtrQRVEdge* edges,
                       QRVBody* sheet, int chamferType, double firstLength, double secondValue,
                       unsigned char reverse);
  ~QRVSmChamferOperator() override;

  // The level of the chamfer modification in the feature's configuration (0 when absent).
  void SetModificationLevel(short level) { _modificationLevel = level; }
  short GetModificationLevel() const { return _modificationLevel; }
  // 1 or 2; 2 makes the ribbons of edge sets without propagation.
  void SetPropagation(int mode) { _propagation = mode; }
  int GetPropagation() const { return _propagation; }
  // For type 1, computed at each corner.
  double GetSecondLength() const { return _secondLength; }

  HRESULT ComputeCornerShape(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire, QRVBody*& body) override;
  HRESULT IsJournalNeeded(unsigned char& needed) override;

  // L1 sin a / sin(θ + a), θ the angle between the two boundaries at their common extremity.
  // "QRVBendoraInputError_ERR_0301" when sin(θ + a) is not above the angular resolution.
  HRESULT ComputeSecondLengthFromAngle(QRVBody* firstWire, QRVBody* secondWire);

 protected:
  // The law of a dynamic chamfer ribbon for this chamfer type and its second value: the angle for a
  // length and an angle, else the second length.
  void GetRibbonLaw(int& kind, double& second) const;

  int _chamferType = TwoLengths;
  double _firstLength = 0;
  double _secondLength = 0;
  double _angle = 0;
  unsigned char _reverse = 0;
  int _propagation = 1;
  short _modificationLevel = 0;

 private:
  HRESULT ComputeConvexChamfer(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire, QRVBody*& body);
  HRESULT ComputeConcaveChamfer(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire, QRVBody*& body);
  // The point at the distance from the corner along the boundary, laid on it, or on its propagated chain
  // when it does not reach so far; the faces along that chain are added to the new faces. The bodies made
  // on the way go to the list, which removes them.
  HRESULT PlacePoint(QRVBody* boundary, QRVVertex* corner, double distance, QRVListPtrQRVFace& newFaces,
                     std::vector<QRVSmOwnedBody>& made, QRVBody*& laid);
  HRESULT ExtendBoundary(QRVBody* boundary, QRVVertex* corner, double distance, QRVListPtrQRVFace& newFaces,
                         std::vector<QRVSmOwnedBody>& made, QRVBody*& laid);
  HRESULT PointAlong(QRVBody* wire, QRVBody* from, double distance, QRVBody*& point);
  HRESULT LayPoint(QRVBody* point, QRVBody* support, QRVBody*& laid);
  void WidenCornerSupport(const QRVListPtrQRVFace& newFaces);
  QRVMathVector SupportNormalAt(QRVEdge* boundary, QRVVertex* corner) const;
  // The geodesic from Q1 to Q2 on the corner support, laid on it.
  HRESULT CreateCuttingWire(QRVEdge* edge, QRVBody* q1, QRVBody* q2, QRVBody*& wire);
};

extern "C" {
// A chamfer operator with no inputs, on a copy of the top data.
QRV_EXPORT QRVSmChamferOperator* QRVCreateQRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData);
}
