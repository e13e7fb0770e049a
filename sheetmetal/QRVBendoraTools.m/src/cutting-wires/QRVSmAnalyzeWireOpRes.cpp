// The run of the wire-result analysis: each wire of the chain is limited at both sides, by where it meets
// its neighbour or by a relimit vertex, and cut back between its two limits. Every platform step runs in
// a protected frame of its own with a journal of its own, which joins the operator's journal only when the
// step made something; a step that fails is no failure of the run.
#include "QRVSmAnalyzeWireOpRes.h"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVHybIntersect.h"
#include "QRVHybSplit.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"

namespace {

constexpr char operatorId[] = "QRVSmAnalyzeWireOpRes";

// A body of one vertex domain that shares the vertex, for the operators that take points as bodies.
QRVSmOwnedBody PointBody(QRVGeoFactory& factory, QRVVertex& vertex) {
  // The body is given to its owner before the domain is built, so an exception from the steps
  // below still leaves it with someone to remove it.
  QRVSmOwnedBody body(factory, factory.CreateBody(), QRVSmRemoval::Alone);
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(vertex);
  body->AddDomain(*domain);
  return body;
}

// Lists here count from 1, so the first cell is at [1]. A null domain and a domain without
// vertices both give null, which the caller tests before it measures anything.
QRVVertex* FirstVertex(const QRVDomain* domain) {
  if (!domain) return nullptr;
  const QRVList<QRVCell*> vertices = domain->GetAllCells(0);
  return vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1]);
}

// An empty body, a null one and one whose first domain is no wire all give null, so callers need a
// single test. Any domain after the first is ignored.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// The projection of one end of a wire on its neighbour, held until the choice between the two ends.
struct Foot {
  QRVVertex* end = nullptr;
  // A cell of the projection body below, so it can be used only as long as that body is kept.
  QRVVertex* projected = nullptr;
  QRVSmOwnedBody projection;
  std::unique_ptr<QRVKBWJournalList> journal;
  // It is also 0 when the projection failed, so Found() must be asked before two distances are
  // compared.
  double distance = 0;

  bool Found() const { return projected != nullptr; }
};

}  // namespace

