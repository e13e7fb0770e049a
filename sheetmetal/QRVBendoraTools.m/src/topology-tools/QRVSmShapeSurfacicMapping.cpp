/*
 * Carries a surface shape, domain by domain, from the container body to the target body and can
 * then merge it onto the target. RunOperator asks for each domain whether its first face lies on a
 * stamp: if so, the domain is moved by the rigid motion which the stamp's map induces, otherwise
 * the mapping operator handles it. Both ways collect their domains in _mapped and their journals
 * in _journal, which the optional merge in CreateLyingOn then uses. Context, container and target
 * have to be set before the run. Some steps end quietly, which leaves a domain out without failing
 * the run.
 */
#include "QRVSmShapeSurfacicMapping.h"

#include "QRVBendoraTools.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmMerge.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVTopCopies.h"
#include "QRVVolume.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTransformation.h"

namespace {
constexpr char operatorId[] = "QRVSmShapeSurfacicMapping";
constexpr char saverName[] = "SurfacicShapeMapping_CutOutHole3DNKBW_FP";
constexpr char errorCatalogue[] = "QRVSmCutOutError";
constexpr char errorKey[] = "QRVSmCutOutError_ERR_0500";
// The map kinds of a stamp: two bodies, or foreign.
constexpr int twoBodiesKind = 5;
constexpr int foreignKind = 7;

// The success of a step that ends without a result.
HRESULT Quiet() { return QRVError::GetReturn(1, nullptr); }

QRVBaseUnknown* ScopeOf(const QRVISpecObject_var& feature) {
  // A feature that is not a geometrical element has no scope, and the callers have to test for
  // null.
  const QRVIGeometricalElement_var element(feature.Get());
  return element ? element->GetScope() : nullptr;
}

void AppendOnce(QRVListPtrQRVCell& cells, QRVCell* cell) {
  if (cell && !cells.Locate(cell)) cells.Append(cell);
}
}  // namespace

QRVSmShapeSurfacicMapping::QRVSmShapeSurfacicMapping(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVBody* shape)
    : QRVTopOperator(factory, topData),
      _shape(shape),
      _factory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr) {
  SetOperatorId(operatorId);
}

QRVSmShapeSurfacicMapping::~QRVSmShapeSurfacicMapping() = default;

QRVSmShapeSurfacicMapping* QRVSmCreateShapeSurfacicMapping(QRVGeoFactory* factory, QRVTopData* topData,
                                                           QRVBody* shape) {
  return new QRVSmShapeSurfacicMapping(factory, topData, shape);
}

void QRVSmShapeSurfacicMapping::SetSpecContainerBody(const QRVISpecObject_var& container) {
  _container = container;
  // The body is resolved here once, and the mapping steps later work on this stored body.
  if (_container) QRVBendoraTools::GetBodyFromSpec(_container, _containerBody);
}

void QRVSmShapeSurfacicMapping::SetSpecTargetBody(const QRVISpecObject_var& target,
                                                  unsigned char mergeOntoTarget) {
  _target = target;
  if (_target) QRVBendoraTools::GetBodyFromSpec(_target, _targetBody);
  _mergeOntoTarget = mergeOntoTarget;
}

void QRVSmShapeSurfacicMapping::SetDiagnosis(long diagnosis) {
  // The first failure sticks, as failed codes are negative: after -1 a later 0 is ignored, while
  // after 0 any value is taken.
  if (_diagnosis >= 0) _diagnosis = diagnosis;
}

void QRVSmShapeSurfacicMapping::Absorb(std::unique_ptr<QRVKBWJournalList> journal) {
  // Ownership passes to _journal, so the caller's pointer is empty afterwards.
  _journal->InsertJournal(journal.release());
  _journal->Tass();
}

