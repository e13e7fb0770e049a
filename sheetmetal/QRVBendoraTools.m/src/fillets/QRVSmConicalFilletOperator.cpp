// The conical bend fillet: its ribbons run along the projection of the cone's axis on a support, one
// ribbon per wire of that projection, the outer ones limited by the operator's extremities.
#include "QRVSmConicalFilletOperator.h"

#include <cmath>

#include "QRVBendoraInputError.h"

namespace {

// Builds a bend fillet between two supports from a left and a right radius, and saves, loads,
// clones and checks it. CreateFilletRibbon drives the geometry: it drops the bodies held from the
// last call, has ComputeAxisBody make the axis and its projection, then lays ribbons along that
// projection. The projection sits first in _holdBodies and the bodies for single wires follow;
// RunBuildFromFillet relies on that order when it takes the projection's edges out of the journal.
constexpr char operatorId[] = "QRVSmConicalFilletOperator";
// The spine of a ribbon is a wire lying on a support.
constexpr short spineOnSupport = 2;
// The ribbon joins the supports with the cone about the axis body.
constexpr int coneTool = 1;

// A zero vector has no direction, so it gives the X axis instead of a division by zero. For
// example, (3, 0, 4) has norm 5 and gives (0.6, 0, 0.8).
QRVMathVector Unit(const QRVMathVector& v) {
  const double norm = v.Norm();
  return norm > 0 ? v / norm : QRVMathVector(1, 0, 0);
}

}  // namespace

QRVSmConicalFilletOperator::QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                       const double& leftRadius, const double& rightRadius)
    : QRVSmConicalFilletOperator(factory, topData, nullptr, nullptr, leftRadius, rightRadius) {}

QRVSmConicalFilletOperator::QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVBody* first, QRVBody* second,
                                                       const double& leftRadius, const double& rightRadius)
    : QRVSmConicalFilletOperator(factory, topData, first, second, QRVDynNoTrimWithTrace,
                                 QRVDynNoTrimWithTrace, leftRadius, rightRadius) {}

QRVSmConicalFilletOperator::QRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVBody* first, QRVBody* second,
                                                       const QRVDynSegmentationMode& firstMode,
                                                       const QRVDynSegmentationMode& secondMode,
                                                       const double& leftRadius, const double& rightRadius)
    : QRVSmCanonicalFilletOperator(factory, topData, first, second, firstMode, secondMode),
      _leftRadius(leftRadius),
      _rightRadius(rightRadius) {
  // The loader passes this same constant to Load, so the two uses cannot drift apart.
  SetOperatorId(operatorId);
}

// The axis bodies and the held spine bodies belong to the operator and go with it.
QRVSmConicalFilletOperator::~QRVSmConicalFilletOperator() {
  Remove(_filletAxis);
  Remove(_axisLine);
  CleanHoldBodiesList();
}

void QRVSmConicalFilletOperator::Dump(QRVKBWOutput& output) {
  QRVSmCanonicalFilletOperator::Dump(output);
  output << "Left Fillet Radius  : " << _leftRadius << "\n";
  output << "Right Fillet Radius  : " << _rightRadius << "\n";
}

// The radii follow the base values, left before right. ReadInputValues must take them back in
// exactly this order.
void QRVSmConicalFilletOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCanonicalFilletOperator::WriteInputValues(stream);
  stream.WriteDouble(_leftRadius);
  stream.WriteDouble(_rightRadius);
}

// The version matters to the base values only; both radii are read whatever it is.
void QRVSmConicalFilletOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCanonicalFilletOperator::ReadInputValues(stream, version);
  ReadRadius(stream, _leftRadius);
  ReadRadius(stream, _rightRadius);
}

HRESULT QRVSmConicalFilletOperator::IsCanBeDone() { return IsAxisCanBeDone(_leftRadius, _rightRadius); }

// Only a plane passes. The point and vector are outputs that GetGeometricType requires and this
// test drops.
unsigned char QRVSmConicalFilletOperator::IsValidSupportCell(QRVCell* cell) const {
  QRVMathPoint point;
  QRVMathVector vector;
  return GetGeometricType(cell, point, vector) == PlanarSupport;
}

HRESULT QRVSmConicalFilletOperator::InitDoubleBody(QRVBody* first, QRVBody* second) {
  return SetDoubleBody(first, second);
}

// One radius serves for both ends, so the clone is the equal-radius case. It starts without
// supports and with the default segmentation modes, and the caller receives a newly allocated
// operator.
QRVSmFilletOperator* QRVSmConicalFilletOperator::CreateCloneOperator(const double& radius) const {
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  return new QRVSmConicalFilletOperator(GetFactory(), topData, radius, radius);
}