QRVSmAnalyzeWireOpRes::QRVSmAnalyzeWireOpRes(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVZLPVirtualTopOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmAnalyzeWireOpRes::~QRVSmAnalyzeWireOpRes() {
  _wires.RemoveAll();
  _gapBodies.RemoveAll();
  _relimitedBodies.RemoveAll();
}

// Takes the wires in chain order: find both limits of a wire, cut it, then collect its body. The
// output lists are emptied first, so a second run does not add to the first one's outputs. An
// empty chain gives an empty result body and 0.
int QRVSmAnalyzeWireOpRes::RunOperator() {
  _gapBodies.RemoveAll();
  _relimitedBodies.RemoveAll();
  if (!GetFactory()) return 1;
  // The result is set before any wire is treated, so a run that returns 1 still leaves a result
  // body, holding whatever was collected.
  QRVBody* result = GetFactory()->CreateBody();
  SetResult(result);

  const int count = _wires.Size();
  for (int i = 1; i <= count; ++i) {
    QRVBody* wire = _wires[i];
    // The chain wraps round at both ends: with 3 wires, wire 1 has 3 before it and 2 after it, and
    // wire 3 has 2 before it and 1 after it. In a chain of one, the wire is its own neighbour on
    // both sides.
    QRVBody* previous = _wires[i == 1 ? count : i - 1];
    QRVBody* next = _wires[i == count ? 1 : i + 1];
    // A null entry also stops its two neighbours from being treated, since each of them needs it
    // as a limit. The count at the end then differs and the run returns 1.
    if (!wire || !previous || !next) continue;

    // Where the wire meets its two neighbours first, then the limits of the sides where it meets none.
    QRVBody* metPrevious = IntersectBodyBody(wire, previous);
    QRVBody* metNext = IntersectBodyBody(wire, next);
    QRVDomain* startLimit = LimitAgainst(wire, previous, metPrevious);
    QRVDomain* endLimit = LimitAgainst(wire, next, metNext);
    // A wire that lacks one of its limits goes uncut into the outputs and still counts as done.
    // Only a wire that has both limits and cannot be cut is left out.
    QRVBody* relimited = wire;
    if (startLimit && endLimit) {
      relimited = nullptr;
      // The HRESULT is not needed here: on each failure the output body stays null, and that is
      // tested below.
      ComputeRelimitWire(wire, startLimit, endLimit, relimited);
    }
    if (!relimited) continue;
    _relimitedBodies.Append(relimited);
    if (relimited->GetDomainCount() > 0) result->AddDomain(*relimited->GetDomain(1));
  }
  // Gaps are added after the loop, so in the result the domains of the wires come first and those
  // of the gaps follow.
  for (QRVBody* gap : _gapBodies)
    if (gap->GetDomainCount() > 0) result->AddDomain(*gap->GetDomain(1));

  if (_relimitedBodies.Size() != count) return 1;
  QRVMfJournalToolsBox::CleanUselessOrders(GetJournal(), result);
  return 0;
}

QRVDomain* QRVSmAnalyzeWireOpRes::LimitAgainst(QRVBody* wire, QRVBody* neighbour, QRVBody* met) {
  // A meeting body takes precedence even when it has no domain: that side then has no limit, and
  // no projection is tried.
  if (met) return met->GetDomainCount() > 0 ? met->GetDomain(1) : nullptr;
  QRVVertex* vertex = CompuetRelimitVertex(wire, neighbour);
  if (!vertex) return nullptr;
  QRVDomain* limit = wire->CreateDomain(0);
  limit->AddCell(*vertex);
  return limit;
}

QRVBody* QRVSmAnalyzeWireOpRes::IntersectBodyBody(QRVBody* first, QRVBody* second) {
  if (!first || !second || !GetSoftwareConfiguration() || !GetFactory()) return nullptr;
  // The top data holds a plain pointer to this journal, so the journal must outlive the operator.
  // The operator dies at the end of the try block, before the journal is moved into the operator's
  // own; when nothing was made, the journal is deleted on return.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  QRVBody* met = nullptr;
  try {
    const std::unique_ptr<QRVHybIntersect> intersect(
        QRVCreateTopIntersect(GetFactory(), &topData, first, second));
    intersect->Run();
    met = intersect->GetResult();
  } catch (const QRVException&) {
    met = nullptr;
  }
  if (met) InsertJournal(std::move(journal));
  return met;
}

QRVVertex* QRVSmAnalyzeWireOpRes::CompuetRelimitVertex(QRVBody* wire, QRVBody* neighbour) {
  if (!wire || !neighbour || !GetFactory()) return nullptr;
  // A frozen body stays as it is, so the end of the other one is carried onto it.
  if ((wire->IsFrozen() != 0) == (neighbour->IsFrozen() != 0)) return nullptr;
  // From here on exactly one of the two is frozen. When both are or neither is, there is no
  // vertex, and the wire stays uncut.
  QRVBody* moving = wire->IsFrozen() ? neighbour : wire;
  QRVBody* fixed = wire->IsFrozen() ? wire : neighbour;

  const QRVList<QRVCell*> edges = moving->GetAllCells(1);
  // Only a moving body of a single edge is handled, as its two ends are read from that edge. The
  // fixed body may have any number of edges.
  if (edges.Size() != 1) return nullptr;
  const auto* edge = static_cast<QRVEdge*>(edges[1]);

  // Both ends are tried, each with its own journal and body, so the end not chosen can be dropped
  // without a trace when this array goes out of scope.
  Foot feet[2];
  for (int side = 0; side < 2; ++side) {
    Foot& foot = feet[side];
    foot.end = edge->GetVertex(side == 0 ? QRVEdge::Start : QRVEdge::End);
    foot.journal = GetLocalJournal();
    QRVTopData topData(GetSoftwareConfiguration(), foot.journal.get());
    QRVBody* projection = nullptr;
    foot.distance = ProjectVtxOnEdge(topData, foot.end, fixed, foot.projected, projection);
    foot.projection = QRVSmOwnedBody(*GetFactory(), projection);
  }
  // Only a projection that found its foot can be the nearer one: a failed one measures nothing.
  Foot* chosen = nullptr;
  // With 4 at the start and 2 at the end, the end is chosen; with 3 at both, the end is chosen
  // too. If only one projection has a foot, it wins whatever its distance.
  if (feet[0].Found() && feet[1].Found())
    chosen = feet[1].distance <= feet[0].distance ? &feet[1] : &feet[0];
  else if (feet[1].Found())
    chosen = &feet[1];
  else if (feet[0].Found())
    chosen = &feet[0];
  if (!chosen) return nullptr;

  // The projected vertex is returned or joined to the gap line, so its body must survive this
  // method. Without the release it would be removed together with the other foot.
  chosen->projection.Release();
  InsertJournal(std::move(chosen->journal));
  if (wire == fixed) return chosen->projected;
  // A gap that cannot be made is not reported: the end is still returned and limits the wire.
  MakeGapWire(chosen->end, chosen->projected);
  return chosen->end;
}

void QRVSmAnalyzeWireOpRes::MakeGapWire(QRVVertex* from, QRVVertex* to) {
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  QRVBody* gap = nullptr;
  try {
    gap = QRVIBasicBodyFactory(GetFactory(), &topData).CreateLine(from, to);
  } catch (const QRVException&) {
    gap = nullptr;
  }
  if (!gap) return;
  InsertJournal(std::move(journal));
  _gapBodies.Append(gap);
}

double QRVSmAnalyzeWireOpRes::ProjectVtxOnEdge(QRVTopData& topData, QRVVertex* vertex, QRVBody* target,
                                               QRVVertex*& projected, QRVBody*& projection) {
  // Both outputs are cleared before any test, so each early return leaves them null rather than
  // holding the caller's old values.
  projected = nullptr;
  projection = nullptr;
  if (!GetFactory() || !GetSoftwareConfiguration() || !vertex || !target) return 0;
  // The projection operator takes bodies, so the vertex is wrapped in one that lasts only for this
  // call.
  QRVSmOwnedBody point = PointBody(*GetFactory(), *vertex);
  try {
    QRVBody_var body = point.Get();
    QRVBody_var support = target;
    const std::unique_ptr<QRVSmProject> project(
        QRVSmCreateProject(GetFactory(), &topData, body, support, nullptr));
    project->Run();
    projection = project->GetResult();
  } catch (const QRVException&) {
    projection = nullptr;
  }
  if (!projection) return 0;
  const QRVList<QRVCell*> feet = projection->GetAllCells(0);
  // No foot or several feet leave the projected vertex null, but the projection body has already
  // been handed out and is still the caller's to remove.
  if (feet.Size() != 1) return 0;
  projected = static_cast<QRVVertex*>(feet[1]);
  return vertex->GetMathPoint().DistanceTo(projected->GetMathPoint());
}

HRESULT QRVSmAnalyzeWireOpRes::ComputeDistancePtPtAlongWire(QRVVertex* from, QRVVertex* to, QRVBody* wire,
                                                            double& distance) {
  distance = 0;
  if (!from || !to || !wire || !GetFactory()) return E_FAIL;
  // This journal is never inserted: a measure makes nothing to record, and the journal is deleted
  // on return.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  const QRVSmOwnedBody first = PointBody(*GetFactory(), *from);
  const QRVSmOwnedBody second = PointBody(*GetFactory(), *to);
  try {
    QRVLengthFromBodyOnWire length(GetFactory(), &topData, first.Get(), second.Get(), wire);
    length.Run();
    // The sign is dropped, so -12.5 becomes 12.5 and callers can compare lengths whichever way
    // they were measured.
    distance = std::fabs(length.GetDistance());
  } catch (const QRVException&) {
    return E_FAIL;
  }
  return S_OK;
}

// It has no catch of its own: an exception from the split goes up to ComputeRelimitWire. The
// journal is handed back apart from the body, so the caller can insert it only if it keeps that
// body.
QRVBody* QRVSmAnalyzeWireOpRes::SplitWire(QRVBody* wire, QRVBody* limits, int mode,
                                          std::unique_ptr<QRVKBWJournalList>& journal) {
  journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  const std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitWire(GetFactory(), &topData, wire, limits, mode));
  split->Run();
  return split->GetResult();
}

