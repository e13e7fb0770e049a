#include "QRVBendoraTools.h"
#include "QRVEnv.h"
#include "QRVKBWOutput.h"
#include "QRVMfErrUpdate.h"
#include "QRVTopCheckJournal.h"
#include "QRVUnFoldedAeroJournalTools.h"

namespace {
// Journal checking, read at every report so that it can be switched on while the program runs.
constexpr const char* CheckJournalSwitch = "SH_CHECK_JOURNAL";
// How the checker treats an input body: its cells may be consumed, or are only referred to.
constexpr int ConsumedInput = 33;
constexpr int ReferredInput = 32;
// The settings of a result report's topological report: its orders are creations, with the setting 6.
constexpr int CreationOrder = 21;
constexpr int ResultReportSetting = 6;

bool KeysInStep(const QRVListValQRVBaseUnknown_var& inputs, const QRVListValQRVUnicodeString& keys) {
  return inputs.Size() == 0 || inputs.Size() == keys.Size();
}

// The non-null inputs with their keys: a null input drops its key too, so that both stay in step.
void AppendInputs(const QRVListValQRVBaseUnknown_var& inputs, const QRVListValQRVUnicodeString& keys,
                  QRVListValQRVBaseUnknown_var& mergedInputs, QRVListValQRVUnicodeString& mergedKeys) {
  for (int position = 1; position <= inputs.Size(); ++position) {
    if (!inputs[position]) continue;
    mergedInputs.Append(inputs[position]);
    mergedKeys.Append(keys[position]);
  }
}

void CheckJournal(const QRVKBWJournalList* journal, const QRVBody* result, const QRVListPtrQRVBody& consumed,
                  const QRVListPtrQRVBody& referred) {
  QRVTopCheckJournal checker(journal, result);
  for (const QRVBody* body : consumed)
    if (body) checker.AddInputBody(body, ConsumedInput);
  for (const QRVBody* body : referred)
    if (body) checker.AddInputBody(body, ReferredInput);
  checker.Check(QRVKBWOutput::GetOut());
}
}  // namespace

HRESULT QRVBendoraTools::CreateProcReport(
    const QRVIMfProcReport_var& report, const QRVIContainer_var& container, const QRVISpecObject_var& feature,
    const QRVBody_var& body, const QRVTopData* topData, const QRVListValQRVBaseUnknown_var& firstInputs,
    const QRVListValQRVUnicodeString& firstKeys, const QRVListPtrQRVBody& firstBodies,
    const QRVListValQRVBaseUnknown_var& secondInputs, const QRVListValQRVUnicodeString& secondKeys,
    const QRVListPtrQRVBody& secondBodies, const unsigned char& topologicalReport, const int& booleanMode,
    const unsigned char& /*extraFlag*/) {
  if (!report || !feature || !body || !topData || !topData->GetSoftwareConfiguration() ||
      !topData->GetJournal())
    return E_FAIL;
  if (!KeysInStep(firstInputs, firstKeys) || !KeysInStep(secondInputs, secondKeys)) return E_FAIL;
  if (firstInputs.Size() == 0 && secondInputs.Size() == 0) return E_FAIL;

  QRVListValQRVBaseUnknown_var inputs;
  QRVListValQRVUnicodeString keys;
  AppendInputs(firstInputs, firstKeys, inputs, keys);
  AppendInputs(secondInputs, secondKeys, inputs, keys);
  report->CreateProcReport(topData->GetSoftwareConfiguration(), inputs, booleanMode);
  QRVKBWJournalList* journal = report->GetProcReportJournal();
  if (journal) journal->InsertJournal(topData->GetJournal());

  if (QRVGetEnvValue(CheckJournalSwitch) == 0) CheckJournal(journal, body.Get(), firstBodies, secondBodies);
  if (const QRVIGeometricalElement_var element(feature.Get()); element && element->GetScope())
    QRVMfDeleteScope(container.Get(), feature.Get());

  if (topologicalReport) SetResultReportSettings(report.Get());
  // The host's report names nothing by its keys and modes; the cells are named when the body is stored.
  report->StoreProcReport(body.Get(), secondInputs.Size() > 0 && firstInputs.Size() == 0 ? 1 : 0);
  report->EndProcReport();
  return S_OK;
}

void QRVBendoraTools::SetResultReportSettings(QRVIMfProcReport* report) {
  QRVProcReport* procedural = report ? report->GetProcReport() : nullptr;
  if (QRVTopReport* topological = procedural ? procedural->GetTopReport() : nullptr)
    topological->SetSettings(CreationOrder, ResultReportSetting);
}

HRESULT QRVBendoraTools::CreateScopeAndNodes(const QRVISpecObject_var& feature, const QRVBody_var& body) {
  const QRVIBodyStorage_var storage(feature.Get());
  if (!storage) return E_FAIL;
  storage->SetScope(nullptr);
  if (!body) return E_FAIL;
  storage->SetBodyResult(body.Get());
  storage->SetScope(QRVMfMakeOwnScope(body.Get(), QRVMfGetDiezele(feature.Get())).Get());
  return S_OK;
}

HRESULT QRVBendoraTools::DumpKBWJournal(const QRVUnicodeString&, QRVKBWJournalList* journal) {
  if (journal) QRVUnFoldedAeroJournalTools::DumpKBWJournal(QRVString(), journal);
  return S_OK;
}

HRESULT QRVBendoraTools::ThrowErrorUpdate(const int& code, const char* text) {
  QRVMfErrUpdate_var error = QRVMake<QRVMfErrUpdate>();
  error->SetDiagnostic(code, QRVUnicodeString(text));
  error->Throw(QRV_HERE);
  return E_FAIL;
}
