// The swept wall of a flange: its reference skin, the guide laid on it, the sweep, the edges that fix the
// wall to the skin, the merge and the closing wires.
#include "QRVSmFlangeOperator.h"

#include <memory>
#include <utility>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVFrFTopologicalSweep.h"
#include "QRVISmBendingFeature.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlangeClosingWire.h"
#include "QRVSmFlangeFDBuildAdaptor.h"
#include "QRVSmFlangeSweptWall.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVZLPFace.h"

namespace {

// Software levels of the flange that change the wall.
constexpr short ExtremityFacesLevel = 11;
// Run reads the flange's level before any step tests it. This level is tested from below, the
// others with >=, so a flange at exactly 27 already accepts closing wires.
constexpr short ClosingWireAcceptedLevel = 27;
constexpr short SecondSweepOptionLevel = 61;
constexpr short PreviewExtremityFacesLevel = 75;
constexpr short LyingOnCheckLevel = 84;
constexpr short MiddleNormalLevel = 136;
constexpr short TrimTypeSupportLevel = 234;

// The sweep's settings: positioning by the guide frame and the reference normal, and its further option.
constexpr int SweepPositioningOption = 1;
constexpr int SweepPositioningMode = 4;
constexpr int SweepFurtherOption = 2;
constexpr int SweepFurtherValue = 21;

// A null cell or one that is not a face gives false, and so does a face whose type cannot be read.
// Faces across the thickness are thereby kept out of every support list filtered here.
bool IsSkinFace(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
         (type == QRVSmBottomFace || type == QRVSmTopFace);
}

// The face across the thickness, or null.
QRVFace* Linked(QRVCell* cell) {
  QRVFace* linked = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetLinkedFace(face, linked);
  return linked;
}

// Domains count from 1. A body whose first domain is not a wire gives null, like an empty one.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() >= 1 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

QRVVertex* FirstVertexOf(const QRVBody* body) {
  if (!body || body->GetDomainCount() < 1) return nullptr;
  QRVDomain* domain = body->GetDomain(1);
  return domain->GetCellCount() >= 1 ? dynamic_cast<QRVVertex*>(domain->GetCell(1)) : nullptr;
}

// Null is skipped, so the result of Linked can be passed straight in.
void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

}  // namespace

// topData is dereferenced for the base class and must not be null.
QRVSmFlangeOperator::QRVSmFlangeOperator(QRVGeoFactory_var& factory, const QRVBody_var& guide,
                                         const QRVBody_var& limit1, const QRVBody_var& limit2,
                                         const QRVBody_var& profile, const double& thickness,
                                         QRVISmFlange_var flange, const QRVBody_var& sheet,
                                         QRVTopData* topData, unsigned char preview)
    : QRVZLPVirtualTopOperator(factory.Get(), *topData),
      _guide(guide),
      _profile(profile),
      _sheet(sheet),
      _limit1(limit1),
      _limit2(limit2),
      _flange(std::move(flange)),
      _thickness(thickness),
      _preview(preview) {}

// Several members may hold the same body: the swept guide is the laid one when nothing was
// prolonged, and the sweep reference is the reference unless the orientation is -1. The
// comparisons keep a shared body from being removed twice.
QRVSmFlangeOperator::~QRVSmFlangeOperator() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return;
  if (_sweptGuide && _sweptGuide != _laidGuide) factory->Remove(_sweptGuide.Get());
  if (_laidGuide && _laidGuide != _guide) factory->Remove(_laidGuide.Get());
  if (_preview) {
    if (_sweepReference && _sweepReference != _reference) factory->Remove(_sweepReference.Get());
    // Only a preview drops its reference, even one handed in through SetReferenceSurfaceBody; a
    // full build leaves it in the factory.
    if (_reference) factory->Remove(_reference.Get());
  } else if (_sweepReference && _sweepReference != _reference) {
    factory->Remove(_sweepReference.Get());
  }
  if (_sweep && _sweep != _result) factory->Remove(_sweep.Get());
  for (QRVBody* body : _sweepErrorBodies) factory->Remove(body);
}

// Has to come before Run, which builds a reference of its own only when none is held.
HRESULT QRVSmFlangeOperator::SetReferenceSurfaceBody(QRVBody_var& reference) {
  _reference = reference;
  return S_OK;
}

