// What a fillet looks at before it is built: the geometric kind of its supports, the directions of a ruled
// support, the normals found by a trial fillet, the extreme points along the supports' intersection and
// the box of both supports.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmExtremity.h"
#include "QRVSmExtremityOperator.h"
#include "QRVSmFilletOperator.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopCheckers.h"

namespace {

QRVMathVector Unit(const QRVMathVector& v) {
  const double norm = v.Norm();
  // A zero chord, such as the one across a closed surface, gives the X axis instead of a division
  // by zero.
  return norm > 0 ? v / norm : QRVMathVector(1, 0, 0);
}

// The kind of one surface with its point and vector, or OtherSupport.
QRVSmFilletOperator::SupportType CanonicalType(const QRVSurface* surface, QRVMathPoint& point,
                                               QRVMathVector& vector) {
  // The point and vector are written only when the surface is recognised; with OtherSupport they
  // keep the caller's values.
  if (const auto* plane = dynamic_cast<const QRVPlane*>(surface)) {
    const QRVMathPlane math = plane->GetMathPlane();
    point = math.GetOrigin();
    vector = math.GetNormal();
    return QRVSmFilletOperator::PlanarSupport;
  }
  const auto* elementary = dynamic_cast<const QRVElementarySurface*>(surface);
  const bool cylinder = dynamic_cast<const QRVCylinder*>(surface) != nullptr;
  // Being elementary is not enough: only cylinders and cones are accepted here, and any other
  // elementary surface is OtherSupport.
  if (!elementary || (!cylinder && !dynamic_cast<const QRVCone*>(surface)))
    return QRVSmFilletOperator::OtherSupport;
  const QRVMathAxis axis = elementary->GetAxis();
  point = axis.GetOrigin();
  // The third direction is the axis of revolution, which is what the faces of a body are later
  // compared by.
  vector = axis.GetThirdDirection();
  return cylinder ? QRVSmFilletOperator::CylindricalSupport : QRVSmFilletOperator::ConicalSupport;
}

}  // namespace

QRVSmFilletOperator::SupportType QRVSmFilletOperator::GetGeometricType(QRVCell* cell, QRVMathPoint& point,
                                                                       QRVMathVector& vector) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return NoSupport;
  SupportType type = CanonicalType(surface, point, vector);
  // A surface derived from another may not be canonical in its own type, so its reference surface
  // gets a second try.
  if (type == OtherSupport && surface->GetReferenceSurface())
    type = CanonicalType(surface->GetReferenceSurface(), point, vector);
  if (type != OtherSupport) return type;

  QRVIsoParameter rule = 0;
  QRVMathVector first, second;
  if (GetTabulatedDirections(cell, rule, first, second) < 0) return OtherSupport;
  // For rule 1 the vector runs from (uMin, vMin) to (uMin, vMax), for rules 2 and 3 from (uMin,
  // vMin) to (uMax, vMin). The point is not set for a tabulated support.
  if (rule == 1) {
    vector = second;
    return TabulatedSupport;
  }
  if (rule == 2 || rule == 3) {
    vector = first;
    return TabulatedSupport;
  }
  return OtherSupport;
}

// One kind for the whole body when all its faces are of the first face's kind and in line with it;
// hybrid when they differ.
QRVSmFilletOperator::SupportType QRVSmFilletOperator::GetGeometricType(QRVBody* body) const {
  if (!body) return NoSupport;
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  if (faces.IsEmpty()) return NoSupport;
  QRVMathPoint point;
  QRVMathVector V1;
  const SupportType first = GetGeometricType(faces[1], point, V1);
  // A first face that is not recognised gives NoSupport for the body; OtherSupport can only come
  // from a later face.
  if (first == NoSupport || first == OtherSupport) return NoSupport;

  const double resolution = GetResolution();
  SupportType last = first;
  bool outOfLine = false;
  for (int i = 2; i <= faces.Size(); ++i) {
    QRVMathVector Vi;
    last = GetGeometricType(faces[i], point, Vi);
    // Stopping here leaves in last the kind that differs, and the tests after the loop depend on
    // it.
    if (last != first) break;
    // For unit vectors this is the squared sine of the angle between them, so opposite vectors
    // count as in line. With a resolution of 0.001, an angle of 0.002 gives about 4e-6, above
    // 1e-6, and the face is out of line.
    if (!outOfLine) outOfLine = 1 - (V1 * Vi) * (V1 * Vi) > resolution * resolution;
  }
  // The order matters: an unusable last kind is reported as such before the general test for a
  // difference can call the body hybrid.
  if (last == NoSupport) return NoSupport;
  if (last == OtherSupport) return OtherSupport;
  if (last != first || outOfLine) return HybridSupport;
  return first;
}

