// The hole in the other view: the circles of the creation view carried across by the folded/flat mapping,
// laid on the skin around them; and the two reports that every view of the hole writes after its cut.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHoleBuild.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopAssemble.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmHole.m/src/QRVSmHoleBuildDual";
// These three numbers are thresholds for `_level`, tested with `>=`, so a later level keeps the
// steps of the earlier ones. At level 150 the support face type is looked up and the mapped
// domains are assembled again, but no container is extracted. The initial `_level` of -1 passes
// none of them. Changing a number changes how holes of existing levels are rebuilt.
constexpr short SupportSideLevel = 17;
constexpr short DisassemblyLevel = 148;
constexpr short ContainerLevel = 282;
constexpr short UnfoldToFold = 1;
constexpr int ShapeReportMode = 2;
constexpr int ResultReportMode = 0;
constexpr int StoreMode = 2;

QRVBody* BodyOf(const QRVISpecObject_var& feature) { return QRVSmBodyOf(feature).Get(); }

}  // namespace

// Container and target start from the best bodies the level allows and fall back to simpler ones;
// the mapping operator then carries `_otherShape` from the container onto the target, and its
// result becomes `_shape`. The choice of bodies comes first because the operator takes both before
// it runs.
HRESULT QRVSmHoleBuild::BuildDualShape() {
  const QRVIZLPBaseComponent_var component(_holeFeature.Get());
  if (!component) return E_FAIL;
  const QRVISpecObject_var source = ViewFeature(OtherView(), 0);
  const QRVISpecObject_var destination = ViewFeature(OwnView(), 0);

  // The other view's circles are the one input of the mapping: without them nothing can be carried.
  if (!_otherShape || _otherShape->GetDomainCount() == 0) return QRVSmMissingInput(_holeFeature, QRV_HERE);

  // The sheet around the circles, extracted for this mapping alone; else the whole source sheet.
  QRVBody* container = nullptr;
  // Declared outside the condition so that an extracted container lasts until the method returns.
  // As `mapping` is declared later, it is destroyed earlier and never outlives the container it
  // was given. The source view's own body, taken below as the fallback, is not put under this
  // owner, since it belongs to the feature.
  QRVSmOwnedBody extracted;
  if (_level >= ContainerLevel && SUCCEEDED(ComputeContainerBodyForMapping(source, container)) && container)
    extracted = QRVSmOwnedBody(*_factory, container, QRVSmRemoval::Alone);
  if (!container) container = BodyOf(source);
  if (_level >= SupportSideLevel) {
    // Unlike the container and target steps, this one has no fallback: without a face next to the
    // circles the build ends here. It also runs before `ExtractSkin`, so `_supportFaceType` is
    // already set when the skin is made.
    if (FAILED(SupportFaceTypeFromProfile(container)))
      return QRVSmFailure("QRVSmHoleError_ERR_0004", QRV_HERE, {Alias()});
    if (!_skin) ExtractSkin();
  }
  QRVBody* target = nullptr;
  // The return code is not needed, because a failure leaves `target` null and the next line then
  // takes `_skin`.
  if (_level >= ContainerLevel) ComputeTargetBodyForMapping(source, destination, container, target);
  if (!target) target = _skin;

  // The journal is a member because it must survive this method: the mapping writes it through
  // `topData`, and `SetShapeProcReport` later hands it to the report.
  _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());
  std::unique_ptr<QRVZLPMappingOperator> mapping;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        mapping.reset(QRVCreateZLPMappingOperator(_factory, topData, _otherShape));
        if (!mapping) {
          _shapeJournal.reset();
          return QRVSmFailure("QRVSmHoleError_ERR_0004", QRV_HERE, {Alias()});
        }
        mapping->SetContextFeature(QRVBaseUnknown_var(_holeFeature.Get()), 0);
        mapping->SetSupport(container, 0);
        mapping->SetTarget(target, 1);
        // The mode is set when this build makes the folded view of a hole that was not created in
        // the folded view. In the opposite direction the operator keeps its default.
        if (IsFoldedHole() && CreationView() != QRVFoldedView) mapping->SetApplyMode(UnfoldToFold);
        mapping->Run();
        _shape = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // An operator that exists but failed leaves no usable circles, so `_shape` is cleared and the
  // pending error is flushed and replaced by one naming the hole. If the operator could not be
  // created, the lambda has already reported that failure and `code` passes through unchanged.
  if (FAILED(code) && mapping) {
    _shape = nullptr;
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
    QRVHandle<QRVBendoraInputError> error =
        QRVMake<QRVBendoraInputError>("QRVSmHoleError_ERR_0004", "QRVSmHoleError");
    error->SetNLSRequestParams({Alias()});
    code = QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
  }
  if (SUCCEEDED(code) && _level >= DisassemblyLevel) AssembleMappedDomains();
  // A mapping that gives no circles has not carried the hole across.
  if (SUCCEEDED(code) && !_shape) return QRVSmFailure("QRVSmHoleError_ERR_0004", QRV_HERE, {Alias()});
  return code;
}

