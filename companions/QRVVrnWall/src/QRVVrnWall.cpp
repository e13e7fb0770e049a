// The base wall in both views. The folded view fills the sketch's contours and thickens the skin from 0
// to t on the material side; the flat view clones that skin, gives it the wall's one rigid map (the
// identity) and thickens it the same way. The map is then reported by label onto the folded result, so
// that the same map object serves both views.
#include "QRVVrnWall.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapObject.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVThickenOp.h"
#include "QRVTopFill.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* ProfileKey = "Wall_Profile";
constexpr const char* SideKey = "Wall_Side";
constexpr const char* Catalogue = "QRVVrnWall";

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

template <class Operator>
QRVBody* RunInto(Operator* made) {
  const std::unique_ptr<Operator> op(made);
  if (op->Run() < 0 || !op->GetResult()) Fail("QRVVrnWall_ERR_0003");
  return op->GetResult();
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

QRVFace* OnlyFace(const QRVBody& skin) {
  const QRVList<QRVCell*> faces = skin.GetAllCells(2);
  if (faces.Size() != 1) Fail("QRVVrnWall_ERR_0001");
  return static_cast<QRVFace*>(faces[1]);
}

// One view's build of the wall.
class QRVVrnWallBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVVrnWallBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    const QRVISpecObject_var extension(GetImpl());
    _feature = extension->GetFather();
    _folded = extension->IsSubTypeOf("ZLP_BaseExtensionFD");
    _view = _folded ? QRVFoldedView : QRVFlatView;
    _configuration = QRVZLPSoftwareConfiguration(_feature.Get(), nullptr).GetConfiguration();
    ReadInputs();
    QRVBody* skin = _folded ? FoldedShape() : FlatShape();
    BuildThickenResult(skin);
    if (!_folded) {
      QRVIZLPTransformation_var(_feature.Get())->UpdateTransformations(0, 0);
      QRVZLPSoftwareConfiguration(_feature.Get(), nullptr).StoreConfiguration();
    }
    return S_OK;
  }

 private:
  void ReadInputs() {
    void* input = nullptr;
    QRVIZLPBaseComponent_var(_feature.Get())->GetInput(QRVIGeometricalElement::ClassId(), &input, _view);
    QRVIGeometricalElement_var previous;
    previous.Adopt(static_cast<QRVIGeometricalElement*>(input));
    if (previous && previous->GetBodyResult()) Fail("QRVVrnWall_ERR_0002");
    const QRVISpecAttrAccess_var access(_feature.Get());
    _profile = access->GetSpecObject(ProfileKey);
    _side = access->GetAttrState(SideKey) == QRVAttrValued && access->GetInteger(SideKey) < 0 ? -1 : 1;
    const QRVISpecObject_var part = QRVIPrtContainer_var(_feature->GetFeatContainer().Get())->GetPart();
    if (FAILED(QRVSmSMParameters(part).GetThickness(_thickness)) || _thickness <= 0)
      Fail("QRVVrnWall_ERR_0004");
  }

  // The contours filled on the sketch plane, the skin's normal turned to the material side.
  QRVBody* FoldedShape() {
    QRVIZLPTransformation_var(_feature.Get())->ResetTransformations();
    const QRVISketch_var sketch(_profile.Get());
    QRVBody* contours = sketch ? QRVIGeometricalElement_var(_profile.Get())->GetBodyResult() : nullptr;
    if (!contours || contours->GetDomainCount() == 0 || contours->GetCellCount(0) == 0)
      Fail("QRVVrnWall_ERR_0001");
    for (QRVDomain* wire : contours->GetDomains())
      if (wire->GetDimension() != 1 || !static_cast<QRVEdgeDomain*>(wire)->IsClosed())
        Fail("QRVVrnWall_ERR_0001");

    QRVMathPoint origin;
    QRVMathVector h, v;
    sketch->GetAbsoluteAxis(origin, h, v);
    QRVGeoFactory* factory = contours->GetFactory();
    QRVTopData quiet(_configuration.Get(), nullptr);
    QRVBody* skin = RunInto(QRVCreateShellFromClosedWire(factory, &quiet, {contours},
                                                         factory->CreatePlane(QRVMathPlane(origin, h, v))));
    QRVFace* face = OnlyFace(*skin);

    auto* shell = static_cast<QRVShell*>(skin->GetDomain(1));
    short sign = 1;
    shell->GetCell(1, &sign);
    const QRVMathVector material = (h ^ v) * static_cast<double>(_side);
    if ((face->GetOwnNormal(face->GetOwnParam()) * static_cast<double>(sign)) * material < 0) shell->Invert();

    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    journal->ReportCreation({}, face);
    Report(Storage(_feature, _view, true), skin, std::move(journal), _configuration.Get(), _profile);
    return skin;
  }

  // A clone of the folded skin, which takes its labels, carrying the wall's rigid map.
  QRVBody* FlatShape() {
    const QRVISpecObject_var foldedShape = Storage(_feature, QRVFoldedView, true);
    QRVBody* folded = QRVIGeometricalElement_var(foldedShape.Get())->GetBodyResult();
    if (!folded) Fail("QRVVrnWall_ERR_0003");
    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData data(_configuration.Get(), journal.get());
    QRVBody_var clone;
    if (FAILED(QRVBendoraTools::CloneBody(folded->GetFactory(), folded, clone, &data, 1)) || !clone)
      Fail("QRVVrnWall_ERR_0003");

    const QRVIZLPTransformation_var maps(_feature.Get());
    QRVIMapTransformation_var map;
    QRVIMapGraph_var graph;
    if (FAILED(maps->CreateTransformation(QRVMapRigidType, map)) || FAILED(maps->CreateGraph(graph)))
      Fail("QRVVrnWall_ERR_0003");
    graph->AddMap(map);
    map->Attach(OnlyFace(*clone));
    Report(Storage(_feature, _view, true), clone, std::move(journal), _configuration.Get(), foldedShape);
    return clone;
  }

  // The solid between the offsets 0 and t of the skin, its faces typed and linked.
  void BuildThickenResult(QRVBody* skin) {
    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData data(_configuration.Get(), journal.get());
    const std::unique_ptr<QRVThickenOperator> thicken(
        QRVCreateThickenOp(skin->GetFactory(), &data, skin, 0, _thickness));
    thicken->MakeAttributesFollow(QRVMapObjectId());
    if (thicken->Run() < 0 || !thicken->GetResult()) Fail("QRVVrnWall_ERR_0003");
    QRVFace* bottom = nullptr;
    QRVFace* top = nullptr;
    thicken->GetThickFaces(OnlyFace(*skin), bottom, top);
    QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace);
    QRVSmExtractTools::SetFaceType(top, QRVSmTopFace);
    QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top);
    Report(Storage(_feature, _view, false), thicken->GetResult(), std::move(journal), _configuration.Get(),
           Storage(_feature, _view, true));
  }

  QRVISpecObject_var _feature;
  bool _folded = true;
  const char* _view = QRVFoldedView;
  QRVSoftwareConfiguration_var _configuration;
  QRVISpecObject_var _profile;
  int _side = QRVWallAlongNormal;
  double _thickness = 0;
};

