// The cut-out shape operator: its inputs, the choice of road and its replay record.
#include "QRVSmCutOutNewOperator.h"

#include <cmath>

#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmStreamFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr short RecordVersion = 1;
constexpr short StreamVersion = 3;
constexpr short ReplayLevel = 1;

// The base copies the top data; without one it gets none.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  static QRVTopData none;
  return topData ? *topData : none;
}

}  // namespace

QRVSmCutOutNewOperator::QRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                               QRVBody* profile)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _Factory(factory),
      _Config(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _ProfileBody(profile),
      _SkinBody(skin) {
  if (_Config) {
    const QRVZLPSoftwareConfiguration levels(_Config);
    _Level = levels.GetLevel();
    _LevelFromR18 = levels.GetLevelFrom(QRVZLPSoftwareModificationR18());
  }
  SetOperatorId("QRVSmCutOutNewOperator");
  if (_Factory) _Resolution = GetResolution();
}

QRVSmCutOutNewOperator::~QRVSmCutOutNewOperator() = default;

void QRVSmCutOutNewOperator::SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset,
                                      const QRVListPtrQRVCell& cells, QRVBody* body,
                                      QRVTopPropagationType propagation) {
  if (which == QrvStartLimit) {
    _StartLimitType = type, _StartOffset = offset, _StartLimitCells = cells, _StartLimitBody = body;
    _StartPropagationType = propagation;
  } else if (which == QrvEndLimit) {
    _EndLimitType = type, _EndOffset = offset, _EndLimitCells = cells, _EndLimitBody = body;
    _EndPropagationType = propagation;
  }
}

void QRVSmCutOutNewOperator::SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset,
                                      QRVGeometry* geometry, QRVBody* body,
                                      QRVTopPropagationType propagation) {
  if (which == QrvStartLimit) {
    _StartLimitType = type, _StartOffset = offset, _StartLimitGeometry = geometry, _StartLimitBody = body;
    _StartPropagationType = propagation;
  } else if (which == QrvEndLimit) {
    _EndLimitType = type, _EndOffset = offset, _EndLimitGeometry = geometry, _EndLimitBody = body;
    _EndPropagationType = propagation;
  }
}

void QRVSmCutOutNewOperator::SetProfileData(bool isSketch, QRVSurface* support) {
  _ProfileIsSketch = isSketch;
  _SketchSupport = support;
}

void QRVSmCutOutNewOperator::SetSplitTolerance(double tolerance) { _SplitTolerance = std::abs(tolerance); }

void QRVSmCutOutNewOperator::SetThickProfileData(bool thick, bool middle, double thickness1,
                                                 double thickness2) {
  _ThickProfile = thick;
  _MiddleProfile = middle;
  _Thickness1 = thickness1;
  _Thickness2 = thickness2;
}

void QRVSmCutOutNewOperator::SetDiagnosis(HRESULT code) {
  if (_LastError >= 0) _LastError = code;
}

void QRVSmCutOutNewOperator::GetSideReference(QRVMathPoint& point, QRVMathDirection& direction) const {
  point = _SideReferencePoint;
  direction = _SideReferenceDirection;
}

QRVBody* QRVSmCutOutNewOperator::GetExtrudeBody() const { return _ExtrudeBody; }

HRESULT QRVSmCutOutNewOperator::GetThickProfileOperator(QRVSmThickProfileOperator*& op, QRVTopData*) {
  op = nullptr;
  return QRV_NOT_YET("the thick profile operator");
}

HRESULT QRVSmCutOutNewOperator::CreateThickProfileBody(QRVBody*& body, bool) {
  body = nullptr;
  return QRV_NOT_YET("the thick profile operator");
}

void QRVSmCutOutNewOperator::InitializeVersionVariables(short& level, short& version) const {
  level = ReplayLevel;
  version = StreamVersion;
}

HRESULT QRVSmCutOutNewOperator::Failure(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, __FILE__, line));
  const HRESULT code = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
  SetDiagnosis(code);
  return code;
}

bool QRVSmCutOutNewOperator::IsPosed() const {
  const bool offsetsOfZero = _StartLimitType == QrvLimOffsetFromProfile &&
                             _EndLimitType == QrvLimOffsetFromProfile && _StartOffset == 0.0 &&
                             _EndOffset == 0.0;
  return offsetsOfZero || _InContextType == 1;
}

int QRVSmCutOutNewOperator::RunOperator() {
  if (!_ProfileBody || !_SkinBody) return 1;
  _DebugBodies = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("CutOutNewOperatorNKBW"), 1, 0);
  SetDiagnosis(QRV_NOT_YET("the cut-out shape"));
  return 1;
}

void QRVSmCutOutNewOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_ProfileBody) AddInputObject(_ProfileBody, Referred);
  if (_SkinBody) AddInputObject(_SkinBody, Referred);
  if (_ProfileIsSketch && _SketchSupport) AddInputObject(_SketchSupport, Referred);
  if (_SecondExtractSkin) AddInputObject(_SecondExtractSkin, Referred);
}

QRVExtKBWReplay* QRVSmCutOutNewOperator::IsRecordable(short& level, short& version) {
  InitializeVersionVariables(level, version);
  return new QRVSmStreamFactory(1);
}

void QRVSmCutOutNewOperator::Dump(QRVKBWOutput& output) { QRVTopOperator::Dump(output); }

void QRVSmCutOutNewOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  WriteInputValues(stream);
  stream.CloseWriteStreamHeader(position, version);
}

void QRVSmCutOutNewOperator::WriteInputValues(QRVKBWStream& stream) {
  stream.WriteShort(RecordVersion, "iVersion");
}

void QRVSmCutOutNewOperator::ReadInput(QRVKBWStream& stream, short streamVersion,
                                       const QRVListPtrQRVGeometry& consumed,
                                       const QRVListPtrQRVGeometry& referred) {
  ReadInputValues(stream, streamVersion, consumed, referred);
}

void QRVSmCutOutNewOperator::ReadInputValues(QRVKBWStream&, short, const QRVListPtrQRVGeometry&,
                                             const QRVListPtrQRVGeometry&) {}

QRVSmCutOutNewOperator* QRVSmCreateCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVBody* skin, QRVBody* profile) {
  return new QRVSmCutOutNewOperator(factory, topData, skin, profile);
}

QRVSmCutOutNewOperator* QRVCreateQRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  QRVTopData local;
  if (topData) local = *topData;
  return new QRVSmCutOutNewOperator(factory, &local, nullptr, nullptr);
}

QRVSmCutOutNewOperator* QRVLoadQRVSmCutOutNewOperator(QRVKBWStream&, void*, short) { return nullptr; }
