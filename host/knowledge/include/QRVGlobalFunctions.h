// Knowledge's view of features: each exposed feature is an instance of a knowledge type, and the type
// dictionary of the session knows which types have instances.
#pragma once

#include <map>

#include "QRVISpecObject.h"

// A feature as knowledge sees it. Its knowledge type is the type of its start-up.
class QRV_EXPORT QRVIInstance : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIInstance, QRVBaseUnknown)
 public:
  // Empty for an object that is no feature.
  virtual QRVUnicodeString GetKnowledgeType() = 0;
  // Whether the instance has been registered in the type dictionary.
  virtual int IsExposed() = 0;

 protected:
  friend class QRVTypeDictionary;
  virtual void MarkExposed() = 0;
};
QRV_HANDLE(QRVIInstance);

// The knowledge types of the session and how many instances of each have been exposed.
class QRV_EXPORT QRVTypeDictionary : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVTypeDictionary, QRVBaseUnknown)
 public:
  // Registers the instance under the type once; E_FAIL for no instance or an empty type.
  HRESULT AddInstance(QRVIInstance* instance, const QRVUnicodeString& type);
  int CountInstances(const QRVUnicodeString& type) const;

 private:
  std::map<std::string, int> _instances;
};
QRV_HANDLE(QRVTypeDictionary);

class QRV_EXPORT QRVGlobalFunctions {
 public:
  // The session's one type dictionary, made on first request.
  static QRVTypeDictionary* GetTypeDictionary();
};
