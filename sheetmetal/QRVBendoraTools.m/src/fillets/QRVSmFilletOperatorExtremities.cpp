// How a fillet ends: the extremities of the operator, the process-wide extremity operator that builds the
// ending shells, and the limit options of the ribbons.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVEnv.h"
#include "QRVICkeParm.h"
#include "QRVSmExtremity.h"
#include "QRVSmExtremityOperator.h"
#include "QRVSmFilletOperator.h"

namespace {

// Shared by every fillet operator of the process; the destruction of any of them ends it.
std::unique_ptr<QRVSmExtremityOperator> extremityOperator;

// The sentinel lies outside the 0 and 1 that the two cached answers below can take, so a cached
// "no" is never mistaken for a value that was not looked up yet.
constexpr int notRead = -99;
constexpr char badValueKey[] = "QRVBendoraInternalError_ERR_0150";

// Used while a record is loaded. It does not return, so callers go on below the call as if the
// value had passed their check.
[[noreturn]] void RefuseValue(const char* field, const std::string& value) {
  QRVHandle<QRVBendoraInternalError> error =
      QRVMake<QRVBendoraInternalError>(badValueKey, QRVBendoraInternalError::ClassName());
  // The message takes the offending value first and the field name second, the reverse of this
  // function's own parameters.
  error->SetNLSDiagnosticParams({QRVUnicodeString(value.c_str()), QRVUnicodeString(field)});
  error->QRVBendoraInternalError::Throw(QRV_HERE);
}
// Both answers are kept for the whole process: once read, a later change of the environment
// variable has no effect.
int maxNotchMode = notRead;
int preserveExtremities = notRead;
constexpr short preserveExtremitiesLevel = 389;

bool IsDefined(const char* variable) { return QRVGetEnvValue(variable) == 0; }

// The kind flag and the dynamic type must both agree. A null extremity gives null, so callers need
// no test of their own before asking.
const QRVSmMinRootExtremity* AsMin(const QRVSmExtremity* extremity) {
  return extremity && extremity->IsMin() ? dynamic_cast<const QRVSmMinRootExtremity*>(extremity) : nullptr;
}
const QRVSmMaxRootExtremity* AsMax(const QRVSmExtremity* extremity) {
  return extremity && extremity->IsMax() ? dynamic_cast<const QRVSmMaxRootExtremity*>(extremity) : nullptr;
}

// The replay record codes a mode as 1 trim, 2 no trim, 3 trace; 0 for anything else.
short ModeCode(QRVDynSegmentationMode mode) {
  switch (mode) {
    case QRVDynTrim:
      return 1;
    case QRVDynNoTrim:
      return 2;
    case QRVDynNoTrimWithTrace:
      return 3;
    default:
      return 0;
  }
}
// A code that no mode writes fails the load; 0 leaves the mode the operator was made with.
void ReadModeCode(short code, QRVDynSegmentationMode& mode) {
  // The range check comes before the assignments, so a refused code leaves the mode untouched.
  if (code < 0 || code > 3) RefuseValue("segmentation mode", std::to_string(code));
  if (code == 1) mode = QRVDynTrim;
  if (code == 2) mode = QRVDynNoTrim;
  if (code == 3) mode = QRVDynNoTrimWithTrace;
}

}  // namespace

QRVSmFilletOperator::~QRVSmFilletOperator() {
  Remove(_doubleBody);
  _doubleBody = nullptr;
  // The shared operator was handed this fillet's extremity pointers, so it goes before they are
  // deleted below. The flag is cleared on the clone of ComputeSupportNormal, whose end must not
  // take the operator away from the running fillet.
  if (_endsExtremityOperator) extremityOperator.reset();
  // Only a replayed operator owns its extremities, since ReadInputValues made them from the
  // stream; otherwise the list merely borrows pointers. The deletion has to precede RemoveAll,
  // which would lose them.
  if (IsReplayMode())
    for (QRVSmExtremity* extremity : _extremities) delete extremity;
  _supports[0] = _supports[1] = nullptr;
  _extremities.RemoveAll();
  _splittingGeometries.RemoveAll();
  _splittingCodes.RemoveAll();
}

// Can be called repeatedly: an existing shared operator is kept, and a new one is made if the
// destruction of another fillet ended it.
void QRVSmFilletOperator::Initialize() {
  if (!extremityOperator) extremityOperator = std::make_unique<QRVSmExtremityOperator>();
}