// A flange that is not predefined, or whose trim type cannot be read, counts as having none.
bool QRVSmFlangeOperator::IsPredefinedWithTrimType() const {
  const QRVISmPredefinedFlange_var predefined(_flange.Get());
  int trimType = 0;
  return predefined && SUCCEEDED(predefined->GetTrimType(trimType)) && (trimType == 1 || trimType == 2);
}

// Each step feeds the next: the reference gives the sweep reference, the guide is laid on that,
// the sweep follows the laid guide, and the edges to pose are found in the sweep's journal. A full
// build then merges and closes the wall, while a preview only thickens it.
int QRVSmFlangeOperator::Run() {
  if (_flange) _level = FlangeLevel(QRVISpecObject_var(_flange.Get()));
  if (!_guide || _guide->GetDomainCount() != 1) return GuideNotOneWire;
  _factory = QRVGeoFactory_var(GetFactory());

  // A single limit is ignored, here and in CreateSweepBody.
  if (_limit1 && _limit2 && FAILED(SortLimitsForSweep())) return Failed;
  if (!_reference) {
    if (FAILED(BuildReferenceSurfaceBody())) return Failed;
  } else if (_level >= TrimTypeSupportLevel && IsPredefinedWithTrimType()) {
    // A reference from outside skips BuildReferenceSurfaceBody, which would have gathered the
    // guide's support faces. They are found here by laying the guide on the sheet; a failure is
    // tolerated and leaves the list empty.
    QRVListPtrQRVCell faces;
    if (SUCCEEDED(ObtainGuideSupportFaces(faces, true))) _guideSupportFaces.Append(faces);
  }
  if (FAILED(CreateReferenceSurfaceForSweep()) || FAILED(LayDownGuide())) return Failed;
  if (FAILED(CreateSweepBody())) return SweepFailed;
  if (FAILED(FindEdgeToPose())) return Failed;

  if (!_preview) {
    if (FAILED(CreateLyingOn())) return Failed;
    if (FAILED(ComputeClosingWire())) return ClosingWireFailed;
    SetResult(_result.Get());
    return Done;
  }
  if (FAILED(BuildPreview())) {
    SetResult(_sweep.Get());
    return Failed;
  }
  SetResult(_result.Get());
  return Done;
}

// Pairs the guide's ends with the limits by their length along the guide. With the first limit at
// 30 and the second at 80, the starts become the guide's start and the second limit, the ends the
// first limit and the guide's end. Limits without a vertex leave both lists empty, and the sweep
// then runs unlimited.
HRESULT QRVSmFlangeOperator::SortLimitsForSweep() {
  if (!_limit1 || !_limit2) return E_FAIL;
  _limitStarts.RemoveAll();
  _limitEnds.RemoveAll();
  QRVVertex* first = FirstVertexOf(_limit1.Get());
  QRVVertex* second = FirstVertexOf(_limit2.Get());
  if (!first || !second) return S_OK;
  QRVWire* wire = FirstWire(_guide.Get());
  if (!wire) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  if (!start || !end) return E_FAIL;

  // The measure takes bodies, not vertices, so each vertex is wrapped in a body of its own. Both
  // wrappers are removed before the outcome is looked at.
  const auto lengthTo = [&](QRVVertex* limit, double& length) {
    QRVBody* from = _factory->CreateBody();
    from->AddDomain(*from->CreateDomain(0));
    from->GetDomain(1)->AddCell(*start);
    QRVBody* to = _factory->CreateBody();
    to->AddDomain(*to->CreateDomain(0));
    to->GetDomain(1)->AddCell(*limit);
    const HRESULT measured = QRVProtect(
        [&] {
          std::unique_ptr<QRVLengthFromBodyOnWire> measure(
              QRVCreateLengthFromBodyOnWire(_factory.Get(), GetTopData(), from, to, _guide.Get()));
          measure->Run();
          // Only the size counts: a signed distance would upset the comparison of d2 with d1.
          length = std::abs(measure->GetDistance());
          return S_OK;
        },
        QRV_HERE);
    _factory->Remove(from);
    _factory->Remove(to);
    if (FAILED(measured))
      if (const QRVError_var error = QRVError::QRVGetLastError(measured)) error->Flush();
    return measured;
  };
  double d1 = 0, d2 = 0;
  if (FAILED(lengthTo(first, d1)) || FAILED(lengthTo(second, d2))) return E_FAIL;

  // Limits that coincide within the resolution have no order, so the lists stay empty and no limit
  // is set.
  if (first->GetMathPoint().DistanceTo(second->GetMathPoint()) > GetResolution()) {
    const bool secondIsFarther = d2 > d1;
    _limitStarts.Append(start);
    _limitStarts.Append(secondIsFarther ? second : first);
    _limitEnds.Append(secondIsFarther ? first : second);
    _limitEnds.Append(end);
  }
  return S_OK;
}

