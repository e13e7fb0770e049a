/*
 * Offers operators on topology common services around one factory and one QRVTopData: a
 * resolution, a map factory, the duplication of a body and the insertion of a journal. Duplication
 * is the involved one: it marks the chosen cells, runs a duplicator into a new body and collects
 * the images of those cells.
 */
#include "QRVSmTopoOperator.h"

#include <memory>

#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"

namespace {
// Answers GetResolution when there is no factory to ask for its tolerance.
constexpr double NoFactoryResolution = 0.001;
}

QRVSmTopoOperator::QRVSmTopoOperator() = default;

QRVSmTopoOperator::QRVSmTopoOperator(QRVGeoFactory* factory, const QRVTopData& topData)
    : _factory(factory), _topData(topData) {}

QRVSmTopoOperator::~QRVSmTopoOperator() { _factory = nullptr; }

double QRVSmTopoOperator::GetResolution() const {
  return _factory ? _factory->GetTolerance().GetResolution(0) : NoFactoryResolution;
}

QRVIMapFactory_var QRVSmTopoOperator::CreateMapFactory() const {
  return QRVCreateMapContainer(_factory, GetConfig());
}

HRESULT QRVSmTopoOperator::DuplicateBody(const QRVTopData& topData, QRVBody* body,
                                         const QRVListPtrQRVCell& cells, QRVBody*& duplicate,
                                         QRVListPtrQRVCell& duplicateCells) const {
  duplicateCells.RemoveAll();
  duplicate = nullptr;
  if (!body || !_factory) return E_FAIL;

  // Marks left by earlier work are removed first, so that the marks set here are those of the
  // listed cells.
  body->ClearDuplicationMarks();
  for (QRVCell* cell : cells)
    if (cell) cell->SetDuplicationMark(body);

  // The duplicator takes a non-const pointer, so it gets a local copy of the caller's data.
  QRVTopData copy = topData;
  QRVSmOwnedBody owned = QRVSmOwnedBody::Create(*_factory, QRVSmRemoval::Alone);
  QRVBody* made = owned.Get();
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator;
  const HRESULT code = QRVProtect(
      [&] {
        duplicator.reset(QRVCreateSmartBodyDuplicator(made, body, &copy));
        duplicator->SetFreezeMode(QRVBodyFreezeOff);
        duplicator->SetFullDuplication(1);
        duplicator->SetDuplicateLyingOn(1);
        duplicator->Run();
        // Null cells and cells without an image are skipped, so duplicateCells may be shorter than
        // cells and the two can't be matched by index.
        for (QRVCell* cell : cells)
          if (QRVCell* image = cell ? duplicator->GetImage(cell) : nullptr) duplicateCells.Append(image);
        return S_OK;
      },
      QRV_HERE);
  // The duplicator goes before the body it works on can be removed by its owner.
  duplicator.reset();
  // Runs before the result code is examined, so a failed run leaves no marks on the source body
  // either.
  body->ClearDuplicationMarks();

  if (FAILED(code)) {
    duplicateCells.RemoveAll();
    return code;
  }
  // Only success hands the body over; on the failure return it is still with its owner and
  // duplicate stays null.
  duplicate = owned.Release();
  return S_OK;
}

HRESULT QRVSmTopoOperator::InsertJournal(QRVKBWJournalList* journal) {
  QRVKBWJournalList* target = _topData.GetJournal();
  if (!journal || !target) return E_FAIL;
  target->InsertJournal(journal);
  return S_OK;
}
