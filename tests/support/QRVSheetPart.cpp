#include "QRVSheetPart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "QRVBody.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVIDescendants.h"
#include "QRVISmFlatBend.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSketchOutlines.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVVolume.h"
#include "QRVVrnWall.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double Resolution = 0.001;

QRVISmParameter_var Parameters(const QRVTestPart& host) { return QRVISmParameter_var(host.Part().Get()); }

void Draw(const QRVISketch_var& sketch, const SheetPart::Drawing& profile) {
  sketch->OpenEdition();
  profile(*QRVI2DWFFactory_var(sketch.Get()));
  sketch->CloseEdition();
}

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The distance from a point inside the face to the other face's surface.
double Apart(QRVFace* face, QRVFace* other) {
  return QRVDistanceMin(face->GetOwnPoint(), *other->GetSurface()).GetDistance();
}

// The faces that share an edge with the face.
QRVList<QRVFace*> Neighbours(const QRVBody& body, QRVFace* face) {
  QRVList<QRVFace*> neighbours;
  for (QRVCell* edge : face->GetAllCells(1))
    for (QRVCell* cell : body.GetAllCells(2))
      if (cell != face && cell->GetAllCells(1).Contains(edge) &&
          !neighbours.Contains(static_cast<QRVFace*>(cell)))
        neighbours.Append(static_cast<QRVFace*>(cell));
  return neighbours;
}

// The unit normal of the face's surface at the point of it nearest the given one, whatever the face's sign.
QRVMathVector SurfaceNormalAt(QRVFace* face, const QRVMathPoint& point) {
  const QRVSurface& surface = *face->GetSurface();
  return QRVMathVector(surface.EvalNormal(surface.GetParam(point)));
}

// The skin faces beside the face that it goes on from without a crease across their common edge. A side
// face, a chamfer or a countersink meets the skins at an angle; an untyped face that continues a skin
// smoothly is a piece of that skin which lost its type (and, with it, its link across the sheet), and a
// skin that runs smoothly into a skin of the other type has one of the two typed wrongly.
QRVList<QRVFace*> SkinsContinued(const QRVBody& body, QRVFace* face) {
  // The sine of the angle between the two faces' normals below which they meet without a crease.
  constexpr double Smooth = 1e-4;
  QRVList<QRVFace*> continued;
  for (QRVCell* edge : face->GetAllCells(1))
    for (QRVCell* cell : body.GetAllCells(2)) {
      auto* skin = static_cast<QRVFace*>(cell);
      if (skin == face || TypeOf(skin) == QRVSmNoFaceType || continued.Contains(skin) ||
          !skin->GetAllCells(1).Contains(edge))
        continue;
      const QRVMathPoint on = edge->GetOwnPoint();
      if ((SurfaceNormalAt(face, on) ^ SurfaceNormalAt(skin, on)).Norm() < Smooth) continued.Append(skin);
    }
  return continued;
}

// The face's own normal turned by its sign in the shell of the body that holds it.
QRVMathVector ShellNormal(const QRVBody& body, QRVFace* face) {
  short sign = 1;
  for (QRVCell* volume : body.GetAllCells(3))
    for (QRVShell* shell : static_cast<QRVVolume*>(volume)->GetShells())
      if (shell->Locate(face, &sign)) return QRVMathVector(face->GetOwnNormal(face->GetOwnParam())) * sign;
  return QRVMathVector(face->GetOwnNormal(face->GetOwnParam()));
}

// Across a sheet the material lies between a skin face and its linked face. The side of its shell normal
// that the linked face lies on, +1 or -1, tells which way the body's normals point: 0 without a skin.
double IntoTheMaterial(const QRVBody& body) {
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVFace* linked = nullptr;
    if (TypeOf(face) == QRVSmNoFaceType || (QRVSmExtractTools::GetLinkedFace(face, linked), !linked))
      continue;
    const QRVMathPoint from = face->GetOwnPoint();
    const QRVMathVector across = QRVDistanceMin(from, *linked->GetSurface()).GetPoint() - from;
    return across * ShellNormal(body, face) > 0 ? 1 : -1;
  }
  return 0;
}

