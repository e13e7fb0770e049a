// Relief wires carried from one view into the other: mapped face by face onto a skin of the other
// sheet, laid on it, parted where they pass from one support to the next and joined again where the
// maps of neighbouring faces disagree.
#include "QRVSmTransformCornerReliefShapeOperator.h"

#include <memory>
#include <ostream>

#include "QRVBendoraJournalTools.h"
#include "QRVKBWDebug.h"
#include "QRVMapTopTools.h"
#include "QRVSmOwnedBody.h"

namespace {

constexpr char OperatorId[] = "QRVSmTransformCornerReliefShapeOperator";

// A null body is accepted, so callers can pass optional bodies, such as a wire body missing from a
// replayed record, without testing them first.
void Name(QRVBody* body, const char* name, int red, int green, int blue) {
  if (!body) return;
  QRVBodyPutName(body, name);
  QRVKBWDebug::PutColor(body, red, green, blue);
}

}  // namespace

QRVSmTransformCornerReliefShapeOperator::QRVSmTransformCornerReliefShapeOperator(QRVGeoFactory* factory,
                                                                                 QRVTopData& topData)
    : QRVSmRootCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(OperatorId);
}

// The list holds pointers, so the edge objects themselves are shared with the caller; only the
// list is the operator's own.
QRVSmTransformCornerReliefShapeOperator::QRVSmTransformCornerReliefShapeOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, QRVBody* dual, QRVBody* wire,
    const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVMapTransformationMode mode)
    : QRVSmRootCornerReliefInternalOperator(factory, topData, support),
      _dualBody(dual),
      _wireBody(wire),
      _transfoEdges(transfoEdges),
      _mode(mode) {
  SetOperatorId(OperatorId);
}

// The intermediate bodies go first, then the edges a replayed record owns. The list is emptied
// last, since RemoveReplayTransfoEdges needs its pointers.
QRVSmTransformCornerReliefShapeOperator::~QRVSmTransformCornerReliefShapeOperator() {
  RemoveInternalTransformBody();
  RemoveReplayTransfoEdges(_transfoEdges);
  _transfoEdges.RemoveAll();
}

QRVSmTransformCornerReliefShapeOperator* QRVCreateQRVSmTransformCornerReliefShapeOperator(
    QRVGeoFactory* factory, QRVTopData* topData) {
  // Without topData there is no operator, so callers must expect null here.
  return topData ? new QRVSmTransformCornerReliefShapeOperator(factory, *topData) : nullptr;
}

QRVSmTransformCornerReliefShapeOperator* QRVLoadQRVSmTransformCornerReliefShapeOperator(QRVKBWStream& stream,
                                                                                        void*,
                                                                                        short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmTransformCornerReliefShapeOperator>(
      stream, version, OperatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmTransformCornerReliefShapeOperator(factory, topData);
      });
}

// The caller's list is emptied before it is filled, and it receives the same edge pointers that
// the operator holds, not copies of the edges.
void QRVSmTransformCornerReliefShapeOperator::GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const {
  edges.RemoveAll();
  edges.Append(_transfoEdges);
}

// Replaces the list without deleting the edges it held before.
void QRVSmTransformCornerReliefShapeOperator::SetTransfoEdges(const QRVListPtrQRVSmRootTransfoEdge& edges) {
  _transfoEdges.RemoveAll();
  _transfoEdges.Append(edges);
}

// Removes the bodies a run leaves beside its result. Each pointer is cleared after removal, so the
// destructor can call this again after CreateShape did. Without a factory the pointers are just
// dropped. A body that is still the result must not be in one of these fields when this runs,
// which is why CutAtSupports and ExtendPieces reset theirs when they make nothing.
void QRVSmTransformCornerReliefShapeOperator::RemoveInternalTransformBody() {
  for (QRVBody** body : {&_targetBody, &_transformedBody, &_bodyBeforeCut, &_bodyBeforeExtension}) {
    if (*body && GetFactory()) GetFactory()->Remove(*body, static_cast<int>(QRVSmRemoval::WithDependencies));
    *body = nullptr;
  }
}

void QRVSmTransformCornerReliefShapeOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::Dump(output);
  DumpTransfoEdges(output, _transfoEdges);
  DumpTransfoMode(output, _mode);
}

void QRVSmTransformCornerReliefShapeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::DumpOutput(output);
}

