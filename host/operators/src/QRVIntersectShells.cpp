// Shell against shell, face pair by face pair. Two analytic faces meet in the closed-form curves of their
// surfaces, clipped to both faces; other pairs go through the kernel's section. Coincident faces meet in
// the border of their common zone, which is made of stretches of their own edges. The direction of each
// stretch is N(B) x N(A); where that vanishes, the stretch keeps the common zone, or else face A, on its
// left, unless a pair that crosses there gives the same stretch, and a wire follows the pieces that are
// decided.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCurveClip.h"
#include "QRVIntersectAlgorithms.h"

namespace {
// The tolerance of closed-form intersections: surfaces this close are tangent or coincide.
constexpr double ClosedFormTolerance = 0.001;
constexpr double ClosedFormAngle = 1e-9;
// Below this sine the normals are parallel and decide no direction.
constexpr double ParallelNormals = 1e-6;
// A weak vote: a stretch whose direction comes from a side rule gives way to its decided neighbours.
constexpr double WeakVote = 1e-3;
// A common zone smaller than this is a contact, not a coincidence.
constexpr double NegligibleArea = 1e-6;

using FacePair = std::pair<const QRVSupportFace*, const QRVSupportFace*>;

struct Found {
  std::vector<QRVPiece> pieces;
};

void AddStretches(const QRVCutCurve& cut, const FacePair& pair, Found& found) {
  for (const QRVStretch& stretch : cut.stretches) {
    QRVPiece piece;
    piece.curve = cut.curve;
    piece.low = stretch.low;
    piece.high = stretch.high;
    piece.parents = {&pair.first->Face(), &pair.second->Face()};
    // Where the faces only touch over a stretch shorter than the resolution, they meet at a point.
    if (piece.NearOnePoint()) continue;
    found.pieces.push_back(piece);
  }
}

Handle(Geom_Curve) Unwrapped(Handle(Geom_Curve) curve, double& first, double& last) {
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  (void)first, (void)last;
  return curve;
}

// The closed-form curves of two quadrics; false when the kernel has none for them.
bool ClosedFormCurves(const QRVSupportFace& a, const QRVSupportFace& b,
                      std::vector<Handle(Geom_Curve)>& curves, bool& same) {
  const GeomAdaptor_Surface sa(a.Face().GetSurface()->Kernel().surface);
  const GeomAdaptor_Surface sb(b.Face().GetSurface()->Kernel().surface);
  const auto rank = [](GeomAbs_SurfaceType type) {
    switch (type) {
      case GeomAbs_Plane:
        return 0;
      case GeomAbs_Cylinder:
        return 1;
      case GeomAbs_Cone:
        return 2;
      case GeomAbs_Sphere:
        return 3;
      default:
        return -1;
    }
  };
  const GeomAdaptor_Surface& p = rank(sa.GetType()) <= rank(sb.GetType()) ? sa : sb;
  const GeomAdaptor_Surface& q = &p == &sa ? sb : sa;
  if (rank(p.GetType()) < 0 || rank(q.GetType()) < 0) return false;

  IntAna_QuadQuadGeo inter;
  const double tol = ClosedFormTolerance, ang = ClosedFormAngle;
  switch (rank(p.GetType()) * 4 + rank(q.GetType())) {
    case 0:
      inter.Perform(p.Plane(), q.Plane(), ang, tol);
      break;
    case 1:
      inter.Perform(p.Plane(), q.Cylinder(), ang, tol);
      break;
    case 2:
      inter.Perform(p.Plane(), q.Cone(), ang, tol);
      break;
    case 3:
      inter.Perform(p.Plane(), q.Sphere());
      break;
    case 5:
      inter.Perform(p.Cylinder(), q.Cylinder(), tol);
      break;
    case 6:
      inter.Perform(p.Cylinder(), q.Cone(), tol);
      break;
    case 7:
      inter.Perform(p.Cylinder(), q.Sphere(), tol);
      break;
    case 10:
      inter.Perform(p.Cone(), q.Cone(), tol);
      break;
    case 11:
      inter.Perform(q.Sphere(), p.Cone(), tol);
      break;
    case 15:
      inter.Perform(p.Sphere(), q.Sphere(), tol);
      break;
    default:
      return false;
  }
  if (!inter.IsDone()) return false;
  same = inter.TypeInter() == IntAna_Same;
  switch (inter.TypeInter()) {
    case IntAna_Same:
    case IntAna_Empty:
    case IntAna_Point:
      return true;
    case IntAna_Line:
      for (int i = 1; i <= inter.NbSolutions(); ++i) curves.push_back(new Geom_Line(inter.Line(i)));
      return true;
    case IntAna_Circle:
      for (int i = 1; i <= inter.NbSolutions(); ++i) curves.push_back(new Geom_Circle(inter.Circle(i)));
      return true;
    case IntAna_Ellipse:
      for (int i = 1; i <= inter.NbSolutions(); ++i) curves.push_back(new Geom_Ellipse(inter.Ellipse(i)));
      return true;
    default:
      return false;
  }
}

void SectionOf(const FacePair& pair, Found& found) {
  BRepAlgoAPI_Section section(pair.first->Twin(), pair.second->Twin(), false);
  section.SetNonDestructive(true);
  section.ComputePCurveOn1(false);
  section.ComputePCurveOn2(false);
  section.Approximation(true);
  QRV_KERNEL(section.Build());
  if (!section.IsDone()) return;
  for (TopExp_Explorer it(section.Shape(), TopAbs_EDGE); it.More(); it.Next()) {
    Standard_Real first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(it.Current()), first, last);
    if (curve.IsNull()) continue;
    curve = Unwrapped(curve, first, last);
    AddStretches({curve, {{first, last}}}, pair, found);
  }
}

