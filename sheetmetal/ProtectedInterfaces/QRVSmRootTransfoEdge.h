// A cutting edge that carries the map which moves its face between the folded and the flat view, with the
// persistent tag of that face, so that an operator working in one view can place the edge in the other.
//
// The edge holds a reference of its own to each map it is given and releases it when the map is replaced
// or the edge dies. Supports and cells are never released.
#pragma once

#include "QRVCell.h"
#include "QRVMapTransformation.h"
#include "QRVSmCuttingEdge.h"

class QRV_EXPORT QRVSmRootTransfoEdge : public QRVSmCuttingEdge {
 public:
  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmRootTransfoEdge() override;
  // The transformation type, the cutting edge's record, then the map: by the tags of the map and of its
  // face when the map is stored with the model and the face is known, else inline. An edge without map
  // writes an inline record that reads back as none.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                   QRVSoftwareConfiguration* configuration) override;
  // "---- Dump Transfo Edge ---- ", the values, "---- End Dump Transfo Edge---- ".
  void Dump(QRVKBWOutput& output) const override;
  using QRVSmCuttingEdge::Dump;

  // The cell the edge lies on in the target view.
  virtual QRVCell* GetSupport() const = 0;
  // 2 for an edge on one support, 3 for an edge whose ends go to two supports.
  virtual short GetTransfoType() const = 0;
  // Empties the list, then appends the geometric object of each map the edge holds.
  virtual void GetPersistentObjects(QRVListPtrQRVGeometry& objects) const;
  virtual void DumpValues(QRVKBWOutput& output) const;

  // Without a reference for the caller.
  QRVIMapTransformation* GetTransformation() const { return _transformation.Get(); }
  void SetTransformation(QRVIMapTransformation* transformation, const unsigned int& faceTag);
  unsigned int GetTransfoFaceTag() const { return _faceTag; }

 protected:
  QRVSmRootTransfoEdge(QRVEdge* edge, const int& side, QRVShell* shell, QRVIMapTransformation* transformation,
                       const unsigned int& faceTag);
  QRVSmRootTransfoEdge();
  QRVSmRootTransfoEdge(const QRVSmRootTransfoEdge&) = default;

  static unsigned int GetTransfoTag(const QRVIMapTransformation* transformation);
  // The map of that tag among those on the face of that tag; null when either tag is 0, without factory,
  // or when the face carries no such map.
  static QRVIMapTransformation_var GetTransformation(QRVGeoFactory* factory,
                                                     QRVSoftwareConfiguration* configuration,
                                                     const unsigned int& faceTag,
                                                     const unsigned int& transfoTag);

 private:
  QRVIMapTransformation_var _transformation;
  unsigned int _faceTag = 0;
};

QRV_LIST_PTR(QRVSmRootTransfoEdge);