// Finds the top or bottom faces that meet the guide. Without layDown the guide's own edges have to
// be edges of the sheet; with it, the sheet cells under the laid guide are used instead. With
// orientation -1 each face is replaced by the one across the thickness. The list is emptied first,
// and finding nothing is a failure.
HRESULT QRVSmFlangeOperator::ObtainGuideSupportFaces(QRVListPtrQRVCell& faces, bool layDown) {
  faces.RemoveAll();
  if (!_guide || !_sheet || _guide->GetCellCount(1) == 0) return E_FAIL;
  QRVListPtrQRVCell cells = _guide->GetAllCells(1);

  if (layDown) {
    QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    if (!configuration) return E_FAIL;
    QRVKBWJournalList journal(configuration);
    const QRVTopData topData(configuration, &journal);
    QRVBody* laid = nullptr;
    const HRESULT posed = QRVProtect(
        [&] {
          std::unique_ptr<QRVHybProject> pose(
              QRVCreateTopPoseSur(_factory.Get(), &topData, _guide.Get(), _sheet.Get()));
          pose->Run();
          laid = pose->GetResult();
          return S_OK;
        },
        QRV_HERE);
    // A failed pose is not the end: its error is flushed, laid stays null, and the search goes on
    // with the guide's own edges.
    if (FAILED(posed))
      if (const QRVError_var error = QRVError::QRVGetLastError(posed)) error->Flush();
    if (laid) {
      // The laid guide only says which sheet cells the guide lies on: it goes on every road out.
      const QRVSmOwnedBody owned(*_factory, laid, QRVSmRemoval::Alone);
      QRVListPtrQRVCell carriers;
      for (QRVCell* edge : laid->GetAllCells(1)) {
        const QRVList<QRVCell*> under = edge->GetCarriers(_sheet.Get());
        // Lists count from 1, so this is the first carrier; an edge with several contributes just
        // that one.
        if (!under.IsEmpty()) carriers.Append(under[1]);
      }
      if (carriers.IsEmpty()) return E_FAIL;
      cells = carriers;
    }
  }

  for (QRVCell* cell : cells) {
    // Cells that are not part of the sheet have no faces above them there and are passed over.
    if (!cell->BelongsTo(_sheet.Get())) continue;
    for (const QRVCellAbove& above : cell->GetCellsAbove(_sheet.Get())) {
      if (!IsSkinFace(above.cell)) continue;
      if (_orientation == -1)
        AppendOnce(faces, Linked(above.cell));
      else
        AppendOnce(faces, above.cell);
    }
  }
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmFlangeOperator::GetNeighbouredFaces(const QRVListPtrQRVCell& faces,
                                                 QRVListPtrQRVCell& neighbours) const {
  // Adds to what the caller's list already holds. The given faces can come back too, since two of
  // them may be neighbours of each other, so callers that merge the lists remove duplicates again.
  for (QRVCell* face : faces) {
    if (!face) continue;
    for (QRVCell* neighbour : face->GetNeighbours(_sheet.Get()))
      if (IsSkinFace(neighbour)) neighbours.Append(neighbour);
    neighbours.RemoveDuplicates();
  }
  return S_OK;
}

// A new body of the faces, each oriented as in the given body.
QRVBody_var QRVSmFlangeOperator::MakeBodyOfFaces(const QRVListPtrQRVCell& faces, QRVBody* orientedIn) const {
  // The signs run parallel to the faces, one for each in the same order, so no face may be skipped
  // here.
  QRVList<short> signs;
  for (QRVCell* face : faces) {
    short sign = 2;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), orientedIn, sign);
    signs.Append(sign);
  }
  QRVBody_var body(_factory->CreateBody());
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  const HRESULT made = QRVSmFlushingRun([&] {
    return QRVCreateTopCreateDomains(_factory.Get(), body.Get(), faces, &signs, nullptr, &topData);
  });
  // The body was created empty before the operator ran, so a failure has to remove it. Callers
  // recognise the failure by the null body.
  if (FAILED(made)) {
    _factory->Remove(body.Get());
    return {};
  }
  return body;
}

