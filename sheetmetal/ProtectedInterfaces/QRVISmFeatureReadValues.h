// What a sheet-metal feature tells about a face of one of its results: the feature that made it, the face
// it was in earlier results, and its bend values (angle, side of the bend, kind of surface, supports and
// K factor). A result is a result storage (IN or OUT) of one of the feature's two views.
//
// Every operation returns 0 on success and E_FAIL on failure, with its outputs cleared first.
#pragma once

#include "QRVFace.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmFeatureReadValues : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFeatureReadValues, QRVBaseUnknown)
 public:
  // The side of the bend on which a face lies.
  enum FaceType : int { InternalFace = -1, UndeterminedFace = 0, ExternalFace = 1 };
  // The kind of surface that carries a bend value.
  enum FaceGeometricType : int {
    NoBendValue = 0,
    OtherBendFace = 1,
    CylindricalBendFace = 2,
    ConicalBendFace = 3,
    TechnologicalBendFace = 4
  };

  virtual HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) = 0;
  // The face as it was first created, and the result that holds it.
  virtual HRESULT GetInitialFace(const QRVFace* face, const QRVISpecObject_var& result,
                                 QRVISpecObject_var& initialResult, QRVFace** initialFace) = 0;
  // The face in the feature's result IN of the same view.
  virtual HRESULT GetPreviousFace(const QRVFace* face, const QRVISpecObject_var& result,
                                  QRVISpecObject_var& previousResult, QRVFace** previousFace) = 0;
  // The face in an earlier result, walking back feature by feature.
  virtual HRESULT GetPreviousFaceInContext(const QRVFace* face, const QRVISpecObject_var& result,
                                           const QRVISpecObject_var& context, QRVFace** contextFace) = 0;
  // The bend angle in radians, with the supports of the bend in the result's body.
  virtual HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                               double& value, QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                               FaceGeometricType& geometry) = 0;
  virtual HRESULT GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result, FaceType& type,
                               double& value, FaceGeometricType& geometry) = 0;
  // Whether a planar face comes from a bend of an earlier feature.
  virtual unsigned char IsComeFromTransformedFace(const QRVFace* face, const QRVISpecObject_var& result,
                                                  FaceGeometricType& geometry) = 0;
  // The bend value of the earlier face that a planar face comes from.
  virtual HRESULT GetTransformedFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                          FaceType& type, double& value, QRVListPtrQRVCell& supports1,
                                          QRVListPtrQRVCell& supports2, FaceGeometricType& geometry) = 0;
  virtual HRESULT GetTransformedFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                          FaceType& type, double& value, FaceGeometricType& geometry) = 0;
};
QRV_HANDLE(QRVISmFeatureReadValues);
