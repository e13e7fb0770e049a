/*
 * Finds the setup resources of a sheet-metal part and checks their content before it is used. The
 * part given to SetPart leads to a finder, which is fetched on first need, kept in _finder and
 * shared by the methods that look up resources, sheets or rule sets. The Check methods take an
 * object that was already found, clear the message first and, for content they turn down, fill it
 * through Reject. Sheets have their titles in row 1 and values from row 2, and rows and columns
 * count from 1. ImportRuleBase builds a rule base from all rule sets of a resource, or leaves
 * none.
 */
#include "QRVSmSetupDataManagementTools.h"

#include <cstdio>
#include <cstdlib>

#include "QRVBendoraInputError.h"
#include "QRVEnv.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmSetupDataFinder.h"
#include "QRVKweServices.h"
#include "QRVPLMServices.h"
#include "QRVSmLightModelTools.h"

namespace {

// The rule base made from the rule sets of a resource.
constexpr const char* RuleBaseName = "RuleBaseFromResource";

// Read once, when the library is loaded.
const int dtResources = [] {
  // An unset variable and a text that does not begin with a number both give 0. A change of the
  // environment after loading has no effect.
  const char* value = QRVGetEnv("QRVZLPDTResources");
  return value ? std::atoi(value) : 0;
}();

// The text of the input error of the key with its diagnostic parameters; the check then fails.
HRESULT Reject(QRVUnicodeString& message, const char* key,
               std::initializer_list<QRVUnicodeString> parameters = {}) {
  // The return value is always E_FAIL, which lets a check end with one return statement that also
  // writes the message.
  const QRVHandle<QRVBendoraInputError> error =
      QRVMake<QRVBendoraInputError>(key, QRVBendoraInputError::ClassName());
  if (parameters.size()) error->SetNLSDiagnosticParams(parameters);
  message = error->GetNLSDiagnostic();
  return E_FAIL;
}

// A cell as a number read with "%le", or the fallback when it holds none.
double Number(const QRVUnicodeString& cell, double fallback) {
  // sscanf leaves the variable alone when it reads no number, so the fallback survives. Only the
  // start of the cell must be numeric: "0.4 x" gives 0.4.
  double value = fallback;
  std::sscanf(cell.Std().c_str(), "%le", &value);
  return value;
}

// Both bounds are allowed: 0 and 1 pass, 1.01 does not.
bool IsKFactorOutOfRange(double value) { return value < 0.0 || value > 1.0; }

struct Title {
  QRVUnicodeString name, unit;
};

// Splits a column title into name and unit: "Thickness (mm)" gives "Thickness" and "mm".
Title TitleOf(const QRVUnicodeString& title) {
  Title split;
  QRVSmSetupDataManagementTools::AnalyseColumnName(title, split.name, split.unit);
  return split;
}

bool IsOneOf(const QRVUnicodeString& name, std::initializer_list<const char*> names) {
  for (const char* candidate : names)
    if (name == candidate) return true;
  return false;
}

// The cell of an identifier column names a stored object with its identifier and its version or revision.
bool IsIdentifier(const std::string& cell, const std::string& revisionMarker) {
  // Both markers may stand anywhere in the cell and in any order, but the identifier alone is not
  // enough.
  constexpr std::string_view idMarker = "PLM_ExternalID=", versionMarker = "V_version=";
  return cell.find(idMarker) != std::string::npos &&
         (cell.find(versionMarker) != std::string::npos || cell.find(revisionMarker) != std::string::npos);
}

HRESULT CheckIdentifierColumn(const QRVICkeSheet_var& sheet, int column, const QRVUnicodeString& title,
                              QRVUnicodeString& message) {
  QRVUnicodeString revision;
  // The name of the revision attribute is asked from the platform and not fixed here; with "="
  // added it becomes the text searched for in each cell.
  QRVPLMServices::GetMajorRevisionAttributeNameFromObject(nullptr, revision);
  const std::string revisionMarker = revision.Std() + "=";
  QRVUnicodeString bad;
  for (int row = 2; row <= sheet->GetRowCount(); ++row) {
    const QRVUnicodeString cell = sheet->GetCell(row, column);
    // An empty cell is accepted: the column may leave a row without an object.
    if (cell.IsEmpty() || IsIdentifier(cell.Std(), revisionMarker)) continue;
    // All bad cells are gathered before the column is rejected, so one message shows them
    // together, for example "A , B".
    if (!bad.IsEmpty()) bad += " , ";
    bad += cell.Std();
  }
  return bad.IsEmpty() ? S_OK : Reject(message, "QRVBendoraInputError_ERR_0910", {title, bad});
}

HRESULT CheckThicknessValueColumn(const QRVICkeSheet_var& sheet, int column, QRVUnicodeString& message) {
  const Title title = TitleOf(sheet->GetCell(1, column));
  // These columns hold lengths, and a number without a unit cannot be converted, since
  // ConvertLengthToMM refuses an empty unit. Only the title is checked here, not the cells.
  if (IsOneOf(title.name,
              {"Thickness", "thickness", "MinimumBendRadius", "Radius", "BendRadius", "DefaultBendRadius"}))
    return title.unit.IsEmpty() ? Reject(message, "QRVBendoraInputError_ERR_0920", {title.name}) : S_OK;
  // A column with any other name passes unchecked.
  if (!IsOneOf(title.name, {"KFactor", "K factor", "Kfactor"})) return S_OK;
  // The K factor is a pure ratio, so here a unit is the error.
  if (!title.unit.IsEmpty()) return Reject(message, "QRVBendoraInputError_ERR_0930", {title.name});
  for (int row = 2; row <= sheet->GetRowCount(); ++row) {
    const QRVUnicodeString cell = sheet->GetCell(row, column);
    // The fallback of -1 lies outside the range, so a filled cell without a number is rejected
    // like 1.5 would be. Empty cells are skipped.
    if (!cell.IsEmpty() && IsKFactorOutOfRange(Number(cell, -1.0)))
      return Reject(message, "QRVBendoraInputError_ERR_0935", {title.name});
  }
  return S_OK;
}

HRESULT CheckDefaultValueColumn(const QRVICkeSheet_var& sheet, int column, QRVUnicodeString& message) {
  const Title title = TitleOf(sheet->GetCell(1, column));
  // Row 2 is the only value row; CheckDefValuesSheet gets here only for a sheet of exactly two
  // rows.
  const QRVUnicodeString value = sheet->GetCell(2, column);
  if (IsOneOf(title.name, {"Thickness", "BendRadius"}))
    return title.unit.IsEmpty() ? Reject(message, "QRVBendoraInputError_ERR_0920", {title.name}) : S_OK;
  if (title.name == "KFactor") {
    if (!title.unit.IsEmpty()) return Reject(message, "QRVBendoraInputError_ERR_0930", {title.name});
    // With 0 as fallback, an empty or unreadable default passes, unlike the same column in the
    // thickness table.
    return IsKFactorOutOfRange(Number(value, 0.0))
               ? Reject(message, "QRVBendoraInputError_ERR_0935", {title.name})
               : S_OK;
  }
  // This column accepts two words only, the same two that GetThicknessTableMandatoryStatus turns
  // into a status.
  if (title.name == "Use a Thickness Table" && !IsOneOf(value, {"Mandatory", "Optional"}))
    return Reject(message, "QRVBendoraInputError_ERR_0936", {title.name, value, " Mandatory , Optional"});
  return S_OK;
}

}  // namespace

