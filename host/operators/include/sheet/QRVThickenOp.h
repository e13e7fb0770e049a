// Thickening and offset of skins.
//
// Offsets are signed distances along each face's oriented normal N. A thickened face has two images,
// both new, at the two offsets; side faces descend from free edges, never from faces. The offset of a
// plane, cylinder, cone or torus is a surface of its kind; one onto a cylinder's axis or a torus's
// central circle is no face, and an offset past them throws.
// Coincident free edges stay apart and nothing is merged.
#pragma once

#include <memory>
#include <vector>

#include "QRVFace.h"
#include "QRVKBWAttribute.h"
#include "QRVTopOperator.h"
#include "QRVZLPTopOperator.h"

// One lump per shell of the skin, between the two offsets, which come in either order and with either
// sign; the result's normals point into the material. Each face gives two orders 21, with info 1 for
// its image at offset 1 and 2 for the other; each free edge gives a side face by a 21 with info 0.
class QRV_EXPORT QRVThickenOperator : public QRVTopOperator {
 public:
  QRVThickenOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin, double offset1,
                     double offset2);
  ~QRVThickenOperator() override;

  // Nothing is ever merged, so these change nothing.
  void SetNoSimplify(int = 1) {}
  void SetCleverRibbonComputation(int = 1) {}

  // After the run: the images of a skin face at offset 1 and at offset 2, null for a collapsed one.
  void GetThickFaces(const QRVFace* face, QRVFace*& first, QRVFace*& second) const;
  // After the run, the attributes of that identifier on each skin face also sit on both its images.
  void MakeAttributesFollow(const QRVKBWAttrId& id);

 protected:
  int RunOperator() override;

 private:
  struct Images;
  QRVBody* _skin;
  double _offsets[2];
  std::unique_ptr<Images> _images;
  std::vector<const QRVKBWAttrId*> _following;
};

QRV_EXPORT QRVThickenOperator* QRVCreateThickenOp(QRVGeoFactory* factory, const QRVTopData* topData,
                                                  QRVBody* skin, double offset1, double offset2);

// The same solid and journal through a QRVZLPTopOperator, whose Run returns its error.
class QRV_EXPORT QRVZLPTopThick : public QRVZLPTopOperator {
 public:
  QRVZLPTopThick(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin, double offset1, double offset2);
  // The two faces made from a skin face, the one at offset 1 first, null for a collapsed one.
  void GetThickFaces(const QRVFace* face, QRVFace*& first, QRVFace*& second) const;
  void MakeAttributesFollow(const QRVKBWAttrId& id);
};

QRV_EXPORT QRVZLPTopThick* QRVCreateZLPTopThick(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin,
                                                double offset1, double offset2);

// Despite its name, the offset shell of a skin and not a solid: the same topology, order and orientation,
// every face, edge and vertex with one new image by a 23, and a collapsed cell with a 26. The distance
// may be 0. Offset surfaces keep their source's limits; there are no lying-on links.
class QRV_EXPORT QRVThick : public QRVTopOperator {
 public:
  QRVThick(const QRVTopData* topData, QRVBody* skin, int unused = 0);
  void SetDefaultOffsetValue(double offset) { _offset = offset; }
  // The faces appended all get the same distance, which replaces the default.
  void Append(const QRVListPtrQRVFace& faces, double offset);
  void Append(QRVFace* face, double offset);
  void SetSharpBorderMode(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _skin;
  double _offset = 0;
  QRVListPtrQRVFace _faces;
};
