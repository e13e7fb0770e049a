/*
 * Matches the current configuration of one design table to a configuration of another by comparing
 * cell values column by column. GetCurrentDTValues reads the current row into two lists paired by
 * position, the shape in which GetConfigurationAfterReRoot takes the old values. That method keeps
 * an old number that is in range when GetPriorityColumns names no column, as with the one here;
 * otherwise ComputeConfigAfterReRoot narrows a list of rows, one deciding column at a time. Sheet
 * row 1 holds the headers, so configuration n stands in row n + 1, and rows, columns and lists
 * count from 1.
 */
#include "QRVSmReRootStandardTablesAdaptor.h"

#include "QRVSmSetupDataManagementTools.h"

namespace {

// A table's sheet with at least one configuration and one column, or null.
QRVICkeSheet_var UsableSheet(const QRVICkeSheet_var& sheet) {
  // Two rows are the least because row 1 is the header: a sheet with a row count of 1 has no
  // configuration.
  return sheet && sheet->GetRowCount() >= 2 && sheet->GetColumnCount() >= 1 ? sheet : nullptr;
}

QRVICkeSheet_var SheetOf(const QRVIDesignTable_var& table) { return table ? table->GetSheet() : nullptr; }

QRVUnicodeString HeaderName(const QRVICkeSheet_var& sheet, int column) {
  QRVUnicodeString name, unit;
  // The unit is split off and dropped, so columns are compared by name alone.
  QRVSmSetupDataManagementTools::AnalyseColumnName(sheet->GetCell(1, column), name, unit);
  return name;
}

// The value paired with the first old column of that name.
const QRVUnicodeString* OldValueOf(const QRVUnicodeString& column,
                                   const QRVListValQRVUnicodeString& oldColumns,
                                   const QRVListValQRVUnicodeString& oldValues) {
  // Locate gives 0 for an absent name, which becomes null here. The pointer goes into oldValues
  // and lives no longer than that list; both lists must have the same size, which
  // ComputeConfigAfterReRoot checks first.
  const int position = oldColumns.Locate(column);
  return position ? &oldValues[position] : nullptr;
}

}  // namespace

HRESULT QRVSmReRootStandardTablesAdaptor::GetPriorityColumns(QRVListValQRVUnicodeString& columns) {
  columns.RemoveAll();
  return E_FAIL;
}

void QRVSmReRootStandardTablesAdaptor::AnalyseColumnName(const QRVUnicodeString& title,
                                                         QRVUnicodeString& name, QRVUnicodeString& unit) {
  QRVSmSetupDataManagementTools::AnalyseColumnName(title, name, unit);
}

HRESULT QRVSmReRootStandardTablesAdaptor::GetCurrentDTValues(const QRVIDesignTable_var& table,
                                                             int& configuration,
                                                             QRVListValQRVUnicodeString& columns,
                                                             QRVListValQRVUnicodeString& values) {
  configuration = 0;
  columns.RemoveAll();
  values.RemoveAll();
  const QRVICkeSheet_var sheet = UsableSheet(SheetOf(table));
  if (!sheet) return E_FAIL;
  const QRVICkeParm_var current = table->GetConfigurationParameter();
  configuration = current ? current->ValueInteger() : 0;
  // A row count of 5 means configurations 1 to 4, so 5 is refused. The lists are still empty on
  // this exit, but configuration keeps the number that was read.
  if (configuration < 1 || configuration >= sheet->GetRowCount()) return E_FAIL;

  bool complete = true;
  for (int column = 1; column <= sheet->GetColumnCount(); ++column) {
    const QRVUnicodeString name = HeaderName(sheet, column);
    const QRVUnicodeString value =
        name.IsEmpty() ? QRVUnicodeString() : sheet->GetCell(configuration + 1, column);
    // A column without a name or a value is left out of both lists, which keeps them paired. The
    // answer is then E_FAIL although the other pairs are filled in.
    if (value.IsEmpty()) {
      complete = false;
      continue;
    }
    columns.Append(name);
    values.Append(value);
  }
  return complete ? S_OK : E_FAIL;
}

