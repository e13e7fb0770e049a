/*
 * Chamfers the sheet with the caller's ribbons, then duplicates the resulting strip into a fresh
 * body, which is handed to the caller. Each of the two steps works on a journal and top data of
 * its own, and only the chamfer's journal reaches the caller. Failures leave by a throw, which
 * both calling operators catch through QRVProtect.
 */
#include "QRVSmEdgeChamferRun.h"

#include <memory>

#include "QRVBendoraInternalError.h"
#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"

QRVBody* RunEdgeChamfer(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVBody* sheet,
                        const QRVList<QRVDynChamferRibbon*>& ribbons, QRVKBWJournalList* journal,
                        bool packJournal) {
  auto chamferJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData chamferData(configuration, chamferJournal.get());
  std::unique_ptr<QRVDynChamfer> chamfer(QRVCreateDynChamfer(factory, &chamferData, sheet));
  if (!chamfer) QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
  for (QRVDynChamferRibbon* ribbon : ribbons) {
    ribbon->SetSegmentationMode(1, 0);
    ribbon->SetRelimitationMode(0, 0);
    ribbon->SetMaxOption(1, 0);
    chamfer->Append(ribbon);
  }
  if (chamfer->Run() != 0)
    QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
  QRVSmOwnedBody strip(*factory, chamfer->GetResult());
  if (packJournal) chamferJournal->Tass();
  // Ownership passes to the caller's list here, so the packing has to come first; without a
  // caller's journal the unique_ptr deletes it on return. A run without a strip still hands its
  // journal over, because the test for the strip follows.
  if (journal) journal->InsertJournal(chamferJournal.release());
  if (!strip) return nullptr;

  // Every cell of the strip is copied: marking its vertices copies the edges and faces they bound.
  QRVSmOwnedBody copy = QRVSmOwnedBody::Create(*factory);
  // This journal is inserted nowhere, so the caller's journal receives nothing from the copying.
  QRVKBWJournalList copyJournal(configuration);
  QRVTopData copyData(configuration, &copyJournal);
  QRVSmartBodyDuplicator duplicator(factory, &copyData, strip.Get(), copy.Get());
  duplicator.SetFreezeMode(QRVBodyFreezeOff);
  duplicator.SetDuplicateLyingOn(1);
  for (QRVCell* vertex : strip->GetAllCells(0)) vertex->SetDuplicationMark(strip.Get());
  if (duplicator.Run() != 0)
    QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
  strip->ClearDuplicationMarks();
  copy->Completed();
  return copy.Release();
}
