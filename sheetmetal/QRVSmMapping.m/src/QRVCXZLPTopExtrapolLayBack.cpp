// The closed wires, whose closing edges were drawn in space, laid back onto the support: each wire is
// projected on the support (on the skin under the wires when the support is a solid), and the journal of
// the projection is rewritten to lead from the closed wires to their images.
#include <memory>
#include <utility>

#include "QRVBendoraJournalTools.h"
#include "QRVCXZLPTopExtrapol.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybProject.h"
#include "QRVLayDown.h"
#include "QRVSmOwnedBody.h"
#include "QRVZLPBody.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr int SolidDimension = 3;

// The journal and top data of the laying back.
struct LayingData {
  explicit LayingData(QRVSoftwareConfiguration* configuration)
      : journal(std::make_unique<QRVKBWJournalList>(configuration)), topData(configuration, journal.get()) {}
  std::unique_ptr<QRVKBWJournalList> journal;
  QRVTopData topData;
};

QRVBody* Projected(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body, QRVBody* support) {
  try {
    const std::unique_ptr<QRVHybProject> projection(
        QRVCreateTopEuclideanProjection(factory, &topData, body, support));
    projection->SetNearestImageOnly(1);
    projection->Run();
    return projection->GetResult();
  } catch (const QRVException&) {
    return nullptr;
  }
}

}  // namespace

QRVBody* QRVCXZLPTopExtrapol::LayDownOn(QRVTopData& topData, QRVBody* body, QRVBody* support) {
  try {
    const std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(GetFactory(), &topData, body, support));
    layDown->Run();
    return layDown->GetResult();
  } catch (const QRVException&) {
    return nullptr;
  }
}

// The faces of a solid support under the wires, as a body of their own; null when there are none.
QRVBody* QRVCXZLPTopExtrapol::SupportFacesUnder(QRVBody* M, short) {
  QRVGeoFactory* factory = GetFactory();
  QRVTopData quiet(_configuration.Get(), nullptr);
  const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(factory, quiet, _support));
  if (!extract) return nullptr;
  extract->SetBody(M, 1, 1);
  if (extract->Run()) return nullptr;
  const QRVSmOwnedBody extracted(*factory, extract->GetResult());
  if (!extracted) return nullptr;
  const std::unique_ptr<QRVListPtrQRVFace> faces(extract->GetFacesOfType(extract->GetFoundType()));
  QRVBody* under = nullptr;
  if (faces && !faces->IsEmpty()) {
    QRVListPtrQRVCell cells;
    for (QRVFace* face : *faces) cells.Append(face);
    under = QRVZLPBody(_configuration.Get(), *factory, cells, _support).GetBody();
  }
  return under;
}

QRVBody* QRVCXZLPTopExtrapol::LayBack(QRVBody* M, short level) {
  QRVGeoFactory* factory = GetFactory();
  // The wires are the lay-back's own: they go once the journal has been formatted against them.
  const QRVSmOwnedBody ownedM(*factory, M);
  auto laying = std::make_unique<LayingData>(_configuration.Get());
  QRVSmOwnedBody result;
  QRVBody* onto = _support;
  if (level < ProjectedBackLevel) {
    result = QRVSmOwnedBody(*factory, LayDownOn(laying->topData, M, _support));
  } else {
    // The faces under the wires are not removed: they are the support of the result, which the caller
    // keeps.
    if (level >= ExtractedSupportLevel && _support->GetHighestDimension() == SolidDimension)
      onto = SupportFacesUnder(M, level);
    bool loneVertex = false;
    const int K = onto ? M->GetDomainCount() : 0;
    for (int i = 1; i <= K; ++i) {
      QRVBody* B = M;
      // Over one of the wires' domains: it goes alone.
      QRVSmOwnedBody single;
      if (K > 1) {
        single = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
        B = single.Get();
        B->AddDomain(*M->GetDomain(i), QRVDomain::InBody);
      }
      // Of several, each projection's domains go on in the result: it goes alone.
      QRVSmOwnedBody P(*factory, Projected(factory, laying->topData, B, onto),
                       K > 1 ? QRVSmRemoval::Alone : QRVSmRemoval::WithDependencies);
      single = QRVSmOwnedBody();
      if (!P) Fail(__LINE__);
      if (K == 1) {
        result = std::move(P);
        continue;
      }
      if (!result) result = QRVSmOwnedBody::Create(*factory);
      for (QRVDomain* domain : P->GetDomains()) {
        result->AddDomain(*domain, QRVDomain::InBody);
        if (domain->GetDimension() == 0) loneVertex = true;
      }
    }
    // A wire that a projection shrank to a point on a support of several pieces is laid down instead.
    if (level >= LoneVertexLevel && loneVertex && onto->GetDomainCount() >= 2) {
      result = QRVSmOwnedBody();
      laying = std::make_unique<LayingData>(_configuration.Get());
      result = QRVSmOwnedBody(*factory, LayDownOn(laying->topData, M, onto));
    }
  }
  if (result) {
    QRVBendoraJournalTools::FormatProjectJournal(M, result.Get(), onto, laying->journal.get());
    _ownJournal->InsertJournal(laying->journal.release());
    _ownJournal->Tass();
  }
  return result.Release();
}
