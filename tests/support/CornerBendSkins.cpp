#include "CornerBendSkins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVSmExtractTools.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"

namespace {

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

CornerCells Cells(QRVGeoFactory& factory, QRVBody* skin, QRVFace* plate, QRVFace* bend1, QRVFace* bend2) {
  CornerCells cells;
  if (!plate || !bend1 || !bend2) return cells;
  cells.skin = skin, cells.plate = plate, cells.bend1 = bend1, cells.bend2 = bend2;
  cells.edge1 = CommonEdge(plate, bend1);
  cells.edge2 = CommonEdge(plate, bend2);
  if (!cells.edge1 || !cells.edge2) {
    ADD_FAILURE() << "a bend is not joined to the plate";
    return CornerCells{};
  }
  cells.corner = CommonVertex(cells.edge1, cells.edge2);
  if (!cells.corner) ADD_FAILURE() << "the edges along the plate do not meet at the corner";
  cells.bend1Skin = BodyOf(factory, {bend1});
  cells.bend2Skin = BodyOf(factory, {bend2});
  return cells;
}

}  // namespace

CornerBendSkins MakeCornerBendSkins(QRVGeoFactory& factory, const CornerBendOptions& options) {
  CornerBendSkins made;
  made.options = options;
  const double t = options.thickness, r = options.radius + t, phi = options.angle;
  const double up = options.up ? 1 : -1;
  made.outerRadius = r;
  made.bendAllowance = (options.radius + options.kFactor * t) * phi;

  // Each cylinder runs from the plate's edge (angle 0, where its normal is +z) to the bend's end.
  QRVBody* plate =
      Skin(factory,
           factory.CreatePlane(QRVMathPlane(QRVMathPoint(), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0))),
           QRVSurLimits(0, 100, 0, 60));
  const QRVMathAxis axis1(QRVMathPoint(0, 0, up * r), QRVMathVector(0, 0, -up), QRVMathVector(0, -1, 0),
                          QRVMathVector(1, 0, 0));
  QRVBody* bend1 = Skin(factory, factory.CreateCylinder(axis1, r, 0, 100 + options.prolongation, 0, phi),
                        QRVSurLimits(0, phi, 0, 100 + options.prolongation));
  const QRVMathAxis axis2(QRVMathPoint(100, 0, up * r), QRVMathVector(0, 0, -up), QRVMathVector(1, 0, 0),
                          QRVMathVector(0, 1, 0));
  QRVBody* bend2 = Skin(factory, factory.CreateCylinder(axis2, r, -options.prolongation, 60, 0, phi),
                        QRVSurLimits(0, phi, -options.prolongation, 60));
  if (!plate || !bend1 || !bend2) {
    ADD_FAILURE() << "a face of the skin cannot be made";
    return made;
  }
  QRVTopData quiet;
  std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(&factory, &quiet, {plate, bend1, bend2}));
  assemble->Run();
  QRVBody* skin = assemble->GetResult();
  if (!skin || skin->GetCellCount(2) != 3) {
    ADD_FAILURE() << "the plate and the bends do not join into one skin";
    return made;
  }
  QRVFace *drawnPlate = nullptr, *drawnBend1 = nullptr, *drawnBend2 = nullptr;
  for (QRVCell* cell : skin->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathBox box = face->GetBoundingBox();
    if (box.GetHigh().GetX() > 100 + options.prolongation / 2)
      drawnBend1 = face;
    else if (box.GetLow().GetY() < -options.prolongation / 2)
      drawnBend2 = face;
    else
      drawnPlate = face;
    EXPECT_EQ(QRVSmExtractTools::SetFaceType(face, made.OuterType()), S_OK);
  }
  made.drawn = Cells(factory, skin, drawnPlate, drawnBend1, drawnBend2);
  if (!made.drawn.corner) return made;

  // Across the material: along the skin's normals when turned up, against them when turned down.
  made.sheet = ThickenSkin(factory, *skin, {drawnPlate, drawnBend1, drawnBend2}, up * t, made.OuterType(),
                           options.maps);
  if (!made.sheet.solid) return made;
  made.outer =
      Cells(factory, made.sheet.nearSkin, made.sheet.near[0], made.sheet.near[1], made.sheet.near[2]);
  made.inner = Cells(factory, made.sheet.farSkin, made.sheet.far[0], made.sheet.far[1], made.sheet.far[2]);
  made.plateSupports.Append(made.outer.plate);
  return made;
}
