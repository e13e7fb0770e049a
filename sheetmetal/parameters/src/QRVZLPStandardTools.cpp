#include "QRVZLPStandardTools.h"

#include <cstdio>
#include <string>

namespace {
constexpr const char* StandardName = "Plorimant";
constexpr const char* StandardFile = "Plorimant.xml";
constexpr const char* EndOfList = "None";

std::string SubTypeKey(int number) {
  char key[96];
  std::snprintf(key, sizeof key, "%s.UnfoldedCurves.UserDefined.SubType_%d.Name", StandardName, number);
  return key;
}
}  // namespace

QRVZLPStandardTools::~QRVZLPStandardTools() {
  if (_manager) _manager->Release();
  _manager = nullptr;
}

HRESULT QRVZLPStandardTools::GetZLPStandard(QRVDocument* document) {
  if (!document) return E_FAIL;
  if (_manager) _manager->Release();
  _manager = nullptr;
  QRVStandard_var standard;
  if (SUCCEEDED(
          document->QueryInterface(QRVIStandardManager::ClassId(), reinterpret_cast<void**>(&_manager))) &&
      _manager && FAILED(_manager->FindStandard(StandardName, standard))) {
    QRVStandard_var imported;
    if (SUCCEEDED(_manager->ImportStandard(StandardFile, 0, imported)))
      _manager->FindStandard(StandardName, standard);
  }
  if (standard) return S_OK;
  if (_manager) _manager->Release();
  _manager = nullptr;
  return E_FAIL;
}

HRESULT QRVZLPStandardTools::FindSubTypeNames(QRVListValQRVUnicodeString& names) {
  if (!_manager) return E_FAIL;
  names.RemoveAll();
  const QRVHandle<QRVIStandardValue> values(_manager);
  if (!values) return E_FAIL;
  HRESULT read = S_OK;
  for (int number = 1;; ++number) {
    QRVString text;
    read = values->GetText(SubTypeKey(number).c_str(), 1, text);
    if (FAILED(read) || text.IsEmpty() || text == EndOfList) break;
    names.Append(QRVUnicodeString(text.Std()));
  }
  return names.Size() ? S_OK : read;
}