// The support face type of the mapped hole: that of the face of the container next to the first edge
// of the creation view's circles.
HRESULT QRVSmHoleBuild::SupportFaceTypeFromProfile(QRVBody* container) {
  // Domains and lists count from 1 here, so this is the first domain, and `edges[1]` below is its
  // first edge.
  if (!_otherShape || _otherShape->GetDomainCount() == 0 || !_otherShape->GetDomain(1)) return E_FAIL;
  const QRVList<QRVCell*> edges = _otherShape->GetDomain(1)->GetAllCells(1);
  if (edges.IsEmpty() || !dynamic_cast<QRVEdge*>(edges[1]) || !container) return E_FAIL;
  QRVFace* face = nullptr;
  // A carrier of dimension 2 is itself the face the edge lies in. If there is none, the edge lies
  // on a lower cell, such as an edge of the container, and the faces above that cell are searched.
  // The first face found wins in both passes.
  for (QRVCell* carrier : edges[1]->GetCarriers(container))
    if (!face && carrier->GetDimension() == 2) face = dynamic_cast<QRVFace*>(carrier);
  if (!face)
    for (QRVCell* carrier : edges[1]->GetCarriers(container))
      for (const QRVCellAbove& above : carrier->GetCellsAbove(container))
        if (!face) face = dynamic_cast<QRVFace*>(above.cell);
  if (!face) return E_FAIL;
  QRVSmFaceType type = QRVSmNoFaceType;
  // A face whose type cannot be determined still counts as success, with `QRVSmNoFaceType` stored;
  // failure is kept for finding no face.
  _supportFaceType = SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) ? type : QRVSmNoFaceType;
  return S_OK;
}

// From level 148: the mapped domains assembled again, to tell whether the mapping parted a circle.
HRESULT QRVSmHoleBuild::AssembleMappedDomains() {
  const int domains = _shape ? _shape->GetDomainCount() : 0;
  QRVListPtrQRVBody pieces;
  // Every mapped domain gets a body of its own, so that the assembly receives them as separate
  // pieces and can join those that touch.
  for (int i = 1; i <= domains; ++i) {
    QRVBody* piece = _factory->CreateBody(1, "Unknown");
    piece->AddDomain(*_shape->GetDomain(i));
    pieces.Append(piece);
  }
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT assembled = QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory, &topData, pieces));
        assemble->Run();
        _bodyBeforeDisassembly = assemble->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(assembled))
    if (QRVError_var error = QRVError::QRVGetLastError(assembled)) error->Flush();
  // The domains still belong to `_shape`, so each piece gives its domain back before the piece
  // itself is removed.
  for (QRVBody* piece : pieces) {
    piece->RemoveDomain(*piece->GetDomain(1));
    _factory->Remove(piece, 1);
  }
  // Differing counts mean the assembly joined pieces. If two circles come out of the mapping as
  // three domains and the assembly gives two, 2 differs from 3 and the flag is set. With no
  // assembled body the flag stays as it was.
  if (_bodyBeforeDisassembly && _bodyBeforeDisassembly->GetDomainCount() != domains) _disassembled = 1;
  return S_OK;
}

// Runs the extraction on the source view's body with the circles as its input. Its journal is
// local and dropped, since this intermediate body is not reported. An error is flushed, because
// the caller can go on with the whole body.
HRESULT QRVSmHoleBuild::ComputeContainerBodyForMapping(const QRVISpecObject_var& source,
                                                       QRVBody*& container) const {
  container = nullptr;
  if (!_configuration || !source || !_otherShape || !_factory) return E_FAIL;
  QRVBody* body = BodyOf(source);
  if (!body) return E_FAIL;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT extracted = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(_factory, topData, body));
        extract->SetBody(_otherShape, 0, 0);
        if (QRVError_var failed = extract->Run()) return E_FAIL;
        container = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(extracted))
    if (QRVError_var error = QRVError::QRVGetLastError(extracted)) error->Flush();
  return container ? S_OK : E_FAIL;
}

