// What a surfacic flange asks of its base feature (the flange or hopper that first made the face it is
// built on): the base feature's faces of one side of the sheet in the surfacic flange's input result, the
// relimited support in either view, the support extended beyond its border, its orientation, the reference
// face in both views, and a face feature for the support.
//
// Views are numbered by this interface alone: 1 the folded view, 2 the flat view. Sides: 1 the top faces of
// the sheet, 2 the bottom faces. Every operation returns S_OK, or E_FAIL when an input, a feature, the
// factory, a configuration or the result is missing.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"

struct QRVTopData;

class QRV_EXPORT QRVISmBaseFeatureForSurfacicFlange : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBaseFeatureForSurfacicFlange, QRVBaseUnknown)
 public:
  // The support as the surfacic flange may keep it: a B-rep selection itself, or else a new face feature on
  // the first folded bottom face of the extended feature.
  virtual HRESULT SupportIsValid(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                 QRVISpecObject_var& validSupport) = 0;
  // The skin on which the surfacic flange lies.
  virtual HRESULT GetSupportShape(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                  const int& view, QRVBody_var& shape) = 0;
  // +1 when the top side lies on the side of the support shape's normal, -1 otherwise.
  virtual HRESULT GetSupportShapeOrient(const QRVISpecObject_var& support,
                                        const QRVISpecObject_var& usingFeature, const int& view,
                                        int& orientation) = 0;
  // The base feature's faces of the side in the using feature's input result, as the one sheet that holds
  // the support face.
  virtual HRESULT GetRelimitSupport(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                    const int& view, const int& side, QRVBody_var& relimited) = 0;
  // The using feature's input results and the bottom supports in both views; the folded support of a base
  // feature that is not a flange is extended when asked.
  virtual HRESULT GetMappingData(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                 QRVBody_var& foldedInput, QRVBody_var& foldedSupport, QRVBody_var& flatInput,
                                 QRVBody_var& flatSupport, const int& extrapolate) = 0;
  // The skin extended across all its free edges by the length.
  virtual HRESULT ExtrapolSkin(const QRVGeoFactory_var& factory, QRVTopData* topData, const QRVBody_var& skin,
                               const double& length, QRVBody_var& extended) = 0;
  // The base feature's faces of the side, followed into the using feature's input result, as an oriented
  // body of that input result, and the input result's body.
  virtual HRESULT GetShapeInSurfFlgResultIn(const QRVISpecObject_var& baseFeature,
                                            const QRVISpecObject_var& usingFeature, const int& view,
                                            const int& side, QRVBody_var& shape, QRVBody_var& input) = 0;
  virtual HRESULT GetShapeInSurfFlgResultIn(const QRVISpecObject_var& baseFeature,
                                            const QRVISpecObject_var& usingFeature, const int& view,
                                            const int& side, QRVBody_var& shape) = 0;
  // A new face feature on the base feature's first folded bottom face in the using feature's input result.
  virtual HRESULT FindRefFoldedBottomFace(const QRVISpecObject_var& baseFeature,
                                          const QRVISpecObject_var& usingFeature,
                                          QRVISpecObject_var& faceFeature) = 0;
  // A new face feature of the face of the body, added to the feature's descendants.
  virtual HRESULT FeaturizeFace(const QRVISpecObject_var& feature, const QRVFace_var& face,
                                const QRVBody_var& body, QRVISpecObject_var& faceFeature) = 0;
  // The face that the support designates in the using feature's folded input result.
  virtual HRESULT GetFaceFromBRep(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                  QRVFace_var& face) = 0;
  // The flat face of the using feature's input result that plays the part of a folded one.
  virtual HRESULT GetDualRefFace(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                                 const QRVFace_var& foldedFace, QRVFace_var& flatFace) = 0;
  // A new body holding the one domain of a skin of several on which a point of the face projects.
  virtual HRESULT GetNearestSkinFromFace(const QRVFace_var& face, const QRVBody_var& skin,
                                         QRVBody_var& nearest, QRVTopData* topData) = 0;
};
QRV_HANDLE(QRVISmBaseFeatureForSurfacicFlange);
