// The nesting's parameter publisher: the nesting publishes what any sheet feature publishes. It answers
// through its two tie adapters, which the dictionary joins to the nesting.
#pragma once

#include "QRVSmParmPublisher.h"

class QRVEZLPNestingParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVEZLPNestingParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}

  // The nesting's one publisher, made on first use; null for an object that is no nesting.
  static QRVEZLPNestingParmPublisher* Of(QRVBaseUnknown* nesting);
};
