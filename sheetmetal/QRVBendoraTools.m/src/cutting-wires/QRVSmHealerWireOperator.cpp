// The wire healers: the host's body healer joins the wires, then the edges that run along a free border
// of the support are removed; the following-edges healer gives each input cutting edge the healed edges
// that come from it.
#include "QRVSmHealerWireOperator.h"

#include <memory>
#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVTopAssemble.h"

namespace {
// The constructors set these ids and the load functions at the end pass the same ones, so the two
// uses must stay equal.
constexpr char healerId[] = "QRVSmHealerWireOperator";
constexpr char followingId[] = "QRVSmHealerWireFollowingEdgesOperator";
}  // namespace

QRVSmHealerWireOperator::QRVSmHealerWireOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {
  SetOperatorId(healerId);
}

QRVSmHealerWireOperator::QRVSmHealerWireOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                 QRVBody* bodyToHeal, QRVBody* support)
    : QRVSmInternalTopoOperator(factory, topData), _support(support), _bodyToHeal(bodyToHeal) {
  SetOperatorId(healerId);
}

QRVSmHealerWireOperator::~QRVSmHealerWireOperator() {
  // Only the pointers are dropped here; the bodies themselves are not deleted.
  _support = _bodyToHeal = _healed = nullptr;
  _removed.RemoveAll();
}

void QRVSmHealerWireOperator::SetTopology(QRVBody* bodyToHeal, QRVBody* support) {
  _bodyToHeal = bodyToHeal;
  _support = support;
}

// The list is replaced, not extended. It stays empty when the operator ran without a support,
// since only CleanLyingOnEdges fills it.
void QRVSmHealerWireOperator::GetRemoveList(QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  edges.Append(_removed);
}

// Heals into one body, then trims it against the support if there is one. State from an earlier
// run is cleared first, because CleanLyingOnEdges appends to _removed and would otherwise mix two
// runs.
int QRVSmHealerWireOperator::RunOperator() {
  _healed = nullptr;
  _removed.RemoveAll();
  // The healer writes to a local journal, which CleanLyingOnEdges reads to trace rebuilt edges and
  // which joins the operator's own journal only after success. A failed run therefore adds no
  // entries there.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), journal.get());
  std::unique_ptr<QRVBodyHealerOperator> healer;
  const int ran = RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        if (!GetFactory() || !_bodyToHeal) return E_FAIL;
        healer.reset(QRVCreateBodyHealerOperator(GetFactory(), &data, _bodyToHeal));
        if (!healer) return E_FAIL;
        healer->SetFreezeMode(QRVBodyFreezeOff);
        // The wires joined, into one body (docs/host-contract.md).
        healer->SetKeepSeparateWires(0);
        healer->SetSingleResult(1);
        healer->Run();
        const QRVListPtrQRVBody& healed = healer->GetResultList();
        // Lists count from 1. No body, or two bodies that could not be joined, is a failure: the
        // steps after this handle a single body.
        if (healed.Size() != 1 || !healed[1]) return E_FAIL;
        // Set before the cleaning, which reads _healed and may replace it; the result is therefore
        // taken from _healed afterwards.
        _healed = healed[1];
        const HRESULT status = _support ? CleanLyingOnEdges(journal.get()) : S_OK;
        result = _healed;
        return status;
      },
      __FILE__, __LINE__);
  if (!ran) {
    // The healing may have succeeded and the cleaning failed, so a body left in _healed is removed
    // and the result cleared with it. Callers see either a complete result or none.
    if (_healed) Remove(_healed);
    _healed = nullptr;
    SetResult(nullptr);
    return 0;
  }
  InsertJournal(GetJournal(), std::move(journal));
  return 1;
}

