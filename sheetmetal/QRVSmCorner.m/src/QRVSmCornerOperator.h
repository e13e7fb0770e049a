// The rounded corners of the corner feature: for each selected thickness edge of the sheet, an arc of
// the feature's radius tangent to the two boundary edges of the corner. At a convex corner the arc is a
// cutting wire laid on the skin, with which the builder cuts the corner away; at a concave corner it is
// a corner face that fills the inner corner.
//
// "QRVBendoraInputError_ERR_0300" says that no rounding of that radius exists at a corner.
#pragma once

#include "QRVSmCornerChamferOperator.h"

class QRV_EXPORT QRVSmCornerOperator : public QRVSmCornerChamferOperator {
 public:
  // The radius is in the model's length unit.
  QRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVListPtrQRVEdge* edges,
                      QRVBody* sheet, double radius);
  ~QRVSmCornerOperator() override;

  // The level of the corner modification in the feature's configuration (0 when absent).
  void SetModificationLevel(short level) { _modificationLevel = level; }
  short GetModificationLevel() const { return _modificationLevel; }
  void SetRadius(double radius) { _radius = radius; }
  double GetRadius() const { return _radius; }

  HRESULT ComputeEdgeShape(QRVEdge* edge, QRVBody*& body) override;
  HRESULT ComputeCornerShape(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire, QRVBody*& body) override;
  HRESULT IsJournalNeeded(unsigned char& needed) override;
  // The corner face of a concave edge, on the skin's own support.
  virtual HRESULT ComputeConcaveCorner(QRVEdge* edge, QRVBody*& body);

 protected:
  // Of the two arcs of the laid result, removes the one that the level's rule does not keep: below 307
  // the one touching the first boundary farther from the corner, from 343 the one that leaves the first
  // boundary away from the corner, in between (and when the direction cannot be told) the one that the
  // line from the middle of its chord to the corner does not cross.
  HRESULT SelectCornerSolution(QRVBody* firstWire, QRVBody* secondWire, QRVBody* laid,
                               QRVVertex* cornerVertex);

 private:
  // Modification level 21 or more, or level 332 or more.
  bool IsNewLevel() const;
  HRESULT ComputeConvexRounding(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire, QRVBody*& body);
  // The form kept for features stored before the corner face: an arc on the plane of the corner,
  // made a face and merged into the skin.
  HRESULT ComputeConcaveRoundingOfOldForm(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                          QRVBody*& body);
  HRESULT LayArc(QRVBody* arcs, QRVBody* first, QRVBody* second, QRVVertex* cornerVertex, int solutions,
                 std::unique_ptr<QRVKBWJournalList>& cornerJournal, QRVTopData& cornerData, QRVBody*& body);
  HRESULT KeepArcNearerTheCorner(QRVBody* firstWire, QRVBody* laid, QRVVertex* cornerVertex);
  HRESULT KeepArcTurningToTheCorner(QRVBody* firstWire, QRVBody* laid, QRVVertex* cornerVertex);
  HRESULT KeepArcCrossedByItsChord(QRVBody* firstWire, QRVBody* secondWire, QRVBody* laid,
                                   QRVVertex* cornerVertex);

  short _modificationLevel = 0;
  double _radius = 0;
};

extern "C" {
// A corner operator with no skin, no edges, no sheet and its radius unset, on a copy of the top data.
QRV_EXPORT QRVSmCornerOperator* QRVCreateQRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData);
}
