// A relief at a corner of two or three bends: their faces and K-factors, and the queries on them.
#include "QRVSmCellsProfile.h"

QRVSmCellsProfile::QRVSmCellsProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                                     const QRVListPtrQRVCell& faces3, double k1, double k2, double k3)
    : QRVSmCellsData(faces1, faces2, faces3), _k1(k1), _k2(k2), _k3(k3) {}

void QRVSmCellsProfile::GetKFactors(double& k1, double& k2, double& k3) const {
  k1 = _k1;
  k2 = _k2;
  k3 = _k3;
}

void QRVSmCellsProfile::SetKFactors(double k1, double k2, double k3) {
  _k1 = k1;
  _k2 = k2;
  _k3 = k3;
}

void QRVSmCellsProfile::Stream(QRVKBWStream& stream) const {
  QRVSmCellsData::Stream(stream);
  stream.WriteDouble(_k1, "");
  stream.WriteDouble(_k2, "");
  stream.WriteDouble(_k3, "");
}

void QRVSmCellsProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmCellsData::UnStream(stream, factory);
  stream.ReadDouble(_k1, "");
  stream.ReadDouble(_k2, "");
  stream.ReadDouble(_k3, "");
}

void QRVSmCellsProfile::DumpValues(QRVKBWOutput& output) const {
  const QRVListPtrQRVCell* lists[] = {&_first, &_second, &_third};
  const double kFactors[] = {_k1, _k2, _k3};
  for (int bend = 0; bend < 3; ++bend) {
    output << "Bending Faces " << bend + 1 << " : " << "\n";
    DumpFaces(output, *lists[bend]);
    output << "KFactor Bending Faces " << bend + 1 << " : " << kFactors[bend] << "\n";
  }
}

void QRVSmCellsProfile::GetBendingFacesForCorner(QRVListPtrQRVCell& faces, QRVRawColldouble& kFactors) const {
  faces.RemoveAll();
  kFactors.RemoveAll();
}
bool QRVSmCellsProfile::IsBendingInter(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&,
                                       const QRVListPtrQRVCell&, const QRVListPtrQRVCell&) {
  return false;
}
bool QRVSmCellsProfile::IsInterThirdBend(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second) {
  return first.Size() == 0 || second.Size() == 0;
}
bool QRVSmCellsProfile::IsSameSupport(const QRVSmCellsProfile&) const { return false; }
