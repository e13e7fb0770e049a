// The cut-out shape operator: its inputs, the choice of road and its replay record.
#include "QRVSmCutOutNewOperator.h"

#include <cmath>
#include <cstdint>

#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutRecord.h"
#include "QRVSmCutOutSteps.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmThickProfileOperator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr short RecordVersion = 1;
// ReadInputValues tests this number: the split tolerance is read from version 2, the thick profile
// fields from version 3. A new field in the record needs a higher version and a test of its own
// there, or older records are read out of step.
constexpr short StreamVersion = 3;
// From this level, counted from release 18, the extrusion is answered only for two offset limits.
constexpr short ExtrudeBodyForOffsetsLevel = 143;

}  // namespace

QRVSmCutOutNewOperator::QRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                               QRVBody* profile)
    : QRVSmCutOutNewOperator(factory, topData, skin, profile, StreamVersion) {}

QRVSmCutOutNewOperator::QRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                               QRVBody* profile, short streamVersion)
    : QRVSmCutOutRecordedOperator(factory, topData, RecordVersion, streamVersion),
      QRVSmCutOutLimitInputs(QrvLimUntil),
      _ProfileBody(profile),
      _SkinBody(skin) {
  // Without a configuration _Level stays -1 and _LevelFromR18 stays 0. The zero selects the older
  // rules: HasExplicitLimits is content with one offset limit, and so is GetExtrudeBody.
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
  SetLimitInputs(which, type, offset, cells, body, propagation);
}

void QRVSmCutOutNewOperator::SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset,
                                      QRVGeometry* geometry, QRVBody* body,
                                      QRVTopPropagationType propagation) {
  SetLimitInputs(which, type, offset, geometry, body, propagation);
}

// The support is kept as a plain pointer. It is recorded only for a sketch, but the thick profile
// operator receives it whatever isSketch says.
void QRVSmCutOutNewOperator::SetProfileData(bool isSketch, QRVSurface* support) {
  _ProfileIsSketch = isSketch;
  _SketchSupport = support;
}

// The sign is dropped: -0.02 is stored as 0.02.
void QRVSmCutOutNewOperator::SetSplitTolerance(double tolerance) { _SplitTolerance = std::abs(tolerance); }

void QRVSmCutOutNewOperator::SetThickProfileData(bool thick, bool middle, double thickness1,
                                                 double thickness2) {
  _ThickProfile = thick;
  _MiddleProfile = middle;
  _Thickness1 = thickness1;
  _Thickness2 = thickness2;
}

void QRVSmCutOutNewOperator::GetSideReference(QRVMathPoint& point, QRVMathDirection& direction) const {
  point = _SideReferencePoint;
  direction = _SideReferenceDirection;
}

// From level 143 the extrusion is given only when both limits are offsets from the profile; before, when
// at least one of them is.
QRVBody* QRVSmCutOutNewOperator::GetExtrudeBody() const {
  // With a start offset and an end limit of another type, level 142 still gives the extrusion and
  // level 143 gives null. With two offsets both levels give it.
  const bool bothOffsets =
      _StartLimitType == QrvLimOffsetFromProfile && _EndLimitType == QrvLimOffsetFromProfile;
  const bool anOffset =
      _StartLimitType == QrvLimOffsetFromProfile || _EndLimitType == QrvLimOffsetFromProfile;
  if (_LevelFromR18 < ExtrudeBodyForOffsetsLevel) return anOffset ? _ExtrudeBody : nullptr;
  return bothOffsets ? _ExtrudeBody : nullptr;
}

// The operator belongs to the caller, which is why CreateThickProfileBody puts it in a unique_ptr
// at once. An override has to return one that can be deleted in the same way.
HRESULT QRVSmCutOutNewOperator::GetThickProfileOperator(QRVSmThickProfileOperator*& op, QRVTopData* topData) {
  op = nullptr;
  if (!_Factory || !_SkinBody || !_ProfileBody || !topData) return E_FAIL;
  op = QRVSmCreateThickProfileOperator(_Factory, topData, _SkinBody, _ProfileBody);
  return op ? S_OK : E_FAIL;
}

