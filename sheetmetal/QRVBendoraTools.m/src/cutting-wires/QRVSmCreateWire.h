// The operators that make one wire body on or against a support body. A variant builds its wire in
// CreateWire and writes the orders of its cells into the journal it is given; the run frame keeps the
// error of a failed construction and nests that journal in the operator's own.
//
// Run answers 1 when the wire was made and 0 when not, with the error kept for GetError. Each variant
// records its support and then its own values, and is rebuilt by its exported loader.
#pragma once

#include <cstdint>

#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVSmInternalTopoOperator.h"

class QRVCell;
class QRVEdge;
class QRVFace;
class QRVIMapFactory;
class QRVIMapTransformation;
class QRVVertex;

QRV_LIST_VAL(QRVMathPoint);

class QRV_EXPORT QRVSmCreateWire : public QRVSmInternalTopoOperator {
 public:
  ~QRVSmCreateWire() override;

  void SetSupport(QRVBody* support) { _support = support; }
  QRVBody* GetSupport() const { return _support; }

  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  using QRVSmInternalTopoOperator::Dump;
  void Dump(QRVKBWOutput& output) override;

  // Runs; the wire, or null and a code that names the kept error.
  HRESULT Resolve(QRVBody** wire);
  // The support's only face, or null.
  QRVCell* GetFaceSupport() const;

  // A new body of one vertex at the point.
  HRESULT CreateBodyVertex(const QRVMathPoint& point, QRVBody*& body);
  // A new body holding the cell in a domain of its dimension.
  HRESULT CreateCellBody(QRVCell* cell, QRVBody*& body) const;
  // The straight line between the two vertices; the point bodies made for it are removed again.
  HRESULT CreateLineFromVertices(QRVTopData& topData, QRVVertex* a, QRVVertex* b, QRVBody*& line) const;
  // The intersection of the two bodies, with creation orders for its cells in the top data's journal.
  HRESULT CreateIntersectionWithCreateOrder(QRVBody* a, QRVBody* b, QRVTopData& topData, QRVBody*& wire);
  // The wire prolonged at the vertex by a straight line of the length: backwards at a start, forwards at
  // an end. The wires that do not end there are carried over.
  HRESULT ExtrapolWire(QRVBody* wire, QRVTopData& topData, QRVVertex* vertex, double length,
                       QRVBody*& result) const;
  // The points of the start and end vertices of every wire of the body.
  HRESULT GetWiresExtremities(QRVBody* wire, QRVListValQRVMathPoint& points) const;
  // Creation orders for the extremities of every wire of the body, then for its edges in running order.
  HRESULT InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire);
  // One order of the type per edge, numbered from the end that lies at the reference vertex, with the
  // previous objects; with creation, the extremities are created first.
  HRESULT InsertOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire, QRVVertex* reference,
                               QRVKBWJournal::Type type, const QRVListPtrQRVGeometry& previous);
  // Numbered creations of the edges, the extremities created too.
  HRESULT InsertCreateOrderInJournalForWire(QRVKBWJournalList* journal, QRVBody* wire, QRVVertex* reference);
  // Numbered modifications of the support face into the edges; nothing before them without a face.
  HRESULT InsertModifOrderInJournalFromSupport(QRVKBWJournalList* journal, QRVBody* wire, QRVCell* face,
                                               QRVVertex* reference);

 protected:
  QRVSmCreateWire(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support = nullptr);

  using QRVSmInternalTopoOperator::CreateWire;
  virtual HRESULT CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) = 0;
  int RunOperator() override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // The section of the volume by the other body, less its edges on the volume's side faces, with
  // creation orders for its cells in the top data's journal; null when they do not meet.
  HRESULT CreateIntersectionWithCheckNoSide(QRVBody* volume, QRVBody* other, const QRVTopData& topData,
                                            QRVBody*& wire);
  // The wire less its edges that lie on side faces of the volume, as a new body; null when none does.
  HRESULT RemoveSideEdges(QRVBody* volume, QRVBody* wire, QRVBody*& filtered);
  // True when the points of the two vertices are nearer than the resolution.
  bool AreVerticesCloser(const QRVVertex* a, const QRVVertex* b) const;

 private:
  QRVBody* _support;
};

