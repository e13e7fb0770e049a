// Makes a new sheet-metal solid ("QRVSmSolid") with its two view extensions and inserts it behind the
// part's current feature.
#pragma once

#include "QRVIContainer.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmSolidFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmSolidFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmSolidFactory(const QRVIContainer_var& container);
  ~QRVSmSolidFactory() override;

  // The new solid; null when the start-up cannot be made or placed, and then nothing stays behind.
  QRVISpecObject_var CreateSmSolid();

 private:
  QRVIContainer_var _container;
};
