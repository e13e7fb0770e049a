// Steps 2 to 4: the fences. Each vertex of the shape has one near vertex, one far vertex and, where side
// faces end or walls meet, one thickness edge; each cut edge has a near edge and a far edge. They are
// existing cells where the shape runs on the solid's own cells, and new ones elsewhere, registered as
// splits of the edges they lie on and as interior edges of the faces they cut.
//
// The image of a point P is P + t N, with N the oriented normal of the near face on the kept side.
// Between parallel planes, coaxial cylinders and coaxial cones that image runs with its source, so far
// curves are lines and circles on the source's parameter.
#include <algorithm>
#include <cmath>
#include <optional>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVRuledFace.h"
#include "QRVSheetErrors.h"
#include "QRVSheetGeometry.h"
#include "QRVTrimRun.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }

// The lowest-dimension carrier, one of the cut's lump when several lie at the same level.
QRVCell* LowestCarrier(const QRVList<QRVCell*>& carriers) {
  QRVCell* lowest = nullptr;
  for (QRVCell* carrier : carriers)
    if (carrier->GetDimension() < 3 && (!lowest || carrier->GetDimension() < lowest->GetDimension()))
      lowest = carrier;
  return lowest;
}

// The parameter of the curve nearest the point, from a parameter near it: a few Newton steps on the
// distance, enough for a point that lies about as far off the curve as it lies from its foot.
double ParamNearest(const QRVCurve& curve, double t, const QRVMathPoint& point) {
  constexpr int Steps = 4;
  for (int step = 0; step < Steps; ++step) {
    const QRVMathVector tangent = curve.EvalFirstDeriv(t);
    const double speed = tangent * tangent;
    if (speed <= 0) break;
    t += ((point - curve.Eval(t)) * tangent) / speed;
  }
  return t;
}
}  // namespace

void QRVTrimRun::MakeFences() {
  for (const QRVTrimCut& cut : _cuts) {
    NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut);
    NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut);
  }
  // A joined edge's vertex splits its own carriers with the vertex that stands for it.
  for (const auto& [own, standIn] : _joinedVertices) {
    QRVTrimVertex& record = *_vertices.at(standIn);
    _vertices[own] = &record;
    for (QRVCell* carrier : own->GetCarriers(_settings.solid))
      if (carrier->GetDimension() == 1 && carrier != record.carrier) {
        _surgery.SplitEdge(static_cast<QRVEdge&>(*carrier), *record.nearVertex);
        record.coincident.emplace_back(carrier, nullptr);
      }
  }
  for (const QRVTrimCut& cut : _cuts) MakeNearEdge(cut);
  for (const QRVTrimCut& cut : _cuts) MakeFarCells(cut);
  MakeCreaseArcs();
  // Edges along the solid's own edges are pieces of them, known once every split is.
  for (const QRVTrimCut& cut : _cuts) {
    EdgeImages& images = _edges[cut.shapeEdge];
    QRVVertex& start = *NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut).nearVertex;
    QRVVertex& end = *NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut).nearVertex;
    if (cut.carrier->GetDimension() == 1 && !images.nearEdge) {
      images.nearEdge = _surgery.PieceBetween(static_cast<QRVEdge&>(*cut.carrier), start, end);
      if (!images.nearEdge) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, cut.shapeEdge);
      images.farEdge = FarEdgeAlong(cut, *NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut).farVertex,
                                    *NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut).farVertex);
      NoteFarEdge(*cut.shapeEdge);
    }
    if (cut.role == QRVTrimCut::Disconnect) continue;
    _fences.insert(images.nearEdge);
    for (QRVEdge* far : images.FarEdges()) _fences.insert(far);
    NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut).fence = true;
    NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut).fence = true;
  }
  // Every vertex on a border splits the side face there; walls need one at each end.
  for (QRVTrimVertex& vertex : _vertexStore) {
    bool border = false;
    if (vertex.carrier && vertex.carrier->GetDimension() < 2)
      for (QRVFace* face : FacesAround(*vertex.carrier)) border = border || !IsNear(face);
    if (border) ThicknessOf(vertex);
  }
  for (const QRVTrimCut& cut : _cuts)
    if (cut.role == QRVTrimCut::Wall) {
      ThicknessOf(NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut));
      ThicknessOf(NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut));
    }
  for (const QRVTrimVertex& vertex : _vertexStore)
    if (vertex.fence && vertex.thickness) _fences.insert(vertex.thickness);
}

