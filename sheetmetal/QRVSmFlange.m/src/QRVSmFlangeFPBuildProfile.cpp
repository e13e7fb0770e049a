// The flat profile of a flange: its profile developed on the neutral fibre into a straight polyline laid
// from the attachment point along the attachment tangent, then carried into the flat view by the map of
// the attachment face.
#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVISketch.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalList.h"
#include "QRVLaw.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmFlangeOffsets.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFPBuildProfile";
// From this level the offsets are made with a piecewise-constant law and the distance tool of the
// operator family; before it with the older tool.
constexpr short PiecewiseLawLevel = 58;
// From this level a K factor above one half keeps the longer of the two offset images.
constexpr short LongerImageLevel = 299;
constexpr int LengthAtK = 1;
constexpr int LengthAtOneMinusK = 2;

// An offset of the profile, removed alone as the build removed it before: its cells are its own.
QRVSmOwnedBody OwnedOffset(const QRVGeoFactory_var& factory, const QRVBody_var& offset) {
  return factory && offset ? QRVSmOwnedBody(*factory, offset.Get(), QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

}  // namespace

double QRVSmFlangeFPBuildAdaptor::ImageLength(const QRVKBWJournalList& journal, QRVCell* edge) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(edge, images, QRVKBWJournalRequest(2));
  double length = 0;
  QRVListPtrQRVGeometry seen;
  for (QRVGeometry* image : images) {
    if (image == edge || seen.Contains(image)) continue;
    seen.Append(image);
    if (auto* asEdge = dynamic_cast<QRVEdge*>(image)) length += asEdge->GetLength();
  }
  return length;
}

HRESULT QRVSmFlangeFPBuildAdaptor::CreateFlatProfile(QRVTopData* topData, const QRVISpecObject_var& profile) {
  if (!topData || !_Flange) return E_FAIL;
  const QRVISmFlange_var flange(_Flange.Get());
  if (!flange) return E_FAIL;
  QRVVertex* start = nullptr;
  if (const HRESULT got =
          flange->GetProfileStartDirection(start, _ProfileStartsAtFirstExtremity, _ProfileStartDirection);
      FAILED(got))
    return got;
  if (FAILED(GetAccrocheData(topData->GetSoftwareConfiguration()))) return E_FAIL;

  const QRVIZLPTransformation_var maps(_Flange.Get());
  QRVIMapTransformation* attachMap = nullptr;
  if (maps) maps->FindTransformation(_AttachFace.Get(), attachMap, 0);
  if (!attachMap) return E_FAIL;
  // The graph comes with a reference for the caller.
  QRVIMapGraph_var graph;
  graph.Adopt(attachMap->GetGraph());
  if (graph) _MapGraph = graph;

  flange->GetKFactor(_KFactor);
  _SegmentKindCount = 0;

  QRVListPtrQRVGeometry lines;
  const HRESULT segments = QRVISmPredefinedFlange_var(_Flange.Get())
                               ? PredefinedSegments(lines)
                               : SketchSegments(topData, profile, start, lines);
  if (FAILED(segments)) {
    for (QRVGeometry* line : lines)
      if (line) _Factory->Remove(line);
    return segments;
  }
  return PlaceFlatProfile(topData, attachMap, lines, lines.Size());
}

