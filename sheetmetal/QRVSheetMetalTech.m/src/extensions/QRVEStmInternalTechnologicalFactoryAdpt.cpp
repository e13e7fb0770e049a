/*
 * Turns the processes of a feature into their internal interface for sibling libraries. The
 * general adapter wraps what the feature's own factory creates and reports no bends; the bend
 * adapter overrides the latter and asks the feature's tool for its bending processes.
 */
#include "QRVEStmInternalTechnologicalFactoryAdpt.h"

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVStmTechnologicalIterator.h"

namespace {

// The internal view of a process, when it has one.
void AppendInternal(QRVListPtrQRVIStmInternalTechnologicalProcess& processes, QRVBaseUnknown* process) {
  // A process without the internal interface is passed over silently, so the result can be shorter
  // than the source list.
  if (const QRVIStmInternalTechnologicalProcess_var internal(process); internal) processes.Append(internal);
}

}  // namespace

HRESULT QRVEStmInternalTechnologicalFactoryAdpt::CreateTechProcess(
    QRVListPtrQRVIStmInternalTechnologicalProcess& processes) {
  processes.RemoveAll();
  const QRVIStmTechnologicalFactory_var factory(GetImpl());
  if (!factory) return E_FAIL;
  QRVListPtrQRVIStmTechnologicalProcess created;
  const HRESULT code = factory->CreateTechProcess(created);
  for (const QRVIStmTechnologicalProcess_var& process : created)
    if (process) AppendInternal(processes, process.Get());
  // The factory's code is returned after the conversion, so processes it made before failing are
  // still handed over.
  return code;
}

HRESULT QRVEStmInternalTechnologicalFactoryAdpt::CreateAllBendingTechProcess(
    QRVListPtrQRVIStmInternalTechnologicalProcess& processes) {
  processes.RemoveAll();
  return S_OK;
}

void QRVEStmInternalTechnologicalBendFactoryAdpt::GetFeatureTool(QRVISpecObject_var& tool) const {
  tool = nullptr;
  QRVBendoraTools::GetFeatureTool(QRVISpecObject_var(GetImpl()), tool);
}

HRESULT QRVEStmInternalTechnologicalBendFactoryAdpt::CreateAllBendingTechProcess(
    QRVListPtrQRVIStmInternalTechnologicalProcess& processes) {
  processes.RemoveAll();
  QRVISpecObject_var tool;
  GetFeatureTool(tool);
  const QRVIStmTechnologicalRequest_var request(tool.Get());
  if (!request) return E_FAIL;
  const QRVIMmiMechanicalFeature_var feature(GetImpl());
  QRVStmTechnologicalIterator_var iterator;
  const HRESULT code = request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator,
                                                          QRVISpecObject_var(feature.Get()));
  // The iterator decides, not the code: a failing code that comes with an iterator is still
  // followed by the walk.
  if (!iterator) {
    if (FAILED(code)) QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  // Has to come before the first Next, so that the setting holds for the whole walk.
  if (auto* implementation = dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator.Get()))
    implementation->KeepDeprecatedProcesses();
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    // QRVStmTechnologicalStamp::GetBTL, for one, refuses the folded view unless this mode is set.
    if (auto* object = dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl()))
      object->SetOrderProcessDraftingMode(true);
    AppendInternal(processes, process);
  }
  return S_OK;
}
