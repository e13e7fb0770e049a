// The map factory: a counted view, without state of its own, that makes map objects and lists the maps
// that live on cells.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVMapTransformation.h"

class QRVCell;
class QRVGeoFactory;
class QRVMapForeignData;
class QRVSoftwareConfiguration;
class QRVSurface;

// What a shell unfolder is given to check a chain of anchor edges: sample points of the chain and of its
// image, matched edge by edge in proportion to length.
class QRV_EXPORT QRVIMapChainConstraint : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMapChainConstraint, QRVBaseUnknown)
 public:
  // The count points at equal fractions of the chain's length, from its start, each a body of one vertex
  // in the factory, appended to the first list; their images, each at the same fraction of the image of
  // the same edge and projected on the target plane when there is one, to the second. A count below 2
  // gives E_INVALIDARG and nothing.
  virtual HRESULT GetDiscretization(int count, QRVListPtrQRVBody& points,
                                    QRVListPtrQRVBody& images) const = 0;
};

QRV_HANDLE(QRVIMapChainConstraint);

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

  // The anchors of a shell unfold, split into chains. The edges are those of the wire body, each with its
  // image edge and its map (three parallel lists); the image wire body holds the images. A chain is a run
  // of edges that follow each other in a wire of the wire body and whose images follow each other the same
  // way: it breaks where either side does, and a closed wire with no break is one closed chain. For each
  // chain, in the order of the wires, appends: a wire body over its edges and one over their images, both
  // sharing the given cells in the running order with their senses; a geometric object that remembers the
  // edge pairs and their maps, which the caller removes from the factory; and a constraint object
  // (QRVIMapChainConstraint). The shell and target bodies are those of the unfold: a chain edge must be
  // one of the shell's, and image points are projected on the target's plane. E_INVALIDARG, with nothing
  // appended, for a missing wire body, image wire body or shell body, lists of different sizes, or an
  // edge of the wire that is not one of the shell's.
  virtual HRESULT CreateConstraintChains(QRVBody* wire, QRVBody* imageWire, const QRVListPtrQRVCell& edges,
                                         const QRVListPtrQRVCell& imageEdges,
                                         const std::vector<QRVIMapTransformation*>& maps, QRVBody* shell,
                                         QRVBody* target, QRVListPtrQRVBody& wires, QRVListPtrQRVBody& images,
                                         std::vector<QRVGeometry*>& wireObjects,
                                         std::vector<QRVBaseUnknown_var>& constraints) = 0;
};

QRV_HANDLE(QRVIMapFactory);

// The configuration may be null.
QRV_EXPORT QRVIMapFactory_var QRVCreateMapContainer(QRVGeoFactory* factory,
                                                    QRVSoftwareConfiguration* configuration = nullptr);