// The face, other than the given one, that lies one thickness from the given face's own point straight into
// the material and parallel to it, and whose own point lies one thickness from the given face's surface
// too: the other skin of a sheet whose face this is. A face that meets the ray where it is only tangent to
// the given face, such as a hole's wall one thickness under the end of a leg, is no skin across.
QRVFace* FaceAcrossTheSheet(const QRVBody& body, QRVFace* face, double t, double into) {
  constexpr double Parallel = 1e-4;
  const QRVMathVector inward = ShellNormal(body, face) * into;
  const QRVMathPoint behind = face->GetOwnPoint() + inward * t;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* other = static_cast<QRVFace*>(cell);
    if (other == face || other->GetBoundingBox().DistanceTo(QRVMathBox(behind, behind)) > Resolution ||
        QRVDistanceMin(behind, *other->GetSurface()).GetDistance() > Resolution)
      continue;
    if ((SurfaceNormalAt(other, behind) ^ inward).Norm() < Parallel &&
        std::fabs(Apart(other, face) - t) < Resolution)
      return other;
  }
  return nullptr;
}

// Whether the face stands square on the skins: it meets a skin face, and along every edge it shares with one
// its normal lies in that skin's tangent plane, as a side face's does from one skin to the other. A piece of
// skin meets the skins it runs on from smoothly, or at the crease of a bend.
bool StandsSquareOnTheSkins(const QRVBody& body, QRVFace* face) {
  // The cosine of the angle between the two faces' normals below which they meet square.
  constexpr double Square = 1e-4;
  bool meets = false;
  for (QRVCell* edge : face->GetAllCells(1))
    for (QRVCell* cell : body.GetAllCells(2)) {
      auto* skin = static_cast<QRVFace*>(cell);
      if (skin == face || TypeOf(skin) == QRVSmNoFaceType || !skin->GetAllCells(1).Contains(edge)) continue;
      const QRVMathPoint on = edge->GetOwnPoint();
      if (std::fabs(SurfaceNormalAt(face, on) * SurfaceNormalAt(skin, on)) > Square) return false;
      meets = true;
    }
  return meets;
}

// Whether the two faces, one thickness apart and facing each other, are the side faces of a strip of the
// sheet one thickness wide, such as a cut-out leaves at a leg's end, rather than a skin and the skin across.
bool SidesOfAStrip(const QRVBody& body, QRVFace* face, QRVFace* across) {
  return TypeOf(face) == QRVSmNoFaceType && TypeOf(across) == QRVSmNoFaceType &&
         StandsSquareOnTheSkins(body, face) && StandsSquareOnTheSkins(body, across);
}

