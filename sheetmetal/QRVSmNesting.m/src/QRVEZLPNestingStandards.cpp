// Standard stock sheets: listing them, matching the nesting's choice against them, and applying one to
// the sheet's dimensions, converted from the standard's unit into the unit of stored lengths.
#include <cmath>

#include "QRVEZLPNesting.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIParmDictionary.h"
#include "QRVIPrtPart.h"

// Keeps the sheet's dimensions in step with a chosen standard. The standard's sheets become four
// parallel lists, to which the feature's own sheet is added when it does not match the standard.
// Setting the dimension type reads those lists and, for a standard, passes the first name on to
// the setter of the name, which writes the dimensions. While a standard rules, the dimension
// parameters are locked, and they are unlocked just for that write.
HRESULT QRVZLPNestingInputError(const char* key, int line);

HRESULT QRVEZLPNesting::GetDimensionsFromStandard(QRVListPtrQRVZLPNestingSheetDimensionsData& sheets) {
  sheets.RemoveAll();
  return S_OK;
}

// The four lists run in parallel: position p in each describes the same sheet, and null entries
// are skipped in all of them together.
HRESULT QRVEZLPNesting::ReadDimensionsFromStandard(QRVListValQRVUnicodeString& names,
                                                   QRVListValQRVUnicodeString& units,
                                                   QRVRawColldouble& xValues, QRVRawColldouble& yValues) {
  names.RemoveAll();
  units.RemoveAll();
  xValues.RemoveAll();
  yValues.RemoveAll();
  QRVListPtrQRVZLPNestingSheetDimensionsData sheets;
  const HRESULT result = GetDimensionsFromStandard(sheets);
  if (SUCCEEDED(result))
    for (int position = 1; position <= sheets.Size(); ++position)
      if (const QRVZLPNestingSheetDimensionsData* sheet = sheets[position]) {
        names.Append(sheet->GetName());
        units.Append(sheet->GetUnitName());
        xValues.Append(sheet->GetX());
        yValues.Append(sheet->GetY());
      }
  // The sheets belong to the caller of GetDimensionsFromStandard, so they are deleted after a
  // failed read too.
  for (int position = 1; position <= sheets.Size(); ++position) delete sheets[position];
  return result;
}

// With a standard in use the code returned is that of reading its name, so a failed read of the
// standard still lets the feature's own sheet be listed. The lists are emptied after such a
// failure, so that entry then comes first.
HRESULT QRVEZLPNesting::ReadDimensionsFromStandardAndFeature(QRVListValQRVUnicodeString& names,
                                                             QRVListValQRVUnicodeString& units,
                                                             QRVRawColldouble& xValues,
                                                             QRVRawColldouble& yValues) {
  HRESULT result = ReadDimensionsFromStandard(names, units, xValues, yValues);
  if (FAILED(result)) {
    names.RemoveAll();
    units.RemoveAll();
    xValues.RemoveAll();
    yValues.RemoveAll();
  }
  QRVZLPNestingDimensionType type = UserDimensions;
  GetDimensionType(type);
  if (type != StandardDimensions) return result;
  QRVUnicodeString name;
  result = GetDimensionsStandardName(name);
  if (FAILED(result)) return result;
  const int p = names.Locate(name);
  double x = 0, y = 0;
  GetDimensions(x, y);
  // The feature's sheet is the standard's when both dimensions agree, in millimetres, within the
  // resolution.
  bool same = false;
  if (p >= 1 && p <= units.Size() && p <= xValues.Size() && p <= yValues.Size()) {
    const QRVIParmDictionary_var dictionary = QRVCkeGlobalFunctions::GetParmDictionary();
    const QRVICkeMagnitude_var length = dictionary ? dictionary->FindMagnitude("LENGTH") : nullptr;
    const QRVCkeUnit* millimetre = length ? length->FindUnit("mm") : nullptr;
    const QRVCkeUnit* unit = length ? length->FindUnit(units[p].Std().c_str()) : nullptr;
    const QRVISpecObject_var feature = Feature();
    const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
    const QRVGeoFactory* factory = container ? container->GetGeometricContainer() : nullptr;
    if (millimetre && unit && factory) {
      const double resolution = factory->GetTolerance().GetResolution(QRVTolerance::Length);
      // With a resolution of 0.001, a stored 1000 mm does not match a standard's 39.37 in: that
      // converts to 999.998 mm, 0.002 away.
      same = std::abs(x - length->Convert(xValues[p], *unit, *millimetre)) < resolution &&
             std::abs(y - length->Convert(yValues[p], *unit, *millimetre)) < resolution;
    }
  }
  // The name can then stand twice in the list, once with the standard's dimensions and once with
  // the feature's; a name that the standard does not list is kept this way too.
  if (!same) {
    names.Append(name);
    xValues.Append(x);
    yValues.Append(y);
    units.Append("mm");
  }
  return result;
}

HRESULT QRVEZLPNesting::SetDimensionsStandardName(const QRVUnicodeString& name) {
  QRVUnicodeString current;
  // The current name is accepted without a lookup, which lets the entry added for the feature be
  // chosen even when the standard does not list it. The dimensions stay untouched then.
  if (SUCCEEDED(GetDimensionsStandardName(current)) && current == name) return S_OK;
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xValues, yValues;
  ReadDimensionsFromStandard(names, units, xValues, yValues);
  const int p = names.Locate(name);
  // Refused before anything is written.
  if (p < 1) return QRVZLPNestingInputError("QRVZLPNestingError_ERR_0013", __LINE__);
  QRVICkeParm_var parameter;
  GetDimensionsStandardNameParm(parameter);
  if (parameter) parameter->Valuate(name.Std().c_str());
  if (p <= units.Size() && p <= xValues.Size() && p <= yValues.Size()) {
    double x = xValues[p], y = yValues[p];
    const QRVIParmDictionary_var dictionary = QRVCkeGlobalFunctions::GetParmDictionary();
    const QRVICkeMagnitude_var length = dictionary ? dictionary->FindMagnitude("LENGTH") : nullptr;
    const QRVCkeUnit* unit = length ? length->FindUnit(units[p].Std().c_str()) : nullptr;
    if (length && unit) {
      x = length->Convert(x, *unit, length->GetCurrentUnit());
      y = length->Convert(y, *unit, length->GetCurrentUnit());
    }
    LockDimensionsParm(0);
    SetDimensions(x, y);
    LockDimensionsParm(1);
  }
  return S_OK;
}

HRESULT QRVEZLPNesting::SetDimensionType(QRVZLPNestingDimensionType type) {
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xValues, yValues;
  ReadDimensionsFromStandardAndFeature(names, units, xValues, yValues);
  // Checked before the type is written; it also ensures that names[1] exists below.
  if (type == StandardDimensions && names.Size() == 0)
    return QRVZLPNestingInputError("QRVZLPNestingError_ERR_0014", __LINE__);
  QRVZLPNestingDimensionType current = UserDimensions;
  if (const HRESULT result = GetDimensionType(current); FAILED(result)) return result;
  HRESULT result = S_OK;
  if (current != type) {
    QRVICkeParm_var parameter;
    result = GetDimensionTypeParm(parameter);
    if (FAILED(result)) return result;
    if (parameter) parameter->Valuate(static_cast<double>(type));
  }
  if (type == UserDimensions) {
    LockDimensionsParm(0);
    return ResetDimensionsStandardName();
  }
  if (type == StandardDimensions) {
    // SetDimensionsStandardName returns before its own lock when the name is already current, so
    // the lock is set here as well.
    LockDimensionsParm(1);
    return SetDimensionsStandardName(names[1]);
  }
  return result;
}