// Equal radii make a cylinder, which any canonical pair of supports takes; a true cone needs two planes.
HRESULT QRVSmConicalFilletOperator::GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                                     QRVMathVector& N2, QRVMathLine* line) const {
  // Radii 3 and 3 differ by 0 and take the general path with that one radius; radii 3 and 5 go on
  // to the planar path, as long as the resolution is below 2.
  if (std::abs(_rightRadius - _leftRadius) < GetResolution())
    return GetNormalFromSupports(_leftRadius, P1, N1, P2, N2, line);
  const HRESULT code = GetNormalPlanarFromSupports(P1, N1, P2, N2);
  // The line is optional: it is computed only when the caller asks for it and both planes were
  // found.
  if (code >= 0 && line) return ComputePlaneIntersection(P1, N1, P2, N2, *line);
  return code;
}

HRESULT QRVSmConicalFilletOperator::ComputeAxisBody(QRVMathDirection& direction) {
  // The bodies of an earlier call are removed first, and the pointers cleared, so that a
  // computation that yields nothing leaves no pointer to a removed body.
  Remove(_filletAxis);
  Remove(_axisLine);
  _filletAxis = _axisLine = nullptr;
  QRVBody* projection = nullptr;
  const HRESULT code =
      ComputeAxisBody(_leftRadius, _rightRadius, direction, &_filletAxis, &_axisLine, &projection);
  // The projection must enter an empty list to become entry 1, which is why CreateFilletRibbon
  // calls CleanHoldBodiesList before coming here.
  if (projection) _holdBodies.Append(projection);
  return code;
}

// Makes one ribbon per wire when the spine has several domains, otherwise a single ribbon on the
// whole spine. Only the first case fills left and right; with a single ribbon they stay null and
// it is found in the list alone.
HRESULT QRVSmConicalFilletOperator::CreateFilletRibbon(QRVBody* body1, QRVDomain* domain1, short side1,
                                                       const QRVListPtrQRVFace& faces1, QRVBody* body2,
                                                       QRVDomain* domain2, short side2,
                                                       const QRVListPtrQRVFace& faces2,
                                                       QRVListPtrQRVDynFaceFaceFilletRibbon& ribbons,
                                                       QRVDynFaceFaceFilletRibbon*& left,
                                                       QRVDynFaceFaceFilletRibbon*& right) {
  left = right = nullptr;
  // This runs before the inputs are checked, so even a refused call discards the spine bodies of
  // the previous one.
  CleanHoldBodiesList();
  if (!GetFactory() || !body1 || !domain1 || faces1.IsEmpty() || !body2 || !domain2 || faces2.IsEmpty())
    return E_FAIL;
  ribbons.RemoveAll();
  if (!GetDoubleBody()) return E_FAIL;

  QRVMathDirection direction(1, 0, 0);
  const HRESULT code = ComputeAxisBody(direction);
  QRVBody* spine = _holdBodies.IsEmpty() ? nullptr : _holdBodies[1];
  // Without a projection there is nothing to lay a ribbon on, and the caller gets the code of the
  // axis computation.
  if (!spine) return code;

  // Captures by reference, so it uses the _filletAxis that ComputeAxisBody has just made; it must
  // not outlive this call.
  const auto ribbonOn = [&](QRVBody* spineBody, QRVDomain* wire) {
    return new QRVDynFaceFaceFilletRibbon(spineBody, wire, spineOnSupport, body1, domain1, side1, faces1,
                                          body2, domain2, side2, faces2, _filletAxis);
  };
  if (spine->GetDomainCount() > 1) {
    QRVListPtrQRVWire wires;
    QRVWire *leftWire = nullptr, *rightWire = nullptr;
    GetBodyWires(spine, direction, wires, &leftWire, &rightWire);
    for (QRVWire* wire : wires) {
      // A ribbon takes a body together with a domain of it, so the wire gets a body of its own.
      // Appending it after the projection keeps entry 1 unchanged and lets CleanHoldBodiesList
      // remove it later.
      QRVBody* holder = GetFactory()->CreateBody(1, "Unknown");
      holder->AddDomain(*wire, QRVDomain::InBody);
      _holdBodies.Append(holder);
      QRVDynFaceFaceFilletRibbon* ribbon = ribbonOn(holder, wire);
      // The left test comes first: a wire returned as both ends gets the left options, and right
      // stays null.
      if (wire == leftWire) {
        SetLeftLimitOptions(ribbon);
        left = ribbon;
      } else if (wire == rightWire) {
        SetRightLimitOptions(ribbon);
        right = ribbon;
      } else {
        SetDefaultLimitOptions(ribbon);
      }
      SetRibbonMode(ribbon);
      ribbon->SetFilletTool(coneTool);
      ribbons.Append(ribbon);
    }
    return code;
  }

  QRVDomain* wire = spine->GetDomainCount() ? spine->GetDomain(1) : nullptr;
  QRVDynFaceFaceFilletRibbon* ribbon = nullptr;
  // The spine lies on the second support here, so the supports are passed in swapped order. The
  // limit options and default extremities have to be inverted with them, or they would apply to
  // the wrong sides.
  if (IsProjectedOnSecondSupport()) {
    ribbon = new QRVDynFaceFaceFilletRibbon(spine, wire, spineOnSupport, body2, domain2, side2, faces2, body1,
                                            domain1, side1, faces1, _filletAxis);
    SetInverseLimitOptions(ribbon);
    SetRibbonMode(ribbon);
    SetInverseDefaultExtremities();
  } else {
    ribbon = ribbonOn(spine, wire);
    SetRibbonOptions(ribbon);
  }
  ribbon->SetFilletTool(coneTool);
  ribbons.Append(ribbon);
  return code;
}

