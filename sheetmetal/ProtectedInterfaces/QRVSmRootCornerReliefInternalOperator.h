// The base of every corner-relief operator: those that draw one relief wire at a corner, those that
// gather the wires of many corners, the one that carries wires from one view into the other and the one
// that cuts the relief out of the sheet.
//
// A run is a shape step (CreateShape) then a result step (CreateResult), both writing into one local
// journal that is merged into the operator's journal on success. The operator holds the support body (the
// sheet on which the relief is made, not owned) and a list of intermediate bodies kept for inspection,
// removed from the factory at the next run or by the destructor.
//
// It also gives the corner operators the geometry of a corner: the bending and support faces that meet
// there, the plane of the support, the bend axes and where they cross, and the square or circle wire that
// becomes the relief.
#pragma once

#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVMathCurve.h"
#include "QRVMathPlane.h"
#include "QRVSmCornerReliefFaces.h"
#include "QRVSmInternalTopoOperator.h"

QRV_LIST_VAL(QRVMathLine);

class QRV_EXPORT QRVSmRootCornerReliefInternalOperator : public QRVSmInternalTopoOperator {
 public:
  ~QRVSmRootCornerReliefInternalOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void GetAllValues(const QRVString& variable, QRVListValQRVString& values,
                    QRVRawCollint& kinds) const override;
  void GetValue(const QRVString& variable, QRVString& value) override;
  // The support body, then each subclass's values.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void AppendVariables(QRVListValQRVString& variables) const override;

  // Emptied, then 2 and 3: a skin or a volume.
  virtual void GetAvailableSupportBodyDimension(QRVRawCollint& dimensions) const;
  // Whether the support body is declared as consumed (33) rather than referred to (32).
  virtual bool IsInputBodyCopyMode() const { return false; }

  QRVBody* GetBody() const { return _supportBody; }
  void SetBody(QRVBody* body) { _supportBody = body; }

  // ---- Transformation modes and edges in dumps and streams.
  // "Map Mode : FoldToUnfold", "Map Mode : UnfoldToFold " or "Map Mode undefined ", then a new line.
  static void DumpTransfoMode(QRVKBWOutput& output, int mode);
  // Each non-null edge dumps itself.
  static void DumpTransfoEdges(QRVKBWOutput& output, const QRVListPtrQRVSmRootTransfoEdge& edges);
  // One short: 0 FoldToUnfold, 1 UnfoldToFold, -1 any other value of a mode field. Reading changes the
  // mode only for 0 and 1.
  static void WriteTransfoModeValue(QRVKBWStream& stream, int mode);
  static void ReadTransfoModeValue(QRVKBWStream& stream, QRVMapTransformationMode& mode);
  // The count, then each edge's own record (its type first).
  void StreamTransfoEdge(QRVKBWStream& stream, const QRVListPtrQRVSmRootTransfoEdge& edges) const;

