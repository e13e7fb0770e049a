/*
 * Manages the tool body of a feature that works on two supports: it reads the tool, checks it,
 * replaces it and shows or hides it. The choice of tool rests on comparing the body of the feature
 * itself with the bodies of its two supports, all three found through GetSupportFatherTool.
 * Replacing a tool shows the old one, records the new one and then puts the new one under the
 * feature if both bodies are hybrid. The operands are read from the recorded tool and the part's
 * current view, so they change with either. Most lookups answer an empty handle when a link is
 * missing, and callers test for that instead of a code.
 */
#include "QRVSmToolFeatureImpl.h"

#include "QRVBehaviours.h"
#include "QRVBendoraTools.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"

QRVSmToolFeatureImpl::~QRVSmToolFeatureImpl() = default;

namespace {

QRVISpecObject_var Same(QRVBaseUnknown* object) { return QRVISpecObject_var(object); }

bool IsSame(const QRVISpecObject_var& a, const QRVISpecObject_var& b) { return a == b; }

// The error, made by the feature for its caller, as a code that names it; E_FAIL without one. The code
// book keeps its own reference, so the one the feature handed over is released here.
HRESULT AsCode(QRVError* error) {
  if (!error) return E_FAIL;
  QRVError_var owned;
  owned.Adopt(error);
  return QRVError::GetReturn(2, owned.Get(), nullptr, __FILE__, __LINE__);
}

}  // namespace

// --- Reading the tool

HRESULT QRVSmToolFeatureImpl::GetToolSupport(QRVISpecObject_var& tool) {
  tool = nullptr;
  const QRVISmLightPrtBooleanOperator_var boolean(GetImpl());
  // When the operator found is this same object, calling through it would come straight back here
  // without end, which is why the adapter's method is named explicitly in that case.
  if (!boolean) return E_FAIL;
  // The feature's own operator may be this very extension: it then reads the tool where it is recorded.
  if (dynamic_cast<QRVSmToolFeatureImpl*>(boolean.Get()) == this)
    return QRVSmLightPrtBooleanOperatorAdapter::GetToolSupport(tool);
  return boolean->GetToolSupport(tool);
}

// The caller receives a reference of its own and must release it. Only the handle decides success,
// so an empty tool is E_FAIL whatever code the read gave.
HRESULT QRVSmToolFeatureImpl::GetTool(QRVISpecObject** tool) {
  if (!tool) return E_FAIL;
  *tool = nullptr;
  QRVISpecObject_var support;
  GetToolSupport(support);
  if (!support) return E_FAIL;
  *tool = support.Get();
  (*tool)->AddRef();
  return S_OK;
}

QRVISpecObject_var QRVSmToolFeatureImpl::GetTool() const {
  QRVISpecObject_var tool;
  const_cast<QRVSmToolFeatureImpl*>(this)->GetToolSupport(tool);
  return tool;
}

// On success the caller owns the new list. A tool without children also gives S_OK but leaves the
// caller's pointer unwritten, so set it to null before the call.
HRESULT QRVSmToolFeatureImpl::GetToolChildren(QRVListValQRVISpecObject_var** children) {
  if (!children) return E_FAIL;
  const QRVISpecObject_var tool = GetTool();
  if (!tool) return E_FAIL;
  const QRVIDescendants_var descendants(tool.Get());
  const QRVListValQRVISpecObject_var found =
      descendants ? descendants->GetDirectChildren("QRVISpecObject") : QRVListValQRVISpecObject_var();
  if (!found.IsEmpty()) *children = new QRVListValQRVISpecObject_var(found);
  return S_OK;
}

// This kind of feature offers no faces: any name gives an empty list and S_OK.
HRESULT QRVSmToolFeatureImpl::GetFaces(const QRVUnicodeString&, QRVListValQRVISpecObject_var& faces) {
  faces.RemoveAll();
  return S_OK;
}

// On failure the name is left as it was, so the error builders below, which ignore the code, show
// an empty name.
HRESULT QRVSmToolFeatureImpl::GetFeatureName(const QRVISpecObject_var& feature,
                                             QRVUnicodeString& name) const {
  const QRVIAlias_var alias(feature.Get());
  if (!alias) return E_FAIL;
  name = alias->GetAlias();
  return S_OK;
}

// --- Operands

