/*
 * Runs the flange flat curve operator once for one named curve and turns its outcome into a body
 * and a code. The operator works on a journal and top data made for this call alone, and receives
 * all its inputs before Run.
 */
#include "QRVStmFlangeFlatCurve.h"

#include <memory>

#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVWuqFlangeFPCCBuildOperator.h"

HRESULT QRVStmBuildFlangeFlatCurve(QRVSoftwareConfiguration* configuration, QRVGeoFactory* factory,
                                   const char* curve, const QRVListPtrQRVCell& resultTops,
                                   const QRVListPtrQRVCell& resultBottoms, const QRVListPtrQRVCell& inputTops,
                                   const QRVListPtrQRVCell& inputBottoms, QRVBody* flatBody, double thickness,
                                   double radius, double angle, double kFactor, QRVBody*& curves) {
  curves = nullptr;
  if (!configuration) return E_FAIL;
  // Declared before the operator, so that the journal and the top data that refers to it outlive
  // it.
  const auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData topData(configuration, journal.get());
  try {
    const std::unique_ptr<QRVWuqFlangeFPCCBuildOperator> op(
        new QRVWuqFlangeFPCCBuildOperator(factory, topData, nullptr, flatBody));
    const unsigned char forProcess = 1;
    const double length = 0;
    op->SetCCForTechProcess(forProcess);
    op->SetCCToBuild(QRVUnicodeString(curve ? curve : ""));
    op->SetFlangeParameters(length, radius, thickness, angle);
    op->SetFacesOfFlangeResult(resultTops, resultBottoms);
    op->SetFacesOfFlangeInput(inputTops, inputBottoms);
    op->SetKFactor(kFactor);
    op->Run();
    curves = op->GetResult();
  } catch (const QRVException& error) {
    // Only QRVException becomes E_FAIL here; an exception of another type passes through to the
    // caller.
    if (error.Error()) error.Error()->Flush();
    curves = nullptr;
  }
  return curves ? S_OK : E_FAIL;
}
