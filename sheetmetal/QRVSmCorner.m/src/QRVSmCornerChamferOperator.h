// The common base of the operators that compute the corner shapes of the chamfer and rounded-corner
// features. It works edge by edge: each input edge is a thickness edge of the sheet at a corner of a
// wall. For each one the base finds the corner vertex on the skin side, the two boundary edges of the
// sheet that meet there and the skin faces around the corner; the subclass computes the shape of that
// corner (a cutting wire, an arc or a corner face); the base assembles the shapes of all edges into one
// result body and gathers every local journal into the operator's journal.
//
// Use: create (through a builder's CreateOperator), give the selections of the edges, the diagnosis
// data and the report edges when there are any, Run, take GetResult on 0, delete. Run answers 0 on
// success and -1 when no shape reached the result; a failed edge throws its error unless the build is
// in diagnosis mode, where the edge is recorded and the others go on.
//
// The operator borrows the skin, the sheet, the edge list, the diagnosis data and the configuration.
// The result body belongs to the geometry factory and outlives the operator.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVISpecObject.h"
#include "QRVSmOwnedBody.h"
#include "QRVVertex.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVCell;
class QRVPlane;
class QRVIMapTransformation;
class QRVSmCornerChamferDiagnosisData;

class QRV_EXPORT QRVSmCornerChamferOperator : public QRVZLPVirtualTopOperator {
 public:
  // The skin is the 2D skin of the sheet (its top or bottom faces, sharing cells with the solid); the
  // sheet is the solid of the view. Each of them and the edge list may be null.
  QRVSmCornerChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                             QRVListPtrQRVEdge* edges, QRVBody* sheet);
  ~QRVSmCornerChamferOperator() override;

  // One feature selection per input edge, in the order of the edges; copied.
  HRESULT SetSelectionObjects(const QRVListValQRVISpecObject_var& selections);
  // Kept when not null.
  HRESULT SetDiagnosisData(QRVSmCornerChamferDiagnosisData* data);
  // One edge per input edge, which diagnosis reports in place of the input edge; copied.
  HRESULT SetReportEdges(const QRVListPtrQRVEdge& edges);
  void SetSlaveShapeWithMapping(unsigned char flag) { _slaveShapeWithMapping = flag; }
  // Those of the last edge whose two boundary edges were found.
  void GetCornerVertexAndEdges(QRVVertex_var& vertex, QRVEdge_var& firstEdge, QRVEdge_var& secondEdge) const;
  // The operator's journal takes the local journal over (when both exist).
  void AppendJournal(QRVKBWJournalList* journal);

  int Run() override;

  // The corner shape of one input edge: the boundaries and the corner support are prepared, then
  // ComputeCornerShape. A failure carries its error, else "QRVBendoraInternalError_ERR_0650".
  virtual HRESULT ComputeEdgeShape(QRVEdge* edge, QRVBody*& body);
  // The shape of one corner, given the wire bodies of its two boundary edges.
  virtual HRESULT ComputeCornerShape(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                     QRVBody*& body) = 0;
  // Whether the bodies made from cells get a journal of their own and are completed.
  virtual HRESULT IsJournalNeeded(unsigned char& needed);

 protected:
  int RunOperator() override;

  // The corner vertex of the edge on the skin side and the skin faces around it; fails for a null edge.
  HRESULT FindCornerVertex(QRVEdge* edge, QRVVertex*& vertex, QRVListPtrQRVFace& faces);
  // A body of the cells, with the orientations given (1 or -1 per cell) or none.
  HRESULT CreateBodyFromCells(const QRVListPtrQRVCell& cells, QRVBody*& body,
                              const QRVList<short>* orientations = nullptr);
  // A new journal on the operator's configuration and top data on both; the caller owns both.
  HRESULT CreateLocalTopData(QRVKBWJournalList*& journal, QRVTopData*& topData);
  // The parts of the skin and of the sheet that hold the cells; each part is the body itself when it
  // has one domain, else a new body of the one domain that holds them (created flag set).
  HRESULT GetSupportDomains(const QRVListPtrQRVCell& cells, QRVBody*& skinPart, unsigned char& skinCreated,
                            QRVBody*& sheetPart, unsigned char& sheetCreated);
  // What a concave corner is built on: the corner vertex of the edge and the skin faces around it and the
  // skin and sheet parts that hold them. A part made for the purpose is owned here and removed with it.
  struct CornerSupports {
    QRVVertex* vertex = nullptr;
    QRVListPtrQRVFace faces;
    QRVBody* skinPart = nullptr;
    QRVBody* sheetPart = nullptr;
    QRVSmOwnedBody skinOwner;
    QRVSmOwnedBody sheetOwner;
  };
  // Fails as the vertex or domain search does, E_FAIL when the edge has no corner vertex.
  HRESULT GetCornerSupports(QRVEdge* edge, CornerSupports& supports);
  // The one plane of the skin faces that the edges bound; "QRVBendoraInputError_ERR_0302" when they are
  // not coplanar. The plane is created in the factory.
  HRESULT GetSupportPlane(const QRVListPtrQRVEdge& edges, QRVPlane*& plane,
                          QRVIMapTransformation*& mapObject);
  HRESULT CreatePlanarFace(QRVPlane* plane, QRVBody*& face);
  HRESULT CreateFaceFromClosedWire(QRVBody* wire, QRVBody* support, QRVKBWJournalList* target,
                                   QRVBody*& face);
  // The last image of each cell in the journal, of the same kind; fails unless every cell has one.
  HRESULT FindImageCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                         QRVListPtrQRVCell& images);
  HRESULT MergeOnSkin(QRVBody* body, QRVTopData* topData, const QRVListPtrQRVCell& cells, QRVBody*& merged);
  // The tangent chain of the edge on the skin, and the top and bottom faces of the sheet along it.
  HRESULT PropagateEdge(QRVEdge* edge, QRVBody*& chain, QRVListPtrQRVFace& faces);
  // Replaces both one-edge wire bodies by their propagated chains and widens the corner support.
  HRESULT ExtendBoundaryWires(QRVBody*& firstWire, QRVBody*& secondWire, QRVVertex*& commonVertex);
  // Cuts a closed wire at the vertex and at the vertex that halves its length.
  HRESULT SplitClosedWire(QRVVertex* vertex, QRVWire* wire, QRVBody*& first, QRVBody*& second);
  // The skin cells adjacent to any edge of the body.
  HRESULT GetSkinNeighbourCells(QRVBody* body, QRVListPtrQRVCell& cells);
  // The face's map object, else that of its linked face across the thickness.
  HRESULT GetMapObject(QRVFace* face, QRVIMapTransformation*& mapObject);
  // Every face of the body joins the map object of the first listed face that has one.
  HRESULT PropagateMapObject(QRVBody* body, const QRVListPtrQRVFace& faces);

  // The journal compacted and written again with the faces as sources of every order: in place of the
  // sources an order has (when it has any), or beside them.
  enum class Sources { Replace, Append };
  static std::unique_ptr<QRVKBWJournalList> RewriteSources(QRVKBWJournalList& journal,
                                                           const QRVListPtrQRVFace& faces, Sources mode);
  // The faces of the sheet around the edge.
  QRVListPtrQRVFace FacesAround(QRVBody* sheet, QRVEdge* edge) const;

  int GetLevel() const;
  // The body of the skin faces, each with its orientation in the first skin shell that holds it; the
  // orientations are left out when asked.
  HRESULT MakeSupportOfFaces(const QRVListPtrQRVFace& faces, bool oriented, QRVBody*& support);

  QRVGeoFactory* _factory = nullptr;
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVBody* _skin = nullptr;
  QRVBody* _cornerSupport = nullptr;
  QRVBody* _sheet = nullptr;
  QRVListPtrQRVEdge* _edges = nullptr;
  QRVSmCornerChamferDiagnosisData* _diagnosisData = nullptr;
  QRVListPtrQRVEdge _reportEdges;
  QRVListValQRVISpecObject_var _selectionObjects;
  QRVISpecObject_var _currentSelection;
  QRVVertex_var _cornerVertex;
  QRVEdge_var _firstEdge;
  QRVEdge_var _secondEdge;
  unsigned char _slaveShapeWithMapping = 0;

 private:
  // The boundaries of one edge: its two one-edge wire bodies and the skin faces around its corner.
  HRESULT PrepareEdge(QRVEdge* edge, QRVBody*& firstWire, QRVBody*& secondWire, QRVListPtrQRVFace& faces);
  // Makes the first boundary edge the one on the current selection's first identifying face.
  void FollowSelectionOrder(QRVEdge*& first, QRVEdge*& second);
  // Every domain of the shapes into the result, grouped by carrier face and assembled group by group.
  void AssembleShapes(const QRVListPtrQRVBody& shapes, const QRVListPtrQRVEdge& workingEdges);
  void AssembleGroup(const QRVListPtrQRVBody& group);
  // The error to throw for a failed edge: the one its code carries, else the internal one.
  [[noreturn]] void ThrowEdgeFailure(HRESULT code) const;
  bool IsDiagnosing() const;
};
