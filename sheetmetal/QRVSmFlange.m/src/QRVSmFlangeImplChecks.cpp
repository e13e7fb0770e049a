// The checks of the flange's inputs before its folded build sweeps it. They raise nothing: a finding is
// a diagnostic code for the build to turn into its message, and a lost selection is marked sick on the
// update error given.
#include <cmath>
#include <memory>

#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVISketch.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmFlangeImpl.h"
#include "QRVSmFlangeTools.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

// From this level a guide of several elements is checked as one wire by the modeler.
constexpr short WireContinuityLevel = 48;
// Above this level the profile must lie in a plane normal to the guide.
constexpr short ProfilePlaneLevel = 54;
// Above these levels a profile plane parallel to the guide's normal plane passes at once.
constexpr short ParallelPlanesLevel = 331;
// With no configuration the modification counts as 1, which is not above this threshold, so the
// software level alone then decides.
constexpr short ParallelPlanesModification = 1;
// Two plane normals are parallel when their cross product is shorter than this part of the resolution.
constexpr double ParallelNormalsFactor = 0.01;

// Lists and domains count from 1. Only the first domain is looked at, and a body that is null, has
// no domain or has no vertex gives null.
QRVVertex* FirstVertex(const QRVBody* body) {
  if (!body || !body->GetDomainCount()) return nullptr;
  const QRVListPtrQRVCell vertices = body->GetDomain(1)->GetAllCells(0);
  return vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1]);
}

}  // namespace

// A finding still returns S_OK, and diagnostic is written only when there is one, so the caller
// must set it beforehand and read it after success. E_FAIL means that there was no factory.
HRESULT QRVSmFlangeImpl::CheckGuideContinuity(bool rejectClosed, int& diagnostic) {
  const QRVGeoFactory_var factory = Factory();
  if (!factory) return E_FAIL;
  const QRVSmOwnedBody guide = QRVSmFlangeTemporaryBody(factory, NewGuideBody().Get());
  const QRVListPtrQRVCell edges = guide.Get()->GetAllCells(1);
  // This runs before the return for a single guide, because one selected element can already be a
  // closed wire. Only the first domain is tested.
  if (rejectClosed && guide.Get()->GetDomainCount()) {
    const auto* wire = dynamic_cast<const QRVWire*>(guide.Get()->GetDomain(1));
    if (wire && wire->IsClosed()) {
      diagnostic = QRVSmFlangeGuideClosed;
      return S_OK;
    }
  }
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  // One selected element counts as continuous. The test for no edges also protects the access to
  // edges[1] below.
  if (guides.Size() == 1 || edges.IsEmpty()) return S_OK;
  const QRVSoftwareConfiguration_var configuration = Configuration();
  if (SoftwareLevel() >= WireContinuityLevel) {
    if (!QRVSmFlangeTools().CheckWireContinuity(configuration.Get(), factory, guide.Get()))
      diagnostic = QRVSmFlangeGuideDiscontinuous;
    return S_OK;
  }
  QRVListPtrQRVCell chain;
  // Below the wire level, continuity means tangency: the walk starts at the first edge and
  // collects what it reaches smoothly on both sides. The null feature has no effect here, as face
  // types are asked only in a body of dimension above 1.
  PropagateTangentEdges(factory, QRVEdge_var(static_cast<QRVEdge*>(edges[1])), guide.Get(), nullptr, chain);
  // The chain leaves out its start edge, hence the 1. With 4 edges and a sharp corner after the
  // third, the chain holds 2, and 3 < 4 reports the break.
  if (chain.Size() + 1 < edges.Size()) diagnostic = QRVSmFlangeGuideDiscontinuous;
  return S_OK;
}

