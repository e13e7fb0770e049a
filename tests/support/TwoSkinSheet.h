// A sheet of two skins made from one test-made skin, as a feature leaves its sheet: the skin thickened
// along its oriented normals into a solid, each face's two images typed as bottom and top and linked to
// each other, and one map for each pair, attached to both its faces.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"

struct TwoSkinSheet {
  QRVBody* solid = nullptr;
  // The images on the given skin's place, and those one thickness away, in the order of the given faces;
  // each skin also as a body of its own that shares the solid's faces.
  std::vector<QRVFace*> near, far;
  QRVBody* nearSkin = nullptr;
  QRVBody* farSkin = nullptr;

  // The image of a face of the given skin on either side.
  QRVFace* Near(const QRVFace* given) const;
  QRVFace* Far(const QRVFace* given) const;

  std::vector<const QRVFace*> given;
};

// The skin thickened by the thickness along its normals (against them when negative). The near images take
// the type, the far ones the other skin's; the maps, one per given face (null for none), are attached to both
// images of it. Fails the test, with an empty sheet, when the solid cannot be made.
TwoSkinSheet ThickenSkin(QRVGeoFactory& factory, QRVBody& skin, const std::vector<QRVFace*>& faces,
                         double thickness, QRVSmFaceType nearType,
                         const std::vector<QRVIMapTransformation*>& maps);
