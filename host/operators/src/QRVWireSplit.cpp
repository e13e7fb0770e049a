/*
 * Cuts wires at points and builds new wires from the pieces. Find collects the cutter's points,
 * places them on each wire as sorted cuts, and turns each cut wire into segments that carry a
 * piece number. KeepSide and KeepSelected then choose piece numbers while Disconnect takes the
 * whole run, and all three end in the same Build, which makes the wires, writes the journal and
 * gives up the result body. State carries the data between these steps, with new cells listed in
 * made and the ones in use in kept. Find has to run first, and ImagesOf reads what Build left
 * behind.
 */
#include "QRVWireSplit.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
// A point at which a wire is cut: at its vertex r, or inside the edge at a position, at a parameter.
struct Cut {
  QRVMathPoint point;
  QRVCell* cutter;
  // The lowest order on a closed wire decides where the numbering of its pieces begins.
  int order;  // among the cutter's points
  // Stays -1 for a cut inside an edge. Then edge holds a position counted from 1, while a cut at a
  // vertex leaves edge at 0.
  int junction = -1;
  int edge = 0;
  double param = 0;
  double along = 0;  // r at a vertex, else the edge's position less one plus the fraction run through it
  // Set by VertexOf for a cut inside an edge; a cut at a vertex of the wire leaves it null, since
  // no vertex is made there.
  QRVVertex* vertex = nullptr;
};

// A stretch of the wire between two of its vertices or cuts, in running order.
struct Segment {
  QRVEdge* edge;
  // The wire's own edge, the same as edge when no cut falls inside it. PieceSelectedBy uses it to
  // match an input edge to its pieces.
  QRVEdge* input;
  short sign;
  // An index into the wire's cuts rather than a pointer, so it still holds after Find moves the
  // CutWire into the list.
  int cutAfter = -1;  // the cut at its end, or -1
};

struct CutWire {
  QRVWire* wire;
  bool closed;
  std::vector<Cut> cuts;
  std::vector<Segment> segments{};
  // The cut at vertex 0, or -1. On an open wire no segment ends there, so no cutAfter can record
  // it.
  int cutAtStart = -1;
  // The piece of each segment, counted from 0, and how many pieces there are.
  std::vector<int> pieceOf{};
  // Stays 1 on a wire without cuts, whose segments and pieceOf stay empty.
  int pieceCount = 1;
  int start = 0;  // the segment at which the run of pieces begins
};

// Where a point lies on a wire, if it does: snapped to a vertex within the resolution.
bool Locate(const QRVWire& wire, Cut& cut, double tolerance) {
  const int count = wire.GetCellCount();
  // Vertices are tried before edges, so a point within the tolerance of an edge's end cuts at the
  // vertex and does not split off a sliver.
  for (int r = 0; r <= count; ++r)
    if (wire.GetVertex(r)->GetMathPoint().DistanceTo(cut.point) <= tolerance) {
      cut.junction = wire.IsClosed() && r == count ? 0 : r;
      cut.along = cut.junction;
      return true;
    }
  for (int position = 1; position <= count; ++position) {
    short sign;
    const QRVEdge* edge = wire.GetEdge(position, &sign);
    const QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
    const QRVCrvLimits range = edge->GetParamRange();
    const double param = curve.GetParam(cut.point);
    if (!QRVSplit::Holds(range, param)) continue;
    if (curve.Eval(param).DistanceTo(cut.point) > tolerance) continue;
    cut.edge = position;
    cut.param = param;
    const double fraction = (param - range.GetLow()) / range.GetLength();
    // The fraction is measured along the curve, so it is turned round when the wire runs against
    // the curve. A cut a quarter up the range of edge 3 gets 2.25 when they run alike, and 2.75
    // when they do not.
    cut.along = position - 1 + (sign * edge->GetSign() > 0 ? fraction : 1 - fraction);
    return true;
  }
  return false;
}
}  // namespace

