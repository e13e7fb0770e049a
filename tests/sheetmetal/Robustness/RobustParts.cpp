/*
 * Adds features to a sheet part under test and reads back what the updates made of them. A helper
 * that needs cells finds them by a point on the stored result of the last feature, makes the new
 * feature through a factory, and then hands it its inputs. The Add helpers do not update the part
 * themselves, so a caller updates it before picking on the new feature or measuring it. A refused
 * creation or input is recorded as a test failure or shows as a null return, while stored update
 * errors and volumes let a test judge a build that was meant to fail.
 */
#include "RobustParts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmHopper.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMfErrUpdate.h"
#include "QRVMsgCatalog.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnNestingFactory.h"

namespace {

constexpr int TwoLengths = 0;

QRVIZLP_Factory_var FactoryOf(const SheetPart& part) { return QRVIZLP_Factory_var(part.Host().Container()); }

// Makes the view current for the creation, and the folded view again afterwards.
class InView {
 public:
  // The part is held by reference, so it must outlive the guard.
  InView(const SheetPart& part, const char* view) : _part(part) {
    _part.Host().Views()->SetCurrentView(view);
  }
  // Puts back the folded view whatever view was current before, also when the scope is left early;
  // guards therefore do not nest.
  ~InView() { _part.Host().Views()->SetCurrentView(QRVFoldedView); }

 private:
  const SheetPart& _part;
};

// Gives back both the body and the storage it came from, since a cell can be turned into a
// selection only together with that result. The storage is set even when there is no body.
QRVBody* ResultBody(const QRVISpecObject_var& feature, const char* view, QRVISpecObject_var& result) {
  result = QRVStorage(feature, view, "result");
  return QRVStoredBody(result);
}

// Null in two cases: no cell was found, or the decoded cell offers no way to be made into a
// feature.
QRVISpecObject_var Featurized(QRVCell* cell, const QRVISpecObject_var& result) {
  if (!cell) return {};
  const QRVIFeaturize_var access(QRVBRepDecode(cell, result).Get());
  return access ? access->Featurize() : QRVISpecObject_var();
}

QRVISpecObject_var PointSketch(const SheetPart& part, const QRVMathPoint2D& at) {
  return part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint(at); });
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves this function alone, so the
// caller still returns the feature it made.
void SetFoldUnfoldFaces(const QRVISpecObject_var& made, const QRVISpecObject_var& feature,
                        const QRVMathPoint& reference, std::initializer_list<QRVMathPoint> faces) {
  const QRVISmFoldUnfold_var foldUnfold(made.Get());
  ASSERT_TRUE(foldUnfold);
  EXPECT_EQ(foldUnfold->SetReference(PickFace(feature, reference)), S_OK);
  for (const QRVMathPoint& point : faces) {
    // Each face gets a fresh handle for the angle the call gives back; the angle is not passed on.
    QRVISpecObject_var angle;
    EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(PickFace(feature, point), angle), S_OK);
  }
}

}  // namespace

SheetPart Bracket() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  // The plate is built first, so that the flange finds its edge at x = 100; (100, 25, 0) is the
  // middle of that edge, half way along the width of 50.
  part.Update();
  part.Flange({.edge = {100, 25, 0}, .leg = 30});
  part.Update();
  return part;
}

QRVISpecObject_var Pick(const QRVISpecObject_var& feature, int dimension, const QRVMathPoint& point,
                        const char* view) {
  QRVISpecObject_var result;
  QRVBody* body = ResultBody(feature, view, result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  // The distance to the box decides, and a thousandth of the distance to the cell's own point
  // separates cells whose boxes both hold the point. With own points 10 and 30 away, such cells
  // score 0.01 and 0.03, and the first wins. On an exact tie the cell met first stays. With no
  // cell of the dimension, the selection is null.
  for (QRVCell* cell : body->GetAllCells(dimension))
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)) +
                                cell->GetOwnPoint().DistanceTo(point) * 1e-3;
        distance < best)
      best = distance, nearest = cell;
  return Featurized(nearest, result);
}

