/*
 * Imprints the cutter on the shells, numbers the regions that result, and builds a body from the
 * chosen ones. Imprint must run first, since the region queries and Assemble read the graph that
 * it makes. A caller then turns a side or lists of cells into one flag per region and hands the
 * flags to Assemble, which groups the faces into shells, writes the journal and discards what is
 * left over. Only after that does ImagesOf find anything, because it reads the set of kept cells
 * that Assemble fills.
 */
#include "QRVShellSplit.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVPartition.h"
#include "QRVSplitJournal.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

QRVShellSplit::QRVShellSplit(QRVGeoFactory& factory, const QRVBody& shells, QRVCutter cutter, bool extend)
    : _factory(factory), _shells(shells), _result(factory.CreateBody()) {
  // The imprint is given the result body, so that body has to be created before it.
  _imprint = std::make_unique<QRVImprint>(*_result, shells, std::move(cutter.pieces),
                                          std::move(cutter.points), extend);
}

// A result that was never handed out takes all that the imprint made with it.
QRVShellSplit::~QRVShellSplit() {
  // Assemble clears _result when it hands the body out, and from then on nothing is removed here.
  if (!_result) return;
  _imprint->RemoveUnused({});
  _factory.Remove(_result);
}

bool QRVShellSplit::Imprint() {
  // The graph doubles as the mark that the imprint has run, so a second call only repeats the
  // answer.
  if (_graph) return _imprint->IsTouched();
  QRV_KERNEL(_imprint->Run());
  _graph = std::make_unique<QRVShellGraph>(*_imprint);
  // Untouched shells are numbered on from the graph's regions. With 3 regions in the graph and
  // shells touched, untouched, touched, untouched, the list becomes -1, 3, -1, 4.
  int region = _graph->GetRegionCount();
  for (const QRVShellImage& image : _imprint->GetShells())
    _untouched.push_back(image.touched ? -1 : region++);
  return _imprint->IsTouched();
}

int QRVShellSplit::GetRegionCount() const {
  return _graph->GetRegionCount() +
         static_cast<int>(std::count_if(_untouched.begin(), _untouched.end(), [](int r) { return r >= 0; }));
}

int QRVShellSplit::RegionOf(const QRVFace& face) const {
  // The graph knows the faces of touched shells only; a face of an untouched shell is found by
  // searching the shells, and any other face gives -1.
  if (const int region = _graph->RegionOf(face); region >= 0) return region;
  const std::vector<QRVShellImage>& shells = _imprint->GetShells();
  for (int i = 0; i < static_cast<int>(shells.size()); ++i)
    if (!shells[i].touched && shells[i].shell->Contains(&face)) return _untouched[i];
  return -1;
}

