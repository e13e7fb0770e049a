// The component that makes the extremity features of bend-making features. It is installed beside the
// library, under the class name "QRVVrnBendExtremityFactoryImpl", and found by that name.
//
// Use: Init with the first input and the container, SetInput with the second, then CreateExtremity.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmBendExtremityFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBendExtremityFactory, QRVBaseUnknown)
 public:
  virtual HRESULT Init(const QRVISpecObject_var& input, const QRVIContainer_var& container) = 0;
  virtual HRESULT SetInput(const QRVISpecObject_var& input) = 0;
  // The new extremity feature, answering QRVISmBendExtremity and QRVISmBendExtremityRelief2L.
  virtual HRESULT CreateExtremity(QRVISpecObject_var& extremity) = 0;
};
QRV_HANDLE(QRVISmBendExtremityFactory);