// Null before the first Initialize and again after a fillet's destructor has ended the operator,
// so the result must be tested.
QRVSmExtremityOperator* QRVSmFilletOperator::GetExtremityOperator() { return extremityOperator.get(); }

// The old list is dropped before the check, so a refused list leaves this fillet with no
// extremities while the shared operator keeps what it had. ReadInputValues relies on this when it
// deletes a refused list itself.
HRESULT QRVSmFilletOperator::SetExtremities(const QRVListPtrQRVSmExtremity& extremities) {
  _extremities.RemoveAll();
  _errorCode = CheckExtremities(extremities);
  if (_errorCode < 0) return _errorCode;
  _extremities.Append(extremities);
  Initialize();
  extremityOperator->SetExtremity(_extremities);
  return _errorCode;
}

// Only the pointers are copied; the caller then refers to the same extremity objects as the
// operator.
HRESULT QRVSmFilletOperator::GetExtremities(QRVListPtrQRVSmExtremity& extremities) const {
  extremities.RemoveAll();
  extremities.Append(_extremities);
  return 0;
}

// A relief too narrow to cut: the message gives the resolution in the current length unit.
HRESULT QRVSmFilletOperator::CheckExtremities(const QRVListPtrQRVSmExtremity& extremities) const {
  // The check stops at the first relief that is too narrow, and a null entry or one of another
  // kind passes. With a resolution of 0.001, an axial length of 0.0005 is refused and one of
  // exactly 0.001 is accepted.
  const double resolution = GetResolution();
  for (const QRVSmExtremity* extremity : extremities) {
    const auto* min = AsMin(extremity);
    if (!min || !min->IsRelief()) continue;
    const auto* relief = dynamic_cast<const QRVSmReliefRootExtremity*>(min);
    if (!relief || relief->GetAxialLength() >= resolution) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%g %s", resolution,
                  QRVParmDictionary::LengthType().GetCurrentUnit().GetSymbol());
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0400", QRV_HERE, {QRVUnicodeString(text)});
  }
  return 0;
}

// Handed to the ribbon as a callback by SetLimitOptions, with null user data. It therefore uses no
// member of a fillet and reaches the ending-shell builder through the process-wide pointer.
HRESULT QRVSmFilletOperator::CreateReliefShell(QRVSoftwareConfiguration* configuration, void*,
                                               const QRVMathPoint& P, const QRVMathVector& A,
                                               const QRVMathVector& B, int end, unsigned char side,
                                               const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                               QRVFace*& face, QRVSurParam& param, QRVMathVector& direction) {
  // Starting from failure sends the case of no shared operator down the same error path as a shell
  // that could not be built.
  HRESULT code = E_FAIL;
  if (extremityOperator)
    code = extremityOperator->CreateReliefShell(configuration, nullptr, P, A, B, end, side, reference, target,
                                                shell, face, param, direction);
  if (code >= 0) return code;
  // The error left pending by the failed call is flushed first, so that the input error thrown
  // next is the one that remains.
  if (QRVError_var pending = QRVError::QRVGetLastError(code); pending.Get()) pending->Flush();
  QRVThrow<QRVBendoraInputError>("QRVBendoraInputError_ERR_0401", QRV_HERE);
}

// ---- Lists handed to the extremity operator for the next ribbon.

int QRVSmFilletOperator::SetDefaultExtremities() const {
  // An answer of 0 means nothing was handed over, and the shared operator still holds its earlier
  // list. The other setters of this group answer in the same way.
  if (!extremityOperator || _extremities.IsEmpty()) return 0;
  extremityOperator->SetExtremity(_extremities);
  return 1;
}

int QRVSmFilletOperator::SetInverseDefaultExtremities() const {
  if (!extremityOperator || _extremities.IsEmpty()) return 0;
  // The reversal works on a copy: {E1, E2} is handed over as {E2, E1}, while the member keeps the
  // order that the limit options read by position.
  QRVListPtrQRVSmExtremity reversed = _extremities;
  reversed.Reverse();
  extremityOperator->SetExtremity(reversed);
  return 1;
}

int QRVSmFilletOperator::SetLeftExtremity(QRVSmExtremity* min) const {
  if (!extremityOperator || _extremities.IsEmpty() || !min) return 0;
  // Positions count from 1. From {E1, E2} this hands over {E1, min}: the fillet's own first
  // extremity stays and the second end gets the given one.
  extremityOperator->SetExtremity({_extremities[1], min});
  return 1;
}

