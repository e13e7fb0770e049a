// Any process as the sibling libraries reach it: brought to a last feature, and its cells per view.
#include "QRVDictionary.h"
#include "QRVISpecObject.h"
#include "QRVIStmInternalTechnologicalProcess.h"
#include "QRVStmTechnologicalProcess.h"

class QRVEStmInternalTechnologicalProcess : public virtual QRVIStmInternalTechnologicalProcess {
  QRV_CLASS(QRVEStmInternalTechnologicalProcess, QRVBaseUnknown)
 public:
  HRESULT GlobalUpdate(QRVBaseUnknown* lastFeature) override {
    if (!lastFeature) return E_FAIL;
    QRVStmTechnologicalProcess* process = nullptr;
    if (const HRESULT found = Process(process); FAILED(found)) return found;
    // An argument that is no feature updates to none, which only resets the context.
    return process->GlobalUpdate(QRVISpecObject_var(lastFeature));
  }
  HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) override {
    cells.RemoveAll();
    void* answer = nullptr;
    if (const HRESULT found = QueryInterface(QRVIStmTechnologicalProcess::ClassId(), &answer); FAILED(found))
      return found;
    QRVIStmTechnologicalProcess_var process;
    process.Adopt(static_cast<QRVIStmTechnologicalProcess*>(answer));
    return process->GetCells(viewName, cells);
  }

 private:
  // The process object behind the extension's process interface.
  HRESULT Process(QRVStmTechnologicalProcess*& process) {
    process = nullptr;
    void* answer = nullptr;
    if (const HRESULT found = QueryInterface(QRVIStmTechnologicalProcess::ClassId(), &answer); FAILED(found))
      return found;
    QRVIStmTechnologicalProcess_var held;
    held.Adopt(static_cast<QRVIStmTechnologicalProcess*>(answer));
    process = dynamic_cast<QRVStmTechnologicalProcess*>(held->GetImpl());
    return process ? S_OK : E_FAIL;
  }
};

QRV_BOA(QRVIStmInternalTechnologicalProcess, QRVEStmInternalTechnologicalProcess,
        "QRVStmTechnologicalProcess");
