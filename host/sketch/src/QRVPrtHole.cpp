// The part-design hole: its creation, its parameters, its profile and its limits.
#include "QRVError.h"
#include "QRVIPrtHole.h"

QRVPrtFHole::QRVPrtFHole() = default;
QRVPrtFHole::~QRVPrtFHole() = default;

void QRVPrtFHole::InitializeContext(int context) { _context = context; }

QRVISpecObject_var QRVPrtFHole::InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFHole::CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           const QRVMathPoint& point) {
  return Make(container, support, &point, nullptr, 0.0, nullptr, 0.0, nullptr, true);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           const QRVMathPoint& point, bool insert) {
  return Make(container, support, &point, nullptr, 0.0, nullptr, 0.0, nullptr, insert);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* reference1, double distance1,
                                           QRVBaseUnknown* reference2, double distance2) {
  return Make(container, support, nullptr, reference1, distance1, reference2, distance2, nullptr, true);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* reference1, double distance1,
                                           QRVBaseUnknown* reference2, double distance2, bool insert) {
  return Make(container, support, nullptr, reference1, distance1, reference2, distance2, nullptr, insert);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* pointFeature, bool insert) {
  return Make(container, support, nullptr, nullptr, 0.0, nullptr, 0.0, pointFeature, insert);
}

QRVISpecObject_var QRVPrtFHole::Make(const QRVIContainer_var&, QRVBaseUnknown*, const QRVMathPoint*,
                                     QRVBaseUnknown*, double, QRVBaseUnknown*, double, QRVBaseUnknown*,
                                     bool) {
  QRV_NOT_YET("the part-design hole's creation");
  return nullptr;
}

HRESULT QRVPrtInitializeHole(const QRVISpecObject_var&, QRVBaseUnknown*, const QRVMathPoint&) {
  QRV_NOT_YET("the part-design hole's parameters");
  return E_FAIL;
}

HRESULT QRVPrtUpgradeHoleAdapter::Upgrade(int contextKind) {
  UpgradeAtOpen(contextKind);
  return QRVMmUpgradeAdapter::Upgrade(contextKind);
}

void QRVPrtUpgradeHoleAdapter::UpgradeAtOpen(int) {}
