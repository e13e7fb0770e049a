// The technological request of a body: its factory features up to a last feature make their
// processes, and an iterator hands out those of the kind asked, each brought up to that feature.
#include <string>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmFailure.h"
#include "QRVSmTechnologicalDataTools.h"

namespace {

// Used when a call fails without leaving an error of its own, so that the caller still gets an
// error object.
constexpr const char* NoTechnologicalData = "QRVZLPTechError_ERR_##Id";

// A feature without mechanical properties counts as inactive and so makes no processes.
bool IsActive(const QRVISpecObject_var& feature) {
  const QRVIMechanicalProperties_var properties(feature.Get());
  return properties && !properties->IsInactive();
}

// A result of 0 stands for no position, either because a handle is null or, as FactoryFeatures
// reads it, because the feature is not in the holder.
int PositionIn(const QRVIDescendants_var& holder, const QRVISpecObject_var& feature) {
  return holder && feature ? holder->GetPosition(feature.Get()) : 0;
}

// The active features among the body's own children that carry a factory, up to the last feature when
// given. A last feature outside the body counts the whole body when it stands at or after the body in
// the body's holder. Only direct children: the members of a generative feature answer through it.
QRVListValQRVISpecObject_var FactoryFeatures(const QRVISpecObject_var& body, const QRVISpecObject_var& last) {
  QRVListValQRVISpecObject_var kept;
  const QRVIDescendants_var children(body.Get());
  if (!children) return kept;
  try {
    const QRVListValQRVISpecObject_var factories =
        children->GetDirectChildren(QRVIStmTechnologicalFactory::ClassId().Name());
    // With the last feature at position 5, factories at 2 and 5 are kept and one at 7 is dropped.
    // With no last feature, positions are not looked at.
    int lastPosition = 0;
    bool wholeBody = !last;
    if (last) {
      lastPosition = PositionIn(children, last);
      if (lastPosition == 0) {
        const QRVISpecObject_var parent = body->GetFather();
        // The comparison is made one level up, between the last feature and the body's father
        // inside the grandfather. With the father at 3, a last feature at 4 takes the whole body
        // and one at 2 does not. Without a grandfather wholeBody stays false.
        const QRVISpecObject_var grandParent = parent ? parent->GetFather() : nullptr;
        const QRVIDescendants_var outer(grandParent.Get());
        if (outer) wholeBody = PositionIn(outer, last) >= PositionIn(outer, parent);
      }
    }
    for (const QRVISpecObject_var& feature : factories)
      if ((wholeBody || PositionIn(children, feature) <= lastPosition) && IsActive(feature))
        kept.Append(feature);
  } catch (const QRVException&) {
    // A partly filled list would pass for a complete one, so it is emptied;
    // GetTechnologicalProcesses then answers E_FAIL.
    kept.RemoveAll();
  }
  return kept;
}

HRESULT AsReturn(const QRVError_var& error) { return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE); }

}  // namespace

// Holds no data of its own. Each call starts again from the body it extends, so a change in the
// features shows in the next request.
class QRVEStmTechnologicalRequest : public virtual QRVIStmTechnologicalRequest {
  QRV_CLASS(QRVEStmTechnologicalRequest, QRVBaseUnknown)
 public:
  HRESULT GetUnfoldedPlane(QRVMathPlane& plane) override;
  HRESULT GetThicknessParameter(QRVICkeParm_var& thickness) override;
  HRESULT GetTechnologicalProcesses(const QRVInterfaceId& kind, QRVStmTechnologicalIterator_var& iterator,
                                    const QRVISpecObject_var& lastFeature) override;
  HRESULT GetAllTechnologicalProcesses(QRVStmTechnologicalIterator_var& iterator,
                                       const QRVISpecObject_var& lastFeature) override {
    return GetTechnologicalProcesses(QRVIStmTechnologicalProcess::ClassId(), iterator, lastFeature);
  }

 private:
  QRVISpecObject_var Body() const { return QRVISpecObject_var(GetImpl()); }
};

HRESULT QRVEStmTechnologicalRequest::GetUnfoldedPlane(QRVMathPlane& plane) {
  QRVError_var error;
  try {
    QRVISpecObject_var last;
    // The plane is read at the last active shape feature, not at a feature chosen by the caller.
    QRVBendoraTools::GetZLPLastActiveShapeFeature(Body(), last);
    const HRESULT code = QRVSmTechnologicalDataTools(last).GetUnfoldedPlane(plane);
    if (FAILED(code)) {
      // The error left by the failing call is preferred because it says more; the general one is
      // made only if there is none.
      error = QRVError::QRVGetLastError(code);
      if (!error) error = QRVError::QRVGetLastError(QRVSmFailure(NoTechnologicalData, QRV_HERE));
    }
  } catch (const QRVException& caught) {
    const QRVError_var thrown = caught.Error();
    // Only these two error classes reach the caller as they are. Other exceptions are replaced by
    // the general error, unlike in GetTechnologicalProcesses, which passes on whatever error it
    // catches.
    const bool technological =
        thrown && (thrown->IsAKindOf("QRVStmInputError") || thrown->IsAKindOf("QRVStmInternalError"));
    error = technological ? thrown : QRVError::QRVGetLastError(QRVSmFailure(NoTechnologicalData, QRV_HERE));
  }
  return error ? AsReturn(error) : S_OK;
}

