// The circles of a hole, one per centre. A centre is first placed on the support (laid down, else
// projected at the least distance), the circle is drawn in the plane through it normal to the support,
// then laid on the support, else on the sheet's skin, else projected on the skin. From level 148 a
// laid circle that crosses a rip of the skin is parted there, and the unparted one is kept as well.
#include "QRVSmCircularCutoutOperator.h"

#include <cmath>
#include <ostream>
#include <string>

#include "QRVBendoraInputError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVHybProject.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVLayDown.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmProject.h"
#include "QRVSmReplayRecord.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPTopDisassemble.h"

namespace {

// Passed with the line number to QRVProtect and Throw, so a reported failure can be traced to this
// operator.
constexpr const char* Source = "QRVSmHole.m/src/QRVSmCircularCutoutOperator";
// WriteInput stamps this number on the record and the loader passes it to Load. Both ends depend
// on it when the fields or their order change.
constexpr short RecordVersion = 1;
// Levels of the algorithm.
constexpr short NewProfileLevel = 17;
// Below this level the drawn circle is laid on the skin only. From it on, the support is tried
// first.
constexpr short LaidOnSupportLevel = 101;
// From here on the operator keeps two bodies: the result with the parted circles, and a second one
// with the same circles whole.
constexpr short DisassemblyLevel = 148;
// Only BuildProfile reads this. Below 10 it drops the origins saved for the journal, so the centre
// vertex stands in for them.
constexpr short SavedOriginsLevel = 10;
constexpr const char* Separator = "-------------------------------------------------------------------- ";

// A null vector has no direction, so it falls back to the X axis: (0, 0, 5) gives (0, 0, 1), while
// (0, 0, 0) gives (1, 0, 0).
QRVMathDirection Normalised(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// A closed wire body: at least one domain, the first a closed wire.
HRESULT IsClosedWireBody(const QRVBody* body) {
  // A null body is an ordinary input here: callers pass whatever GetPoseSurBody left, and the
  // failure code sends them to their next way of placing the circle.
  if (!body || body->GetDomainCount() < 1) return E_FAIL;
  // Domains are numbered from 1. Only the first is examined, so further domains do not change the
  // answer.
  const auto* wire = dynamic_cast<const QRVEdgeDomain*>(body->GetDomain(1));
  return wire && wire->IsClosed() ? S_OK : E_FAIL;
}

// 0.0 when a cell of the domain, of any dimension, belongs to the body; 10.0 otherwise.
double DomainAndBodyHaveCommonCells(const QRVDomain* domain, const QRVBody* body) {
  // The value serves as a flag: GetClosestProjectionOld compares it with 0.0 and takes real
  // distances from the projection. The 10.0 is therefore no measured length.
  if (!domain || !body) return 10.0;
  for (QRVCell* cell : domain->GetAllCells(-1))
    if (cell->BelongsTo(body)) return 0.0;
  for (QRVCell* cell : domain->GetCells())
    if (cell->BelongsTo(body)) return 0.0;
  return 10.0;
}

}  // namespace

// The level is read once here and steers every later choice. Without a configuration it is -1,
// below all thresholds, which selects BuildProfile. Members are initialised in the order of their
// declaration, so _configuration has to be declared before _level.
QRVSmCircularCutoutOperator::QRVSmCircularCutoutOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                         QRVBody* centre, QRVBody* support, QRVBody* extract,
                                                         double radius)
    : QRVZLPVirtualTopOperator(factory, topData),
      _factory(factory),
      _configuration(topData.GetSoftwareConfiguration()),
      _hExtractBody(extract),
      _hSupportBody(support),
      _hCentreBody(centre),
      _radius(radius),
      _level(_configuration ? QRVBendoraTools::GetLevel(_configuration) : -1) {
  SetOperatorId("QRVSmCircularCutoutOperator");
}

QRVSmCircularCutoutOperator::~QRVSmCircularCutoutOperator() = default;

