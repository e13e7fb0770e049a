// Documents: a part's feature container and the applicative containers made beside it, found by name.
#pragma once

#include <map>
#include <string>

#include "QRVIContainer.h"
#include "QRVString.h"

// The applicative containers of a document, by name.
class QRV_EXPORT QRVICompoundContainer : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICompoundContainer, QRVBaseUnknown)
 public:
  // The container of that name, or null.
  virtual QRVIContainer_var GetApplicativeContainer(const char* name) = 0;
  virtual int GetApplicativeContainerCount() = 0;
};
QRV_HANDLE(QRVICompoundContainer);

// The document holds its applicative containers; its root container holds the document. Closing it
// closes every container of it. It answers QRVIStandardManager with the standards imported into it.
class QRV_EXPORT QRVDocument : public virtual QRVICompoundContainer {
  QRV_CLASS(QRVDocument, QRVBaseUnknown)
 public:
  explicit QRVDocument(QRVIContainer* root) : _root(root) {}
  ~QRVDocument() override;

  QRVICompoundContainer* GetCompoundContainer() { return this; }
  QRVIContainer* GetRootContainer() const { return _root; }
  // Undo is not recorded per container here, so there is nothing to add.
  HRESULT AddTransactionsOnNewContainers() { return S_OK; }
  void Close();

  // QRVICompoundContainer
  QRVIContainer_var GetApplicativeContainer(const char* name) override;
  int GetApplicativeContainerCount() override { return static_cast<int>(_applicative.size()); }

  // Fails when the name is taken or empty.
  HRESULT AddApplicativeContainer(const char* name, QRVIContainer* container);

 private:
  QRVIContainer* _root;
  std::map<std::string, QRVIContainer_var, std::less<>> _applicative;
};
QRV_HANDLE(QRVDocument);

// The document of a container.
class QRV_EXPORT QRVILinkableObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVILinkableObject, QRVBaseUnknown)
 public:
  // Null once the document is gone, and for the container of objects that belong to no part.
  virtual QRVDocument* GetDocument() = 0;
};
QRV_HANDLE(QRVILinkableObject);

// The name a user gives a container.
class QRV_EXPORT QRVIUserId : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUserId, QRVBaseUnknown)
 public:
  virtual HRESULT SetId(const QRVUnicodeString& id) = 0;
  virtual QRVUnicodeString GetId() = 0;
};
QRV_HANDLE(QRVIUserId);

// A new feature container of the type "QRVFeatCont" in the document, answering the interface, under a
// name that the document does not have yet. E_FAIL, with the output empty, for a missing document, an
// empty or taken name, another type or an interface that the container does not answer.
QRV_EXPORT HRESULT QRVCreateApplicativeContainer(QRVBaseUnknown_var& container, QRVDocument* document,
                                                 const QRVInterfaceId& interfaceId, const char* type,
                                                 const char* name, const char* options = "");