int QRVSmShapeSurfacicMapping::RunOperator() {
  if (!_shape || !_factory || _shape->GetDomainCount() == 0) return 1;
  _journal = std::make_unique<QRVKBWJournalList>(_configuration);
  _saver = std::make_unique<QRVSmSaveNKBW>(saverName, 1, 0);
  if (!_mapped) _mapped = _factory->CreateBody();

  // The first domain that fails fails the mapping; a domain left out quietly does not.
  HRESULT code = S_OK;
  for (QRVDomain* domain : _shape->GetDomains()) {
    if (!domain) return 1;
    code = MapDomain(domain);
    if (FAILED(code)) break;
  }
  // The merge needs the complete mapped body, so it waits until each domain has gone through
  // without failure.
  if (SUCCEEDED(code) && _mergeOntoTarget == 1) code = CreateLyingOn();

  SetResult(_mapped);
  if (QRVKBWJournalList* journal = GetJournal()) {
    // This hands the collected journal away and leaves _journal null, so it has to come after the
    // last step that absorbs into it.
    journal->InsertJournal(_journal.release());
    journal->Tass();
  }
  // Whatever step failed, the caller sees the one catalogued error of this operator.
  if (FAILED(code)) {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError(errorCatalogue, errorKey));
    code = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
  }
  SetDiagnosis(code);
  return FAILED(code) ? 1 : 0;
}

HRESULT QRVSmShapeSurfacicMapping::MapDomain(QRVDomain* domain) {
  // The mapping steps take a body, so the domain is wrapped in a temporary one that goes at the
  // end of this method.
  const QRVSmOwnedBody alone = QRVSmOwnedBody::Create(*_factory);
  alone->AddDomain(*domain);
  // A failure here is an answer, not an error: it sends the domain to the mapping operator.
  if (SUCCEEDED(SupportOfBodyIsAStamp(alone.Get()))) {
    _mappedOnStamp = 1;
    return MappingOfSurfacicShapeOnStamp(alone.Get());
  }
  return MappingOfSurfacicShapeOnPlanarSurface(alone.Get());
}

HRESULT QRVSmShapeSurfacicMapping::SupportOfBodyIsAStamp(QRVBody* body) {
  const QRVListPtrQRVCell faces = body ? body->GetAllCells(2) : QRVListPtrQRVCell();
  if (faces.IsEmpty()) return E_FAIL;
  const QRVIZLPTransformation_var transformations(_context.Get());
  if (!transformations) return E_FAIL;
  QRVIMapTransformation* map = nullptr;
  // Lists count from 1, and the first face alone decides for the whole body.
  transformations->FindTransformation(static_cast<QRVFace*>(faces[1]), map, 0);
  if (!map || !(map->IsKindOf(foreignKind) || map->IsKindOf(twoBodiesKind))) return E_FAIL;
  // Kept for MappingOfSurfacicShapeOnStamp, which reads the motion from it, so this test must run
  // first for each domain.
  _stampMap = map;
  return S_OK;
}

// A shape on a face without stamp goes into the other view by the mapping of the feature's maps.
HRESULT QRVSmShapeSurfacicMapping::MappingOfSurfacicShapeOnPlanarSurface(QRVBody* body) {
  // The operator writes to a journal of its own, which is absorbed only if there is a result and
  // is otherwise dropped.
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, journal.get());
  QRVBody* mapped = nullptr;
  HRESULT code = S_OK;
  try {
    const std::unique_ptr<QRVZLPMappingOperator> mapping(QRVCreateZLPMappingOperator(_factory, data, body));
    if (!mapping) return E_FAIL;
    mapping->SetContextFeature(QRVBaseUnknown_var(_context.Get()), 0);
    mapping->SetApplyMode(_applyMode);
    mapping->Run();
    mapped = mapping->GetResult();
    code = mapped ? S_OK : mapping->GetStatus();
  } catch (const QRVException& e) {
    code = QRVError::GetReturn(2, e.Handle().Get(), nullptr, __FILE__, __LINE__);
  }
  if (mapped) Absorb(std::move(journal));
  // No result is a real failure here, whether the operator reported a status or threw, and it
  // stops the run. The stamp method instead leaves out a domain when its motion or its move gives
  // nothing.
  if (!mapped) return E_FAIL;
  for (QRVDomain* domain : mapped->GetDomains()) _mapped->AddDomain(*domain);
  return code;
}

