// The choice of the piece of the support face that a profile bounds, and the orientation of the
// profile's edges along that piece's loops.
#include <memory>
#include <utility>
#include <vector>

#include "QRVCXZLPTopSides.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalList.h"
#include "QRVSmOwnedBody.h"
#include "QRVZLPTopDisconnect.h"

namespace {

constexpr short ClosedDomain = -1, OpenDomain = 1;

QRVCrvParam MidParam(const QRVEdge& edge) {
  QRVCrvParam mid;
  mid.SetParam(0.5, edge.GetParamRange());
  return mid;
}

std::vector<QRVFace*> FacesOf(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(static_cast<QRVFace*>(cell));
  return faces;
}

int EdgeCount(const QRVFace& face) { return face.GetAllCells(1).Size(); }

// The candidate edge whose mid-point is the profile edge's, taken out of the candidates, and the sign
// that tells whether it runs the same way.
struct Match {
  QRVEdge* edge = nullptr;
  short sign = 1;
};
Match TakeMatchingEdge(const QRVEdge& edge, std::vector<QRVEdge*>& candidates, double tolerance) {
  const QRVCrvParam mid = MidParam(edge);
  const QRVMathPoint point = edge.GetEdgeCurve()->Eval(mid);
  const QRVMathVector tangent = edge.GetTangent(mid);
  for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
    const QRVCrvParam at = MidParam(**candidate);
    if ((*candidate)->GetEdgeCurve()->Eval(at).DistanceTo(point) > tolerance) continue;
    const Match match{
        *candidate, static_cast<short>(QRVMathVector((*candidate)->GetTangent(at)) * tangent >= 0 ? 1 : -1)};
    candidates.erase(candidate);
    return match;
  }
  return {};
}

// Every boundary edge of the face lies on an inner loop of the other.
bool LiesOnAnInnerLoopOf(const std::vector<QRVCell*>& boundary, const QRVFace& other) {
  for (QRVLoop* loop : other.GetLoops()) {
    if (loop->GetLocation() != QRVLoop::Inner) continue;
    bool all = true;
    for (QRVCell* edge : boundary) all = all && loop->Contains(edge);
    if (all) return true;
  }
  return false;
}

}  // namespace

// The support is split along the profile, and the piece with the most edges of the profile among its own
// is the one the profile bounds. Of two such pieces, the one inside the other's hole is taken, and the
// profile then runs against its loops.
QRVBody* QRVCXZLPTopSides::SplitAndSelect() {
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  std::unique_ptr<QRVZLPTopDisconnect> disconnect;
  try {
    disconnect.reset(QRVCreateZLPTopDisconnect(GetFactory(), &topData, _support, _profile));
    disconnect->SetMode(1);
    if (!disconnect->Run()) _splitSupport = disconnect->GetResult();
  } catch (const QRVException&) {
    _splitSupport = nullptr;
  }
  if (!_splitSupport) return nullptr;
  // The pieces serve only to choose one: they go on every road out.
  const QRVSmOwnedBody split(*GetFactory(), _splitSupport);

  std::vector<QRVCell*> boundaryEdges;
  for (QRVCell* edge : _profile->GetAllCells(1))
    if (QRVCell* image = disconnect->GetImage(edge);
        image && image->GetDimension() == 1 && image->GetCellsAboveCount(_splitSupport) >= 2)
      boundaryEdges.push_back(image);

  QRVFace* chosen = nullptr;
  std::vector<QRVCell*> chosenBoundary;
  for (QRVFace* face : FacesOf(*_splitSupport)) {
    std::vector<QRVCell*> boundary;
    for (QRVCell* edge : face->GetAllCells(1))
      if (std::find(boundaryEdges.begin(), boundaryEdges.end(), edge) != boundaryEdges.end())
        boundary.push_back(edge);
    if (!chosen || boundary.size() > chosenBoundary.size()) {
      chosen = face, chosenBoundary = boundary;
    } else if (boundary.size() == chosenBoundary.size() && LiesOnAnInnerLoopOf(boundary, *chosen)) {
      chosen = face, chosenBoundary = boundary;
      _sideSign = -1;
    }
  }
  QRVBody* result = nullptr;
  if (chosen) {
    SideEdgesAlong(*chosen, true);
    result = BuildResult(nullptr);
  }
  return result;
}

// The support as older parts split it, with the choice of their level.
QRVBody* QRVCXZLPTopSides::Disconnect() {
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const std::unique_ptr<QRVHybDisconnect> disconnect(
      QRVCreateTopDisconnectShell(GetFactory(), &topData, _support, _profile));
  disconnect->SetQueryMode(0);
  disconnect->Run();
  _splitSupport = disconnect->GetResult();
  if (!_splitSupport) return nullptr;
  // The pieces serve only to choose one: they go on every road out.
  const QRVSmOwnedBody split(*GetFactory(), _splitSupport);
  const short level = Level();
  QRVFace* chosen = level >= MostEdgesLevel      ? PieceWithMostEdges()
                    : level >= CountedEdgesLevel ? PieceWithFewestEdgesAboveTheProfile()
                                                 : PieceHoldingTheProfileLoops(journal);
  QRVBody* result = nullptr;
  if (chosen) {
    SideEdgesAlong(*chosen);
    result = BuildResult(nullptr);
  }
  return result;
}

