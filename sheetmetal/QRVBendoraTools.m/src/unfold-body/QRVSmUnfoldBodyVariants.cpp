// The unfold-body operators by bend geometry: the moving part moved by the bend's map, the motion induced
// by the support's map, and the bend's own map set up from the shape's surface of revolution, the
// thickness and the K factor.
#include "QRVSmUnfoldBodyVariants.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "QRVICkeParm.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmRevolSurf.h"

namespace {

constexpr char cylindricalId[] = "QRVSmCylindricalUnfoldBodyOperator";
constexpr char conicalId[] = "QRVSmConicalUnfoldBodyOperator";

// The value and the symbol of the current length unit, as the user reads a length.
QRVUnicodeString LengthText(double length) {
  char text[64];
  std::snprintf(text, sizeof text, "%g %s", length,
                QRVParmDictionary::LengthType().GetCurrentUnit().GetSymbol());
  return QRVUnicodeString(text);
}

// The skin's oriented normal on the fixed face at the point, against the direction towards the axis:
// positive when the skin faces the axis, so that the shape is the bend's outer face.
double FacingTheAxis(QRVSmRevolSurf& revolution, QRVBody* fixSkin, QRVFace* face, const QRVMathPoint& point,
                     QRVSoftwareConfiguration* configuration) {
  QRVMathDirection towards(1, 0, 0);
  revolution.GetInternalDirection(point, towards);
  QRVMathDirection normal(1, 0, 0);
  short orientation = 2;
  QRVSmBody skin(fixSkin, configuration);
  skin.GetNormalFace(point, face, normal);
  skin.GetCellOrientation(face, orientation);
  return orientation * (normal * towards);
}

QRVMathPoint PointOf(QRVCell* cell) {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  QRVVertex* start = edge ? edge->GetVertex(QRVEdge::Start) : nullptr;
  return start ? start->GetMathPoint() : QRVMathPoint();
}

}  // namespace

// ---- Canonical bends.

QRVSmCanonicalUnfoldBodyOperator::~QRVSmCanonicalUnfoldBodyOperator() {
  if (_rigidBody && GetFactory()) GetFactory()->Remove(_rigidBody);
}

void QRVSmCanonicalUnfoldBodyOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmUnfoldBodyOperator::DumpOutput(output);
  if (!_rigidBody) return;
  SetBodyName(_rigidBody, "TransformRigidBody");
  output << "TransformRigidBody : " << _rigidBody->GetPersistentTag() << std::endl;
}

double QRVSmCanonicalUnfoldBodyOperator::GetLength(const double& angle, const double& radius) const {
  return (GetThickness() * GetKFactor() + radius) * angle;
}

HRESULT QRVSmCanonicalUnfoldBodyOperator::UnFoldedBody(QRVBody* body, const unsigned char& withInverse,
                                                       QRVBody*& result, QRVKBWJournalList*& journal) {
  result = nullptr;
  journal = nullptr;
  QRVIMapTransformation* map = GetTransformation();
  if (!GetFactory() || !map) return E_FAIL;
  QRVFace* moving = GetMoveFaceFP();
  QRVIMapTransformation* support = GetTransfoFace(moving);
  QRVCell* carrier = GetCellTransfo(moving, support);
  if (!carrier) return S_OK;

  QRVIMapTransformation_var inverse;
  QRVIMapTransformation_var preMove;
  if (support && withInverse) {
    CreateInverseTransfo(support, inverse);
    if (inverse && inverse->IsKindOf(2)) {
      preMove = inverse;
      inverse = nullptr;
    } else if (inverse) {
      map = inverse;
      if (support->IsKindOf(7)) CreateRefTransformation(inverse);
    }
  }

  auto made = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* moved = body;
  QRVBody* preMoved = nullptr;
  if (preMove) {
    carrier = nullptr;
    auto own = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    TransformBody(body, preMove, nullptr, FoldToUnfold, own.get(), preMoved);
    InsertJournal(made.get(), std::move(own));
    if (_rigidBody) GetFactory()->Remove(_rigidBody);
    _rigidBody = nullptr;
    if (preMoved) {
      QRVSmBody copy(GetSoftwareConfiguration());
      copy.Append(preMoved);
      _rigidBody = copy.GetBody();
      moved = preMoved;
    }
  }
  auto own = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  TransformBody(moved, map, dynamic_cast<QRVFace*>(carrier), FoldToUnfold, own.get(), result);
  InsertJournal(made.get(), std::move(own));
  if (inverse) RemoveTransfo(inverse);
  if (preMove) RemoveTransfo(preMove);
  if (preMoved) GetFactory()->Remove(preMoved);
  journal = made.release();
  return S_OK;
}

