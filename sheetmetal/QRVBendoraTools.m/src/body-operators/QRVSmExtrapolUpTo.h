// A skin extended from the wires of a body up to a limit body, and the extended pieces assembled with a
// master body (the skin itself unless another is given).
//
// Each wire domain is extended on its own. In the curvature mode 1 a body of one wire gives the skin
// extended as a whole, without the master. A failure of the extension or of the assembly is thrown as
// the internal error "QRVBendoraInternalError_ERR_0573".
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVSmExtrapolUpTo {
 public:
  QRVSmExtrapolUpTo(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& skin, QRVBody_var& wires,
                    QRVBody_var& limit);
  QRVSmExtrapolUpTo(const QRVSmExtrapolUpTo&) = delete;
  QRVSmExtrapolUpTo& operator=(const QRVSmExtrapolUpTo&) = delete;
  ~QRVSmExtrapolUpTo();

  void SetCurvatureMode(const int& mode) { _curvatureMode = mode; }
  void SetFreezeMode(QRVBodyFreezeMode mode) { _freezeMode = mode; }
  void SetMasterBody(QRVBody_var& master) { _master = master; }

  // 1 without a top data, else 0 once the result is made.
  int Run();
  // Null before a run.
  QRVBody* GetResult() { return _result.Get(); }

 private:
  // The piece extended from these wires.
  QRVBody* Extend(QRVBody* wires, bool fuzzy);
  QRVBody* Assemble(const QRVListPtrQRVBody& bodies);

  QRVBody_var _skin, _wires, _limit, _master, _result;
  QRVTopData* _topData = nullptr;
  QRVGeoFactory_var _factory;
  int _curvatureMode = 0;
  QRVBodyFreezeMode _freezeMode = QRVBodyFreezeMode(1);
};

QRV_EXPORT QRVSmExtrapolUpTo* QRVSmCreateExtrapolUpTo(QRVGeoFactory* factory, QRVTopData* topData,
                                                      QRVBody_var& skin, QRVBody_var& wires,
                                                      QRVBody_var& limit);
