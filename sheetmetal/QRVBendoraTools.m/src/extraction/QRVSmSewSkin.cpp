// Sewing a skin domain by domain: each chosen domain is relimited by the current body and sewn onto the
// faces given for it, or onto the shell that the previous domain's faces became.
#include <memory>

#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimBy3D.h"
#include "QRVTopTools.h"
#include "sheet/QRVTopSewSkin.h"

QRVSmSewSkin::QRVSmSewSkin(QRVTopData* topData, const QRVGeoFactory_var& factory, const QRVBody_var& body,
                           const QRVBody_var& skin)
    : QRVSmTrimBy3D(topData, factory, body, skin) {}

QRVSmSewSkin::~QRVSmSewSkin() = default;

QRVSmSewSkin* QRVSmCreateSewSkin(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                 const QRVBody_var& body, const QRVBody_var& skin,
                                 const unsigned char& duplicate) {
  // Missing top data is not refused here; Run answers 0 without it.
  if (!factory || !body || !skin) return nullptr;
  // The caller receives a plain pointer and owns the object.
  auto* sewing = new QRVSmSewSkin(topData, factory, body, skin);
  if (duplicate) sewing->SetDuplicateImpactedFaces();
  return sewing;
}

// Must be called at least once before Run, which answers 0 without a domain body. The domain
// number counts from 1 in the skin. An empty face list is accepted: the shell is then searched for
// in FindShellOfDomain.
HRESULT QRVSmSewSkin::SetDomain(int domain, const QRVListPtrQRVFace& faces) {
  if (!_skin || !_factory || domain < 1 || domain > _skin->GetDomainCount()) return E_FAIL;
  if (!_domainBody) _domainBody = _factory->CreateBody();
  _domainBody->AddDomain(*_skin->GetDomain(domain));
  // The position stored is the one in _domainBody, not in the skin: if the first call names domain
  // 3, its faces are filed under 1, the number by which Run asks for them.
  for (QRVFace* face : faces) _faceTable.emplace_back(face, _domainBody->GetDomainCount());
  return S_OK;
}

// The shell of the current body on which the k-th domain is sewn, with the faces to sew onto.
QRVShell* QRVSmSewSkin::FindShellOfDomain(int domain, QRVBody* current, QRVFace*& remembered,
                                          QRVListPtrQRVFace& faces) const {
  QRVKBWJournalList* journal = _topData->GetJournal();
  bool listed = false;
  for (const auto& [face, position] : _faceTable) {
    if (position != domain) continue;
    listed = true;
    // For the first domain no sewing has changed the given faces yet, so they are taken as they
    // are, unless impacted faces are duplicated. Otherwise they are followed through the journal,
    // and their last images count if they belong to the current body.
    if ((domain == 1 && !_duplicateImpactedFaces) || !journal) {
      faces.Append(face);
      remembered = face;
      continue;
    }
    QRVListPtrQRVGeometry images;
    journal->FindLasts(face, images, QRVKBWModificationsOnly);
    for (QRVGeometry* image : images)
      if (auto* found = dynamic_cast<QRVFace*>(image); found && found->BelongsTo(current))
        faces.Append(found);
  }
  // Faces were given but none is left in the current body: the empty list makes Run stop.
  if (listed) return faces.IsEmpty() ? nullptr : QRVTopTools::GetShell(faces[1], current);

  QRVShell* shell = nullptr;
  // No faces were given for this domain: the shell is the one that the remembered face has become
  // part of.
  if (remembered && journal) {
    QRVListPtrQRVGeometry images;
    journal->FindLasts(remembered, images, QRVKBWModificationsOnly);
    for (QRVGeometry* image : images)
      if (auto* found = dynamic_cast<QRVFace*>(image); found && !shell)
        shell = QRVTopTools::GetShell(found, current);
  } else {
    // Nothing to follow: the domain's own edges lead to the body, through a face directly above an
    // edge or else one that GetBoundedFaces finds around it. The first edge that gives a face ends
    // the search.
    for (QRVCell* edge : _domainBody->GetDomain(domain)->GetAllCells(1)) {
      QRVFace* found = nullptr;
      for (const QRVCellAbove& above : edge->GetCellsAbove(current))
        if ((found = dynamic_cast<QRVFace*>(above.cell))) break;
      if (!found) {
        QRVListPtrQRVCell around;
        QRVSmTopoTools::GetBoundedFaces(current, edge, around, 1);
        found = around.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(around[1]);
      }
      if (!found) continue;
      remembered = found;
      shell = QRVTopTools::GetShell(found, current);
      break;
    }
  }
  if (shell)
    for (QRVCell* face : shell->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(face));
  return shell;
}

int QRVSmSewSkin::Run() {
  if (!_topData || !_factory || !_domainBody) return 0;
  if (FAILED(PrepareRun())) return 0;
  QRVBody* current = _working.Get();
  _domainBody->Completed();
  QRVFace* remembered = nullptr;
  // The sewing of the domains so far: a step on the way until the last domain is sewn.
  QRVSmOwnedBody sewnSoFar;
  for (int k = 1; k <= _domainBody->GetDomainCount(); ++k) {
    // Holds one domain for one turn of the loop and is removed alone, as its domain comes from
    // _domainBody.
    const QRVSmOwnedBody single(*_factory, _factory->CreateBody(), QRVSmRemoval::Alone);
    single->AddDomain(*_domainBody->GetDomain(k));
    single->Completed();
    QRVListPtrQRVFace faces;
    QRVShell* shell = FindShellOfDomain(k, current, remembered, faces);
    if (faces.IsEmpty()) return 0;
    QRVBody* sewn = nullptr;
    {
      const std::unique_ptr<QRVDynTrimSew> op(QRVCreateDynTrimSew(_factory.Get(), _topData, current));
      op->SetSewData(faces, current, shell, single.Get(), dynamic_cast<QRVShell*>(_domainBody->GetDomain(k)),
                     1);
      op->SetSewOption(1);
      op->Run();
      sewn = op->GetResult();
    }
    if (!sewn) return 0;
    // Taking over the new body lets go of the previous step. With three domains sewn into S1, S2
    // and S3, S1 goes when S2 arrives and S2 when S3 does. A body sewn in place is not taken
    // again.
    if (sewn != current) sewnSoFar = QRVSmOwnedBody(*_factory, sewn, QRVSmRemoval::Alone);
    current = sewn;
  }
  // The last sewing is the result and must outlive this function, so ownership is given up; the
  // early returns above keep it and drop the step.
  sewnSoFar.Release();
  _runDone = 1;
  _result = current;
  MarkFacesAfterRun();
  return 1;
}
