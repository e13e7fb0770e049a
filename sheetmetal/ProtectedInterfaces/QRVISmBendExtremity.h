// The way a bend ends where its bend edge leaves the sheet it is laid on: the kind of cut the sheet gets
// there. A bend-making feature holds one extremity for each end of its bend.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmBendExtremity : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBendExtremity, QRVBaseUnknown)
 public:
  // The kinds; 6 has no meaning for the library and leaves the cut as it is.
  enum Type : int {
    Minimum = 1,
    SquareRelief = 2,
    RoundRelief = 3,
    Linear = 4,
    Tangent = 5,
    Closed = 7,
    FlatJoint = 8
  };

  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT SetType(int type) = 0;
};
QRV_HANDLE(QRVISmBendExtremity);
