// The walk from a sheet feature to the next sheet feature of its body.
#include <gtest/gtest.h>

#include "QRVTestPart.h"
#include "QRVZLPFeatureIterator.h"

namespace {

// Next hands over a reference that the caller must release. The smart pointer takes its own first,
// so the feature stays held after the release.
QRVISpecObject_var NextOf(QRVZLPFeatureIterator& iterator) {
  QRVIZLPBaseComponent* next = iterator.Next();
  QRVISpecObject_var feature(next);
  if (next) next->Release();
  return feature;
}

}  // namespace

TEST(FeatureIterator, GivesTheSheetFeatureAfterItsStartAndNothingAtTheEnd) {
  QRVTestPart part;
  const QRVISpecObject_var first = part.AddSheet("First");
  const QRVISpecObject_var second = part.AddSheet("Second");

  QRVZLPFeatureIterator empty;
  EXPECT_FALSE(empty.Next()) << "no start feature";

  QRVZLPFeatureIterator iterator;
  iterator.SetStartFeature(first.Get());
  EXPECT_EQ(NextOf(iterator), second);
  // Asking again gives the same feature, so a walk along the body has to set each result as the
  // new start.
  EXPECT_EQ(NextOf(iterator), second) << "the start does not move";
  iterator.SetStartFeature(nullptr);
  EXPECT_EQ(NextOf(iterator), second) << "a null start changes nothing";

  QRVZLPFeatureIterator copy(iterator);
  // Moves the original after the copy was made, so a shared start would make the copy answer
  // nothing too.
  iterator.SetStartFeature(second.Get());
  EXPECT_FALSE(NextOf(iterator)) << "the last feature of the body";
  EXPECT_EQ(NextOf(copy), second) << "a copy keeps its own start";
  copy = iterator;
  EXPECT_FALSE(NextOf(copy));
}
