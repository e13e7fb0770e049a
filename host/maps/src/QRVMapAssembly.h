// Builds the image domains of a body, domain by domain and in order: shells from the images of their
// faces, split where the images tear apart; wires from the images of their edges, split at each tear;
// lone vertices and solids as they are.
#pragma once

#include <functional>
#include <vector>

#include "QRVMapImages.h"
#include "QRVMapTransformation.h"

// What the assembly asks of the operator that runs it.
struct QRVMapRunContext {
  QRVMapTransformationMode mode = FoldToUnfold;
  std::function<QRVList<QRVIMapTransformation*>(const QRVCell&)> mapsOf;
  // The images of a cell under a foreign map, which the map's own operator makes and the images adopt.
  std::function<std::vector<QRVCell*>(QRVCell&, QRVIMapForeign&)> foreign;
};

class QRVMapAssembly {
 public:
  QRVMapAssembly(const QRVMapRunContext& context, QRVMapImages& images)
      : _context(context), _images(images) {}

  // Adds the image domains of the domain to the result.
  void Map(QRVDomain& domain);

  bool IsRipped() const { return _ripped; }
  // The images on either side of each tear of a wire.
  const QRVList<QRVVertex*>& Before() const { return _before; }
  const QRVList<QRVVertex*>& After() const { return _after; }
  // Each image face with the map that made it.
  struct MadeBy {
    QRVFace* face;
    QRVIMapTransformation* map;
  };
  const std::vector<MadeBy>& FaceMaps() const { return _faceMaps; }

 private:
  struct Image {
    QRVCell* cell;
    int orientation;
  };
  // The images of a cell that no other cell of its domain bounds.
  std::vector<Image> ImagesOf(QRVCell& cell, QRVIMapTransformation& map);
  void MapShell(QRVShell& shell);
  void MapWire(QRVWire& wire);
  void MapVertices(QRVDomain& domain);
  void MapLump(QRVLump& lump);
  // A cell of the domain's boundary with more than one image tore.
  void NoteTears(const QRVDomain& domain);

  const QRVMapRunContext& _context;
  QRVMapImages& _images;
  bool _ripped = false;
  QRVList<QRVVertex*> _before, _after;
  std::vector<MadeBy> _faceMaps;
};