// Here a finding comes with E_FAIL, unlike in CheckGuideContinuity. A failure of the modeler also
// returns a failure code but leaves diagnostic as it was, so the caller has to look at both.
HRESULT QRVSmFlangeImpl::CheckLimits(int& diagnostic) {
  const QRVGeoFactory_var factory = Factory();
  if (!factory) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVTopData topData(configuration.Get(), nullptr);
  QRVSmOwnedBody guide;
  const HRESULT made = QRVProtect(
      [&] {
        guide = QRVSmFlangeTemporaryBody(factory, NewGuideBody().Get());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(made)) return made;

  const double resolution = Resolution();
  QRVVertex* firstPoint = nullptr;
  // Limit 1 must go first: its point is kept in firstPoint for the comparison made in the pass of
  // limit 2.
  for (const int which : {1, 2}) {
    QRVBody_var limit;
    (which == 1 ? GetLimit1Body(limit, 1, nullptr) : GetLimit2Body(limit, 1, nullptr));
    // The return value of the getter is not used. A limit that yields no body is reported as lying
    // off the guide.
    if (!limit) {
      diagnostic = QRVSmFlangeLimitOffGuide;
      return E_FAIL;
    }
    // The limit must come down to points in a single domain; one that gives two separate points is
    // refused as ambiguous.
    if (limit->GetHighestDimension() != 0 || limit->GetDomainCount() > 1) {
      diagnostic = QRVSmFlangeLimitNotAPoint;
      return E_FAIL;
    }
    QRVVertex* point = FirstVertex(limit.Get());
    if (which == 1) firstPoint = point;
    // Coincidence is tested before the distance of limit 2 to the guide, so two equal points off
    // the guide are already reported in the pass of limit 1 as off the guide.
    if (which == 2 && firstPoint && point &&
        !factory->AreDistinct(firstPoint->GetOwnPoint(), point->GetOwnPoint())) {
      diagnostic = QRVSmFlangeLimitsCoincide;
      return E_FAIL;
    }
    // Without a guide body the shape and the coincidence of the limits are still checked, but not
    // their distance.
    if (!guide.Get()) continue;
    double distance = 0;
    const HRESULT measured = QRVProtect(
        [&] {
          std::unique_ptr<QRVDistanceMinTopo> measure(
              QRVCreateDistanceMinTopo(factory.Get(), &topData, guide.Get(), limit.Get()));
          measure->Run();
          distance = measure->GetDistance();
          return S_OK;
        },
        QRV_HERE);
    if (FAILED(measured)) return measured;
    // A distance equal to the resolution still passes.
    if (distance > resolution) {
      diagnostic = QRVSmFlangeLimitOffGuide;
      return E_FAIL;
    }
  }
  return S_OK;
}

// S_OK means that exactly one top or bottom face meets the first selected cell. An edge between a
// top face and a side face counts 1 and passes; an edge between two top faces counts 2 and gives
// S_FALSE. E_FAIL is kept for a selection that is no QRVIMfBRep.
HRESULT QRVSmFlangeImpl::CheckGuideOnSheetBorder(const QRVISpecObject_var& selection) {
  const QRVIMfBRep_var brep(selection.Get());
  if (!brep) return E_FAIL;
  QRVListPtrQRVCell cells;
  if (FAILED(QRVProtect(
          [&] {
            cells = brep->GetCells();
            return S_OK;
          },
          QRV_HERE))) {
    // The error is dropped because unreadable cells are answered with S_FALSE, not with a failure.
    QRVError::QRVCleanLastError();
    return S_FALSE;
  }
  if (cells.IsEmpty()) return S_FALSE;
  const QRVBody_var sheet = FoldedBody();
  int count = 0;
  // A missing sheet, or a cell that is not in it, leaves the count at 0 and so ends in S_FALSE.
  if (sheet && sheet->Contains(cells[1]))
    for (const QRVCellAbove& above : cells[1]->GetCellsAbove(sheet.Get())) {
      QRVSmFaceType type = QRVSmNoFaceType;
      if (auto* face = dynamic_cast<QRVFace*>(above.cell)) QRVSmExtractTools::GetFaceType(face, type);
      if (type == QRVSmBottomFace || type == QRVSmTopFace) ++count;
    }
  return count == 1 ? S_OK : S_FALSE;
}

HRESULT QRVSmFlangeImpl::CheckInputs(QRVMfErrUpdate* error) {
  if (!error) return E_FAIL;
  QRVListValQRVISpecObject_var inputs;
  GetGuides(inputs);
  QRVISpecObject_var limit;
  GetLimit1(limit);
  inputs.Append(limit);
  GetLimit2(limit);
  inputs.Append(limit);
  bool sick = false;
  for (const QRVISpecObject_var& input : inputs) {
    const QRVIMfBRep_var selection(input.Get());
    // Inputs that are no QRVIMfBRep selection, such as an absent limit, are passed over. A
    // ResolutionTest of 0 marks the input as lost, and the loop goes on so that each lost input is
    // marked, not just the first.
    if (!selection || selection->ResolutionTest() != 0) continue;
    error->AddSickFeature(input);
    sick = true;
  }
  return sick ? E_FAIL : S_OK;
}

namespace {

// The profile leaves the guide into a face of the sheet through the start point when it runs along
// that face's oriented normal, which points into the material.
bool LeavesIntoSheet(const QRVBody_var& sheet, const QRVFace_var& support, const QRVMathPoint& start,
                     const QRVMathVector& direction, double resolution) {
  if (!sheet) return false;
  QRVListPtrQRVCell faces;
  // Gathers the faces of the sheet that share an edge with the support. A face met through several
  // edges is kept once.
  for (const QRVCell* edge : support->GetAllCells(1))
    for (const QRVCellAbove& above : edge->GetCellsAbove(sheet.Get()))
      if (!faces.Locate(above.cell)) faces.Append(above.cell);
  for (QRVCell* cell : faces) {
    auto* face = static_cast<QRVFace*>(cell);
    short surfaceSign = 1;
    const QRVSurface* surface = face->GetSurface(&surfaceSign);
    if (!surface) continue;
    const QRVDistanceMin nearest(start, *surface);
    // Only a face whose surface passes through the start point can be entered there.
    if (nearest.GetDistance() >= resolution) continue;
    QRVSurParam param;
    nearest.GetParam(param);
    const QRVMathVector normal(surface->EvalNormal(param));
    const double along = direction * normal;
    // A profile that runs along the surface neither enters nor leaves it, and its sign would be
    // noise.
    if (std::abs(along) <= resolution) continue;
    short inShell = 2;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), sheet.Get(), inShell);
    // The two signs turn the surface's normal into the oriented one. With along = -0.8, inShell =
    // -1 and surfaceSign = 1 the product is 0.8 and the profile enters; with along = 0.8 it is
    // -0.8 and it does not.
    if (along * inShell * surfaceSign > resolution) return true;
  }
  return false;
}

