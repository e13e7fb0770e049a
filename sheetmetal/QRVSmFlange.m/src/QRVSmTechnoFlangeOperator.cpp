// The older swept wall of a flange: reference skin along the guide, sweep, edges to pose, merge, closing
// wires, and the thickened preview.
#include "QRVSmTechnoFlangeOperator.h"

#include "QRVError.h"
#include "QRVFrFTopologicalSweep.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeClosingWire.h"
#include "QRVSmFlangeSweptWall.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"

namespace {

// The sweep's positioning modes: by the guide frame, or in a given frame; and its two further settings.
constexpr int FrameOfGuide = 4;
constexpr int GivenFrame = 1;
constexpr int FirstSetting = 1;
constexpr int SecondSetting = 21;

// The face is handed back even when the answer is false, and is null when the cell is no face, so
// callers should use it only after a true result.
bool IsSkinFace(QRVCell* cell, QRVFace*& face) {
  face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
         (type == QRVSmBottomFace || type == QRVSmTopFace);
}

}  // namespace

// The bodies are only stored here; the work starts in Run. The preview flag later decides between
// the merged wall and the thickened preview, how a failed sweep is reported, and whether the
// reference body is removed.
QRVSmTechnoFlangeOperator::QRVSmTechnoFlangeOperator(QRVGeoFactory_var factory, const QRVBody_var& guide,
                                                     const QRVBody_var& secondGuide,
                                                     const QRVBody_var& profile, double thickness,
                                                     QRVISmFlange_var flange, const QRVBody_var& support,
                                                     QRVISpecObject_var feature, QRVTopData* topData,
                                                     unsigned char preview)
    : QRVDynOperator(factory.Get(), topData),
      _guide(guide),
      _secondGuide(secondGuide),
      _profile(profile),
      _support(support),
      _feature(std::move(feature)),
      _flange(std::move(flange)),
      _thickness(thickness),
      _preview(preview) {}

QRVSmTechnoFlangeOperator::~QRVSmTechnoFlangeOperator() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return;
  // Once Run has chosen the second guide, this operator owns it and removes it at the end, so a
  // caller must not use that body afterwards. The first guide is left alone.
  if (_usedGuide && _usedGuide != _guide) factory->Remove(_usedGuide.Get());
  // The result is handed out: a preview that fell back on the sweep body keeps it.
  if (_sweep && _sweep != _result) factory->Remove(_sweep.Get());
  for (QRVBody* body : _sweepErrorBodies) factory->Remove(body);
  // Only a preview discards the reference skin, including one supplied through
  // SetReferenceSurfaceBody. A real run leaves it in the factory.
  if (_preview && _reference && _reference != _result) factory->Remove(_reference.Get());
}

// Has to be called before Run, which builds its own reference skin only when none is set.
HRESULT QRVSmTechnoFlangeOperator::SetReferenceSurfaceBody(QRVBody_var& reference) {
  _reference = reference;
  return S_OK;
}

int QRVSmTechnoFlangeOperator::Run() {
  // The guide must form exactly one domain. Then the order matters: the sweep provides the wall,
  // the journal of that sweep gives the edges to pose, and the merge or the preview uses both.
  if (!_guide || _guide->GetDomainCount() != 1) return Failed;
  _factory = QRVGeoFactory_var(GetFactory());
  _usedGuide = _secondGuide ? _secondGuide : _guide;
  if (!_reference && FAILED(BuildReferenceSurfaceBody())) return Failed;

  if (const QRVError_var held = Sweep()) {
    // A real run passes the error on to its caller, whereas a preview releases it and simply
    // reports failure.
    if (!_preview) held->Throw(__FILE__, __LINE__);
    held->Flush();
    return Failed;
  }
  FindEdgeToPose();
  if (!_preview) {
    CreateLyingOn();
    if (FAILED(ComputeClosingWire())) return ClosingWireFailed;
  } else {
    SetResult(_sweep.Get());
    BuildPreview();
  }
  SetResult(_result.Get());
  return Done;
}

QRVError_var QRVSmTechnoFlangeOperator::Sweep() {
  QRVTopData* topData = GetTopData();
  try {
    std::unique_ptr<QRVFrFTopologicalSweep> sweep(
        QRVCreateFrFTopologicalSweep(_factory.Get(), topData, _usedGuide.Get(), _profile.Get()));
    if (!_secondGuide) {
      sweep->SetPositioningMode(FrameOfGuide);
    } else {
      // The relimited guide is swept with the profile placed as the whole guide places it.
      const QRVTopData positioningData(topData->GetSoftwareConfiguration(), nullptr);
      std::unique_ptr<QRVFrFTopologicalSweep> positioning(
          QRVCreateFrFTopologicalSweep(_factory.Get(), &positioningData, _guide.Get(), _profile.Get()));
      // This second sweep is never run: it is asked only for the frame at which the whole guide
      // would place the profile. Placed by the relimited guide alone, the profile could sit
      // elsewhere.
      positioning->SetPositioningMode(FrameOfGuide);
      QRVMathVector tangent(0, 0, 0), normal(0, 0, 0), binormal(0, 0, 0);
      QRVMathPoint origin(0, 0, 0);
      positioning->GetPositioning(tangent, normal, binormal, origin);
      sweep->SetPositioningAxis(QRVMathAxis(origin, tangent, normal, binormal));
      sweep->SetPositioningMode(GivenFrame);
    }
    sweep->SetOption(FirstSetting, FirstSetting);
    sweep->SetOption(2, SecondSetting);
    sweep->Run();
    _sweep = QRVBody_var(sweep->GetResult());
  } catch (const QRVException& failure) {
    // Bodies attached to the failure are kept in the list so that the destructor can remove them.
    // The sweep body is emptied, and the error is returned for Run to throw or flush.
    QRVSmAppendSweepErrorBodies(failure, _sweepErrorBodies);
    _sweep = QRVBody_var();
    return QRVError_var(failure.Error());
  }
  return {};
}

