/*
 * Gives the root's container and removes objects: through the father's list of children when that
 * father is not the root, otherwise by the object's own remove.
 */
#include "QRVSmCkeRoot.h"

#include "QRVIDescendants.h"

QRVIContainer_var QRVSmCkeRoot::GetContainer() const { return _root ? _root->GetFeatContainer() : nullptr; }

void QRVSmCkeRoot::RemoveSpecObject(QRVISpecObject_var& object) const {
  if (!object) return;
  const QRVISpecObject_var father = object->GetFather();
  if (father && father != _root) {
    if (const QRVINewDescendants_var children(father.Get()); children) {
      children->RemoveChild(object.Get());
      object = nullptr;
    }
    return;
  }
  if (const LifeCycleObject_var life(object.Get()); life) life->remove(0);
  object = nullptr;
}
