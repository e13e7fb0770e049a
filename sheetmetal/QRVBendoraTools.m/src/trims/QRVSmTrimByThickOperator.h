// The trim by thickness of the library: it turns a skin into sheet material. The shells of the body to
// thick are thickened between two offsets and trimmed by the oriented shells of the support body, and the
// result replaces the body to trim, the current sheet solid, with a journal from the one to the other.
//
// The host's trim by thickness does the cutting and the thickening; this operator prepares its inputs
// (faces to offset and their opposite faces, oriented shells, splitting, disconnecting and side edges,
// simplification), runs it, drops the free shells of its result, merges on request the faces that
// continue each other, and collects the thick faces, which its base marks and reports.
#pragma once

#include "QRVKBWJournalInfo.h"
#include "QRVSmDisconnectingEdge.h"
#include "QRVSmRootTrimOperator.h"
#include "QRVSmSplittingEdge.h"
#include "QRVSmTrimByThickSimplifyMode.h"

class QRVTrimByThick;

// It keeps the bodies, shells and option flags between the setters and the run. The setters below
// check nothing, so null bodies are met later by the preparation steps, which answer them with
// E_FAIL. The lists that go together, such as shells with orientations and side edges with
// surfaces, are matched by position alone.
class QRV_EXPORT QRVSmTrimByThickOperator : public QRVSmRootTrimOperator {
 public:
  // The numbers are part of the replay record, where the value is written as a short. Reading
  // accepts 1 and -1, and turns any other number into NoOrientation, so renumbering these would
  // change the meaning of old records.
  enum ThickOrientation { NoOrientation = 0, Positive = 1, Negative = -1 };