QRVFace* QRVCXZLPTopSides::PieceWithMostEdges() const {
  QRVFace* chosen = nullptr;
  for (QRVFace* face : FacesOf(*_splitSupport))
    if (!chosen || EdgeCount(*face) > EdgeCount(*chosen)) chosen = face;
  return chosen;
}

QRVFace* QRVCXZLPTopSides::PieceWithFewestEdgesAboveTheProfile() const {
  const int profileEdges = _profile->GetAllCells(1).Size();
  QRVFace* chosen = nullptr;
  for (QRVFace* face : FacesOf(*_splitSupport))
    if (EdgeCount(*face) > profileEdges && (!chosen || EdgeCount(*face) < EdgeCount(*chosen))) chosen = face;
  return chosen;
}

// The image of the support face with a loop of the profile domain's kind, inner for a closed domain and
// outer for an open one, at least as long as the domain.
QRVFace* QRVCXZLPTopSides::PieceHoldingTheProfileLoops(QRVKBWJournalList& journal) const {
  QRVCell* supportFace = _support->GetAllCells(2).IsEmpty() ? nullptr : _support->GetAllCells(2)[1];
  if (!supportFace) return nullptr;
  QRVListPtrQRVGeometry images;
  journal.FindLasts(supportFace, images);
  QRVFace* chosen = nullptr;
  for (QRVDomain* domain : _profile->GetDomains()) {
    const auto* wire = dynamic_cast<const QRVEdgeDomain*>(domain);
    if (!wire) continue;
    const short kind = wire->IsClosed() ? ClosedDomain : OpenDomain;
    for (QRVGeometry* image : images) {
      auto* face = dynamic_cast<QRVFace*>(image);
      if (!face || face == chosen) continue;
      bool holds = false;
      for (QRVLoop* loop : face->GetLoops())
        holds = holds || (loop->GetLocation() == kind && loop->GetCellCount() >= wire->GetCellCount());
      if (!holds) continue;
      if (chosen) Fail(__LINE__);
      chosen = face;
    }
  }
  return chosen;
}

// Each profile edge takes the direction of its match on the piece's loops, turned by the side sign and
// by the piece's sign in its shell. A piece that the profile, as it comes, already leaves on its right
// along two edges or more is the piece it cuts out: a closed contour drawn clockwise, or the band of a
// thickened line, whose two sides the cut-out shape brings as two wires that run against each other.
// The piece on the left of each edge is the one kept, so such a piece is turned to the right, as the
// piece inside a hole is.
void QRVCXZLPTopSides::SideEdgesAlong(QRVFace& piece, bool turnTheCutPiece) {
  short faceSign = 1;
  if (QRVDomain* shell = piece.GetDomain(_splitSupport)) shell->Locate(&piece, &faceSign);
  std::vector<QRVEdge*> candidates;
  for (QRVLoop* loop : piece.GetLoops())
    for (QRVCell* edge : loop->GetCells()) candidates.push_back(static_cast<QRVEdge*>(edge));
  const double tolerance = GetFactory()->GetTolerance().GetResolution();
  std::vector<std::pair<QRVEdge*, short>> alongThePiece;
  bool cutAsItComes = true;
  for (QRVCell* cell : _profile->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const Match match = TakeMatchingEdge(*edge, candidates, tolerance);
    if (!match.edge) continue;
    short inLoop = 1;
    for (QRVLoop* loop : piece.GetLoops())
      if (loop->Locate(match.edge, &inLoop)) break;
    const auto alongThePieceSign = static_cast<short>(inLoop * match.sign * faceSign);
    alongThePiece.emplace_back(edge, alongThePieceSign);
    cutAsItComes = cutAsItComes && SignInTheProfile(*edge) == -alongThePieceSign;
  }
  if (turnTheCutPiece && cutAsItComes && alongThePiece.size() >= 2) _sideSign = -1;
  for (const auto& [edge, sign] : alongThePiece) {
    _sidedEdges.Append(edge);
    _edgeOrientations.Append(static_cast<short>(_sideSign * sign));
  }
}

// The sign of a profile edge in the wire that holds it, 2 when none does.
short QRVCXZLPTopSides::SignInTheProfile(const QRVEdge& edge) const {
  for (QRVDomain* domain : _profile->GetDomains()) {
    short sign = QRVDomain::Undetermined;
    if (domain->Locate(&edge, &sign)) return sign;
  }
  return QRVDomain::Undetermined;
}
