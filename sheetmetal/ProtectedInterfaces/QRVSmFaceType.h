// The face type of a sheet face, stored as a 32-bit integer: a bottom face, the top face opposite it
// across the thickness, or neither (side faces, edge faces, bend ends, untyped faces).
#pragma once

#include <cstdint>

enum QRVSmFaceType : std::int32_t { QRVSmNoFaceType = 0, QRVSmBottomFace = 1, QRVSmTopFace = 2 };
