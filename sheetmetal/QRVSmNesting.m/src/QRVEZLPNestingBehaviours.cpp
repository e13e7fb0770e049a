// How the nesting behaves as a feature of the host: in a generative copy, in the graphic properties a
// copy carries, in the parameters it publishes and when it is deactivated.
#include "QRVDictionary.h"
#include "QRVEZLPNestingParmPublisher.h"
#include "QRVICutAndPastable.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPNesting.h"
#include "QRVNaming.h"
#include "QRVZLPNestingMfProperties.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPUdfExternalView.h"
#include "TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher.h"
#include "TIEQRVIMechanicalActivityQRVZLPNestingMfProperties.h"
#include "TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties.h"
#include "TIEQRVIParmPublisherQRVEZLPNestingParmPublisher.h"

namespace {

// From this level on a generative copy reports the nesting's graphic properties on the extension of its
// own view, and without the translation rule of older parts.
constexpr short ReportOnOwnViewLevel = 386;

}  // namespace

// A generative copy takes the nesting as it is.
class QRVEZLPNestingGenerCopyBehavior : public QRVMmrGenerCopyBehaviorAdapter {
  QRV_CLASS(QRVEZLPNestingGenerCopyBehavior, QRVMmrGenerCopyBehaviorAdapter)
 public:
  HRESULT GetBehavior(const QRVISpecObject_var&, int& behavior) override {
    behavior = 1;
    return S_OK;
  }
};
QRV_BOA(QRVIMmiGenerCopyBehavior, QRVEZLPNestingGenerCopyBehavior, "QRVZLPNesting");

class QRVEZLPNestingGraphicPropBehavior : public QRVZLPGraphicPropBehaviorAdapter {
  QRV_CLASS(QRVEZLPNestingGraphicPropBehavior, QRVZLPGraphicPropBehaviorAdapter)
 public:
  HRESULT IsGenerCopyReportWithTranslateRule(unsigned char& answer) override {
    answer = Level() < ReportOnOwnViewLevel ? 1 : 0;
    return S_OK;
  }

 protected:
  bool IsGenerCopyBehaviorActive() override { return GetImpl() && Level() >= ReportOnOwnViewLevel; }
  // The extension of the nesting's own view, the one it was created in.
  bool IsFeatureTopoStorageForReport(QRVISpecObject_var object) override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component || !object) return false;
    void* held = nullptr;
    const QRVString view = component->GetCreationView();
    if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &held, view.c_str()))) return false;
    QRVISpecObject_var extension;
    extension.Adopt(static_cast<QRVISpecObject*>(held));
    return extension && extension == object;
  }

 private:
  short Level() {
    return QRVZLPSoftwareConfiguration(GetImpl(), nullptr).GetLevelFrom(QRVZLPSoftwareModificationR421());
  }
};
QRV_BOA(QRVIZLPGraphicPropBehavior, QRVEZLPNestingGraphicPropBehavior, "QRVZLPNesting");

// The publisher and the activity answer through tie adapters of their own, one of each interface on
// each nesting; the adapters find the nesting's one publisher and one activity, made on first use.
QRVEZLPNestingParmPublisher* QRVEZLPNestingParmPublisher::Of(QRVBaseUnknown* nesting) {
  return dynamic_cast<QRVEZLPNestingParmPublisher*>(QRVDictionary::Answer(nesting, ClassId()));
}
static const QRVBinding<QRVEZLPNestingParmPublisher, QRVEZLPNestingParmPublisher>
    qrvBindingQRVEZLPNestingParmPublisher{
        [] { return static_cast<QRVBaseUnknown*>(new QRVEZLPNestingParmPublisher); }, {"QRVZLPNesting"}};
static const QRVBinding<TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher, QRVIAllowUserInfo>
    qrvBindingTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher{
        CreateTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher, {"QRVZLPNesting"}};
static const QRVBinding<TIEQRVIParmPublisherQRVEZLPNestingParmPublisher, QRVIParmPublisher>
    qrvBindingTIEQRVIParmPublisherQRVEZLPNestingParmPublisher{
        CreateTIEQRVIParmPublisherQRVEZLPNestingParmPublisher, {"QRVZLPNesting"}};

HRESULT QRVZLPNestingMfProperties::ReactWhenInActivated() {
  const HRESULT reacted = QRVMfShapeProperties::ReactWhenInActivated();
  const QRVIZLPNesting_var nesting(GetImpl());
  QRVISpecObject_var sheet;
  if (nesting) nesting->GetNestingSheet(sheet);
  if (!sheet) return reacted;
  if (const QRVIMfProcReport_var report(sheet.Get()); report) report->ReportInactiveResult(1);
  if (const QRVIGeometricalElement_var element(sheet.Get()); element) element->DeleteBodyAndScope();
  sheet->SetUpToDate(1);
  return reacted;
}

QRVZLPNestingMfProperties* QRVZLPNestingMfProperties::Of(QRVBaseUnknown* nesting) {
  return dynamic_cast<QRVZLPNestingMfProperties*>(QRVDictionary::Answer(nesting, ClassId()));
}
static const QRVBinding<QRVZLPNestingMfProperties, QRVZLPNestingMfProperties>
    qrvBindingQRVZLPNestingMfProperties{
        [] { return static_cast<QRVBaseUnknown*>(new QRVZLPNestingMfProperties); }, {"QRVZLPNesting"}};
static const QRVBinding<TIEQRVIMechanicalActivityQRVZLPNestingMfProperties, QRVIMechanicalActivity>
    qrvBindingTIEQRVIMechanicalActivityQRVZLPNestingMfProperties{
        CreateTIEQRVIMechanicalActivityQRVZLPNestingMfProperties, {"QRVZLPNesting"}};
static const QRVBinding<TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties, QRVIMechanicalProperties>
    qrvBindingTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties{
        CreateTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties, {"QRVZLPNesting"}};
