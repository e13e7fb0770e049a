// The labels that a naming scope gives its cells, for tests that check how a result names its faces.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "QRVNaming.h"

// The label of each cell the scope names, sorted; an empty list when there is no scope.
inline std::vector<std::string> SortedLabels(QRVBrpScope* scope) {
  std::vector<std::string> labels;
  if (!scope) return labels;
  for (int k = 1; k <= scope->GetNbNodes(0); ++k) {
    QRVBrpObject* node = scope->GetNode(k);
    const char* label = node ? node->GetLabel() : nullptr;
    labels.push_back(label ? label : "");
  }
  std::sort(labels.begin(), labels.end());
  return labels;
}
