/*
 * Builds the sheets and rounded corners that the tests on real parts share, and reads messages and
 * cell counts back. AddCorner finds its edges through EdgeIn, which searches the stored result of
 * the part's last feature, so the part must be updated before a corner is added. Neither the
 * corner nor the bracket's flange is built here: the caller updates the part afterwards.
 */
#include "CornerFixture.h"

#include <limits>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"

SheetPart LPlate() {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
  part.WithRadius(4);
  return part;
}

SheetPart Bracket(double thickness) {
  SheetPart part = Plate({100, 50, thickness});
  part.WithRadius(4);
  // Builds the plate first, so that the flange's edge is asked for on a sheet that exists.
  part.Update();
  part.Flange({.edge = {100, 25, 0}, .leg = 30});
  return part;
}

QRVISpecObject_var EdgeIn(const SheetPart& part, const char* view, const QRVMathPoint& point) {
  const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  // The distance to the box decides, and a thousandth of the distance to the edge's own point
  // breaks ties. For (100, 0, 1) on the plate of thickness 2, the thickness edge scores at most
  // 0.001, while the skin edges, 1 away, score at least 1.
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)) +
                                cell->GetOwnPoint().DistanceTo(point) * 1e-3;
        distance < best)
      best = distance, nearest = cell;
  if (!nearest) return {};
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

QRVISmCorner_var AddCorner(SheetPart& part, const std::vector<QRVMathPoint>& edges, double radius,
                           const char* view) {
  // Edges are picked before the factory adds the corner, while the last feature is still the one
  // with a result.
  QRVListValQRVISpecObject_var picked;
  for (const QRVMathPoint& point : edges) picked.Append(EdgeIn(part, view, point));
  // The corner is defined in the view that is current when it is created; the folded view is set
  // again before any early return.
  part.Host().Views()->SetCurrentView(view);
  const QRVISmCorner_var corner(
      QRVIZLP_Factory_var(part.Host().Container())->CreateCorner(part.Last()).Get());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_TRUE(corner) << "the factory made no rounded corner";
  if (!corner) return corner;
  for (const QRVISpecObject_var& edge : picked) {
    EXPECT_TRUE(edge) << "no edge picked";
    EXPECT_EQ(corner->AddEdge(edge), S_OK);
  }
  // A radius of 0 leaves the corner with the one it was created with.
  if (radius > 0) {
    EXPECT_EQ(corner->SetRadius(radius), S_OK);
  }
  return corner;
}

std::string MessageOf(const char* key) {
  const std::string name(key);
  // Any key without this prefix is looked up in the input catalogue. Placeholders such as /p1 stay
  // unfilled in the text.
  if (name.starts_with("QRVBendoraInternalError"))
    return QRVMake<QRVBendoraInternalError>(key, "QRVBendoraInternalError")->GetNLSMessage().Std();
  return QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError")->GetNLSMessage().Std();
}

// A null body counts as 0, the same as an empty one.
int FaceCount(const QRVBody* body) { return body ? body->GetAllCells(2).Size() : 0; }
int LumpCount(const QRVBody* body) { return body ? body->GetDomainCount() : 0; }
