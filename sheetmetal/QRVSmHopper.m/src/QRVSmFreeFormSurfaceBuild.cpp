// Both view builds of a free-form surface (QRVSmFreeFormSurface_ExtFD and QRVSmFreeFormSurface_ExtFP). The
// folded view copies the surface, checks it is whole and smooth, and thickens it; the flat view unfolds
// the folded shape that the folded view made.
#include "QRVSmFreeFormSurfaceBuild.h"

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVZLPSpecObject.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmFreeFormSurfaceBuild";
constexpr const char* FDExtension = "QRVSmFreeFormSurface_ExtFD";
constexpr const char* FPExtension = "QRVSmFreeFormSurface_ExtFP";
constexpr const char* CatalogueSuffix = "@QRVSmNewCatalogueExtensions.feat";

enum SurfacicType { AsHopper = 0, Joined = 1, Separate = 2 };

bool IsExtension(const QRVString& id, const char* name) {
  return id == name || id == QRVString(name) + CatalogueSuffix;
}

}  // namespace

QRVSmFreeFormSurfaceBuild::~QRVSmFreeFormSurfaceBuild() {
  _tearEdges.RemoveAll();
  _tearWireSpecs.RemoveAll();
  _fixedEdgeSpecs.RemoveAll();
  _freeForm = nullptr;
}

unsigned char QRVSmFreeFormSurfaceBuild::IsFDExtension() const { return IsExtension(_extensionId, FDExtension); }
unsigned char QRVSmFreeFormSurfaceBuild::IsFPExtension() const { return IsExtension(_extensionId, FPExtension); }

HRESULT QRVSmFreeFormSurfaceBuild::InputError(const char* key, int line) const {
  return QRVError::GetReturn(2, QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError").Get(), nullptr,
                             Source, line);
}

HRESULT QRVSmFreeFormSurfaceBuild::Build() {
  _specs.RemoveAll();
  _noCopySpecs.RemoveAll();
  _keys.RemoveAll();
  _noCopyKeys.RemoveAll();
  const QRVZLPSpecObject extension(GetImpl());
  if (extension.GetExtensionID().IsEmpty()) return E_FAIL;
  void* out = nullptr;
  if (FAILED(extension.QueryExtendedFeature(QRVISmFreeFormSurface::ClassId(), &out)) || !out) return E_FAIL;
  _freeForm.Adopt(static_cast<QRVISmFreeFormSurface*>(out));
  _surfacicType = _freeForm->GetSurfacicHopperType();
  _kFactor = 0;
  _freeForm->GetKFactor(_kFactor);
  _neutralFiber = 0;
  _freeForm->GetNeutralFiber(_neutralFiber);
  return QRVZLPBaseBuild::Build();
}

