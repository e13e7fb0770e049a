// The generators that take their processes from their feature's technological factory as they come
// (patterns and the mirror, the sheet-metal solid, the thread), the flanged hole's, which keeps only
// threads, and the test that switches them all off.
#include <utility>

#include "QRVDictionary.h"
#include "QRVESmTRGenerator.h"
#include "QRVEnv.h"
#include "QRVSmTRGeneratorPreconditions.h"

namespace {

int GeneratorsAreOn() { return FAILED(QRVGetEnvValue("QRVZLPThreadTapAnalysisActivate_Rollback")) ? 1 : 0; }

}  // namespace

extern "C" {
int QRVSmTRGeneratorFlangedHolePrecond(QRVBaseUnknown*) { return GeneratorsAreOn(); }
int QRVSmTRGeneratorHolePrecond(QRVBaseUnknown*) { return GeneratorsAreOn(); }
int QRVSmTRGeneratorPatternPrecond(QRVBaseUnknown*) { return GeneratorsAreOn(); }
int QRVSmTRGeneratorSmSolidPrecond(QRVBaseUnknown*) { return GeneratorsAreOn(); }
int QRVSmTRGeneratorThreadPrecond(QRVBaseUnknown*) { return GeneratorsAreOn(); }
}

// A flanged hole's stamp carries threads only. Its list stays with the caller whatever the outcome.
class QRVESmTRGeneratorFlangedHole : public QRVESmTRGenerator {
  QRV_CLASS(QRVESmTRGeneratorFlangedHole, QRVESmTRGenerator)
 public:
  using QRVESmTRGenerator::GenerateFromProcesses;
  HRESULT GenerateFromProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                QRVIListQRVITerTechResToPropagate_var& results,
                                QRVSmTRGeneration& generation) override {
    const QRVListPtrQRVIStmTechnologicalProcess given = std::exchange(processes, {});
    if (given.IsEmpty()) return S_OK;
    if (const HRESULT made = QRVSmTRMakeListWhenNeeded(results); FAILED(made)) return made;
    QRVListPtrQRVIStmTechnologicalProcess threads;
    for (const auto& process : given)
      if (dynamic_cast<QRVStmTechnologicalThread*>(process.Get())) threads.Append(process);
    if (threads.IsEmpty()) return E_FAIL;
    return GenerateFromThreads(threads, results, generation);
  }

 protected:
  bool ReleasesListOnFailure() const override { return false; }
};

class QRVESmTRGeneratorPattern : public QRVESmTRGenerator {
  QRV_CLASS(QRVESmTRGeneratorPattern, QRVESmTRGenerator)
};

class QRVESmTRGeneratorSmSolid : public QRVESmTRGenerator {
  QRV_CLASS(QRVESmTRGeneratorSmSolid, QRVESmTRGenerator)
};

class QRVESmTRGeneratorThread : public QRVESmTRGenerator {
  QRV_CLASS(QRVESmTRGeneratorThread, QRVESmTRGenerator)
};

QRV_BOA_IF(QRVITerTechResGenerator, QRVESmTRGeneratorFlangedHole, QRVSmTRGeneratorFlangedHolePrecond,
           "QRVSm_Stamp");
QRV_BOA_IF(QRVITerTechResGenerator, QRVESmTRGeneratorPattern, QRVSmTRGeneratorPatternPrecond,
           "QRVZLP_RectPattern");
QRV_EXTENSION_OF(QRVESmTRGeneratorPattern, "QRVZLP_UserPattern", "QRVZLP_CircPattern", "QRVZLP_Mirror");
QRV_BOA_IF(QRVITerTechResGenerator, QRVESmTRGeneratorSmSolid, QRVSmTRGeneratorSmSolidPrecond, "QRVSmSolid");
QRV_BOA_IF(QRVITerTechResGenerator, QRVESmTRGeneratorThread, QRVSmTRGeneratorThreadPrecond, "QRVSmThread");
