// Deleting a rounded corner deletes it as any feature is deleted.
#include "QRVBehaviours.h"
#include "QRVDictionary.h"

class QRVSmCornerLifeCycle : public QRVMfLifeCycleObjectAdapter {
  QRV_CLASS(QRVSmCornerLifeCycle, QRVMfLifeCycleObjectAdapter)
 public:
  void remove(int mode = 0) override { QRVMfLifeCycleObjectAdapter::remove(mode); }
};
QRV_BOA(LifeCycleObject, QRVSmCornerLifeCycle, "QRVSmCorner");
