// The duplicator selects what to copy by closure upwards: a cell is copied when it is marked against the
// source body or bounds, there, a cell that is copied. It then copies every domain, so that the result is a
// body of its own over copies and shared cells alike.
#include "QRVSmartBodyDuplicator.h"

#include "QRVCellCopier.h"
#include "QRVOperatorSupport.h"

QRVSmartBodyDuplicator::QRVSmartBodyDuplicator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* source,
                                               QRVBody* target)
    : QRVTopOperator(factory, topData), _source(source), _target(target) {}

QRVSmartBodyDuplicator::~QRVSmartBodyDuplicator() = default;

bool QRVSmartBodyDuplicator::IsCopied(const QRVCell& cell) const {
  if (cell.HasDuplicationMark(_source)) return true;
  for (QRVCell* below : cell.GetAllCells(-1))
    if (below->HasDuplicationMark(_source)) return true;
  return false;
}

int QRVSmartBodyDuplicator::RunOperator() {
  if (!_source || !_target) QRV_OPERATOR_FAIL(NullInput);
  QRVCellCopier::Rules rules;
  rules.copies = [this](const QRVCell& cell) { return IsCopied(cell); };
  rules.copyGeometry = false;
  rules.ownPoints = _full;
  _copier = std::make_unique<QRVCellCopier>(*_target, std::move(rules));
  for (QRVDomain* domain : _source->GetDomains()) _target->AddDomain(*_copier->Copy(*domain));

  const QRVJournalWriter journal(GetJournal());
  for (const auto& [source, copy] : _copier->Copies()) {
    journal.Modified(source, copy);
    for (QRVCell* lying : source->GetLyingCells()) lying->AddCarrier(*copy);
    if (_lyingOn)
      for (QRVCell* carrier : source->GetAllCarriers()) copy->AddCarrier(*GetImage(carrier));
  }
  journal.Commit();
  SetResult(_target);
  return 0;
}

QRVCell* QRVSmartBodyDuplicator::GetImage(QRVCell* cell) const {
  QRVGeometry* image = _copier ? _copier->ImageOf(cell) : nullptr;
  return image ? static_cast<QRVCell*>(image) : cell;
}

QRVDomain* QRVSmartBodyDuplicator::GetImage(QRVDomain* domain) const {
  QRVGeometry* image = _copier ? _copier->ImageOf(domain) : nullptr;
  return image ? static_cast<QRVDomain*>(image) : domain;
}

QRVSmartBodyDuplicator* QRVCreateSmartBodyDuplicator(QRVBody* empty, QRVBody* source, QRVTopData* topData) {
  return new QRVSmartBodyDuplicator(empty ? empty->GetFactory() : nullptr, topData, source, empty);
}
