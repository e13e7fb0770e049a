// The road of a hopper made from a surface. The folded view cuts the surface open along its reference
// edge, its invariant point and its tear wires, stores the cells the flat view needs on the shape and
// thickens it between two offsets; the flat view unfolds that shape at its neutral fibre and thickens
// the flat skin about the neutral plane.
#include <memory>

#include "QRVBehaviours.h"
#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVIPrtPart.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVISmManageKFactor.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapObject.h"
#include "QRVMfErrUpdate.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmHopperBuild.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVSmHopperFDShapeOperator.h"
#include "QRVSmHopperFPShapeOperator.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperBuildFromSurface";
// The numbers are compared with the int from GetSurfacicHopperType, and that same int is handed to
// the shape operators, so an enumerator must keep its value.
enum SurfacicType { Classic = 0, Connected = 1, FixedEdges = 2 };
// The kinds of view object, as the hopper's build asks them.
enum ViewObjectKind { Shape, Input, Result };
// From this level a surface with a gap is refused.
constexpr short GapCheckLevel = 251;
// Above this level the unfold transformations are kept on the hopper.
constexpr short StoredTransformationsLevel = 208;
// From this level a hopper of type 1 is thickened on the other side of its skin.
constexpr short ReversedOffsetsLevel = 76;
// From this release-20 level a connected hopper is trimmed into its sheet; below it the boolean joins them.
constexpr short TrimmingJunctionLevel = 263;

// The status of the retrieval is not passed on: a null feature gives a null body, so callers test
// the body itself.
QRVBody_var BodyOf(const QRVISpecObject_var& spec) {
  QRVBody_var body;
  if (spec) QRVBendoraTools::GetBodyFromSpec(spec, body);
  return body;
}

}  // namespace

// The cells a B-rep input designates; a failure of the retrieval is set on the hopper as its update
// error, and thrown with the input as sick feature when the B-rep names its feature.
static QRVListPtrQRVCell DesignatedCells(const QRVIMfBRep_var& brep, const QRVISpecObject_var& input,
                                         const QRVISpecObject_var& feature) {
  // There are three ways out: the designated cells, a throw when the B-rep still has its support,
  // or an empty list when it has none. Callers turn an empty list into E_FAIL.
  QRVListPtrQRVCell cells;
  try {
    cells = brep->GetCells(nullptr);
  } catch (const QRVException& caught) {
    // The message is read for the update error before the caught error is flushed, and the update
    // error is set on the hopper before the possible throw, so it is there on both ways out.
    QRVError_var error = caught.Error();
    QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
    if (error) update->SetDiagnostic(1, error->GetNLSMessage());
    if (error) error->Flush();
    update->SetAssociatedFeature(feature.Get());
    if (const QRVIUpdateError_var slot = feature; slot) slot->SetUpdateError(update);
    // A selection that still names its feature has lost its cells there: the input is what to mend.
    if (brep->GetSupport()) {
      update->AddSickFeature(input.Get());
      update->Throw(Source, __LINE__);
    }
    cells.RemoveAll();
  }
  return cells;
}