  // An empty operator, for replay.
  QRVSmTrimByThickOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The orientations belong to the shells by position. Where the orientation list is shorter, the
  // record and the dump put 0: with three shells and two orientations, the third shell is written
  // with 0.
  QRVSmTrimByThickOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToThick,
                           QRVBody* bodyToTrim, QRVBody* support, const ThickOrientation& orientation,
                           const QRVListPtrQRVShell& shells, const QRVRawCollint& shellOrientations,
                           double offset1, double offset2);
  ~QRVSmTrimByThickOperator() override;

  QRVBody* GetBodyToThick() const { return _bodyToThick; }
  void SetBodyToThick(QRVBody* body) { _bodyToThick = body; }
  QRVBody* GetBodySupport() const { return _support; }
  void SetBodySupport(QRVBody* body) { _support = body; }
  unsigned char GetRemoveUselessEdges() const { return _removeUselessEdges; }
  // Any non-zero value turns the option on, so a caller that sets 2 reads back 1. The two setters
  // below follow the same rule.
  void SetRemoveUselessEdges(const unsigned char& remove) { _removeUselessEdges = remove != 0; }
  unsigned char GetShapeTransfoDettachement() const { return _shapeTransfoDetachment; }
  void SetShapeTransfoDettachement(const unsigned char& detach) { _shapeTransfoDetachment = detach != 0; }
  unsigned char GetShapeTransformationReport() const { return _shapeTransformationReport; }
  void SetShapeTransformationReport(const unsigned char& report) { _shapeTransformationReport = report != 0; }
  // The mode decides which merge the post-treatment runs on the result; with the default value it
  // merges nothing.
  void SetSimplifyAroundBorderLyingOn(const QRVSmTrimByThickSimplifyMode& mode) { _simplifyMode = mode; }
  QRVSmTrimByThickSimplifyMode GetSimplifyAroundBorderLyingOn() const { return _simplifyMode; }
  // These faces narrow the merge of the skin faces: when the list is filled, a face under a skin
  // edge takes part only if it is in it. An empty list means no restriction, not that nothing is
  // merged.
  void SetSimplifySupportFacesList(const QRVListPtrQRVCell& faces) { _simplifySupportFaces = faces; }
  void GetSimplifySupportFacesList(QRVListPtrQRVCell& faces) const { faces = _simplifySupportFaces; }
  void GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;
  void GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;

  // Several records may hold the same edge. The join simplification relies on that: it works at
  // the ends of edges held by at least two records, and uses the shells of those records to tell
  // the two sides of the join apart.
  void SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, const short& side, const short& sharpLyingOn);
  // The infos are copied.
  void SetDisconnectingEdge(QRVEdge* edge, QRVShell* shell, const QRVKBWJournal::Type& leftType,
                            QRVKBWJournalInfo* leftInfo, const QRVKBWJournal::Type& rightType,
                            QRVKBWJournalInfo* rightInfo, const short& deleteInfosAfterUse);
  void SetSpecSideSurface(QRVEdge* edge, QRVSurface* surface);
  HRESULT SetSideEdgesToOperator(QRVTrimByThick* op, const QRVListPtrQRVEdge& edges,
                                 const QRVListPtrQRVFace& faces) const;

  HRESULT GetInputCuttingEdges(QRVListPtrQRVCell& edges) const override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  // This number rises when a field is added to the record. The reader tests it before the simplify
  // support faces, which came with version 3, and a later field needs a test of its own so that
  // older records still load.
  short GetStreamVersion() const override { return 3; }

  // Exported helpers: the faces to offset from the given ones and their linked faces; the linked face
  // of each cell; whether the border edges beside the edge on that side of two loops coincide.
  HRESULT GetFacesForOffset(QRVBody* body, const QRVListPtrQRVFace& faces, QRVListPtrQRVFace& offset);
  // Cells without a linked face leave no entry, so the two lists do not match by position: five
  // cells of which two have an opposite give two entries.
  HRESULT GetLinkedCells(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& linked) const;
  unsigned char IsVertexConfusedEdges(int side, QRVCell* edge, const QRVListPtrQRVCell& excluded,
                                      QRVDomain* loop1, QRVDomain* loop2) const;

 protected:
  HRESULT CreateThick(const QRVTopData& topData, QRVBody** result) override;
  HRESULT SetShapeUnfoldAttributes(QRVKBWJournalList* journal, QRVBody* result) const override;

 private:
  struct ThickFaces;
  HRESULT CreateTrimByThick(const QRVTopData& topData, QRVBody* bodyToThick,
                            const QRVListPtrQRVSmSplittingEdge& splitting, ThickFaces& faces,
                            QRVBody*& result);
  HRESULT RunHostTrim(const QRVTopData& topData, QRVBody* bodyToThick,
                      const QRVListPtrQRVSmSplittingEdge& splitting, short mode, QRVTrimByThick*& op,
                      QRVListPtrQRVFace& toOffset, QRVBody*& result);
  HRESULT RemoveUselessEdges(QRVBody*& cleaned);
  void GetOnlyEdgesInBody(QRVBody* body, QRVListPtrQRVSmSplittingEdge& edges) const;

  // Preparation of the host's trim.
  HRESULT GetSideFaces(QRVBody* bodyToThick, QRVBody* bodyToTrim, QRVListPtrQRVFace& toOffset,
                       QRVListPtrQRVEdge& sideEdges, QRVListPtrQRVFace& sideFaces);
  // The linked list is emptied on entry, but collected is added to. Faces already in it count as
  // visited, which is what lets the method call itself on wider rings.
  HRESULT AddNeighboursNotLinkedFaces(QRVBody* body, const QRVListPtrQRVFace& faces,
                                      QRVListPtrQRVFace& linked, QRVListPtrQRVFace& collected) const;
  // A null expanded body with S_OK means that the support already holds the faces to offset and
  // can be used as it is.
  HRESULT CreateExpendedBodySupport(QRVBody* support, QRVBody* bodyToTrim, const QRVListPtrQRVFace& toOffset,
                                    QRVBody*& expanded) const;
  // The answer has one entry for each support shell, in the same order and with null where there
  // is none, so that the shell orientations still apply by index.
  void GetExpendedShellsList(QRVBody* expanded, QRVListPtrQRVShell& shells) const;
  HRESULT SetOffsetFacesToOperator(QRVTrimByThick* op, const QRVListPtrQRVFace& toOffset);
  HRESULT ChooseOffsetFace(QRVFace* face, QRVTrimByThick* op, const QRVListPtrQRVFace& linked);
  // Appends to retained those supports on which the body has a projection; what was already in the
  // list stays.
  void AddSupportBodies(QRVBody* body, const QRVListPtrQRVBody& supports, QRVListPtrQRVBody& retained);
  HRESULT GetThickFacesAfterRun(QRVBody* bodyToThick, QRVBody* result, QRVKBWJournalList* journal,
                                QRVTrimByThick* op, const QRVListPtrQRVFace& toOffset, ThickFaces& faces);

  // Post-treatment of the host's result.
  HRESULT RunPostTreatment(const QRVTopData& topData, QRVBody* bodyToTrim, QRVBody* bodyToThick,
                           QRVBody* result, QRVBody*& treated);
  HRESULT CreateSkinFacesSimplifyBody(QRVKBWJournalList* journal, QRVBody* bodyToTrim, QRVBody* bodyToThick,
                                      QRVBody* result, QRVBody*& simplified);
  HRESULT CreateJoinSimplifyBody(QRVKBWJournalList* journal, QRVBody* bodyToTrim, QRVBody* bodyToThick,
                                 QRVBody* result, QRVBody*& simplified);
  // The two lists may name faces older than the body, as long as the given journal leads from them
  // to its present faces. A null simplified body with S_OK means that there was nothing left to
  // merge.
  HRESULT CreateSimplifyBody(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& first,
                             const QRVListPtrQRVCell& second, QRVBody*& simplified);
  void GetShapeResultCells(QRVKBWJournalList* journal, QRVFace* face, QRVFace*& side1, QRVFace*& side2) const;
  QRVFace* GetJournalItemLastFace(const QRVKBWJournalItem& item) const;
  unsigned char IsConfusedEdgesOnFaces(QRVFace* first, QRVFace* second) const;
  QRVDomain* GetFaceLoop(QRVFace* face, QRVCell* cell) const;
  QRVCell* GetBorderLoopEdge(int side, QRVCell* edge, const QRVListPtrQRVCell& excluded,
                             QRVDomain* loop) const;
  unsigned char IsConfusedFaces(QRVFace* first, QRVFace* second) const;
  // The limit is the largest number of edges that may meet at the cell; beyond it the list comes
  // back empty.
  HRESULT GetCellsToRemove(QRVCell* cell, int limit, QRVBody* bodyToThick, QRVKBWJournalList* journal,
                           QRVListPtrQRVCell& cells) const;
  struct JoinPairs;
  HRESULT AddJoinSimplifyCells(QRVBody* result, QRVEdge* edge, QRVKBWJournalList* journal, JoinPairs& pairs);
  HRESULT AddBoundedSimplifyCells(QRVBody* result, QRVVertex* vertex,
                                  const QRVListPtrQRVSmSplittingEdge& edges, QRVKBWJournalList* journal,
                                  JoinPairs& pairs);
  QRVShell* GetCellSplittingDomain(const QRVListPtrQRVSmSplittingEdge& edges,
                                   const QRVListPtrQRVFace& faces) const;
  HRESULT AddFacesToSimplify(QRVBody* body, QRVKBWJournalList* journal, const QRVListPtrQRVFace& p,
                             const QRVListPtrQRVFace& q, JoinPairs& pairs, bool withLinked) const;
  HRESULT GetResultLinkedCells(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                               QRVListPtrQRVCell& linked) const;

  // The operator holds plain pointers to both bodies. After a replay either may be null, when the
  // record holds no body at that place.
  QRVBody* _bodyToThick = nullptr;
  QRVBody* _support = nullptr;
  double _offset1 = 0, _offset2 = 0;
  QRVListPtrQRVShell _shells;
  QRVRawCollint _shellOrientations;
  ThickOrientation _orientation = NoOrientation;
  // The operator owns the records of this list and of the next: reading a replay record deletes
  // the old ones before it makes new ones.
  QRVListPtrQRVSmSplittingEdge _splittingEdges;
  QRVListPtrQRVSmDisconnectingEdge _disconnectingEdges;
  // The side edges and the side surfaces must keep the same length, because the record and the
  // dump walk the edges and take the surface at the same index.
  QRVListPtrQRVEdge _sideEdges;
  QRVListPtrQRVSurface _sideSurfaces;
  bool _shapeTransformationReport = true;
  bool _shapeTransfoDetachment = true;
  bool _removeUselessEdges = false;
  bool _g1Healing = false;
  double _g1HealingTolerance = 0;
  QRVListPtrQRVCell _trickyToThick, _trickyToTrim;
  QRVRawCollint _trickyToThickCodes, _trickyToTrimCodes;
  // The join simplification passes over these edges when it looks for open borders of the skin, so
  // the side faces at their ends are not gathered on their account.
  QRVListPtrQRVCell _inputCuttingEdges;
  QRVListPtrQRVCell _simplifySupportFaces;
  QRVBody* _cleanedBodyToThick = nullptr;
  QRVSmTrimByThickSimplifyMode _simplifyMode = QRVSmNoSimplify;
};

extern "C" QRV_EXPORT QRVSmTrimByThickOperator* QRVLoadQRVSmTrimByThickOperator(QRVKBWStream& stream, void*,
                                                                                short version);