double QRVSmAnalyzeWireOpRes::LengthOfFirstWire(QRVBody* body) {
  const QRVWire* wire = FirstWire(body);
  if (!wire) return 0;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  double length = 0;
  // The return code can be ignored because a failed measure leaves the length at 0, which the
  // caller takes as a failure.
  ComputeDistancePtPtAlongWire(start, end, body, length);
  return length;
}

HRESULT QRVSmAnalyzeWireOpRes::ComputeRelimitWire(QRVBody* wire, QRVDomain* startLimit, QRVDomain* endLimit,
                                                  QRVBody*& relimited) {
  relimited = nullptr;
  if (!GetFactory() || !wire || !startLimit || !endLimit) return E_FAIL;
  const QRVWire* path = FirstWire(wire);
  if (!path) return E_FAIL;
  const bool closed = path->IsClosed() != 0;
  try {
    const QRVSmOwnedBody limits = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
    // On a closed wire the order of the limits is not sorted, because both arcs are made below and
    // compared by length.
    if (closed) {
      limits->AddDomain(*startLimit);
      limits->AddDomain(*endLimit);
    } else {
      // The limit nearer the wire's start goes first.
      QRVVertex* start = path->GetVertex(0);
      QRVVertex* toStart = FirstVertex(startLimit);
      QRVVertex* toEnd = FirstVertex(endLimit);
      double startDistance = 0, endDistance = 0;
      if (start && toStart && toEnd &&
          SUCCEEDED(ComputeDistancePtPtAlongWire(start, toStart, wire, startDistance)) &&
          SUCCEEDED(ComputeDistancePtPtAlongWire(start, toEnd, wire, endDistance))) {
        // With the start limit at 7 along the wire and the end limit at 2, the end limit goes
        // first. Equal distances also put the end limit first.
        const bool endFirst = endDistance <= startDistance;
        limits->AddDomain(endFirst ? *endLimit : *startLimit);
        limits->AddDomain(endFirst ? *startLimit : *endLimit);
      }
    }

    std::unique_ptr<QRVKBWJournalList> firstJournal;
    QRVSmOwnedBody first(*GetFactory(), SplitWire(wire, limits.Get(), QRVHybSelectionLeft, firstJournal));
    if (!first) return E_FAIL;
    // An open wire needs only this one split. The body is completed and its journal inserted
    // before ownership passes to the caller.
    if (!closed) {
      first->Completed();
      InsertJournal(std::move(firstJournal));
      relimited = first.Release();
      return S_OK;
    }

    // A closed wire keeps the longer of its two arcs between the limits.
    std::unique_ptr<QRVKBWJournalList> otherJournal;
    QRVSmOwnedBody other(*GetFactory(),
                         SplitWire(wire, limits.Get(), QRVHybSelectionRightTrim, otherJournal));
    if (!other) return E_FAIL;
    const double firstLength = LengthOfFirstWire(first.Get());
    const double otherLength = LengthOfFirstWire(other.Get());
    // A length of 0 means that the arc has no wire or could not be measured. The choice would then
    // be arbitrary, so neither arc is kept and their owners remove both.
    if (firstLength <= 0 || otherLength <= 0) return E_FAIL;
    // Arcs of 30 and 70 keep the 70; equal arcs keep the second one made. The arc not kept is
    // removed by its owner, and its journal is deleted with it.
    const bool keepOther = firstLength <= otherLength;
    QRVSmOwnedBody& kept = keepOther ? other : first;
    kept->Completed();
    InsertJournal(std::move(keepOther ? otherJournal : firstJournal));
    relimited = kept.Release();
    return S_OK;
  } catch (const QRVException&) {
    relimited = nullptr;
    return E_FAIL;
  }
}

