// A face that a user selected on a feature's result, kept as a face feature of the specification tree (a
// B-rep selection): the faces it designates in a later feature's result, the sheet-metal feature that
// first made the face, whether two selections designate one face of the sheet (also across the
// thickness), whether it still resolves, and the edits of the selection itself.
//
// A context feature is the feature (or result) in whose body the faces are looked for; an empty one means
// the result the selection was made on. Codes are S_OK or E_FAIL unless said; queries never change the
// record.
#pragma once

#include "QRVFace.h"
#include "QRVISpecObject.h"

class QRVIBRepAccess;
class QRVMfErrUpdate;

class QRV_EXPORT QRVSmRSur {
 public:
  QRVSmRSur() = default;
  explicit QRVSmRSur(const QRVISpecObject_var& faceFeature) : _faceFeature(faceFeature) {}
  virtual ~QRVSmRSur();
  virtual void Dump() const {}

  void SetFace(const QRVISpecObject_var& faceFeature) { _faceFeature = faceFeature; }
  QRVISpecObject_var GetFace() const { return _faceFeature; }

  // The faces of the selection in the context feature's result, straight from the selection; a platform
  // error comes back in the code.
  HRESULT GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const;
  // The same with the selection's cells.
  HRESULT GetCellsOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& cells) const;
  // The same, or else the faces of the context's result with the label of the selection's own face.
  HRESULT GetFaces(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const;
  // The first face of GetFaces, null when none, with GetFaces' code.
  HRESULT GetFace(const QRVISpecObject_var& context, QRVFace*& face) const;
  // The faces in the folded result of the selection's own feature, else in its flat result.
  HRESULT GetFacesOnResultOut(QRVListPtrQRVCell& faces) const;
  // The position among the record's faces in the context of the first of the cells found there; 0 when
  // none is.
  int GetFacePosition(const QRVListPtrQRVCell& cells, const QRVISpecObject_var& context) const;
  // Whether both selections designate one face in the context, or a face and the face linked to it across
  // the thickness; without a context each in the result of its own initial feature.
  unsigned char IsEqual(const QRVISpecObject_var& other, const QRVISpecObject_var& context) const;
  unsigned char IsEqual(const QRVISpecObject_var& other) const;
  // The position from 1 of the first of the face features that IsEqual this one in the context; 0 when none.
  int GetPosition(const QRVListValQRVISpecObject_var& faceFeatures, const QRVISpecObject_var& context) const;
  // The first sheet-metal feature behind the selection; 0 once one of its surfaces was examined.
  HRESULT GetInitialFeature(QRVISpecObject_var& feature) const;
  // The feature that owns a face of the feature's result.
  static HRESULT GetFaceSupport(QRVFace* face, const QRVISpecObject_var& feature, QRVISpecObject_var& owner);
  // A relimited surface made a feature; empty when it cannot be.
  static QRVISpecObject_var FeaturizeRsur(QRVIBRepAccess* surface);
  // Every relimited surface of the selection in the context, made features.
  HRESULT GetRelimitedSur(const QRVISpecObject_var& context, QRVListValQRVISpecObject_var& features) const;
  // The first of several relimited surfaces, made a feature; E_FAIL for one surface or none.
  HRESULT GetRelimitedSur(const QRVISpecObject_var& context, QRVISpecObject_var& feature) const;
  unsigned char IsSolvable(const QRVISpecObject_var& context) const;
  // Whether the selection gives a face in its own result; the feature takes no part.
  unsigned char IsFaceFind(const QRVISpecObject_var& feature) const;
  // An update error naming as sick features the face features that no longer resolve; null when all do.
  // The caller owns it.
  static QRVMfErrUpdate* CreateSickFeatureError(const QRVListValQRVISpecObject_var& faceFeatures);
  // The face has a face linked to it across the thickness, or there is no face.
  unsigned char IsValid() const;

  // Points the selection at the access.
  HRESULT ChangeSur(QRVIBRepAccess* access);
  // Takes the face feature out of the tree; the record is empty afterwards.
  void Remove();

 protected:
  HRESULT GetFacesOnResultOut(QRVListPtrQRVCell& faces, QRVISpecObject_var& view) const;
  // The face a face came from, walking back through the read-values services of the features that own it.
  static HRESULT GetInitialFace(QRVFace* face, const QRVISpecObject_var& feature, QRVISpecObject_var& initial,
                                QRVFace*& initialFace);
  // The position in the cells of the face or of one of the faces it came from; 0 when none is there.
  static int GetPreviousFacePosition(QRVFace* face, const QRVISpecObject_var& shapeFeature,
                                     const QRVISpecObject_var& feature, const QRVListPtrQRVCell& cells);
  static unsigned char IsFeatureSolvable(QRVISpecObject_var faceFeature, const QRVISpecObject_var& context);
  static unsigned char IsNullRadiusFace(QRVFace* face);
  static unsigned char IsSkinFace(QRVFace* face);
  // The body holds a sheet-metal feature before its shape feature.
  static unsigned char IsSheetMetalTool(const QRVISpecObject_var& body);
  static void Remove(QRVISpecObject_var& faceFeature);
  // The cells the selection hands out hold no reference of their own here: nothing to drop.
  static int ReleaseCellsList(QRVListPtrQRVCell&) { return 0; }

 private:
  HRESULT GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces, bool cells) const;

  QRVISpecObject_var _faceFeature;
};
