// The default profile that ends a ribbon: a plane through the end point, turned off the border of the
// support where the end point lies on it.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmExtremity.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "sheet/QRVLayDown.h"

namespace {
double ResolutionOf(const QRVGeoFactory* factory) { return factory->GetTolerance().GetResolution(); }

// The surface of revolution of the last face that is not planar; null when that one is none.
const QRVElementarySurface* RevolutionSurface(const QRVListPtrQRVCell& faces) {
  // A face that is not planar overwrites the earlier answer, even with null. For a plane, an
  // elementary surface and another plane, the elementary surface comes back; if a surface that is
  // not elementary follows it, the cast gives null and CreateSupportProjection fails.
  const QRVElementarySurface* found = nullptr;
  for (const QRVCell* cell : faces) {
    const QRVSurface* surface = static_cast<const QRVFace*>(cell)->GetSurface();
    if (!dynamic_cast<const QRVPlane*>(surface)) found = dynamic_cast<const QRVElementarySurface*>(surface);
  }
  return found;
}

// The edge on which the vertex lies in the projection, or the first edge at a vertex it lies on that
// leaves A, else the last one there.
QRVEdge* CarrierEdge(const QRVVertex* vertex, QRVBody* projection, const QRVMathPoint& P,
                     const QRVMathVector& A, double resolution) {
  QRVSmBody edges(projection, nullptr);
  for (QRVCell* carrier : vertex->GetCarriers(projection)) {
    // Where the vertex falls on an edge, the carrier is that edge and there is nothing to choose.
    // Otherwise the edges around the carrier are tried one after the other.
    if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) return edge;
    QRVListPtrQRVCell around;
    edges.GetBoundingCell(carrier, around);
    QRVEdge* tried = nullptr;
    for (QRVCell* cell : around) {
      tried = static_cast<QRVEdge*>(cell);
      QRVMathVector tangent;
      // An edge whose tangent cannot be evaluated is passed over, yet it stays in tried and can
      // still be the fallback after the loop.
      if (FAILED(edges.EvalTangent(P, tried, tangent))) continue;
      const double along = QRVMathDirection(tangent) * A;
      // With A of unit length this is the squared sine of the angle between the edge and A. At 30
      // degrees along is 0.866 and 1 - 0.75 = 0.25 passes; an edge parallel to A, in either sense,
      // gives 0 and is skipped.
      if (1 - along * along > resolution * resolution) return tried;
    }
    if (tried) return tried;
  }
  return nullptr;
}
}  // namespace

// Works in two steps: CheckDirection turns A into D from the border of the target, then the plane
// is built on P, D and B. A failure in the first step returns before the plane is made.
HRESULT QRVSmExtremity::CreateDefaultProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                             const QRVMathVector& A, const QRVMathVector& B,
                                             const unsigned char& side, const QRVBody* reference,
                                             QRVBody* target, QRVShell*& shell, QRVFace*& face,
                                             QRVSurParam& param, QRVMathVector& direction) {
  // For A = (1,0,0) and B = (0,1,0), side 0 gives N = (0,0,-1) and a nonzero side gives (0,0,1),
  // so the side decides which way D can lean.
  const QRVMathDirection N = side == 0 ? -(A ^ B) : A ^ B;
  QRVMathVector D;
  if (const HRESULT code = CheckDirection(configuration, P, A, N, target, D); FAILED(code)) return code;
  return CreateInternalDefaultProfile(configuration, P, D, B, reference, target, shell, face, param,
                                      direction);
}

// D falls back to A, with success, when P is not found on the border or the border has no tangent
// there. A body without a suitable surface of revolution fails instead, because its projection
// cannot be made.
HRESULT QRVSmExtremity::CheckDirection(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                       const QRVMathVector& A, const QRVMathVector& N, const QRVBody* body,
                                       QRVMathVector& D) {
  QRVGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!configuration || !factory) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVBody* projection = nullptr;
        if (const HRESULT code = CreateSupportProjection(configuration, factory, body, projection);
            FAILED(code))
          return code;
        // The projection is made of the body's own edges: it goes alone.
        const QRVSmOwnedBody ownedProjection(*factory, projection, QRVSmRemoval::Alone);
        // The lay-down works on two bodies, so P first becomes a body of its own with one point.
        QRVSmBody point(configuration);
        point.CreateByPoint(factory, P, QRVBodyFreezeOff);
        const QRVSmOwnedBody ownedPoint(*factory, point.GetBody());
        QRVVertex* vertex = nullptr;
        // The return code is not read: a failed search and a point off the border both leave the
        // vertex null, and both lead to D = A below.
        GetVertexOnBoundary(factory, QRVTopData(configuration, nullptr), point.GetBody(), projection, vertex);

        const double resolution = ResolutionOf(factory);
        const QRVEdge* edge = vertex ? CarrierEdge(vertex, projection, P, A, resolution) : nullptr;
        QRVMathVector T;
        if (!edge ||
            FAILED(QRVSmBody(projection, configuration).EvalTangent(P, const_cast<QRVEdge*>(edge), T))) {
          D = A;
          return S_OK;
        }
        // The plane keeps A's slope along the border and leans out of the support by its normal.
        T = QRVMathDirection(T);
        // With unit vectors, T along A gives A plus resolution times N, T along N gives (1 +
        // resolution) times N, and T halfway between them weighs both by about 0.707. The added
        // resolution keeps D from vanishing when T is perpendicular to both A and N.
        D = std::abs(A * T) * A + (std::abs(N * T) + resolution) * N;
        return S_OK;
      },
      __FILE__, __LINE__);
}

