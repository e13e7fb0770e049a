/*
 * Answers which import formats are available, and carries sheet-metal parameters over to an
 * imported solid. RunMigration first copies the parameters of the source's part into the solid's
 * part, making a set there if it has none, then gives the solid its source feature and validates
 * it. A failed step ends the run without undoing the earlier ones.
 */
#include "QRVIMmiImport.h"
#include "QRVIPrtPart.h"
#include "QRVISmSolid.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVZLPSolidManager.h"

HRESULT QRVMmlImportCustomizationAdapt::GetFeatureHoldingLink(QRVISpecObject_var& feature) {
  feature = QRVISpecObject_var(GetImpl());
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVMmiImportFormatData::SetFormatData(QRVMmiImportFormatName format, unsigned char flag) {
  // A refused format leaves the earlier format and flag in place.
  if (format <= 0) return E_FAIL;
  _format = format;
  // Reduced to 0 or 1, as IsFormatAvailable also does with its argument, so a flag of 4 matches
  // one stored as 1.
  _flag = flag ? 1 : 0;
  return S_OK;
}

HRESULT QRVEMmiImportFormatAdaptor::IsFormatAvailable(QRVMmiImportFormatName format, unsigned char flag) {
  QRVListValQRVBaseUnknown_var formats;
  if (FAILED(GetAvailableFormats(formats))) return E_FAIL;
  for (const QRVBaseUnknown_var& entry : formats)
    if (const auto* data = dynamic_cast<const QRVMmiImportFormatData*>(entry.Get()))
      if (data->GetFormat() == format && data->GetFlag() == (flag ? 1 : 0)) return S_OK;
  // The list was read but lacks the format. SUCCEEDED is true of S_FALSE, so callers have to
  // compare with S_OK.
  return S_FALSE;
}

QRVZLPSolidManager::QRVZLPSolidManager(const QRVISpecObject_var& source, const QRVISpecObject_var& solid)
    : _source(source), _solid(solid) {}

QRVZLPSolidManager::~QRVZLPSolidManager() = default;

namespace {

QRVISpecObject_var PartOf(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  return mechanical ? mechanical->GetPart() : nullptr;
}

// Each value the source holds, by attribute name and kind; links are copied as their values.
void CopyValues(const QRVISpecObject_var& from, const QRVISpecObject_var& to) {
  const QRVISpecAttrAccess_var source(from.Get()), target(to.Get());
  if (!source || !target) return;
  for (const QRVISpecAttrKey_var& key : source->ListAttrKeys()) {
    // Attributes without a value are passed over, so whatever the target holds under that name
    // stays.
    if (!key || source->GetAttrState(key.Get()) != QRVAttrValued) continue;
    QRVISpecAttrKey_var targetKey = target->GetAttrKey(key->GetName());
    if (!targetKey)
      targetKey = target->AddAttribute(key->GetName(), key->GetType(), source->GetQuality(key.Get()));
    // An attribute of the same name but another type is skipped, not converted.
    if (!targetKey || targetKey->GetType() != key->GetType()) continue;
    switch (key->GetType()) {
      case tk_double:
        target->SetDouble(targetKey.Get(), source->GetDouble(key.Get()));
        break;
      case tk_integer:
        target->SetInteger(targetKey.Get(), source->GetInteger(key.Get()));
        break;
      case tk_boolean:
        target->SetBoolean(targetKey.Get(), source->GetBoolean(key.Get()));
        break;
      case tk_specobject:
        target->SetSpecObject(targetKey.Get(), source->GetSpecObject(key.Get()).Get());
        break;
      default:
        break;
    }
  }
}

}  // namespace

HRESULT QRVZLPSolidManager::ManageSolidThicknessAndSheetmetalParameters() {
  if (!_source || !_solid) return E_FAIL;
  const QRVIZLPPartRequest_var sourcePart(PartOf(_source).Get()), solidPart(PartOf(_solid).Get());
  if (!sourcePart || !solidPart) return E_FAIL;
  const QRVISpecObject_var parameters = sourcePart->GetSheetMetalParameters();
  if (!parameters) return E_FAIL;
  QRVISpecObject_var own = solidPart->GetSheetMetalParameters();
  // Source and solid in the same part share one set, so there is nothing to copy.
  if (own == parameters) return S_OK;
  if (!own) {
    // The factory belongs to the solid's own container, so the new set lives beside the solid.
    // Kind 2 is the one that CreateComponent turns into sheet-metal parameters. The set is
    // attached to the part before any value is copied.
    const QRVIZLPComponentFactory_var factory(_solid->GetFeatContainer().Get());
    own = factory ? factory->CreateComponent(2) : nullptr;
    if (!own || FAILED(solidPart->SetSheetMetalParameters(own.Get()))) return E_FAIL;
  }
  CopyValues(parameters, own);
  return S_OK;
}

HRESULT QRVZLPSolidManagerWithoutLink::RunMigration() {
  if (const HRESULT copied = ManageSolidThicknessAndSheetmetalParameters(); FAILED(copied)) return copied;
  const QRVISmSolid_var solid(_solid.Get());
  if (!solid || FAILED(solid->SetSourceFeature(_source))) return E_FAIL;
  return solid->ValidateParameters();
}