HRESULT QRVSmShapeSurfacicMapping::MappingOfSurfacicShapeOnStamp(QRVBody* body) {
  if (!_container || !_target || !_containerBody || !_targetBody || !body) return E_FAIL;
  if (body->GetDomainCount() == 0 || !body->GetDomain(1)) return Quiet();

  // The face of the container that supports the domain, and the vertices of the domain on it.
  QRVFace* support = nullptr;
  QRVEdge* remembered = nullptr;
  QRVListPtrQRVCell vertices;
  for (QRVCell* cell : body->GetDomain(1)->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    for (int loop = 1; loop <= face->GetLoopCount(); ++loop)
      for (QRVCell* edgeCell : face->GetAllCells(1)) {
        auto* edge = static_cast<QRVEdge*>(edgeCell);
        const QRVListPtrQRVCell carriers = edge->GetCarriers(_containerBody.Get());
        if (carriers.IsEmpty()) continue;
        QRVCell* first = carriers[1];
        // The first edge whose first carrier is a face fixes the support. From then on only edges
        // with that same face as first carrier add their vertices.
        if (!support) {
          if (!first) return Quiet();
          support = dynamic_cast<QRVFace*>(first);
          if (!support) continue;
        } else if (first != support) {
          continue;
        }
        vertices.Append(edge->GetVertex(QRVEdge::Start));
        vertices.Append(edge->GetVertex(QRVEdge::End));
        if (!remembered) remembered = edge;
      }
  }
  // Neighbouring edges share vertices: a triangle on the support appends 6 and keeps 3.
  vertices.RemoveDuplicates();
  // This also catches the case without a support, where no vertex was collected, and a single
  // closed edge, which has just one vertex. Past this line support and remembered are both set.
  if (vertices.Size() < 2) return Quiet();
  // The body of the middle point of a lone edge, whose vertex stands for a third vertex until the motion
  // is read.
  QRVSmOwnedBody middlePoint;
  if (vertices.Size() == 2 && support) {
    const QRVEdgeCurve* curve = remembered->GetEdgeCurve();
    if (!curve) return Quiet();
    QRVCrvParam middle;
    // The ratio 0.5 of the edge's range gives the point, so two vertices become three.
    middle.SetParam(0.5, remembered->GetParamRange());
    // The helper point is recorded in a throwaway journal, which keeps it out of the history of
    // the mapping.
    QRVKBWJournalList fresh(_configuration);
    QRVTopData data(_configuration, &fresh);
    QRVBody_var point;
    QRVSmTopConvert(&data, _factory).CreatePoint(curve->Eval(middle), point);
    middlePoint = QRVSmOwnedBody(*_factory, point.Get());
    const QRVListPtrQRVCell made = point ? point->GetAllCells(0) : QRVListPtrQRVCell();
    if (made.IsEmpty()) return E_FAIL;
    vertices.Append(made[1]);
  }

  // The support's face in the target, and the rigid motion the stamp's map induces on it.
  QRVBaseUnknown* containerScope = ScopeOf(_container);
  QRVBaseUnknown* targetScope = ScopeOf(_target);
  if (!containerScope || !targetScope) return E_FAIL;
  QRVListPtrQRVCell same;
  // The support belongs to the container, so its counterpart in the target is found by label,
  // within the scopes of the two features.
  QRVMfBRepServices::GetCellsOfSameLabel(support, containerScope, targetScope, same);
  if (same.IsEmpty()) return E_FAIL;
  QRVSmBody targetTool(_targetBody.Get(), _configuration);
  QRVRawCollint orientations;
  QRVBody* made = nullptr;
  if (FAILED(targetTool.GetCellsOrientation(same, orientations)) ||
      FAILED(targetTool.CreateBody(same, orientations, made)))
    return E_FAIL;
  // From here the temporary support body is removed on each way out.
  QRVSmOwnedBody supportBody(*_factory, made);
  if (!_stampMap) return Quiet();
  QRVMathTransformation motion;
  QRVBody_var supportHandle(supportBody.Get());
  const HRESULT induced = QRVSmTopoTools::ComputeInducedRigidTransformation(
      _stampMap, supportHandle, _configuration, vertices, motion, _applyMode, _containerBody.Get(), 0,
      nullptr, nullptr);
  // The handle is dropped before its body, so that it does not refer to a body that has been given
  // up.
  supportHandle = nullptr;
  supportBody = QRVSmOwnedBody();
  // A stamp whose map gives no rigid motion leaves the domain out, and the run goes on with the
  // next one.
  if (FAILED(induced)) return Quiet();

  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, journal.get());
  std::unique_ptr<QRVDynTransformation> move(QRVCreateDynTransformation(_factory, &data, body));
  move->SetTransformation(motion);
  const HRESULT code = move->Run();
  QRVBody* moved = move->GetResult();
  if (!moved) return Quiet();
  Absorb(std::move(journal));

  const QRVIZLPTransformation_var transformations(_context.Get());
  QRVIMapTransformation* map = nullptr;
  if (transformations) transformations->FindTransformation(same[1], nullptr, map, 1);
  if (!map) return Quiet();
  // The moved faces join the map of the target face before the merge, because CreateLyingOn passes
  // on the maps it finds on the faces of _mapped.
  for (QRVCell* face : moved->GetAllCells(2)) map->Attach(face, 0);
  for (QRVDomain* domain : moved->GetDomains()) _mapped->AddDomain(*domain);
  // Gives back the reference got from FindTransformation, after the last use of the map.
  map->Release();
  return code;
}

