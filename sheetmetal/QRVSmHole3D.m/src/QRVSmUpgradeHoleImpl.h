// The upgrade of a stored 3D hole: the part-design hole's own upgrade, then, for the full upgrade of a
// document (kind 2), the hole's move onto the current relimitation of holes, which is rebuilt at the next
// update.
#pragma once

#include "QRVIPrtHole.h"

class QRV_EXPORT QRVSmUpgradeHoleImpl : public QRVPrtUpgradeHoleAdapter {
  QRV_CLASS(QRVSmUpgradeHoleImpl, QRVPrtUpgradeHoleAdapter)
 public:
  HRESULT Upgrade(const QRVUpgradeContext* context) override;
};
