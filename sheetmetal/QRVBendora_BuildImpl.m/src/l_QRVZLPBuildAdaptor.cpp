/*
 * Finds the geometry factory and configuration for a view build on first request, and writes the
 * reports of a view's shape and result. Both reports run through WriteReport, which settles the
 * view, arranges the inputs, finds the target storage and stores the body there with a copy of the
 * journal. Failed storage queries are thrown, so they are made inside its QRVProtect block.
 */
#include "QRVBendoraTools.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVNaming.h"
#include "QRVSmFailure.h"
#include "QRVZLPViewBuildAdaptors.h"

namespace {

// The report mode of both view reports.
constexpr int ReportMode = 2;
constexpr int DeepCopy = 1;

using StorageQuery = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);

// A failed query of the base component, as the view build reports it.
[[noreturn]] void ThrowFailure(HRESULT code) {
  // The pending error is read before the clearing, which would otherwise lose it.
  QRVError_var error = QRVError::QRVGetLastError(QRVSmNamed(code, "QRVZLP_ERR_0000", QRV_HERE));
  QRVError::QRVCleanLastError();
  // A call the compiler sees as final lets it know that none returns.
  error->QRVError::Throw(QRV_HERE);
}

// Fetches a view's storage and adopts the reference that the query gives. A failed code is thrown,
// so the caller tests none.
QRVISpecObject_var StorageOf(const QRVIZLPBaseComponent_var& component, StorageQuery query,
                             const char* view) {
  void* out = nullptr;
  if (const HRESULT code = (component.Get()->*query)(QRVISpecObject::ClassId(), &out, view); FAILED(code))
    ThrowFailure(code);
  QRVISpecObject_var storage;
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  return storage;
}

void AppendOnce(QRVListValQRVBaseUnknown_var& list, const QRVISpecObject_var& feature) {
  const QRVBaseUnknown_var entry(feature.Get());
  if (!list.Contains(entry)) list.Append(entry);
}

// Last first; empty entries are kept only when asked.
QRVListValQRVBaseUnknown_var Reversed(const QRVListValQRVBaseUnknown_var& specs, bool keepEmpty) {
  QRVListValQRVBaseUnknown_var reversed;
  // Positions run from 1 to Size, so A, B, C becomes C, B, A, and an empty list never enters the
  // loop.
  for (int position = specs.Size(); position >= 1; --position)
    if (keepEmpty || specs[position]) reversed.Append(specs[position]);
  return reversed;
}

}  // namespace

QRVGeoFactory* l_QRVZLPBuildAdaptor::GetGeoFactory() {
  // Kept once found. If the feature or its container is not available the handle stays empty, null
  // is returned and the next call searches again.
  if (!_factory)
    if (const QRVISpecObject_var feature = _implementation)
      if (const QRVIPrtContainer_var container = feature->GetFeatContainer())
        _factory = container->GetGeometricContainer();
  return _factory.Get();
}

QRVSoftwareConfiguration* l_QRVZLPBuildAdaptor::GetSoftwareConfiguration() {
  if (!_configuration)
    if (const QRVIZLPSoftConfiguration_var soft = _implementation) {
      int justMade = 0;
      // The returned reference is adopted and released with this object; callers get a plain
      // pointer that they do not own.
      _configuration.Adopt(soft->GetConfiguration(justMade));
    }
  return _configuration.Get();
}

HRESULT l_QRVZLPBuildAdaptor::ReportShape(const QRVBody* body, const QRVKBWJournalList* journal,
                                          const QRVListValQRVBaseUnknown_var& specs,
                                          const QRVListValQRVBaseUnknown_var& noCopySpecs,
                                          const QRVUnicodeString& view) {
  return WriteReport(Report::Shape, body, journal, specs, noCopySpecs, view);
}