struct QRVWireSplit::State {
  QRVGeoFactory& factory;
  QRVBody& wires;
  QRVBody& cutter;
  double tolerance;
  QRVBody* result;
  std::vector<Cut> points;
  std::vector<CutWire> cut;
  std::unordered_map<const QRVEdge*, std::vector<QRVEdge*>> pieces;
  // Filled by WireOf with the edges of the new wires and their vertices, input cells included. The
  // cells of uncut wires are not entered.
  std::unordered_set<const QRVCell*> kept;
  std::vector<QRVCell*> made;

  // Removes the pieces and vertices made that the result does not hold.
  void RemoveUnused() {
    // Relies on kept being complete: a new cell that is missing from it is removed even if a wire
    // uses it.
    for (QRVCell* cell : made)
      if (!kept.contains(cell)) factory.Remove(cell);
    made.clear();
  }

  State(QRVGeoFactory& f, QRVBody& w, QRVBody& c)
      : factory(f),
        wires(w),
        cutter(c),
        tolerance(f.GetTolerance().GetResolution()),
        result(f.CreateBody()) {}

  // The cutter's points in its own order: its vertices, then the points where its wires and shells meet
  // the wires, by the rank of the cutter's cell that carries each and then along that cell.
  void FindPoints() {
    int order = 0;
    for (QRVDomain* domain : cutter.GetDomains())
      if (domain->GetDimension() == 0)
        for (QRVCell* vertex : domain->GetCells())
          points.push_back({static_cast<QRVVertex*>(vertex)->GetMathPoint(), vertex, order++});
    if (!QRVSplit::HasDomain(cutter, 1) && !QRVSplit::HasDomain(cutter, 2) && !QRVSplit::HasDomain(cutter, 3))
      return;
    const QRVScratchIntersection meeting(factory, wires, cutter);
    if (!meeting.Get()) return;
    std::unordered_map<const QRVCell*, int> rank;
    // The size is read before the insertion, so ranks start at 0, and a cell met twice keeps its
    // first rank.
    for (QRVCell* cell : cutter.GetAllCells()) rank.emplace(cell, static_cast<int>(rank.size()));
    std::vector<std::tuple<int, double, QRVMathPoint, QRVCell*>> crossings;
    auto add = [&](const QRVVertex& vertex) {
      const QRVList<QRVCell*> carriers = vertex.GetCarriers(&cutter);
      if (carriers.IsEmpty()) return;
      QRVCell* carrier = carriers[1];
      // Only an edge has a single parameter to sort by; crossings on any other carrier all get 0.
      double along = 0;
      if (carrier->GetDimension() == 1)
        along = static_cast<QRVEdge*>(carrier)->GetEdgeCurve()->GetCurve()->GetParam(vertex.GetMathPoint());
      crossings.emplace_back(rank[carrier], along, vertex.GetMathPoint(), carrier);
    };
    for (QRVDomain* domain : meeting.Get()->GetDomains()) {
      if (domain->GetDimension() == 0)
        for (QRVCell* vertex : domain->GetCells()) add(static_cast<QRVVertex&>(*vertex));
      if (domain->GetTypeCode() != QRVTypeCode::Wire) continue;
      QRVVertex *start, *end;
      static_cast<QRVWire&>(*domain).GetExtremities(start, end);
      // Where a wire and the cutter share a whole stretch, only the two ends of the stretch become
      // cuts.
      for (const QRVVertex* extremity : {start, end})
        if (extremity) add(*extremity);
    }
    std::sort(crossings.begin(), crossings.end(), [](const auto& a, const auto& b) {
      return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& [cellRank, along, point, carrier] : crossings)
      points.push_back({point, carrier, order++});
  }

  // The cuts on the wire in running order, each place once.
  std::vector<Cut> CutsOn(const QRVWire& wire) const {
    std::vector<Cut> cuts;
    // A copy for each wire, because Locate writes the place into it and one point may lie on
    // several wires.
    for (Cut cut : points)
      if (Locate(wire, cut, tolerance)) cuts.push_back(cut);
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.along < b.along; });
    std::vector<Cut> distinct;
    // Sorting has put close points side by side, so comparing with the last one kept is enough.
    // Cuts of orders 3 and 1 within the tolerance become one cut of order 1, with the point and
    // cutter of the one that comes first along the wire.
    for (const Cut& cut : cuts)
      if (distinct.empty() || distinct.back().point.DistanceTo(cut.point) > tolerance)
        distinct.push_back(cut);
      else
        distinct.back().order = std::min(distinct.back().order, cut.order);
    return distinct;
  }

  // The vertex is stored in the caller's cut, so the two pieces that meet there share it, and
  // Build and ImagesOf can find it later.
  QRVVertex& VertexOf(Cut& cut) {
    if (!cut.vertex) made.push_back(cut.vertex = result->CreateVertex(cut.point));
    return *cut.vertex;
  }

  // A piece runs as its edge did, on the same edge curve and with the same sign on it.
  QRVEdge* PieceOf(QRVEdge& edge, short sign, QRVVertex& from, double fromParam, QRVVertex& to,
                   double toParam) {
    QRVEdge* piece = result->CreateEdge();
    made.push_back(piece);
    piece->SetEdgeCurve(*edge.GetEdgeCurve(), edge.GetSign());
    const bool withEdge = sign > 0;
    // From and to follow the wire, Start and End follow the edge. With a negative sign the wire
    // enters at the edge's End, so from becomes the piece's End.
    piece->SetVertex(withEdge ? QRVEdge::Start : QRVEdge::End, from, fromParam);
    piece->SetVertex(withEdge ? QRVEdge::End : QRVEdge::Start, to, toParam);
    for (QRVCell* carrier : edge.GetAllCarriers()) piece->AddCarrier(*carrier);
    pieces[&edge].push_back(piece);
    return piece;
  }

  // Needs at least one cut on the wire, already sorted by along, because the pieces of an edge are
  // made one after another from cut to cut. Two cuts inside one edge give three pieces, and an
  // edge without an inner cut goes in as it is.
  void Segment(CutWire& wire) {
    const int count = wire.wire->GetCellCount();
    std::unordered_map<int, int> atJunction;
    std::unordered_map<int, std::vector<int>> inside;
    for (int i = 0; i < static_cast<int>(wire.cuts.size()); ++i)
      if (wire.cuts[i].junction >= 0)
        atJunction[wire.cuts[i].junction] = i;
      else
        inside[wire.cuts[i].edge].push_back(i);
    if (const auto start = atJunction.find(0); start != atJunction.end()) wire.cutAtStart = start->second;

    for (int position = 1; position <= count; ++position) {
      short sign;
      QRVEdge* edge = wire.wire->GetEdge(position, &sign);
      // The last edge of a closed wire ends at vertex 0, and Locate files a cut there under 0, not
      // under the count.
      const int endCut = [&] {
        const auto found = atJunction.find(position == count && wire.closed ? 0 : position);
        return found == atJunction.end() ? -1 : found->second;
      }();
      const auto interior = inside.find(position);
      if (interior == inside.end()) {
        wire.segments.push_back({edge, edge, sign, endCut});
        continue;
      }
      QRVVertex* from = edge->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End);
      double fromParam = edge->GetParam(sign > 0 ? QRVEdge::Start : QRVEdge::End);
      for (const int index : interior->second) {
        Cut& cut = wire.cuts[index];
        QRVEdge* piece = PieceOf(*edge, sign, *from, fromParam, VertexOf(cut), cut.param);
        wire.segments.push_back({piece, edge, sign, index});
        from = cut.vertex;
        fromParam = cut.param;
      }
      // The rest of the edge keeps the edge's own far vertex and parameter, so it still joins the
      // next edge. A cut at that vertex belongs to this last piece alone.
      QRVEdge* last =
          PieceOf(*edge, sign, *from, fromParam, *edge->GetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start),
                  edge->GetParam(sign > 0 ? QRVEdge::End : QRVEdge::Start));
      wire.segments.push_back({last, edge, sign, endCut});
    }
    NumberPieces(wire);
  }

  // Open wires count pieces from the start, the cut at the start opening piece 1. Closed wires count them
  // from the cutter's first point, so their run begins right after it.
  void NumberPieces(CutWire& wire) {
    const int count = static_cast<int>(wire.segments.size());
    if (wire.closed) {
      const auto first = std::min_element(wire.cuts.begin(), wire.cuts.end(),
                                          [](const Cut& a, const Cut& b) { return a.order < b.order; });
      const int firstCut = static_cast<int>(first - wire.cuts.begin());
      // If the first cut ends segment 1 of four, the run starts at 2 and goes 2, 3, 0, 1. The
      // first cut then closes the run, and no piece is broken at the wire's own start.
      for (int i = 0; i < count; ++i)
        if (wire.segments[i].cutAfter == firstCut) wire.start = (i + 1) % count;
      // Without this a cut at the closing vertex would make the numbering start at 1 instead of 0.
      wire.cutAtStart = -1;
    }
    wire.pieceOf.assign(count, 0);
    int piece = wire.cutAtStart >= 0 ? 1 : 0;
    for (int step = 0; step < count; ++step) {
      const int i = (wire.start + step) % count;
      wire.pieceOf[i] = piece;
      if (wire.segments[i].cutAfter >= 0) ++piece;
    }
    // An open wire cut after the first and second of three segments numbers them 0, 1, 2. A
    // further cut at its start makes that 1, 2, 3, with piece 0 empty, and a cut at its far end
    // leaves the last piece empty. WireOf returns null for an empty piece.
    wire.pieceCount = wire.closed ? static_cast<int>(wire.cuts.size()) : piece + 1;
  }
};

