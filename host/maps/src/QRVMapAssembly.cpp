/*
 * Turns each domain of a source body into image domains of the result, choosing the path for
 * shells, wires, solids or lone vertices by the domain's type. Each path asks the context for a
 * cell's maps, gets the images made, and collects them into new domains; shells and wires group
 * them by the edges or vertices they share. Images count as joined when they hold the same cell
 * pointer, not when they merely lie together. Tears and the record of which map made which face
 * pile up over successive Map calls.
 */
#include "QRVMapAssembly.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "QRVDomain.h"
#include "QRVMapTransformationImpl.h"
#include "QRVVolume.h"

namespace {
// Sets of image faces that share edges.
class Groups {
 public:
  explicit Groups(int size) : _parent(size) { std::iota(_parent.begin(), _parent.end(), 0); }
  int Find(int i) { return _parent[i] == i ? i : _parent[i] = Find(_parent[i]); }
  // Hangs the root of b under the root of a, so joining two members of one group changes nothing.
  void Join(int a, int b) { _parent[Find(b)] = Find(a); }

 private:
  std::vector<int> _parent;
};

struct SignedCell {
  QRVCell* cell;
  short sign;
};

// The vertex at which a signed edge starts and ends as its wire runs.
QRVVertex* RunningStart(const QRVEdge& edge, short sign) {
  return edge.GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End);
}
QRVVertex* RunningEnd(const QRVEdge& edge, short sign) {
  return edge.GetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start);
}
}  // namespace

std::vector<QRVMapAssembly::Image> QRVMapAssembly::ImagesOf(QRVCell& cell, QRVIMapTransformation& map) {
  if (auto* foreign = dynamic_cast<QRVIMapForeign*>(&map)) {
    std::vector<Image> images;
    for (QRVCell* image : _context.foreign(cell, *foreign)) images.push_back({image, 1});
    return images;
  }
  // The cast is to a reference, so a map that is neither foreign nor analytic throws std::bad_cast
  // here.
  const auto& analytic = dynamic_cast<const QRVMapTransformationImpl&>(map);
  const auto carrier = analytic.MakeCarrier(_context.mode, cell);
  QRVCell* image = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(&cell))
    image = _images.Face(*face, *carrier);
  else if (auto* edge = dynamic_cast<QRVEdge*>(&cell))
    image = _images.Edge(*edge, *carrier);
  else if (auto* vertex = dynamic_cast<QRVVertex*>(&cell))
    image = _images.Vertex(*vertex, *carrier);
  if (!image) return {};
  return {{image, carrier->Orientation()}};
}

void QRVMapAssembly::Map(QRVDomain& domain) {
  if (auto* shell = dynamic_cast<QRVShell*>(&domain))
    MapShell(*shell);
  else if (auto* wire = dynamic_cast<QRVWire*>(&domain))
    MapWire(*wire);
  else if (auto* lump = dynamic_cast<QRVLump*>(&domain))
    MapLump(*lump);
  else
    MapVertices(domain);
  // This has to follow the mapping, since it counts the images that the mapping has just made.
  NoteTears(domain);
}

void QRVMapAssembly::MapShell(QRVShell& shell) {
  std::vector<SignedCell> faces;
  for (int position = 1; position <= shell.GetCellCount(); ++position) {
    short o;
    QRVCell* face = shell.GetCell(position, &o);
    for (QRVIMapTransformation* map : _context.mapsOf(*face))
      for (const auto& [image, orientation] : ImagesOf(*face, *map)) {
        // An image reached twice, through two maps or two source faces, enters the shell once,
        // with the sign and map that reached it first.
        if (std::any_of(faces.begin(), faces.end(),
                        [image = image](const SignedCell& known) { return known.cell == image; }))
          continue;
        // The signs multiply: a face used with -1 and mapped by a reflection, also -1, comes out
        // with 1.
        faces.push_back({image, static_cast<short>(o * orientation)});
        _faceMaps.push_back({static_cast<QRVFace*>(image), map});
      }
  }
  // Grouping waits until all images are known, because a late face can link two earlier ones. The
  // first face seen with an edge stands for it and later ones join that face: if faces 0 and 1
  // share no edge but face 2 shares one with each, all three end in one group.
  Groups groups(static_cast<int>(faces.size()));
  std::unordered_map<const QRVCell*, int> firstFaceOfEdge;
  for (int i = 0; i < static_cast<int>(faces.size()); ++i)
    for (QRVCell* edge : faces[i].cell->GetAllCells(1))
      if (const auto [known, added] = firstFaceOfEdge.emplace(edge, i); !added) groups.Join(known->second, i);
  std::unordered_map<int, QRVShell*> shells;
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
    // The reference goes into the map, so the shell made below is stored for the rest of the
    // group. Shells thus reach the result in the order of their first faces.
    QRVShell*& image = shells[groups.Find(i)];
    if (!image) {
      image = _images.Result().CreateShell();
      _images.Result().AddDomain(*image);
    }
    image->AddCell(*faces[i].cell, faces[i].sign);
  }
}