int QRVSmFilletOperator::SetRightExtremity(QRVSmExtremity* min) const {
  // Two entries are required because the second is read below; {E1, E2} becomes {min, E2}.
  if (!extremityOperator || _extremities.Size() < 2 || !min) return 0;
  extremityOperator->SetExtremity({min, _extremities[2]});
  return 1;
}

int QRVSmFilletOperator::SetMinExtremities(QRVSmExtremity* min) const {
  if (!extremityOperator || !min) return 0;
  // The same object serves both ends. The fillet's own list plays no part, so this also works when
  // that list is empty.
  extremityOperator->SetExtremity({min, min});
  return 1;
}

// ---- Ribbon options.

int QRVSmFilletOperator::SetLimitOptions(QRVSmExtremity* extremity, int end,
                                         QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  // A null extremity counts as success, but the ribbon is left wholly as it was, including its
  // notch mode.
  if (!extremity) return 1;
  if (const auto* min = AsMin(extremity)) {
    ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, end);
    // A relief needs a shell of its own at the end of the ribbon, so the ribbon gets the callback
    // that builds it.
    if (min->IsRelief()) ribbon->SetQRVCreateEndingShell(&QRVSmFilletOperator::CreateReliefShell, nullptr);
  } else if (const auto* max = AsMax(extremity)) {
    ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToLonger, end);
    // Linear is tested before curved, and a maximum extremity that is neither ends square.
    ribbon->SetMaxOption(max->IsLinear()   ? QRVDynFilletRibbon::Linear
                         : max->IsCurved() ? QRVDynFilletRibbon::Curved
                                           : QRVDynFilletRibbon::Square,
                         end);
  } else {
    // An extremity that is neither minimum nor maximum is relimited like a minimum one, but
    // without the relief callback.
    ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, end);
  }
  SetMaxNotchRelimitationMode(ribbon);
  return 1;
}

int QRVSmFilletOperator::SetDefaultLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  // Without extremities both ends stop at the shorter side, the same choice as for a minimum
  // extremity at each end.
  ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, QRVDynFilletRibbon::FirstEnd);
  ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, QRVDynFilletRibbon::SecondEnd);
  SetMaxNotchRelimitationMode(ribbon);
  return 1;
}

int QRVSmFilletOperator::SetLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  if (_extremities.IsEmpty()) return SetDefaultLimitOptions(ribbon);
  int answer = 1;
  // The position in the list is passed on directly as the end number, so the order of the list
  // decides which end each extremity governs.
  for (int end = 1; end <= _extremities.Size(); ++end)
    answer = SetLimitOptions(_extremities[end], end, ribbon);
  return answer;
}

int QRVSmFilletOperator::SetLeftLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon || _extremities.IsEmpty()) return 0;
  // The counterpart of SetLeftExtremity: the first extremity governs the first end, and the other
  // end is cut to the shorter side.
  SetLimitOptions(_extremities[1], QRVDynFilletRibbon::FirstEnd, ribbon);
  ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, QRVDynFilletRibbon::SecondEnd);
  return 1;
}

int QRVSmFilletOperator::SetRightLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  // The second entry is read below, so a list of one is turned down before the ribbon is touched.
  if (!ribbon || _extremities.Size() < 2) return 0;
  ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToShorter, QRVDynFilletRibbon::FirstEnd);
  SetLimitOptions(_extremities[2], QRVDynFilletRibbon::SecondEnd, ribbon);
  return 1;
}

int QRVSmFilletOperator::SetInverseLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  if (_extremities.IsEmpty()) return SetDefaultLimitOptions(ribbon);
  if (_extremities.Size() > 1) {
    // The ends are crossed to agree with SetInverseDefaultExtremities: for {E1, E2}, E1 governs
    // the second end and E2 the first.
    SetLimitOptions(_extremities[1], QRVDynFilletRibbon::SecondEnd, ribbon);
    SetLimitOptions(_extremities[2], QRVDynFilletRibbon::FirstEnd, ribbon);
  }
  return 1;
}

int QRVSmFilletOperator::SetRibbonMode(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  // The modes are stored from index 0, while the ribbon numbers its sides from 1.
  ribbon->SetSegmentationMode(_modes[0], 1);
  ribbon->SetSegmentationMode(_modes[1], 2);
  return 1;
}

int QRVSmFilletOperator::SetRibbonOptions(QRVDynFaceFaceFilletRibbon* ribbon) const {
  const int answer = SetLimitOptions(ribbon);
  // The segmentation modes are applied only once the limits are set; a null ribbon has already
  // been answered with 0.
  if (answer == 1) SetRibbonMode(ribbon);
  return answer;
}