HRESULT QRVSmCanonicalUnfoldBodyOperator::CreateInducedMathTransfo(QRVIMapTransformation* transformation,
                                                                   QRVMathTransformation& induced) {
  if (!transformation) return E_FAIL;
  if (transformation->IsKindOf(7))
    return CreateMathTransfoWithGeoTransfo(transformation, GetFixSkinFD(), GetFixSkinFP(), GetFixFaceFD(),
                                           FoldToUnfold, induced);
  return CreateInducedGlobalTransfo(transformation, GetFixSkinFD(), GetFixSkinFP(), GetFixFaceFD(),
                                    QRVMathTransformation(), induced);
}

// A rigid map moves its face as a whole: the motion it induces on the bend is its unbend motion, the
// identity. Its placement is already the left factor of the product that the run gives the bend's map,
// and taking it here as well would apply it twice.
HRESULT QRVSmCanonicalUnfoldBodyOperator::CreateInducedGlobalTransfo(QRVIMapTransformation* transformation,
                                                                     QRVBody* folded, QRVBody* flat,
                                                                     QRVFace* face,
                                                                     const QRVMathTransformation& start,
                                                                     QRVMathTransformation& induced) const {
  if (!transformation) return E_FAIL;
  if (transformation->IsKindOf(2)) {
    induced = QRVMathTransformation();
    return S_OK;
  }
  QRVMathTransformation motion = start;
  return CreateGlobalTransfo(transformation, folded, flat, face, FoldToUnfold, motion, induced);
}

HRESULT QRVSmCanonicalUnfoldBodyOperator::CreateInverseTransfo(QRVIMapTransformation* transformation,
                                                               QRVIMapTransformation_var& inverse) {
  inverse = nullptr;
  if (!transformation) return E_FAIL;
  if (transformation->IsKindOf(2)) return E_FAIL;
  if (transformation->IsKindOf(7)) return CreateForeignInverseTransfo(transformation, inverse);
  QRVMathTransformation motion, relative;
  const HRESULT code = CreateGlobalTransfo(transformation, GetMoveSkinFD(), CreateMoveSkinFP(),
                                           GetMoveFaceFD(), FoldToUnfold, motion, relative);
  if (FAILED(code)) return code;
  QRVMathTransformation undone;
  if (SUCCEEDED(relative.GetInverse(undone))) inverse = CreateRigidTransformation(undone);
  return code;
}

// A moving part that a foreign map lays in the flat view is taken back by that map's motion and unfolded
// by the bend's map in one map: a clone of the bend's map whose placement is followed by the motion back.
// The clone swings its far side by its unbend motion N before its placement applies, so the motion back is
// given to it as N sees it, N Ti N^-1: when Ti only translates, that is Ti with N applied to its
// translation. The far side then lands where the bend's map puts it from its folded place.
HRESULT QRVSmCanonicalUnfoldBodyOperator::CreateForeignInverseTransfo(QRVIMapTransformation* transformation,
                                                                      QRVIMapTransformation_var& inverse) {
  inverse = nullptr;
  QRVMathTransformation motion;
  const HRESULT code = CreateMathTransfoWithGeoTransfo(transformation, GetMoveSkinFD(), CreateMoveSkinFP(),
                                                       GetMoveFaceFD(), FoldToUnfold, motion);
  if (FAILED(code)) return code;
  QRVIMapTransformation_var clone;
  if (const HRESULT cloned = CreateCloneTransfo(clone); !clone) return FAILED(cloned) ? cloned : E_FAIL;
  QRVMathTransformation back;
  if (FAILED(motion.GetInverse(back))) {
    inverse = clone;
    return S_OK;
  }
  const QRVMathTransformation placement = clone->GetPlacement();
  auto* analytic = dynamic_cast<QRVIMapAnalytic*>(clone.Get());
  const QRVMathTransformation unbend = analytic ? analytic->GetUnbendMotion() : QRVMathTransformation();
  QRVMathTransformation unbent;
  if (FAILED(unbend.GetInverse(unbent))) {
    RemoveTransfo(clone);
    return E_FAIL;
  }
  clone->SetPlacement(placement * (unbend * back * unbent));
  inverse = clone;
  return S_OK;
}

