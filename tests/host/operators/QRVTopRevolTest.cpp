#include <cmath>
#include <functional>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVTopFill.h"
#include "QRVTopRevol.h"

namespace {

class Revolutions : public OperatorTest {
 protected:
  // The half section of a drilled hole about the z axis: a bore of radius 5 from z = -1 to 10 and a tip
  // of height 3.
  QRVBody* DrilledHole() { return Polyline({At(5, 0, -1), At(5, 0, 10), At(0, 0, 13)}); }
  QRVBody* Revolve(QRVBody* profile, const std::function<void(QRVTopRevol&)>& limits = {}) {
    revol.reset(QRVCreateTopRevol(factory.Get(), &data, profile, QRVMathAxis(), 0, 360));
    if (limits) limits(*revol);
    EXPECT_EQ(revol->Run(), 0);
    return revol->GetResult();
  }
  std::unique_ptr<QRVTopRevol> revol;
};

// The volume of the drilled hole with its bore from z0 to z1 and its tip below.
double Drilled(double z0, double z1) { return 25 * QRVPI * (z1 - z0) + 25 * QRVPI; }

}  // namespace

TEST_F(Revolutions, AWireIsClosedOntoTheAxisIntoASolidWhoseFacesComeFromTheProfile) {
  QRVBody* profile = DrilledHole();
  QRVBody* hole = Revolve(profile);
  ASSERT_TRUE(hole);
  ASSERT_TRUE(QRVIsValidBody(*hole));
  EXPECT_NEAR(QRVBodyVolume(*hole), Drilled(-1, 10), 1e-6);
  ExpectInwardNormals(*hole);
  // A bore and a tip, each in two halves, and the disc of the entry.
  EXPECT_EQ(hole->GetCellCount(2), 5);
  const auto edges = profile->GetAllCells(1);
  for (QRVCell* face : hole->GetAllCells(2)) {
    const auto orders = OrdersOf(face);
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_EQ(orders[0]->GetFirstObjs().Size(), 1)
        << static_cast<QRVFace*>(face)->GetSurface()->GetTypeCode();
    QRVGeometry* parent = orders[0]->GetFirstObjs()[1];
    const QRVSurface* surface = static_cast<QRVFace*>(face)->GetSurface();
    if (surface->IsATypeOf(QRVTypeCode::Cylinder)) {
      EXPECT_EQ(parent, edges[1]);
    } else if (surface->IsATypeOf(QRVTypeCode::Cone)) {
      EXPECT_EQ(parent, edges[2]);
    } else {
      EXPECT_TRUE(surface->IsATypeOf(QRVTypeCode::Plane));
      EXPECT_EQ(parent, profile->GetAllCells(0)[1]) << "the entry disc comes from the wire's start";
    }
  }
  EXPECT_EQ(Unreported(hole, {profile}), 0);
  double entry, bottom;
  revol->GetExtents(entry, bottom);
  EXPECT_NEAR(entry, -1, 1e-12);
  EXPECT_NEAR(bottom, 13, 1e-12);
}

TEST_F(Revolutions, AClosedProfileAwayFromTheAxisTurnsIntoATubeAsAWireOrAsAFace) {
  for (bool asFace : {false, true}) {
    SCOPED_TRACE(asFace);
    QRVBody* profile = Polyline({At(5, 0, 0), At(8, 0, 0), At(8, 0, 10), At(5, 0, 10), At(5, 0, 0)});
    if (asFace) {
      QRVListPtrQRVBody wires;
      wires.Append(profile);
      profile = Run(QRVCreateShellFromClosedWire(
          factory.Get(), &quiet, wires,
          factory->CreatePlane(QRVMathPlane(At(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 0, 1)))));
    }
    QRVBody* tube = Revolve(profile);
    ASSERT_TRUE(tube);
    ASSERT_TRUE(QRVIsValidBody(*tube));
    EXPECT_NEAR(QRVBodyVolume(*tube), QRVPI * (64 - 25) * 10, 1e-6);
    EXPECT_EQ(tube->GetCellCount(2), 6);  // two walls in halves, and two rings
    EXPECT_EQ(Unreported(tube, {profile}), 0);
  }
}

TEST_F(Revolutions, MovedEndsStretchTheBoreUntilItClearsTheLimit) {
  // A slab -5 <= z <= -3 under the origin, and a plane tilted so that the bore clears it only at its rim.
  QRVBody* slab = Prism(Rectangle(-50, 50, -50, 50), {0, 0, 1}, -5, -3);
  QRVSurface* tilted = factory->CreatePlane(QRVMathPlane(At(0, 0, 20), QRVMathVector(0.1, 0, 1)));
  // A slab whose last face lies less than the resolution beyond the drawn entry, and a plane as near the
  // drawn bottom: the ends move by that little, off the drawn edges.
  QRVBody* thin = Prism(Rectangle(-50, 50, -50, 50), {0, 0, 1}, -1.0006, 0);
  QRVSurface* near = factory->CreatePlane(QRVMathPlane(At(0, 0, 10.0004), QRVMathVector(0, 0, 1)));
  struct Case {
    const char* name;
    std::function<void(QRVTopRevol&)> limits;
    double entry, boreEnd;
  };
  for (const Case& c :
       {Case{"bottom up to a plane", [&](QRVTopRevol& r) { r.SetLimit(0, 1, 0, 0, tilted); }, -1, 20.5},
        Case{"bottom up to a plane and beyond", [&](QRVTopRevol& r) { r.SetLimit(0, 1, 0, 2, tilted); }, -1,
             22.5},
        Case{"entry up to the next face",
             [&](QRVTopRevol& r) {
               r.SetRelimitationBody(slab);
               r.SetLimit(1, 2, 0, 0);
             },
             -3, 10},
        Case{"entry up to the last face",
             [&](QRVTopRevol& r) {
               r.SetRelimitationBody(slab);
               r.SetLimit(1, 3, 0, 0);
             },
             -5, 10},
        Case{"entry up to a last face a hair beyond it",
             [&](QRVTopRevol& r) {
               r.SetRelimitationBody(thin);
               r.SetLimit(1, 3, 0, 0);
             },
             -1.0006, 10},
        Case{"bottom up to a plane a hair beyond it", [&](QRVTopRevol& r) { r.SetLimit(0, 1, 0, 0, near); },
             -1, 10.0004},
        Case{"as drawn", [&](QRVTopRevol& r) { r.SetLimit(0, 0, 0, 0, tilted); }, -1, 10},
        Case{"bottom at 7 from the entry", [&](QRVTopRevol& r) { r.SetLimit(0, 0, 0, 7, tilted); }, -1, 6},
        Case{"bottom at 14 from the entry", [&](QRVTopRevol& r) { r.SetLimit(0, 0, 0, 14, tilted); }, -1,
             13}}) {
    SCOPED_TRACE(c.name);
    QRVBody* hole = Revolve(DrilledHole(), c.limits);
    ASSERT_TRUE(hole);
    EXPECT_TRUE(QRVIsValidBody(*hole));
    EXPECT_NEAR(QRVBodyVolume(*hole), Drilled(c.entry, c.boreEnd), 1e-6);
    double entry, bottom;
    revol->GetExtents(entry, bottom);
    EXPECT_NEAR(entry, c.entry, 1e-9);
    EXPECT_NEAR(bottom, c.boreEnd + 3, 1e-9);
  }
}
