// The light base of the library's older operators: a geometry factory it does not own and a copy of the
// caller's top data, whose configuration and journal stay the caller's.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"

class QRV_EXPORT QRVSmTopoOperator {
 public:
  QRVSmTopoOperator();
  QRVSmTopoOperator(QRVGeoFactory* factory, const QRVTopData& topData);
  virtual ~QRVSmTopoOperator();

  QRVGeoFactory* GetGeoFactory() const { return _factory; }
  QRVSoftwareConfiguration* GetConfig() const { return _topData.GetSoftwareConfiguration(); }
  void GetTopData(QRVTopData& topData) const { topData = _topData; }
  // The factory's length resolution, 0.001 without a factory.
  double GetResolution() const;

  // A map factory on the factory and the configuration; the handle releases it.
  QRVIMapFactory_var CreateMapFactory() const;
  // A copy of the body in which the given cells are new, with each cell's copy in the output cells; the
  // copies lie on what their sources lay on. On failure the output body is null.
  HRESULT DuplicateBody(const QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& cells,
                        QRVBody*& duplicate, QRVListPtrQRVCell& duplicateCells) const;
  // Nests the journal in the top data's journal, which then owns it. E_FAIL, and the caller keeps it,
  // when either is missing.
  HRESULT InsertJournal(QRVKBWJournalList* journal);

 protected:
  QRVGeoFactory* _factory = nullptr;
  QRVTopData _topData;
};
