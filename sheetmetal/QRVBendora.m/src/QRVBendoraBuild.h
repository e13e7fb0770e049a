// The build of the sheet-metal root feature and of the features that build as a whole. A view
// extension is not built here.
#pragma once

#include "QRVZLPBuildAdaptor.h"

class QRV_EXPORT QRVBendoraBuild : public QRVZLPBuildAdaptor {
  QRV_CLASS(QRVBendoraBuild, QRVZLPBuildAdaptor)
 public:
  // 0, or throws the error that stopped the whole feature's build.
  HRESULT Build() override;
};
