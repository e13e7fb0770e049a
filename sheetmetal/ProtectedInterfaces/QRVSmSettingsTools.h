// The user's display settings of the characteristic curves, by the setting names of the curve table,
// over the single display-switch controller: 0 hides the curve of a row, any other value shows it.
#pragma once

#include "QRVSettings.h"
#include "QRVSmStandardTools.h"

class QRV_EXPORT QRVSmSettingsTools {
 public:
  QRVSmSettingsTools() = default;
  virtual ~QRVSmSettingsTools() = default;

  // Every setting of the curve table with its current value, in table order; the rows read before the
  // first that has no value, of the current table and else of the older one.
  HRESULT ReadViewCharacteristicCurvesSettings(QRVListValQRVUnicodeString& names, QRVRawCollint& values);
  // The information of one setting; E_FAIL, the information as it was, for a name that is no setting.
  HRESULT ReadViewCharacteristicCurveInfo(const QRVUnicodeString& name, QRVSettingInfo* information);
  // Writes the settings named, in order, against the current table and then, when that fails, the older
  // one; what the failed pass wrote stays written. A refused write fails the call when allOrNothing is
  // set; otherwise only when the setting is not locked.
  HRESULT WriteViewCharacteristicCurvesSettings(const unsigned char& allOrNothing,
                                                const QRVListValQRVUnicodeString& names,
                                                const QRVRawCollint& values);

  // Roll back, save or reset the settings controller component of that name.
  HRESULT CancelModification(const QRVUnicodeString& component);
  HRESULT CommitModification(const QRVUnicodeString& component);
  HRESULT ResetUserSettingsValue(const QRVUnicodeString& component);

 private:
  HRESULT WriteViewCCSettings(const unsigned char& allOrNothing, const QRVListValQRVUnicodeString& names,
                              const QRVRawCollint& values, QRVListValQRVUnicodeString codes,
                              QRVListValQRVUnicodeString idents, QRVListValQRVUnicodeString nodeKeys,
                              QRVListValQRVUnicodeString settingNames);
};
