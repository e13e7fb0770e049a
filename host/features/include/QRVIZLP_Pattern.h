// The sheet-metal pattern and mirror features, which repeat one feature of the part.
#pragma once

#include "QRVISpecObject.h"
#include "QRVMathTransformation.h"
#include "QRVString.h"

class QRV_EXPORT QRVIZLP_Pattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_Pattern, QRVBaseUnknown)
 public:
  // The feature that the pattern or mirror repeats; a failure code when it has none.
  virtual HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) = 0;
  // How the pattern builds: 1 copies its item; 3 and 4 copy the whole body and have no item.
  virtual HRESULT GetBuildType(int& type) = 0;
  // The instances in the creation view, the original left out: one name and one new motion each,
  // appended to the lists; the caller deletes the motions.
  virtual HRESULT GetInstances(QRVList<QRVString>& names, QRVList<QRVMathTransformation*>& motions) = 0;
};
QRV_HANDLE(QRVIZLP_Pattern);

// The mirror feature: the plane, or the element carrying the planar face, it reflects about.
class QRV_EXPORT QRVISmMirror : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmMirror, QRVBaseUnknown)
 public:
  virtual HRESULT GetMirroringElement(QRVISpecObject_var& element) = 0;
};
QRV_HANDLE(QRVISmMirror);
