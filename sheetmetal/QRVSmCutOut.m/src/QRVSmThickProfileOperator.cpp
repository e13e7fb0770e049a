// The band of a thick profile. Each wire is offset on both sides along the skin, or along the profile's
// plane when it has one; an open wire's band is closed by a segment at each end, running from the
// parallel on the right to the one on the left at the start and back at the end, so that the band is one
// contour; the pieces are assembled, laid on the skin when needed, and the whole must not cross itself.
#include "QRVSmThickProfileOperator.h"

#include <ostream>

#include "QRVBendoraJournalTools.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVHybProject.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVLayDown.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutRecord.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopAssemble.h"
#include "QRVTopCheckers.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

using namespace QRVSmCutOut;

namespace {

// Written at the head of every record and also handed to the base class and the loader, so it must
// change in one place only.
constexpr short RecordVersion = 1;
// ReadInputValues expects the tag of the sketch plane's surface in any stream from version 2 on.
constexpr short StreamVersion = 2;
// From this level a band made on the profile's plane is laid on the skin.
constexpr short LayDownOnPlaneLevel = 371;
// The journal infos of the two sides' edges.
constexpr int LeftInfo = 1, RightInfo = 2;

}  // namespace

// The level is read once, when there is a configuration, because LaysDown later compares it with
// the level from which bands on a plane are laid down.
QRVSmThickProfileOperator::QRVSmThickProfileOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVBody* support, QRVBody* profile)
    : QRVSmCutOutRecordedOperator(factory, topData, RecordVersion, StreamVersion),
      _SupportBody(support),
      _ProfileBody(profile) {
  if (_Config) _Level = QRVZLPSoftwareConfiguration(_Config).GetLevel();
  SetOperatorId("QRVSmThickProfileOperator");
}

QRVSmThickProfileOperator::~QRVSmThickProfileOperator() = default;

// With a middle profile the second thickness is stored and recorded but not used: 3 and 5 then
// give 3 on both sides, while without it they give 3 on the left and 5 on the right.
void QRVSmThickProfileOperator::SetThickProfileData(const bool& advanced, const bool& lyingOn,
                                                    const bool& middle, const double& thickness1,
                                                    const double& thickness2) {
  _AdvancedCutOut = advanced;
  _LyingOn = lyingOn;
  _MiddleProfile = middle;
  _Thickness1 = thickness1;
  _Thickness2 = thickness2;
}

// The answer depends on the sketch plane, which RunOperator may still have to compute, so it holds
// only after that step. For a plain cut-out not lying on the skin but having a plane, level 370
// leaves the band as assembled and level 371 lays it down.
bool QRVSmThickProfileOperator::LaysDown() const {
  return _AdvancedCutOut || _LyingOn || (_Level >= LayDownOnPlaneLevel && _SketchPlaneSurface);
}

// Answers 0 on success and 1 on failure. The support is settled first, because both the parallels
// and the laying down read _ProjectionSupport; the wires are then thickened one by one into a
// single body, which is checked as a whole before it becomes the result.
int QRVSmThickProfileOperator::RunOperator() {
  if (!_ProfileBody || !_SupportBody || !_Factory) return 1;
  _Journal = NewJournal(_Config);

  // The two marks record what this run created itself. A sketch plane set beforehand is therefore
  // left alone by the clean-up.
  bool planeMade = false;
  if (!_SketchPlaneSurface) ComputePlaneSupportIfPossible(planeMade);
  bool supportMade = false;
  // The skin serves as support unless there is a plane; then a face made on that plane replaces it
  // for the parallels and for the projection alike.
  _ProjectionSupport = _SupportBody;
  if (_SketchPlaneSurface) {
    QRVBody* onPlane = nullptr;
    if (FAILED(ComputeProjectionSupport(onPlane)) || !onPlane) {
      Failure("QRVSmCutOutError_ERR_0550", __LINE__);
      if (planeMade) Remove(_SketchPlaneSurface);
      return 1;
    }
    _ProjectionSupport = onPlane;
    supportMade = true;
  }
  // The face goes before the plane it was built on. Each exit after this point has to call this
  // once.
  const auto cleanUp = [&] {
    if (supportMade) Remove(_ProjectionSupport);
    if (planeMade) Remove(_SketchPlaneSurface);
  };

  QRVBody* accumulated = nullptr;
  // Domains that are not wires are skipped. A profile without any wire leaves the accumulated body
  // null, and the run then fails at the final test.
  for (int position = _ProfileBody->GetDomainCount(); position >= 1; --position) {
    auto* wire = dynamic_cast<QRVWire*>(_ProfileBody->GetDomain(position));
    if (!wire) continue;
    // A closed wire is accepted only for an advanced cut-out, where its two parallels bound the
    // band; otherwise the run stops with its own error.
    if (wire->IsClosed() && !_AdvancedCutOut) {
      Failure("QRVSmCutOutError_ERR_0540", __LINE__);
      cleanUp();
      return 1;
    }
    // A wire that gives no band fails the run: the cut-out would silently lose that part of its profile.
    HRESULT made = E_FAIL;
    if (!Guarded([&] { made = ThickenWire(*wire, accumulated); }) || FAILED(made)) {
      // The bands of the wires already treated go too, so a failed run hands out no partial
      // profile.
      Remove(accumulated);
      Failure("QRVSmCutOutError_ERR_0550", __LINE__);
      cleanUp();
      return 1;
    }
  }

  // The domain count is tested before the crossing check, so the checker never gets an empty body.
  // The working journal is handed over only on this path, and release() gives up its ownership, so
  // nothing may be reported to _Journal afterwards.
  if (accumulated && accumulated->GetDomainCount() > 0 && GetJournal() &&
      SUCCEEDED(CheckProfileForSelfIntersection(accumulated))) {
    SetResult(accumulated);
    GetJournal()->InsertJournal(_Journal.release());
    GetJournal()->Tass();
  } else {
    Remove(accumulated);
    Failure("QRVSmCutOutError_ERR_0550", __LINE__);
  }
  cleanUp();
  return _LastError < 0 ? 1 : 0;
}

