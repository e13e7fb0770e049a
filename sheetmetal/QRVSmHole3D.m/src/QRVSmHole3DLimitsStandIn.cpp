// Weak definitions of the operator's side of the 3D hole, in force until the hole's factory, its limits,
// thread data and depth are built beside the build: a strong definition of the same function replaces
// each one at link time.
#include "QRVError.h"
#include "QRVSmHole3DFactory.h"
#include "QRVSmHole3DLimits.h"

#define QRV_HOLE3D_WEAK __attribute__((weak))

QRV_HOLE3D_WEAK HRESULT QRVSmHole3DLimits::BuildOperatorForShape(const QRVISpecObject_var&,
                                                                 const QRVSmHole3DRunContext&, QRVBody_var&,
                                                                 QRVBody_var&, const QRVMathPoint&,
                                                                 const QRVMathDirection&, QRVBody_var& shape,
                                                                 std::unique_ptr<QRVKBWJournalList>&) {
  shape = nullptr;
  return QRV_NOT_YET("the 3D hole operator's run between the hole's limits");
}

QRV_HOLE3D_WEAK QRVSmHole3DFactory::QRVSmHole3DFactory() { InitializeContext(0); }
QRV_HOLE3D_WEAK QRVSmHole3DFactory::~QRVSmHole3DFactory() = default;
QRV_HOLE3D_WEAK QRVISpecObject_var QRVSmHole3DFactory::InstanciateHole(QRVISpecObject_var& feature,
                                                                       QRVIContainer_var) {
  feature = nullptr;
  QRV_NOT_YET("the 3D hole's factory");
  return feature;
}
QRV_HOLE3D_WEAK QRVISpecObject_var QRVSmHole3DFactory::CreateAndInsertHole(QRVISpecObject_var& feature,
                                                                           QRVIContainer_var) {
  feature = nullptr;
  QRV_NOT_YET("the 3D hole's factory");
  return feature;
}