void QRVSmSetupDataManagementTools::SetPart(const QRVISpecObject_var& part) {
  // The first part given stays: later calls change nothing once one is set.
  if (!_part) _part = part;
}

QRVISetupDataFinder_var QRVSmSetupDataManagementTools::GetSetupDataFinder() {
  // Goes from the part to its sheet-metal parameters and from there to the object that holds the
  // finder. A missing link anywhere gives a null finder, which also replaces the one kept so far.
  const QRVIZLPPartRequest_var request(_part.Get());
  const QRVISpecObject_var parameters = request ? request->GetSheetMetalParameters() : nullptr;
  const QRVISmSetupDataFinder_var holder(parameters.Get());
  QRVISetupDataFinder_var finder;
  if (holder) holder->GetSetupDataFinder(finder);
  _finder = finder;
  return _finder;
}

HRESULT QRVSmSetupDataManagementTools::FindResourcesFromId(
    const QRVUnicodeString& id, QRVListValQRVIKweAppResourceSubItem_var& resources) {
  resources.RemoveAll();
  // The finder is looked up only when none is kept. After a failed lookup the member stays null,
  // so the next call tries again.
  if (!_finder && !GetSetupDataFinder()) return E_FAIL;
  _finder->FindResources(id, nullptr, 1, resources);
  // Success is judged by the list: an identifier that yields no resource is a failure.
  return resources.Size() ? S_OK : E_FAIL;
}

