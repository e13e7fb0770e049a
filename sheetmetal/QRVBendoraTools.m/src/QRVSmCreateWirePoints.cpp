// The wires made from points: the section of the support by a plane through a point, the straight
// segment between two points in the parameters of one support face, and the spline between two points.
#include <algorithm>
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVTopMakers.h"
#include "QRVTopSplines.h"
#include "QRVVertex.h"

namespace {
constexpr const char* LineId = "QRVSmCreateWireLine";
constexpr const char* PLineId = "QRVSmCreateWirePLine";
constexpr const char* SplineId = "QRVSmCreateWireSpline";

}  // namespace

// --- line

QRVSmCreateWireLine::QRVSmCreateWireLine(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmCreateWirePointTangent(factory, topData) {
  SetOperatorId(LineId);
}

QRVSmCreateWireLine::QRVSmCreateWireLine(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* support,
                                         const QRVMathPoint& start, const QRVMathDirection& direction)
    : QRVSmCreateWirePointTangent(factory, topData, support, start, direction) {
  SetOperatorId(LineId);
}

void QRVSmCreateWireLine::SetStartTangent(const QRVMathVector& tangent) {
  _startTangent = QRVMathDirection(tangent);
}

// The plane holds the start tangent and the normal of the support there, so it cuts the sheet across.
HRESULT QRVSmCreateWireLine::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* support = GetSupport();
  if (!support || !factory) return E_FAIL;

  QRVSmBody sheet(support, GetSoftwareConfiguration());
  QRVFace* face = nullptr;
  QRVSurParam param;
  if (FAILED(sheet.GetCloserFace(_startPoint, face, param)) || !face) return E_FAIL;
  const QRVMathDirection normal = face->GetOwnNormal(param);
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(_startPoint, _startTangent, normal));
  if (!plane) return E_FAIL;

  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVFaceOperator> skinMaker(
      QRVCreateTopOldSkin(factory, &quiet, plane, support->GetBoundingBox()));
  skinMaker->Run();
  QRVBody* skin = skinMaker->GetResult();
  if (!skin) return E_FAIL;

  const HRESULT code =
      CreateIntersectionWithCheckNoSide(support, skin, QRVTopData(GetSoftwareConfiguration(), journal), wire);
  factory->Remove(skin);
  if (FAILED(code)) return code;
  return wire ? S_OK : E_FAIL;
}

// --- polyline

QRVSmCreateWirePLine::QRVSmCreateWirePLine(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmCreateWirePoint(factory, topData) {
  SetOperatorId(PLineId);
}

QRVSmCreateWirePLine::QRVSmCreateWirePLine(QRVGeoFactory* factory, const QRVTopData& topData,
                                           QRVBody* support, const QRVMathPoint& start,
                                           const QRVMathPoint& end)
    : QRVSmCreateWirePoint(factory, topData, support, start), _endPoint(end) {
  SetOperatorId(PLineId);
}

HRESULT QRVSmCreateWirePLine::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* support = GetSupport();
  if (!support || !factory) return E_FAIL;

  QRVSmBody sheet(support, GetSoftwareConfiguration());
  QRVFace *startFace = nullptr, *endFace = nullptr;
  QRVSurParam startParam, endParam;
  sheet.GetCloserFace(_startPoint, startFace, startParam);
  sheet.GetCloserFace(_endPoint, endFace, endParam);
  QRVSurface* surface = startFace ? startFace->GetSurface() : nullptr;
  if (!surface || startFace != endFace) return E_FAIL;

  QRVCurve* segment = factory->CreatePCurveLine(*surface, startParam, endParam);
  if (!segment) return E_FAIL;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVWireOperator> maker(QRVCreateTopWire(factory, &quiet, 1, &segment));
  maker->Run();
  wire = maker->GetResult();
  factory->Remove(segment);
  if (!wire) return E_FAIL;
  return InsertCreateOrderInJournal(journal, wire);
}

// --- spline

QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmCreateWirePointTangent(factory, topData) {
  SetOperatorId(SplineId);
}

QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, const QRVTopData& topData,
                                             QRVBody* support, const QRVMathPoint& start,
                                             const QRVMathVector& startTangent, const QRVMathPoint& end,
                                             const QRVMathVector& endTangent)
    : QRVSmCreateWirePointTangent(factory, topData, support, start, startTangent),
      _endPoint(end),
      _endTangent(endTangent) {
  SetOperatorId(SplineId);
}

QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, const QRVTopData& topData,
                                             QRVBody* support, const QRVMathPoint& start,
                                             const QRVMathVector& startTangent,
                                             const QRVMathVector& startConstraint,
                                             const int& startConstraintType, const QRVMathPoint& end,
                                             const QRVMathVector& endTangent,
                                             const QRVMathVector& endConstraint, const int& endConstraintType)
    : QRVSmCreateWirePointTangent(factory, topData, support, start, startTangent),
      _startConstraint(startConstraint),
      _startType(startConstraintType),
      _endPoint(end),
      _endTangent(endTangent),
      _endConstraint(endConstraint),
      _endType(endConstraintType) {
  SetOperatorId(SplineId);
}

HRESULT QRVSmCreateWireSpline::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  QRVBody *start = nullptr, *end = nullptr;
  CreateBodyVertex(_startPoint, start);
  CreateBodyVertex(_endPoint, end);

  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* const points[] = {start, end};
  const QRVMathVector tangents[] = {_startTangent, _endTangent};
  const QRVMathVector constraints[] = {_startConstraint, _endConstraint};
  const int types[] = {_startType, _endType};
  std::unique_ptr<QRVStableSplineOperator> spline;
  const HRESULT code = QRVProtect(
      [&] {
        spline.reset(
            QRVCreateTopStableSplineOperator(factory, &quiet, 2, points, tangents, constraints, types));
        if (GetSupport()) spline->SetSupport(GetSupport());
        spline->Run();
        wire = spline->GetResult();
        return S_OK;
      },
      QRV_HERE);
  spline.reset();
  if (wire) {
    QRVVertex* startVertex = static_cast<QRVVertex*>(start->GetAllCells(0)[1]);
    InsertOrderInJournal(journal, wire, startVertex, QRVKBWJournal::Creation, {});
  }
  factory->Remove(start);
  factory->Remove(end);
  if (FAILED(code)) return code;
  return wire ? S_OK : E_FAIL;
}
