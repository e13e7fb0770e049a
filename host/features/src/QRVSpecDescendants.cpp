// Children and deletion. Removing a child only clears its father; deleting takes an object out of the
// model, while it stays valid for whoever still holds it.
#include <algorithm>

#include "QRVFeatureContainer.h"
#include "QRVSpecObjectImpl.h"

namespace {

bool Answers(QRVSpecObjectImpl* object, const char* interfaceName) {
  return !interfaceName || QRVAnswers(object, interfaceName);
}

void CollectAll(QRVSpecObjectImpl* holder, const char* interfaceName, QRVListValQRVISpecObject_var& found) {
  for (const QRVSpecRef& child : holder->Children()) {
    if (Answers(child.Get(), interfaceName)) found.Append(QRVISpecObject_var(child.Get()));
    CollectAll(child.Get(), interfaceName, found);
  }
}

}  // namespace

std::vector<QRVSpecObjectImpl::DeletionHook>& DeletionHooks() {
  static std::vector<QRVSpecObjectImpl::DeletionHook> hooks;
  return hooks;
}

void QRVSpecObjectImpl::AddDeletionHook(DeletionHook hook) { DeletionHooks().push_back(std::move(hook)); }

void QRVSpecObjectImpl::AddChild(QRVBaseUnknown* child) {
  AddChild(child, static_cast<int>(_children.size()) + 1);
}

void QRVSpecObjectImpl::AddChild(QRVBaseUnknown* child, int position) {
  QRVSpecObjectImpl* added = QRVSpecOf(child);
  if (!added || added == this || added->_father == this) return;
  const QRVSpecRef held = QRVHold(added);
  if (added->_father) added->_father->DetachChild(added);
  const int at = std::clamp(position, 1, static_cast<int>(_children.size()) + 1);
  added->_father = this;
  _children.insert(_children.begin() + (at - 1), held);
  TouchSubtree();
  if (IsBody()) QRVWireChain(this);
}

void QRVSpecObjectImpl::DetachChild(QRVSpecObjectImpl* child) {
  const auto found = std::find_if(_children.begin(), _children.end(),
                                  [&](const QRVSpecRef& held) { return held.Get() == child; });
  if (found == _children.end()) return;
  const QRVSpecRef held = *found;
  _children.erase(found);
  child->_father = nullptr;
  TouchSubtree();
  if (IsBody()) QRVWireChain(this);
}

void QRVSpecObjectImpl::RemoveChild(QRVBaseUnknown* child) {
  QRVSpecObjectImpl* removed = QRVSpecOf(child);
  if (!removed || removed->_father != this) return;
  const QRVSpecRef held = QRVHold(removed);
  DetachChild(removed);
  removed->OnDetached();
}

int QRVSpecObjectImpl::IsChild(QRVBaseUnknown* object) { return GetPosition(object) != 0; }

int QRVSpecObjectImpl::GetPosition(QRVBaseUnknown* child) {
  const QRVSpecObjectImpl* wanted = QRVSpecOf(child);
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i].Get() == wanted) return static_cast<int>(i) + 1;
  return 0;
}

QRVListValQRVISpecObject_var QRVSpecObjectImpl::GetDirectChildren(const char* interfaceName) {
  QRVListValQRVISpecObject_var found;
  const auto children = _children;
  for (const QRVSpecRef& child : children)
    if (Answers(child.Get(), interfaceName)) found.Append(QRVISpecObject_var(child.Get()));
  return found;
}

QRVListValQRVISpecObject_var QRVSpecObjectImpl::GetAllChildren(const char* interfaceName) {
  QRVListValQRVISpecObject_var found;
  CollectAll(this, interfaceName, found);
  return found;
}

void QRVSpecObjectImpl::MoveTo(QRVISpecObject* holder) {
  QRVSpecObjectImpl* target = QRVSpecOf(holder);
  if (!target) return;
  target->AddChild(this);
}

HRESULT QRVSpecObjectImpl::ChangeMechanicalFather(QRVIMmiMechanicalFeature* father) {
  QRVSpecObjectImpl* target = QRVSpecOf(father);
  if (!target || target == this) return E_FAIL;
  target->AddChild(this);
  return S_OK;
}

QRVIPrtContainer_var QRVSpecObjectImpl::GetPrtContainer() { return QRVIPrtContainer_var(_container); }

void QRVSpecObjectImpl::Remove(QRVBaseUnknown* child, int) {
  if (LifeCycleObject_var doomed{child}) doomed->remove();
}

void QRVSpecObjectImpl::remove(int) {
  if (_deleted) return;
  const QRVSpecRef held = QRVHold(this);
  _deleted = true;
  OnDeleted();
  const auto children = _children;
  for (const QRVSpecRef& child : children) LifeCycleObject_var(child.Get())->remove();
  for (const DeletionHook& hook : DeletionHooks()) hook(*this);
  if (_container) {
    for (const QRVSpecRef& object : _container->AllObjects()) {
      object->DropReference(this);
      for (const QRVSpecRef& extension : _extensions) object->DropReference(extension.Get());
    }
    if (_container->CurrentFeature() == this) _container->SetCurrentFeature(_container->MainBody());
  }
  if (_father) _father->DetachChild(this);
  for (const QRVSpecRef& extension : _extensions) extension->Clear();
  _state.records.clear();
  _state.failedRecord.reset();
  if (_container) _container->Unregister(this);
}
