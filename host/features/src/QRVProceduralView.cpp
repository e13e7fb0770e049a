// The history of a body. In each view, a sheet feature's input attribute is linked to the previous
// sheet feature's result attribute; links, not copies, because a generative feature later replaces
// its result by a link to its last member's.
#include <cstring>

#include "QRVFeatureContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVSpecObjectImpl.h"

namespace {

struct ViewAttributes {
  const char* view;
  const char* input;
  const char* result;
};

constexpr ViewAttributes viewAttributes[] = {
    {QRVFoldedView, "ZLP_ExtensionFD_AttribShapeIn", "ZLP_ExtensionFD_AttribShapeOut"},
    {QRVFlatView, "ZLP_ExtensionFP_AttribShapeIn", "ZLP_ExtensionFP_AttribShapeOut"},
};

// Where the first feature of the body takes its input: the generative feature that owns a generative
// tool, and nothing for any other body.
void WireFirst(QRVSpecObjectImpl* body, QRVSpecObjectImpl* first, const ViewAttributes& names) {
  QRVSpecObjectImpl* owner = body->IsSubTypeOf("ZLP_NewGenTool") ? body->Father() : nullptr;
  QRVSpecObjectImpl* ownerExtension = owner ? QRVExtensionIn(owner, names.view) : nullptr;
  if (ownerExtension) {
    first->LinkAttribute(names.input, ownerExtension, names.input);
  } else if (QRVSpecSlot* slot = first->FindSlot(names.input); slot && (slot->linkOwner || slot->valued)) {
    first->UnsetAttributeValue(slot->key);
  }
}

}  // namespace

bool QRVIsSheetFeature(QRVBaseUnknown* object) { return QRVAnswers(object, QRVIZLPBaseComponent::ClassId()); }

void QRVWireChain(QRVSpecObjectImpl* body) {
  for (const ViewAttributes& names : viewAttributes) {
    QRVSpecObjectImpl* previous = nullptr;
    for (const QRVSpecRef& feature : body->Children()) {
      QRVSpecObjectImpl* extension = QRVExtensionIn(feature.Get(), names.view);
      if (!extension) continue;
      if (previous)
        extension->LinkAttribute(names.input, previous, names.result);
      else
        WireFirst(body, extension, names);
      previous = extension;
    }
  }
}

HRESULT QRVSpecObjectImpl::InsertAfter(QRVISpecObject* place) {
  if (!_container || !_container->MainBody()) return E_FAIL;
  QRVSpecObjectImpl* after = QRVSpecOf(place);
  QRVSpecObjectImpl* body = nullptr;
  int position = 0;
  if (!after) {
    QRVSpecObjectImpl* current = _container->CurrentFeature();
    body = current && current->IsBody() ? current : nullptr;
    if (!body && current) body = QRVSpecOf(current->GetBody());
    if (!body) body = _container->MainBody();
  } else if (after->IsBody()) {
    body = after;
  } else {
    body = QRVSpecOf(after->GetBody());
    if (!body || after->Father() != body) return E_FAIL;
    position = body->GetPosition(after) + 1;
  }
  if (_father == body) body->DetachChild(this);
  body->AddChild(this, position ? position : static_cast<int>(body->Children().size()) + 1);
  _container->SetCurrentFeature(this);
  return S_OK;
}

HRESULT QRVSpecObjectImpl::Extract() {
  if (!_father || !_father->IsBody()) return E_FAIL;
  const QRVSpecRef held = QRVHold(this);
  QRVSpecObjectImpl* body = _father;
  QRVSpecObjectImpl* previous = QRVSpecOf(GetPreviousSibling());
  body->DetachChild(this);
  if (_container && _container->CurrentFeature() == this)
    _container->SetCurrentFeature(previous ? previous : body);
  return S_OK;
}
