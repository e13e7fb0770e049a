/*
 * Builds a plate of 100 by 60 with a cylindrical bend along each of the two edges that meet at
 * (100, 0, 0), and a flat leg on each bend if asked. The pieces are made apart, assembled into one
 * skin and thickened into a solid; after each of these steps the faces are matched to their roles,
 * and the edges and corner they share are looked up. The drawn skin is the outer side, and the
 * thickness goes towards the bend axes. A failed step returns what was made so far, so a caller
 * has to look at the later members before using them.
 */
#include "CornerBendSkins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"

namespace {

// The limits are in the surface's own parameters: for a cylinder the angle first, then the length
// along the axis. The result may be null, which MakeCornerBendSkins checks once the pieces are
// made.
QRVBody* Skin(QRVGeoFactory& factory, QRVSurface* surface, const QRVSurLimits& limits) {
  QRVTopData quiet;
  std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(&factory, &quiet, surface, &limits));
  face->Run();
  return face->GetResult();
}

QRVBody* BodyOf(QRVGeoFactory& factory, const std::vector<QRVFace*>& faces) {
  QRVBody* body = factory.CreateBody();
  QRVShell* shell = body->CreateShell();
  for (QRVFace* face : faces) shell->AddCell(*face, 1);
  body->AddDomain(*shell);
  return body;
}

// Compares cells by identity, not position: two edges that merely coincide in space are not
// common. This is why the pieces must be assembled first.
QRVEdge* CommonEdge(QRVFace* a, QRVFace* b) {
  const QRVList<QRVCell*> edges = b->GetAllCells(1);
  for (QRVCell* edge : a->GetAllCells(1))
    if (std::find(edges.begin(), edges.end(), edge) != edges.end()) return static_cast<QRVEdge*>(edge);
  return nullptr;
}

QRVVertex* CommonVertex(QRVEdge* a, QRVEdge* b) {
  for (int side : {QRVEdge::Start, QRVEdge::End})
    for (int other : {QRVEdge::Start, QRVEdge::End})
      if (a->GetVertex(side) == b->GetVertex(other)) return a->GetVertex(side);
  return nullptr;
}

// Expects the faces as plate, first bend, second bend, then both legs or none. A missing face
// among the first three gives empty cells without a test failure; a bend apart from the plate
// gives empty cells with one. If only the corner is missing, the other cells stay filled.
CornerCells Cells(QRVGeoFactory& factory, QRVBody* skin, const std::vector<QRVFace*>& faces) {
  CornerCells cells;
  if (faces.size() < 3 || !faces[0] || !faces[1] || !faces[2]) return cells;
  cells.skin = skin, cells.plate = faces[0], cells.bend1 = faces[1], cells.bend2 = faces[2];
  if (faces.size() == 5) cells.leg1 = faces[3], cells.leg2 = faces[4];
  cells.edge1 = CommonEdge(cells.plate, cells.bend1);
  cells.edge2 = CommonEdge(cells.plate, cells.bend2);
  if (!cells.edge1 || !cells.edge2) {
    ADD_FAILURE() << "a bend is not joined to the plate";
    return CornerCells{};
  }
  cells.corner = CommonVertex(cells.edge1, cells.edge2);
  if (!cells.corner) ADD_FAILURE() << "the edges along the plate do not meet at the corner";
  cells.bend1Skin = BodyOf(factory, {cells.bend1});
  cells.bend2Skin = BodyOf(factory, {cells.bend2});
  // Without a leg, the wall is the very same body as the bend's skin, not a second one.
  cells.wall1Skin = cells.leg1 ? BodyOf(factory, {cells.bend1, cells.leg1}) : cells.bend1Skin;
  cells.wall2Skin = cells.leg2 ? BodyOf(factory, {cells.bend2, cells.leg2}) : cells.bend2Skin;
  return cells;
}

}  // namespace