// The other sheet is only referred to, while the wire is declared consumed. The count covers the
// dual body, the wire and the objects named by the edges; a single one of them is enough to keep
// the maps from being recorded inline.
void QRVSmTransformCornerReliefShapeOperator::RequireDefinitionOfInputAndOutputObjects() {
  int declared = 0;
  if (_dualBody) {
    AddInputObject(_dualBody, Referred);
    ++declared;
  }
  if (_wireBody) {
    AddInputObject(_wireBody, Consumed);
    ++declared;
  }
  QRVListPtrQRVGeometry objects;
  GetPersistentObjects(_transfoEdges, objects);
  for (QRVGeometry* object : objects) {
    AddInputObject(object, Referred);
    ++declared;
  }
  // Maps that no stored object names are recorded inline.
  if (!declared)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges)
      if (edge && edge->GetTransformation()) QRVMapTopTools::AddToOperator(*this, edge->GetTransformation());
  QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order is root values, dual body, wire body, edges, mode. ReadInputValues follows the same
// order, so a new value needs the same place in both.
void QRVSmTransformCornerReliefShapeOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootCornerReliefInternalOperator::WriteInputValues(stream);
  StreamGeometry(stream, _dualBody);
  StreamGeometry(stream, _wireBody);
  StreamTransfoEdge(stream, _transfoEdges);
  WriteTransfoModeValue(stream, _mode);
}

// The record owns the edges it reads: the destructor deletes them, as the operator is in replay mode.
void QRVSmTransformCornerReliefShapeOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootCornerReliefInternalOperator::ReadInputValues(stream, version);
  _dualBody = UnStreamObject<QRVBody>(stream);
  _wireBody = UnStreamObject<QRVBody>(stream);
  // Drops the edges held so far before the stream fills the list, so a second read does not add to
  // the first.
  RemoveReplayTransfoEdges(_transfoEdges);
  UnStreamTransfoEdges(stream, _transfoEdges);
  ReadTransfoModeValue(stream, _mode);
  Name(_dualBody, "DualBody", 10, 10, 0);
  Name(_wireBody, "WireBody", 10, 0, 0);
}

// Splits the edges into three parallel lists of edge, map and support, builds the target skin from
// the supports and the dual body, and maps the wire onto it. The skin stays in _targetBody, where
// CreateResult needs it.
HRESULT QRVSmTransformCornerReliefShapeOperator::CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) {
  shape = nullptr;
  QRVListPtrQRVCell edges, supports;
  QRVListPtrQRVIMapTransformation maps;
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) {
    // A null entry is skipped for all three lists at once, so the same position in each still
    // belongs to the same edge.
    if (!edge) continue;
    edges.Append(edge->GetEdge());
    maps.Append(edge->GetTransformation());
    supports.Append(edge->GetSupport());
  }
  // This journal stays local: it is never released into the run's journal. AddOrderForWireJournal
  // uses it to write the wire's entries there instead.
  auto transformation = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData transformationData(GetSoftwareConfiguration(), transformation.get());

  // Has to come before the target is built, because it clears _targetBody and _transformedBody
  // along with the bodies of an earlier run.
  RemoveInternalTransformBody();
  CreateTargetBody(supports, _dualBody, _targetBody);
  const HRESULT code =
      TransformBody(transformationData, _wireBody, GetBody(), _targetBody, edges, maps, _mode, 0, shape);
  // Kept even when the mapping fails, so that a partly made shape is still removed by the next
  // cleanup.
  _transformedBody = shape;
  if (SUCCEEDED(code) && shape) {
    QRVBendoraJournalTools::DumpKBWJournal("Transfo journal", transformation.get());
    AddOrderForWireJournal(_wireBody, shape, transformation.get(), journal);
    QRVBendoraJournalTools::DumpKBWJournal("Global Transfo", journal);
    Name(shape, "TransformBody", 0, 0, 10);
  }
  return code;
}