// A success code is accepted too: callers also come here when a step succeeded but gave no body.
// No last error is looked up then, and the input error of the key is built. An error that is not
// one of the two library classes is flushed before the new one replaces it.
HRESULT QRVSmHopperBuild::OwnErrorOr(HRESULT code, const char* key, int line) {
  QRVError_var error = FAILED(code) ? QRVError::QRVGetLastError(code) : QRVError_var();
  if (error && (error->IsAKindOf("QRVBendoraInternalError") || error->IsAKindOf("QRVBendoraInputError")))
    return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
  if (error) error->Flush();
  error = QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError");
  SetAliasOnError(error.Get());
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// Gathers the inputs as bodies and, where they are selections on the surface, as cells. It then
// runs the shape operator, stores the cells for unfolding on the new shape and lists the inputs
// for the report. For a connected hopper the report is set aside for BuildFoldedResultFromSurface.
HRESULT QRVSmHopperBuild::BuildFoldedShapeFromSurface() {
  const QRVISmHopper_var hopper = Hopper();
  // A connected hopper leaves this flag false at the end of the step, so it is set again at the
  // start of each run.
  _shapeReportReady = true;
  if (!_container || !_journal || !hopper) return E_FAIL;
  QRVISpecObject_var surface;
  if (FAILED(hopper->GetSurface(surface)) || !surface) return E_FAIL;
  const QRVBody_var surfaceBody = BodyOf(surface);
  if (!surfaceBody) return E_FAIL;

  if (_level >= GapCheckLevel && HasGapInSurface(surfaceBody.Get())) {
    QRVBendoraInputError_var error =
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_Hopper_FD_0607", "QRVBendoraInputError");
    SetAliasOnError(error.Get());
    return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
  }

  const QRVISmHopperEvaluation_var evaluation(_feature.Get());
  if (!evaluation) return E_FAIL;
  // A surface with creases is torn along them; the evaluation adds only creases not torn yet.
  if (FAILED(evaluation->CheckTangencyContinuity(surface)) &&
      FAILED(evaluation->AddSharpEdgesAsTearWires(surface))) {
    QRVBendoraInputError_var error =
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_Hopper_FD_0605", "QRVBendoraInputError");
    SetAliasOnError(error.Get());
    return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
  }

  const QRVListPtrQRVCell surfaceCells = surfaceBody->GetAllCells(-1);
  const int surfacicType = hopper->GetSurfacicHopperType();
  QRVISpecObject_var referenceEdge, invariantPoint;
  QRVListValQRVISpecObject_var fixedEdgeFeatures;
  // A classic hopper cannot do without a reference edge and an invariant point, and a fixed-edges
  // one needs at least one edge. For a connected hopper the handles stay null, so the B-rep tests
  // further down find nothing and the matching lists stay empty.
  if (surfacicType == Classic) {
    if (FAILED(hopper->GetReferenceEdge(referenceEdge)) || !referenceEdge) return E_FAIL;
    if (FAILED(hopper->GetInvariantPoint(invariantPoint)) || !invariantPoint) return E_FAIL;
  } else if (surfacicType == FixedEdges) {
    if (FAILED(hopper->GetFixedEdges(fixedEdgeFeatures)) || fixedEdgeFeatures.IsEmpty()) return E_FAIL;
  }

  // BuildFoldedResultFromSurface picks its offsets from these members without reading them again,
  // so this step has to run before it on the same build. Without a K factor manager _kFactor keeps
  // the value it had, 0.5 on a new build.
  hopper->GetNeutralFiber(_neutralFiber);
  hopper->GetHopperType(_hopperType);
  if (const QRVISmManageKFactor_var kFactor(_feature.Get()); kFactor) kFactor->GetKFactor(_kFactor);
  const QRVBody_var referenceEdgeBody = BodyOf(referenceEdge);
  const QRVBody_var invariantPointBody = BodyOf(invariantPoint);

  QRVBody_var tearWiresBody;
  if (FAILED(hopper->GetTearWiresBody(tearWiresBody))) return E_FAIL;
  bool tearWireIsReferenceWire = false;
  // Each flag starts true, for an input known by its body alone. It is cleared once the input is
  // found to designate cells directly, or, for the tear wires, when there is no tear body at all.
  bool disconnectByReferenceWire = true, disconnectByTearWire = true, disconnectByInvariantPoint = true;
  if (tearWiresBody) tearWireIsReferenceWire = SUCCEEDED(evaluation->IsTearWireIdenticalToReferenceWire());

  QRVListPtrQRVVertex invariantVertices;
  QRVListPtrQRVEdge referenceWireEdges, tearWireEdges, fixedEdges;
  auto appendEdges = [](const QRVListPtrQRVCell& cells, QRVListPtrQRVEdge& edges) {
    for (QRVCell* cell : cells)
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.Append(edge);
  };
  if (const QRVIMfBRep_var brep(invariantPoint.Get()); brep) {
    const QRVListPtrQRVCell cells = DesignatedCells(brep, invariantPoint, _feature);
    if (cells.IsEmpty()) return E_FAIL;
    // Only vertices that belong to the surface are kept; Locate gives a position counted from 1,
    // so 0 means not found. If the selection has cells but none of them is such a vertex, the step
    // goes on with the point's body and the flag stays true.
    for (QRVCell* cell : cells)
      if (auto* vertex = dynamic_cast<QRVVertex*>(cell); vertex && surfaceCells.Locate(cell) > 0)
        invariantVertices.Append(vertex);
    if (!invariantVertices.IsEmpty()) disconnectByInvariantPoint = false;
  }
  if (const QRVIMfBRep_var brep(referenceEdge.Get()); brep) {
    disconnectByReferenceWire = false;
    const QRVListPtrQRVCell cells = DesignatedCells(brep, referenceEdge, _feature);
    if (cells.IsEmpty()) return E_FAIL;
    appendEdges(cells, referenceWireEdges);
  }
  QRVListValQRVISpecObject_var tearWires;
  if (FAILED(hopper->GetTearWires(tearWires))) return E_FAIL;
  // The first wire, at index 1, decides for the whole list. When it is a B-rep selection the
  // others must be selections with cells as well, otherwise the step fails. When it is not, the
  // wires reach the operator through their common body.
  if (!tearWires.IsEmpty() && QRVIMfBRep_var(tearWires[1].Get())) {
    disconnectByTearWire = false;
    for (const QRVISpecObject_var& wire : tearWires) {
      const QRVIMfBRep_var brep(wire.Get());
      const QRVListPtrQRVCell cells = brep ? DesignatedCells(brep, wire, _feature) : QRVListPtrQRVCell();
      if (cells.IsEmpty()) return E_FAIL;
      appendEdges(cells, tearWireEdges);
    }
  }
  if (!tearWiresBody) disconnectByTearWire = false;
  QRVBody_var fixedEdgesBody;
  if (surfacicType == FixedEdges) {
    QRVListPtrQRVCell cells;
    if (FAILED(hopper->GetFixedEdgesBody(fixedEdgesBody)) || FAILED(hopper->GetFixedEdgeCells(cells)))
      return E_FAIL;
    appendEdges(cells, fixedEdges);
  }

  QRVTopData topData(_configuration.Get(), _journal.get());
  // A shape left from an earlier run is removed from the factory before a new one is made, and the
  // member is cleared so that a failed run cannot be taken for a successful one in the test of
  // _shapeBody below.
  if (_shapeBody && _factory) _factory->Remove(_shapeBody);
  _shapeBody = nullptr;
  std::unique_ptr<QRVSmHopperFDShapeOperator> shape;
  HRESULT status = E_FAIL;
  try {
    shape.reset(CreateHopperFDShapeOperator(_factory.Get(), &topData, surfaceBody.Get(),
                                            referenceEdgeBody.Get(), tearWiresBody.Get()));
    // All settings have to be in place before Run. The cell lists are set only when filled.
    if (shape) {
      shape->SetSurfacicHopperType(surfacicType);
      shape->SetIsTearWireIdenticalToRefWire(tearWireIsReferenceWire);
      shape->SetIsDisconnectByRefWire(disconnectByReferenceWire);
      shape->SetIsDisconnectByTearWire(disconnectByTearWire);
      shape->SetInvariantVertexBody(invariantPointBody);
      shape->SetIsDisconnectByInvPoint(disconnectByInvariantPoint);
      shape->SetFixedEdgesBody(fixedEdgesBody);
      if (!invariantVertices.IsEmpty()) shape->SetInvariantVertex(invariantVertices);
      if (!referenceWireEdges.IsEmpty()) shape->SetRefWireEdges(referenceWireEdges);
      if (!tearWireEdges.IsEmpty()) shape->SetTearWireEdges(tearWireEdges);
      if (!fixedEdges.IsEmpty()) shape->SetFixedEdges(fixedEdges);
      double offset = 0;
      // The offset changes sign with the hopper type: a value of 3 is passed as -3 for type 1 and
      // as 3 otherwise. A value that counts as null is not passed at all.
      hopper->GetOffsetValue(offset);
      if (hopper->IsOffsetNotNull(offset))
        shape->SetOffsetValueToOffsetHopper(_hopperType == 1 ? -offset : offset);
      shape->Run();
      _shapeBody = shape->GetResult();
      // The lists that carried the selected cells in are given to the operator again after the
      // run, to take the cells needed for unfolding. From here on they serve the storage on the
      // shape and _tearEdges.
      shape->GetInputDataForUnfolding(referenceWireEdges, tearWireEdges, invariantVertices, fixedEdges);
    }
    if (_shapeBody) {
      status = S_OK;
      const QRVVertex_var invariantVertex(invariantVertices.IsEmpty() ? nullptr : invariantVertices[1]);
      // A failed storage is thrown inside the try block, so the catch below replaces the S_OK
      // already set and the step fails although a shape body exists. Of the invariant vertices
      // only the first is stored, or null when there is none.
      if (FAILED(QRVSmHopperUnfoldDataTools::StoreInFoldedShape(referenceWireEdges, tearWireEdges, fixedEdges,
                                                                invariantVertex, QRVBody_var(_shapeBody))))
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_Hopper_FD_JournalAnalyse",
                                      "QRVBendoraInputError")
            ->Throw(Source, __LINE__);
      _tearEdges = tearWireEdges;
    }
  } catch (const QRVException& caught) {
    status = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  shape.reset();
  // The status is also a failure, with no error behind it, when no operator was created or it gave
  // no body; the key passed here then names the failure.
  if (FAILED(status)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(status); error) SetAliasOnError(error.Get());
    ThrowShapeError(status, "QRVBendoraInputError_ERR_Hopper_FD_0603", __LINE__);
  }

  // Specs and keys are parallel lists, so one is never appended without the other.
  auto addInput = [](QRVListValQRVBaseUnknown_var& specs, QRVListValQRVUnicodeString& keys,
                     const QRVISpecObject_var& spec) {
    specs.Append(QRVBaseUnknown_var(spec.Get()));
    keys.Append(QRVUnicodeString(MfKeyNone));
  };
  addInput(_specs, _keys, surface);
  if (referenceEdge) addInput(_noCopySpecs, _noCopyKeys, referenceEdge);
  for (const QRVISpecObject_var& wire : tearWires) addInput(_noCopySpecs, _noCopyKeys, wire);
  for (const QRVISpecObject_var& edge : fixedEdgeFeatures) addInput(_noCopySpecs, _noCopyKeys, edge);
  // Moving the journal leaves _journal null, which makes the result step create a new one for the
  // thick body. The shape's own journal waits in _deferredJournal, where the result step can still
  // add the junction's cells. The live lists are emptied so that the shape's inputs are not mixed
  // with those of the result.
  if (surfacicType == Connected) {
    // Reported by the result step, once the junction with the sheet has joined the shape.
    _deferredJournal = std::move(_journal);
    _reportFeature = nullptr;
    _shapeReportReady = false;
    _deferredSpecs = _specs;
    _deferredNoCopySpecs = _noCopySpecs;
    _deferredKeys = _keys;
    _deferredNoCopyKeys = _noCopyKeys;
    _specs.RemoveAll();
    _noCopySpecs.RemoveAll();
    _keys.RemoveAll();
    _noCopyKeys.RemoveAll();
    return status;
  }
  _reportFeature = ViewObject(Shape, QRVFoldedView);
  return status;
}

