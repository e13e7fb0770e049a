// Step 7: sew. The faces already share their edges, so nothing is searched for: each connected set of
// kept and new faces becomes a lump, in the position of the first lump it comes from, and a shell that
// is attached to nothing comes last. Untouched lumps are shared. Every edge of a new lump must bound two
// of its faces, which run through it in opposite directions. What the cut made or changed must then be
// sound: a cut that comes out sewn but unsound fails rather than hand back a body that the checker
// refuses.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVCurve.h"
#include "QRVSheetAssembly.h"
#include "QRVSheetErrors.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"
#include "QRVTopologyChecks.h"
#include "QRVTrimRun.h"

namespace {

// Whether two edges of the face's loops start at one vertex.
bool QRVMeetsItselfAtAVertex(const QRVFace& face) {
  std::vector<const QRVVertex*> starts;
  std::size_t count = 0;
  for (int position = 1; position <= face.GetLoopCount(); ++position)
    count += face.GetLoop(position)->GetCellCount();
  starts.reserve(count);
  for (int position = 1; position <= face.GetLoopCount(); ++position) {
    const QRVLoop& loop = *face.GetLoop(position);
    for (int edge = 1; edge <= loop.GetCellCount(); ++edge) {
      short sign = 1;
      const auto* cell = static_cast<const QRVEdge*>(loop.GetCell(edge, &sign));
      starts.push_back(cell->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End));
    }
  }
  std::sort(starts.begin(), starts.end());
  return std::adjacent_find(starts.begin(), starts.end()) != starts.end();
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

// Whether an edge of the loop ends off the end of its own curve, as a cut whose end was taken for a vertex
// of the sheet up to the resolution away does: before it reaches that vertex, its curve may cross another
// edge of the loop at a small angle, and a loop that crosses itself closes all the same.
bool QRVEndsOffItsCurve(const QRVLoop& loop) {
  const double apart = QRVGetDefaultTolerance().LargeEpsgForLengthTest();
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    const QRVEdge& edge = *loop.GetEdge(position);
    const QRVCurve& curve = *edge.GetEdgeCurve()->GetCurve();
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (curve.Eval(edge.GetParam(side)).DistanceTo(edge.GetVertex(side)->GetMathPoint()) > apart)
        return true;
  }
  return false;
}

// Where a loop's edge leaves from or arrives at a vertex, in the face's parameters.
struct QRVLoopEnd {
  const QRVVertex* vertex;
  QRVSurParam at;
};

// Whether each edge's p-curve on the face arrives, in (u, v), where an edge of the loop leaves that vertex:
// the gap, carried into space by the surface's derivatives there, is within twice the resolution, since an
// edge may end up to the resolution off a vertex that a cut snapped to. Ends that meet in space may lie a
// turn apart in the face's parameters, on either side of a seam, and leave an open face. A loop lists its
// edges in no running order, and one that comes back to a vertex leaves it twice.
bool QRVClosesOnItsFace(const QRVLoop& loop, const QRVFace& face) {
  const QRVSurface* surface = face.GetSurface();
  if (!surface) return false;
  std::vector<QRVLoopEnd> arrivals, departures;
  arrivals.reserve(loop.GetCellCount());
  departures.reserve(loop.GetCellCount());
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign = 1;
    const QRVEdge* edge = loop.GetEdge(position, &sign);
    const QRVPCurve* pcurve = edge->GetPCurve(face);
    if (!pcurve) return false;
    const int start = sign > 0 ? QRVEdge::Start : QRVEdge::End, end = -start;
    departures.push_back({edge->GetVertex(start), pcurve->EvalParam(edge->GetParam(start))});
    arrivals.push_back({edge->GetVertex(end), pcurve->EvalParam(edge->GetParam(end))});
  }
  const auto byVertex = [](const QRVLoopEnd& a, const QRVLoopEnd& b) { return a.vertex < b.vertex; };
  std::sort(departures.begin(), departures.end(), byVertex);
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  for (const QRVLoopEnd& arrival : arrivals) {
    QRVMathVector du, dv;
    surface->EvalFirstDeriv(arrival.at, du, dv);
    const auto [first, last] = std::equal_range(departures.begin(), departures.end(), arrival, byVertex);
    if (std::none_of(first, last, [&](const QRVLoopEnd& departure) {
          const QRVMathVector gap = (departure.at.GetParamU() - arrival.at.GetParamU()) * du +
                                    (departure.at.GetParamV() - arrival.at.GetParamV()) * dv;
          return gap.Norm() <= 2 * resolution;
        }))
      return false;
  }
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
  for (QRVDomain* lump : _result->GetDomains())
    if (lump->GetDimension() == 3 && !AnalysedSound(*lump))
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, lump);
  return _result;
}

// What the cut made or changed must be sound: each loop of a face it made, and each loop it gave a piece of
// a face it cut, must close in its face's parameters; a face of its lumps whose loops come back to one of
// its vertices, as a hole's edge that touches the border, must pass the kernel's analyser as it lies in its
// shell, since it can pass alone and be refused in the sense its shell gives it, and so must a face whose
// new loops hold an edge that ends off its curve, which may cross the loop's other edges. A piece's other
// loops are those of the face it replaces. The analyser, which classifies each loop of a face against the
// others, is kept for those faces: on every face or loop made, it costs several times the cut.
bool QRVTrimRun::AnalysedSound(const QRVDomain& lump) const {
  for (const auto [face, sign] : QRVFacesOfLump(lump)) {
    if (_keptLump.count(face) && QRVMeetsItselfAtAVertex(*face) && !QRVIsValidFace(*face, sign)) return false;
    bool offItsCurve = false;
    for (const QRVLoop* loop : LoopsMadeOrChanged(*face)) {
      if (!QRVClosesOnItsFace(*loop, *face)) return false;
      offItsCurve = offItsCurve || QRVEndsOffItsCurve(*loop);
    }
    if (offItsCurve && !QRVIsValidFace(*face, sign)) return false;
  }
  return true;
}

// All loops of a face the cut made; those of a piece that hold an edge the face it replaces did not hold.
std::vector<const QRVLoop*> QRVTrimRun::LoopsMadeOrChanged(const QRVFace& face) const {
  const auto origin = _origins.find(&face);
  if (origin != _origins.end() && origin->second.kind != QRVTrimOrigin::Piece)
    return {face.GetLoops().begin(), face.GetLoops().end()};
  const auto piece = _solidFaceOfPiece.find(&face);
  if (piece == _solidFaceOfPiece.end() || piece->second == &face) return {};
  // The replaced face's edges, sorted for lookup: a face holds thousands of edges when it has as many holes.
  std::vector<const QRVCell*> before;
  for (const QRVLoop* loop : piece->second->GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      before.push_back(loop->GetCell(position));
  std::sort(before.begin(), before.end());
  std::vector<const QRVLoop*> changed;
  for (const QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      if (!std::binary_search(before.begin(), before.end(), loop->GetCell(position))) {
        changed.push_back(loop);
        break;
      }
  return changed;
}
