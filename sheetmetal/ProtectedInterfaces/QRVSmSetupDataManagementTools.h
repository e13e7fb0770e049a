// Checks of the sheet-metal setup data that an administrator prepares: the sheet of default values, the
// sheet of available thicknesses, catalogues and rule sets. A failed check gives its message text.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVSetupData.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVSmSetupDataManagementTools {
 public:
  QRVSmSetupDataManagementTools() = default;
  explicit QRVSmSetupDataManagementTools(const QRVISpecObject_var& part) : _part(part) {}
  virtual ~QRVSmSetupDataManagementTools() = default;

  // Only when no part is set yet.
  void SetPart(const QRVISpecObject_var& part);
  // The finder of the part's parameters, kept once found; null when a step is missing.
  QRVISetupDataFinder_var GetSetupDataFinder();

  HRESULT FindResourcesFromId(const QRVUnicodeString& id, QRVListValQRVIKweAppResourceSubItem_var& resources);
  HRESULT FindSheetFromId(const QRVUnicodeString& id, QRVICkeSheet_var& sheet);
  // The titles of the columns; the number appended.
  static int GetSheetColumnNames(const QRVICkeSheet_var& sheet, QRVListValQRVUnicodeString& names);
  // A title "Name (unit)": the name before the first "(", without blanks at its ends, and the text in the
  // parentheses as the unit when it has at least two characters.
  static void AnalyseColumnName(const QRVUnicodeString& title, QRVUnicodeString& name,
                                QRVUnicodeString& unit);
  // A positive length in a unit of the length magnitude, in millimetres.
  static HRESULT ConvertLengthToMM(const double& value, const QRVUnicodeString& unit, double& mm);
  // 1 when a thickness table is mandatory, 2 when it is optional.
  HRESULT GetThicknessTableMandatoryStatus(const QRVUnicodeString& id, int& status);

  static HRESULT CheckCatalog(const QRVICatalog_var& catalog, QRVUnicodeString& message);
  static HRESULT CheckDefValuesSheet(const QRVICkeSheet_var& sheet, int& count,
                                     QRVListValQRVUnicodeString& names, QRVUnicodeString& message);
  static HRESULT CheckThicknessSheet(const QRVICkeSheet_var& sheet, int& count,
                                     QRVListValQRVUnicodeString& names, QRVUnicodeString& message);
  static HRESULT CheckPLMRuleSet(const QRVIRuleBase_var& ruleBase, QRVUnicodeString& message);
  // Makes the rule base "RuleBaseFromResource" of the knowledge in the user's context from the rule sets
  // of the resource; it is removed again unless every resource of the id is a rule set it takes. The
  // message stays empty.
  HRESULT ImportRuleBase(const QRVUnicodeString& id, QRVUnicodeString& message);

  // The value of "QRVZLPDTResources" read when the library was loaded; 0 when it is not defined.
  static int DTResourcesActivated();

 private:
  QRVISetupDataFinder_var _finder;
  QRVISpecObject_var _part;
};