void QRVSmFreeFormSurfaceBuild::Clean() {
  QRVSmHopperBuild::Clean();
  _tearEdges.RemoveAll();
  _tearWireSpecs.RemoveAll();
  _fixedEdgeSpecs.RemoveAll();
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildMasterShape() {
  if (const QRVIMfSynchroFailureReportMng_var reports(_container.Get()); reports)
    reports->RemoveFailures(_feature.Get());
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  HRESULT shaped = E_FAIL;
  if (_surfacicType == Joined || _surfacicType == Separate)
    shaped = BuildFoldedSurfaceShape();
  else if (_surfacicType == AsHopper)
    shaped = QRV_NOT_YET("the folded shape of a hopper made from a surface");
  if (FAILED(shaped)) return shaped;
  return CompleteSurfaceJournal();
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildSlaveShape() {
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  if (_surfacicType == AsHopper) return QRV_NOT_YET("the flat shape of a hopper made from a surface");
  return QRV_NOT_YET("the flat pattern of a free-form surface");
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildMasterResult() { return BuildResultOfType(true); }
HRESULT QRVSmFreeFormSurfaceBuild::BuildSlaveResult() { return BuildResultOfType(false); }

HRESULT QRVSmFreeFormSurfaceBuild::BuildResultOfType(bool folded) {
  if (!_freeForm || !_configuration) return E_FAIL;
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>();
  HRESULT built = E_FAIL;
  if (_surfacicType == AsHopper)
    built = QRV_NOT_YET(folded ? "the folded result of a hopper made from a surface"
                               : "the flat result of a hopper made from a surface");
  else if (_surfacicType == Joined)
    built = QRV_NOT_YET("the trim by thickness of a free-form surface joined to the sheet");
  else if (_surfacicType == Separate)
    built = BuildOffsetResult();
  AddViewInput(folded);
  return built;
}

HRESULT QRVSmFreeFormSurfaceBuild::ReadEdges(const QRVISpecObject_var& spec, QRVListPtrQRVEdge& edges) {
  const QRVIMfBRep_var selection(spec.Get());
  if (!selection) return S_FALSE;
  QRVListPtrQRVCell cells;
  try {
    cells = selection->GetCells();
  } catch (const QRVException& caught) {
    const QRVError_var error = caught.Error();
    if (!error) throw;
    QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
    update->SetDiagnostic(1, error->GetNLSMessage());
    update->SetAssociatedFeature(_feature.Get());
    if (const QRVIUpdateError_var slot = _feature; slot) slot->SetUpdateError(update);
    if (const QRVIMfBRep_var again(spec.Get()); again) update->Throw(Source, __LINE__);
    return S_FALSE;
  }
  if (cells.Size() == 0) return E_FAIL;
  for (QRVCell* cell : cells)
    if (cell && cell->GetDimension() == 1) edges.Append(static_cast<QRVEdge*>(cell));
  return S_OK;
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildFoldedSurfaceShape() {
  if (!_container || !_journal || !_freeForm || !_factory) return E_FAIL;
  QRVISpecObject_var surface;
  if (FAILED(_freeForm->GetSurface(surface)) || !surface) return E_FAIL;
  QRVBody_var surfaceBody;
  QRVBendoraTools::GetBodyFromSpec(surface, surfaceBody);
  if (!surfaceBody) return E_FAIL;
  if (HasGapInSurface(surfaceBody.Get()))
    return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1002", __LINE__);

  const QRVISmHopperEvaluation_var evaluation(_feature.Get());
  if (!evaluation) return E_FAIL;
  if (FAILED(evaluation->CheckTangencyContinuity(surface)))
    return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1001", __LINE__);

  int hopperType = 0;
  _freeForm->GetHopperType(hopperType);
  _fixedEdgeSpecs.RemoveAll();
  _freeForm->GetFixedEdges(_fixedEdgeSpecs);
  if (_surfacicType == Separate && _fixedEdgeSpecs.Size() == 0) return E_FAIL;

  QRVBody_var tearBody;
  if (FAILED(_freeForm->GetTearWiresBody(tearBody))) return E_FAIL;
  _tearWireSpecs.RemoveAll();
  if (FAILED(_freeForm->GetTearWires(_tearWireSpecs))) return E_FAIL;
  _tearEdges.RemoveAll();
  if (_tearWireSpecs.Size() > 0 && QRVIMfBRep_var(_tearWireSpecs[1].Get()))
    for (const QRVISpecObject_var& wire : _tearWireSpecs)
      if (ReadEdges(wire, _tearEdges) == E_FAIL) return E_FAIL;

  QRVListPtrQRVEdge fixedEdges;
  if (_surfacicType == Separate) {
    for (const QRVISpecObject_var& edge : _fixedEdgeSpecs)
      if (ReadEdges(edge, fixedEdges) == E_FAIL) return E_FAIL;
    QRVBody_var fixedBody;
    if (FAILED(_freeForm->GetFixedEdgesBody(fixedBody)) || fixedEdges.Size() == 0) return E_FAIL;
  }

  QRVSmBody copy(_factory->CreateBody(), _configuration.Get());
  copy.Append(surfaceBody.Get());
  QRVBody* shape = copy.GetBody();

  if (_surfacicType == Separate) {
    const long stored = QRVSmHopperUnfoldDataTools::StoreInFoldedShape({}, _tearEdges, fixedEdges, nullptr,
                                                                       QRVBody_var(shape));
    if (FAILED(stored)) return stored;
    _shapeBody = shape;
  } else {
    _factory->Remove(shape);
    return QRV_NOT_YET("joining a free-form surface to the skin of the sheet");
  }

  _reportFeature = nullptr;
  if (_shapeBody) {
    _specs.Append(QRVBaseUnknown_var(surface.Get()));
    _keys.Append(QRVUnicodeString(MfKeyNone));
    for (const QRVListValQRVISpecObject_var* list : {&_tearWireSpecs, &_fixedEdgeSpecs})
      for (const QRVISpecObject_var& spec : *list) {
        _noCopySpecs.Append(QRVBaseUnknown_var(spec.Get()));
        _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));
      }
    _reportFeature = ViewObject(0, QRVFoldedView);
  }
  return S_OK;
}

void QRVSmFreeFormSurfaceBuild::SeparateSheetOffsets(bool onNeutralFiber, int hopperType, double thickness,
                                                     double kFactor, double& first, double& second) {
  const bool flipped = hopperType == 1;
  if (!onNeutralFiber) {
    first = 0;
    second = flipped ? -thickness : thickness;
  } else if (!flipped) {
    first = -kFactor * thickness;
    second = (1 - kFactor) * thickness;
  } else {
    first = -(1 - kFactor) * thickness;
    second = kFactor * thickness;
  }
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildOffsetResult() {
  if (!_freeForm || !_shapeBody) return E_FAIL;
  int hopperType = 0;
  _freeForm->GetHopperType(hopperType);
  double first = 0, second = 0;
  SeparateSheetOffsets(_neutralFiber != 0, hopperType, _thickness, _kFactor, first, second);
  QRVTopData topData(_configuration.Get(), _journal.get());
  QRVBody* result = nullptr;
  HRESULT thickened = E_FAIL;
  try {
    thickened = ThickenByOffsets(&topData, first, second, _shapeBody, result);
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  if (FAILED(thickened)) return thickened;
  if (!result) return E_FAIL;
  _resultBody = result;
  _reportFeature = ViewObject(2, IsFDExtension() ? QRVFoldedView : QRVFlatView);
  return S_OK;
}

QRV_BOA(QRVIBuild, QRVSmFreeFormSurfaceBuild, "QRVSmFreeFormSurface_ExtFD", "QRVSmFreeFormSurface_ExtFP");
