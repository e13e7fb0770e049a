/*
 * Handles the unfolding of a ruled bend: it splits the cells around the bend into a fixed and a
 * moving side, then works out one rigid motion for the moving side. The split comes first, because
 * the motion is measured from the middle points of the fix and move edges that the split collects.
 * The motion is kept in _ruledTransformation, the one piece of state here, and GetTransformation
 * hands it out afterwards. Loop splits share one routine that fills eleven lists, and each public
 * variant copies out the lists it needs. Faces that do not follow the ruling are gathered by
 * walking from edge to edge across smooth junctions.
 */
#include "QRVSmFoldUnfoldRuledSurfaceTransfoFace.h"

#include <cmath>

#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldRuledWidth.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"

namespace {

// What ComputeRuledTransformation answers for a bend whose width cannot be measured.
constexpr HRESULT NoWidth = static_cast<HRESULT>(0x80004004L);

// The comma expression drops whatever RegisterMaker returns and yields true, so the constant
// exists to run the registration during static initialisation. The maker does not read the param
// face it is given; each object starts with the identity as its motion.
const bool registered = (QRVSmFoldUnfoldTransfoFace::RegisterMaker(
                             QRVSmFoldUnfoldTransfoFace::Geometry::Ruled,
                             [](const QRVSmFoldUnfoldParamFace&) -> QRVSmFoldUnfoldTransfoFace* {
                               return new QRVSmFoldUnfoldRuledSurfaceTransfoFace();
                             }),
                         true);

// Half a degree: the junction of two edges that one continues the other.
constexpr double JunctionTolerance = QRVPI / 360;

QRVFace* AsFace(QRVCell* cell) {
  return cell && cell->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(cell) : nullptr;
}
QRVEdge* AsEdge(QRVCell* cell) {
  return cell && cell->GetTypeCode() == QRVTypeCode::Edge ? static_cast<QRVEdge*>(cell) : nullptr;
}

// Whether f continues e smoothly through their common vertex v: the tangent of e arriving at v and that
// of f leaving it agree within the tolerance. The host's sharpness query answers only for a vertex that
// bounds exactly two edges of a body, and the vertices of a chain here bound rulings too, so the junction
// of the pair is measured here.
bool IsSmoothJunction(const QRVVertex* v, const QRVEdge& e, const QRVEdge& f) {
  // A tangent follows its own edge from start to end. If v is the start of e, the tangent there
  // points away from v and is negated to give the arriving direction; f is treated the other way
  // round. Without these flips, two edges in line that both start at v would measure about 180
  // degrees instead of 0.
  const bool eEnds = e.GetVertex(QRVEdge::End) == v;
  QRVMathVector arriving = e.GetTangent(e.GetParam(eEnds ? QRVEdge::End : QRVEdge::Start));
  if (!eEnds) arriving = -arriving;
  const bool fStarts = f.GetVertex(QRVEdge::Start) == v;
  QRVMathVector leaving = f.GetTangent(f.GetParam(fStarts ? QRVEdge::Start : QRVEdge::End));
  if (!fStarts) leaving = -leaving;
  return arriving.GetAngleTo(leaving) < JunctionTolerance;
}

// The sense of the edge in the face's loop, used as a sign in products. It stays 1 if GetCellRank
// leaves it unset, and the loop found on the way is dropped.
short LoopOrientation(QRVCell* edge, QRVFace* face) {
  QRVLoop* loop = nullptr;
  short orientation = 1;
  QRVSmFoldUnfoldParamFace::GetCellRank(edge, face, loop, orientation);
  return orientation;
}

short BodyOrientation(const QRVSmBody& tool, QRVCell* cell) {
  short orientation = 1;
  tool.GetCellOrientation(cell, orientation);
  return orientation;
}

}  // namespace

QRVUnicodeString QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldRuledSurfaceTransfoFace";
}

unsigned char QRVSmFoldUnfoldRuledSurfaceTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldBaseGeometricalTransfoFace::IsATypeOf(name);
}

