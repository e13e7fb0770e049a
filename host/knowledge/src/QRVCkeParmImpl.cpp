/*
 * Holds parameter values and carries their changes to the relations that read them. Lengths and
 * angles are stored in the current unit of their magnitude and converted to base units for plain
 * values. SetStored and SetText call Changing before the write and Changed after it; Changed runs
 * the active readers, whose outputs may change in turn and nest further propagations. All of them
 * share one state, and value events go out only when the outermost propagation ends.
 */
#include "QRVCkeParmImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "QRVDictionary.h"
#include "QRVEvents.h"
#include "QRVFeatureContainer.h"

namespace {

// Digits that a converted value keeps, so that pi radians read back as exactly 180 degrees.
constexpr int significantDigits = 15;

struct KindOfType {
  const char* type;
  QRVCkeParmKind kind;
};
constexpr KindOfType parameterTypes[] = {
    {"RealParameter", QRVCkeParmKind::Real},       {"IntegerParameter", QRVCkeParmKind::Integer},
    {"BooleanParameter", QRVCkeParmKind::Boolean}, {"StringParameter", QRVCkeParmKind::String},
    {"LengthParameter", QRVCkeParmKind::Length},   {"AngleParameter", QRVCkeParmKind::Angle},
    {"EnumParameter", QRVCkeParmKind::Enum},
};

QRVCkeParmKind KindOf(const QRVMetaClass* type) {
  // Derived types match as well, and the first match wins. A type that matches none, such as plain
  // QRVCkeParm, counts as real.
  for (const auto& [name, kind] : parameterTypes)
    if (type->IsAKindOf(name)) return kind;
  return QRVCkeParmKind::Real;
}

// Null means that the kind has no unit, so its stored and plain values are the same number.
const QRVCkeMagnitude* MagnitudeOf(QRVCkeParmKind kind) {
  if (kind == QRVCkeParmKind::Length) return &QRVParmDictionary::LengthType();
  if (kind == QRVCkeParmKind::Angle) return &QRVParmDictionary::AngleType();
  return nullptr;
}

const bool declared = [] {
  QRVStartUpTable::Declare({.type = "QRVCkeParm"});
  for (const auto& [name, kind] : parameterTypes)
    QRVStartUpTable::Declare({.type = name, .parent = "QRVCkeParm"});
  QRVRegisterFeatureClass<QRVCkeParmImpl>("QRVCkeParm");
  return true;
}();

// The value events wait for the end of the outermost propagation.
struct Pending {
  // A handle and not a bare pointer, since the parameter is used again when the events are sent.
  QRVHandle<QRVCkeParmImpl> parameter;
  double before;
  std::string textBefore;
};
struct PropagationState {
  int depth = 0;
  std::vector<Pending> pending;
};
PropagationState& Propagation() {
  static PropagationState state;
  return state;
}

}  // namespace

double QRVCkeRound(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  char text[32];
  // Going through decimal text drops the noise of binary arithmetic: 0.30000000000000004 comes
  // back as 0.3.
  std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
  return std::strtod(text, nullptr);
}

// The unit's size is numerator / denominator in base units, so 0.002 m in millimetres is 0.002 *
// 1000 / 1 = 2.
double QRVCkeUnit::FromBase(double value) const { return QRVCkeRound(value * _denominator / _numerator); }

const QRVCkeUnit* QRVCkeMagnitude::FindUnit(std::string_view symbol) const {
  for (const QRVCkeUnit& unit : _units)
    if (symbol == std::string_view(unit.GetSymbol())) return &unit;
  return nullptr;
}

const QRVCkeMagnitude& QRVParmDictionary::LengthType() {
  // Each unit gives its size in metres as a fraction: an inch is 254 / 10000 = 0.0254. Whole
  // numbers keep the factors exact.
  static const QRVCkeMagnitude length("LENGTH",
                                      {{"mm", 1, 1000}, {"m", 1, 1}, {"in", 254, 10000}, {"cm", 1, 100}});
  return length;
}

const QRVCkeMagnitude& QRVParmDictionary::AngleType() {
  static const QRVCkeMagnitude angle("ANGLE", {{"deg", std::numbers::pi, 180}, {"rad", 1, 1}});
  return angle;
}

QRVHandle<QRVCkeParmImpl> QRVCkeMakeParameter(QRVFeatureContainer* container, const char* type,
                                              const char* name) {
  // The container must not be null; callers without one pass the volatile container.
  QRVSpecRef made = container->Instantiate(type, name);
  return QRVHandle<QRVCkeParmImpl>(made.Get());
}

QRVCkeParmImpl::QRVCkeParmImpl(QRVMetaClass* type, QRVFeatureContainer* container)
    : QRVSpecObjectImpl(type, container), _kind(KindOf(type)) {}

