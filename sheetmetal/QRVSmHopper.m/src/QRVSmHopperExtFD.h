// The folded wall of a hopper between two profiles, face by face: a cone or a cylinder between two
// corresponding arcs, a planar face between two corresponding lines, walked from the opening points and
// assembled into one skin. Where each new cell comes from goes into the builder's journal.
#pragma once

#include "QRVSmHopperCanonicServices.h"
#include "QRVSmHopperExt.h"

class QRVCurve;

class QRV_EXPORT QRVSmHopperExtFD : public QRVSmHopperExt {
 public:
  QRVSmHopperExtFD(QRVIContainer_var& container, QRVISmHopper* hopper, QRVKBWJournalList* journal);

  // 0 with a skin of at least one domain; E_FAIL otherwise, and when any face of the wall cannot be made.
  long BuildShape() override;
  // The same walk on ready-made data, with the bodies of the two opening points; the factory is the
  // profiles' and, without a configuration, a new one is used.
  long BuildShape(const QRVSmHopperCanonicData& data, QRVBody* firstPoint, QRVBody* secondPoint);

 private:
  struct FacePair {
    QRVEdge* e1;
    QRVEdge* e2;
    QRVVertex* vA;
    QRVVertex* vB;
    QRVVertex* vC;
    QRVVertex* vD;
    QRVBody* firstProfile;
    QRVBody* secondProfile;
    QRVBody* firstPoint;  // given only on the two faces of a split edge
    QRVBody* secondPoint;
    unsigned char notLast;
  };

  HRESULT InitBuildShape(QRVSmHopperCanonicData& data);
  HRESULT CreateConeOrCylinder(const FacePair& pair, QRVBody*& face, QRVKBWJournalList*& journal);
  HRESULT CreateFlatFace(const FacePair& pair, QRVBody*& face, QRVKBWJournalList*& journal);
  HRESULT CreateSegmentBody(QRVVertex* start, QRVVertex* end, QRVBody*& segment);
  void GetSplittingPoint(QRVBody* body, QRVCurve* curve, QRVMathPoint& point) const;
  static QRVVertex* DecodeVertex(QRVBody* body);
  static QRVEdge* DecodeEdge(QRVBody* body);
  static void SetCorrectOrientation(QRVBody* face);

  // The journal of the folded shape's cells.
  void CreateConicFaceJournal(QRVKBWJournalList* operatorJournal, const FacePair& pair, QRVBody* face,
                              QRVCurve* c1, QRVCurve* c2, QRVKBWJournalList*& output);
  void CreateFlatFaceJournal(QRVKBWJournalList* operatorJournal, QRVBody* s0, QRVBody* s1,
                             const FacePair& pair, QRVBody* face, QRVKBWJournalList*& output,
                             unsigned char split, unsigned char first);
  void ReportFreeEndEdges(const FacePair& pair, QRVBody* face, QRVKBWJournalList* output);
  static void ReportEdgeCreation(QRVEdge* segment, QRVKBWJournalList* operatorJournal, QRVEdge* profileEdge,
                                 QRVKBWJournalList* output);
  static void ReportEdgeCreationFromVertices(QRVVertex* vX, QRVVertex* vY, QRVBody* face,
                                             QRVKBWJournalList* output);
  static void ReportFaceCreation(QRVEdge* segment, QRVKBWJournalList* operatorJournal, QRVEdge* e1,
                                 QRVEdge* e2, QRVKBWJournalList* output, unsigned char split,
                                 unsigned char first);
  static void AddAssembleJournal(QRVKBWJournalList* assembleJournal, QRVKBWJournalList* builderJournal,
                                 const QRVListPtrQRVBody& faces, QRVBody* assembled);
};
