// Rounded corners of radius 10 added to real parts through the feature factory, on thickness edges
// picked by a point in the view where the corner is defined.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISmCorner.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"

// What a corner of radius r takes from a convex corner, or adds to a concave one, at t = 2.
constexpr double CornerVolume(double r) { return r * r * (1 - std::numbers::pi / 4) * 2; }

// The selection of the edge of the view's result of the last feature nearest the point.
inline QRVISpecObject_var EdgeIn(const SheetPart& part, const char* view, const QRVMathPoint& point) {
  const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = cell;
  if (!nearest) return {};
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

// A rounded corner of radius 10 after the last feature, defined in the view, on the thickness edges
// whose middles are the points of that view.
inline QRVISmCorner_var RoundCorners(SheetPart& part, const char* view,
                                     std::initializer_list<QRVMathPoint> edges) {
  QRVListValQRVISpecObject_var picked;
  for (const QRVMathPoint& point : edges) picked.Append(EdgeIn(part, view, point));
  part.Host().Views()->SetCurrentView(view);
  const QRVISmCorner_var corner(
      QRVIZLP_Factory_var(part.Host().Container())->CreateCorner(part.Last()).Get());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_TRUE(corner);
  if (!corner) return corner;
  for (const QRVISpecObject_var& edge : picked) EXPECT_EQ(corner->AddEdge(edge), S_OK);
  EXPECT_EQ(corner->SetRadius(10), S_OK);
  return corner;
}

// The faces of the body on cylinders of the radius.
inline QRVListPtrQRVCell RoundFaces(QRVBody* body, double radius) {
  QRVListPtrQRVCell faces;
  for (QRVCell* cell : body->GetAllCells(2))
    if (auto* cylinder = dynamic_cast<QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface());
        cylinder && std::abs(cylinder->GetRadius() - radius) < 1e-6)
      faces.Append(cell);
  return faces;
}
