// A wire against a shell or another wire, edge by edge. Conics meet quadrics in closed form; everything
// else goes through the kernel's intersection of a curve with a surface, or its extrema between curves.
// Stretches that lie on the other operand become wires in the direction of the wire; the other contacts
// are points, one vertex domain each, ordered along the wire.
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntAna_IntConicQuad.hxx>
#include <IntAna_Quadric.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCurveClip.h"
#include "QRVIntersectAlgorithms.h"

namespace {
// A point where the wire meets the other operand: its place along the wire, and what it came from.
struct Contact {
  QRVMathPoint point;
  // Sort key that puts the points in the order of travel: the whole part is the edge's position in
  // the wire, the fraction how far along that edge the point lies.
  double along;  // the position of the wire's edge, then the parameter's share of its range
  // The cells that produced the point, for the journal alone; the links of the new vertex are
  // worked out afresh from its position in Build.
  std::vector<QRVCell*> parents;
};

// The cells of the wire body on which a point lies: a vertex of it, else its edges.
std::vector<QRVCell*> WireCarriers(const QRVMathPoint& point, const std::vector<QRVWireEdge>& edges) {
  // Vertices and edges are collected apart because a point at a corner is within the resolution of
  // both, and only the lower dimension is wanted there.
  const double resolution = QRVOperatorResolution();
  std::vector<QRVCell*> vertices, onEdges;
  for (const QRVWireEdge& wireEdge : edges) {
    for (const int side : {1, -1}) {
      QRVVertex* vertex = wireEdge.edge->GetVertex(side);
      // Two edges that meet share their vertex, so it comes up once for each of them and must be
      // listed once.
      if (vertex->GetMathPoint().DistanceTo(point) <= resolution &&
          std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
        vertices.push_back(vertex);
    }
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*wireEdge.edge, low, high);
    // The projection finds perpendicular feet within the range, and there may be none; the count
    // is tested first because LowerDistance raises an exception without a foot.
    GeomAPI_ProjectPointOnCurve feet(ToKernel(point), curve, low, high);
    if (feet.NbPoints() > 0 && feet.LowerDistance() <= resolution) onEdges.push_back(wireEdge.edge);
  }
  return vertices.empty() ? onEdges : vertices;
}

// The points where the curve pierces the face's surface, within the range.
std::vector<double> Piercings(const Handle(Geom_Curve) & curve, double low, double high,
                              const QRVSupportFace& face) {
  // Parameters on the curve, found against the whole surface of the face and not its trimmed area,
  // so the caller still has to test each point against the face.
  std::vector<double> params;
  const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
  const GeomAdaptor_Curve c(curve);
  const GeomAdaptor_Surface s(surface);
  const bool conic =
      c.GetType() == GeomAbs_Line || c.GetType() == GeomAbs_Circle || c.GetType() == GeomAbs_Ellipse;
  const bool quadric = s.GetType() == GeomAbs_Plane || s.GetType() == GeomAbs_Cylinder ||
                       s.GetType() == GeomAbs_Cone || s.GetType() == GeomAbs_Sphere;
  // Only these pairs have a closed form in the kernel. The two switches below lean on this test:
  // their default branches can then only be a sphere and an ellipse.
  if (conic && quadric) {
    IntAna_Quadric quad;
    switch (s.GetType()) {
      case GeomAbs_Plane:
        quad.SetQuadric(s.Plane());
        break;
      case GeomAbs_Cylinder:
        quad.SetQuadric(s.Cylinder());
        break;
      case GeomAbs_Cone:
        quad.SetQuadric(s.Cone());
        break;
      default:
        quad.SetQuadric(s.Sphere());
        break;
    }
    IntAna_IntConicQuad inter;
    switch (c.GetType()) {
      case GeomAbs_Line:
        inter.Perform(c.Line(), quad);
        break;
      case GeomAbs_Circle:
        inter.Perform(c.Circle(), quad);
        break;
      default:
        inter.Perform(c.Ellipse(), quad);
        break;
    }
    // A curve that lies in the surface or runs parallel to it has no separate piercing points.
    // Where it lies on the face, QRVIntersectWireShell gets the common part as a stretch instead.
    if (!inter.IsDone() || inter.IsInQuadric() || inter.IsParallel()) return params;
    for (int i = 1; i <= inter.NbPoints(); ++i) params.push_back(inter.ParamOnConic(i));
    if (curve->IsPeriodic())
      for (double& param : params)
        while (param < low - 1e-12) param += curve->Period();
  } else {
    // Trimming keeps the general intersection to the edge's own range. Of the three parameters
    // that come back, u and v belong to the surface and w to the curve, so only w is kept.
    GeomAPI_IntCS inter(new Geom_TrimmedCurve(curve, low, high), surface);
    if (!inter.IsDone()) return params;
    for (int i = 1; i <= inter.NbPoints(); ++i) {
      double u = 0, v = 0, w = 0;
      inter.Parameters(i, u, v, w);
      params.push_back(w);
    }
  }
  // The small slack keeps a piercing exactly at an end of the edge, which rounding may put just
  // outside the range.
  std::erase_if(params, [&](double param) { return param < low - 1e-9 || param > high + 1e-9; });
  return params;
}

// Contacts within the resolution are one point. The first one found keeps its position and its
// place along the wire, and later ones only add parents they bring. A crossing at the corner of
// edges 0 and 1 is met twice, with a place near 1 both times, and ends as one contact with both
// edges as parents.
void AddContact(std::vector<Contact>& contacts, const Contact& contact) {
  const auto known = std::find_if(contacts.begin(), contacts.end(), [&](const Contact& other) {
    return other.point.DistanceTo(contact.point) <= QRVOperatorResolution();
  });
  if (known == contacts.end()) {
    contacts.push_back(contact);
    return;
  }
  for (QRVCell* parent : contact.parents)
    if (std::find(known->parents.begin(), known->parents.end(), parent) == known->parents.end())
      known->parents.push_back(parent);
}

// The ends are measured directly as well, since a point just beyond an end of the piece may have
// no perpendicular foot on it although it is within the resolution.
bool OnStretches(const QRVMathPoint& point, const std::vector<QRVPiece>& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const QRVPiece& piece) {
    GeomAPI_ProjectPointOnCurve feet(ToKernel(point), piece.curve, piece.low, piece.high);
    return (feet.NbPoints() > 0 && feet.LowerDistance() <= QRVOperatorResolution()) ||
           piece.LowPoint().DistanceTo(point) <= QRVOperatorResolution() ||
           piece.HighPoint().DistanceTo(point) <= QRVOperatorResolution();
  });
}

