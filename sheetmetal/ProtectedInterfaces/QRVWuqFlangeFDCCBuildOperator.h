// One characteristic curve of a flange's bend in the folded view: "BTLSupp", "BTLFeat", "OML" or "IML".
//
// The tangent lines lie on the bottom of the sheet. The mould lines lie on the side that the guide body
// gives: the side of the support's face along the guide is the outer mould line's, the other the inner
// one's, and mode 1 exchanges them. Mode 2 alone makes the outer mould line a copy of the guide. The run
// answers 0 with exactly one wire as result, 1 otherwise.
#pragma once

#include "QRVWuqFlangeCCBuildOperator.h"

class QRV_EXPORT QRVWuqFlangeFDCCBuildOperator : public QRVWuqFlangeCCBuildOperator {
 public:
  QRVWuqFlangeFDCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                QRVBody* resultSupport);
  ~QRVWuqFlangeFDCCBuildOperator() override;

  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  // The common part, then the guide's tag and the three modes.
  void ReadFields(QRVKBWStream& stream);

 protected:
  int RunOperator() override { return RunCurve(true); }
  HRESULT RetrieveFaceTypeForCC(int& side) override;
  bool IsSkipOMLBuild(QRVBody_var& body) override;
};

extern "C" {
// Without support bodies; null when it cannot be made.
QRV_EXPORT QRVWuqFlangeFDCCBuildOperator* QRVCreateQRVWuqFlangeFDCCBuildOperator(QRVGeoFactory* factory,
                                                                                 QRVTopData* topData);
// Null for a record of another version.
QRV_EXPORT QRVWuqFlangeFDCCBuildOperator* QRVLoadQRVWuqFlangeFDCCBuildOperator(QRVKBWStream& stream, void*,
                                                                               short version);
}
