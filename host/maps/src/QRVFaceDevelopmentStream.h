// How the true development of a face travels with the maps that keep it. The record is a block of its
// own: its kind, then what the development of that kind writes. A reader that resolves nothing steps over
// the block whole; any other reader makes the development again on the surface it develops, and a kind
// it does not know, or values that kind cannot have, fail the load.
#pragma once

#include <cstdint>
#include <gp_Trsf2d.hxx>
#include <memory>

#include "QRVShellUnfoldLayout.h"

class QRVKBWStream;
class QRVSurface;

// The kinds of development that are written. A new kind takes the next number, writes its values in its
// own StreamValues and adds its reader to QRVReadFaceDevelopment.
enum QRVFaceDevelopmentKind : std::int16_t {
  QRVFaceDevelopmentNone = 0,     // nothing written: the map uses its affine change
  QRVFaceDevelopmentCanonic = 1,  // a plane, a cylinder, a cone about its apex
  QRVFaceDevelopmentRuled = 2,    // a ruled face by the turn of its rulings
  QRVFaceDevelopmentSmooth = 3,   // a flattened face by its fitted smooth map
};

// Null, or a development that is not written, gives the kind 0 alone.
void QRVWriteFaceDevelopment(QRVKBWStream& stream, const QRVFaceDevelopment* development);
// Null for the kind 0, and always with no surface (the record is then read through).
std::shared_ptr<const QRVFaceDevelopment> QRVReadFaceDevelopment(QRVKBWStream& stream,
                                                                 const QRVSurface* surface);
// The same object, or two developments of the same kind that write the same values.
bool QRVSameFaceDevelopment(const QRVFaceDevelopment* a, const QRVFaceDevelopment* b);

// The motion of the flat plane that a development is followed by: its six coefficients. Read back, a
// motion that does not keep lengths fails the load.
void QRVWriteFlatMotion(QRVKBWStream& stream, const gp_Trsf2d& motion);
gp_Trsf2d QRVReadFlatMotion(QRVKBWStream& stream);
