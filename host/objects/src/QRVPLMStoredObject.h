// The common implementation of stored objects. Each kind registers how it is made, beside its class,
// so that an object read back from the store is made as the kind it was stored as.
#pragma once

#include <filesystem>
#include <string>

#include "QRVIPLMStoredObject.h"
#include "QRVPLMStore.h"

class QRVPLMStoredObject : public virtual QRVIPLMStoredObject {
  QRV_CLASS(QRVPLMStoredObject, QRVBaseUnknown)
 public:
  static constexpr char representationKind[] = "representation";
  static constexpr char documentKind[] = "document";

  using Maker = QRVPLMStoredObject* (*)(QRVPLMEntry entry);
  struct Kind {
    Kind(const char* name, Maker make);
  };

  // Stores a copy of the file with the entry's attributes, the identifier and a version among them,
  // and answers the object. An extension may be given with its dot. Throws a QRVSystemError when the store
  // refuses it.
  static QRVIPLMStoredObject_var Create(QRVPLMEntry entry, const std::filesystem::path& source);
  // The object of an entry read from the store, of the class of its kind.
  static QRVIPLMStoredObject_var Make(QRVPLMEntry entry);

  ~QRVPLMStoredObject() override;

  HRESULT SetValue(const char* name, const char* value) override;
  HRESULT GetValue(const char* name, QRVUnicodeString& value) override;
  // Every property, in the order of their names.
  HRESULT ListProperties(QRVList<QRVUnicodeString>& names) override;
  QRVUnicodeString GetIdentificationText() override;

  QRVUnicodeString GetType() override { return QRVUnicodeString(_entry.type); }
  QRVUnicodeString GetIdentifier() override { return QRVUnicodeString(_entry.identifier); }
  QRVUnicodeString GetOriginalPath() override { return QRVUnicodeString(_entry.originalPath); }
  // Opened from the stored copy when first asked for.
  QRVPLMDocument_var GetDocument() override;
  HRESULT Save() override;
  HRESULT Lock() override;
  HRESULT Unlock() override;

 protected:
  explicit QRVPLMStoredObject(QRVPLMEntry entry);
  // The document as it is, open or not.
  const QRVPLMDocument_var& OpenDocument() const { return _document; }
  void OpenStoredCopy();

 private:
  // Sets the stored lock to the holder given, or clears it; throws when another holds it.
  HRESULT ChangeLock(const std::string& holder);

  QRVPLMEntry _entry;
  QRVPLMDocument_var _document;
  // Names this object as the holder of a lock, in the store and across processes.
  std::string _holder;
};