// The wires of the spine, the left one lowest along the direction and the right one highest.
HRESULT QRVSmConicalFilletOperator::GetBodyWires(QRVBody* body, const QRVMathDirection& direction,
                                                 QRVListPtrQRVWire& wires, QRVWire** left,
                                                 QRVWire** right) const {
  wires.RemoveAll();
  *left = *right = nullptr;
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  if (wires.IsEmpty()) return E_FAIL;
  // Lists count from 1. The first wire is the reference for the others, which is why the loop
  // below starts at 2.
  QRVWire* first = wires[1];
  *left = *right = first;
  QRVVertex *a = nullptr, *b = nullptr;
  first->GetExtremities(a, b);
  // With no end vertices there is no reference direction, so the first wire stands for both ends.
  if (!a || !b) return 0;
  // If the two vertices coincide, Unit falls back to the X axis.
  QRVMathVector e = Unit(b->GetMathPoint() - a->GetMathPoint());
  // The vertex order of a wire is arbitrary, so the axis is turned to agree with the given
  // direction.
  if (e * direction < 0) e = -1.0 * e;
  const QRVMathPoint P0 = a->GetMathPoint();
  double tMin = 0, tMax = 0;
  for (int i = 2; i <= wires.Size(); ++i) {
    QRVVertex *start = nullptr, *end = nullptr;
    wires[i]->GetExtremities(start, end);
    // A wire without a start vertex cannot be placed on the axis; it stays in the list but is
    // never chosen as an end.
    if (!start) continue;
    // Signed distance of the wire's start from P0 along e. With P0 at the origin and e = (1, 0,
    // 0), a start at (-4, 2, 0) gives -4. The first wire itself counts as 0.
    const double t = (start->GetMathPoint() - P0) * e;
    if (t < tMin) {
      tMin = t;
      *right = wires[i];
    } else if (t > tMax) {
      tMax = t;
      *left = wires[i];
    }
  }
  return 0;
}

HRESULT QRVSmConicalFilletOperator::RunBuildFromFillet() {
  // The base build must come first, since it is the journal after a successful build that has to
  // be purged.
  const HRESULT code = QRVSmCanonicalFilletOperator::RunBuildFromFillet();
  // The spine is the operator's own construction: no cell of the result comes from it.
  if (code >= 0 && GetJournal() && !_holdBodies.IsEmpty() && _holdBodies[1]) {
    QRVListPtrQRVGeometry edges;
    for (QRVCell* edge : _holdBodies[1]->GetAllCells(1)) edges.Append(edge);
    GetJournal()->ForgetObjects(edges);
  }
  return code;
}

// Emptying the list after the removals matters: the destructor and the next CreateFilletRibbon
// call both come back here.
void QRVSmConicalFilletOperator::CleanHoldBodiesList() {
  for (QRVBody* body : _holdBodies) Remove(body);
  _holdBodies.RemoveAll();
}

int QRVSmConicalFilletOperator::CheckFilletSurface(QRVKBWOutput& output, QRVListPtrQRVCell& faces) {
  return CheckFacesOn(
      output, faces,
      [](const QRVSurface* surface) { return dynamic_cast<const QRVCone*>(surface) != nullptr; }, "conical");
}

HRESULT QRVSmConicalFilletOperator::CreateErrorFilletNoProjection() const {
  return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0403", QRV_HERE);
}

QRVSmConicalFilletOperator* QRVCreateQRVSmConicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData) {
  // Zero radii and no supports are placeholders until the caller or ReadInputValues fills them.
  return new QRVSmConicalFilletOperator(factory, topData, 0.0, 0.0);
}

QRVSmConicalFilletOperator* QRVLoadQRVSmConicalFilletOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmConicalFilletOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmConicalFilletOperator(factory, topData, 0.0, 0.0);
      });
}
