// Step 7: sew. The faces already share their edges, so nothing is searched for: each connected set of
// kept and new faces becomes a lump, in the position of the first lump it comes from, and a shell that
// is attached to nothing comes last. Untouched lumps are shared. Every edge of a new lump must bound two
// of its faces, which run through it in opposite directions. The faces the cut made must then be faces
// the kernel can make and pass its analyser: a cut that comes out sewn but unsound fails rather than hand
// back a body that the checker refuses.
#include <unordered_set>

#include "QRVSheetAssembly.h"
#include "QRVSheetErrors.h"
#include "QRVTopologyChecks.h"
#include "QRVTrimRun.h"

namespace {

// Whether two edges of the face's loops start at one vertex.
bool QRVMeetsItselfAtAVertex(const QRVFace& face) {
  std::unordered_set<const QRVVertex*> starts;
  for (int position = 1; position <= face.GetLoopCount(); ++position) {
    const QRVLoop& loop = *face.GetLoop(position);
    for (int edge = 1; edge <= loop.GetCellCount(); ++edge) {
      short sign = 1;
      const auto* cell = static_cast<const QRVEdge*>(loop.GetCell(edge, &sign));
      if (!starts.insert(cell->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End)).second) return true;
    }
  }
  return false;
}

// Whether each edge of the face's loops has its p-curve on the face's surface, without which the kernel
// cannot make the face.
bool QRVHasItsPCurves(const QRVFace& face) {
  QRVSurface& surface = *face.GetSurface();
  for (const QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      if (!loop->GetEdge(position)->GetPCurve(surface)) return false;
  return true;
}

}  // namespace

void QRVTrimRun::CollectKept() {
  for (const QRVSignedFace& piece : _pieces)
    if (!_discarded.count(piece.face)) {
      _kept.push_back(piece);
      _keptLump[piece.face] = _lumpOf.at(_solidFaceOfPiece.at(piece.face));
    }
  for (QRVFace* face : _newFaces) {
    _kept.push_back({face, 1});
    _keptLump[face] = nullptr;
  }
}

QRVBody* QRVTrimRun::Sew() {
  std::vector<QRVDomain*> origin;  // the solid's lump of each face, null for new faces
  for (const QRVSignedFace& face : _kept) origin.push_back(_keptLump.at(face.face));
  QRVCheckClosed(_kept);
  QRVAssembleLumps(*_result, *_settings.solid, _touchedLumps, _kept, origin);
  // The faces the cut built (walls, sides, merges) and those it told the sides of must be ones the kernel
  // can make.
  for (const QRVSignedFace& face : _kept)
    if (_origins.count(face.face) && !QRVHasItsPCurves(*face.face))
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, face.face);
  // A loop that comes back to one of the face's vertices, as a hole's edge that touches the border, can
  // leave a face that the kernel refuses in the sense its shell gives it; only such faces are checked,
  // so that a sheet with many holes is not analysed whole at each cut.
  std::unordered_set<const QRVCell*> pinched;
  for (const QRVSignedFace& face : _kept)
    if (QRVMeetsItselfAtAVertex(*face.face)) pinched.insert(face.face);
  if (!pinched.empty())
    for (QRVDomain* lump : _result->GetDomains())
      if (lump->GetDimension() == 3 &&
          !QRVAreValidFaces(*lump, [&pinched](const QRVCell& face) { return pinched.count(&face) > 0; }))
        QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, lump);
  return _result;
}