HRESULT QRVSmCutOutNewOperator::CreateThickProfileBody(QRVBody*& body, bool flag) {
  // A missing input is answered with S_OK and leaves body as it was, so a caller must start from a
  // null body and test it, as ThickenProfile does.
  if (!_ProfileBody || !_SkinBody || !_Factory) return S_OK;
  body = nullptr;
  // The thick profile operator reports into a journal of its own, which is handed over only when
  // there is a body. The reports of a failed attempt go away with the local journal.
  auto local = QRVSmCutOut::NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  HRESULT code = E_FAIL;
  QRVBody* thick = nullptr;
  std::unique_ptr<QRVSmThickProfileOperator> op;
  QRVSmCutOut::Guarded([&] {
    QRVSmThickProfileOperator* made = nullptr;
    // The returned code is not needed: a null operator ends the block, and code is still E_FAIL.
    GetThickProfileOperator(made, &topData);
    op.reset(made);
    if (!op) return;
    const bool inContext = _InContextType == 1;
    op->SetThickProfileData(flag, inContext, _MiddleProfile, _Thickness1, _Thickness2);
    op->SetSketchPlaneSurface(_SketchSupport);
    op->Run();
    code = op->GetLastError();
    thick = op->GetResult();
  });
  // The operator was made on topData, which points at the local journal, so it is deleted before
  // that journal is handed over.
  op.reset();
  // The body decides: when there is one the answer is S_OK, whatever the operator's last error
  // was.
  if (thick) {
    body = thick;
    QRVSmCutOut::HandOver(GetJournal(), std::move(local));
    code = S_OK;
  }
  return code;
}

// The offsets are compared with 0.0 exactly. Two offsets of 0 lay the profile down on the skin,
// while 0 and 0.001 send it to the extrusion, unless the in-context type is 1.
bool QRVSmCutOutNewOperator::IsPosed() const {
  const bool offsetsOfZero = _StartLimitType == QrvLimOffsetFromProfile &&
                             _EndLimitType == QrvLimOffsetFromProfile && _StartOffset == 0.0 &&
                             _EndOffset == 0.0;
  return offsetsOfZero || _InContextType == 1;
}

bool QRVSmCutOutNewOperator::HasExplicitLimits() const {
  const bool anOffset =
      _StartLimitType == QrvLimOffsetFromProfile || _EndLimitType == QrvLimOffsetFromProfile;
  const bool bothOffsets =
      _StartLimitType == QrvLimOffsetFromProfile && _EndLimitType == QrvLimOffsetFromProfile;
  // The looser rule holds at level 0 only, whereas GetExtrudeBody keeps its own up to 142. At
  // level 50 with a single offset limit this answers false, though GetExtrudeBody still gives the
  // body.
  return (anOffset && _LevelFromR18 == 0) || bothOffsets;
}

QRVSmCutOut::Workshop QRVSmCutOutNewOperator::Steps() const {
  // The workshop borrows the journal as a plain pointer. Ask for a new one after _Journal has been
  // replaced, since an older workshop still points at the previous journal.
  return {GetFactory(), _Config, _Journal.get()};
}

short QRVSmCutOutNewOperator::CutOutModificationLevel(int which) const {
  if (!_Config) return 0;
  // Any value of which other than 1 reads the second modification. Without a configuration the
  // level is 0.
  return _Config->GetModificationLevel(which == 1 ? QRVSmModifCutOut1 : QRVSmModifCutOut2);
}

// An open wire ends the scan, which runs from the last domain; an isolated point before it fails the run.
HRESULT QRVSmCutOutNewOperator::ScanProfile() {
  // Positions count from 1. With the domains point, open wire, closed wire, position 3 is passed
  // over, position 2 clears the flag and ends the scan, and the point is not looked at. With open
  // wire, point, the point comes first and fails the run.
  for (int position = _ProfileBody->GetDomainCount(); position >= 1; --position) {
    QRVDomain* domain = _ProfileBody->GetDomain(position);
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      if (wire->IsClosed()) continue;
      _ClosedProfile = false;
      return S_OK;
    }
    if (dynamic_cast<QRVVertexDomain*>(domain)) return Failure("QRVSmCutOutError_ERR_0470", __LINE__);
  }
  return S_OK;
}

