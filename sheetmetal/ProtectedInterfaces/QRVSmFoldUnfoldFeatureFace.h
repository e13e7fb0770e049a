// One face chosen for a fold or unfold feature, with that feature: what the feature needs of the face in
// its folded input result (the part before the feature, in the folded view). The face's bend angle
// (radians), its side in the bend, whether it is a bend face to unfold or a flat face an unfold made, the
// support faces on either side of it and its geometry type; whether it may be folded or unfolded; and the
// face's angle parameter "FoldUnfold_Angle".
//
// Built on the stack for each face, it owns nothing but its two handles.
#pragma once

#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmRSur.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmFoldUnfoldFeatureFace : public QRVSmRSur {
 public:
  QRVSmFoldUnfoldFeatureFace() = default;
  QRVSmFoldUnfoldFeatureFace(const QRVISpecObject_var& feature, const QRVISpecObject_var& faceFeature)
      : QRVSmRSur(faceFeature), _feature(feature) {}
  ~QRVSmFoldUnfoldFeatureFace() override;
  void Dump() const override {}
  // A face to unfold, else a face to fold.
  virtual unsigned char IsValid() const;

  QRVISpecObject_var GetFeature() const { return _feature; }
  // The folded input result of the feature; E_FAIL when there is none.
  HRESULT GetFeatureResult(QRVISpecObject_var& result) const;

  // The angle in radians, the side (QRVSmFoldUnfoldFace::FaceSide), 1 for a bend face to unfold, the outer
  // supports of a flat face and its geometry type (QRVSmFoldUnfoldFace::FaceGeometryType).
  HRESULT GetFaceValues(double& angle, int& side, unsigned char& bendFace, QRVListPtrQRVCell& supports1,
                        QRVListPtrQRVCell& supports2, int& geometryType) const;
  // The angle and side of the pieces of one bend.
  HRESULT GetFoldFacesValues(const QRVListPtrQRVCell& faces, double& angle, int& side) const;
  // The angle, side and outer supports of the flat faces an unfold made of the face.
  HRESULT GetUnfoldFacesSupports(double& angle, int& side, QRVListPtrQRVCell& supports1,
                                 QRVListPtrQRVCell& supports2) const;

  // The face is cylindrical.
  unsigned char IsUnfoldAngle() const;
  // The face is not planar; also true when no face is found.
  unsigned char IsValidFaceToUnfold() const;
  // A planar face that comes from a bend an earlier feature transformed.
  unsigned char IsValidFaceToFold() const;

  // The face's angle parameter: valued with the face's measured angle; valued with a value in radians;
  // linked by a formula to another angle parameter, whose value it takes.
  HRESULT CreateNewAngle(QRVISpecObject_var& parameter) const;
  HRESULT CreateNewAngle(double value, QRVISpecObject_var& parameter) const;
  HRESULT CreateNewAngle(const QRVISpecObject_var& source, QRVISpecObject_var& parameter) const;

 protected:
  // The configuration stored on the feature, held for the caller; null without a feature.
  QRVSoftwareConfiguration_var GetConfig() const;
  HRESULT GetCurrentFace(QRVFace*& face) const;
  HRESULT GetFaceAngle(double& angle, unsigned char& bendFace) const;
  HRESULT GetUnfoldFacesSupports(const QRVListPtrQRVCell& faces, double& angle, int& side,
                                 QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                 int& geometryType) const;
  // Some cell of the first list is in the second.
  static unsigned char IsCommonCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second);

 private:
  // The face wrapped with the feature's configuration.
  QRVSmFoldUnfoldFace Wrap(QRVFace* face) const;
  // The pieces of a bend walked through the feature's read-values service (flat: the transformed value of
  // faces an unfold made).
  HRESULT WalkFaces(const QRVListPtrQRVCell& faces, bool flat, double& angle, int& side,
                    QRVListPtrQRVCell* supports1, QRVListPtrQRVCell* supports2, int& kind) const;

  QRVISpecObject_var _feature;
};
