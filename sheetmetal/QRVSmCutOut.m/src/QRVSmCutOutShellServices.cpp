// Services of the extrusion and split roads: the shell that bounds an extruded solid, the faces that fill
// a profile, the circles and ellipses of a split cut-out, and the classification of a profile.
#include <cmath>

#include "QRVBendoraJournalTools.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmCutOutSteps.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPGeometry.h"

using namespace QRVSmCutOut;

namespace {

// Before these levels only the first lump of an extrusion gives its shell.
constexpr short AllLumpsLevel = 271;
constexpr short AllLumpsModification = 1;

}  // namespace

QRVBody* QRVSmCutOutNewOperator::ExtractShell(QRVBody* body) {
  if (!body) return nullptr;
  // Both levels must be low for the old rule. A body of three lumps gives one shell at level 270
  // with modification 0, but all three at level 271 or with modification 1. An empty body gives a
  // count of 0 either way.
  const bool firstOnly = _Level < AllLumpsLevel && CutOutModificationLevel(1) < AllLumpsModification;
  const int lumps = firstOnly ? std::min(1, body->GetDomainCount()) : body->GetDomainCount();
  QRVBody* shells = BoundingShells(Steps(), body, lumps, _IntersectAllLimits, _Journal.get(), true);
  // Deletion entries are dropped before Tass works on the rest. The links from shell faces to
  // profile edges have to survive, since ComputeSideArrowFromShell looks up the origins of the
  // walls in this journal.
  if (shells && _Journal) {
    QRVBendoraJournalTools::RemoveAllItemFromType(_Journal.get(), QRVKBWJournal::Deletion);
    _Journal->Tass();
  }
  return shells;
}

QRVBody* QRVSmCutOutNewOperator::RetrieveShellFromBody(QRVBody* body) {
  // ExtractShell is applied to the bodies that the helper hands over, so its first-lump rule
  // counts within such a body and not over the whole input.
  return ShellsOfDomains(Steps(), body, [this](QRVBody* alone) { return ExtractShell(alone); });
}

QRVBody* QRVSmCutOutNewOperator::FillProfile(QRVBody* profile) { return FillContours(Steps(), profile); }

// Unlike FillProfile, this road gives the filling a surface to lie on, the support taken from the
// sketch.
QRVBody* QRVSmCutOutNewOperator::FillProfileFromSkecth(QRVBody* profile, bool duplicate) {
  return FillOnSurface(Steps(), profile, _SketchSupport, duplicate);
}

// A circle or an ellipse enlarged by the split tolerance, as a wire of one curve.
namespace {

QRVBody* WireOfCurve(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVCurve* curve) {
  if (!curve) return nullptr;
  QRVBody* wire = nullptr;
  Guarded([&] {
    auto local = NewJournal(configuration);
    QRVTopData topData(configuration, local.get());
    // The curve's own limits are used, so a full circle or ellipse gives a closed wire. The maker
    // takes arrays; with a count of 1, the addresses of single values serve.
    const QRVCrvLimits limits = curve->GetLimits();
    const short sign = 1;
    const std::unique_ptr<QRVWireOperator> maker(
        QRVCreateTopWire(factory, &topData, 1, &curve, &limits, &sign));
    maker->Run();
    wire = maker->GetResult();
  });
  return wire;
}

}  // namespace

// Radius and normal are also outputs: the caller gets the reversed normal, even when ERR_0520
// follows, and the enlarged radius.
QRVBody* QRVSmCutOutNewOperator::CreateCircleFrom(QRVMathPoint& centre, double& radius,
                                                  QRVMathDirection& normal) {
  if (!_Factory) return nullptr;
  normal = QRVMathDirection(-1.0 * normal);
  const QRVMathPlane plane(centre, normal);
  // The circle must stay larger than the tolerance. Radius 5 with tolerance 0.1 leaves 4.9, passes
  // and becomes 5.1; radius 0.1 with the same tolerance leaves 0 and fails. A tolerance not above
  // the resolution leaves the radius as it is.
  if (radius - _SplitTolerance < _Resolution) {
    Failure("QRVSmCutOutError_ERR_0520", __LINE__);
    return nullptr;
  }
  if (_SplitTolerance > _Resolution) radius += _SplitTolerance;
  return WireOfCurve(_Factory, _Config, _Factory->CreateCircle(plane, radius));
}

