// A hole process as the sibling libraries reach it: as a cut, and by its axis in each view.
#include "QRVDictionary.h"
#include "QRVIStmInternalTechnologicalProcess.h"
#include "QRVStmTechnologicalProcess.h"

// A hole is a cut for the sibling libraries: the interface has no operation of its own.
class QRVEStmInternalTechnologicalCut : public virtual QRVIStmInternalTechnologicalCut {
  QRV_CLASS(QRVEStmInternalTechnologicalCut, QRVBaseUnknown)
};

QRV_BOA(QRVIStmInternalTechnologicalCut, QRVEStmInternalTechnologicalCut, "QRVStmTechnologicalHole");

class QRVEStmInternalTechnologicalHole : public virtual QRVIStmInternalTechnologicalHole {
  QRV_CLASS(QRVEStmInternalTechnologicalHole, QRVBaseUnknown)
 public:
  // The direction is written in every case, (1, 0, 0) unless the hole gives its own.
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point,
                  QRVMathDirection& direction) override {
    direction = QRVMathDirection(1, 0, 0);
    void* answer = nullptr;
    if (const HRESULT found = QueryInterface(QRVIStmTechnologicalProcess::ClassId(), &answer); FAILED(found))
      return found;
    QRVIStmTechnologicalProcess_var held;
    held.Adopt(static_cast<QRVIStmTechnologicalProcess*>(answer));
    const auto* hole = held ? dynamic_cast<const QRVStmTechnologicalHole*>(held->GetImpl()) : nullptr;
    if (!hole) return E_FAIL;
    return hole->GetAxis(viewName, point, direction);
  }
};

QRV_BOA(QRVIStmInternalTechnologicalHole, QRVEStmInternalTechnologicalHole, "QRVStmTechnologicalHole");
