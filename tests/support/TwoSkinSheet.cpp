/*
 * Thickens a test-made skin with the thicken operator, then goes through the given faces in order,
 * linking the two images of each and attaching the pair's map to both. The given, near and far
 * lists grow together, one entry per face, so a position found in the first holds in the other
 * two, which the image lookups rest on.
 */
#include "TwoSkinSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "QRVDomain.h"
#include "sheet/QRVThickenOp.h"

namespace {

// Null for a face that was not given, so a caller can ask about any face.
QRVFace* ImageOf(const std::vector<const QRVFace*>& given, const std::vector<QRVFace*>& images,
                 const QRVFace* face) {
  const auto at = std::find(given.begin(), given.end(), face);
  return at == given.end() ? nullptr : images[at - given.begin()];
}

QRVBody* SkinOf(QRVGeoFactory& factory, const std::vector<QRVFace*>& faces) {
  QRVBody* body = factory.CreateBody();
  QRVShell* shell = body->CreateShell();
  for (QRVFace* face : faces) shell->AddCell(*face, 1);
  body->AddDomain(*shell);
  return body;
}

}  // namespace

QRVFace* TwoSkinSheet::Near(const QRVFace* face) const { return ImageOf(given, near, face); }
QRVFace* TwoSkinSheet::Far(const QRVFace* face) const { return ImageOf(given, far, face); }

TwoSkinSheet ThickenSkin(QRVGeoFactory& factory, QRVBody& skin, const std::vector<QRVFace*>& faces,
                         double thickness, QRVSmFaceType nearType,
                         const std::vector<QRVIMapTransformation*>& maps) {
  TwoSkinSheet sheet;
  std::unique_ptr<QRVThickenOperator> thicken(QRVCreateThickenOp(&factory, nullptr, &skin, 0, thickness));
  thicken->Run();
  if (!thicken->GetResult()) {
    ADD_FAILURE() << "the skin does not thicken into a solid";
    return sheet;
  }
  sheet.solid = thicken->GetResult();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    QRVFace *near = nullptr, *far = nullptr;
    thicken->GetThickFaces(faces[i], near, far);
    if (!near || !far) {
      ADD_FAILURE() << "a face of the skin has no image on one side";
      // An empty sheet is given back here, not the half-filled one, so a null solid always marks a
      // failure.
      return TwoSkinSheet{};
    }
    // Near and far follow the place, bottom and top the type: for a near type of top, the far
    // image is the bottom one.
    QRVFace* bottom = nearType == QRVSmBottomFace ? near : far;
    QRVFace* top = nearType == QRVSmBottomFace ? far : near;
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
    // The maps may be fewer than the faces; a face past their end stays without one.
    if (i < maps.size() && maps[i]) {
      EXPECT_EQ(maps[i]->Attach(near, 0), S_OK);
      EXPECT_EQ(maps[i]->Attach(far, 0), S_OK);
    }
    sheet.given.push_back(faces[i]);
    sheet.near.push_back(near);
    sheet.far.push_back(far);
  }
  sheet.nearSkin = SkinOf(factory, sheet.near);
  sheet.farSkin = SkinOf(factory, sheet.far);
  return sheet;
}
