// Both view builds of a free-form surface (QRVSmFreeFormSurface_ExtFD and QRVSmFreeFormSurface_ExtFP). The
// folded view copies the surface, checks it is whole and smooth, and thickens it; the flat view unfolds
// the folded shape that the folded view made.
#include "QRVSmFreeFormSurfaceBuild.h"

#include <cmath>
#include <memory>
#include <vector>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVISmManageKFactor.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfErrUpdate.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmBadValue.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMerge.h"
#include "QRVSmProject.h"
#include "QRVSmSMParameters.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVThickenOp.h"
#include "QRVTopAssemble.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"
#include "QRVZLPShell.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTopShellUnfold.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmFreeFormSurfaceBuild";
constexpr const char* FDExtension = "QRVSmFreeFormSurface_ExtFD";
constexpr const char* FPExtension = "QRVSmFreeFormSurface_ExtFP";
// From this level a joined sheet must continue the skin tangentially.
constexpr short TangentJunctionLevel = 306;
constexpr const char* CatalogueSuffix = "@QRVSmNewCatalogueExtensions.feat";

// Joined sheets are merged with the skin of the input sheet and trimmed against it; separate ones
// are thickened alone and held by their fixed edges; the remaining type goes through the surface
// hopper's own builders.
enum SurfacicType { AsHopper = 0, Joined = 1, Separate = 2 };

// The identifier may be the bare name or the name followed by the catalogue suffix, so
// QRVSmFreeFormSurface_ExtFD matches with or without it. No other ending is accepted.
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

// One class serves both extensions, so the steps shared by the views ask here which view they are
// building.
unsigned char QRVSmFreeFormSurfaceBuild::IsFDExtension() const {
  return IsExtension(_extensionId, FDExtension);
}
unsigned char QRVSmFreeFormSurfaceBuild::IsFPExtension() const {
  return IsExtension(_extensionId, FPExtension);
}

// The caller passes its own line, so that the error points at the check that failed and not at
// this helper.
HRESULT QRVSmFreeFormSurfaceBuild::InputError(const char* key, int line) const {
  return QRVError::GetReturn(2, QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError").Get(), nullptr,
                             Source, line);
}

// Reads the inputs that the shape and result steps take from members, then hands over to the base
// build. The thickness is checked before the K factor, and both before any geometry is made.
HRESULT QRVSmFreeFormSurfaceBuild::Build() {
  // The shape steps append to these lists, so a second build would otherwise add its entries to
  // those of the first. Specs and keys go in pairs and must be emptied together.
  _specs.RemoveAll();
  _noCopySpecs.RemoveAll();
  _keys.RemoveAll();
  _noCopyKeys.RemoveAll();
  const QRVZLPSpecObject extension(GetImpl());
  if (extension.GetExtensionID().IsEmpty()) return E_FAIL;
  void* out = nullptr;
  if (FAILED(extension.QueryExtendedFeature(QRVISmFreeFormSurface::ClassId(), &out)) || !out) return E_FAIL;
  _freeForm.Adopt(static_cast<QRVISmFreeFormSurface*>(out));
  if (const HRESULT checked = CheckPartThickness(QRVISpecObject_var(_freeForm.Get())); FAILED(checked))
    return checked;
  _surfacicType = _freeForm->GetSurfacicHopperType();
  // Preset, so that 0 stands if the getter writes nothing; the same holds for the neutral fibre
  // below.
  _kFactor = 0;
  _freeForm->GetKFactor(_kFactor);
  // A K factor outside the sheet lays no neutral fibre: refused with its value before any geometry.
  if (!QRVSmIsBuildableKFactor(_kFactor)) {
    QRVISpecObject_var kFactor;
    if (const QRVISmManageKFactor_var manager(_freeForm.Get()); manager) manager->GetKFactorParm(kFactor);
    return QRVSmBadValue(QRVICkeParm_var(kFactor.Get()), QRV_HERE);
  }
  _neutralFiber = 0;
  _freeForm->GetNeutralFiber(_neutralFiber);
  return QRVZLPBaseBuild::Build();
}

// Empties what a build has gathered. ComputeJoinedTargetPlane appends to _junctionEdges and
// _flatImages without emptying them, so cells kept from an earlier build would be taken for those
// of the new one.
void QRVSmFreeFormSurfaceBuild::Clean() {
  QRVSmHopperBuild::Clean();
  _tearEdges.RemoveAll();
  _tearWireSpecs.RemoveAll();
  _fixedEdgeSpecs.RemoveAll();
  _lyingOnEdges.RemoveAll();
  _lyingOnSides.RemoveAll();
  _junctionEdges.RemoveAll();
  _flatImages.RemoveAll();
}

// Failures reported by an earlier update are removed first. The type then picks the builder; an
// unknown type keeps the preset E_FAIL, and the journal is completed only for a shape that
// succeeded.
HRESULT QRVSmFreeFormSurfaceBuild::BuildMasterShape() {
  if (const QRVIMfSynchroFailureReportMng_var reports(_container.Get()); reports)
    reports->RemoveFailures(_feature.Get());
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  HRESULT shaped = E_FAIL;
  if (_surfacicType == Joined || _surfacicType == Separate)
    shaped = BuildFoldedSurfaceShape();
  else if (_surfacicType == AsHopper)
    shaped = BuildFoldedShapeFromSurface();
  if (FAILED(shaped)) return shaped;
  return CompleteSurfaceJournal();
}

// The level is read again here, since this view may be built without the folded step having run on
// this object.
HRESULT QRVSmFreeFormSurfaceBuild::BuildSlaveShape() {
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  if (_surfacicType == AsHopper) return BuildFlatShapeFromSurface();
  return BuildFlatSurfaceShape();
}

