// A host in miniature: it makes a part as a host command would, through the public interfaces of the
// host, the sheet-metal library and its companions, updates it, reports what it built and writes each
// view as a STEP file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Picture.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVISmFlatBend.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmHopper.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLPNesting.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSelections.h"
#include "QRVSketchOutlines.h"
#include "QRVSmFailure.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnNestingFactory.h"
#include "QRVVrnWall.h"

namespace {

struct Options {
  double thickness = 2;
  double radius = 4;
  std::optional<double> kFactor;  // the part's standard when unset
  double angle = 90;
  int holes = 25;
  bool curves = false;
  bool reliefs = true;
  std::string out = "out";
};

// An option's value that the sample asked for cannot bear: said as the option parser says its own.
struct BadOption : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The part a sample builds, in a container of its own.
class Part {
 public:
  explicit Part(const Options& options) : _container(QRVCreateFeatureContainer()) {
    const QRVIMfViewManager_var views(PartObject().Get());
    views->RegisterView(QRVFoldedView);
    views->RegisterView(QRVFlatView);
    views->SetCurrentView(QRVFoldedView);
    const QRVISmParameter_var parameters(PartObject().Get());
    Check(parameters->CreateSheetMetalParameters(), "the sheet-metal parameters were not made");
    Check(parameters->SetThickness(options.thickness), "the thickness was refused");
    Check(parameters->SetDefaultRadius(options.radius), "the bend radius was refused");
    if (options.kFactor) SetKFactor(*options.kFactor);
  }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  ~Part() { _container->Close(); }

  // A base wall on the closed polyline, drawn on the XY plane.
  QRVISpecObject_var AddWall(std::initializer_list<QRVMathPoint2D> corners) {
    return AddWall([&](QRVI2DWFFactory& draw) {
      QRVList<QRVI2DElement_var> points;
      for (const QRVMathPoint2D& corner : corners) points.Append(draw.CreatePoint(corner));
      for (int i = 1; i <= points.Size(); ++i) draw.CreateLine(points[i], points[i % points.Size() + 1]);
    });
  }

  // A base wall on the closed profile that the drawing makes on the XY plane.
  QRVISpecObject_var AddWall(const std::function<void(QRVI2DWFFactory&)>& drawing) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(_container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    QRVHandle<QRVVrnWallFactory> factory;
    factory.Adopt(new QRVVrnWallFactory());
    QRVISpecObject_var wall = factory->CreateWall(_container, QRVISpecObject_var(sketch.Get()));
    if (!wall) throw std::runtime_error("the wall was not made");
    return wall;
  }

  // A hopper spanned between the two closed profiles that the drawings make on the planes z = first and
  // z = second, its seam opening at the two points; made by the feature factory as a hopper between
  // profiles. Its wall is the sheet's thickness, on the outer side of the profiles.
  QRVISpecObject_var AddHopper(double first, const std::function<void(QRVI2DWFFactory&)>& firstDrawing,
                               double second, const std::function<void(QRVI2DWFFactory&)>& secondDrawing,
                               const QRVMathPoint& firstAt, const QRVMathPoint& secondAt) {
    const QRVISmHopper_var hopper(QRVIZLP_Factory_var(_container.Get())->CreateHopper(PartObject()).Get());
    if (!hopper) throw std::runtime_error("the hopper was not made");
    Check(hopper->SetHopperClass(0, 0), "the hopper's class was refused");
    const auto profile = [&](double height, const std::function<void(QRVI2DWFFactory&)>& drawing) {
      const QRVISketch_var sketch =
          QRVISketchFactory_var(_container.Get())->CreateSketch({0, 0, height}, {1, 0, 0}, {0, 1, 0});
      sketch->OpenEdition();
      drawing(*QRVI2DWFFactory_var(sketch.Get()));
      sketch->CloseEdition();
      QRVISpecObject_var spec(sketch.Get());
      spec->Update();
      return spec;
    };
    const auto point = [&](const QRVMathPoint& at) {
      QRVISpecObject_var made = QRVIJWDFactory_var(_container.Get())->CreatePoint(at);
      if (!made) throw std::runtime_error("the hopper's opening point was not made");
      made->Update();
      return made;
    };
    Check(hopper->SetFirstProfile(profile(first, firstDrawing)), "the hopper's first profile was refused");
    Check(hopper->SetSecondProfile(profile(second, secondDrawing)),
          "the hopper's second profile was refused");
    Check(hopper->SetFirstPoint(point(firstAt), 1), "the hopper's first point was refused");
    Check(hopper->SetSecondPoint(point(secondAt), 1), "the hopper's second point was refused");
    return QRVISpecObject_var(hopper.Get());
  }

  // A hole of the diameter at a point of the wall's bottom face, made by the feature factory in the view.
  void AddHole(const QRVISpecObject_var& wall, const QRVMathPoint2D& centre, double diameter,
               const char* view = QRVFoldedView) {
    AddHoles(wall, {centre}, diameter, view);
  }

  // A flat bend on the line drawn on the XY plane, folding the sheet by the angle about it, with the side
  // of the point fixed; made by the feature factory behind the last feature. Side 1 folds the other side
  // towards the bottom of the sheet, -1 towards its top.
  void AddFlatBend(const QRVMathPoint2D& from, const QRVMathPoint2D& to, const QRVMathPoint2D& fixed,
                   double angle, int side = 1) {
    const QRVISmFlatBend_var bend(QRVIZLP_Factory_var(_container.Get())->CreateFlatBend(PartObject()).Get());
    if (!bend) throw std::runtime_error("the flat bend was not made");
    const QRVISketch_var line = Sketch();
    line->OpenEdition();
    QRVI2DWFFactory_var(line.Get())->CreateLine(from, to);
    line->CloseEdition();
    const QRVISketch_var point = Sketch();
    point->OpenEdition();
    QRVI2DWFFactory_var(point.Get())->CreatePoint(fixed);
    point->CloseEdition();
    for (const QRVISketch_var& sketch : {line, point}) QRVISpecObject_var(sketch.Get())->Update();
    Check(bend->SetAxis(QRVISpecObject_var(line.Get()), 0), "the flat bend's line was refused");
    Check(bend->SetFixedPoint(QRVISpecObject_var(point.Get())), "the flat bend's fixed point was refused");
    // A flat bend's angle is the one that the two sides open to.
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    Check(bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes),
          "the flat bend has no line");
    for (const QRVISpecObject_var& parameter : angles)
      if (const QRVIParmAsStored_var stored(parameter.Get()); stored) stored->ValuateStored(180 - angle);
    if (side != 1)
      for (const QRVISpecObject_var& parameter : orientations)
        if (const QRVIParmAsStored_var stored(parameter.Get()); stored) stored->ValuateStored(side);
  }