HRESULT QRVSmTechnoFlangeOperator::BuildReferenceSurfaceBody() {
  if (!_guide) return E_FAIL;
  QRVListPtrQRVCell faces;
  for (QRVCell* edge : _guide->GetAllCells(1)) {
    // Edges of the guide that are not in the support have no skin beside them to contribute.
    if (!edge->BelongsTo(_support.Get())) continue;
    for (const QRVCellAbove& above : edge->GetCellsAbove(_support.Get())) {
      QRVFace* face = nullptr;
      if (!IsSkinFace(above.cell, face)) continue;
      // With orientation -1 the flange stands on the other skin, so each face is replaced by the
      // one linked to it. A face without a linked one is left out.
      if (_orientation == -1) {
        QRVFace* linked = nullptr;
        QRVSmExtractTools::GetLinkedFace(face, linked);
        face = linked;
      }
      if (face) faces.Append(face);
    }
  }
  // One face can border several guide edges and must enter the skin once. This comes before the
  // signs are collected, because the two lists are matched by position.
  faces.RemoveDuplicates();
  QRVList<short> signs;
  for (QRVCell* face : faces) {
    short sign = 2;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), _support.Get(), sign);
    signs.Append(sign);
  }
  _reference = QRVBody_var(_factory->CreateBody(1, "Unknown"));
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  const HRESULT made = QRVSmFlushingRun([&] {
    return QRVCreateTopCreateDomains(_factory.Get(), _reference.Get(), faces, &signs, nullptr, &topData);
  });
  return FAILED(made) ? E_FAIL : S_OK;
}

HRESULT QRVSmTechnoFlangeOperator::FindEdgeToPose() {
  // Needs the journal filled by the sweep, so it can only follow a successful Sweep.
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !_sweep) return E_FAIL;
  auto* profile =
      _profile && _profile->GetDomainCount() ? dynamic_cast<QRVWire*>(_profile->GetDomain(1)) : nullptr;
  if (!profile) return E_FAIL;
  QRVVertex* start = nullptr;
  bool atFirst = true;
  QRVMathVector direction;
  _flange->GetProfileStartDirection(start, atFirst, direction);
  QRVVertex *first = nullptr, *last = nullptr;
  profile->GetExtremities(first, last);
  // The profile's starting vertex is the one on the support side, and the edges it generated along
  // the guide are where the wall meets the support.
  QRVSmAppendEdgesToPose(*journal, atFirst ? first : last, *_usedGuide, _sweep, _edgesToPose);
  return _edgesToPose.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmTechnoFlangeOperator::CreateLyingOn() {
  // Merges the wall with the reference skin along the edges to pose, and fills the result along
  // with the lying-on edges and sides that ComputeClosingWire reads next.
  const HRESULT merged = QRVSmFlushingRun([&] {
    QRVSmMergeWallOnSupport(_factory.Get(), GetTopData(), _sweep, _reference, _edgesToPose, 1, false, _result,
                            _lyingOnEdges, _lyingOnSides);
    return S_OK;
  });
  return FAILED(merged) ? E_FAIL : S_OK;
}

HRESULT QRVSmTechnoFlangeOperator::ComputeClosingWire() {
  const QRVSmFlangeClosing closing =
      QRVSmCloseFlangeWall(_factory.Get(), *GetTopData(), _support, _result, _lyingOnEdges, _lyingOnSides);
  // This operator cannot carry the cutting edges of a closing wire over to its lying-on edges.
  return closing.edges.IsEmpty() ? S_OK : E_FAIL;
}

HRESULT QRVSmTechnoFlangeOperator::GetRelativeOrientationWithReference(short& orientation) {
  QRVSmNewTopoTools tools(GetSoftwareConfiguration());
  // Both normals start equal, so without an edge to pose the product is 1 and the orientation
  // comes out as 1. Otherwise they are compared at the start vertex of the first edge: a product
  // of -0.9 gives -1, and perpendicular normals give 1.
  QRVMathDirection n1(1, 0, 0), n2(1, 0, 0);
  if (!_edgesToPose.IsEmpty()) {
    const QRVVertex_var vertex(static_cast<QRVEdge*>(_edgesToPose[1])->GetVertex(QRVEdge::Start));
    tools.GetShellMathNormalAtVertex(_factory, _reference, vertex, n1);
    tools.GetShellMathNormalAtVertex(_factory, _sweep, vertex, n2);
  }
  orientation = n1 * n2 < 0 ? -1 : 1;
  _relativeOrientation = orientation;
  return S_OK;
}

HRESULT QRVSmTechnoFlangeOperator::BuildPreview() {
  short r = 1;
  // Called for the relative orientation it stores in the operator; the local value plays no part
  // in the offset.
  GetRelativeOrientationWithReference(r);
  // The sign carries the side: a thickness of 2 with orientation -1 thickens by -2.
  double offset = _orientation * _thickness;
  if (const QRVISmPredefinedFlange_var predefined(_flange.Get()); predefined) {
    double radius = -1;
    // Only a predefined flange with a radius of exactly zero gets the reduced offset, two
    // resolutions short of the thickness: 2 with a resolution of 0.001 becomes 1.998. A radius
    // that cannot be read keeps the full thickness.
    if (SUCCEEDED(predefined->GetRadius(radius)) && radius == 0.0)
      offset = (_thickness - 2 * _factory->GetTolerance().GetResolution()) * _orientation;
  }
  return QRVSmThickenFlangePreview(_factory.Get(), GetTopData(), _sweep, offset, _result);
}
