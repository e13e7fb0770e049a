// Two holes drawn on the flat pattern, each across the whole zone of a flat bend that turns the plate
// 100 x 50 by 21.9857 degrees along x = 50 (t 2.19472, R 8.31736, K 0.446397): the zone, 3.5675 wide, is
// cut into three pieces, and the piece between the holes has a corner where the smaller hole's circle meets
// the fixed limit line. From that corner the diagonal of the piece's parameter box runs within two degrees
// of the circle: in the folded view it dips 0.00125 into the hole and comes out 0.16 further on. Taken as
// lying on the piece, that stretch gave a point of the piece outside it, whose foot on the far skin lay on no
// far face: the piece and its far face were left without a partner, so without a type, a link or a map,
// after an update that succeeded.
#include <cmath>
#include <numbers>

#include "HoleFixture.h"

namespace {

constexpr double T = 2.19472, R = 8.31736, K = 0.446397, Turn = 21.9857 * std::numbers::pi / 180;
constexpr double Zone = (R + K * T) * Turn;

struct Drilled {
  double fraction;  // of the zone's width from its fixed limit, where the centre lies
  double y, diameter;
  double X() const { return 50 - Zone / 2 + fraction * Zone; }
};

class HolesAcrossAZone : public Hole {
 protected:
  void SetUp() override {
    part.WithThickness(T).WithRadius(R).WithOwnKFactor(K);
    Hole::SetUp();
  }
  QRVIZLPHole_var FlatHole(const Drilled& hole) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    QRVListValQRVISpecObject_var points;
    points.Append(PointAt({hole.X(), hole.y}));
    const QRVIZLPHole_var made = AddHoleOn(QRVFlatView, {hole.X(), hole.y, 0}, points, hole.diameter);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return made;
  }
  // Flat, the plate less the discs; folded, the zone's material, all but the discs' share of it, grows by
  // t (0.5 - K) / (R + K t) of its flat volume.
  void ExpectVolumes(std::initializer_list<Drilled> holes) {
    double discs = 0, inZone = 0;
    for (const Drilled& hole : holes) {
      const double r = hole.diameter / 2;
      discs += pi * r * r;
      inZone += DiscBetween(hole.X(), r, 50 - Zone / 2, 50 + Zone / 2);
    }
    const double growth = T * (0.5 - K) / (R + K * T);
    EXPECT_VOLUME(part.Flat(), (5000 - discs) * T);
    EXPECT_VOLUME(part.Folded(), (5000 - discs) * T + (50 * Zone - inZone) * T * growth);
  }
};

TEST_F(HolesAcrossAZone, LeaveTheZoneBetweenThemTypedAndLinkedInBothViews) {
  const Drilled large{0.796742, 32.001, 9.53881}, small{0.622723, 18, 4.67943};
  // Drawn in the folded part, it folds the side x > 50 towards the bottom skin.
  ASSERT_TRUE(part.FlatBend({.at = 50, .turn = Turn}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(FlatHole(large));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ASSERT_TRUE(FlatHole(small));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectVolumes({large, small});
}

}  // namespace
