// A circular relief with a given centre.
#include "QRVSmCenterCircleProfile.h"

#include "QRVMathStreaming.h"

// Adds a given centre to the circle profile of the base class, and lets the base go first in
// streaming and in the value dump, so that the centre comes last in both.
QRVSmCenterCircleProfile::QRVSmCenterCircleProfile(const QRVListPtrQRVCell& faces1,
                                                   const QRVListPtrQRVCell& faces2,
                                                   const QRVListPtrQRVCell& faces3, double k1, double k2,
                                                   double k3, double radius, const QRVMathPoint& center)
    : QRVSmInterCircleProfile(faces1, faces2, faces3, k1, k2, k3, radius), _center(center) {}

// Takes no K-factors; the base constructor without them decides what they hold.
QRVSmCenterCircleProfile::QRVSmCenterCircleProfile(const QRVListPtrQRVCell& faces1,
                                                   const QRVListPtrQRVCell& faces2,
                                                   const QRVListPtrQRVCell& faces3, double radius,
                                                   const QRVMathPoint& center)
    : QRVSmInterCircleProfile(faces1, faces2, faces3, radius), _center(center) {}

void QRVSmCenterCircleProfile::Stream(QRVKBWStream& stream) const {
  QRVSmInterCircleProfile::Stream(stream);
  QRVWritePoint(stream, _center);
}

// The base part has to be read first, as it was written: read earlier, the centre would take its
// coordinates from the base's values.
void QRVSmCenterCircleProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmInterCircleProfile::UnStream(stream, factory);
  QRVReadPoint(stream, _center);
}

// Replaces the type line of the base, while DumpValues extends what the base prints.
void QRVSmCenterCircleProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Circle with defined center " << "\n";
}

void QRVSmCenterCircleProfile::DumpValues(QRVKBWOutput& output) const {
  QRVSmInterCircleProfile::DumpValues(output);
  output << "Center : " << _center.GetX() << " " << _center.GetY() << " " << _center.GetZ() << "\n";
}