// Dereferences _factory, so the callers need one.
QRVBody* QRVSmCircularCutoutOperator::NewBody() const { return _factory->CreateBody(1, "Unknown"); }

// Meaningful after RunOperator. The flag covers all centres together: NewBuildProfile sets it when
// one circle changes its number of domains, and does not clear it for the next. Below level 148
// RunOperator makes no body to hand out.
void QRVSmCircularCutoutOperator::GetBodyBeforeDisassemble(QRVBody_var& body,
                                                           unsigned char& disassembled) const {
  body = _bodyBeforeDisassembly;
  disassembled = _disassembled;
}

// Each vertex of the centre body goes through BuildVertexProfile, which adds its circle to the one
// result. The return value is 0 whenever the method returns; a centre that cannot be built is
// reported through Throw instead.
int QRVSmCircularCutoutOperator::RunOperator() {
  if (!GetResult() && _factory) {
    // The result has to exist before the loop, since BuildVertexProfile adds domains to it. It
    // also means that a missing centre body yields an empty body, not a null result.
    SetResult(NewBody());
    if (_level >= DisassemblyLevel) _bodyBeforeDisassembly = NewBody();
  }
  _saver = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("QRVSmCircularCutoutOperatorNKBW"), 1, 0);
  if (!_hCentreBody) return 0;
  // Dimension 0 asks for vertices only, which is what allows the static_cast below.
  for (QRVCell* cell : _hCentreBody->GetAllCells(0)) {
    const HRESULT built = BuildVertexProfile(*static_cast<QRVVertex*>(cell));
    if (SUCCEEDED(built)) continue;
    // Only the hole's own error reaches the caller.
    if (QRVError_var carried = QRVError::QRVGetLastError(built)) carried->Flush();
    QRVHandle<QRVBendoraInputError> error =
        QRVMake<QRVBendoraInputError>("QRVSmHoleError_ERR_0003", "QRVSmHoleError");
    // The qualified name bypasses virtual dispatch, so exactly this class's Throw is called.
    error->QRVBendoraInputError::Throw(Source, __LINE__);
  }
  return 0;
}

// The circle of one centre, whose domains join the result.
HRESULT QRVSmCircularCutoutOperator::BuildVertexProfile(QRVVertex& vertex) {
  // Laying and projecting take bodies, not cells, so the vertex is wrapped in a temporary body
  // with a single domain. NewBuildProfile refuses a body with any other number of domains.
  QRVBody* vertexBody = NewBody();
  QRVDomain* domain = vertexBody->CreateDomain(0, 3, 3);
  domain->AddCell(vertex);
  vertexBody->AddDomain(*domain);
  // Must come before the build, because ComputeShapeJournal reads the two origins at the end of
  // it. A preview records no journal and needs none.
  if (!_preview) SavingCellsForShapeJournal(vertex);

  QRVBody* profile = nullptr;
  QRVBody* before = nullptr;
  // Only NewBuildProfile can fill before; on the older path it stays null and the copy further
  // down is skipped.
  const HRESULT built = _level >= NewProfileLevel ? NewBuildProfile(*vertexBody, profile, before)
                                                  : BuildProfile(*vertexBody, profile);
  // The vertex still belongs to the centre body, so the wrapper gives up its domain before it is
  // removed. This precedes the test of the code, so the wrapper goes on failure too.
  vertexBody->RemoveDomain(*domain);
  _factory->Remove(vertexBody);

  if (FAILED(built)) return built;
  // BuildProfile can return S_OK without a profile when the laid body has no domains. That case
  // becomes a failure here.
  if (!profile) return E_FAIL;
  // Circles of different centres end up side by side as domains. With three centres and one circle
  // parted in two, the result has four domains and the body before disassembly three.
  for (QRVDomain* piece : profile->GetDomains()) GetResult()->AddDomain(*piece);
  if (_level >= DisassemblyLevel && before && _bodyBeforeDisassembly)
    for (QRVDomain* piece : before->GetDomains()) _bodyBeforeDisassembly->AddDomain(*piece);
  return S_OK;
}

