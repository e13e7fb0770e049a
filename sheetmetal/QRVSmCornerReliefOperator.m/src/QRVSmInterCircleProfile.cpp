// A circular relief centred where the bend axes cross.
#include "QRVSmInterCircleProfile.h"

// Adds one dimension, the radius, to the cell lists and K-factors that the base record keeps. The
// radius is streamed after the base's fields and read back from the same place, so the two methods
// must change together, or whatever follows in the replay is misread.
QRVSmInterCircleProfile::QRVSmInterCircleProfile(const QRVListPtrQRVCell& faces1,
                                                 const QRVListPtrQRVCell& faces2,
                                                 const QRVListPtrQRVCell& faces3, double k1, double k2,
                                                 double k3, double radius)
    : QRVSmCellsProfile(faces1, faces2, faces3, k1, k2, k3), _radius(radius) {}

QRVSmInterCircleProfile::QRVSmInterCircleProfile(const QRVListPtrQRVCell& faces1,
                                                 const QRVListPtrQRVCell& faces2,
                                                 const QRVListPtrQRVCell& faces3, double radius)
    : QRVSmCellsProfile(faces1, faces2, faces3), _radius(radius) {}

void QRVSmInterCircleProfile::Stream(QRVKBWStream& stream) const {
  QRVSmCellsProfile::Stream(stream);
  stream.WriteDouble(_radius, "");
}

void QRVSmInterCircleProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  // The type is not read here: the replay loop has already consumed it to choose this class.
  QRVSmCellsProfile::UnStream(stream, factory);
  stream.ReadDouble(_radius, "");
}

void QRVSmInterCircleProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Circle center on Axis Bending faces " << "\n";
}

void QRVSmInterCircleProfile::DumpValues(QRVKBWOutput& output) const {
  QRVSmCellsProfile::DumpValues(output);
  output << "Radius : " << _radius << "\n";
}
