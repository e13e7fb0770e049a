// The base of the operators that carry the shape body of a bend (its faces, one surface of revolution, and
// the wires lying on them) from the folded view into the flat view while the bend is unfolded.
//
// The shape is split into its shells and its wires; the subclass unfolds the shells (UnFoldedShape); the
// wires are unfolded edge by edge with the maps of the transfo edges and imprinted into the unfolded skin;
// every face of the result is registered on the bend's map. The unfold-body operator makes one per bend,
// gives it its values, runs it, reads its result and deletes it. The operator owns none of its inputs.
#pragma once

#include <vector>

#include "QRVMapTransformation.h"
#include "QRVSmInternalTopoOperator.h"

class QRV_EXPORT QRVSmRootUnfoldShape : public QRVSmInternalTopoOperator {
 public:
  QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData, QRVIMapTransformation* transformation,
                       QRVBody* shape, QRVBody* folded, QRVBody* skin,
                       const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVFace* supportFace,
                       QRVIMapTransformation* supportTransformation, const unsigned char& removeSimilarEdges);
  ~QRVSmRootUnfoldShape() override;

  // The transfo edges are appended to those held.
  void SetValues(QRVIMapTransformation* transformation, QRVBody* shape, QRVBody* folded, QRVBody* skin,
                 const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVFace* supportFace,
                 QRVIMapTransformation* supportTransformation);
  void SetRemoveSimilarEdges(const unsigned char& remove) { _removeSimilarEdges = remove; }
  QRVIMapTransformation* GetMapTransfo() const { return _transformation; }
  void GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const;
  QRVBody* GetShapeBody() const { return _shape; }
  // New lying-on edges of the result, which the caller deletes.
  HRESULT GetLyingOnEdgesResult(QRVListPtrQRVSmLyingOnEdge& edges);

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The unfolded skin part: null first, E_FAIL when none can be made.
  virtual HRESULT UnFoldedShape(QRVBody* skinPart, QRVBody*& result) = 0;

 protected:
  int RunOperator() override;

  // The shape's shells and its wires, each as a body of its own; E_FAIL without a skin part.
  HRESULT DisjointShape(QRVBody*& skinPart, QRVBody*& wirePart);
  // The wire body unfolded by the maps of the transfo edges, checked to lie on the flat skin when asked.
  HRESULT UnFoldedWire(QRVBody* wire, QRVBody*& result, const unsigned char& checkLyingOn);
  // One wire body mapped edge by edge, each edge by the map at its position.
  HRESULT MapWire(QRVBody* wire, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                  const QRVListPtrQRVCell& supports, const QRVListPtrQRVIMapTransformation& maps,
                  QRVBody*& result);
  // Every face of the result registered on the bend's map.
  HRESULT ReportShapeTransfo(QRVBody* result);
  // The unfolded wire laid again on the flat skin along the images of the transfo edges' edges.
  HRESULT CheckWireLyingOn(QRVBody*& wire, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                           const QRVListPtrQRVCell& supports);
  // The line edges of the transfo edges that move their two vertices, gathered with the unfolded wire.
  HRESULT AddEdgesOnNoTransfoFaces(QRVBody* wire, QRVBody*& result, QRVTopData& topData,
                                   const QRVListPtrQRVSmRootTransfoEdge& twoVertexEdges);
  HRESULT CreateUnfoldedEdge(const QRVListPtrQRVCell& vertices, const QRVListPtrQRVCell& supports,
                             const QRVListPtrQRVIMapTransformation& maps, QRVTopData& topData,
                             QRVBody*& line);
  HRESULT TransformCell(QRVCell* cell, QRVIMapTransformation* map, QRVTopData& topData, QRVBody*& result);
  HRESULT CreateLine(QRVBody* start, QRVBody* end, QRVBody*& line);
  HRESULT AddNewUnfoldWires(QRVListPtrQRVBody& lines, QRVBody*& result, QRVTopData& topData);
  // The vertices of the unfolded skin where the unfolded wires meet it, as the wires met the shells.
  HRESULT GetUnFoldedShellsWiresInterVertex(QRVListPtrQRVCell& vertices);
  HRESULT GetNewVertex(QRVVertex* vertex, const QRVListPtrQRVCell& shellEdges,
                       const QRVListPtrQRVCell& wireEdges, QRVVertex*& image);
  // The wires imprinted into the skin at the vertices.
  HRESULT CreateAddWires(QRVBody* skin, QRVBody* wires, const QRVListPtrQRVCell& vertices, QRVBody*& result);
  // A null-length skin is a wire body: the wires are imprinted per shell of the folded body they come from.
  HRESULT AddWiresPerFoldSupport(QRVBody* skin, QRVBody* wires, const QRVListPtrQRVCell& vertices,
                                 QRVBody*& result);
  HRESULT GetFoldSupportDomains(QRVBody* body, QRVListPtrQRVDomain& domains, QRVListPtrQRVDomain& folds);
  QRVDomain* GetFoldDomainForTransfoEdge(QRVCell* edge) const;
  HRESULT UpdateEdgesInverseList();
  // The edges of the new wire whose sense the unfolding reversed against the edges of the old wire they
  // come from (first images in the journal) join the inverted edges.
  HRESULT CheckModifiedEdgeWire(QRVBody* oldWire, QRVBody* newWire, QRVKBWJournalList* journal);
  // The wire's cells, each with its domain and its sense there, and the wire's domains.
  static void GetCellsSides(QRVBody* wire, QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains,
                            std::vector<short>& sides, QRVListPtrQRVDomain& wires);
  // The first vertex among the vertex's first images in the journal (modifications only).
  static QRVVertex* FindFirstModifyVertex(QRVKBWJournalList* journal, QRVVertex* vertex);
  // The edge's last images in the journal that are edges other than itself (modifications only).
  static QRVListPtrQRVCell FindLastsModifyEdges(QRVKBWJournalList* journal, QRVCell* edge);
  // One body holding every domain of the bodies, respectively the domains.
  QRVBody* CreateBodyWithBodies(const QRVListPtrQRVBody& bodies) const;
  QRVBody* CreateBodyWithDomains(const QRVListPtrQRVDomain& domains) const;
  void AddNoBodyInputCells();

 private:
  QRVBody* _shape = nullptr;
  QRVBody* _folded = nullptr;
  QRVBody* _skin = nullptr;
  QRVListPtrQRVSmRootTransfoEdge _transfoEdges;
  QRVListPtrQRVCell _newEdges;
  QRVFace* _supportFace = nullptr;
  QRVIMapTransformation_var _supportTransformation;
  QRVIMapTransformation_var _transformation;
  QRVListPtrQRVCell _invertedEdges;
  unsigned char _removeSimilarEdges = 0;
  // The maps that a replayed operator read, which it owns.
  bool _ownsTransfoEdges = false;
};

