/*
 * Computes a feature's exact body, clones a body into a factory with its cells recorded in a
 * journal, and checks that a profile is a single wire. A body whose computation throws, or that is
 * polyhedral, comes back as an empty handle with a failure code. Cloning needs top data that
 * already carries a journal.
 */
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVSelections.h"
#include "QRVZLPBody.h"

namespace {
// A feature's body result. A feature whose body cannot be computed has none, and what stopped it is
// not the caller's failure.
HRESULT BodyOfFeature(QRVIGeometricalElement& element, QRVBody_var& body) {
  try {
    body = element.GetBodyResult();
    return S_OK;
  } catch (const QRVException& e) {
    e.Error()->Flush();
    body = nullptr;
    return E_FAIL;
  }
}
}  // namespace

HRESULT QRVBendoraTools::GetBodyFromSpec(const QRVISpecObject_var& spec, QRVBody_var& body,
                                         unsigned char* polyhedral) {
  HRESULT result = E_FAIL;
  if (const QRVIMfBRep_var element(spec.Get()); element)
    body = element->GetCellsBody();
  else if (const QRVIGeometricalElement_var feature(spec.Get()); feature)
    result = BodyOfFeature(*feature, body);
  // The handle decides here, not the code: the cells branch leaves result at E_FAIL even when it
  // finds a body, and a feature that computes without error but yields no body returns S_OK with
  // an empty handle. Callers therefore test the handle too.
  if (!body) return result;

  // The sheet-metal algorithms work on exact geometry only.
  if (QRVZLPBody(nullptr, body.Get()).IsPolyhedral()) {
    body = nullptr;
    // Written just for a polyhedral body and not reset otherwise, so the caller sets it to 0
    // before the call.
    if (polyhedral) *polyhedral = 1;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVBendoraTools::CloneBody(const QRVGeoFactory_var& factory, const QRVBody_var& source,
                                   QRVBody_var& clone, QRVTopData* topData, const int& toModification,
                                   QRVCloneManagerType type) {
  clone = nullptr;
  if (!factory || !source || !topData || !topData->GetJournal()) return E_FAIL;
  QRVKBWJournalList& journal = *topData->GetJournal();

  QRVCloneManager manager(factory.Get(), type);
  manager.Add(source.Get());
  QRVListPtrQRVGeometry followed;
  if (FAILED(QRVBendoraJournalTools::GetFollowedCells(source.Get(), followed))) return E_FAIL;
  for (QRVGeometry* cell : followed) manager.Add(cell);
  manager.Run();
  clone = dynamic_cast<QRVBody*>(manager.ReadImage(source.Get()));
  if (!clone) return E_FAIL;
  clone->Completed();

  // Positions in these lists start at 1, so the walk runs from Size() down to 1; a cell without an
  // image is not reported.
  for (int position = followed.Size(); position >= 1; --position) {
    QRVGeometry* cell = followed[position];
    if (QRVGeometry* image = cell ? manager.ReadImage(cell) : nullptr)
      journal.ReportCreation(QRVListPtrQRVGeometry{cell}, image);
  }
  return toModification ? QRVBendoraJournalTools::ChangeItemModification(&journal) : S_OK;
}

HRESULT QRVBendoraTools::VerifyProfile(const QRVBody_var& profile) {
  if (!profile || profile->GetDomainCount() != 1) return E_FAIL;
  return profile->GetDomain(1)->GetTypeCode() == QRVTypeCode::Wire ? S_OK : E_FAIL;
}