HRESULT QRVSmCutOutNewOperator::ThickenProfile() {
  // Only an open profile can take a thickness. The flag tested here is the one that ScanProfile
  // leaves, so the scan has to come first.
  if (_ClosedProfile) return Failure("QRVSmCutOutError_ERR_0540", __LINE__);
  QRVBody* thick = nullptr;
  const HRESULT made = CreateThickProfileBody(thick, false);
  if (FAILED(made)) {
    // The code still names its error for the caller once it has been looked at.
    if (QRVError::QRVGetLastError(made)) return made;
    return Failure("QRVSmCutOutError_ERR_0550", __LINE__);
  }
  // A success code does not prove that there is a body: CreateThickProfileBody also passes on a
  // success code from an operator that ended without a result.
  if (!thick) return Failure("QRVSmCutOutError_ERR_0550", __LINE__);
  // From here on the thickened body stands in for the profile that was given, and the run goes on
  // as for a closed profile. An open sketch with a thickness therefore takes the closed roads of
  // ComputeShape.
  _ProfileBody = thick;
  _ClosedProfile = true;
  return S_OK;
}

HRESULT QRVSmCutOutNewOperator::ComputeShape() {
  // The split context has a road of its own, taken before the profile is scanned or thickened, so
  // _ClosedProfile still has its earlier value there.
  if (_SplitContext) return ComputeShapeForSplit();
  if (const HRESULT scanned = ScanProfile(); FAILED(scanned)) return scanned;
  if (_ThickProfile)
    if (const HRESULT thick = ThickenProfile(); FAILED(thick)) return thick;

  const bool posed = IsPosed();
  // This must follow the thickening, which can turn _ClosedProfile back to true. A closed profile
  // that is not a sketch takes the last line, together with the open ones, and has no contour
  // management.
  if (_ProfileIsSketch && _ClosedProfile) {
    const HRESULT shape =
        posed ? PoseClosedProfileInSketchOnShell() : FillExtrudeExtractProfileAndIntersectToComputeShape();
    return FAILED(shape) ? shape : MultiContoursManagement();
  }
  return posed ? PoseOpenProfileOrPWYCurveOnShell() : ExtrudeProfileAndIntersectToComputeShape();
}

int QRVSmCutOutNewOperator::RunOperator() {
  // A missing body answers 1 before any diagnosis is set, so there may be no error code to read
  // for this failure.
  if (!_ProfileBody || !_SkinBody) return 1;
  _DebugBodies = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("CutOutNewOperatorNKBW"), 1, 0);
  const HRESULT code = ComputeShape();
  SetDiagnosis(code);
  // Only a negative code is a failure; a positive one is stored as the diagnosis but still answers
  // 0.
  return code < 0 ? 1 : 0;
}

void QRVSmCutOutNewOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_ProfileBody) AddInputObject(_ProfileBody, Referred);
  if (_SkinBody) AddInputObject(_SkinBody, Referred);
  if (_ProfileIsSketch && _SketchSupport) AddInputObject(_SketchSupport, Referred);
  if (_SecondExtractSkin) AddInputObject(_SecondExtractSkin, Referred);
}

// Every field is written, an absent body as the tag 0, so that the reader, which reads them all, stays in
// step.
void QRVSmCutOutNewOperator::WriteInputValues(QRVKBWStream& stream) {
  // ReadInputValues starts with the boolean that follows, so the version must already have been
  // taken from the stream when it is called.
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteBoolean(_ProfileIsSketch);
  stream.WriteULong(GetGeometryTag(_ProfileBody));
  stream.WriteULong(GetGeometryTag(_SkinBody));
  // The support has a tag only for a sketch. The reader makes the same test, which is why the
  // sketch flag is written ahead of it.
  if (_ProfileIsSketch) stream.WriteULong(GetGeometryTag(_SketchSupport));
  QRVWriteVector(stream, _Direction);
  stream.WriteUShort(static_cast<std::uint16_t>(_InContextType));
  stream.WriteUShort(_SplitContext ? 1 : 0);
  stream.WriteDouble(_SplitTolerance);
  WriteLimitFields(stream);
  stream.WriteULong(GetGeometryTag(_SecondExtractSkin));
  WriteThickProfileFields(stream);
}