QRVCkeParmImpl::~QRVCkeParmImpl() = default;

QRVCkeParmImpl* QRVCkeParmImpl::From(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVCkeParmImpl*>(object->GetImpl()) : nullptr;
}

// Accepts a quoted path and keeps its last part: `Part\Width` in backquotes becomes Width. The
// quotes go first, so that the closing one does not end up in the alias.
void QRVCkeParmImpl::SetName(const QRVUnicodeString& name) {
  std::string last = name.Std();
  std::erase(last, '`');
  if (const auto slash = last.rfind('\\'); slash != std::string::npos) last = last.substr(slash + 1);
  SetAlias(last);
}

double QRVCkeParmImpl::ToStored(double plain) const {
  const QRVCkeMagnitude* magnitude = MagnitudeOf(_kind);
  return magnitude ? magnitude->GetCurrentUnit().FromBase(plain) : plain;
}

double QRVCkeParmImpl::ToPlain(double stored) const {
  const QRVCkeMagnitude* magnitude = MagnitudeOf(_kind);
  return magnitude ? magnitude->GetCurrentUnit().ToBase(stored) : stored;
}

double QRVCkeParmImpl::Value() { return ToPlain(_stored); }

// A value beyond an int reads as the nearest int, and one that is not a number as 0.
int QRVCkeParmImpl::ValueInteger() {
  // Tested before the clamp, which would let a NaN through.
  if (std::isnan(_stored)) return 0;
  constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  // Clamped before rounding, because a double beyond the int range has no defined conversion: 1e12
  // gives 2147483647. This reads the stored value, so a length gives its number in the current
  // unit.
  return static_cast<int>(std::lround(std::clamp(_stored, lowest, highest)));
}