// The profile's line: the line of its first edge, marked when the profile is not one straight line (an
// edge off a line, or a line that crosses the first one).
struct ProfileLine {
  QRVMathLine line;
  bool marked = true;
};

// On false the line is left untouched. On true it is a copy, since the form it is read from dies
// with this function.
bool LineOf(const QRVCell* cell, QRVMathLine& line) {
  const auto* edge = dynamic_cast<const QRVEdge*>(cell);
  const QRVEdgeCurve* carrier = edge ? edge->GetEdgeCurve() : nullptr;
  const QRVCurve* curve = carrier ? carrier->GetCurve() : nullptr;
  if (!curve) return false;
  const std::unique_ptr<QRVMathCurve> form = curve->GetMathForm();
  const auto* exact = dynamic_cast<const QRVMathLine*>(form.get());
  if (!exact) return false;
  line = *exact;
  return true;
}

ProfileLine LineOfProfile(const QRVListPtrQRVCell& edges) {
  ProfileLine profile;
  // An empty profile or a first edge that is no line returns with marked still true.
  if (edges.IsEmpty() || !LineOf(edges[1], profile.line)) return profile;
  profile.marked = false;
  for (int position = 2; position <= edges.Size(); ++position) {
    QRVMathLine other;
    int lying = QRVMathLine::Skew;
    // The comma runs DistanceTo only for the value it writes to lying. Collinear pieces of one
    // straight line leave the profile unmarked.
    if (!LineOf(edges[position], other) ||
        (profile.line.DistanceTo(other, lying), lying == QRVMathLine::Crossing)) {
      profile.marked = true;
      break;
    }
  }
  return profile;
}

// The guide's normal plane G passes when the profile plane Q is parallel to it, or when the profile's
// line runs along the line where they meet.
bool PlaneTestPasses(const QRVMathPlane& normalPlane, const QRVMathPlane& profilePlane,
                     const ProfileLine& profile, bool parallelFirst, double resolution) {
  if (parallelFirst) {
    const QRVMathVector across = normalPlane.GetNormal() ^ profilePlane.GetNormal();
    // For unit normals the cross product's length is the sine of the angle between the planes;
    // with a resolution of 0.001 it may reach 0.00001.
    if (across.Norm() <= ParallelNormalsFactor * resolution) return true;
    if (profile.marked) return false;
  }
  QRVMathLine meeting;
  // Planes without a single meeting line pass here, which lets parallel planes through when
  // parallelFirst is false.
  if (normalPlane.Intersect(profilePlane, meeting) != 1) return true;
  if (profile.marked) return false;
  int lying = QRVMathLine::Skew;
  profile.line.DistanceTo(meeting, lying);
  return lying == QRVMathLine::ParallelDistinct || lying == QRVMathLine::Coincident;
}

}  // namespace

