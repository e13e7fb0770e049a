// Relimitation of shells by a solid: with the option 1, the part of the shells strictly inside the solid,
// with their orientation, or null. A cap that coincides with a face of the solid is dropped; each
// connected piece is one shell; border edges are split where they cross an edge of the solid.
//
// The journal is written when the result is fetched, into the journal given then: a cut face or edge
// gets one 23 per piece, a dropped face a 26, and a new border edge a 21 from the faces that meet in it.
#pragma once

#include <memory>

#include "QRVKBWJournalList.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVRelimitByVolume : public QRVTopOperator {
 public:
  QRVRelimitByVolume(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shells, QRVBody* solid);
  ~QRVRelimitByVolume() override;

  // 1, the default, keeps what is inside.
  void SetOption(int option) { _option = option; }

  using QRVTopOperator::GetResult;
  QRVBody* GetResult(QRVKBWJournalList* journal);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _shells;
  QRVBody* _solid;
  int _option = 1;
  std::unique_ptr<QRVKBWJournalList> _orders;
};

QRV_EXPORT QRVRelimitByVolume* QRVCreateRelimitByVolume(QRVGeoFactory* factory, const QRVTopData* topData,
                                                        QRVBody* shells, QRVBody* solid);
