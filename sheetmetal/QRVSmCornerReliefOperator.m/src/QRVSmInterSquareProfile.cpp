// A square relief centred where the bend axes cross.
#include "QRVSmInterSquareProfile.h"

// Adds the square's length to the cell lists and K-factors that the base record keeps. In the
// stream the length stands behind the base's fields, and reading takes it from there. A field
// added to one side alone would shift the records that follow.
QRVSmInterSquareProfile::QRVSmInterSquareProfile(const QRVListPtrQRVCell& faces1,
                                                 const QRVListPtrQRVCell& faces2,
                                                 const QRVListPtrQRVCell& faces3, double k1, double k2,
                                                 double k3, double length)
    : QRVSmCellsProfile(faces1, faces2, faces3, k1, k2, k3), _length(length) {}

QRVSmInterSquareProfile::QRVSmInterSquareProfile(const QRVListPtrQRVCell& faces1,
                                                 const QRVListPtrQRVCell& faces2,
                                                 const QRVListPtrQRVCell& faces3, double length)
    : QRVSmCellsProfile(faces1, faces2, faces3), _length(length) {}

void QRVSmInterSquareProfile::Stream(QRVKBWStream& stream) const {
  QRVSmCellsProfile::Stream(stream);
  stream.WriteDouble(_length, "");
}

void QRVSmInterSquareProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  // The base goes first, as in Stream; by then the replay loop has taken the type that opens the
  // record.
  QRVSmCellsProfile::UnStream(stream, factory);
  stream.ReadDouble(_length, "");
}

void QRVSmInterSquareProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Square center on Axis Bending faces " << "\n";
}

void QRVSmInterSquareProfile::DumpValues(QRVKBWOutput& output) const {
  QRVSmCellsProfile::DumpValues(output);
  output << "Length : " << _length << "\n";
}
