// The objects drawn with a sheet feature. In an ordinary body the output features of the view go after
// the feature, and the sketches of user patterns and 3D holes before it; in a hybrid body the output
// features and the feature's displayable sub-features, each with its own children, all go before it.
// The feature's own result is never one of them.
#pragma once

#include "QRVIVisuChildren.h"
#include "QRVIZLPBaseComponent.h"

class QRV_EXPORT QRVBendora_QRVIVisuChildrenAdaptor : public QRVExtIGeomVisuChildren {
  QRV_CLASS(QRVBendora_QRVIVisuChildrenAdaptor, QRVExtIGeomVisuChildren)
 public:
  HRESULT GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var** before,
                                                    QRVListValQRVBaseUnknown_var** after,
                                                    const QRVUnicodeString& viewName) override;

 protected:
  // The features that the output attributes of the view's extension reference, in attribute order.
  virtual HRESULT GetOUTFeaturesToVisualize(const QRVIZLPBaseComponent_var& component,
                                            const QRVUnicodeString& viewName,
                                            QRVListValQRVISpecObject_var& features);
};
