// The base-feature services of a surfacic flange, written once for every base feature. It keeps no state;
// the operations call each other through the virtual table, so that a feature that gives its own support
// shape (the flange) has it used by the other services as well.
#pragma once

#include "QRVEdge.h"
#include "QRVISmBaseFeatureForSurfacicFlange.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmBaseFeatureForSurfacicFlangeAdpt : public virtual QRVISmBaseFeatureForSurfacicFlange {
  QRV_CLASS(QRVSmBaseFeatureForSurfacicFlangeAdpt, QRVBaseUnknown)
 public:
  HRESULT SupportIsValid(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                         QRVISpecObject_var& validSupport) override;
  HRESULT GetSupportShape(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                          const int& view, QRVBody_var& shape) override;
  HRESULT GetSupportShapeOrient(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                const int& view, int& orientation) override;
  HRESULT GetRelimitSupport(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                            const int& view, const int& side, QRVBody_var& relimited) override;
  HRESULT GetMappingData(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                         QRVBody_var& foldedInput, QRVBody_var& foldedSupport, QRVBody_var& flatInput,
                         QRVBody_var& flatSupport, const int& extrapolate) override;
  HRESULT ExtrapolSkin(const QRVGeoFactory_var& factory, QRVTopData* topData, const QRVBody_var& skin,
                       const double& length, QRVBody_var& extended) override;
  HRESULT GetShapeInSurfFlgResultIn(const QRVISpecObject_var& baseFeature,
                                    const QRVISpecObject_var& usingFeature, const int& view, const int& side,
                                    QRVBody_var& shape, QRVBody_var& input) override;
  HRESULT GetShapeInSurfFlgResultIn(const QRVISpecObject_var& baseFeature,
                                    const QRVISpecObject_var& usingFeature, const int& view, const int& side,
                                    QRVBody_var& shape) override;
  HRESULT FindRefFoldedBottomFace(const QRVISpecObject_var& baseFeature,
                                  const QRVISpecObject_var& usingFeature,
                                  QRVISpecObject_var& faceFeature) override;
  HRESULT FeaturizeFace(const QRVISpecObject_var& feature, const QRVFace_var& face, const QRVBody_var& body,
                        QRVISpecObject_var& faceFeature) override;
  HRESULT GetFaceFromBRep(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                          QRVFace_var& face) override;
  HRESULT GetDualRefFace(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                         const QRVFace_var& foldedFace, QRVFace_var& flatFace) override;
  HRESULT GetNearestSkinFromFace(const QRVFace_var& face, const QRVBody_var& skin, QRVBody_var& nearest,
                                 QRVTopData* topData) override;

 protected:
  // The feature this adaptor extends, null when it extends none.
  QRVISpecObject_var ExtendedFeature() const;
  // The geometry factory of the feature's part, null when there is none.
  static QRVGeoFactory* PartFactory(const QRVISpecObject_var& feature);
  // The feature's closed configuration (mode 1), held for the caller.
  static QRVSoftwareConfiguration_var ClosedConfiguration(const QRVISpecObject_var& feature);
  // The edges of the body that bound a single one of its faces.
  static QRVListPtrQRVEdge BorderEdges(const QRVBody_var& body);
};