// ---- Cylindrical bends.

QRVSmCylindricalUnfoldBodyOperator::QRVSmCylindricalUnfoldBodyOperator(QRVGeoFactory* factory,
                                                                       QRVTopData& topData)
    : QRVSmCanonicalUnfoldBodyOperator(factory, topData) {
  SetOperatorId(cylindricalId);
}

QRVSmCylindricalUnfoldBodyOperator::QRVSmCylindricalUnfoldBodyOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const QRVTopData& moveTopData,
    const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape, QRVBody* folded, QRVBody* flat,
    const QRVListPtrQRVCell& fixFacesFD, const QRVListPtrQRVCell& moveFacesFD,
    const QRVListPtrQRVCell& fixFacesFP, const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
    const double& kFactor)
    : QRVSmCanonicalUnfoldBodyOperator(factory, topData, moveTopData, transfoEdges, shape, folded, flat,
                                       fixFacesFD, moveFacesFD, fixFacesFP, moveFacesFP, thickness, kFactor) {
  SetOperatorId(cylindricalId);
}

HRESULT QRVSmCylindricalUnfoldBodyOperator::CreateLocalTransfo() {
  if (!GetMapFactory()) return E_FAIL;
  QRVIMapTransformation_var made = GetMapFactory()->CreateMapTransformation(3);
  SetTransfo(made);
  return made ? S_OK : E_FAIL;
}

// The surfaces of the shape go to the map, each with the flat support's plane; on this host they change no
// image, which the frame, angle and flat length make alone.
HRESULT QRVSmCylindricalUnfoldBodyOperator::InitTransfo(QRVFace* fixFaceFD, QRVPlane* plane) {
  auto* map = dynamic_cast<QRVIMapCylindric*>(GetTransformation());
  if (!fixFaceFD || !plane || !map || !map->IsKindOf(3)) return E_FAIL;
  const double t = GetThickness();
  const double k = GetKFactor();
  const double resolution = GetResolution();

  QRVSmRevolSurf revolution(GetShapeBody(), GetSoftwareConfiguration());
  QRVListPtrQRVSurface surfaces;
  HRESULT status = revolution.GetAllElementarySurface(surfaces);
  if (FAILED(status)) return status;
  const double angle = revolution.GetAngle();
  map->SetAngle(angle);

  QRVCell* edge = nullptr;
  QRVFace* shapeFace = nullptr;
  GetLyingCell(fixFaceFD, edge, shapeFace);
  if (!edge) return status;
  QRVMathAxis axis;
  status = revolution.GetMappingAxis(edge, axis);
  double radius = revolution.GetMinusRadius();
  if (FacingTheAxis(revolution, GetFixSkinFD(), fixFaceFD, PointOf(edge), GetSoftwareConfiguration()) > 0)
    radius -= t;
  if (radius <= -resolution) return QRVSmFailure("QRVBendoraInternalError_ERR_0903", QRV_HERE);
  map->SetFrame(axis);
  const double length = (t * k + radius) * angle;
  if (length <= -resolution)
    return QRVSmFailure("QRVBendoraInternalError_ERR_0902", QRV_HERE, {LengthText(length)});
  map->SetFlatLength(length);
  for (QRVSurface* surface : surfaces) map->AddSurface(surface, plane);
  if (length < resolution)
    CreateShapeNullRadiusOperator();
  else
    CreateShapeOperator();
  return status;
}

// ---- Conical bends.

QRVSmConicalUnfoldBodyOperator::QRVSmConicalUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCanonicalUnfoldBodyOperator(factory, topData) {
  SetOperatorId(conicalId);
}

QRVSmConicalUnfoldBodyOperator::QRVSmConicalUnfoldBodyOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const QRVTopData& moveTopData,
    const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape, QRVBody* folded, QRVBody* flat,
    const QRVListPtrQRVCell& fixFacesFD, const QRVListPtrQRVCell& moveFacesFD,
    const QRVListPtrQRVCell& fixFacesFP, const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
    const double& kFactor)
    : QRVSmCanonicalUnfoldBodyOperator(factory, topData, moveTopData, transfoEdges, shape, folded, flat,
                                       fixFacesFD, moveFacesFD, fixFacesFP, moveFacesFP, thickness, kFactor) {
  SetOperatorId(conicalId);
}