int QRVShellSplit::RegionSelectedBy(const QRVCell& cell) const {
  const QRVImprint& imprint = *_imprint;
  auto regionBeside = [&](const QRVEdge& edge) {
    if (imprint.FindCut(edge)) return -1;
    const auto& beside = _graph->FacesBeside(edge);
    // One face is enough: all faces beside an edge that is not a cut were joined into the same
    // region.
    return beside.empty() ? -1 : RegionOf(*beside.front().face);
  };
  // A face is looked up as it stands. Its successors are not searched, so one that is in no
  // touched image and no untouched shell selects nothing.
  if (cell.GetDimension() == 2) return RegionOf(static_cast<const QRVFace&>(cell));
  if (cell.GetDimension() == 1) {
    const auto& edge = static_cast<const QRVEdge&>(cell);
    const std::vector<QRVCell*>& pieces = imprint.GetSuccessors(edge);
    // The edge itself is still in the imprinted shells, so no piece has to be chosen.
    if (!_graph->FacesBeside(edge).empty()) return regionBeside(edge);
    if (pieces.empty()) {
      // Untouched by the cut and outside the touched shells, or replaced by cuts.
      for (const QRVCellAbove& above : edge.GetCellsAbove(&_shells))
        if (const int region = RegionOf(static_cast<const QRVFace&>(*above.cell)); region >= 0) return region;
      return -1;
    }
    // The piece that holds the middle of the edge, by its parameter on the shared edge curve.
    const double middle = QRVSplit::MiddleOf(edge.GetParamRange());
    for (const QRVCell* piece : pieces)
      if (const auto& own = static_cast<const QRVEdge&>(*piece); QRVSplit::Holds(own.GetParamRange(), middle))
        return regionBeside(own);
    return -1;
  }
  if (cell.GetDimension() == 0) {
    const auto& vertex = static_cast<const QRVVertex&>(cell);
    const std::vector<QRVEdge*>& edges = _graph->EdgesAt(vertex);
    if (edges.empty()) {
      // The vertex is not in a touched shell, so the cells above it in the input are asked in
      // turn, and the first that selects a region decides.
      for (const QRVCellAbove& above : vertex.GetCellsAbove(&_shells))
        if (const int region = RegionSelectedBy(*above.cell); region >= 0) return region;
      return -1;
    }
    // Regions meet at a cut, so a vertex where one ends cannot stand for a single region.
    if (std::any_of(edges.begin(), edges.end(), [&](const QRVEdge* edge) { return imprint.FindCut(*edge); }))
      return -1;
    return regionBeside(*edges.front());
  }
  return -1;
}

std::vector<bool> QRVShellSplit::OnSide(short side) const {
  // Starting from true keeps the untouched shells, whose numbers lie past the loop below; a caller
  // that knows better overwrites their flags.
  std::vector<bool> chosen(GetRegionCount(), true);
  for (int region = 0; region < _graph->GetRegionCount(); ++region) {
    const int own = _graph->SideOf(region);
    // A region whose cuts disagree has side 0 and is dropped for side 1 and for side -1 alike.
    chosen[region] = own == side || own == 2;
  }
  return chosen;
}

std::vector<bool> QRVShellSplit::Selected(const QRVListPtrQRVCell& drop,
                                          const QRVListPtrQRVCell& keep) const {
  // Null cells and cells that select no region are passed over.
  auto regionsOf = [&](const QRVListPtrQRVCell& cells) {
    std::vector<bool> regions(GetRegionCount(), false);
    for (const QRVCell* cell : cells)
      if (const int region = cell ? RegionSelectedBy(*cell) : -1; region >= 0) regions[region] = true;
    return regions;
  };
  const std::vector<bool> kept = regionsOf(keep);
  // What counts is whether a keep cell selected a region: a keep list whose cells all lie on cuts
  // falls through to the drop list.
  if (std::find(kept.begin(), kept.end(), true) != kept.end()) return kept;
  std::vector<bool> chosen = regionsOf(drop);
  // With 3 regions and a drop cell in region 1, the flags 0, 1, 0 become 1, 0, 1. If nothing is
  // dropped, all regions are chosen.
  chosen.flip();
  return chosen;
}

// The faces of the chosen regions, grouped into domains, and every cell they hold.
struct QRVShellSplit::Assembly {
  QRVShellSplit& split;
  const std::vector<bool>& chosen;
  std::unordered_set<const QRVCell*> kept;
  // Touched shells, and untouched ones that are dropped; an untouched shell that stays is not
  // reported.
  std::vector<const QRVShell*> reported;

