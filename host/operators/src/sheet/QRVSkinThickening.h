// The thickening that the thickening operators share: each shell of a skin becomes one lump between the
// two offsets, reported face by face.
#pragma once

#include <map>
#include <vector>

#include "QRVBody.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"

struct QRVSkinThickening {
  // The result: one lump per shell of the skin, in order. The journal may be null.
  QRVBody* Run(QRVGeoFactory& factory, QRVBody& skin, const double offsets[2], QRVKBWJournalList* journal);
  // Each skin face's images at offsets 1 and 2, null for a collapsed one.
  std::map<const QRVFace*, std::pair<QRVFace*, QRVFace*>> images;
  // Attributes of these identifiers on a skin face go to both its images.
  std::vector<const QRVKBWAttrId*> following;
};