  // One hole feature with a hole of the diameter at each point of the bottom face of the feature's
  // result, each point a sketch of its own.
  void AddHoles(const QRVISpecObject_var& feature, const std::vector<QRVMathPoint2D>& centres,
                double diameter, const char* view = QRVFoldedView) {
    if (centres.empty()) return;
    const QRVMathPoint2D& first = centres.front();
    const QRVISpecObject_var support = Pick(feature, 2, {first.GetX(), first.GetY(), 0}, view);
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(view);
    QRVListValQRVISpecObject_var points;
    for (const QRVMathPoint2D& centre : centres) {
      const QRVISketch_var sketch =
          QRVISketchFactory_var(_container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
      sketch->OpenEdition();
      QRVI2DWFFactory_var(sketch.Get())->CreatePoint(centre);
      sketch->CloseEdition();
      points.Append(QRVISpecObject_var(sketch.Get()));
    }
    QRVISpecObject_var made;
    Check(QRVIZLP_Factory_var(_container.Get())->CreateHole(feature, made), "the hole was not made");
    const QRVIZLPHole_var hole(made.Get());
    Check(hole->AddPoints(points), "the hole's points were refused");
    Check(hole->SetSupport(support), "the hole's support was refused");
    Check(hole->SetDiameter(diameter), "the hole's diameter was refused");
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(QRVFoldedView);
  }

  // A flange of the default bend radius on the wall's edge whose middle is the point, turning by the angle
  // towards the top of the sheet, with a straight leg of the length; made by the feature factory.
  void AddFlange(const QRVISpecObject_var& wall, const QRVMathPoint& middle, double leg, double angle) {
    const QRVISpecObject_var guide = Pick(wall, 1, middle);
    const QRVISmPredefinedFlange_var flange(
        QRVIZLP_Factory_var(_container.Get())->CreatePredefinedFlange(PartObject()).Get());
    if (!flange) throw std::runtime_error("the flange was not made");
    Check(flange->SetType(FlangeType), "the flange's type was refused");
    Check(flange->AddGuide(guide), "the flange's edge was refused");
    Check(flange->SetLength(leg), "the flange's length was refused");
    // The flange's angle is the one between the sheet and its leg.
    Check(flange->SetAngle(180 - angle), "the flange's angle was refused");
    Check(flange->SetOrientation(1), "the flange's side was refused");
    QRVISpecObject_var profile;
    int edgeCode = 0, lengthCode = 0;
    Check(flange->CreatePredefinedProfile(profile, edgeCode, lengthCode),
          "the flange's profile was not made");
  }

  // A counterbored 3D hole drilled from the face of the feature's folded result nearest the point, up
  // to the sheet's last face, threaded right-handed; its dimensions are the part design's, in metres.
  QRVISpecObject_var AddThreadedCounterbore(const QRVISpecObject_var& feature, const QRVMathPoint& at,
                                            double diameter, double counterDiameter, double counterDepth,
                                            double threadDiameter, double threadDepth, double pitch) {
    const QRVISpecObject_var hole =
        QRVIZLP_Factory_var(_container.Get())->CreateHole3D(at, PickFace(feature, at), nullptr, 1);
    const QRVINewHole_var newHole(hole.Get());
    if (!newHole) throw std::runtime_error("the 3D hole was not made");
    newHole->GetDiameterParm()->Valuate(diameter / 1000);
    QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
    newHole->SetHoleType(QRVPrtHoleCounterbored);
    const QRVICounterBoredHole_var counterbore(hole.Get());
    counterbore->GetCounterDiameterParm()->Valuate(counterDiameter / 1000);
    counterbore->GetCounterDepthParm()->Valuate(counterDepth / 1000);
    newHole->SetThreadIndicator(1);
    newHole->SetThreadSide(0);
    newHole->GetThreadDiameterParm()->Valuate(threadDiameter / 1000);
    newHole->GetThreadDepthParm()->Valuate(threadDepth / 1000);
    newHole->GetThreadPitchParm()->Valuate(pitch / 1000);
    return hole;
  }

  // A rectangular pattern of the item: the count of positions along x at the pitch, the first one the
  // item's own; made by the feature factory.
  void AddRowAlongX(const QRVISpecObject_var& item, int count, double pitch) {
    const QRVIZLP_Pattern_var pattern = QRVIZLP_Factory_var(_container.Get())->CreateRectPattern(item, 0);
    if (!pattern) throw std::runtime_error("the pattern was not made");
    const QRVISpecAttrAccess_var attributes(pattern.Get());
    const auto parameter = [&](const char* key) {
      const QRVICkeParm_var found(attributes->GetSpecObject(key).Get());
      if (!found) throw std::runtime_error(std::string("the pattern has no ") + key);
      return found;
    };
    parameter("Nb1")->Valuate(count);
    parameter("Nb2")->Valuate(1);
    parameter("Step1")->Valuate(pitch / 1000);
    const QRVISpecObject_var direction = QRVIJWDFactory_var(_container.Get())->CreateDirection();
    QRVIJWDDirection_var(direction.Get())->SetVector(QRVMathVector(1, 0, 0));
    attributes->SetSpecObject(attributes->GetAttrKey("Line1"), direction.Get());
  }

  // A rounded corner of the radius on the thickness edges whose middles are the points, picked on the
  // feature's result in the view and defined there; made by the feature factory behind the last feature.
  void AddCorner(const QRVISpecObject_var& feature, std::initializer_list<QRVMathPoint> edges, double radius,
                 const char* view = QRVFoldedView) {
    QRVListValQRVISpecObject_var picked;
    for (const QRVMathPoint& point : edges) picked.Append(Pick(feature, 1, point, view));
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(view);
    const QRVISmCorner_var corner(QRVIZLP_Factory_var(_container.Get())->CreateCorner(feature).Get());
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(QRVFoldedView);
    if (!corner) throw std::runtime_error("the rounded corner was not made");
    for (const QRVISpecObject_var& edge : picked) Check(corner->AddEdge(edge), "a corner's edge was refused");
    Check(corner->SetRadius(radius), "the corner's radius was refused");
  }

  // A corner chamfer by two lengths on the thickness edges whose middles are the points, picked on the
  // feature's result in the view and defined there; made by the feature factory behind the last feature.
  void AddChamfer(const QRVISpecObject_var& feature, std::initializer_list<QRVMathPoint> edges, double first,
                  double second, const char* view = QRVFoldedView) {
    QRVListValQRVISpecObject_var picked;
    for (const QRVMathPoint& point : edges) picked.Append(Pick(feature, 1, point, view));
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(view);
    const QRVISmChamfer_var chamfer(QRVIZLP_Factory_var(_container.Get())->CreateChamfer(feature).Get());
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(QRVFoldedView);
    if (!chamfer) throw std::runtime_error("the chamfer was not made");
    for (const QRVISpecObject_var& edge : picked)
      Check(chamfer->AddEdge(edge), "a chamfer's edge was refused");
    Check(chamfer->SetType(TwoLengths), "the chamfer's type was refused");
    Check(chamfer->SetLengths(first, second), "the chamfer's lengths were refused");
  }

  // A cut-out of the closed polyline drawn on the XY plane, through the sheet, designed in the view.
  void AddCutOut(const QRVISpecObject_var& wall, std::initializer_list<QRVMathPoint2D> corners,
                 const char* view = QRVFoldedView) {
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(view);
    const QRVISketch_var sketch =
        QRVISketchFactory_var(_container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var draw(sketch.Get());
    QRVList<QRVI2DElement_var> points;
    for (const QRVMathPoint2D& corner : corners) points.Append(draw->CreatePoint(corner));
    for (int i = 1; i <= points.Size(); ++i) draw->CreateLine(points[i], points[i % points.Size() + 1]);
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    Check(QRVIZLP_Factory_var(_container.Get())->CreateCutOut(wall, feature), "the cut-out was not made");
    const QRVICutOut_var cutOut(feature.Get());
    Check(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), "the cut-out's profile was refused");
    Check(cutOut->SetDirection(QRVISpecObject_var()), "the cut-out's direction was refused");
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(QRVFoldedView);
  }

  // An unfold of the bends of the feature's faces nearest the points, with the face nearest the reference
  // point staying where it is; each bend is laid flat, the defaults of the feature. Made by the feature
  // factory behind the last feature, the faces picked on the feature's folded result.
  QRVISpecObject_var AddUnfold(const QRVISpecObject_var& feature, const QRVMathPoint& reference,
                               std::initializer_list<QRVMathPoint> bends) {
    QRVISpecObject_var unfold;
    Check(QRVIZLP_Factory_var(_container.Get())->CreateUnfold(feature, unfold), "the unfold was not made");
    SetFoldUnfoldFaces(unfold, feature, reference, bends);
    return unfold;
  }

  // A fold of the flat strips of the feature's faces nearest the points back to the bends they were, with
  // the face nearest the reference point staying where it is.
  QRVISpecObject_var AddFold(const QRVISpecObject_var& feature, const QRVMathPoint& reference,
                             std::initializer_list<QRVMathPoint> strips) {
    QRVISpecObject_var fold;
    Check(QRVIZLP_Factory_var(_container.Get())->CreateFold(feature, fold), "the fold was not made");
    SetFoldUnfoldFaces(fold, feature, reference, strips);
    return fold;
  }

  // A multi corner relief behind the last feature, defined in the view, that finds the corners of the part
  // itself, with the circles of the defaults: radius thickness + bend radius, centred where the bend
  // axes cross.
  QRVISpecObject_var AddMultiCornerRelief(const char* view) {
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(view);
    QRVSmMultiCornerReliefFactory factory(Features()[Features().Size()], _container);
    QRVISpecObject_var relief;
    const HRESULT made = factory.CreateMultiCornerRelief(relief);
    QRVIMfViewManager_var(PartObject().Get())->SetCurrentView(QRVFoldedView);
    Check(made, "the multi corner relief was not made");
    Check(factory.InsertionFeature(_container, relief), "the multi corner relief was not inserted");
    factory.SetActivityBidouille(relief);
    Check(QRVISmMultiCornerRelief_var(relief.Get())->DetectCorners(), "the corners were not found");
    return relief;
  }

  void Update() { PartObject()->Update(); }

  // A K factor of the user's: the part's standard relation, which drives the K factor from the bend radius
  // and the thickness, goes out of force first (a K factor that a relation drives refuses a value, which
  // the relation would put back at the next update). A part whose K factor is already free has none.
  void SetKFactor(double k) {
    const QRVISmParameter_var parameters(PartObject().Get());
    QRVISmGeneralParameter_var general;
    Check(parameters->GetGeneralParameters(general), "the part has no general parameters");
    if (const QRVISmManageKFactor_var kFactor(general.Get()); kFactor) kFactor->DeactivateStandardKFactor();
    Check(parameters->SetKFactor(k), "the K factor was refused: a relation drives it");
  }

  // The K factor the part's bends unfold with.
  double KFactor() const {
    double k = 0;
    Check(QRVISmParameter_var(PartObject().Get())->GetKFactor(k), "the K factor cannot be read");
    return k;
  }

  // A nesting of the part's flat pattern behind the last feature, with its sheet feature.
  QRVISpecObject_var AddNesting(const QRVVrnNestingParameters& parameters) {
    QRVHandle<QRVVrnNestingFactory> factory;
    factory.Adopt(new QRVVrnNestingFactory());
    QRVISpecObject_var nesting = factory->CreateNesting(_container, parameters);
    if (!nesting) throw std::runtime_error("the nesting was not made");
    return nesting;
  }

  // The axis system of the part at the axis.
  QRVISpecObject_var AxisSystem(const QRVMathAxis& axis) const {
    return QRVIJWDFactory_var(_container.Get())->CreateAxisSystem(axis);
  }

  QRVListValQRVISpecObject_var Features() const {
    return QRVIDescendants_var(QRVIPrtPart_var(PartObject().Get())->GetMainBody().Get())
        ->GetDirectChildren("QRVIZLPBaseComponent");
  }

  // The technological request of the part's main body.
  QRVIStmTechnologicalRequest_var Request() const {
    return QRVIStmTechnologicalRequest_var(QRVIPrtPart_var(PartObject().Get())->GetMainBody().Get());
  }

  // The result of the last sheet feature in the view.
  QRVBody* Result(const char* view) const {
    const QRVListValQRVISpecObject_var features = Features();
    if (features.IsEmpty()) return nullptr;
    void* out = nullptr;
    QRVIZLPBaseComponent_var(features[features.Size()].Get())
        ->GetResult(QRVISpecObject::ClassId(), &out, view);
    QRVISpecObject_var storage;
    storage.Adopt(static_cast<QRVISpecObject*>(out));
    const QRVIGeometricalElement_var element(storage.Get());
    return element ? element->GetBodyResult() : nullptr;
  }

 private:
  static void Check(HRESULT code, const char* what) {
    if (FAILED(code)) throw std::runtime_error(what);
  }
  QRVISpecObject_var PartObject() const { return QRVIPrtContainer_var(_container.Get())->GetPart(); }

  static void SetFoldUnfoldFaces(const QRVISpecObject_var& made, const QRVISpecObject_var& feature,
                                 const QRVMathPoint& reference, std::initializer_list<QRVMathPoint> faces) {
    const QRVISmFoldUnfold_var foldUnfold(made.Get());
    if (!foldUnfold) throw std::runtime_error("the fold or unfold answers no faces");
    Check(foldUnfold->SetReference(PickFace(feature, reference)), "the reference face was refused");
    for (const QRVMathPoint& point : faces) {
      QRVISpecObject_var angle;
      Check(foldUnfold->AddFoldUnfoldFace(PickFace(feature, point), angle),
            "a face to fold or unfold was refused");
    }
  }

  QRVISketch_var Sketch() const {
    return QRVISketchFactory_var(_container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  }

  // A selection of the cell of the dimension whose middle is the point, on the feature's result in the
  // view.
  static QRVISpecObject_var Pick(const QRVISpecObject_var& feature, int dimension, const QRVMathPoint& point,
                                 const char* view = QRVFoldedView) {
    void* out = nullptr;
    QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVISpecObject::ClassId(), &out, view);
    QRVISpecObject_var result;
    result.Adopt(static_cast<QRVISpecObject*>(out));
    const QRVIGeometricalElement_var element(result.Get());
    QRVBody* body = element ? element->GetBodyResult() : nullptr;
    if (!body) throw std::runtime_error(std::string("the feature has no result in ") + view);
    QRVCell* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (QRVCell* cell : body->GetAllCells(dimension))
      if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
          distance < best)
        best = distance, nearest = cell;
    const QRVIFeaturize_var access(QRVBRepDecode(nearest, result).Get());
    if (!access) throw std::runtime_error("nothing to pick on the wall");
    return access->Featurize();
  }