int QRVSmReRootStandardTablesAdaptor::GetConfigurationAfterReRoot(
    const QRVIDesignTable_var& table, int oldConfiguration, const QRVListValQRVUnicodeString& oldColumns,
    const QRVListValQRVUnicodeString& oldValues) {
  constexpr int FirstRow = 1;
  const QRVICkeSheet_var sheet = SheetOf(table);
  if (!sheet) return FirstRow;
  QRVListValQRVUnicodeString priorities;
  GetPriorityColumns(priorities);
  if (priorities.Size() == 0)
    return oldConfiguration > 0 && oldConfiguration < sheet->GetRowCount() ? oldConfiguration : FirstRow;
  int configuration = 0;
  const HRESULT found =
      ComputeConfigAfterReRoot(table, priorities, oldConfiguration, oldColumns, oldValues, configuration);
  // Configuration 1 is the fallback for a failed search, so the caller cannot tell it from a real
  // match on the first configuration.
  return SUCCEEDED(found) && configuration >= 1 ? configuration : FirstRow;
}

HRESULT QRVSmReRootStandardTablesAdaptor::ComputeConfigAfterReRoot(
    const QRVIDesignTable_var& table, const QRVListValQRVUnicodeString& priorities, int oldConfiguration,
    const QRVListValQRVUnicodeString& oldColumns, const QRVListValQRVUnicodeString& oldValues,
    int& configuration) {
  configuration = 0;
  if (oldConfiguration < 1 || priorities.Size() == 0 || oldColumns.Size() == 0 ||
      oldColumns.Size() != oldValues.Size())
    return E_FAIL;
  const QRVICkeSheet_var sheet = UsableSheet(SheetOf(table));
  if (!sheet) return E_FAIL;

  QRVListValQRVUnicodeString newNames;
  for (int column = 1; column <= sheet->GetColumnCount(); ++column)
    if (QRVUnicodeString name = HeaderName(sheet, column); !name.IsEmpty()) newNames.Append(name);

  // The deciding columns that both tables have, with their old values.
  QRVListValQRVUnicodeString usable, values;
  // The order of priorities is kept, since the first usable column has the most weight in the
  // search below.
  for (const QRVUnicodeString& priority : priorities) {
    if (!newNames.Contains(priority)) continue;
    const QRVUnicodeString* value = OldValueOf(priority, oldColumns, oldValues);
    if (!value) continue;
    usable.Append(priority);
    values.Append(*value);
  }
  if (usable.Size() == 0) return E_FAIL;

  QRVRawCollint candidates;
  for (int i = 1; i <= usable.Size(); ++i) {
    // Rows narrow from one column to the next: if the first leaves rows 2, 4 and 5 and the second
    // only row 4, the answer is configuration 3 and later columns are not read.
    FindRowsAfterReRootByPriority(usable[i], values[i], sheet, candidates);
    if (candidates.Size() == 1) {
      configuration = candidates[1] - 1;
      return S_OK;
    }
  }
  // Several rows fit every usable column: the first of them in the sheet's order.
  if (candidates.Size() == 0 || candidates[1] <= 1) return E_FAIL;
  configuration = candidates[1] - 1;
  return S_OK;
}

void QRVSmReRootStandardTablesAdaptor::FindRowsAfterReRootByPriority(const QRVUnicodeString& column,
                                                                     const QRVUnicodeString& value,
                                                                     const QRVICkeSheet_var& given,
                                                                     QRVRawCollint& candidates) {
  const QRVICkeSheet_var sheet = UsableSheet(given);
  if (!sheet || column.IsEmpty() || value.IsEmpty()) return;
  int found = 0;
  for (int j = 1; j <= sheet->GetColumnCount() && !found; ++j)
    if (HeaderName(sheet, j) == column) found = j;
  if (!found) return;

  const int rows = sheet->GetRowCount();
  auto holds = [&](int row) { return row >= 2 && row <= rows && sheet->GetCell(row, found) == value; };
  QRVRawCollint matching;
  // An empty list means no restriction yet, not that nothing fits, so the search must start with
  // it empty.
  if (candidates.Size() == 0) {
    // A column that matches no row leaves the list empty: the next column starts from every row.
    for (int row = 2; row <= rows; ++row)
      if (holds(row)) matching.Append(row);
    candidates = matching;
    return;
  }
  for (const int row : candidates)
    if (holds(row)) matching.Append(row);
  // A column that would rule out every candidate is ignored.
  if (matching.Size() > 0) candidates = matching;
}
