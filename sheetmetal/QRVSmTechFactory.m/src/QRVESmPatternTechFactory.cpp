// Patterns and mirrors in the technological processes: their own processes are those of their item,
// once per instance, and the processes of earlier features are carried through a pattern that copies
// the whole body.
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSmPatternTechTools.h"

namespace {

// Gives the implementation behind an interface pointer, or null when the pointer is null or
// another class implements it. Callers test for null before use.
QRVStmTechnologicalProcess* ImplOf(QRVIStmTechnologicalProcess* process) {
  return dynamic_cast<QRVStmTechnologicalProcess*>(process);
}

}  // namespace

class QRVESmPatternTechFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVESmPatternTechFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }

  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    // The caller's list is emptied, not extended, so earlier entries are lost. A caller that
    // gathers several features must pass a fresh list for each, as the generative factory does.
    processes.RemoveAll();
    const QRVISpecObject_var pattern(GetImpl());
    const QRVIZLP_Pattern_var interface(GetImpl());
    if (!interface) return S_OK;
    QRVBaseUnknown_var item;
    interface->GetPatternedFeature(item);
    const QRVIStmTechnologicalFactory_var factory(item.Get());
    // A pattern whose item makes no technological processes is no error: it gives an empty list
    // and S_OK.
    if (!factory) return S_OK;
    QRVListPtrQRVIStmTechnologicalProcess models;
    // The item's own processes serve as models in a local list. Only the copies made from them
    // reach the caller.
    HRESULT rc = factory->CreateTechProcess(models);
    if (FAILED(rc)) return rc;
    QRVSmPatternTechTools tools(pattern, QRVISpecObject_var(item.Get()));
    for (const QRVIStmTechnologicalProcess_var& model : models) {
      if (!model) continue;
      QRVListPtrQRVIStmTechnologicalProcess copies;
      rc = tools.CreateProcessesOfInstances(model.Get(), copies);
      // One model can give several copies, one per instance. They are appended only when the call
      // for that model succeeded.
      if (SUCCEEDED(rc)) processes.Append(copies);
    }
    return rc;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmPatternTechFactory, "QRVZLP_RectPattern", "QRVZLP_CircPattern",
        "QRVZLP_UserPattern", "QRVZLP_Mirror");

class QRVSmMirrorImplQRVIStmTechnologicalModify : public QRVEStmTechnologicalModify {
  QRV_CLASS(QRVSmMirrorImplQRVIStmTechnologicalModify, QRVEStmTechnologicalModify)
 public:
  // Only a pattern that copies the whole body (build types 3 and 4) reaches the processes of the
  // features before it.
  HRESULT ImpactsOn(QRVIStmTechnologicalProcess*, bool& impacts) override {
    // The answer is false until a build type has been read, and the type starts at 1, which does
    // not count. The return code is S_OK in both cases, so the flag alone carries the answer.
    impacts = false;
    const QRVIZLP_Pattern_var interface(GetImpl());
    int type = 1;
    if (interface && SUCCEEDED(interface->GetBuildType(type))) impacts = type == 3 || type == 4;
    return S_OK;
  }