void QRVSmAnalyzeWireOpRes::InsertJournal(std::unique_ptr<QRVKBWJournalList> journal) {
  QRVKBWJournalList* target = GetJournal();
  if (!target || !journal) return;
  // The call names the base class because this class's own InsertJournal hides the base one.
  QRVZLPVirtualTopOperator::InsertJournal(target, std::move(journal));
  target->Tass();
}

// --- replay and dumps

QRVExtKBWReplay* QRVSmAnalyzeWireOpRes::IsRecordable(short& level, short& version) {
  level = 1;
  version = recordVersion;
  return new QRVSmStreamFactory(1);
}

void QRVSmAnalyzeWireOpRes::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVBody* wire : _wires)
    if (wire) AddInputObject(wire, Consumed);
  QRVZLPVirtualTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmAnalyzeWireOpRes::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, 1);
  // The loader compares this number before it reads the rest. A change in what follows needs a new
  // recordVersion, or old records would be read with the wrong layout.
  stream.WriteShort(recordVersion, "iVersion");
  // The count is stored in 16 bits, so a record can describe at most 65535 wires.
  stream.WriteUShort(static_cast<std::uint16_t>(_wires.Size()));
  for (const QRVBody* wire : _wires) stream.WriteULong(GetGeometryTag(wire));
  stream.CloseWriteStreamHeader(position, version);
}