HRESULT QRVSmFreeFormSurfaceBuild::BuildMasterResult() { return BuildResultOfType(true); }
HRESULT QRVSmFreeFormSurfaceBuild::BuildSlaveResult() { return BuildResultOfType(false); }

// For the surface hopper the flag picks the builder. The other two builders are common to both
// views and find the view from the extension identifier, so the flag and the identifier must
// agree.
HRESULT QRVSmFreeFormSurfaceBuild::BuildResultOfType(bool folded) {
  if (!_freeForm || !_configuration) return E_FAIL;
  // The thickening and trimming operators record into this journal, so one must exist before they
  // run.
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>();
  HRESULT built = E_FAIL;
  if (_surfacicType == AsHopper)
    built = folded ? BuildFoldedResultFromSurface() : BuildFlatResultFromSurface();
  else if (_surfacicType == Joined)
    built = BuildJoinedResult();
  else if (_surfacicType == Separate)
    built = BuildOffsetResult();
  AddViewInput(folded);
  return built;
}

// Appends the edges of a selection to the list, which lets callers gather several selections in
// one. S_FALSE means the spec was not read as a selection, E_FAIL that the selection is empty;
// callers stop on E_FAIL alone.
HRESULT QRVSmFreeFormSurfaceBuild::ReadEdges(const QRVISpecObject_var& spec, QRVListPtrQRVEdge& edges) {
  const QRVIMfBRep_var selection(spec.Get());
  if (!selection) return S_FALSE;
  QRVListPtrQRVCell cells;
  try {
    cells = selection->GetCells();
  } catch (const QRVException& caught) {
    const QRVError_var error = caught.Error();
    // Without an error object there is no message to show on the feature, so the exception goes on
    // unchanged.
    if (!error) throw;
    QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
    // The message is attached to the feature before the error is thrown on, so that the failed
    // update shows up on the feature that holds the selection.
    update->SetDiagnostic(1, error->GetNLSMessage());
    update->SetAssociatedFeature(_feature.Get());
    if (const QRVIUpdateError_var slot = _feature; slot) slot->SetUpdateError(update);
    if (const QRVIMfBRep_var again(spec.Get()); again) update->Throw(Source, __LINE__);
    return S_FALSE;
  }
  if (cells.Size() == 0) return E_FAIL;
  // Cells of another dimension are passed over without failing, and the dimension test is what
  // makes the static cast valid.
  for (QRVCell* cell : cells)
    if (cell && cell->GetDimension() == 1) edges.Append(static_cast<QRVEdge*>(cell));
  return S_OK;
}

