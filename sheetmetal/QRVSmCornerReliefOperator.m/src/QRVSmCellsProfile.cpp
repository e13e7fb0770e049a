// A relief at a corner of two or three bends: their faces and K-factors, and the queries on them.
#include "QRVSmCellsProfile.h"

// Ties a K-factor to each of the three cell lists of the base class: list one goes with _k1, list
// two with _k2, list three with _k3. The stream form and the dump keep that pairing, and
// GetBendingFacesForCorner reduces the lists to one face per bend with the factors at the same
// positions. The comparison methods rest on Meet, which asks whether two lists have thick faces in
// common. An empty third list stands for a corner of two bends.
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

// Reads in the order Stream wrote: the base part with its three lists, then the three factors. A
// value added to one method has to go at the same place in the other.
void QRVSmCellsProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmCellsData::UnStream(stream, factory);
  stream.ReadDouble(_k1, "");
  stream.ReadDouble(_k2, "");
  stream.ReadDouble(_k3, "");
}

void QRVSmCellsProfile::DumpValues(QRVKBWOutput& output) const {
  const QRVListPtrQRVCell* lists[] = {&_first, &_second, &_third};
  const double kFactors[] = {_k1, _k2, _k3};
  // An empty list still gets its heading and its K-factor line, so the dump has three blocks for a
  // corner of two bends too.
  for (int bend = 0; bend < 3; ++bend) {
    output << "Bending Faces " << bend + 1 << " : " << "\n";
    DumpFaces(output, *lists[bend]);
    output << "KFactor Bending Faces " << bend + 1 << " : " << kFactors[bend] << "\n";
  }
}

// One face per bend: a bend of one face gives it; against a bend of several, the closest to it; two
// bends of several give their closest pair, the longer list first.
void QRVSmCellsProfile::GetBendingFacesForCorner(QRVListPtrQRVCell& faces, QRVRawColldouble& kFactors) const {
  faces.RemoveAll();
  kFactors.RemoveAll();
  // A corner needs two bends; without them both outputs stay empty, which is how the caller learns
  // of it.
  if (_first.IsEmpty() || _second.IsEmpty()) return;
  QRVCell *face1 = nullptr, *face2 = nullptr;
  double distance = 0;
  if (_first.Size() == 1 && _second.Size() == 1) {
    face1 = _first[1];
    face2 = _second[1];
  } else if (_first.Size() == 1) {
    face1 = _first[1];
    GetCloserCells(face1, _second, face2, distance);
  } else if (_second.Size() == 1) {
    face2 = _second[1];
    GetCloserCells(face2, _first, face1, distance);
  } else if (_second.Size() > _first.Size()) {
    // The outputs change places along with the lists, so face1 still comes from _first and goes
    // with _k1. With 2 faces in _first and 3 in _second this branch runs; lists of equal size take
    // the next one.
    GetCloserCells(_second, _first, face2, face1);
  } else {
    GetCloserCells(_first, _second, face1, face2);
  }
  if (!face1 || !face2) return;
  faces.Append(face1);
  faces.Append(face2);
  kFactors.Append(_k1);
  kFactors.Append(_k2);
  QRVCell* face3 = nullptr;
  // The third face is the one closest to face1, whatever face2 is. If none is found the result is
  // still valid, with two faces and two factors.
  if (SUCCEEDED(GetCloserCells(face1, _third, face3, distance)) && face3) {
    faces.Append(face3);
    kFactors.Append(_k3);
  }
}

namespace {

// A failed intersection counts as no common face.
bool Meet(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b) {
  QRVListPtrQRVCell common;
  return SUCCEEDED(QRVSmProfile::GetIntersectionListThickFaces(a, b, common)) && !common.IsEmpty();
}

}  // namespace

// The pairs are compared as given, a1 with b1 and a2 with b2; a caller that accepts swapped bends
// has to ask again with the arguments exchanged.
bool QRVSmCellsProfile::IsBendingInter(const QRVListPtrQRVCell& a1, const QRVListPtrQRVCell& a2,
                                       const QRVListPtrQRVCell& b1, const QRVListPtrQRVCell& b2) {
  return Meet(a1, b1) && Meet(a2, b2);
}

// An empty list passes, since a corner of two bends has no third one to disagree about.
bool QRVSmCellsProfile::IsInterThirdBend(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second) {
  return first.IsEmpty() || second.IsEmpty() || Meet(first, second);
}

// The bends may be listed in another order in the other profile, so _first looks for its partner
// and the remaining lists must then pair off. For (A, B, none) against (B, A, none), A misses o1
// but meets o2, B meets o1, and noThird completes the match.
bool QRVSmCellsProfile::IsSameSupport(const QRVSmCellsProfile& other) const {
  const QRVListPtrQRVCell &t1 = _first, &t2 = _second, &t3 = _third;
  const QRVListPtrQRVCell &o1 = other._first, &o2 = other._second, &o3 = other._third;
  // One missing third list is enough to waive the third comparison, but only where the first two
  // lists pair among themselves.
  const bool noThird = t3.IsEmpty() || o3.IsEmpty();
  if (Meet(t1, o1)) {
    if (Meet(t2, o2)) return noThird || Meet(t3, o3);
    return Meet(t2, o3) && Meet(t3, o2);
  }
  if (Meet(t1, o2)) {
    if (Meet(t2, o1)) return noThird || Meet(t3, o3);
    return Meet(t2, o3) && Meet(t3, o1);
  }
  if (Meet(t1, o3)) {
    if (Meet(t2, o1)) return Meet(t3, o2);
    return Meet(t2, o2) && Meet(t3, o1);
  }
  return false;
}
