// The feature (as a rule the part) whose container and parameter publisher the knowledge wrappers use.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmCkeRoot {
 public:
  explicit QRVSmCkeRoot(const QRVISpecObject_var& root) : _root(root) {}
  virtual ~QRVSmCkeRoot() { _root = nullptr; }

  const QRVISpecObject_var& GetPart() const { return _root; }
  void SetPart(const QRVISpecObject_var& root) { _root = root; }

  // The DIN K-factor formula and the link formula, in the generic form where a1 and a2 stand for the
  // first and second inputs.
  static const char* GetDINFormulaBody() { return "log(min(100,max(20*a1,a2)/a2))/log(100)/2"; }
  static const char* GetLinkFormulaBody() { return "a1"; }

 protected:
  QRVIContainer_var GetContainer() const;
  // Takes the object out of the model: out of its father's children, or deleted when its father is the
  // root or it has none. The reference is emptied when the object went.
  void RemoveSpecObject(QRVISpecObject_var& object) const;

 private:
  QRVISpecObject_var _root;
};