namespace {

// A missing feature, part or view manager ends in an empty string, which both operand getters take
// as no operand.
QRVString CurrentView(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVIPrtPart_var part(mechanical ? mechanical->GetPart().Get() : nullptr);
  const QRVIMfViewManager_var views = part ? part->GetViewManager() : nullptr;
  return views ? views->GetCurrentView() : QRVString();
}

QRVISpecObject_var Query(const QRVIZLPBaseComponent_var& component, bool input, const char* view) {
  void* out = nullptr;
  const HRESULT found = input ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                              : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var object;
  // The object comes with a reference for the caller, and Adopt takes that one over instead of
  // adding another.
  if (SUCCEEDED(found) && out) object.Adopt(static_cast<QRVISpecObject*>(out));
  return object;
}

}  // namespace

// The first operand is the feature's own input in the current view.
QRVISpecObject_var QRVSmToolFeatureImpl::GetSpecFirstOperand() {
  const QRVISpecObject_var feature = Same(GetImpl());
  const QRVIZLPBaseComponent_var component(feature.Get());
  const QRVString view = CurrentView(feature);
  if (!component || view.IsEmpty()) return nullptr;
  return Query(component, true, view.CastToCharPtr());
}

QRVISpecObject_var QRVSmToolFeatureImpl::GetSpecSecondOperand() {
  const QRVString view = CurrentView(Same(GetImpl()));
  const QRVIMechanicalTool_var tool(GetTool().Get());
  if (!tool || view.IsEmpty()) return nullptr;
  // The second operand comes from the tool's current shape feature. A sheet component gives its
  // result in the view, and an empty result is final; only a shape feature that is no sheet
  // component leads to the one before it.
  const QRVISpecObject_var current = tool->GetCurrentShapeFeature();
  if (const QRVIZLPBaseComponent_var component(current.Get()); component)
    return Query(component, false, view.CastToCharPtr());
  if (const QRVIShapeFeatureBody_var body(current.Get()); body) return body->GetPreviousShapeFeature();
  return nullptr;
}

QRVBody_var QRVSmToolFeatureImpl::GetFirstOperand() {
  QRVBody_var body;
  if (const QRVISpecObject_var operand = GetSpecFirstOperand())
    QRVBendoraTools::GetBodyFromSpec(operand, body, nullptr);
  return body;
}

// The body stays empty when there is no operand.
QRVBody_var QRVSmToolFeatureImpl::GetSecondOperand() {
  QRVBody_var body;
  if (const QRVISpecObject_var operand = GetSpecSecondOperand())
    QRVBendoraTools::GetBodyFromSpec(operand, body, nullptr);
  return body;
}

// --- Checking the tool

QRVISpecObject_var QRVSmToolFeatureImpl::GetFatherTool() const {
  // The feature goes through the same call as its supports, so that its body can be compared with
  // theirs.
  QRVISpecObject_var father;
  auto* self = const_cast<QRVSmToolFeatureImpl*>(this);
  self->GetSupportFatherTool(Same(GetImpl()), father);
  return father;
}

// Looks for the support body that the tool should match. With the feature and first support in A
// and the second support in B, other is B, and tool B passes while tool C gives an error. With
// both supports in A, other stays empty and a recorded tool is reported as not used.
HRESULT QRVSmToolFeatureImpl::CheckTool() const {
  auto* self = const_cast<QRVSmToolFeatureImpl*>(this);
  QRVISpecObject_var first, second, f1, f2;
  self->GetRSurSupport1(first);
  self->GetRSurSupport2(second);
  const QRVISpecObject_var tool = GetTool();
  const QRVISpecObject_var f0 = GetFatherTool();
  if (first) self->GetSupportFatherTool(first, f1);
  if (second) self->GetSupportFatherTool(second, f2);
  QRVISpecObject_var other;
  if (!IsSame(f1, f0))
    other = (!IsSame(f2, f0) && IsSame(f1, tool)) ? f2 : f1;
  else if (!IsSame(f2, f0))
    other = f2;
  if (other) return CheckToolValidity(tool, other);
  if (tool) return CreateErrorTool(tool);
  return S_OK;
}