// The cells that the journal names as the origins of the circle: the edges around a centre that ends
// sketch edges, or the centre itself.
void QRVSmCircularCutoutOperator::SavingCellsForShapeJournal(QRVVertex& vertex) {
  // Cleared first, so that a centre leaving at the next line does not inherit the origins of the
  // previous one. ComputeShapeJournal then takes the vertex of the temporary body.
  _firstOrigin = _secondOrigin = nullptr;
  if (vertex.IsBorder(_hCentreBody.Get())) return;
  const QRVList<QRVCellAbove> around = vertex.GetCellsAbove(_hCentreBody.Get());
  // With no cell above, both origins are the vertex; with one, that cell and the vertex; with two
  // or more, the first two cells, the rest being ignored.
  _firstOrigin = around.IsEmpty() ? &vertex : around[1].cell;
  _secondOrigin = around.Size() >= 2 ? around[2].cell : &vertex;
}

// Works on the operator's own journal, not on the local ones of the build steps. Without a journal
// it returns E_FAIL, which both builders ignore: the circle is valid even if nothing is recorded.
HRESULT QRVSmCircularCutoutOperator::ComputeShapeJournal(QRVBody& vertexBody, QRVBody& profile) const {
  QRVKBWJournalList* journal = GetJournal();
  if (!journal) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  if (_firstOrigin && _secondOrigin) {
    origins.Append(_firstOrigin);
    // A centre with no cell above has the same vertex in both fields; it is listed once.
    if (_secondOrigin != _firstOrigin) origins.Append(_secondOrigin);
  } else if (const QRVList<QRVCell*> vertices = vertexBody.GetAllCells(0); !vertices.IsEmpty()) {
    origins.Append(vertices[1]);
  }
  // All edges get the same origins. NewBuildProfile calls this after the parting, so each edge of
  // a parted circle is reported, not the edge it came from.
  for (QRVCell* edge : profile.GetAllCells(1)) journal->ReportCreation(origins, edge);
  return S_OK;
}

