/*
 * Puts one dimension of a part through every odd value and decides, from the setter's code and
 * then the update, whether to expect the old volumes, new ones or an error on the reader. The
 * results ahead of the reader are measured once, at the good value, and are the baseline for each
 * failed update. After an accepted value the good one is set again, so that every round starts
 * from the same part.
 */
#include "OddDimensions.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVIDescendants.h"
#include "QRVTopologyChecks.h"

namespace {

// The sheet features of the part in their order, the wall first.
std::vector<QRVISpecObject_var> Features(const SheetPart& part) {
  std::vector<QRVISpecObject_var> features;
  const QRVListValQRVISpecObject_var children =
      QRVIDescendants_var(part.Host().MainBody().Get())->GetDirectChildren("QRVIZLPBaseComponent");
  // The wall is added by hand only when the body does not list it among its children; otherwise it
  // keeps its place there and is not counted twice.
  if (part.Wall() && !children.Contains(part.Wall())) features.push_back(part.Wall());
  for (const QRVISpecObject_var& child : children) features.push_back(child);
  return features;
}

// The volumes of the results of each feature before the reader, in both views.
struct Kept {
  QRVISpecObject_var feature;
  Volumes volumes;
};

double VolumeOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVBody* body = QRVStoredBody(QRVStorage(feature, view, "result"));
  // A missing or invalid body gives NaN, which EXPECT_NEAR never accepts, so a lost result fails
  // the comparison instead of passing as volume 0.
  return body && QRVIsValidBody(*body) ? QRVBodyVolume(*body) : std::nan("");
}

std::vector<Kept> ResultsBefore(const SheetPart& part, const QRVISpecObject_var& reader) {
  std::vector<Kept> kept;
  for (const QRVISpecObject_var& feature : Features(part)) {
    // The reader and what follows it may change with the value, so they are left out; a reader
    // that is first gives an empty list.
    if (feature == reader) break;
    kept.push_back({feature, {VolumeOf(feature, QRVFoldedView), VolumeOf(feature, QRVFlatView)}});
  }
  return kept;
}

void ExpectVolumes(const SheetPart& part, const Volumes& volumes) {
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), volumes.folded);
  EXPECT_VOLUME(part.Flat(), volumes.flat);
}

bool HoldsError(const QRVISpecObject_var& feature) {
  const QRVIUpdateError_var errors(feature.Get());
  return errors && errors->GetUpdateError();
}

// The features that hold an update error, by their index in the part.
std::string FeaturesInError(const SheetPart& part) {
  std::ostringstream which;
  int index = 0;
  for (const QRVISpecObject_var& feature : Features(part)) {
    // Errors on the second and fourth features give " 1 3"; the caller takes an empty text to mean
    // that no feature is in error.
    if (HoldsError(feature)) which << " " << index;
    ++index;
  }
  return which.str();
}

}  // namespace

void ExpectOddValuesHandled(SheetPart& part, const OddDimension& dimension) {
  SCOPED_TRACE(dimension.name);
  ASSERT_TRUE(dimension.reader);
  const std::vector<Kept> kept = ResultsBefore(part, dimension.reader);
  const Volumes good = dimension.volumes(dimension.good);

  for (const double value : OddValues) {
    SCOPED_TRACE(testing::Message() << "value " << value);
    if (FAILED(dimension.set(value))) {
      // Refused: the part stays what it was.
      EXPECT_EQ(part.Host().Update(), "");
      ExpectVolumes(part, good);
      // The setter refused the value, so there is nothing to set back.
      continue;
    }
    const std::string error = part.Host().Update();
    // An error may name the inputs at fault and say nothing more.
    if (error.empty() && FeaturesInError(part).empty()) {
      ExpectVolumes(part, dimension.volumes(value));
    } else {
      // An error elsewhere is not enough: the reader itself must hold it, even when the update
      // returned no text and only a feature's error showed the failure.
      EXPECT_TRUE(HoldsError(dimension.reader))
          << "the update failed with " << error << " but the feature that reads the value holds no error;"
          << " features in error:" << FeaturesInError(part);
      // The tolerance is relative: a volume of 12000 may drift by 0.000012.
      for (const Kept& before : kept) {
        EXPECT_NEAR(VolumeOf(before.feature, QRVFoldedView), before.volumes.folded,
                    1e-9 * std::fabs(before.volumes.folded))
            << "an earlier feature's folded result changed";
        EXPECT_NEAR(VolumeOf(before.feature, QRVFlatView), before.volumes.flat,
                    1e-9 * std::fabs(before.volumes.flat))
            << "an earlier feature's flat result changed";
      }
    }

    // These two stop the whole run, since later values would start from a part that is not at its
    // good state.
    ASSERT_EQ(dimension.set(dimension.good), S_OK);
    ASSERT_EQ(part.Host().Update(), "") << "the good value does not rebuild the part";
    EXPECT_FALSE(HoldsError(dimension.reader));
    ExpectVolumes(part, good);
  }
}
