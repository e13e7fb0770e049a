// Orientations of cells in bodies, the faces around a cell, normals of faces and skins as their bodies
// orient them, sides of planes, tangents of edges and smoothness.
#include <memory>

#include "QRVCXTools.h"
#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTopoToolsContext.h"
#include "QRVTopMakers.h"
#include "QRVUnFoldedAeroTopoTools.h"
#include "QRVVolume.h"

namespace {
constexpr short Undetermined = QRVDomain::Undetermined;

bool IsTopOrBottom(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

// The orientation of the face in a lump of the body: the sign with which its first volume holds it.
short OrientationInLump(const QRVFace& face, const QRVBody* body) {
  for (const QRVCellAbove& above : face.GetCellsAbove(body))
    if (dynamic_cast<QRVVolume*>(above.cell)) return above.sign;
  return 1;  // a face that bounds no volume of the body is taken as it is
}

QRVMathBox BoxOf(const QRVGeometry& geometry) {
  QRVMathBox box;
  if (const auto* cell = dynamic_cast<const QRVCell*>(&geometry)) return cell->GetBoundingBox();
  if (const auto* domain = dynamic_cast<const QRVDomain*>(&geometry)) domain->GetBoundingBox(box);
  if (const auto* body = dynamic_cast<const QRVBody*>(&geometry)) body->GetBoundingBox(box);
  return box;
}
}  // namespace

// --- orientation

int QRVSmTopoTools::GetOrientation(const QRVCell_var& cell, const QRVBody_var& body, short& orientation) {
  // The value is reset here once and then shared by the searches of the domains, so a cell found
  // in two domains counts as met twice and answers 0. A cell that is found nowhere answers 1 with
  // the orientation still undetermined, so callers must look at both.
  orientation = Undetermined;
  if (!body) return 0;
  int answer = 1;
  for (QRVDomain* domain : body->GetDomains()) {
    if (answer == 0) break;
    answer *= GetOrientation(cell, QRVDomain_var(domain), orientation);
  }
  return answer;
}

int QRVSmTopoTools::GetOrientation(const QRVCell_var& cell, QRVBody* body, short& orientation) {
  return GetOrientation(cell, QRVBody_var(body), orientation);
}

// A cell met twice (an edge between two faces of a shell) has no single orientation: the answer is 0,
// with the orientation of its first meeting.
int QRVSmTopoTools::GetOrientation(const QRVCell_var& cell, const QRVDomain_var& domain, short& orientation) {
  // The orientation is read as well as written: it must come in undetermined, or the first meeting
  // is already taken for a second.
  if (!cell || !domain) return 0;
  const int domainDimension = domain->GetDimension();
  const int cellDimension = cell->GetDimension();
  int answer = 1;
  for (int rank = 1; rank <= domain->GetCellCount() && answer != 0; ++rank) {
    short sign = Undetermined;
    QRVCell* member = domain->GetCell(rank, &sign);
    // While the domain has the higher dimension the search goes down into the boundaries of its
    // members: for an edge in a lump, from volume to shells, then from face to loops. The sign
    // kept is the one in the domain that lists the cell itself; signs passed on the way down are
    // not multiplied in.
    if (domainDimension > cellDimension) {
      for (QRVDomain* bounding : member->GetBoundingDomains()) {
        if (answer == 0) break;
        answer *= GetOrientation(cell, QRVDomain_var(bounding), orientation);
      }
    } else if (member == cell.Get()) {
      // Take an edge met with 1 in one face and -1 in the next: the first meeting stores 1, the
      // second finds it stored and sets the answer to 0, which ends the loops.
      if (orientation == Undetermined)
        orientation = sign;
      else
        answer = 0;
    }
  }
  return answer;
}

HRESULT QRVSmTopoTools::GetBoundedFaces(const QRVBody_var& body, const QRVCell_var& cell,
                                        QRVListPtrQRVCell& faces, unsigned char topAndBottomOnly) {
  if (!body || !cell) return E_FAIL;
  // Faces are appended to what the list already holds, one entry per edge they are met on. At the
  // corner of a box three edges with two faces each give six entries for three faces.
  QRVList<QRVCell*> edges;
  if (dynamic_cast<QRVEdge*>(cell.Get()))
    edges.Append(cell.Get());
  else if (dynamic_cast<QRVVertex*>(cell.Get()) && cell->BelongsTo(body.Get()))
    for (const QRVCellAbove& above : cell->GetCellsAbove(body.Get())) edges.Append(above.cell);
  for (QRVCell* edge : edges) {
    if (!edge->BelongsTo(body.Get())) continue;
    for (const QRVCellAbove& above : edge->GetCellsAbove(body.Get()))
      if (dynamic_cast<QRVFace*>(above.cell) && (!topAndBottomOnly || IsTopOrBottom(above.cell)))
        faces.Append(above.cell);
  }
  return S_OK;
}

// --- centres and normals

HRESULT QRVSmTopoTools::GetFaceCenterAndNormal(const QRVBody_var& body, const QRVDomain_var& domain,
                                               const QRVFace_var& face, QRVMathPoint& point,
                                               QRVMathDirection& normal) {
  if (!domain || !face) return E_FAIL;
  // The sign of the face comes from the shell when the domain is a shell, and from the volume
  // above it when the domain is a lump; body is read in the second case only.
  short inDomain = Undetermined;
  if (domain->GetDimension() == 2)
    domain->Locate(face.Get(), &inDomain);
  else if (domain->GetDimension() == 3)
    inDomain = OrientationInLump(*face, body.Get());
  else
    return E_FAIL;

  short onSurface = Undetermined;
  QRVSurface* surface = face->GetSurface(&onSurface);
  if (auto* plane = dynamic_cast<QRVPlane*>(surface); plane && face->IsPlanar()) {
    const QRVMathPlane math = plane->GetMathPlane();
    // For a plane the point is the plane's origin, which need not lie inside the face.
    point = math.GetOrigin();
    normal = QRVMathDirection(math.GetNormal());
    // Unequal signs mean one reversal: 1 on the surface and -1 in the domain turn the normal,
    // while -1 and -1 cancel out.
    if (onSurface != inDomain) normal = -1 * normal;
    return S_OK;
  }
  const QRVSurParam param = face->GetOwnParam();
  // The own normal has the sign on the surface in it, so only the sign in the domain is applied
  // here.
  QRVMathVector oriented = face->GetOwnNormal(param);
  if (inDomain == -1) oriented = -1 * oriented;
  normal = QRVMathDirection(oriented);
  point = face->GetOwnPoint();
  return S_OK;
}

HRESULT QRVSmTopoTools::GetShellCenterAndNormal(const QRVShell_var& shell, QRVMathPoint& point,
                                                QRVMathDirection& normal) {
  if (!shell || shell->GetCellCount() == 0) return E_FAIL;
  // The first face speaks for the whole shell. No body is passed, since a two-dimensional domain
  // gives the sign itself.
  QRVFace_var face = dynamic_cast<QRVFace*>(shell->GetCell(1));
  if (!face) return E_FAIL;
  return GetFaceCenterAndNormal(QRVBody_var(), QRVDomain_var(shell.Get()), face, point, normal);
}

HRESULT QRVSmTopoTools::GetShellMathNormal(const QRVBody_var& skin, QRVMathPoint& point,
                                           QRVMathDirection& normal) {
  if (!skin || skin->GetHighestDimension() != 2 || skin->GetDomainCount() == 0) return E_FAIL;
  auto* shell = dynamic_cast<QRVShell*>(skin->GetDomain(1));
  if (!shell) return E_FAIL;
  QRVFace* face = nullptr;
  QRVSurParam param;
  const HRESULT code =
      QRVProtect([&] { return QRVCXTools::EstimateCenterParamOnShell(shell, face, param); }, QRV_HERE);
  short inShell = Undetermined;
  // An estimate that ran without error but found no face, or one the shell does not hold, still
  // has to fail, hence E_FAIL in place of a successful code.
  if (!face || FAILED(code) || !shell->Locate(face, &inShell)) return FAILED(code) ? code : E_FAIL;
  short onSurface = Undetermined;
  QRVSurface* surface = face->GetSurface(&onSurface);
  point = surface->EvalPoint(param);
  // The surface's normal knows neither orientation, so both signs go in: -1 on the surface times
  // -1 in the shell leaves it as it is.
  normal = QRVMathDirection(double(onSurface * inShell) * surface->EvalNormal(param));
  return S_OK;
}

HRESULT QRVSmTopoTools::GetShellMathNormal(const QRVBody_var& skin, QRVMathDirection& normal) {
  QRVMathPoint point;
  return GetShellMathNormal(skin, point, normal);
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                                   const QRVVertex_var& vertex, QRVMathDirection& normal) {
  if (!factory || !body || !vertex) return E_FAIL;
  QRVSmOperatorContext context;
  QRVCell* working = vertex.Get();
  if (!vertex->BelongsTo(body.Get())) {
    // A vertex elsewhere is laid down on the body; the cell it lies on stands for it.
    const QRVSmOwnedBody alone(*factory, context.VertexBody(*factory, *vertex));
    QRVSmOwnedBody laid;
    const HRESULT code = QRVProtect(
        [&] {
          std::unique_ptr<QRVHybProject> layDown(
              QRVCreateTopPoseSur(factory.Get(), &context.topData, alone.Get(), body.Get()));
          layDown->Run();
          laid = QRVSmOwnedBody(*factory, layDown->GetResult());
          return S_OK;
        },
        QRV_HERE);
    if (FAILED(code)) return E_FAIL;
    working = nullptr;
    if (laid && laid->GetDomainCount() > 0 && laid->GetDomain(1)->GetCellCount() > 0) {
      // The carriers are the cells of the body under the laid vertex. The first one need not be a
      // face; for another cell the faces around it are looked up below.
      const QRVList<QRVCell*> under = laid->GetDomain(1)->GetCell(1)->GetCarriers(body.Get());
      if (!under.IsEmpty()) working = under[1];
    }
    if (!working) return E_FAIL;
  }

  QRVFace_var face = dynamic_cast<QRVFace*>(working);
  if (!face) {
    QRVListPtrQRVCell around;
    // On a solid only top and bottom faces are asked for, so that the side face of a thickness
    // edge cannot give the normal; on a skin all faces around count.
    GetBoundedFaces(body, QRVCell_var(working), around, body->GetHighestDimension() == 3 ? 1 : 0);
    if (!around.IsEmpty()) face = dynamic_cast<QRVFace*>(around[1]);
  }
  if (!face) return E_FAIL;
  QRVMathDirection inverse;
  // The vector found points into the material, so its opposite is the outward normal. It is taken
  // at the vertex's own point, not at the laid one.
  if (const HRESULT code = GetVectorInverseMatter(face, vertex->GetMathPoint(), body, inverse); FAILED(code))
    return code;
  normal = -1 * inverse;
  return S_OK;
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory,
                                                   const QRVShell_var& shell, const QRVPoint_var& point,
                                                   QRVMathDirection& normal, QRVPoint_var& projectedPoint) {
  projectedPoint = nullptr;
  if (!factory || !shell || !point) return E_FAIL;
  QRVSmOperatorContext context;
  const QRVSmOwnedBody shellBody(*factory, context.DomainBody(*factory, *shell));
  QRVSmOwnedBody pointBody;
  const HRESULT made = QRVProtect(
      [&] {
        std::unique_ptr<QRVVertexOperator> maker(
            QRVCreateTopVertex(factory.Get(), &context.topData, point.Get()));
        maker->Run();
        pointBody = QRVSmOwnedBody(*factory, maker->GetResult());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(made) || !pointBody) return E_FAIL;

  // The projection is the service's own too.
  QRVBody_var projection;
  const HRESULT code =
      GetClosestProjection(factory, pointBody.Get(), shellBody.Get(), projection, &context.topData, -1.0);
  const QRVSmOwnedBody foot(*factory, projection.Get());
  const QRVList<QRVCell*> vertices = projection ? projection->GetAllCells(0) : QRVList<QRVCell*>();
  // A foot that lies on none of the faces gives no normal: that is a failure, not a success.
  HRESULT answer = FAILED(code) ? code : E_FAIL;
  if (auto* onShell = vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1])) {
    const QRVList<QRVCell*> under = onShell->GetCarriers(shellBody.Get());
    QRVListPtrQRVFace candidates;
    if (!under.IsEmpty()) {
      // A foot inside a face leaves that face alone as candidate; on an edge or a vertex the faces
      // around it compete, and the search picks one.
      if (auto* face = dynamic_cast<QRVFace*>(under[1]))
        candidates.Append(face);
      else
        QRVSmBody(shellBody.Get(), nullptr).GetBoundingFaces(under[1], candidates);
    }
    QRVSurParam param;
    // Positions count from 1, so a search that leaves 0 fails the range test below and the failure
    // stays as the answer.
    int index = 0;
    QRVCrvParam onCurve;
    QRVEdge* edge = nullptr;
    QRVNewTopoSearchPointOnFaces(factory.Get(), context.configuration.Get(), candidates, onShell, param,
                                 index, onCurve, edge);
    if (index >= 1 && index <= candidates.Size()) {
      QRVFace* face = candidates[index];
      short onSurface = Undetermined, inShell = Undetermined;
      QRVSurface* surface = face->GetSurface(&onSurface);
      shell->Locate(face, &inShell);
      normal = QRVMathDirection(onSurface != inShell ? -1 * surface->EvalNormal(param)
                                                     : surface->EvalNormal(param));
      // The caller gets a new point, since the foot's vertex belongs to the temporary projection
      // body.
      projectedPoint = factory->CreateCartesianPoint(onShell->GetMathPoint());
      answer = S_OK;
    }
  }
  return answer;
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                                   const QRVPoint_var& point, QRVMathDirection& normal,
                                                   QRVPoint_var& projectedPoint) {
  return QRVUnFoldedAeroTopoTools::GetShellMathNormalAtVertex(factory, body, point, normal, projectedPoint);
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVBody_var& body, const QRVMathPoint& point,
                                                   QRVMathDirection& normal) {
  if (!body) return E_FAIL;
  QRVGeoFactory_var factory = body->GetFactory();
  if (!factory) return E_FAIL;
  QRVPoint_var at = factory->CreateCartesianPoint(point);
  QRVPoint_var projected;
  return QRVUnFoldedAeroTopoTools::GetShellMathNormalAtVertex(factory, body, at, normal, projected);
}