// Both limit types, both offsets, both propagations.
void QRVSmCutOutNewOperator::WriteLimitFields(QRVKBWStream& stream) const {
  using QRVSmCutOut::StoredPropagation;
  stream.WriteUShort(static_cast<std::uint16_t>(_StartLimitType));
  stream.WriteUShort(static_cast<std::uint16_t>(_EndLimitType));
  stream.WriteDouble(_StartOffset);
  stream.WriteDouble(_EndOffset);
  stream.WriteUShort(StoredPropagation(_StartPropagationType));
  stream.WriteUShort(StoredPropagation(_EndPropagationType));
}

// The order is that of WriteLimitFields: both types, both offsets, both propagations, not one
// limit after the other. Change the two methods together.
void QRVSmCutOutNewOperator::ReadLimitFields(QRVKBWStream& stream) {
  using namespace QRVSmCutOut;
  std::uint16_t value = 0;
  stream.ReadUShort(value);
  ReadLimitType(value, _StartLimitType);
  stream.ReadUShort(value);
  ReadLimitType(value, _EndLimitType);
  stream.ReadDouble(_StartOffset);
  stream.ReadDouble(_EndOffset);
  stream.ReadUShort(value);
  ReadPropagation(value, _StartPropagationType);
  stream.ReadUShort(value);
  ReadPropagation(value, _EndPropagationType);
}

void QRVSmCutOutNewOperator::WriteThickProfileFields(QRVKBWStream& stream) const {
  stream.WriteBoolean(_ThickProfile);
  stream.WriteBoolean(_MiddleProfile);
  stream.WriteDouble(_Thickness1);
  stream.WriteDouble(_Thickness2);
}

void QRVSmCutOutNewOperator::ReadThickProfileFields(QRVKBWStream& stream) {
  stream.ReadBoolean(_ThickProfile);
  stream.ReadBoolean(_MiddleProfile);
  stream.ReadDouble(_Thickness1);
  stream.ReadDouble(_Thickness2);
}

void QRVSmCutOutNewOperator::ReadInputValues(QRVKBWStream& stream, short streamVersion,
                                             const QRVListPtrQRVGeometry&, const QRVListPtrQRVGeometry&) {
  using namespace QRVSmCutOut;
  const auto body = [&] { return ReadTagged<QRVBody>(stream, _Factory, _RecordRefused); };

  bool isSketch = false;
  stream.ReadBoolean(isSketch);
  _ProfileIsSketch = isSketch;
  _ProfileBody = body();
  _SkinBody = body();
  if (_ProfileIsSketch) _SketchSupport = ReadTagged<QRVSurface>(stream, _Factory, _RecordRefused);
  QRVMathVector direction(1, 0, 0);
  QRVReadVector(stream, direction);
  _Direction = Unitised(direction);
  std::uint16_t value = 0;
  stream.ReadUShort(value);
  // Any value other than 0 is read back as 1, the value that IsPosed tests for.
  _InContextType = value != 0 ? 1 : 0;
  stream.ReadUShort(value);
  _SplitContext = value != 0;
  // A record of version 2 has this tolerance but no thick profile fields, and one of version 1 has
  // neither. What is not read keeps the value it had, by default 0 and not thick.
  if (streamVersion >= 2) stream.ReadDouble(_SplitTolerance);
  ReadLimitFields(stream);
  _SecondExtractSkin = body();
  if (streamVersion >= 3) ReadThickProfileFields(stream);
}

QRVSmCutOutNewOperator* QRVSmCreateCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVBody* skin, QRVBody* profile) {
  return new QRVSmCutOutNewOperator(factory, topData, skin, profile);
}

QRVSmCutOutNewOperator* QRVCreateQRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  QRVTopData local;
  if (topData) local = *topData;
  // Skin and profile are null here, and RunOperator answers 1 for as long as either of them is.
  return new QRVSmCutOutNewOperator(factory, &local, nullptr, nullptr);
}

QRVSmCutOutNewOperator* QRVLoadQRVSmCutOutNewOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmCutOut::LoadRecord<QRVSmCutOutNewOperator>(stream, version, RecordVersion);
}