  // `handled` designates the process the copies merge into: the source's own creating feature is the
  // element when it is empty, the last modifier otherwise. It comes back set when the pattern merged
  // its copy into the process and empty when it made separate copies.
  HRESULT Modify(QRVIStmTechnologicalProcess* handle, void*& handled,
                 QRVListPtrQRVIStmTechnologicalProcess& newProcesses) override {
    newProcesses.RemoveAll();
    const QRVISpecObject_var pattern(GetImpl());
    QRVStmTechnologicalProcess* process = ImplOf(handle);
    if (!process) return E_FAIL;
    // The element chosen here is the source that the pattern tools work from. It must be read
    // before `handled` is overwritten near the end.
    const QRVISpecObject_var element = handled ? process->GetLastModifier() : process->GetAssociatedFeature();
    if (!element) return E_FAIL;
    // Set only for a thread that has cells in the flat view, and passed on when the clone is
    // propagated.
    bool flatCells = false;
    if (dynamic_cast<QRVStmTechnologicalThread*>(process)) {
      QRVListPtrQRVCell flat;
      process->GetCells(QRVFlatView, flat);
      flatCells = !flat.IsEmpty();
    }
    QRVSmPatternTechTools tools(pattern, element);

    const QRVIZLPBaseComponent_var component(GetImpl());
    QRVISpecObject_var owner;
    if (component) {
      void* out = nullptr;
      if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, QRVFoldedView)) && out) {
        QRVISpecObject_var input;
        input.Adopt(static_cast<QRVISpecObject*>(out));
        // The owner is the father of the pattern's folded input. It is compared with the last
        // modifier below to decide whether the clone needs an update.
        owner = input->GetFather();
      }
    }
    const QRVISpecObject_var last = process->GetLastModifier();
    if (!owner || !last) return E_FAIL;

    QRVStmTechnologicalProcess* clone = nullptr;
    // The work goes on with a clone, so that the update below is made on it and not on the process
    // that was passed in.
    const HRESULT cloned = process->Clone(pattern, process, clone);
    if (FAILED(cloned)) {
      // No handle owns the clone yet on this path, so a partly made one is released by hand.
      if (clone) clone->Release();
      return cloned;
    }
    QRVHandle<QRVStmTechnologicalProcess> held;
    // From here the handle owns the clone, and the later returns need no release of their own.
    held.Adopt(clone);
    if (clone) {
      clone->SetContext(process->GetContext());
      // The context, the last modifier and, for a cut, the closed status are set on the clone
      // explicitly, before the update that follows.
      clone->SetLastModifier(last);
      if (auto* cut = dynamic_cast<QRVStmTechnologicalCut*>(process))
        if (auto* cutClone = dynamic_cast<QRVStmTechnologicalCut*>(clone)) {
          bool closed = false;
          cut->GetClosedStatus(closed);
          cutClone->SetClosedStatus(closed);
        }
      if (owner != last) {
        // Set before the update, and the additional processes are read from the clone only after
        // it.
        clone->SetIgnoreAdditionalProcess(false);
        if (FAILED(clone->LocalUpdate(owner, last))) return E_FAIL;
      }
    }
    if (!clone) return E_FAIL;

    QRVListPtrQRVIStmTechnologicalProcess result, work;
    QRVListPtrQRVIStmTechnologicalProcess additional;
    clone->GetAdditionalProcess(additional);
    for (const QRVIStmTechnologicalProcess_var& entry : additional) {
      QRVStmTechnologicalProcess* extra = ImplOf(entry.Get());
      if (!extra) continue;
      QRVStmTechnologicalProcess* target = extra;
      // The additional processes go through the pattern before the main one, so they come first in
      // the result. One failure ends the call with newProcesses still empty.
      if (FAILED(tools.PropagateProcessThroughPattern(extra, target, work, false))) return E_FAIL;
      // A target that is still set means the copy was merged, so the additional process itself is
      // handed on too. With an empty target only the separate copies in the work list are.
      if (target) result.Append(entry);
      result.Append(work);
      work.RemoveAll();
    }
    // The clone is the source, while the original process is offered as the target into which the
    // copies may merge.
    QRVStmTechnologicalProcess* target = process;
    const HRESULT rc = tools.PropagateProcessThroughPattern(clone, target, work, flatCells);
    // Written even when the propagation failed, so the caller must look at the return code before
    // relying on it.
    handled = target;
    result.Append(work);
    if (FAILED(rc)) return E_FAIL;
    newProcesses.Append(result);
    return rc;
  }
};
// The same four feature types as for the factory above: one object both makes the processes of its
// instances and modifies those of earlier features.
QRV_BOA(QRVIStmTechnologicalModify, QRVSmMirrorImplQRVIStmTechnologicalModify, "QRVZLP_Mirror",
        "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern");
