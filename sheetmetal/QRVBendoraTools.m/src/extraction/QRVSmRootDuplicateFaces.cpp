/*
 * Copies chosen faces of a body into a new body and carries their attributes over. Run asks
 * GetFacesToDuplicate for the faces, lets CreateDuplicateBody copy them, then passes both lists to
 * ReportAttributs for types, unfold data, links, map transformations and journal entries. The two
 * lists are matched by position, so they must keep the same order and length.
 */
#include "QRVSmRootDuplicateFaces.h"

#include <algorithm>
#include <memory>

#include "QRVError.h"
#include "QRVMapObject.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVZLPManageUnfoldData.h"

namespace {
bool IsTopOrBottom(QRVFace* face) {
  // Preset to no type because the result of the read is not checked.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

// The faces across the thickness from the face: its one linked face, or else all of them.
QRVListPtrQRVFace LinkedFacesOf(QRVFace* face) {
  QRVListPtrQRVFace linked;
  QRVFace* single = nullptr;
  if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, single)) && single)
    linked.Append(single);
  else
    QRVSmExtractTools::GetLinkedFaces(face, linked);
  return linked;
}
}  // namespace

QRVSmRootDuplicateFaces::QRVSmRootDuplicateFaces() = default;

QRVSmRootDuplicateFaces::QRVSmRootDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmTopoOperator(factory, topData) {}

QRVSmRootDuplicateFaces::~QRVSmRootDuplicateFaces() = default;

HRESULT QRVSmRootDuplicateFaces::Run(QRVBody_var& duplicate) {
  // Cleared first, so that a failure before the copy leaves the caller a null body.
  duplicate = nullptr;
  QRVListPtrQRVFace faces;
  if (const HRESULT asked = GetFacesToDuplicate(faces); FAILED(asked)) return asked;
  QRVListPtrQRVFace duplicates;
  const HRESULT made = CreateDuplicateBody(faces, duplicates, duplicate);
  if (FAILED(made)) return made;
  // Carrying the attributes never fails the copy.
  ReportAttributs(faces, duplicates);
  return made;
}

HRESULT QRVSmRootDuplicateFaces::CreateDuplicateBody(const QRVListPtrQRVFace& faces,
                                                     QRVListPtrQRVFace& duplicates, QRVBody_var& duplicate) {
  duplicates.RemoveAll();
  if (faces.IsEmpty() || !_factory || !_body) return E_FAIL;

  // The new body is handed out only once the duplication ran; on any other road it goes again.
  QRVSmOwnedBody made(*_factory, _factory->CreateBody());
  // Marks left from earlier would be copied along with the given faces.
  _body->ClearDuplicationMarks();
  for (QRVFace* face : faces)
    if (face) face->SetDuplicationMark(_body.Get());
  // Built once the marks are set, so its destructor clears them on each return below, failed or
  // not.
  const struct Unmark {
    QRVBody* body;
    ~Unmark() { body->ClearDuplicationMarks(); }
  } unmark{_body.Get()};

  // The duplicator writes into a journal of its own; the operator's journal gets its entries from
  // ReportAttributs.
  QRVKBWJournalList journal(GetConfig());
  QRVTopData local(GetConfig(), &journal);
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
      QRVCreateSmartBodyDuplicator(made.Get(), _body.Get(), &local));
  if (!duplicator) return E_FAIL;
  duplicator->Run();
  // A null face or one without an image adds nothing, which makes this list shorter than the given
  // one.
  for (QRVFace* face : faces)
    if (auto* image = dynamic_cast<QRVFace*>(face ? duplicator->GetImage(face) : nullptr))
      duplicates.Append(image);
  duplicator.reset();
  duplicate = made.Release();
  return S_OK;
}

HRESULT QRVSmRootDuplicateFaces::ReportAttributs(const QRVListPtrQRVFace& faces,
                                                 const QRVListPtrQRVFace& duplicates) {
  // With unequal lengths position i no longer pairs a face with its own copy, so nothing is
  // carried over.
  if (faces.Size() != duplicates.Size()) return E_FAIL;
  _mapFactory = CreateMapFactory();

  QRVListPtrQRVFace handled;
  for (int i = 1; i <= faces.Size(); ++i) {
    QRVFace_var face = faces[i], duplicate = duplicates[i];
    SetFaceType(face, duplicate);
    QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(faces[i], duplicates[i]);
    // A link is set once, from whichever face comes first. With A at 1 and B at 2 linked, i = 1
    // types B's copy, joins the copies and puts B in handled; at i = 2 B is found there and the
    // link is skipped.
    if (!handled.Contains(faces[i])) {
      for (QRVFace* linked : LinkedFacesOf(faces[i])) {
        handled.Append(linked);
        const int j = faces.Locate(linked);
        // Position 0 means the linked face was not copied, so there is no copy to link to.
        if (j == 0) continue;
        // A linked copy further on gets its type now, so that the link joins two typed faces.
        if (j > i) {
          QRVFace_var linkedFace = linked, linkedDuplicate = duplicates[j];
          SetFaceType(linkedFace, linkedDuplicate);
        }
        QRVSmExtractTools::SetLinkedFaces(duplicates[i], duplicates[j]);
      }
    }
    ReportTransformation(faces[i], duplicates[i]);
  }

  if (QRVKBWJournalList* journal = _topData.GetJournal())
    for (int i = 1; i <= faces.Size(); ++i)
      journal->Report(QRVKBWJournal::Modification, faces[i], duplicates[i]);
  return S_OK;
}

HRESULT QRVSmRootDuplicateFaces::SetFaceType(QRVFace_var& face, QRVFace_var& duplicate) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (const HRESULT read = QRVSmExtractTools::GetFaceType(face.Get(), type); FAILED(read)) return read;
  return QRVSmExtractTools::SetFaceType(duplicate.Get(), type);
}

HRESULT QRVSmRootDuplicateFaces::ReportTransformation(QRVFace* face, QRVFace* duplicate) {
  if (!face || !duplicate || !_mapFactory) return E_FAIL;
  QRVListPtrQRVIMapTransformation maps;
  HRESULT code = _mapFactory->GetMapObjects(face, maps);
  // A face without maps goes through no attachment and answers with the code of the query.
  for (QRVIMapTransformation* map : maps) code = map->Attach(duplicate, 0);
  // An error the maps left must not surface in a later, unrelated call.
  if (FAILED(code)) QRVError::QRVCleanLastError();
  return code;
}

HRESULT QRVSmRootDuplicateFaces::GetDomainFacesToDuplicate(const QRVListPtrQRVFace& faces,
                                                           const QRVBody_var& body,
                                                           QRVListPtrQRVFace& domainFaces) const {
  domainFaces.RemoveAll();
  if (!body || faces.IsEmpty()) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    const QRVList<QRVCell*> cells = domain->GetAllCells(2);
    // One given face is enough to select the whole domain, even a side face, which is then itself
    // left out below. A domain of two skins and four sides thus gives two faces.
    const bool holdsOne = std::ranges::any_of(faces, [&](QRVFace* face) { return cells.Contains(face); });
    if (!holdsOne) continue;
    for (QRVCell* cell : cells)
      if (auto* face = dynamic_cast<QRVFace*>(cell); face && IsTopOrBottom(face)) domainFaces.Append(face);
  }
  // Also the answer when no domain holds a given face; the list is then empty and
  // CreateDuplicateBody refuses it.
  return S_OK;
}