HRESULT QRVSmCircularCutoutOperator::NewBuildProfile(QRVBody& vertexBody, QRVBody*& profile,
                                                     QRVBody*& beforeDisassembly) {
  profile = nullptr;
  if (vertexBody.GetDomainCount() != 1) return E_FAIL;
  // The intermediate steps report to this local journal, which ends with the method. The
  // operator's journal receives only the final edges and, from level 148, the journal of the
  // parting.
  QRVKBWJournalList journal(_configuration);
  QRVTopData local(_configuration, &journal);
  if (!_hSupportBody || !_factory) return E_FAIL;

  QRVBody* projected = nullptr;
  // A failure here ends the profile at once. The attempt on the skin below is made only when this
  // step succeeds without giving a single usable vertex.
  if (const HRESULT placed = CentreOnSupport(vertexBody, local, projected); FAILED(placed)) return placed;
  // Accepts one domain whose first cell is a vertex. A null body or a projection in several
  // domains gives null, since no single centre could be chosen from it.
  const auto centreOf = [](QRVBody* body) -> QRVVertex* {
    if (!body || body->GetDomainCount() != 1 || body->GetDomain(1)->GetCellCount() < 1) return nullptr;
    return dynamic_cast<QRVVertex*>(body->GetDomain(1)->GetCell(1));
  };
  QRVVertex* centre = centreOf(projected);
  // A centre that an edit of the sheet moved off its support face, onto a face beside it (a bend zone
  // grown or narrowed under it), still lies on the skin: the circle is laid there too.
  if (!centre && _hExtractBody) {
    if (projected) _factory->Remove(projected);
    projected = nullptr;
    GetPoseSurBody(&vertexBody, _hExtractBody.Get(), projected, &local);
    centre = centreOf(projected);
  }
  if (!centre || !centre->GetPoint()) {
    // Marks a failure to place the centre, its plane or the circle. A failure to draw the circle
    // in CircleWire returns its code without setting it.
    _projectionFailed = 1;
    return E_FAIL;
  }
  const QRVMathPoint point = centre->GetMathPoint();
  QRVMathPlane plane;
  if (FAILED(GetMathPlaneForProjectedCenter(centre, &point, plane))) {
    _projectionFailed = 1;
    return E_FAIL;
  }

  QRVBody* wire = nullptr;
  if (const HRESULT drawn = CircleWire(plane, local, wire); FAILED(drawn)) return drawn;

  QRVBody* laid = nullptr;
  HRESULT placedCircle = S_OK;
  // Levels 17 to 100 go straight to the skin. A circle that does not come back as a closed wire is
  // discarded and projected instead.
  if (_level < LaidOnSupportLevel) {
    GetPoseSurBody(wire, _hExtractBody.Get(), laid, &local);
    if (FAILED(IsClosedWireBody(laid))) {
      if (laid) _factory->Remove(laid);
      placedCircle = GetClosestProjectionOld(wire, _hExtractBody.Get(), laid, &local);
    }
  } else {
    placedCircle = GetProfileProjectionBody(wire, laid, &local);
  }
  // One domain is enough at this point: a circle obtained by projection is not tested again for
  // being closed.
  if (FAILED(placedCircle) || !laid || laid->GetDomainCount() == 0) {
    _projectionFailed = 1;
    return E_FAIL;
  }

  if (_level >= DisassemblyLevel) {
    // The domains are gathered before the parting, because that step may remove the laid body and
    // point laid at another one.
    beforeDisassembly = NewBody();
    for (QRVDomain* piece : laid->GetDomains()) beforeDisassembly->AddDomain(*piece);
    const int domains = laid->GetDomainCount();
    IsItNecessaryToDisassemble(laid);
    // A change in the number of domains is the sign of a parting: one domain that becomes two sets
    // the flag, one that stays one leaves it as it was.
    if (laid->GetDomainCount() != domains) _disassembled = 1;
  }
  profile = laid;
  if (!_preview) ComputeShapeJournal(vertexBody, *profile);
  return S_OK;
}

// The centre laid down on the support, else projected on it at the least distance.
HRESULT QRVSmCircularCutoutOperator::CentreOnSupport(QRVBody& vertexBody, QRVTopData& local,
                                                     QRVBody*& projected) const {
  // Only a failure that carries an error is passed on. A failure without one, or a success that
  // gives no body, leads to the projection.
  if (const HRESULT laid = GetPoseSurBody(&vertexBody, _hSupportBody.Get(), projected, &local);
      FAILED(laid) && QRVError::QRVGetLastError(laid))
    return laid;
  if (projected) return S_OK;
  return QRVProtect(
      [&] {
        QRVBody_var body(&vertexBody), support(_hSupportBody);
        const std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(_factory, &local, body, support, nullptr));
        project->KeepMinDistance(1);
        project->Run();
        projected = project->GetResult();
        return S_OK;
      },
      Source, __LINE__);
}

