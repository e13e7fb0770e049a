#include "QRVSmSettingsTools.h"

#include "QRVSettings.h"

namespace {
// The repository of the characteristic-curve display settings.
constexpr const char* Repository = "Fenwardis";

using TableFill = HRESULT (*)(QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&,
                              QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&);

// Reads the settings of a table's rows in order, up to the first that has no value; false when the
// table is malformed or a setting is missing.
bool ReadPass(QRVSysSettingController& settings, TableFill fill, QRVListValQRVUnicodeString& names,
              QRVRawCollint& values) {
  QRVListValQRVUnicodeString codes, idents, nodeKeys, settingNames;
  if (FAILED(fill(codes, idents, nodeKeys, settingNames))) return false;
  for (const QRVUnicodeString& name : settingNames) {
    int value = 0;
    if (settings.ReadAttr(name.c_str(), &value, 1) != 1) return false;
    names.Append(name);
    values.Append(value);
  }
  return true;
}
}  // namespace

HRESULT QRVSmSettingsTools::ReadViewCharacteristicCurvesSettings(QRVListValQRVUnicodeString& names,
                                                                 QRVRawCollint& values) {
  names.RemoveAll();
  values.RemoveAll();
  QRVSysSettingController settings(Repository);
  if (!ReadPass(settings, &QRVSmStandardTools::GetQDNStandardIdents, names, values)) {
    names.RemoveAll();
    values.RemoveAll();
    ReadPass(settings, &QRVSmStandardTools::GetQDNStandardIdentsOLD, names, values);
  }
  if (names.Size() > 0 && names.Size() == values.Size()) return S_OK;
  names.RemoveAll();
  values.RemoveAll();
  return E_FAIL;
}
