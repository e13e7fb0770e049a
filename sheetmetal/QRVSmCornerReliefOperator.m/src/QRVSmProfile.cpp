// Relief profile records: the root's type, stream and dump, and the cell services that the corner
// queries share.
#include "QRVSmProfile.h"

QRVSmProfile::Type QRVSmProfile::ConvertProfileType(std::int16_t value) {
  return value >= Defined && value <= Bending ? static_cast<Type>(value) : None;
}

void QRVSmProfile::Stream(QRVKBWStream& stream) const { stream.WriteShort(GetProfileType(), ""); }

void QRVSmProfile::UnStream(QRVKBWStream&, QRVGeoFactory*) {}

void QRVSmProfile::Dump(QRVKBWOutput& output) const {
  output << "---- Dump Profile ---- " << "\n";
  DumpType(output);
  DumpValues(output);
  output << "---- End Dump Profile ---- " << "\n";
}

QRVDomain* QRVSmProfile::GetOuterDomain(QRVCell*) { return nullptr; }
HRESULT QRVSmProfile::GetOuterVertices(QRVCell*, QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  return QRV_NOT_YET("the outer vertices of a cell");
}
HRESULT QRVSmProfile::GetFaceBarycenter(QRVCell*, QRVMathPoint&) { return QRV_NOT_YET("a face barycentre"); }
QRVCell* QRVSmProfile::GetFaceType(QRVCell*, int) { return nullptr; }
QRVCell* QRVSmProfile::GetEdgeFace(QRVCell*, QRVCell*) { return nullptr; }
HRESULT QRVSmProfile::GetCommonEdges(QRVCell*, QRVCell*, QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  return QRV_NOT_YET("the common edges of two cells");
}
HRESULT QRVSmProfile::GetInterVertices(QRVCell*, QRVCell*, QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  return QRV_NOT_YET("the common vertices of two cells");
}
HRESULT QRVSmProfile::GetIntersectionList(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&,
                                          QRVListPtrQRVCell& common) {
  common.RemoveAll();
  return QRV_NOT_YET("the intersection of two cell lists");
}
HRESULT QRVSmProfile::GetSameThickFaces(QRVCell*, QRVCell*, QRVCell*& sameA, QRVCell*& sameB) {
  sameA = sameB = nullptr;
  return QRV_NOT_YET("the same-side faces of two cells");
}
HRESULT QRVSmProfile::GetIntersectionListThickFaces(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&,
                                                    QRVListPtrQRVCell& common) {
  common.RemoveAll();
  return QRV_NOT_YET("the intersection of two face lists across the thickness");
}
HRESULT QRVSmProfile::GetThickFacesIntersection(QRVCell*, QRVCell*, QRVCell*& vertex) {
  vertex = nullptr;
  return QRV_NOT_YET("the common vertex of two faces");
}
HRESULT QRVSmProfile::GetThickFacesIntersection(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&,
                                                QRVCell*& cellA, QRVCell*& cellB) {
  cellA = cellB = nullptr;
  return QRV_NOT_YET("the touching pair of two face lists");
}
bool QRVSmProfile::IsThickFacesIntersection(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&) {
  return false;
}
HRESULT QRVSmProfile::GetCloserCells(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&, QRVCell*& cellA,
                                     QRVCell*& cellB) {
  cellA = cellB = nullptr;
  return QRV_NOT_YET("the closest pair of cells");
}
HRESULT QRVSmProfile::GetCloserCells(QRVCell*, const QRVListPtrQRVCell&, QRVCell*& closest, double&) {
  closest = nullptr;
  return QRV_NOT_YET("the closest cell");
}
HRESULT QRVSmProfile::GetCloserEdges(QRVCell*, const QRVListPtrQRVCell&, QRVCell*& edge, QRVCell*& vertex) {
  edge = vertex = nullptr;
  return QRV_NOT_YET("the closest edge");
}
HRESULT QRVSmProfile::GetCloserFaces(int, const QRVListPtrQRVCell&, const QRVListPtrQRVCell&, QRVCell*& faceA,
                                     QRVCell*& faceB) {
  faceA = faceB = nullptr;
  return QRV_NOT_YET("the closest faces");
}