// The checks run in order and a finding is returned with S_OK; a failure code means that the start
// geometry could not be computed. As in CheckGuideContinuity, diagnostic is written only for a
// finding.
HRESULT QRVSmFlangeImpl::CheckProfile(int& diagnostic) {
  const double resolution = Resolution();
  const QRVBody_var profile = ProfileBody();
  // A null profile gets past this test and is stopped by ComputeStartGeometry, which fails without
  // one. That is why the profile can be used unchecked further down.
  if (profile && profile->GetDomainCount() != 1) {
    diagnostic = QRVSmFlangeProfileSeveralDomains;
    return S_OK;
  }
  QRVMathPoint start;
  QRVMathVector direction;
  bool atFirst = false;
  QRVMathVector normal;
  QRVFace_var support;
  QRVEdge_var guideEdge;
  int startDiagnostic = 0;
  int faceTypeDiagnostic = 0;
  const HRESULT computed = ComputeStartGeometry(start, direction, atFirst, normal, support, guideEdge,
                                                startDiagnostic, faceTypeDiagnostic);
  // This must come before the test of computed: ComputeStartGeometry fails when it has a finding,
  // and returning the failure first would lose the code.
  if (startDiagnostic) {
    diagnostic = startDiagnostic;
    return S_OK;
  }
  if (FAILED(computed)) return computed;
  int type = QRVSmFlangeTypeUnset;
  GetType(type);
  // A difference of face types counts only for a user flange; other types go on.
  if (type == QRVSmUserFlange && faceTypeDiagnostic) {
    diagnostic = faceTypeDiagnostic;
    return S_OK;
  }
  // For unit vectors this is the sine of the angle between the profile and the support's tangent
  // plane: a profile rising at 30 degrees gives 0.5 and is refused.
  if (std::abs(direction * normal) > resolution) {
    diagnostic = QRVSmFlangeProfileNotTangentToSupport;
    return S_OK;
  }
  const QRVListPtrQRVCell edges = profile->GetAllCells(1);
  if (edges.Size() > 1) {
    QRVListPtrQRVCell chain;
    PropagateTangentEdges(Factory(), QRVEdge_var(static_cast<QRVEdge*>(edges[1])), profile, nullptr, chain);
    // There is no return here, so a finding of the two checks below replaces this one.
    if (chain.Size() + 1 < edges.Size()) diagnostic = QRVSmFlangeProfileNotTangentContinuous;
  }
  if (SoftwareLevel() > ProfilePlaneLevel && !ProfileInGuideNormalPlane(start, edges)) {
    diagnostic = QRVSmFlangeProfileNotPerpendicular;
    return S_OK;
  }
  if (LeavesIntoSheet(FoldedBody(), support, start, direction, resolution))
    diagnostic = QRVSmFlangeProfileIntoSheet;
  return S_OK;
}

// One guide edge whose normal plane passes is enough. With no guide edge, or none that passes, the
// answer is false.
bool QRVSmFlangeImpl::ProfileInGuideNormalPlane(const QRVMathPoint& start,
                                                const QRVListPtrQRVCell& profileEdges) {
  QRVISpecObject_var profile;
  GetProfile(profile);
  const QRVPlane_var plane(profile.Get());
  // Only a sketch that has a plane can be tested; other profiles are let through.
  if (!QRVISketch_var(profile.Get()) || !plane) return true;
  const QRVMathPlane profilePlane = plane->GetMathPlane();

  const QRVGeoFactory_var factory = Factory();
  const QRVBody_var sheet = FoldedBody();
  const QRVISpecObject_var input = FoldedInput();
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVSmOwnedBody guide = QRVSmFlangeTemporaryBody(factory, NewGuideBody().Get());
  const QRVListPtrQRVCell guideEdges = guide.Get() ? guide.Get()->GetAllCells(1) : QRVListPtrQRVCell();
  const ProfileLine line = LineOfProfile(profileEdges);
  const short modification = configuration ? configuration->GetModificationLevel(QRVSmModifFlange1) : 1;
  const bool parallelFirst =
      modification > ParallelPlanesModification || SoftwareLevel() > ParallelPlanesLevel;
  const double resolution = Resolution();

  for (QRVCell* cell : guideEdges) {
    double origin[3] = {start.GetX(), start.GetY(), start.GetZ()};
    double side[3] = {1, 0, 0};
    double topBottom[3] = {1, 0, 0};
    // An edge that gives no plane is skipped, not treated as a failure. The arrays are set anew
    // for each edge, so nothing carries over from the one before.
    if (FAILED(QRVSmFlangeTools().CreatePerpendicularPlaneFromEdge(
            factory, configuration.Get(), QRVEdge_var(static_cast<QRVEdge*>(cell)), sheet, input, origin,
            side, topBottom, false)))
      continue;
    const QRVMathPlane normalPlane(start, QRVMathVector(side[0], side[1], side[2]),
                                   QRVMathVector(topBottom[0], topBottom[1], topBottom[2]));
    if (PlaneTestPasses(normalPlane, profilePlane, line, parallelFirst, resolution)) return true;
  }
  return false;
}

// Without a configuration the level is 1, below the thresholds above: continuity is then checked
// by tangent propagation and the profile's plane is not checked.
short QRVSmFlangeImpl::SoftwareLevel() const {
  const QRVIZLPSoftConfiguration_var soft(GetImpl());
  if (!soft) return 1;
  int justMade = 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(soft->GetConfiguration(justMade));
  return configuration ? QRVZLPSoftwareConfiguration(configuration.Get()).GetLevel() : 1;
}
