// How the nesting behaves as a feature of the host: in a generative copy, in the graphic properties a
// copy carries, in the parameters it publishes and when it is deactivated.
#include "QRVDictionary.h"
#include "QRVICutAndPastable.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPNesting.h"
#include "QRVMfShapeProperties.h"
#include "QRVNaming.h"
#include "QRVSmParmPublisher.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPUdfExternalView.h"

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

// The nesting publishes what any sheet feature publishes.
class QRVEZLPNestingParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVEZLPNestingParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
QRV_TIE(QRVIAllowUserInfo, QRVEZLPNestingParmPublisher, "QRVZLPNesting");
QRV_TIE(QRVIParmPublisher, QRVEZLPNestingParmPublisher, "QRVZLPNesting");

// A deactivated nesting places no copy, so its sheet shows no outline either: the sheet's report and
// result are dropped, and the sheet stands up to date with nothing.
class QRVZLPNestingMfProperties : public QRVMfShapeProperties {
  QRV_CLASS(QRVZLPNestingMfProperties, QRVMfShapeProperties)
 public:
  HRESULT ReactWhenInActivated() override {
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
};
QRV_TIE(QRVIMechanicalActivity, QRVZLPNestingMfProperties, "QRVZLPNesting");
QRV_TIE(QRVIMechanicalProperties, QRVZLPNestingMfProperties, "QRVZLPNesting");