// Checks the surface, reads tears and fixed edges, and works on a copy. A separate sheet keeps the
// copy as its shape, with its unfold data stored on it. A joined one is moved to the skin if it
// was drawn on the neutral fibre, merged with the skin, and checked for its material side. The
// order matters: the merge needs _skin, and the side check needs the merged edges.
HRESULT QRVSmFreeFormSurfaceBuild::BuildFoldedSurfaceShape() {
  if (!_container || !_journal || !_freeForm || !_factory) return E_FAIL;
  QRVISpecObject_var surface;
  if (FAILED(_freeForm->GetSurface(surface)) || !surface) return E_FAIL;
  QRVBody_var surfaceBody;
  QRVBendoraTools::GetBodyFromSpec(surface, surfaceBody);
  if (!surfaceBody) return E_FAIL;
  // Wholeness comes before tangency, so a surface with a gap is reported as such even if it is not
  // smooth either.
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
  // A separate sheet is placed in the flat view by its fixed edges, so it cannot do without one.
  if (_surfacicType == Separate && _fixedEdgeSpecs.Size() == 0) return E_FAIL;

  QRVBody_var tearBody;
  if (FAILED(_freeForm->GetTearWiresBody(tearBody))) return E_FAIL;
  _tearWireSpecs.RemoveAll();
  if (FAILED(_freeForm->GetTearWires(_tearWireSpecs))) return E_FAIL;
  _tearEdges.RemoveAll();
  // The first wire decides for the whole list: if it is a selection, the wires are read as edges,
  // otherwise _tearEdges stays empty.
  if (_tearWireSpecs.Size() > 0 && QRVIMfBRep_var(_tearWireSpecs[1].Get()))
    for (const QRVISpecObject_var& wire : _tearWireSpecs)
      if (ReadEdges(wire, _tearEdges) == E_FAIL) return E_FAIL;

  QRVListPtrQRVEdge fixedEdges;
  if (_surfacicType == Separate) {
    // Selections skipped with S_FALSE do not stop the loop, so the number of edges is tested once
    // it is over.
    for (const QRVISpecObject_var& edge : _fixedEdgeSpecs)
      if (ReadEdges(edge, fixedEdges) == E_FAIL) return E_FAIL;
    QRVBody_var fixedBody;
    if (FAILED(_freeForm->GetFixedEdgesBody(fixedBody)) || fixedEdges.Size() == 0) return E_FAIL;
  }

  // The surface is taken into a new body, so that the removals below act on this body and not on
  // the one the surface feature holds.
  QRVSmBody copy(_factory->CreateBody(), _configuration.Get());
  copy.Append(surfaceBody.Get());
  QRVBody* shape = copy.GetBody();

  if (_surfacicType == Separate) {
    // ComputeFixedEdgesTargetPlane reads these data back from the folded shape when the flat view
    // is built, so they must be on the body that becomes the shape.
    const long stored = QRVSmHopperUnfoldDataTools::StoreInFoldedShape({}, _tearEdges, fixedEdges, nullptr,
                                                                       QRVBody_var(shape));
    if (FAILED(stored)) return stored;
    _shapeBody = shape;
  } else {
    if (_neutralFiber) {
      // Back to the skin, away from the material: along the normal for a surface of hopper type 1, whose
      // material lies on the other side.
      QRVBody* offset = nullptr;
      // With a thickness of 2 and a K factor of 0.4 the move is -0.8, and +0.8 for hopper type 1.
      const double toSkin = -_kFactor * _thickness * (hopperType == 1 ? -1 : 1);
      if (const HRESULT moved = OffsetBody(toSkin, shape, offset); FAILED(moved)) return moved;
      // The offset body replaces the copy, which has no further use.
      _factory->Remove(shape);
      shape = offset;
    }
    QRVBody_var input;
    QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFoldedView), input);
    if (FAILED(ExtractViewInputSkin(input.Get(), shape)))
      return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1003", __LINE__);
    // A merge that leaves no edge lying on the skin has not joined the wall to the sheet, so it is
    // refused like a failed one.
    if (FAILED(MergeSurfaceWithSkin(shape, _skin)) || _lyingOnEdges.Size() == 0)
      return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1003", __LINE__);
    bool consistent = false;
    if (FAILED(IsMaterialSideConsistent(consistent)) || !consistent)
      return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1004", __LINE__);
    // The merged body takes over as the shape; the body that went into the merge is dropped only
    // after the last check.
    _factory->Remove(shape);
    _shapeBody = _mergedBody;
  }

  _reportFeature = nullptr;
  if (_shapeBody) {
    // The surface is listed as a copied input, tears and fixed edges as inputs that are not
    // copied. Every spec gets a key, so that the lists stay the same length.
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

// Gives the two offsets, from the drawn surface, between which the sheet is filled; they are one
// thickness apart in all cases. For a thickness of 2 and a K factor of 0.4, a surface on the skin
// gives 0 and 2, or 0 and -2 when flipped. On the neutral fibre it gives -0.8 and 1.2, or -1.2 and
// 0.8 when flipped.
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

// Thickens the shape of a separate sheet, in either view, with the same offsets. The shape step
// must have set _shapeBody before.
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

// Takes the input sheet of the view being built and trims the joined shape against it. Hopper type
// 1 has its material on the other side, hence the orientation of -1.
HRESULT QRVSmFreeFormSurfaceBuild::BuildJoinedResult() {
  const bool folded = IsFDExtension();
  const char* view = folded ? QRVFoldedView : QRVFlatView;
  const QRVISpecObject_var inputSpec = ViewObject(1, view);
  QRVBody_var inputBody;
  QRVBendoraTools::GetBodyFromSpec(inputSpec, inputBody);
  int hopperType = 0;
  _freeForm->GetHopperType(hopperType);
  QRVBody* result = nullptr;
  const HRESULT trimmed = TrimJoinedSurface(inputSpec, inputBody.Get(), hopperType == 1 ? -1 : 1, result);
  if (FAILED(trimmed)) return trimmed;
  if (!result) return E_FAIL;
  _resultBody = result;
  _reportFeature = ViewObject(2, view);
  return S_OK;
}

// Thickens the merged shape and trims it against the skin of the input sheet. It relies on what
// the shape step left: _skin and _skinOffsets from ExtractViewInputSkin, and the lying edges with
// their sides from MergeSurfaceWithSkin.
HRESULT QRVSmFreeFormSurfaceBuild::TrimJoinedSurface(const QRVISpecObject_var& inputSpec, QRVBody* inputBody,
                                                     int orientation, QRVBody*& result) {
  result = nullptr;
  if (!_skin || !inputBody || !_shapeBody || !_factory) return E_FAIL;
  // Tangency is tested in the folded view alone; the flat shape is unfolded from one that has been
  // through this view.
  if (IsFDExtension() && _level >= TangentJunctionLevel && !IsJunctionTangent())
    return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FD_1005", __LINE__);
  QRVTopData topData(_configuration.Get(), _journal.get());
  const auto orient = orientation < 0 ? QRVSmTrimByThickOrientNegative : QRVSmTrimByThickOrientPositive;
  std::unique_ptr<QRVSmTrimByThick> trim;
  try {
    // A skin of one domain goes to the operator as a body. With several domains the shells are
    // listed, each with its orientation, and the two lists must stay in step.
    if (_skin->GetDomainCount() == 1) {
      trim.reset(QRVSmCreateTrimByThick(inputSpec, &topData, _shapeBody, orient, _skin,
                                        QRVSmTrimByThickOrientPositive, nullptr, _skinOffsets[0],
                                        _skinOffsets[1], 0));
    } else {
      QRVListPtrQRVShell shells;
      QRVRawCollint orientations;
      for (QRVDomain* domain : _skin->GetDomains())
        if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell), orientations.Append(1);
      trim.reset(QRVSmCreateTrimByThick(QRVBody_var(inputBody), &topData, _shapeBody, orient, _skin,
                                        orientations, shells, _skinOffsets[0], _skinOffsets[1], 0));
    }
    if (!trim) return E_FAIL;
    trim->SetReportTransformation(1);
    // _lyingOnEdges and _lyingOnSides run in parallel from 1. Each edge tells the operator which
    // side of the skin's shell to treat, and this has to be set before Run.
    for (int i = 1; i <= _lyingOnEdges.Size(); ++i) {
      auto* edge = dynamic_cast<QRVEdge*>(_lyingOnEdges[i]);
      if (!edge) continue;
      QRVShell* shell = nullptr;
      if (_skin->GetDomainCount() == 1) {
        shell = dynamic_cast<QRVShell*>(_skin->GetDomain(1));
      } else {
        // With several shells the right one is found through a face that carries the edge; the
        // first such face decides.
        for (QRVCell* carrier : edge->GetCarriers(_skin))
          if (carrier->GetDimension() == 2 && !shell)
            shell = dynamic_cast<QRVShell*>(carrier->GetDomain(_skin));
      }
      // The side is reversed and then turned by the orientation: side 1 gives -1 for orientation
      // 1, and 1 for orientation -1.
      trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(-(_lyingOnSides[i] * orientation)), 0);
    }
    trim->Run();
    result = trim->GetResult();
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  if (!result) return E_FAIL;
  return S_OK;
}

