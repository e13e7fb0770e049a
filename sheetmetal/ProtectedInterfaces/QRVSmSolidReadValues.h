// The read values of a sheet-metal solid: its bends are not in a feature history but in the technological
// attributes on the cells of its result, and the values of a face are read from those. The feature that
// uses it binds it.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSmRootFeatureReadValues.h"

class QRV_EXPORT QRVSmSolidReadValues : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVSmSolidReadValues, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override;
  HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type, double& value,
                       QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                       FaceGeometricType& geometry) override;
  HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type, double& value,
                       FaceGeometricType& geometry) override;
  // 1: ancestors are searched with the node report type 1.
  QRVMfNodeReportType GetNodeSearchMode() override;

 protected:
  HRESULT GetInternalFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                               double& value, QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                               double& kFactor, FaceGeometricType& geometry);
  // The values of the face from the body's technological attributes; E_FAIL when none lists it.
  HRESULT ComputeFaceValue(const QRVFace_var& face, const QRVBody_var& body, FaceType& type, double& value,
                           QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2, double& kFactor,
                           FaceGeometricType& geometry);
  // The faces across the thickness of the faces; E_FAIL when none has one.
  static HRESULT GetLinkedFaces(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& linkedFaces);
  // For a solid made by import: the result OUT, in the view, of the last sheet-metal component among the new
  // descendants of the imported source; E_FAIL when any of these is missing.
  HRESULT GetResultINFromSource(const QRVUnicodeString& view, QRVISpecObject_var& result);

 private:
  // The side of a face of a process of that orientation.
  static HRESULT GetFaceType(QRVFace* face, short orientation, FaceType& type);
};
