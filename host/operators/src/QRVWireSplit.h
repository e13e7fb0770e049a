// Wires cut at points: the cutter's vertices, or the points where a cutting wire or shell meets them. This
// is cell-graph work; the kernel only finds the points.
//
// Each wire becomes a run of segments, the whole edges between cuts and the pieces of the edges that a
// cut crosses, and the cuts divide that run into pieces. A segment keeps its edge's direction, edge curve
// and sign, and its sign in the wire; a new vertex is made once for each cut.
#pragma once

#include <memory>
#include <vector>

#include "QRVBody.h"

class QRVJournalWriter;
class QRVEdge;
class QRVVertex;
class QRVWire;

class QRVWireSplit {
 public:
  QRVWireSplit(QRVGeoFactory& factory, QRVBody& wires, QRVBody& cutter);
  ~QRVWireSplit();

  // False when the cutter meets no wire.
  bool Find();

  // Rule 6 on each cut wire: on an open wire the pieces are kept and dropped in turn, mode 1 keeping what
  // comes after the first cut; on a closed wire the arcs alternate from the cutter's first point, mode 1
  // keeping the arc that runs from it. Wires that the cutter misses are kept whole. Null when nothing is
  // kept.
  QRVBody* KeepSide(short side, const QRVJournalWriter& journal);
  // When the keep list has cells, the pieces that hold one; otherwise all but those that hold a cell of
  // the drop list. A cell at a cut selects nothing; an edge that a cut crosses selects the piece of its
  // middle.
  QRVBody* KeepSelected(const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep,
                        const QRVJournalWriter& journal);
  // Every wire whole, as one domain with its direction and closing vertex, with its edges split at the
  // cuts.
  QRVBody* Disconnect(const QRVJournalWriter& journal, QRVBody* into = nullptr);

  // The cells of the result that an input cell leads to: itself, its pieces, or the vertex of a cut for a
  // cutter's cell.
  std::vector<QRVCell*> ImagesOf(const QRVCell& cell) const;

  struct State;

 private:
  std::unique_ptr<State> _state;
};