QRVWireSplit::QRVWireSplit(QRVGeoFactory& factory, QRVBody& wires, QRVBody& cutter)
    : _state(std::make_unique<State>(factory, wires, cutter)) {}

// A result that was never handed out takes the pieces and vertices made for it.
QRVWireSplit::~QRVWireSplit() {
  // Build sets the result to null when it hands the body over, and its cells must then stay.
  // Otherwise kept is emptied first so that everything made goes.
  if (!_state->result) return;
  _state->kept.clear();
  _state->RemoveUnused();
  _state->factory.Remove(_state->result);
}

bool QRVWireSplit::Find() {
  State& state = *_state;
  state.FindPoints();
  bool met = false;
  for (QRVDomain* domain : state.wires.GetDomains()) {
    // Other kinds of domain get no entry in cut, so Build does not carry them into the result.
    if (domain->GetTypeCode() != QRVTypeCode::Wire) continue;
    auto& wire = static_cast<QRVWire&>(*domain);
    CutWire cut{&wire, wire.IsClosed() != 0, state.CutsOn(wire)};
    met = met || !cut.cuts.empty();
    // A wire without cuts is left out because NumberPieces looks for the cut of lowest order and
    // needs one to exist.
    if (!cut.cuts.empty()) state.Segment(cut);
    state.cut.push_back(std::move(cut));
  }
  return met;
}