// Takes one wire through the whole chain: two parallels, end segments if it is open, assembly into
// closed contours, then laying down if wanted. The code turns to S_OK only once the band's domains
// have joined the accumulated body, which is created with the first band.
HRESULT QRVSmThickProfileOperator::ThickenWire(QRVDomain& wire, QRVBody*& accumulated) {
  auto wireJournal = NewJournal(_Config);
  QRVTopData wireData(_Config, wireJournal.get());
  // The parallel operator works on a body, so the wire is isolated in one; its neighbours in the
  // profile are then not offset with it.
  QRVBody* alone = NewBody();
  alone->AddDomain(wire);
  alone->Completed();

  HRESULT code = E_FAIL;
  QRVBody *first = nullptr, *second = nullptr;
  QRVListPtrQRVBody pieces;
  if (SUCCEEDED(ComputeParallelLines(alone, wireData, first, second))) {
    // The parallels of a closed wire are closed contours already. Those of an open wire are two
    // loose lines, which need a segment at each end to make one contour.
    if (static_cast<QRVEdgeDomain&>(wire).IsClosed()) {
      pieces.Append(first);
      pieces.Append(second);
    } else {
      CreateOtherLines(&wire, wireJournal.get(), first, second, pieces);
    }
    // CreateOtherLines appends nothing when it fails, so the parallels are removed here. Once they
    // are among the pieces they are removed with them further down, and so no body is removed
    // twice.
    for (QRVBody* parallel : {first, second})
      if (!pieces.Contains(parallel)) Remove(parallel);
  }
  if (!pieces.IsEmpty()) {
    if (QRVBody* band = CreateClosedProfileBody(pieces)) {
      QRVBody* laid = LaysDown() ? LaidDownThickProfileBody(band) : band;
      if (laid) {
        if (!accumulated) accumulated = NewBody();
        for (QRVDomain* domain : laid->GetDomains()) accumulated->AddDomain(*domain);
        code = S_OK;
      }
      // The assembled band is only an intermediate when the projection made another body or
      // failed. When no laying down was asked for, band and laid are the same body and it must
      // stay, since its domains were just added to the result.
      if (laid != band) Remove(band);
    }
    for (QRVBody* piece : pieces) Remove(piece);
  }
  Remove(alone);
  return code;
}