HRESULT QRVSmTopoTools::GetVectorInverseMatter(const QRVFace_var& face, const QRVMathPoint& point,
                                               const QRVBody_var& body, QRVMathDirection& direction) {
  if (!face || !body) return E_FAIL;
  short onSurface = Undetermined;
  QRVSurface* surface = face->GetSurface(&onSurface);
  if (!surface) return E_FAIL;
  const auto* plane = dynamic_cast<QRVPlane*>(surface->GetBasicSurface());
  QRVMathVector raw = direction;
  if (plane) {
    raw = plane->GetMathPlane().GetNormal();
  } else {
    const HRESULT code = QRVProtect(
        [&] {
          // The nearest point is sought on the whole surface, so the given point need not lie on
          // the face.
          QRVDistanceMin nearest(point, *surface);
          QRVSurParam param;
          nearest.GetParam(param);
          raw = face->GetOwnNormal(param);
          return S_OK;
        },
        QRV_HERE);
    if (FAILED(code)) return E_FAIL;
  }
  short inBody = Undetermined;
  // The answer is not tested: for a face met twice in the body the orientation of the first
  // meeting is used.
  GetOrientation(QRVCell_var(face.Get()), body, inBody);
  // The own normal of a curved face already carries its sign on the surface; a plane's normal does not.
  double sign = inBody;
  if (plane) sign *= onSurface;
  // For a plane with normal (0,0,1), 1 on the surface and 1 in the body give (0,0,-1), against the
  // oriented normal; with -1 on the surface the two reversals give (0,0,1).
  direction = QRVMathDirection(sign * (-1 * QRVMathDirection(raw)));
  return S_OK;
}

