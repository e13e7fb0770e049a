#include "QRVSmSettingsTools.h"

#include <array>
#include <string_view>

#include "QRVDictionary.h"
#include "QRVIASettingController.h"
#include "QRVIStmViewCharacteristicCurvesSettingAtt.h"
#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"

namespace {

using Att = QRVIStmViewCharacteristicCurvesSettingAtt;
using TableFill = HRESULT (*)(QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&,
                              QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&);

// The typed operations of each setting, in interface order.
struct Operations {
  std::string_view name;
  HRESULT (Att::*read)(int&);
  HRESULT (Att::*write)(const int&);
  HRESULT (Att::*info)(QRVSettingInfo*);
};
#define QRV_STM_VIEW_CC_ROW(Name) Operations{#Name, &Att::Get##Name, &Att::Set##Name, &Att::Get##Name##Info},
constexpr std::array SettingOperations = {QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_ROW)};
#undef QRV_STM_VIEW_CC_ROW

const Operations* OperationsOf(const QRVUnicodeString& name) {
  for (const Operations& operations : SettingOperations)
    if (name == operations.name) return &operations;
  return nullptr;
}

// The attribute interface of the single controller, holding one reference.
HRESULT GetSettings(QRVHandle<Att>& settings) {
  void* answer = nullptr;
  const HRESULT found = QRVStmViewCharacteristicCurvesSettingCtrl::GetController(Att::ClassId(), &answer);
  if (FAILED(found)) return found;
  if (!answer) return E_FAIL;
  settings.Adopt(static_cast<Att*>(answer));
  return S_OK;
}

// Reads the settings of a table's rows in order, up to the first that has no value.
void ReadPass(Att& settings, TableFill fill, QRVListValQRVUnicodeString& names, QRVRawCollint& values) {
  QRVListValQRVUnicodeString codes, idents, nodeKeys, settingNames;
  if (FAILED(fill(codes, idents, nodeKeys, settingNames))) return;
  for (const QRVUnicodeString& name : settingNames) {
    const Operations* operations = OperationsOf(name);
    int value = 0;
    if (!operations || FAILED((settings.*operations->read)(value))) return;
    names.Append(name);
    values.Append(value);
  }
}

template <HRESULT (QRVIASettingController::*Operation)()>
HRESULT OnComponent(const QRVUnicodeString& component) {
  void* answer = nullptr;
  const HRESULT found =
      QRVInstantiateComponent(component.c_str(), QRVIASettingController::ClassId(), &answer);
  if (FAILED(found)) return found;
  if (!answer) return E_FAIL;
  QRVIASettingController_var controller;
  controller.Adopt(static_cast<QRVIASettingController*>(answer));
  return (controller.Get()->*Operation)();
}

}  // namespace

HRESULT QRVSmSettingsTools::ReadViewCharacteristicCurvesSettings(QRVListValQRVUnicodeString& names,
                                                                 QRVRawCollint& values) {
  names.RemoveAll();
  values.RemoveAll();
  QRVHandle<Att> settings;
  if (FAILED(GetSettings(settings))) return E_FAIL;
  ReadPass(*settings.Get(), &QRVSmStandardTools::GetQDNStandardIdents, names, values);
  if (names.Size() != static_cast<int>(SettingOperations.size())) {
    names.RemoveAll();
    values.RemoveAll();
    ReadPass(*settings.Get(), &QRVSmStandardTools::GetQDNStandardIdentsOLD, names, values);
  }
  if (names.Size() > 0 && names.Size() == values.Size()) return S_OK;
  names.RemoveAll();
  values.RemoveAll();
  return E_FAIL;
}

HRESULT QRVSmSettingsTools::ReadViewCharacteristicCurveInfo(const QRVUnicodeString& name,
                                                            QRVSettingInfo* information) {
  QRVHandle<Att> settings;
  if (const HRESULT found = GetSettings(settings); FAILED(found)) return found;
  const Operations* operations = OperationsOf(name);
  if (!operations) return E_FAIL;
  return (settings.Get()->*operations->info)(information);
}

HRESULT QRVSmSettingsTools::WriteViewCharacteristicCurvesSettings(const unsigned char& allOrNothing,
                                                                  const QRVListValQRVUnicodeString& names,
                                                                  const QRVRawCollint& values) {
  QRVListValQRVUnicodeString codes, idents, nodeKeys, settingNames;
  QRVSmStandardTools::GetQDNStandardIdents(codes, idents, nodeKeys, settingNames);
  if (SUCCEEDED(WriteViewCCSettings(allOrNothing, names, values, codes, idents, nodeKeys, settingNames)))
    return S_OK;
  codes.RemoveAll(), idents.RemoveAll(), nodeKeys.RemoveAll(), settingNames.RemoveAll();
  if (FAILED(QRVSmStandardTools::GetQDNStandardIdentsOLD(codes, idents, nodeKeys, settingNames)))
    return E_FAIL;
  return WriteViewCCSettings(allOrNothing, names, values, codes, idents, nodeKeys, settingNames);
}

HRESULT QRVSmSettingsTools::WriteViewCCSettings(const unsigned char& allOrNothing,
                                                const QRVListValQRVUnicodeString& names,
                                                const QRVRawCollint& values, QRVListValQRVUnicodeString codes,
                                                QRVListValQRVUnicodeString idents,
                                                QRVListValQRVUnicodeString nodeKeys,
                                                QRVListValQRVUnicodeString settingNames) {
  const int count = names.Size();
  if (count < 1 || count != values.Size()) return E_FAIL;
  QRVHandle<Att> settings;
  if (const HRESULT found = GetSettings(settings); FAILED(found)) return found;
  const int rows = settingNames.Size();
  if (rows == 0 || codes.Size() != rows || idents.Size() != rows || nodeKeys.Size() != rows) return E_FAIL;

  int written = 0;
  for (int i = 1; i <= count; ++i) {
    if (!settingNames.Contains(names[i])) return E_FAIL;
    const Operations* operations = OperationsOf(names[i]);
    if (!operations) return E_FAIL;
    if (SUCCEEDED((settings.Get()->*operations->write)(values[i]))) {
      ++written;
      continue;
    }
    if (allOrNothing) return E_FAIL;
    // A refused write of a locked setting is passed over.
    QRVSettingInfo information;
    if (FAILED((settings.Get()->*operations->info)(&information))) return E_FAIL;
    const char lock = *information.GetLock();
    if (lock == 'V' || lock == 'v') return E_FAIL;
    ++written;
  }
  return written == count ? S_OK : E_FAIL;
}

HRESULT QRVSmSettingsTools::CancelModification(const QRVUnicodeString& component) {
  return OnComponent<&QRVIASettingController::Rollback>(component);
}

HRESULT QRVSmSettingsTools::CommitModification(const QRVUnicodeString& component) {
  return OnComponent<&QRVIASettingController::SaveRepository>(component);
}

HRESULT QRVSmSettingsTools::ResetUserSettingsValue(const QRVUnicodeString& component) {
  return OnComponent<&QRVIASettingController::ResetToAdminValues>(component);
}
