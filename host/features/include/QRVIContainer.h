// The feature container: where the features of one part live.
//
// It gives every object of the model its persistent number, holds the part, and counts the edits
// that the update engine compares.
#pragma once

#include "QRVISpecObject.h"

class QRVGeoFactory;

class QRV_EXPORT QRVIContainer : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIContainer, QRVBaseUnknown)
 public:
  // "QRVFeatCont".
  virtual const char* GetContainerType() = 0;
  // Unsets every attribute, empties every list of children and drops every extension, so that
  // nothing keeps anything else alive. The objects stay valid while held.
  virtual void Close() = 0;
};

// A new container of the late type "QRVFeatCont", with a part whose main body is empty. Without a
// part it serves objects that belong to no part, such as volatile parameters.
QRV_EXPORT QRVIContainer_var QRVCreateFeatureContainer(int withPart = 1);
