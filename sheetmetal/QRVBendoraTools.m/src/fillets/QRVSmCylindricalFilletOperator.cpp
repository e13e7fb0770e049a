// The cylindrical bend fillet: one ribbon of the radius between supports that are planes, cylinders or
// ruled surfaces.
#include "QRVSmCylindricalFilletOperator.h"

#include "QRVBendoraInputError.h"
#include "QRVSmRevolFace.h"

namespace {
// Builds a constant-radius bend fillet as a single ribbon between two supports, and saves, loads,
// clones and checks it. The one stored radius feeds everything: the feasibility test, the support
// normals and the ribbon. Unlike the conical operator, it needs no axis body or spine, because the
// ribbon is given a radius directly. CreateFilletRibbon keeps that radius object in the operator,
// so it outlives the call that made it.
constexpr char operatorId[] = "QRVSmCylindricalFilletOperator";
}  // namespace

QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               const double& radius)
    : QRVSmCylindricalFilletOperator(factory, topData, nullptr, nullptr, radius) {}

// Both supports get the QRVDynNoTrimWithTrace mode when the caller names none.
QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               QRVBody* first, QRVBody* second,
                                                               const double& radius)
    : QRVSmCylindricalFilletOperator(factory, topData, first, second, QRVDynNoTrimWithTrace,
                                     QRVDynNoTrimWithTrace, radius) {}

QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               QRVBody* first, QRVBody* second,
                                                               const QRVDynSegmentationMode& firstMode,
                                                               const QRVDynSegmentationMode& secondMode,
                                                               const double& radius)
    : QRVSmCanonicalFilletOperator(factory, topData, first, second, firstMode, secondMode), _radius(radius) {
  // Load receives this same constant in the loader below.
  SetOperatorId(operatorId);
}

QRVSmCylindricalFilletOperator::~QRVSmCylindricalFilletOperator() = default;

void QRVSmCylindricalFilletOperator::Dump(QRVKBWOutput& output) {
  QRVSmCanonicalFilletOperator::Dump(output);
  output << "Fillet Radius  : " << _radius << "\n";
}

// The radius comes after the base values, and ReadInputValues reads in the same order.
void QRVSmCylindricalFilletOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCanonicalFilletOperator::WriteInputValues(stream);
  stream.WriteDouble(_radius);
}

void QRVSmCylindricalFilletOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCanonicalFilletOperator::ReadInputValues(stream, version);
  ReadRadius(stream, _radius);
}

// The axis test expects a left and a right radius; a cylinder is the case where they are equal.
HRESULT QRVSmCylindricalFilletOperator::IsCanBeDone() { return IsAxisCanBeDone(_radius, _radius); }

// Accepts three kinds of support, where the conical operator takes planes only. The point and
// vector are required outputs that go unused.
unsigned char QRVSmCylindricalFilletOperator::IsValidSupportCell(QRVCell* cell) const {
  QRVMathPoint point;
  QRVMathVector vector;
  const SupportType type = GetGeometricType(cell, point, vector);
  return type == PlanarSupport || type == CylindricalSupport || type == TabulatedSupport;
}

// One ribbon of the radius; its ends follow the operator's extremities as they are.
HRESULT QRVSmCylindricalFilletOperator::CreateFilletRibbon(QRVBody* body1, QRVDomain* domain1, short side1,
                                                           const QRVListPtrQRVFace& faces1, QRVBody* body2,
                                                           QRVDomain* domain2, short side2,
                                                           const QRVListPtrQRVFace& faces2,
                                                           QRVListPtrQRVDynFaceFaceFilletRibbon& ribbons,
                                                           QRVDynFaceFaceFilletRibbon*& left,
                                                           QRVDynFaceFaceFilletRibbon*& right) {
  // A single ribbon has no separate end ribbons, so both stay null and the result is in the list
  // alone.
  left = right = nullptr;
  if (!body1 || !domain1 || faces1.IsEmpty() || !body2 || !domain2 || faces2.IsEmpty()) return 0;
  ribbons.RemoveAll();
  // The list below holds a bare pointer to this object, so the operator keeps ownership. A second
  // call replaces the object, and pointers to the earlier one are then dangling; ribbons from an
  // earlier call should not be used after that.
  _radiusObject = std::make_unique<QRVDynFilletRadius>(_radius);
  QRVListPtrQRVDynFilletRadius radii;
  radii.Append(_radiusObject.get());
  // This constructor takes the support bodies and a list of radii, with no spine and no axis body.
  // No fillet tool is set either.
  auto* ribbon =
      new QRVDynFaceFaceFilletRibbon(body1, domain1, side1, faces1, body2, domain2, side2, faces2, radii);
  SetRibbonOptions(ribbon);
  ribbons.Append(ribbon);
  return 0;
}

// The clone takes the radius asked for, not _radius, and starts without supports and with the
// default modes. The caller receives a newly allocated operator.
QRVSmFilletOperator* QRVSmCylindricalFilletOperator::CreateCloneOperator(const double& radius) const {
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  return new QRVSmCylindricalFilletOperator(GetFactory(), topData, radius);
}

// No planar branch is needed here: with one radius, the general computation covers all the
// accepted kinds of support.
HRESULT QRVSmCylindricalFilletOperator::GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1,
                                                         QRVMathPoint& P2, QRVMathVector& N2,
                                                         QRVMathLine* line) const {
  return GetNormalFromSupports(_radius, P1, N1, P2, N2, line);
}

// A null surface fails the dynamic_cast and so counts as not cylindrical.
int QRVSmCylindricalFilletOperator::CheckFilletSurface(QRVKBWOutput& output, QRVListPtrQRVCell& faces) {
  return CheckFacesOn(
      output, faces,
      [](const QRVSurface* surface) { return dynamic_cast<const QRVCylinder*>(surface) != nullptr; },
      "cylindrical");
}

HRESULT QRVSmCylindricalFilletOperator::CreateErrorFilletNoProjection() const {
  return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0409", QRV_HERE);
}

QRVSmCylindricalFilletOperator* QRVCreateQRVSmCylindricalFilletOperator(QRVGeoFactory* factory,
                                                                        QRVTopData& topData) {
  // The radius 0 only fills the place until real values are read or another constructor is used.
  return new QRVSmCylindricalFilletOperator(factory, topData, 0.0);
}

// The lambda makes the blank operator for Load; the unnamed pointer argument is not used.
QRVSmCylindricalFilletOperator* QRVLoadQRVSmCylindricalFilletOperator(QRVKBWStream& stream, void*,
                                                                      short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCylindricalFilletOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCylindricalFilletOperator(factory, topData, 0.0);
      });
}