// Two sets grow from the faces at the guide. The narrow _referenceFaces are kept for comparing
// normals in GetRelativeOrientationWithReference, while support may be widened by rings of
// neighbours and becomes the body that the wall is laid on.
HRESULT QRVSmFlangeOperator::BuildReferenceSurfaceBody() {
  if (!_guide) return E_FAIL;
  QRVListPtrQRVCell support;
  if (FAILED(ObtainGuideSupportFaces(support, false))) return E_FAIL;
  _referenceFaces.Append(support);
  if (!GetSoftwareConfiguration()) return E_FAIL;

  if (_level >= TrimTypeSupportLevel && IsPredefinedWithTrimType()) {
    _guideSupportFaces.Append(support);
    QRVListPtrQRVCell neighbours;
    GetNeighbouredFaces(support, neighbours);
    // The cast relies on GetNeighbouredFaces letting only faces through. Curved neighbours are
    // left out of the normal comparison.
    for (QRVCell* face : neighbours)
      if (QRVZLPFace(GetSoftwareConfiguration(), static_cast<QRVFace*>(face)).IsPlanar())
        _referenceFaces.Append(face);
    _referenceFaces.RemoveDuplicates();
  }

  // A level of 40 widens the support in a full build but not in a preview; from 75 on both do.
  if (_level >= ExtremityFacesLevel && (!_preview || _level >= PreviewExtremityFacesLevel)) {
    QRVVertex *start = nullptr, *end = nullptr;
    if (QRVWire* wire = FirstWire(_guide.Get())) wire->GetExtremities(start, end);
    if (start && end) {
      QRVListPtrQRVCell around;
      // The faces around the guide's two ends join the support, so that it also covers the sheet
      // beside the corners.
      for (QRVVertex* vertex : {start, end})
        QRVSmTopoTools::GetBoundedFaces(_sheet, QRVCell_var(vertex), around, 1);
      around.RemoveDuplicates();
      for (QRVCell* face : around) {
        if (_orientation == -1)
          AppendOnce(support, Linked(face));
        else
          support.Append(face);
      }
    }
    // The branch for the other orientations appends without a check, so repeated faces are dropped
    // here before the rings start.
    support.RemoveDuplicates();
    const int rings = _preview ? 1 : 2;
    QRVListPtrQRVCell ring = support;
    // Each pass searches only from the faces found by the one before. A preview takes the direct
    // neighbours; a full build takes their neighbours as well.
    for (int r = 1; r <= rings; ++r) {
      QRVListPtrQRVCell next;
      GetNeighbouredFaces(ring, next);
      support.Append(next);
      support.RemoveDuplicates();
      ring = next;
    }
  }

  _reference = MakeBodyOfFaces(support, _sheet.Get());
  return _reference ? S_OK : E_FAIL;
}

// With orientation -1 the sweep refers to the faces across the thickness from _reference, while
// the merge in CreateLyingOn still uses _reference itself. Otherwise both names hold one body,
// which the destructor allows for.
HRESULT QRVSmFlangeOperator::CreateReferenceSurfaceForSweep() {
  if (_orientation != -1) {
    _sweepReference = _reference;
    return S_OK;
  }
  if (!_reference) return E_FAIL;
  QRVListPtrQRVCell linked;
  // A face with nothing across the thickness is left out.
  for (QRVCell* face : _reference->GetAllCells(2)) AppendOnce(linked, Linked(face));
  _sweepReference = MakeBodyOfFaces(linked, _sheet.Get());
  return _sweepReference ? S_OK : E_FAIL;
}

