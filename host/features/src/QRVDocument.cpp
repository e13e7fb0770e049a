/*
 * Keeps a document's table of named applicative containers and closes them together.
 * QRVCreateApplicativeContainer makes a feature container, enters it in that table under its name
 * and then gives it a pointer back to the document. Closing undoes both: the table is emptied, and
 * the feature containers lose their document pointer.
 */
#include "QRVDocument.h"

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVStandards.h"

// Each document keeps the standards imported into it, and reads their values.
QRV_BOA(QRVIStandardManager, QRVStandardManager, "QRVDocument");
QRV_BOA(QRVIStandardValue, QRVStandardManager, "QRVDocument");

QRVDocument::~QRVDocument() { Close(); }

void QRVDocument::Close() {
  // The table is moved out before any container closes, so a call that comes back to this document
  // meanwhile finds no names, and the loop cannot be upset by changes to the member.
  const auto applicative = std::move(_applicative);
  _applicative.clear();
  for (const auto& [name, container] : applicative) {
    container->Close();
    if (QRVFeatureContainer* feature = QRVFeatureContainer::From(container.Get()))
      feature->SetDocument(nullptr);
  }
}

QRVIContainer_var QRVDocument::GetApplicativeContainer(const char* name) {
  const auto found = name ? _applicative.find(std::string_view(name)) : _applicative.end();
  return found == _applicative.end() ? nullptr : found->second;
}

HRESULT QRVDocument::AddApplicativeContainer(const char* name, QRVIContainer* container) {
  if (!name || !*name || !container || _applicative.contains(std::string_view(name))) return E_FAIL;
  _applicative.emplace(name, QRVIContainer_var(container));
  return S_OK;
}

HRESULT QRVCreateApplicativeContainer(QRVBaseUnknown_var& container, QRVDocument* document,
                                      const QRVInterfaceId& interfaceId, const char* type, const char* name,
                                      const char*) {
  container = nullptr;
  if (!document || !type || std::string_view(type) != "QRVFeatCont" || !name || !*name ||
      document->GetApplicativeContainer(name))
    return E_FAIL;
  QRVHandle<QRVFeatureContainer> made;
  made.Adopt(new QRVFeatureContainer);
  void* answer = nullptr;
  // The query only tests that the new container answers the requested interface. A success adds a
  // reference, which is given back at once.
  if (FAILED(made->QueryInterface(interfaceId, &answer))) return E_FAIL;
  made->GetImpl()->Release();
  if (FAILED(document->AddApplicativeContainer(name, made.Get()))) return E_FAIL;
  made->SetDocument(document);
  container = QRVBaseUnknown_var(made.Get());
  return S_OK;
}