// Takes the merged faces along the junction and the skin faces under it, assembles the two groups
// in temporary bodies, and reads the continuity of the shell they form. Whatever prevents the
// test, such as a missing body, no faces or an exception, counts as not tangent.
bool QRVSmFreeFormSurfaceBuild::IsJunctionTangent() {
  if (!_mergedBody || !_skin || !_factory || !_configuration || _lyingOnEdges.Size() == 0) return false;
  if (_skin->GetDomainCount() == 0) return false;
  QRVListPtrQRVCell mergedFaces, skinFaces;
  const QRVSmBody merged(_mergedBody, _configuration.Get());
  for (QRVCell* edge : _lyingOnEdges) {
    QRVListPtrQRVFace around;
    merged.GetBoundingFaces(edge, around);
    // A face may touch several junction edges, and it must go into the new body once.
    for (QRVFace* face : around)
      if (!mergedFaces.Contains(face)) mergedFaces.Append(face);
    QRVListPtrQRVFace under;
    QRVSmLyingCell(_skin, edge).GetFacesLyingOn(under);
    for (QRVFace* face : under)
      if (!skinFaces.Contains(face)) skinFaces.Append(face);
  }
  if (mergedFaces.Size() == 0 || skinFaces.Size() == 0) return false;
  QRVBody* first = nullptr;
  QRVBody* second = nullptr;
  QRVRawCollint none;
  QRVSmBody(_mergedBody, _configuration.Get()).CreateBody(_factory.Get(), mergedFaces, none, first);
  QRVSmBody(_skin, _configuration.Get()).CreateBody(_factory.Get(), skinFaces, none, second);
  bool tangent = false;
  QRVBody* assembled = nullptr;
  if (first && second) {
    try {
      // No journal is given, so this trial assembly leaves no trace in the journal of the build.
      QRVTopData topData(_configuration.Get(), nullptr);
      QRVListPtrQRVBody bodies;
      bodies.Append(first);
      bodies.Append(second);
      const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory.Get(), &topData, bodies));
      assemble->Run();
      assembled = assemble->GetResult();
      // Faces that do not join up give more than one domain, and then there is no common shell
      // whose continuity could be read.
      if (assembled && assembled->GetDomainCount() == 1)
        if (auto* shell = dynamic_cast<QRVShell*>(assembled->GetDomain(1)))
          tangent = QRVZLPShell(_configuration.Get(), shell, assembled).GetGlobalContinuity() >= 2;
    } catch (const QRVException& caught) {
      if (const QRVError_var error = caught.Error(); error) error->Flush();
    }
  }
  // Placed after the catch, so that the temporary bodies are removed when the assembly throws as
  // well.
  for (QRVBody* body : {assembled, first, second})
    if (body) _factory->Remove(body);
  return tangent;
}

// Sets _skin and the two skin offsets from the input sheet of the current view. The face under the
// surface tells which side of the sheet to extract.
HRESULT QRVSmFreeFormSurfaceBuild::ExtractViewInputSkin(QRVBody* inputBody, QRVBody* surfaceBody) {
  if (!inputBody || !surfaceBody) return E_FAIL;
  const bool folded = IsFDExtension();
  QRVFace* support = nullptr;
  if (folded) {
    if (FAILED(FindSupportFaceUnderBorder(inputBody, surfaceBody, support)) || !support) return E_FAIL;
  } else {
    // In the flat view the support is the flat image of the folded support face, so
    // ComputeJoinedTargetPlane must have run first.
    if (_flatImages.Size() == 0) return E_FAIL;
    support = _flatImages[1];
  }
  QRVSmFaceType type = QRVSmNoFaceType;
  if (FAILED(QRVSmExtractTools::GetFaceType(support, type)) || type == QRVSmNoFaceType) return E_FAIL;
  // A local journal keeps this extraction out of the one that follows the cells of the shape.
  QRVKBWJournalList journal(_configuration.Get());
  const QRVTopData topData(_configuration.Get(), &journal);
  QRVBody* skin = nullptr;
  // The top face asks for orientation -1, the other face for 1.
  const HRESULT extracted = QRVSmExtractTools::Extract2DBody(
      ViewObject(1, folded ? QRVFoldedView : QRVFlatView), type == QRVSmTopFace ? -1 : 1, _thickness, topData,
      skin, _skinOffsets[0], _skinOffsets[1], 0);
  if (FAILED(extracted) || !skin) return E_FAIL;
  _skin = skin;
  return S_OK;
}

