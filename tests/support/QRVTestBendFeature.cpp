// A bend for feature tests, placed after the base wall. The flat view is the developed sheet: its bottom
// skin cut across at the fixed tangent line x = at and again one flat length (R + K t) angle further, the
// fixed leg keeping the wall's rigid map, the bend zone a cylindrical map and the moved leg a rigid map with
// the bend's exit motion. The folded view is the swept sheet whose cells are the images of the flat ones
// by those maps, thickened the same way, so the two views share their map objects and their labels.
#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybSplit.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVThickenOp.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

constexpr const char* BendType = "QRVTestBend";
constexpr const char* AtKey = "TestBend_At";
constexpr const char* AngleKey = "TestBend_Angle";
constexpr const char* RadiusKey = "TestBend_Radius";

const QRVStartUpDeclaration bendType(
    {.type = BendType,
     .parent = "ZLP_NewRoot",
     .foldedExtension = "QRVTestBend_ExtFD",
     .flatExtension = "QRVTestBend_ExtFP",
     .creationView = QRVCreationView::Flat,
     .attributes = {{AtKey, tk_double, sp_IN}, {AngleKey, tk_double, sp_IN}, {RadiusKey, tk_double, sp_IN}}});

[[noreturn]] void Fail(const char* what) {
  QRVError_var error;
  error.Adopt(
      QRVZLPCreateError("QRVBendoraInternalError", "QRVBendoraInternalError_ERR_0004", __FILE__, __LINE__));
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  throw QRVException(error);
}

QRVISpecObject_var Storage(const QRVISpecObject_var& feature, const char* view, bool shape) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  void* out = nullptr;
  if (shape)
    component->GetShape(QRVISpecObject::ClassId(), &out, view);
  else
    component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var storage;
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  return storage;
}

void Report(const QRVISpecObject_var& storage, QRVBody* body, std::unique_ptr<QRVKBWJournalList> journal,
            QRVSoftwareConfiguration* configuration, QRVBaseUnknown* input) {
  const QRVIMfProcReport_var report(storage.Get());
  QRVList<QRVBaseUnknown_var> inputs;
  if (input) inputs.Append(QRVBaseUnknown_var(input));
  report->CreateProcReport(configuration, inputs);
  report->AddJournal(journal.release());
  report->StoreProcReport(body);
  report->EndProcReport();
}

// The bend's geometry on a sheet whose bottom skin lies in the plane z = floor and runs along +x.
struct BendGeometry {
  double at, angle, radius, thickness, kFactor, floor;
  double FlatLength() const { return (radius + kFactor * thickness) * angle; }
  // The axis lies R + t above the bottom skin, which is the outer side of a bend rising towards +z; X
  // points down to the fixed tangent line and Y back towards the fixed leg.
  QRVMathAxis Frame() const {
    return QRVMathAxis(QRVMathPoint(at, 0, floor + radius + thickness), QRVMathVector(0, 0, -1),
                       QRVMathVector(-1, 0, 0), QRVMathVector(0, 1, 0));
  }
};

class QRVTestBendBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestBendBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    const QRVISpecObject_var extension(GetImpl());
    _feature = extension->GetFather();
    _flat = !extension->IsSubTypeOf("ZLP_BaseExtensionFD");
    _view = _flat ? QRVFlatView : QRVFoldedView;
    _configuration = QRVZLPSoftwareConfiguration(_feature.Get(), nullptr).GetConfiguration();
    QRVBody* skin = _flat ? FlatShape() : FoldedShape();
    BuildThickenResult(skin);
    if (!_flat) QRVZLPSoftwareConfiguration(_feature.Get(), nullptr).StoreConfiguration();
    return S_OK;
  }

 private:
  BendGeometry ReadGeometry() const {
    const QRVISpecAttrAccess_var access(_feature.Get());
    BendGeometry bend{
        access->GetDouble(AtKey), access->GetDouble(AngleKey), access->GetDouble(RadiusKey), 0, 0, 0};
    const QRVSmSMParameters parameters(QRVIPrtContainer_var(_feature->GetFeatContainer().Get())->GetPart());
    parameters.GetThickness(bend.thickness);
    parameters.GetKFactor(bend.kFactor);
    if (bend.radius <= 0) parameters.GetDefaultRadius(bend.radius);
    if (bend.thickness <= 0 || bend.angle <= 0) Fail("a bend without thickness or angle");
    return bend;
  }

  // The previous result's bottom skin, cut at both tangent lines, its three faces given their maps.
  QRVBody* FlatShape() {
    const QRVIZLPTransformation_var maps(_feature.Get());
    maps->UnsetTransformations();
    void* out = nullptr;
    QRVIZLPBaseComponent_var(_feature.Get())->GetInput(QRVISpecObject::ClassId(), &out, _view);
    QRVISpecObject_var input;
    input.Adopt(static_cast<QRVISpecObject*>(out));
    QRVBody* previous = QRVStoredBody(input.Get());
    if (!previous) Fail("a bend without a sheet to bend");
    QRVGeoFactory* factory = previous->GetFactory();

    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData data(_configuration.Get(), journal.get());
    BendGeometry bend = ReadGeometry();
    QRVBody* skin = nullptr;
    double first = 0, second = 0;
    if (FAILED(QRVSmExtractTools::Extract2DBody(previous, factory, 1, bend.thickness, data, skin, first,
                                                second)) ||
        !skin)
      Fail("no bottom skin to bend");
    bend.floor = skin->GetBoundingBox().GetLow().GetZ();
    QRVIMapTransformation* wallMap = nullptr;
    maps->FindTransformation(static_cast<QRVFace*>(skin->GetAllCells(2)[1]), wallMap, 0);
    if (!wallMap) Fail("a bottom skin without its map");
    // Every cell of the bent sheet is the bend's own, even those the cuts leave alone.
    QRVBody_var copy;
    if (FAILED(QRVBendoraTools::CloneBody(factory, skin, copy, &data, 1)) || !copy) Fail("the skin's copy");
    skin = copy.Get();

    const QRVMathBox box = skin->GetBoundingBox();
    for (const double x : {bend.at, bend.at + bend.FlatLength()}) {
      QRVBody* line =
          Polyline(*factory, {{x, box.GetLow().GetY(), bend.floor}, {x, box.GetHigh().GetY(), bend.floor}});
      const std::unique_ptr<QRVHybSplit> split(
          QRVCreateTopSplitShellWithKeepRemove(factory, &data, skin, line));
      split->Run();
      if (!split->GetResult()) Fail("the bend lines do not cross the sheet");
      skin = split->GetResult();
    }

    QRVIMapTransformation_var bendMap, exitMap;
    QRVIMapGraph_var graph;
    if (FAILED(maps->CreateTransformation(QRVMapCylindricType, bendMap)) ||
        FAILED(maps->CreateTransformation(QRVMapRigidType, exitMap)) || FAILED(maps->CreateGraph(graph)))
      Fail("the bend's maps");
    const QRVIMapCylindric_var cylinder(bendMap.Get());
    cylinder->SetFrame(bend.Frame());
    cylinder->SetAngle(bend.angle);
    cylinder->SetFlatLength(bend.FlatLength());
    cylinder->SetPlacement(wallMap->GetPlacement());
    exitMap->SetPlacement(cylinder->GetExitMotion());
    graph->AddMap(bendMap);
    graph->AddMap(exitMap);

    for (QRVCell* cell : skin->GetAllCells(2)) {
      const double x = cell->GetOwnPoint().GetX();
      QRVIMapTransformation* map = x < bend.at                       ? wallMap
                                   : x < bend.at + bend.FlatLength() ? bendMap.Get()
                                                                     : exitMap.Get();
      map->Attach(cell);
    }
    Report(Storage(_feature, _view, true), skin, std::move(journal), _configuration.Get(), input);
    return skin;
  }

  // The folded skin swept along the bend axis from its profile: the fixed leg, the arc of radius R + t
  // about the axis and the moved leg. Each of its faces and free edges is the image of a flat one by that
  // face's map, and is reported as it, so that it takes the flat cell's labels and maps.
  QRVBody* FoldedShape() {
    const QRVISpecObject_var flatShape = Storage(_feature, QRVFlatView, true);
    QRVBody* flat = QRVStoredBody(flatShape.Get());
    if (!flat) Fail("a folded bend without its flat skin");
    QRVGeoFactory* factory = flat->GetFactory();
    BendGeometry bend = ReadGeometry();
    const QRVMathBox box = flat->GetBoundingBox();
    bend.floor = box.GetLow().GetZ();
    const double y0 = box.GetLow().GetY(), y1 = box.GetHigh().GetY();
    const double leg = box.GetHigh().GetX() - bend.at - bend.FlatLength();
    const QRVMathPoint centre(bend.at, y0, bend.floor + bend.radius + bend.thickness);
    const QRVMathVector exit(std::cos(bend.angle), 0, std::sin(bend.angle));
    WireDrawing profile(*factory, {box.GetLow().GetX(), y0, bend.floor});
    profile.LineTo({bend.at, y0, bend.floor}).ArcAbout(centre, {0, -1, 0}, bend.angle);
    const QRVMathPoint arcEnd = centre + (bend.radius + bend.thickness) *
                                             QRVMathVector(std::sin(bend.angle), 0, -std::cos(bend.angle));
    profile.LineTo(arcEnd + leg * exit);
    QRVBody* skin = Sweep(*factory, profile.Body(), {0, y0, 0}, {0, y1, 0}, nullptr);
    if (!skin) Fail("the folded skin does not sweep");
    TurnToTheMaterial(*skin, bend);

    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    const QRVIZLPTransformation_var maps(_feature.Get());
    for (const int dimension : {2, 1})
      for (QRVCell* source : flat->GetAllCells(dimension)) {
        if (dimension == 1 && !source->IsBorder(flat)) continue;
        QRVIMapTransformation* map = nullptr;
        maps->FindTransformation(source, flat, map, 0);
        const QRVIMapAnalytic_var analytic(map);
        if (!analytic) Fail("a flat cell without its map");
        QRVCell* image = Nearest(*skin, dimension, analytic->TransformPoint(Middle(*source), UnfoldToFold));
        if (!image) Fail("a flat cell without its folded image");
        journal->Report(QRVKBWJournalList::Modification, source, image);
        if (dimension == 2) map->Attach(image);
      }
    Report(Storage(_feature, _view, true), skin, std::move(journal), _configuration.Get(), flatShape);
    return skin;
  }

  // The fixed leg's normal points into the material, +z.
  static void TurnToTheMaterial(QRVBody& skin, const BendGeometry& bend) {
    auto* shell = static_cast<QRVShell*>(skin.GetDomain(1));
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short sign = 1;
      auto* face = static_cast<QRVFace*>(shell->GetCell(position, &sign));
      if (face->GetOwnPoint().GetX() >= bend.at || !face->IsPlanar()) continue;
      if ((face->GetOwnNormal(face->GetOwnParam()) * static_cast<double>(sign)).GetZ() < 0) shell->Invert();
      return;
    }
  }

  // A point in the middle of a face or an edge.
  static QRVMathPoint Middle(const QRVCell& cell) {
    if (cell.GetDimension() == 2) return cell.GetOwnPoint();
    const QRVListPtrQRVCell ends = cell.GetAllCells(0);
    const QRVMathVector half = 0.5 * (ends[2]->GetOwnPoint() - ends[1]->GetOwnPoint());
    return ends[1]->GetOwnPoint() + half;
  }

  static double DistanceTo(const QRVMathPoint& point, const QRVCell& cell) {
    const double outside = cell.GetBoundingBox().DistanceTo(QRVMathBox(point, point));
    if (cell.GetDimension() == 2)
      return outside + QRVDistanceMin(point, *static_cast<const QRVFace&>(cell).GetSurface()).GetDistance();
    return outside +
           QRVDistanceMin(point, *static_cast<const QRVEdge&>(cell).GetEdgeCurve()->GetCurve()).GetDistance();
  }

  static QRVCell* Nearest(const QRVBody& body, int dimension, const QRVMathPoint& point) {
    QRVCell* nearest = nullptr;
    double best = 1e-3;
    for (QRVCell* cell : body.GetAllCells(dimension))
      if (const double distance = DistanceTo(point, *cell); distance < best) best = distance, nearest = cell;
    return nearest;
  }

  // The solid between the offsets 0 and t of the skin, each pair of faces typed and linked.
  void BuildThickenResult(QRVBody* skin) {
    double thickness = 0;
    QRVSmSMParameters(QRVIPrtContainer_var(_feature->GetFeatContainer().Get())->GetPart())
        .GetThickness(thickness);
    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData data(_configuration.Get(), journal.get());
    const std::unique_ptr<QRVThickenOperator> thicken(
        QRVCreateThickenOp(skin->GetFactory(), &data, skin, 0, thickness));
    thicken->MakeAttributesFollow(QRVMapObjectId());
    if (thicken->Run() < 0 || !thicken->GetResult()) Fail("the bent skin does not thicken");
    for (QRVCell* cell : skin->GetAllCells(2)) {
      QRVFace* bottom = nullptr;
      QRVFace* top = nullptr;
      thicken->GetThickFaces(static_cast<QRVFace*>(cell), bottom, top);
      QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace);
      QRVSmExtractTools::SetFaceType(top, QRVSmTopFace);
      QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top);
    }
    Report(Storage(_feature, _view, false), thicken->GetResult(), std::move(journal), _configuration.Get(),
           Storage(_feature, _view, true));
  }

  QRVISpecObject_var _feature;
  bool _flat = true;
  const char* _view = QRVFlatView;
  QRVSoftwareConfiguration_var _configuration;
};