  // A selection of the face nearest the point on the feature's folded result: the nearest by its surface
  // and then by its box, so that a point on a bend picks the bend's own side.
  static QRVISpecObject_var PickFace(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
    void* out = nullptr;
    QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVISpecObject::ClassId(), &out, QRVFoldedView);
    QRVISpecObject_var result;
    result.Adopt(static_cast<QRVISpecObject*>(out));
    const QRVIGeometricalElement_var element(result.Get());
    QRVBody* body = element ? element->GetBodyResult() : nullptr;
    if (!body) throw std::runtime_error("the feature has no folded result");
    QRVCell* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (QRVCell* cell : body->GetAllCells(2))
      if (const double distance =
              QRVDistanceMin(point, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance() +
              cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
          distance < best)
        best = distance, nearest = cell;
    const QRVIFeaturize_var access(QRVBRepDecode(nearest, result).Get());
    if (!access) throw std::runtime_error("no face to pick on the feature");
    return access->Featurize();
  }

  static constexpr int FlangeType = 2;
  static constexpr int TwoLengths = 0;

  QRVIContainer_var _container;
};

// plate: a wall of 100 x 50 with a hole of diameter 10 at (30, 25). The wall is built first, since the
// hole's support is picked on its result.
void Plate(Part& part, const Options&) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddHole(wall, {30, 25}, 10);
}