// Works out the two offsets from the neutral fibre flag, the hopper type and the level, then
// either joins the wall to the sheet, for a connected hopper, or simply thickens the shape. It
// needs the shape body and the values read by the shape step.
HRESULT QRVSmHopperBuild::BuildFoldedResultFromSurface() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_configuration || !_shapeBody) return E_FAIL;
  const int surfacicType = hopper->GetSurfacicHopperType();
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _journal.get());
  double t = 0;
  if (const HRESULT read = QRVBendoraTools::GetPartThickness(_feature, t); FAILED(read)) return read;
  // The skin is the neutral fibre, K thicknesses above the inner face, or a face of the sheet.
  double first = 0, second = t;
  // With t = 2 and K = 0.4 a neutral fibre skin gets -1.2 and 0.8 for type 1, and -0.8 and 1.2 for
  // other types. When the skin is a face of the sheet, type 1 gets -2 and 0 below the level and 0
  // and -2 from it on, and other types get 0 and 2. The two offsets are one thickness apart in
  // every case.
  if (_neutralFiber && _hopperType == 1) {
    first = -(1 - _kFactor) * t;
    second = _kFactor * t;
  } else if (_neutralFiber) {
    first = -_kFactor * t;
    second = (1 - _kFactor) * t;
  } else if (_hopperType == 1 && _level < ReversedOffsetsLevel) {
    first = -t;
    second = 0;
  } else if (_hopperType == 1) {
    first = 0;
    second = -t;
  }
  if (surfacicType == Connected) {
    QRVBody* joined = nullptr;
    QRVBody* junction = nullptr;
    // Without the sheet that enters it (the connected-hopper switch is off) there is nothing to join.
    if (!_foldedInput || !_foldedInputBody) return E_FAIL;
    const HRESULT status = JoinConnectedResult(true, first, second, &topData, joined, junction);
    if (FAILED(status) || !joined)
      return OwnErrorOr(status, "QRVBendoraInputError_ERR_Hopper_FD_0609", __LINE__);
    // The lines where the wall meets the sheet belong to the folded shape, made by this step.
    if (junction && _shapeBody && _deferredJournal) {
      // The junction's domains become part of the shape body itself, and its followed cells are
      // entered in the held-back journal as creations without parents. Both must happen before the
      // shape is completed and reported.
      for (int i = 1; i <= junction->GetDomainCount(); ++i)
        _shapeBody->AddDomain(*junction->GetDomain(i), QRVDomain::InBody);
      QRVListPtrQRVCell followed;
      QRVMfJournalToolsBox::GetFollowedCells(junction, followed);
      QRVMfJournalToolsBox::CreateOrder(_deferredJournal.get(), {}, followed, QRVKBWJournal::Creation);
    }
    _shapeBody->Completed();
    // The flag is raised before ReportShape is called, because the report is held back while it is
    // false. The result body and its report feature are set only after the shape has been
    // reported.
    _shapeReportReady = true;
    if (const HRESULT reported = ReportShape(); FAILED(reported)) return reported;
    _resultBody = joined;
    _reportFeature = ViewObject(Result, QRVFoldedView);
    return _reportFeature ? S_OK : E_FAIL;
  }
  QRVBody* result = nullptr;
  const HRESULT thickened = ThickenByOffsets(&topData, first, second, _shapeBody, result);
  if (FAILED(thickened) || !result) return FAILED(thickened) ? thickened : E_FAIL;
  _resultBody = result;
  _reportFeature = ViewObject(Result, QRVFoldedView);
  return _reportFeature ? S_OK : E_FAIL;
}