// Whether the face is the outer face of a bend of inner radius zero: a cylinder (or, on a curved guide, a
// torus) of radius t about a sharp inner corner, an edge of the body on its axis (or its core circle) and
// beside the face. Such a face has no linked face, and flat its bend develops to nothing. The corner runs
// along the face: an edge on the axis's line beyond the face's ends is no corner of it, such as the foot
// of a neighbouring leg past a corner of the wall, which lies on the axis of a bend whose inner radius is
// that of the sheet's thickness.
bool IsSharpBendOuterFace(const QRVBody& body, QRVFace* face, double t) {
  const QRVSurface* surface = face->GetSurface();
  double radius = -1;
  // Whether the point lies on the corner, and how far along it: its height along a cylinder's axis, its
  // arc about a torus's axis from the face's own point.
  std::function<bool(const QRVMathPoint&)> onCorner;
  std::function<double(const QRVMathPoint&)> along;
  if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(surface)) {
    radius = cylinder->GetRadius();
    const QRVMathAxis axis = cylinder->GetAxis();
    const QRVMathVector direction = QRVMathVector(axis.GetThirdDirection());
    onCorner = [axis, direction](const QRVMathPoint& p) {
      const QRVMathVector v = p - axis.GetOrigin();
      return (v - direction * (v * direction)).Norm() < Resolution;
    };
    along = [axis, direction](const QRVMathPoint& p) { return (p - axis.GetOrigin()) * direction; };
  } else if (const auto* torus = dynamic_cast<const QRVTorus*>(surface)) {
    radius = torus->GetMinorRadius();
    const QRVMathAxis axis = torus->GetAxis();
    const double major = torus->GetMajorRadius();
    const QRVMathVector direction = QRVMathVector(axis.GetThirdDirection());
    onCorner = [axis, direction, major](const QRVMathPoint& p) {
      const QRVMathVector v = p - axis.GetOrigin();
      const double height = v * direction;
      return std::fabs(height) < Resolution &&
             std::fabs((v - direction * height).Norm() - major) < Resolution;
    };
    const QRVMathVector x = QRVMathVector(axis.GetFirstDirection()),
                        y = QRVMathVector(axis.GetSecondDirection());
    const auto angle = [axis, x, y](const QRVMathPoint& p) {
      const QRVMathVector v = p - axis.GetOrigin();
      return std::atan2(v * y, v * x);
    };
    const double from = angle(face->GetOwnPoint());
    along = [angle, from, major](const QRVMathPoint& p) {
      return major * std::remainder(angle(p) - from, 2 * std::numbers::pi);
    };
  }
  if (!onCorner || std::fabs(radius - t) > Resolution) return false;
  const QRVListPtrQRVCell own = face->GetAllCells(1);
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (QRVCell* vertex : face->GetAllCells(0)) {
    low = std::min(low, along(vertex->GetOwnPoint()));
    high = std::max(high, along(vertex->GetOwnPoint()));
  }
  for (QRVCell* cell : body.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
    if (own.Contains(cell) || !onCorner(start) || !onCorner(end) || !onCorner(edge->GetOwnPoint())) continue;
    // A corner closed on itself, a ring about a torus's axis, runs all the way round.
    if ((end - start).Norm() < Resolution) return true;
    const auto [first, last] = std::minmax({along(start), along(end)});
    if (std::min(last, high) - std::max(first, low) > Resolution) return true;
  }
  return false;
}

// The outer faces of bends of inner radius zero in the body.
QRVList<QRVFace*> SharpBendOuterFaces(const QRVBody& body, double t) {
  QRVList<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2))
    if (auto* face = static_cast<QRVFace*>(cell);
        TypeOf(face) != QRVSmNoFaceType && IsSharpBendOuterFace(body, face, t))
      faces.Append(face);
  return faces;
}