// Builds a wire body from the border edges of the surface, projects it on the input sheet and
// returns the first face it meets. Only the face is wanted; the wire and the projected result are
// both removed again.
HRESULT QRVSmFreeFormSurfaceBuild::FindSupportFaceUnderBorder(QRVBody* inputBody, QRVBody* surfaceBody,
                                                              QRVFace*& face) {
  face = nullptr;
  QRVListPtrQRVCell border;
  QRVListPtrQRVDomain domains;
  QRVSmBody surface(surfaceBody, _configuration.Get());
  if (FAILED(surface.GetBorderCells(border, domains))) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawCollint orientations;
  // The border also holds cells that are not edges; those are left out, and each edge gets an
  // orientation so that the lists match.
  for (QRVCell* cell : border)
    if (cell->GetDimension() == 1) edges.Append(cell), orientations.Append(1);
  QRVBody* wires = nullptr;
  if (edges.Size() == 0 || FAILED(surface.CreateBody(_factory.Get(), edges, orientations, wires)) || !wires)
    return E_FAIL;
  QRVListPtrQRVCell faces;
  HRESULT found = S_OK;
  try {
    QRVKBWJournalList journal(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &journal);
    QRVBody_var wire(wires), support(inputBody);
    const std::unique_ptr<QRVSmProject> project(
        QRVSmCreateProject(_factory.Get(), &topData, wire, support, nullptr));
    project->SetPosageMode(1, 0);
    project->Run();
    project->GetSupportFaces(faces, 1);
    if (QRVBody* result = project->GetResult()) _factory->Remove(result);
  } catch (const QRVException& caught) {
    found = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  // Reached whether the projection worked or threw, so the wire body does not stay in the
  // container.
  _factory->Remove(wires);
  if (FAILED(found)) return found;
  face = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
  return face ? S_OK : E_FAIL;
}

// Joins the surface to the skin along chosen edges and records which edges of the merged body lie
// on the skin, and on which side. Earlier results are cleared first, so a failure cannot leave
// edges of a former merge behind.
HRESULT QRVSmFreeFormSurfaceBuild::MergeSurfaceWithSkin(QRVBody* surfaceBody, QRVBody* skin) {
  _mergedBody = nullptr;
  _lyingOnEdges.RemoveAll();
  _lyingOnSides.RemoveAll();
  if (!surfaceBody || !skin || !_journal) return E_FAIL;
  QRVListPtrQRVCell border, toMerge;
  QRVListPtrQRVDomain domains;
  if (IsFDExtension()) {
    QRVSmBody(surfaceBody, _configuration.Get()).GetBorderCells(border, domains);
    // Tear edges are on the border too, but they are open cuts and not places where the wall meets
    // the sheet.
    for (QRVCell* cell : border)
      if (cell->GetDimension() == 1 && !_tearEdges.Contains(static_cast<QRVEdge*>(cell)))
        toMerge.Append(cell);
  } else {
    // The junction edges were found on the folded shape. Their latest images in the journal are
    // the edges of the unfolded body, and only those can be merged here; images that are not edges
    // are dropped.
    QRVMfJournalToolsBox::FindLastCells(_journal.get(), _junctionEdges, toMerge);
    std::erase_if(toMerge.Std(), [](const QRVCell* cell) { return cell->GetDimension() != 1; });
  }
  QRVTopData topData(_configuration.Get(), _journal.get());
  try {
    const std::unique_ptr<QRVSmMerge> merge(
        QRVSmCreateMerge(_factory.Get(), &topData, QRVBody_var(surfaceBody), QRVBody_var(skin), toMerge, 0));
    merge->SetCheckMappingMode();
    merge->Run();
    _mergedBody = merge->GetResult();
    unsigned char external = 0;
    if (_mergedBody) {
      merge->GetLyingOnEdges(_lyingOnEdges, _lyingOnSides, external);
      QRVSmTopoTools::ReportTransformation(QRVBody_var(surfaceBody), &topData, 0, QRVKBWAllOrders);
    }
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  if (!_mergedBody) return E_FAIL;
  return S_OK;
}

// Compares, at one point of the junction, the direction out of the matter on the input sheet with
// that on the merged surface. It returns S_OK whenever the comparison could be made; the verdict
// is in the output.
HRESULT QRVSmFreeFormSurfaceBuild::IsMaterialSideConsistent(bool& consistent) {
  consistent = false;
  QRVBody_var input;
  QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFoldedView), input);
  if (!_mergedBody || !_skin || !input || _lyingOnEdges.Size() == 0) return E_FAIL;
  auto* edge = dynamic_cast<QRVEdge*>(_lyingOnEdges[1]);
  if (!edge) return E_FAIL;
  QRVListPtrQRVFace around;
  QRVSmBody(_mergedBody, _configuration.Get()).GetBoundingFaces(edge, around);
  // The junction must be a border of the merged body, with one face beside it; with two faces it
  // would be unclear which one to compare.
  if (around.Size() != 1) return E_FAIL;
  QRVListPtrQRVFace under;
  QRVSmLyingCell(input.Get(), edge).GetFacesLyingOn(under);
  if (under.Size() == 0) return E_FAIL;
  const QRVMathPoint point = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
  QRVMathDirection sheet, surface;
  if (FAILED(QRVSmTopoTools::GetVectorInverseMatter(QRVFace_var(under[1]), point, input, sheet)) ||
      FAILED(QRVSmTopoTools::GetVectorInverseMatter(QRVFace_var(around[1]), point, QRVBody_var(_mergedBody),
                                                    surface)))
    return E_FAIL;
  int hopperType = 0;
  _freeForm->GetHopperType(hopperType);
  const double s = hopperType == 1 ? -1 : 1;
  // Equal directions give a product of 1 and are consistent, except for hopper type 1, where they
  // must be opposed. A product of 0 is refused in both cases.
  consistent = s * (sheet * surface) > 0;
  return S_OK;
}