// A wire from a start point.
class QRV_EXPORT QRVSmCreateWirePoint : public QRVSmCreateWire {
 public:
  void SetStartPoint(const QRVMathPoint& point) { _startPoint = point; }
  const QRVMathPoint& GetStartPoint() const { return _startPoint; }
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void Dump(QRVKBWOutput& output) override;

 protected:
  QRVSmCreateWirePoint(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support = nullptr,
                       const QRVMathPoint& start = {});
  QRVMathPoint _startPoint;
};

// A wire from a start point along a start tangent.
class QRV_EXPORT QRVSmCreateWirePointTangent : public QRVSmCreateWirePoint {
 public:
  virtual void SetStartTangent(const QRVMathVector& tangent) { _startTangent = tangent; }
  const QRVMathVector& GetStartTangent() const { return _startTangent; }
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void Dump(QRVKBWOutput& output) override;

 protected:
  QRVSmCreateWirePointTangent(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support = nullptr,
                              const QRVMathPoint& start = {}, const QRVMathVector& tangent = {});
  QRVMathVector _startTangent;
};

// The section of the support by the plane through the start point spanned by the start direction and the
// normal of the support's face nearest the point, less its edges on side faces.
class QRV_EXPORT QRVSmCreateWireLine : public QRVSmCreateWirePointTangent {
 public:
  QRVSmCreateWireLine(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWireLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                      const QRVMathPoint& start, const QRVMathDirection& direction);
  // Keeps the vector normalised.
  void SetStartTangent(const QRVMathVector& tangent) override;

 protected:
  HRESULT CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) override;
};

// The straight segment between two points in the parameters of the support face nearest both.
class QRV_EXPORT QRVSmCreateWirePLine : public QRVSmCreateWirePoint {
 public:
  QRVSmCreateWirePLine(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWirePLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                       const QRVMathPoint& start, const QRVMathPoint& end);
  void SetEndPoint(const QRVMathPoint& point) { _endPoint = point; }
  const QRVMathPoint& GetEndPoint() const { return _endPoint; }
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void Dump(QRVKBWOutput& output) override;

 protected:
  HRESULT CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) override;

 private:
  QRVMathPoint _endPoint;
};

// A spline between two points with their tangents and constraint vectors, on the support when there is
// one. A constraint type is handed to the modeler's spline: 0 imposes the tangent, 2 also the curvature.
class QRV_EXPORT QRVSmCreateWireSpline : public QRVSmCreateWirePointTangent {
 public:
  static constexpr int DefaultConstraintType = 2;

  QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                        const QRVMathPoint& start, const QRVMathVector& startTangent, const QRVMathPoint& end,
                        const QRVMathVector& endTangent);
  QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                        const QRVMathPoint& start, const QRVMathVector& startTangent,
                        const QRVMathVector& startConstraint, const int& startConstraintType,
                        const QRVMathPoint& end, const QRVMathVector& endTangent,
                        const QRVMathVector& endConstraint, const int& endConstraintType);

  void SetEndPoint(const QRVMathPoint& point) { _endPoint = point; }
  void SetEndTangent(const QRVMathVector& tangent) { _endTangent = tangent; }
  void SetStartConstraint(const QRVMathVector& vector, int type) {
    _startConstraint = vector, _startType = type;
  }
  void SetEndConstraint(const QRVMathVector& vector, int type) { _endConstraint = vector, _endType = type; }
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void Dump(QRVKBWOutput& output) override;

 protected:
  HRESULT CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) override;

 private:
  QRVMathVector _startConstraint;
  int _startType = DefaultConstraintType;
  QRVMathPoint _endPoint;
  QRVMathVector _endTangent;
  QRVMathVector _endConstraint;
  int _endType = DefaultConstraintType;
};