void ExpectSoundView(const SheetPart& part, const QRVISpecObject_var& last, const char* view,
                     const char* other) {
  SCOPED_TRACE(view);
  QRVBody* body = QRVStoredBody(QRVStorage(last, view, "result"));
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(QRVIsValidBody(*body));
  // A closed shell is no sheet: the features after it would take it for a skin.
  for (int domain = 1; domain <= body->GetDomainCount(); ++domain)
    EXPECT_EQ(body->GetDomain(domain)->GetDimension(), 3) << "domain " << domain << " is no solid";
  const double t = part.Thickness();
  const QRVIZLPTransformation_var maps(last.Get());
  ASSERT_TRUE(maps);
  const QRVISpecObject_var from = QRVStorage(last, view, "result");
  const QRVISpecObject_var to = QRVStorage(last, other, "result");
  QRVBody* otherBody = QRVStoredBody(to);
  ASSERT_NE(otherBody, nullptr);

  // A bend of inner radius zero folds about a sharp inner corner: its inner skin, K t theta wide in the
  // flat view, shrinks to the corner edge, and only its outer face, a cylinder of radius t, is left of the
  // bend. That face has no linked face, and the side faces beside it, sectors about the corner, meet that
  // one skin only. Flat, the bend zone keeps both skins; the inner one has no face of its label folded,
  // which is known from its linked face, whose label is the outer face's.
  const QRVList<QRVFace*> sharpBends = SharpBendOuterFaces(*body, t);
  const QRVList<QRVFace*> otherSharpBends = SharpBendOuterFaces(*otherBody, t);
  const auto besideSharpBend = [&](QRVFace* face) {
    for (QRVFace* neighbour : Neighbours(*body, face))
      if (sharpBends.Contains(neighbour)) return true;
    return false;
  };
  const auto innerSkinOfSharpBend = [&](QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    if (!linked) return false;
    QRVListPtrQRVCell outer;
    QRVMfBRepServices::GetCellsOfSameLabel(linked, from, to, outer);
    for (QRVCell* cell : outer)
      if (otherSharpBends.Contains(static_cast<QRVFace*>(cell))) return true;
    return false;
  };

  // A wall closed on itself when folded is torn open flat, and the side faces along the tear have no face
  // of their label folded. Such a face is a sound lip when another one faces it across the tear: a skin
  // face beside each, of the same type, that do not meet flat while their folded faces meet (or are one).
  QRVList<QRVFace*> lips;
  const auto foldedTwins = [&](QRVFace* face) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, from, to, twins);
    return twins;
  };
  const auto acrossATear = [&](QRVFace* lip, QRVFace* otherLip) {
    for (QRVFace* near : Neighbours(*body, lip))
      for (QRVFace* far : Neighbours(*body, otherLip)) {
        if (near == far || TypeOf(near) == QRVSmNoFaceType || TypeOf(near) != TypeOf(far) ||
            Neighbours(*body, near).Contains(far))
          continue;
        const QRVListPtrQRVCell farTwins = foldedTwins(far);
        for (QRVCell* twin : foldedTwins(near)) {
          const QRVList<QRVFace*> around = Neighbours(*otherBody, static_cast<QRVFace*>(twin));
          for (QRVCell* farTwin : farTwins)
            if (farTwin == twin || around.Contains(static_cast<QRVFace*>(farTwin))) return true;
        }
      }
    return false;
  };

  const double into = IntoTheMaterial(*body);
  int skinFaces = 0;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathPoint where = face->GetOwnPoint();
    SCOPED_TRACE(testing::Message() << "face at " << where.GetX() << ", " << where.GetY() << ", "
                                    << where.GetZ());
    if (sharpBends.Contains(face)) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      EXPECT_EQ(linked, nullptr) << "the outer face of a sharp bend linked to a face";
      ++skinFaces;
      continue;
    }
    const bool untyped = TypeOf(face) == QRVSmNoFaceType;
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, from, to, twins);
    // With a K factor of zero the bend develops to nothing flat: the side faces beside its outer face have
    // no face of their label there.
    const bool sharpSide = untyped && besideSharpBend(face);
    if (twins.IsEmpty() && untyped && !sharpSide && std::string(view) == QRVFlatView)
      lips.Append(face);
    else if (twins.IsEmpty() && !sharpSide && !(!untyped && innerSkinOfSharpBend(face)))
      ADD_FAILURE() << "no face of its label in " << other;

    if (untyped) {
      // The side of the sheet may be made of several untyped faces across its thickness (an edge
      // chamfer's face beside what is left of a side face): together they join a bottom and a top face.
      bool bottom = false, top = false;
      QRVList<QRVFace*> side = {face};
      for (int i = 1; i <= side.Size(); ++i)
        for (QRVFace* neighbour : Neighbours(*body, side[i])) {
          bottom = bottom || TypeOf(neighbour) == QRVSmBottomFace;
          top = top || TypeOf(neighbour) == QRVSmTopFace;
          if (TypeOf(neighbour) == QRVSmNoFaceType && !side.Contains(neighbour)) side.Append(neighbour);
        }
      // A pocket opens on one skin only and stays inside the thickness: each of its faces lies within t of
      // one of the skin faces around it. So do a blind hole's wall and bottom in a planar skin, and the
      // notch where the cut faces of two walls at a flat joint meet below their crossing outer skins. Each
      // cut face lies within its own wall's thickness, under that wall's outer skin; where the walls lean
      // over the plate (at 60 degrees) each spans the whole thickness, down to the line where the two
      // walls' inner skins cross, which bounds no inner skin face, and lies deeper than t below the other
      // wall's outer skin.
      const auto pocket = [&] {
        if (bottom == top) return false;
        const QRVSmFaceType skin = bottom ? QRVSmBottomFace : QRVSmTopFace;
        QRVList<QRVFace*> skins;
        for (QRVFace* wall : side)
          for (QRVFace* neighbour : Neighbours(*body, wall))
            if (TypeOf(neighbour) == skin && !skins.Contains(neighbour)) skins.Append(neighbour);
        const auto within = [&](QRVFace* inside, QRVFace* outer) {
          for (QRVCell* vertex : inside->GetAllCells(0))
            if (QRVDistanceMin(vertex->GetOwnPoint(), *outer->GetSurface()).GetDistance() > t + Resolution)
              return false;
          return true;
        };
        for (QRVFace* inside : side) {
          bool under = false;
          for (QRVFace* outer : skins) under = under || within(inside, outer);
          if (!under) return false;
        }
        return !skins.IsEmpty();
      };
      EXPECT_TRUE((bottom && top) || sharpSide || pocket()) << "an untyped face that is no side face";
      for (QRVFace* skin : SkinsContinued(*body, face)) {
        const QRVMathPoint at = skin->GetOwnPoint();
        ADD_FAILURE() << "an untyped face goes on without a crease from the skin face at " << at.GetX()
                      << ", " << at.GetY() << ", " << at.GetZ() << ": a piece of skin that lost its type";
      }
      // A side face looks along the sheet: one thickness into the material lies no face parallel to it,
      // unless the sheet there is a strip that wide.
      if (QRVFace* across = into != 0 ? FaceAcrossTheSheet(*body, face, t, into) : nullptr;
          across && !SidesOfAStrip(*body, face, across)) {
        const QRVMathPoint at = across->GetOwnPoint();
        ADD_FAILURE() << "an untyped face lies one thickness across the material from the face at "
                      << at.GetX() << ", " << at.GetY() << ", " << at.GetZ()
                      << ": a piece of skin that lost its type";
      }
      continue;
    }
    for (QRVFace* skin : SkinsContinued(*body, face))
      if (TypeOf(skin) != TypeOf(face)) {
        const QRVMathPoint at = skin->GetOwnPoint();
        ADD_FAILURE() << "a skin face goes on without a crease into the skin face of the other type at "
                      << at.GetX() << ", " << at.GetY() << ", " << at.GetZ();
      }
    ++skinFaces;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    ASSERT_NE(linked, nullptr) << "a skin face without its linked face";
    EXPECT_NE(TypeOf(linked), TypeOf(face));
    EXPECT_NEAR(Apart(face, linked), t, Resolution);
    QRVIMapTransformation* map = nullptr;
    EXPECT_NE(maps->FindTransformation(face, map, 0), nullptr) << "a skin face without a map";
  }
  EXPECT_GE(skinFaces, 2);
  for (QRVFace* lip : lips) {
    bool faced = false;
    for (QRVFace* otherLip : lips) faced = faced || (otherLip != lip && acrossATear(lip, otherLip));
    const QRVMathPoint where = lip->GetOwnPoint();
    EXPECT_TRUE(faced) << "the side face at " << where.GetX() << ", " << where.GetY() << ", " << where.GetZ()
                       << " has no face of its label in " << other << " and no lip across a tear";
  }
}