// Makes a new body at the given signed distance and leaves the given one in place, so removing the
// old one is up to the caller. The move is recorded in _journal, through which
// ComputeJoinedTargetPlane finds the moved edges.
HRESULT QRVSmFreeFormSurfaceBuild::OffsetBody(double distance, QRVBody* body, QRVBody*& offset) {
  offset = nullptr;
  if (!body || !_journal) return E_FAIL;
  QRVTopData topData(_configuration.Get(), _journal.get());
  try {
    QRVThick thick(&topData, body);
    thick.SetDefaultOffsetValue(distance);
    thick.Run();
    offset = thick.GetResult();
    if (offset) QRVSmTopoTools::ReportTransformation(QRVBody_var(body), &topData, 0, QRVKBWAllOrders);
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  return offset ? S_OK : E_FAIL;
}

// Moves the folded shape to its neutral fibre, unfolds it onto a target plane, and moves the
// result back by the same distance. A separate sheet is then finished; a joined one is merged with
// the skin of the flat input sheet. The plane must be computed before the unfold, and it also
// fills _flatImages and _junctionEdges for the merge.
HRESULT QRVSmFreeFormSurfaceBuild::BuildFlatSurfaceShape() {
  QRVBody_var folded;
  QRVBendoraTools::GetBodyFromSpec(ViewObject(0, QRVFoldedView), folded);
  if (!folded || !_freeForm || !_factory) return E_FAIL;
  const bool separate = _surfacicType == Separate;
  int hopperType = 0;
  _freeForm->GetHopperType(hopperType);
  double n = 0;
  if (separate) {
    // A surface drawn on the neutral fibre is already where it should unfold. Otherwise, a
    // thickness of 2 and a K factor of 0.4 give a depth of 0.8.
    n = _neutralFiber ? 0 : _kFactor * _thickness;
  } else {
    int faceType = 0;
    QRVFace* support = nullptr;
    QRVMathPoint at;
    if (const HRESULT typed = GetSupportFaceType(folded.Get(), faceType, &support, &at); FAILED(typed))
      return typed;
    QRVBody_var sheet;
    QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFoldedView), sheet);
    // For a joined wall the depth is worked out against the sheet it meets, from the support face
    // and the point found on it.
    n = QRVSmHopperJunction::NeutralFibreDepth(sheet.Get(), support, at, folded.Get(),
                                               faceType == QRVSmBottomFace, _kFactor, _thickness,
                                               _resolution);
  }
  if (hopperType == 1) n = -n;
  // A distance within the resolution is no move: the folded body itself is then unfolded, and
  // nothing is moved back afterwards.
  const bool moved = std::abs(n) > _resolution;
  QRVBody* toUnfold = folded.Get();
  if (moved)
    if (const HRESULT offset = OffsetBody(n, folded.Get(), toUnfold); FAILED(offset)) return offset;

  QRVListPtrQRVCell anchors;
  QRVListPtrQRVIMapTransformation maps;
  QRVMathPlane plane;
  // Fixed edges are looked up on the body to unfold. Junction edges are looked up on the folded
  // body, where they touch the sheet, and the offset is passed along to shift the plane.
  const HRESULT placed = separate ? ComputeFixedEdgesTargetPlane(folded.Get(), toUnfold, anchors, plane)
                                  : ComputeJoinedTargetPlane(folded.Get(), anchors, maps, plane, n);
  if (FAILED(placed)) return placed;
  // The wall is laid down afresh: the links its junction left with the folded sheet go.
  if (QRVBody_var sheet;
      SUCCEEDED(QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFoldedView), sheet)) && sheet)
    QRVTopCutting::DestroyCutting(toUnfold, sheet.Get());
  if (IsDiagnosisModeOn())
    if (const QRVIJWDBuildDiagnosis_var record(_feature.Get()); record) {
      auto* diagnosis = new QRVSmHopperDiagnosisData();
      diagnosis->SetBodyToUnfold(QRVBody_var(toUnfold));
      diagnosis->SetCellsImages(anchors, maps);
      diagnosis->SetTargetPlane(plane);
      record->SetDiagnosisData(diagnosis);
    }
  // Maps of an earlier unfold are dropped before the new ones are appended further down.
  if (_transformation) _transformation->ResetTransformations();
  // The container of the maps the unfold makes.
  QRVIMapGraph_var graph;
  if (FAILED(UnfoldMapsGraph(true, _flatImages.Size() > 0 ? _flatImages[1] : nullptr, graph))) return E_FAIL;

  QRVBody* unfolded = nullptr;
  QRVListPtrQRVIMapTransformation produced;
  try {
    QRVTopData topData(_configuration.Get(), _journal.get());
    const std::unique_ptr<QRVZLPTopShellUnfold> unfold(
        QRVCreateZLPTopShellUnfold(_factory.Get(), topData, toUnfold));
    unfold->SetFreeFormComputation(1);
    unfold->SetTargetPlane(plane);
    // Fixed edges stay where they are, whereas junction edges follow the maps that carry their
    // support faces from folded to flat. Anchors and maps go in pairs.
    if (separate)
      unfold->SetEdgesToFix(anchors);
    else
      unfold->SetEdgesToMove(anchors, maps);
    // Run hands back an error object instead of a code, so it is tested for being set.
    if (const QRVError_var error = unfold->Run(); error)
      return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
    unfolded = unfold->GetResult();
    unfold->GetTransformations(produced);
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  HRESULT status = S_OK;
  if (unfolded) {
    if (moved) {
      QRVBody* back = nullptr;
      // Undoes the first move: 0.8 before the unfold becomes -0.8 here, which puts the flat shape
      // back on its own side of the sheet.
      status = OffsetBody(-n, unfolded, back);
      unfolded = back;
    }
    if (SUCCEEDED(status) && separate) {
      _shapeBody = unfolded;
    } else if (SUCCEEDED(status)) {
      QRVBody_var input;
      QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFlatView), input);
      // The skin must be that of the flat sheet now, so it is extracted again before the merge.
      status = ExtractViewInputSkin(input.Get(), unfolded);
      if (SUCCEEDED(status)) status = MergeSurfaceWithSkin(unfolded, _skin);
      if (SUCCEEDED(status) && _lyingOnEdges.Size() == 0) status = E_FAIL;
      if (SUCCEEDED(status)) _shapeBody = _mergedBody;
    }
  }
  // The maps are passed on only if the flat shape succeeded, but each one is released here in
  // either case, after it has been handed over.
  for (int i = produced.Size(); i >= 1; --i) {
    if (SUCCEEDED(status) && _shapeBody && _transformation) {
      if (graph) graph->AddMap(produced[i]);
      _transformation->AppendTransformation(produced[i]);
    }
    produced[i]->Release();
  }
  if (FAILED(status)) return status;
  _reportFeature = _shapeBody ? ViewObject(0, QRVFlatView) : nullptr;
  if (_reportFeature)
    if (const QRVISpecObject_var foldedShape = ViewObject(0, QRVFoldedView); foldedShape) {
      // The flat shape is derived from the folded one, which is therefore listed as its input, in
      // both pairs of lists.
      _specs.Append(QRVBaseUnknown_var(foldedShape.Get()));
      _keys.Append(QRVUnicodeString(MfKeyNone));
      _noCopySpecs.Append(QRVBaseUnknown_var(foldedShape.Get()));
      _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));
    }
  return S_OK;
}

