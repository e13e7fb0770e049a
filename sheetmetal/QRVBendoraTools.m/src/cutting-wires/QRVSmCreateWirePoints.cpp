// The wires made from points: the section of the support by a plane through a point, the straight
// segment between two points in the parameters of one support face, and the spline between two points.
#include <algorithm>
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMathStreaming.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVTopMakers.h"
#include "QRVTopSplines.h"
#include "QRVVertex.h"

namespace {
// These ids are used twice, by the loaders as an argument of Load and by the constructors through
// SetOperatorId, so one constant keeps both sides on the same string.
constexpr const char* LineId = "QRVSmCreateWireLine";
constexpr const char* PLineId = "QRVSmCreateWirePLine";
constexpr const char* SplineId = "QRVSmCreateWireSpline";

void DumpPoint(QRVKBWOutput& output, const char* label, const QRVMathPoint& point) {
  output << label << point.GetX() << " " << point.GetY() << " " << point.GetZ() << "\n";
}
void DumpVector(QRVKBWOutput& output, const char* label, const QRVMathVector& vector) {
  output << label << vector.GetX() << " " << vector.GetY() << " " << vector.GetZ() << "\n";
}
}  // namespace

// --- replay and dumps: the support, then the values of each level in order

void QRVSmCreateWirePoint::WriteInputValues(QRVKBWStream& stream) {
  // The base values go first and the point follows. The shown code puts no tag between them, so
  // the reader has to take them in exactly this order.
  QRVSmCreateWire::WriteInputValues(stream);
  QRVWritePoint(stream, _startPoint);
}
// Mirrors the writer step by step. The version goes on to the base level; the point itself is read
// the same way for every version.
void QRVSmCreateWirePoint::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWire::ReadInputValues(stream, version);
  QRVReadPoint(stream, _startPoint);
}
void QRVSmCreateWirePoint::Dump(QRVKBWOutput& output) {
  QRVSmCreateWire::Dump(output);
  DumpPoint(output, "Start Point : ", _startPoint);
}

// Each level appends its own value to that of its parent, so the record holds base values, start
// point, start tangent. A value inserted at a lower level shifts everything after it.
void QRVSmCreateWirePointTangent::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWirePoint::WriteInputValues(stream);
  QRVWriteVector(stream, _startTangent);
}
// The tangent is stored as read and does not pass through a setter.
void QRVSmCreateWirePointTangent::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWirePoint::ReadInputValues(stream, version);
  QRVReadVector(stream, _startTangent);
}
void QRVSmCreateWirePointTangent::Dump(QRVKBWOutput& output) {
  QRVSmCreateWirePoint::Dump(output);
  DumpVector(output, "Start Tangent : ", _startTangent);
}

// Extends the point level directly, with no tangent in between: base values, start point, end
// point.
void QRVSmCreateWirePLine::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWirePoint::WriteInputValues(stream);
  QRVWritePoint(stream, _endPoint);
}
void QRVSmCreateWirePLine::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWirePoint::ReadInputValues(stream, version);
  QRVReadPoint(stream, _endPoint);
}
void QRVSmCreateWirePLine::Dump(QRVKBWOutput& output) {
  QRVSmCreateWirePoint::Dump(output);
  DumpPoint(output, "End Point : ", _endPoint);
}

// Calls the root writer and not the point and tangent levels, because the start point and start
// tangent are written here; going through those levels as well would put them in the record twice.
// The four start values come first, then the four end values in the same order.
void QRVSmCreateWireSpline::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWire::WriteInputValues(stream);
  QRVWritePoint(stream, _startPoint);
  QRVWriteVector(stream, _startTangent);
  QRVWriteVector(stream, _startConstraint);
  stream.WriteLong(_startType);
  QRVWritePoint(stream, _endPoint);
  QRVWriteVector(stream, _endTangent);
  QRVWriteVector(stream, _endConstraint);
  stream.WriteLong(_endType);
}
// Reads the eight values in the writer's order, again starting from the root level. The two
// constraint types replace those set at construction.
void QRVSmCreateWireSpline::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWire::ReadInputValues(stream, version);
  QRVReadPoint(stream, _startPoint);
  QRVReadVector(stream, _startTangent);
  QRVReadVector(stream, _startConstraint);
  stream.ReadLong(_startType);
  QRVReadPoint(stream, _endPoint);
  QRVReadVector(stream, _endTangent);
  QRVReadVector(stream, _endConstraint);
  stream.ReadLong(_endType);
}
// Unlike the two stream methods, this goes through the parent level, which prints the start point
// and start tangent. Only the remaining six values are printed here.
void QRVSmCreateWireSpline::Dump(QRVKBWOutput& output) {
  QRVSmCreateWirePointTangent::Dump(output);
  DumpVector(output, "Start Curve Constraint : ", _startConstraint);
  output << "Start Curve Constraint Type : " << _startType << "\n";
  DumpPoint(output, "End Point : ", _endPoint);
  DumpVector(output, "End Tangent : ", _endTangent);
  DumpVector(output, "End Curve Constraint : ", _endConstraint);
  output << "End Curve Constraint Type : " << _endType << "\n";
}

