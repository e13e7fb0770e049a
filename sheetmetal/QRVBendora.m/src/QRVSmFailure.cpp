/*
 * Turns failures into result codes that carry a message for the user. A key gives its catalogue,
 * the catalogue decides the error class, and QRVError::GetReturn makes the code that the caller
 * passes on. Where a code already has an error of its own, that error is kept; a generic text is
 * made only when there is none.
 */
#include "QRVSmFailure.h"

#include <cmath>
#include <string_view>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVISpecObject.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmBadValue.h"

namespace {

// The catalogues whose errors are the user's input, not a failed computation.
constexpr std::string_view InputCatalogues[] = {"QRVBendoraInputError", "QRVSmThreadInpError",
                                                "QRVZLPTechError"};

// "QRVZLPTechError_ERR_1" gives "QRVZLPTechError"; a key without "_ERR_" is taken whole as the
// catalogue name.
std::string CatalogueOf(std::string_view key) {
  const auto end = key.find("_ERR_");
  return std::string(key.substr(0, end == std::string_view::npos ? key.size() : end));
}

bool IsInputCatalogue(std::string_view catalogue) {
  for (const std::string_view input : InputCatalogues)
    if (catalogue == input) return true;
  return false;
}

}  // namespace

HRESULT QRVSmFailure(const char* key, const char* source, int line,
                     std::initializer_list<QRVUnicodeString> parameters) {
  const std::string catalogue = CatalogueOf(key);
  QRVError_var error;
  if (IsInputCatalogue(catalogue))
    error = QRVMake<QRVBendoraInputError>(key, catalogue.c_str());
  else
    error = QRVMake<QRVBendoraInternalError>(key, catalogue.c_str());
  if (parameters.size()) error->SetNLSDiagnosticParams(parameters);
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}

HRESULT QRVSmNamed(HRESULT code, const char* key, const char* source, int line,
                   std::initializer_list<QRVUnicodeString> parameters) {
  // Success codes pass through unchanged, so a call can be wrapped without testing it first.
  if (!FAILED(code)) return code;
  // Asking a code for its error takes it from the pending slot; it goes back on the road out.
  if (const QRVError_var own = QRVError::QRVGetLastError(code))
    return QRVError::GetReturn(2, own.Get(), nullptr, source, line);
  return QRVSmFailure(key, source, line, parameters);
}

HRESULT QRVSmMissingInput(const QRVISpecObject_var& feature, const char* source, int line) {
  // A feature without a name, like no feature, leaves the text without its parameter.
  const QRVIAlias_var alias = feature;
  const QRVUnicodeString name = alias ? alias->GetAlias() : QRVUnicodeString();
  if (name.IsEmpty()) return QRVSmFailure(QRVSmMissingInputKey, source, line);
  return QRVSmFailure(QRVSmMissingInputKey, source, line, {name});
}

QRVError_var QRVSmCauseOf(HRESULT code, const QRVISpecObject_var& feature, const char* source, int line) {
  QRVError_var cause = QRVError::QRVGetLastError(code);
  // The missing-input error is made and fetched back by its code at once, because the caller wants
  // the error object and not a code.
  if (!cause) cause = QRVError::QRVGetLastError(QRVSmMissingInput(feature, source, line));
  return cause;
}

void QRVSmSayWhy(QRVMfErrUpdate& error, const QRVISpecObject_var& feature) {
  // A message that is already set is kept.
  if (!error.GetNLSMessage().IsEmpty()) return;
  // The host names the lost inputs that are features.
  for (const QRVListOfFeatures* lost : {&error.GetSickFeatures(), &error.GetSickUnresolved()})
    for (const QRVBaseUnknown_var& input : *lost)
      if (QRVISpecObject_var(input.Get())) return;
  // Reached only when none of the lost inputs is a feature; without this text the update error
  // would stay blank.
  const QRVError_var cause = QRVError::QRVGetLastError(QRVSmMissingInput(feature, nullptr, 0));
  error.SetDiagnostic(1, cause->GetNLSMessage());
}

HRESULT QRVSmBadValue(const QRVICkeParm_var& parameter, const char* source, int line) {
  if (!parameter)
    return QRVSmFailure(QRVSmBadValueKey, source, line, {"A value of the feature", "out of its range"});
  const double value = parameter->Value();
  // A NaN is spelt out here instead of being left to the parameter's own display.
  const QRVUnicodeString shown = std::isnan(value) ? QRVUnicodeString("not a number") : parameter->Show();
  return QRVSmFailure(QRVSmBadValueKey, source, line, {parameter->GetName(), shown});
}
