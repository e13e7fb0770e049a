// The base of the technological-result generators: processes of a feature's technological factory,
// brought up to the last active sheet feature of its body, turned into hole and thread results.
#include "QRVESmTRGenerator.h"

#include <cmath>
#include <utility>

#include "QRVDictionary.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmTechnologicalCleaningTools.h"
#include "QRVSmTechnologicalDataTools.h"

namespace {

// A thread result is propagated with its own faces.
constexpr int OwnFaces = 0;

// Null when the process is of another kind, so one call both tests and casts. The list's handle
// keeps the ownership.
template <class Kind>
Kind* As(const QRVIStmTechnologicalProcess_var& process) {
  return dynamic_cast<Kind*>(process.Get());
}

// Reads one triple of a hole: the value, then its two tolerances. The getter's answer is dropped,
// since a triple it leaves unwritten stays {0, 0, 0}, which the zero tests in SetHoleDimensions
// hold back.
QRVTerTRDimension Dimension(HRESULT (QRVStmTechnologicalHole::*get)(double&, double&, double&) const,
                            const QRVStmTechnologicalHole& hole) {
  QRVTerTRDimension d{};
  (hole.*get)(d[0], d[1], d[2]);
  return d;
}

// The same for a thread, where SetThreadDimensions refuses a zero first value.
QRVTerTRDimension Dimension(HRESULT (QRVStmTechnologicalThread::*get)(double&, double&, double&) const,
                            const QRVStmTechnologicalThread& thread) {
  QRVTerTRDimension d{};
  (thread.*get)(d[0], d[1], d[2]);
  return d;
}

// Tells a triple that was given in full: {20, 0.1, -0.1} passes, {20, 0, 0} does not.
bool AllNonZero(const QRVTerTRDimension& d) { return d[0] != 0 && d[1] != 0 && d[2] != 0; }

// "None" is how a process says that a text was not given.
QRVString Given(const QRVUnicodeString& text) { return text == "None" ? QRVString() : QRVString(text); }

}  // namespace

// The handle is cleared first, so after a failure the caller holds null and not an earlier result.
HRESULT QRVSmTRMakeResult(const char* kind, QRVITerTechResToPropagateBase_var& result) {
  result = nullptr;
  void* made = nullptr;
  const HRESULT rc = QRVInstantiateComponent(kind, QRVITerTechResToPropagateBase::ClassId(), &made);
  // A success code that comes without an object counts as a failure, so testing the code is enough
  // before the result is used.
  if (FAILED(rc) || !made) return FAILED(rc) ? rc : E_FAIL;
  result.Adopt(static_cast<QRVITerTechResToPropagateBase*>(made));
  return S_OK;
}

// Two cross products build the frame. For the direction (1, 0, 0) the x part is not below 0.9, so
// the helper is (0, 1, 0), which gives u = (0, 0, -1) and v = (0, 1, 0).
QRVMathAxis QRVSmTRAxisOf(const QRVMathPoint& point, const QRVMathDirection& direction) {
  const QRVMathVector w(direction);
  // Any vector off the direction gives the plane normal to it.
  const QRVMathVector helper = std::abs(w.GetX()) < 0.9 ? QRVMathVector(1, 0, 0) : QRVMathVector(0, 1, 0);
  // The product would vanish if the helper were parallel to the direction. With the limit of 0.9
  // its length stays at about 0.44 or more for a unit direction. The order of the factors makes u,
  // v, w right-handed.
  const QRVMathVector u = helper ^ w;
  const QRVMathVector v = w ^ u;
  return QRVMathAxis(point, u, v, w);
}

HRESULT QRVSmTRGeneration::Update(QRVStmTechnologicalProcess* process) {
  if (!process) return E_FAIL;
  // An entry is added only for a process not seen before, so later calls get the stored answer, a
  // failure included. KeepNewOnes reads the same map to tell what was seen.
  const auto [known, first] = updated.try_emplace(process, S_OK);
  if (first) known->second = process->GlobalUpdate(lastFeature);
  return known->second;
}