HRESULT QRVSmSetupDataManagementTools::FindSheetFromId(const QRVUnicodeString& id, QRVICkeSheet_var& sheet) {
  sheet = nullptr;
  if (!_finder && !GetSetupDataFinder()) return E_FAIL;
  return _finder->FindSheet(id, nullptr, sheet);
}

int QRVSmSetupDataManagementTools::GetSheetColumnNames(const QRVICkeSheet_var& sheet,
                                                       QRVListValQRVUnicodeString& names) {
  names.RemoveAll();
  // A null sheet, or one without a row or column, gives 0 and an empty list.
  if (!sheet || sheet->GetColumnCount() < 1 || sheet->GetRowCount() < 1) return 0;
  // Titles are appended in column order, empty ones too, so names[column] is the title of that
  // column. CheckThicknessSheet depends on this.
  for (int column = 1; column <= sheet->GetColumnCount(); ++column) names.Append(sheet->GetCell(1, column));
  return names.Size();
}

void QRVSmSetupDataManagementTools::AnalyseColumnName(const QRVUnicodeString& title, QRVUnicodeString& name,
                                                      QRVUnicodeString& unit) {
  name = QRVUnicodeString();
  unit = QRVUnicodeString();
  const std::string& text = title.Std();
  const std::size_t open = text.find('(');
  // Without a parenthesis, or with one as the very first character, the whole title is the name
  // and the unit stays empty: "(mm)" is a name.
  if (open == std::string::npos || open == 0) {
    name = title;
    return;
  }
  // A one-character text in the parentheses is no unit.
  if (const std::size_t close = text.find(')'); close != std::string::npos && close != 0 && close >= open + 3)
    unit = QRVUnicodeString(text.substr(open + 1, close - open - 1));
  constexpr const char* Blanks = " \t";
  // For "Thickness (mm)" the opening parenthesis is at 10 and the closing one at 13, so the unit
  // is the two characters from 11. The text before is "Thickness ", which loses its blanks at both
  // ends. If only blanks stand before the parenthesis, the name stays empty.
  const std::string before = text.substr(0, open);
  const std::size_t first = before.find_first_not_of(Blanks);
  if (first != std::string::npos)
    name = QRVUnicodeString(before.substr(first, before.find_last_not_of(Blanks) - first + 1));
}

HRESULT QRVSmSetupDataManagementTools::ConvertLengthToMM(const double& value, const QRVUnicodeString& unit,
                                                         double& mm) {
  mm = 0;
  // Zero and negative lengths are refused, as is a value without a unit; the result is then 0.
  if (value <= 0 || unit.IsEmpty()) return E_FAIL;
  const QRVCkeUnit* found = QRVParmDictionary::LengthType().FindUnit(unit.Std());
  if (!found) return E_FAIL;
  // The base unit is the metre: 2.5 with the unit cm becomes 0.025 and then 25.
  mm = found->ToBase(value) * 1000;
  // The last test also turns down a NaN, for which the first comparison is false.
  return mm > 0 ? S_OK : E_FAIL;
}

