// A null bend is one of no flat length (R = 0 with K = 0), whatever its angle: its far side stays on
// the fixed line, and only the bend's two limit wires are carried.
#include <gtest/gtest.h>

#include <memory>

#include "TransformShapeFixture.h"

namespace {

TEST_F(TransformShapeTest, ANullBendIsOneOfNoFlatLengthWhateverItsAngle) {
  Make({.radius = 0, .kFactor = 0}, 0);
  QRVTopData data(configuration.Get(), nullptr);
  const struct {
    double angle, length;
    bool null;
  } cases[] = {{M_PI / 2, 0, true},
               {M_PI / 2, shape.FlatLength() + 1e-4, true},
               {M_PI / 2, 0.01, false},
               {1e-6, 0.5, false},
               {1e-6, 0, true}};
  for (const auto& c : cases) {
    map->SetAngle(c.angle);
    map->SetFlatLength(c.length);
    auto op = UnfoldOperator(data);
    EXPECT_EQ(op->IsNullBend() != 0, c.null) << "angle " << c.angle << ", flat length " << c.length;
  }
  // Only a cylindrical map can be a null bend.
  const QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(factory.Get(), data, rigid.Get(), nullptr, mapMode, 0, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr, nullptr,
                                           foldMode, nullptr);
  EXPECT_EQ(op.IsNullBend(), 0);
}

}  // namespace