// The stretches of each face's edges that lie in the other face: the border of their common zone, or
// where they touch.
void CoincidenceOf(const FacePair& pair, Found& found) {
  const auto edgesWithin = [&](const QRVSupportFace& edges, const QRVSupportFace& other) {
    for (QRVCell* cell : edges.Face().GetAllCells(1)) {
      double low = 0, high = 0;
      const Handle(Geom_Curve) curve = QRVCurveOf(*static_cast<QRVEdge*>(cell), low, high);
      const std::size_t before = found.pieces.size();
      AddStretches(QRVClipToFaces(curve, low, high, {&other}, QRVRangeEnds::Own), pair, found);
      for (std::size_t i = before; i < found.pieces.size(); ++i) found.pieces[i].weight = WeakVote;
    }
  };
  edgesWithin(*pair.first, *pair.second);
  edgesWithin(*pair.second, *pair.first);
}

bool ZoneHasArea(const FacePair& pair) {
  BRepAlgoAPI_Common common(pair.first->Twin(), pair.second->Twin());
  common.SetNonDestructive(true);
  QRV_KERNEL(common.Build());
  if (!common.IsDone()) return false;
  GProp_GProps props;
  BRepGProp::SurfaceProperties(common.Shape(), props);
  return std::abs(props.Mass()) > NegligibleArea;
}