// Translates container cells into target cells. One cell can match several and several can match
// the same one, so the result is kept without duplicates; a missing scope gives an empty list.
QRVListPtrQRVCell QRVSmShapeSurfacicMapping::SameLabelInTarget(const QRVListPtrQRVCell& cells) const {
  QRVListPtrQRVCell found;
  QRVBaseUnknown* containerScope = ScopeOf(_container);
  QRVBaseUnknown* targetScope = ScopeOf(_target);
  if (!containerScope || !targetScope) return found;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell same;
    QRVMfBRepServices::GetCellsOfSameLabel(cell, containerScope, targetScope, same);
    for (QRVCell* match : same) AppendOnce(found, match);
  }
  return found;
}

HRESULT QRVSmShapeSurfacicMapping::CreateLyingOn() {
  if (!_mapped || !_journal || !_factory) return Quiet();
  // The lumps of the target that the shape touches are gathered in a body of this run's own, which goes
  // once the merge is done; the target body itself stays.
  const QRVSmOwnedBody necessary(*_factory, ComputeNecessaryBodyForMergeOperation(), QRVSmRemoval::Alone);
  // A null body from the selection means that no choice was made, and the merge then takes the
  // whole target body.
  QRVBody* merged = necessary ? necessary.Get() : _targetBody.Get();
  QRVListPtrQRVFace covered;
  ComputeSupportFacesImpacted(covered);
  if (!merged) return Quiet();

  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, journal.get());
  QRVBody* result = nullptr;
  HRESULT code = S_OK;
  try {
    std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(_factory, &data, _mapped, merged, {}, 1));
    if (merge) {
      merge->SetCoveredFaces(covered);
      merge->Run();
      result = merge->GetResult();
    }
  } catch (const QRVException& caught) {
    // The exception is turned into a plain failure, so its error is flushed here and not passed
    // on.
    if (QRVError* error = caught.Error()) error->Flush();
    code = E_FAIL;
  }
  // The maps of the mapped faces go on to their images on the target.
  QRVSmTopoTools::ReportTransformation(_mapped, &data, 0, QRVKBWAllOrders);
  if (!result) return E_FAIL;
  if (_journal) {
    _journal->InsertJournal(journal.release());
    _journal->Tass();
  }
  // From here the merged body is the result which RunOperator publishes, in place of the separate
  // mapped domains.
  _mapped = result;
  return code;
}

