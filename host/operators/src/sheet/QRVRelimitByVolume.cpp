// The relimitation is the split of the shells by the solid's faces that the boolean tools already make;
// this operator keeps its orders until its result is fetched, with one 23 for each piece of a cut cell.
#include "sheet/QRVRelimitByVolume.h"

#include "QRVKBWJournalItem.h"
#include "QRVTopBooleanOperator.h"

QRVRelimitByVolume::QRVRelimitByVolume(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shells,
                                       QRVBody* solid)
    : QRVTopOperator(factory, topData), _shells(shells), _solid(solid) {
  AddInputBody(shells);
  AddInputObject(solid, Referred);
}

QRVRelimitByVolume::~QRVRelimitByVolume() = default;

int QRVRelimitByVolume::RunOperator() {
  SetResult(nullptr);
  if (!_shells || !_solid || !GetFactory()) return 0;
  _orders = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), _orders.get());
  SetResult(QRVTopBooleanOperator(GetFactory(), &local).RelimitBody(_solid, _shells, _option == 1 ? 1 : 2));
  return 0;
}

QRVBody* QRVRelimitByVolume::GetResult(QRVKBWJournalList* journal) {
  if (journal && _orders)
    for (QRVKBWJournal* entry = _orders->Next(); entry; entry = _orders->Next(entry)) {
      const QRVKBWJournalItem* item = entry->CastToReportItem();
      if (!item) continue;
      if (item->GetType() != QRVKBWJournal::Subdivision) {
        journal->InsertItem(item);
        continue;
      }
      for (QRVGeometry* piece : item->GetLastObjs())
        journal->Report(QRVKBWJournal::Modification, item->GetFirstObjs(), {piece},
                        item->GetAssociatedInfo());
    }
  return GetResult();
}

QRVRelimitByVolume* QRVCreateRelimitByVolume(QRVGeoFactory* factory, const QRVTopData* topData,
                                             QRVBody* shells, QRVBody* solid) {
  if (!factory || !shells || !solid) return nullptr;
  return new QRVRelimitByVolume(factory, topData, shells, solid);
}
