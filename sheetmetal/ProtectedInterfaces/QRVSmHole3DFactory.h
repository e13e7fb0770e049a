// The factory that the part-design hole creation calls back to make the sheet-metal 3D hole
// "QRVSm_Hole3D" with its two view extensions. Made on the stack for one CreateHole call.
#pragma once

#include "QRVIPrtHole.h"

class QRV_EXPORT QRVSmHole3DFactory : public QRVPrtFHole {
 public:
  QRVSmHole3DFactory();
  ~QRVSmHole3DFactory() override;

  // The new 3D hole with its algorithm configuration and its no-deformation default, or null.
  QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var container) override;
  // The same, inserted in the part.
  QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container) override;
};
