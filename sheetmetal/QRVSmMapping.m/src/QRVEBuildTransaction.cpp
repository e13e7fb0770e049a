// The build transaction of the sheet-metal features: a table of bodies and data objects by name, opened
// and emptied at each start and end. The data objects are the transaction's; the bodies never are.
#include <memory>

#include "QRVAssert.h"
#include "QRVDataTransaction.h"
#include "QRVDictionary.h"
#include "QRVHashTable.h"
#include "QRVIBuildTransaction.h"

namespace {

constexpr int InitialSize = 7;

}  // namespace

// The names of the arguments are those that a failed assertion reports.
unsigned int QRVDataTransactionHash(void* ipToHash) {
  QRV_ASSERT(ipToHash);
  return static_cast<QRVDataTransaction*>(ipToHash)->GetKey();
}

// Keys alone would find whichever record came first among names of one hash.
int QRVDataTransactionCompare(void* ipObject, void* ipToCompare) {
  QRV_ASSERT(ipObject && ipToCompare);
  return static_cast<QRVDataTransaction*>(ipObject)->name ==
         static_cast<QRVDataTransaction*>(ipToCompare)->name;
}

class QRVEBuildTransaction : public virtual QRVIBuildTransaction {
  QRV_CLASS(QRVEBuildTransaction, QRVBaseUnknown)
 public:
  ~QRVEBuildTransaction() override { Clear(); }

  void BeginTransaction() override {
    Clear();
    _open = 1;
  }
  int IsTransactionOpen() override { return _open; }
  int AddData(QRVBody* value, const QRVString& name) override {
    if (!_table) return 1;
    auto record = std::make_unique<QRVDataTransaction>(value, name);
    if (!_table->Insert(record.get())) return -1;
    record.release();
    return 1;
  }
  int AddData(QRVSmBuildTransactionData* data, const QRVString& name) override {
    auto record = std::make_unique<QRVDataTransaction>(data, name);
    if (!_table || !_table->Insert(record.get())) return -1;
    record.release();
    return 1;
  }
  QRVBody* FindData(const QRVString& name) override {
    QRVDataTransaction* record = Find(name);
    return record ? record->value : nullptr;
  }
  QRVSmBuildTransactionData* GetData(const QRVString& name) override {
    QRVDataTransaction* record = Find(name);
    return record ? record->data : nullptr;
  }
  void RemoveData(const QRVString& name) override {
    if (QRVDataTransaction* record = Find(name)) {
      _table->Remove(record);
      delete record;
    }
  }
  void EndTransaction() override {
    Clear();
    _open = 0;
  }

 private:
  QRVDataTransaction* Find(const QRVString& name) {
    if (!_table) return nullptr;
    QRVDataTransaction probe(static_cast<QRVBody*>(nullptr), name);
    return static_cast<QRVDataTransaction*>(_table->Locate(&probe));
  }
  void Clear() {
    if (!_table) return;
    while (void* record = _table->Next(nullptr)) {
      _table->Remove(record);
      delete static_cast<QRVDataTransaction*>(record);
    }
  }

  std::unique_ptr<QRVSysSimpleHashTable> _table =
      std::make_unique<QRVSysSimpleHashTable>(InitialSize, QRVDataTransactionHash, QRVDataTransactionCompare);
  int _open = 0;
};

// The chamfer hands its master journal to its other view through its own transaction.
QRV_BOA(QRVIBuildTransaction, QRVEBuildTransaction, "ZLP_NewRoot", "QRVSmChamfer");
