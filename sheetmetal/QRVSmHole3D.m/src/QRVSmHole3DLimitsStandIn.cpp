// Weak definitions of the operator's side of the 3D hole, in force until the hole's factory, its limits,
// thread data and depth are built beside the build: a strong definition of the same function replaces
// each one at link time.
#include <cmath>
#include <memory>

#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVIPrtHole.h"
#include "QRVKBWJournalList.h"
#include "QRVMathPlane.h"
#include "QRVRelimitByVolume.h"
#include "QRVSmFailure.h"
#include "QRVSmHole3DFactory.h"
#include "QRVSmHole3DLimits.h"
#include "QRVSmMerge.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopDomains.h"
#include "QRVTopRevol.h"
#include "QRVVolume.h"

#define QRV_HOLE3D_WEAK __attribute__((weak))

namespace {

// The faces of the outer shell of each lump, as one shell body each, in a new body.
QRVBody* OuterSkins(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume) {
  QRVBody* skins = factory->CreateBody(1, "Unknown");
  for (QRVCell* cell : volume->GetAllCells(3)) {
    auto* lump = dynamic_cast<QRVVolume*>(cell);
    if (!lump || lump->GetShells().IsEmpty()) continue;
    QRVShell* outer = lump->GetShells()[1];
    QRVListPtrQRVCell faces;
    QRVList<short> signs;
    for (int i = 1; i <= outer->GetCellCount(); ++i) {
      short sign = 1;
      if (QRVCell* face = outer->GetCell(i, &sign)) {
        faces.Append(face);
        signs.Append(sign);
      }
    }
    if (FAILED(QRVCreateTopCreateDomains(factory, skins, faces, &signs, nullptr, &topData))) return nullptr;
  }
  return skins->GetDomainCount() > 0 ? skins : nullptr;
}

// A copy of the body with every shell turned about.
QRVBody* Inverted(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body) {
  QRVBody* turned = factory->CreateBody(1, "Unknown");
  QRVList<QRVShell*> shells;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator(QRVCreateSmartBodyDuplicator(turned, body, &topData));
  if (!duplicator) return nullptr;
  duplicator->SetFreezeMode(QRVBodyFreezeOn);
  duplicator->SetDuplicateLyingOn(1);
  if (duplicator->Run() != 0) return nullptr;
  for (QRVShell* shell : shells) {
    auto* copy = dynamic_cast<QRVShell*>(duplicator->GetImage(shell));
    if (!copy || copy == shell) return nullptr;
    copy->Invert();
  }
  return turned;
}

}  // namespace

