// The results of a 3D hole: its hole at position 0 and, when it is threaded, its thread at position 1
// on the hole's axis, then the results of the processes that they carry.
#include "QRVDictionary.h"
#include "QRVESmTRGenerator.h"
#include "QRVIPrtHole.h"
#include "QRVSmTRGeneratorPreconditions.h"
#include "QRVSmTechnologicalCleaningTools.h"

namespace {

// Both positions count from the front, so the hole must go in before the thread. A list that came
// with results a and b ends as hole, thread, a, b.
constexpr int HolePosition = 0;
constexpr int ThreadPosition = 1;
HRESULT Insert(QRVIListQRVITerTechResToPropagate* results, int position,
               QRVITerTechResToPropagateBase* result) {
  const QRVITerTechResToPropagate_var propagated(result);
  return results && propagated ? results->InsertAt(position, propagated) : E_FAIL;
}

// The last process of the kind among those of the factory.
template <class Kind>
Kind* LastOf(const QRVListPtrQRVIStmTechnologicalProcess& processes) {
  // A later process replaces an earlier one, and null means that there was none of the kind. The
  // pointer is borrowed from the list.
  Kind* last = nullptr;
  for (const auto& process : processes)
    if (auto* kind = dynamic_cast<Kind*>(process.Get())) last = kind;
  return last;
}

}  // namespace

// Replaces the entry point of the base and keeps its filling of results, its record of updates and
// its pass over carried processes.
class QRVESmTRGeneratorHole : public QRVESmTRGenerator {
  QRV_CLASS(QRVESmTRGeneratorHole, QRVESmTRGenerator)
 public:
  HRESULT GenerateTechResults(QRVIListQRVITerTechResToPropagate_var& results) override {
    const QRVIMechanicalProperties_var properties(GetImpl());
    // An inactive hole is a success without results, and the caller's list stays as it was.
    if (properties && properties->IsInactive()) return S_OK;
    const HRESULT rc = Generate(properties, results);
    // A failure can leave a hole in the list without its thread, so the handle is dropped as a
    // whole.
    if (FAILED(rc)) results = nullptr;
    return rc;
  }

 private:
  HRESULT Generate(const QRVIMechanicalProperties_var& properties,
                   QRVIListQRVITerTechResToPropagate_var& results) {
    const QRVINewHole_var newHole(GetImpl());
    if (!properties || !newHole) return E_FAIL;
    const bool threaded = newHole->GetThreadIndicator() != 0;

    if (const HRESULT made = QRVSmTRMakeListWhenNeeded(results); FAILED(made)) return made;
    const QRVIStmTechnologicalFactory_var factory(GetImpl());
    QRVListPtrQRVIStmTechnologicalProcess processes;
    if (!factory || FAILED(factory->CreateTechProcess(processes))) return E_FAIL;

    QRVSmTRGeneration generation = StartGeneration();
    QRVListPtrQRVIStmTechnologicalProcess additional;
    auto* const hole = LastOf<QRVStmTechnologicalHole>(processes);
    auto* const thread = LastOf<QRVStmTechnologicalThread>(processes);
    for (QRVStmTechnologicalProcess* process :
         {static_cast<QRVStmTechnologicalProcess*>(hole), static_cast<QRVStmTechnologicalProcess*>(thread)}) {
      if (!process) continue;
      // Both go through the generation's record, so nested passes leave them out if they turn up
      // again. A failed update does not stop the reading here.
      generation.Update(process);
      process->GetAdditionalProcess(additional);
    }

    // Without a hole the answer is a failure, whatever the thread. A hole not marked as threaded
    // gets no thread result, even if the factory made a thread process.
    const bool done = hole && threaded ? HoleAndThread(*hole, thread, results, generation)
                                       : hole && HoleOnly(*hole, results, generation);
    // The factory's own processes are dealt with above, so only carried ones stay. The overload
    // that takes the generation does not clear the list, so a failure there leaves the hole's
    // results in place.
    additional.RemoveList(processes);
    QRVSmTechnologicalCleaningTools().RemoveDuplicates(additional);
    // The carried processes' results are a bonus: the hole's own decide.
    if (!additional.IsEmpty()) GenerateFromProcesses(additional, results, generation);
    return done ? S_OK : E_FAIL;
  }

  bool HoleOnly(QRVStmTechnologicalHole& hole, QRVIListQRVITerTechResToPropagate* results,
                const QRVSmTRGeneration& generation) {
    QRVITerTechResToPropagateBase_var holeResult;
    return InsertHole(hole, results, generation, holeResult);
  }

  bool InsertHole(QRVStmTechnologicalHole& hole, QRVIListQRVITerTechResToPropagate* results,
                  const QRVSmTRGeneration& generation, QRVITerTechResToPropagateBase_var& holeResult) {
    // The base's pass falls back on the feature when there is no last modifier; here the hole
    // fails instead.
    const QRVISpecObject_var modifier = hole.GetLastModifier();
    if (FAILED(QRVSmTRMakeResult("QRVSmTRToPropagateHole", holeResult)) || !modifier) return false;
    holeResult->SetInitialFeature(modifier);
    return SUCCEEDED(FillHoleTR(holeResult, &hole, generation)) &&
           SUCCEEDED(Insert(results, HolePosition, holeResult));
  }

  bool HoleAndThread(QRVStmTechnologicalHole& hole, QRVStmTechnologicalThread* thread,
                     QRVIListQRVITerTechResToPropagate* results, const QRVSmTRGeneration& generation) {
    QRVITerTechResToPropagateBase_var holeResult, threadResult;
    // The filled hole result comes back through the handle, because the thread takes its axis from
    // it.
    if (!InsertHole(hole, results, generation, holeResult)) return false;
    if (FAILED(QRVSmTRMakeResult("QRVSmTRToPropagateThread", threadResult))) return false;
    QRVMathAxis axis;
    if (SUCCEEDED(holeResult->GetAxis(axis))) threadResult->SetAxis(axis);
    // A hole marked as threaded but without a thread process fails, and the hole result already
    // inserted goes with the list.
    if (!thread) return false;
    // The hole's modifier serves both results, so hole and thread start from the same feature.
    // InsertHole has already refused a null one.
    threadResult->SetInitialFeature(hole.GetLastModifier());
    return SUCCEEDED(FillThreadTR(threadResult, thread, generation)) &&
           SUCCEEDED(Insert(results, ThreadPosition, threadResult));
  }
};

QRV_BOA_IF(QRVITerTechResGenerator, QRVESmTRGeneratorHole, QRVSmTRGeneratorHolePrecond, "QRVSm_Hole3D");