// The profile's plane, when its wires have one: the plane itself, or for a straight profile lying on the
// skin, the plane through its first laid point normal to the skin there.
HRESULT QRVSmThickProfileOperator::ComputePlaneSupportIfPossible(bool& made) {
  made = false;
  if (!_Factory || !_Config) return E_FAIL;
  QRVMathPlane plane;
  const int planarity = QRVGmoUtilitiesBody::IsAPlanarWire(_ProfileBody, plane);
  if (planarity == QRVGmoUtilitiesBody::Planar && !_LyingOn) {
    _SketchPlaneSurface = _Factory->CreatePlane(plane);
    if (!_SketchPlaneSurface) return E_FAIL;
    made = true;
    return S_OK;
  }
  // What remains is a straight profile lying on the skin, for which a plane has to be built. A
  // curved planar profile lying on the skin, or a straight one not lying on it, gets no plane; the
  // caller goes by the made mark and keeps the skin as support.
  if (planarity != QRVGmoUtilitiesBody::Straight || !_LyingOn || !_SupportBody) return E_FAIL;
  QRVBody* laid = nullptr;
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVHybProject> pose(
        QRVCreateTopPoseSur(_Factory, &topData, _ProfileBody, _SupportBody));
    pose->Run();
    laid = pose->GetResult();
  });
  // The profile plane's origin stands in when the laying gave no vertex.
  QRVMathPoint origin = plane.GetOrigin();
  if (laid)
    if (const QRVList<QRVCell*> vertices = laid->GetAllCells(0); !vertices.IsEmpty())
      origin = static_cast<QRVVertex*>(vertices[1])->GetMathPoint();
  QRVMathDirection normal = plane.GetNormal();
  // The normal must be taken at the final origin, so this call follows the choice of the point.
  // The value passed in is the normal of the profile's plane.
  QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(_SupportBody), origin, normal);
  _SketchPlaneSurface = _Factory->CreatePlane(QRVMathPlane(origin, normal));
  // The laid profile served only to find the point.
  Remove(laid);
  if (!_SketchPlaneSurface) return E_FAIL;
  made = true;
  return S_OK;
}

// A plane is a bare surface, while the parallel and projection operators take a body; the surface
// is therefore skinned into a face within its own limits.
HRESULT QRVSmThickProfileOperator::ComputeProjectionSupport(QRVBody*& support) {
  support = nullptr;
  if (!_Factory || !_Config || !_SketchPlaneSurface) return E_FAIL;
  const QRVSurLimits limits = _SketchPlaneSurface->GetLimits();
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(_Factory, &topData, _SketchPlaneSurface, &limits));
    skin->Run();
    support = skin->GetResult();
  });
  return support ? S_OK : E_FAIL;
}

// Gives both parallels or neither: the outputs are set only when the two sides have succeeded.
// Side 1 is the left and becomes first, side -1 the right and becomes second.
HRESULT QRVSmThickProfileOperator::ComputeParallelLines(QRVBody* wire, QRVTopData& topData, QRVBody*& first,
                                                        QRVBody*& second) {
  first = second = nullptr;
  if (!wire) return E_FAIL;
  auto leftJournal = NewJournal(_Config);
  auto rightJournal = NewJournal(_Config);
  QRVTopData left(_Config, leftJournal.get()), right(_Config, rightJournal.get());
  QRVBody *onLeft = nullptr, *onRight = nullptr;
  const HRESULT leftCode = ComputeParallel(wire, left, _Thickness1, 1, onLeft);
  const HRESULT rightCode =
      ComputeParallel(wire, right, _MiddleProfile ? _Thickness1 : _Thickness2, -1, onRight);
  if (SUCCEEDED(leftCode) && SUCCEEDED(rightCode) && topData.GetJournal()) {
    // The two journals join the wire's journal because CreateOtherLines searches it for the
    // vertices that came from the wire's extremities.
    topData.GetJournal()->InsertJournal(leftJournal.release());
    topData.GetJournal()->InsertJournal(rightJournal.release());
    topData.GetJournal()->Tass();
    first = onLeft;
    second = onRight;
  }
  return first && second ? S_OK : E_FAIL;
}

