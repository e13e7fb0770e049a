// The maps of a bend record (the cylindrical and conical maps that carry the bend between its folded and
// flat states with the K-factor model, and the foreign map of a general face), its neutral bodies, and
// the lines, planes and lengths measured on the skin face along the bend's edges.
#include <cmath>

#include "QRVDomain.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmRevolFace.h"
#include "QRVVertex.h"

// Uses the first edge shared by the reference face and this face to place the map. GetCommonEdges
// adds nothing when either face is null, so a missing face ends in E_FAIL here just as two faces
// without a shared edge do. Lists count from 1.
HRESULT QRVSmFoldUnfoldParamFace::CreateTransfo(QRVIMapFactory* factory, double thickness,
                                                QRVIMapTransformation_var& map) const {
  map = nullptr;
  QRVListPtrQRVCell edges;
  GetCommonEdges(_refFace, GetFace(), edges);
  auto* edge = edges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(edges[1]);
  if (!edge) return E_FAIL;
  return CreateTransfo(factory, thickness, edge, map);
}

// Builds the bend's map from the geometry of its face: a cylinder gets a flat length, a cone gets
// a frame moved onto the neutral cone. Other surfaces give E_FAIL and leave the map null;
// CreateGeometricalTransfo makes the map that needs no canonical shape.
HRESULT QRVSmFoldUnfoldParamFace::CreateTransfo(QRVIMapFactory* factory, double thickness, QRVEdge* edge,
                                                QRVIMapTransformation_var& map) const {
  map = nullptr;
  if (!factory) return E_FAIL;
  QRVFace* face = GetFace();
  if (!face) return E_FAIL;
  QRVSmRevolFace revolution(face, GetConfig());
  QRVMathAxis axis;
  if (FAILED(revolution.GetMappingAxis(edge, axis))) return E_FAIL;
  QRVFace* linked = GiveFavoriteLinkedFace();
  const double theta = revolution.GetAngle();
  if (revolution.IsCylindrical()) {
    const QRVIMapCylindric_var cylinder = factory->CreateMapTransformation(QRVMapCylindricType);
    if (!cylinder) return E_FAIL;
    const double radius = revolution.GetMinusRadius();
    double inner = radius;
    if (!linked) {
      // Without a linked face this one is taken as the outer skin, so the inner radius is one
      // thickness less. With a cylindrical linked face the smaller of the two radii is taken,
      // which gives the same flat length from either side of the sheet.
      inner = radius - thickness;
    } else {
      QRVSmRevolFace other(linked, GetConfig());
      if (other.IsCylindrical()) inner = std::min(radius, other.GetMinusRadius());
    }
    cylinder->SetAngle(theta);
    // The flat length is the arc of the neutral fibre, which lies K times the thickness outside
    // the inner radius. With K = 0.4, thickness 2, inner radius 3 and a 90 degree bend: (0.8 + 3)
    // * 1.5708 = 5.969.
    cylinder->SetFlatLength((_kFactor * thickness + inner) * theta);
    cylinder->SetFrame(axis);
    map = cylinder;
    return S_OK;
  }
  if (revolution.IsConical()) {
    const QRVIMapConic_var cone = factory->CreateMapTransformation(QRVMapConicType);
    if (!cone) return E_FAIL;
    double coneAngle = 0;
    revolution.GetConeAngle(coneAngle);
    // The revolution tool gives the angle from the base plane; the map wants the half angle.
    const double beta = QRVPIBY2 - coneAngle;
    // The neutral cone lies (1 - K) t from the outer face and K t from the inner one, as the inner
    // radius of a cylindrical bend is told: the face nearer the axis than its linked face is the inner.
    if (linked && QRVSmRevolFace(linked, GetConfig()).IsConical()) {
      // The sign follows the side. With K = 0.4 the inner face uses -0.4 and the outer one 0.6, so
      // both faces of the sheet arrive at the same neutral cone. A linked face that is not conical
      // leaves the frame where it was.
      const double factor = GetSide(face) == InternalSide ? -_kFactor : 1 - _kFactor;
      if (std::sin(beta) > GetResolution(0)) SetOriginOnNeutralCone(beta, thickness, factor, axis);
    } else if (!linked && std::sin(beta) > GetResolution(0)) {
      SetOriginOnNeutralCone(beta, thickness, 1 - _kFactor, axis);
    }
    cone->SetAngle(theta);
    cone->SetHalfAngle(beta);
    cone->SetFrame(axis);
    map = cone;
    return S_OK;
  }
  return E_FAIL;
}