HRESULT QRVEStmTechnologicalRequest::GetThicknessParameter(QRVICkeParm_var& thickness) {
  // Cleared first, so that a failed call never leaves the caller with an earlier thickness.
  thickness = nullptr;
  const QRVISpecObject_var body = Body();
  // The thickness parameter belongs to the father of the body, so a body without one gives E_FAIL.
  const QRVISmParameter_var parameters(body ? body->GetFather().Get() : nullptr);
  QRVISpecObject_var parameter;
  if (!parameters || FAILED(parameters->GetThicknessParm(parameter)) || !parameter) return E_FAIL;
  thickness = QRVICkeParm_var(parameter.Get());
  return thickness ? S_OK : E_FAIL;
}

HRESULT QRVEStmTechnologicalRequest::GetTechnologicalProcesses(const QRVInterfaceId& kind,
                                                               QRVStmTechnologicalIterator_var& iterator,
                                                               const QRVISpecObject_var& lastFeature) {
  iterator = nullptr;
  const QRVISpecObject_var body = Body();
  const QRVIMechanicalTool_var tool(body.Get());
  if (!body || !tool) return E_FAIL;
  QRVHandle<QRVStmTechnologicalIteratorImpl> made;
  QRVError_var error;
  try {
    const QRVListValQRVISpecObject_var factories = FactoryFeatures(body, lastFeature);
    if (factories.IsEmpty()) return E_FAIL;
    QRVISpecObject_var last = lastFeature ? lastFeature : tool->GetLastShapeFeature();
    if (!last) return E_FAIL;
    // The last feature may be one without a QRVIZLPBaseComponent, which could not give the view
    // results needed later. The walk goes back along the shape features to the nearest one that
    // has it; if the chain ends first, the check below fails the request.
    while (!QRVIZLPBaseComponent_var(last.Get())) {
      const QRVIShapeFeatureBody_var chain(last.Get());
      if (!chain) break;
      last = chain->GetPreviousShapeFeature();
    }
    if (!QRVIZLPBaseComponent_var(last.Get())) return E_FAIL;
    made = QRVMake<QRVStmTechnologicalIteratorImpl>(body, last, factories.Size());

    const QRVIMechanicalFeature_var mechanical(body.Get());
    const QRVIPrtPart_var part(mechanical ? mechanical->GetPart().Get() : nullptr);
    if (!part) return E_FAIL;
    // The flat view counts as active when there is no view manager to ask, and as inactive in
    // preview mode, whatever the manager says.
    bool flatActive = true;
    if (const QRVIMfViewManager_var views = part->GetViewManager(); views)
      flatActive = views->IsViewActive(QRVFlatView) != 0;
    const bool preview = QRVZLPPreview::IsActivePreviewMode();
    if (preview) flatActive = false;

    QRVListPtrQRVIStmTechnologicalProcess collected;
    for (const QRVISpecObject_var& feature : factories) {
      const QRVIStmTechnologicalFactory_var factory(feature.Get());
      if (!factory) continue;
      // Preview skips factories that cannot give the kind. Otherwise all factories run, whatever
      // the kind, since a later one may read processes of another kind from collected; the kind is
      // then sorted out per process below.
      if (preview) {
        bool valid = false;
        if (FAILED(factory->ValidForRequiredTechProcess(kind, valid)) || !valid) continue;
      }
      QRVListPtrQRVIStmTechnologicalProcess created;
      const HRESULT code = factory->CreateAllTechProcess(collected, created);
      if (FAILED(code)) {
        // One failing factory does not fail the request. Its error is cleared so that it is not
        // mistaken for one from Initialize, and whatever it had put into created is dropped.
        QRVError::QRVCleanLastError();
        continue;
      }
      // The collected list keeps its own reference on every process, handed out or not, so that the
      // factories after this one may read them until the loop ends.
      collected.Append(created);
      // Runs backwards: of three created processes, the third is inserted first and the first
      // last.
      for (int i = created.Size(); i >= 1; --i) {
        void* answer = nullptr;
        if (!created[i] || FAILED(created[i]->QueryInterface(kind, &answer)) || !answer) continue;
        // The query serves only as a test of the kind, so the reference it added is given back at
        // once; otherwise the process would never be freed.
        created[i]->GetImpl()->Release();
        if (auto* process = dynamic_cast<QRVStmTechnologicalProcess*>(created[i]->GetImpl()))
          process->SetViewActivity(QRVFlatView, flatActive);
        made->Insert(created[i]);
      }
    }
    // Comes after the last insertion, when the iterator has received the processes of all the
    // factories.
    if (const HRESULT code = made->Initialize(); FAILED(code)) {
      error = QRVError::QRVGetLastError(code);
      if (!error) error = QRVError::QRVGetLastError(QRVSmFailure(NoTechnologicalData, QRV_HERE));
    }
  } catch (const QRVException& caught) {
    error = caught.Error();
    if (!error) error = QRVError::QRVGetLastError(QRVSmFailure(NoTechnologicalData, QRV_HERE));
  }
  if (error) return AsReturn(error);
  // Set only here, so the caller sees either a fully initialized iterator or null.
  iterator = QRVStmTechnologicalIterator_var(made.Get());
  return S_OK;
}

// Two types share this request, but one whose object gives no QRVIMechanicalTool gets E_FAIL from
// GetTechnologicalProcesses.
QRV_BOA(QRVIStmTechnologicalRequest, QRVEStmTechnologicalRequest, "MechanicalTool", "HybridBody");