// bracket: a wall of 100 x 50 with a flange of leg 30 on its edge at x = 100, bent up by the angle.
void Bracket(Part& part, const Options& options) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
}

// corners: the bracket with the two corners of its wall at x = 0 rounded (R 10) in the folded view and
// the two free corners of its leg chamfered 10 and 6 in the flat pattern. Each rounded corner takes
// R^2 (1 - pi / 4) T = 42.920 T / 2 from both views and each chamfer the triangle 10 x 6 / 2 x T = 30 T,
// carried through the bend: with T = 2, folded 13785.398 - 85.841 - 120 = 13579.557 and flat 13754.144 -
// 85.841 - 120 = 13548.303. The leg's free end lies flat at x = 130 + (R + K T) angle.
void Corners(Part& part, const Options& options) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
  part.Update();
  const double t = options.thickness;
  part.AddCorner(part.Features()[part.Features().Size()], {{0, 0, t / 2}, {0, 50, t / 2}}, 10);
  part.Update();
  const double end = 130 + (options.radius + part.KFactor() * t) * options.angle * M_PI / 180;
  part.AddChamfer(part.Features()[part.Features().Size()], {{end, 0, t / 2}, {end, 50, t / 2}}, 10, 6,
                  QRVFlatView);
}

// slotted: the bracket with a slot of width 10 over 20 <= y <= 30, drawn on the flat pattern from 5 before
// the bend zone to 5 after it. With R = 4, T = 2 and the standard K factor (K T = 0.8008) the bend zone is
// (R + K T) pi / 2 = 7.5414 long in the flat view, from x = 100 to 107.5414. The slot removes
//   flat:   (5 + 7.5414 + 5) x 10 x T = 350.829;
//   folded: two straight pieces 5 x 10 x T = 200, and across the bend the quarter ring between the radii
//           R and R + T, pi / 4 ((R + T)^2 - R^2) x 10 = 5 pi x 10 = 157.080, in all 357.080.
void Slotted(Part& part, const Options& options) {
  if (options.radius == 0)
    throw BadOption("--radius: slotted cuts its slot across the bend's zone, which needs a radius above 0");
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
  part.Update();
  const double bendZone = (options.radius + part.KFactor() * options.thickness) * options.angle * M_PI / 180;
  part.AddCutOut(wall, {{95, 20}, {105 + bendZone, 20}, {105 + bendZone, 30}, {95, 30}}, QRVFlatView);
}

// refold: the bracket unfolded in place, a slot drawn on it while it is flat, and folded back. The unfold
// lays the flange's bend flat with the wall's top face staying where it is: the strip of the bend zone,
// B = (R + K T) angle long, lies over 100 <= x <= 100 + B and the leg beyond it, as on the flat pattern.
// The slot 20 <= y <= 30 is drawn in the folded view from x = 95 to 105 + B, across the strip, which it
// parts in two; the fold takes both pieces back to the bend. Both views end as those of slotted: with
// R = 4, T = 2 and K = 0.4 (B = 7.539822) the slot removes 10 T (10 + B) = 350.796 flat and, folded,
// 200 + 50 pi = 357.080, rolled onto the bend between the radii R and R + T.
void Refold(Part& part, const Options& options) {
  if (options.radius == 0)
    throw BadOption("--radius: refold folds its slot back onto the bend, which needs a radius above 0");
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
  part.Update();
  const QRVISpecObject_var flange = part.Features()[part.Features().Size()];
  // The inner face of the bend at its middle, and the wall's top face.
  const double turn = options.angle * M_PI / 180, R = options.radius, T = options.thickness;
  const QRVMathPoint inner(100 + R * std::sin(turn / 2), 25, T + R * (1 - std::cos(turn / 2)));
  const QRVMathPoint wallTop(50, 25, T);
  const QRVISpecObject_var unfold = part.AddUnfold(flange, wallTop, {inner});
  part.Update();
  const double bendZone = (R + part.KFactor() * T) * turn;
  part.AddCutOut(unfold, {{95, 20}, {105 + bendZone, 20}, {105 + bendZone, 30}, {95, 30}}, QRVFoldedView);
  part.Update();
  const QRVISpecObject_var slotted = part.Features()[part.Features().Size()];
  // The two pieces of the strip's top face, either side of the slot.
  part.AddFold(slotted, wallTop, {{100 + bendZone / 2, 10, T}, {100 + bendZone / 2, 40, T}});
}

// tray: a square wall of side 20 ceil(sqrt(N)), a flange with a leg of 30 on each of its four edges, then one
// hole feature with N holes of diameter 6 on a grid of pitch 20 from (10, 10). Each flange's edge is
// picked on the result of the feature before it.
void Tray(Part& part, const Options& options) {
  const int rows = int(std::ceil(std::sqrt(double(options.holes)) - 1e-9));
  const double side = 20 * rows;
  QRVISpecObject_var last = part.AddWall({{0, 0}, {side, 0}, {side, side}, {0, side}});
  part.Update();
  for (const QRVMathPoint& middle : {QRVMathPoint(side, side / 2, 0), QRVMathPoint(side / 2, side, 0),
                                     QRVMathPoint(0, side / 2, 0), QRVMathPoint(side / 2, 0, 0)}) {
    part.AddFlange(last, middle, 30, options.angle);
    part.Update();
    last = part.Features()[part.Features().Size()];
  }
  std::vector<QRVMathPoint2D> centres;
  for (int i = 0; i < rows && int(centres.size()) < options.holes; ++i)
    for (int j = 0; j < rows && int(centres.size()) < options.holes; ++j)
      centres.emplace_back(10 + 20 * j, 10 + 20 * i);
  part.AddHoles(last, centres, 6);
}