QRVUnicodeString QRVCkeParmImpl::Show() {
  if (_kind == QRVCkeParmKind::String) return QRVUnicodeString(_text);
  if (_kind == QRVCkeParmKind::Enum) {
    // The names belong to the enumeration's type, so an object of that type is made just to ask
    // for them. Without an enumeration the text is empty.
    QRVIEnumere_var values(_enumeration ? QRVObject(_enumeration->ClassName()).Get() : nullptr);
    return values ? values->GetValueName(ValueInteger()) : QRVUnicodeString();
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", significantDigits, _stored);
  std::string shown = text;
  // The symbol follows the number without a space, as in "2mm", a form that Valuate reads back.
  if (const QRVCkeMagnitude* magnitude = MagnitudeOf(_kind)) shown += magnitude->GetCurrentUnit().GetSymbol();
  return QRVUnicodeString(shown);
}

void QRVCkeParmImpl::Valuate(double value) {
  switch (_kind) {
    case QRVCkeParmKind::Integer:
      // A value that is not a finite number is no integer and is kept as given, for its reader to refuse.
      SetStored(std::isfinite(value) ? std::round(value) : value);
      break;
    case QRVCkeParmKind::Enum:
      // Rounded to the nearest position but not checked against the number of values.
      SetStored(static_cast<double>(std::lround(value)));
      break;
    case QRVCkeParmKind::Boolean:
      SetStored(value != 0 ? 1 : 0);
      break;
    default:
      SetStored(ToStored(value));
  }
}

// "2mm" converts by its unit; a number alone is in stored units; an unreadable text leaves 0.
void QRVCkeParmImpl::Valuate(const char* text) {
  const std::string given = text ? text : "";
  if (_kind == QRVCkeParmKind::String) return SetText(given);
  if (_kind == QRVCkeParmKind::Enum) {
    QRVIEnumere_var values(_enumeration ? QRVObject(_enumeration->ClassName()).Get() : nullptr);
    // An unknown name gives 0 and leaves the present value alone, unlike an unreadable number,
    // which sets 0.
    if (const int position = values ? values->FindValue(given.c_str()) : 0) SetStored(position);
    return;
  }
  char* end = nullptr;
  const double number = std::strtod(given.c_str(), &end);
  if (end == given.c_str()) return SetStored(0);
  std::string unit(end);
  // Spaces are dropped, so "2 mm" reads like "2mm" and trailing blanks are not taken for a unit.
  std::erase(unit, ' ');
  const QRVCkeMagnitude* magnitude = MagnitudeOf(_kind);
  const QRVCkeUnit* found = magnitude && !unit.empty() ? magnitude->FindUnit(unit) : nullptr;
  // An unknown unit sets 0 instead of ignoring the unit. So does any unit on a kind without a
  // magnitude, such as "2mm" on a real.
  if (!unit.empty() && !found) return SetStored(0);
  // With millimetres as the current unit, "1in" becomes 0.0254 m and is stored as 25.4, while "1"
  // is stored as 1.
  SetStored(found ? ToStored(found->ToBase(number)) : number);
}

void QRVCkeParmImpl::SetStored(double value) {
  if (value == _stored) return;
  // Must come before the write, since it records the old value; Changed must come after it, since
  // the readers compute from the new one.
  QRVCkePropagation::Changing(this);
  _stored = value;
  MarkChanged();
  QRVCkePropagation::Changed(this);
}

void QRVCkeParmImpl::SetText(const std::string& text) {
  if (text == _text) return;
  QRVCkePropagation::Changing(this);
  _text = text;
  MarkChanged();
  QRVCkePropagation::Changed(this);
}

QRVICkeRelation_var QRVCkeParmImpl::GetDrivingRelation() {
  // Several relations may have this parameter as output; inactive ones are passed over and the
  // first active one is given.
  for (QRVCkeRelationImpl* relation : _drivers)
    if (relation->IsActivated()) return QRVICkeRelation_var(relation);
  return nullptr;
}

QRVListValQRVBaseUnknown_var QRVCkeParmImpl::ListRelations(int) {
  // Lists the relations that drive the parameter, active or not, and none of those that only read
  // it. The selector has no effect.
  QRVListValQRVBaseUnknown_var relations;
  for (QRVCkeRelationImpl* relation : _drivers) relations.Append(QRVBaseUnknown_var(relation));
  return relations;
}

// A pasted copy has the value and settings of its original, and no relation.
void QRVCkeParmImpl::CopyStateFrom(const QRVSpecObjectImpl& original) {
  QRVSpecObjectImpl::CopyStateFrom(original);
  const auto* parameter = dynamic_cast<const QRVCkeParmImpl*>(&original);
  if (!parameter) return;
  // Assigned directly, without SetStored, so copying runs no relation and queues no event. The
  // kind is not copied, as the constructor took it from the type.
  _stored = parameter->_stored;
  _text = parameter->_text;
  _enumeration = parameter->_enumeration;
  _access = parameter->_access;
  _flags = parameter->_flags;
  _manipulator = parameter->_manipulator;
}

void QRVCkeParmImpl::OnDeleted() {
  // A copy is walked because removing a relation can take it out of _drivers during the loop.
  const auto drivers = _drivers;
  for (QRVCkeRelationImpl* relation : drivers) relation->remove();
}

// --- Propagation

QRVCkePropagation::QRVCkePropagation() { ++Propagation().depth; }

QRVCkePropagation::~QRVCkePropagation() {
  PropagationState& state = Propagation();
  // An inner propagation only lowers the depth; its changes wait for the outermost one.
  if (--state.depth > 0) return;
  // Taken out of the shared state first, so that a callback that changes values fills a new list
  // and not the one being walked.
  const auto pending = std::move(state.pending);
  state.pending.clear();
  for (const Pending& change : pending) {
    QRVCkeParmImpl* parameter = change.parameter.Get();
    // A parameter that ends where it began, such as 1 to 2 and back to 1, sends no event.
    if (parameter->ValueStored() == change.before && parameter->Text() == change.textBefore) continue;
    GetDefaultCallbackManager(parameter)->DispatchCallbacks(QRVParmValueChanged, parameter);
  }
}

void QRVCkePropagation::Changing(QRVCkeParmImpl* parameter) {
  auto& pending = Propagation().pending;
  // Only the first change is recorded: going from 1 to 2 to 3 keeps 1 as the value before and
  // leads to one event.
  for (const Pending& change : pending)
    if (change.parameter.Get() == parameter) return;
  pending.push_back({QRVHandle<QRVCkeParmImpl>(parameter), parameter->ValueStored(), parameter->Text()});
}

void QRVCkePropagation::Changed(QRVCkeParmImpl* parameter) {
  // Named so that it lasts to the end of the function; the events can go out only after the loop,
  // when it is destroyed.
  const QRVCkePropagation propagation;
  // Copied because a relation that computes may alter the list of readers. Compute sets outputs,
  // which brings control back here one level deeper.
  const auto readers = parameter->Readers();
  for (QRVCkeRelationImpl* relation : readers)
    if (relation->IsActivated()) relation->Compute();
}

// The parameters fill the message in the order given, so callers must keep to it: ERR_4010 gets
// the body and then the reason. Nothing is thrown here, and each caller returns its own null or
// false.
void QRVCkeRaise(const char* key, std::vector<QRVUnicodeString> parameters) {
  QRVError_var error;
  error.Adopt(new QRVSystemError(key, "QRVSystemError"));
  error->SetNLSDiagnosticParams(static_cast<int>(parameters.size()), parameters.data());
  QRVError::GetReturn(2, error, nullptr, QRV_HERE);
}
