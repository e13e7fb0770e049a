// The parameter publisher of sheet-metal features: what the knowledge tools are offered of a feature's
// children. The feature's internal attributes (its activity, transformation and unfold-graph handles and
// its topological storage) are never offered, unless they are user parameters; each derived publisher
// removes further children of its own feature.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISpecVisibleChild.h"

class QRV_EXPORT QRVSmParmPublisher : public QRVMfOtherParmPublisherExt {
  QRV_CLASS(QRVSmParmPublisher, QRVMfOtherParmPublisherExt)
 public:
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override;
  virtual void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var& children) = 0;

  // Removes what the sketch publishes of that interface, when the sketch itself is in the list.
  void RemoveSketchChildren(QRVBaseUnknown* sketch, const char* interfaceName,
                            QRVListValQRVBaseUnknown_var& children);
  // The relations of the parameter, active or not, that the extended feature owns.
  HRESULT GetParamRelations(QRVBaseUnknown* parameter, QRVListValQRVBaseUnknown_var& relations);
  // User access mode 4.
  unsigned char IsUserParam(QRVBaseUnknown* parameter);
  // Hides the feature's activity parameter (user access mode 0).
  void SetActivityNotSeen();
  void SetParamAccess(QRVBaseUnknown* parameter, int mode);
  void SetVisibility(QRVBaseUnknown* parameter, QRVCke::Boolean visible);
};

// The root of a sheet-metal part shows none of its children in the specification tree.
class QRV_EXPORT QRVSmSpecVisibleChild : public virtual QRVISpecVisibleChild {
  QRV_CLASS(QRVSmSpecVisibleChild, QRVBaseUnknown)
 public:
  // Fails only without a child.
  HRESULT IsVisibleChild(QRVBaseUnknown* context, QRVBaseUnknown* child, int& visible) override;
};
