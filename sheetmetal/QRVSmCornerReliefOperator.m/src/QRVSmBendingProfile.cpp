// A bend with its supports: the record, and the queries that compare two bends of a part.
#include "QRVSmBendingProfile.h"

QRVSmBendingProfile::QRVSmBendingProfile(const QRVListPtrQRVCell& bending, const QRVListPtrQRVCell& supports1,
                                         const QRVListPtrQRVCell& supports2)
    : QRVSmCellsData(bending, supports1, supports2) {}

void QRVSmBendingProfile::Stream(QRVKBWStream& stream) const { QRVSmCellsData::Stream(stream); }

void QRVSmBendingProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmCellsData::UnStream(stream, factory);
}

void QRVSmBendingProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Bending " << "\n";
}

void QRVSmBendingProfile::DumpValues(QRVKBWOutput& output) const {
  output << "Bending Faces : " << "\n";
  DumpFaces(output, _first);
  output << "Support Faces 1 : " << "\n";
  DumpFaces(output, _second);
  output << "Support Faces 2 : " << "\n";
  DumpFaces(output, _third);
}

HRESULT QRVSmBendingProfile::GetCloserBendingFace(int, const QRVSmBendingProfile&, QRVCell*,
                                                  QRVCell*& face) const {
  face = nullptr;
  return QRV_NOT_YET("the closest bending face");
}
HRESULT QRVSmBendingProfile::GetCloserBendingFaces(int, const QRVSmBendingProfile&, QRVCell*& mine,
                                                   QRVCell*& others) const {
  mine = others = nullptr;
  return QRV_NOT_YET("the closest bending faces");
}
HRESULT QRVSmBendingProfile::GetIntersection(const QRVSmBendingProfile&, QRVCell*& mine,
                                             QRVCell*& others) const {
  mine = others = nullptr;
  return QRV_NOT_YET("the touching bending faces");
}
bool QRVSmBendingProfile::IsIntersection(const QRVSmBendingProfile&) const { return false; }
HRESULT QRVSmBendingProfile::GetInterSupport(const QRVSmBendingProfile&, QRVListPtrQRVCell& supports,
                                             int& side) const {
  supports.RemoveAll();
  side = 0;
  return QRV_NOT_YET("the shared supports of two bends");
}
HRESULT QRVSmBendingProfile::GetLoopWise(QRVCell*, const QRVListPtrQRVCell&, QRVCell*, int& wise) const {
  wise = 0;
  return QRV_NOT_YET("the loop direction of a bend");
}
bool QRVSmBendingProfile::IsSupportsCommonCenter(const QRVSmBendingProfile&,
                                                 const QRVSmBendingProfile&) const {
  return false;
}