// --- sides, surfaces, tangents, smoothness

HRESULT QRVSmTopoTools::FindSideFromPlane(const QRVGeometry* geometry, const QRVBody_var& planeBody,
                                          int& side, unsigned char cut) {
  if (!planeBody || !geometry || !planeBody->GetFactory()) return E_FAIL;
  QRVListPtrQRVSurface surfaces;
  GetFonds(planeBody, surfaces);
  // Exactly one surface is accepted, and GetFonds lists one per face, so a plane body of two
  // coplanar faces is refused as well.
  const auto* plane = surfaces.Size() == 1 ? dynamic_cast<QRVPlane*>(surfaces[1]) : nullptr;
  if (!plane) return E_FAIL;
  const QRVMathPlane math = plane->GetMathPlane();
  const QRVMathPoint origin = math.GetOrigin();
  const QRVMathVector normal = math.GetNormal();
  // The box stands for the geometry, so 0 can also come where a slanted plane cuts a corner of the
  // box and misses the shape.
  const QRVMathBox box = BoxOf(*geometry);
  const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
  const double resolution = planeBody->GetFactory()->GetTolerance().GetResolution(0);
  auto sideOf = [&](const QRVMathPoint& p) { return (p - origin) * normal >= 0 ? 1 : -1; };

  // A box smaller than the resolution is handled as a point, with a band of one resolution on both
  // sides of the plane that gives 0.
  if (low.DistanceTo(high) >= resolution) {
    double below = QRVMathInfinite, above = -QRVMathInfinite;
    // The bits of the number pick the corner: 5 is 101 in binary, so high x, low y, high z.
    for (int corner = 0; corner < 8; ++corner) {
      const QRVMathPoint p(corner & 1 ? high.GetX() : low.GetX(), corner & 2 ? high.GetY() : low.GetY(),
                           corner & 4 ? high.GetZ() : low.GetZ());
      const double s = (p - origin) * normal;
      below = std::min(below, s), above = std::max(above, s);
    }
    // Touching counts as crossing: distances from 0 to 4 give 0, or 1 when cut is set. With cut
    // the middle of the box decides: distances from -1 to 3 put it at 1, so the side is 1.
    const bool crosses = below <= 0 && above >= 0;
    if (!crosses)
      side = sideOf(low);
    else
      side = cut ? sideOf(low + 0.5 * (high - low)) : 0;
  } else {
    const double s = (low - origin) * normal;
    side = s < -resolution ? -1 : s > resolution ? 1 : 0;
  }
  return S_OK;
}