// Needs the sweep reference, so it runs after CreateReferenceSurfaceForSweep. An operator that
// ends without a body counts as a failure.
HRESULT QRVSmFlangeOperator::LayDownGuide() {
  const HRESULT laid = QRVSmFlushingRun([&] {
    std::unique_ptr<QRVLayDownOperator> layDown(
        new QRVLayDownOperator(_factory.Get(), GetTopData(), _guide.Get(), _sweepReference.Get(), 1));
    layDown->Run();
    _laidGuide = QRVBody_var(layDown->GetResult());
    return _laidGuide ? S_OK : E_FAIL;
  });
  if (FAILED(laid)) return E_FAIL;
  return ProlongLaidGuide();
}

// The wall is swept along the laid guide, gone on past the ends that the flange prolongs, off the skin it
// was laid on. A straight guide of one edge is swept as one longer edge, so that each face of the wall
// reaches past the corner whole; another goes on by new edges. The ends of the laid guide are told apart
// by the guide's: the start is the one nearer the guide's start.
HRESULT QRVSmFlangeOperator::ProlongLaidGuide() {
  // Set first, so that a flange that prolongs nothing is swept along the laid guide itself.
  _sweptGuide = _laidGuide;
  double atStart = 0, atEnd = 0;
  if (!_flange || FAILED(_flange->GetGuideProlongations(atStart, atEnd))) return E_FAIL;
  if (atStart <= 0 && atEnd <= 0) return S_OK;
  QRVVertex *guideStart = nullptr, *guideEnd = nullptr, *start = nullptr, *end = nullptr;
  if (QRVWire* wire = FirstWire(_guide.Get())) wire->GetExtremities(guideStart, guideEnd);
  if (QRVWire* wire = FirstWire(_laidGuide.Get())) wire->GetExtremities(start, end);
  // Equal extremities mean a closed wire, which has no ends to prolong.
  if (!guideStart || !start || !end || start == end) return E_FAIL;
  const QRVMathPoint from = guideStart->GetMathPoint();
  // Laying down may turn the wire round. If the laid start is 100 from the guide's start and the
  // laid end 0, the two are swapped, and atStart is applied at the right corner.
  if (end->GetMathPoint().DistanceTo(from) < start->GetMathPoint().DistanceTo(from)) std::swap(start, end);

  // Null only says that the straight way does not apply or did not work; the extrapolation below
  // then takes over.
  if (QRVBody* line = ProlongedStraightGuide(start, end, atStart, atEnd)) {
    _sweptGuide = QRVBody_var(line);
    return S_OK;
  }
  std::unique_ptr<QRVWireExtrapolationOp> extension(
      QRVCreateWireExtrapolationOp(_factory.Get(), GetTopData(), _laidGuide.Get()));
  // An end with nothing to prolong is not given to the operator.
  if (atStart > 0) extension->SetExtrapolation(start, atStart);
  if (atEnd > 0) extension->SetExtrapolation(end, atEnd);
  if (extension->Run() < 0 || !extension->GetResult()) return E_FAIL;
  _sweptGuide = QRVBody_var(extension->GetResult());
  return S_OK;
}

// The one line from the start, moved back by its length, to the end, moved on by its own; null unless the
// laid guide is one straight edge.
QRVBody* QRVSmFlangeOperator::ProlongedStraightGuide(QRVVertex* start, QRVVertex* end, double atStart,
                                                     double atEnd) {
  const QRVListPtrQRVCell edges = _laidGuide->GetAllCells(1);
  if (edges.Size() != 1) return nullptr;
  const QRVMathPoint a = start->GetMathPoint(), b = end->GetMathPoint();
  QRVMathVector along = b - a;
  // Fails when the two ends coincide, as no direction can be drawn between them.
  if (FAILED(along.Normalize())) return nullptr;
  const QRVMathPoint middle = edges[1]->GetOwnPoint();
  // As along has length 1, the norm of the cross product is the distance of the edge's own point
  // from the line through its ends. An arc whose point stands 3 off its chord gives 3 and is
  // refused.
  if (((middle - a) ^ along).Norm() > GetResolution()) return nullptr;

  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  const auto pointBody = [&](const QRVMathPoint& point) {
    std::unique_ptr<QRVVertexOperator> vertex(QRVCreateTopVertex(_factory.Get(), &topData, point));
    vertex->Run();
    QRVBody* made = vertex->GetResult();
    return made ? QRVSmOwnedBody(*_factory, made, QRVSmRemoval::Alone) : QRVSmOwnedBody();
  };
  // For ends at x = 0 and x = 100 with prolongations of 5 and 10, the points lie at -5 and 110.
  // Both are owned locally and leave the factory on return, once the line has been made from them.
  const QRVSmOwnedBody first = pointBody(a + along * -atStart), last = pointBody(b + along * atEnd);
  if (!first || !last) return nullptr;
  QRVBody* line = nullptr;
  const HRESULT made = QRVProtect(
      [&] {
        line = QRVCreateTopLineFromPoints(_factory.Get(), &topData, first.Get(), last.Get());
        return S_OK;
      },
      QRV_HERE);
  return SUCCEEDED(made) ? line : nullptr;
}

