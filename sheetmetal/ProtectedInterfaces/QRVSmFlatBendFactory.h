// Makes a new flat bend: the start-up with its two view extensions, its bend-table attribute and
// algorithm configuration, the placeholder angle, radius and axis type of its first line, valued from the
// part's last-used values, and its value mode. It has no axis yet; the first axis set replaces the
// placeholders with the parameters of its bend lines. The feature factory inserts it.
#pragma once

#include "QRVIContainer.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmFlatBendFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmFlatBendFactory, QRVZLP_ForAllFactory)
 public:
  // The reference feature is only required to be given.
  QRVSmFlatBendFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  ~QRVSmFlatBendFactory() override;

  // S_OK once the feature is instantiated; platform errors raised on the way reach the caller.
  HRESULT CreateFlatBend(QRVISpecObject_var& feature);

 private:
  void CreatePlaceholders(const QRVISpecObject_var& feature);
  void CreateValueMode(const QRVISpecObject_var& feature);

  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
};
