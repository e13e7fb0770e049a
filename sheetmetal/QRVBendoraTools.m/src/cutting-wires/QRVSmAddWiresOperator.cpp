// The run of the add-wires operator, its replay record and its dumps. The wires are copied first, so that
// their ends can be moved onto the body's vertices without touching the caller's wires.
#include "QRVSmAddWiresOperator.h"

#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"

namespace {
constexpr char operatorId[] = "QRVSmAddWiresOperator";

// Keeps the first occurrence of each cell, and so the order of the list.
QRVListPtrQRVCell Distinct(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell distinct;
  for (QRVCell* cell : cells)
    if (!distinct.Contains(cell)) distinct.Append(cell);
  return distinct;
}
}  // namespace

QRVSmAddWiresOperator::QRVSmAddWiresOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmAddWiresOperator::QRVSmAddWiresOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body,
                                             QRVBody* wires, const QRVListPtrQRVCell& connectionVertices,
                                             const unsigned char& removeSimilarEdges)
    : QRVSmInternalTopoOperator(factory, topData),
      _body(body),
      _wires(wires),
      _removeSimilarEdges(removeSimilarEdges),
      _connectionVertices(connectionVertices) {
  SetOperatorId(operatorId);
}

QRVSmAddWiresOperator::~QRVSmAddWiresOperator() = default;

void QRVSmAddWiresOperator::SetTopology(QRVBody* body, QRVBody* wires,
                                        const QRVListPtrQRVCell& connectionVertices) {
  _body = body;
  _wires = wires;
  _connectionVertices = connectionVertices;
}

// The frame runs AddWires and takes the resulting body through the reference.
int QRVSmAddWiresOperator::RunOperator() {
  return RunInFrame([&](QRVBody*& result) { return AddWires(result); }, QRV_HERE);
}

// Works on a copy of the wires: drops the edges the body already has if asked to, attaches the
// ends, assembles the result and only then hands the journal on. The intermediate wires body
// belongs to this method and is removed once it has been used.
HRESULT QRVSmAddWiresOperator::AddWires(QRVBody*& result) {
  // An operator can be run again, and the inverse edges are only ever appended below, so what an
  // earlier run left must go first.
  _localJournal.reset();
  _attachVertices.RemoveAll();
  _inverseEdges.RemoveAll();
  if (!_wires || !GetFactory()) return E_FAIL;
  _localJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  // The steps below record into the local journal, which is also searched for the origins of
  // copied edges before the caller's journal sees any of it.
  QRVTopData topData(GetSoftwareConfiguration(), _localJournal.get());

  QRVBody* wires = nullptr;
  DuplicateWire(topData, wires);
  if (!wires || !_body) return E_FAIL;
  QRVListPtrQRVCell connections = _connectionVertices;
  // Counted before the matched vertices are added, so that the test for the second look compares
  // with the caller's vertices alone.
  const int given = connections.Size();
  const double resolution = GetFactory()->GetTolerance().GetResolution(0);

  QRVListPtrQRVCell matchedEdges;
  bool everyEdgeRepeated = false;
  if (_removeSimilarEdges) {
    QRVBody* reduced = nullptr;
    QRVListPtrQRVCell matchedVertices, opposite;
    // A failure here includes the plain case that no edge repeats one of the body; the copied
    // wires then go on unreduced.
    if (SUCCEEDED(RemoveSimilarEdgesOnWires(wires, reduced, matchedVertices, matchedEdges, opposite))) {
      GetFactory()->Remove(wires);
      wires = reduced;
      // Dropping an edge leaves new wire ends where it was. The body vertices at those places
      // become connection vertices, so that the remaining wires can attach there.
      connections.Append(matchedVertices);
      // These edges belong to the copy, while callers know only the wires they passed in. The
      // journal leads back to the origins, and the first one that is an edge is reported.
      for (QRVCell* edge : opposite) {
        QRVListPtrQRVGeometry origins;
        _localJournal->FindFirsts(edge, origins, QRVKBWAllOrders);
        for (QRVGeometry* origin : origins)
          if (auto* first = dynamic_cast<QRVEdge*>(origin)) {
            _inverseEdges.Append(first);
            break;
          }
      }
      // A null reduced body means that no wire is left to attach or assemble, so the result is
      // simply a copy of the body.
      everyEdgeRepeated = !reduced;
    }
  }

  HRESULT status = S_OK;
  if (everyEdgeRepeated) {
    QRVSmBody copy(nullptr, GetSoftwareConfiguration());
    status = copy.Append(_body);
    result = copy.GetBody();
  } else {
    QRVListValQRVMathPoint points;
    // Points and connections are read by the same index, so a null vertex still gets a placeholder
    // point; ModifyWire skips such an entry.
    for (QRVCell* vertex : connections)
      points.Append(vertex ? static_cast<QRVVertex*>(vertex)->GetMathPoint() : QRVMathPoint());
    // The threshold is compared with squared distances. With a resolution of 0.001 this first look
    // reaches 0.001 (squared 0.000001), while the second passes 0.001 itself and reaches about
    // 0.032. The first excludes nothing; the second skips the wires that already end on a vertex
    // of the body.
    status = ModifyWire(wires, connections, points, resolution * resolution, {}, _attachVertices);
    if (SUCCEEDED(status) && _attachVertices.Size() < given) {
      // A second, wider look, at the ends that no vertex of the body holds yet.
      QRVListPtrQRVCell more;
      status = ModifyWire(wires, connections, points, resolution, _body->GetAllCells(0), more);
      _attachVertices.Append(more);
      // Both looks can attach ends to the same vertex, which is to be listed once.
      _attachVertices = Distinct(_attachVertices);
    }
    if (SUCCEEDED(status)) status = AssembleResultBody(wires, _body, result);
    GetFactory()->Remove(wires);
  }
  // A failed run leaves no half-built body behind: the result is removed and the caller gets null
  // with a failure code.
  if (FAILED(status) || !result) {
    if (result) GetFactory()->Remove(result);
    result = nullptr;
    return FAILED(status) ? status : E_FAIL;
  }

  // The keep orders must be written before the journal is handed over, because release leaves
  // _localJournal null. Repeated body edges are passed as excluded, since they already stand in
  // the journal as the target of a modification.
  if (QRVKBWJournalList* journal = GetJournal()) {
    InsertKeepOrder(_localJournal.get(), _body, result, matchedEdges);
    InsertWiresKeepOrder(_localJournal.get(), _wires, result);
    journal->InsertJournal(_localJournal.release());
  }
  return S_OK;
}

