// How far trim by thickness simplifies the faces it makes.
#pragma once

#include <cstdint>

enum QRVSmTrimByThickSimplifyMode : std::int16_t {
  QRVSmNoSimplify = 0,
  QRVSmSimplifySkinFaces = 1,
  QRVSmSimplifyAllFaces = 2,
  QRVSmSimplifyAllFacesAndVertices = 3,
  QRVSmSimplifyJoinMode = 12,
  QRVSmSimplifyAllSkinFaces = 13,
};
