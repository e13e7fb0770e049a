// The walls that a fold brings back across each other at a corner of their support. Each bend is rebuilt
// by trim by thickness around its own moved skin, so where two walls met in a flat joint both come back
// whole and hold the material where their bends cross twice, the boundary of the solid crossing itself.
// The flat joint had cut the walls along their seam; the fold makes the same cut.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVMathBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatJointCut.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {

bool SameDirection(QRVMathVector a, QRVMathVector b) {
  constexpr double Parallel = 1 - 1e-9;
  if (a.Norm() == 0 || b.Norm() == 0) return false;
  a.Normalize();
  b.Normalize();
  return std::fabs(a * b) >= Parallel;
}

const QRVCylinder* CylinderOf(const QRVCell& face) {
  return dynamic_cast<const QRVCylinder*>(static_cast<const QRVFace&>(face).GetSurface());
}

QRVMathVector AxisOf(const QRVCylinder& cylinder) {
  return QRVMathVector(cylinder.GetAxis().GetThirdDirection());
}

// The distance of the point from the cylinder's axis.
double OffAxis(const QRVCylinder& cylinder, const QRVMathPoint& point) {
  QRVMathVector axis = AxisOf(cylinder);
  axis.Normalize();
  return ((point - cylinder.GetAxis().GetOrigin()) ^ axis).Norm();
}

// A bend standing on a border edge of the support: the edge, and the bend's face along it.
struct BendOn {
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
};

// A corner of a planar face of the sheet where two bends across each other stand on its border edges.
struct WallCorner {
  QRVVertex* vertex = nullptr;
  QRVFace* support = nullptr;
  BendOn own, other;
};

// The bends on the face's border edges, by the vertex they end at: a bend's face is a cylinder along the
// edge where it leaves the vertex. Each vertex holds its bends in the order of the face's edges.
std::unordered_map<QRVVertex*, std::vector<BendOn>> BendsByVertex(QRVBody* body, QRVFace* face) {
  std::unordered_map<QRVVertex*, std::vector<BendOn>> bends;
  for (QRVCell* cell : face->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    std::vector<QRVFace*> cylinders;
    for (const QRVCellAbove& above : edge->GetCellsAbove(body)) {
      auto* bend = dynamic_cast<QRVFace*>(above.cell);
      if (bend && bend != face && CylinderOf(*bend)) cylinders.push_back(bend);
    }
    if (cylinders.empty()) continue;
    QRVVertex* start = edge->GetVertex(QRVEdge::Start);
    QRVVertex* end = edge->GetVertex(QRVEdge::End);
    for (QRVVertex* vertex : {start, end}) {
      if (!vertex || (vertex == end && end == start)) continue;
      const QRVMathVector leaving = QRVSmLeavingTangent(*edge, vertex);
      if (leaving.Norm() == 0) continue;
      for (QRVFace* bend : cylinders)
        if (SameDirection(AxisOf(*CylinderOf(*bend)), leaving)) bends[vertex].push_back({edge, bend});
    }
  }
  return bends;
}

// The corners where two bends meet, one of them at least made by the run (a face the input did not have).
std::vector<WallCorner> CornersOf(QRVBody* body, const QRVListPtrQRVCell& inputFaces) {
  std::vector<WallCorner> corners;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (!dynamic_cast<const QRVPlane*>(face->GetSurface())) continue;
    const std::unordered_map<QRVVertex*, std::vector<BendOn>> byVertex = BendsByVertex(body, face);
    if (byVertex.empty()) continue;
    for (QRVCell* point : face->GetAllCells(0)) {
      auto* vertex = static_cast<QRVVertex*>(point);
      const auto found = byVertex.find(vertex);
      if (found == byVertex.end()) continue;
      const std::vector<BendOn>& bends = found->second;
      if (bends.size() != 2 || (inputFaces.Contains(bends[0].face) && inputFaces.Contains(bends[1].face)))
        continue;
      if (SameDirection(AxisOf(*CylinderOf(*bends[0].face)), AxisOf(*CylinderOf(*bends[1].face)))) continue;
      corners.push_back({vertex, face, bends[0], bends[1]});
    }
  }
  return corners;
}

// The inner radius of the bend: its face's or its linked face's, the smaller.
double InnerRadius(QRVFace* bend) {
  double radius = CylinderOf(*bend)->GetRadius();
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(bend, linked);
  if (const QRVCylinder* across = linked ? CylinderOf(*linked) : nullptr)
    radius = std::min(radius, across->GetRadius());
  return radius;
}