// The wires where two skins of a sheet close on each other at a corner: the support skin and the inter
// skin meet at the start vertex, where the edge of each starts. The compute mode says on which skin the
// wire is made: on both (the inter skin's wire then read with GetInterResultBody), on the support alone
// (GetResult) or on the inter skin alone (GetResult). The variants tell how the wire is found.
class QRV_EXPORT QRVSmCreateWireIntersection : public QRVSmCreateWire {
 public:
  enum ComputeMode : std::int32_t { BothMode = 1, SupportMode = 2, InterMode = 3 };

  void SetInterBody(QRVBody* body) { _interBody = body; }
  QRVBody* GetInterBody() const { return _interBody; }
  void SetStartVertex(QRVVertex* vertex) { _startVertex = vertex; }
  QRVVertex* GetStartVertex() const { return _startVertex; }
  void SetEdge(QRVEdge* edge) { _edge = edge; }
  QRVEdge* GetEdge() const { return _edge; }
  void SetInterEdge(QRVEdge* edge) { _interEdge = edge; }
  QRVEdge* GetInterEdge() const { return _interEdge; }
  void SetThickness(double thickness) { _thickness = thickness; }
  double GetThickness() const { return _thickness; }
  QRVBody* GetVolumeBody() const { return _volumeBody; }
  void SetComputeMode(int mode) { _computeMode = static_cast<ComputeMode>(mode); }
  ComputeMode GetComputeMode() const { return _computeMode; }
  // The wire on the inter skin after a run on both skins; null otherwise.
  QRVBody* GetInterResultBody() const { return _interResult; }

  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  using QRVSmCreateWire::Dump;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;

  // The only face of the body that the edge bounds; E_FAIL and null when there is none or several.
  HRESULT GetFaceEdge(QRVBody* body, QRVEdge* edge, QRVFace*& face) const;
  // The face's normal at the vertex, turned by the face's orientation in the body.
  HRESULT GetShellNormal(QRVBody* body, QRVVertex* vertex, QRVFace* face, QRVMathVector& normal) const;
  // The normal of the volume at the vertex on the first top or bottom face that both edges bound; each
  // edge's fall-back faces stand in when the volume gives none around it.
  HRESULT GetNormalVolume(QRVBody* volume, QRVVertex* vertex, QRVEdge* edge,
                          const QRVListPtrQRVCell& edgeFaces, QRVEdge* interEdge,
                          const QRVListPtrQRVCell& interEdgeFaces, QRVMathVector& normal) const;
  // The skin moved by the thickness to the side the direction points to, as seen from the face of the
  // edge at the vertex.
  HRESULT CreateOffsetBody(QRVBody* body, QRVVertex* vertex, QRVEdge* edge, const QRVMathVector& direction,
                           QRVBody*& offset);
  // The faces linked across the thickness to those of the inter skin, as a new body.
  HRESULT CreateOtherSideInterBody(QRVBody*& body) const;

 protected:
  QRVSmCreateWireIntersection(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWireIntersection(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume, QRVBody* support,
                              QRVBody* inter, QRVVertex* startVertex, QRVEdge* edge, QRVEdge* interEdge,
                              const double& thickness);

  HRESULT CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) override;
  virtual HRESULT CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) = 0;
  virtual HRESULT CreateWireOnBodySupport(QRVBody*& wire) = 0;
  virtual HRESULT CreateWireOnInterBody(QRVBody*& wire) = 0;
  void RequireDefinitionOfInputAndOutputObjects() override;

  // For the flat joint: the unfolding of the faces that carry the corner edges.
  HRESULT GetBoundingFace(QRVBody* body, QRVCell* cell, QRVFace*& face) const;
  HRESULT GetSameDirectionEdges(QRVBody* body, QRVVertex* vertex, QRVListPtrQRVEdge& edges) const;
  HRESULT ExtractWireFromFace(QRVFace* face, const QRVListPtrQRVEdge& excluded, QRVBody*& wire) const;
  HRESULT ExtractWireFromSupportFace(QRVBody*& wire, QRVFace*& face) const;
  HRESULT ExtractWireFromInterFace(QRVBody*& wire, QRVFace*& face) const;
  HRESULT CreateTransfo(QRVIMapFactory* maps, QRVFace* face, QRVEdge* edge, double kFactor,
                        QRVIMapTransformation*& transformation) const;
  HRESULT ApplyTransfo(QRVIMapTransformation* transformation, QRVTopData& topData, QRVBody* body,
                       QRVBody*& image, int direction) const;

 private:
  QRVBody* _interBody = nullptr;
  QRVVertex* _startVertex = nullptr;
  QRVEdge* _edge = nullptr;
  QRVEdge* _interEdge = nullptr;
  double _thickness = 0;
  QRVBody* _volumeBody = nullptr;
  ComputeMode _computeMode = BothMode;
  QRVBody* _interResult = nullptr;
};