// Reads the stored unfold data of the folded shape, found again on the body to unfold, and takes
// the fixed edges as anchors. The plane is the tangent plane of the shell at the start of the
// first fixed edge.
HRESULT QRVSmFreeFormSurfaceBuild::ComputeFixedEdgesTargetPlane(QRVBody* folded, QRVBody* toUnfold,
                                                                QRVListPtrQRVCell& anchors,
                                                                QRVMathPlane& plane) {
  if (!folded || !toUnfold || !_journal || !_freeForm) return E_FAIL;
  QRVBody* invariant = nullptr;
  QRVBody* reference = nullptr;
  QRVBody* fixed = nullptr;
  QRVListPtrQRVBody tears;
  if (FAILED(QRVSmHopperUnfoldDataTools::GetUnfoldData(_factory.Get(), folded, _journal.get(), toUnfold,
                                                       invariant, reference, fixed, tears, _level)) ||
      !fixed)
    return E_FAIL;
  anchors = fixed->GetAllCells(1);
  if (anchors.Size() == 0) return E_FAIL;
  QRVVertex* vertex = static_cast<QRVEdge*>(anchors[1])->GetVertex(QRVEdge::Start);
  QRVMathDirection normal;
  if (!vertex || FAILED(QRVSmTopoTools::GetShellMathNormalAtVertex(_factory, QRVBody_var(toUnfold),
                                                                   QRVVertex_var(vertex), normal)))
    return E_FAIL;
  plane = QRVMathPlane(vertex->GetMathPoint(), QRVMathVector(normal.GetX(), normal.GetY(), normal.GetZ()));
  // The plane comes from one point only, so the whole wire still has to be checked against it.
  return CheckFixedEdgesInTangentPlane(fixed, toUnfold);
}

// The fixed edges stay in place during the unfold, so they must lie in one plane, and this must be
// the tangent plane of the sheet at their first vertex. The two failures have their own messages.
HRESULT QRVSmFreeFormSurfaceBuild::CheckFixedEdgesInTangentPlane(QRVBody* wire, QRVBody* toUnfold) {
  if (!wire || !toUnfold || !_configuration) return E_FAIL;
  QRVMathPlane wirePlane;
  const int planar = QRVGmoUtilitiesBody::IsAPlanarWire(wire, wirePlane);
  if (planar == 0) return InputError("QRVBendoraInputError_ERR_FreeFormSurface_FP_1001", __LINE__);
  const QRVListPtrQRVCell edges = wire->GetAllCells(1);
  if (edges.Size() == 0) return E_FAIL;
  QRVVertex* vertex = static_cast<QRVEdge*>(edges[1])->GetVertex(QRVEdge::Start);
  QRVMathDirection normal;
  if (!vertex || FAILED(QRVSmTopoTools::GetShellMathNormalAtVertex(_factory, QRVBody_var(toUnfold),
                                                                   QRVVertex_var(vertex), normal)))
    return E_FAIL;
  // The length resolution of the factory serves as the limit for the sines and cosines below, with
  // 0.0001 when there is no factory.
  const double e = _factory ? _factory->GetTolerance().GetResolution(QRVTolerance::Length) : 0.0001;
  bool inPlane = false;
  // For this result the first direction of the plane is compared, and it must be at right angles
  // to the shell normal.
  if (planar == 2) {
    inPlane = std::abs(wirePlane.GetFirstDirection() * normal) < e;
  } else {
    const double cosine = wirePlane.GetNormal() * normal;
    // This is the squared sine of the angle between the normals, so opposed normals pass as well:
    // a cosine of -1 gives 0. With a limit of 0.001, a cosine of 0.999 gives about 0.002, well
    // above 0.000001, and is refused.
    inPlane = 1 - cosine * cosine < e * e;
  }
  return inPlane ? S_OK : InputError("QRVBendoraInputError_ERR_FreeFormSurface_FP_1002", __LINE__);
}

// Finds the first border cell of the folded shape that lies on the input sheet and returns the
// type of the face under it, with the face and a point on request. If no border cell lies on the
// sheet, the type stays 0 and the support null, with S_OK.
HRESULT QRVSmFreeFormSurfaceBuild::GetSupportFaceType(QRVBody* folded, int& type, QRVFace** support,
                                                      QRVMathPoint* at) {
  type = 0;
  if (support) *support = nullptr;
  QRVBody_var input;
  QRVBendoraTools::GetBodyFromSpec(ViewObject(1, QRVFoldedView), input);
  if (!folded || !input) return E_FAIL;
  QRVListPtrQRVCell border;
  QRVListPtrQRVDomain domains;
  QRVSmBody(folded, _configuration.Get()).GetBorderCells(border, domains);
  for (QRVCell* cell : border) {
    QRVListPtrQRVFace under;
    QRVSmLyingCell(input.Get(), cell).GetFacesLyingOn(under);
    if (under.Size() == 0) continue;
    QRVSmFaceType faceType = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(under[1], faceType);
    type = faceType;
    if (support) *support = under[1];
    // Without a point to read the turn at, the face is not handed back.
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    // The border cell may be an edge or a vertex; an edge gives its start point.
    QRVVertex* vertex = edge ? edge->GetVertex(QRVEdge::Start) : dynamic_cast<QRVVertex*>(cell);
    if (vertex && at) *at = vertex->GetMathPoint();
    if (!vertex && support) *support = nullptr;
    return type == QRVSmNoFaceType ? E_FAIL : S_OK;
  }
  return S_OK;
}