// --- checks, replay and dumps

void QRVSmAddWiresOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_body, Referred);
  AddInputObject(_wires, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmAddWiresOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _body);
  StreamGeometry(stream, _wires);
  Stream(stream, _connectionVertices);
  stream.WriteBoolean(_removeSimilarEdges != 0);
}

// The order must match WriteInputValues: body, wires, connection vertices, flag. The stream
// version is not used.
void QRVSmAddWiresOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _body = UnStreamObject<QRVBody>(stream);
  SetBodyName(_body, "InitialBody");
  QRVKBWDebug::PutColor(_body, 15, 15, 0);
  _wires = UnStreamObject<QRVBody>(stream);
  SetBodyName(_wires, "Body Wire");
  UnStream(stream, _connectionVertices);
  stream.ReadBoolean(_removeSimilarEdges);
}

void QRVSmAddWiresOperator::WriteTopOutput(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteTopOutput(stream);
  Stream(stream, _attachVertices);
}

void QRVSmAddWiresOperator::ReadTopOutput(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::ReadTopOutput(stream);
  // Kept apart from _attachVertices, which a replayed run fills anew, so that CheckOutput can
  // compare the two.
  UnStream(stream, _replayedAttachVertices);
}

// In replay the attached vertices must agree with the recorded ones in number and membership,
// whatever their order: {V1, V2} matches {V2, V1}. A difference returns 2 before the base check is
// reached.
int QRVSmAddWiresOperator::CheckOutput(QRVKBWOutput& output) {
  if (IsReplayMode()) {
    if (_attachVertices.Size() != _replayedAttachVertices.Size()) {
      output << " error not same number of attach vertices " << "\n";
      return 2;
    }
    for (QRVCell* vertex : _attachVertices)
      if (!_replayedAttachVertices.Contains(vertex)) {
        output << "No same vertices attach " << "\n";
        return 2;
      }
  }
  return QRVSmInternalTopoOperator::CheckOutput(output);
}

void QRVSmAddWiresOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Initial Body : " << (_body ? _body->GetPersistentTag() : 0u) << "\n";
  output << "Body Wire : " << (_wires ? _wires->GetPersistentTag() : 0u) << "\n";
  output << "Remove Similar Edges : " << int(_removeSimilarEdges) << "\n";
  output << "Connection Vertices : " << "\n";
  QRVSmInternalTopoOperator::Dump(output, _connectionVertices);
}

void QRVSmAddWiresOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "Attach Vertices : " << "\n";
  QRVSmInternalTopoOperator::Dump(output, _attachVertices);
  output << "Inverse Edges : " << "\n";
  QRVSmInternalTopoOperator::Dump(output, _inverseEdges);
}

QRVSmAddWiresOperator* QRVCreateQRVSmAddWiresOperator(QRVGeoFactory* factory, QRVTopData& topData) {
  return new QRVSmAddWiresOperator(factory, topData);
}

QRVSmAddWiresOperator* QRVLoadQRVSmAddWiresOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmAddWiresOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmAddWiresOperator(factory, topData);
      });
}
