// Labels, interned: one object per content, so that a label is a single pointer however long its
// history, and two labels are equal exactly when their pointers are.
#pragma once

#include <string>
#include <vector>

#include "QRVNaming.h"

// Own: a sketch's or datum's cells; Derived: an edge or vertex known by the followed cells around it.
enum class QRVBrpStage { Shape, Result, Own, Derived };

struct QRVBrpLabel {
  int feature;
  QRVBrpStage stage;
  int dimension;
  std::vector<const QRVBrpLabel*> parents;  // sorted by address: a set
  std::string info;                         // "" for no info and for 0
  const QRVBrpLabel* stem;                  // the label the piece had before it was renamed

  // The label itself once every renaming is undone.
  const QRVBrpLabel* Oldest() const {
    const QRVBrpLabel* label = this;
    while (label->stem) label = label->stem;
    return label;
  }
};

const QRVBrpLabel* QRVBrpIntern(int feature, QRVBrpStage stage, int dimension,
                                std::vector<const QRVBrpLabel*> parents, std::string info,
                                const QRVBrpLabel* stem = nullptr);