// Works with a journal of its own, which joins the operator's journal only after a successful run,
// so a failed sweep adds no entries there.
HRESULT QRVSmFlangeOperator::CreateSweepBody() {
  auto journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(_factory.Get(), &topData, _sweptGuide.Get(), _profile.Get()));
  if (_sweepReference) sweep->SetReferenceSurface(_sweepReference.Get());
  if (_limit1 && _limit2 && !_limitStarts.IsEmpty() && _limitStarts.Size() == _limitEnds.Size()) {
    // The sweep reads the limits as bodies: the far limit closes the start pair, the near one opens the
    // end pair.
    const bool firstIsFar = FirstVertexOf(_limit1.Get()) == _limitStarts[2];
    // The guide stands in for its own ends. When the second limit is the far one, the starts are
    // the guide and _limit2, the ends _limit1 and the guide.
    const QRVListPtrQRVBody starts{_sweptGuide.Get(), firstIsFar ? _limit1.Get() : _limit2.Get()};
    const QRVListPtrQRVBody ends{firstIsFar ? _limit2.Get() : _limit1.Get(), _sweptGuide.Get()};
    sweep->SetLimits(starts, ends);
  }
  sweep->SetPositioningMode(SweepPositioningMode);
  sweep->SetOption(SweepPositioningOption, SweepPositioningMode);
  sweep->SetBooleanOption(1, true);
  if (_level >= SecondSweepOptionLevel) sweep->SetBooleanOption(2, true);
  sweep->SetOption(SweepFurtherOption, SweepFurtherValue);

  try {
    sweep->Run();
  } catch (const QRVException& failure) {
    // The bodies are collected from the failure before its error is flushed. The operator holds
    // them from then on, and the destructor removes them.
    QRVSmAppendSweepErrorBodies(failure, _sweepErrorBodies);
    failure.Error()->Flush();
    _sweep = QRVBody_var();
    return E_FAIL;
  }
  _sweep = QRVBody_var(sweep->GetResult());
  // FindEdgeToPose searches this journal, so without the insertion it would find no edge from the
  // sweep. The local journal is given away here and must not be used afterwards.
  InsertJournal(GetJournal(), std::move(journal));
  return _sweep ? S_OK : E_FAIL;
}

// The edge of the wall that the profile's start vertex sweeps along the guide.
HRESULT QRVSmFlangeOperator::FindEdgeToPose() {
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !_sweptGuide || !_sweep) return E_FAIL;
  QRVWire* profile = FirstWire(_profile.Get());
  if (!profile) return E_FAIL;
  QRVVertex* start = nullptr;
  // Without a flange to ask, the profile's first extremity is taken as its start. Of the flange's
  // answer only atFirst is used below.
  bool atFirst = true;
  QRVMathVector direction;
  if (_flange) _flange->GetProfileStartDirection(start, atFirst, direction);
  QRVVertex *first = nullptr, *last = nullptr;
  profile->GetExtremities(first, last);
  QRVSmAppendEdgesToPose(*journal, atFirst ? first : last, *_sweptGuide, _sweep, _edgesToPose);
  // Without such an edge nothing can fix the wall to the skin, so an empty list fails.
  return _edgesToPose.IsEmpty() ? E_FAIL : S_OK;
}