// Takes angle and flat length as given, without the K-factor, so the caller must already have
// worked out the neutral length. An angle at or below the resolution, negative ones included, is
// refused with an input error before the factory is looked at.
HRESULT QRVSmFoldUnfoldParamFace::CreateCylindricalTransfo(QRVIMapFactory* factory, const QRVMathAxis& axis,
                                                           double angle, double flatLength,
                                                           QRVIMapTransformation_var& map) const {
  map = nullptr;
  if (angle <= GetResolution(0)) return QRVSmFailure("QRVBendoraInputError_ERR_0702", QRV_HERE);
  if (!factory) return E_FAIL;
  const QRVIMapCylindric_var cylinder = factory->CreateMapTransformation(QRVMapCylindricType);
  if (!cylinder) return E_FAIL;
  cylinder->SetAngle(angle);
  cylinder->SetFlatLength(flatLength);
  cylinder->SetFrame(axis);
  map = cylinder;
  return S_OK;
}

// The developed angle is the map's own: sin(half angle) times the swept angle.
HRESULT QRVSmFoldUnfoldParamFace::CreateConicalTransfo(QRVIMapFactory* factory, const QRVMathAxis& axis,
                                                       double angle, double complementAngle, double,
                                                       QRVIMapTransformation_var& map) const {
  map = nullptr;
  if (angle <= GetResolution(0)) return QRVSmFailure("QRVBendoraInputError_ERR_0702", QRV_HERE);
  if (!factory) return E_FAIL;
  const QRVIMapConic_var cone = factory->CreateMapTransformation(QRVMapConicType);
  if (!cone) return E_FAIL;
  cone->SetAngle(angle);
  cone->SetHalfAngle(complementAngle);
  cone->SetFrame(axis);
  map = cone;
  return S_OK;
}

// Makes the foreign map with flange data that holds no bodies yet. SetTransfoBodies has to follow
// to give it its reference curves and surfaces, its container and its maximum distance.
HRESULT QRVSmFoldUnfoldParamFace::CreateGeometricalTransfo(QRVIMapFactory* factory,
                                                           QRVIMapTransformation_var& map) const {
  map = nullptr;
  if (!factory) return E_FAIL;
  map = factory->CreateForeignMap(new QRVSmMapFlangeData(nullptr));
  return map ? S_OK : E_FAIL;
}

HRESULT QRVSmFoldUnfoldParamFace::SetTransfoBodies(QRVIMapTransformation* map, QRVBody* body,
                                                   QRVBody* refCurve1, QRVBody* refCurve2,
                                                   QRVBody* refSurface1, QRVBody* refSurface2,
                                                   double length) const {
  const QRVIMapForeign_var foreign = map;
  // The test for a null interface comes first because map itself may be null, and IsKindOf is
  // called through it. Cylindrical and conical maps are turned away here.
  if (!foreign || !map->IsKindOf(QRVMapForeignType)) return E_FAIL;
  // Foreign data of another type is passed over without an error: the reference bodies are then
  // not set, but the container and the distance still are.
  if (auto* flange = dynamic_cast<QRVSmMapFlangeData*>(foreign->GetForeignData())) {
    flange->SetRefCurves(refCurve1, refCurve2);
    flange->SetRefSurfaces(refSurface1, refSurface2);
  }
  foreign->SetContainerOfSuportingCell(body, 0);
  foreign->SetMaxDistance(length);
  return S_OK;
}