// Shape vertices that fall at one point of one carrier are one vertex of the result: wires and shells
// of a shape need not share their ends.
QRVTrimVertex& QRVTrimRun::NearOf(QRVVertex& vertex, const QRVTrimCut& cut) {
  if (const auto known = _vertices.find(&vertex); known != _vertices.end())
    return CreaseOf(*known->second, cut);
  QRVCell* carrier = LowestCarrier(vertex.GetCarriers(_settings.solid));
  if (carrier && carrier->GetDimension() == 2) carrier = nullptr;
  const QRVMathPoint point = vertex.GetMathPoint();
  if (carrier && TouchesOnlyInside(vertex, *carrier, cut)) carrier = nullptr;
  // The first record in the store that stands for the vertex, looked for in the cells around it.
  const GridCell around = GridCellOf(point);
  std::size_t first = _vertexStore.size();
  for (long long dx = -1; dx <= 1; ++dx)
    for (long long dy = -1; dy <= 1; ++dy)
      for (long long dz = -1; dz <= 1; ++dz) {
        const auto filed = _nearGrid.find({around.x + dx, around.y + dy, around.z + dz});
        if (filed == _nearGrid.end()) continue;
        for (const std::size_t at : filed->second) {
          if (at >= first) continue;
          const QRVTrimVertex& other = _vertexStore[at];
          if (other.carrier == carrier && (carrier || other.nearFace == cut.nearFace) &&
              other.nearVertex->GetMathPoint().DistanceTo(point) <= Resolution() && !other.crease)
            first = at;
        }
      }
  if (first < _vertexStore.size()) return CreaseOf(*(_vertices[&vertex] = &_vertexStore[first]), cut);

  const std::size_t place = _vertexStore.size();
  QRVTrimVertex& record = _vertexStore.emplace_back();
  _vertices[&vertex] = &record;
  record.carrier = carrier;
  record.nearFace = cut.nearFace;
  if (record.carrier && record.carrier->GetDimension() == 0) {
    record.nearVertex = static_cast<QRVVertex*>(record.carrier);
  } else if (record.carrier) {
    auto& edge = static_cast<QRVEdge&>(*record.carrier);
    // A vertex within the resolution of its carrier edge is put on it: carried through the thickness from
    // off the edge, the point would land off the far edge by more than the resolution where the far skin
    // is the larger, as round the outside of a bend.
    const QRVMathPoint onEdge = edge.GetEdgeCurve()->Eval(QRVParamOnEdge(edge, point));
    record.nearVertex = _surgery.VertexAt(edge, onEdge);
    if (!record.nearVertex) record.nearVertex = _result->CreateVertex(onEdge);
    // Coincident edges of other lumps are carriers too, and split with it.
    for (QRVCell* other : vertex.GetCarriers(_settings.solid))
      if (other->GetDimension() == 1) {
        _surgery.SplitEdge(static_cast<QRVEdge&>(*other), *record.nearVertex);
        if (other != record.carrier) record.coincident.emplace_back(other, nullptr);
      }
  } else {
    record.nearVertex = _result->CreateVertex(point);
  }
  _nearGrid[GridCellOf(record.nearVertex->GetMathPoint())].push_back(place);
  return record;
}

QRVTrimRun::GridCell QRVTrimRun::GridCellOf(const QRVMathPoint& point) const {
  // A cell no smaller than the resolution, so that points within it are at most one cell apart.
  const double size = std::max(Resolution(), 1e-9);
  return {static_cast<long long>(std::floor(point.GetX() / size)),
          static_cast<long long>(std::floor(point.GetY() / size)),
          static_cast<long long>(std::floor(point.GetZ() / size))};
}

void QRVTrimRun::MakeNearEdge(const QRVTrimCut& cut) {
  if (cut.carrier->GetDimension() != 2) return;
  auto& face = static_cast<QRVFace&>(*cut.carrier);
  EdgeImages& images = _edges[cut.shapeEdge];
  if (!images.nearEdge) {
    const QRVEdge& edge = *cut.shapeEdge;
    QRVVertex& start = *_vertices.at(edge.GetVertex(QRVEdge::Start))->nearVertex;
    QRVVertex& end = *_vertices.at(edge.GetVertex(QRVEdge::End))->nearVertex;
    images.nearEdge = QRVNewEdge(*_result, *edge.GetEdgeCurve(), edge.GetSign(), start,
                                 edge.GetParam(QRVEdge::Start), end, edge.GetParam(QRVEdge::End));
  }
  _surgery.AddInteriorEdge(face, *images.nearEdge);
}