HRESULT QRVSmThickProfileOperator::ComputeParallel(QRVBody* wire, QRVTopData& topData, double distance,
                                                   int side, QRVBody*& parallel) {
  parallel = nullptr;
  if (!_Factory || !wire || !_ProjectionSupport) return E_FAIL;
  // Two parameters bound a single interval, so the law needs one value and the address of the
  // distance serves as its array. The interval is infinite, which keeps the offset constant along
  // the whole wire.
  const double parameters[] = {-QRVMathInfinite, QRVMathInfinite};
  QRVLaw* law = QRVLawUtilities(_Factory, _Config).CreatePiecewiseConstantLaw(2, parameters, &distance);
  Guarded([&] {
    const std::unique_ptr<QRVDistanceTool> tool(
        QRVCreateTopGeodesicDistanceTool(_Factory, &topData, static_cast<short>(side), law));
    const std::unique_ptr<QRVTopParallel> op(
        QRVCreateTopParallel(_Factory, &topData, wire, _ProjectionSupport, tool.get()));
    op->Run();
    parallel = op->GetResult();
  });
  if (!parallel) return E_FAIL;
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!journal) return S_OK;
  // The support's faces are dropped from the reports, which then concern the profile and its
  // parallel.
  journal->ForgetObjects(AsGeometries(_ProjectionSupport->GetAllCells(2)));
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(QRVTypeCode::Edge, reports);
  // A parallel whose edges have no report is treated as a failure, since its side could not be
  // recorded for the steps that follow.
  if (reports.IsEmpty()) return E_FAIL;
  const QRVKBWJournalInfo info(side == 1 ? LeftInfo : RightInfo);
  for (QRVKBWJournal* report : reports) {
    QRVListPtrQRVCell firsts, lasts;
    QRVKBWJournal::Type type = QRVKBWJournal::Creation;
    int hasInfo = 0, number = 0;
    if (FAILED(QRVMfJournalToolsBox::ReadOrder(report->CastToReportItem(), firsts, lasts, type, hasInfo,
                                               number)))
      continue;
    // Whatever type the report had, it is copied into the operator's journal as a creation with
    // the side's info, 1 for left and 2 for right. The reports in the wire's own journal remain as
    // they were.
    QRVMfJournalToolsBox::CreateOrder(_Journal.get(), firsts, lasts, QRVKBWJournal::Creation, 1,
                                      info.GetNumber());
  }
  return S_OK;
}

// The line maker takes its end points as bodies, so the vertex is wrapped in a domain of dimension
// 0.
QRVBody* QRVSmThickProfileOperator::CreateBodyFromVertex(QRVCell* vertex) {
  QRVBody* body = NewBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*vertex);
  body->AddDomain(*domain);
  body->Completed();
  return body;
}