HRESULT QRVSmToolFeatureImpl::CheckToolValidity(const QRVISpecObject_var& tool,
                                                const QRVISpecObject_var& supportTool) const {
  if (IsSame(tool, supportTool)) return S_OK;
  QRVUnicodeString otherName, featureName, toolName;
  GetFeatureName(supportTool, otherName);
  GetFeatureName(Same(GetImpl()), featureName);
  if (tool) GetFeatureName(tool, toolName);
  // The two errors take different diagnostics: tool name and support body name, in that order,
  // when there is a tool, and the support body name alone otherwise.
  QRVError* error = tool ? CreateErrorOtherTool() : CreateErrorNoTool();
  if (!error) return E_FAIL;
  error->SetNLSRequestParams(1, &featureName);
  if (tool) {
    const QRVUnicodeString names[] = {toolName, otherName};
    error->SetNLSDiagnosticParams(2, names);
  } else {
    error->SetNLSDiagnosticParams(1, &otherName);
  }
  return AsCode(error);
}

HRESULT QRVSmToolFeatureImpl::CreateErrorTool(const QRVISpecObject_var& tool) const {
  QRVUnicodeString toolName, featureName;
  GetFeatureName(tool, toolName);
  GetFeatureName(Same(GetImpl()), featureName);
  QRVError* error = CreateErrorToolNotUsed();
  if (!error) return E_FAIL;
  error->SetNLSRequestParams(1, &featureName);
  error->SetNLSDiagnosticParams(1, &toolName);
  return AsCode(error);
}

// --- Replacing the tool

HRESULT QRVSmToolFeatureImpl::SetToolSupport(int& diagnostic, QRVListValQRVISpecObject_var& concerned) {
  diagnostic = 0;
  concerned.RemoveAll();
  const QRVISpecObject_var feature = Same(GetImpl());
  QRVISpecObject_var f0, chosen;
  HRESULT code = E_FAIL;
  if (feature) {
    code = S_OK;
    QRVISpecObject_var first, second, f1, f2;
    GetRSurSupport1(first);
    GetRSurSupport2(second);
    if (first && second) {
      GetSupportFatherTool(first, f1);
      GetSupportFatherTool(second, f2);
      const QRVIMechanicalFeature_var mechanical(feature.Get());
      if (mechanical) {
        f0 = GetFatherTool();
        const QRVIPrtPart_var part(mechanical->GetPart().Get());
        if (!f0 || !part) {
          code = E_FAIL;
        } else {
          const QRVISpecObject_var main = part->GetMainBody();
          const bool firstOwn = IsSame(f1, f0), secondOwn = IsSame(f2, f0);
          if (firstOwn != secondOwn) {
            const QRVISpecObject_var other = firstOwn ? f2 : f1;
            if (IsSame(other, main)) {
              diagnostic = 2;
              concerned.Append(main);
              code = E_FAIL;
            } else {
              chosen = other;
            }
          } else if (!firstOwn) {
            code = E_FAIL;
            if (IsSame(f1, main) || IsSame(f2, main)) {
              diagnostic = 2;
              concerned.Append(main);
            } else {
              diagnostic = 3;
              concerned.Append(f1);
              concerned.Append(f2);
            }
          }
        }
      }
    }
  }
  // This also runs after a failure, with an empty choice, so a refused pair of supports does not
  // keep the earlier tool. The failure code takes precedence over the result of the installation.
  const HRESULT installed = SetToolSupport(f0, chosen);
  return FAILED(code) ? code : installed;
}

HRESULT QRVSmToolFeatureImpl::SetToolSupport(const QRVISpecObject_var& fatherTool,
                                             const QRVISpecObject_var& tool) {
  try {
    const QRVISpecObject_var current = GetTool();
    // An unchanged tool ends here, so nothing is shown, stored or moved again.
    if (IsSame(current, tool)) return S_OK;
    // The old tool is made visible while it is still the recorded one. The local handle keeps it
    // at hand for the move below, since GetTool reads the new record once it is stored.
    ChangeToolVisu(current, 1, 2);
    StoreToolSupport(tool);
    // A tool held under the feature goes back to the part.
    const QRVISpecObject_var feature = Same(GetImpl());
    if (current && IsSame(current->GetFather(), feature)) {
      const QRVIMmiMechanicalFeature_var moved(current.Get());
      const QRVIMechanicalFeature_var mechanical(feature.Get());
      const QRVIMmiMechanicalFeature_var part(mechanical ? mechanical->GetPart().Get() : nullptr);
      if (moved && part) moved->ChangeMechanicalFather(part.Get());
    }
    return AggregateHybridBody(fatherTool, tool);
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    return E_FAIL;
  }
}