void QRVTrimRun::MakeFarCells(const QRVTrimCut& cut) {
  const QRVEdge& edge = *cut.shapeEdge;
  QRVVertex* start = FarVertexOf(*edge.GetVertex(QRVEdge::Start), cut);
  QRVVertex* end = FarVertexOf(*edge.GetVertex(QRVEdge::End), cut);
  if (cut.carrier->GetDimension() != 2) return;
  EdgeImages& images = _edges[cut.shapeEdge];
  QRVFace& nearFace = *cut.nearFace;
  QRVFace* farFace = FarFaceOf(nearFace);
  if (!farFace) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, cut.shapeEdge);
  if (!images.farEdge && !images.collapsed) {
    images.farEdge = SharedFarEdge(edge, start, end);
    NoteFarEdge(edge);
  }
  if (!images.farEdge && !images.collapsed) {
    QRVEdgeCurve* curve = QRVCarryEdge(edge, nearFace, SignOf(nearFace), _thickness, *farFace);
    // An arc round a bend of radius 0, cut from its outer cylinder, shrinks to a point of the sharp edge.
    if (!curve || start == end) {
      if (curve || start != end) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, cut.shapeEdge);
      images.collapsed = true;
      return;
    }
    // A far end clipped at the far face's border has its own parameter. So has one whose near vertex was
    // put on its carrier edge when the far curve at the edge's own parameter lies beyond the resolution of
    // the far vertex: the distance the vertex moved grows by the far skin over the near one, ten times and
    // more from the inside of a bend of small radius to its outside.
    const auto farParam = [&](int side) {
      const QRVTrimVertex& record = NearOf(*edge.GetVertex(side), cut);
      if (record.clippedBy) return record.farParam;
      const double own = edge.GetParam(side).GetParamValue();
      const QRVMathPoint far = (side == QRVEdge::Start ? start : end)->GetMathPoint();
      if (!record.carrier || curve->Eval(own).DistanceTo(far) <= Resolution()) return own;
      return ParamNearest(*curve->GetCurve(), own, far);
    };
    images.farEdge = QRVNewEdge(*_result, *curve, edge.GetSign(), *start, farParam(QRVEdge::Start), *end,
                                farParam(QRVEdge::End));
    NoteFarEdge(edge);
  }
  if (images.farEdge) PlaceFarEdge(images, nearFace, *farFace);
}

// The far cell of the solid at the image of a vertex lying on a carrier: a vertex that is already there,
// or the far edge it falls on, among the side faces around the carrier and then the far faces of the near
// ones. Null when there is none.
QRVCell* QRVTrimRun::FarCellAt(QRVCell& carrier, const QRVMathPoint& image, const QRVVertex* nearVertex) {
  std::vector<QRVFace*> sides, fars;
  for (QRVFace* face : FacesAround(carrier)) {
    if (!IsNear(face))
      sides.push_back(face);
    else if (QRVFace* far = FarFaceOf(*face))
      fars.push_back(far);
  }
  for (const std::vector<QRVFace*>* candidates : {&sides, &fars})
    for (QRVFace* face : *candidates)
      for (QRVLoop* loop : face->GetLoops())
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
          if (half.From() != nearVertex && half.From()->GetMathPoint().DistanceTo(image) <= Resolution())
            return half.From();
  for (const std::vector<QRVFace*>* candidates : {&sides, &fars})
    for (QRVFace* face : *candidates)
      for (QRVLoop* loop : face->GetLoops())
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
          if (half.edge != &carrier && QRVEdgeHolds(*half.edge, image)) return half.edge;
  return nullptr;
}

// A cut that touches an edge between two near faces within the resolution, as a hole's rim that stops that
// short of a bend's limit line on its inner skin, may pass beyond the resolution of the far edge where the
// far skin is the larger. Touching on the near skin alone, it would part the near face at the vertex and
// leave the far face whole; so the vertex stays where it lies, inside the near face, as its image does in
// the far face.
bool QRVTrimRun::TouchesOnlyInside(const QRVVertex& vertex, QRVCell& carrier, const QRVTrimCut& cut) {
  if (carrier.GetDimension() != 1 || !cut.nearFace) return false;
  const std::vector<QRVFace*> beside = FacesAround(carrier);
  if (!std::all_of(beside.begin(), beside.end(), [this](QRVFace* face) { return IsNear(face); }))
    return false;
  const QRVList<QRVCellAbove> edges = vertex.GetCellsAbove(_settings.shape);
  const bool inFace = std::all_of(edges.begin(), edges.end(), [&](const QRVCellAbove& above) {
    const QRVList<QRVCell*> carriers = above.cell->GetCarriers(_settings.solid);
    return carriers.Size() == 1 && carriers[1] == cut.nearFace;
  });
  if (edges.IsEmpty() || !inFace) return false;
  const QRVMathPoint image =
      QRVCarryPoint(*cut.nearFace, SignOf(*cut.nearFace), vertex.GetMathPoint(), _thickness);
  return !FarCellAt(carrier, image, nullptr);
}

