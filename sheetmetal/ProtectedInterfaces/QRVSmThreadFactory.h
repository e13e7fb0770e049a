// Makes the part-design thread creation produce the sheet-metal thread "QRVSmThread" with its folded and
// flat extensions.
#pragma once

#include "QRVIPrtThread.h"

class QRV_EXPORT QRVSmThreadFactory : public QRVPrtFThread {
 public:
  QRVSmThreadFactory() = default;
  ~QRVSmThreadFactory() override = default;

  // The thread start-up instantiated in the container, or null; platform errors are swallowed.
  QRVISpecObject_var InstantiateThread(QRVISpecObject_var& feature, QRVIContainer_var container) override;
  // As InstantiateThread, then inserted in the procedural view.
  QRVISpecObject_var CreateInProceduralView(QRVISpecObject_var& feature,
                                            QRVIContainer_var container) override;
};