// --- loaders: the line and the polyline are rebuilt from their base and named here; the spline's plain
// constructor names it and gives the default constraint types, which the record then overwrites.

extern "C" QRV_EXPORT QRVSmCreateWireLine* QRVLoadQRVSmCreateWireLine(QRVKBWStream& stream, void*,
                                                                      short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWireLine>(
      stream, version, LineId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new QRVSmCreateWireLine(factory, topData); });
}

// With extern "C" the exported name is not mangled, so it can be looked up by its plain text. The
// unnamed pointer argument is ignored.
extern "C" QRV_EXPORT QRVSmCreateWirePLine* QRVLoadQRVSmCreateWirePLine(QRVKBWStream& stream, void*,
                                                                        short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWirePLine>(
      stream, version, PLineId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new QRVSmCreateWirePLine(factory, topData); });
}

extern "C" QRV_EXPORT QRVSmCreateWireSpline* QRVLoadQRVSmCreateWireSpline(QRVKBWStream& stream, void*,
                                                                          short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWireSpline>(
      stream, version, SplineId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCreateWireSpline(factory, topData);
      });
}

// --- line

QRVSmCreateWireLine::QRVSmCreateWireLine(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCreateWirePointTangent(factory, topData) {
  SetOperatorId(LineId);
}

QRVSmCreateWireLine::QRVSmCreateWireLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                         const QRVMathPoint& start, const QRVMathDirection& direction)
    : QRVSmCreateWirePointTangent(factory, topData, support, start, direction) {
  SetOperatorId(LineId);
}

// The vector is turned into a direction first, so the setter stores the same kind of value as the
// constructor, which takes a direction.
void QRVSmCreateWireLine::SetStartTangent(const QRVMathVector& tangent) {
  _startTangent = QRVMathDirection(tangent);
}

// The plane holds the start tangent and the normal of the support there, so it cuts the sheet across.
HRESULT QRVSmCreateWireLine::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  // Cleared before any test, so each early return leaves the caller with a null wire.
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* support = GetSupport();
  if (!support || !factory) return E_FAIL;

  QRVSmBody sheet(support, GetSoftwareConfiguration());
  QRVFace* face = nullptr;
  QRVSurParam param;
  // The face found for the start point also yields the parameters at which its normal is taken
  // below; without a face there is no normal and no plane.
  if (FAILED(sheet.GetCloserFace(_startPoint, face, param)) || !face) return E_FAIL;
  const QRVMathDirection normal = face->GetOwnNormal(param);
  // For a start at (0,0,0), tangent (1,0,0) and normal (0,0,1), the plane is y = 0, which cuts a
  // flat sheet at z = 0 along the x axis. Reversing the tangent gives the same set of points.
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(_startPoint, _startTangent, normal));
  if (!plane) return E_FAIL;

  // Has no journal, so the helper skin, which is removed again below, does not appear in the
  // caller's journal.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVFaceOperator> skinMaker(
      QRVCreateTopOldSkin(factory, &quiet, plane, support->GetBoundingBox()));
  skinMaker->Run();
  QRVBody* skin = skinMaker->GetResult();
  if (!skin) return E_FAIL;

  // Here the caller's journal is passed in, since this step makes the wire that is returned.
  const HRESULT code =
      CreateIntersectionWithCheckNoSide(support, skin, QRVTopData(GetSoftwareConfiguration(), journal), wire);
  // Comes before the test of the code, so the skin is removed after a failed intersection too.
  factory->Remove(skin);
  if (FAILED(code)) return code;
  // A success code with a null wire is reported as a failure, so S_OK means that there is a wire.
  return wire ? S_OK : E_FAIL;
}

// --- polyline

QRVSmCreateWirePLine::QRVSmCreateWirePLine(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCreateWirePoint(factory, topData) {
  SetOperatorId(PLineId);
}

QRVSmCreateWirePLine::QRVSmCreateWirePLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                           const QRVMathPoint& start, const QRVMathPoint& end)
    : QRVSmCreateWirePoint(factory, topData, support, start), _endPoint(end) {
  SetOperatorId(PLineId);
}