  // Groups the faces that share an edge, in their order.
  std::vector<std::vector<QRVSignedFace>> Connected(const std::vector<QRVSignedFace>& faces) const {
    std::unordered_map<const QRVFace*, int> rank;
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) rank[faces[i].face] = i;
    QRVPartition parts(static_cast<int>(faces.size()));
    // Cuts join here too, unlike in the graph's regions: two chosen regions that meet at a cut
    // edge end up in one group. Neighbours outside the list have no rank and are ignored.
    for (const QRVSignedFace& face : faces)
      for (QRVCell* edge : face.face->GetAllCells(1))
        for (const QRVShellGraph::Side& side : split._graph->FacesBeside(static_cast<QRVEdge&>(*edge)))
          if (const auto other = rank.find(side.face); other != rank.end())
            parts.Join(rank.at(face.face), other->second);
    std::vector<std::vector<QRVSignedFace>> groups;
    for (const std::vector<int>& part : parts.Parts()) {
      std::vector<QRVSignedFace>& group = groups.emplace_back();
      for (const int i : part) group.push_back(faces[i]);
    }
    return groups;
  }

  QRVShell* ShellOf(const std::vector<QRVSignedFace>& faces) {
    QRVShell* shell = split._result->CreateShell();
    for (const auto& [face, sign] : faces) {
      shell->AddCell(*face, sign);
      // The kept set decides what survives RemoveUnused, so each face goes in together with its
      // own cells.
      kept.insert(face);
      for (QRVCell* cell : face->GetAllCells(-1)) kept.insert(cell);
    }
    return shell;
  }
};

// The flags need one entry for each region. On success the body passes to the caller and the split
// has none left, so this can succeed only once. When nothing is chosen, the body stays with the
// split and the destructor removes it.
QRVBody* QRVShellSplit::Assemble(const std::vector<bool>& chosen, Domains domains,
                                 const QRVJournalWriter& journal, bool reportVertices,
                                 std::vector<QRVBody*>* more) {
  Assembly assembly{*this, chosen, {}, {}};
  std::vector<std::pair<int, QRVShell*>> made;  // with the region of their first face
  std::vector<QRVSignedFace> joined;
  const std::vector<QRVShellImage>& shells = _imprint->GetShells();
  for (int i = 0; i < static_cast<int>(shells.size()); ++i) {
    const QRVShellImage& image = shells[i];
    if (!image.touched) {
      // A chosen untouched shell goes into the result as it is, without a new shell.
      if (chosen[_untouched[i]])
        made.emplace_back(_untouched[i], image.shell);
      else
        assembly.reported.push_back(image.shell);
      continue;
    }
    assembly.reported.push_back(image.shell);
    std::vector<QRVSignedFace> faces;
    for (const auto& [face, sign] : image.faces)
      if (const int region = RegionOf(*face); chosen[region]) {
        // The turn multiplies the sign in the shell: a face of sign -1 in a region turned by -1
        // gets sign 1.
        const auto turned = _turned.find(region);
        faces.push_back({face, static_cast<short>(turned == _turned.end() ? sign : sign * turned->second)});
      }
    if (faces.empty()) continue;
    // Groups may reach across shells, so the faces are gathered here and grouped after the loop.
    if (domains == Domains::Joined) {
      joined.insert(joined.end(), faces.begin(), faces.end());
      continue;
    }
    if (domains == Domains::OnePerShell) {
      made.emplace_back(RegionOf(*faces.front().face), assembly.ShellOf(faces));
      continue;
    }
    std::vector<std::vector<QRVSignedFace>> groups;
    if (domains == Domains::ByConnection) groups = assembly.Connected(faces);
    if (domains == Domains::OnePerRegion) {
      // The ordered map gives the groups of a shell in the order of their region numbers.
      std::map<int, std::vector<QRVSignedFace>> byRegion;
      for (const QRVSignedFace& face : faces) byRegion[RegionOf(*face.face)].push_back(face);
      for (auto& [region, group] : byRegion) groups.push_back(std::move(group));
    }
    for (const auto& group : groups)
      made.emplace_back(RegionOf(*group.front().face), assembly.ShellOf(group));
  }
  for (const auto& group : assembly.Connected(joined))
    made.emplace_back(RegionOf(*group.front().face), assembly.ShellOf(group));
  if (made.empty()) return nullptr;

  // The journal is written while the unused cells still exist, and the kept set is moved away only
  // after both calls have read it.
  QRVSplitJournal{*_imprint, assembly.kept, reportVertices}.Write(journal, assembly.reported);
  _imprint->RemoveUnused(assembly.kept);
  _kept = std::move(assembly.kept);
  // Reused shells never went through ShellOf, so their cells are added here; without this,
  // ImagesOf would miss them.
  for (const auto& [region, shell] : made)
    for (QRVCell* cell : shell->GetAllCells(-1)) _kept.insert(cell);
  QRVBody* result = std::exchange(_result, nullptr);
  if (domains != Domains::OnePerRegion) {
    for (const auto& [region, shell] : made) result->AddDomain(*shell);
    return result;
  }
  // One body per region, in the order of the regions.
  std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QRVBody* current = nullptr;
  int currentRegion = -1;
  for (const auto& [region, shell] : made) {
    if (!current || region != currentRegion) {
      // The first region takes the body made in the constructor; each later region gets a new one.
      current = current ? _factory.CreateBody() : result;
      currentRegion = region;
      if (current != result && more) more->push_back(current);
    }
    current->AddDomain(*shell);
  }
  return result;
}