QRVISpecObject_var PickFace(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
  QRVISpecObject_var result;
  QRVBody* body = ResultBody(feature, QRVFoldedView, result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  // Neither distance is enough alone. The surface runs on past the face, so two coplanar faces
  // both score 0 on it and the box tells them apart: one whose box is 20 away scores 20. The box
  // of a bent or tilted face also holds points well off the face, which the surface distance rules
  // out. The cast relies on cells of dimension 2 being faces.
  for (QRVCell* cell : body->GetAllCells(2))
    if (const double distance =
            QRVDistanceMin(point, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance() +
            cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
        distance < best)
      best = distance, nearest = cell;
  return Featurized(nearest, result);
}

QRVISpecObject_var AddHole(SheetPart& part, const QRVMathPoint2D& centre, double diameter, const char* view) {
  // Picked before the hole is made, so that the support lies on the result of the feature in front
  // of it, whatever part.Last() names afterwards.
  const QRVISpecObject_var support = Pick(part.Last(), 2, {centre.GetX(), centre.GetY(), 0}, view);
  QRVListValQRVISpecObject_var points;
  points.Append(PointSketch(part, centre));
  QRVISpecObject_var made;
  {
    // The view is current for the creation alone; the points, support and diameter are set with
    // the folded view current again.
    InView in(part, view);
    EXPECT_EQ(FactoryOf(part)->CreateHole(part.Last(), made), S_OK);
  }
  const QRVIZLPHole_var hole(made.Get());
  if (!hole) return made;
  EXPECT_EQ(hole->AddPoints(points), S_OK);
  EXPECT_EQ(hole->SetSupport(support), S_OK);
  EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
  return made;
}

QRVISpecObject_var AddCutOut(SheetPart& part, std::initializer_list<QRVMathPoint2D> corners) {
  const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) { DrawPolygon(draw, corners); });
  QRVISpecObject_var made;
  EXPECT_EQ(FactoryOf(part)->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  if (!cutOut) return made;
  EXPECT_EQ(cutOut->SetProfile(sketch), S_OK);
  // The direction is a null specification, and the call is still expected to succeed.
  EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  return made;
}

QRVISpecObject_var AddCorner(SheetPart& part, std::initializer_list<QRVMathPoint> edges, double radius,
                             const char* view) {
  QRVListValQRVISpecObject_var picked;
  // Edges are picked before the corner exists, on the result it will work on. A pick that finds
  // nothing still goes in as null, so the list keeps one entry for each point.
  for (const QRVMathPoint& point : edges) picked.Append(Pick(part.Last(), 1, point, view));
  QRVISpecObject_var made;
  {
    InView in(part, view);
    // This creation gives no status to check: a failure shows as a feature without the corner
    // interface, which is returned as it is.
    made = FactoryOf(part)->CreateCorner(part.Last());
  }
  const QRVISmCorner_var corner(made.Get());
  if (!corner) return made;
  for (const QRVISpecObject_var& edge : picked) EXPECT_EQ(corner->AddEdge(edge), S_OK);
  EXPECT_EQ(corner->SetRadius(radius), S_OK);
  return made;
}

QRVISpecObject_var AddChamfer(SheetPart& part, std::initializer_list<QRVMathPoint> edges, double first,
                              double second, const char* view) {
  QRVListValQRVISpecObject_var picked;
  for (const QRVMathPoint& point : edges) picked.Append(Pick(part.Last(), 1, point, view));
  QRVISpecObject_var made;
  {
    InView in(part, view);
    made = FactoryOf(part)->CreateChamfer(part.Last());
  }
  const QRVISmChamfer_var chamfer(made.Get());
  if (!chamfer) return made;
  for (const QRVISpecObject_var& edge : picked) EXPECT_EQ(chamfer->AddEdge(edge), S_OK);
  EXPECT_EQ(chamfer->SetType(TwoLengths), S_OK);
  EXPECT_EQ(chamfer->SetLengths(first, second), S_OK);
  return made;
}

QRVISpecObject_var AddUnfold(SheetPart& part, const QRVMathPoint& reference,
                             std::initializer_list<QRVMathPoint> faces) {
  // Kept from before the creation: the faces must be picked on this feature's result, as the new
  // one has none until the part is updated.
  const QRVISpecObject_var last = part.Last();
  QRVISpecObject_var made;
  EXPECT_EQ(FactoryOf(part)->CreateUnfold(last, made), S_OK);
  if (made) SetFoldUnfoldFaces(made, last, reference, faces);
  return made;
}

// The points are where the faces lie on the folded result in front of the fold, not where the fold
// will bring them.
QRVISpecObject_var AddFold(SheetPart& part, const QRVMathPoint& reference,
                           std::initializer_list<QRVMathPoint> faces) {
  const QRVISpecObject_var last = part.Last();
  QRVISpecObject_var made;
  EXPECT_EQ(FactoryOf(part)->CreateFold(last, made), S_OK);
  if (made) SetFoldUnfoldFaces(made, last, reference, faces);
  return made;
}

QRVISpecObject_var AddMultiCornerRelief(SheetPart& part, const char* view) {
  QRVISpecObject_var relief;
  // Unlike in the other helpers, the view stays current to the end of the function, so the
  // insertion and the detection of corners run in it too.
  InView in(part, view);
  QRVSmMultiCornerReliefFactory factory(part.Last(), QRVIContainer_var(part.Host().Container()));
  EXPECT_EQ(factory.CreateMultiCornerRelief(relief), S_OK);
  if (!relief) return relief;
  EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), relief), S_OK);
  factory.SetActivityBidouille(relief);
  // No edges are picked for this feature; its corners come from this detection, run once the
  // relief is inserted.
  EXPECT_EQ(QRVISmMultiCornerRelief_var(relief.Get())->DetectCorners(), S_OK);
  return relief;
}

