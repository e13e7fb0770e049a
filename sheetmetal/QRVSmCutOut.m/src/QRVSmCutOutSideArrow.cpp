// The side reference of the shape: a point on the outline and the unit direction there, towards the side
// from which the cut-out removes material. None of these fails the operator.
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmTopoTools.h"

using namespace QRVSmCutOut;

namespace {

// The split shape's newer rule comes with this level.
constexpr short EllipseSideLevel = 252;

// The first edge of the first wire of a body, with its middle and its tangent there in the wire's sense.
bool FirstWireEdge(const QRVBody* body, QRVEdge*& edge, QRVMathPoint& point, QRVMathVector& tangent) {
  if (!body || body->GetDomainCount() < 1 || !dynamic_cast<QRVWire*>(body->GetDomain(1))) return false;
  short sign = QRVDomain::Undetermined;
  edge = FirstEdgeOfWire(body->GetDomain(1), sign);
  QRVCrvParam middle;
  if (!edge || !EdgeMiddle(edge, point, &middle)) return false;
  tangent = (sign == -1 ? -1.0 : 1.0) * QRVMathVector(edge->GetTangent(middle));
  return true;
}

}  // namespace

void QRVSmCutOutNewOperator::ComputeSideArrowForOpenMonocontourAndPWYCurve() {
  QRVEdge* edge = nullptr;
  QRVMathPoint point;
  QRVMathVector tangent;
  if (!FirstWireEdge(_ProfileBody, edge, point, tangent)) return;
  _SideReferencePoint = point;
  _SideReferenceDirection = Unitised(tangent ^ _Direction);
}

// The first face of the shell that comes from one profile edge alone is a wall of the extrusion; its
// normal, turned as in the shell, points into the extruded contour.
void QRVSmCutOutNewOperator::ComputeSideArrowFromShell(QRVBody* shell) {
  if (!_Journal || !shell || shell->GetDomainCount() < 1 || !dynamic_cast<QRVShell*>(shell->GetDomain(1)))
    return;
  auto* domain = static_cast<QRVShell*>(shell->GetDomain(1));
  for (int position = 1; position <= domain->GetCellCount(); ++position) {
    short sign = 1;
    auto* face = dynamic_cast<QRVFace*>(domain->GetCell(position, &sign));
    if (!face) continue;
    QRVListPtrQRVGeometry origins;
    _Journal->FindFirsts(face, origins, QRVKBWAllOrders);
    QRVEdge* profileEdge = origins.Size() == 1 ? dynamic_cast<QRVEdge*>(origins[1]) : nullptr;
    if (!profileEdge) continue;
    const QRVMathDirection normal = face->GetOwnNormal(face->GetOwnParam());
    _SideReferenceDirection = Unitised((sign == -1 ? -1.0 : 1.0) * QRVMathVector(normal));
    EdgeMiddle(profileEdge, _SideReferencePoint);
    return;
  }
}

HRESULT QRVSmCutOutNewOperator::ComputeSideArrowBetweenShellAndIntersectNew(QRVBody* shape) {
  QRVEdge* edge = nullptr;
  QRVMathPoint point;
  QRVMathVector tangent;
  if (!FirstWireEdge(shape, edge, point, tangent)) return E_FAIL;
  const QRVList<QRVCell*> carriers = edge->GetCarriers(_SkinBody);
  if (carriers.IsEmpty()) return E_FAIL;
  QRVSmBody skin(_SkinBody, _Config);
  QRVCell* face = dynamic_cast<QRVFace*>(carriers[1]);
  if (!face && carriers[1]->GetDimension() == 1) {
    QRVListPtrQRVFace around;
    skin.GetBoundingFaces(carriers[1], around);
    for (QRVFace* candidate : around)
      if (candidate->IsPlanar()) {
        face = candidate;
        break;
      }
  }
  if (!face) return E_FAIL;
  QRVMathDirection normal(1, 0, 0);
  skin.GetNormalFaceInShell(face, normal);
  _SideReferencePoint = point;
  _SideReferenceDirection = Unitised(tangent ^ normal);
  return S_OK;
}

void QRVSmCutOutNewOperator::ComputeSideArrowBetweenShellAndIntersect(QRVBody* shell, QRVBody* shape) {
  if (_Level >= EllipseSideLevel && _ResultIsEllipse) {
    ComputeSideArrowBetweenShellAndIntersectNew(shape);
    return;
  }
  if (!shell || !shape) return;
  QRVMathPoint point;
  if (!EdgeMiddle(FirstEdge(shape), point)) return;
  _SideReferencePoint = point;
  QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(shell), point, _SideReferenceDirection);
}