// The revolution of the half section about the axis, its bottom taken to the last face of the sheet when
// the hole goes up to a limit, its skin kept inside the sheet, merged on it and turned about.
QRV_HOLE3D_WEAK HRESULT QRVSmHole3DLimits::BuildOperatorForShape(
    const QRVISpecObject_var& hole, const QRVSmHole3DRunContext& context, QRVBody_var& input,
    QRVBody_var& profile, const QRVMathPoint& origin, const QRVMathDirection& direction, QRVBody_var& shape,
    std::unique_ptr<QRVKBWJournalList>& journal) {
  shape = nullptr;
  QRVGeoFactory* factory = context.factory;
  if (!factory || !input || !profile) return E_FAIL;
  if (context.preview) return S_OK;
  // A thread must be at least as wide as the hole and no deeper than it.
  if (const QRVINewHole_var newHole(hole.Get()); newHole && newHole->GetThreadIndicator() == 1) {
    double holeDiameter = 0, threadDiameter = 0;
    newHole->GetThreadLengths(holeDiameter, threadDiameter);
    if (threadDiameter < holeDiameter) return QRVSmFailure("QRVSmHole3DError_ERR_0002", __FILE__, __LINE__);
    const QRVIHoleLimit_var limit(newHole->GetBottomLimit().Get());
    const QRVIPrtHole_var prt(hole.Get());
    if (prt && !prt->GetLimitFlag() && limit && newHole->GetLimitLength() > limit->GetLimitValue())
      return QRVSmFailure("QRVSmHole3DError_ERR_0003", __FILE__, __LINE__);
  }
  journal = std::make_unique<QRVKBWJournalList>(context.configuration);
  QRVTopData topData(context.configuration, journal.get());
  const QRVMathPlane plane(origin, QRVMathVector(direction));
  const QRVMathAxis axis(origin, QRVMathVector(plane.GetFirstDirection()),
                         QRVMathVector(plane.GetSecondDirection()), QRVMathVector(direction));
  const QRVIPrtHole_var prtHole(hole.Get());
  const bool upToLimit = prtHole && prtHole->GetLimitFlag();
  QRVBody* result = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVTopRevol> revolution(
            QRVCreateTopRevol(factory, &topData, profile.Get(), axis, 0, 360));
        if (!revolution) return E_FAIL;
        if (upToLimit) {
          revolution->SetRelimitationBody(input.Get());
          revolution->SetLimit(QRVTopExtrude::StartLimit, QRVTopExtrude::UpToLast, 0, 0.0, nullptr,
                               input.Get());
        }
        if (revolution->Run() != 0 || !revolution->GetResult()) return E_FAIL;
        // A limit that is no length gives the hole the depth it reached; a length keeps its own.
        if (upToLimit)
          if (const QRVINewHole_var newHole(hole.Get()); newHole)
            if (const QRVIPrtLimit_var limit(newHole->GetBottomLimit().Get());
                limit && limit->GetDepthParameter()) {
              double entry = 0, bottom = 0;
              revolution->GetExtents(entry, bottom);
              limit->GetDepthParameter()->Valuate(std::fabs(bottom - entry) / 1000.0);
            }
        QRVBody* volume = revolution->GetResult();
        QRVBody* skins = OuterSkins(factory, topData, volume);
        factory->Remove(volume, 0);
        if (!skins) return E_FAIL;
        std::unique_ptr<QRVRelimitByVolume> relimit(
            QRVCreateRelimitByVolume(factory, &topData, skins, input.Get()));
        if (!relimit) return E_FAIL;
        relimit->SetOption(1);
        relimit->Run();
        auto relimitJournal = std::make_unique<QRVKBWJournalList>(context.configuration);
        QRVBody* inside = relimit->GetResult(relimitJournal.get());
        journal->InsertJournal(relimitJournal.release());
        factory->Remove(skins, 0);
        if (!inside) return E_FAIL;
        std::unique_ptr<QRVSmMerge> merge(
            QRVSmCreateMerge(factory, &topData, QRVBody_var(inside), input, QRVListPtrQRVCell(), 1));
        if (!merge) return E_FAIL;
        merge->Run();
        QRVBody* merged = merge->GetResult();
        if (!merged) return E_FAIL;
        result = Inverted(factory, topData, merged);
        return result ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
  if (FAILED(code) || !result) return FAILED(code) ? code : E_FAIL;
  shape = QRVBody_var(result);
  journal->Tass();
  return S_OK;
}

QRV_HOLE3D_WEAK QRVSmHole3DFactory::QRVSmHole3DFactory() { InitializeContext(0); }
QRV_HOLE3D_WEAK QRVSmHole3DFactory::~QRVSmHole3DFactory() = default;
QRV_HOLE3D_WEAK QRVISpecObject_var QRVSmHole3DFactory::InstanciateHole(QRVISpecObject_var& feature,
                                                                       QRVIContainer_var) {
  feature = nullptr;
  QRV_NOT_YET("the 3D hole's factory");
  return feature;
}
QRV_HOLE3D_WEAK QRVISpecObject_var QRVSmHole3DFactory::CreateAndInsertHole(QRVISpecObject_var& feature,
                                                                           QRVIContainer_var) {
  feature = nullptr;
  QRV_NOT_YET("the 3D hole's factory");
  return feature;
}