// Sorts the healed edges into kept and removed, then rebuilds the body from the kept ones. It
// needs _healed set and _removed empty, as RunOperator leaves them, and it replaces _healed when
// at least one edge goes.
HRESULT QRVSmHealerWireOperator::CleanLyingOnEdges(QRVKBWJournalList* journal) {
  if (!GetFactory() || !_support || !_healed) return E_FAIL;
  const QRVSmBody support(_support, GetSoftwareConfiguration());
  QRVListPtrQRVCell kept;
  for (QRVCell* edge : _healed->GetAllCells(1)) {
    QRVListPtrQRVCell carriers = edge->GetCarriers(_support);
    // An edge the healer rebuilt lies where the edge it came from lay.
    if (carriers.IsEmpty() && journal) {
      // Without this step a rebuilt edge would have no carrier, would count as off the border and
      // would be kept. The test against the edge itself avoids asking again for what was just
      // found empty.
      QRVListPtrQRVGeometry origins;
      journal->FindFirsts(edge, origins);
      for (QRVGeometry* origin : origins)
        if (auto* cell = dynamic_cast<QRVCell*>(origin); cell && cell != edge)
          carriers.Append(cell->GetCarriers(_support));
    }
    bool onBorder = false;
    // Removal needs exactly one carrier, and that carrier must be an edge. An edge lying on a
    // face, on nothing, or with several carriers is kept.
    if (carriers.Size() == 1 && dynamic_cast<QRVEdge*>(carriers[1])) {
      QRVListPtrQRVCell bounded;
      support.GetBoundingCell(carriers[1], bounded);
      // A support edge that bounds one face gives 1 and is a free border, so the wire edge goes;
      // an edge shared by two faces gives 2 and the wire edge stays.
      onBorder = bounded.Size() < 2;
    }
    (onBorder ? _removed : kept).Append(edge);
  }
  // With nothing to remove, the healed body is kept as it is and no new body is made.
  if (_removed.IsEmpty()) return S_OK;
  QRVBody* rebuilt = nullptr;
  QRVSmBody(_healed, GetSoftwareConfiguration()).CreateBody(GetFactory(), kept, {}, rebuilt);
  // The kept edges live on in the new body: the healed one goes alone.
  GetFactory()->Remove(_healed, 0);
  _healed = rebuilt;
  return rebuilt ? S_OK : E_FAIL;
}

void QRVSmHealerWireOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_support, Referred);
  AddInputObject(_bodyToHeal, Consumed);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmHealerWireOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Support Body : ";
  DumpGeometry(output, _support);
  output << "Body To Heal : ";
  DumpGeometry(output, _bodyToHeal);
}

void QRVSmHealerWireOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << " Heal Body : ";
  DumpGeometry(output, _healed);
}

// The support goes first, then the body to heal; ReadInputValues must read them in this same
// order, or the two bodies change places.
void QRVSmHealerWireOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _support);
  StreamGeometry(stream, _bodyToHeal);
}

// The version is ignored, so one layout is read whatever its value. Names and colours serve to
// tell the two bodies apart.
void QRVSmHealerWireOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _support = UnStreamObject<QRVBody>(stream);
  _bodyToHeal = UnStreamObject<QRVBody>(stream);
  SetBodyName(_support, "SupportBody");
  SetBodyName(_bodyToHeal, "BodyToHeal");
  QRVKBWDebug::PutColor(_support, 0, 0, 10);
  QRVKBWDebug::PutColor(_bodyToHeal, 15, 15, 0);
}

// ---- Following edges.

QRVSmHealerWireFollowingEdgesOperator::QRVSmHealerWireFollowingEdgesOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmHealerWireOperator(factory, topData) {
  // The base constructor has already set the base id, so this call has to come after it to replace
  // it.
  SetOperatorId(followingId);
}

QRVSmHealerWireFollowingEdgesOperator::QRVSmHealerWireFollowingEdgesOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToHeal, QRVBody* support,
    const QRVListPtrQRVSmCuttingEdge& cuttingEdges)
    : QRVSmHealerWireOperator(factory, topData, bodyToHeal, support) {
  SetOperatorId(followingId);
  SetCuttingEdges(cuttingEdges);
}

// The cutting edges a replay read belong to no caller, so they go with the operator.
QRVSmHealerWireFollowingEdgesOperator::~QRVSmHealerWireFollowingEdgesOperator() {
  if (IsReplayMode()) DeleteCuttingEdgesList(_cuttingEdges);
  _cuttingEdges.RemoveAll();
  _healingEdges.RemoveAll();
  _counts.RemoveAll();
}

// An empty list is ignored and leaves the earlier cutting edges in place; InitList reports it as a
// failure instead.
void QRVSmHealerWireFollowingEdgesOperator::SetCuttingEdges(const QRVListPtrQRVSmCuttingEdge& cuttingEdges) {
  if (!cuttingEdges.IsEmpty()) _cuttingEdges = cuttingEdges;
}

HRESULT QRVSmHealerWireFollowingEdgesOperator::InitList(const QRVListPtrQRVSmCuttingEdge& cuttingEdges) {
  if (cuttingEdges.IsEmpty()) return E_FAIL;
  _cuttingEdges = cuttingEdges;
  return S_OK;
}

// Fills two lists that belong together: _healingEdges holds the surviving images of all cutting
// edges in a row, and _counts says how many belong to each. Images of 2, 0 and 1 edges give counts
// 2, 0, 1 and three healing edges. It reads the operator's journal, so it needs a completed run.
HRESULT QRVSmHealerWireFollowingEdgesOperator::CheckRemovingEdges() {
  _healingEdges.RemoveAll();
  _counts.RemoveAll();
  QRVKBWJournalList* journal = GetJournal();
  if (!journal) return E_FAIL;
  for (const QRVSmCuttingEdge* cutting : _cuttingEdges) {
    QRVListPtrQRVCell images;
    if (cutting && cutting->GetEdge()) FindNewCell(journal, QRVTypeCode::Edge, cutting->GetEdge(), images);
    int count = 0;
    for (QRVCell* image : images)
      if (!_removed.Contains(image)) {
        _healingEdges.Append(image);
        ++count;
      }
    // A count is added even for a null cutting edge or one without images, as 0; skipping it would
    // shift the counts of the edges after it.
    _counts.Append(count);
  }
  return S_OK;
}