// Without a feature the last feature stays null, and without the component interface the view name
// stays empty; neither stops the generation.
QRVSmTRGeneration QRVESmTRGenerator::StartGeneration() const {
  QRVSmTRGeneration generation;
  generation.feature = QRVISpecObject_var(GetImpl());
  if (generation.feature)
    QRVSmTechnologicalDataTools(generation.feature).GetActiveLastZLPFeature(generation.lastFeature);
  if (const QRVIZLPBaseComponent_var component(GetImpl()); component)
    generation.view = QRVUnicodeString(component->GetCreationView());
  return generation;
}

// --- The feature's results.

HRESULT QRVESmTRGenerator::GenerateTechResults(QRVIListQRVITerTechResToPropagate_var& results) {
  // A failure here or in the factory returns with the caller's list as it was.
  const QRVIStmTechnologicalFactory_var factory(GetImpl());
  if (!factory) return E_FAIL;
  QRVListPtrQRVIStmTechnologicalProcess processes;
  const HRESULT rc = factory->CreateTechProcess(processes);
  if (FAILED(rc)) return rc;
  return GenerateFromProcesses(processes, results);
}

HRESULT QRVESmTRGenerator::GenerateFromProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                                 QRVIListQRVITerTechResToPropagate_var& results) {
  // The record of updates lives for this one call. Nested passes share it by reference and report
  // a failure without clearing the handle, which is left to this level.
  QRVSmTRGeneration generation = StartGeneration();
  const HRESULT rc = GenerateFromProcesses(processes, results, generation);
  if (FAILED(rc) && ReleasesListOnFailure()) results = nullptr;
  return rc;
}

HRESULT QRVESmTRGenerator::GenerateFromThreads(QRVListPtrQRVIStmTechnologicalProcess& threads,
                                               QRVIListQRVITerTechResToPropagate_var& results) {
  QRVSmTRGeneration generation = StartGeneration();
  return GenerateFromThreads(threads, results, generation);
}

// An empty list is replaced too. The handle is the caller's own, so a nested pass that makes a new
// list hands it to the passes around it.
HRESULT QRVSmTRMakeListWhenNeeded(QRVIListQRVITerTechResToPropagate_var& results) {
  int count = 0;
  if (results && SUCCEEDED(results->Count(count)) && count > 0) return S_OK;
  return QRVCreateQRVIListQRVITerTechResToPropagate(results);
}

namespace {

// Positions count from 0, so the count is the place after the last: with 3 results the new one
// goes in at 3.
HRESULT Append(QRVIListQRVITerTechResToPropagate* results, QRVITerTechResToPropagateBase* result) {
  const QRVITerTechResToPropagate_var propagated(result);
  int count = 0;
  if (!results || !propagated || FAILED(results->Count(count))) return E_FAIL;
  return results->InsertAt(count, propagated);
}

// Whether the thread lies on the hole: one of its faces is one of the hole's.
bool LiesOn(const QRVListPtrQRVCell& threadCells, const QRVListPtrQRVCell& holeCells) {
  for (QRVCell* cell : threadCells)
    if (holeCells.Contains(cell)) return true;
  return false;
}

// The additional processes still to generate: not among those given, not yet seen in this
// generation, each once.
void KeepNewOnes(QRVListPtrQRVIStmTechnologicalProcess& additional,
                 const QRVListPtrQRVIStmTechnologicalProcess& given, const QRVSmTRGeneration& generation) {
  // The filter on the updated map keeps processes that carry each other from recursing without
  // end: a hole carried back by its own carried process is already on record and drops out.
  additional.RemoveList(given);
  std::erase_if(additional.Std(), [&](const QRVIStmTechnologicalProcess_var& process) {
    return generation.updated.contains(dynamic_cast<QRVStmTechnologicalProcess*>(process.Get()));
  });
  QRVSmTechnologicalCleaningTools().RemoveDuplicates(additional);
  additional.RemoveDuplicates();
}

}  // namespace

// --- Holes, each with the thread that lies on it, then the threads left.

