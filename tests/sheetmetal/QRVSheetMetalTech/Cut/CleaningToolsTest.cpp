// The removal of repeated bends from a list of gathered processes, on processes over faces of one
// geometric container.
#include <gtest/gtest.h>

#include <vector>

#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVSmTechnologicalCleaningTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCut.h"

namespace {

template <class Process>
QRVIStmTechnologicalProcess_var Over(std::initializer_list<QRVCell*> folded,
                                     std::initializer_list<QRVCell*> flat = {}) {
  auto process = QRVMake<Process>(nullptr);
  process->SetCell(QRVFoldedView, QRVListPtrQRVCell(folded));
  process->SetCell(QRVFlatView, QRVListPtrQRVCell(flat));
  return QRVIStmTechnologicalProcess_var(process.Get());
}

std::vector<QRVIStmTechnologicalProcess*> Cleaned(QRVListPtrQRVIStmTechnologicalProcess list) {
  EXPECT_EQ(QRVSmTechnologicalCleaningTools().RemoveDuplicates(list), S_OK);
  std::vector<QRVIStmTechnologicalProcess*> kept;
  for (const QRVIStmTechnologicalProcess_var& process : list) kept.push_back(process.Get());
  return kept;
}

class Cleaning : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCell* a = factory->Make<QRVFace>();
  QRVCell* b = factory->Make<QRVFace>();
  QRVCell* c = factory->Make<QRVFace>();
};

// The same bend twice, or two bends over the same cells: the last stays.
TEST_F(Cleaning, ARepeatedBendGoes) {
  const QRVIStmTechnologicalProcess_var bend = Over<QRVStmTechnologicalBend>({a, b}, {c});
  EXPECT_EQ(Cleaned({bend, bend}), (std::vector<QRVIStmTechnologicalProcess*>{bend.Get()}));

  const QRVIStmTechnologicalProcess_var same = Over<QRVStmTechnologicalBend>({a, b}, {c});
  EXPECT_EQ(Cleaned({bend, same}), (std::vector<QRVIStmTechnologicalProcess*>{same.Get()}));

  // Other flat cells make another bend.
  const QRVIStmTechnologicalProcess_var otherFlat = Over<QRVStmTechnologicalBend>({a, b}, {});
  EXPECT_EQ(Cleaned({bend, otherFlat}).size(), 2u);
}

// A bend inside another goes wherever it stands; a cut over a bend's cells, and a bend over a part of
// a cut's, stay.
TEST_F(Cleaning, ABendInsideAnotherGoesAndOtherKindsStay) {
  const QRVIStmTechnologicalProcess_var whole = Over<QRVStmTechnologicalBend>({a, b, c});
  const QRVIStmTechnologicalProcess_var part = Over<QRVStmTechnologicalBend>({b});
  const QRVIStmTechnologicalProcess_var cut = Over<QRVStmTechnologicalCutOut>({a, b, c});
  const QRVIStmTechnologicalProcess_var cutPart = Over<QRVStmTechnologicalCutOut>({a});
  EXPECT_EQ(Cleaned({part, cut, whole}), (std::vector<QRVIStmTechnologicalProcess*>{cut.Get(), whole.Get()}));
  EXPECT_EQ(Cleaned({whole, part}), (std::vector<QRVIStmTechnologicalProcess*>{whole.Get()}));
  EXPECT_EQ(Cleaned({cutPart, part, nullptr}),
            (std::vector<QRVIStmTechnologicalProcess*>{cutPart.Get(), part.Get(), nullptr}));
}

}  // namespace
