// What may replace the inputs of a cut-out: its profile by a sketch, a curve or surface result, a plane,
// a face selection or a sketch's output; a support by a B-rep selection. Other attributes state nothing.
#pragma once

#include "QRVZLPReplace.h"

class QRV_EXPORT QRVESmCutOutAttrBehaviorAdpt : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVESmCutOutAttrBehaviorAdpt, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override;
};
