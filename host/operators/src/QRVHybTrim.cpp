// The trim of a shell by a tool. Shell and tool are imprinted together along their intersection, so that
// the trimmed shell and its cap share the cut edges. The trace runs along N(tool) x N(shell): on the shell
// its left is the side of the tool's normal, and on the tool its left is behind the shell's normal, where
// the cap is.
#include "QRVFace.h"
#include "QRVHybSplit.h"
#include "QRVShellSplit.h"
#include "QRVSplitSupport.h"

namespace {
// One body that shares the shells of the shell and of the tool.
QRVBody* Together(QRVGeoFactory& factory, const QRVBody& shell, const QRVBody& tool) {
  QRVBody* together = factory.CreateBody();
  for (const QRVBody* body : {&shell, &tool})
    for (QRVDomain* domain : body->GetDomains())
      if (domain->GetDimension() == 2) together->AddDomain(*domain);
  return together;
}

// The sign that turns a region of the cap to match the shell across one of their common cut edges: the two
// faces must lie on opposite sides of it.
short MatchingTurn(const QRVShellGraph& graph, const QRVImprint& imprint, int capRegion,
                   const std::vector<bool>& onShell) {
  for (const QRVCutEdge& cut : imprint.GetCutEdges()) {
    const std::vector<QRVShellGraph::Side>& sides = graph.FacesBeside(*cut.edge);
    const QRVShellGraph::Side *cap = nullptr, *kept = nullptr;
    for (const QRVShellGraph::Side& side : sides) {
      const int region = graph.RegionOf(*side.face);
      if (region == capRegion) cap = &side;
      if (region >= 0 && onShell[region]) kept = &side;
    }
    if (cap && kept)
      return static_cast<short>(-kept->loopSign * kept->shellSign * cap->loopSign * cap->shellSign);
  }
  return 1;
}
}  // namespace

QRVHybTrim::QRVHybTrim(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shell, QRVBody* tool,
                       int mode, int extrapolation)
    : QRVHybBoolean(factory, topData, shell, tool, mode, extrapolation) {}

int QRVHybTrim::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  if (!QRVSplit::HasShells(*_body)) QRV_SPLIT_FAIL(NoShell);
  if (!QRVSplit::HasShells(*_cutter)) QRV_SPLIT_FAIL(NoToolFace);
  const short side = QRVSplit::SideOfMode(_mode);
  QRVGeoFactory& factory = *GetFactory();
  QRVBody* both = Together(factory, *_body, *_cutter);
  QRVCutter trace;
  {
    const QRVScratchIntersection meeting(factory, *_body, *_cutter);
    if (meeting.Get()) trace = QRVSplitCutter::TraceOf(*meeting.Get(), *_cutter);
  }
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = nullptr;
  QRVShellSplit split(factory, *both, std::move(trace), _extrapolation == 1);
  if (split.Imprint()) {
    const QRVShellGraph& graph = split.GetGraph();
    const QRVImprint& imprint = split.GetImprint();
    auto ofShell = [&](const QRVFace& face) {
      const QRVCell* source = imprint.GetSource(face);
      return _body->Contains(source ? source : static_cast<const QRVCell*>(&face)) != 0;
    };
    // Shells that the tool misses are kept whole; the tool's are not part of the result.
    std::vector<bool> onShell(split.GetRegionCount(), false);
    for (const QRVShellImage& image : imprint.GetShells())
      if (!image.touched)
        onShell[split.RegionOf(*image.faces.front().face)] = ofShell(*image.faces.front().face);
    std::vector<bool> chosen = onShell;
    for (int region = 0; region < graph.GetRegionCount(); ++region) {
      const bool inShell = ofShell(*graph.FacesOf(region).front().face);
      const int own = graph.SideOf(region);
      onShell[region] = inShell && (own == side || own == 2);
      chosen[region] = onShell[region] || (!inShell && own == 1);
    }
    for (int region = 0; region < graph.GetRegionCount(); ++region)
      if (chosen[region] && !onShell[region])
        split.TurnRegion(region, MatchingTurn(graph, imprint, region, onShell));
    result = split.Assemble(chosen, QRVShellSplit::Domains::Joined, journal);
  }
  factory.Remove(both);
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVHybTrim* QRVCreateTopTrimShell(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell, QRVBody* tool,
                                  int mode, int extrapolation) {
  return new QRVHybTrim(factory, topData, shell, tool, mode, extrapolation);
}