// The closed corner: both skins offset across the thickness and intersected, the intersection prolonged
// beyond its far end and projected onto the skins. The face lists stand in for the volume's top and bottom
// faces around the edge and the inter edge.
class QRV_EXPORT QRVSmCreateWireIntersectionClosed : public QRVSmCreateWireIntersection {
 public:
  QRVSmCreateWireIntersectionClosed(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWireIntersectionClosed(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume,
                                    QRVBody* support, QRVBody* inter, QRVVertex* startVertex, QRVEdge* edge,
                                    QRVEdge* interEdge, const QRVListPtrQRVCell& supportFaces,
                                    const QRVListPtrQRVCell& interSupportFaces, const double& thickness);
  ~QRVSmCreateWireIntersectionClosed() override;

  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

  // The intersection of the two offset skins prolonged beyond its far end from the start vertex.
  HRESULT CreateClosedIntersection(QRVBody*& wire);

 protected:
  HRESULT CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) override;
  HRESULT CreateWireOnBodySupport(QRVBody*& wire) override;
  HRESULT CreateWireOnInterBody(QRVBody*& wire) override;

 private:
  // The closed intersection projected on the skin.
  HRESULT ProjectClosedIntersection(QRVBody* skin, QRVBody*& wire);

  QRVListPtrQRVCell _supportFaces;
  QRVListPtrQRVCell _interSupportFaces;
};

extern "C" QRV_EXPORT QRVSmCreateWireIntersectionClosed* QRVLoadQRVSmCreateWireIntersectionClosed(
    QRVKBWStream& stream, void*, short version);

