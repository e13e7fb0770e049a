/*
 * Cuts one body by another through QRVDisconnection and answers which cells of the result came
 * from a given input cell. The envelope builds its letter in the constructor, and RunOperator of
 * the letter creates the QRVDisconnection, which is kept as a member because GetImage and
 * GetImages read it after the run. Until then both queries find nothing.
 */
#include "QRVZLPTopDisconnect.h"

#include <unordered_set>

#include "QRVDisconnection.h"
#include "QRVSplitSupport.h"

l_QRVZLPTopDisconnect::l_QRVZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData& topData,
                                             QRVZLPTopOperator* envelope, QRVBody* body, QRVBody* cutter)
    : l_QRVZLPTopOperator(factory, topData, envelope), _body(body), _cutter(cutter) {
  AddInputBody(body);
  AddInputObject(cutter, Referred);
}

l_QRVZLPTopDisconnect::~l_QRVZLPTopDisconnect() = default;

int l_QRVZLPTopDisconnect::RunOperator() {
  // The null tests come before the pointers are dereferenced for QRVDisconnection.
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  const QRVJournalWriter journal(GetJournal());
  _disconnection = std::make_unique<QRVDisconnection>(*GetFactory(), *_body, *_cutter);
  SetResult(_disconnection->Run(journal));
  // Reached only when Run returns; an exception from it skips both the commit and the zero return.
  journal.Commit();
  return 0;
}

QRVCell* l_QRVZLPTopDisconnect::GetImage(const QRVCell* cell) const {
  if (!cell || !_disconnection) return nullptr;
  const std::vector<QRVCell*> images = _disconnection->ImagesOf(*cell);
  // A cell that was cut can have several images; this gives just the first, so use GetImages where
  // all of them matter.
  return images.empty() ? nullptr : images.front();
}

void l_QRVZLPTopDisconnect::GetImages(const QRVBody* body, QRVListPtrQRVCell& images) const {
  if (!body || !_disconnection) return;
  // Two cells of the body may share an image, so each is appended once, in the order first met.
  // The list is not cleared beforehand.
  std::unordered_set<const QRVCell*> seen;
  for (QRVCell* cell : body->GetAllCells())
    for (QRVCell* image : _disconnection->ImagesOf(*cell))
      if (seen.insert(image).second) images.Append(image);
}

QRVZLPTopDisconnect::QRVZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body,
                                         QRVBody* cutter) {
  SetLetter(std::make_unique<l_QRVZLPTopDisconnect>(factory, topData, this, body, cutter));
}

QRVZLPTopDisconnect* QRVCreateZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                               QRVBody* cutter) {
  QRVTopData none;
  return new QRVZLPTopDisconnect(factory, topData ? *topData : none, body, cutter);
}