// Lays the mapped shape on the target skin, then parts it at the supports and extends the pieces;
// each step may replace result with a newer body. CreateShape must have run first, or there is no
// target and the call fails. Without a journal the work stops after the lay-down, since both later
// steps write to it.
HRESULT QRVSmTransformCornerReliefShapeOperator::CreateResult(QRVKBWJournalList* journal, QRVBody* shape,
                                                              QRVBody*& result) {
  result = nullptr;
  if (!shape || !_targetBody) return E_FAIL;
  auto lying = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData lyingData(GetSoftwareConfiguration(), lying.get());
  HRESULT code = CreateLyingOn(shape, _targetBody, lyingData, result);
  if (SUCCEEDED(code) && journal) {
    // The target's faces are the sheet's own: the lay-down names them only as supports.
    QRVListPtrQRVGeometry targetFaces;
    for (QRVCell* face : _targetBody->GetAllCells(2)) targetFaces.Append(face);
    lying->ForgetObjects(targetFaces);
    QRVBendoraJournalTools::DumpKBWJournal("Lying journal", lying.get());
    // The run's journal takes ownership here, so the dump of the local journal has to stand before
    // this line.
    journal->InsertJournal(lying.release());
    code = CutAtSupports(journal, result);
    // The extension looks for its ends on the parted pieces, so it follows the cut and is skipped
    // when the cut fails.
    if (SUCCEEDED(code)) code = ExtendPieces(journal, result);
  }
  QRVBendoraJournalTools::DumpKBWJournal("Final journal", journal);
  return code;
}

// With no vertices to part at, the body passes through unchanged and the call succeeds. Otherwise
// result is swapped for the cut body and the old one is kept for later removal.
HRESULT QRVSmTransformCornerReliefShapeOperator::CutAtSupports(QRVKBWJournalList* journal, QRVBody*& result) {
  QRVListPtrQRVCell vertices;
  GetDisassembleVertices(result, _targetBody, vertices);
  if (vertices.IsEmpty()) return S_OK;
  _bodyBeforeCut = result;
  auto cutJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData cutData(GetSoftwareConfiguration(), cutJournal.get());
  QRVBody* cut = nullptr;
  const HRESULT code = DisassembleWire(cutData, result, _targetBody, vertices, cut);
  // The test is on the body, not on the code: a cut that delivers a body replaces the result and
  // joins the journal even if its code is a failure, and that code is still returned.
  if (cut) {
    result = cut;
    // Needs the cut's own journal as well as the run's, so it comes before the release that gives
    // the former away.
    AddModificationOrderForDisassembleVertices(_wireBody, _bodyBeforeCut, cut, vertices, journal,
                                               cutJournal.get());
    Name(_bodyBeforeCut, "BodyToDisassemble", 5, 5, 0);
    journal->InsertJournal(cutJournal.release());
  } else {
    // Still the result: it leaves the factory with the run's result, not as an intermediate body.
    _bodyBeforeCut = nullptr;
  }
  return code;
}

HRESULT QRVSmTransformCornerReliefShapeOperator::ExtendPieces(QRVKBWJournalList* journal, QRVBody*& result) {
  QRVListPtrQRVCell ends, targets;
  // Searches with the run's journal, which by now includes the entries of the cut, so the cells of
  // the parted body can be followed back to the wire.
  GetExtrapolVertices(_wireBody, result, _targetBody, journal, ends, targets);
  if (ends.IsEmpty()) return S_OK;
  _bodyBeforeExtension = result;
  auto extension = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData extensionData(GetSoftwareConfiguration(), extension.get());
  QRVBody* extended = nullptr;
  const HRESULT code = Extrapol(extensionData, result, _targetBody, ends, targets, extended);
  if (!extended) {
    // As after a cut that made nothing: the body is still the result, and only the result's owner may
    // remove it.
    _bodyBeforeExtension = nullptr;
    return code;
  }
  result = extended;
  Name(_bodyBeforeExtension, "BodyToExtrapol", 10, 0, 10);
  // Merged before the vertices are looked up below, so that FindNewCell also sees what the
  // extension did to them.
  journal->InsertJournal(extension.release());
  QRVListPtrQRVGeometry gone;
  for (const QRVListPtrQRVCell* cells : {&ends, &targets})
    for (QRVCell* vertex : *cells) {
      // An end or a target that has no image in the merged journal is passed over; the others are
      // gathered and reported as deleted in one call.
      QRVCell* image = nullptr;
      FindNewCell(journal, QRVTypeCode::Vertex, vertex, image);
      if (image) gone.Append(image);
    }
  if (!gone.IsEmpty()) journal->ReportDeletion(gone);
  return code;
}