// Curves that are the same line or circle share one kernel curve, so that their edges share one curve
// object; a stretch moved onto the other curve keeps its place and flips its sense if that runs back.
void ShareCurves(std::vector<QRVPiece>& pieces) {
  const double resolution = QRVOperatorResolution();
  std::vector<Handle(Geom_Curve)> known;
  for (QRVPiece& piece : pieces) {
    const gp_Pnt low = piece.curve->Value(piece.low), high = piece.curve->Value(piece.high);
    for (const Handle(Geom_Curve) & other : known) {
      if (other == piece.curve) break;
      const auto lineA = Handle(Geom_Line)::DownCast(piece.curve), lineB = Handle(Geom_Line)::DownCast(other);
      const auto circA = Handle(Geom_Circle)::DownCast(piece.curve),
                 circB = Handle(Geom_Circle)::DownCast(other);
      double newLow = 0, newHigh = 0;
      if (lineA && lineB && lineA->Lin().Direction().IsParallel(lineB->Lin().Direction(), ClosedFormAngle) &&
          lineB->Lin().Distance(low) <= resolution && lineB->Lin().Distance(high) <= resolution) {
        newLow = ElCLib::Parameter(lineB->Lin(), low);
        newHigh = ElCLib::Parameter(lineB->Lin(), high);
      } else if (circA && circB &&
                 circA->Circ().Location().Distance(circB->Circ().Location()) <= resolution &&
                 std::abs(circA->Radius() - circB->Radius()) <= resolution &&
                 circA->Circ().Axis().IsParallel(circB->Circ().Axis(), ClosedFormAngle)) {
        const bool sameTurn = circA->Circ().Axis().Direction().Dot(circB->Circ().Axis().Direction()) > 0;
        const double span = piece.high - piece.low;
        newLow = ElCLib::Parameter(circB->Circ(), sameTurn ? low : high);
        newHigh = newLow + span;
        if (!sameTurn) std::swap(newLow, newHigh);
      } else {
        continue;
      }
      if (newLow > newHigh) {
        std::swap(newLow, newHigh);
        piece.sense = static_cast<short>(-piece.sense);
      }
      piece.curve = other;
      piece.low = newLow;
      piece.high = newHigh;
      break;
    }
    if (std::find(known.begin(), known.end(), piece.curve) == known.end()) known.push_back(piece.curve);
  }
}

bool SameStretch(const QRVPiece& a, const QRVPiece& b) {
  const double resolution = QRVOperatorResolution();
  const bool ends = (a.LowPoint().DistanceTo(b.LowPoint()) <= resolution &&
                     a.HighPoint().DistanceTo(b.HighPoint()) <= resolution) ||
                    (a.LowPoint().DistanceTo(b.HighPoint()) <= resolution &&
                     a.HighPoint().DistanceTo(b.LowPoint()) <= resolution);
  return ends && a.MiddlePoint().DistanceTo(b.MiddlePoint()) <= resolution;
}

// 1 when the faces lie on the left of the stretch about the normal, -1 on its right, 0 when neither.
short SideOfFaces(const QRVPiece& piece, const QRVMathDirection& normal,
                  const std::vector<const QRVSupportFace*>& faces) {
  constexpr double Step = 10;  // resolutions off the stretch
  const QRVMathVector across = normal ^ piece.MiddleTangent();
  const auto within = [&](double side) {
    const QRVMathPoint probe = piece.MiddlePoint() + (side * Step * QRVOperatorResolution()) * across;
    return std::all_of(faces.begin(), faces.end(),
                       [&](const QRVSupportFace* face) { return face->Holds(probe); });
  };
  return within(1) ? 1 : within(-1) ? -1 : 0;
}

void Orient(QRVPiece& piece, const FacePair& pair) {
  const QRVMathPoint middle = piece.MiddlePoint();
  const QRVMathDirection normalA = pair.first->Normal(middle), normalB = pair.second->Normal(middle);
  const QRVMathVector along = normalB ^ normalA;
  if (along.Norm() > ParallelNormals) {
    piece.sense = along * piece.MiddleTangent() > 0 ? 1 : -1;
    return;
  }
  piece.sense = SideOfFaces(piece, normalA, {pair.first, pair.second});
  if (piece.sense == 0) piece.sense = SideOfFaces(piece, normalA, {pair.first});
  piece.weight = WeakVote;
}
}  // namespace