 protected:
  QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* supportBody);

  // RemoveInternalBody, then CreateShape and CreateResult into a local journal; 1 on success, 0 with
  // the error of the failing step and no result body left in the factory.
  int RunOperator() override;
  virtual HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) = 0;
  // Takes the shape over.
  virtual HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* shape, QRVBody*& result) = 0;

  // Names the body name.suffix (name alone for an empty suffix) and keeps it for inspection.
  void AppendBody(const QRVUnicodeString& name, const QRVUnicodeString& suffix, QRVBody* body);
  // Removes every kept body from the factory once, and forgets them.
  void RemoveInternalBody();
  const QRVListPtrQRVBody& GetInternalBodies() const { return _internalBodies; }
  // Only in replay mode, where the operator owns the list it read: deletes the edges and empties it.
  void RemoveReplayTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const;
  // Emptied, then the persistent objects of each edge.
  static void GetPersistentObjects(const QRVListPtrQRVSmRootTransfoEdge& edges,
                                   QRVListPtrQRVGeometry& objects);
  static QRVDomain* GetOuterDomain(QRVCell* cell);

  // ---- Corner faces.
  // Emptied, then one triple (bending cell, bounding cell, support face) per face edge or edge that
  // bounds a support face other than the input cells; E_FAIL when none.
  HRESULT GetBendingCells(QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& bending,
                          QRVListPtrQRVCell& bounding, QRVListPtrQRVCell& supports) const;
  // The records of the pairs of bending cells and their shared supports, edges initialised; the
  // caller deletes them. E_FAIL when none.
  HRESULT GetBendingSupportFaces(QRVBody* body, const QRVListPtrQRVCell& cells,
                                 QRVListPtrQRVSmCornerReliefFaces& records) const;
  // The support faces that connect the two cells, searched recursively outside the excluded cells.
  HRESULT GetCommonSupportFace(QRVBody* body, QRVCell* first, QRVCell* second, QRVListPtrQRVCell& excluded,
                               QRVListPtrQRVCell& common) const;
  // Pairs each cell of A with the nearest free cell of B and orders both by the pairs' distances. 0.
  static HRESULT SortCellsByMinDistance(QRVListPtrQRVCell& a, QRVListPtrQRVCell& b);

  // ---- Support plane.
  // The plane of the first planar face, its normal turned as the face lies in its shell.
  HRESULT GetShellOrientedPlane(QRVBody* body, const QRVListPtrQRVCell& faces, QRVMathPlane& plane) const;
  HRESULT GetSupportPlane(QRVBody* body, const QRVListPtrQRVCell& cells, QRVMathPlane& plane) const;

  // ---- Square and circle wires.
  // The directions of the two lines, or of the most perpendicular pair among three or more.
  HRESULT GetPlaneAxis(const QRVListValQRVMathLine& lines, QRVMathVector& a, QRVMathVector& b) const;
  // The corners P1..P4 around the square of side L centred on C, its sides along A and B when those
  // are perpendicular; E_FAIL when A and B are nearly the same.
  HRESULT GetSquarePoints(const QRVMathPoint& center, const QRVMathVector& a, const QRVMathVector& b,
                          double length, QRVMathPoint& p1, QRVMathPoint& p2, QRVMathPoint& p3,
                          QRVMathPoint& p4) const;
  // A closed wire of four lines, centred on the plane's origin, its sides along the lines' directions.
  HRESULT CreateSquare(QRVTopData& topData, double length, const QRVMathPlane& plane,
                       const QRVListValQRVMathLine& lines, QRVBody*& wire) const;
  // A closed wire of one circle of that radius in the plane, about its origin.
  HRESULT CreateCircle(QRVTopData& topData, double radius, const QRVMathPlane& plane, QRVBody*& wire) const;

  // ---- Bend axes and where they meet.
  // The nearest vertices of two edges, and their distance (0 for a shared vertex).
  HRESULT GetEdgesCloserVertices(QRVCell* edge1, QRVCell* edge2, QRVVertex*& vertex1, QRVVertex*& vertex2,
                                 double& distance) const;
  // The single crossing of the edge's curve on the face, widened past its ends, with the surface; the
  // flag tells whether it lies on the edge, else the distance tells how far off its nearer end.
  HRESULT GetIntersectionPoint(QRVSurface* surface, QRVCell* edge, QRVCell* face, QRVMathPoint& point,
                               unsigned char& onEdge, double& distance) const;
  // The crossing of the plane with the loop's edges first..last farthest from the vertex point.
  HRESULT GetLoopIntersectionPoint(QRVCell* face, QRVDomain* loop, QRVSurface* plane, int first, int last,
                                   const QRVMathPoint& vertexPoint, QRVMathPoint& best,
                                   double& bestSquareDistance, unsigned char& onEdge,
                                   double& bestEdgeDistance) const;
  // The foot on the line through the point along the direction of the vertex of the loop nearest to it
  // along the direction, the vertices of edge k left out.
  HRESULT GetCloserVertex(QRVDomain* loop, int k, const QRVMathPoint& point, const QRVMathVector& direction,
                          QRVMathPoint& closest) const;
  // The axis of a bend face through the middle of its width, from the edge and its vertex at the corner;
  // "QRVBendoraInputError_ERR_0760" when it cannot be found.
  HRESULT GetFaceAxis(QRVCell* cell, QRVCell* edge, QRVCell* vertex, QRVMathPoint& point,
                      QRVMathVector& direction) const;
  // Where the axes of the two bend faces meet (the point of axis 2 nearest axis 1), and both axes;
  // "QRVBendoraInputError_ERR_0759" with both faces invalid when they never meet.
  HRESULT GetAxisIntersection(QRVCell* face1, const QRVListPtrQRVCell& edges1, QRVCell* face2,
                              const QRVListPtrQRVCell& edges2, QRVMathPoint& point, QRVMathLine& axis1,
                              QRVMathLine& axis2);

  // ---- Relief wires. A wire body's domains are wires; a wire's edges are numbered from 1 and its
  // vertices from 0 (start) to n (end of a wire of n edges). These services return codes and throw nothing.
  // Emptied, then the domains that are wires, in domain order; E_FAIL without body, domain or wire.
  HRESULT GetBodyWires(QRVBody* body, QRVListPtrQRVWire& wires) const;
  // The domains of that dimension, searched through the cells of higher domains.
  HRESULT GetBodyDomains(QRVBody* body, int dimension, QRVListPtrQRVDomain& domains) const;
  // The first wire that holds the cell, and the cell's index in it.
  HRESULT GetWireEdge(QRVCell* cell, const QRVListPtrQRVWire& wires, QRVWire*& wire, int& index) const;
  // The first other domain of the list that holds the cell, and its index there; null when none.
  HRESULT GetNeighborDomain(QRVCell* cell, QRVDomain* domain, const QRVListPtrQRVDomain& domains,
                            QRVDomain*& neighbor, int& index) const;
  // The vertices of the loop's edge at the index, in loop direction.
  HRESULT GetLoopVertices(QRVDomain* loop, int index, QRVVertex*& first, QRVVertex*& second) const;
  // Per edge of the wire: the edge, its first origin edge in the journal and the initial wire holding it.
  HRESULT GetEdges(QRVKBWJournalList* journal, QRVWire* wire, const QRVListPtrQRVWire& initialWires,
                   QRVListPtrQRVCell& edges, QRVListPtrQRVCell& origins,
                   QRVListPtrQRVWire& originWires) const;
  unsigned char IsLyingOnSeveralSupport(QRVVertex* vertex, QRVBody* body) const;
  // The vertices at which the wire passes from one support cell of the body to another.
  HRESULT GetDisassembleVertices(QRVWire* wire, QRVBody* body, QRVListPtrQRVCell& vertices) const;
  HRESULT GetDisassembleVertices(QRVBody* wireBody, QRVBody* body, QRVListPtrQRVCell& vertices) const;
  // The ends of the pieces of a parted wire paired with the starts of the pieces that follow them.
  HRESULT GetExtrapolVertices(QRVBody* initial, QRVBody* disassembled, QRVBody* support,
                              QRVKBWJournalList* journal, QRVListPtrQRVCell& vertices,
                              QRVListPtrQRVCell& targets) const;
  // The support cells of both sides of the bend face, and the edges common to both sides' new faces.
  HRESULT GetNullRadiusEdges(QRVBody* body, QRVCell* bendFace, const QRVListPtrQRVCell& initialCells,
                             const QRVListPtrQRVCell& newCells, QRVListPtrQRVCell& supports1,
                             QRVListPtrQRVCell& supports2, QRVListPtrQRVCell& edges) const;
  // The edges that the transformation added inside faces, less those of null-radius bends.
  HRESULT GetAssembleEdges(QRVBody* initial, QRVBody* transformed, QRVKBWJournalList* journal,
                           const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& nullRadiusBendFaces,
                           QRVListPtrQRVCell& edges) const;

  // Lays the body on the support; the journal's creations read as modifications.
  HRESULT CreateLyingOn(QRVBody* body, QRVBody* support, QRVTopData& topData, QRVBody*& result);
  // The body's minimal skin around the cells and their neighbours, named "TargetBody".
  HRESULT CreateTargetBody(const QRVListPtrQRVCell& cells, QRVBody* body, QRVBody*& target);
  // The skin of the support under the wires, and a cutting edge per edge on it (the caller's).
  HRESULT CreateWireSkin(QRVBody* wireBody, QRVListPtrQRVSmCuttingEdge& edges, QRVBody*& skin);
  // The body parted at the cells, on the second body when given.
  HRESULT Disassemble(QRVTopData& topData, QRVBody* body, QRVBody* second, const QRVListPtrQRVCell& cells,
                      QRVBody*& result);
  // The same for a wire: the cut of an edge reads as its modification.
  HRESULT DisassembleWire(QRVTopData& topData, QRVBody* body, QRVBody* second, const QRVListPtrQRVCell& cells,
                          QRVBody*& result);
  // Each vertex's piece extended up to its target vertex on the support.
  HRESULT Extrapol(QRVTopData& topData, QRVBody* wireBody, QRVBody* support,
                   const QRVListPtrQRVCell& vertices, const QRVListPtrQRVCell& targets, QRVBody*& result);
  // The wires healed on the support and parted where they cross supports (on the second body);
  // "QRVBendoraInputError_ERR_0758" when wires cross inside the sheet.
  HRESULT HealWire(QRVTopData& topData, QRVBody* wireBody, QRVBody* support, QRVBody* second,
                   QRVBody*& result);
  // The body carried by the maps of the cells into the other view (mode) and laid on the target; the maps
  // get back the bodies they had.
  HRESULT TransformBody(QRVTopData& topData, QRVBody* body, QRVBody* support, QRVBody* target,
                        const QRVListPtrQRVCell& cells,
                        const QRVListPtrQRVIMapTransformation& transformations, QRVMapTransformationMode mode,
                        unsigned char assemble, QRVBody*& result);
  // The support body cut through its thickness by the relief wires that lie on its skin.
  HRESULT TrimBody(QRVTopData& topData, double thickness, QRVBody* wireBody, QRVBody*& result);

  // ---- Journal orders of relief wires.
  // The edges of a new relief wire created from the faces they lie on, its ends numbered 1 and 2.
  void AddWiresOrders(QRVKBWJournalList* journal, QRVBody* wireBody, QRVBody* support) const;
  void AddWireBorderCellOrder(QRVKBWJournalList* journal, QRVCell* cell, const QRVListPtrQRVCell& faces,
                              int info) const;
  // old -> new as a creation or a modification, or the deletion of old without new.
  HRESULT AddWireExtremityOrder(QRVKBWJournalList* journal, QRVCell* oldCell, QRVCell* newCell,
                                unsigned char creation) const;
  // The ends of a run of old edges a..b of the old wire that became the edges c..d of the new wire.
  HRESULT AddExtremitiesOrder(QRVKBWJournalList* journal, QRVWire* oldWire, int a, int b, int c, int d,
                              QRVWire* newWire) const;
  // Cells carried one to one, with the ends of the wires they make up. 0.
  HRESULT AddOrderForWireJournal(const QRVListPtrQRVCell& oldCells, const QRVListPtrQRVCell& newCells,
                                 const QRVListPtrQRVWire& oldWires, const QRVListPtrQRVWire& newWires,
                                 QRVKBWJournalList* journal) const;
  HRESULT AddOrderForWireJournal(QRVBody* oldWireBody, QRVBody* newWireBody,
                                 QRVKBWJournalList* transformation, QRVKBWJournalList* journal) const;
  // Creations of edges from edges become modifications, at any depth.
  HRESULT ChangeEdgesItemModification(QRVKBWJournalList* journal) const;
  HRESULT AddModificationOrderForDisassembleVertices(QRVBody* wireBody, QRVBody* cutBody, QRVBody* afterCut,
                                                     const QRVListPtrQRVCell& vertices,
                                                     QRVKBWJournalList* journal,
                                                     QRVKBWJournalList* cutJournal) const;
  HRESULT CreateExtrapolJournal(QRVBody* initial, QRVBody* extended, QRVBody* support,
                                QRVKBWJournalList* extension, QRVKBWJournalList* journal) const;

 private:
  QRVBody* _supportBody = nullptr;
  QRVListPtrQRVBody _internalBodies;
};
