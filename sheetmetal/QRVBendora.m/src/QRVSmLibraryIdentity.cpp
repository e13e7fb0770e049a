/*
 * Reports the library's name and its number of dictionary bindings; the address of a private
 * function tells the dictionary which library to count for.
 */
#include "QRVDictionary.h"
#include "QRVISmLibraryIdentity.h"

class QRVSmLibraryIdentity : public virtual QRVISmLibraryIdentity {
  QRV_CLASS(QRVSmLibraryIdentity, QRVBaseUnknown)
 public:
  const char* GetLibraryName() override { return "QRVBendora"; }
  int GetRegisteredCount() override {
    return QRVDictionary::BindingCountIn(reinterpret_cast<const void*>(&Anchor));
  }

 private:
  static void Anchor() {}
};

QRV_BOA(QRVISmLibraryIdentity, QRVSmLibraryIdentity, QRVSmLibraryLateType);
