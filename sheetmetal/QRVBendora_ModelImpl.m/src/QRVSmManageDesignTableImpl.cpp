/*
 * Looks up a bend's deduction in the part's bend table and turns it into a K factor. GetKFactor
 * calls GetDeduction, which first decides whether the radius is one the table or the part's
 * default covers, then ComputeDeduction reads the sheet, and KFactorFromDeduction converts the
 * result. Lengths are handled in millimetres and open angles in degrees, while the sheet gives
 * metres and radians. The HRESULT and fromTable must be read together: a success with fromTable at
 * 0 means that the table supplied nothing. The remaining methods link the feature to the part's
 * table attribute, delete a table and report warnings.
 */
#include "QRVSmManageDesignTableImpl.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "QRVBendoraInputError.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVSmSMParameters.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Gives the 1-based column of the first name that matches, or 0 for none. The order of the tried
// names sets the priority: with "Deduction" and "Allowance" both present, "Deduction" wins even if
// it stands further right.
int FindName(const QRVListValQRVUnicodeString* names, std::initializer_list<const char*> tried) {
  if (!names) return 0;
  for (const char* name : tried)
    for (int i = 1; i <= names->Size(); ++i)
      if ((*names)[i] == name) return i;
  return 0;
}

bool IsRadiusDeductionName(const QRVUnicodeString& name) {
  constexpr std::string_view prefix = "RadiusDeduction.";
  const std::string& text = name.Std();
  if (!text.starts_with(prefix)) return false;
  int suffix = 0;
  // At least one number must follow the prefix: "RadiusDeduction.3" passes, "RadiusDeduction.x"
  // does not. Text after the number is ignored.
  return std::sscanf(text.c_str() + prefix.size(), "%d", &suffix) == 1;
}

QRVUnicodeString Format(double value) {
  char text[64];
  // %g keeps six significant digits and drops trailing zeros, so 90.0 is shown as "90" in a
  // message.
  std::snprintf(text, sizeof text, "%g", value);
  QRVUnicodeString result;
  result.BuildFromChar(text);
  return result;
}

