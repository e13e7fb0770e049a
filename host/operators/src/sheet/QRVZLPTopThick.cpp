/*
 * Thickens a skin body by two offsets through an envelope and its letter. The envelope's
 * constructor installs the letter, whose run builds the thickened body and stores it as the
 * result. Attributes to follow are registered before the run; the faces made from a skin face are
 * looked up after it.
 */
#include "QRVSkinThickening.h"
#include "sheet/QRVThickenOp.h"

namespace {
// The letter does the work; the envelope hands back the error it throws.
class ThickLetter : public l_QRVZLPTopOperator {
 public:
  ThickLetter(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope, QRVBody* skin,
              double offset1, double offset2)
      : l_QRVZLPTopOperator(factory, topData, envelope), _skin(skin), _offsets{offset1, offset2} {
    AddInputObject(skin, Referred);
  }
  QRVSkinThickening thickening;

 protected:
  int RunOperator() override {
    SetResult(nullptr);
    // A missing skin or factory also returns 0, so callers must test the result, which stays null.
    if (!_skin || !GetFactory()) return 0;
    thickening.images.clear();
    QRVBody* result = thickening.Run(*GetFactory(), *_skin, _offsets, GetJournal());
    result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
    SetResult(result);
    return 0;
  }

 private:
  QRVBody* _skin;
  double _offsets[2];
};
}  // namespace

QRVZLPTopThick::QRVZLPTopThick(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin, double offset1,
                               double offset2) {
  SetLetter(std::make_unique<ThickLetter>(factory, topData, this, skin, offset1, offset2));
}

void QRVZLPTopThick::GetThickFaces(const QRVFace* face, QRVFace*& first, QRVFace*& second) const {
  first = second = nullptr;
  // The cast relies on the constructor having installed a ThickLetter.
  const auto& images = static_cast<ThickLetter*>(GetLetterObject())->thickening.images;
  // A face without an entry leaves both outputs null.
  if (const auto found = images.find(face); found != images.end()) std::tie(first, second) = found->second;
}

void QRVZLPTopThick::MakeAttributesFollow(const QRVKBWAttrId& id) {
  // Only the address is kept, so id must outlive the run.
  static_cast<ThickLetter*>(GetLetterObject())->thickening.following.push_back(&id);
}

QRVZLPTopThick* QRVCreateZLPTopThick(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin,
                                     double offset1, double offset2) {
  if (!factory || !skin) return nullptr;
  return new QRVZLPTopThick(factory, topData, skin, offset1, offset2);
}
