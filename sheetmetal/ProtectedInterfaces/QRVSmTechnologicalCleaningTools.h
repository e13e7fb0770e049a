// The clean-up of gathered processes: a bend that another bend of the list repeats, or whose folded
// cells another bend's hold, goes.
#pragma once

#include "QRVStmTechnologicalProcess.h"

class QRV_EXPORT QRVSmTechnologicalCleaningTools {
 public:
  // Walking from the last entry, each bend that no later walk has removed takes away the other bends
  // equal to it or included in it; the list keeps the rest in order, and processes that do not bend
  // stay whatever their cells. Answers 0.
  HRESULT RemoveDuplicates(QRVListPtrQRVIStmTechnologicalProcess& processes) const;
};
