// The base wall in both views, on the generic thicken build. The folded view fills the sketch's contours
// and turns the skin's normal to the material; the flat view clones that skin and gives it the wall's one
// rigid map (the identity) in a new graph. Each view thickens its skin from 0 to t; the base class types
// and links the faces, and after the flat result reports the map by label onto the folded result, so that
// one map object serves both views.
#include "QRVVrnWall.h"

#include <memory>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmSMParameters.h"
#include "QRVSm_DefaultValues.h"
#include "QRVStartUps.h"
#include "QRVTopFill.h"
#include "QRVZLPBaseBuild.h"
#include "QRVZLPReplace.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* ProfileKey = "Wall_Profile";
constexpr const char* SideKey = "Wall_Side";
constexpr const char* Catalogue = "QRVVrnWall";
constexpr const char* FlatExtension = "`QRVVrn_Wall_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVVrn_Wall_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
// The skin is turned to the material, so the thickening always runs from 0 to +t.
constexpr int ThickenTowardsNormal = 1;

const QRVStartUpDeclaration wallType({.type = QRVVrnWallType,
                                      .parent = "ZLP_NewRoot",
                                      .foldedExtension = "QRVVrn_Wall_ExtFD",
                                      .flatExtension = "QRVVrn_Wall_ExtFP",
                                      .creationView = QRVCreationView::Folded,
                                      .attributes = {{ProfileKey, tk_specobject, sp_IN},
                                                     {SideKey, tk_integer, sp_IN}}});

[[noreturn]] void Fail(const char* key) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, __LINE__));
  throw QRVException(error);
}

QRVFace* OnlyFace(const QRVBody& skin) {
  const QRVList<QRVCell*> faces = skin.GetAllCells(2);
  if (faces.Size() != 1) Fail("QRVVrnWall_ERR_0001");
  return static_cast<QRVFace*>(faces[1]);
}

// The sketch's wires, each one closed; any other profile is refused.
QRVBody* ClosedContours(const QRVISpecObject_var& profile) {
  QRVBody* contours =
      QRVISketch_var(profile) ? QRVIGeometricalElement_var(profile.Get())->GetBodyResult() : nullptr;
  if (!contours || contours->GetDomainCount() == 0 || contours->GetCellCount(0) == 0)
    Fail("QRVVrnWall_ERR_0001");
  for (QRVDomain* wire : contours->GetDomains())
    if (wire->GetDimension() != 1 || !static_cast<QRVEdgeDomain*>(wire)->IsClosed())
      Fail("QRVVrnWall_ERR_0001");
  return contours;
}

// One view's build of the wall. The view of the extension, not its rank, decides what it builds: the
// flat skin is a clone of the folded one.
enum class Role { Shape, Result };

class QRVVrnWallBuild : public QRVZLP_GenericThickenBuild {
  QRV_CLASS(QRVVrnWallBuild, QRVZLP_GenericThickenBuild)
 public:
  HRESULT BuildMasterShape() override { return BuildViewShape(); }
  HRESULT BuildSlaveShape() override { return BuildViewShape(); }
  HRESULT BuildMasterResult() override { return BuildViewResult(); }
  HRESULT BuildSlaveResult() override { return BuildViewResult(); }

  // A part whose thickness is no length a sheet can have gives the wall nothing to thicken by.
  HRESULT Init() override {
    const HRESULT initialised = QRVZLP_GenericThickenBuild::Init();
    if (FAILED(initialised) && _feature && !QRVSmIsBuildableThickness(_thickness, _resolution))
      Fail("QRVVrnWall_ERR_0004");
    return initialised;
  }

 private:
  bool IsFolded() const { return QRVZLPSpecObject(GetImpl()).GetExtensionView() == QRVFoldedView; }
  const char* View() const { return IsFolded() ? QRVFoldedView : QRVFlatView; }
  QRVISpecObject_var Storage(const char* view, Role role) const {
    const QRVIZLPBaseComponent_var component(_feature.Get());
    void* out = nullptr;
    if (role == Role::Shape)
      component->GetShape(QRVISpecObject::ClassId(), &out, view);
    else
      component->GetResult(QRVISpecObject::ClassId(), &out, view);
    QRVISpecObject_var storage;
    storage.Adopt(static_cast<QRVISpecObject*>(out));
    return storage;
  }
  static QRVBody* BodyOf(const QRVISpecObject_var& storage) {
    const QRVIGeometricalElement_var element(storage.Get());
    return element ? element->GetBodyResult() : nullptr;
  }
  void Names(const QRVISpecObject_var& input) {
    _specs.Append(QRVBaseUnknown_var(input.Get()));
    _keys.Append(QRVUnicodeString(MfKeyNone));
  }

