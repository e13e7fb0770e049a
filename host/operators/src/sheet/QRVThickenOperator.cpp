/*
 * Wraps the thickening of a skin as an operator: RunOperator passes the skin, both offsets and the
 * journal to the object behind _images, then completes the body it returns. GetThickFaces reads
 * that object's face map, which is emptied before each run.
 */
#include "QRVSheetErrors.h"
#include "QRVSkinThickening.h"
#include "sheet/QRVThickenOp.h"

struct QRVThickenOperator::Images : QRVSkinThickening {};

QRVThickenOperator::QRVThickenOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin,
                                       double offset1, double offset2)
    : QRVTopOperator(factory, topData),
      _skin(skin),
      _offsets{offset1, offset2},
      _images(std::make_unique<Images>()) {
  AddInputObject(skin, Referred);
}

QRVThickenOperator::~QRVThickenOperator() = default;

// Both outputs are null when the face has no entry.
void QRVThickenOperator::GetThickFaces(const QRVFace* face, QRVFace*& first, QRVFace*& second) const {
  first = second = nullptr;
  if (const auto found = _images->images.find(face); found != _images->images.end())
    std::tie(first, second) = found->second;
}

// Keeps the address of the id, which must therefore outlive the run.
void QRVThickenOperator::MakeAttributesFollow(const QRVKBWAttrId& id) { _images->following.push_back(&id); }

int QRVThickenOperator::RunOperator() {
  SetResult(nullptr);
  if (!_skin || !GetFactory()) return 0;
  _images->images.clear();
  QRVBody* result = _images->Run(*GetFactory(), *_skin, _offsets, GetJournal());
  result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}

QRVThickenOperator* QRVCreateThickenOp(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin,
                                       double offset1, double offset2) {
  if (!factory || !skin) return nullptr;
  return new QRVThickenOperator(factory, topData, skin, offset1, offset2);
}