// Starts from the body held by the folded view's shape object, so that view must have been built.
// The body is unfolded on the target plane, and the maps of the unfolding are handed to the hopper
// and, when there is one, to a map graph.
HRESULT QRVSmHopperBuild::BuildFlatShapeFromSurface() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  const QRVBody_var folded = BodyOf(ViewObject(Shape, QRVFoldedView));
  if (!folded) return E_FAIL;
  QRVBody_var toUnfold = folded;

  const int surfacicType = hopper->GetSurfacicHopperType();
  if (const QRVISmManageKFactor_var kFactor(_feature.Get()); kFactor) kFactor->GetKFactor(_kFactor);
  hopper->GetHopperType(_hopperType);
  // The sign follows the hopper type read just above: a thickness of 2 with K = 0.4 gives -0.8 for
  // type 1 and 0.8 otherwise. A connected hopper whose junction is ready replaces this value with
  // the junction's own.
  _neutralFiberOffset = _thickness * _kFactor * (_hopperType == 1 ? -1 : 1);
  hopper->GetNeutralFiber(_neutralFiber);

  QRVBody_var tearWiresBody;
  if (FAILED(hopper->GetTearWiresBody(tearWiresBody))) return E_FAIL;
  const QRVISmHopperEvaluation_var evaluation(_feature.Get());
  if (!evaluation) return E_FAIL;
  const bool tearWireIsReferenceWire =
      tearWiresBody && SUCCEEDED(evaluation->IsTearWireIdenticalToReferenceWire());
  // The status of the computation is not tested, so the origin and the Y direction are set first
  // as starting values.
  QRVMathPoint arrowPoint(0, 0, 0);
  QRVMathDirection arrowDirection(0, 1, 0);
  evaluation->ComputeFixedSideArrowDirection(arrowPoint, arrowDirection);
  // A connected hopper is unfolded from its junction with the flat sheet, a fixed-edges one about its
  // first fixed edge; both are laid down on the plane that keeps that place.
  QRVListPtrQRVCell anchors;
  QRVListPtrQRVIMapTransformation anchorMaps;
  _targetPlane = QRVMathPlane();
  if (surfacicType != Classic) {
    std::unique_ptr<QRVSmHopperDiagnosisData> diagnosis;
    if (IsDiagnosisModeOn()) diagnosis = std::make_unique<QRVSmHopperDiagnosisData>();
    QRVSmHopperJunction& junction = Junction();
    junction.foldedShapeBody = folded.Get();
    if (surfacicType == Connected) {
      bool ready = false;
      // If the preparation fails or is not ready, the step does not stop: the folded shape stays
      // the body to unfold and the offset computed above stays in force.
      if (SUCCEEDED(junction.PrepareConnectedUnfold(anchors, anchorMaps, ready)) && ready) {
        toUnfold = junction.shellsBody;
        _neutralFiberOffset = junction.neutralFibreOffset;
        if (diagnosis) {
          diagnosis->SetBodyToUnfold(toUnfold);
          diagnosis->SetCellsImages(anchors, anchorMaps);
        }
      }
    }
    // The plane is computed from the body finally chosen, so this has to follow the connected
    // preparation. A failure is returned only after the diagnosis has been recorded, which keeps
    // the data available for a failed build.
    HRESULT placed = junction.ComputeTargetPlane(toUnfold.Get(), _targetPlane);
    if (FAILED(placed)) placed = OwnErrorOr(placed, "QRVBendoraInputError_ERR_Hopper_FP_0604", __LINE__);
    if (diagnosis) {
      // When the skin is not the neutral fibre, the recorded plane is shifted back along its
      // normal by the offset: with 0.8 the origin moves 0.8 against the normal, with -0.8 it moves
      // along it.
      const QRVMathDirection normal = _targetPlane.GetNormal();
      diagnosis->SetTargetPlane(
          _neutralFiber ? _targetPlane
                        : QRVMathPlane(_targetPlane.GetOrigin() - _neutralFiberOffset * normal, normal));
    }
    // The record takes over the diagnosis through release; without a record the unique_ptr deletes
    // it at the end of the block.
    if (const QRVIJWDBuildDiagnosis_var record(_feature.Get()); record && diagnosis)
      record->SetDiagnosisData(diagnosis.release());
    if (FAILED(placed)) return placed;
  }

  unsigned char notRuledValid = 0;
  hopper->GetNotRuledSurfaceValid(notRuledValid);
  const QRVIZLPTransformation_var transformation(_feature.Get());
  if (!transformation) return E_FAIL;
  // The transformations of an earlier build are cleared here, since the loop near the end appends
  // to the list.
  transformation->ResetTransformations();
  QRVIMapGraph_var store;
  QRVCell* sheetFace = surfacicType == Connected && _junction && !_junction->flatImages.IsEmpty()
                           ? _junction->flatImages[1]
                           : nullptr;
  if (FAILED(UnfoldMapsGraph(_level > StoredTransformationsLevel, sheetFace, store))) return E_FAIL;

  QRVTopData topData(_configuration.Get(), _journal.get());
  std::unique_ptr<QRVSmHopperFPShapeOperator> flat;
  QRVListPtrQRVIMapTransformation maps;
  unsigned int tearCandidates = 0;
  HRESULT status = E_FAIL;
  try {
    flat.reset(CreateHopperFPShapeOperator(_factory.Get(), &topData, toUnfold.Get()));
    if (flat) {
      flat->SetNeutralFiber(_neutralFiber != 0);
      // A skin that is itself the neutral fibre needs no shift, so the offset is passed only in
      // the other case.
      if (!_neutralFiber) flat->SetOffsetForNFBody(_neutralFiberOffset);
      flat->SetFixedSideArrowDirection(arrowDirection, tearWireIsReferenceWire);
      flat->SetIsR18AttributeValuated(notRuledValid != 0);
      flat->SetSurfacicHopperType(surfacicType);
      flat->SetCellsImages(anchors, anchorMaps);
      flat->SetTargetLocation(_targetPlane);
      flat->Run();
      _shapeBody = flat->GetResult();
    }
    if (_shapeBody) {
      status = S_OK;
      // Each map received here carries a reference that this method must release: the failure
      // branch does so at once, the normal path after handing the map on.
      if (_level > StoredTransformationsLevel) flat->GetTransformations(maps);
      // The anchor edges as the flat shape holds them, which the junction merges with the flat sheet.
      _cellImages.RemoveAll();
      // Only anchors of dimension 1 are followed. One anchor may have several last images, and
      // those that are not edges are left out.
      for (QRVCell* anchor : anchors) {
        if (!anchor || anchor->GetDimension() != 1 || !_journal) continue;
        QRVListPtrQRVGeometry lasts;
        _journal->FindLasts(anchor, lasts, QRVKBWAllOrders);
        for (QRVGeometry* last : lasts)
          if (last->IsATypeOf(QRVTypeCode::Edge)) _cellImages.Append(static_cast<QRVCell*>(last));
      }
    }
  } catch (const QRVException& caught) {
    status = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  // Both values are read before the operator is destroyed. BuildFlatResultFromSurface uses
  // _kFactorForcedToZero to choose its offsets, and tearCandidates decides on a warning below.
  if (flat) {
    flat->IsChangeKFactorTo_0(_kFactorForcedToZero);
    tearCandidates = flat->GetNbCandidatesToTear();
  }
  flat.reset();
  if (FAILED(status)) {
    for (QRVIMapTransformation* map : maps) map->Release();
    QRVError_var error = QRVError::QRVGetLastError(status);
    // An error of the library's own classes is kept. Another one is replaced, and its identifier
    // has to be compared before the flush; the result of that test selects the key.
    if (!error ||
        !(error->IsAKindOf("QRVBendoraInternalError") || error->IsAKindOf("QRVBendoraInputError"))) {
      const bool passed = error && error->GetId() == QRVSmHopperFPPassedErrorId;
      if (error) error->Flush();
      error = QRVMake<QRVBendoraInputError>(
          passed ? "QRVBendoraInputError_ERR_Hopper_FP_0604" : QRVSmHopperFPFailureKey,
          "QRVBendoraInputError");
      status = QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
    }
    SetAliasOnError(error.Get());
    ThrowShapeError(status, QRVSmHopperFPFailureKey, __LINE__);
  }

  // The maps are handed on from last to first: three maps arrive in the order 3, 2, 1. Each is
  // released only after the graph and the hopper have both been given it.
  for (int i = maps.Size(); i >= 1; --i) {
    if (store) store->AddMap(maps[i]);
    transformation->AppendTransformation(maps[i]);
    maps[i]->Release();
  }
  maps.RemoveAll();

  QRVListValQRVUnicodeString warnings;
  if (_kFactorForcedToZero)
    for (const char* key : {"Hopper_WarningMessage_1", "Hopper_WarningMessage_2", "Hopper_WarningMessage_3"})
      warnings.Append(QRVUnicodeString(key));
  // The default tear warning is limited to a classic hopper that accepts surfaces that are not
  // ruled, has no tear wires of its own and had candidates to tear.
  if (surfacicType == Classic && notRuledValid && !tearWiresBody && tearCandidates > 0)
    warnings.Append(QRVUnicodeString("Hopper_WarningDefaultTW_1"));
  ReportWarnings(warnings);

  _reportFeature = ViewObject(Shape, QRVFlatView);
  // The folded shape is entered in both pairs of lists, each time with its key, so the flat shape
  // is reported with the folded one as its input.
  if (_reportFeature)
    if (const QRVISpecObject_var shape = ViewObject(Shape, QRVFoldedView); shape) {
      _noCopySpecs.Append(QRVBaseUnknown_var(shape.Get()));
      _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));
      _specs.Append(QRVBaseUnknown_var(shape.Get()));
      _keys.Append(QRVUnicodeString(MfKeyNone));
    }
  return status;
}