HRESULT QRVSmSetupDataManagementTools::GetThicknessTableMandatoryStatus(const QRVUnicodeString& id,
                                                                        int& status) {
  // The status is 1 for "Mandatory", 2 for "Optional" and 0 when neither was found.
  status = 0;
  if (!_finder && !GetSetupDataFinder()) return E_FAIL;
  QRVICkeSheet_var sheet;
  const HRESULT found = _finder->FindSheet(id, nullptr, sheet);
  if (!sheet) return E_FAIL;
  const int rows = sheet->GetRowCount();
  // A sheet of another shape is not searched. The finder's own result is returned with status 0,
  // so a caller has to look at the status and not only at the result.
  if (rows < 1 || rows > 2 || sheet->GetColumnCount() < 1) return found;
  for (int column = 1; column <= sheet->GetColumnCount(); ++column) {
    if (!(sheet->GetCell(1, column) == "Use a Thickness Table")) continue;
    const QRVUnicodeString value = sheet->GetCell(2, column);
    status = value == "Mandatory" ? 1 : value == "Optional" ? 2 : 0;
    // The first column with this title decides, even when its value is neither of the two words.
    break;
  }
  return status >= 1 ? S_OK : E_FAIL;
}

HRESULT QRVSmSetupDataManagementTools::CheckCatalog(const QRVICatalog_var& catalog,
                                                    QRVUnicodeString& message) {
  message = QRVUnicodeString();
  // No catalog is no error: there is nothing to check.
  if (!catalog) return S_OK;
  int count = 0;
  // A failed count and a count of zero are treated alike, and both lead to the rejection that
  // names the catalog.
  if (const HRESULT counted = catalog->GetContentCount(count); SUCCEEDED(counted) && count > 0)
    return counted;
  const QRVIAlias_var alias(catalog.Get());
  return Reject(message, "QRVBendoraInputError_ERR_0950", {alias ? alias->GetAlias() : QRVUnicodeString()});
}

HRESULT QRVSmSetupDataManagementTools::CheckDefValuesSheet(const QRVICkeSheet_var& sheet, int& count,
                                                           QRVListValQRVUnicodeString& names,
                                                           QRVUnicodeString& message) {
  message = QRVUnicodeString();
  count = 0;
  names.RemoveAll();
  if (!sheet) return E_FAIL;
  // One title row and one value row; the titles are listed all the same.
  const bool twoRows = sheet->GetRowCount() == 2;
  // A wrong number of rows is kept as the result and not returned at once, because the caller
  // still gets the titles and their count.
  HRESULT result = twoRows ? S_OK : Reject(message, "QRVBendoraInputError_ERR_0940");
  count = GetSheetColumnNames(sheet, names);
  if (count < 1) return twoRows ? S_OK : E_FAIL;
  // Skipped when the row count was wrong, and stopped at the first failure, so the message belongs
  // to the leftmost bad column.
  for (int column = 1; column <= count && SUCCEEDED(result); ++column)
    result = CheckDefaultValueColumn(sheet, column, message);
  return result;
}

HRESULT QRVSmSetupDataManagementTools::CheckThicknessSheet(const QRVICkeSheet_var& sheet, int& count,
                                                           QRVListValQRVUnicodeString& names,
                                                           QRVUnicodeString& message) {
  message = QRVUnicodeString();
  count = 0;
  names.RemoveAll();
  // A missing thickness table is accepted, whereas CheckDefValuesSheet fails on a missing sheet.
  if (!sheet) return S_OK;
  // Filled before the row check, so the titles are available even when a table without value rows
  // is rejected.
  count = GetSheetColumnNames(sheet, names);
  if (sheet->GetRowCount() < 2) return Reject(message, "QRVBendoraInputError_ERR_0900");
  if (count < 1) return S_OK;

  QRVListValQRVUnicodeString identifierTitles;
  QRVSmLightModelTools::GetThicknessTableColumnsWithPath(identifierTitles);
  HRESULT result = S_OK;
  // The identifier columns are all checked before the value columns. A bad identifier in column 5
  // is therefore reported ahead of a missing unit in column 1.
  for (int column = 1; column <= count && SUCCEEDED(result); ++column)
    if (identifierTitles.Contains(names[column]))
      result = CheckIdentifierColumn(sheet, column, names[column], message);
  for (int column = 1; column <= count && SUCCEEDED(result); ++column)
    result = CheckThicknessValueColumn(sheet, column, message);
  return result;
}