// The flat solid lies between two parallel planes one thickness apart.
void ExpectFlat(const SheetPart& part, const QRVISpecObject_var& last) {
  QRVBody* flat = QRVStoredBody(QRVStorage(last, QRVFlatView, "result"));
  ASSERT_NE(flat, nullptr);
  QRVFace* bottom = nullptr;
  for (QRVCell* cell : flat->GetAllCells(2))
    if (TypeOf(static_cast<QRVFace*>(cell)) != QRVSmNoFaceType) {
      auto* face = static_cast<QRVFace*>(cell);
      EXPECT_TRUE(face->IsPlanar()) << "a curved skin face in the flat view";
      if (!bottom) bottom = face;
    }
  ASSERT_NE(bottom, nullptr);
  const QRVMathVector normal = bottom->GetOwnNormal(bottom->GetOwnParam());
  double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const double height = (vertex->GetOwnPoint() - QRVMathPoint()) * normal;
    low = std::min(low, height);
    high = std::max(high, height);
  }
  EXPECT_NEAR(high - low, part.Thickness(), Resolution) << "the flat view is not one flat sheet";
}

}  // namespace

SheetPart::SheetPart(double thickness) : _host(std::make_unique<QRVTestPart>()) {
  EXPECT_EQ(Parameters(*_host)->CreateSheetMetalParameters(), S_OK);
  WithThickness(thickness);
}