// The plane's origin is the centre and its normal the axis of the circle. The curve is passed by
// address as an array of one, and the outcome must be exactly one domain, since the callers lay a
// single contour.
HRESULT QRVSmCircularCutoutOperator::CircleWire(const QRVMathPlane& plane, QRVTopData& local,
                                                QRVBody*& wire) const {
  QRVCurve* circle = _factory->CreateCircle(plane, _radius);
  const HRESULT made = QRVProtect(
      [&] {
        const std::unique_ptr<QRVWireOperator> maker(QRVCreateTopWire(_factory, &local, 1, &circle));
        maker->Run();
        wire = maker->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(made)) return made;
  return wire && wire->GetDomainCount() == 1 ? S_OK : E_FAIL;
}

// Below level 17: the centre projected by the platform, the circle drawn normal to the skin there.
HRESULT QRVSmCircularCutoutOperator::BuildProfile(QRVBody& vertexBody, QRVBody*& profile) {
  // The centre goes from the support to the skin, and the circle is drawn at the point on the
  // skin. NewBuildProfile differs in keeping the centre on the support where it can.
  profile = nullptr;
  QRVKBWJournalList journal(_configuration);
  QRVTopData local(_configuration, &journal);
  if (!_factory) return E_FAIL;

  QRVBody* onSupport = nullptr;
  if (_hSupportBody) {
    const std::unique_ptr<QRVHybProject> project(
        QRVCreateTopProject(_factory, &local, &vertexBody, _hSupportBody.Get()));
    // The code returned is not consulted; the presence of a result decides below.
    QRVProtect([&] { return project->Run() < 0 ? E_FAIL : S_OK; }, Source, __LINE__);
    onSupport = project->GetResult();
  }
  if (!onSupport) {
    _projectionFailed = 1;
    return E_FAIL;
  }
  QRVBody* onSkin = nullptr;
  GetPoseSurBody(onSupport, _hExtractBody.Get(), onSkin, &local);
  if (!onSkin) GetClosestProjectionOld(onSupport, _hExtractBody.Get(), onSkin, &local);
  if (!onSkin || onSkin->GetDomainCount() == 0 || onSkin->GetDomain(1)->GetCellCount() == 0) return E_FAIL;
  auto* centre = dynamic_cast<QRVVertex*>(onSkin->GetDomain(1)->GetCell(1));
  if (!centre || !centre->GetPoint()) return E_FAIL;

  // The outcome of the next call is not tested, so the direction starts with a usable value for
  // the plane.
  QRVMathDirection normal(1, 0, 0);
  QRVSmNewTopoTools(_configuration)
      .GetShellMathNormalAtVertex(QRVGeoFactory_var(_factory), _hExtractBody, QRVVertex_var(centre), normal);
  QRVBody* wire = nullptr;
  if (const HRESULT drawn = CircleWire(QRVMathPlane(centre->GetMathPoint(), normal), local, wire);
      FAILED(drawn))
    return drawn;

  QRVBody* laid = nullptr;
  GetPoseSurBody(wire, _hExtractBody.Get(), laid, &local);
  // A circle that is not closed once laid is dropped and projected on the skin instead. The
  // pointer is reset, so that a projection without result leaves null for the test below.
  if (!(wire->GetDomainCount() == 1 && SUCCEEDED(IsClosedWireBody(laid)))) {
    if (laid) _factory->Remove(laid);
    laid = nullptr;
    GetClosestProjectionOld(wire, _hExtractBody.Get(), laid, &local);
  }
  if (!laid) return E_FAIL;
  // A body without domains leaves profile null while the method still returns S_OK;
  // BuildVertexProfile turns that into a failure.
  if (laid->GetDomainCount() > 0) {
    profile = laid;
    if (!_preview) {
      // With both origins null, ComputeShapeJournal uses the centre vertex. Levels 10 to 16 keep
      // the saved ones.
      if (_level < SavedOriginsLevel) _firstOrigin = _secondOrigin = nullptr;
      ComputeShapeJournal(vertexBody, *profile);
    }
  }
  return S_OK;
}

// Both handles are input and output: the skin becomes a face made on the first surface GetFonds
// finds, and the centre its projection on that face. A null centre is accepted, and then only the
// skin is replaced.
HRESULT QRVSmCircularCutoutOperator::BuildProfileForPreview(QRVBody_var& skin, QRVBody_var& centre) const {
  if (!skin || !_factory) return E_FAIL;
  QRVListPtrQRVSurface surfaces;
  if (FAILED(QRVSmTopoTools::GetFonds(skin, surfaces)) || surfaces.IsEmpty()) return E_FAIL;
  QRVKBWJournalList journal(_configuration);
  QRVTopData local(_configuration, &journal);
  const std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(_factory, &local, surfaces[1]));
  face->Run();
  // Replaced before the centre is projected, because the projection targets the new face. If it
  // then gives nothing, the method fails with the skin already changed.
  skin = face->GetResult();
  if (!skin || !centre) return S_OK;
  const std::unique_ptr<QRVHybProject> project(
      QRVCreateTopProject(_factory, &local, centre.Get(), skin.Get()));
  if (!project) return S_OK;
  project->Run();
  if (QRVBody* projected = project->GetResult()) {
    centre = projected;
    return S_OK;
  }
  return E_FAIL;
}