// Closes an open wire's band with one segment at each extremity. The list of pieces is filled only
// at the very end, so a failure leaves it empty, which ThickenWire relies on to remove the
// parallels itself.
HRESULT QRVSmThickProfileOperator::CreateOtherLines(QRVDomain* wire, QRVKBWJournalList* wireJournal,
                                                    QRVBody* first, QRVBody* second,
                                                    QRVListPtrQRVBody& pieces) {
  auto* open = dynamic_cast<QRVWire*>(wire);
  if (!_Factory || !open || !wireJournal || !first || !second) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  open->GetExtremities(start, end);
  if (!start || !end) return E_FAIL;

  // The point bodies at each extremity: on the left parallel, then on the right one.
  QRVBody* points[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  const QRVVertex* extremities[2] = {start, end};
  for (int e = 0; e < 2; ++e) {
    // The journal names the vertices created from this extremity, and the parallel each belongs to
    // tells the side. The first vertex found for a side is kept and later ones are ignored.
    QRVListPtrQRVKBWJournal reports;
    wireJournal->SearchReportsAbout(extremities[e], reports);
    if (reports.IsEmpty()) return E_FAIL;
    for (QRVKBWJournal* report : reports) {
      auto* item = report->CastToReportItem();
      if (!item || item->GetType() != QRVKBWJournal::Creation || item->GetLastObjs().IsEmpty()) continue;
      auto* vertex = dynamic_cast<QRVVertex*>(item->GetLastObjs()[1]);
      if (!vertex) continue;
      if (vertex->BelongsTo(first) && !points[e][0])
        points[e][0] = CreateBodyFromVertex(vertex);
      else if (vertex->BelongsTo(second) && !points[e][1])
        points[e][1] = CreateBodyFromVertex(vertex);
    }
  }
  const auto removePoints = [&] {
    for (auto& pair : points)
      for (QRVBody* point : pair) Remove(point);
  };
  // With one of the four points missing, a segment could not be drawn and the contour would stay
  // open, so the points already made are removed.
  if (!points[0][0] || !points[0][1] || !points[1][0] || !points[1][1]) {
    removePoints();
    return E_FAIL;
  }

  // At the start the band comes back from the right parallel to the left one; at the end it goes over.
  QRVBody *atStart = nullptr, *atEnd = nullptr;
  CreateLineFromPoints(start, points[0][1], points[0][0], atStart);
  const HRESULT code = CreateLineFromPoints(end, points[1][0], points[1][1], atEnd);
  // The point bodies are needed only while the two lines are made.
  removePoints();
  if (!atStart || !atEnd) {
    Remove(atStart);
    Remove(atEnd);
    return E_FAIL;
  }
  // From here on the list holds the segments and the parallels, and ThickenWire removes them after
  // the assembly.
  pieces.Append(atStart);
  pieces.Append(atEnd);
  pieces.Append(first);
  pieces.Append(second);
  return code;
}

// The line runs from start to end, so the order of the two points sets its direction. Its local
// journal is discarded; a single report is copied from it by hand.
HRESULT QRVSmThickProfileOperator::CreateLineFromPoints(QRVCell* extremity, QRVBody* start, QRVBody* end,
                                                        QRVBody*& line) {
  line = nullptr;
  if (!_Factory || !start || !end || !_Config) return E_FAIL;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  Guarded([&] { line = QRVCreateTopLineFromPoints(_Factory, &topData, start, end); });
  if (!line) return E_FAIL;
  // The items about vertices are dropped first, leaving the edge to be searched for. The new edge
  // is then reported as created from the wire's extremity, which ties the segment to a cell of the
  // profile.
  QRVBendoraJournalTools::RemoveAllItemFromDimention(local.get(), 0);
  QRVListPtrQRVKBWJournal reports;
  local->SearchReportsAbout(QRVTypeCode::Edge, reports);
  auto* item = reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
  if (item && !item->GetLastObjs().IsEmpty())
    if (auto* edge = dynamic_cast<QRVEdge*>(item->GetLastObjs()[1]))
      _Journal->Report(QRVKBWJournal::Creation, extremity, edge);
  return S_OK;
}

QRVBody* QRVSmThickProfileOperator::CreateClosedProfileBody(const QRVListPtrQRVBody& pieces) {
  if (pieces.IsEmpty()) return nullptr;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVBody* assembled = nullptr;
  Guarded([&] {
    const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_Factory, &topData, pieces));
    assemble->Run();
    assembled = assemble->GetResult();
  });
  if (!assembled) return nullptr;
  // One open contour rejects the whole band. Four pieces that join end to end pass as a closed
  // contour; a gap between two of them leaves a wire open, and the assembled body is removed.
  for (QRVDomain* domain : assembled->GetDomains()) {
    auto* wire = dynamic_cast<QRVEdgeDomain*>(domain);
    if (wire && !wire->IsClosed()) {
      Remove(assembled);
      return nullptr;
    }
  }
  // The pointer is kept because release() empties the local owner, while the deletions still have
  // to be taken out of the inserted list. They are taken out of this list alone, not out of the
  // rest of the operator's journal.
  QRVKBWJournalList* inserted = local.get();
  _Journal->InsertJournal(local.release());
  QRVBendoraJournalTools::RemoveAllItemFromType(inserted, QRVKBWJournal::Deletion);
  return assembled;
}

// Projects the band onto the support in use, which is the face of the plane when there is one and
// the skin otherwise.
QRVBody* QRVSmThickProfileOperator::LaidDownThickProfileBody(QRVBody* body) {
  if (!_Factory || !_Config || !body || !_ProjectionSupport) return nullptr;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVBody* projected = nullptr;
  Guarded([&] {
    const std::unique_ptr<QRVHybProject> project(
        QRVCreateTopEuclideanProjection(_Factory, &topData, body, _ProjectionSupport));
    // Only the nearest image is wanted: a support that folds back under the band could otherwise
    // receive it several times.
    project->SetNearestImageOnly(1);
    project->Run();
    projected = project->GetResult();
  });
  if (!projected) return nullptr;
  // The faces and edges of the support are forgotten, so that the reports tell only where the
  // band's own cells went.
  QRVListPtrQRVGeometry supportCells = AsGeometries(_ProjectionSupport->GetAllCells(2));
  supportCells.Append(AsGeometries(_ProjectionSupport->GetAllCells(1)));
  local->ForgetObjects(supportCells);
  // The kept edges have to be collected before the local journal is released below.
  QRVListPtrQRVGeometry keptEdges;
  for (const QRVKBWJournal* entry = local->Next(); entry; entry = local->Next(entry)) {
    auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    if (item && item->GetType() == QRVKBWJournal::Keep)
      if (QRVGeometry* kept = item->GetKeptObject()) keptEdges.Append(kept);
  }
  _Journal->InsertJournal(local.release());
  // Edges of the band that the projection did not keep are absent from the result, so the journal
  // forgets them. It runs after the insertion, so that the projection's own reports are covered as
  // well. With edges A and B and a Keep report for A, only B is forgotten.
  QRVListPtrQRVGeometry lost;
  for (QRVCell* edge : body->GetAllCells(1))
    if (!keptEdges.Contains(edge)) lost.Append(edge);
  _Journal->ForgetObjects(lost);
  return projected;
}

