// The shell rebuilt on the geometry of its faces.
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

HRESULT QRVSmCreateNeutralBodiesOperator::CreateShellOnGeometry(QRVBody*, QRVTopData&, QRVBody*& result) {
  result = nullptr;
  return QRV_NOT_YET("the shell rebuilt on its geometry");
}

HRESULT QRVSmCreateNeutralBodiesOperator::CreateShellOnGeometry(QRVBody*, QRVTopData&, QRVBody*& result,
                                                                QRVListPtrQRVBody& faceBodies,
                                                                QRVListPtrQRVBody& splitBodies,
                                                                QRVListPtrQRVBody& relimitedBodies) {
  result = nullptr;
  faceBodies.RemoveAll();
  splitBodies.RemoveAll();
  relimitedBodies.RemoveAll();
  return QRV_NOT_YET("the shell rebuilt on its geometry");
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsClosedRefCurves() {
  QRVSmBody maker(GetSoftwareConfiguration());
  QRVBody* reference = nullptr;
  maker.CreateBody(GetFactory(), _borderEdges, QRVRawCollint(), reference);
  AddGarbageBody(reference, "Ref Body");
  return IsClosedWireBody(reference);
}

HRESULT QRVSmCreateNeutralBodiesOperator::SetReferencePlanes(QRVBody*, QRVTopData&, unsigned char& minimum,
                                                             unsigned char& maximum) {
  if (IsClosedRefCurves()) return S_OK;
  minimum = 0;
  maximum = 1;
  return QRV_NOT_YET("the reference planes at the ends of open reference curves");
}