// The far vertex reuses a vertex of the solid that is already there, or splits the far edge it falls
// on; inside a face it is new. On coincident carriers of other lumps the same vertex splits their far
// edges too, so that joined cuts share it.
QRVVertex* QRVTrimRun::FarVertexOf(QRVVertex& vertex, const QRVTrimCut& cut) {
  QRVTrimVertex& record = NearOf(vertex, cut);
  if (record.farVertex) return record.farVertex;
  QRVFace& nearFace = record.nearFace ? *record.nearFace : *cut.nearFace;
  const QRVMathPoint image =
      QRVCarryPoint(nearFace, SignOf(nearFace), record.nearVertex->GetMathPoint(), _thickness);
  // A shell of the outer radius of a sharp bend, sewn onto two lumps, has one far line on both: its two
  // far edges are the one sharp inner edge, which joins the lumps.
  if (QRVVertex* twin = CollapsedTwin(vertex, image)) {
    record.farVertex = twin;
    if (record.carrier) record.farCarrier = FarCellAt(*record.carrier, image, record.nearVertex);
    if (record.farCarrier && record.farCarrier->GetDimension() == 1)
      _surgery.SplitEdge(static_cast<QRVEdge&>(*record.farCarrier), *twin);
    return twin;
  }
  if (!record.carrier)
    return record.farVertex = FarVertexInside(nearFace, record.nearVertex->GetMathPoint(), image);
  record.farCarrier = FarCellAt(*record.carrier, image, record.nearVertex);
  if (!record.farCarrier) {
    ClipAtFarBorder(record, vertex, cut);
  } else if (record.farCarrier->GetDimension() == 0) {
    record.farVertex = static_cast<QRVVertex*>(record.farCarrier);
  } else {
    auto& edge = static_cast<QRVEdge&>(*record.farCarrier);
    record.farVertex = _surgery.VertexAt(edge, image);
    if (!record.farVertex) record.farVertex = _result->CreateVertex(image);
    _surgery.SplitEdge(edge, *record.farVertex);
  }
  for (auto& [carrier, far] : record.coincident) {
    far = FarCellAt(*carrier, image, record.nearVertex);
    if (!far || far->GetDimension() != 1) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &vertex);
    _surgery.SplitEdge(static_cast<QRVEdge&>(*far), *record.farVertex);
  }
  return record.farVertex;
}

// The face named by SetOffsetFaces, or else the face of the same lump that holds the image of a point
// strictly inside the near face, since the image of a border point lies on several far faces.
QRVFace* QRVTrimRun::FarFaceOf(QRVFace& nearFace) {
  if (const auto known = _farFaceOf.find(&nearFace); known != _farFaceOf.end()) return known->second;
  for (const QRVTrimSettings::OffsetFaces& declared : _settings.offsetFaces)
    if (declared.face == &nearFace) {
      QRVFace* other = declared.bottom == &nearFace ? declared.top : declared.bottom;
      if (other) return _farFaceOf[&nearFace] = other;
    }
  QRVDomain* lump = _lumpOf.at(&nearFace);
  const QRVMathPoint image = QRVCarryPoint(nearFace, SignOf(nearFace), nearFace.GetOwnPoint(), _thickness);
  for (const auto [face, sign] : QRVFacesOfLump(*lump))
    if (!IsNear(face) && QRVFaceHolds(*face, image)) return _farFaceOf[&nearFace] = face;
  return _farFaceOf[&nearFace] = nullptr;
}

// Where the shape runs along an edge of the solid, the far edge is the piece of the solid's edge that
// joins the two far vertices.
QRVEdge* QRVTrimRun::FarEdgeAlong(const QRVTrimCut& cut, QRVVertex& start, QRVVertex& end) {
  // The middle of a cut along an edge is taken on the edge, as its vertices are.
  QRVMathPoint near = QRVMidPoint(*cut.shapeEdge);
  if (cut.carrier->GetDimension() == 1) {
    const auto& carrier = static_cast<const QRVEdge&>(*cut.carrier);
    near = carrier.GetEdgeCurve()->Eval(QRVParamOnEdge(carrier, near));
  }
  const QRVMathPoint middle = QRVCarryPoint(*cut.nearFace, SignOf(*cut.nearFace), near, _thickness);
  std::vector<QRVEdge*> candidates;
  for (QRVTrimVertex* record : {&NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut),
                                &NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut)}) {
    if (!record->farCarrier) continue;
    if (record->farCarrier->GetDimension() == 1)
      candidates.push_back(static_cast<QRVEdge*>(record->farCarrier));
    else
      for (const QRVCellAbove& above : record->farCarrier->GetCellsAbove(_settings.solid))
        candidates.push_back(static_cast<QRVEdge*>(above.cell));
  }
  for (QRVEdge* candidate : candidates)
    for (QRVEdge* piece : _surgery.Pieces(*candidate)) {
      QRVVertex *a, *b;
      piece->GetVertices(a, b);
      const bool joins = (a == &start && b == &end) || (a == &end && b == &start);
      if (joins && QRVEdgeHolds(*piece, middle)) return piece;
    }
  QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, cut.shapeEdge);
}

