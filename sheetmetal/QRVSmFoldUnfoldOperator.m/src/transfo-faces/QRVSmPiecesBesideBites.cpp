// The pieces of a bend's skin beside the bites another strip takes, found by the cells they share with the
// bend's faces, and joined to them once laid flat: each loop is followed by its vertices, and the joined
// face is filled inside the wire of the face's own side and the piece's side beyond the bite.
#include "QRVSmPiecesBesideBites.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopDomains.h"
#include "QRVTopFill.h"
#include "QRVVertex.h"

namespace {

struct SignedEdge {
  QRVEdge* edge;
  short sign;
};
using Chain = std::vector<SignedEdge>;

const QRVVertex* StartOf(const SignedEdge& piece) {
  return piece.edge->GetVertex(piece.sign < 0 ? QRVEdge::End : QRVEdge::Start);
}

const QRVVertex* EndOf(const SignedEdge& piece) {
  return piece.edge->GetVertex(piece.sign < 0 ? QRVEdge::Start : QRVEdge::End);
}

QRVLoop* OuterLoop(const QRVFace& face) {
  for (QRVLoop* loop : face.GetLoops())
    if (loop && loop->GetLocation() == QRVLoop::Outer) return loop;
  return nullptr;
}

// The loop's edges as it runs them, a seam edge once for each time it is run.
Chain RunOf(const QRVLoop& loop) {
  Chain edges;
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign = 1;
    if (QRVEdge* edge = loop.GetEdge(position, &sign)) edges.push_back({edge, sign});
  }
  return edges;
}

// The loop's edges from one vertex on to the other, each run as the loop runs it. The chain follows the
// vertices; where it reaches a vertex the loop passes more than once, it goes on as the loop does. Each
// run of an edge is taken once, so a seam is walked both ways. Empty when the chain does not reach the
// second vertex, or when the loop passes either of two distinct vertices more than once: the side
// between them is then not one chain. From a vertex to itself it is the whole loop.
Chain Between(const QRVLoop& loop, const QRVVertex* from, const QRVVertex* to) {
  const Chain edges = RunOf(loop);
  const auto passes = [&](const QRVVertex* vertex) {
    return std::count_if(edges.begin(), edges.end(),
                         [&](const SignedEdge& piece) { return StartOf(piece) == vertex; });
  };
  if (from != to && (passes(from) != 1 || passes(to) != 1)) return {};
  std::vector<bool> taken(edges.size(), false);
  Chain chain;
  const QRVVertex* at = from;
  size_t last = edges.size();
  while (chain.size() < edges.size()) {
    size_t next = edges.size();
    const size_t after = last + 1 < edges.size() ? last + 1 : 0;
    if (last < edges.size() && !taken[after] && StartOf(edges[after]) == at) next = after;
    for (size_t i = 0; next == edges.size() && i < edges.size(); ++i)
      if (!taken[i] && StartOf(edges[i]) == at) next = i;
    if (next == edges.size()) return {};
    taken[next] = true;
    chain.push_back(edges[next]);
    at = EndOf(edges[next]);
    last = next;
    if (at == to && (from != to || chain.size() == edges.size())) return chain;
  }
  return {};
}

Chain Reversed(const Chain& chain) {
  Chain reversed;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) reversed.push_back({it->edge, short(-it->sign)});
  return reversed;
}

bool Holds(const Chain& chain, const QRVListPtrQRVEdge& edges) {
  return std::any_of(chain.begin(), chain.end(),
                     [&](const SignedEdge& piece) { return edges.Contains(piece.edge); });
}

// The face's sign in the shell of the body that holds it.
short SignIn(const QRVBody& body, const QRVCell& face) {
  short sign = 1;
  if (const QRVDomain* shell = face.GetDomain(&body)) shell->Locate(&face, &sign);
  return sign;
}

QRVMathVector NormalOf(const QRVFace& face) { return QRVMathVector(face.GetOwnNormal(face.GetOwnParam())); }

// A closed wire of the chains, one after the other, as a body of its own.
QRVBody* WireOf(QRVGeoFactory& factory, const std::vector<Chain>& chains) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  for (const Chain& chain : chains)
    for (const SignedEdge& piece : chain) wire->AddCell(*piece.edge, piece.sign);
  body->AddDomain(*wire);
  return body;
}