HRESULT l_QRVZLPBuildAdaptor::ReportResult(const QRVBody* body, const QRVKBWJournalList* journal,
                                           const QRVListValQRVBaseUnknown_var& specs,
                                           const QRVListValQRVBaseUnknown_var& noCopySpecs,
                                           const QRVUnicodeString& view) {
  return WriteReport(Report::Result, body, journal, specs, noCopySpecs, view);
}

HRESULT l_QRVZLPBuildAdaptor::WriteReport(Report kind, const QRVBody* body, const QRVKBWJournalList* journal,
                                          const QRVListValQRVBaseUnknown_var& specs,
                                          const QRVListValQRVBaseUnknown_var& noCopySpecs,
                                          const QRVUnicodeString& view) {
  // A missing body or journal, or a view name that is neither folded nor flat, is refused before a
  // report is opened.
  if (!body || !journal) return E_FAIL;
  const QRVIZLPBaseComponent_var component = _implementation;
  QRVString viewName(view.c_str());
  if (viewName.IsEmpty()) {
    if (!component) return E_FAIL;
    viewName = component->GetPartView();
  } else if (viewName != QRVFoldedView && viewName != QRVFlatView) {
    return E_FAIL;
  }
  const bool shape = kind == Report::Shape;
  // For a shape, A, null, B becomes B, null, A; for a result the empty entry is dropped, which
  // leaves B, A.
  QRVListValQRVBaseUnknown_var inputs = Reversed(specs, shape);
  QRVListValQRVBaseUnknown_var noCopyInputs = Reversed(noCopySpecs, shape);

  // Declared outside the block so that the report can still be ended after a step inside has
  // thrown.
  QRVIMfProcReport_var report;
  const HRESULT code = QRVProtect(
      [&] {
        const QRVISpecObject_var target =
            StorageOf(component, shape ? &QRVIZLPBaseComponent::GetShape : &QRVIZLPBaseComponent::GetResult,
                      viewName.c_str());
        if (!shape) {
          const QRVISpecObject_var ownShape =
              StorageOf(component, &QRVIZLPBaseComponent::GetShape, viewName.c_str());
          // The result depends on the shape of its own view, which goes in after the reversed
          // inputs unless the caller already listed it.
          AppendOnce(inputs, ownShape);
          AppendOnce(noCopyInputs, ownShape);
        } else if (component->TestViewIsSlave(viewName.c_str()) == 1) {
          // A slave view's shape follows from the master's.
          AppendOnce(inputs,
                     StorageOf(component, &QRVIZLPBaseComponent::GetShape, QRVOtherView(viewName.c_str())));
        }
        report = target;
        if (!QRVIGeometricalElement_var(target))
          QRVThrowEmptyHandle(QRVIGeometricalElement::ClassId().Name());
        // The report takes a single list, so the no-copy inputs follow the others. For a result
        // with specs A, B, no-copy spec C and own shape S, the list is B, A, S, C, S, because
        // AppendOnce looked at each list separately.
        for (const QRVBaseUnknown_var& input : noCopyInputs) inputs.Append(input);
        report->CreateProcReport(_configuration.Get(), inputs, ReportMode);
        auto copy = std::make_unique<QRVKBWJournalList>(_configuration.Get());
        // The caller's journal is const and stays as it is; the report gets a deep copy and
        // release passes its ownership on. If Duplicate answers zero, the copy is destroyed here
        // and the body is stored without a journal.
        if (journal->Duplicate(copy.get(), DeepCopy)) {
          copy->Tass();
          report->AddJournal(copy.release());
        }
        if (!shape) QRVBendoraTools::SetResultReportSettings(report.Get());
        // Comes last, after the journal and settings are on the report. The cast is needed because
        // the body arrives as const.
        report->StoreProcReport(const_cast<QRVBody*>(body), ReportMode);
        return S_OK;
      },
      QRV_HERE);
  // Runs after success and failure alike, but not when the target storage was never found.
  if (report) report->EndProcReport();
  return code;
}
