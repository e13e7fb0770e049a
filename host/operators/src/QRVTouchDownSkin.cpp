// Free edges on a support. Each border of the shell is walked in its chain order; an edge touches down when
// its whole stretch lies on cells of the support, and consecutive touching edges make one wire. A border that
// touches all the way round stays one closed wire.
#include "QRVOperatorKit.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include "QRVFreeBorders.h"
#include "QRVTopAssemble.h"

QRVTouchDownSkin::QRVTouchDownSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                   QRVBody* support)
    : QRVTopOperator(factory, topData), _shell(shell), _support(support) {}

int QRVTouchDownSkin::RunOperator() {
  QRV_REQUIRE_BODY(_shell);
  QRV_REQUIRE_BODY(_support);
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_support);
  QRVBody* result = GetFactory()->CreateBody();
  for (const auto& chain : QRVChainBorders(QRVFreeBorderEdges(*_shell))) {
    std::vector<bool> down;
    for (const QRVBorderEdge& border : chain) {
      QRVEdge& edge = *border.edge;
      const QRVCrvLimits range = edge.GetParamRange();
      const std::vector<QRVCell*> carriers = QRVStretchCarriers(
          edge.GetEdgeCurve()->GetCurve()->Kernel().curve, range.GetLow(), range.GetHigh(), faces);
      down.push_back(!carriers.empty());
      if (carriers.empty()) continue;
      QRVResultBuilder::Link(edge, carriers);
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        QRVResultBuilder::Link(*edge.GetVertex(side), QRVLowestCarriers(edge.GetPointAt(side), faces));
    }
    // A run that goes round the end of the chain begins after the first edge that stays up.
    const std::size_t n = chain.size();
    std::size_t first = 0;
    while (first < n && down[first]) ++first;
    const bool whole = first == n;
    if (whole) first = 0;
    std::vector<QRVSignedEdge> run;
    for (std::size_t k = 0; k <= n; ++k) {
      const std::size_t i = (first + k) % n;
      if (k < n && down[i]) {
        run.push_back({chain[i].edge, chain[i].sign});
        continue;
      }
      if (!run.empty()) result->AddDomain(*QRVCellBuild::Wire(*result, run));
      run.clear();
    }
  }
  SetResult(result->GetDomainCount() ? result : nullptr);
  return 0;
}

QRVTouchDownSkin* QRVCreateTouchDownSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                         QRVBody* support) {
  return new QRVTouchDownSkin(factory, topData, shell, support);
}