HRESULT QRVESmTRGenerator::GenerateFromProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                                 QRVIListQRVITerTechResToPropagate_var& results,
                                                 QRVSmTRGeneration& generation) {
  // Takes the list over and leaves the caller's empty. The local copy must last for the whole
  // pass, because its handles hold the processes to which the hole list keeps bare pointers.
  const QRVListPtrQRVIStmTechnologicalProcess given = std::exchange(processes, {});
  if (given.IsEmpty()) return S_OK;
  if (const HRESULT made = QRVSmTRMakeListWhenNeeded(results); FAILED(made)) return made;

  // Sorted in the order given. A process that is neither hole nor thread falls out here and gets
  // no result.
  std::vector<QRVStmTechnologicalHole*> holes;
  QRVListPtrQRVIStmTechnologicalProcess threads;
  for (const auto& process : given) {
    if (auto* hole = As<QRVStmTechnologicalHole>(process))
      holes.push_back(hole);
    else if (As<QRVStmTechnologicalThread>(process))
      threads.Append(process);
  }

  // The early returns come before the count goes up, so the decrement at the end keeps it
  // balanced.
  ++generation.depth;
  // Within the loop one appended result is enough for success: if one of three holes fails, the
  // other two keep their results.
  HRESULT rc = E_FAIL;
  for (QRVStmTechnologicalHole* hole : holes) {
    QRVListPtrQRVIStmTechnologicalProcess additional;
    QRVITerTechResToPropagateBase_var holeResult;
    QRVListPtrQRVCell holeCells;
    if (SUCCEEDED(QRVSmTRMakeResult("QRVSmTRToPropagateHole", holeResult))) {
      // The cells are read even after a failed update, since the search for the hole's thread
      // below needs them.
      const HRESULT updated = generation.Update(hole);
      hole->GetCells(generation.view, holeCells);
      if (SUCCEEDED(updated)) {
        hole->GetAdditionalProcess(additional);
        // A hole without a last modifier is tied to the feature being generated.
        const QRVISpecObject_var modifier = hole->GetLastModifier();
        holeResult->SetInitialFeature(modifier ? modifier : generation.feature);
        if (SUCCEEDED(FillHoleTR(holeResult, hole, generation)) && SUCCEEDED(Append(results, holeResult)))
          rc = S_OK;
      }
    }

    // At most one thread follows its hole: the first that lies on it.
    for (int position = 1; position <= threads.Size(); ++position) {
      // The list holds threads only, so the cast gives no null. A thread tried on several holes is
      // updated on the first try; a failed one stays in the list, and the later pass skips it by
      // the same stored answer.
      auto* thread = As<QRVStmTechnologicalThread>(threads[position]);
      if (FAILED(generation.Update(thread))) continue;
      QRVListPtrQRVCell threadCells;
      thread->GetCells(generation.view, threadCells);
      if (!LiesOn(threadCells, holeCells)) continue;

      thread->GetAdditionalProcess(additional);
      QRVITerTechResToPropagateBase_var threadResult;
      if (SUCCEEDED(QRVSmTRMakeResult("QRVSmTRToPropagateThread", threadResult))) {
        // The axis is read back from the hole's result, so the hole has to be filled before its
        // thread.
        QRVMathAxis axis;
        if (holeResult && SUCCEEDED(holeResult->GetAxis(axis))) threadResult->SetAxis(axis);
        if (const QRVISpecObject_var modifier = thread->GetLastModifier(); modifier) {
          threadResult->SetInitialFeature(modifier);
          FillThreadTR(threadResult, thread, generation);
          threadResult->SetTRTPMode(OwnFaces);
          if (SUCCEEDED(Append(results, threadResult))) rc = S_OK;
        }
      }
      // The thread leaves the list even when no result was appended, so neither a later hole nor
      // the pass over the threads left takes it again. The removal shifts the positions behind it,
      // so the loop ends at once.
      threads.RemovePosition(position);
      break;
    }

    holeResult = nullptr;
    // Carried processes run before the next hole, so their results follow this hole's. The answer
    // of that pass is dropped: its failure does not undo what was appended here.
    KeepNewOnes(additional, given, generation);
    GenerateFromProcesses(additional, results, generation);
  }

  // When threads are left, the answer of their pass becomes the answer of this call.
  if (!threads.IsEmpty()) rc = GenerateFromThreads(threads, results, generation);
  --generation.depth;
  return rc;
}

