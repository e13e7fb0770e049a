/*
 * Raises the sheet operators' failures as input errors with a key and the geometry at fault, and
 * reads the cells and codes back out of such errors. The key ties the two directions together: it
 * is stored with each diagnosis and later turned into a code.
 */
#include "QRVSheetErrors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "QRVCell.h"

// The text is compared, not the pointer, because a key read back from a diagnosis is another
// string.
int QRVSheetCode(const char* key) { return std::strcmp(key, QRVSheetKey::InconsistentSides) == 0 ? 1 : 0; }

namespace {
// The catalogue of a key is the text before "_ERR_".
QRVString CatalogueOf(const char* key) {
  const char* end = std::strstr(key, "_ERR_");
  return end ? QRVString(std::string(key, end)) : QRVString(key);
}
}  // namespace

void QRVSheetFail(const char* key, const std::vector<QRVGeometry*>& located, const char* source, int line) {
  QRVZLPTopDiagnosisHelp help(CatalogueOf(key).c_str());
  std::vector<QRVGeometry*> added;
  for (QRVGeometry* geometry : located)
    if (geometry && std::find(added.begin(), added.end(), geometry) == added.end()) {
      help.AddDiagnosis(geometry, key);
      added.push_back(geometry);
    }
  // When the list held nothing but nulls, or was empty, a diagnosis without a location still
  // carries the key.
  if (help.IsEmpty()) help.AddDiagnosis(nullptr, key);
  help.CreateError()->Throw(source, line);
  std::abort();  // Throw never returns
}

void QRVSheetTrickyCells(const QRVError& error, std::vector<QRVCell*>& cells, std::vector<int>& codes) {
  const auto* input = dynamic_cast<const QRVTopOpInError*>(&error);
  if (!input) return;
  QRVList<const QRVTopDiagnosis*> diagnoses;
  input->GetDiagnosisList(diagnoses);
  for (const QRVTopDiagnosis* diagnosis : diagnoses)
    for (const QRVBaseUnknown_var& located : diagnosis->GetLocationBodies())
      if (auto* cell = dynamic_cast<QRVCell*>(located.Get())) {
        // Cells and codes grow in step, one code per cell, and are appended to whatever the
        // caller's lists already hold.
        cells.push_back(cell);
        codes.push_back(QRVSheetCode(diagnosis->GetKey().c_str()));
      }
}

QRVError_var QRVSheetInputError(QRVError* error) {
  if (dynamic_cast<QRVTopOpInError*>(error)) return error;
  QRVZLPTopDiagnosisHelp help(CatalogueOf(QRVSheetKey::CurrentRestriction).c_str());
  help.AddDiagnosis(nullptr, QRVSheetKey::CurrentRestriction);
  QRVTopOpInError_var wrapped = help.CreateError();
  // The message of the replaced error is kept as a parameter; a null error gives the general key
  // alone.
  if (error) wrapped->SetNLSDiagnosticParams({error->GetNLSMessage()});
  return QRVError_var(wrapped.Get());
}
