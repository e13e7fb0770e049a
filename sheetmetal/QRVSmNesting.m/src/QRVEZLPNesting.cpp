// The nesting feature's attributes, and the rules that tie them together: locked dimensions of a standard
// sheet, the number of parts of a pattern that follows the pattern flag, and links aggregated under the
// nesting.
#include "QRVEZLPNesting.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVOsmAutoNumbering.h"
#include "QRVStartUps.h"

namespace {

// The nesting's attributes; the sheet's link is the host's.
const QRVStartUpDeclaration nesting(
    {.type = "QRVZLPNesting",
     .attributes = {{"ZLPNestingAxisSystem", tk_specobject, sp_IN},
                    {"ZLPNestingCreatePattern", tk_specobject, sp_IN, "BooleanParameter"},
                    {"ZLPNestingCriterion", tk_integer, sp_IN},
                    {"ZLPNestingDimensionType", tk_specobject, sp_IN, "IntegerParameter"},
                    {"ZLPNestingXDimension", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPNestingYDimension", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPNestingDimensionStandardName", tk_specobject, sp_IN, "StringParameter"},
                    {"ZLPNestingMinDistanceBetweenParts", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPNestingMinDistanceFromBoundaries", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPNestingMinDistanceFromBoundaries_Y", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPNestingResultRatio", tk_specobject, sp_NEUTRAL, "RealParameter"},
                    {"ZLPNestingNumberOfPartsInsidePattern", tk_specobject, sp_IN, "IntegerParameter"},
                    {"ZLPNestingNumberOfResultingParts", tk_specobject, sp_NEUTRAL, "IntegerParameter"},
                    {"ZLPNestingOrientationConstraintsType", tk_specobject, sp_IN, "IntegerParameter"},
                    {"ZLPNestingSheetGrainDirection", tk_specobject, sp_IN},
                    {"ZLPNestingUnfoldFoldedBody", tk_specobject, sp_IN, "BooleanParameter"},
                    {"ZLPNestingUpsideDown", tk_specobject, sp_IN, "BooleanParameter"}}});

// A null access gives a null key, and Valued and Exists both refuse a null key, so callers can
// chain these helpers without testing the access themselves.
QRVISpecAttrKey_var KeyOf(QRVISpecAttrAccess* access, const char* name) {
  return access ? access->GetAttrKey(name) : QRVISpecAttrKey_var();
}

// The two levels handed to SetUserAccess, by the lock methods and by the reaction to the pattern
// flag.
constexpr int lockedAccess = 1;
constexpr int freeAccess = 3;

// True only when the attribute holds a value. Most getters use it as a gate: an unset attribute
// gives their default and S_OK instead of a parameter read.
bool Valued(QRVISpecAttrAccess* access, const QRVISpecAttrKey_var& key) {
  return access && key && access->GetAttrState(key) == QRVAttrValued;
}

// Weaker than Valued: an attribute that is declared but still unset passes. The link setters need
// this, since the first link is written to an unset attribute.
bool Exists(QRVISpecAttrAccess* access, const QRVISpecAttrKey_var& key) {
  return access && key && access->GetAttrState(key) != QRVAttrAbsent;
}

// An unset attribute is still asked for its parameter, because a setter needs one to write the
// first value into. An absent attribute gives a null parameter, which callers have to test.
QRVICkeParm_var ParmOf(QRVISpecAttrAccess* access, const QRVISpecAttrKey_var& key) {
  return Exists(access, key) ? QRVCke_GetParm(access, key, 1) : QRVICkeParm_var();
}

// A null parameter reads as false, so the flag getters need no test of their own before calling
// this.
bool BooleanOf(QRVICkeParm* parameter) { return parameter && parameter->ValueInteger() == QRVCke::True; }

// Any nonzero byte counts as true. Valuate takes a double, hence the cast of the constant. A null
// parameter is skipped silently.
void ValuateBoolean(QRVICkeParm* parameter, unsigned char value) {
  if (parameter) parameter->Valuate(static_cast<double>(value ? QRVCke::True : QRVCke::False));
}

// Lengths are read and written through the same stored-value interface, so what ValuateStored puts
// in comes back here in the same unit. A null parameter, or one without that interface, reads 0.
double StoredOf(QRVICkeParm* parameter) {
  const QRVIParmAsStored_var stored(parameter);
  return stored ? stored->ValueStored() : 0.0;
}

// Nothing is reported when the interface is missing, so a length setter's return code tells only
// whether the parameter lookup succeeded, not whether the value was written.
void ValuateStored(QRVICkeParm* parameter, double value) {
  if (const QRVIParmAsStored_var stored(parameter); stored) stored->ValuateStored(value);
}

}  // namespace

// Wraps a message key of the QRVZLPNestingError catalogue in an input error and turns it into a
// return code. The line is an argument so that the error points at the method that raised it.
HRESULT QRVZLPNestingInputError(const char* key, int line) {
  const QRVError_var error = QRVMake<QRVZLPInputError>(key, "QRVZLPNestingError");
  return QRVError::GetReturn(2, error.Get(), nullptr, "QRVEZLPNesting", line);
}
// A macro, because __LINE__ has to expand where the error is raised; inside the function it would
// give the same line for every error.
#define QRV_NESTING_ERROR(key) QRVZLPNestingInputError(key, __LINE__)

QRVISpecObject_var QRVEZLPNesting::Feature() const { return QRVISpecObject_var(GetImpl()); }

QRVISpecAttrAccess_var QRVEZLPNesting::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }

// Orientation constraint.

HRESULT QRVEZLPNesting::GetOrientationCstType(QRVZLPNestingOrientationCstType& type) {
  // The output gets its default before anything can fail, so it is defined on every path. The
  // other getters keep the same rule.
  type = NoOrientationCst;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingOrientationConstraintsType"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetOrientationCstTypeParm(parameter);
  // Only an exact match changes the result: any other stored integer still reads as
  // NoOrientationCst.
  if (parameter && parameter->ValueInteger() == GrainDirectionCst) type = GrainDirectionCst;
  return result;
}

// S_OK here means that the feature gave access to its attributes, not that a parameter was found:
// with the attribute absent the code is S_OK and the parameter null. The other parameter getters
// that read through Access follow the same contract, so their callers test the parameter as well.
HRESULT QRVEZLPNesting::GetOrientationCstTypeParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingOrientationConstraintsType"));
  return access ? S_OK : E_FAIL;
}

// Keeps the grain direction link in step with the constraint type. Leaving GrainDirectionCst drops
// the linked direction; choosing it makes a new direction, unless a usable one is already linked.
HRESULT QRVEZLPNesting::SetOrientationCstType(QRVZLPNestingOrientationCstType type) {
  QRVZLPNestingOrientationCstType current = NoOrientationCst;
  // An unset attribute reads as NoOrientationCst, so asking for that type on a fresh nesting
  // returns here and writes nothing.
  if (SUCCEEDED(GetOrientationCstType(current)) && current == type) return S_OK;
  QRVICkeParm_var parameter;
  GetOrientationCstTypeParm(parameter);
  if (!parameter) return S_OK;
  parameter->Valuate(static_cast<double>(type));
  // The factory is taken from the nesting's own container, so a direction made below lives in the
  // same container as the feature. Without a factory the type is still changed, but no direction
  // is made.
  const QRVIJWDFactory_var factory(Feature() ? Feature()->GetFeatContainer().Get() : nullptr);
  QRVISpecObject_var linked;
  GetSheetGrainDirection(linked);
  // A linked object counts only if it offers the direction interface; one that does not is treated
  // as no direction, and is replaced when the grain constraint is chosen.
  const QRVIJWDDirection_var direction(linked.Get());
  if (type != GrainDirectionCst && direction) SetSheetGrainDirection(nullptr);
  if (type == GrainDirectionCst && !direction && factory)
    if (const QRVISpecObject_var made = factory->CreateDirection(); made) SetSheetGrainDirection(made);
  return S_OK;
}

// Upside down, pattern and unfolding flags.