// The face on the surface inside the wires, each of which the call removes, in a body that the caller
// removes; null unless it is one face.
QRVFace* FillOn(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration, QRVSurface* surface,
                const QRVListPtrQRVBody& wires, QRVBody*& filled) {
  QRVTopData quiet(configuration, nullptr);
  filled = nullptr;
  try {
    const std::unique_ptr<QRVShellFromClosedWire> fill(
        QRVCreateShellFromClosedWire(&factory, &quiet, wires, surface));
    if (fill && fill->Run() == 0) filled = fill->GetResult();
  } catch (const QRVException& e) {
    // The caller leaves the faces as they were.
    if (QRVError* error = e.Error()) error->Flush();
    filled = nullptr;
  }
  for (QRVBody* wire : wires) factory.Remove(wire, 0);
  const QRVListPtrQRVCell faces = filled ? filled->GetAllCells(2) : QRVListPtrQRVCell();
  return faces.Size() == 1 ? static_cast<QRVFace*>(faces[1]) : nullptr;
}

// Whether the two faces meet at two vertices and along no edge, the two vertices given back.
bool TouchAtTwoVertices(const QRVFace& face, const QRVFace& other, QRVVertex*& a, QRVVertex*& b) {
  if (!QRVCell::GetCommonCells(&face, &other, 1).IsEmpty()) return false;
  const QRVListPtrQRVCell ends = QRVCell::GetCommonCells(&face, &other, 0);
  if (ends.Size() != 2) return false;
  a = static_cast<QRVVertex*>(ends[1]);
  b = static_cast<QRVVertex*>(ends[2]);
  return true;
}

// Whether each edge of the chain bounds, besides the piece, a face of the same skin on another surface:
// along that side the piece meets the other bend's skin, where the two strips' skins cross.
bool AlongOtherSkin(const QRVBody& body, const Chain& chain, const QRVFace& piece, QRVSmFaceType skin) {
  if (chain.empty()) return false;
  for (const SignedEdge& side : chain) {
    bool across = false;
    for (const QRVCellAbove& above : side.edge->GetCellsAbove(&body)) {
      auto* other = dynamic_cast<QRVFace*>(above.cell);
      if (!other || other == &piece || other->GetSurface() == piece.GetSurface()) continue;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(other, type);
      across = across || type == skin;
    }
    if (!across) return false;
  }
  return true;
}

}  // namespace

QRVListPtrQRVCell QRVSmPiecesBesideBites(QRVBody* body, const QRVListPtrQRVCell& faces,
                                         bool acrossOtherSkin) {
  QRVListPtrQRVCell pieces;
  if (!body) return pieces;
  for (QRVCell* cell : faces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || !face->BelongsTo(body) || !face->GetSurface()) continue;
    QRVSmFaceType skin = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, skin);
    for (QRVCell* vertex : face->GetAllCells(0))
      for (const QRVCellAbove& edge : vertex->GetCellsAbove(body))
        for (const QRVCellAbove& above : edge.cell->GetCellsAbove(body)) {
          auto* other = dynamic_cast<QRVFace*>(above.cell);
          if (!other || other == face || faces.Contains(other) || pieces.Contains(other)) continue;
          if (other->GetSurface() != face->GetSurface()) continue;
          QRVSmFaceType type = QRVSmNoFaceType;
          QRVSmExtractTools::GetFaceType(other, type);
          QRVVertex *a = nullptr, *b = nullptr;
          if (type != skin || !TouchAtTwoVertices(*face, *other, a, b)) continue;
          const QRVLoop* loop = OuterLoop(*other);
          if (!acrossOtherSkin || (loop && (AlongOtherSkin(*body, Between(*loop, a, b), *other, skin) ||
                                            AlongOtherSkin(*body, Between(*loop, b, a), *other, skin))))
            pieces.Append(other);
        }
  }
  return pieces;
}