// Starts at the wire count: the header and the version that WriteInput puts before it must already
// have been read, as the loader does.
void QRVSmAnalyzeWireOpRes::ReadInput(QRVKBWStream& stream) {
  _wires.RemoveAll();
  std::uint16_t count = 0;
  stream.ReadUShort(count);
  for (std::uint16_t read = 0; read < count; ++read) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    // A wire gone since the record reads as none; a tag of another kind of object cannot be read.
    QRVBaseUnknown* found = GetFactory() && tag ? GetFactory()->FindObjectFromTag(tag) : nullptr;
    auto* wire = dynamic_cast<QRVBody*>(found);
    if (found && !wire) stream.Refuse("a wire tag that names no body");
    // A missing wire is appended as null rather than skipped, as neighbours are found by position
    // and the others would otherwise close up around it.
    _wires.Append(wire);
  }
}

QRVSmAnalyzeWireOpRes* QRVLoadQRVSmAnalyzeWireOpRes(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  // Starts at a value that matches no record version, so a read that leaves it untouched is turned
  // down.
  std::int16_t recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  if (recorded != QRVSmAnalyzeWireOpRes::recordVersion) {
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  // Held by a unique_ptr until the end, so an exception while the wires are read deletes the
  // half-loaded operator.
  auto op = std::make_unique<QRVSmAnalyzeWireOpRes>(record.factory, record.topData);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->ReadInput(stream);
  stream.CloseReadStreamHeader(position, version);
  // This must come before the return, since the record is local and takes with it whatever it
  // still owns.
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}

void QRVSmAnalyzeWireOpRes::Dump(QRVKBWOutput& output) {
  QRVZLPVirtualTopOperator::Dump(output);
  output << "  TAG- " << std::endl;
  for (const QRVBody* wire : _wires)
    output << "----------" << std::endl << GetGeometryTag(wire) << std::endl << "----------" << std::endl;
}

void QRVSmAnalyzeWireOpRes::DumpOutput(QRVKBWOutput& output) {
  QRVZLPVirtualTopOperator::DumpOutput(output);
  output << "Domains of Relimited Wires and Gap Bodies : " << std::endl;
  // Before a run there may be no result body, and then only the title is printed.
  if (const QRVBody* result = GetResult())
    for (const QRVDomain* domain : result->GetDomains()) output << GetGeometryTag(domain) << std::endl;
}