// The skin of the destination view made of the faces that carry the labels of the container's faces,
// with their neighbours.
HRESULT QRVSmHoleBuild::ComputeTargetBodyForMapping(const QRVISpecObject_var& source,
                                                    const QRVISpecObject_var& destination, QRVBody* container,
                                                    QRVBody*& target) const {
  target = nullptr;
  if (!_configuration || !_factory || !source || !destination || !container) return E_FAIL;
  if (!QRVIGeometricalElement_var(source.Get()) || !QRVIGeometricalElement_var(destination.Get()))
    return E_FAIL;
  QRVBody* body = BodyOf(destination);
  if (!body) return E_FAIL;
  QRVListPtrQRVCell faces;
  for (QRVCell* face : container->GetAllCells(2)) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, source.Get(), destination.Get(), twins);
    // Two container faces may lead to the same destination face, for instance when the mapping's
    // source has split it; the `Contains` test keeps it in the list once.
    for (QRVCell* twin : twins)
      if (dynamic_cast<QRVFace*>(twin) && !faces.Contains(twin)) faces.Append(twin);
  }
  if (faces.IsEmpty()) return E_FAIL;
  QRVSmBody(body, _configuration.Get()).GetMinimalSkinWithNeighbour(faces, target);
  return target ? S_OK : E_FAIL;
}

// The shape report goes first because it finds `shapeFeature`, which the result report names as an
// input. The configuration is stored after both have succeeded.
HRESULT QRVSmHoleBuild::SetProcReport() {
  QRVISpecObject_var shapeFeature;
  if (const HRESULT shaped = SetShapeProcReport(shapeFeature); FAILED(shaped)) return shaped;
  if (const HRESULT resulted = SetResultProcReport(shapeFeature); FAILED(resulted)) return resulted;
  if (_storeFlag) QRVBendoraTools::StoreConfiguration(_holeFeature, _configuration.Get(), 1);
  return S_OK;
}

HRESULT QRVSmHoleBuild::SetShapeProcReport(QRVISpecObject_var& shapeFeature) {
  if (!QRVIZLPBaseComponent_var(_holeFeature.Get())) return E_FAIL;
  shapeFeature = ViewFeature(OwnView(), 1);
  const QRVIMfProcReport_var report(shapeFeature.Get());
  if (!shapeFeature || !report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  // The defining view depends on the points and the incoming sheet, entered as pairs: three points
  // give six inputs. The dual view has one input, the other view's shape.
  if (IsDefining()) {
    if (!_hole) return E_FAIL;
    QRVListValQRVISpecObject_var points;
    _hole->GetPoints(points);
    for (const QRVISpecObject_var& point : points) {
      inputs.Append(QRVBaseUnknown_var(point.Get()));
      inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
    }
  } else {
    inputs.Append(QRVBaseUnknown_var(_otherShapeFeature.Get()));
  }
  report->CreateProcReport(_configuration.Get(), inputs, ShapeReportMode);
  // `release` gives up the journal, so `_shapeJournal` is empty afterwards and the report can be
  // written once per build.
  report->AddJournal(_shapeJournal.release());
  if (QRVMfGetScope(shapeFeature.Get())) QRVMfDeleteScope(_container.Get(), shapeFeature.Get());
  report->StoreProcReport(_shape, StoreMode);
  report->EndProcReport();
  return S_OK;
}

HRESULT QRVSmHoleBuild::SetResultProcReport(const QRVISpecObject_var& shapeFeature) {
  const QRVIMfProcReport_var report(_outputFeature.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  inputs.Append(QRVBaseUnknown_var(shapeFeature.Get()));
  report->CreateProcReport(_configuration.Get(), inputs, ResultReportMode);
  report->AddJournal(_resultJournal.release());
  QRVBendoraTools::SetResultReportSettings(report.Get());
  // An existing scope of the feature is deleted before the new body is stored under it.
  if (QRVMfGetScope(_outputFeature.Get())) QRVMfDeleteScope(_container.Get(), _outputFeature.Get());
  report->StoreProcReport(_result, StoreMode);
  report->EndProcReport();
  return S_OK;
}