// A single planar support face gives the normal, oriented as the face is in the support; any other
// support, the skin's normal at the centre.
HRESULT QRVSmCircularCutoutOperator::GetMathPlaneForProjectedCenter(QRVVertex* vertex,
                                                                    const QRVMathPoint* point,
                                                                    QRVMathPlane& plane) const {
  if (!vertex || !point || !_hSupportBody || !_hExtractBody) return E_FAIL;
  const QRVList<QRVCell*> faces = _hSupportBody->GetAllCells(2);
  // A support of several faces has no single normal, so it goes to the skin's normal below, as
  // does a single face that is not planar.
  if (faces.Size() == 1) {
    auto* face = static_cast<QRVFace*>(faces[1]);
    short againstSurface = 1;
    if (const auto* surfacePlane = dynamic_cast<const QRVPlane*>(face->GetSurface(&againstSurface))) {
      short inSupport = 1;
      QRVSmTopoTools::GetOrientation(QRVCell_var(face), _hSupportBody.Get(), inSupport);
      const QRVMathVector normal = Normalised(surfacePlane->GetMathPlane().GetNormal());
      // The two orientations multiply. For a surface normal of (0, 0, 1), a face reversed against
      // its surface but not in the support gives 1 * -1 and the normal (0, 0, -1); reversed in
      // both, it keeps (0, 0, 1).
      plane = QRVMathPlane(*point, Normalised(normal * static_cast<double>(inSupport * againstSurface)));
      return S_OK;
    }
  }
  QRVMathDirection normal(1, 0, 0);
  QRVSmNewTopoTools(_configuration)
      .GetShellMathNormalAtVertex(QRVGeoFactory_var(_factory), _hExtractBody, QRVVertex_var(vertex), normal);
  plane = QRVMathPlane(*point, normal);
  return S_OK;
}

// The code of each laying is ignored, because only a closed wire counts. A missing support simply
// leaves laid null and the loop moves on to the skin.
HRESULT QRVSmCircularCutoutOperator::GetProfileProjectionBody(QRVBody* wire, QRVBody*& laid,
                                                              QRVTopData* topData) const {
  if (!topData || !wire) return E_FAIL;
  laid = nullptr;
  for (QRVBody* target : {_hSupportBody.Get(), _hExtractBody.Get()}) {
    GetPoseSurBody(wire, target, laid, topData);
    if (SUCCEEDED(IsClosedWireBody(laid))) return S_OK;
    // A rejected attempt is removed from the factory before the next one, so that it does not
    // remain there as a stray body.
    if (laid) _factory->Remove(laid);
    laid = nullptr;
  }
  return GetClosestProjectionOld(wire, _hExtractBody.Get(), laid, topData);
}

HRESULT QRVSmCircularCutoutOperator::GetPoseSurBody(QRVBody* wire, QRVBody* target, QRVBody*& laid,
                                                    QRVTopData* topData) const {
  // Cleared before the checks, so callers that ignore the code can judge by the pointer alone.
  laid = nullptr;
  if (!topData || !wire || !target) return E_FAIL;
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybProject> pose(QRVCreateTopPoseSur(_factory, topData, wire, target));
        pose->Run();
        // The operator is destroyed at the end of this block while the body is used afterwards;
        // callers that reject it remove it through the factory.
        laid = pose->GetResult();
        return S_OK;
      },
      Source, __LINE__);
}