QRVISpecObject_var AddThreadedHole3D(SheetPart& part, const QRVMathPoint& at, double diameter) {
  const QRVISpecObject_var hole = FactoryOf(part)->CreateHole3D(at, PickFace(part.Last(), at), nullptr, 1);
  const QRVINewHole_var newHole(hole.Get());
  EXPECT_TRUE(newHole) << "the 3D hole was not made";
  if (!newHole) return hole;
  // Valuate takes lengths in metres, hence each division by 1000. A diameter of 8 gives 0.008
  // here, 0.012 for the counterbore and 0.010 for the thread.
  newHole->GetDiameterParm()->Valuate(diameter / 1000);
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  newHole->SetHoleType(QRVPrtHoleCounterbored);
  const QRVICounterBoredHole_var counterbore(hole.Get());
  counterbore->GetCounterDiameterParm()->Valuate(1.5 * diameter / 1000);
  counterbore->GetCounterDepthParm()->Valuate(0.5 / 1000);
  newHole->SetThreadIndicator(1);
  newHole->SetThreadSide(0);
  newHole->GetThreadDiameterParm()->Valuate(1.25 * diameter / 1000);
  newHole->GetThreadDepthParm()->Valuate(1.5 / 1000);
  newHole->GetThreadPitchParm()->Valuate(1.5 / 1000);
  return hole;
}

QRVISpecObject_var AddGrid(SheetPart& part, const QRVISpecObject_var& item, int along, double pitchAlong,
                           int across, double pitchAcross) {
  const QRVIZLP_Pattern_var pattern = FactoryOf(part)->CreateRectPattern(item, 0);
  EXPECT_TRUE(pattern) << "the pattern was not made";
  if (!pattern) return {};
  const QRVISpecObject_var made(pattern.Get());
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  const auto direction = [&](const char* key, const QRVMathVector& vector) {
    const QRVISpecObject_var line = QRVIJWDFactory_var(part.Host().Container())->CreateDirection();
    QRVIJWDDirection_var(line.Get())->SetVector(vector);
    attributes->SetSpecObject(attributes->GetAttrKey(key), line.Get());
  };
  // The counts include the item itself: 100 along and 4 across make 400 holes in all. They are
  // plain integers, while the steps are turned from millimetres into metres.
  ParameterOf(made, "Nb1")->Valuate(along);
  ParameterOf(made, "Nb2")->Valuate(across);
  ParameterOf(made, "Step1")->Valuate(pitchAlong / 1000);
  direction("Line1", QRVMathVector(1, 0, 0));
  // A single row leaves the second step and direction unset, so pitchAcross is not read when
  // across is 1; AddRowAlongX relies on this to pass 0.
  if (across > 1) {
    ParameterOf(made, "Step2")->Valuate(pitchAcross / 1000);
    direction("Line2", QRVMathVector(0, 1, 0));
  }
  return made;
}

QRVISpecObject_var AddRowAlongX(SheetPart& part, const QRVISpecObject_var& item, int count, double pitch) {
  return AddGrid(part, item, count, pitch, 1, 0);
}

QRVISpecObject_var AddNesting(SheetPart& part, double x, double y, int partsInsidePattern) {
  QRVVrnNestingParameters parameters;
  parameters.x = x;
  parameters.y = y;
  // The default of 0 copies per pattern turns the layout by patterns off.
  parameters.createPattern = partsInsidePattern > 0;
  parameters.partsInsidePattern = partsInsidePattern;
  parameters.gap = 5;
  parameters.marginX = parameters.marginY = 10;
  parameters.axisSystem = QRVIJWDFactory_var(part.Host().Container())->CreateAxisSystem(QRVMathAxis());
  QRVHandle<QRVVrnNestingFactory> factory;
  factory.Adopt(new QRVVrnNestingFactory());
  const QRVISpecObject_var nesting = factory->CreateNesting(part.Host().Container(), parameters);
  EXPECT_TRUE(nesting) << "the nesting was not made";
  return nesting;
}

