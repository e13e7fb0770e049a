// The base of the bend-table managers of features. A concrete manager names the feature's bend-table
// attribute; the table itself belongs to the part's sheet-metal parameters.
//
// Table layout: row 1 holds the titles with their units in parentheses ("Deduction (mm)",
// "OpenAngle (deg)"). The open angle column and a deduction column are required; thickness and radius
// columns select rows. In place of one deduction column, columns "RadiusDeduction.<n>" may give the
// deduction for the radius in their row 2, the data then starting at row 3.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISmManageDesignTable.h"
#include "QRVSmSMParameters.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVSmManageDesignTableImpl : public virtual QRVISmManageDesignTable {
  QRV_CLASS(QRVSmManageDesignTableImpl, QRVBaseUnknown)
 public:
  unsigned char HasBendTableAttr() override;
  HRESULT CreateBendTableAttr() override;
  HRESULT GetDeduction(const double& radius, const double& thickness, const double& openAngle,
                       double& deduction, unsigned char& fromTable) override;
  HRESULT GetDeduction(const QRVISpecObject_var& radiusParm, const double& thickness, const double& openAngle,
                       double& deduction, unsigned char& fromTable) override;
  HRESULT GetKFactor(const double& radius, const double& thickness, const double& openAngle, double& kFactor,
                     unsigned char& fromTable) override;
  HRESULT GetKFactor(const QRVISpecObject_var& radiusParm, const double& thickness, const double& openAngle,
                     double& kFactor, unsigned char& fromTable) override;
  HRESULT GetBendTableKey(QRVISpecAttrKey_var& key) override;
  HRESULT GetPartBendTableParam(QRVISpecObject_var& table) override;
  unsigned char IsBendTableAllowed() override { return 1; }

  // Adds the attribute (a reference to one feature) and answers its key.
  virtual HRESULT CreateBendTableAttr(QRVISpecAttrKey_var& key);
  // The part's bend table, created when asked.
  virtual HRESULT GetBendTable(QRVISpecObject_var& table, unsigned char create);
  // Frees the parameters that the table drives, deletes its sheet and the table, and empties the handle.
  virtual HRESULT RemoveTable(QRVIDesignTable_var& table);
  virtual QRVString GetBendTableAttrName() = 0;
  virtual QRVString GetBendTableComment() { return "Internal Bend Table"; }
  virtual QRVString GetBendTablePublicName() { return "BendTable"; }
  // 1-based positions in the list of column names; 0 when absent or without a list.
  virtual int GetThicknessColumn(const QRVListValQRVUnicodeString* names);
  virtual int GetDeductionColumn(const QRVListValQRVUnicodeString* names);
  virtual int GetRadiusColumn(const QRVListValQRVUnicodeString* names);
  virtual int GetOpenAngleColumn(const QRVListValQRVUnicodeString* names);
  virtual int GetBendTableColumn(const QRVListValQRVUnicodeString* names);
  virtual void GetDefaultFormulaName(QRVUnicodeString& name) { name = "DefaultValue"; }
  virtual void GetDefaultFormulaComment(QRVUnicodeString& comment) {
    comment = "Default value for feature parameter is SheetMetal parameter";
  }
  virtual void GetDefaultFormulaBody(QRVUnicodeString& body) { body = "a1"; }
  virtual void GetBendTableFormulaName(QRVUnicodeString& name) { name = "Bend Table Formula"; }

  static constexpr double GetLengthResolution() { return 0.001; }
  static constexpr double GetLargeLengthResolution() { return 0.0001; }
  static constexpr double GetAngleResolution() { return 1e-5; }

  // The straight line through (x1, y1) and (x2, y2) at x; E_FAIL, with y = 0, on an interval within the
  // length resolution.
  static HRESULT GetExtrapolateValue(double x1, double x2, double y1, double y2, double x, double& y);
  static unsigned char IsCloseValue(double a, double b, double tolerance) {
    return -tolerance < a - b && a - b < tolerance;
  }
  static unsigned char IsLengthCloseValue(double a, double b) {
    return IsCloseValue(a, b, GetLengthResolution());
  }
  static unsigned char IsAngleCloseValue(double a, double b) {
    return IsCloseValue(a, b, GetAngleResolution());
  }
  static unsigned char IsDegreeUnit(const QRVUnicodeString& unit);
  // The part of the extended feature; null without one.
  QRVISpecObject_var GetPart();

 private:
  // The sheet-metal parameters of the feature's part.
  QRVSmSMParameters PartParameters();
  // A standard radius: the part's default radius or a radius of the table's radius-deduction columns.
  unsigned char IsStandardRadius(const QRVISpecObject_var& table, double radius);
  HRESULT ComputeDeduction(const QRVISpecObject_var& table, double thickness, double radius, double openAngle,
                           double& deduction, unsigned char& fromTable);
  HRESULT KFactorFromDeduction(HRESULT code, double deduction, double radius, double thickness,
                               double openAngle, double tolerance, double& kFactor, unsigned char& fromTable);
  void AddWarning(const char* key, std::initializer_list<QRVUnicodeString> parameters = {});
};
