/*
 * Runs a folding or unfolding of an input body and reports what became of each cell. The setters
 * only fill the shared state; the run reads it, maps the input domain by domain into a new body,
 * and writes the rip results and the diagnostic back for the getters. Maps given to the operator
 * take the place of those attached to a cell. The map inputs can also be streamed, with bodies
 * stored as persistent tags.
 */
#include "QRVMapOperator.h"

#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVMapAssembly.h"
#include "QRVMapForeignRun.h"
#include "QRVMapObjectImpl.h"
#include "QRVMapOperatorState.h"
#include "QRVRaiseSystemError.h"

QRVMapOperator::QRVMapOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* input)
    : QRVTopOperator(factory, topData), _state(std::make_unique<QRVMapOperatorState>()) {
  _state->input = input;
  if (input) AddInputBody(input);
}

QRVMapOperator::~QRVMapOperator() = default;

void QRVMapOperator::SetInputBody(QRVBody* input) { _state->input = input; }
QRVBody* QRVMapOperator::GetInputBody() const { return _state->input; }
void QRVMapOperator::SetApplyMode(QRVMapTransformationMode mode) { _state->mode = mode; }
QRVMapTransformationMode QRVMapOperator::GetApplyMode() const { return _state->mode; }
void QRVMapOperator::SetRipTolerance(double tolerance) { _state->ripTolerance = tolerance; }
double QRVMapOperator::GetRipTolerance() const { return _state->ripTolerance; }
void QRVMapOperator::SetAttachImages(int attach) { _state->attach = attach != 0; }

// A body stands for all its cells, so each of them gets the map; any other object that is not a
// cell changes nothing. Giving a cell the same map twice keeps one entry, at its first position.
void QRVMapOperator::SetObjectTransformation(QRVGeometry* object, QRVIMapTransformation* map) {
  if (!object || !map) return;
  QRVList<QRVCell*> cells;
  if (auto* body = dynamic_cast<QRVBody*>(object))
    cells = body->GetAllCells(-1);
  else if (auto* cell = dynamic_cast<QRVCell*>(object))
    cells.Append(cell);
  for (QRVCell* cell : cells) {
    auto& maps = _state->given[cell];
    if (std::none_of(maps.begin(), maps.end(), [&](const auto& known) { return known.Get() == map; }))
      maps.emplace_back(map);
  }
}

void QRVMapOperator::SetContainerOfSuportingCell(QRVBody* source, int flag) {
  _state->source = source;
  _state->sourceFlag = flag;
}

QRVBody* QRVMapOperator::GetContainerOfSuportingCell(int* flag) const {
  if (flag) *flag = _state->sourceFlag;
  return _state->source;
}

void QRVMapOperator::SetTargetOfPoseSur(QRVBody* target, int flag) {
  _state->target = target;
  _state->targetFlag = flag;
}

QRVBody* QRVMapOperator::GetTargetOfPoseSur(int* flag) const {
  if (flag) *flag = _state->targetFlag;
  return _state->target;
}

void QRVMapOperator::SetMaxDistance(double distance) { _state->maxDistance = distance; }
double QRVMapOperator::GetMaxDistance() const { return _state->maxDistance; }
int QRVMapOperator::IsRipped() const { return _state->ripped; }

void QRVMapOperator::GetRipLocation(QRVList<QRVVertex*>& before, QRVList<QRVVertex*>& after) const {
  before = _state->before;
  after = _state->after;
}

HRESULT QRVMapOperator::GetDiagnostic() const { return _state->diagnostic; }
void QRVMapOperator::SetDiagnostic(HRESULT code) { _state->diagnostic = code; }

// Given maps replace the attached ones and are not added to them: a cell that carries A and was
// given B yields B alone. Attached maps without the transformation interface are left out.
QRVList<QRVIMapTransformation*> QRVMapOperator::MapsOf(const QRVCell& cell) const {
  QRVList<QRVIMapTransformation*> maps;
  if (const auto given = _state->given.find(&cell); given != _state->given.end()) {
    for (const auto& map : given->second) maps.Append(map.Get());
    return maps;
  }
  for (QRVMapObjectImpl* map : QRVMapLinks::On(cell))
    if (auto* transformation = dynamic_cast<QRVIMapTransformation*>(map)) maps.Append(transformation);
  return maps;
}

namespace {
// Null is written as tag 0, which ReadBody turns back into null.
void WriteTag(QRVKBWStream& stream, const QRVGeometry* object) {
  stream.WriteULong(object ? object->GetPersistentTag() : 0);
}

QRVBody* ReadBody(QRVKBWStream& stream) {
  std::uint32_t tag = 0;
  // The tag is read before anything is tested, so the stream stands at the next field even when no
  // body comes of it. A tag that names some other kind of object also gives null.
  stream.ReadULong(tag);
  auto* factory = dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  return tag && factory ? dynamic_cast<QRVBody*>(factory->FindObjectFromTag(tag)) : nullptr;
}
}  // namespace