HRESULT QRVEZLPNesting::SetUpsideDown(unsigned char upsideDown) {
  unsigned char current = 0;
  // The getter yields 0 or 1 while the argument may be any byte, so the argument is reduced first:
  // with 5 passed and 1 stored, the two agree and nothing is written.
  if (SUCCEEDED(GetUpsideDown(current)) && current == (upsideDown ? 1 : 0)) return S_OK;
  QRVICkeParm_var parameter;
  GetUpsideDownParm(parameter);
  ValuateBoolean(parameter, upsideDown);
  return S_OK;
}

// An unset flag reads 0 with S_OK, so the caller cannot tell it from a flag stored as false.
HRESULT QRVEZLPNesting::GetUpsideDown(unsigned char& upsideDown) {
  upsideDown = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingUpsideDown"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetUpsideDownParm(parameter);
  upsideDown = BooleanOf(parameter) ? 1 : 0;
  return result;
}

HRESULT QRVEZLPNesting::GetUpsideDownParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingUpsideDown"));
  return access ? S_OK : E_FAIL;
}

// The flag is written only when it differs, but the count is reset on every call: 2 and editable
// with a pattern, 1 and locked without. Calling this with the flag already on therefore turns a
// count of 6 back into 2.
HRESULT QRVEZLPNesting::SetCreatePattern(unsigned char createPattern) {
  const unsigned char wanted = createPattern ? 1 : 0;
  unsigned char current = 0;
  if (FAILED(GetCreatePattern(current)) || current != wanted) {
    QRVICkeParm_var parameter;
    const HRESULT result = GetCreatePatternParm(parameter);
    if (FAILED(result)) return result;
    ValuateBoolean(parameter, wanted);
  }
  // The count is freed before it is written and locked again only afterwards, so the write never
  // meets a lock left by an earlier call without a pattern.
  LockNumberOfPartsInsidePatternParm(0);
  SetNumberOfPartsInsidePattern(wanted ? 2 : 1);
  if (!wanted) LockNumberOfPartsInsidePatternParm(1);
  return S_OK;
}

HRESULT QRVEZLPNesting::GetCreatePattern(unsigned char& createPattern) {
  createPattern = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingCreatePattern"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetCreatePatternParm(parameter);
  createPattern = BooleanOf(parameter) ? 1 : 0;
  return result;
}

HRESULT QRVEZLPNesting::GetCreatePatternParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingCreatePattern"));
  return access ? S_OK : E_FAIL;
}

// The count is not checked against any range or against the pattern flag; SetCreatePattern is what
// keeps the two consistent. The returned code is that of the parameter lookup.
HRESULT QRVEZLPNesting::SetNumberOfPartsInsidePattern(int count) {
  int current = 0;
  if (SUCCEEDED(GetNumberOfPartsInsidePattern(current)) && current == count) {
    // An unvalued attribute reads 0 as well: write it so that the count is held.
    const QRVISpecAttrAccess_var access = Access();
    if (Valued(access, KeyOf(access, "ZLPNestingNumberOfPartsInsidePattern"))) return S_OK;
  }
  QRVICkeParm_var parameter;
  const HRESULT result = GetNumberOfPartsInsidePatternParm(parameter);
  if (parameter) parameter->Valuate(static_cast<double>(count));
  return result;
}

// A result of 0 may mean either a stored 0 or an unset attribute, which is why the setter also
// asks whether the attribute is valued.
HRESULT QRVEZLPNesting::GetNumberOfPartsInsidePattern(int& count) {
  count = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingNumberOfPartsInsidePattern"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetNumberOfPartsInsidePatternParm(parameter);
  if (parameter) count = parameter->ValueInteger();
  return result;
}

HRESULT QRVEZLPNesting::GetNumberOfPartsInsidePatternParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingNumberOfPartsInsidePattern"));
  return access ? S_OK : E_FAIL;
}