HRESULT QRVSmThickProfileOperator::CheckProfileForSelfIntersection(QRVBody* body) {
  if (!body || !_Factory) return E_FAIL;
  // The mark starts as true, so a check interrupted by a platform error counts as a crossing and
  // the profile is refused.
  bool crossing = true;
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVWireIntersectionChecker> checker(
        QRVCreateWireIntersectionChecker(_Factory, &topData, body));
    checker->Run();
    crossing = checker->GetLogicalResult() != 0;
  });
  return crossing ? Failure("QRVSmCutOutError_ERR_0230", __LINE__) : S_OK;
}

// The plane is optional and the bodies may be absent, so null inputs are left out of the
// declaration.
void QRVSmThickProfileOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVGeometry* input : {static_cast<QRVGeometry*>(_ProfileBody), static_cast<QRVGeometry*>(_SupportBody),
                             static_cast<QRVGeometry*>(_SketchPlaneSurface)})
    if (input) AddInputObject(input, Referred);
}

// Both body tags are always written, 0 for an absent one, since the reader reads both.
void QRVSmThickProfileOperator::WriteInputValues(QRVKBWStream& stream) {
  // The order of these writes is the format of the record: from the profile's tag on,
  // ReadInputValues takes the values in the same order, so a new value must be added to both.
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteULong(GetGeometryTag(_ProfileBody));
  stream.WriteULong(GetGeometryTag(_SupportBody));
  stream.WriteBoolean(_MiddleProfile);
  stream.WriteDouble(_Thickness1);
  stream.WriteDouble(_Thickness2);
  stream.WriteBoolean(_AdvancedCutOut);
  stream.WriteULong(GetGeometryTag(_SketchPlaneSurface));
  stream.WriteBoolean(_LyingOn);
}

void QRVSmThickProfileOperator::ReadInputValues(QRVKBWStream& stream, short streamVersion,
                                                const QRVListPtrQRVGeometry&, const QRVListPtrQRVGeometry&) {
  // Tags are turned into objects through the factory, so without one nothing is read and the
  // stream is not advanced.
  if (!_Factory) return;
  const auto body = [&] { return ReadTagged<QRVBody>(stream, _Factory, _RecordRefused); };
  _ProfileBody = body();
  _SupportBody = body();
  stream.ReadBoolean(_MiddleProfile);
  stream.ReadDouble(_Thickness1);
  stream.ReadDouble(_Thickness2);
  stream.ReadBoolean(_AdvancedCutOut);
  if (streamVersion >= 2 || _AdvancedCutOut || _LyingOn)
    _SketchPlaneSurface = ReadTagged<QRVSurface>(stream, _Factory, _RecordRefused);
  stream.ReadBoolean(_LyingOn);
}

// Objects are shown by their persistent tags, and an absent one has no line at all.
void QRVSmThickProfileOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "\n\n";
  output << (_AdvancedCutOut ? " AdvancedCutOut = TRUE " : " AdvancedCutOut = FALSE ") << "\n";
  output << (_LyingOn ? " Lying On = YES " : " Lying On = NO ") << "\n";
  if (_ProfileBody) output << " ProfileBody [" << _ProfileBody->GetPersistentTag() << "]" << "\n";
  if (_SupportBody) output << " SupportBody [" << _SupportBody->GetPersistentTag() << "]" << "\n";
  if (_SketchPlaneSurface)
    output << " SketchPlaneSurface [" << _SketchPlaneSurface->GetPersistentTag() << "]" << "\n";
  output << (_MiddleProfile ? " MiddleProfileType = TRUE " : " MiddleProfileType = FALSE ") << "\n";
  output << " Thickness1 = " << _Thickness1 << "\n";
  output << " Thickness2 = " << _Thickness2 << "\n";
}

// The operator is allocated with new and handed back as a bare pointer; nothing here keeps hold of
// it.
QRVSmThickProfileOperator* QRVSmCreateThickProfileOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                           QRVBody* support, QRVBody* profile) {
  return new QRVSmThickProfileOperator(factory, topData, support, profile);
}

QRVSmThickProfileOperator* QRVLoadQRVSmThickProfileOperator(QRVKBWStream& stream, void*, short version) {
  return LoadRecord<QRVSmThickProfileOperator>(stream, version, RecordVersion, WithoutFactory::Refused);
}