HRESULT QRVSmFilletOperator::IsTabulatedSurface(const QRVSurface* surface, const QRVSurLimits& limits,
                                                QRVIsoParameter& rule) const {
  rule = 0;
  HRESULT code = E_FAIL;
  // An exception from the recogniser is taken as "not recognised": its error is flushed, rule
  // stays 0 and the answer is E_FAIL.
  try {
    std::unique_ptr<QRVSurfaceToCanonicOperator> recogniser(
        QRVCreateSurfaceToCanonic(GetFactory(), const_cast<QRVSurface*>(surface), GetResolution(), 0));
    if (recogniser) {
      recogniser->SetLimits(limits);
      recogniser->SearchRuleDirection();
      rule = recogniser->GetRuleDirection();
      // Success only says that the search ran; whether a ruling was found has to be read from
      // rule.
      code = 0;
    }
  } catch (const QRVException& e) {
    e.Error()->Flush();
  }
  return code;
}

HRESULT QRVSmFilletOperator::GetTabulatedDirections(QRVCell* cell, QRVIsoParameter& rule,
                                                    QRVMathVector& first, QRVMathVector& second) const {
  rule = 0;
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return E_FAIL;
  const QRVSurLimits limits = face->GetLimits();
  // The answer can be ignored because rule is 0 after a failure, and the range test on the next
  // line catches that.
  IsTabulatedSurface(surface, limits, rule);
  if (rule < 1 || rule > 3) return E_FAIL;
  double uMin, uMax, vMin, vMax;
  limits.GetExtremities(uMin, uMax, vMin, vMax);
  // The directions are chords from the corner (uMin, vMin) of the face's limits. Along a curved
  // parameter the chord only joins the two ends and does not follow the surface.
  const QRVMathPoint origin = surface->EvalPoint({uMin, vMin});
  first = Unit(surface->EvalPoint({uMax, vMin}) - origin);
  second = Unit(surface->EvalPoint({uMin, vMax}) - origin);
  return 0;
}

HRESULT QRVSmFilletOperator::GetTabulatedDirections(QRVBody* body, QRVIsoParameter& rule,
                                                    QRVMathVector& first, QRVMathVector& second) const {
  rule = 0;
  if (!body) return E_FAIL;
  // The first face with a ruling decides for the whole body; the faces after it are not compared.
  for (QRVCell* face : body->GetAllCells(2))
    if (GetTabulatedDirections(face, rule, first, second) >= 0) return 0;
  return E_FAIL;
}

// A fillet of the radius between the supports, run by a clone: its contact edges tell where each support
// meets the fillet and which way it faces there.
HRESULT QRVSmFilletOperator::ComputeSupportNormal(QRVBody* support1, QRVBody* support2, const double& radius,
                                                  QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                                  QRVMathVector& N2, QRVMathLine* line) const {
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVSmFilletOperator> clone(CreateCloneOperator(radius));
  if (!clone) return E_FAIL;
  // The running fillet still needs the process-wide extremity operator and the list it was handed: the
  // clone leaves both as it found them.
  clone->_endsExtremityOperator = false;
  QRVListPtrQRVSmExtremity handed;
  // The list is copied before the clone runs, because SetExtremities or the setters of the
  // extremity lists would replace it in the shared operator.
  if (QRVSmExtremityOperator* shared = GetExtremityOperator()) handed = shared->GetExtremities();
  clone->SetFirstSupport(support1);
  clone->SetSecondSupport(support2);
  QRVListPtrQRVGeometry geometries1, geometries2;
  QRVRawCollint codes1, codes2;
  QRVBody* trial = nullptr;
  const HRESULT code = clone->ComputeFillet(topData, geometries1, codes1, geometries2, codes2, &trial);
  // Takes charge of the trial body, which serves only for measuring and is not handed to the
  // caller.
  const QRVSmOwnedBody ownedTrial(*GetFactory(), trial);
  if (code >= 0) {
    GetSupportNormal(geometries1, support1, P1, N1);
    GetSupportNormal(geometries2, support2, P2, N2);
    const QRVMathVector S = N1 + N2;
    const double resolution = GetResolution();
    // Opposite normals add up to nothing, and the division by S * S below would fail; the line is
    // then left as it was.
    if (line && S * S > resolution * resolution) {
      // From the fillet's centre P1 + radius * N1 this goes back along S to where the two tangent
      // planes meet. With radius 2, P1 = (0, 2, 0), N1 = (1, 0, 0) and N2 = (0, 1, 0), the centre
      // is (2, 2, 0), S * S is 2 and the step is 2 * S, which gives the origin (0, 0, 0).
      line->SetOrigin(P1 + radius * N1 - S * (2 * radius / (S * S)));
      line->SetDirection(N1 ^ N2);
    }
  }
  // The clone is ended before the list is put back, so nothing it does can follow the restoration.
  clone.reset();
  if (QRVSmExtremityOperator* shared = GetExtremityOperator()) shared->SetExtremity(handed);
  return code;
}

