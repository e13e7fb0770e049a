// Chamfers on real parts: a plate, an L plate and the bracket, chamfered through the feature factory and
// built by the update in both views.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVISmChamfer.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"

namespace chamfer_test {

constexpr double Thickness = 2;

inline SheetPart LPlate() {
  return SheetPart(Thickness, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
}

// The bracket: a plate of 100 x 50 with a flange of leg 30 on its edge x = 100.
inline SheetPart Bracket() {
  SheetPart part = Plate({100, 50, Thickness});
  part.WithRadius(4);
  part.Update();
  EXPECT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  part.Update();
  return part;
}

// The edge of the view's result of the last feature nearest the point, as a selection on that result.
inline QRVISpecObject_var EdgeIn(const SheetPart& part, const char* view, const QRVMathPoint& point) {
  // A feature not built yet has no result: the edge is then taken on the wall.
  QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  if (!QRVStoredBody(result)) result = QRVStorage(part.Wall(), view, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)) +
                                cell->GetOwnPoint().DistanceTo(point) * 1e-3;
        distance < best)
      best = distance, nearest = cell;
  if (!nearest) return {};
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

struct ChamferSpec {
  std::vector<QRVMathPoint> edges;
  int type = 1;
  double first = 1;
  // The second length (type 0) or the angle (type 1); none keeps the new feature's value.
  double second = std::numeric_limits<double>::quiet_NaN();
  bool reverse = false;
  const char* view = QRVFoldedView;
};

// A chamfer made by the feature factory in the view, on the edges of that view nearest the points.
inline QRVISpecObject_var AddChamfer(SheetPart& part, const ChamferSpec& spec) {
  part.Host().Views()->SetCurrentView(spec.view);
  std::vector<QRVISpecObject_var> edges;
  for (const QRVMathPoint& point : spec.edges) edges.push_back(EdgeIn(part, spec.view, point));
  const QRVISpecObject_var feature = QRVIZLP_Factory_var(part.Host().Container())->CreateChamfer(part.Last());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVISmChamfer_var chamfer(feature.Get());
  EXPECT_TRUE(chamfer) << "the factory made no chamfer";
  if (!chamfer) return feature;
  for (const QRVISpecObject_var& edge : edges) {
    EXPECT_TRUE(edge);
    EXPECT_EQ(chamfer->AddEdge(edge), S_OK);
  }
  if (!std::isnan(spec.second)) {
    EXPECT_EQ(chamfer->SetType(spec.type), S_OK);
    const HRESULT set = spec.type == 0 ? chamfer->SetLengths(spec.first, spec.second)
                                       : chamfer->SetLengthAndAngle(spec.first, spec.second);
    EXPECT_EQ(set, S_OK);
  }
  if (spec.reverse) {
    EXPECT_EQ(chamfer->SetReverse(1), S_OK);
  }
  return feature;
}

// Whether a face of the body has vertices at each of the points, in plan (z ignored) or in space.
inline bool HasFaceThrough(const QRVBody* body, const std::vector<QRVMathPoint>& points, bool inPlan) {
  constexpr double tolerance = 1e-3;
  for (QRVCell* cell : body->GetAllCells(2)) {
    const QRVListPtrQRVCell vertices = cell->GetAllCells(0);
    bool all = true;
    for (const QRVMathPoint& point : points) {
      bool found = false;
      for (QRVCell* vertex : vertices) {
        const QRVMathPoint at = vertex->GetOwnPoint();
        const double dz = inPlan ? 0 : at.GetZ() - point.GetZ();
        if (std::hypot(at.GetX() - point.GetX(), at.GetY() - point.GetY(), dz) < tolerance) found = true;
      }
      all = all && found;
    }
    if (all) return true;
  }
  return false;
}

// The update's error, which must name the keys in order, and mark each of the chamfer's edges sick.
inline void ExpectUpdateFails(SheetPart& part, const QRVISpecObject_var& feature,
                              const std::vector<std::string>& keys) {
  const std::string failure = part.Host().Update();
  size_t at = 0;
  for (const std::string& key : keys) {
    const size_t found = failure.find(key, at);
    EXPECT_NE(found, std::string::npos) << key << " after " << at << " in: " << failure;
    at = found == std::string::npos ? at : found + key.size();
  }
  if (keys.size() > 1) {
    EXPECT_NE(failure.find('\n'), std::string::npos) << failure;
  }
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(feature.Get())->GetUpdateError();
  ASSERT_TRUE(error) << "the chamfer keeps no update error";
  QRVListValQRVISpecObject_var edges;
  QRVISmChamfer_var(feature.Get())->GetEdges(edges);
  for (const QRVISpecObject_var& edge : edges) EXPECT_GT(error->SearchSickFeature(edge.Get()), 0);
}

}  // namespace chamfer_test
