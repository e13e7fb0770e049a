// The map factory: a counted view, without state of its own, that makes map objects and lists the maps
// that live on cells.
#pragma once

#include "QRVMapTransformation.h"

class QRVCell;
class QRVGeoFactory;
class QRVMapForeignData;
class QRVSoftwareConfiguration;
class QRVSurface;

class QRV_EXPORT QRVIMapFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMapFactory, QRVBaseUnknown)
 public:
  virtual QRVGeoFactory* GetGeoFactory() const = 0;

  // A new map, with the identity as placement: by kind (2, 3, 4) or by type name ("QRVMapRigid",
  // "QRVMapCylindric", "QRVMapConic"). Another kind, or a null or unknown name, gives null.
  virtual QRVIMapTransformation_var CreateMapTransformation(int kind) = 0;
  virtual QRVIMapTransformation_var CreateMapTransformation(const char* typeName) = 0;
  // A develop map from the surface within its limits onto the image surface within its own, by the 2D
  // transformation of parameters and the sign of heights (-1, 1, or 2 for a map that is never run). A
  // missing surface, a transformation that cannot be inverted or another sign gives E_INVALIDARG and no
  // map.
  virtual HRESULT CreateMapTransformation(QRVSurface* surface, const QRVSurLimits& limits,
                                          QRVSurface* imageSurface, const QRVSurLimits& imageLimits,
                                          const QRVMathTransformation2D& uv, int sign,
                                          QRVIMapTransformation_var& map) = 0;
  // A foreign map that owns the very data it is given; null without data.
  virtual QRVIMapForeign_var CreateForeignMap(QRVMapForeignData* data) = 0;
  virtual QRVIMapGraph_var CreateGraph() = 0;
  // Equal values and the same graph, a new identifier and no cells.
  virtual QRVIMapTransformation_var Clone(const QRVIMapTransformation* map) = 0;
  // Detaches the map from all its cells; references to it and clones of it stay valid.
  virtual HRESULT Remove(QRVIMapObject* map) = 0;

  // Appends the maps on the cell, oldest first; graphs are never listed. With addReference 1 each entry
  // carries a reference for the caller.
  virtual HRESULT GetMapObjects(const QRVCell* cell, QRVListPtrQRVIMapTransformation& maps,
                                int addReference = 0) const = 0;
};

QRV_HANDLE(QRVIMapFactory);

// The configuration may be null.
QRV_EXPORT QRVIMapFactory_var QRVCreateMapContainer(QRVGeoFactory* factory,
                                                    QRVSoftwareConfiguration* configuration = nullptr);