// Slides the cone along its axis so that its surface moves by thickness * factor measured square
// to itself. An axial shift s moves the surface by s * sin(half angle), hence the division. With
// thickness 2, factor 0.6 and a half angle of 30 degrees the origin moves 1.2 / 0.5 = 2.4 along
// the third direction; a negative factor moves it the other way.
HRESULT QRVSmFoldUnfoldParamFace::SetOriginOnNeutralCone(double complementAngle, double thickness,
                                                         double factor, QRVMathAxis& axis) const {
  const double sine = std::sin(complementAngle);
  // Near a zero half angle the cone is almost a cylinder and the shift would grow without bound.
  // The axis is left untouched in that case.
  if (sine <= GetResolution(0)) return E_FAIL;
  axis.SetOrigin(axis.GetOrigin() + (thickness * factor / sine) * axis.GetThirdDirection());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldParamFace::SetOriginExternalConeToNeutralCone(double complementAngle, double thickness,
                                                                     QRVMathAxis& axis) const {
  return SetOriginOnNeutralCone(complementAngle, thickness, 1 - _kFactor, axis);
}

HRESULT QRVSmFoldUnfoldParamFace::SetOriginInternalConeToNeutralCone(double complementAngle, double thickness,
                                                                     QRVMathAxis& axis) const {
  return SetOriginOnNeutralCone(complementAngle, thickness, -_kFactor, axis);
}

// Orients the support and transformed faces into one body, then runs the neutral body operator on
// it. The three results are null unless the operator succeeds.
HRESULT QRVSmFoldUnfoldParamFace::CreateNeutralBody(QRVBody* body, const QRVTopData& topData,
                                                    double thickness, const QRVListPtrQRVCell& supportFaces,
                                                    const QRVListPtrQRVCell& transformedFaces,
                                                    const QRVListPtrQRVCell& borderEdges, QRVBody*& result,
                                                    QRVBody*& flatNeutralBody, QRVBody*& refWireBody) const {
  result = flatNeutralBody = refWireBody = nullptr;
  if (!body) return E_FAIL;
  // The operator is given the neutral length: the distance from this skin to the neutral fibre.
  const double offset =
      GetFaceSideOnSkin() == InternalSide ? _kFactor * thickness : (1 - _kFactor) * thickness;
  QRVListPtrQRVCell cells = supportFaces;
  cells.Append(transformedFaces);
  QRVBody* oriented = nullptr;
  const HRESULT made = QRVSmBody(body, nullptr).CreateOrientedBody(cells, oriented);
  // A null body is a failure even when the returned code says success, so the code is replaced by
  // E_FAIL in that case.
  if (!oriented) return FAILED(made) ? made : E_FAIL;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) factory = body->GetFactory();
  QRVSmCreateNeutralBodiesOperator neutral(factory, topData, oriented, offset, supportFaces, transformedFaces,
                                           borderEdges);
  if (!neutral.Run()) {
    // The pending error is taken before the oriented body is removed, so it is already in hand
    // whatever the removal does. The oriented body is of no further use once the operator has
    // failed.
    const QRVError_var error = QRVError::TakePendingError();
    factory->Remove(oriented);
    return error ? QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE) : E_FAIL;
  }
  result = neutral.GetResult();
  flatNeutralBody = neutral.GetFlatNeutralBody();
  refWireBody = neutral.GetRefWireBody();
  // The code from the orientation step is returned rather than a plain S_OK, so a success code
  // with a special meaning still reaches the caller.
  return made;
}

HRESULT QRVSmFoldUnfoldParamFace::CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                                             const QRVRawCollint& orientations, QRVBody*& body) const {
  body = nullptr;
  if (!factory) return E_FAIL;
  QRVSmBody tool(GetConfig());
  return tool.CreateBody(factory, cells, orientations, body);
}

// --- map graphs

void QRVSmFoldUnfoldParamFace::GetTransformationsOnFace(QRVIMapFactory* factory, QRVCell* cell,
                                                        QRVListPtrQRVIMapTransformation& maps) {
  maps.RemoveAll();
  if (factory && cell) factory->GetMapObjects(cell, maps, 1);
}

