// What the operators of intersection, projection, parallels and extrapolation share: their error keys,
// the journal they write, the faces of a support seen by the kernel, and the builder that turns curve
// pieces into the cells of a result, linked to the cells they lie on.
#pragma once

// The host's headers come first (see QRVKernelBridge.h).
#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <map>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVOperatorSupport.h"
#include "QRVVertex.h"

// The keys of these operators' errors, in the host's catalogue.
namespace QRVShapeOpKey {
inline constexpr const char* MissingOperand = "QRVSystemError_ERR_3300";
inline constexpr const char* NotAWire = "QRVSystemError_ERR_3301";
inline constexpr const char* NotAShell = "QRVSystemError_ERR_3302";
inline constexpr const char* MissingDistanceTool = "QRVSystemError_ERR_3303";
inline constexpr const char* NotAnEndVertex = "QRVSystemError_ERR_3304";
inline constexpr const char* LimitNeverMet = "QRVSystemError_ERR_3305";
inline constexpr const char* NegativeLength = "QRVSystemError_ERR_3306";
inline constexpr const char* NotAFreeEdge = "QRVSystemError_ERR_3307";
inline constexpr const char* UnknownSide = "QRVSystemError_ERR_3308";
inline constexpr const char* SurfaceNotExtensible = "QRVSystemError_ERR_3309";
inline constexpr const char* NoPoint = "QRVSystemError_ERR_3310";
inline constexpr const char* NoFoot = "QRVSystemError_ERR_3311";
inline constexpr const char* OffsetFailed = "QRVSystemError_ERR_3312";
inline constexpr const char* UnsupportedGeometry = "QRVSystemError_ERR_3313";
inline constexpr const char* EdgeVanishes = "QRVSystemError_ERR_3314";
}  // namespace QRVShapeOpKey
#define QRV_SHAPE_OP_FAIL(key) QRVOperatorFail(QRVShapeOpKey::key, __FILE__, __LINE__)

// The resolution of lengths: whatever comes this close meets.
double QRVOperatorResolution();

// Whether the stretch of the curve stays within the resolution of its start point: its two ends would be
// one vertex, and it makes no edge.
bool QRVWithinResolutionOfStart(const Handle(Geom_Curve) & curve, double low, double high);

// The tight box of a cell.
inline QRVMathBox QRVBoxOf(const QRVCell& cell) {
  QRVMathBox box;
  cell.GetBoundingBox(box);
  return box;
}

// Cells as the objects of an order.
QRVListPtrQRVGeometry QRVObjectsOf(const std::vector<QRVCell*>& cells);
// One modification, subdivision or deletion by the count of successors.
void QRVReportReplaced(const QRVJournalWriter& journal, QRVCell* old,
                       const std::vector<QRVCell*>& successors);

// A face of a body as the operators see it: its oriented normal and its kernel twin, which classifies.
class QRVSupportFace {
 public:
  QRVSupportFace(QRVFace& face, short signInShell);
  // The faces of a body, those of its solids included, with their signs in their shells.
  static std::vector<QRVSupportFace> FacesOf(const QRVBody& body);

  QRVFace& Face() const { return *_face; }
  short Sign() const { return _sign; }
  const TopoDS_Face& Twin() const { return _twin; }
  // N at the foot of the point.
  QRVMathDirection Normal(const QRVMathPoint& point) const;
  // Inside or on the border, within the resolution, once the point is brought onto the surface.
  bool Holds(const QRVMathPoint& point) const;
  // The distance from the point to the face's surface.
  double SurfaceDistance(const QRVMathPoint& point) const;
  QRVMathBox Box() const { return _box; }
  // The face's edges, each with its box, made on first need and shared by the copies of this support face:
  // an edge whose box lies farther than the resolution from a point or a curve is that far from it too.
  struct Border {
    QRVEdge* edge;
    QRVMathBox box;
    // Whether the edge may lie within the tolerance of the point, or of what the box bounds.
    bool Reaches(const QRVMathPoint& point, double tolerance) const {
      return box.IsEmpty() || box.IsContaining(point, tolerance);
    }
    bool Reaches(const QRVMathBox& other, double tolerance) const {
      return box.IsEmpty() || other.IsEmpty() || box.DistanceTo(other) <= tolerance;
    }
  };
  const std::vector<Border>& Borders() const;
  // The face's vertices with their points, made on first need and shared likewise: a face with a long
  // outline is walked once however many points and curves are asked about.
  struct Corner {
    QRVVertex* vertex;
    QRVMathPoint point;
  };
  const std::vector<Corner>& Corners() const;