  HRESULT BuildViewShape() {
    CheckIsFirstSheet();
    _shapeBody = IsFolded() ? FoldedSkin() : FlatSkin();
    _reportFeature = Storage(View(), Role::Shape);
    return S_OK;
  }

  HRESULT BuildViewResult() {
    QRVTopData* topData = nullptr;
    QRVBody_var result;
    const HRESULT thickened = BuildThickenResult(&topData, QRVBody_var(BodyOf(Storage(View(), Role::Shape))),
                                                 result, ThickenTowardsNormal);
    delete topData;
    if (FAILED(thickened) || !result) Fail("QRVVrnWall_ERR_0003");
    _resultBody = result.Get();
    _reportFeature = Storage(View(), Role::Result);
    return thickened;
  }

  void CheckIsFirstSheet() const {
    void* input = nullptr;
    QRVIZLPBaseComponent_var(_feature.Get())->GetInput(QRVIGeometricalElement::ClassId(), &input, View());
    QRVIGeometricalElement_var previous;
    previous.Adopt(static_cast<QRVIGeometricalElement*>(input));
    if (previous && previous->GetBodyResult()) Fail("QRVVrnWall_ERR_0002");
  }

  // The contours filled on the sketch plane, the skin's normal turned to the material side. The face is
  // journalled as a creation of the wall's own.
  QRVBody* FoldedSkin() {
    const QRVISpecAttrAccess_var access(_feature.Get());
    const QRVISpecObject_var profile = access->GetSpecObject(ProfileKey);
    QRVBody* contours = ClosedContours(profile);
    const int side = access->GetAttrState(SideKey) == QRVAttrValued && access->GetInteger(SideKey) < 0
                         ? QRVWallAgainstNormal
                         : QRVWallAlongNormal;

    QRVMathPoint origin;
    QRVMathVector h, v;
    QRVISketch_var(profile)->GetAbsoluteAxis(origin, h, v);
    QRVTopData quiet(_configuration.Get(), nullptr);
    const std::unique_ptr<QRVShellFromClosedWire> fill(QRVCreateShellFromClosedWire(
        _factory.Get(), &quiet, {contours}, _factory->CreatePlane(QRVMathPlane(origin, h, v))));
    if (fill->Run() < 0 || !fill->GetResult()) Fail("QRVVrnWall_ERR_0003");
    QRVBody* skin = fill->GetResult();
    QRVFace* face = OnlyFace(*skin);

    auto* shell = static_cast<QRVShell*>(skin->GetDomain(1));
    short sign = 1;
    shell->GetCell(1, &sign);
    const QRVMathVector material = (h ^ v) * static_cast<double>(side);
    if ((face->GetOwnNormal(face->GetOwnParam()) * static_cast<double>(sign)) * material < 0) shell->Invert();

    _journal->ReportCreation({}, face);
    Names(profile);
    return skin;
  }

  // A clone of the folded skin, whose cells take the folded labels, carrying the wall's rigid map in a
  // graph of its own that later features add their maps to.
  QRVBody* FlatSkin() {
    const QRVISpecObject_var foldedShape = Storage(QRVFoldedView, Role::Shape);
    QRVBody* folded = BodyOf(foldedShape);
    if (!folded) Fail("QRVVrnWall_ERR_0003");
    QRVTopData data(_configuration.Get(), _journal.get());
    QRVBody_var clone;
    if (FAILED(QRVBendoraTools::CloneBody(_factory, QRVBody_var(folded), clone, &data, 1)) || !clone)
      Fail("QRVVrnWall_ERR_0003");

    QRVIMapTransformation_var map;
    QRVIMapGraph_var graph;
    if (FAILED(_transformation->CreateTransformation(QRVMapRigidType, map)) ||
        FAILED(_transformation->CreateGraph(graph)))
      Fail("QRVVrnWall_ERR_0003");
    map->Attach(OnlyFace(*clone));
    graph->AddMap(map);
    Names(foldedShape);
    return clone.Get();
  }
};