// Thickens the flat skin about the neutral fibre, or joins it to the flat sheet for a connected
// hopper. Unlike the folded result, it places the skin by K whether or not the neutral fibre
// option is set.
HRESULT QRVSmHopperBuild::BuildFlatResultFromSurface() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_shapeBody) return E_FAIL;
  const int surfacicType = hopper->GetSurfacicHopperType();
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _journal.get());
  int hopperType = 0;
  hopper->GetHopperType(hopperType);
  SetReportTransformation(1);
  double kFactor = 0.5;
  if (const QRVISmManageKFactor_var manage(_feature.Get()); manage) manage->GetKFactor(kFactor);
  double t = 0;
  if (const HRESULT read = QRVBendoraTools::GetPartThickness(_feature, t); FAILED(read)) return read;
  // When the unfolding forced K to zero, the same value must be used here, or the thick body would
  // not match the flat skin. With t = 2 the offsets of a hopper that is not of type 1 are then 0
  // and 2.
  const double k = _kFactorForcedToZero ? 0 : kFactor;
  // The flat skin is the neutral fibre.
  double first = -k * t, second = (1 - k) * t;
  // With t = 2 and K = 0.4 type 1 gets -1.2 and 0.8 below the level, and 0.8 and -1.2 from it on.
  // Other types keep -0.8 and 1.2.
  if (hopperType == 1 && _level < ReversedOffsetsLevel) {
    first = -(1 - k) * t;
    second = k * t;
  } else if (hopperType == 1) {
    first = k * t;
    second = -(1 - k) * t;
  }
  QRVBody* result = nullptr;
  if (surfacicType == Connected) {
    QRVBody* junction = nullptr;
    const HRESULT joined = JoinConnectedResult(false, first, second, &topData, result, junction);
    if (FAILED(joined) || !result)
      return OwnErrorOr(joined, "QRVBendoraInputError_ERR_Hopper_FP_0603", __LINE__);
  } else {
    const HRESULT thickened = ThickenByOffsets(&topData, first, second, _shapeBody, result);
    if (FAILED(thickened)) return thickened;
  }
  if (!result) return E_FAIL;
  _resultBody = result;
  _reportFeature = ViewObject(Result, QRVFlatView);
  return _reportFeature ? S_OK : E_FAIL;
}

