// Children, extensions and deletion.
//
// A feature holds one ordered list of children. Removing a child only clears its father: some callers
// go on to delete it and others forget it. Deleting (LifeCycleObject::remove) takes an object out of
// the model; it stays valid while someone holds it.
#pragma once

#include "QRVISpecObject.h"

// The operations of both descendants interfaces, which work on the same list.
class QRV_EXPORT QRVIDescendantsCommon : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIDescendantsCommon, QRVBaseUnknown)
 public:
  // Appending null or a present child does nothing; appending another feature's child moves it.
  virtual void AddChild(QRVBaseUnknown* child) = 0;
  // Inserts so that the child stands at the position, from 1.
  virtual void AddChild(QRVBaseUnknown* child, int position) = 0;
  virtual void RemoveChild(QRVBaseUnknown* child) = 0;
  virtual int IsChild(QRVBaseUnknown* object) = 0;
  // The position of a direct child, from 1; 0 when absent.
  virtual int GetPosition(QRVBaseUnknown* child) = 0;
  // The direct children that answer the interface of that name, in order; all when the name is null.
  virtual QRVListValQRVISpecObject_var GetDirectChildren(const char* interfaceName = nullptr) = 0;
  // The same over all levels, depth first.
  virtual QRVListValQRVISpecObject_var GetAllChildren(const char* interfaceName = nullptr) = 0;
};

class QRV_EXPORT QRVIDescendants : public virtual QRVIDescendantsCommon {
  QRV_INTERFACE(QRVIDescendants, QRVIDescendantsCommon)
};
QRV_HANDLE(QRVIDescendants);

class QRV_EXPORT QRVINewDescendants : public virtual QRVIDescendantsCommon {
  QRV_INTERFACE(QRVINewDescendants, QRVIDescendantsCommon)
};
QRV_HANDLE(QRVINewDescendants);

// Deletion. With or without a father, it deletes the children, takes a sheet feature out of its
// chain, unsets every attribute that refers to the object (dropping list entries) and deletes the
// relations that drive it.
class QRV_EXPORT LifeCycleObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(LifeCycleObject, QRVBaseUnknown)
 public:
  virtual void remove(int = 0) = 0;
  // True once the object has been deleted.
  virtual int IsDeleted() = 0;
};
QRV_HANDLE(LifeCycleObject);

// The extensions of a feature. They are no children.
class QRV_EXPORT QRVIOsmExtendable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIOsmExtendable, QRVBaseUnknown)
 public:
  // In the order in which they were added.
  virtual QRVListValQRVISpecObject_var ListExtensions() = 0;
  // The extension of that type, or null.
  virtual QRVISpecObject_var QueryExtension(const char* extensionType) = 0;
};
QRV_HANDLE(QRVIOsmExtendable);