CornerBendSkins MakeCornerBendSkins(QRVGeoFactory& factory, const CornerBendOptions& options) {
  CornerBendSkins made;
  made.options = options;
  const double t = options.thickness, r = options.radius + t, phi = options.angle;
  const double up = options.up ? 1 : -1;
  made.outerRadius = r;
  // The neutral fibre's arc: a radius of 3, a thickness of 2, a K factor of 0.5 and a right angle
  // give (3 + 1) * pi / 2, about 6.28, while the drawn radius is 5.
  made.bendAllowance = (options.radius + options.kFactor * t) * phi;

  // Each cylinder runs from the plate's edge (angle 0, where its normal is +z) to the bend's end.
  QRVBody* plate =
      Skin(factory,
           factory.CreatePlane(QRVMathPlane(QRVMathPoint(), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0))),
           QRVSurLimits(0, 100, 0, 60));
  // The first direction points from the axis back to the plate, so angle 0 lies at height up * r -
  // up * r = 0, on the edge y = 0. With r = 5, turned up, a right angle ends at y = -5, z = 5.
  const QRVMathAxis axis1(QRVMathPoint(0, 0, up * r), QRVMathVector(0, 0, -up), QRVMathVector(0, -1, 0),
                          QRVMathVector(1, 0, 0));
  QRVBody* bend1 = Skin(factory, factory.CreateCylinder(axis1, r, 0, 100 + options.prolongation, 0, phi),
                        QRVSurLimits(0, phi, 0, 100 + options.prolongation));
  const QRVMathAxis axis2(QRVMathPoint(100, 0, up * r), QRVMathVector(0, 0, -up), QRVMathVector(1, 0, 0),
                          QRVMathVector(0, 1, 0));
  // This axis starts at the corner and runs away from it, so the prolongation extends the low end;
  // the first bend reaches the corner at its high end, 100.
  QRVBody* bend2 = Skin(factory, factory.CreateCylinder(axis2, r, -options.prolongation, 60, 0, phi),
                        QRVSurLimits(0, phi, -options.prolongation, 60));
  QRVListPtrQRVBody pieces{plate, bend1, bend2};
  // Each leg is tangent to its bend's end, its normal there the bend's.
  const bool legs = options.leg > 0;
  if (legs)
    for (const QRVMathAxis* axis : {&axis1, &axis2}) {
      const QRVMathVector first(axis->GetFirstDirection()), second(axis->GetSecondDirection());
      // The radial direction at the bend's end, and below it the tangent there. For the first bend
      // at a right angle they are (0, -1, 0) and (0, 0, up), so the leg stands upright.
      const QRVMathVector across = std::cos(phi) * first + std::sin(phi) * second;
      const QRVMathVector leaving = -std::sin(phi) * first + std::cos(phi) * second;
      // The same range along the axis as the bend's, so that leg and bend share the whole edge
      // between them.
      const double low = axis == &axis1 ? 0 : -options.prolongation;
      const double high = axis == &axis1 ? 100 + options.prolongation : 60;
      const QRVMathPlane carrier(axis->GetOrigin() + r * across, leaving,
                                 QRVMathVector(axis->GetThirdDirection()));
      pieces.Append(Skin(factory, factory.CreatePlane(carrier), QRVSurLimits(0, options.leg, low, high)));
    }
  for (QRVBody* piece : pieces)
    if (!piece) {
      ADD_FAILURE() << "a face of the skin cannot be made";
      return made;
    }
  std::vector<QRVMathBox> boxes;
  // Taken before assembly, while each body still is one known piece.
  for (QRVBody* piece : pieces) boxes.push_back(piece->GetAllCells(2)[1]->GetBoundingBox());
  QRVTopData quiet;
  std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(&factory, &quiet, pieces));
  assemble->Run();
  QRVBody* skin = assemble->GetResult();
  if (!skin || skin->GetCellCount(2) != pieces.Size()) {
    ADD_FAILURE() << "the plate and the bends do not join into one skin";
    return made;
  }
  // The plate, the bends, the legs, in the order of the pieces: each face of the skin is the piece it was
  // made from, whose box it keeps (a leg of a shallow bend reaches as far along x as the first bend does,
  // so no one coordinate tells the walls apart).
  std::vector<QRVFace*> drawn(legs ? 5 : 3, nullptr);
  for (QRVCell* cell : skin->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathBox box = face->GetBoundingBox();
    std::size_t piece = 0;
    double nearest = QRVMathInfinite;
    // The distance between the low corners plus that between the high corners; the piece with the
    // smallest sum wins.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const double apart =
          box.GetLow().DistanceTo(boxes[i].GetLow()) + box.GetHigh().DistanceTo(boxes[i].GetHigh());
      if (apart < nearest) nearest = apart, piece = i;
    }
    // There are as many faces as pieces, so if no piece is taken twice, each one has its face when
    // the loop ends.
    if (drawn[piece]) {
      ADD_FAILURE() << "two faces of the skin stand where one piece was";
      return made;
    }
    drawn[piece] = face;
    EXPECT_EQ(QRVSmExtractTools::SetFaceType(face, made.OuterType()), S_OK);
  }
  made.drawn = Cells(factory, skin, drawn);
  // The corner is null after each way in which Cells can fail, so this one test covers them.
  if (!made.drawn.corner) return made;

  // Across the material: along the skin's normals when turned up, against them when turned down.
  made.sheet = ThickenSkin(factory, *skin, drawn, up * t, made.OuterType(), options.maps);
  if (!made.sheet.solid) return made;
  // The near skin has the drawn radius and the far one lies t closer to the axes, at
  // options.radius. Cells relies on both face lists keeping the order of drawn.
  made.outer = Cells(factory, made.sheet.nearSkin, made.sheet.near);
  made.inner = Cells(factory, made.sheet.farSkin, made.sheet.far);
  made.plateSupports.Append(made.outer.plate);
  return made;
}

// The ratio divides the edge's parameter range, not its length, so 0.5 is the middle only where
// the curve runs evenly.
QRVMathPoint PointOn(QRVEdge& edge, double ratio) {
  QRVCrvParam at;
  at.SetParam(ratio, edge.GetParamRange());
  return edge.GetEdgeCurve()->GetCurve()->Eval(at);
}