// --- Threads on their own, each with the axis of its process.

HRESULT QRVESmTRGenerator::GenerateFromThreads(QRVListPtrQRVIStmTechnologicalProcess& threads,
                                               QRVIListQRVITerTechResToPropagate_var& results,
                                               QRVSmTRGeneration& generation) {
  const QRVListPtrQRVIStmTechnologicalProcess given = std::exchange(threads, {});
  if (given.IsEmpty()) return S_OK;
  if (const HRESULT made = QRVSmTRMakeListWhenNeeded(results); FAILED(made)) return made;

  HRESULT rc = E_FAIL;
  QRVListPtrQRVIStmTechnologicalProcess additional;
  for (const auto& process : given) {
    auto* thread = As<QRVStmTechnologicalThread>(process);
    // A thread that was tried on a hole before has its answer on record. A failed one is passed
    // over, and its carried processes with it.
    if (!thread || FAILED(generation.Update(thread))) continue;
    thread->GetAdditionalProcess(additional);

    QRVITerTechResToPropagateBase_var result;
    if (FAILED(QRVSmTRMakeResult("QRVSmTRToPropagateThread", result))) continue;
    result->SetInitialFeature(thread->GetLastModifier());
    QRVMathPoint point;
    // The x direction is kept when GetAxis writes none, as its answer is not tested.
    QRVMathDirection direction(1, 0, 0);
    thread->GetAxis(generation.view, point, direction);
    result->SetAxis(QRVSmTRAxisOf(point, direction));
    FillThreadTR(result, thread, generation);
    result->SetTRTPMode(OwnFaces);
    if (SUCCEEDED(Append(results, result))) rc = S_OK;
  }

  // One list serves all the threads, and what they carry runs as a single pass after them. That
  // pass takes threads only, so a hole among them gives no result.
  KeepNewOnes(additional, given, generation);
  GenerateFromThreads(additional, results, generation);
  return rc;
}

// --- Filling the results.

HRESULT QRVESmTRGenerator::FillHoleTR(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalHole* hole,
                                      const QRVSmTRGeneration& generation) {
  // Only a null result is a failure. If a later step refuses, the filling stops but answers S_OK,
  // so the caller still adds the result with what it has by then.
  if (!result) return E_FAIL;
  if (FAILED(SetHoleFacesAndAxis(result, hole, generation))) return S_OK;
  if (FAILED(result->SetPropagationOptions(QRVSmTRPropagatesAxisAndDimensions))) return S_OK;
  SetHoleDimensions(result, hole);
  return S_OK;
}

HRESULT QRVESmTRGenerator::SetHoleFacesAndAxis(QRVITerTechResToPropagateBase* result,
                                               QRVStmTechnologicalHole* hole,
                                               const QRVSmTRGeneration& generation) {
  if (!result || !hole) return E_FAIL;
  QRVListPtrQRVCell cells;
  hole->GetCells(generation.view, cells);
  // The axis goes only with accepted faces. Refused faces still end in S_OK, and no axis is set
  // for a thread on this hole to take over.
  if (SUCCEEDED(result->SetFaces(cells))) {
    QRVMathPoint point(0, 0, 0);
    QRVMathDirection direction(1, 0, 0);
    hole->GetAxis(generation.view, point, direction);
    result->SetAxis(QRVSmTRAxisOf(point, direction));
  }
  return S_OK;
}