// Finds the first graph with the given id and releases every map in the list, so the pointers in
// it must not be used afterwards. Call it once per filled list.
QRVIMapGraph_var QRVSmFoldUnfoldParamFace::GetGraphOnList(const QRVListPtrQRVIMapTransformation& maps,
                                                          int graphId) {
  QRVIMapGraph_var found;
  for (QRVIMapTransformation* map : maps) {
    if (!found && map) {
      QRVIMapGraph_var graph;
      // Adopt takes over the reference that GetGraph returns, so graphs that do not match are
      // released when the local goes out of scope.
      graph.Adopt(map->GetGraph());
      if (graph && graph->GetMapId() == graphId) found = graph;
    }
  }
  // Releasing waits for a loop of its own, which also covers the maps after the match. The graph
  // found is held by its own smart pointer.
  for (QRVIMapTransformation* map : maps)
    if (map) map->Release();
  return found;
}

QRVIMapGraph_var QRVSmFoldUnfoldParamFace::GetGraphOnFace(QRVIMapFactory* factory, QRVCell* cell,
                                                          int graphId) const {
  if (!dynamic_cast<QRVFace*>(cell)) return nullptr;
  QRVListPtrQRVIMapTransformation maps;
  GetTransformationsOnFace(factory, cell, maps);
  return GetGraphOnList(maps, graphId);
}

// Looks on the cell itself first and then on the face linked to it, so a graph stored on one skin
// is also found from the other. A cell that is not a face yields null.
QRVIMapGraph_var QRVSmFoldUnfoldParamFace::GetGraph(QRVCell* cell, int graphId) const {
  if (!cell) return nullptr;
  const QRVIMapFactory_var factory = QRVCreateMapContainer(cell->GetFactory(), GetConfig());
  if (!factory) return nullptr;
  QRVIMapGraph_var graph = GetGraphOnFace(factory.Get(), cell, graphId);
  if (!graph)
    if (auto* face = dynamic_cast<QRVFace*>(cell))
      graph = GetGraphOnFace(factory.Get(), GetFavoriteLinkedFace(face), graphId);
  return graph;
}

// --- measures on the skin

HRESULT QRVSmFoldUnfoldParamFace::CreateAxis(const QRVVertex* first, const QRVVertex* second,
                                             const QRVMathVector& direction, QRVMathAxis& axis) const {
  if (!first || !second) return E_FAIL;
  const QRVMathPoint origin = first->GetOwnPoint();
  const QRVMathVector along = second->GetOwnPoint() - origin;
  const double resolution = GetResolution(0);
  const double length = along.Norm(), size = direction.Norm();
  if (length <= resolution || size == 0) return E_FAIL;
  // The sine of the angle between the two directions.
  if ((along ^ direction).Norm() <= resolution * length * size) return E_FAIL;
  axis = QRVMathAxis(origin, along, direction, along ^ direction);
  return S_OK;
}