// An edge of the solid that joins the two vertices is the thickness edge; otherwise a new one splits
// the side faces that the vertex borders.
QRVEdge* QRVTrimRun::ThicknessOf(QRVTrimVertex& vertex) {
  if (vertex.thickness) return vertex.thickness;
  if (!vertex.farVertex) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, vertex.nearVertex);
  for (const QRVCellAbove& above : vertex.nearVertex->GetCellsAbove(_settings.solid)) {
    auto* edge = static_cast<QRVEdge*>(above.cell);
    if (QRVOtherVertex(*edge, *vertex.nearVertex) == vertex.farVertex) return vertex.thickness = edge;
  }
  if (vertex.clippedBy) {
    // Along the wall's intersection with the side face that both the near and far carriers bound.
    const std::vector<QRVFace*> farFaces = FacesAround(*vertex.farCarrier);
    for (QRVFace* face : FacesAround(*vertex.carrier)) {
      if (IsNear(face) || std::find(farFaces.begin(), farFaces.end(), face) == farFaces.end()) continue;
      double from, to;
      QRVEdgeCurve* curve = QRVIntersectionThrough(WallOf(*vertex.clippedBy), *face->GetSurface(),
                                                   vertex.nearVertex->GetMathPoint(),
                                                   vertex.farVertex->GetMathPoint(), from, to);
      if (!curve) continue;
      const short sense = from < to ? 1 : -1;
      vertex.thickness = QRVNewEdge(*_result, *curve, sense, *vertex.nearVertex, from, *vertex.farVertex, to);
      _surgery.AddInteriorEdge(*face, *vertex.thickness);
      return vertex.thickness;
    }
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, vertex.nearVertex);
  }
  vertex.thickness = QRVNewSegment(*_result, *vertex.nearVertex, *vertex.farVertex);
  std::vector<std::pair<QRVCell*, QRVCell*>> carriers{{vertex.carrier, vertex.farCarrier}};
  carriers.insert(carriers.end(), vertex.coincident.begin(), vertex.coincident.end());
  for (const auto& [carrier, far] : carriers) {
    if (!carrier || !far) continue;
    const std::vector<QRVFace*> farFaces = FacesAround(*far);
    for (QRVFace* face : FacesAround(*carrier))
      if (!IsNear(face) && std::find(farFaces.begin(), farFaces.end(), face) != farFaces.end())
        _surgery.AddInteriorEdge(*face, *vertex.thickness);
  }
  return vertex.thickness;
}

void QRVTrimRun::SplitSolidFaces() {
  for (QRVDomain* lump : _lumps) {
    if (!_touchedLumps.count(lump)) continue;
    for (const auto [face, sign] : QRVFacesOfLump(*lump))
      for (QRVFace* piece : _surgery.Pieces(*face)) {
        _pieces.push_back({piece, sign});
        _solidFaceOfPiece[piece] = face;
      }
  }
}

// The record of the vertex for the cut: the other image of a crease when the cut's near face turns away
// from the record's there, made on first need.
QRVTrimVertex& QRVTrimRun::CreaseOf(QRVTrimVertex& record, const QRVTrimCut& cut) {
  if (record.nearFace == cut.nearFace || !record.carrier || record.carrier->GetDimension() != 1)
    return record;
  if (record.crease) return record.crease->nearFace == cut.nearFace ? *record.crease : record;
  const QRVMathPoint point = record.nearVertex->GetMathPoint();
  const QRVMathPoint mine = QRVCarryPoint(*record.nearFace, SignOf(*record.nearFace), point, _thickness);
  const QRVMathPoint theirs = QRVCarryPoint(*cut.nearFace, SignOf(*cut.nearFace), point, _thickness);
  if (mine.DistanceTo(theirs) <= Resolution()) return record;
  QRVTrimVertex& other = _vertexStore.emplace_back();
  other.carrier = record.carrier;
  other.nearFace = cut.nearFace;
  other.nearVertex = record.nearVertex;
  other.crease = &record;
  record.crease = &other;
  return other;
}

// Each crease's two far vertices are joined by an arc about the near vertex, normal to the sharp edge,
// on the far face that both far carriers bound and that holds the arc's middle.
void QRVTrimRun::MakeCreaseArcs() {
  for (QRVTrimVertex& record : _vertexStore) {
    if (!record.crease || record.arc || record.crease->arc || !record.farVertex || !record.crease->farVertex)
      continue;
    QRVTrimVertex& other = *record.crease;
    if (!record.farCarrier || !other.farCarrier)
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, record.nearVertex);
    const QRVMathPoint centre = record.nearVertex->GetMathPoint();
    const QRVMathVector from = record.farVertex->GetMathPoint() - centre;
    const QRVMathVector to = other.farVertex->GetMathPoint() - centre;
    auto& sharp = static_cast<QRVEdge&>(*record.carrier);
    const QRVMathDirection axis = sharp.GetTangent(QRVParamOnEdge(sharp, centre));
    const std::vector<QRVFace*> around = FacesAround(*other.farCarrier);
    for (const double turn : {1.0, -1.0}) {
      const QRVMathDirection normal(turn * axis);
      const QRVMathDirection first(from), second(normal ^ first);
      const double angle = from.GetAngleTo(to, normal);
      const QRVMathPoint middle =
          centre + from.Norm() * (std::cos(angle / 2) * first + std::sin(angle / 2) * second);
      for (QRVFace* face : FacesAround(*record.farCarrier)) {
        if (IsNear(face) || std::find(around.begin(), around.end(), face) == around.end() ||
            !QRVFaceHolds(*face, middle))
          continue;
        QRVCircle* circle = _factory.CreateCircle(QRVMathPlane(centre, first, second), from.Norm(), 0, angle);
        QRVEdgeCurve& curve = *_factory.CreateEdgeCurve(*circle, circle->GetLimits());
        record.arc = QRVNewEdge(*_result, curve, 1, *record.farVertex, 0, *other.farVertex, angle);
        _surgery.AddInteriorEdge(*face, *record.arc);
        _fences.insert(record.arc);
        break;
      }
      if (record.arc) break;
    }
    if (!record.arc) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, record.nearVertex);
  }
}