QRVBody* QRVSmCutOutNewOperator::CreateEllipseFrom(QRVMathPoint& point1, QRVMathPoint& point2,
                                                   double& radius1, double& radius2,
                                                   QRVMathDirection& normal) {
  if (!_Factory) return nullptr;
  const QRVMathPoint centre = point2 + 0.5 * (point1 - point2);
  // The difference of the points gives the direction of the major axis, so they must not coincide,
  // and the normal must not be parallel to it.
  const QRVMathVector first = point1 - point2;
  const QRVMathVector second = first ^ normal;
  const QRVMathPlane plane(centre, first, second);
  // The major radius reaches radius2 beyond the points, and the minor one is scaled so that the
  // curvature at the tips, minor squared over major, stays that of the given radii. Points 12
  // apart with radius1 1 and radius2 2 give major 6 + 2 = 8 and minor 1 * sqrt(8 / 2) = 2; 4 / 8
  // equals 1 / 2. Since radius2 divides, it must not be zero.
  double major = std::sqrt(point1.SquareDistanceTo(centre)) + radius2;
  double minor = radius1 * std::sqrt(major / radius2);
  if (major - _SplitTolerance < _Resolution) {
    Failure("QRVSmCutOutError_ERR_0520", __LINE__);
    return nullptr;
  }
  // Both radii grow by the same amount, in local values only: unlike the circle, the caller's
  // radius1 and radius2 stay unchanged.
  if (_SplitTolerance > _Resolution) major += _SplitTolerance, minor += _SplitTolerance;
  return WireOfCurve(_Factory, _Config, _Factory->CreateEllipse(plane, major, minor));
}

// Stops at the first circle or ellipse that has a start vertex. S_OK does not prove that one was
// found: a domain of straight edges on the skin also gives S_OK, with the outputs untouched, so
// callers must set them beforehand.
HRESULT QRVSmCutOutNewOperator::ComputeCenterAndMinorMaxAxisOfEllipse(const QRVDomain_var& domain,
                                                                      QRVMathPoint& centre,
                                                                      double& minorRadius,
                                                                      double& majorRadius,
                                                                      QRVMathDirection& normal) {
  if (!domain || domain->GetAllCells(0).IsEmpty() || domain->GetAllCells(1).IsEmpty()) return E_FAIL;
  HRESULT code = E_FAIL;
  QRVSmBody skin(_SkinBody, _Config);
  for (QRVCell* cell : domain->GetAllCells(1)) {
    // The face of the skin that the edge bounds, or, for an edge made on the skin by an intersection,
    // the one face that it lies on.
    QRVCell* onFace = nullptr;
    if (cell->BelongsTo(_SkinBody)) {
      const QRVList<QRVCellAbove> faces = cell->GetCellsAbove(_SkinBody);
      // An edge shared by two skin faces has no single normal to offer and is passed over.
      if (faces.Size() == 1) onFace = faces[1].cell;
    } else {
      const QRVList<QRVCell*> carriers = cell->GetCarriers(_SkinBody);
      if (carriers.Size() == 1 && carriers[1]->GetDimension() == 2) onFace = carriers[1];
    }
    if (!onFace) continue;
    QRVGeometry* canonical = QRVZLPGeometry(_Config, cell).ExtractCanonicalGeometry();
    if (!canonical) return E_FAIL;
    code = S_OK;
    if (auto* ellipse = dynamic_cast<QRVEllipse*>(canonical)) {
      minorRadius = ellipse->GetSecondRadius();
      majorRadius = ellipse->GetFirstRadius();
      centre = ellipse->GetAxis().GetOrigin();
    } else if (auto* circle = dynamic_cast<QRVCircle*>(canonical)) {
      minorRadius = majorRadius = circle->GetRadius();
      centre = circle->GetAxis().GetOrigin();
    } else {
      continue;
    }
    QRVVertex* start = static_cast<QRVEdge*>(cell)->GetVertex(QRVEdge::Start);
    if (!start) continue;
    auto* face = static_cast<QRVFace*>(onFace);
    skin.GetNormalFace(start->GetMathPoint(), face, normal);
    // The face's own normal may run against the skin; an orientation of -1 turns it round so that
    // the result follows the skin.
    short inSkin = 1;
    skin.GetCellOrientation(face, inSkin);
    if (inSkin == -1) normal = QRVMathDirection(-1.0 * normal);
    return S_OK;
  }
  return code;
}

int QRVSmCutOutNewOperator::AnalyseInputBody(QRVBody* profile) const {
  // The enum is local and the caller receives a bare number, so the order is a contract: 1 no
  // profile, 2 one closed, 3 one open, 4 all closed, 5 none closed, 6 mixed.
  enum { NoProfile = 1, OneClosed, OneOpen, AllClosed, NoneClosed, Mixed };
  if (!profile || profile->GetDomainCount() == 0) return NoProfile;
  const auto closed = [](QRVDomain* domain) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    return wire && wire->IsClosed();
  };
  // A split looks at the first domain alone, whatever follows it.
  if (_SplitContext) return closed(profile->GetDomain(1)) ? OneClosed : OneOpen;
  const int count = profile->GetDomainCount();
  int closedCount = 0;
  // One vertex domain voids the whole profile, even beside good wires. A domain that is no wire
  // counts as open. Three domains with two closed give 6, with three closed 4.
  for (int position = count; position >= 1; --position) {
    QRVDomain* domain = profile->GetDomain(position);
    if (dynamic_cast<QRVVertexDomain*>(domain)) return NoProfile;
    if (closed(domain)) ++closedCount;
  }
  if (closedCount == count) return count == 1 ? OneClosed : AllClosed;
  if (closedCount == 0) return count == 1 ? OneOpen : NoneClosed;
  return Mixed;
}