 private:
  class Classifier;
  // The state of the point on the face, as the kernel's classifier gives it with the tolerance.
  int State(const QRVMathPoint& point, double tolerance) const;

  QRVFace* _face;
  short _sign;
  TopoDS_Face _twin;
  QRVMathBox _box;
  // Made on the first classification and shared by the copies of this support face.
  mutable std::shared_ptr<Classifier> _classifier;
  mutable std::shared_ptr<const std::vector<Border>> _borders;
  mutable std::shared_ptr<const std::vector<Corner>> _corners;
};

// The lowest cells of the faces on which a point lies: a vertex, else the edges, else the faces.
std::vector<QRVCell*> QRVLowestCarriers(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces);
// The lowest cells on which the stretch of curve between two parameters lies: the edges of the faces
// that hold its middle and both ends, else the faces that hold its middle.
std::vector<QRVCell*> QRVStretchCarriers(const Handle(Geom_Curve) & curve, double low, double high,
                                         const std::vector<QRVSupportFace>& faces);
// The faces among these that hold the point.
std::vector<QRVFace*> QRVFacesHolding(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces);

// A stretch of a curve that becomes an edge, with its direction in the wire and where it came from.
struct QRVPiece {
  Handle(Geom_Curve) curve;
  double low = 0, high = 0;
  // 1 along rising parameter, -1 against it, 0 when nothing decides and it follows its neighbours.
  short sense = 0;
  // How much its sense counts when a wire chooses its direction: a direction that only follows a side
  // rule gives way to the decided neighbours.
  double weight = 1;
  std::vector<QRVCell*> parents;   // the journal's origins of the edge
  std::vector<QRVCell*> carriers;  // the cells it lies on
  QRVMathPoint LowPoint() const { return FromKernel(curve->Value(low)); }
  QRVMathPoint HighPoint() const { return FromKernel(curve->Value(high)); }
  QRVMathPoint MiddlePoint() const { return FromKernel(curve->Value((low + high) / 2)); }
  // The unit tangent along rising parameter at the middle.
  QRVMathVector MiddleTangent() const;
  // Whether the stretch stays within the resolution of its low point: no edge, its two ends being one
  // vertex.
  bool NearOnePoint() const;
};

// Builds the cells of a result body. Vertices within the resolution of each other are one vertex, so
// that pieces chain into wires; edges run by rising parameter and share the curve object of their curve.
class QRVResultBuilder {
 public:
  explicit QRVResultBuilder(QRVGeoFactory& factory);
  QRVGeoFactory& Factory() const { return _factory; }
  QRVBody& Body() const { return *_body; }

  QRVVertex* Vertex(const QRVMathPoint& point);
  QRVEdge* Edge(const QRVPiece& piece);
  // The factory object of a kernel curve, made once per handle.
  QRVCurve* CurveObject(const Handle(Geom_Curve) & curve, double low, double high);

  // Links each cell to carriers it has not yet.
  static void Link(QRVCell& cell, const std::vector<QRVCell*>& carriers);

  // Chains the pieces into wires, one per connected run: a run stops where more than two pieces meet.
  // Each run takes the direction its decided pieces agree on, and every piece follows it. Answers, for
  // each wire made, the indices of its pieces in running order.
  struct Chain {
    QRVWire* wire;
    std::vector<int> pieces;
    std::vector<QRVEdge*> edges;
  };
  std::vector<Chain> AddWires(const std::vector<QRVPiece>& pieces);
  QRVDomain* AddLoneVertex(QRVVertex& vertex);
  // Finishes the body: null when it holds nothing; otherwise completed or frozen by the mode.
  QRVBody* Finish(int freezeMode);

 private:
  QRVGeoFactory& _factory;
  QRVBody* _body;
  std::vector<QRVVertex*> _vertices;
  std::map<const Standard_Transient*, QRVCurve*> _curves;
};

// The untrimmed curve of an edge and its range.
Handle(Geom_Curve) QRVCurveOf(const QRVEdge& edge, double& low, double& high);
// The edges of a body's wires with their signs, in running order, wire after wire.
struct QRVWireEdge {
  QRVEdge* edge;
  short sign;
  QRVWire* wire;
};
std::vector<QRVWireEdge> QRVWireEdgesOf(const QRVBody& body);
// The lone vertices of a body.
std::vector<QRVVertex*> QRVLoneVerticesOf(const QRVBody& body);
