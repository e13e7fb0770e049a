// The shells of a body imprinted by a cutter and divided into regions, from which each operator of the
// family chooses: a split keeps the regions on one side of every cut, or those that hold selected cells;
// a disconnection keeps them all.
//
// Regions are counted over the whole body: first those of the shells that the cutter touched, as the
// shell graph counts them, then one for each untouched shell, in its order.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "QRVImprint.h"
#include "QRVShellGraph.h"
#include "QRVSplitCutter.h"

class QRVJournalWriter;

class QRVShellSplit {
 public:
  // The result body is made now, and removed again when the split gives nothing.
  QRVShellSplit(QRVGeoFactory& factory, const QRVBody& shells, QRVCutter cutter, bool extend);
  ~QRVShellSplit();

  // False when the cutter touches no shell.
  bool Imprint();
  const QRVImprint& GetImprint() const { return *_imprint; }
  const QRVShellGraph& GetGraph() const { return *_graph; }

  int GetRegionCount() const;
  int RegionOf(const QRVFace& face) const;
  // The region that an input vertex or edge selects: an edge that a cut crosses selects the region of its
  // middle, and a cell that lies on a cut selects none (-1).
  int RegionSelectedBy(const QRVCell& cell) const;

  // The regions on that side (1 left, -1 right) of every cut that borders them, and those that no cut
  // borders.
  std::vector<bool> OnSide(short side) const;
  // When the keep list has cells, the regions that hold one; otherwise all but those that hold a cell of
  // the drop list.
  std::vector<bool> Selected(const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep) const;

  // ByConnection and Joined group the faces that share an edge, within each shell or across them all.
  enum class Domains { ByConnection, OnePerShell, OnePerRegion, Joined };
  // Multiplies the signs of a region's faces in the result, to turn a region over; 1 by default.
  void TurnRegion(int region, short sign);
  // The body of the chosen regions, with its journal; null when none is chosen. With OnePerRegion, the
  // regions come in separate bodies: the first is the result, the others follow in `more`.
  QRVBody* Assemble(const std::vector<bool>& chosen, Domains domains, const QRVJournalWriter& journal,
                    bool reportVertices = false, std::vector<QRVBody*>* more = nullptr);

  // After Assemble, the cells of the result that a cell of the shells or of the cutter leads to: itself,
  // its pieces, the new edge along it, or the cut edges and vertices that the cutter's cell made.
  std::vector<QRVCell*> ImagesOf(const QRVCell& cell) const;

 private:
  struct Assembly;
  QRVGeoFactory& _factory;
  const QRVBody& _shells;
  QRVBody* _result;
  std::unique_ptr<QRVImprint> _imprint;
  std::unique_ptr<QRVShellGraph> _graph;
  std::vector<int> _untouched;               // region of each shell, or -1 when touched
  std::unordered_set<const QRVCell*> _kept;  // every cell of the result
  std::unordered_map<int, short> _turned;
};