HRESULT QRVSmJoinPiecesBesideBites(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                   const QRVListPtrQRVCell& pieces, const QRVListPtrQRVEdge& sides,
                                   QRVKBWJournalList* journal, QRVBody*& result) {
  if (!factory || !journal || !result || pieces.IsEmpty()) return S_OK;
  const QRVListPtrQRVCell faces = result->GetAllCells(2);
  QRVListPtrQRVCell images;
  QRVMfJournalToolsBox::FindLastCells(journal, pieces, images);
  const QRVListPtrQRVCell laidPieces = QRVListPtrQRVCell::Intersection(images, faces);

  // A face joined with a piece is replaced by the joined face, which may take the piece beyond another
  // bite: a strip between two others has a bite at each end of its bend. Each joined face stands for the
  // faces it is made of and the side of its surface the first of them takes in its shell.
  struct Merge {
    QRVListPtrQRVGeometry from;
    QRVFace* whole;
    short sign;
    std::vector<Chain> bites;
  };
  std::vector<Merge> merges;
  QRVListPtrQRVCell candidates = faces, kept = faces, joined;
  QRVListPtrQRVBody fills;
  const auto removeFills = [&] {
    for (QRVBody* filled : fills) factory->Remove(filled, 0);
  };
  for (QRVCell* laid : laidPieces) {
    auto* piece = static_cast<QRVFace*>(laid);
    QRVLoop* pieceLoop = OuterLoop(*piece);
    // Whether a face that holds one of the edges given touches the piece at the two ends of a bite.
    bool matched = false;
    for (QRVCell* cell : candidates) {
      auto* face = static_cast<QRVFace*>(cell);
      if (laidPieces.Contains(face) || joined.Contains(face)) continue;
      QRVVertex *a = nullptr, *b = nullptr;
      QRVLoop* loop = OuterLoop(*face);
      if (!loop || !pieceLoop || !TouchAtTwoVertices(*face, *piece, a, b) || !Holds(RunOf(*loop), sides))
        continue;
      matched = true;
      // The face keeps the side of its loop that holds the edges given, from b round to a; the other
      // side is the bite's border.
      if (!Holds(Between(*loop, b, a), sides)) std::swap(a, b);
      const Chain own = Between(*loop, b, a), bite = Between(*loop, a, b);
      if (own.empty() || !Holds(own, sides)) continue;
      // The piece's border beyond the bite runs on from a to b with the face on its left.
      const bool alike = NormalOf(*face) * NormalOf(*piece) > 0;
      const Chain beyond = alike ? Between(*pieceLoop, a, b) : Reversed(Between(*pieceLoop, b, a));
      const Chain pieceBite = alike ? Between(*pieceLoop, b, a) : Between(*pieceLoop, a, b);
      if (beyond.empty()) continue;

      QRVListPtrQRVBody wires{WireOf(*factory, {own, beyond})};
      for (const QRVFace* holder : {face, piece})
        for (QRVLoop* hole : holder->GetLoops())
          if (hole && hole->GetLocation() != QRVLoop::Outer)
            wires.Append(WireOf(*factory, {Between(*hole, hole->GetVertex(0), hole->GetVertex(0))}));
      QRVBody* filled = nullptr;
      QRVFace* whole = FillOn(*factory, configuration, face->GetSurface(), wires, filled);
      if (filled) fills.Append(filled);
      if (!whole) continue;
      for (QRVKBWAttribute* attribute : face->GetAttributes()) whole->PutAttribute(attribute);
      const auto earlier =
          std::find_if(merges.begin(), merges.end(), [&](const Merge& merge) { return merge.whole == face; });
      Merge& merge = earlier != merges.end()
                         ? *earlier
                         : merges.emplace_back(Merge{{face}, nullptr, SignIn(*result, *face), {}});
      // The side of the face's surface that the face takes, on the same surface.
      merge.sign = short(merge.sign * face->GetSign() * whole->GetSign());
      merge.whole = whole;
      merge.from.Append(piece);
      merge.bites.push_back(bite);
      merge.bites.push_back(pieceBite);
      kept.RemoveValue(face);
      kept.RemoveValue(piece);
      joined.Append(piece);
      candidates.RemoveValue(face);
      candidates.Append(whole);
      break;
    }
    // A piece beside a bite of the bend's face that is not laid with it would leave the strip's outline
    // short of the piece: the unfold cannot carry it. A piece that touches no such face is no piece of
    // this bend's and stays as it is.
    if (matched && !joined.Contains(piece)) {
      removeFills();
      return E_FAIL;
    }
  }
  if (merges.empty()) {
    removeFills();
    return S_OK;
  }

  QRVList<short> signs;
  for (QRVCell* face : kept) signs.Append(SignIn(*result, *face));
  for (const Merge& merge : merges) {
    kept.Append(merge.whole);
    signs.Append(merge.sign);
  }
  QRVBody* body = factory->CreateBody();
  QRVTopData quiet(configuration, nullptr);
  const HRESULT made = QRVCreateTopCreateDomains(factory, body, kept, &signs, nullptr, &quiet);
  removeFills();
  if (FAILED(made)) {
    factory->Remove(body, 0);
    return E_FAIL;
  }
  for (const Merge& merge : merges) {
    journal->Report(QRVKBWJournal::Merge, merge.from, QRVListPtrQRVGeometry{merge.whole});
    for (const Chain& side : merge.bites)
      for (const SignedEdge& edge : side) journal->ReportDeletion(edge.edge);
  }
  factory->Remove(result, 0);
  result = body;
  return S_OK;
}