// The faces of the bend's inner skin (on its axis, at its inner radius) that come within the reach of the
// point, as a body over the body's own cells.
QRVSmOwnedBody InnerSkin(QRVGeoFactory& factory, QRVBody* body, QRVFace* bend, const QRVMathPoint& at,
                         double reach, double resolution) {
  const QRVCylinder& own = *CylinderOf(*bend);
  const double inner = InnerRadius(bend);
  const QRVMathBox around(at, at);
  const QRVMathVector axis = AxisOf(own);
  QRVListPtrQRVCell faces;
  for (QRVCell* face : body->GetAllCells(2)) {
    // The radius first: it is the cheapest to read and rules out most faces.
    const QRVCylinder* cylinder = CylinderOf(*face);
    if (cylinder && std::fabs(cylinder->GetRadius() - inner) <= resolution &&
        SameDirection(AxisOf(*cylinder), axis) &&
        OffAxis(own, cylinder->GetAxis().GetOrigin()) <= resolution &&
        face->GetBoundingBox().DistanceTo(around) <= reach)
      faces.Append(face);
  }
  QRVSmOwnedBody made(factory, factory.CreateBody(), QRVSmRemoval::Alone);
  QRVTopData quiet(nullptr, nullptr);
  if (faces.IsEmpty() ||
      FAILED(QRVCreateTopCreateDomains(&factory, made.Get(), faces, nullptr, nullptr, &quiet)))
    return {};
  return made;
}

bool CarriedByFaceOf(const QRVCell& cell, QRVBody* faces) {
  for (QRVCell* carrier : cell.GetAllCarriers())
    if (carrier->GetDimension() == 2 && carrier->BelongsTo(faces)) return true;
  return false;
}

// Whether the walls of the corner overlap. Where two walls come back whole, the material that their bends
// share lies inside the neutral fibre, and their inner skins cross each other along curves inside a face
// of each; the inner skins of joined walls only meet along their edges.
bool WallsOverlap(QRVGeoFactory& factory, QRVBody* body, const WallCorner& corner, double reach,
                  double resolution) {
  const QRVMathPoint at = corner.vertex->GetMathPoint();
  const QRVSmOwnedBody own = InnerSkin(factory, body, corner.own.face, at, reach, resolution);
  const QRVSmOwnedBody other = InnerSkin(factory, body, corner.other.face, at, reach, resolution);
  if (!own || !other) return false;
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVHybIntersect> section(
      QRVCreateTopIntersect(&factory, &quiet, own.Get(), other.Get()));
  if (!section || section->Run() < 0 || !section->GetResult()) return false;
  const QRVSmOwnedBody crossings(factory, section->GetResult(), QRVSmRemoval::Alone);
  for (QRVCell* edge : crossings->GetAllCells(1))
    if (CarriedByFaceOf(*edge, own.Get()) && CarriedByFaceOf(*edge, other.Get())) return true;
  return false;
}

// How far the wall reaches from its bend's axis: the farthest corner of the faces beside its bend, other
// than the support and its linked face.
double LegOf(QRVBody* body, const WallCorner& corner) {
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(corner.support, linked);
  const QRVCylinder& bend = *CylinderOf(*corner.own.face);
  double leg = 0;
  for (QRVCell* neighbour : corner.own.face->GetNeighbours(body)) {
    if (neighbour == corner.support || neighbour == linked || CylinderOf(*neighbour)) continue;
    for (QRVCell* vertex : neighbour->GetAllCells(0))
      leg = std::max(leg, OffAxis(bend, vertex->GetOwnPoint()));
  }
  return leg;
}

}  // namespace

HRESULT QRVSmFoldUnfoldVolumeOperator::JoinCrossingWalls(QRVBody*& body) {
  QRVGeoFactory* factory = GetFactory();
  QRVBody* master = GetMasterVolumeBody();
  const double thickness = GetThickness(), resolution = GetResolution();
  if (!factory || !body || body == master || thickness <= 0) return S_OK;
  const QRVListPtrQRVCell inputFaces = master->GetAllCells(2);
  // Each cut joins one pair of walls; the corners are found again on the cut body, where that pair no
  // longer crosses.
  const std::size_t corners = CornersOf(body, inputFaces).size();
  for (std::size_t cut = 0; cut < corners; ++cut) {
    const WallCorner* crossing = nullptr;
    const std::vector<WallCorner> found = CornersOf(body, inputFaces);
    for (const WallCorner& corner : found) {
      const double reach = 2 * (InnerRadius(corner.own.face) + thickness);
      if (WallsOverlap(*factory, body, corner, reach, resolution)) {
        crossing = &corner;
        break;
      }
    }
    if (!crossing) break;
    QRVTopData data(GetSoftwareConfiguration(), _journal);
    const QRVMathVector own = -QRVSmLeavingTangent(*crossing->own.edge, crossing->vertex),
                        other = -QRVSmLeavingTangent(*crossing->other.edge, crossing->vertex);
    const QRVMathVector normal(crossing->support->GetOwnNormal(crossing->support->GetOwnParam()));
    QRVBody* joined = nullptr;
    const HRESULT code = QRVSmKeepWallsOnceAtCorner(factory, data, crossing->vertex, own, other, normal,
                                                    InnerRadius(crossing->own.face), thickness,
                                                    LegOf(body, *crossing), QRVUnicodeString(), body, joined);
    if (FAILED(code)) {
      for (QRVFace* bend : {crossing->own.face, crossing->other.face}) {
        QRVCell* origin = nullptr;
        AppendInvalidCell(
            SUCCEEDED(FindFirstCell(_journal, QRVTypeCode::Face, bend, origin)) && origin ? origin : bend);
      }
      return code;
    }
    AddGarbageBody(body, "Crossing Walls Body");
    body = joined;
  }
  return S_OK;
}