HRESULT QRVSmConicalUnfoldBodyOperator::CreateLocalTransfo() {
  if (!GetMapFactory()) return E_FAIL;
  QRVIMapTransformation_var made = GetMapFactory()->CreateMapTransformation(4);
  SetTransfo(made);
  return made ? S_OK : E_FAIL;
}

// The frame sits on the neutral apex: from the apex of the shape's cone, (1 - K) t / sin(beta) along the axis
// for the outer face and -K t / sin(beta) for the inner one, the side told as the cylindrical bend tells its
// inner radius. The map gives the sector theta sin(beta) from its angle and half angle.
HRESULT QRVSmConicalUnfoldBodyOperator::InitTransfo(QRVFace* fixFaceFD, QRVPlane* plane) {
  auto* map = dynamic_cast<QRVIMapConic*>(GetTransformation());
  if (!fixFaceFD || !plane || !map || !map->IsKindOf(4)) return E_FAIL;
  const double t = GetThickness();
  const double k = GetKFactor();

  QRVSmRevolSurf revolution(GetShapeBody(), GetSoftwareConfiguration());
  QRVListPtrQRVSurface surfaces;
  HRESULT status = revolution.GetAllElementarySurface(surfaces);
  if (FAILED(status)) return status;
  const double angle = revolution.GetAngle();
  map->SetAngle(angle);
  if (surfaces.IsEmpty()) return status;

  QRVCell* edge = nullptr;
  QRVFace* shapeFace = nullptr;
  GetLyingCell(fixFaceFD, edge, shapeFace);
  QRVMathAxis axis;
  status = edge ? revolution.GetMappingAxis(edge, axis) : E_FAIL;
  double coneAngle = 0;
  if (FAILED(revolution.GetConeAngle(coneAngle))) coneAngle = 0;
  const double beta = QRVPIBY2 - coneAngle;
  map->SetHalfAngle(beta);
  const double s = std::sin(beta);
  if (s <= GetResolution()) return status;

  QRVMathPoint origin;
  QRVMathVector first, second, third(1, 0, 0);
  revolution.GetRevolAxis(origin, first, second, third);
  QRVMathPoint apex;
  revolution.GetConeOrigin(apex);
  const bool outer = edge && FacingTheAxis(revolution, GetFixSkinFD(), fixFaceFD, PointOf(edge),
                                           GetSoftwareConfiguration()) > 0;
  const double offset = (outer ? 1 - k : -k) * t / s;
  axis = QRVMathAxis(apex + offset * third, axis.GetFirstDirection(), axis.GetSecondDirection(),
                     axis.GetThirdDirection());
  map->SetFrame(axis);
  for (QRVSurface* surface : surfaces) map->AddSurface(surface, plane);
  CreateShapeOperator();
  return status;
}

// ---- Creators and loaders.

QRVSmCylindricalUnfoldBodyOperator* QRVCreateQRVSmCylindricalUnfoldBodyOperator(QRVGeoFactory* factory,
                                                                                QRVTopData& topData) {
  return new QRVSmCylindricalUnfoldBodyOperator(factory, topData);
}

QRVSmConicalUnfoldBodyOperator* QRVCreateQRVSmConicalUnfoldBodyOperator(QRVGeoFactory* factory,
                                                                        QRVTopData& topData) {
  return new QRVSmConicalUnfoldBodyOperator(factory, topData);
}

QRVSmCylindricalUnfoldBodyOperator* QRVLoadQRVSmCylindricalUnfoldBodyOperator(QRVKBWStream& stream, void*,
                                                                              short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCylindricalUnfoldBodyOperator>(
      stream, version, cylindricalId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCylindricalUnfoldBodyOperator(factory, topData);
      });
}

QRVSmConicalUnfoldBodyOperator* QRVLoadQRVSmConicalUnfoldBodyOperator(QRVKBWStream& stream, void*,
                                                                      short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmConicalUnfoldBodyOperator>(
      stream, version, conicalId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmConicalUnfoldBodyOperator(factory, topData);
      });
}
