// The read values of a sheet-metal feature, answered from the feature history and the geometry: the base of
// every implementation of QRVISmFeatureReadValues. Subclasses give the K factor.
//
// A result is a result storage of a view; its father is the feature that owns it. Walks over the history
// go from a feature to the one before it in its body and end, without failing the query, at a feature that
// answers no read values.
#pragma once

#include "QRVISmFeatureReadValues.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRV_EXPORT QRVSmRootFeatureReadValues : public virtual QRVISmFeatureReadValues {
  QRV_CLASS(QRVSmRootFeatureReadValues, QRVBaseUnknown)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override = 0;
  HRESULT GetInitialFace(const QRVFace* face, const QRVISpecObject_var& result,
                         QRVISpecObject_var& initialResult, QRVFace** initialFace) override;
  HRESULT GetPreviousFace(const QRVFace* face, const QRVISpecObject_var& result,
                          QRVISpecObject_var& previousResult, QRVFace** previousFace) override;
  HRESULT GetPreviousFaceInContext(const QRVFace* face, const QRVISpecObject_var& result,
                                   const QRVISpecObject_var& context, QRVFace** contextFace) override;
  HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type, double& value,
                       QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                       FaceGeometricType& geometry) override;
  HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type, double& value,
                       FaceGeometricType& geometry) override;
  unsigned char IsComeFromTransformedFace(const QRVFace* face, const QRVISpecObject_var& result,
                                          FaceGeometricType& geometry) override;
  HRESULT GetTransformedFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                                  double& value, QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                  FaceGeometricType& geometry) override;
  HRESULT GetTransformedFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                                  double& value, FaceGeometricType& geometry) override;

  // While one is open on a feature, the walks over the history of that feature's part ask each feature
  // on the way for the feature before it, its results in each view and its configuration once, and again
  // only after the part's clock has moved, that is after an edit or a finished build. A reading of the
  // bends of a long history walks it once for each bend and for each support of a bend. Only the
  // outermost of nested readings opens one; features of another part are asked each time.
  class QRV_EXPORT HistoryReading {
   public:
    explicit HistoryReading(const QRVISpecObject_var& feature);
    ~HistoryReading();
    HistoryReading(const HistoryReading&) = delete;
    HistoryReading& operator=(const HistoryReading&) = delete;

   private:
    bool _opened = false;
  };

  // How ancestor cells are searched in the naming.
  virtual QRVMfNodeReportType GetNodeSearchMode();
  // The two lists are the support faces at the start and at the end of the bend.
  virtual HRESULT GetFaceSupports(QRVFace* face, const QRVISpecObject_var& result,
                                  QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2);
  // The feature that made the face, and the face in the master's result OUT.
  virtual HRESULT GetMasterFace(const QRVFace* face, const QRVISpecObject_var& result,
                                QRVISpecObject_var& makingFeature, QRVISpecObject_var& masterResult,
                                QRVFace** masterFace);
  virtual HRESULT GetMasterSupport(QRVISpecObject_var& master);
  virtual HRESULT GetFaceInResultIN(const QRVFace* face, const QRVISpecObject_var& result,
                                    QRVISpecObject_var& master, QRVISpecObject_var& resultIN,
                                    QRVFace** faceIN);
  virtual HRESULT GetResultIN(const QRVUnicodeString& view, QRVISpecObject_var& resultIN);

 protected:
  // The extended feature.
  QRVISpecObject_var Feature() const;

  // The view of a result: the empty string when it is neither result of its owner; fails without owner.
  static HRESULT GetView(const QRVISpecObject_var& result, QRVUnicodeString& view);
  static HRESULT GetFeatureResultIN(const QRVISpecObject_var& feature, const QRVUnicodeString& view,
                                    QRVISpecObject_var& resultIN);
  static HRESULT GetFeatureResultOUT(const QRVISpecObject_var& feature, const QRVUnicodeString& view,
                                     QRVISpecObject_var& resultOUT);
  // The feature that made the face of the result.
  static HRESULT GetFaceSupport(const QRVFace* face, const QRVISpecObject_var& result,
                                QRVISpecObject_var& feature);

  // The face of the ancestor result from which the face of the result descends.
  HRESULT GetFaceAncestor(const QRVFace* face, const QRVISpecObject_var& result,
                          const QRVISpecObject_var& ancestorResult, QRVFace** ancestorFace);
  // The same for a face that the result's feature did not pass on unchanged, searched in the naming.
  HRESULT FindFaceAncestor(const QRVFace* face, const QRVISpecObject_var& result,
                           const QRVISpecObject_var& ancestorResult, QRVFace** ancestorFace);
  HRESULT GetFaceFeatureAncestor(const QRVFace* face, const QRVISpecObject_var& result,
                                 const QRVISpecObject_var& ancestorResult, QRVISpecObject_var& makingFeature,
                                 QRVFace** ancestorFace);
  // The face in an earlier result OUT, walking the results back one feature at a time.
  HRESULT GetFaceInAncestorResultOUT(const QRVFace* face, const QRVISpecObject_var& result,
                                     const QRVISpecObject_var& ancestorResult, QRVFace** outFace);
  HRESULT GetFaceInFeatureResultOUT(const QRVFace* face, const QRVISpecObject_var& result,
                                    QRVISpecObject_var& resultOUT, QRVFace** outFace);
  HRESULT GetInitialMasterFace(const QRVFace* face, const QRVISpecObject_var& result,
                               QRVISpecObject_var& makingFeature, QRVISpecObject_var& masterResult,
                               QRVFace** masterFace);
  HRESULT GetInitialScopeResult(const QRVISpecObject_var& result, const QRVISpecObject_var& ancestor,
                                QRVISpecObject_var& ancestorOUT, QRVISpecObject_var& resultIN);

  // The bend value that the making feature gives for its face, with the supports seen from the result.
  HRESULT GetFaceValueWithSupports(const QRVFace* face, const QRVISpecObject_var& result,
                                   const QRVFace* makingFace, const QRVISpecObject_var& makingFeature,
                                   const QRVISpecObject_var& makingResult, FaceType& type, double& value,
                                   QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                   FaceGeometricType& geometry);
  // The bend value of the earlier face that a planar face comes from, with where it was found.
  HRESULT GetTransformedFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                                  double& value, QRVISpecObject_var& makingFeature,
                                  QRVISpecObject_var& makingResult, QRVFace** makingFace,
                                  FaceGeometricType& geometry);
  // Maps supports of an earlier body to the bounding faces of the face in the result's body; `reversed` is
  // set when one was found only through its linked face.
  HRESULT GetSupports(const QRVListPtrQRVCell& earlier1, const QRVListPtrQRVCell& earlier2,
                      const QRVFace* face, const QRVISpecObject_var& result, QRVListPtrQRVCell& supports1,
                      QRVListPtrQRVCell& supports2, unsigned char& reversed);
  // Positions from 1 in the list, 0 or less when absent.
  int GetPreviousFacePosition(QRVFace* face, const QRVISpecObject_var& feature,
                              const QRVISpecObject_var& result, const QRVListPtrQRVCell& faces,
                              unsigned char& reversed);
  static int GetSupportFacePosition(QRVFace* face, const QRVListPtrQRVCell& faces, unsigned char& reversed);
  // The smaller radius of a bend face and its linked face, and its angle.
  HRESULT GetFaceValues(const QRVFace* face, double& radius, double& angle);

  HRESULT GetPreviousKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face);
  double GetParameterKFactor();
  // The K factor of the unfold data on the face, or on its linked faces when asked.
  static HRESULT RetrieveKFactorOnFaceAttribute(const QRVFace* face, double& kFactor,
                                                unsigned char searchLinked);

  // Held for the caller.
  QRVSoftwareConfiguration_var GetSoftwareConfiguration();
  short GetConfigLevel();
  QRVISpecObject_var GetPart();
};

// The read values of the root of the sheet-metal features: the K factor is the feature's own when its
// attribute "ZLP_KFacteur" holds one, and the part's otherwise.
class QRV_EXPORT QRVSmNewRootFeatureReadValuesImpl : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVSmNewRootFeatureReadValuesImpl, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override;

 protected:
  HRESULT GetKFactorParam(QRVISpecObject_var& parameter);
  HRESULT GetKFactorParamValue(double& kFactor);
};