// Collects, for each border edge lying on the folded sheet, its support face, the map of that
// face, the wall face beside it and its latest image as anchor. The plane is then laid through the
// flat image of the first support face, shifted by the offset.
HRESULT QRVSmFreeFormSurfaceBuild::ComputeJoinedTargetPlane(QRVBody* folded, QRVListPtrQRVCell& anchors,
                                                            QRVListPtrQRVIMapTransformation& maps,
                                                            QRVMathPlane& plane, double offset) {
  const QRVISpecObject_var foldedInput = ViewObject(1, QRVFoldedView), flatInput = ViewObject(1, QRVFlatView);
  QRVBody_var input, flat;
  QRVBendoraTools::GetBodyFromSpec(foldedInput, input);
  QRVBendoraTools::GetBodyFromSpec(flatInput, flat);
  if (!input || !flat || !_journal) return E_FAIL;
  QRVListPtrQRVCell border;
  QRVListPtrQRVDomain domains;
  const QRVSmBody shape(folded, _configuration.Get());
  if (FAILED(shape.GetBorderCells(border, domains))) return E_FAIL;
  QRVListPtrQRVFace supports, bounding;
  const QRVIZLPTransformation_var transformations(_feature.Get());
  for (QRVCell* cell : border) {
    if (cell->GetDimension() != 1) continue;
    QRVListPtrQRVFace under;
    QRVSmLyingCell(input.Get(), cell).GetFacesLyingOn(under);
    if (under.Size() == 0) continue;
    // Junction edges, supports, maps, bounding faces and anchors grow together, one entry per
    // edge. _flatImages does not, since a face is kept there once however many edges lie on it.
    _junctionEdges.Append(cell);
    supports.Append(under[1]);
    QRVListPtrQRVCell images;
    QRVMfBRepServices::GetCellsOfSameLabel(under[1], foldedInput.Get(), flatInput.Get(), images);
    for (QRVCell* image : images)
      if (auto* face = dynamic_cast<QRVFace*>(image); face && !_flatImages.Contains(face))
        _flatImages.Append(face);
    // A null map is appended when no transformation is found, so that the maps stay in step with
    // the anchors.
    QRVIMapTransformation* map = nullptr;
    if (transformations) transformations->FindTransformation(under[1], map, 0);
    maps.Append(map);
    QRVListPtrQRVFace around;
    shape.GetBoundingFaces(cell, around);
    if (around.Size() != 1) return E_FAIL;
    bounding.Append(around[1]);
    QRVListPtrQRVGeometry lasts;
    _journal->FindLasts(cell, lasts);
    // With an offset of 0 the body was not moved and the journal may know no image, so the edge is
    // its own anchor.
    if (lasts.Size() == 0 && offset == 0) lasts.Append(cell);
    // Two images would leave it open which one to move, so exactly one edge is accepted.
    if (lasts.Size() != 1 || !dynamic_cast<QRVEdge*>(lasts[1])) return E_FAIL;
    anchors.Append(static_cast<QRVCell*>(lasts[1]));
  }
  if (_junctionEdges.Size() == 0 || _flatImages.Size() == 0) return E_FAIL;
  auto* first = static_cast<QRVEdge*>(_junctionEdges[1]);
  const QRVMathPoint p = first->GetVertex(QRVEdge::Start)->GetMathPoint();
  QRVMathDirection d1, d2;
  if (FAILED(QRVSmTopoTools::GetVectorInverseMatter(QRVFace_var(supports[1]), p, input, d1)) ||
      FAILED(QRVSmTopoTools::GetVectorInverseMatter(QRVFace_var(bounding[1]), p, QRVBody_var(folded), d2)))
    return E_FAIL;
  // Both directions are taken at the same point, the start of the first junction edge. If wall and
  // sheet face opposite ways there, the normal of the flat face is reversed.
  const double s = d1 * d2 < 0 ? -1 : 1;
  QRVMathDirection normal;
  if (FAILED(QRVSmBody(flat.Get(), _configuration.Get()).GetNormalFaceInShell(_flatImages[1], normal)))
    return E_FAIL;
  QRVMathVector n(normal.GetX() * s, normal.GetY() * s, normal.GetZ() * s);
  QRVListPtrQRVCell faceEdges = _flatImages[1]->GetAllCells(1);
  if (faceEdges.Size() == 0) return E_FAIL;
  // Any vertex of the flat face lies in its plane, so the first one serves as origin.
  const QRVMathPoint corner = static_cast<QRVEdge*>(faceEdges[1])->GetVertex(QRVEdge::Start)->GetMathPoint();
  const double length = std::sqrt(n * n);
  if (length == 0) return E_FAIL;
  // Brought to length 1, so that the offset below is a true distance. For a corner at height 0 and
  // a normal of (0, 0, 1), an offset of 0.8 puts the plane at 0.8; with the normal reversed, at
  // -0.8.
  n = QRVMathVector(n.GetX() / length, n.GetY() / length, n.GetZ() / length);
  const QRVMathPoint q(corner.GetX() + n.GetX() * offset, corner.GetY() + n.GetY() * offset,
                       corner.GetZ() + n.GetZ() * offset);
  plane = QRVMathPlane(q, n);
  return S_OK;
}

// Both extension names are bound to this class, so an object learns from its extension identifier
// alone which view it builds.
QRV_BOA(QRVIBuild, QRVSmFreeFormSurfaceBuild, "QRVSmFreeFormSurface_ExtFD", "QRVSmFreeFormSurface_ExtFP");