// The flat joint: the faces of both skins at the corner are unrolled by their own bend maps, the straight
// wire from the corner to the far end of their flat section is drawn there, and it is rolled back onto
// the skins. From level 180 the joint may turn along the border of a neighbouring wall.
class QRV_EXPORT QRVSmCreateWireIntersectionFlatJoint : public QRVSmCreateWireIntersection {
 public:
  QRVSmCreateWireIntersectionFlatJoint(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCreateWireIntersectionFlatJoint(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume,
                                       QRVBody* shape, QRVBody* support, QRVBody* inter, QRVVertex* start,
                                       QRVEdge* edge, QRVEdge* interEdge, const double& thickness,
                                       const double& supportKFactor, const double& interKFactor,
                                       const QRVListPtrQRVEdge& lyingEdges);
  ~QRVSmCreateWireIntersectionFlatJoint() override;

  void SetSupportKFactor(double kFactor) { _supportKFactor = kFactor; }
  double GetSupportKFactor() const { return _supportKFactor; }
  void SetInterKFactor(double kFactor) { _interKFactor = kFactor; }
  double GetInterKFactor() const { return _interKFactor; }
  QRVBody* GetShapeBody() const { return _shape; }
  const QRVListPtrQRVEdge& GetLyingEdges() const { return _lyingEdges; }
  unsigned char IsCreateInterOnBorder() const;

  // The values of the corner, then the shape body, both K-factors and the lying edges.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void Dump(QRVKBWOutput& output) override;

  // The flat state of the corner: the flat wire, a border wire on the support or on the inter side when
  // the joint turns along a wall's border, and the maps that unrolled both faces, handed to the caller.
  HRESULT CreateFlatJointIntersection(QRVBody*& flat, QRVBody*& supportBorder, QRVBody*& interBorder,
                                      QRVIMapFactory_var& maps, QRVIMapTransformation_var& supportMap,
                                      QRVIMapTransformation_var& interMap);
  // The line from the corner to the farthest point of the section that is none of the avoided points.
  HRESULT CreateFlatWire(QRVBody* section, const QRVListValQRVMathPoint& avoided, QRVBody*& flat) const;
  static bool IsPointClosed(const QRVMathPoint& point, const QRVListValQRVMathPoint& points,
                            double resolution);
  HRESULT GetSupportInternalEdges(QRVFace* face, QRVListPtrQRVCell& edges) const;
  HRESULT GetInterInternalEdges(QRVFace* face, QRVListPtrQRVCell& edges) const;
  HRESULT GetFaceInternalDirection(QRVVertex* vertex, QRVEdge* edge, QRVFace* face,
                                   QRVMathVector& direction) const;
  HRESULT GetEdgeTangent(QRVVertex* vertex, QRVEdge* edge, QRVMathVector& tangent) const;
  HRESULT GetCloserVertex(QRVBody* body, const QRVMathPoint& point, QRVVertex*& vertex,
                          double& distance) const;

 protected:
  void RequireDefinitionOfInputAndOutputObjects() override;
  HRESULT CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) override;
  HRESULT CreateWireOnBodySupport(QRVBody*& wire) override;
  HRESULT CreateWireOnInterBody(QRVBody*& wire) override;
  HRESULT FoldBack(QRVBody* flat, QRVBody* border, QRVIMapTransformation* map, QRVFace* face, QRVBody*& wire,
                   const QRVMathPoint* end = nullptr);
  HRESULT FoldBackBoth(QRVBody* flat, QRVBody* supportBorder, QRVBody* interBorder,
                       QRVIMapTransformation* supportMap, QRVIMapTransformation* interMap, QRVBody*& wire,
                       QRVBody*& interWire);
  QRVFace* SupportFace() const;
  QRVFace* InterFace() const;
  HRESULT GetIntersectionInternalEdges(QRVBody* section, QRVBody* unrolled, const QRVListPtrQRVCell& internal,
                                       QRVListPtrQRVCell& vertices, QRVListPtrQRVCell& touched,
                                       QRVListPtrQRVCell& otherVertices, QRVListPtrQRVCell& otherEdges) const;
  HRESULT CreateInterOnBorder(QRVBody* section, QRVKBWJournalList* journal, QRVBody* supportWire,
                              QRVBody* flatSupport, QRVFace* supportFace, QRVBody* interWire,
                              QRVBody* flatInter, QRVFace* interFace, QRVBody*& flat, QRVBody*& supportBorder,
                              QRVBody*& interBorder);
  HRESULT CreateInterWireOnBorder(QRVKBWJournalList* journal, QRVBody* flatA, QRVEdge* edgeA, QRVFace* faceA,
                                  const QRVListPtrQRVCell& internalA, QRVBody* flatB, QRVEdge* edgeB,
                                  QRVFace* faceB, const QRVListPtrQRVCell& touchingVertices,
                                  const QRVListPtrQRVCell& touchingEdges, QRVBody*& first, QRVBody*& second);

 private:
  double _supportKFactor = 0;
  double _interKFactor = 0;
  QRVListPtrQRVEdge _lyingEdges;
  QRVBody* _shape = nullptr;
};

extern "C" QRV_EXPORT QRVSmCreateWireIntersectionFlatJoint* QRVLoadQRVSmCreateWireIntersectionFlatJoint(
    QRVKBWStream& stream, void*, short version);
