// The parameters feature of a part keeps the finder of the sheet-metal setup data.
#include "QRVDictionary.h"
#include "QRVISmSetupDataFinder.h"

namespace {
constexpr const char* SetupDataName = "SheetMetal";
}  // namespace

class QRVESmSetupDataFinder : public virtual QRVISmSetupDataFinder {
  QRV_CLASS(QRVESmSetupDataFinder, QRVBaseUnknown)
 public:
  ~QRVESmSetupDataFinder() override {
    if (_finder) QRVSetupDataGlobalFunctions::RemoveSetupDataFinder(SetupDataName);
  }

  HRESULT GetSetupDataFinder(QRVISetupDataFinder_var& finder) override {
    if (!_finder) QRVSetupDataGlobalFunctions::GetSetupDataFinder(SetupDataName, _finder);
    finder = _finder;
    return finder ? S_OK : E_FAIL;
  }

 private:
  QRVISetupDataFinder_var _finder;
};
QRV_BOA(QRVISmSetupDataFinder, QRVESmSetupDataFinder, "QRVSheetMetalRootParameters");