// box: a wall of 100 x 60 with a flange of leg 20 on each of its four edges, each edge picked on the
// result of the feature before it, then a multi corner relief made in the flat pattern that finds the four
// corners itself and cuts at each a circle of radius t + R = 6 about the point where the two bend axes
// cross, a = (R + K t) pi / 4 = 3.770720 beyond the wall's corner. Without the reliefs the box is 29826.548
// folded and 29626.522 flat (the tray's formulas); each relief takes t (W + 2 Z + 2 L) = 57.084 flat and
// t (W + 2 f Z + 2 L) = 59.343 folded, where W = L = 0.430121 are the parts of the disc on the wall and on
// each leg, Z = 13.625882 its part on each bend zone and f = (R + t / 2) / (R + K t) = 1.041443 the stretch
// of a zone rolled onto its bend.
void Box(Part& part, const Options& options) {
  QRVISpecObject_var last = part.AddWall({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
  part.Update();
  for (const QRVMathPoint& middle :
       {QRVMathPoint(100, 30, 0), QRVMathPoint(50, 60, 0), QRVMathPoint(0, 30, 0), QRVMathPoint(50, 0, 0)}) {
    part.AddFlange(last, middle, 20, options.angle);
    part.Update();
    last = part.Features()[part.Features().Size()];
  }
  if (!options.reliefs) return;
  const QRVISpecObject_var relief = part.AddMultiCornerRelief(QRVFlatView);
  part.Update();
  QRVListPtrQRVCell diagnosis;
  if (const QRVISmFeatureDiagnosisManager_var manager(relief.Get()); manager)
    manager->GetDiagnosisData(diagnosis);
  std::cout << "corners: " << QRVISmMultiCornerRelief_var(relief.Get())->GetNbCorners()
            << ", diagnosis: " << diagnosis.Size() << " cells\n";
}

// fold: a wall of 100 x 50 folded by the angle about the line x = 60, the side x = 0 fixed, then a hole of
// diameter 6 at (60, 25) made in the flat pattern, on the bend's zone. Each feature is placed on the
// result of the one before it.
void Fold(Part& part, const Options& options) {
  if (options.radius == 0)
    throw BadOption("--radius: fold makes its hole on the bend's zone, which needs a radius above 0");
  // The zone lies half on either side of the line at x = 60, 40 from the wall's far edge.
  if (const double zone = (options.radius + part.KFactor() * options.thickness) * options.angle * M_PI / 180;
      zone / 2 >= 40) {
    std::ostringstream message;
    message << "--radius: fold's bend zone, " << zone << " long with these radius, K factor, thickness and "
            << "angle, must be shorter than 80 to fit the wall on either side of its line";
    throw BadOption(message.str());
  }
  part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlatBend({60, 0}, {60, 50}, {0, 0}, options.angle);
  part.Update();
  const QRVListValQRVISpecObject_var features = part.Features();
  part.AddHole(features[features.Size()], {60, 25}, 6, QRVFlatView);
}

// disc: a half disc of radius 50, the line from (-50, 0) to (50, 0) closed by the arc through (0, 50), with a
// flange of leg 10 on its arc, bent up by the angle. Its bend is half a torus about the disc's axis.
void Disc(Part& part, const Options& options) {
  const QRVISpecObject_var wall = part.AddWall([](QRVI2DWFFactory& draw) {
    draw.CreateLine({-50, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
  });
  part.Update();
  part.AddFlange(wall, {0, 50, 0}, 10, options.angle);
}

// cutout: a wall of 100 x 60 with a cut-out of 20 x 10 from (30, 20).
void CutOut(Part& part, const Options&) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
  part.AddCutOut(wall, {{30, 20}, {50, 20}, {50, 30}, {30, 30}});
}

// processes: the bracket, a cut-out of 20 x 10 from (20, 20), then a flat bend of the wall at x = 60 by the
// angle with the side x = 0 fixed, folding the flange's side up as the flange is; the technological
// processes of the part are printed once it is built. The flange's edge is picked on the wall's result.
void Processes(Part& part, const Options& options) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
  part.AddCutOut(wall, {{20, 20}, {40, 20}, {40, 30}, {20, 30}});
  part.AddFlatBend({60, 0}, {60, 50}, {0, 0}, options.angle, -1);
}

// tapped: the bracket with a counterbored 3D hole drilled from the wall's bottom face at (20, 25), of
// diameter 8 with a counterbore of 12 x 0.5, up to last, threaded with a diameter of 10, a depth of 1.5
// and a pitch of 1.5, and a rectangular pattern of it with three positions along x at a pitch of 30:
// holes at x = 20, 50 and 80. Each hole takes its counterbore, 36 pi x 0.5, and its bore, 16 pi x 1.5,
// 42 pi in all, from both views: folded 13785.398 - 126 pi = 13389.557, flat 13754.144 - 126 pi =
// 13358.303. The hole and thread processes of the part are printed once it is built.
void Tapped(Part& part, const Options& options) {
  const QRVISpecObject_var wall = part.AddWall({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  part.Update();
  part.AddFlange(wall, {100, 25, 0}, 30, options.angle);
  part.Update();
  const QRVISpecObject_var hole = part.AddThreadedCounterbore(part.Features()[part.Features().Size()],
                                                              {20, 25, 0}, 8, 12, 0.5, 10, 1.5, 1.5);
  part.Update();
  part.AddRowAlongX(hole, 3, 30);
}

// A rectangle of arc centres (+-a, +-b) on its plane, its corners rounded by arcs of radius r.
std::function<void(QRVI2DWFFactory&)> RoundedRectangle(double a, double b, double r) {
  return [=](QRVI2DWFFactory& draw) { QRVDrawRoundedRectangle(draw, a, b, r); };
}

// hopper: the funnel between two rounded rectangles of arc centres (+-60, +-20), of corner radius 40 on
// z = 0 and 10 on z = 40, opened at (60, 60, 0) and (60, 30, 40). Its wall is four planes, 16000 in area,
// and four quarter cones whose rulings, 50 long, make asin 0.6 with the axis; it is thickened outwards.
// With T = 2, folded, the planes hold 16000 T = 32000 and the cones, about a middle radius of 25 + 0.8,
// 2 pi x 25.8 x 50 x T = 16210.618: 48210.618 in all, in a box of 203.2 x 123.2 x 41.2. Flat, each cone
// is a sector and each plane follows the cone before it round the wall from the opening, all on the plane
// through the opening ruling: one lump of 2 (16000 + 50 pi (50 + 3.2 K)) = 48110.605 at the standard
// K factor, 0.400515. The wall has no bend: the default radius reaches it only through the standard
// K factor.
void Hopper(Part& part, const Options&) {
  part.AddHopper(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0},
                 {60, 30, 40});
}

// nesting: the bracket's flat pattern, 137.541440 x 50, laid out on a sheet of 1000 x 500 on the XY plane,
// margins 10 and 10 and a gap of 5, each copy's length (the part's grain) along the sheet's X, the best of
// the three criteria. A copy takes 142.541440 x 55 with its gap: floor(985 / 142.541440) x floor(485 / 55)
// = 6 x 8 = 48 copies, a ratio of 48 x 13754.144 / (2 x 1000 x 500) = 0.660199; flat 48 x 13754.144 =
// 660198.913 and folded 48 x 13785.398 = 661699.112, at the default angle.
void Nesting(Part& part, const Options& options) {
  Bracket(part, options);
  part.Update();
  QRVVrnNestingParameters parameters;
  parameters.x = 1000;
  parameters.y = 500;
  parameters.marginX = parameters.marginY = 10;
  parameters.gap = 5;
  parameters.axisSystem = part.AxisSystem(QRVMathAxis());
  parameters.grainConstraint = true;
  parameters.partGrain = QRVMathVector(1, 0, 0);
  part.AddNesting(parameters);
}

// The copies laid out and the part of the sheet that they use.
void ReportNesting(const Part& part) {
  const QRVListValQRVISpecObject_var features = part.Features();
  const QRVIZLPNesting_var nesting(features.IsEmpty() ? nullptr : features[features.Size()].Get());
  if (!nesting) throw std::runtime_error("the part ends with no nesting");
  int count = 0;
  double ratio = 0;
  nesting->GetNumberOfResultingParts(count);
  nesting->GetNestingRatio(ratio);
  std::cout << "nesting: " << count << " copies, ratio " << std::fixed << std::setprecision(6) << ratio
            << "\n";
}

// The outline of the nesting's sheet, when the part ends with one.
const QRVBody* SheetOutline(const Part& part) {
  const QRVListValQRVISpecObject_var features = part.Features();
  const QRVIZLPNesting_var nesting(features.IsEmpty() ? nullptr : features[features.Size()].Get());
  QRVISpecObject_var sheet;
  if (nesting) nesting->GetNestingSheet(sheet);
  const QRVIGeometricalElement_var element(sheet.Get());
  return element ? element->GetBodyResult() : nullptr;
}

const std::map<std::string, std::pair<void (*)(Part&, const Options&), const char*>> Samples = {
    {"refold", {Refold, "the bracket unfolded, slotted across its flat bend zone and folded back"}},
    {"slotted", {Slotted, "the bracket with a slot of width 10 across its bend, drawn on the flat pattern"}},
    {"corners", {Corners, "the bracket with rounded corners on its wall and chamfered corners on its leg"}},
    {"bracket", {Bracket, "a wall of 100 x 50 with a flange of leg 30 on its edge at x = 100"}},
    {"plate", {Plate, "a wall of 100 x 50 with a hole of diameter 10"}},
    {"cutout", {CutOut, "a wall of 100 x 60 with a cut-out of 20 x 10"}},
    {"disc", {Disc, "a half disc of radius 50 with a flange of leg 10 on its arc"}},
    {"fold", {Fold, "a wall of 100 x 50 with a flat bend at x = 60 and a hole of diameter 6 on it"}},
    {"processes", {Processes, "the bracket with a cut-out and a flat bend, and the processes of its part"}},
    {"tapped", {Tapped, "the bracket with a threaded counterbored hole repeated three times along x"}},
    {"hopper", {Hopper, "a funnel between two rounded rectangles, 40 apart, opened along one ruling"}},
    {"tray", {Tray, "a square wall with a flange on each edge and --holes holes of diameter 6"}},
    {"box", {Box, "a wall of 100 x 60 with a flange on each edge and a relief at each of its corners"}},
    {"nesting", {Nesting, "copies of the bracket's flat pattern laid out on a sheet of 1000 x 500"}},
};

// The relative error of a printed volume: its three decimals hold for a volume of up to a tenth of a
// cubic metre (1e8 mm^3).
constexpr double kVolumeError = 1e-12;

// What is printed of a view and written for it: its volume and the size of its tight box. A view that the
// part's features leave without a solid is said so, and no file is written for it.
struct ViewReport {
  const char* name;
  QRVBody* body;
  QRVMathBox box;
  double volume = 0;
};

ViewReport Measured(const Part& part, const char* view, const char* name) {
  QRVBody* body = part.Result(view);
  return {name, body, body ? QRVBodyKernelBox(*body) : QRVMathBox()};
}

void Print(const ViewReport& view) {
  if (!view.body) {
    std::cout << view.name << ": no result\n";
    return;
  }
  const QRVMathVector size = view.box.GetHigh() - view.box.GetLow();
  std::cout << std::fixed << std::setprecision(3) << view.name << ": volume " << view.volume << ", size "
            << size.GetX() << " x " << size.GetY() << " x " << size.GetZ() << "\n";
}

std::filesystem::path StepFile(const ViewReport& view, const std::filesystem::path& out) {
  return out / (std::string(view.name) + ".step");
}

// False when the view has a solid and its file could not be written.
bool Written(const ViewReport& view, const std::filesystem::path& out) {
  return !view.body || SUCCEEDED(QRVWriteStep(*view.body, StepFile(view, out).string()));
}

// A view's file written by a copy of this process while this one goes on: the STEP writer keeps its
// tables and caches in globals, which two threads cannot share, and a copy has globals of its own. The
// copy is made while this thread runs alone, so that it holds no lock that another thread held; it
// writes the file and ends at once, leaving the streams and the rest of the run to this process.
class WrittenApart {
 public:
  WrittenApart(const ViewReport& view, const std::filesystem::path& out) : _view(view), _out(out) {
    _writer = fork();
    if (_writer != 0) return;
    bool written = false;
    try {
      written = Written(view, out);
    } catch (...) {
    }
    _exit(written ? 0 : 1);
  }
  WrittenApart(const WrittenApart&) = delete;
  WrittenApart& operator=(const WrittenApart&) = delete;
  ~WrittenApart() {
    if (_writer > 0 && !_result) Waited();
  }

  // Whether the file was written: by the copy, or here when no copy could be made.
  bool Done() {
    if (!_result) _result = _writer < 0 ? Written(_view, _out) : Waited();
    return *_result;
  }

 private:
  bool Waited() const {
    int status = 0;
    while (waitpid(_writer, &status, 0) < 0)
      if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  const ViewReport& _view;
  std::filesystem::path _out;
  pid_t _writer = -1;
  std::optional<bool> _result;
};

// The total area of the faces, or length of the edges, of a list of cells.
double Measure(const QRVListPtrQRVCell& cells, bool area) {
  double total = 0;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVTopData data(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
    mass->Run();
    total += area ? mass->GetArea() : mass->GetLength();
  }
  return total;
}

// The straight line through the ends of an edge.
QRVMathLine LineOf(const QRVEdge& edge) {
  const QRVMathPoint start = edge.GetPointAt(QRVEdge::Start);
  QRVMathDirection direction = edge.GetPointAt(QRVEdge::End) - start;
  direction.Normalize();
  return QRVMathLine(start, direction);
}

// The middle of a list of edges, each edge's middle weighted by its length.
QRVMathPoint Middle(const QRVListPtrQRVCell& edges) {
  QRVMathVector sum(0, 0, 0);
  double length = 0;
  for (QRVCell* cell : edges)
    if (const auto* edge = dynamic_cast<const QRVEdge*>(cell)) {
      const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
      const double l = (b - a).Norm();
      sum += l * (0.5 * ((a - QRVMathPoint(0, 0, 0)) + (b - QRVMathPoint(0, 0, 0))));
      length += l;
    }
  return length > 0 ? QRVMathPoint(0, 0, 0) + sum / length : QRVMathPoint(0, 0, 0);
}

// The vector from a line to a point, square to the line.
QRVMathVector Offset(const QRVMathLine& line, const QRVMathPoint& point) {
  const QRVMathVector d = point - line.GetOrigin();
  return d - (d * line.GetDirection()) * line.GetDirection();
}

// The bend's flat tangent line that bounds its first support, and the other one farthest from it; false
// when the flat view has fewer than two tangent lines or no first support.
bool FlatTangentLines(const QRVStmTechnologicalBend& bend, QRVMathLine& support, QRVMathLine& feature) {
  QRVListPtrQRVCell lines, supports1, supports2;
  bend.GetBTL(QRVFlatView, lines);
  bend.GetSupports(QRVFlatView, supports1, supports2);
  const QRVEdge* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : lines)
    if (const auto* edge = dynamic_cast<const QRVEdge*>(cell))
      for (QRVCell* face : supports1)
        if (const double distance = cell->GetBoundingBox().DistanceTo(face->GetBoundingBox());
            distance < best)
          best = distance, nearest = edge;
  if (!nearest) return false;
  support = LineOf(*nearest);
  double farthest = -1;
  for (QRVCell* cell : lines)
    if (const auto* edge = dynamic_cast<const QRVEdge*>(cell))
      if (const double distance = Offset(support, edge->GetPointAt(QRVEdge::Start)).Norm();
          distance > farthest)
        farthest = distance, feature = LineOf(*edge);
  return farthest > 0;
}

// The text of the error that a failed code carries, the feature's missing input when it carries none.
std::string Why(HRESULT code, const QRVISpecObject_var& feature = nullptr) {
  const QRVError_var error = QRVSmCauseOf(code, feature, QRV_HERE);
  return error ? error->GetNLSMessage().Std() : "no reason given";
}

// A bend: its angle, radii, K factor and side; how far apart its flat tangent lines lie and how far its
// folded mould lines lie from its folded axis; with the curves, how far each flat curve lies from the
// tangent line of its first support, positive towards the other one.
void ReportBend(QRVStmTechnologicalBend& bend, bool curves) {
  double r1 = 0, r2 = 0;
  bend.GetRadius(r1, r2);
  std::cout << "  angle " << bend.GetAngle() * 180 / M_PI << " deg, radii " << r1 << " and " << r2 << ", K "
            << bend.GetKFactor() << ", side " << bend.GetOrientation() << "\n";
  QRVMathLine support, feature;
  const bool flat = FlatTangentLines(bend, support, feature);
  if (flat)
    std::cout << "  flat tangent lines " << Offset(support, feature.GetOrigin()).Norm() << " apart\n";
  else
    std::cout << "  flat tangent lines: none\n";
  QRVMathLine axis, iml, oml;
  // A mould line never set is the default line, the x axis: the walls of a hem are parallel and never
  // meet.
  const auto set = [](const QRVMathLine& line) {
    return !(line.GetOrigin() == QRVMathPoint(0, 0, 0) && line.GetDirection() == QRVMathVector(1, 0, 0));
  };
  if (bend.GetAxis(QRVFoldedView, axis) != S_OK || bend.GetIML(QRVFoldedView, iml) != S_OK ||
      bend.GetOML(QRVFoldedView, oml) != S_OK)
    std::cout << "  folded axis and mould lines: not computed\n";
  else if (!set(iml) || !set(oml))
    std::cout << "  folded mould lines: none, its walls do not meet\n";
  else
    std::cout << "  folded IML " << Offset(axis, iml.GetOrigin()).Norm() << " and OML "
              << Offset(axis, oml.GetOrigin()).Norm() << " from the axis\n";
  if (!curves) return;
  struct Curve {
    const char* name;
    QRVListPtrQRVCell cells;
  };
  Curve list[] = {{"OML", {}}, {"IML", {}}, {"CLB", {}}, {"OML2", {}}};
  bend.GetOML(QRVFlatView, list[0].cells);
  bend.GetIML(QRVFlatView, list[1].cells);
  bend.GetCLB(QRVFlatView, list[2].cells);
  bend.GetOML2(QRVFlatView, list[3].cells);
  bool none = true;
  for (const Curve& curve : list) none = none && curve.cells.IsEmpty();
  if (none) {
    // The update builds the curves and keeps none when it fails: built again here to say why.
    const HRESULT code = bend.GenerateCC(bend.GetContext(), bend.GetFlatBody());
    std::cout << "  flat curves: none made: "
              << (FAILED(code) ? Why(code, bend.GetAssociatedFeature()) : "no curve was built") << "\n";
    return;
  }
  const QRVMathVector towards =
      flat ? Offset(support, feature.GetOrigin()) / Offset(support, feature.GetOrigin()).Norm()
           : QRVMathVector(0, 0, 0);
  for (const Curve& curve : list) {
    std::cout << "  flat " << curve.name << ": ";
    if (curve.cells.IsEmpty()) {
      std::cout << "none\n";
      continue;
    }
    const QRVMathPoint middle = Middle(curve.cells);
    std::cout << curve.cells.Size() << (curve.cells.Size() == 1 ? " edge" : " edges") << " of "
              << Measure(curve.cells, false) << " through (" << middle.GetX() << ", " << middle.GetY() << ", "
              << middle.GetZ() << ")";
    if (flat) std::cout << ", " << Offset(support, middle) * towards << " from the support's tangent line";
    std::cout << "\n";
  }
}

// A cut-out: its type and closed status, the area of its cut faces and the length of its cutting lines in
// each view.
void ReportCutOut(QRVStmTechnologicalCutOut& cut) {
  QRVUnicodeString type;
  cut.GetCutOutType(type);
  bool closed = false;
  cut.GetClosedStatus(closed);
  std::cout << "  " << type.Std() << ", " << (closed ? "closed" : "open") << "\n";
  for (const auto& [view, name] : {std::pair{QRVFoldedView, "folded"}, std::pair{QRVFlatView, "flat"}}) {
    QRVListPtrQRVCell cells, lines;
    cut.GetCells(view, cells);
    cut.GetCuttingLines(view, lines);
    std::cout << "  " << name << ": side area " << Measure(cells, true) << ", cutting lines "
              << Measure(lines, false) << "\n";
  }
}

// An axis in each view: its origin and direction.
template <class Process>
void ReportAxes(const Process& process) {
  for (const auto& [view, name] : {std::pair{QRVFoldedView, "folded"}, std::pair{QRVFlatView, "flat"}}) {
    QRVMathPoint origin;
    QRVMathDirection direction;
    std::cout << "  " << name << " axis ";
    if (FAILED(process.GetAxis(view, origin, direction))) {
      std::cout << "unknown\n";
      continue;
    }
    std::cout << "(" << origin.GetX() << ", " << origin.GetY() << ", " << origin.GetZ() << "), ("
              << direction.GetX() << ", " << direction.GetY() << ", " << direction.GetZ() << ")\n";
  }
}

// The x of a process's folded axis, by which the drilling processes are printed.
template <class Process>
double FoldedX(const Process* process) {
  QRVMathPoint origin;
  QRVMathDirection direction;
  process->GetAxis(QRVFoldedView, origin, direction);
  return origin.GetX();
}

// The drilling processes of the part: each hole with its type and dimensions, then each thread with its
// diameters, depth, pitch and side, each with its axis in both views, in the order of their folded x.
void ReportDrilling(const Part& part) {
  QRVStmTechnologicalIterator_var iterator;
  const QRVIStmTechnologicalRequest_var request = part.Request();
  if (!request) throw std::runtime_error("the part's body answers no technological request");
  if (const HRESULT code = request->GetAllTechnologicalProcesses(iterator); FAILED(code))
    throw std::runtime_error("the technological request failed: " + Why(code));
  std::vector<QRVHandle<QRVStmTechnologicalHole>> holes;
  std::vector<QRVHandle<QRVStmTechnologicalThread>> threads;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    if (auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process->GetImpl())) holes.emplace_back(hole);
    if (auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(process->GetImpl()))
      threads.emplace_back(thread);
  }
  const auto byX = [](const auto& a, const auto& b) { return FoldedX(a.Get()) < FoldedX(b.Get()); };
  std::stable_sort(holes.begin(), holes.end(), byX);
  std::stable_sort(threads.begin(), threads.end(), byX);
  std::cout << std::fixed << std::setprecision(3);
  double value = 0, first = 0, second = 0;
  for (const auto& hole : holes) {
    QRVUnicodeString type;
    hole->GetHoleType(type);
    std::cout << "hole: " << type.Std();
    hole->GetHoleDiameter(value, first, second);
    std::cout << ", diameter " << value;
    hole->GetHoleCounterDiameter(value, first, second);
    std::cout << ", counter diameter " << value;
    hole->GetHoleCounterDepth(value, first, second);
    std::cout << ", counter depth " << value;
    hole->GetHoleDepth(value, first, second);
    std::cout << ", depth " << value << "\n";
    ReportAxes(*hole);
  }
  for (const auto& thread : threads) {
    thread->GetThreadDiameter(value, first, second);
    std::cout << "thread: diameter " << value;
    thread->GetSuppportDiameter(value, first, second);
    std::cout << ", support diameter " << value;
    thread->GetThreadDepth(value, first, second);
    std::cout << ", depth " << value;
    thread->GetThreadPitch(value, first, second);
    QRVUnicodeString side;
    thread->GetThreadSide(side);
    std::cout << ", pitch " << value << ", side " << side.Std() << "\n";
    ReportAxes(*thread);
  }
  if (holes.empty() && threads.empty()) std::cout << "no drilling process\n";
}

// The processes that the request of the part's body hands out up to its last feature, in their order.
void ReportProcesses(const Part& part, const Options& options) {
  if (options.curves) QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true);
  QRVStmTechnologicalIterator_var iterator;
  const QRVIStmTechnologicalRequest_var request = part.Request();
  if (!request) throw std::runtime_error("the part's body answers no technological request");
  if (const HRESULT code = request->GetAllTechnologicalProcesses(iterator); FAILED(code))
    throw std::runtime_error("the technological request failed: " + Why(code));
  std::cout << std::fixed << std::setprecision(6);
  int count = 0;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    QRVUnicodeString name;
    process->GetProcessId(name);
    std::cout << "process " << ++count << ": ";
    if (auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl())) {
      std::cout << "bend of " << name.Std() << "\n";
      ReportBend(*bend, options.curves);
    } else if (auto* cut = dynamic_cast<QRVStmTechnologicalCutOut*>(process->GetImpl())) {
      std::cout << "cut-out of " << name.Std() << "\n";
      ReportCutOut(*cut);
    } else {
      std::cout << "other process of " << name.Std() << "\n";
    }
  }
  if (count == 0) std::cout << "no process\n";
}

