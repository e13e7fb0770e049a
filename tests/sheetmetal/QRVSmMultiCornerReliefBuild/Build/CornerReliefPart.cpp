/*
 * Builds a 100 x 60 plate with flanges on chosen edges, adds multi corner reliefs to it and
 * measures how much material they take away. The constructor records the flat and folded volumes
 * once the flanges stand, and later measurements are differences from these two numbers. The
 * remaining methods hand out the inputs a relief needs, such as bend faces and points, and check
 * that the result is still one sheet.
 */
#include "CornerReliefPart.h"

#include <limits>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVISmParameter.h"
#include "QRVSelections.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

// These points pick the edge to flange and later find its bend again, so they must follow the
// plate size given in the constructor: East is x = 100 at half of the width 60.
QRVMathPoint Middle(Edge edge) {
  switch (edge) {
    case Edge::East:
      return {100, 30, 0};
    case Edge::North:
      return {50, 60, 0};
    case Edge::West:
      return {0, 30, 0};
    case Edge::South:
      return {50, 0, 0};
  }
  return {};
}

// A missing body counts as zero volume, so in a difference it shows up as everything removed.
double Volume(const QRVBody* body) { return body ? QRVBodyVolume(*body) : 0; }

}  // namespace

CornerReliefPart::CornerReliefPart(const std::vector<Edge>& flanged) : _sheet(Plate({100, 60, Thickness})) {
  _sheet.WithRadius(Radius);
  _sheet.Update();
  for (const Edge edge : flanged) {
    _flanges[int(edge)] = _sheet.Flange({.edge = Middle(edge), .leg = Leg});
    _sheet.Update();
  }
  // The baseline must be taken after the last flange is updated and before any relief exists.
  _flat = Volume(_sheet.Flat());
  _folded = Volume(_sheet.Folded());
}

QRVISpecObject_var CornerReliefPart::FlangeOn(Edge edge) const { return _flanges[int(edge)]; }

CornerBends CornerReliefPart::Bends() const {
  double k = 0;
  QRVISmParameter_var(_sheet.Host().Part().Get())->GetKFactor(k);
  return {k};
}

QRVISmMultiCornerRelief_var CornerReliefPart::AddRelief(const char* view) {
  QRVTestPart& host = _sheet.Host();
  // The relief is created with the requested view current, but inserted with the folded view
  // current again; the view is put back before the early return, so a failure doesn't leave it
  // switched.
  host.Views()->SetCurrentView(view);
  QRVSmMultiCornerReliefFactory factory(_sheet.Last(), QRVIContainer_var(host.Container()));
  QRVISpecObject_var relief;
  const HRESULT made = factory.CreateMultiCornerRelief(relief);
  host.Views()->SetCurrentView(QRVFoldedView);
  EXPECT_EQ(made, S_OK) << "the multi corner relief was not made";
  if (FAILED(made)) return nullptr;
  EXPECT_EQ(factory.InsertionFeature(QRVIContainer_var(host.Container()), relief), S_OK);
  factory.SetActivityBidouille(relief);
  return QRVISmMultiCornerRelief_var(relief.Get());
}

Removed CornerReliefPart::Measure() const {
  return {_flat - Volume(_sheet.Flat()), _folded - Volume(_sheet.Folded())};
}

Removed CornerReliefPart::MeasureBefore(const QRVISmMultiCornerRelief_var& feature) const {
  // Starts from the whole baseline and subtracts the relief's input in each view; without a
  // feature or an input body the full volume remains.
  Removed removed{_flat, _folded};
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    QRVISpecObject_var input, other;
    if (feature) feature->GetInputFeatures(view, input, other);
    const double volume = Volume(QRVStoredBody(input.Get()));
    (QRVString(view) == QRVString(QRVFlatView) ? removed.flat : removed.folded) -= volume;
  }
  return removed;
}

// The bend's faces are the flange's only cylinders, one of each radius.
QRVISpecObject_var CornerReliefPart::BendFace(Edge edge, bool inner) const {
  const QRVISpecObject_var result = QRVStorage(FlangeOn(edge).Get(), QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result.Get());
  if (!body) return nullptr;
  const QRVMathPoint middle = Middle(edge);
  const double radius = inner ? Radius : Radius + Thickness;
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(2)) {
    const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface());
    // Radius alone can match the bends of several flanges in one body, so the closest to the
    // edge's middle wins.
    if (!cylinder || std::fabs(cylinder->GetRadius() - radius) > 1e-6) continue;
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(middle, middle));
        distance < best)
      best = distance, nearest = cell;
  }
  if (!nearest) return nullptr;
  const QRVIFeaturize_var access(QRVBRepDecode(nearest, result.Get()).Get());
  return access ? access->Featurize(MfSelectingFeatureSupport | MfPermanentBody) : nullptr;
}

QRVISpecObject_var CornerReliefPart::Point(const QRVMathPoint& at) const {
  QRVISpecObject_var point = QRVIJWDFactory_var(_sheet.Host().Container())->CreatePoint(at);
  if (point) point->Update();
  return point;
}

void ExpectOneSoundSheet(CornerReliefPart& part) {
  ExpectSoundSheet(part.Sheet());
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    // The assertion leaves only this function, so callers carry on after a missing body.
    const QRVBody* body = part.Sheet().Result(view);
    ASSERT_NE(body, nullptr) << view;
    EXPECT_EQ(body->GetDomainCount(), 1) << view;
  }
}