QRV_BOA(QRVIBuild, QRVTestBendBuild, "QRVTestBend_ExtFD", "QRVTestBend_ExtFP");

}  // namespace

SheetPart& SheetPart::Bend(const BendSpec& spec) {
  QRVHandle<QRVZLP_ForAllFactory> factory;
  factory.Adopt(new QRVZLP_ForAllFactory());
  const QRVISpecObject_var bend = factory->InstanciateZLPMiniStartUp(BendType, _host->Container());
  EXPECT_TRUE(bend) << "the bend was not made";
  if (!bend) return *this;
  QRVZLPSpecObject extensions(bend);
  extensions.AddExtension("`QRVTestBend_ExtFD`@`QRVSmNewCatalogueExtensions.feat`");
  extensions.AddExtension("`QRVTestBend_ExtFP`@`QRVSmNewCatalogueExtensions.feat`");
  const QRVISpecAttrAccess_var access(bend.Get());
  access->SetDouble(access->GetAttrKey(AtKey), spec.at);
  access->SetDouble(access->GetAttrKey(AngleKey), spec.angle);
  access->SetDouble(access->GetAttrKey(RadiusKey), spec.radius);
  EXPECT_EQ(QRVIPrtProceduralView_var(bend.Get())->InsertAfter(nullptr), S_OK);
  return *this;
}
