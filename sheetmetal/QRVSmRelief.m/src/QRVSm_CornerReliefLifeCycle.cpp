// A corner relief whose first support option is set stands on aerospace surfacic flanges, which keep
// count of the reliefs on them: its activation tells them it is there, its deactivation and deletion
// that it is gone, before the relief itself changes. Everything else is any feature's behaviour.
#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmWuqFlangeSurfServices.h"
#include "QRVMfSolidGeomAdapter.h"

namespace {

enum class Notice { Added, Removed };

// The surfacic flanges among the supports of a relief whose first option is set; other supports are
// passed over.
void TellSupports(QRVBaseUnknown* feature, Notice notice) {
  const QRVISmCornerRelief_var relief(feature);
  if (!relief) return;
  QRVRawCollint options;
  relief->GetSupportsOptions(options);
  if (options.IsEmpty() || options[1] != 1) return;
  QRVListValQRVISpecObject_var supports;
  relief->GetSupports(supports);
  for (const QRVISpecObject_var& support : supports) {
    const QRVISmWuqFlangeSurfServices_var flange(support.Get());
    if (!flange) continue;
    if (notice == Notice::Added)
      flange->AddCornerRelief(relief);
    else
      flange->RemoveCornerRelief(relief);
  }
}

}  // namespace

class QRVSm_CornerReliefLifeCycle : public QRVMfLifeCycleObjectAdapter {
  QRV_CLASS(QRVSm_CornerReliefLifeCycle, QRVMfLifeCycleObjectAdapter)
 public:
  void remove(int mode = 0) override {
    TellSupports(GetImpl(), Notice::Removed);
    QRVMfLifeCycleObjectAdapter::remove(mode);
  }
};
QRV_BOA(LifeCycleObject, QRVSm_CornerReliefLifeCycle, "QRVSm_CornerRelief");

class QRVSm_CornerReliefMechProps : public QRVMfSolidGeomAdapter {
  QRV_CLASS(QRVSm_CornerReliefMechProps, QRVMfSolidGeomAdapter)
 public:
  void Activate() override {
    TellSupports(GetImpl(), Notice::Added);
    QRVMfSolidGeomAdapter::Activate();
  }
  void InActivate() override {
    TellSupports(GetImpl(), Notice::Removed);
    QRVMfSolidGeomAdapter::InActivate();
  }
};
QRV_TIE(QRVIMechanicalProperties, QRVSm_CornerReliefMechProps, "QRVSm_CornerRelief");
QRV_TIE(QRVISlaveGeometry, QRVSm_CornerReliefMechProps, "QRVSm_CornerRelief");