// Succeeds also when no bend has been measured, so the return code does not tell a measured motion
// from the identity.
HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetTransformation(
    QRVMathTransformation& transformation) const {
  transformation = _ruledTransformation;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::CreateTransformation(QRVIMapFactory* mapFactory,
                                                                     const double*) {
  QRVFace* face = GetFoldUnfoldFaceOnSkin();
  if (!mapFactory || !face || !face->GetSurface()) return E_FAIL;
  // The face keeps its place: a map of its surface onto itself, never run.
  QRVSurface* surface = face->GetSurface();
  const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(face);
  QRVIMapTransformation_var map;
  // Source and target are the same surface with the same box, and the 2D transformation between
  // them is the default one, so the face is not developed here. Only the far side moves, through
  // the separate move transformation.
  const HRESULT made =
      mapFactory->CreateMapTransformation(surface, box, surface, box, QRVMathTransformation2D(), 2, map);
  SetFaceMapTransformation(map.Detach());
  return made;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::CreateMoveTransformation() {
  QRVIMapFactory_var factory;
  factory.Adopt(GetMapFactory());
  if (!factory) return E_FAIL;
  QRVIMapTransformation_var rigid = factory->CreateMapTransformation(QRVMapRigidType);
  if (rigid) {
    QRVMathTransformation motion;
    GetMoveMathTransformation(motion);
    // The placement is set before the map joins the graph and is activated, so the map already
    // carries its motion by then.
    rigid->SetPlacement(motion);
    if (QRVIMapGraph* graph = GetGraph()) graph->AddMap(rigid);
    rigid->SetActivation(1);
    SetMoveTransformation(rigid);
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::ComputeSplitTopology(
    const double* thickness, QRVListPtrQRVCell& facesToTransform, QRVCell* referenceFace, QRVBody* body,
    QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) {
  const HRESULT split = ComputeCanonicalSplitTopology(thickness, facesToTransform, referenceFace, body,
                                                      fixEdges, fixCells, moveEdges, moveCells, extraFaces1,
                                                      sideFaces, pairFirsts, pairSeconds, extraFaces3);
  // The first face is read below at position 1, as these lists count from 1, so an empty list has
  // to leave here with the result of the split alone.
  if (facesToTransform.IsEmpty()) return split;
  const HRESULT ruled =
      ComputeRuledTransformation(thickness ? *thickness : 0, facesToTransform[1], body, fixEdges, moveEdges);
  // A bend that lays nothing flat cannot be unfolded; otherwise the split stands, also when the bend
  // could not be measured for want of a side, which leaves the far side where it is.
  if (ruled == NoWidth) return E_FAIL;
  return split;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::ComputeLoopSplit(
    QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop, QRVCell* referenceFace,
    QRVBody* body, QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
    QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
    QRVListPtrQRVCell& impactedDeformFaces) {
  fixSupports.RemoveAll();
  moveSupports.RemoveAll();
  // One array receives all the lists, numbered from 0 here and from 1 in the header: o[7] is
  // output 8. Entry o[6], the geometric supports, is not passed on by this method.
  QRVListPtrQRVCell o[11];
  const HRESULT result = ComputeRuledLoopSplit(face, facesToTransform, loop, referenceFace, body, o);
  fixEdges = o[0];
  fixCells = o[1];
  moveEdges = o[2];
  moveCells = o[3];
  pairFirsts = o[4];
  pairSeconds = o[5];
  sideFaces = o[7];
  fixSupports = o[8];
  moveSupports = o[9];
  impactedDeformFaces = o[10];
  return result;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::ComputeInnerLoopSplit(QRVCell* face, QRVLoop* loop,
                                                                      QRVCell* referenceFace, QRVBody* body,
                                                                      QRVListPtrQRVCell& pairFirsts,
                                                                      QRVListPtrQRVCell& pairSeconds,
                                                                      QRVListPtrQRVCell& excluded) {
  QRVListPtrQRVCell o[11];
  // No cells to transform are given, so no common cells can be found for an inner loop. Its sides
  // are not sorted into fix and move either, as that is done for the outer loop only.
  const HRESULT result = ComputeRuledLoopSplit(face, {}, loop, referenceFace, body, o);
  pairFirsts = o[4];
  pairSeconds = o[5];
  excluded = o[6];
  // Non-ruled faces reached by the propagation are taken out of the supports, so a face found both
  // ways is not reported as excluded.
  excluded.RemoveList(o[10]);
  return result;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::ComputeRuledLoopSplit(QRVCell* face,
                                                                      const QRVListPtrQRVCell& cells,
                                                                      QRVLoop* loop, QRVCell* referenceFace,
                                                                      QRVBody* body,
                                                                      QRVListPtrQRVCell (&o)[11]) {
  for (QRVListPtrQRVCell& list : o) list.RemoveAll();
  QRVFace* ruled = AsFace(face);
  if (!loop || !ruled) return E_FAIL;

  QRVListPtrQRVCell side1Edges, side1Faces, side2Edges, side2Faces, sameRuling, nonRuledEdges;
  HRESULT result = GetRuledFaceSupportsCells(ruled, loop, body, side1Edges, side1Faces, side2Edges,
                                             side2Faces, o[4], o[5], o[6], sameRuling, nonRuledEdges, o[7]);
  // The bend itself and the faces of the same ruling go in as stops, to be handed on with the
  // faces that the growth must tell apart from its own.
  QRVListPtrQRVCell stops = sameRuling;
  stops.Append(ruled);
  PropagateRuledFaces(body, nonRuledEdges, stops, o[7]);
  // The copy is taken before the same-ruling faces are added, which keeps o[10] to the non-ruled
  // faces while o[7] holds both kinds. Swapping these two lines would make the lists equal.
  o[10].Append(o[7]);
  o[7].Append(sameRuling);

  if (loop->GetLocation() != QRVLoop::Outer) return result;
  // The side that holds the reference face is fixed. The opposite side becomes the move side only
  // if none of its faces is itself among the cells to transform; otherwise those faces go to o[8]
  // and the move lists stay empty.
  if (side1Faces.Contains(referenceFace)) {
    o[0] = side1Edges, o[1] = side1Faces;
    GetListsCommonCells(side2Faces, cells, o[8]);
    if (o[8].IsEmpty()) o[2] = side2Edges, o[3] = side2Faces;
  } else if (side2Faces.Contains(referenceFace)) {
    o[0] = side2Edges, o[1] = side2Faces;
    GetListsCommonCells(side1Faces, cells, o[8]);
    if (o[8].IsEmpty()) o[2] = side1Edges, o[3] = side1Faces;
  } else {
    GetListsCommonCells(side1Faces, cells, o[8]);
    GetListsCommonCells(side2Faces, cells, o[9]);
    // The reference face touches neither side, so the cells to transform decide. With common cells
    // on one side only, the other side moves and the common cells end in o[9], with o[8] empty.
    // With common cells on both sides, both lists are kept and nothing is named as moving. With
    // none, the reference face is reported as invalid.
    if (!o[8].IsEmpty()) {
      if (o[9].IsEmpty()) {
        o[2] = side2Edges, o[3] = side2Faces;
        o[9] = o[8];
        o[8].RemoveAll();
      }
    } else if (!o[9].IsEmpty()) {
      o[2] = side1Edges, o[3] = side1Faces;
    } else {
      result = CreateErrorInValidRefFace();
    }
  }
  return result;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetFreeExtremities(const QRVListPtrQRVCell& edges,
                                                                   QRVListPtrQRVCell& vertices,
                                                                   QRVListPtrQRVCell& vertexEdges) {
  vertices.RemoveAll();
  vertexEdges.RemoveAll();
  // Remembers each vertex ever seen, including those since removed, so a third edge at a vertex
  // does not bring it back. For edges AB and BC, B is added by the first and removed by the
  // second, leaving A with AB and C with BC. A closed edge meets its own vertex twice and leaves
  // nothing.
  QRVListPtrQRVCell met;
  for (QRVCell* cell : edges) {
    QRVEdge* edge = AsEdge(cell);
    if (!edge) continue;
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVCell* vertex = edge->GetVertex(side);
      if (!vertex) continue;
      if (!met.Contains(vertex)) {
        met.Append(vertex);
        vertices.Append(vertex);
        vertexEdges.Append(edge);
      } else if (const int at = vertices.Locate(vertex)) {
        vertices.RemovePosition(at);
        vertexEdges.RemovePosition(at);
      }
    }
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::PropagateRuledFaces(QRVBody* body,
                                                                    const QRVListPtrQRVCell& nonRuledEdges,
                                                                    const QRVListPtrQRVCell& stops,
                                                                    QRVListPtrQRVCell& faces) const {
  QRVListPtrQRVCell vertices, vertexEdges;
  GetFreeExtremities(nonRuledEdges, vertices, vertexEdges);
  // The walk only adds to this list and does not consult it, so the stops do not halt the walk;
  // they count when the neighbours are added below.
  QRVListPtrQRVCell others = stops;
  const HRESULT walked =
      PropagateAlongTangentEdges(body, vertices, vertexEdges, nonRuledEdges, faces, others);
  // A copy, because faces is also the list that receives the neighbours.
  QRVListPtrQRVCell start = faces;
  others.Append(faces);
  AddNeighborFaces(body, start, others, faces);
  return walked;
}

// Advances every chain by one edge per call and then recurses with the new ends. The two lists run
// in parallel: edges[i] is the edge by which the chain arrives at vertices[i]. Edges taken are
// added to the excluded ones, so the walk cannot turn back and ends once no vertex has a smooth
// continuation.
HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::PropagateAlongTangentEdges(
    QRVBody* body, const QRVListPtrQRVCell& vertices, const QRVListPtrQRVCell& edges,
    const QRVListPtrQRVCell& excluded, QRVListPtrQRVCell& faces, QRVListPtrQRVCell& others) const {
  if (vertices.Size() != edges.Size()) return E_FAIL;
  const QRVSmBody tool(body, GetConfig());
  QRVListPtrQRVCell nextVertices, nextEdges;
  for (int i = 1; i <= vertices.Size(); ++i) {
    auto* v = vertices[i] && vertices[i]->GetTypeCode() == QRVTypeCode::Vertex
                  ? static_cast<QRVVertex*>(vertices[i])
                  : nullptr;
    QRVEdge* e = AsEdge(edges[i]);
    if (!v || !e) continue;
    QRVListPtrQRVCell around;
    QRVTopTools::GetBnddCells(v, body, around);
    around.RemoveList(excluded);
    QRVEdge* f = nullptr;
    for (QRVCell* cell : around) {
      QRVEdge* candidate = AsEdge(cell);
      if (candidate && IsSmoothJunction(v, *e, *candidate)) {
        f = candidate;
        break;
      }
    }
    if (!f) continue;
    const bool fStarts = f->GetVertex(QRVEdge::Start) == v;
    const int sigma = fStarts ? 1 : -1;
    // The edge is recorded before a face is looked for, so the chain goes on even if this step
    // finds no face to add.
    nextEdges.Append(f);
    nextVertices.Append(f->GetVertex(fStarts ? QRVEdge::End : QRVEdge::Start));

    // The face on the same side of the chain as the face of e already taken.
    QRVListPtrQRVCell onE;
    QRVTopTools::GetBnddCells(e, body, onE);
    QRVFace* g = nullptr;
    for (QRVCell* cell : onE)
      if (faces.Contains(cell) && (g = AsFace(cell))) break;
    if (!g) continue;
    // The sign tells on which side of the direction of travel g lies: the edge's sense in the
    // face, times the face's sense in the body, reversed if e is run backwards towards v. The
    // support of f with the same sign continues that side. For example, with s = 1 and f ending at
    // v, sigma is -1, so a support of body orientation 1 is taken when f runs in it with
    // orientation -1.
    int s = LoopOrientation(e, g) * BodyOrientation(tool, g);
    if (e->GetVertex(QRVEdge::Start) == v) s = -s;
    QRVListPtrQRVFace supports;
    tool.GetBoundingSupportFaces(f, supports);
    QRVFace* h = nullptr;
    for (QRVFace* support : supports)
      if (LoopOrientation(f, support) * BodyOrientation(tool, support) * sigma * s > 0) {
        h = support;
        break;
      }
    if (!h) continue;
    faces.Append(h);
    // The supports across the chain are noted so that the later neighbour step can tell them from
    // the faces taken.
    for (QRVFace* support : supports)
      if (support != h) others.Append(support);
  }
  if (nextVertices.IsEmpty()) return S_OK;
  QRVListPtrQRVCell nextExcluded = excluded;
  nextExcluded.Append(nextEdges);
  return PropagateAlongTangentEdges(body, nextVertices, nextEdges, nextExcluded, faces, others);
}

QRVEdge* QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetEdgeMiddlePoint(const QRVListPtrQRVCell& cells,
                                                                    QRVMathPoint& point) {
  // Searches from the end, so the last edge wins and cells that are not edges are passed over.
  // With no edge, the point is left as it was and null is returned.
  for (int i = cells.Size(); i >= 1; --i)
    if (QRVEdge* edge = AsEdge(cells[i])) {
      point = edge->GetOwnPoint();
      return edge;
    }
  return nullptr;
}

HRESULT QRVSmFoldUnfoldRuledSurfaceTransfoFace::ComputeRuledTransformation(
    double thickness, QRVCell* face, QRVBody* body, const QRVListPtrQRVCell& fixEdges,
    const QRVListPtrQRVCell& moveEdges) {
  // Reset first, so that every early return below leaves the identity and not the motion of an
  // earlier bend.
  _ruledTransformation = QRVMathTransformation();
  QRVFace* ruled = AsFace(face);
  QRVSmRuledBendValues bend;
  if (!ruled || !IsRuledFace(ruled, bend.ruling, &bend.directrix, &bend.limits) || !bend.directrix)
    return E_FAIL;
  QRVEdge* fixEdge = GetEdgeMiddlePoint(fixEdges, bend.fixPoint);
  if (!fixEdge) return E_FAIL;
  QRVLoop* loop = nullptr;
  QRVEdge* found = nullptr;
  short orientation = 2;
  int rank = 0;
  GetEdgesDomain(ruled, {fixEdge}, loop, found, orientation, rank);
  bend.fixTangent = fixEdge->GetTangent(fixEdge->GetParam(QRVEdge::Start));
  // The sign of the tangent decides to which side the flat width is laid, since the motion goes
  // along normal ^ tangent. With normal (0, 0, 1), tangent (1, 0, 0) gives (0, 1, 0), while the
  // opposite tangent gives (0, -1, 0), across the fixed line.
  bend.fixTangent = orientation * bend.fixTangent;
  if (!GetEdgeMiddlePoint(moveEdges, bend.movePoint)) return E_FAIL;

  QRVSmBody tool(body, GetConfig());
  QRVMathDirection fixNormal(1, 0, 0), moveNormal(1, 0, 0);
  tool.GetNormalFace(bend.fixPoint, ruled, fixNormal);
  tool.GetNormalFace(bend.movePoint, ruled, moveNormal);
  bend.fixNormal = fixNormal;
  bend.moveNormal = moveNormal;
  // Passed on separately, because the motion applies it to both normals for the frames but uses
  // the bare fix normal with the tangent to find the direction across.
  bend.orientation = BodyOrientation(tool, ruled);
  bend.resolution = GetResolution(0);
  bend.neutralLength = GetNeutralLength(thickness);
  QRVMathTransformation motion;
  // The fallback widths -2.0 and 0.0 are not above a positive resolution, so a failed wire,
  // parallel or length measurement arrives here as a failure too.
  const HRESULT laid = QRVSmComputeRuledMotion(GetGeoFactory(), GetConfig(), bend, motion);
  // A width that could not be measured is told apart from the missing inputs above: it fails the split.
  if (FAILED(laid)) return NoWidth;
  _ruledTransformation = motion;
  return S_OK;
}