// An unset attribute reads 0, so passing 0 to a fresh nesting leaves it unset. The part count
// setter differs: it writes even a value equal to the default.
HRESULT QRVEZLPNesting::SetUnfoldFoldedBody(unsigned char unfold) {
  unsigned char current = 0;
  if (SUCCEEDED(GetUnfoldFoldedBody(current)) && current == (unfold ? 1 : 0)) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetUnfoldFoldedBodyParm(parameter);
  ValuateBoolean(parameter, unfold);
  return result;
}

HRESULT QRVEZLPNesting::GetUnfoldFoldedBody(unsigned char& unfold) {
  unfold = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingUnfoldFoldedBody"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetUnfoldFoldedBodyParm(parameter);
  unfold = BooleanOf(parameter) ? 1 : 0;
  return result;
}

HRESULT QRVEZLPNesting::GetUnfoldFoldedBodyParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingUnfoldFoldedBody"));
  return access ? S_OK : E_FAIL;
}

// Links: the axis system, the grain direction and the sheet.

HRESULT QRVEZLPNesting::SetAxisSystem(const QRVISpecObject_var& axisSystem) {
  // Null passes this check because it is the request to remove the link; anything else must offer
  // the axis system interface.
  if (axisSystem && !QRVIMf3DAxisSystem_var(axisSystem.Get()))
    return QRV_NESTING_ERROR("QRVZLPNestingError_ERR_0006");
  // The old axis system is read before the link changes, since it is needed at the end to take it
  // out of the nesting. Setting the same one again stops here, so it is not aggregated twice.
  QRVISpecObject_var previous;
  GetAxisSystem(previous);
  if (previous == axisSystem) return S_OK;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingAxisSystem");
  if (!Exists(access, key)) return E_FAIL;
  QRVBendoraAggregationTools aggregation;
  if (axisSystem) {
    access->SetSpecObject(key, axisSystem.Get());
    aggregation.AggregateAnInput(axisSystem, Feature(), 1, 1);
  } else {
    access->UnsetAttributeValue(key);
  }
  // The old axis system is released only once the attribute no longer points to it, whether it was
  // replaced or simply removed.
  if (previous) aggregation.DisaggregateAnInput(previous, Feature());
  return S_OK;
}

// Returns S_OK with a null output when no axis system is linked; E_FAIL is kept for a feature
// without attribute access.
HRESULT QRVEZLPNesting::GetAxisSystem(QRVISpecObject_var& axisSystem) {
  axisSystem = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingAxisSystem");
  if (Valued(access, key)) axisSystem = access->GetSpecObject(key);
  return access ? S_OK : E_FAIL;
}

HRESULT QRVEZLPNesting::SetSheetGrainDirection(const QRVISpecObject_var& direction) {
  // As for the axis system, null is accepted: SetOrientationCstType passes it when the grain
  // constraint is given up.
  if (direction && !QRVIJWDDirection_var(direction.Get()))
    return QRV_NESTING_ERROR("QRVZLPNestingError_ERR_0012");
  QRVISpecObject_var current;
  GetSheetGrainDirection(current);
  // An unchanged direction ends here, which avoids aggregating an object that is already under the
  // nesting.
  if (current == direction) return S_OK;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingSheetGrainDirection");
  if (!Exists(access, key)) return E_FAIL;
  access->SetSpecObject(key, direction.Get());
  if (direction) QRVBendoraAggregationTools().AggregateAnInput(direction, Feature(), 1, 1);
  return S_OK;
}

HRESULT QRVEZLPNesting::GetSheetGrainDirection(QRVISpecObject_var& direction) {
  direction = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingSheetGrainDirection");
  if (Valued(access, key)) direction = access->GetSpecObject(key);
  return access ? S_OK : E_FAIL;
}