QRVBody* QRVIntersectShells(QRVGeoFactory& factory, const QRVBody& first, const QRVBody& second,
                            const QRVJournalWriter& journal, std::vector<QRVFace*>& confused) {
  const std::vector<QRVSupportFace> facesA = QRVSupportFace::FacesOf(first);
  const std::vector<QRVSupportFace> facesB = QRVSupportFace::FacesOf(second);
  const double resolution = QRVOperatorResolution();

  std::vector<QRVPiece> pieces;
  for (const QRVSupportFace& a : facesA)
    for (const QRVSupportFace& b : facesB) {
      if (a.Box().DistanceTo(b.Box()) > resolution) continue;
      const FacePair pair{&a, &b};
      Found found;
      std::vector<Handle(Geom_Curve)> curves;
      bool same = false;
      if (!ClosedFormCurves(a, b, curves, same)) {
        SectionOf(pair, found);
      } else if (same) {
        CoincidenceOf(pair, found);
        if (ZoneHasArea(pair)) confused.insert(confused.end(), {&a.Face(), &b.Face()});
      }
      for (const Handle(Geom_Curve) & curve : curves) {
        double low = 0, high = 0;
        QRVMathBox common = a.Box();
        QRVRangeOver(curve, common, low, high);
        AddStretches(QRVClipToFaces(curve, low, high, {&a, &b}, QRVRangeEnds::Bounds), pair, found);
      }
      for (std::size_t i = 0; i < found.pieces.size(); ++i) {
        Orient(found.pieces[i], pair);
        // The same stretch from another pair of faces is one edge with all their faces as parents.
        const auto twin = std::find_if(pieces.begin(), pieces.end(), [&](const QRVPiece& known) {
          return SameStretch(known, found.pieces[i]);
        });
        if (twin == pieces.end()) {
          pieces.push_back(found.pieces[i]);
          continue;
        }
        // A pair whose normals decide the direction overrides a side rule, whichever pair came first.
        if (found.pieces[i].weight > twin->weight) {
          std::vector<QRVCell*> parents = std::move(twin->parents);
          *twin = found.pieces[i];
          twin->parents = std::move(parents);
        }
        for (QRVCell* parent : found.pieces[i].parents)
          if (std::find(twin->parents.begin(), twin->parents.end(), parent) == twin->parents.end())
            twin->parents.push_back(parent);
      }
    }
  if (pieces.empty()) return nullptr;

  ShareCurves(pieces);
  QRVResultBuilder builder(factory);
  const auto chains = builder.AddWires(pieces);
  for (const auto& chain : chains)
    for (std::size_t k = 0; k < chain.edges.size(); ++k) {
      const QRVPiece& piece = pieces[chain.pieces[k]];
      std::vector<QRVCell*> carriers = QRVStretchCarriers(piece.curve, piece.low, piece.high, facesA);
      const std::vector<QRVCell*> onB = QRVStretchCarriers(piece.curve, piece.low, piece.high, facesB);
      carriers.insert(carriers.end(), onB.begin(), onB.end());
      QRVResultBuilder::Link(*chain.edges[k], carriers);
      journal.Created(QRVObjectsOf(piece.parents), chain.edges[k]);
    }
  for (QRVCell* cell : builder.Body().GetAllCells(0)) {
    auto* vertex = static_cast<QRVVertex*>(cell);
    std::vector<QRVCell*> carriers = QRVLowestCarriers(vertex->GetMathPoint(), facesA);
    const std::vector<QRVCell*> onB = QRVLowestCarriers(vertex->GetMathPoint(), facesB);
    carriers.insert(carriers.end(), onB.begin(), onB.end());
    QRVResultBuilder::Link(*vertex, carriers);
  }
  for (const auto& chain : chains) {
    QRVVertex *start = nullptr, *end = nullptr;
    chain.wire->GetExtremities(start, end);
    for (QRVVertex* extremity : {start, end})
      if (extremity) journal.Created(QRVObjects(extremity->GetAllCarriers()), extremity);
  }
  return &builder.Body();
}