// Picks the lumps of the target that correspond to the faces under the shape. Null stands for no
// selection, as with a container of a single domain; otherwise the new body belongs to the caller,
// which wraps it for removal.
QRVBody* QRVSmShapeSurfacicMapping::ComputeNecessaryBodyForMergeOperation() {
  if (!_containerBody || !_factory || !_shape || _containerBody->GetDomainCount() < 2) return nullptr;
  QRVListPtrQRVCell supports;
  for (QRVDomain* domain : _shape->GetDomains())
    for (QRVCell* edge : domain->GetAllCells(1)) {
      const QRVListPtrQRVCell carriers = edge->GetCarriers(_containerBody.Get());
      if (!carriers.IsEmpty() && carriers[1]->GetDimension() == 2) {
        AppendOnce(supports, carriers[1]);
        // One support face for each domain is enough to tell its lump, so the search stops at the
        // first edge carried by a face.
        break;
      }
    }
  if (!ScopeOf(_container) || !ScopeOf(_target)) return nullptr;

  QRVList<QRVShell*> shells;
  const QRVSmBody targetTool(_targetBody.Get(), _configuration);
  for (QRVCell* cell : SameLabelInTarget(supports)) {
    QRVShell* shell = nullptr;
    // Several support faces can lie on the same shell, which is listed once.
    if (SUCCEEDED(targetTool.GetFaceShell(cell, shell)) && !shells.Locate(shell)) shells.Append(shell);
  }
  QRVBody* necessary = _factory->CreateBody();
  // The index has to be valid in both bodies: with 3 container domains and 5 target domains, only
  // target domains 1 to 3 are looked at.
  for (int i = 1; i <= _containerBody->GetDomainCount() && i <= _targetBody->GetDomainCount(); ++i) {
    auto* lump = dynamic_cast<QRVLump*>(_targetBody->GetDomain(i));
    auto* volume = lump && lump->GetCellCount() ? dynamic_cast<QRVVolume*>(lump->GetCell(1)) : nullptr;
    // A lump is recognised by the first shell of its first volume, so a support face on another
    // shell of it does not select it.
    if (volume && !volume->GetShells().IsEmpty() && shells.Locate(volume->GetShells()[1]))
      necessary->AddDomain(*lump);
  }
  return necessary;
}

// Collects the target faces that the merge is told are covered. It starts from the container cells
// that carry the edges of the shape and translates them by label at the end.
void QRVSmShapeSurfacicMapping::ComputeSupportFacesImpacted(QRVListPtrQRVFace& faces) {
  if (!_shape || !_containerBody || !_target) return;
  const QRVSmBody container(_containerBody.Get(), _configuration);
  QRVListPtrQRVCell contributed;
  for (QRVCell* edge : _shape->GetAllCells(1)) {
    if (!edge) break;
    for (QRVCell* carrier : edge->GetCarriers(_containerBody.Get())) {
      if (carrier->GetDimension() != 1) {
        AppendOnce(contributed, carrier);
        continue;
      }
      // An edge of the shape that lies on a container edge has no single face below it, so the top
      // and bottom faces around that edge count instead; the other bounding faces are ignored.
      QRVListPtrQRVFace topBottom, others;
      container.GetBoundingFaces(carrier, topBottom, others);
      for (QRVFace* face : topBottom) AppendOnce(contributed, face);
    }
  }
  // Carriers of other dimensions may have been collected too, and the cast keeps only the matches
  // that are faces.
  for (QRVCell* cell : SameLabelInTarget(contributed))
    if (auto* face = dynamic_cast<QRVFace*>(cell); face && !faces.Locate(face)) faces.Append(face);
}