// Common to both views, which differ in the input they join and in the offsets. Only the boolean
// road uses the offsets; the trimming road starts from the skin and is told just the side, -1 for
// hopper type 1 and 1 otherwise.
HRESULT QRVSmHopperBuild::JoinConnectedResult(bool folded, double firstOffset, double secondOffset,
                                              QRVTopData* topData, QRVBody*& joined, QRVBody*& junction) {
  // Both outputs are cleared before anything can fail, so a caller may test them whatever the
  // status.
  joined = junction = nullptr;
  if (!_shapeBody) return E_FAIL;
  const QRVISpecObject_var& input = folded ? _foldedInput : _flatInput;
  QRVBody* inputBody = (folded ? _foldedInputBody : _flatInputBody).Get();
  if (_levelR20 < TrimmingJunctionLevel) {
    // The thick wall meets the sheet through the sheet-metal boolean.
    QRVBody* thick = nullptr;
    const HRESULT thickened = ThickenByOffsets(topData, firstOffset, secondOffset, _shapeBody, thick);
    if (FAILED(thickened) || !thick) return FAILED(thickened) ? thickened : E_FAIL;
    const HRESULT united = Junction().JoinWithViewInputByBoolean(inputBody, thick, joined, junction, folded);
    // The face lists are taken over before the status is returned, and so also when the boolean
    // failed.
    TakeFaceListsFromJunction();
    return united;
  }
  const int side = _hopperType == 1 ? -1 : 1;
  return Junction().JoinWithViewInput(input, inputBody, _shapeBody, side, joined, junction);
}