// The image of a border vertex is off the far skin when the side face there is not normal to the sheet:
// the far vertex is where the cut's far curve, carried whole, meets an edge between the far face and one
// of the side faces at the vertex, nearest the vertex's own parameter.
void QRVTrimRun::ClipAtFarBorder(QRVTrimVertex& record, const QRVVertex& vertex, const QRVTrimCut& cut) {
  QRVFace* farFace = cut.carrier->GetDimension() == 2 ? FarFaceOf(*cut.nearFace) : nullptr;
  if (!farFace || record.crease || record.clippedBy)
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVVertex*>(&vertex));
  const QRVEdge& edge = *cut.shapeEdge;
  QRVEdgeCurve* far = QRVCarryEdge(edge, *cut.nearFace, SignOf(*cut.nearFace), _thickness, *farFace);
  if (!far) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVVertex*>(&vertex));
  const double t = edge.GetParam(edge.GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End);
  // Far enough to reach across a chamfer many times as wide as the thickness, and less than half a turn.
  const double span = dynamic_cast<const QRVConic*>(far->GetCurve())
                          ? QRVPI / 2
                          : edge.GetParamRange().GetLength() + 10 * _thickness;
  std::optional<std::pair<double, QRVMathPoint>> nearest;
  QRVEdge* meeting = nullptr;
  for (QRVFace* side : FacesAround(*record.carrier)) {
    if (IsNear(side)) continue;
    for (QRVLoop* loop : farFace->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        if (!QRVHalfEdgeIn(*side, *half.edge).edge) continue;
        const auto found = QRVMeetingOnCurve(*far->GetCurve(), t, span, *half.edge);
        if (found && (!nearest || std::abs(found->first - t) < std::abs(nearest->first - t)))
          nearest = found, meeting = half.edge;
      }
  }
  if (!nearest) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVVertex*>(&vertex));
  record.clippedBy = &cut;
  record.farParam = nearest->first;
  record.farCarrier = meeting;
  record.farVertex = _surgery.VertexAt(*meeting, nearest->second);
  if (!record.farVertex) record.farVertex = _result->CreateVertex(nearest->second);
  _surgery.SplitEdge(*meeting, *record.farVertex);
}

// The surface of the cut's wall, ruled between its near and far edges, made once.
QRVSurface& QRVTrimRun::WallOf(const QRVTrimCut& cut) {
  EdgeImages& images = _edges.at(cut.shapeEdge);
  if (!images.wall) {
    QRVVertex* start = images.nearEdge->GetVertex(QRVEdge::Start);
    const QRVTrimVertex& first = NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut);
    const QRVTrimVertex& record =
        first.nearVertex == start ? first : NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut);
    images.wall = QRVRuledSurface(*images.nearEdge, images.farEdge, record.farVertex->GetMathPoint());
  }
  return *images.wall;
}

// A far edge goes into the far face that holds it. Where the far skin has edges that the near skin lacks,
// the far edge crosses them: it is cut there into pieces, each in the far face that holds its middle, and
// each crossing splits the far skin's edge. It crosses no image of the near face's border: its near edge
// lies inside the near face, so that its image stays inside the far face however near the far border it
// runs, as round the inside of a bend, whose skin is the smaller. A hole's rim 0.0017 short of a bend's
// limit line in the flat pattern passed within the resolution of the limit line on the inner skin alone;
// split at the point where it came nearest, the far face was touched where the near one was whole.
void QRVTrimRun::PlaceFarEdge(EdgeImages& images, QRVFace& nearFace, QRVFace& farFace) {
  if (!images.farPieces.empty()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, images.farEdge);
  QRVEdge& whole = *images.farEdge;
  if (!FarSkinParted(farFace) || !FarSkinPartedFrom(nearFace, farFace)) {
    _surgery.AddInteriorEdge(farFace, whole);
    return;
  }
  const QRVMathBox box = whole.GetBoundingBox();
  bool crossed = false;
  std::vector<QRVFace*> faces{&farFace};
  for (std::size_t next = 0; next < faces.size(); ++next)
    for (QRVLoop* loop : faces[next]->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        QRVEdge& edge = *half.edge;
        if (box.DistanceTo(edge.GetBoundingBox()) > Resolution()) continue;
        for (const auto& [param, point] : QRVCrossings(whole, edge)) {
          const QRVEdge& near = *images.nearEdge;
          if (ImageOfNearBorder(nearFace, near.GetEdgeCurve()->Eval(QRVParamOnEdge(near, point)), point))
            continue;
          QRVVertex* vertex = _surgery.VertexAt(edge, point);
          if (!vertex) vertex = _result->CreateVertex(point);
          _surgery.SplitEdge(edge, *vertex);
          _surgery.SplitEdge(whole, *vertex);
          crossed = true;
          for (QRVFace* beyond : FacesAround(edge))
            if (!IsNear(beyond) && std::find(faces.begin(), faces.end(), beyond) == faces.end())
              faces.push_back(beyond);
        }
      }
  // The face of the solid's far skin that holds a piece's middle, among those reached.
  const auto holder = [&](const QRVEdge& piece) -> QRVFace& {
    const QRVMathPoint middle = QRVMidPoint(piece);
    for (QRVFace* face : faces)
      if (QRVFaceHolds(*face, middle)) return *face;
    for (const auto [face, sign] : QRVFacesOfLump(*_lumpOf.at(&farFace)))
      if (!IsNear(face) && QRVFaceHolds(*face, middle)) return *face;
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&piece));
  };
  if (!crossed) {
    _surgery.AddInteriorEdge(holder(whole), whole);
    return;
  }
  for (QRVEdge* piece : _surgery.Pieces(whole)) {
    _surgery.AddInteriorEdge(holder(*piece), *piece);
    images.farPieces.push_back(piece);
  }
}