// The order and widths of the fields must match ReadMapInputs exactly, since nothing in the record
// marks them. The rip tolerance, the attach flag and the given maps are not part of it.
void QRVMapOperator::WriteMapInputs(QRVKBWStream& stream) const {
  stream.WriteShort(static_cast<std::int16_t>(_state->mode));
  WriteTag(stream, _state->input);
  WriteTag(stream, _state->source);
  stream.WriteLong(_state->sourceFlag);
  WriteTag(stream, _state->target);
  stream.WriteLong(_state->targetFlag);
  stream.WriteDouble(_state->maxDistance);
}

void QRVMapOperator::ReadMapInputs(QRVKBWStream& stream) {
  std::int16_t mode = 0;
  stream.ReadShort(mode);
  // Zero reads as FoldToUnfold and every other number as UnfoldToFold.
  _state->mode = mode == 0 ? FoldToUnfold : UnfoldToFold;
  _state->input = ReadBody(stream);
  _state->source = ReadBody(stream);
  stream.ReadLong(_state->sourceFlag);
  _state->target = ReadBody(stream);
  stream.ReadLong(_state->targetFlag);
  stream.ReadDouble(_state->maxDistance);
}

namespace {
// One order per cell of the input, in input order: a modification to its image, a subdivision to its
// images when it tore, a deletion when it has none.
void Report(QRVKBWJournalList& journal, const QRVBody& input, const QRVMapImages& images) {
  for (QRVCell* cell : input.GetAllCells(-1)) {
    const std::vector<QRVCell*>& made = images.ImagesOf(*cell);
    if (made.empty()) {
      journal.ReportDeletion(cell);
      continue;
    }
    QRVListPtrQRVGeometry last;
    for (QRVCell* image : made) last.Append(image);
    journal.Report(made.size() == 1 ? QRVKBWJournal::Modification : QRVKBWJournal::Subdivision,
                   QRVListPtrQRVGeometry{cell}, last);
  }
}
}  // namespace

int QRVMapOperator::RunOperator() {
  QRVMapOperatorState& state = *_state;
  // Cleared before anything can fail, so that a failed run does not show the rips of the one
  // before.
  state.ripped = false;
  state.before.RemoveAll();
  state.after.RemoveAll();
  // A kernel exception anywhere in the run, from a carrier's construction or a sampled image, fails the
  // run as the host's errors do: it never leaves the operator.
  const auto run = [&]() -> HRESULT {
    // Raised inside the guarded lambda, so a missing input comes back as a failure code like any
    // other error.
    if (!state.input) QRVRaiseSystemError("QRVSystemError_ERR_5000", {}, __FILE__, __LINE__);
    QRVBody* result = GetFactory()->CreateBody();
    // These locals refer to one another: the foreign run and the assembly both work on this one
    // set of images, and the context's callbacks capture the foreign run by reference. They must
    // be built in this order and not be kept beyond the run.
    QRVMapImages images(*result, state.ripTolerance);
    QRVMapForeignRun foreign(*GetFactory(), *GetTopData(), state, images);
    const QRVMapRunContext context{
        state.mode, [this](const QRVCell& cell) { return MapsOf(cell); },
        [&](QRVCell& cell, QRVIMapForeign& map) { return foreign.Images(cell, map); }};
    QRVMapAssembly assembly(context, images);
    for (QRVDomain* domain : state.input->GetDomains()) assembly.Map(*domain);
    // Attaching waits until every domain is mapped, so a failure while mapping leaves no map
    // attached by this run.
    if (state.attach)
      for (const auto& [face, map] : assembly.FaceMaps()) map->Attach(face);
    state.ripped = assembly.IsRipped();
    state.before = assembly.Before();
    state.after = assembly.After();
    if (QRVKBWJournalList* journal = GetJournal()) {
      // The orders are collected in a journal of their own and handed over once complete. If
      // reporting throws, the unique_ptr frees it and the operator's journal has received nothing;
      // release gives up ownership at the insertion.
      auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
      Report(*local, *state.input, images);
      journal->InsertJournal(local.release());
    }
    result->Completed(GetFreezeMode());
    // Set last, so a run that fails earlier sets no result.
    SetResult(result);
    return S_OK;
  };
  const HRESULT code = QRVProtect([&] { return QRVKernelCall(run, __FILE__, __LINE__); }, __FILE__, __LINE__);
  // Each run overwrites the diagnostic, also one set through SetDiagnostic, and success stores
  // S_OK.
  state.diagnostic = code;
  return code;
}

std::unique_ptr<QRVMapOperator> QRVCreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVBody* body) {
  return std::make_unique<QRVMapOperator>(factory, topData, body);
}