// The merge fills the result together with the lying-on edges and their sides, which
// ComputeClosingWire then reads and may replace.
HRESULT QRVSmFlangeOperator::CreateLyingOn() {
  auto journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  const HRESULT merged = QRVSmFlushingRun([&] {
    QRVSmMergeWallOnSupport(_factory.Get(), &topData, _sweep, _reference, _edgesToPose, 1, true, _result,
                            _lyingOnEdges, _lyingOnSides);
    return S_OK;
  });
  if (FAILED(merged)) return E_FAIL;
  journal->Tass();
  InsertJournal(GetJournal(), std::move(journal));

  // Fewer lying-on edges than edges to pose means that part of the wall did not settle on the
  // skin. With 3 to pose and 2 lying on, level 84 throws and level 83 goes on.
  if (_level >= LyingOnCheckLevel && _lyingOnEdges.Size() < _edgesToPose.Size()) {
    if (_result) _factory->Remove(_result.Get());
    _result = QRVBody_var();
    // Run does not catch this, so its caller gets an exception here instead of a return code. The
    // result is cleared beforehand, so no removed body stays in the member.
    QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0804", QRV_HERE);
  }
  return S_OK;
}

// Where the wall ends inside the sheet, closing wires cut it back to the skin.
HRESULT QRVSmFlangeOperator::ComputeClosingWire() {
  // A flange that is also a bending feature resolves its own extremities, and the general closing
  // below is not run for it.
  if (const QRVISmBendingFeature_var bending(_flange.Get()); bending) return CloseAtBendExtremities(*bending);
  // The list is passed from this level on even when it is empty, as it is for a flange without a
  // trim type of 1 or 2.
  const QRVListPtrQRVCell* impacted = _level >= TrimTypeSupportLevel ? &_guideSupportFaces : nullptr;
  const QRVSmFlangeClosing closing = QRVSmCloseFlangeWall(_factory.Get(), *GetTopData(), _sheet, _result,
                                                          _lyingOnEdges, _lyingOnSides, impacted);
  bool replaced = false;
  // Edges and sides belong together and are replaced as a pair; an empty answer keeps the former
  // ones.
  if (!closing.edges.IsEmpty()) {
    _lyingOnEdges = closing.edges;
    _lyingOnSides = closing.sides;
    replaced = true;
  }
  // Before closing wires were accepted, a wall that needed one could not be built.
  return replaced && _level < ClosingWireAcceptedLevel ? E_FAIL : S_OK;
}

// The feature whose result is the sheet the wall is laid on, in whichever view the sweep runs.
QRVISpecObject_var QRVSmFlangeOperator::SheetFeature() const {
  // The folded view is asked first. The body decides: an input counts only if its body is the very
  // sheet given to the operator, and null comes back if neither view has it.
  for (const char* view : {QRVFoldedView, QRVFlatView})
    if (QRVISpecObject_var input = QRVSmViewFeature(_flange.Get(), view, 0);
        input && QRVSmBodyOf(input) == _sheet)
      return input;
  return nullptr;
}

// A feature that gives its bends extremities cuts the sheet as they say, where its lying-on edges leave it.
// The wall is the support that is cut; the sheet is what the lying-on checker examines. The cells of the
// sheet were made by the features before this one, so the feature of the sheet is asked first who made a
// cell, then the flange.
HRESULT QRVSmFlangeOperator::CloseAtBendExtremities(QRVISmBendingFeature& bending) {
  if (_lyingOnEdges.IsEmpty()) return S_OK;
  bool reportWarnings = true;
  QRVBody* cut = nullptr;
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
  const HRESULT resolved = bending.ResolveIntersections(
      _factory.Get(), *GetTopData(), reportWarnings, _sheet.Get(), nullptr, nullptr, _result.Get(),
      _lyingOnEdges, _lyingOnSides, SheetFeature(), QRVISpecObject_var(_flange.Get()), cut, edges, sides);
  // A cut body is taken over even when the call reports a failure: the old result leaves the
  // factory and the new one replaces it before the status is returned.
  if (cut) {
    if (_result) _factory->Remove(_result.Get());
    _result = QRVBody_var(cut);
  }
  if (!edges.IsEmpty()) {
    _lyingOnEdges = edges;
    _lyingOnSides = sides;
  }
  return resolved;
}