// The image of a vertex inside the near face is a new vertex, unless the far skin has a vertex or an edge
// there that the near skin lacks: then it is that vertex, or it splits that edge. A far cell that is the
// image of the near face's own border is not one of those: the vertex lies beyond the resolution of that
// border, so its image stays inside the far face however near the far border it comes (the far skin is
// the smaller round the inside of a bend). Splitting the far border there would part the far face where
// the near face is whole, and leave a far piece with no near face to link to.
QRVVertex* QRVTrimRun::FarVertexInside(QRVFace& nearFace, const QRVMathPoint& point,
                                       const QRVMathPoint& image) {
  QRVFace* far = FarFaceOf(nearFace);
  if (far && FarSkinParted(*far))
    for (QRVLoop* loop : far->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        QRVEdge& edge = *half.edge;
        const QRVMathPoint at = half.From()->GetMathPoint();
        if (at.DistanceTo(image) <= Resolution()) {
          if (ImageOfNearBorder(nearFace, point, at)) continue;
          return half.From();
        }
        const QRVMathBox box = edge.GetBoundingBox();
        if (box.DistanceTo(QRVMathBox(image, image)) > Resolution() || !QRVEdgeHolds(edge, image)) continue;
        if (ImageOfNearBorder(nearFace, point, edge.GetEdgeCurve()->Eval(QRVParamOnEdge(edge, image))))
          continue;
        QRVVertex* vertex = _surgery.VertexAt(edge, image);
        if (!vertex) vertex = _result->CreateVertex(image);
        _surgery.SplitEdge(edge, *vertex);
        return vertex;
      }
  return _result->CreateVertex(image);
}

// Whether a point of the near face's border near the point carries onto the far point: the border is
// looked for within one thickness of the point, which the carry through it moves no further.
bool QRVTrimRun::ImageOfNearBorder(const QRVFace& nearFace, const QRVMathPoint& point,
                                   const QRVMathPoint& farPoint) const {
  const double reach = std::abs(_thickness) + Resolution();
  const QRVMathBox around(point, point);
  for (QRVLoop* loop : nearFace.GetLoops())
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
      const QRVEdge& edge = *half.edge;
      if (edge.GetBoundingBox().DistanceTo(around) > reach) continue;
      if (CarriesOnto(nearFace, edge, point, farPoint)) return true;
    }
  return false;
}

// Whether the foot of the point on the near face's border edge carries onto the far point.
bool QRVTrimRun::CarriesOnto(const QRVFace& nearFace, const QRVEdge& edge, const QRVMathPoint& point,
                             const QRVMathPoint& farPoint) const {
  const QRVMathPoint foot = edge.GetEdgeCurve()->Eval(QRVFootOnEdge(edge, point));
  return QRVCarryPoint(nearFace, SignOf(nearFace), foot, _thickness).DistanceTo(farPoint) <= Resolution();
}