SheetPart::SheetPart(double thickness, const Drawing& profile, int side) : SheetPart(thickness) {
  _sketch = QRVISketchFactory_var(_host->Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Draw(_sketch, profile);
  QRVHandle<QRVVrnWallFactory> factory;
  factory.Adopt(new QRVVrnWallFactory());
  _wall = factory->CreateWall(_host->Container(), QRVISpecObject_var(_sketch.Get()), side);
  EXPECT_TRUE(_wall) << "the wall was not made";
}

QRVISpecObject_var SheetPart::Sketch(const Drawing& drawing) const {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(_host->Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Draw(sketch, drawing);
  const QRVISpecObject_var drawn(sketch.Get());
  drawn->Update();
  return drawn;
}

SheetPart& SheetPart::WithRadius(double radius) {
  EXPECT_EQ(Parameters(*_host)->SetDefaultRadius(radius), S_OK);
  return *this;
}

SheetPart& SheetPart::WithKFactor(double kFactor) { return WithOwnKFactor(kFactor); }

SheetPart& SheetPart::WithOwnKFactor(double kFactor) {
  QRVISpecObject_var parameter;
  Parameters(*_host)->GetKFactorParm(parameter);
  const QRVICkeParm_var knowledge(parameter.Get());
  EXPECT_TRUE(knowledge) << "the K factor is no parameter";
  if (knowledge)
    if (const QRVICkeRelation_var relation = knowledge->GetDrivingRelation()) relation->Deactivate();
  EXPECT_EQ(Parameters(*_host)->SetKFactor(kFactor), S_OK);
  return *this;
}

SheetPart& SheetPart::WithThickness(double thickness) {
  EXPECT_EQ(Parameters(*_host)->SetThickness(thickness), S_OK);
  return *this;
}

QRVISpecObject_var SheetPart::EdgeAt(const QRVMathPoint& point) const {
  // A feature not built yet has no result: the edge is then taken on the wall.
  QRVISpecObject_var result = QRVStorage(Last(), QRVFoldedView, "result");
  if (!QRVStoredBody(result)) result = QRVStorage(_wall, QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)) +
                                cell->GetOwnPoint().DistanceTo(point) * Resolution;
        distance < best)
      best = distance, nearest = cell;
  if (!nearest) return {};
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

QRVISpecObject_var SheetPart::Flange(const FlangeSpec& spec) {
  const QRVISpecObject_var guide = EdgeAt(spec.edge);
  const QRVISpecObject_var feature =
      QRVIZLP_Factory_var(_host->Container())->CreatePredefinedFlange(_host->Part());
  const QRVISmPredefinedFlange_var flange(feature.Get());
  EXPECT_TRUE(flange) << "the factory made no predefined flange";
  if (!flange || !guide) return feature;
  flange->SetType(spec.type);
  flange->AddGuide(guide);
  flange->SetLength(spec.leg);
  flange->SetAngle(spec.angle);
  flange->SetOrientation(spec.side);
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  EXPECT_EQ(flange->CreatePredefinedProfile(profile, edgeCode, lengthCode), S_OK);
  return feature;
}

QRVISpecObject_var SheetPart::FlatBend(const FlatBendSpec& spec) {
  _host->Views()->SetCurrentView(spec.drawnFlat ? QRVFlatView : QRVFoldedView);
  const QRVISpecObject_var axis =
      Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine({spec.at, 0}, {spec.at, spec.length}); });
  const QRVISpecObject_var fixed = Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({2, 2}); });
  const QRVISpecObject_var feature = QRVIZLP_Factory_var(_host->Container())->CreateFlatBend(Last());
  _host->Views()->SetCurrentView(QRVFoldedView);
  const QRVISmFlatBend_var bend(feature.Get());
  EXPECT_TRUE(bend) << "the factory made no flat bend";
  if (!bend) return feature;
  EXPECT_EQ(bend->SetAxis(axis, 0), S_OK);
  EXPECT_EQ(bend->SetFixedPoint(fixed), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  EXPECT_EQ(angles.Size(), 1);
  EXPECT_EQ(orientations.Size(), 1);
  if (angles.Size() != 1 || orientations.Size() != 1) return feature;
  // A flat bend stores its opening angle: half a turn less the turn it folds by.
  QRVIParmAsStored_var(angles[1].Get())->ValuateStored(180 - spec.turn * 180 / std::numbers::pi);
  QRVIParmAsStored_var(orientations[1].Get())->ValuateStored(spec.side);
  return feature;
}

