#include "QRVSmFoldUnfoldConicalTransfoFace.h"

#include <cmath>

#include "QRVSmFailure.h"
#include "QRVSmRevolFace.h"

namespace {

const bool registered = (QRVSmFoldUnfoldTransfoFace::RegisterMaker(
                             QRVSmFoldUnfoldTransfoFace::Geometry::Conical,
                             [](const QRVSmFoldUnfoldParamFace&) -> QRVSmFoldUnfoldTransfoFace* {
                               return new QRVSmFoldUnfoldConicalTransfoFace();
                             }),
                         true);

}  // namespace

QRVSmFoldUnfoldConicalTransfoFace::~QRVSmFoldUnfoldConicalTransfoFace() { ReleaseMapTransformations(); }

QRVUnicodeString QRVSmFoldUnfoldConicalTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldConicalTransfoFace";
}

unsigned char QRVSmFoldUnfoldConicalTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldRevolTransfoFace::IsATypeOf(name);
}

HRESULT QRVSmFoldUnfoldConicalTransfoFace::CreateTransformation(QRVIMapFactory* mapFactory,
                                                                const double* thickness) {
  if (!mapFactory || !thickness) return E_FAIL;
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
  GetBendEdge(edge, face);
  if (!edge || !face) return E_FAIL;
  QRVSmRevolFace cone(face, GetConfig());
  if (!cone.IsConical()) return E_FAIL;

  QRVMathAxis axis;
  if (FAILED(cone.GetMappingAxis(edge, axis))) return E_FAIL;
  const double eps = GetResolution(0);
  const double t = *thickness;
  const double angle = GetTransformationAngle();
  double coneAngle = 0;
  cone.GetConeAngle(coneAngle);
  const double beta = QRVPIBY2 - coneAngle;  // the half apex angle, from the axis
  const int side = GetSide();
  if (std::sin(beta) <= eps) return E_FAIL;
  const double sector = std::sin(beta) * angle;

  // Refolding a cone to another angle changes its half angle, so no second conical map about any placed
  // axis carries the bend there; rather than release both maps and go on without one, the case is
  // refused here with the key that says a conical bend cannot be made.
  double target = GetAngleInRad();
  if (target < -eps) target = -target;
  if (target > eps) return QRVSmFailure("QRVBendoraInputError_ERR_0725", QRV_HERE);

  // The map turns about the apex of the neutral cone.
  if (side == ExternalSide)
    SetOriginExternalConeToNeutralCone(beta, t, axis);
  else if (side == InternalSide)
    SetOriginInternalConeToNeutralCone(beta, t, axis);
  return CreateConicalTransformation(mapFactory, axis, angle, beta, sector);
}