// The direction of the wire's edge along rising parameter.
short Travel(const QRVWireEdge& wireEdge) {
  // Two reversals cancel: an edge of sign -1 that the wire uses with sign -1 runs with its curve,
  // giving 1.
  return static_cast<short>(wireEdge.edge->GetSign() * wireEdge.sign);
}

// Builds the stretches as wires and the points as lone vertices, linked to both operands.
QRVBody* Build(QRVGeoFactory& factory, std::vector<QRVPiece>& pieces, std::vector<Contact>& contacts,
               const std::function<std::vector<QRVCell*>(const QRVMathPoint&)>& carriersOf,
               const std::function<std::vector<QRVCell*>(const QRVPiece&)>& stretchCarriersOf,
               const QRVJournalWriter& journal) {
  // A stretch already carries its ends and whatever lies between, so contacts on it would repeat
  // them as lone vertices. This has to come before the test for an empty result, since it may
  // remove the last contact.
  std::erase_if(contacts, [&](const Contact& contact) { return OnStretches(contact.point, pieces); });
  if (pieces.empty() && contacts.empty()) return nullptr;
  // Contacts with the same place keep the order in which they were found.
  std::stable_sort(contacts.begin(), contacts.end(),
                   [](const Contact& a, const Contact& b) { return a.along < b.along; });
  QRVResultBuilder builder(factory);
  for (const auto& chain : builder.AddWires(pieces)) {
    for (std::size_t k = 0; k < chain.edges.size(); ++k) {
      // The chain names its pieces by index into this vector, so the pieces must keep their order
      // once AddWires has run.
      const QRVPiece& piece = pieces[chain.pieces[k]];
      QRVResultBuilder::Link(*chain.edges[k], stretchCarriersOf(piece));
      journal.Created(QRVObjectsOf(piece.parents), chain.edges[k]);
    }
    QRVVertex *start = nullptr, *end = nullptr;
    chain.wire->GetExtremities(start, end);
    // The vertices are linked before the extremities are journaled, because the journal entries
    // below take their origins from those links.
    for (QRVCell* cell : chain.wire->GetAllCells(0))
      QRVResultBuilder::Link(*cell, carriersOf(static_cast<QRVVertex*>(cell)->GetMathPoint()));
    for (QRVVertex* extremity : {start, end})
      if (extremity) journal.Created(QRVObjects(extremity->GetAllCarriers()), extremity);
  }
  // The vertices are created in the sorted order, which is what puts the points along the wire in
  // the result.
  for (const Contact& contact : contacts) {
    QRVVertex* vertex = builder.Body().CreateVertex(contact.point);
    builder.AddLoneVertex(*vertex);
    QRVResultBuilder::Link(*vertex, carriersOf(contact.point));
    journal.Created(QRVObjectsOf(contact.parents), vertex);
  }
  return &builder.Body();
}
}  // namespace