// Thickens the swept wall without merging it with the sheet. The relative orientation gives the
// offset its sign: a thickness of 2 and an orientation of -1 give -2.
HRESULT QRVSmFlangeOperator::BuildPreview() {
  short r = 2;
  GetRelativeOrientationWithReference(r);
  double offset = r * _thickness;
  if (const QRVISmPredefinedFlange_var predefined(_flange.Get()); predefined) {
    double radius = 0;
    predefined->GetRadius(radius);
    // With no bend radius the offset stops two resolutions short of the thickness: at a thickness
    // of 2 and a resolution of 0.001 it is 1.998. A radius that cannot be read stays 0 and takes
    // this way too.
    if (radius == 0.0) offset = (_thickness - 2 * GetResolution()) * r;
  }
  return QRVSmThickenFlangePreview(_factory.Get(), GetTopData(), _sweep, offset, _result);
}

// Compares the normal of the reference with that of the wall at a point they share, and gives -1
// when they point against each other, otherwise 1.
HRESULT QRVSmFlangeOperator::GetRelativeOrientationWithReference(short& orientation) {
  QRVBody_var faces;
  // The narrow face set is preferred to the widened reference. Its body is temporary and has to be
  // removed on every way out below.
  if (!_referenceFaces.IsEmpty()) {
    faces = MakeBodyOfFaces(_referenceFaces, _sheet.Get());
    if (!faces) return E_FAIL;
  }
  const QRVBody_var reference = faces ? faces : _reference;
  QRVVertex_var vertex;
  if (!_edgesToPose.IsEmpty()) vertex = static_cast<QRVEdge*>(_edgesToPose[1])->GetVertex(QRVEdge::Start);

  QRVSmNewTopoTools tools(GetSoftwareConfiguration());
  // Both directions start out equal, so without a vertex to measure at, below level 136, the
  // answer is 1.
  QRVMathDirection n1(1, 0, 0), n2(1, 0, 0);
  const HRESULT first =
      vertex ? tools.GetShellMathNormalAtVertex(_factory, reference, vertex, n1) : HRESULT(E_FAIL);
  // When the start vertex of the first edge gives no normal, the middle of the wire of edges to
  // pose is tried. Both normals are then taken afresh there, since comparing them at different
  // points would mean little on a curved wall.
  if (_level >= MiddleNormalLevel && FAILED(first)) {
    QRVBody_var wire, point;
    const QRVSmBody swept(_sweep.Get(), GetSoftwareConfiguration());
    QRVRawCollint senses;
    HRESULT status = swept.GetCellsOrientation(_edgesToPose, senses);
    QRVBody* made = nullptr;
    if (SUCCEEDED(status))
      status = QRVSmBody(GetSoftwareConfiguration()).CreateBody(_factory.Get(), _edgesToPose, senses, made);
    wire = QRVBody_var(made);
    if (SUCCEEDED(status)) status = QRVSmTopoTools::MiddlePointOnWire(_factory, GetTopData(), wire, point);
    if (SUCCEEDED(status)) {
      vertex = FirstVertexOf(point.Get());
      status = tools.GetShellMathNormalAtVertex(_factory, reference, vertex, n1);
      if (SUCCEEDED(status)) status = tools.GetShellMathNormalAtVertex(_factory, _sweep, vertex, n2);
    }
    // The point and the wire are removed before the status is tested, so the early return leaves
    // neither behind.
    if (point) _factory->Remove(point.Get());
    if (wire) _factory->Remove(wire.Get());
    if (FAILED(status)) {
      if (faces) _factory->Remove(faces.Get());
      return status;
    }
  } else if (vertex) {
    tools.GetShellMathNormalAtVertex(_factory, _sweep, vertex, n2);
  }
  // Normals (0, 0, 1) and (0, 0, -1) have the product -1 and give -1; perpendicular ones have 0
  // and count as agreeing.
  orientation = n1 * n2 < 0 ? -1 : 1;
  _relativeOrientation = orientation;
  if (faces) _factory->Remove(faces.Get());
  return S_OK;
}
