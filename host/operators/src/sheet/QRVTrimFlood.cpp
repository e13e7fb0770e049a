// Step 5: flood the discarded side. Every near and every far cut edge seeds the face on its discarded
// side, since the two discs of a hole do not touch each other; on a border that face is the side face.
// The flood spreads across every edge that is not part of a fence, through faces of every kind, and
// stays in its lump because lumps share no edges. Reaching a face kept by some cut is the
// inconsistent-sides failure. Disconnecting edges seed nothing and stop nothing.
#include "QRVSheetAssembly.h"
#include "QRVTrimRun.h"

using Use = QRVEdgeUses::Use;

void QRVTrimRun::Flood() {
  const QRVEdgeUses uses(_pieces);
  std::unordered_map<const QRVFace*, const QRVTrimCut*> kept;
  std::vector<std::pair<QRVFace*, const QRVTrimCut*>> seeds;
  const auto keep = [&](QRVFace* face, const QRVTrimCut& cut) { kept.emplace(face, &cut); };

  // Each use of the near edge and of the far edge or its pieces, with the edge it uses; kept from cut to cut.
  std::vector<std::pair<QRVEdge*, Use>> nearUses, farUses;
  for (const QRVTrimCut& cut : _cuts) {
    if (cut.role == QRVTrimCut::Disconnect) continue;
    const EdgeImages& images = _edges.at(cut.shapeEdge);
    const QRVMathDirection direction = KeptDirection(cut, QRVMidPoint(*cut.shapeEdge));
    nearUses.clear();
    farUses.clear();
    for (const Use& use : uses.Of(images.nearEdge)) nearUses.emplace_back(images.nearEdge, use);
    for (QRVEdge* far : images.FarEdges())
      for (const Use& use : uses.Of(far)) farUses.emplace_back(far, use);
    for (const auto* around : {&nearUses, &farUses})
      for (const auto& [edge, use] : *around) {
        // An edge joined across lumps decides only in its own lump.
        if (_lumpOf.at(_solidFaceOfPiece.at(use.face)) != cut.lump) continue;
        if (cut.border) {
          // The side face is the one that both the near and the far edge bound.
          const auto& other = around == &nearUses ? farUses : nearUses;
          const bool side = std::any_of(other.begin(), other.end(),
                                        [face = use.face](const auto& o) { return o.second.face == face; });
          side ? seeds.push_back({use.face, &cut}) : keep(use.face, cut);
          continue;
        }
        const double along = QRVInwards(*use.face, {edge, use.loopSign}) * direction;
        along > 0 ? keep(use.face, cut) : seeds.push_back({use.face, &cut});
      }
  }

  std::vector<QRVFloodSeed> discard;
  discard.reserve(seeds.size());
  for (const auto& [face, cut] : seeds) discard.push_back({face, cut->shapeEdge});
  std::unordered_map<const QRVFace*, QRVCell*> keptBy;
  for (const auto& [face, cut] : kept) keptBy.emplace(face, cut->shapeEdge);
  _discarded = QRVFlood(uses, _fences, discard, keptBy);
}
