// The trim by shapes: the sheet solid rebuilt around a skin of shapes. For every support (a bottom shell
// and a top shell of the shapes skin, paired through one bottom and one top face per support) the gap
// between the two skins is closed by blend faces along the boundaries that do not lie on the sheet, which
// makes a joint; the sheet's faces are split along the boundaries that do lie on it, and the kept pieces of
// the sheet are assembled with the joints into the new solid. No Boolean union is made: the sheet's faces
// are cut only where the shapes' boundaries lie on them.
//
// The result's top and bottom faces are typed and linked by the trim base; the run's journal gets the
// operator's own journal: blend faces created from the boundary edges, the sheet's faces modified into
// their kept pieces or deleted, and the support faces kept or created.
#pragma once

#include <vector>

#include "QRVSmLyingOnEdge.h"
#include "QRVSmRootTrimOperator.h"

class QRV_EXPORT QRVSmTrimByShapesOperator : public QRVSmRootTrimOperator {
 public:
  QRVSmTrimByShapesOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmTrimByShapesOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                            QRVBody* bodyToTrim, QRVBody* shapesBody);
  ~QRVSmTrimByShapesOperator() override;

  void SetTopBottomFaces(const QRVListPtrQRVFace& topFaces, const QRVListPtrQRVFace& bottomFaces);
  void GetTopBottomFaces(QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces) const;
  QRVBody* GetShapesBody() const { return _shapesBody; }
  double GetThickness() const { return _thickness; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The cutting edges of the joints, with their sides and the faces of the sheet they lie on.
  struct CuttingEdges {
    QRVListPtrQRVCell edges;
    QRVRawCollint sides;
    QRVListPtrQRVCell supports;
    QRVListPtrQRVDomain domains;  // the domain of its joint that holds each edge
    void Append(QRVCell* edge, int side, QRVCell* support) {
      edges.Append(edge);
      sides.Append(side);
      supports.Append(support);
    }
    void RemoveAt(int position) {
      edges.RemovePosition(position);
      sides.RemovePosition(position);
      supports.RemovePosition(position);
    }
  };
  // At one end of an open boundary: the ends of the bottom and top wires, the vertex that the lateral
  // blend edge shares with the bottom profile, its other vertex, and the lateral edge (null when none).
  struct Extremities {
    QRVListPtrQRVCell bottomEnds, topEnds, shared, others, laterals;
  };
  struct OrientedFaces {
    QRVListPtrQRVCell faces;
    QRVRawCollint signs;
  };

 protected:
  HRESULT CreateThick(const QRVTopData& topData, QRVBody** result) override;

  HRESULT CreateTrimByShapes(QRVTopData& topData, QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                             QRVListPtrQRVFace& singleBottoms, QRVListPtrQRVFace& singleTops,
                             QRVBody*& result);
  HRESULT GetResultTopBottomFaces(QRVKBWJournalList* journal, QRVListPtrQRVFace& bottoms,
                                  QRVListPtrQRVFace& tops, QRVListPtrQRVFace& singleBottoms,
                                  QRVListPtrQRVFace& singleTops);

  // ---- The support joint.
  HRESULT CreateSupportJoint(QRVKBWJournalList* journal, QRVShell* bottomShell, QRVShell* topShell,
                             CuttingEdges& cutting, QRVListPtrQRVFace& touched, QRVBody*& joint);
  HRESULT FindClosestWire(QRVWire* wire, const QRVListPtrQRVWire& candidates, QRVWire*& closest,
                          int* sense = nullptr, QRVVertex** matched = nullptr) const;
  HRESULT CreateLyingOnEdges(QRVWire* wire, QRVListPtrQRVSmLyingOnEdge& lying, QRVListPtrQRVCell& freeEdges,
                             QRVRawCollint& orientations, QRVListPtrQRVFace& touched) const;
  HRESULT CreateBlendBodies(QRVTopData& topData, const QRVListPtrQRVCell& bottomEdges,
                            const QRVRawCollint& bottomOrientations, const QRVListPtrQRVCell& topEdges,
                            const QRVRawCollint& topOrientations, QRVListPtrQRVBody& blends,
                            Extremities& extremities);
  HRESULT CreateBlend(QRVBody* first, QRVBody* second, QRVTopData& topData, QRVBody*& blend) const;
  void ReportBlendCreation(QRVKBWJournalList* journal, QRVWire* first, QRVWire* second);
  QRVListPtrQRVWire GetWires(const QRVBody* body) const;

  // One end of an open boundary as the blend leaves it: the end vertices of the two wires, the lateral
  // blend edge, the vertex it shares with the bottom profile and its other vertex, and the faces of the
  // sheet under the two end vertices.
  struct BlendEnd {
    QRVVertex* bottomEnd = nullptr;
    QRVVertex* topEnd = nullptr;
    QRVEdge* lateral = nullptr;
    QRVVertex* shared = nullptr;
    QRVVertex* other = nullptr;
    QRVBody* support = nullptr;
  };
  HRESULT CreateExtremitySupport(QRVVertex* bottomEnd, QRVVertex* topEnd, QRVBody*& support) const;
  void GetBlendExtremity(QRVKBWJournalList* journal, QRVEdge* endEdge, BlendEnd& end) const;
  bool IsEdgeOnSupport(QRVEdge* edge, QRVBody* support) const;
  // The blend faces bounded by lateral edges that leave the sheet, rebuilt over those edges laid onto the
  // sheet; the blend is re-assembled and the ends' records are read again from it.
  HRESULT RelimitBlendExtremities(QRVKBWJournalList* journal, QRVBody*& blend, std::vector<BlendEnd*>& ends);
  HRESULT RebuildBlendFace(QRVTopData& topData, QRVBody* blend, QRVFace* face,
                           const std::vector<BlendEnd*>& ends, QRVBody*& rebuilt, QRVListPtrQRVCell& laid);
  void UpdateBlendExtremity(QRVKBWJournalList* journal, QRVBody* blend, const QRVListPtrQRVCell& laid,
                            BlendEnd& end) const;

  HRESULT CollectCuttingEdges(const QRVListPtrQRVSmLyingOnEdge& bottoms,
                              const QRVListPtrQRVSmLyingOnEdge& tops, const Extremities& extremities,
                              CuttingEdges& cutting) const;
  // The side and support that the first lying-on edge at the end vertex gives the lateral edge meeting it
  // at the vertex `meeting`; E_FAIL when no lying-on edge ends there.
  HRESULT GetCuttingEdgeSide(QRVEdge* lateral, QRVVertex* end, QRVVertex* meeting,
                             const QRVListPtrQRVSmLyingOnEdge& lying, int& side, QRVCell*& support) const;
  // The joint cleaned on a duplicate that follows the cutting edges.
  HRESULT CleanJointBody(QRVTopData& topData, QRVKBWJournalList* journal, QRVBody*& joint,
                         CuttingEdges& cutting);
  // The top faces re-created at the thickness from their bottom faces, and the cutting edges after them.
  HRESULT CreateOffsetTopFaces(QRVKBWJournalList* journal, QRVBody* bottomSkin, QRVBody* topSkin,
                               QRVBody*& rebuilt);
  // The face's exact (u, v) box widened by 5 % of its extent on each side, within the limits of a spline
  // surface, which is extended across each side reached (1 low u, 2 high u, 3 low v, 4 high v) on request.
  QRVSurLimits GetEnlargedFaceLimits(QRVFace* face, bool extend) const;
  QRVFace* CreateOffsetFace(QRVBody* faceBody) const;
  bool HasSameVertexCount(QRVBody* first, QRVBody* second) const;
  void UpdateCuttingEdges(QRVKBWJournalList* journal, QRVBody* rebuilt, CuttingEdges& cutting);
  bool IsSameOrientation(QRVBody* first, QRVBody* second) const;

  // ---- The split and the result volume.
  HRESULT SplitBodyToTrim(QRVTopData& topData, const CuttingEdges& cutting, const QRVListPtrQRVFace& touched,
                          QRVListPtrQRVBody& pieceOfEdge, QRVListPtrQRVBody& pieces);
  HRESULT CreateResultVolume(QRVTopData& topData, const QRVListPtrQRVFace& touched,
                             const QRVListPtrQRVBody& joints, const CuttingEdges& cutting,
                             const QRVListPtrQRVBody& pieceOfEdge, const QRVListPtrQRVBody& pieces,
                             QRVBody*& result);
  HRESULT AssembleJointBodies(QRVTopData& topData, const QRVListPtrQRVBody& joints,
                              const CuttingEdges& cutting, const QRVListPtrQRVBody& pieceOfEdge,
                              const QRVListPtrQRVBody& pieces, OrientedFaces& assembled);
  void UpdateCreatedFaces(QRVKBWJournalList* journal);
  void GetTrimmedShellFaces(QRVShell* shell, QRVKBWJournalList* journal, OrientedFaces& assembled,
                            OrientedFaces& kept, QRVListPtrQRVCell& modifiedFrom,
                            QRVListPtrQRVCell& modifiedTo, QRVListPtrQRVCell& removed);
  void GetOpenEdgesChain(QRVListPtrQRVCell& openEdges, QRVListPtrQRVCell& openFaces, QRVListPtrQRVCell& chain,
                         QRVListPtrQRVCell& chainFaces) const;
  // The holes of the shell body closed by fill faces, chain of open edges by chain; the healed body is the
  // assembly of the faces left with the fills (null when no chain could be filled).
  HRESULT HealShell(QRVBody* shellBody, QRVTopData& topData, QRVBody*& healed);
  // The fill of one chain of open edges (each with its face): it replaces the face that carries the most
  // of them, or, when none carries more than one, the longest.
  HRESULT CreateFillFace(QRVBody* shellBody, QRVTopData& topData, const QRVListPtrQRVCell& chain,
                         const QRVListPtrQRVCell& chainFaces, QRVFace*& replaced, QRVBody*& fill);

 private:
  double _thickness = 0.0;
  QRVBody* _shapesBody = nullptr;
  QRVListPtrQRVFace _topFaces, _bottomFaces;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  QRVListPtrQRVCell _createdFaces, _createdFaceImages;
  QRVBody* _shellResultBody = nullptr;
  QRVBody* _healedShellBody = nullptr;
};

extern "C" QRV_EXPORT QRVSmTrimByShapesOperator* QRVLoadQRVSmTrimByShapesOperator(QRVKBWStream& stream, void*,
                                                                                  short version);