HRESULT QRVSmToolFeatureImpl::AggregateHybridBody(const QRVISpecObject_var& fatherTool,
                                                  const QRVISpecObject_var& tool) {
  try {
    // Only a hybrid tool in a feature whose own body is hybrid is placed under the feature; any
    // other pair is left where it is and counts as success.
    if (!tool || !IsToolHybridBody(fatherTool) || !IsToolHybridBody(tool)) return S_OK;
    const QRVISpecObject_var feature = Same(GetImpl());
    const QRVISpecObject_var father = tool->GetFather();
    // A tool without a father is added as a child, one under another father is moved, and one
    // already under the feature stays, so repeated calls change nothing more.
    if (!father) {
      if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(tool.Get());
      return S_OK;
    }
    if (!IsSame(father, feature)) {
      const QRVIMmiMechanicalFeature_var moved(tool.Get()), under(feature.Get());
      if (moved && under) moved->ChangeMechanicalFather(under.Get());
    }
    return S_OK;
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    return E_FAIL;
  }
}

// Applies the placement to the tool already recorded, which SetToolSupport would pass over as
// unchanged.
HRESULT QRVSmToolFeatureImpl::UpGrade() { return AggregateHybridBody(GetFatherTool(), GetTool()); }

bool QRVSmToolFeatureImpl::IsAllowedSupport(const QRVISpecObject_var&) { return true; }

// --- Visibility

HRESULT QRVSmToolFeatureImpl::SetToolVisu(const int& show) { return ChangeToolVisu(GetTool(), show, 0); }

// The tool status picks the way: 4 goes through the mechanical visualization, 2 and 3 through the
// graphic properties of the body, and any other status does nothing. With status 4, event modes 1
// and 2 dispatch the event even when the visibility was already right.
HRESULT QRVSmToolFeatureImpl::ChangeToolVisu(const QRVISpecObject_var& tool, int show, int eventMode) {
  if (!tool) return S_OK;
  const int status = GetToolStatus();
  if (status == 4) {
    const QRVIMechanicalVisu_var visu(tool.Get());
    if (!visu) return S_OK;
    if (visu->IsShown() != show) visu->SetShown(show);
    if (eventMode == 1 || eventMode == 2)
      if (const QRVIModelEvents_var events(GetImpl()); events) events->Dispatch(visu->GetVisuObject().Get());
  } else if (status == 2 || status == 3) {
    HideShowBody(tool, show);
  }
  return S_OK;
}

HRESULT QRVSmToolFeatureImpl::HideShowBody(const QRVISpecObject_var& tool, int show) {
  const QRVIMechanicalTool_var body(tool.Get());
  if (!body) return E_FAIL;
  const QRVISpecObject_var current = body->GetCurrentShapeFeature();
  // The show mode is read and set on the body's current shape feature, and on the body itself only
  // when it has none.
  const QRVIGraphicProperties_var graphics(current ? current.Get() : tool.Get());
  if (!graphics) return S_OK;
  // Both sides are reduced to 0 or 1 before they are compared, so show = 2 on a visible body
  // changes nothing and sends no notification.
  const int wanted = show != 0;
  if ((graphics->GetShowMode() != 0) != wanted) {
    graphics->SetShowMode(wanted);
    if (const QRVIMMNotifier_var notifier(current ? current.Get() : tool.Get()); notifier)
      notifier->Notify(nullptr);
  }
  return S_OK;
}

// Acts only on status 3 and returns S_OK in every case.
HRESULT QRVSmToolFeatureImpl::SetShowHybridBody() {
  if (GetToolStatus() == 3) HideShowBody(GetTool(), 1);
  return S_OK;
}

// Lists the master geometry behind each operand. An operand without a master adds nothing, and
// E_FAIL means that neither had one.
HRESULT QRVSmToolFeatureImpl::GetListOfModifiedFeatures(QRVListValQRVBaseUnknown_var& features) {
  features.RemoveAll();
  for (const QRVISpecObject_var& operand : {GetSpecFirstOperand(), GetSpecSecondOperand()}) {
    const QRVISlaveGeometry_var slave(operand.Get());
    if (const QRVISpecObject_var master = slave ? slave->GetMasterGeometry() : nullptr)
      features.Append(QRVBaseUnknown_var(master.Get()));
  }
  return features.IsEmpty() ? E_FAIL : S_OK;
}