HRESULT QRVSmSetupDataManagementTools::CheckPLMRuleSet(const QRVIRuleBase_var& ruleBase,
                                                       QRVUnicodeString& message) {
  message = QRVUnicodeString();
  if (!ruleBase) return E_FAIL;
  QRVList<QRVIRuleSet_var> ruleSets;
  ruleBase->ListRuleSets(ruleSets, 1);
  // A base without rule sets fails with an empty message, as a null base does; only an empty rule
  // set has a text.
  if (ruleSets.Size() == 0) return E_FAIL;
  for (const QRVIRuleSet_var& ruleSet : ruleSets) {
    QRVListValQRVBaseUnknown_var components;
    if (ruleSet) ruleSet->ListComponents(components, 1);
    // The first rule set without components ends the check and is named in the message by its
    // alias.
    if (components.Size()) continue;
    const QRVIAlias_var alias(ruleSet.Get());
    return Reject(message, "QRVBendoraInputError_ERR_0960", {alias ? alias->GetAlias() : QRVUnicodeString()});
  }
  return S_OK;
}

HRESULT QRVSmSetupDataManagementTools::ImportRuleBase(const QRVUnicodeString& id, QRVUnicodeString& message) {
  message = QRVUnicodeString();
  if (!_finder && !GetSetupDataFinder()) return E_FAIL;
  QRVListValQRVIKweAppResourceSubItem_var resources;
  if (const HRESULT found = FindResourcesFromId(id, resources); FAILED(found) || resources.Size() == 0)
    return found;

  QRVBaseUnknown_var root, container;
  // Gives the root under which the rule base set is searched, and created when there is none, as
  // the two combined flags ask.
  QRVKweServices::GetLiteralsRootInUIContext(root, container);
  const QRVICkeModelServices_var services = QRVCkeGlobalFunctions::GetModelServices();
  QRVIRuleBaseSet_var set;
  if (!services ||
      FAILED(services->GetRuleBaseSet(
          root, QRVICkeModelServices::findRuleBaseSet | QRVICkeModelServices::createRuleBaseSet, set)))
    return E_FAIL;
  const QRVIRuleBaseFactory_var factory = set->GetRuleBaseFactory();
  const QRVIRuleBase_var ruleBase = factory ? factory->CreateRuleBase(RuleBaseName) : nullptr;
  if (!ruleBase) return E_FAIL;
  // The new base is appended to its set before it is filled, so a later failure has to remove it
  // again.
  QRVCkeSharedServices::AppendElement(QRVIParmPublisher_var(set), ruleBase);

  // The loaded objects are held until every rule set is in the base.
  QRVListValQRVBaseUnknown_var loaded;
  int added = 0;
  for (const QRVIKweAppResourceSubItem_var& resource : resources) {
    const QRVBaseUnknown_var object = resource ? resource->LoadObject() : nullptr;
    loaded.Append(object);
    // An object that is no rule set, or that failed to load, is not counted, and neither is a set
    // that the base refuses.
    if (const QRVIRuleSet_var ruleSet = object; ruleSet && SUCCEEDED(ruleBase->AddRuleSet(ruleSet))) ++added;
  }
  loaded.RemoveAll();
  // All or nothing: with three resources and two added, the base is removed and the import fails,
  // so no partial base remains.
  if (added != resources.Size()) {
    if (const LifeCycleObject_var lifeCycle = ruleBase) lifeCycle->remove();
    return E_FAIL;
  }
  // Completed only once every rule set is in.
  ruleBase->Complete(0);
  return S_OK;
}

// Gives the number read at loading, which can be other than 0 or 1.
int QRVSmSetupDataManagementTools::DTResourcesActivated() { return dtResources; }