// The far face of a sheet's bend or wall meets its neighbours of the far skin where the near face meets
// its own, along the images of the near face's border: the image of an edge inside the near face then
// stays inside the far face, as it crosses none of those images. Only a smooth edge between far faces
// that is the image of no part of that border, as a bend's limit line that the near skin lacks, can part
// the image of the near face; each such edge is told by points along it. Side faces meet the skin at
// sharp edges, so that the rims of the holes already there are not looked at.
bool QRVTrimRun::FarSkinPartedFrom(const QRVFace& nearFace, const QRVFace& farFace) {
  const auto key = std::pair(&nearFace, &farFace);
  if (const auto known = _farSkinPartedFrom.find(key); known != _farSkinPartedFrom.end())
    return known->second;
  // The near face's border with the boxes of its edges, made once for every point looked at: a face
  // with many holes has many edges.
  std::vector<std::pair<const QRVEdge*, QRVMathBox>> border;
  for (QRVLoop* loop : nearFace.GetLoops())
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
      border.emplace_back(half.edge, half.edge->GetBoundingBox());
  const double reach = std::abs(_thickness) + Resolution();
  const auto image = [&](const QRVMathPoint& point) {
    const QRVMathBox around(point, point);
    for (const auto& [edge, box] : border)
      if (box.DistanceTo(around) <= reach && CarriesOnto(nearFace, *edge, point, point)) return true;
    return false;
  };
  bool parted = false;
  for (QRVLoop* loop : farFace.GetLoops())
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
      if (parted) break;
      const std::vector<QRVFace*> around = FacesAround(*half.edge);
      if (around.size() != 2 ||
          std::any_of(around.begin(), around.end(), [this](QRVFace* face) { return IsNear(face); }) ||
          half.edge->GetSharpness(_settings.solid) != QRVEdge::Smooth)
        continue;
      const QRVEdge& edge = *half.edge;
      const QRVCrvLimits range = edge.GetParamRange();
      const double low = range.GetLow().GetParamValue(), high = range.GetHigh().GetParamValue();
      for (int i = 0; i <= 4 && !parted; ++i) {
        const QRVMathPoint point = edge.GetEdgeCurve()->Eval(low + (high - low) * i / 4);
        parted = !image(point);
      }
    }
  return _farSkinPartedFrom[key] = parted;
}

// Whether the far face meets another face of the far skin smoothly, across an edge that the near skin
// may lack: only then must far edges be placed by where they run.
bool QRVTrimRun::FarSkinParted(const QRVFace& farFace) {
  if (const auto known = _farSkinParted.find(&farFace); known != _farSkinParted.end()) return known->second;
  bool parted = false;
  for (QRVLoop* loop : farFace.GetLoops())
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
      const std::vector<QRVFace*> around = FacesAround(*half.edge);
      const bool far =
          std::none_of(around.begin(), around.end(), [this](QRVFace* face) { return IsNear(face); });
      if (far && around.size() == 2 && half.edge->GetSharpness(_settings.solid) == QRVEdge::Smooth)
        parted = true;
    }
  return _farSkinParted[&farFace] = parted;
}

QRVVertex* QRVTrimRun::CollapsedTwin(const QRVVertex& vertex, const QRVMathPoint& image) const {
  if (!_settings.shape) return nullptr;
  for (const QRVCellAbove& above : vertex.GetCellsAbove(_settings.shape)) {
    auto* arc = dynamic_cast<QRVEdge*>(above.cell);
    const auto* circle = arc ? dynamic_cast<const QRVCircle*>(arc->GetEdgeCurve()->GetCurve()) : nullptr;
    if (!circle || std::abs(circle->GetRadius() - std::abs(_thickness)) > Resolution()) continue;
    const QRVVertex* other = arc->GetVertex(QRVEdge::Start) == &vertex ? arc->GetVertex(QRVEdge::End)
                                                                       : arc->GetVertex(QRVEdge::Start);
    const auto found = _vertices.find(other);
    if (found == _vertices.end() || !found->second->farVertex) continue;
    if (found->second->farVertex->GetMathPoint().DistanceTo(image) <= Resolution())
      return found->second->farVertex;
  }
  return nullptr;
}

void QRVTrimRun::NoteFarEdge(const QRVEdge& shapeEdge) {
  const QRVEdge* farEdge = _edges.at(&shapeEdge).farEdge;
  if (!farEdge) return;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    auto& noted = _farEdgesAt[farEdge->GetVertex(side)];
    if (std::find(noted.begin(), noted.end(), &shapeEdge) == noted.end()) noted.push_back(&shapeEdge);
  }
}

// The first shape edge, in the order of the edges' map, whose far edge joins the two vertices: only
// those whose far edge ends at the start can.
QRVEdge* QRVTrimRun::SharedFarEdge(const QRVEdge& shapeEdge, const QRVVertex* start,
                                   const QRVVertex* end) const {
  if (!start || !end || start == end) return nullptr;
  const auto noted = _farEdgesAt.find(start);
  if (noted == _farEdgesAt.end()) return nullptr;
  std::vector<const QRVEdge*> candidates = noted->second;
  std::sort(candidates.begin(), candidates.end(), std::less<const QRVEdge*>());
  for (const QRVEdge* other : candidates) {
    const EdgeImages& images = _edges.at(other);
    if (other == &shapeEdge || !images.farEdge) continue;
    QRVVertex *a = nullptr, *b = nullptr;
    images.farEdge->GetVertices(a, b);
    if (!((a == start && b == end) || (a == end && b == start))) continue;
    const QRVMathPoint middle = QRVMidPoint(*images.farEdge);
    const QRVMathPoint expected = start->GetMathPoint() + 0.5 * (end->GetMathPoint() - start->GetMathPoint());
    if (middle.DistanceTo(expected) <= Resolution()) return images.farEdge;
  }
  return nullptr;
}