// Each wire edge is tried against each face near it, twice: clipping gives the stretches that lie
// on the face, and piercing gives the single points. Both may report the same place; Build drops
// the points that a stretch covers.
QRVBody* QRVIntersectWireShell(QRVGeoFactory& factory, const QRVBody& wire, const QRVBody& shell,
                               const QRVJournalWriter& journal) {
  const std::vector<QRVWireEdge> edges = QRVWireEdgesOf(wire);
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(shell);
  std::vector<QRVPiece> pieces;
  std::vector<Contact> contacts;
  for (std::size_t position = 0; position < edges.size(); ++position) {
    const QRVWireEdge& wireEdge = edges[position];
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*wireEdge.edge, low, high);
    const QRVMathBox box = QRVBoxOf(*wireEdge.edge);
    for (const QRVSupportFace& face : faces) {
      if (face.Box().DistanceTo(box) > QRVOperatorResolution()) continue;
      for (const QRVStretch& stretch :
           QRVClipToFaces(curve, low, high, {&face}, QRVRangeEnds::Own).stretches) {
        // The wire's edge must stay first among the parents: stretchCarriersOf below reads it from
        // the front.
        QRVPiece piece{curve, stretch.low, stretch.high, Travel(wireEdge), 1, {wireEdge.edge, &face.Face()},
                       {}};
        // An edge that runs along the border between two faces lies on both and gives the same
        // stretch twice. It becomes one piece with both faces as parents, not two edges on top of
        // each other.
        const auto twin = std::find_if(pieces.begin(), pieces.end(), [&](const QRVPiece& other) {
          return other.curve == piece.curve && std::abs(other.low - piece.low) < 1e-9 &&
                 std::abs(other.high - piece.high) < 1e-9;
        });
        if (twin == pieces.end())
          pieces.push_back(piece);
        else
          twin->parents.push_back(&face.Face());
      }
      for (const double param : Piercings(curve, low, high, face)) {
        const QRVMathPoint point = FromKernel(curve->Value(param));
        if (!face.Holds(point)) continue;
        // The test avoids a division by zero on an empty range.
        const double share = high > low ? (param - low) / (high - low) : 0;
        // For the edge at position 2 with range 0 to 10, a point at parameter 2.5 gets 2.25 when
        // the wire runs with the curve and 2.75 when it runs against it.
        AddContact(
            contacts,
            {point, position + (Travel(wireEdge) > 0 ? share : 1 - share), {wireEdge.edge, &face.Face()}});
      }
    }
  }
  const auto carriersOf = [&](const QRVMathPoint& point) {
    std::vector<QRVCell*> carriers = WireCarriers(point, edges);
    const std::vector<QRVCell*> onShell = QRVLowestCarriers(point, faces);
    carriers.insert(carriers.end(), onShell.begin(), onShell.end());
    return carriers;
  };
  const auto stretchCarriersOf = [&](const QRVPiece& piece) {
    std::vector<QRVCell*> carriers{piece.parents.front()};
    // The carriers are looked up among all faces of the shell, not taken from the parents that the
    // pair loop gathered.
    const std::vector<QRVCell*> onShell = QRVStretchCarriers(piece.curve, piece.low, piece.high, faces);
    carriers.insert(carriers.end(), onShell.begin(), onShell.end());
    return carriers;
  };
  return Build(factory, pieces, contacts, carriersOf, stretchCarriersOf, journal);
}

