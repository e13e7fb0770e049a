// The faces that a feature produced in another feature's body, found through the two features' naming
// scopes: the nodes of the feature's own scope are followed into the reference's scope, and the faces of
// the nodes found there are sorted by face type. Also the cells a reference's cell descends from in the
// feature, and the cells it became there.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVNaming.h"
#include "QRVSmFaceType.h"
#include "QRVSmRetrieveFeatureCells.h"

class QRV_EXPORT QRVSmRetrieveFeatureFaces : public QRVSmRetrieveFeatureCells {
 public:
  QRVSmRetrieveFeatureFaces() = default;
  QRVSmRetrieveFeatureFaces(const QRVISpecObject_var& feature, const QRVISpecObject_var& reference);
  ~QRVSmRetrieveFeatureFaces() override = default;

  // The feature's top, bottom and other faces in the reference's body; fails without a top or bottom
  // face, leaving the other faces found.
  HRESULT GetAllFacesInReference(QRVListPtrQRVFace& tops, QRVListPtrQRVFace& bottoms,
                                 QRVListPtrQRVFace& others);
  HRESULT GetTopBottomFacesInReference(QRVListPtrQRVFace& tops, QRVListPtrQRVFace& bottoms);
  // The faces of the type (top or bottom) added to the body as oriented domains, and those of the other
  // type to the second body when one is given.
  HRESULT GetFacesInReference(QRVSmFaceType type, QRVBody* body, QRVBody* oppositeBody);
  HRESULT GetFacesInReference(QRVSmFaceType type, QRVBody* body);

  // Which faces of the reference are the given feature's top and bottom, and whether the reference has
  // turned the sheet over since.
  HRESULT GetTopBottomFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature, QRVListPtrQRVFace& tops,
                                                  QRVListPtrQRVFace& bottoms, unsigned char& changed);
  HRESULT IsTopBottomChange(const QRVISpecObject_var& feature, unsigned char& changed);
  HRESULT GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature, QRVSmFaceType type, QRVBody* body,
                                         QRVBody* oppositeBody);
  HRESULT GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature, QRVSmFaceType type,
                                         QRVBody* body);
  HRESULT GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature, QRVSmFaceType type,
                                         QRVListPtrQRVFace& faces, QRVListPtrQRVFace& oppositeFaces);

  // Adds the faces, as oriented domains of the reference's body, to the body.
  HRESULT CreateFacesBody(const QRVListPtrQRVFace& faces, QRVBody* body);
  // The cells of the feature's body from which a cell of the reference's body descends, and the other
  // way, the cells of the feature's body that a cell of the reference became; of the cell's dimension.
  HRESULT GetAncestorsCell(QRVCell* cell, QRVListPtrQRVCell& cells);
  HRESULT GetSonsCell(QRVCell* cell, QRVListPtrQRVCell& cells);
  // How the nodes are followed into the feature's scope; result links unless told otherwise.
  void SetNodeSearchMode(QRVMfNodeReportType mode) { _nodeReportType = mode; }
  // The face's surface, or the surface under it, is a plane.
  static unsigned char IsFacePlanar(QRVFace* face);

 protected:
  // Of the target's body, the feature's faces by face type, with the nodes of the top and bottom ones.
  virtual HRESULT GetAllFaces(const QRVISpecObject_var& target, QRVListPtrQRVFace& tops,
                              QRVListPtrQRVBrpObject& topNodes, QRVListPtrQRVFace& bottoms,
                              QRVListPtrQRVBrpObject& bottomNodes, QRVListPtrQRVFace& others);
  static HRESULT CreateFacesBody(const QRVListPtrQRVFace& faces, QRVBody* reference, QRVBody* body);
  // The objects of the nodes, filtered as the base does and, while asked, to the cell's dimension.
  HRESULT GetCells(QRVCell* cell, const QRVListPtrQRVBrpObject& nodes, QRVListPtrQRVCell& cells) const;
  static QRVBrpScope* GetScope(const QRVISpecObject_var& feature);
  // The scope of the feature and the node of the cell in it.
  static HRESULT GetCellScope(const QRVISpecObject_var& feature, QRVCell* cell, QRVBrpScope*& scope,
                              QRVBrpObject*& node);
  // The nodes of the feature's scope that the node descends from, and those it became there.
  HRESULT GetAncestors(QRVBrpObject* node, QRVListPtrQRVBrpObject& ancestors) const;
  HRESULT GetSons(QRVBrpObject* node, QRVListPtrQRVBrpObject& sons) const;
  // The same as cells of the feature's body, for the cell of that node or of the scope.
  HRESULT GetAncestorsCell(QRVCell* cell, QRVBrpObject* node, QRVListPtrQRVCell& cells);
  HRESULT GetSonsCell(QRVCell* cell, QRVBrpScope* scope, QRVListPtrQRVCell& cells);

 private:
  QRVISpecObject_var _feature;
  QRVISpecObject_var _reference;
  QRVMfNodeReportType _nodeReportType = QRVMfResultLinks;
  unsigned char _sameDimension = 1;
};

// The same, keeping only planar top and bottom faces and, of the others, those next to them.
class QRV_EXPORT QRVSmRetrieveFeaturePlanarFaces : public QRVSmRetrieveFeatureFaces {
 public:
  using QRVSmRetrieveFeatureFaces::QRVSmRetrieveFeatureFaces;

 protected:
  HRESULT GetAllFaces(const QRVISpecObject_var& target, QRVListPtrQRVFace& tops,
                      QRVListPtrQRVBrpObject& topNodes, QRVListPtrQRVFace& bottoms,
                      QRVListPtrQRVBrpObject& bottomNodes, QRVListPtrQRVFace& others) override;
  // Keeps the planar faces and their nodes, in step; fails when the lists differ in length.
  static HRESULT KeepOnlyPlanarFaces(QRVListPtrQRVFace& faces, QRVListPtrQRVBrpObject& nodes);
};