// Has to be called before Assemble, which reads the sign. A second call for the same region
// replaces the first sign and does not multiply it.
void QRVShellSplit::TurnRegion(int region, short sign) { _turned[region] = sign; }

std::vector<QRVCell*> QRVShellSplit::ImagesOf(const QRVCell& cell) const {
  auto* self = const_cast<QRVCell*>(&cell);
  // A cell that survived is its own and only image, so its pieces and cuts are not searched.
  if (_kept.contains(&cell)) return {self};
  std::vector<QRVCell*> images;
  for (QRVCell* piece : _imprint->GetSuccessors(cell))
    if (_kept.contains(piece)) images.push_back(piece);
  // Being crossed counts only for an edge, where the cut runs along it; a face that a cut crosses
  // does not have that cut as an image.
  for (const QRVCutEdge& cut : _imprint->GetCutEdges())
    if ((cut.crossed == &cell && cell.GetDimension() == 1) || cut.cutter == &cell)
      if (_kept.contains(cut.edge)) images.push_back(cut.edge);
  for (const QRVCutVertex& vertex : _imprint->GetCutVertices())
    if (vertex.cutter == &cell && _kept.contains(vertex.vertex)) images.push_back(vertex.vertex);
  // A vertex of the cutter between two of its edges, inside a face, splits nothing: its image is the
  // end at the same place of a cut edge that one of its edges made. A cutter edge that crosses faces
  // makes several cut edges, and only the ones that reach the vertex have an end there.
  if (images.empty() && cell.GetDimension() == 0) {
    const QRVMathPoint& point = static_cast<const QRVVertex&>(cell).GetMathPoint();
    const double resolution = _factory.GetTolerance().GetResolution();
    for (const QRVCutEdge& cut : _imprint->GetCutEdges()) {
      // Cuts whose cutter is not an edge, or is an edge that does not end at this vertex, are
      // skipped.
      const auto* cutter = dynamic_cast<const QRVEdge*>(cut.cutter);
      if (!cutter || !_kept.contains(cut.edge) ||
          (cutter->GetVertex(QRVEdge::Start) != &cell && cutter->GetVertex(QRVEdge::End) != &cell))
        continue;
      QRVVertex* nearest = nullptr;
      // Starting at the resolution rejects ends that are farther away. With a resolution of 0.001
      // and ends at distances 0.0004 and 5, the first is taken; with both at 2, none is.
      double least = resolution;
      for (const auto end : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* candidate = cut.edge->GetVertex(end); candidate) {
          const double distance = candidate->GetMathPoint().DistanceTo(point);
          if (distance <= least) nearest = candidate, least = distance;
        }
      // Two cut edges that meet at the vertex can share their end, which is listed once.
      if (nearest && std::find(images.begin(), images.end(), nearest) == images.end())
        images.push_back(nearest);
    }
  }
  return images;
}