// The projection of the wire on the target; of several pieces, the one that touches the target, else the
// nearest.
HRESULT QRVSmCircularCutoutOperator::GetClosestProjectionOld(QRVBody* wire, QRVBody* target,
                                                             QRVBody*& projected, QRVTopData* topData) const {
  QRVSoftwareConfiguration* configuration =
      topData && topData->GetSoftwareConfiguration() ? topData->GetSoftwareConfiguration() : _configuration;
  if (!wire || !target || !configuration) return E_FAIL;
  // The projection gets its own journal, so that it can be formatted against the target before it
  // is merged into the caller's.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData local(configuration, journal.get());
  // Kept alive beyond Run, because the choice between the pieces asks it for their distances.
  std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(_factory, &local, wire, target));
  const HRESULT run = QRVProtect(
      [&] {
        project->SetFreezeMode(QRVBodyFreezeOff);
        project->Run();
        projected = project->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run))
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();

  if (projected && projected->GetDomainCount() > 1) {
    int chosen = 1;
    // Touching counts as distance zero. With no piece touching and distances 4, 2.5 and 7, the
    // second is chosen; if the third touches the target, it wins and ends the search. On equal
    // distances the earlier piece stays.
    double score =
        DomainAndBodyHaveCommonCells(projected->GetDomain(1), target) == 0.0 ? 0.0 : project->GetDistance(1);
    for (int i = 2; i <= projected->GetDomainCount(); ++i) {
      if (DomainAndBodyHaveCommonCells(projected->GetDomain(i), target) == 0.0) {
        chosen = i;
        break;
      }
      if (const double distance = project->GetDistance(i); distance < score) chosen = i, score = distance;
    }
    // The list is taken before anything is removed, so that the index chosen keeps pointing at the
    // same piece while the body shrinks.
    const QRVList<QRVDomain*> pieces = projected->GetDomains();
    for (int i = 1; i <= pieces.Size(); ++i)
      if (i != chosen) projected->RemoveDomain(*pieces[i]);
  }
  project.reset();
  if (projected) QRVBendoraJournalTools::FormatJournal(projected, target, journal.get(), configuration, 23);
  // Success requires both a body and a journal to receive its history. Without the caller's
  // journal the code is E_FAIL even if a projection was made.
  if (!topData || !topData->GetJournal() || !projected) return E_FAIL;
  // The release hands ownership to the caller's journal; the unique_ptr must not delete it as
  // well.
  topData->GetJournal()->InsertJournal(journal.release());
  return S_OK;
}

// Parts a laid circle where it crosses a rip of the skin; the parted body replaces it.
void QRVSmCircularCutoutOperator::IsItNecessaryToDisassemble(QRVBody*& profile) const {
  // Without an operator journal the parting could not be recorded, so the circle stays whole.
  if (!profile || !_factory || !GetJournal()) return;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData local(_configuration, journal.get());
  QRVBody* parted = nullptr;
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
            QRVCreateZLPTopDisassemble(_factory, &local, profile));
        // The skin is what the circle is parted against, and it has to be set before Run.
        disassemble->SetSupport(_hExtractBody.Get());
        disassemble->Run();
        parted = disassemble->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run))
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();
  // Parting is optional: when it fails or gives no body, the laid circle is kept and nothing is
  // added to the journal.
  if (!parted) return;
  // The operator's journal is compacted once, by its reader, not after each profile it records.
  journal->Tass();
  GetJournal()->InsertJournal(journal.release());
  // The caller's pointer is moved to the parted body as the old one is removed. NewBuildProfile
  // has already collected the old domains by then.
  _factory->Remove(profile);
  profile = parted;
}

// Declares the bodies that are present as inputs, merely referred to. An absent one is left out,
// although WriteInput still writes a tag for it.
void QRVSmCircularCutoutOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVBody* body : {_hExtractBody.Get(), _hSupportBody.Get(), _hCentreBody.Get()})
    if (body) AddInputObject(body, Referred);
}

QRVExtKBWReplay* QRVSmCircularCutoutOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

