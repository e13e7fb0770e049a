// The closed wires, whose closing edges were drawn in space, laid back onto the support: each wire is
// projected on the support (on the skin under the wires when the support is a solid), and the journal of
// the projection is rewritten to lead from the closed wires to their images.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVCXZLPTopExtrapol.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybProject.h"
#include "QRVLayDown.h"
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
  QRVBody* extracted = extract->GetResult();
  if (!extracted) return nullptr;
  const std::unique_ptr<QRVListPtrQRVFace> faces(extract->GetFacesOfType(extract->GetFoundType()));
  QRVBody* under = nullptr;
  if (faces && !faces->IsEmpty()) {
    QRVListPtrQRVCell cells;
    for (QRVFace* face : *faces) cells.Append(face);
    under = QRVZLPBody(_configuration.Get(), *factory, cells, _support).GetBody();
  }
  factory->Remove(extracted);
  return under;
}

QRVBody* QRVCXZLPTopExtrapol::LayBack(QRVBody* M, short level) {
  QRVGeoFactory* factory = GetFactory();
  auto laying = std::make_unique<LayingData>(_configuration.Get());
  QRVBody* result = nullptr;
  QRVBody* onto = _support;
  if (level < ProjectedBackLevel) {
    result = LayDownOn(laying->topData, M, _support);
  } else {
    if (level >= ExtractedSupportLevel && _support->GetHighestDimension() == SolidDimension)
      onto = SupportFacesUnder(M, level);
    bool loneVertex = false;
    const int K = onto ? M->GetDomainCount() : 0;
    for (int i = 1; i <= K; ++i) {
      QRVBody* B = M;
      if (K > 1) {
        B = factory->CreateBody();
        B->AddDomain(*M->GetDomain(i), QRVDomain::InBody);
      }
      QRVBody* P = Projected(factory, laying->topData, B, onto);
      if (B != M) factory->Remove(B);
      if (!P) Fail(__LINE__);
      if (K == 1) {
        result = P;
        continue;
      }
      if (!result) result = factory->CreateBody();
      for (QRVDomain* domain : P->GetDomains()) {
        result->AddDomain(*domain, QRVDomain::InBody);
        if (domain->GetDimension() == 0) loneVertex = true;
      }
    }
    // A wire that a projection shrank to a point on a support of several pieces is laid down instead.
    if (level >= LoneVertexLevel && loneVertex && onto->GetDomainCount() >= 2) {
      factory->Remove(result);
      laying = std::make_unique<LayingData>(_configuration.Get());
      result = LayDownOn(laying->topData, M, onto);
    }
  }
  if (result) {
    QRVBendoraJournalTools::FormatProjectJournal(M, result, onto, laying->journal.get());
    _ownJournal->InsertJournal(laying->journal.release());
    _ownJournal->Tass();
  }
  factory->Remove(M);
  return result;
}