namespace {
// The unit tangent of the edge, in its own sense, at the parameter of the point on its curve.
bool TangentAt(const QRVEdge& edge, const QRVMathPoint& point, QRVMathDirection& tangent) {
  const QRVEdgeCurve* curve = edge.GetEdgeCurve();
  if (!curve || !curve->GetCurve()) return false;
  // The point is turned into a parameter of this edge's own curve, because a piece and its input
  // edge need not share a parametrization.
  tangent = edge.GetTangent(curve->GetCurve()->GetParam(point));
  return true;
}
}  // namespace

// A piece keeps the side of its cutting edge when it runs the same way: the tangents of the piece and of
// the input edge are compared at the middle of the piece, so that the pieces of an arc keep their side
// wherever they lie on it.
HRESULT QRVSmHealerWireFollowingEdgesOperator::GetResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) {
  // The list is emptied without deleting what it pointed to, so a caller that owns earlier entries
  // must free them first.
  edges.RemoveAll();
  const HRESULT status = CheckRemovingEdges();
  if (FAILED(status)) return status;
  const double resolution = GetResolution();
  // Runs on across the outer loop, in step with _counts: with counts 2, 0, 1 the first cutting
  // edge takes pieces 1 and 2, the second none, the third piece 3.
  int next = 1;
  for (int i = 1; i <= _cuttingEdges.Size(); ++i) {
    const QRVSmCuttingEdge* cutting = _cuttingEdges[i];
    for (int k = 0; k < _counts[i]; ++k, ++next) {
      auto* piece = static_cast<QRVEdge*>(_healingEdges[next]);
      const int side = cutting ? cutting->GetSide() : QRVSideFull;
      int pieceSide = side;
      if (cutting && cutting->GetEdge()) {
        const QRVCrvLimits range = piece->GetParamRange();
        QRVCrvParam middle;
        middle.SetParam(0.5, range);
        const QRVMathPoint point = piece->GetEdgeCurve()->Eval(middle);
        QRVMathDirection along, reference;
        // The product of the unit tangents is 1 for the same sense, which keeps the side, and -1
        // for the opposite sense, which negates it. If either tangent is missing, the input side
        // is kept.
        if (TangentAt(*piece, point, along) && TangentAt(*cutting->GetEdge(), point, reference) &&
            along * reference < resolution)
          pieceSide = -side;
      }
      // Each entry is newly allocated and passes to the caller, who releases the list with
      // DeleteCuttingEdgesList as DumpOutput does.
      edges.Append(new QRVSmCuttingEdge(piece, pieceSide, cutting ? cutting->GetShell() : nullptr));
    }
  }
  return status;
}

void QRVSmHealerWireFollowingEdgesOperator::Dump(QRVKBWOutput& output) {
  QRVSmHealerWireOperator::Dump(output);
  QRVSmInternalTopoOperator::Dump(output, _cuttingEdges);
}

void QRVSmHealerWireFollowingEdgesOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmHealerWireOperator::DumpOutput(output);
  output << "Healing Edges List : ";
  QRVSmInternalTopoOperator::Dump(output, _healingEdges);
  output << "Result Cutting Edges : ";
  QRVListPtrQRVSmCuttingEdge result;
  GetResultCuttingEdges(result);
  QRVSmInternalTopoOperator::Dump(output, result);
  // The entries were made for this dump alone, so they are freed here.
  DeleteCuttingEdgesList(result);
}

void QRVSmHealerWireFollowingEdgesOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmHealerWireOperator::WriteInputValues(stream);
  Stream(stream, _cuttingEdges);
}

// The base part comes first, matching WriteInputValues; the cutting edges follow the two bodies in
// the stream.
void QRVSmHealerWireFollowingEdgesOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmHealerWireOperator::ReadInputValues(stream, version);
  UnStream(stream, _cuttingEdges);
}

// The maker passes no bodies; ReadInputValues or SetTopology supplies them.
QRVSmHealerWireOperator* QRVLoadQRVSmHealerWireOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmHealerWireOperator>(
      stream, version, healerId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmHealerWireOperator(factory, topData);
      });
}

QRVSmHealerWireFollowingEdgesOperator* QRVLoadQRVSmHealerWireFollowingEdgesOperator(QRVKBWStream& stream,
                                                                                    void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmHealerWireFollowingEdgesOperator>(
      stream, version, followingId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmHealerWireFollowingEdgesOperator(factory, topData);
      });
}