// At most the developed bend and the leg, whose lengths the predefined flange gives.
HRESULT QRVSmFlangeFPBuildAdaptor::PredefinedSegments(QRVListPtrQRVGeometry& lines) {
  const QRVISmPredefinedFlange_var predefined(_Flange.Get());
  _SegmentKinds.reset(new int[2]{LengthAtOneMinusK, LengthAtOneMinusK});
  double leg = 0, bend = 0;
  predefined->GetLegLength(leg);
  predefined->GetBendLength(bend);
  leg = std::max(leg, 0.0);
  int count = 0;
  if (leg > 0) ++count;
  if (bend > 0) ++count;
  _SegmentKindCount = 2;

  const QRVMathPoint p0 = _AttachPoint;
  QRVMathPoint p1 = p0;
  const HRESULT made = QRVProtect(
      [&] {
        if (bend > 0) {
          p1 = p0 + bend * _AttachTangent;
          lines.Append(_Factory->CreateLine(p0, p1));
        } else {
          _FirstRowSeparate = true;
        }
        if (leg > 0) lines.Append(_Factory->CreateLine(p1, p1 + leg * _AttachTangent));
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(made)) QRVError::TakePendingError();
  // A line the factory could not make would reach the wire as a null curve.
  bool everyLineMade = lines.Size() == count;
  for (QRVGeometry* line : lines) everyLineMade = everyLineMade && line;
  if (count == 0 || FAILED(made) || !everyLineMade) return E_FAIL;
  return S_OK;
}

// One segment per profile edge, as long as that edge's image on the line offset from the profile by
// K x t or by (1 - K) x t in the sketch plane.
// The start vertex is the one the preparation found with the start direction: asking the flange again
// would lay the profile down on the sheet once more for the same vertex.
HRESULT QRVSmFlangeFPBuildAdaptor::SketchSegments(QRVTopData* topData, const QRVISpecObject_var& profile,
                                                  QRVVertex* start, QRVListPtrQRVGeometry& lines) {
  QRVPlane_var plane(profile.Get());
  if (!QRVISketch_var(profile.Get()) || !plane || !_ProfileBody || !_FoldedSkin) return E_FAIL;
  if (!start) return E_FAIL;

  const QRVSmFlangePlaneSkin support(_Factory.Get(), topData, plane.Get());
  if (!support) return E_FAIL;

  // The side on which the material lies: the sheet's normal against the sketch normal crossed with the
  // direction into the profile.
  QRVMathVector d = _ProfileStartDirection;
  if (!_ProfileStartsAtFirstExtremity) d = -1.0 * d;
  QRVMathDirection normal(1, 0, 0);
  QRVSmNewTopoTools tools(_Configuration.Get());
  if (FAILED(tools.GetShellMathNormalAtVertex(_Factory, _FoldedSkin, QRVVertex_var(start), normal)))
    normal = QRVMathDirection(1, 0, 0);
  const QRVMathVector w = plane->GetMathPlane().GetNormal();
  const short side = ((w ^ d) * normal) > 0 ? 1 : -1;

  double D = (1 - _KFactor) * _Thickness;
  if (std::abs(std::abs(D) - _Thickness) < 2 * _Resolution) D = _Thickness - 2 * _Resolution;
  const double distances[2] = {_Thickness - D, D};

  QRVKBWJournalList journal1(topData->GetSoftwareConfiguration()),
      journal2(topData->GetSoftwareConfiguration());
  QRVTopData top1(topData->GetSoftwareConfiguration(), &journal1),
      top2(topData->GetSoftwareConfiguration(), &journal2);
  QRVTopData* tops[2] = {&top1, &top2};
  // The two offset lines serve only to measure the images of the profile's edges.
  QRVSmOwnedBody offsets[2];
  for (int i = 0; i < 2; ++i) {
    const HRESULT made = QRVProtect(
        [&] {
          QRVLaw* law = nullptr;
          std::unique_ptr<QRVDistanceTool> tool;
          if (_SheetMetalLevel >= PiecewiseLawLevel) {
            law = QRVSmFlangeDistanceLaw(_Factory.Get(), _Configuration.Get(), distances[i]);
            tool.reset(QRVCreateTopEuclidianDistanceTool(_Factory.Get(), topData, side, law));
          } else {
            law = _Factory->CreateConstantLaw(distances[i]);
            tool = std::make_unique<QRVEuclidianDistanceToolOld>(_Factory.Get(), _Configuration.Get(), side,
                                                                 law);
          }
          offsets[i] = OwnedOffset(_Factory, QRVSmFlangeParallel(_Factory.Get(), tops[i], _ProfileBody.Get(),
                                                                 support.Get(), tool.get(), law));
          return HRESULT(S_OK);
        },
        Source, __LINE__);
    if (FAILED(made)) QRVError::TakePendingError();
  }
  if (!offsets[0] || !offsets[1]) return E_FAIL;

  const QRVListPtrQRVCell edges = _ProfileBody->GetAllCells(1);
  const int n = edges.Size();
  if (n == 0) return E_FAIL;
  _SegmentKindCount = n;
  _SegmentKinds.reset(new int[n]);
  std::fill_n(_SegmentKinds.get(), n, LengthAtK);
  std::vector<QRVGeometry*> curves(n, nullptr);
  const bool longer = _SheetMetalLevel >= LongerImageLevel && _KFactor > 0.5;
  QRVMathPoint previous = _AttachPoint;
  for (int k = 1; k <= n; ++k) {
    QRVCell* edge = edges[_ProfileStartsAtFirstExtremity ? k : n - k + 1];
    const double l1 = ImageLength(journal1, edge), l2 = ImageLength(journal2, edge);
    double length = l1;
    if (longer ? l2 - 0.5 * _Resolution > l1 : l1 - 0.5 * _Resolution > l2) {
      _SegmentKinds[k - 1] = LengthAtOneMinusK;
      length = l2;
    }
    if (length == 0 && _KFactor == 0) length = _Resolution;
    const QRVMathPoint next = previous + length * _AttachTangent;
    if (_ProfileStartsAtFirstExtremity)
      curves[k - 1] = _Factory->CreateLine(previous, next);
    else
      curves[n - k] = _Factory->CreateLine(next, previous);
    previous = next;
  }
  for (QRVGeometry* curve : curves) lines.Append(curve);
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::PlaceFlatProfile(QRVTopData* topData, QRVIMapTransformation* attachMap,
                                                    QRVListPtrQRVGeometry& lines, int count) {
  std::vector<QRVCurve*> curves;
  for (QRVGeometry* line : lines) curves.push_back(static_cast<QRVCurve*>(line));
  const HRESULT wired = QRVProtect(
      [&] {
        std::unique_ptr<QRVWireOperator> wire(
            QRVCreateTopWire(_Factory.Get(), topData, count, curves.data(), nullptr, nullptr));
        wire->Run();
        _FlatProfileWire = QRVBody_var(wire->GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(wired)) QRVError::TakePendingError();
  for (QRVGeometry* line : lines)
    if (line) _Factory->Remove(line);
  lines.RemoveAll();
  if (!_FlatProfileWire) return E_FAIL;

  if (attachMap->IsKindOf(QRVMapRigidType)) {
    attachMap->SetInputBody(_FlatProfileWire.Get());
    attachMap->Run(topData, QRVMapTransformationMode(0), 10);
    _FlatProfileBody = QRVBody_var(attachMap->GetImage());
    return S_OK;
  }
  QRVMathTransformation motion;
  if (FindInducedRigidTransformation(topData, _AttachEdge.Get(), _FoldedSkin, _FlatSkin, _FoldedInputBody,
                                     _FlatInputBody, attachMap, motion, false) == E_FAIL)
    return E_FAIL;
  const HRESULT moved = QRVProtect(
      [&] {
        std::unique_ptr<QRVDynTransformation> move(
            QRVCreateDynTransformation(_Factory.Get(), topData, _FlatProfileWire.Get()));
        move->SetTransformation(motion);
        move->Run();
        _FlatProfileBody = QRVBody_var(move->GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(moved)) QRVError::TakePendingError();
  return S_OK;
}