// The unit of a title, between its parentheses; empty when the title starts with one.
std::string TitleUnit(const QRVUnicodeString& title) {
  // "Deduction(mm)" gives "mm"; a title without a closed pair of parentheses gives an empty
  // string.
  const std::string& text = title.Std();
  const std::size_t open = text.find('(');
  if (open == std::string::npos || open == 0) return {};
  const std::size_t close = text.find(')', open);
  if (close == std::string::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

// The sheet as the computation reads it: lengths in millimetres, angles in degrees; 0 for no number.
struct BendSheet {
  QRVICkeSheet_var sheet;
  // Column 0 stands for a column the sheet does not have and reads as 0. A cell of 0.002 gives 2.
  double Length(int row, int column) const {
    double value = 0;
    return column && sheet->GetNumber(row, column, value) ? value * 1000 : 0;
  }
  double Angle(int row, int column) const {
    double value = 0;
    return column && sheet->GetNumber(row, column, value) ? value * 180 / Pi : 0;
  }
};

// The radius-deduction columns around a radius: lower and upper, either 0 when none.
struct RadiusColumns {
  int lower = 0;
  int upper = 0;
  bool found = false;
};

RadiusColumns FindRadiusColumns(const BendSheet& sheet, const QRVListValQRVUnicodeString& names,
                                double radius) {
  constexpr double tolerance = QRVSmManageDesignTableImpl::GetLargeLengthResolution();
  int count = 0;
  // The columns are counted beforehand because a lone radius column is used for whatever radius is
  // asked, even a smaller one.
  for (int i = 1; i <= names.Size(); ++i) count += IsRadiusDeductionName(names[i]);
  RadiusColumns columns;
  for (int i = 1; i <= names.Size(); ++i) {
    if (!IsRadiusDeductionName(names[i])) continue;
    const double ri = sheet.Length(2, i);
    if (radius > ri + tolerance) {
      columns.lower = i;
    } else if (std::fabs(radius - ri) <= tolerance) {
      columns.lower = i;
      columns.found = true;
      return columns;
    } else if (columns.lower) {
      // The radius is below this column and above an earlier one, so the two enclose it and the
      // search can stop.
      columns.upper = i;
      columns.found = true;
      return columns;
    } else if (count < 2) {
      columns.lower = i;
      columns.found = true;
      return columns;
    }
  }
  return columns;
}

}  // namespace

// Puts x on the straight line through (x1, y1) and (x2, y2). From (1, 10) and (3, 20), x = 2 gives
// 10 + 10 / 2 * 1 = 15.
HRESULT QRVSmManageDesignTableImpl::GetExtrapolateValue(double x1, double x2, double y1, double y2, double x,
                                                        double& y) {
  y = 0.0;
  const double interval = x2 - x1;
  // Two abscissas closer than the length resolution would make the slope meaningless or divide by
  // zero; y is then left at 0.
  if (interval >= -GetLengthResolution() && interval <= GetLengthResolution()) return E_FAIL;
  y = y1 + (y2 - y1) / interval * (x - x1);
  return S_OK;
}

// Looks for "deg" anywhere in the text, so a whole title such as "Angle(deg)" can be passed. The
// test is case-sensitive.
unsigned char QRVSmManageDesignTableImpl::IsDegreeUnit(const QRVUnicodeString& unit) {
  return unit.Std().find("deg") != std::string::npos;
}

QRVISpecObject_var QRVSmManageDesignTableImpl::GetPart() {
  const QRVIMechanicalFeature_var feature(GetImpl());
  return feature ? feature->GetPart() : nullptr;
}

// When the feature has no part, the parameters are sought from the feature itself.
QRVSmSMParameters QRVSmManageDesignTableImpl::PartParameters() {
  const QRVISpecObject_var part = GetPart();
  return QRVSmSMParameters(part ? part : QRVISpecObject_var(GetImpl()));
}

HRESULT QRVSmManageDesignTableImpl::GetBendTableKey(QRVISpecAttrKey_var& key) {
  const QRVISpecAttrAccess_var access(GetImpl());
  key = access ? access->GetAttrKey(GetBendTableAttrName().Std().c_str()) : nullptr;
  return key ? S_OK : E_FAIL;
}

unsigned char QRVSmManageDesignTableImpl::HasBendTableAttr() {
  QRVISpecAttrKey_var key;
  return SUCCEEDED(GetBendTableKey(key)) && key;
}

HRESULT QRVSmManageDesignTableImpl::CreateBendTableAttr(QRVISpecAttrKey_var& key) {
  const QRVISpecAttrAccess_var access(GetImpl());
  key = access ? access->AddAttribute(GetBendTableAttrName().Std().c_str(), tk_specobject, sp_IN) : nullptr;
  return key ? S_OK : E_FAIL;
}

// Makes sure the feature has its bend table attribute, then links it to the matching attribute of
// the part's parameters, so that the feature refers to the part's table instead of holding one. An
// attribute that already exists is reused. The result is that of the search for the part's
// attribute.
HRESULT QRVSmManageDesignTableImpl::CreateBendTableAttr() {
  QRVISpecAttrKey_var key;
  GetBendTableKey(key);
  if (!key) CreateBendTableAttr(key);
  if (!key) return E_FAIL;
  QRVISpecObject_var parameters;
  QRVISpecAttrKey_var parametersKey;
  const HRESULT code = PartParameters().GetAttrToSMPBendTableKey(parameters, parametersKey);
  if (SUCCEEDED(code) && parametersKey)
    if (const QRVISpecAttrAccess_var other(parameters.Get()); other)
      QRVISpecAttrAccess_var(GetImpl())->SetLink(key.Get(), other.Get(), parametersKey.Get(), 0);
  return code;
}

HRESULT QRVSmManageDesignTableImpl::GetBendTable(QRVISpecObject_var& table, unsigned char create) {
  table = nullptr;
  return PartParameters().GetBendTable(table, create);
}

HRESULT QRVSmManageDesignTableImpl::GetPartBendTableParam(QRVISpecObject_var& table) {
  return GetBendTable(table, 0);
}

// Deletes the table and its sheet and clears the caller's reference. A null table counts as
// already removed.
HRESULT QRVSmManageDesignTableImpl::RemoveTable(QRVIDesignTable_var& table) {
  if (!table) return S_OK;
  const QRVICkeSheet_var sheet = table->GetSheet();
  if (sheet) {
    // The parameters are released before the sheet goes, because the column names that lead to
    // them come from the sheet.
    for (const QRVUnicodeString& column : sheet->GetColumnNames()) {
      const QRVICkeParm_var parameter = table->GetColumnParameter(column.Std().c_str());
      if (!parameter) continue;
      // A parameter driven by some other relation keeps it; the driver is deactivated only when it
      // is this table.
      if (const QRVICkeRelation_var driver = parameter->GetDrivingRelation(); driver && driver == table)
        driver->Deactivate();
    }
    if (const LifeCycleObject_var life(sheet.Get()); life) life->remove(0);
  }
  // The table leaves the current relation set while it still exists, and is removed afterwards.
  QRVEditorContext::RemoveFromCurrentRelSet(table.Get());
  if (const LifeCycleObject_var life(table.Get()); life) life->remove(0);
  table = nullptr;
  return S_OK;
}

int QRVSmManageDesignTableImpl::GetThicknessColumn(const QRVListValQRVUnicodeString* names) {
  return FindName(names, {"Thickness"});
}
int QRVSmManageDesignTableImpl::GetDeductionColumn(const QRVListValQRVUnicodeString* names) {
  return FindName(names, {"Deduction", "Allowance"});
}
int QRVSmManageDesignTableImpl::GetRadiusColumn(const QRVListValQRVUnicodeString* names) {
  // A sheet with a "MinimumBendRadius" column is treated as having no radius column, so its rows
  // are not filtered by radius.
  if (FindName(names, {"MinimumBendRadius"})) return 0;
  return FindName(names, {"Radius", "BendRadius"});
}
int QRVSmManageDesignTableImpl::GetOpenAngleColumn(const QRVListValQRVUnicodeString* names) {
  return FindName(names, {"OpenAngle", "Angle"});
}
int QRVSmManageDesignTableImpl::GetBendTableColumn(const QRVListValQRVUnicodeString* names) {
  return FindName(names, {"BendTable"});
}

// Adds a message to the failure report without failing the computation. The report is sought on
// the feature's container, then on the part in that container; if neither offers one, the warning
// is dropped.
void QRVSmManageDesignTableImpl::AddWarning(const char* key,
                                            std::initializer_list<QRVUnicodeString> parameters) {
  QRVIMfSynchroFailureReportMng_var report;
  if (const QRVISpecObject_var feature(GetImpl()); feature) {
    const QRVIContainer_var container = feature->GetFeatContainer();
    report = container;
    if (!report)
      if (const QRVIPrtContainer_var parts(container.Get()); parts) report = parts->GetPart();
  }
  if (!report) return;
  QRVHandle<QRVBendoraInputError> error =
      QRVMake<QRVBendoraInputError>(key, QRVBendoraInputError::ClassName());
  if (parameters.size()) error->SetNLSDiagnosticParams(parameters);
  report->AddFailure(GetImpl(), error->GetNLSMessage());
}

// A radius is standard when it equals the part's default within the large length resolution, or
// when the table has a radius column usable for it. The default radius passes even without a
// table.
unsigned char QRVSmManageDesignTableImpl::IsStandardRadius(const QRVISpecObject_var& table, double radius) {
  double standard = 0;
  if (SUCCEEDED(PartParameters().GetDefaultRadius(standard)) &&
      std::fabs(radius - standard) <= GetLargeLengthResolution())
    return 1;
  const QRVIDesignTable_var design(table.Get());
  const QRVICkeSheet_var sheet = design ? design->GetSheet() : nullptr;
  if (!sheet) return 0;
  return FindRadiusColumns(BendSheet{sheet}, sheet->GetColumnNames(), radius).lower != 0;
}

// For a radius that is not standard this returns S_OK with fromTable at 0 and leaves deduction
// untouched, so the caller must initialise it and test fromTable before using it.
HRESULT QRVSmManageDesignTableImpl::GetDeduction(const double& radius, const double& thickness,
                                                 const double& openAngle, double& deduction,
                                                 unsigned char& fromTable) {
  fromTable = 0;
  QRVISpecObject_var table;
  GetBendTable(table, 0);
  if (!IsStandardRadius(table, radius)) {
    if (table) AddWarning("QRVBendoraInputError_ERR_0452");
    return S_OK;
  }
  return ComputeDeduction(table, thickness, radius, openAngle, deduction, fromTable);
}

// Works like the overload taking a number, but judges the default radius by its link: the
// parameter is standard if the relation driving it has the part's default radius among its inputs.
// A radius that merely has the same value must be covered by a radius column of the table.
HRESULT QRVSmManageDesignTableImpl::GetDeduction(const QRVISpecObject_var& radiusParm,
                                                 const double& thickness, const double& openAngle,
                                                 double& deduction, unsigned char& fromTable) {
  fromTable = 0;
  const QRVIParmAsStored_var stored(radiusParm.Get());
  if (!stored) return E_FAIL;
  const double radius = stored->ValueStored();
  QRVISpecObject_var table;
  GetBendTable(table, 0);

  unsigned char standard = 0;
  QRVISpecObject_var defaultRadius;
  PartParameters().GetDefaultRadiusParm(defaultRadius);
  if (const QRVICkeParm_var parameter(radiusParm.Get()); parameter && defaultRadius) {
    // A parameter has at most one active relation: the one that drives it.
    if (const QRVICkeRelation_var relation = parameter->GetDrivingRelation(); relation)
      standard = relation->GetInputs().Contains(QRVBaseUnknown_var(defaultRadius.Get()));
  }
  if (!standard) {
    const QRVIDesignTable_var design(table.Get());
    const QRVICkeSheet_var sheet = design ? design->GetSheet() : nullptr;
    standard = sheet && FindRadiusColumns(BendSheet{sheet}, sheet->GetColumnNames(), radius).lower != 0;
  }
  if (!standard) {
    if (table) AddWarning("QRVBendoraInputError_ERR_0452");
    return S_OK;
  }
  return ComputeDeduction(table, thickness, radius, openAngle, deduction, fromTable);
}

// Solves the flat length of the bend for K. An open angle of 90 degrees, radius 2, thickness 1 and
// deduction -2 give (2 * 1 * 3 - 2) / 1.5708 = 2.546, less the radius 2, divided by 1: K is about
// 0.546. The deduction is added with its sign. The thickness must not be zero, which both
// GetKFactor methods check first.
HRESULT QRVSmManageDesignTableImpl::KFactorFromDeduction(HRESULT code, double deduction, double radius,
                                                         double thickness, double openAngle, double tolerance,
                                                         double& kFactor, unsigned char& fromTable) {
  // The bend angle in radians is what the open angle lacks to a flat 180 degrees.
  const double bend = Pi - openAngle * Pi / 180;
  // A nearly flat sheet has a bend angle near zero, which cannot be divided by, so K keeps the
  // caller's value. The tangent is capped at a 90 degree bend because it would grow without limit
  // towards 180.
  if (SUCCEEDED(code) && fromTable && bend > tolerance)
    kFactor =
        ((std::tan(std::min(bend, Pi / 2) / 2) * 2 * (radius + thickness) + deduction) / bend - radius) /
        thickness;
  return code;
}

HRESULT QRVSmManageDesignTableImpl::GetKFactor(const double& radius, const double& thickness,
                                               const double& openAngle, double& kFactor,
                                               unsigned char& fromTable) {
  kFactor = 0;
  fromTable = 0;
  constexpr double tolerance = 0.0001;
  if (thickness <= tolerance) return E_FAIL;
  double deduction = 0;
  const HRESULT code = GetDeduction(radius, thickness, openAngle, deduction, fromTable);
  return KFactorFromDeduction(code, deduction, radius, thickness, openAngle, tolerance, kFactor, fromTable);
}

HRESULT QRVSmManageDesignTableImpl::GetKFactor(const QRVISpecObject_var& radiusParm, const double& thickness,
                                               const double& openAngle, double& kFactor,
                                               unsigned char& fromTable) {
  kFactor = 0;
  fromTable = 0;
  constexpr double tolerance = 0.001;
  if (thickness <= tolerance) return E_FAIL;
  const QRVIParmAsStored_var stored(radiusParm.Get());
  // The 0 never reaches the formula: GetDeduction fails for a parameter without a stored value.
  const double radius = stored ? stored->ValueStored() : 0;
  double deduction = 0;
  const HRESULT code = GetDeduction(radiusParm, thickness, openAngle, deduction, fromTable);
  return KFactorFromDeduction(code, deduction, radius, thickness, openAngle, tolerance, kFactor, fromTable);
}

// Finds the row for the thickness, radius and open angle, interpolating between two angles, and
// between two radius columns where the sheet has those. Without a table it succeeds with a
// deduction of 0 and fromTable at 0.
HRESULT QRVSmManageDesignTableImpl::ComputeDeduction(const QRVISpecObject_var& table, double thickness,
                                                     double radius, double openAngle, double& deduction,
                                                     unsigned char& fromTable) {
  deduction = 0;
  fromTable = 0;
  if (!table) return S_OK;
  const QRVIDesignTable_var design(table.Get());
  const QRVICkeSheet_var sheet = design ? design->GetSheet() : nullptr;
  // Set before the sheet is checked, so errors in the table's contents also come back with
  // fromTable at 1.
  fromTable = 1;
  if (!sheet) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0451", QRV_HERE);
  const QRVListValQRVUnicodeString names = sheet->GetColumnNames();
  const BendSheet cells{sheet};
  const int thicknessColumn = GetThicknessColumn(&names);
  const int radiusColumn = GetRadiusColumn(&names);
  const int angleColumn = GetOpenAngleColumn(&names);
  int deductionColumn = GetDeductionColumn(&names);
  // The angle column is required. A missing thickness or radius column is accepted and merely
  // turns off that filter on the rows.
  if (!angleColumn) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0457", QRV_HERE);

  int firstRow = 2;
  int upperColumn = 0;
  double r1 = 0, r2 = 0;
  // A plain deduction column takes precedence; radius columns are considered only when there is
  // none. Their radii fill row 2, so the data then starts at row 3.
  if (!deductionColumn) {
    const RadiusColumns columns = FindRadiusColumns(cells, names, radius);
    if (columns.lower) {
      deductionColumn = columns.lower;
      firstRow = 3;
      if (columns.upper) {
        upperColumn = columns.upper;
        r1 = cells.Length(2, columns.lower);
        r2 = cells.Length(2, columns.upper);
      }
    }
  }
  if (!deductionColumn) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0456", QRV_HERE);
  const int rows = sheet->GetRowCount();
  // The title row, and the row of radii if used, do not count as data. The message names the table
  // when it has a display name.
  if (rows < firstRow) {
    const QRVISpecObject_var named(design.Get());
    const char* name = named ? named->GetDisplayName() : nullptr;
    if (!name || !*name) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0451", QRV_HERE);
    QRVUnicodeString text;
    text.BuildFromChar(name);
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0450", QRV_HERE, {text});
  }
  // The unit is taken from the title in row 1 and must be a known length unit, so a deduction
  // column titled without one is refused.
  const std::string unit = TitleUnit(sheet->GetCell(1, deductionColumn));
  if (unit.empty() || !QRVParmDictionary::LengthType().FindUnit(unit))
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0455", QRV_HERE);
  if (!IsDegreeUnit(sheet->GetCell(1, angleColumn)))
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0454", QRV_HERE);

  const auto notFound = [&] {
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0453", QRV_HERE, {Format(openAngle)});
  };
  // The deduction at the radius between the lower and the upper column.
  const auto atRadius = [&](double lower, double upper, double& value) {
    // The lower and upper values are passed by copy, so callers may hand in the same variable as
    // input and result.
    return GetExtrapolateValue(r1, r2, lower, upper, radius, value);
  };

  // A table with a single data row is used whatever the thickness, radius or angle asked. A
  // differing angle only adds a warning.
  if (rows == firstRow) {
    const double angle = cells.Angle(firstRow, angleColumn);
    HRESULT code = S_OK;
    deduction = cells.Length(firstRow, deductionColumn);
    if (upperColumn && FAILED(atRadius(deduction, cells.Length(firstRow, upperColumn), deduction)))
      code = notFound();
    if (!IsAngleCloseValue(angle, openAngle))
      AddWarning("QRVBendoraInputError_ERR_0462", {Format(openAngle), Format(angle)});
    return code;
  }

  // Holds the last row that passed the filters, not the row just above, so rows for other
  // thicknesses may lie between the two used for interpolation. 0 means none yet.
  int previous = 0;
  for (int row = firstRow; row <= rows; ++row) {
    if (thicknessColumn && !IsLengthCloseValue(cells.Length(row, thicknessColumn), thickness)) continue;
    if (radiusColumn && !IsLengthCloseValue(cells.Length(row, radiusColumn), radius)) continue;
    const double angle = cells.Angle(row, angleColumn);
    const double value = cells.Length(row, deductionColumn);
    if (IsAngleCloseValue(angle, openAngle)) {
      deduction = value;
      if (upperColumn && FAILED(atRadius(value, cells.Length(row, upperColumn), deduction))) deduction = 0;
      return S_OK;
    }
    if (previous) {
      const double angle0 = cells.Angle(previous, angleColumn);
      // Matching rows must have rising angles to enclose the one asked. Rows at 60 and 90 degrees
      // with 1 and 2 mm give 1.5 mm at 75 degrees.
      if (angle0 < openAngle && openAngle < angle) {
        GetExtrapolateValue(angle0, angle, cells.Length(previous, deductionColumn), value, openAngle,
                            deduction);
        if (!upperColumn) return S_OK;
        // The upper column is read from the same previous matching row as the lower one.
        double upper = 0;
        GetExtrapolateValue(angle0, angle, cells.Length(previous, upperColumn),
                            cells.Length(row, upperColumn), openAngle, upper);
        // Here deduction holds the lower column's value at the asked angle. With 1.5 there, 3 in
        // the upper column, and radii 1 and 2, a radius of 1.5 gives 2.25.
        if (SUCCEEDED(atRadius(deduction, upper, deduction))) return S_OK;
      }
    }
    previous = row;
  }
  // Reached when no matching row has the angle and no two enclose it: angles beyond the table's
  // range fail instead of being extrapolated.
  deduction = 0;
  return notFound();
}