// A null graph with S_OK is a normal outcome, and the caller then stores no maps in a graph.
// E_FAIL is kept for a hopper without the transformation interface or one whose own graph cannot
// be created.
HRESULT QRVSmHopperBuild::UnfoldMapsGraph(bool ownGraph, QRVCell* flatSheetFace, QRVIMapGraph_var& graph) {
  graph = nullptr;
  const QRVIZLPTransformation_var transformation(_feature.Get());
  if (!transformation) return E_FAIL;
  // A wall that starts the sheet holds the graph of its unfold maps itself.
  bool previousSheet = false;
  // Walks back through the preceding shape features and stops at the first active sheet-metal one.
  // A feature without mechanical properties counts as active, and one without the shape feature
  // interface ends the walk.
  if (const QRVIShapeFeatureBody_var body(_feature.Get()); body)
    for (QRVISpecObject_var previous = body->GetPreviousShapeFeature(); previous && !previousSheet;) {
      const QRVIMechanicalProperties_var properties(previous.Get());
      previousSheet = QRVIZLPBaseComponent_var(previous.Get()) && !(properties && properties->IsInactive());
      const QRVIShapeFeatureBody_var before(previous.Get());
      previous = before ? before->GetPreviousShapeFeature() : QRVISpecObject_var();
    }
  if (!previousSheet && ownGraph)
    return SUCCEEDED(transformation->CreateGraph(graph)) && graph ? S_OK : E_FAIL;
  // Otherwise the unfold goes on in the graph of the flat sheet it joins.
  QRVIMapTransformation* sheetMap = nullptr;
  // A null face or a cell that is not a face fails the cast, so no map is looked up and the graph
  // stays null. A wall that starts the sheet also comes here when ownGraph is false.
  if (auto* face = dynamic_cast<QRVFace*>(flatSheetFace); face)
    transformation->FindTransformation(face, sheetMap, 0);
  if (sheetMap) graph.Adopt(sheetMap->GetGraph());
  return S_OK;
}