// Takes the first planar face of the flat reference body and skips the others, so the body's
// planar faces are expected to share one orientation. The plane's normal is turned by the face's
// orientation in the body.
HRESULT QRVSmFoldUnfoldParamFace::GetRefFlatNormal(QRVMathVector& normal) const {
  if (!_refFlatBody) return E_FAIL;
  for (QRVCell* cell : _refFlatBody->GetAllCells(2)) {
    QRVPlane* plane = GetCellPlane(cell);
    if (!plane) continue;
    short orientation = 1;
    QRVSmBody(_refFlatBody, GetConfig()).GetCellOrientation(cell, orientation);
    normal = orientation * plane->GetMathPlane().GetNormal();
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldParamFace::GetRefDirection(QRVBody* body, QRVFace* face, const QRVMathPoint& point,
                                                  QRVMathVector& direction) const {
  QRVSmBody tool(body, GetConfig());
  QRVMathDirection normal;
  tool.GetNormalFace(point, face, normal);
  QRVShell* shell = nullptr;
  short orientation = 1;
  const HRESULT code = tool.GetFaceShell(face, shell, &orientation);
  // Two signs combine: the face's orientation in its shell and the side of the skin, whose enum
  // value serves as a factor. The direction is written even when the shell lookup fails, so
  // callers must check the code.
  direction = (orientation * static_cast<int>(GetFaceSideOnSkin())) * normal;
  return code;
}

// The point is an output: it is the start of the edge shared by the skin face and its local
// reference, and the normal is taken there. With no shared edge the point keeps the value passed
// in, and the normal is taken at that point.
HRESULT QRVSmFoldUnfoldParamFace::GetRefDirection(QRVBody* body, QRVMathPoint& point,
                                                  QRVMathVector& direction) const {
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  QRVFace* reference = nullptr;
  const HRESULT code = GetLocalRef(body, reference);
  if (FAILED(code)) return code;
  if (!skin || !reference) return E_FAIL;
  QRVListPtrQRVCell edges;
  GetCommonEdges(skin, reference, edges);
  QRVMathVector along;
  GetEdgesLine(edges, skin, point, along);
  return GetRefDirection(body, skin, point, direction);
}

// Appends without clearing, so repeated calls gather the edges of several faces in one list. The
// overload below and IsCanonicalFaceToTransform depend on this.
void QRVSmFoldUnfoldParamFace::GetCommonEdges(QRVFace* first, QRVFace* second, QRVListPtrQRVCell& edges) {
  if (!first || !second) return;
  edges.Append(QRVCell::GetCommonCells(first, second, 1));
}

void QRVSmFoldUnfoldParamFace::GetCommonEdges(QRVFace* face, const QRVListPtrQRVCell& cells,
                                              QRVListPtrQRVCell& edges) {
  for (QRVCell* cell : cells) GetCommonEdges(face, dynamic_cast<QRVFace*>(cell), edges);
}

// Gives the ends in the order in which the face's loop runs through the edge, so the line from
// first to second follows the boundary and not the edge's own parametrisation.
HRESULT QRVSmFoldUnfoldParamFace::GetEdgeExtremities(QRVEdge* edge, QRVFace* face, QRVMathPoint& first,
                                                     QRVMathPoint& second) const {
  if (!edge || !face) return E_FAIL;
  short sense = 1;
  for (QRVLoop* loop : face->GetLoops()) {
    if (loop && loop->Locate(edge, &sense)) break;
  }
  const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
  if (sense == 1)
    first = start, second = end;
  else
    first = end, second = start;
  return S_OK;
}

// Measures the first edge that bounds the face, oriented along its loop. Point and direction stay
// as passed when the list is empty, so callers need to initialise them.
void QRVSmFoldUnfoldParamFace::GetEdgesLine(const QRVListPtrQRVCell& edges, QRVFace* face,
                                            QRVMathPoint& point, QRVMathVector& direction) const {
  if (edges.IsEmpty()) return;
  QRVMathPoint p, q;
  bool found = false;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    QRVLoop* loop = nullptr;
    short sense = 2;
    if (!edge || !face || !GetCellRank(edge, face, loop, sense)) continue;
    GetEdgeExtremities(edge, face, p, q);
    found = true;
    break;
  }
  // When none of the edges lies on the face, the first edge is measured between its own vertices.
  // The direction then follows the edge itself, and its sense says nothing about the face.
  if (!found) {
    auto* edge = dynamic_cast<QRVEdge*>(edges[1]);
    if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return;
    p = edge->GetVertex(QRVEdge::Start)->GetOwnPoint();
    q = edge->GetVertex(QRVEdge::End)->GetOwnPoint();
  }
  point = p;
  direction = q - p;
  // An edge whose ends coincide, such as a closed one, has no chord to normalise; the X axis
  // stands in so that the result is still a unit vector.
  if (FAILED(direction.Normalize())) direction = QRVMathVector(1, 0, 0);
}

void QRVSmFoldUnfoldParamFace::GetEdgesLineOnSkinFace(const QRVListPtrQRVCell& edges, QRVMathPoint& point,
                                                      QRVMathVector& direction) const {
  GetEdgesLine(edges, GetFoldUnfoldFaceOnSkin(), point, direction);
}

void QRVSmFoldUnfoldParamFace::GetEdgesVertices(const QRVListPtrQRVCell& edges, QRVVertex*& first,
                                                QRVVertex*& second) {
  first = second = nullptr;
  auto* edge = edges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(edges[1]);
  if (edge) edge->GetVertices(first, second);
}

// Only the first support is used, replaced by its face on the skin. S_OK means that a support was
// given; with no common edge the point and direction keep their former values.
HRESULT QRVSmFoldUnfoldParamFace::GetLineOnSupport(QRVFace* face, const QRVListPtrQRVCell& supports,
                                                   QRVMathPoint& point, QRVMathVector& direction) const {
  if (supports.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell edges;
  GetCommonEdges(face, GetFaceOnSkin(dynamic_cast<QRVFace*>(supports[1])), edges);
  GetEdgesLine(edges, face, point, direction);
  return S_OK;
}

void QRVSmFoldUnfoldParamFace::GetSupportEdgesLineOnSkinFace(const QRVListPtrQRVCell& supportEdges,
                                                             const QRVListPtrQRVCell& edges,
                                                             QRVMathPoint& point,
                                                             QRVMathVector& direction) const {
  if (!supportEdges.IsEmpty()) {
    GetEdgesLineOnSkinFace(supportEdges, point, direction);
    return;
  }
  // Without walls, the straight edges of the skin face's loop that run back against the given edge, on
  // either side of it, give the opposite line.
  QRVLoop* loop = nullptr;
  QRVEdge* edge = nullptr;
  short orientation = 2;
  int rank = 0;
  GetRefDomainOnSkinFace(edges, loop, edge, orientation, rank);
  if (!loop || !edge) return;
  QRVMathPoint p1, p2;
  QRVMathVector t1, t2;
  if (FAILED(GetEdgeTangentes(edge, orientation, p1, t1, p2, t2))) return;
  const double epsilon = GetResolution(0);
  const int count = loop->GetCellCount();
  int backward = 0, forward = 0;
  for (int step = 1; step < count && !backward; ++step) {
    // Ranks run from 1 to count, and adding 2 * count keeps the dividend positive. With 4 edges
    // and rank 1, step 1 gives (0 - 1 + 8) % 4 + 1 = 4 and step 2 gives 3, while the forward
    // search tries 2 and then 3. On a rectangle both stop at 3, the opposite side.
    const int candidate = (rank - 1 - step + 2 * count) % count + 1;
    if (IsNoSameDirLineFind(loop, candidate, t1, epsilon)) backward = candidate;
  }
  for (int step = 1; step < count && !forward; ++step) {
    const int candidate = (rank - 1 + step) % count + 1;
    if (IsNoSameDirLineFind(loop, candidate, t2, epsilon)) forward = candidate;
  }
  if (!backward || !forward) return;
  // Both searches met the same edge, so it is the opposite line and no choice is needed. Otherwise
  // the edges from the forward hit to the backward one are compared.
  if (backward == forward) {
    short sign = 1;
    QRVMathPoint q1, q2;
    QRVMathVector d1, d2;
    QRVEdge* edge = loop->GetEdge(forward, &sign);
    if (SUCCEEDED(GetEdgeTangentes(edge, sign, q1, d1, q2, d2))) point = q1, direction = d1;
    return;
  }
  GetMinAngleLine(loop, forward, backward, t2, point, direction);
}

unsigned char QRVSmFoldUnfoldParamFace::IsNoSameDirLineFind(QRVLoop* loop, int rank,
                                                            const QRVMathVector& direction,
                                                            double threshold) const {
  if (!loop || rank < 1 || rank > loop->GetCellCount()) return 0;
  short sign = 1;
  auto* edge = loop->GetEdge(rank, &sign);
  QRVMathPoint p1, p2;
  QRVMathVector d1, d2;
  if (FAILED(GetEdgeTangentes(edge, sign, p1, d1, p2, d2)) || !IsLine(p1, d1, p2, d2)) return 0;
  QRVMathVector reversed = -direction;
  if (FAILED(reversed.Normalize())) reversed = QRVMathVector(1, 0, 0);
  // The test is loose: a straight edge passes once it turns back at all. Against direction (1, 0),
  // a tangent of (-0.1, 0.995) gives 0.1 and passes, while a perpendicular edge gives 0 and does
  // not. GetMinAngleLine then picks the best one.
  return d1 * reversed > threshold;
}

// Walks the loop from firstRank to lastRank, wrapping past the end, and keeps the straight edge
// closest to antiparallel with the direction. With 6 edges, ranks 5 to 2 visit 5, 6, 1 and 2.
HRESULT QRVSmFoldUnfoldParamFace::GetMinAngleLine(QRVLoop* loop, int firstRank, int lastRank,
                                                  const QRVMathVector& direction, QRVMathPoint& point,
                                                  QRVMathVector& lineDirection) const {
  if (!loop) return E_FAIL;
  const int count = loop->GetCellCount();
  // Here the range would close on itself and take in the whole loop, so there is no stretch
  // between two edges to search.
  if (firstRank == lastRank % count + 1) return E_FAIL;
  double best = 1;
  bool found = false;
  for (int rank = firstRank;; rank = rank % count + 1) {
    short sign = 1;
    auto* edge = loop->GetEdge(rank, &sign);
    QRVMathPoint p1, p2;
    QRVMathVector d1, d2;
    if (SUCCEEDED(GetEdgeTangentes(edge, sign, p1, d1, p2, d2)) && IsLine(p1, d1, p2, d2)) {
      // The value is 0 for an edge running exactly backwards and 1 for a perpendicular one. As
      // best starts at 1, perpendicular and forward edges are never chosen; a dot product of -0.5
      // gives 0.5 and is beaten by -1, which gives 0. On a tie the first edge met stays.
      const double value = d1 * direction + 1;
      if (value < best) best = value, point = p1, lineDirection = d1, found = true;
    }
    if (rank == lastRank) break;
  }
  return found ? S_OK : E_FAIL;
}

// Follows the loop from the given edge to the first edge that is not parallel to its end tangent,
// which tells on which side of the edge the face continues. The tangent is left unchanged if the
// walk comes back to the start without finding one.
void QRVSmFoldUnfoldParamFace::GetTangentToEdges(QRVFace* face, const QRVListPtrQRVCell& edges,
                                                 QRVMathVector& tangent) const {
  QRVLoop* loop = nullptr;
  QRVEdge* edge = nullptr;
  short orientation = 2;
  int rank = 0;
  GetEdgesDomain(face, edges, loop, edge, orientation, rank);
  if (!loop || !edge) return;
  QRVMathPoint p1, p2;
  QRVMathVector t1, t2;
  if (FAILED(GetEdgeTangentes(edge, orientation, p1, t1, p2, t2))) return;
  const double epsilon = GetResolution(0);
  const int count = loop->GetCellCount();
  for (int next = rank % count + 1; next != rank; next = next % count + 1) {
    short sign = 1;
    QRVMathPoint q1, q2;
    QRVMathVector s1, s2;
    QRVEdge* edge = loop->GetEdge(next, &sign);
    if (FAILED(GetEdgeTangentes(edge, sign, q1, s1, q2, s2))) continue;
    const double dot = s1 * t2;
    // Leaves out both parallel cases: a dot product near 1 fails the first branch and one near -1
    // the second. A perpendicular edge gives 0 + 1 and is accepted.
    if (dot > epsilon ? 1 - dot > epsilon : dot + 1 > epsilon) {
      tangent = s1;
      return;
    }
  }
}

HRESULT QRVSmFoldUnfoldParamFace::GetNormalPlane(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& edges,
                                                 QRVMathPlane& plane) const {
  QRVMathPoint point;
  QRVMathVector along;
  GetEdgesLine(edges, face, point, along);
  QRVMathVector normal;
  const HRESULT code = GetRefDirection(body, face, point, normal);
  normal = -normal;
  QRVMathVector tangent;
  GetTangentToEdges(face, edges, tangent);
  QRVMathVector cross = normal ^ along;
  cross.Normalize();
  // Turns the in-plane axis so that normal ^ along points to the face's side of the edge. With
  // normal (0, 0, 1) and along (1, 0, 0) the cross product is (0, 1, 0); a tangent of (0, -1, 0)
  // therefore flips along to (-1, 0, 0).
  if (cross * tangent < 0) along = -along;
  plane = QRVMathPlane(point, normal, along);
  return code;
}

// Measures the distance between the bend line and the opposite line on the skin. Lines that are
// not parallel return 1, which SUCCEEDED accepts, so the result has to be compared with 0. The
// points and directions are filled in even then.
HRESULT QRVSmFoldUnfoldParamFace::GetSkinPlaneFaceFlatLength(const QRVListPtrQRVCell& edges,
                                                             const QRVListPtrQRVCell& supportEdges,
                                                             double& length, QRVMathVector& vector,
                                                             QRVMathPoint& p1, QRVMathVector& d1,
                                                             QRVMathPoint& p2, QRVMathVector& d2) const {
  length = 0;
  GetEdgesLineOnSkinFace(edges, p1, d1);
  GetSupportEdgesLineOnSkinFace(supportEdges, edges, p2, d2);
  const double epsilon = GetResolution(0), dot = d1 * d2;
  // For unit directions 1 - dot * dot is the squared sine of the angle between them, hence the
  // squared resolution. The sense of the lines does not matter.
  if (1 - dot * dot >= epsilon * epsilon) return 1;
  const QRVMathVector gap = p2 - p1;
  // Removes the part of the gap that runs along the line and leaves the perpendicular from the
  // second line to the first. With p1 = (0, 0), d1 = (1, 0) and p2 = (3, 5) it is (3, 0) - (3, 5)
  // = (0, -5), so the length is 5.
  vector = d1 * (gap * d1) - gap;
  length = vector.Norm();
  // When the lines coincide the vector is practically zero and is not normalised, so it is a unit
  // vector only if the length exceeds the resolution.
  if (length > epsilon) vector.Normalize();
  return 0;
}

HRESULT QRVSmFoldUnfoldParamFace::GetSkinPlaneFaceRadius(double thickness, double angleInDegrees,
                                                         const QRVListPtrQRVCell& edges,
                                                         const QRVListPtrQRVCell& supportEdges,
                                                         double& radius) const {
  radius = 0;
  if (std::abs(angleInDegrees) <= GetResolution(1)) return E_FAIL;
  double length = 0;
  QRVMathVector vector, d1, d2;
  QRVMathPoint p1, p2;
  const HRESULT code = GetSkinPlaneFaceFlatLength(edges, supportEdges, length, vector, p1, d1, p2, d2);
  if (code != 0) return code;
  // Reverses the flat length formula of CreateTransfo to get the inner radius. A length of 5.969
  // at 90 degrees with K = 0.4 and thickness 2 gives 5.969 / 1.5708 - 0.8 = 3. The angle test
  // above keeps the divisor away from zero.
  radius = length / (std::abs(angleInDegrees) * QRVDegreeToRadian) - _kFactor * thickness;
  return S_OK;
}

// Each edge must be straight, and all must be parallel to the first. They need not be collinear,
// since no positions are compared between edges. An empty list counts as a line.
unsigned char QRVSmFoldUnfoldParamFace::IsALine(const QRVListPtrQRVCell& edges) const {
  QRVMathVector firstTangent;
  bool first = true;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    QRVMathPoint p1, p2;
    QRVMathVector d1, d2;
    if (FAILED(GetEdgeTangentes(edge, 1, p1, d1, p2, d2))) return 0;
    QRVMathVector chord = p2 - p1;
    // Parallel end tangents alone would let an S-shaped edge through; comparing the chord with the
    // tangent rules it out.
    if (FAILED(chord.Normalize()) || !IsDirParallel(d1, d2) || !IsDirParallel(chord, d1)) return 0;
    if (first)
      firstTangent = d1, first = false;
    else if (!IsDirParallel(firstTangent, d1))
      return 0;
  }
  return 1;
}

unsigned char QRVSmFoldUnfoldParamFace::IsCanonicalFaceToTransform() const {
  QRVListPtrQRVCell faces, first, second, edges1, edges2;
  GetFacesToTransformOnSkin(faces);
  GetSupportFaces1OnSkin(first);
  GetSupportFaces2OnSkin(second);
  for (QRVCell* cell : faces) {
    GetCommonEdges(dynamic_cast<QRVFace*>(cell), first, edges1);
    GetCommonEdges(dynamic_cast<QRVFace*>(cell), second, edges2);
  }
  // Both lists hold the edges gathered over all the faces to transform, so each side of the bend
  // is judged as a whole. A side without common edges passes.
  return IsALine(edges1) && IsALine(edges2);
}

unsigned char QRVSmFoldUnfoldParamFace::IsUnfoldShellMode() {
  return QRVSheetMetal::IsActive("QRVSmUnfoldWithShellUnfold");
}