// Collects the edges of the walls beside the bend: planar faces count unless they are square to
// the axis W of the surface of revolution. The new body is built on those same edges.
HRESULT QRVSmExtremity::CreateSupportProjection(QRVSoftwareConfiguration* configuration,
                                                QRVGeoFactory* factory, const QRVBody* body,
                                                QRVBody*& projection) {
  projection = nullptr;
  if (!body || !factory) return E_FAIL;
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  const QRVElementarySurface* revolution = RevolutionSurface(faces);
  if (!revolution) return E_FAIL;

  const QRVMathVector W = revolution->GetAxis().GetThirdDirection();
  const double resolution = ResolutionOf(factory);
  QRVListPtrQRVCell edges;
  for (const QRVCell* cell : faces) {
    const auto* face = static_cast<const QRVFace*>(cell);
    const auto* plane = dynamic_cast<const QRVPlane*>(face->GetSurface());
    if (!plane) continue;
    // A plane that runs along the axis has its normal at right angles to W, so along is 0 and 1
    // passes the test. A plane square to the axis gives 1 or -1, the difference is 0, and its
    // edges are left out.
    const double along = plane->EvalNormal(plane->GetParam(face->GetOwnPoint())) * W;
    if (1 - along * along > resolution * resolution)
      for (QRVCell* edge : face->GetAllCells(1)) edges.Append(edge);
  }
  // Two kept faces that share an edge have both added it, and it must enter the new body once.
  edges.RemoveDuplicates();
  return QRVSmBody(const_cast<QRVBody*>(body), configuration).CreateBody(factory, edges, {}, projection);
}

HRESULT QRVSmExtremity::GetVertexOnBoundary(QRVGeoFactory* factory, const QRVTopData& topData,
                                            QRVBody* pointBody, QRVBody* boundaryBody, QRVVertex*& vertex) {
  vertex = nullptr;
  if (!factory || !pointBody || !boundaryBody) return E_FAIL;
  const QRVListPtrQRVCell points = pointBody->GetAllCells(0);
  // Lists count from one, so points[1] below needs at least one vertex here.
  if (points.IsEmpty()) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVTopData data = topData;
        std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(factory, &data, pointBody, boundaryBody));
        layDown->Run();
        const QRVSmOwnedBody owned(*factory, layDown->GetResult());
        QRVBody* laid = owned.Get();
        if (!laid) return S_OK;

        const QRVMathPoint at = points[1]->GetOwnPoint();
        QRVVertex* nearest = nullptr;
        // The first vertex is taken whatever its distance, because nearest is still null, so this
        // starting value sets no limit on the search.
        double distance = 1000.0;
        for (QRVCell* cell : laid->GetAllCells(0))
          if (const double d = at.DistanceTo(cell->GetOwnPoint()); !nearest || d < distance)
            nearest = static_cast<QRVVertex*>(cell), distance = d;
        // With a resolution of 0.001, a nearest vertex at 0.0004 is handed back and one at 0.002
        // is not. The lambda returns S_OK in both cases, so a caller has to test the vertex.
        if (nearest && ResolutionOf(factory) > distance) vertex = nearest;
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmExtremity::CreateInternalDefaultProfile(QRVSoftwareConfiguration* configuration,
                                                     const QRVMathPoint& P, const QRVMathVector& D,
                                                     const QRVMathVector& B, const QRVBody* reference,
                                                     QRVBody* target, QRVShell*& shell, QRVFace*& face,
                                                     QRVSurParam& param, QRVMathVector& direction) {
  shell = nullptr;
  face = nullptr;
  QRVGeoFactory* factory = target ? target->GetFactory() : nullptr;
  if (!reference || !factory) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVPlane* plane = factory->CreatePlane(QRVMathPlane(P, D, B));
        QRVTopData data(configuration, nullptr);
        std::unique_ptr<QRVFaceOperator> skin(
            QRVCreateTopOldSkin(factory, &data, plane, reference->GetBoundingBox()));
        skin->Run();
        QRVBody* made = skin->GetResult();
        // An empty skin is refused before Append, so the target does not receive it and
        // GetDomain(1) has a domain to give.
        if (!made || made->GetDomainCount() == 0) return E_FAIL;
        QRVSmBody(target, configuration).Append(made);
        shell = static_cast<QRVShell*>(made->GetDomain(1));
        face = static_cast<QRVFace*>(shell->GetAllCells(2)[1]);
        // The caller gets the place of P on this plane and the turned direction D, which can
        // differ from the A it passed in.
        param = plane->GetParam(P);
        direction = D;
        return S_OK;
      },
      __FILE__, __LINE__);
}

// Reads no state of the object, so this extremity and QRVSmMaxRootExtremity end a ribbon with the
// same plane.
HRESULT QRVSmMinExtremity::CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                         const QRVMathVector& A, const QRVMathVector& B, unsigned char side,
                                         const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                         QRVFace*& face, QRVSurParam& param, QRVMathVector& direction) const {
  return CreateDefaultProfile(configuration, P, A, B, side, reference, target, shell, face, param, direction);
}

HRESULT QRVSmMaxRootExtremity::CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                             const QRVMathVector& A, const QRVMathVector& B,
                                             unsigned char side, const QRVBody* reference, QRVBody* target,
                                             QRVShell*& shell, QRVFace*& face, QRVSurParam& param,
                                             QRVMathVector& direction) const {
  return CreateDefaultProfile(configuration, P, A, B, side, reference, target, shell, face, param, direction);
}
