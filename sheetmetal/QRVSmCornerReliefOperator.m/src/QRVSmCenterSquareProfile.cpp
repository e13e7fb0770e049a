// A square relief with a given centre.
#include "QRVSmCenterSquareProfile.h"

#include "QRVMathStreaming.h"

// Adds a given centre to the square profile of the base class, with the centre placed after the
// base's values both in the stream and in the dump.
QRVSmCenterSquareProfile::QRVSmCenterSquareProfile(const QRVListPtrQRVCell& faces1,
                                                   const QRVListPtrQRVCell& faces2,
                                                   const QRVListPtrQRVCell& faces3, double k1, double k2,
                                                   double k3, double length, const QRVMathPoint& center)
    : QRVSmInterSquareProfile(faces1, faces2, faces3, k1, k2, k3, length), _center(center) {}

// The variant without K-factors leaves their values to the matching base constructor.
QRVSmCenterSquareProfile::QRVSmCenterSquareProfile(const QRVListPtrQRVCell& faces1,
                                                   const QRVListPtrQRVCell& faces2,
                                                   const QRVListPtrQRVCell& faces3, double length,
                                                   const QRVMathPoint& center)
    : QRVSmInterSquareProfile(faces1, faces2, faces3, length), _center(center) {}

void QRVSmCenterSquareProfile::Stream(QRVKBWStream& stream) const {
  QRVSmInterSquareProfile::Stream(stream);
  QRVWritePoint(stream, _center);
}

// Base first, then centre, the same order as in Stream; changing one side alone would shift each
// value that follows in the record.
void QRVSmCenterSquareProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmInterSquareProfile::UnStream(stream, factory);
  QRVReadPoint(stream, _center);
}

// Only the type line is replaced; the length is still printed by the base in DumpValues.
void QRVSmCenterSquareProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Square with defined center " << "\n";
}

void QRVSmCenterSquareProfile::DumpValues(QRVKBWOutput& output) const {
  QRVSmInterSquareProfile::DumpValues(output);
  output << "Center : " << _center.GetX() << " " << _center.GetY() << " " << _center.GetZ() << "\n";
}