HRESULT QRVSmCreateWirePLine::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* support = GetSupport();
  if (!support || !factory) return E_FAIL;

  QRVSmBody sheet(support, GetSoftwareConfiguration());
  // Both start as null because the test below relies on the pointers and not on the codes of the
  // two searches.
  QRVFace *startFace = nullptr, *endFace = nullptr;
  QRVSurParam startParam, endParam;
  sheet.GetCloserFace(_startPoint, startFace, startParam);
  sheet.GetCloserFace(_endPoint, endFace, endParam);
  QRVSurface* surface = startFace ? startFace->GetSurface() : nullptr;
  // The segment is drawn in the parameters of one surface, so both points must fall on the same
  // face. A start on face A and an end on face B give E_FAIL, even when both faces lie on the same
  // surface.
  if (!surface || startFace != endFace) return E_FAIL;

  // Straight in parameters, not necessarily in space: from (0,0) to (2,1) the middle is at
  // (1,0.5), and on a cylinder such a line can be a helix.
  QRVCurve* segment = factory->CreatePCurveLine(*surface, startParam, endParam);
  if (!segment) return E_FAIL;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  // The qualified name is needed because this class's own CreateWire hides the inherited one. The
  // single curve is passed as an array of one.
  const HRESULT code = QRVSmInternalTopoOperator::CreateWire(1, &segment, 0, quiet, &wire);
  factory->Remove(segment);
  // A failure code is passed on unchanged; success without a wire becomes E_FAIL.
  if (FAILED(code) || !wire) return FAILED(code) ? code : E_FAIL;
  // The wire was built without a journal, so its creation is recorded here, and the result of that
  // step is the result of the method.
  return InsertCreateOrderInJournal(journal, wire);
}

// --- spline

QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCreateWirePointTangent(factory, topData) {
  SetOperatorId(SplineId);
}

// The constraint vectors and types are not set here and keep their initial values from the class.
QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                             const QRVMathPoint& start, const QRVMathVector& startTangent,
                                             const QRVMathPoint& end, const QRVMathVector& endTangent)
    : QRVSmCreateWirePointTangent(factory, topData, support, start, startTangent),
      _endPoint(end),
      _endTangent(endTangent) {
  SetOperatorId(SplineId);
}

QRVSmCreateWireSpline::QRVSmCreateWireSpline(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                             const QRVMathPoint& start, const QRVMathVector& startTangent,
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
  // Only the factory is required; a missing support is allowed, unlike for the line and the
  // polyline.
  if (!factory) return E_FAIL;
  QRVBody *start = nullptr, *end = nullptr;
  // The spline operator takes its points as bodies, so each one gets a temporary vertex body,
  // removed at the end.
  CreateBodyVertex(_startPoint, start);
  CreateBodyVertex(_endPoint, end);

  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  // The four arrays run in parallel, with index 0 for the start and 1 for the end; their length is
  // the 2 passed to the operator.
  QRVBody* const points[] = {start, end};
  const QRVMathVector tangents[] = {_startTangent, _endTangent};
  const QRVMathVector constraints[] = {_startConstraint, _endConstraint};
  const int types[] = {_startType, _endType};
  // Declared outside the protected block so that it can be destroyed explicitly further down.
  std::unique_ptr<QRVStableSplineOperator> spline;
  const HRESULT code = QRVProtect(
      [&] {
        spline.reset(
            QRVCreateTopStableSplineOperator(factory, &quiet, 2, points, tangents, constraints, types));
        if (GetSupport()) spline->SetSupport(GetSupport());
        spline->Run();
        // Set only after Run has returned: if Run throws, wire is still null and the journal step
        // is skipped.
        wire = spline->GetResult();
        return S_OK;
      },
      QRV_HERE);
  // The operator was given the two vertex bodies, so it is destroyed before they are removed.
  spline.reset();
  if (wire) {
    // The journal entry needs the start vertex, so this must happen while the start body still
    // exists.
    QRVVertex* startVertex = static_cast<QRVVertex*>(start->GetAllCells(0)[1]);
    InsertOrderInJournal(journal, wire, startVertex, QRVKBWJournal::Creation, {});
  }
  // Both bodies are removed before the code is tested, so a failed spline does not leave them in
  // the factory.
  factory->Remove(start);
  factory->Remove(end);
  if (FAILED(code)) return code;
  return wire ? S_OK : E_FAIL;
}