SheetPart& SheetPart::Redraw(const Drawing& profile) {
  Draw(_sketch, profile);
  if (_wall) _wall->SetUpToDate(0);
  return *this;
}

std::string SheetPart::Update() {
  const std::string error = _host->Update();
  EXPECT_EQ(error, "");
  return error;
}

QRVISpecObject_var SheetPart::Last() const {
  QRVISpecObject_var last = _wall;
  const QRVListValQRVISpecObject_var features =
      QRVIDescendants_var(_host->MainBody().Get())->GetDirectChildren("QRVIZLPBaseComponent");
  if (!features.IsEmpty()) last = features[features.Size()];
  return last;
}

double SheetPart::Thickness() const {
  double thickness = 0;
  QRVSmSMParameters(_host->Part()).GetThickness(thickness);
  return thickness;
}

QRVBody* SheetPart::Result(const char* view) const {
  return QRVStoredBody(QRVStorage(Last(), view, "result"));
}
QRVBody* SheetPart::Folded() const { return Result(QRVFoldedView); }
QRVBody* SheetPart::Flat() const { return Result(QRVFlatView); }

QRVFace* NearestFace(const QRVBody& body, const QRVMathPoint& point) {
  QRVFace* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body.GetAllCells(2))
    if (const double distance =
            QRVDistanceMin(point, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance() +
            cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
        distance < best)
      best = distance, nearest = static_cast<QRVFace*>(cell);
  return nearest;
}

QRVISpecObject_var FaceFeatureNear(const QRVISpecObject_var& feature, const char* view,
                                   const QRVMathPoint& point) {
  const QRVISpecObject_var result = QRVStorage(feature.Get(), view, "result");
  const QRVBody* body = QRVStoredBody(result.Get());
  QRVFace* nearest = body ? NearestFace(*body, point) : nullptr;
  if (!nearest) return {};
  const QRVIFeaturize_var featurize(QRVBRepDecode(nearest, result.Get()).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

QRVFace* SheetPart::FaceAt(const char* view, const QRVMathPoint& point) const {
  QRVBody* body = Result(view);
  return body ? NearestFace(*body, point) : nullptr;
}

SheetPart Plate(const PlateSize& size) {
  return SheetPart(size.thickness, [&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {size.length, 0}, {size.length, size.width}, {0, size.width}});
  });
}

void StoreAtLevel(const QRVISpecObject_var& feature, short level) {
  QRVSoftwareConfiguration_var kept;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), kept);
  if (!kept) {
    kept = QRVMake<QRVSoftwareConfiguration>();
    ASSERT_EQ(QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), kept.Get()), S_OK);
  }
  kept->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
}

SheetPart::Drawing RoundedRectangle(double a, double b, double r) {
  return [=](QRVI2DWFFactory& draw) { QRVDrawRoundedRectangle(draw, a, b, r); };
}

void DrawPolygon(QRVI2DWFFactory& draw, std::initializer_list<QRVMathPoint2D> points) {
  QRVList<QRVI2DElement_var> corners;
  for (const QRVMathPoint2D& point : points) corners.Append(draw.CreatePoint(point));
  for (int position = 1; position <= corners.Size(); ++position)
    draw.CreateLine(corners[position], corners[position % corners.Size() + 1]);
}

void ExpectSoundSheet(const SheetPart& part) { ExpectSoundSheet(part, part.Last()); }

void ExpectSoundSheet(const SheetPart& part, const QRVISpecObject_var& last) {
  ASSERT_TRUE(last);
  ExpectSoundView(part, last, QRVFoldedView, QRVFlatView);
  ExpectSoundView(part, last, QRVFlatView, QRVFoldedView);
  ExpectFlat(part, last);
}

void ExpectVolume(const QRVBody* body, double volume, const char* what) {
  ASSERT_NE(body, nullptr) << what;
  EXPECT_NEAR(QRVBodyVolume(*body), volume, 1e-6 * std::fabs(volume)) << what;
}