// Moves the whole shape with the bend's map.
class QRV_EXPORT QRVSmUnfoldShape : public QRVSmRootUnfoldShape {
 public:
  QRVSmUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData, QRVIMapTransformation* transformation,
                   QRVBody* shape, QRVBody* folded, QRVBody* skin,
                   const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVFace* movingFace,
                   QRVIMapTransformation* reference, const unsigned char& removeSimilarEdges);
  HRESULT UnFoldedShape(QRVBody* skinPart, QRVBody*& result) override;
};

// A bend of null flat length: only the shape's edges that are edges of its transfo edges have an image, and
// everything else of the shape is reported deleted.
class QRV_EXPORT QRVSmUnfoldNullLengthShape : public QRVSmRootUnfoldShape {
 public:
  QRVSmUnfoldNullLengthShape(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmUnfoldNullLengthShape(QRVGeoFactory* factory, QRVTopData& topData,
                             QRVIMapTransformation* transformation, QRVBody* shape, QRVBody* folded,
                             QRVBody* skin, const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                             QRVFace* movingFace, QRVIMapTransformation* reference);
  HRESULT UnFoldedShape(QRVBody* skinPart, QRVBody*& result) override;
};

extern "C" QRV_EXPORT QRVSmUnfoldShape* QRVLoadQRVSmUnfoldShape(QRVKBWStream& stream, void* unused,
                                                                short version);
extern "C" QRV_EXPORT QRVSmUnfoldNullLengthShape* QRVLoadQRVSmUnfoldNullLengthShape(QRVKBWStream& stream,
                                                                                    void* unused,
                                                                                    short version);