namespace {
// The selection of pieces: for each wire, which of its pieces to keep.
using Choice = std::vector<std::vector<bool>>;

void ReportWireCells(const QRVWireSplit::State& state, const QRVJournalWriter& journal, const QRVWire& wire) {
  // Must run after the wires are built, since kept decides between an edge deleted and one
  // subdivided, and only kept pieces are listed as its parts.
  for (QRVCell* cell : wire.GetCells()) {
    if (state.kept.contains(cell)) continue;
    QRVListPtrQRVGeometry kept;
    if (const auto pieces = state.pieces.find(static_cast<QRVEdge*>(cell)); pieces != state.pieces.end())
      for (QRVEdge* piece : pieces->second)
        if (state.kept.contains(piece)) kept.Append(piece);
    if (kept.IsEmpty())
      journal.Deleted(cell);
    else
      journal.Subdivided(cell, kept);
  }
  QRVVertex *start, *end;
  wire.GetExtremities(start, end);
  for (QRVVertex* extremity : {start, end})
    if (extremity && !state.kept.contains(extremity)) journal.Deleted(extremity);
}
}  // namespace

struct QRVWireSplitBuild {
  QRVWireSplit::State& state;

  QRVWire* WireOf(const CutWire& wire, int piece) {
    QRVWire* made = nullptr;
    const size_t count = wire.segments.size();
    for (size_t step = 0; step < count; ++step) {
      // Going round from start keeps a piece that passes the closing vertex of a closed wire in
      // one unbroken run.
      const size_t i = (wire.start + step) % count;
      if (wire.pieceOf[i] != piece) continue;
      if (!made) made = state.result->CreateWire();
      const Segment& segment = wire.segments[i];
      made->AddCell(*segment.edge, segment.sign);
      state.kept.insert(segment.edge);
      for (const int end : {QRVEdge::Start, QRVEdge::End}) state.kept.insert(segment.edge->GetVertex(end));
    }
    return made;
  }