// The most that the process has held resident so far, in MB.
double PeakResident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// A check of an option's number that says plainly what it wants.
CLI::Validator Above(double low, bool inclusive, double high = 0) {
  return CLI::Validator(
      [=](const std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value)) return "not a number: " + text;
        const bool fits = (inclusive ? value >= low : value > low) && (high <= low || value <= high);
        if (fits) return {};
        std::ostringstream wanted;
        wanted << "must be " << (inclusive ? "at least " : "greater than ") << low;
        if (high > low) wanted << " and at most " << high;
        return wanted.str() + ", not " + text;
      },
      "");
}

}  // namespace

int main(int argc, char** argv) try {
  Options options;
  std::string sample = "refold";
  CLI::App app{
      "Builds an example sheet-metal part, prints what it built and writes both views as STEP and as a "
      "picture."};
  // The name the user typed: scripts/run passes its own; a path into a build tree is shortened to the file.
  app.name(std::filesystem::path(argv[0]).is_absolute() ? std::filesystem::path(argv[0]).filename().string()
                                                        : std::string(argv[0]));
  app.option_defaults()->always_capture_default();
  std::string list;
  for (const auto& [name, entry] : Samples) list += "\n  " + name + ": " + entry.second;
  app.footer("Samples:" + list);
  app.add_option("sample", sample, "the part to build")->check(CLI::IsMember(Samples));
  app.add_option("--thickness", options.thickness, "sheet thickness (mm)")->check(Above(0, false));
  app.add_option("--radius", options.radius, "default bend radius (mm)")->check(Above(0, true));
  app.add_option("--k", options.kFactor, "K factor (default: the part's standard relation)")
      ->check(Above(0, true, 1));
  // A flange turning by less than a few tenths of a degree lies within the angular resolution and is
  // refused by its feature: half a degree is the least that every sample builds.
  app.add_option("--angle", options.angle, "angle the bend turns through (degrees)")
      ->check(Above(0.5, true, 180));
  app.add_option("--holes", options.holes, "number of holes (tray)")->check(Above(1, true, 10000));
  app.add_flag("--curves", options.curves,
               "build the flat characteristic curves of the bends and say where they lie (processes)");
  app.add_flag("!--no-reliefs", options.reliefs, "leave the corners of the box without reliefs (box)");
  app.add_option("--out", options.out, "directory of folded.step, flat.step and views.svg");
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return std::string(error.what()) + "\n"; });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help is printed and ends the run with success; a bad command line exits with 2, as tools do.
    return app.exit(error) == 0 ? 0 : 2;
  }

  const auto start = std::chrono::steady_clock::now();
  // The STEP writer's tables are set up once in the run, beside the build, which does not use them.
  std::future<void> writer = std::async(std::launch::async, QRVPrepareStepWriter);
  Part part(options);
  Samples.at(sample).first(part, options);
  part.Update();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The build's own peak: the files below are written after it.
  const double built = PeakResident();

  for (const QRVISpecObject_var& feature : part.Features())
    std::cout << "feature " << QRVIAlias_var(feature.Get())->GetAlias().Std() << " (" << feature->GetType()
              << ")\n";
  std::filesystem::create_directories(options.out);
  const auto writing = std::chrono::steady_clock::now();
  // The boxes are measured first: they make the kernel's twins of both views, which the volumes, the
  // files and the picture then only read, the flat view's file in a copy of the process and the rest
  // each on its own thread here.
  std::array<ViewReport, 2> views{Measured(part, QRVFoldedView, "folded"),
                                  Measured(part, QRVFlatView, "flat")};
  writer.get();
  WrittenApart flat(views[1], options.out);
  const std::filesystem::path picture = options.out / std::filesystem::path("views.svg");
  const QRVBody* sheet = SheetOutline(part);
  std::future<bool> drawn = std::async(std::launch::async, [&] {
    return WritePicture(
        {{"folded", views[0].body, sheet, views[0].box}, {"flat", views[1].body, sheet, views[1].box}},
        picture.string());
  });
  std::future<void> measured = std::async(std::launch::async, [&] {
    for (ViewReport& view : views)
      if (view.body) view.volume = QRVBodyVolume(*view.body, kVolumeError);
  });
  // A view that cannot be written keeps the other from being written no more than from being drawn.
  const bool folded = Written(views[0], options.out);
  if (!flat.Done() || !folded)
    throw std::runtime_error("could not write " + StepFile(views[folded ? 1 : 0], options.out).string());
  measured.get();
  for (const ViewReport& view : views) Print(view);
  // A hopper's wall is one sheet in each view: a flat view torn into pieces would keep its volume.
  if (sample == "hopper")
    if (QRVBody* folded = views[0].body, *flat = views[1].body; folded && flat)
      std::cout << "lumps: folded " << folded->GetDomainCount() << ", flat " << flat->GetDomainCount()
                << "\n";
  // The picture is drawn beside the writing: what it takes past the files is the time it adds.
  const auto drawing = std::chrono::steady_clock::now();
  if (!drawn.get()) throw std::runtime_error("cannot write " + picture.string());
  const auto done = std::chrono::steady_clock::now();
  if (sample == "processes") ReportProcesses(part, options);
  if (sample == "tapped") ReportDrilling(part);
  if (sample == "nesting") ReportNesting(part);
  std::cout << "built in " << std::setprecision(3) << elapsed.count() << " s, peak resident "
            << std::setprecision(1) << built << " MB\n"
            << "written as STEP in " << std::setprecision(3)
            << std::chrono::duration<double>(drawing - writing).count() << " s, drawn in "
            << std::chrono::duration<double>(done - drawing).count() << " s\n";
  return 0;
} catch (const BadOption& error) {
  std::cerr << error.what() << "\n";
  return 2;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << "\n";
  return 1;
}