// The result follows the first wire: pieces lie on its curves, run in its direction, and points
// are ordered along it. Swapping the operands can therefore change directions and order.
QRVBody* QRVIntersectWires(QRVGeoFactory& factory, const QRVBody& first, const QRVBody& second,
                           const QRVJournalWriter& journal) {
  const double resolution = QRVOperatorResolution();
  const std::vector<QRVWireEdge> edgesA = QRVWireEdgesOf(first), edgesB = QRVWireEdgesOf(second);
  std::vector<QRVPiece> pieces;
  std::vector<Contact> contacts;
  for (std::size_t position = 0; position < edgesA.size(); ++position) {
    const QRVWireEdge& a = edgesA[position];
    double lowA = 0, highA = 0;
    const Handle(Geom_Curve) curveA = QRVCurveOf(*a.edge, lowA, highA);
    const auto along = [&](double param) {
      const double share = highA > lowA ? (param - lowA) / (highA - lowA) : 0;
      return position + (Travel(a) > 0 ? share : 1 - share);
    };
    for (const QRVWireEdge& b : edgesB) {
      if (QRVBoxOf(*a.edge).DistanceTo(QRVBoxOf(*b.edge)) > resolution) continue;
      double lowB = 0, highB = 0;
      const Handle(Geom_Curve) curveB = QRVCurveOf(*b.edge, lowB, highB);
      // Where A runs along B: A cut at the feet of B's ends, keeping what lies on B.
      std::vector<double> cuts{lowA, highA};
      // If A has range 0 to 10 and B covers it from 4 to beyond its end, only B's near end has a
      // foot on A. The cuts are 0, 4 and 10, and the slice from 4 to 10 is kept.
      for (const double end : {lowB, highB}) {
        GeomAPI_ProjectPointOnCurve feet(curveB->Value(end), curveA, lowA, highA);
        for (int i = 1; i <= feet.NbPoints(); ++i)
          if (feet.Distance(i) <= resolution) cuts.push_back(feet.Parameter(i));
      }
      // The feet were added after both ends of A, and the slices are read from neighbouring cuts.
      std::sort(cuts.begin(), cuts.end());
      const auto onB = [&](double param) {
        GeomAPI_ProjectPointOnCurve feet(curveA->Value(param), curveB, lowB, highB);
        return feet.NbPoints() > 0 && feet.LowerDistance() <= resolution;
      };
      // Cuts that fall together leave slices too short to count. The second test, at a quarter,
      // rejects a slice that B merely crosses at its middle: from 4 to 10 the points tested are 7
      // and 5.5.
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        if (curveA->Value(cuts[i]).Distance(curveA->Value(cuts[i + 1])) > resolution &&
            onB((cuts[i] + cuts[i + 1]) / 2) && onB(cuts[i] + (cuts[i + 1] - cuts[i]) / 4))
          pieces.push_back({curveA, cuts[i], cuts[i + 1], Travel(a), 1, {a.edge, b.edge}, {}});
      // Crossings and touches, the ends of both edges included.
      std::vector<double> params;
      GeomAPI_ExtremaCurveCurve extrema(curveA, curveB, lowA, highA, lowB, highB);
      // Parallel curves have no separate nearest points to list; their contacts come from the
      // slices above and the end tests below.
      if (!extrema.Extrema().IsParallel())
        for (int i = 1; i <= extrema.NbExtrema(); ++i)
          if (extrema.Distance(i) <= resolution) {
            double u = 0, v = 0;
            extrema.Parameters(i, u, v);
            params.push_back(u);
          }
      // An end of B that touches the inside of A need not be an extremum between the curves, so it
      // is projected by itself.
      for (const double end : {lowB, highB}) {
        GeomAPI_ProjectPointOnCurve feet(curveB->Value(end), curveA, lowA, highA);
        for (int i = 1; i <= feet.NbPoints(); ++i)
          if (feet.Distance(i) <= resolution) params.push_back(feet.Parameter(i));
      }
      for (const double end : {lowA, highA}) {
        GeomAPI_ProjectPointOnCurve feet(curveA->Value(end), curveB, lowB, highB);
        // Where two edges meet end to end, the projection may find no foot, so the distances to
        // B's ends are measured too.
        if ((feet.NbPoints() > 0 && feet.LowerDistance() <= resolution) ||
            curveA->Value(end).Distance(curveB->Value(lowB)) <= resolution ||
            curveA->Value(end).Distance(curveB->Value(highB)) <= resolution)
          params.push_back(end);
      }
      // One crossing can be in the list several times, as an extremum and as an end of either
      // edge; AddContact merges these.
      for (const double param : params)
        AddContact(contacts, {FromKernel(curveA->Value(param)), along(param), {a.edge, b.edge}});
    }
  }
  const auto carriersOf = [&](const QRVMathPoint& point) {
    std::vector<QRVCell*> carriers = WireCarriers(point, edgesA);
    const std::vector<QRVCell*> onB = WireCarriers(point, edgesB);
    carriers.insert(carriers.end(), onB.begin(), onB.end());
    return carriers;
  };
  // Both edges of the pair are already the parents here, so no search for carriers is needed.
  const auto stretchCarriersOf = [](const QRVPiece& piece) { return piece.parents; };
  return Build(factory, pieces, contacts, carriersOf, stretchCarriersOf, journal);
}