HRESULT QRVESmTRGenerator::SetHoleDimensions(QRVITerTechResToPropagateBase* result,
                                             QRVStmTechnologicalHole* hole) {
  if (!result || !hole) return E_FAIL;
  // These start at zero because the getters' answers are not tested.
  int anchor = 0, threaded = 0, bottomType = 0;
  hole->GetHoleAnchorType(anchor);
  hole->GetHoleIsThreaded(threaded);
  hole->GetHoleBottomType(bottomType);
  using H = QRVStmTechnologicalHole;
  const QRVTerTRDimension angle = Dimension(&H::GetHoleAngle, *hole);
  const QRVTerTRDimension counterDepth = Dimension(&H::GetHoleCounterDepth, *hole);
  const QRVTerTRDimension counterDiameter = Dimension(&H::GetHoleCounterDiameter, *hole);
  const QRVTerTRDimension diameter = Dimension(&H::GetHoleDiameter, *hole);
  const QRVTerTRDimension depth = Dimension(&H::GetHoleDepth, *hole);
  const QRVTerTRDimension bottomAngle = Dimension(&H::GetHoleBottomAngle, *hole);

  // A result without the hole interface is left as it is, which is no failure.
  const QRVIPrtTechResToPropagateHole_var parameters(result);
  if (!parameters) return S_OK;
  parameters->SetHoleType(0);
  // A diameter without tolerances does not reach the result.
  if (diameter[1] != 0 && diameter[2] != 0) parameters->SetDiameter(diameter);
  parameters->SetBottomType(bottomType);
  // Each triple is judged on its own: a depth of {20, 0.1, -0.1} is set even when the bottom angle
  // beside it is {0, 0, 0} and left out.
  if (AllNonZero(depth)) parameters->SetDepth(depth);
  if (AllNonZero(bottomAngle)) parameters->SetBottomAngle(bottomAngle);
  if (AllNonZero(angle)) parameters->SetAngle(angle);
  if (AllNonZero(counterDepth)) parameters->SetCounterDepth(counterDepth);
  if (AllNonZero(counterDiameter)) parameters->SetCounterDiameter(counterDiameter);
  parameters->SetAnchorType(anchor);
  parameters->SetThreaded(threaded);
  return S_OK;
}

HRESULT QRVESmTRGenerator::FillThreadTR(QRVITerTechResToPropagateBase* result,
                                        QRVStmTechnologicalThread* thread,
                                        const QRVSmTRGeneration& generation) {
  if (!result) return E_FAIL;
  // The propagation options need both the faces and the dimensions. Without them the answer is
  // still S_OK, so the caller appends the result.
  if (FAILED(SetFaces(result, thread, generation)) || FAILED(SetThreadDimensions(result, thread)))
    return S_OK;
  result->SetPropagationOptions(QRVSmTRPropagatesAxisAndDimensions);
  return S_OK;
}

HRESULT QRVESmTRGenerator::SetFaces(QRVITerTechResToPropagateBase* result,
                                    QRVStmTechnologicalProcess* process,
                                    const QRVSmTRGeneration& generation) {
  if (!result) return E_FAIL;
  // Without a process the faces stay as they are, and an answer from the result is not passed on.
  if (process) {
    QRVListPtrQRVCell cells;
    process->GetCells(generation.view, cells);
    result->SetFaces(cells);
  }
  return S_OK;
}

HRESULT QRVESmTRGenerator::SetThreadDimensions(QRVITerTechResToPropagateBase* result,
                                               QRVStmTechnologicalThread* thread) {
  if (!result || !thread) return E_FAIL;
  using T = QRVStmTechnologicalThread;
  const QRVTerTRDimension diameter = Dimension(&T::GetThreadDiameter, *thread);
  const QRVTerTRDimension support = Dimension(&T::GetSuppportDiameter, *thread);
  const QRVTerTRDimension depth = Dimension(&T::GetThreadDepth, *thread);
  const QRVTerTRDimension pitch = Dimension(&T::GetThreadPitch, *thread);
  QRVUnicodeString description, key, display;
  thread->GetThreadDescription(description);
  thread->GetKeyOfThread(key);
  thread->GetDisplayInDrafting(display);

  const QRVIPrtTechResToPropagateThread_var parameters(result);
  // The tolerances are not tested, so a diameter of {10, 0, 0} passes. A single zero first value,
  // say the pitch, refuses the whole definition.
  if (!parameters || diameter[0] == 0 || support[0] == 0 || depth[0] == 0 || pitch[0] == 0) return E_FAIL;
  constexpr int rightHanded = 0, limitedByAFace = 1;
  // The diameter goes in twice, as the triple and as its plain first value. Only the exact text
  // "Yes" sets the display flag.
  return parameters->SetThreadDefinition(diameter, diameter[0], support, depth, pitch, Given(description),
                                         Given(key), display == "Yes", rightHanded, limitedByAFace);
}