QRV_BOA(QRVIBuild, QRVVrnWallBuild, "QRVVrn_Wall_ExtFD", "QRVVrn_Wall_ExtFP");

}  // namespace

QRVISpecObject_var QRVVrnWallFactory::CreateWall(const QRVIContainer_var& container,
                                                 const QRVISpecObject_var& profile, int side) {
  const QRVISpecObject_var part = QRVIPrtContainer_var(container.Get())->GetPart();
  if (!QRVSmSMParameters(part).IsSheetMetalParameters()) return {};
  QRVISpecObject_var wall = InstanciateZLPMiniStartUp(QRVVrnWallType, container);
  if (!wall) return {};
  QRVZLPSpecObject extensions(wall);
  extensions.AddExtension("`QRVVrn_Wall_ExtFD`@`QRVSmNewCatalogueExtensions.feat`");
  extensions.AddExtension("`QRVVrn_Wall_ExtFP`@`QRVSmNewCatalogueExtensions.feat`");
  const QRVISpecAttrAccess_var access(wall.Get());
  access->SetSpecObject(access->GetAttrKey(ProfileKey), profile);
  access->SetInteger(access->GetAttrKey(SideKey), side < 0 ? QRVWallAgainstNormal : QRVWallAlongNormal);
  QRVIDescendants_var(wall.Get())->AddChild(profile);
  if (FAILED(QRVIPrtProceduralView_var(wall.Get())->InsertAfter(nullptr))) {
    LifeCycleObject_var(wall.Get())->remove();
    return {};
  }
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
