// The flat wall of a hopper between two profiles, made from its folded wall: each face gets the map that
// unrolls it at its neutral radius (rigid for a plane, cylindrical or conical for a face of revolution),
// each map is placed after the one of the face before, and the mapping carries the folded skin flat.
#pragma once

#include "QRVMapTransformation.h"
#include "QRVSmHopperExt.h"

class QRVFace;

class QRV_EXPORT QRVSmHopperExtFP : public QRVSmHopperExt {
 public:
  QRVSmHopperExtFP(QRVIContainer_var& container, QRVISmHopper* hopper, QRVKBWJournalList* journal);

  // 0 when the mapping gave the flat skin, which is then the shape body; a failure code otherwise.
  long BuildShape() override;

 private:
  // Where the walk stands on the skin: the face, its edges on the first (E1, W1 to W3) and second profile
  // (E2, W2 to W4), and its side edges where it starts (W1 to W2) and ends (W3 to W4).
  struct Walk {
    QRVFace* face = nullptr;
    QRVEdge* e1 = nullptr;
    QRVEdge* e2 = nullptr;
    QRVEdge* start = nullptr;
    QRVEdge* end = nullptr;
    QRVVertex* w1 = nullptr;
    QRVVertex* w2 = nullptr;
    QRVVertex* w3 = nullptr;
    QRVVertex* w4 = nullptr;
  };

  // The map that unrolls the face, or none for a face of revolution that is neither cone nor cylinder.
  HRESULT CreateFaceTransformation(const Walk& walk, QRVIMapTransformation_var& transformation);
  void FindFaceEdges(QRVBody* skin, Walk& walk) const;
  static void CompleteFaceVertices(Walk& walk);
  bool GetNextFace(QRVBody* skin, Walk& walk) const;
  double GetEdgeRadius(QRVEdge* edge) const;
  // The journal of the flat wall of the older levels, walked face by face beside the folded one.
  bool FindFirstUnfoldedFace(const QRVKBWJournalList& mapping, QRVBody* flat, const Walk& folded,
                             Walk& walk) const;
  void ReportUnfoldedCells(const QRVKBWJournalList& mapping, QRVBody* skin, unsigned char closed,
                           const Walk& first);
  // The bend table's K factor for the face, when the hopper has one with a value.
  HRESULT TableKFactor(double radius, double sweptAngle, double& kFactor, bool& found) const;
};