QRV_BOA(QRVIBuild, QRVVrnWallBuild, "QRVVrn_Wall_ExtFD", "QRVVrn_Wall_ExtFP");

// The profile of a wall is replaced by another sketch, which then stands where the old one stood.
class QRVVrnWallReplace : public QRVZLPReplace {
  QRV_CLASS(QRVVrnWallReplace, QRVZLPReplace)
};
QRV_BOA(QRVIReplace, QRVVrnWallReplace, QRVVrnWallType);

}  // namespace

QRVISpecObject_var QRVVrnWallFactory::CreateWall(const QRVIContainer_var& container,
                                                 const QRVISpecObject_var& profile, int side) {
  const QRVISpecObject_var part = QRVIPrtContainer_var(container.Get())->GetPart();
  if (!QRVSmSMParameters(part).IsSheetMetalParameters()) return {};
  QRVISpecObject_var wall = Instanciate(container);
  if (!wall) return {};
  ValuateAllAttributes(wall, profile, side);
  if (FAILED(InsertionFeature(container, wall))) {
    LifeCycleObject_var(wall.Get())->remove();
    return {};
  }
  SetActivityBidouille(wall);
  ForKnowledgeExposition(wall);
  return wall;
}

namespace {

// In a user feature, the wall needs its profile and whatever it is built on, but not the K factor of
// the part, which it takes again from the part it is instantiated in.
class QRVVrnWallUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVVrnWallUdfExternalView, QRVZLPUdfExternalView)
 public:
  HRESULT AddNecessaryFeatures(QRVListValQRVISpecObject_var& features) override {
    const HRESULT added = QRVZLPUdfExternalView::AddNecessaryFeatures(features);
    std::unique_ptr<QRVListValQRVISpecObject_var> exclusions;
    AddExclusion("ZLP_KFacteur", exclusions, &features, 0);
    return added;
  }
};
QRV_BOA(QRVIUdfExternalView, QRVVrnWallUdfExternalView, QRVVrnWallType);

}  // namespace

QRVISpecObject_var QRVVrnWallFactory::Instanciate(const QRVIContainer_var& container) {
  QRVISpecObject_var wall =
      InstanciateZLPStartUp(QRVVrnWallType, FlatExtension, FoldedExtension, container, QRVZLPVueFolded);
  if (const QRVIAlgorithmConfiguration_var configuration = wall) configuration->CreateConfigurationData();
  return wall;
}

void QRVVrnWallFactory::ApplyDefaultValues(const QRVISpecObject_var& wall) {
  int side = QRVWallAlongNormal;
  QRVSm_DefaultValues(wall).GetDefaultValue(SideKey, side);
  const QRVISpecAttrAccess_var access(wall.Get());
  access->SetInteger(access->GetAttrKey(SideKey), side < 0 ? QRVWallAgainstNormal : QRVWallAlongNormal);
}

void QRVVrnWallFactory::SetAllAttribute(const QRVISpecObject_var& wall, const QRVISpecObject_var& profile,
                                        int side) {
  const QRVISpecAttrAccess_var access(wall.Get());
  access->SetSpecObject(access->GetAttrKey(ProfileKey), profile);
  if (side != 0)
    access->SetInteger(access->GetAttrKey(SideKey), side < 0 ? QRVWallAgainstNormal : QRVWallAlongNormal);
  // The side the user chose is proposed for the next wall.
  int chosen = access->GetInteger(SideKey);
  QRVSm_DefaultValues(wall).SetDefaultValue(SideKey, chosen);
  // A sketch made for the wall alone stands under it, and travels with it.
  if (profile && !profile->GetFather()) QRVINewDescendants_var(wall.Get())->AddChild(profile.Get());
  QRVBendoraAggregationTools().AggregateSketch(profile, wall, 1);
}

void QRVVrnWallFactory::ValuateAllAttributes(const QRVISpecObject_var& wall,
                                             const QRVISpecObject_var& profile, int side) {
  ApplyDefaultValues(wall);
  SetAllAttribute(wall, profile, side);
}