// Every tag is written, 0 for an absent body, so that a record always holds the three the loader reads.
void QRVSmCircularCutoutOperator::WriteInput(QRVKBWStream& stream) {
  // The data of the base comes first, then the tags of extract, support and centre, then the
  // radius. ReadInput takes the tags and the radius in the same order, so the two change together.
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  // The position filled in here is needed again to close the header, so the fields must be written
  // between the two calls.
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteULong(GetGeometryTag(_hExtractBody.Get()));
  stream.WriteULong(GetGeometryTag(_hSupportBody.Get()));
  stream.WriteULong(GetGeometryTag(_hCentreBody.Get()), "_hCentreBody");
  stream.WriteDouble(_radius, "_radius");
  stream.CloseWriteStreamHeader(position, version);
}

// A tag that leads to another kind of object than a body, or a radius that is no length, is data the
// record cannot bear: the load fails.
void QRVSmCircularCutoutOperator::ReadInput(QRVKBWStream& stream) {
  // Tag 0 stands for an absent body and gives null. A tag that finds no object gives null too;
  // only an object of another kind is refused.
  const auto body = [&](const char* what) -> QRVBody* {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    QRVGeometry* object = tag && _factory ? _factory->FindObjectFromTag(tag) : nullptr;
    auto* found = dynamic_cast<QRVBody*>(object);
    if (object && !found) stream.Refuse(std::string(what) + " of tag " + std::to_string(tag));
    return found;
  };
  // Each call consumes the next tag of the stream, so the order of these three lines is part of
  // the record's format.
  _hExtractBody = body("an extract body");
  _hSupportBody = body("a support body");
  _hCentreBody = body("a centre body");
  double radius = 0;
  stream.ReadDouble(radius);
  // NaN, infinity and negative values are refused; zero is accepted. The member is assigned only
  // after this check.
  if (!std::isfinite(radius) || radius < 0) stream.Refuse("a radius of " + std::to_string(radius));
  _radius = radius;
}

void QRVSmCircularCutoutOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << std::endl << std::endl << "Data related to the KBWReplay : " << std::endl;
  output << Separator << std::endl;
  // An absent body prints no line, so the dump may show fewer than three tags.
  const auto tag = [&](const char* label, const QRVBody_var& body) {
    if (!body) return;
    output << label << body->GetPersistentTag() << std::endl << Separator << std::endl;
  };
  tag("Tag of the Extracted Body  : ", _hExtractBody);
  tag("Tag of the Support Body    : ", _hSupportBody);
  tag("Tag of the Centre Body     : ", _hCentreBody);
  output << "Radius                      : " << _radius << std::endl << Separator << std::endl;
}

// The operator comes from a plain new, so the caller owns it.
QRVSmCircularCutoutOperator* QRVSmCreateCircularCutoutOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               QRVBody* centre, QRVBody* support,
                                                               QRVBody* extract, double radius) {
  return new QRVSmCircularCutoutOperator(factory, topData, centre, support, extract, radius);
}

// The bodies are null and the radius zero. Until ReadInput supplies a centre, RunOperator on such
// an operator can give no more than an empty result.
QRVSmCircularCutoutOperator* QRVCreateQRVSmCircularCutoutOperator(QRVGeoFactory* factory,
                                                                  QRVTopData* topData) {
  QRVTopData local;
  if (topData) local = *topData;
  return new QRVSmCircularCutoutOperator(factory, local, nullptr, nullptr, nullptr, 0.0);
}

// The first function makes an operator with no inputs from the record, the second fills it from
// the stream. The order matters, because ReadInput needs the operator's factory to turn tags into
// bodies.
QRVSmCircularCutoutOperator* QRVLoadQRVSmCircularCutoutOperator(QRVKBWStream& stream, void*, short) {
  using Replayed = QRVSmReplay::Replayed<QRVSmCircularCutoutOperator>;
  return QRVSmReplay::Load(
      stream, RecordVersion, QRVSmReplay::WithoutFactory::Made,
      [](QRVTopOperatorRecord& record) {
        return std::make_unique<Replayed>(record, record.topData, nullptr, nullptr, nullptr, 0.0);
      },
      [&](QRVSmCircularCutoutOperator& op, const QRVTopOperatorRecord&) {
        op.ReadInput(stream);
        return true;
      });
}