// The current sheet is read through the light preview interface, but the new one is written
// straight to the attribute, so both have to refer to the same link for the comparison to hold.
HRESULT QRVEZLPNesting::SetNestingSheet(const QRVISpecObject_var& sheet) {
  QRVISpecObject_var current;
  GetNestingSheet(current);
  if (current == sheet) return S_OK;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingSheet");
  if (!Exists(access, key)) return E_FAIL;
  // Removing the sheet ends here, because the numbering below needs a sheet to work on.
  if (!sheet) {
    access->UnsetAttributeValue(key);
    return S_OK;
  }
  access->SetSpecObject(key, sheet.Get());
  // Numbering runs after the link is set and its code becomes this method's result, so a failure
  // there is returned with the new sheet already linked. A feature without the mechanical
  // interface skips the numbering and returns S_OK.
  if (const QRVIMechanicalFeature_var mechanical(Feature().Get()); mechanical)
    return QRVOsmForceAutoNumbering(sheet.Get(), mechanical->GetPart().Get());
  return S_OK;
}

// A missing preview interface counts as no sheet, with S_OK. The result parameters further down
// treat the same case as E_FAIL.
HRESULT QRVEZLPNesting::GetNestingSheet(QRVISpecObject_var& sheet) {
  sheet = nullptr;
  const QRVIZLPNestingForLightPreview_var preview(GetImpl());
  return preview ? preview->GetNestingSheet(sheet) : S_OK;
}

// Sheet dimensions and distances.

HRESULT QRVEZLPNesting::GetDimensionType(QRVZLPNestingDimensionType& type) {
  type = UserDimensions;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingDimensionType"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetDimensionTypeParm(parameter);
  // Any stored value other than StandardDimensions falls back to UserDimensions, the type that
  // leaves the dimensions editable.
  if (parameter && parameter->ValueInteger() == StandardDimensions) type = StandardDimensions;
  return result;
}

HRESULT QRVEZLPNesting::GetDimensionTypeParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingDimensionType"));
  return access ? S_OK : E_FAIL;
}

// The two dimensions are written independently: if one parameter is missing the other is still
// set. No range is checked, and neither the dimension type nor the lock is consulted.
HRESULT QRVEZLPNesting::SetDimensions(double x, double y) {
  QRVICkeParm_var xParameter, yParameter;
  const HRESULT result = GetDimensionsParm(xParameter, yParameter);
  ValuateStored(xParameter, x);
  ValuateStored(yParameter, y);
  return result;
}

// No valued test comes first, unlike in the distance getters: each parameter that is found is
// asked for its stored value, and a missing one leaves its output at 0.
HRESULT QRVEZLPNesting::GetDimensions(double& x, double& y) {
  x = y = 0;
  QRVICkeParm_var xParameter, yParameter;
  const HRESULT result = GetDimensionsParm(xParameter, yParameter);
  if (xParameter) x = StoredOf(xParameter);
  if (yParameter) y = StoredOf(yParameter);
  return result;
}

HRESULT QRVEZLPNesting::GetDimensionsParm(QRVICkeParm_var& x, QRVICkeParm_var& y) {
  const QRVISpecAttrAccess_var access = Access();
  x = ParmOf(access, KeyOf(access, "ZLPNestingXDimension"));
  y = ParmOf(access, KeyOf(access, "ZLPNestingYDimension"));
  return access ? S_OK : E_FAIL;
}

// Three cases are told apart: an absent attribute gives an empty name and S_OK, an attribute
// without a value gives an input error, and a valued one gives the parameter's shown text.
HRESULT QRVEZLPNesting::GetDimensionsStandardName(QRVUnicodeString& name) {
  name = "";
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingDimensionStandardName");
  if (!Exists(access, key)) return S_OK;
  if (!Valued(access, key)) return QRV_NESTING_ERROR("QRVZLPNestingError_ERR_0015");
  QRVICkeParm_var parameter;
  const HRESULT result = GetDimensionsStandardNameParm(parameter);
  if (parameter) name = parameter->Show();
  return result;
}

HRESULT QRVEZLPNesting::GetDimensionsStandardNameParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingDimensionStandardName"));
  return access ? S_OK : E_FAIL;
}

// The attribute is unset rather than given an empty text, so GetDimensionsStandardName then
// returns its error instead of a blank name. With no such attribute this does nothing and still
// returns S_OK.
HRESULT QRVEZLPNesting::ResetDimensionsStandardName() {
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingDimensionStandardName");
  if (Exists(access, key)) access->UnsetAttributeValue(key);
  return S_OK;
}

