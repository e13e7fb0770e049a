// What a map operator holds between its setters and its run.
#pragma once

#include <unordered_map>
#include <vector>

#include "QRVMapOperator.h"
#include "QRVMathVector.h"
#include "QRVTolerance.h"

struct QRVMapOperatorState {
  QRVBody* input = nullptr;
  QRVMapTransformationMode mode = FoldToUnfold;
  // The maps given for cells, in the order given, held while the operator lives.
  std::unordered_map<const QRVCell*, std::vector<QRVIMapTransformation_var>> given;
  double ripTolerance = 2 * QRVGetDefaultTolerance().GetResolution();
  QRVBody* source = nullptr;
  int sourceFlag = 0;
  QRVBody* target = nullptr;
  int targetFlag = 0;
  double maxDistance = QRVMathInfinite;
  bool attach = true;

  bool ripped = false;
  QRVList<QRVVertex*> before, after;
  HRESULT diagnostic = S_OK;
};