int QRVSmFilletOperator::IsMaxNotchMode() const {
  // The environment is looked up on the first call only. The method can be const because the cache
  // is a variable of the file, not a member.
  if (maxNotchMode == notRead) maxNotchMode = IsDefined("SmFilletRibbonMaxNotchMode") ? 1 : 0;
  return maxNotchMode;
}

int QRVSmFilletOperator::SetMaxNotchRelimitationMode(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return 0;
  // When the mode is off nothing is written, so the ribbon keeps the notch relimitation it already
  // had.
  if (IsMaxNotchMode() == 1) ribbon->SetNotchRelimitationMode(0);
  return 1;
}

int QRVSmFilletOperator::IsRibbonPreserveExtremitiesOptionOptionAllowed() const {
  if (preserveExtremities != notRead) return preserveExtremities;
  // The environment variable wins; only without it do the software levels decide, and either of
  // the two is enough. A level of 388 gives 0 and 389 gives 1. Without a configuration the answer
  // stays 0. Whatever the first call finds then holds for later calls by any fillet.
  preserveExtremities = 0;
  if (IsDefined("SmFilletRibbonPreserveExtremitiesOption")) {
    preserveExtremities = 1;
  } else if (QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration()) {
    preserveExtremities =
        QRVZLPSoftwareModificationR29().GetLevel(configuration) >= preserveExtremitiesLevel ||
        QRVZLPSoftwareModificationR421().GetLevel(configuration) >= preserveExtremitiesLevel;
  }
  return preserveExtremities;
}

HRESULT QRVSmFilletOperator::SetRibbonPreserveExtremitiesOption(QRVDynFaceFaceFilletRibbon* ribbon) const {
  if (!ribbon) return E_FAIL;
  // An option that is not allowed is no failure: the ribbon stays as it is and the method still
  // answers 0.
  if (IsRibbonPreserveExtremitiesOptionOptionAllowed() > 0) ribbon->SetPreserveExtremitiesForSheetMetal();
  return 0;
}

// ---- The record of the base, after the operator base's header.

void QRVSmFilletOperator::WriteInputValues(QRVKBWStream& stream) {
  // ReadInputValues takes the fields back in exactly this order: two supports, two mode codes, the
  // extremities, the face number and the edge number. A change on one side needs the same change
  // on the other.
  StreamGeometry(stream, _supports[0]);
  StreamGeometry(stream, _supports[1]);
  // A mode without a code is written as 0, which on loading keeps the mode the new operator
  // already has.
  stream.WriteShort(ModeCode(_modes[0]));
  stream.WriteShort(ModeCode(_modes[1]));
  QRVSmExtremity::StreamList(stream, _extremities);
  stream.WriteLong(_facesInfo);
  stream.WriteLong(_edgesInfo);
}

// A record of an extremity of no known type fails the load: its values cannot be skipped. So does a
// support that is no body, or a mode code that no mode writes.
void QRVSmFilletOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _supports[0] = UnStreamObject<QRVBody>(stream);
  _supports[1] = UnStreamObject<QRVBody>(stream);
  std::int16_t code = 0;
  stream.ReadShort(code);
  ReadModeCode(code, _modes[0]);
  stream.ReadShort(code);
  ReadModeCode(code, _modes[1]);
  QRVListPtrQRVSmExtremity read;
  QRVSmExtremity::UnStreamList(stream, read);
  // An empty list skips SetExtremities, so loading it neither creates the shared operator nor
  // changes its list. After a refusal the member list is empty and the destructor would find
  // nothing to delete, which is why the entries are deleted here.
  if (!read.IsEmpty()) {
    // The replayed operator owns what it read, whether or not the check keeps it.
    if (SetExtremities(read) < 0)
      for (QRVSmExtremity* extremity : read) delete extremity;
  }
  std::int32_t info = 0;
  stream.ReadLong(info);
  _facesInfo = info;
  stream.ReadLong(info);
  _edgesInfo = info;
}

void QRVSmFilletOperator::ReadRadius(QRVKBWStream& stream, double& radius) {
  double read = 0;
  stream.ReadDouble(read);
  // Zero is the radius of an operator made by its factory; no fillet has a negative or unbounded one.
  if (!std::isfinite(read) || read < 0) RefuseValue("fillet radius", std::to_string(read));
  // Reached only with a finite value of zero or more; on a refusal the caller's radius keeps its
  // old value.
  radius = read;
}