// There is no comparison with the current distance, so every call writes the parameter when it is
// found, even with an equal value.
HRESULT QRVEZLPNesting::SetMinDistanceBetweenParts(double distance) {
  QRVICkeParm_var parameter;
  const HRESULT result = GetMinDistanceBetweenPartsParm(parameter);
  ValuateStored(parameter, distance);
  return result;
}

HRESULT QRVEZLPNesting::GetMinDistanceBetweenParts(double& distance) {
  distance = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingMinDistanceBetweenParts"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetMinDistanceBetweenPartsParm(parameter);
  distance = StoredOf(parameter);
  return result;
}

HRESULT QRVEZLPNesting::GetMinDistanceBetweenPartsParm(QRVICkeParm_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  parameter = ParmOf(access, KeyOf(access, "ZLPNestingMinDistanceBetweenParts"));
  return access ? S_OK : E_FAIL;
}

// x goes to the attribute without a suffix and y to the one ending in _Y; the getter maps them
// back the same way.
HRESULT QRVEZLPNesting::SetMinDistanceFromBoundaries(double x, double y) {
  QRVICkeParm_var xParameter, yParameter;
  const HRESULT result = GetMinDistanceFromBoundariesParm(xParameter, yParameter);
  ValuateStored(xParameter, x);
  ValuateStored(yParameter, y);
  return result;
}

HRESULT QRVEZLPNesting::GetMinDistanceFromBoundaries(double& x, double& y) {
  x = y = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingMinDistanceFromBoundaries"))) return S_OK;
  QRVICkeParm_var xParameter, yParameter;
  const HRESULT result = GetMinDistanceFromBoundariesParm(xParameter, yParameter);
  x = StoredOf(xParameter);
  // When the _Y attribute is absent its parameter is null, and StoredOf turns that into 0.
  y = StoredOf(yParameter);
  return result;
}

HRESULT QRVEZLPNesting::GetMinDistanceFromBoundariesParm(QRVICkeParm_var& x, QRVICkeParm_var& y) {
  const QRVISpecAttrAccess_var access = Access();
  x = ParmOf(access, KeyOf(access, "ZLPNestingMinDistanceFromBoundaries"));
  y = ParmOf(access, KeyOf(access, "ZLPNestingMinDistanceFromBoundaries_Y"));
  return access ? S_OK : E_FAIL;
}

// Results: the count and the ratio, held by the light preview's parameters.

HRESULT QRVEZLPNesting::SetNumberOfResultingParts(int count) {
  QRVICkeParm_var parameter;
  const HRESULT result = GetNumberOfResultingPartsParm(parameter);
  if (parameter) parameter->Valuate(static_cast<double>(count));
  return result;
}