// Consecutive images that meet stay in one wire; a wire that tears goes on as a new one, and the images
// on both sides of the tear are listed. A gap left by an edge without an image is no listed tear.
void QRVMapAssembly::MapWire(QRVWire& wire) {
  std::vector<std::vector<SignedCell>> pieces;
  QRVVertex* end = nullptr;
  // Set by an edge without a map and cleared by the next image; while it is set, a break still
  // counts as ripped but its two vertices are not listed.
  bool gap = false;
  for (int position = 1; position <= wire.GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = wire.GetEdge(position, &sign);
    const QRVList<QRVIMapTransformation*> maps = _context.mapsOf(*edge);
    if (maps.IsEmpty()) gap = _ripped = true;
    for (QRVIMapTransformation* map : maps)
      for (const auto& image : ImagesOf(*edge, *map)) {
        const auto* imageEdge = static_cast<QRVEdge*>(image.cell);
        QRVVertex* start = RunningStart(*imageEdge, sign);
        if (pieces.empty() || start != end) {
          if (!pieces.empty() && !gap) {
            _ripped = true;
            _before.Append(end);
            _after.Append(start);
          }
          pieces.emplace_back();
        }
        pieces.back().push_back({image.cell, sign});
        end = RunningEnd(*imageEdge, sign);
        gap = false;
      }
  }
  // A closed wire torn elsewhere goes round through its start.
  if (wire.IsClosed() && pieces.size() > 1 && !gap) {
    const auto& first = pieces.front().front();
    if (RunningStart(static_cast<const QRVEdge&>(*first.cell), first.sign) == end) {
      // With edges 1 to 4 torn between 2 and 3, the pieces are {1, 2} and {3, 4}; edge 4 meets
      // edge 1, so the result is the single wire 3, 4, 1, 2.
      pieces.back().insert(pieces.back().end(), pieces.front().begin(), pieces.front().end());
      pieces.erase(pieces.begin());
    } else {
      _ripped = true;
      _before.Append(end);
      _after.Append(RunningStart(static_cast<const QRVEdge&>(*first.cell), first.sign));
    }
  }
  for (const auto& piece : pieces) {
    QRVWire* image = _images.Result().CreateWire();
    for (const auto& [edge, sign] : piece) image->AddCell(*edge, sign);
    _images.Result().AddDomain(*image);
  }
}

void QRVMapAssembly::MapVertices(QRVDomain& domain) {
  for (QRVCell* vertex : domain.GetCells())
    for (QRVIMapTransformation* map : _context.mapsOf(*vertex))
      for (const auto& image : ImagesOf(*vertex, *map)) {
        QRVDomain* lone = _images.Result().CreateDomain(0);
        lone->AddCell(*image.cell);
        _images.Result().AddDomain(*lone);
      }
}

// A solid moves as a whole, under the maps of its volume or else of its first face.
void QRVMapAssembly::MapLump(QRVLump& lump) {
  QRVLump* image = nullptr;
  for (QRVCell* cell : lump.GetCells()) {
    auto& volume = static_cast<QRVVolume&>(*cell);
    QRVList<QRVIMapTransformation*> maps = _context.mapsOf(volume);
    // Lists count from 1. The fallback reads the first face of the first shell, hence the two
    // checks that both exist.
    if (maps.IsEmpty() && !volume.GetShells().IsEmpty() && volume.GetShells()[1]->GetCellCount())
      maps = _context.mapsOf(*volume.GetShells()[1]->GetCell(1));
    for (QRVIMapTransformation* map : maps) {
      const auto* analytic = dynamic_cast<const QRVMapTransformationImpl*>(map);
      if (!analytic) continue;
      // One carrier serves the whole volume, so its faces all move alike, whereas MapShell gets a
      // carrier for each face.
      const auto carrier = analytic->MakeCarrier(_context.mode, volume);
      QRVVolume* moved = _images.Result().CreateVolume();
      for (QRVShell* shell : volume.GetShells()) {
        QRVShell* movedShell = _images.Result().CreateShell();
        for (int position = 1; position <= shell->GetCellCount(); ++position) {
          short o;
          auto* face = static_cast<QRVFace*>(shell->GetCell(position, &o));
          if (QRVFace* faceImage = _images.Face(*face, *carrier)) {
            movedShell->AddCell(*faceImage, static_cast<short>(o * carrier->Orientation()));
            _faceMaps.push_back({faceImage, map});
          }
        }
        moved->AddShell(*movedShell);
      }
      if (!image) {
        // The lump is made with the first moved volume, so a lump that no analytic map moves adds
        // no domain, and several volumes or maps share one lump.
        image = _images.Result().CreateLump();
        _images.Result().AddDomain(*image);
      }
      image->AddCell(*moved, 1);
    }
  }
}

void QRVMapAssembly::NoteTears(const QRVDomain& domain) {
  // A cell of the domain's own dimension may have several images just because several maps apply
  // to it, so only lower cells are tested, such as an edge of a shell that came apart into two.
  for (QRVCell* cell : domain.GetAllCells(-1))
    if (cell->GetDimension() < domain.GetDimension() && _images.ImagesOf(*cell).size() > 1) _ripped = true;
}