QRVISpecObject_var AddHopper(SheetPart& part) {
  const QRVISmHopper_var hopper(FactoryOf(part)->CreateHopper(part.Host().Part()).Get());
  EXPECT_TRUE(hopper) << "the hopper was not made";
  if (!hopper) return {};
  EXPECT_EQ(hopper->SetHopperClass(0, 0), S_OK);
  // Draws on the plane z = height. The drawing has to fall between opening and closing the
  // edition, and the sketch is updated at once so that its geometry exists when the hopper takes
  // it.
  const auto profile = [&](double height, const SheetPart::Drawing& drawing) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    QRVISpecObject_var spec(sketch.Get());
    spec->Update();
    return spec;
  };
  const auto point = [&](const QRVMathPoint& at) {
    QRVISpecObject_var made = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(at);
    made->Update();
    return made;
  };
  EXPECT_EQ(hopper->SetFirstProfile(profile(0, RoundedRectangle(60, 20, 40))), S_OK);
  EXPECT_EQ(hopper->SetSecondProfile(profile(40, RoundedRectangle(60, 20, 10))), S_OK);
  // Each opening point has the z of its own profile, 0 and 40, so a change of a profile's height
  // must be made in its point too.
  EXPECT_EQ(hopper->SetFirstPoint(point({60, 60, 0}), 1), S_OK);
  EXPECT_EQ(hopper->SetSecondPoint(point({60, 30, 40}), 1), S_OK);
  return QRVISpecObject_var(hopper.Get());
}

QRVICkeParm_var ParameterOf(const QRVISpecObject_var& feature, const char* key) {
  const QRVISpecAttrAccess_var attributes(feature.Get());
  if (!attributes) return {};
  // Null also when the attribute holds something other than a parameter. AddGrid uses the answer
  // unchecked, so its keys must exist on the pattern.
  return QRVICkeParm_var(attributes->GetSpecObject(key).Get());
}

void ValuateAsUser(const QRVICkeParm_var& parameter, double value) {
  ASSERT_TRUE(parameter);
  const QRVCkeParmKind kind = parameter->GetKind();
  // Lengths and angles go through the stored unit, so 90000 means 90 m; given to Valuate, the same
  // number would be read as metres. Counts and reals have no unit to convert.
  if (kind == QRVCkeParmKind::Length || kind == QRVCkeParmKind::Angle)
    QRVIParmAsStored_var(parameter.Get())->ValuateStored(value);
  else
    parameter->Valuate(value);
}

QRVMfErrUpdate* UpdateErrorOf(const QRVISpecObject_var& feature) {
  const QRVIUpdateError_var slot(feature.Get());
  // Null both when the feature cannot carry an update error and when it carries none.
  return slot ? slot->GetUpdateError().Get() : nullptr;
}

bool SaysMessageOf(const std::string& text, const char* key) {
  const std::string name = key;
  // "QRVVrnPattern_ERR_0008" is looked up in the catalogue "QRVVrnPattern". A key missing there is
  // a test failure of its own, not just a false answer.
  const std::string catalogue = name.substr(0, name.find("_ERR_"));
  const auto message = QRVMsgCatalog::FindMessage(catalogue.c_str(), key);
  EXPECT_TRUE(message) << catalogue << " has no " << key;
  if (!message) return false;
  // The fixed pieces of the text between its parameters, in order.
  const std::string whole = message->ConvertToChar();
  // A message such as "Room for /p1 copies, at most /p2" is cut into "Room for " and " copies, at
  // most ". Each piece is sought behind the end of the one before, so the same words in another
  // order do not match. A message made of parameters alone matches any text.
  std::size_t from = 0, found = 0;
  while (from < whole.size()) {
    std::size_t parameter = whole.find("/p", from);
    if (parameter == std::string::npos) parameter = whole.size();
    const std::string piece = whole.substr(from, parameter - from);
    if (!piece.empty()) {
      found = text.find(piece, found);
      if (found == std::string::npos) return false;
      found += piece.size();
    }
    // Steps over "/p" and all the digits of its number, so "/p12" is one parameter. After the last
    // piece this goes past the end, which stops the loop.
    from = parameter + 2;
    while (from < whole.size() && std::isdigit(static_cast<unsigned char>(whole[from]))) ++from;
  }
  return true;
}

Volumes ResultsOf(const QRVISpecObject_var& feature) {
  const auto volumeOf = [](const QRVBody* body) { return body ? QRVBodyVolume(*body) : -1; };
  // Reads what is stored and updates nothing, so the volumes are those left by the last update.
  return {volumeOf(QRVStoredBody(QRVStorage(feature, QRVFoldedView, "result"))),
          volumeOf(QRVStoredBody(QRVStorage(feature, QRVFlatView, "result")))};
}

void ExpectSame(const Volumes& found, const Volumes& expected, const char* what) {
  // The tolerance follows the expected volume: 0.01 for 10000. Two missing results, both -1, count
  // as the same, so a test that needs a real result must check for one separately.
  EXPECT_NEAR(found.folded, expected.folded, 1e-6 * std::fabs(expected.folded)) << what << ", folded";
  EXPECT_NEAR(found.flat, expected.flat, 1e-6 * std::fabs(expected.flat)) << what << ", flat";
}
