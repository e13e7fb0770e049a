// The cut face at a vertex between two shapes of a sheet: where the cutting edges of two walls or bends
// end at the same vertex of the support, the shells on both sides of it are rebuilt, each side's face
// getting the extremity shape of its mode (a minimum cut, a relief, a straight or tangent closure, a
// closed corner or a flat joint).
//
// The cutting-wire pipeline makes one per inter-shape vertex, runs it, takes its cutting edges and then
// moves the cells of the inter-shape vertices still to treat onto their images (UpdateVerticesInterShape).
// The vertex is the caller's, except in an operator rebuilt from a replay record, which owns it.
#pragma once

#include "QRVSmCuttingFace.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

class QRVSmReliefRootExtremity;

class QRV_EXPORT QRVSmCuttingFaceOnShape : public QRVSmCuttingFace {
 public:
  // For replay: no vertex, no thickness.
  QRVSmCuttingFaceOnShape(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceOnShape(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                          const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                          const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVSmVertexInterShape* vertex,
                          double thickness);
  // Removes the shapes of the last run; a replayed operator also deletes its vertex.
  ~QRVSmCuttingFaceOnShape() override;

  void SetInterShapeVertex(QRVSmVertexInterShape* vertex) { _vertex = vertex; }
  QRVSmVertexInterShape* GetInterShapeVertex() const { return _vertex; }
  void SetThickness(double thickness) { _thickness = thickness; }
  double GetThickness() const { return _thickness; }

  // After a successful run: the edges and faces of the given inter-shape vertices moved onto their images
  // in this operator's journal. E_FAIL when no vertex had its pair of edges moved.
  HRESULT UpdateVerticesInterShape(const QRVListPtrQRVSmVertexLyingOnInside& vertices) const;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // A record has no room for a missing vertex: without one the operator is not recorded.
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  // The base's values, the vertex's record (its type first), the thickness.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

  // The first shell domain of the body, or null.
  static QRVDomain* GetBodyShell(QRVBody* body);
  // The first domain, in list order, whose vertices hold a or b.
  static QRVDomain* GetVerticesDomain(const QRVListPtrQRVDomain& domains, QRVVertex* a, QRVVertex* b);

 protected:
  HRESULT CreateNewShells(const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                          QRVListPtrQRVDomain& unchangedShells) override;

  // ---- Minimum, disconnected, linear and tangent extremities. Each reports into the journal of the
  // given top data; the shapes and wires are new bodies of the factory, the caller's.
  HRESULT CreateMinExtremity(QRVTopData& topData, QRVBody* side, QRVFace* face, QRVCell* keep, QRVEdge* edge,
                             const QRVMathPoint& point, const QRVMathVector& tangent,
                             const QRVListPtrQRVCell& freeVertices, QRVListPtrQRVCell& newVertices,
                             QRVBody*& shape, QRVBody*& minWire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  // The first created edge, in order, that shares an end vertex with a changed lying edge (tried in
  // order): that vertex, the lying edge's position in the list, and the tangent into the created edge.
  HRESULT GetSplitExtremity(const QRVListPtrQRVCell& created, const QRVListPtrQRVCell& changed,
                            QRVVertex*& vertex, int& position, QRVMathVector& direction) const;
  HRESULT GetSplitExtremityLyingOn(QRVKBWJournalList* journal, QRVBody* side, QRVEdge* edge,
                                   QRVVertex*& vertex, QRVEdge*& lyingEdge, QRVFace*& face,
                                   QRVMathVector& direction) const;
  HRESULT CreateNewMinWire(QRVVertex* vertex, QRVFace* face, QRVBody* wire, QRVBody*& minWire,
                           QRVVertex*& farVertex, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  HRESULT CreateDisconnectExtremity(QRVTopData& topData, QRVBody* side, QRVVertex* vertex, QRVEdge* edge,
                                    const QRVMathVector& tangent, QRVCell*& keptLyingCell, QRVBody*& shape);
  HRESULT GetNewLyingEdge(const QRVListPtrQRVCell& edges, const QRVMathVector& tangent, QRVEdge*& behind,
                          QRVEdge*& ahead, QRVVertex*& farVertex) const;
  HRESULT CreateLinearExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex,
                                QRVEdge* edge, const QRVListPtrQRVCell& lyingEdges,
                                const QRVMathVector& tangent, QRVBody*& shape);
  HRESULT GetKeepEdgesLoop(QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex,
                           QRVEdge* edge, const QRVListPtrQRVCell& lyingEdges, const QRVMathVector& tangent,
                           short& orientation, QRVListPtrQRVCell& loopA, QRVListPtrQRVCell& loopB,
                           QRVRawCollint& orientationsA, QRVListPtrQRVCell& cells,
                           QRVRawCollint& cellOrientations, QRVEdge*& firstEdge, QRVEdge*& secondEdge,
                           QRVVertex*& q1, QRVVertex*& q2);
  HRESULT CreateFaceLinearExtremity(QRVTopData& topData, QRVFace* face, short orientation, QRVVertex* q1,
                                    QRVVertex* q2, QRVBody*& faceBody, QRVBody*& wire) const;
  HRESULT CreateSplineExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex,
                                QRVEdge* edge, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                const QRVListPtrQRVCell& lyingEdges, const QRVMathVector& tangent,
                                const QRVMathVector& otherTangent, QRVBody*& shape);
  HRESULT CreateFaceSplineExtremity(QRVTopData& topData, QRVFace* face, short orientation,
                                    const QRVMathVector& a, const QRVMathVector& b, const QRVMathVector& end,
                                    QRVVertex* q1, QRVVertex* q2, QRVBody*& faceBody, QRVBody*& wire) const;

  // ---- Relief, closed-corner and flat-joint extremities.
  HRESULT CreateMinSquareReliefExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                         QRVVertex* vertex, QRVEdge* edge,
                                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                         const QRVMathVector& tangent, double radialLength,
                                         double axialLength, QRVBody*& shape, QRVBody*& reliefWire,
                                         QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges);
  HRESULT CreateMinRoundReliefExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                        QRVVertex* vertex, QRVEdge* edge,
                                        const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                        const QRVMathVector& tangent, double radialLength, double axialLength,
                                        QRVBody*& shape, QRVBody*& reliefWire,
                                        QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges);
  HRESULT CreateSplitMinRelief(QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex,
                               QRVEdge* edge, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                               const QRVMathVector& tangent, QRVMathPoint& reliefPoint, QRVMathVector& across,
                               QRVMathVector& along, QRVBody*& splitPart, QRVBody*& remainder,
                               QRVBody*& support);
  HRESULT CreateReliefOnSupport(QRVTopData& topData, QRVBody* splitPart, QRVBody* reliefWire,
                                QRVBody* remainder, QRVBody* support, QRVBody*& shape, QRVBody*& wire,
                                QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT SplitBodyToRelimit(QRVTopData& topData, const QRVListPtrQRVCell& lyingEdges, QRVDomain* shell,
                             QRVEdge* edge, QRVBody* faceBody, QRVBody* wire, QRVBody* remainder,
                             QRVCell* keep, QRVBody*& shape, QRVBody*& newWire,
                             QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT CreateClosedIntersection(QRVTopData& topData, QRVVertex* vertex,
                                   const QRVListPtrQRVCell& lyingEdges, QRVCell* keep, QRVDomain* shell,
                                   QRVEdge* edge, QRVDomain* otherShell, QRVEdge* otherEdge, QRVBody*& shape,
                                   QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT CreateClosedIntersectionOnBoth(QRVTopData& topData, QRVVertex* vertex,
                                         const QRVListPtrQRVCell& lyingEdges, QRVCell* keep, QRVDomain* shell,
                                         QRVEdge* edge, QRVCell* otherKeep, QRVDomain* otherShell,
                                         QRVEdge* otherEdge, QRVBody*& shape, QRVBody*& wire,
                                         QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody*& otherShape,
                                         QRVBody*& otherWire, QRVListPtrQRVSmLyingOnEdge& otherLyingOnEdges);
  HRESULT CreateFlatJointIntersection(QRVTopData& topData, QRVVertex* vertex,
                                      const QRVListPtrQRVCell& lyingEdges, QRVCell* keep, QRVDomain* shell,
                                      QRVEdge* edge, double kFactor, QRVDomain* otherShell,
                                      QRVEdge* otherEdge, double otherKFactor, QRVBody*& shape,
                                      QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT CreateFlatJointIntersectionOnBoth(QRVTopData& topData, QRVVertex* vertex,
                                            const QRVListPtrQRVCell& lyingEdges, QRVCell* keep,
                                            QRVDomain* shell, QRVEdge* edge, double kFactor,
                                            QRVCell* otherKeep, QRVDomain* otherShell, QRVEdge* otherEdge,
                                            double otherKFactor, QRVBody*& shape, QRVBody*& wire,
                                            QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody*& otherShape,
                                            QRVBody*& otherWire,
                                            QRVListPtrQRVSmLyingOnEdge& otherLyingOnEdges);

 private:
  // The two relief operations differ only in the relief drawn.
  HRESULT CreateMinReliefExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex,
                                   QRVEdge* edge, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                   const QRVMathVector& tangent, const QRVSmReliefRootExtremity& relief,
                                   QRVBody*& shape, QRVBody*& reliefWire,
                                   QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges);
  // The shells of side 1 (holding the face) and side 2 (holding the bounding face), the others unchanged.
  HRESULT GetInterShells(const QRVListPtrQRVDomain& shells, const QRVListPtrQRVDomain& wires, QRVCell* face,
                         QRVCell* boundingFace, QRVEdge* edge, QRVEdge* interEdge, QRVDomain*& shell,
                         QRVDomain*& interShell, QRVListPtrQRVDomain& unchangedShells) const;
  // The first wire of the surface body holding the edge, and its part on the kept side of the vertex.
  HRESULT SplitWireAttachToFace(QRVTopData& topData, QRVEdge* edge, const QRVListPtrQRVDomain& wires,
                                const QRVListPtrQRVCell& freeVertices, QRVDomain*& wire,
                                QRVBody*& split) const;
  HRESULT DrawMinWire(QRVVertex* extremity, QRVEdge* lyingEdge, QRVFace* support,
                      const QRVMathVector& leaving, QRVBody*& minWire,
                      QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  // Both shells taken apart at their edges: the faces holding the edge and the others, for each side.
  HRESULT ExplodeBoth(QRVDomain* shell, QRVEdge* edge, QRVDomain* otherShell, QRVEdge* otherEdge,
                      QRVBody*& faces, QRVBody*& others, QRVBody*& otherFaces, QRVBody*& otherOthers) const;
  static QRVListPtrQRVEdge EdgesOf(const QRVListPtrQRVCell& cells);
  // Both sides end on wires: no shell changes.
  HRESULT SplitBothWires(QRVTopData& topData, const QRVListPtrQRVDomain& shells,
                         const QRVListPtrQRVDomain& wires, const QRVListPtrQRVCell& freeVertices,
                         QRVListPtrQRVDomain& newShells);
  struct ShellStep;
  void OrientSides(ShellStep& step, const QRVListPtrQRVCell& interCells) const;
  HRESULT ShapeOwnSide(ShellStep& step);
  HRESULT ShapeInterSide(ShellStep& step);
  void HandOver(ShellStep& step, bool bothSucceeded, QRVListPtrQRVDomain& newShells);
  HRESULT ModifyWireAtVertex(QRVTopData& topData, QRVEdge* edge, const QRVListPtrQRVDomain& wires,
                             const QRVListPtrQRVCell& freeVertices);
  void HandNewShape(QRVListPtrQRVDomain& newShells);
  void NameShapeBodies();
  void RemoveShapeBodies();

  QRVSmVertexInterShape* _vertex = nullptr;
  double _thickness = 0;
  QRVBody* _shapeBody = nullptr;
  QRVBody* _interShapeBody = nullptr;
};

extern "C" QRV_EXPORT QRVSmCuttingFaceOnShape* QRVLoadQRVSmCuttingFaceOnShape(QRVKBWStream& stream,
                                                                              void* unused, short version);