  // Wires that no cut reaches are kept or dropped whole, and keep their domain.
  QRVBody* Build(const Choice& choice, const std::vector<bool>& uncutKept, const QRVJournalWriter& journal,
                 bool disconnect, QRVBody* into) {
    std::vector<QRVDomain*> domains;
    std::vector<const QRVWire*> reported;
    for (size_t w = 0; w < state.cut.size(); ++w) {
      const CutWire& wire = state.cut[w];
      if (wire.cuts.empty()) {
        if (uncutKept[w])
          domains.push_back(wire.wire);
        else
          reported.push_back(wire.wire);
        continue;
      }
      reported.push_back(wire.wire);
      if (disconnect) {
        domains.push_back(WireOf(wire, -1));
        continue;
      }
      for (int piece = 0; piece < wire.pieceCount; ++piece)
        if (choice[w][piece])
          if (QRVWire* made = WireOf(wire, piece)) domains.push_back(made);
    }
    // Nothing is journaled here, and the result body stays in the state for the destructor to
    // remove.
    if (domains.empty()) return nullptr;
    if (journal) {
      for (const QRVWire* wire : reported) ReportWireCells(state, journal, *wire);
      for (const CutWire& wire : state.cut)
        for (const Cut& cut : wire.cuts)
          if (cut.vertex && state.kept.contains(cut.vertex)) {
            // Only a cut inside an edge has a vertex of its own, so cut.edge is a real position
            // here, not 0.
            QRVListPtrQRVGeometry parents{cut.cutter};
            if (disconnect) parents.Append(wire.wire->GetEdge(cut.edge));
            journal.Created(parents, cut.vertex);
          }
    }
    // Comes after the journal, which still reads the pieces, and also empties made, so the
    // destructor cannot remove cells now in use.
    state.RemoveUnused();
    QRVBody* result = std::exchange(state.result, nullptr);
    // The wires were made through the state's own body, but the caller's body receives them as
    // domains.
    if (into) {
      state.factory.Remove(result);
      result = into;
    }
    for (QRVDomain* domain : domains) result->AddDomain(*domain);
    return result;
  }
};

QRVBody* QRVWireSplit::KeepSide(short side, const QRVJournalWriter& journal) {
  Choice choice;
  for (const CutWire& wire : _state->cut) {
    std::vector<bool> pieces(wire.pieceCount);
    for (int piece = 0; piece < wire.pieceCount; ++piece)
      pieces[piece] = ((piece % 2 == 1) != wire.closed) == (side > 0);
    choice.push_back(pieces);
  }
  return QRVWireSplitBuild{*_state}.Build(choice, std::vector<bool>(_state->cut.size(), true), journal, false,
                                          nullptr);
}