HRESULT QRVSmTopoTools::FindSideFromPlane(const QRVBody_var& body, const QRVBody_var& planeBody, int& side) {
  if (!body || !planeBody) return E_FAIL;
  HRESULT code = E_FAIL;
  int sum = 0;
  for (QRVDomain* domain : body->GetDomains()) {
    int one = 0;
    code = FindSideFromPlane(domain, planeBody, one, 0);
    if (FAILED(code)) break;
    sum += one;
  }
  if (SUCCEEDED(code)) {
    const int count = body->GetDomainCount();
    // The body has a side only if all domains agree: 1, 1, 1 sum to 3 of 3 and give 1, while 1, 1,
    // -1 sum to 1 and give 0.
    side = std::abs(sum) == count ? (sum > 0 ? 1 : -1) : 0;
  }
  return code;
}

HRESULT QRVSmTopoTools::GetFonds(QRVBody_var body, QRVListPtrQRVSurface& surfaces) {
  if (!body) return E_FAIL;
  for (QRVCell* cell : body->GetAllCells(2))
    if (QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface()) surfaces.Append(surface);
  return surfaces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmTopoTools::GetTangent(QRVSoftwareConfiguration* configuration, QRVGeoFactory_var& factory,
                                   QRVMathPoint& point, QRVEdge_var& edge, QRVMathVector& tangent) {
  if (!factory || !edge) return E_FAIL;
  short sign = 1;
  QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve(&sign);
  QRVCurve* curve = edgeCurve ? edgeCurve->GetCurve() : nullptr;
  if (!configuration || !curve) return E_FAIL;
  return QRVProtect(
      [&] {
        // The nearest point is taken on the whole curve, beyond the edge's ends too. The result
        // keeps the length of the derivative and is turned to run with the edge.
        const QRVDistanceMin nearest(point, *curve);
        QRVCrvParam param;
        nearest.GetParam(param);
        QRVCrvEvalLocal local;
        QRVCrvEvalCommand::EvalFirstDerivative(*curve, param, local);
        tangent = double(sign) * local.GetFirstDerivative();
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmTopoTools::GetTangentToEdgeAtVertex(QRVVertex* vertex, QRVEdge* edge, QRVMathVector& tangent) {
  if (!vertex || !edge) return E_FAIL;
  QRVCrvParam param;
  if (FAILED(vertex->GetParamOnEdge(*edge, param))) return E_FAIL;
  tangent = edge->GetTangent(param);
  return S_OK;
}

HRESULT QRVSmTopoTools::IsEdgeSmooth(QRVBody_var& body, QRVCell_var& edge, unsigned char& smooth) {
  smooth = 0;
  if (!body || !edge) return E_FAIL;
  QRVListPtrQRVCell faces;
  const HRESULT code = GetBoundedFaces(body, edge, faces, 0);
  auto* asEdge = dynamic_cast<QRVEdge*>(edge.Get());
  // Without exactly two faces around it the edge counts as not smooth, and the call still
  // succeeds; a border edge is such a case.
  if (FAILED(code) || faces.Size() != 2 || !asEdge) return code;
  // The outcome is not tested: a sharpness that cannot be computed leaves smooth at 0.
  QRVProtect(
      [&] {
        smooth = asEdge->GetSharpness(body.Get(), QRVEdge::SharpnessTolerance) == QRVEdge::Smooth ? 1 : 0;
        return S_OK;
      },
      QRV_HERE);
  return code;
}