HRESULT QRVSmFilletOperator::GetSupportNormal(const QRVListPtrQRVGeometry& geometries, QRVBody* support,
                                              QRVMathPoint& P, QRVMathVector& N) const {
  QRVCell* cell = nullptr;
  // The assignment inside the condition is intended: the loop stops at the first geometry that is
  // a cell, and cell is null if there is none.
  for (QRVGeometry* geometry : geometries)
    if ((cell = dynamic_cast<QRVCell*>(geometry))) break;
  if (!cell) return E_FAIL;
  QRVSmLyingCell lying(support, cell);
  lying.SetConfig(GetSoftwareConfiguration());
  QRVListPtrQRVFace faces;
  lying.GetFacesLyingOn(faces);
  // The point is set before the remaining checks, so a later failure can return with P filled in
  // and N unchanged.
  P = cell->GetOwnPoint();
  QRVFace* face = nullptr;
  for (QRVFace* candidate : faces)
    if ((face = candidate)) break;
  if (!face || !face->GetSurface()) return E_FAIL;
  QRVSmBody tool(support, GetSoftwareConfiguration());
  QRVSurParam param;
  if (tool.GetParam(P, face->GetSurface(), face->GetLimits(), param) < 0) return E_FAIL;
  short orientation = 1;
  tool.GetCellOrientation(face, orientation);
  // The surface normal is turned round when the face is oriented against its surface, so N follows
  // the support's own side. If no orientation is written, the 1 set above keeps the surface's
  // normal.
  N = (orientation < 0 ? -1.0 : 1.0) * QRVMathVector(face->GetSurface()->EvalNormal(param));
  return 0;
}

HRESULT QRVSmFilletOperator::ComputeIntersectionExtremities(QRVMathDirection& N1, QRVMathDirection& N2,
                                                            QRVMathPoint& A, QRVMathPoint& B, QRVMathPoint& C,
                                                            QRVMathPoint& D) const {
  // The points are passed as D, B, A, C, not in the order of this method's own parameters;
  // swapping them would mix up the two ends.
  const HRESULT code = ComputeExtremum(N1, N2, D, B, A, C);
  if (code < 0) return code;
  if (_extremities.Size() > 1) {
    // A minimum extremity at the first end draws C back to A, and one at the second end draws D
    // back to B. Null entries change nothing, and a list of fewer than two leaves all four points
    // as computed.
    if (_extremities[1] && _extremities[1]->IsMin()) C = A;
    if (_extremities[2] && _extremities[2]->IsMin()) D = B;
  }
  return code;
}

HRESULT QRVSmFilletOperator::GetSupportsLimit(QRVBody* first, QRVBody* second, QRVMathPoint& low,
                                              QRVMathPoint& high) const {
  if (!first || !second) return E_FAIL;
  QRVMathBox box = first->GetBoundingBox();
  // The first support's box is grown to take in the second, so low and high are corners of the
  // common box and need not lie on either support.
  box.AddInBox(second->GetBoundingBox());
  low = box.GetLow();
  high = box.GetHigh();
  return 0;
}