namespace {
// The wire and piece that an input cell selects, or (-1, -1).
std::pair<int, int> PieceSelectedBy(const QRVWireSplit::State& state, const QRVCell& cell) {
  for (size_t w = 0; w < state.cut.size(); ++w) {
    const CutWire& wire = state.cut[w];
    if (!wire.wire->Contains(&cell) &&
        !(cell.GetDimension() == 0 &&
          wire.wire->GetVertexPosition(static_cast<const QRVVertex*>(&cell)) >= 0))
      continue;
    if (wire.cuts.empty()) return {static_cast<int>(w), 0};
    if (cell.GetDimension() == 0) {
      for (const Cut& cut : wire.cuts)
        if (cut.point.DistanceTo(static_cast<const QRVVertex&>(cell).GetMathPoint()) <= state.tolerance)
          return {-1, -1};
      // The vertex is not at a cut, so the segments that meet there belong to the same piece and
      // the first match will do.
      for (size_t i = 0; i < wire.segments.size(); ++i)
        for (const int end : {QRVEdge::Start, QRVEdge::End})
          if (wire.segments[i].edge->GetVertex(end) == &cell) return {static_cast<int>(w), wire.pieceOf[i]};
      return {-1, -1};
    }
    const auto& edge = static_cast<const QRVEdge&>(cell);
    const double middle = QRVSplit::MiddleOf(edge.GetParamRange());
    for (const Cut& cut : wire.cuts)
      if (cut.edge && wire.wire->GetEdge(cut.edge) == &edge &&
          edge.GetEdgeCurve()->Eval(middle).DistanceTo(cut.point) <= state.tolerance)
        return {-1, -1};
    for (size_t i = 0; i < wire.segments.size(); ++i) {
      const Segment& segment = wire.segments[i];
      if (segment.input != &edge) continue;
      // With a middle at 5 and a cut at 4 on an edge from 0 to 10, the piece from 4 to 10 is the
      // one selected.
      if (QRVSplit::Holds(segment.edge->GetParamRange(), middle))
        return {static_cast<int>(w), wire.pieceOf[i]};
    }
  }
  return {-1, -1};
}
}  // namespace

QRVBody* QRVWireSplit::KeepSelected(const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep,
                                    const QRVJournalWriter& journal) {
  const State& state = *_state;
  auto mark = [&](const QRVListPtrQRVCell& cells) {
    Choice marks;
    for (const CutWire& wire : state.cut) marks.emplace_back(wire.pieceCount, false);
    bool any = false;
    for (const QRVCell* cell : cells)
      if (const auto [w, piece] = cell ? PieceSelectedBy(state, *cell) : std::pair{-1, -1}; w >= 0)
        marks[w][piece] = any = true;
    return std::pair{marks, any};
  };
  auto [choice, any] = mark(keep);
  // The test is whether keep selected a piece, not whether it has cells, so a keep list with cells
  // only at cuts falls back to drop. If drop selects nothing either, flipping keeps every piece.
  if (!any) {
    choice = mark(drop).first;
    for (auto& pieces : choice) pieces.flip();
  }
  std::vector<bool> uncut;
  // An uncut wire has the single piece 0, which stands for all of it. Build does not read this
  // entry for a wire with cuts.
  for (size_t w = 0; w < state.cut.size(); ++w) uncut.push_back(state.cut[w].cuts.empty() && choice[w][0]);
  return QRVWireSplitBuild{*_state}.Build(choice, uncut, journal, false, nullptr);
}

QRVBody* QRVWireSplit::Disconnect(const QRVJournalWriter& journal, QRVBody* into) {
  for (CutWire& wire : _state->cut) {
    // One shared number makes WireOf(wire, -1) gather every segment, and start 0 lets the wire
    // begin where it did before. The piece numbers from Find are lost.
    std::fill(wire.pieceOf.begin(), wire.pieceOf.end(), -1);
    wire.start = 0;
  }
  return QRVWireSplitBuild{*_state}.Build({}, std::vector<bool>(_state->cut.size(), true), journal, true,
                                          into);
}

std::vector<QRVCell*> QRVWireSplit::ImagesOf(const QRVCell& cell) const {
  const State& state = *_state;
  if (state.kept.contains(&cell)) return {const_cast<QRVCell*>(&cell)};
  std::vector<QRVCell*> images;
  if (const auto pieces = state.pieces.find(static_cast<const QRVEdge*>(&cell));
      cell.GetDimension() == 1 && pieces != state.pieces.end())
    for (QRVEdge* piece : pieces->second)
      if (state.kept.contains(piece)) images.push_back(piece);
  for (const CutWire& wire : state.cut)
    for (const Cut& cut : wire.cuts)
      if (cut.cutter == &cell && cut.vertex && state.kept.contains(cut.vertex)) images.push_back(cut.vertex);
  // An uncut wire that the result shares keeps its cells.
  for (const CutWire& wire : state.cut)
    if (wire.cuts.empty() && wire.wire->Contains(&cell)) images.push_back(const_cast<QRVCell*>(&cell));
  return images;
}
