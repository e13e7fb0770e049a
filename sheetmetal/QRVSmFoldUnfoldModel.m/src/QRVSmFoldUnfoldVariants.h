// The fold, unfold, internal-unfold and remove-face variants of the fold/unfold feature. None holds data:
// each answers its own mode, which faces it takes and how it tests them, which param faces are canonical
// and how the angle handed to the computation is corrected.
#pragma once

#include "QRVSmFoldUnfoldImpl.h"

// A fold bends back flat faces that an unfold made from bends.
class QRV_EXPORT QRVSmFoldImpl : public QRVSmFoldUnfoldImpl {
  QRV_CLASS(QRVSmFoldImpl, QRVSmFoldUnfoldImpl)
 public:
  unsigned char IsMode(QRVISmFoldUnfold::Mode mode) override;
  // A replacing selection must, in the result it comes from, be made of bend faces.
  unsigned char IsValidFoldUnfoldBRep(const QRVISpecObject_var& old, QRVIBRepAccess* access) override;
  HRESULT CheckFoldUnfoldFace(QRVFace* face) override;
  unsigned char IsValidFoldUnfoldFace(QRVFace* face) override;
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace* face) override;
};

// What the unfolds share: bend faces, wholly unfolded under angle type 0.
class QRV_EXPORT QRVSmUnfoldAdaptorImpl : public QRVSmFoldUnfoldImpl {
  QRV_CLASS(QRVSmUnfoldAdaptorImpl, QRVSmFoldUnfoldImpl)
 public:
  unsigned char IsMode(QRVISmFoldUnfold::Mode mode) override;
  HRESULT CheckFoldUnfoldFace(QRVFace* face) override;
  unsigned char IsValidFoldUnfoldFace(QRVFace* face) override;
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace* face) override;
  HRESULT GetInternalAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                AngleType angleType, double& value, double& naturalAngle, int& side,
                                QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                int& geometryType) override;

 protected:
  // The angular resolution of the part before the feature; 0.005 when it has no body.
  double GetAngleResolution() const;
};

class QRV_EXPORT QRVSmUnfoldImpl : public QRVSmUnfoldAdaptorImpl {
  QRV_CLASS(QRVSmUnfoldImpl, QRVSmUnfoldAdaptorImpl)
};

// The unfold that other libraries drive: it takes flat faces as well as bends, and leaves out, without
// failing, a face whose requested angle changes nothing.
class QRV_EXPORT QRVSmUnfoldInternalImpl : public QRVSmUnfoldAdaptorImpl {
  QRV_CLASS(QRVSmUnfoldInternalImpl, QRVSmUnfoldAdaptorImpl)
 public:
  unsigned char IsValidFoldUnfoldFace(QRVFace* face) override;
  // A code of 1 leaves the face out of the computation.
  HRESULT GetInternalAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                AngleType angleType, double& value, double& naturalAngle, int& side,
                                QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                int& geometryType) override;
};

// The unfold that removes its faces: no angles, and of a technological bend only the inner cells that
// border supports out of reach of one end of the bend.
class QRV_EXPORT QRVSmUnfoldRemoveFaceAdptImpl : public QRVSmUnfoldAdaptorImpl {
  QRV_CLASS(QRVSmUnfoldRemoveFaceAdptImpl, QRVSmUnfoldAdaptorImpl)
 public:
  // 2 (remove face) while the feature stores no mode, else 0.
  std::uint16_t GetFeatureModeType() override;
  unsigned char IsAngleActivated() override { return 0; }
  HRESULT AddBendCells(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& cells) override;
  unsigned char IsValidFoldUnfoldFace(QRVFace* face) override;

 private:
  // The faces that share an edge with the cell, in their order.
  static HRESULT GetCommonBorderFaces(QRVCell* cell, const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& out);
  // The support faces connected to the cell through shared edges, of the first side then the second.
  static HRESULT GetAllSupportsFaces(QRVCell* cell, const QRVListPtrQRVCell& supports1,
                                     const QRVListPtrQRVCell& supports2, QRVListPtrQRVCell& out);
  // Grows the faces by the candidates reached from the frontier over shared edges.
  static HRESULT AddCommonBorderFaces(const QRVListPtrQRVCell& frontier, const QRVListPtrQRVCell& candidates,
                                      QRVListPtrQRVCell& faces);
};