HRESULT QRVEZLPNesting::GetNumberOfResultingParts(int& count) {
  count = 0;
  const QRVISpecAttrAccess_var access = Access();
  // The gate looks at the feature's own attribute, while the parameter read after it comes from
  // the light preview interface.
  if (!Valued(access, KeyOf(access, "ZLPNestingNumberOfResultingParts"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetNumberOfResultingPartsParm(parameter);
  if (parameter) count = parameter->ValueInteger();
  return result;
}

// The lookup is left to the light preview interface and its code is returned as it is. Without
// that interface the parameter is null and the result E_FAIL, which the setter passes on.
HRESULT QRVEZLPNesting::GetNumberOfResultingPartsParm(QRVICkeParm_var& parameter) {
  parameter = nullptr;
  const QRVIZLPNestingForLightPreview_var preview(GetImpl());
  return preview ? preview->GetNumberOfResultingPartsParm(parameter) : E_FAIL;
}

HRESULT QRVEZLPNesting::SetNestingRatio(double ratio) {
  QRVICkeParm_var parameter;
  const HRESULT result = GetNestingRatioParm(parameter);
  // The ratio is a plain real number, so it is written with Valuate and read with Value instead of
  // going through the stored-value helpers used for lengths.
  if (parameter) parameter->Valuate(ratio);
  return result;
}

HRESULT QRVEZLPNesting::GetNestingRatio(double& ratio) {
  ratio = 0;
  const QRVISpecAttrAccess_var access = Access();
  if (!Valued(access, KeyOf(access, "ZLPNestingResultRatio"))) return S_OK;
  QRVICkeParm_var parameter;
  const HRESULT result = GetNestingRatioParm(parameter);
  if (parameter) ratio = parameter->Value();
  return result;
}

HRESULT QRVEZLPNesting::GetNestingRatioParm(QRVICkeParm_var& parameter) {
  parameter = nullptr;
  const QRVIZLPNestingForLightPreview_var preview(GetImpl());
  return preview ? preview->GetNestingRatioParm(parameter) : E_FAIL;
}

// Criterion.

HRESULT QRVEZLPNesting::SetCriterion(QRVZLPNestingCriterion criterion) {
  // A criterion outside the range is ignored with S_OK, so the return code does not show that
  // nothing was stored.
  if (criterion < AutomaticCriterion || criterion > Criterion4) return S_OK;
  QRVZLPNestingCriterion current = AutomaticCriterion;
  if (SUCCEEDED(GetCriterion(current)) && current == criterion) return S_OK;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingCriterion");
  if (!Exists(access, key)) return E_FAIL;
  // The automatic criterion is held as an unset attribute, which the getter reads back as its
  // default. Going from Criterion4 to AutomaticCriterion thus clears the attribute instead of
  // storing a number.
  if (criterion == AutomaticCriterion)
    access->UnsetAttributeValue(key);
  else
    access->SetInteger(key, criterion);
  return S_OK;
}

HRESULT QRVEZLPNesting::GetCriterion(QRVZLPNestingCriterion& criterion) {
  criterion = AutomaticCriterion;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = KeyOf(access, "ZLPNestingCriterion");
  if (!Valued(access, key)) return access ? S_OK : E_FAIL;
  const int stored = access->GetInteger(key);
  // The stored integer is checked before the cast, so a value outside the range reads as
  // AutomaticCriterion and never becomes an enumerator that callers do not handle.
  if (stored >= AutomaticCriterion && stored <= Criterion4)
    criterion = static_cast<QRVZLPNestingCriterion>(stored);
  return S_OK;
}

// The hooks of the part's geometry.

HRESULT QRVEZLPNesting::GetPartBodyFixedFace(const QRVUnicodeString&, QRVFace_var& face) {
  // No face is looked up here: each call sets the output to null and returns an input error.
  face = nullptr;
  return QRV_NESTING_ERROR("QRVZLPNestingError_ERR_0004");
}

HRESULT QRVEZLPNesting::GetPartBodyGrainDirection(const QRVUnicodeString&, QRVMathDirection& direction) {
  // The output is set to the X direction although the call returns an error, so it holds a defined
  // unit vector even for a caller that overlooks the code.
  direction = QRVMathDirection(1, 0, 0);
  return QRV_NESTING_ERROR("QRVZLPNestingError_ERR_0003");
}

// Locks and reactions.

HRESULT QRVEZLPNesting::LockDimensionsParm(unsigned char lock) {
  QRVICkeParm_var x, y;
  GetDimensionsParm(x, y);
  // The two dimensions are locked or freed together: if either parameter is missing, neither is
  // touched, and the result is still S_OK.
  if (!x || !y) return S_OK;
  x->SetUserAccess(lock ? lockedAccess : freeAccess);
  y->SetUserAccess(lock ? lockedAccess : freeAccess);
  return S_OK;
}

// Changes only the user's right to edit the count, not its value. A missing parameter is passed
// over with S_OK.
HRESULT QRVEZLPNesting::LockNumberOfPartsInsidePatternParm(unsigned char lock) {
  QRVICkeParm_var parameter;
  GetNumberOfPartsInsidePatternParm(parameter);
  if (parameter) parameter->SetUserAccess(lock ? lockedAccess : freeAccess);
  return S_OK;
}

// A null parameter means there is nothing to watch and gives S_OK. A parameter that cannot publish
// events, a feature that cannot subscribe, or a null method gives E_FAIL.
HRESULT QRVEZLPNesting::AddSubscriptionOnParm(QRVICkeParm* parameter, QRVZLPNestingCallback method) {
  if (!parameter) return S_OK;
  const QRVISpecEvents_var events(GetImpl());
  const QRVIParmEvents_var publisher(parameter);
  if (!events || !publisher || !method) return E_FAIL;
  // The feature owns its extensions, and its subscriptions go with it: the extension outlives them.
  QRVEZLPNesting* self = this;
  // The handler gets nulls and 0 in place of the notification, so a method passed here must read
  // what it needs from the feature again, as both handlers below do.
  events->AddSubscription(
      parameter, publisher->GetValueChangeEvent(), "QRVISpecObject",
      [self, method](const QRVCallbackInfo&) { (self->*method)(nullptr, nullptr, nullptr, nullptr, 0); });
  return S_OK;
}

HRESULT QRVEZLPNesting::RemoveSubscriptionOnParm(QRVICkeParm* parameter) {
  if (!parameter) return S_OK;
  const QRVISpecEvents_var events(GetImpl());
  const QRVIParmEvents_var publisher(parameter);
  if (!events || !publisher) return E_FAIL;
  // The parameter, event and interface name must stay the same as in AddSubscriptionOnParm, or the
  // subscription will not be found. The method is not part of the request, so two handlers on one
  // parameter could not be removed separately.
  events->RemoveSubscriptions(parameter, publisher->GetValueChangeEvent(), "QRVISpecObject");
  return S_OK;
}

// The subscription is tied to the parameter found at this moment. When there is none,
// AddSubscriptionOnParm returns S_OK and nothing is watched.
HRESULT QRVEZLPNesting::AddSubscriptionOnDimensionType() {
  QRVICkeParm_var parameter;
  GetDimensionTypeParm(parameter);
  return AddSubscriptionOnParm(parameter, &QRVEZLPNesting::OnChangeDimensionType);
}

HRESULT QRVEZLPNesting::RemoveSubscriptionOnDimensionType() {
  QRVICkeParm_var parameter;
  GetDimensionTypeParm(parameter);
  return RemoveSubscriptionOnParm(parameter);
}

// Going to user dimensions frees both lengths and clears the standard name, which no longer
// describes the sheet. Going to a standard only locks the lengths: their values and the name are
// left as they are.
void QRVEZLPNesting::OnChangeDimensionType(const char*, void*, QRVNotification*, void*, int) {
  QRVZLPNestingDimensionType type = UserDimensions;
  if (FAILED(GetDimensionType(type))) return;
  if (type == UserDimensions) {
    LockDimensionsParm(0);
    ResetDimensionsStandardName();
  } else {
    LockDimensionsParm(1);
  }
}

HRESULT QRVEZLPNesting::AddSubscriptionOnCreatePattern() {
  QRVICkeParm_var parameter;
  GetCreatePatternParm(parameter);
  return AddSubscriptionOnParm(parameter, &QRVEZLPNesting::OnChangeCreatePatternVal);
}

HRESULT QRVEZLPNesting::RemoveSubscriptionOnCreatePattern() {
  QRVICkeParm_var parameter;
  GetCreatePatternParm(parameter);
  return RemoveSubscriptionOnParm(parameter);
}

// Adjusts only the right to edit the count, which is free with a pattern and locked without.
// Unlike SetCreatePattern it does not write the count, so a change made directly on the flag's
// parameter keeps the number already there.
void QRVEZLPNesting::OnChangeCreatePatternVal(const char*, void*, QRVNotification*, void*, int) {
  unsigned char flag = 0;
  if (FAILED(GetCreatePattern(flag))) return;
  QRVICkeParm_var parameter;
  GetNumberOfPartsInsidePatternParm(parameter);
  if (parameter) parameter->SetUserAccess(flag ? freeAccess : lockedAccess);
}

// The type name has to match the one in the start-up declaration at the top, so that features of
// that type get this implementation.
QRV_BOA(QRVIZLPNesting, QRVEZLPNesting, "QRVZLPNesting");
