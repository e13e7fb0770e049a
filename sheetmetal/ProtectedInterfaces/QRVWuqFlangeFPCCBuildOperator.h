// One characteristic curve of a flange's bend in the flat pattern: "BTLSupp", "BTLFeat", "OML", "IML",
// and the curves of the flat pattern alone, "OML2" and "CLB", all on the bottom of the sheet.
//
// For a bend of radius R, thickness T, exterior angle theta and K factor K, the centre line of bend lies
// half the developed length (R + K T) theta / 2 from the tangent line on the support, towards the flange;
// the second outer mould line lies a - b from it, a = (R + K T) theta the developed length and
// b = tan(theta / 2) (R + T) the setback of the outer mould line, towards the flange when positive and
// towards the support otherwise. The run answers 0 with at least one wire as result, 1 otherwise.
//
// A technological process sets the curve, the flange's values and faces, the K factor and the process
// flag, runs the operator and takes its result as the curve.
#pragma once

#include "QRVWuqFlangeCCBuildOperator.h"

class QRV_EXPORT QRVWuqFlangeFPCCBuildOperator : public QRVWuqFlangeCCBuildOperator {
 public:
  QRVWuqFlangeFPCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                QRVBody* resultSupport);
  ~QRVWuqFlangeFPCCBuildOperator() override;

  void SetKFactor(const double& kFactor) { _kFactor = kFactor; }
  double GetKFactor() const { return _kFactor; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  // The common part, then the K factor.
  void ReadFields(QRVKBWStream& stream);

 protected:
  int RunOperator() override { return RunCurve(false); }
  HRESULT BuildNamedCurve(const QRVUnicodeString& name, QRVBody_var& curve) override;
  HRESULT RetrieveFaceTypeForCC(int& side) override;
  bool IsSkipOMLBuild(QRVBody_var& body) override;

  HRESULT BuildCurveCLB(QRVBody_var& curve);
  HRESULT BuildCurveOML2(QRVBody_var& curve);

 private:
  double _kFactor = 0;
};

extern "C" {
// Without support bodies; null when it cannot be made.
QRV_EXPORT QRVWuqFlangeFPCCBuildOperator* QRVCreateQRVWuqFlangeFPCCBuildOperator(QRVGeoFactory* factory,
                                                                                 QRVTopData* topData);
// Null for a record of another version.
QRV_EXPORT QRVWuqFlangeFPCCBuildOperator* QRVLoadQRVWuqFlangeFPCCBuildOperator(QRVKBWStream& stream, void*,
                                                                               short version);
}
