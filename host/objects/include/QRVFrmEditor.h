// The editor a user works in, and the path from a document's root to the element being edited. This
// host has no user interface, so there is no current editor unless a caller sets one.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"

// A copyable list of components from the root to the leaf.
class QRV_EXPORT QRVPathElement {
 public:
  QRVPathElement() = default;
  explicit QRVPathElement(QRVList<QRVBaseUnknown_var> elements) : _elements(std::move(elements)) {}

  void AddChildElement(QRVBaseUnknown* element) { _elements.Append(QRVBaseUnknown_var(element)); }
  int GetSize() const { return _elements.Size(); }
  // Positions count from 1.
  QRVBaseUnknown* operator[](int position) const { return _elements[position].Get(); }
  // Moves the walk to the leaf, from which SearchObject looks towards the root.
  void InitToLeafElement() { _position = _elements.Size(); }
  // The nearest element from the leaf that answers the interface, with one reference; null when none.
  // Each call goes on from where the last one stopped.
  HRESULT SearchObject(const QRVInterfaceId& interfaceId, void** out);

 private:
  QRVList<QRVBaseUnknown_var> _elements;
  int _position = 0;
};

class QRV_EXPORT QRVFrmEditor : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVFrmEditor, QRVBaseUnknown)
 public:
  // Null by default.
  static QRVFrmEditor* GetCurrentEditor();
  static void SetCurrentEditor(QRVFrmEditor* editor);

  const QRVPathElement& GetUIActiveObject() const { return _active; }
  void SetUIActiveObject(QRVPathElement path) { _active = std::move(path); }

 private:
  QRVPathElement _active;
};
QRV_HANDLE(QRVFrmEditor);
