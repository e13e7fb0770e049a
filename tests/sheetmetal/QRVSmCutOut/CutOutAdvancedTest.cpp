// The advanced cut-out's cutting shell, the shape of a surface that splits the sheet, and the older shape
// operator, on the plate 100 x 60 x 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CutOutFixture.h"
#include "QRVError.h"
#include "QRVHybSplit.h"
#include "QRVKBWStream.h"
#include "QRVSmAdvancedCutOutNewOperator.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTrimBy3D.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "SheetFixtures.h"

namespace {

// The services of the operators reached from a test.
struct SplitProbe : QRVSmCutOutNewOperator {
  using QRVSmCutOutNewOperator::ComputeMaxIntersection;
  void OpenJournal() { _Journal = std::make_unique<QRVKBWJournalList>(_Config); }
  using QRVSmCutOutNewOperator::QRVSmCutOutNewOperator;
};
struct OlderProbe : QRVSmCutOutOperator {
  using QRVSmCutOutOperator::ExtrudeSkin;
  using QRVSmCutOutOperator::QRVSmCutOutOperator;
  using QRVSmCutOutOperator::UseNewAlgoForAdvancedCutout;
};

class CutOutAdvanced : public CutOutSkins {
 protected:
  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
  }

  QRVSurface* Plane(const QRVMathPoint& origin, const QRVMathVector& normal) const {
    return factory->CreatePlane(QRVMathPlane(origin, normal));
  }
  QRVBody* Rectangle(double x0, double y0, double x1, double y1, double z) const {
    return Polyline(*factory, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}});
  }
  // The cylinder of radius 5 about the axis through the point, from 10 below the plate to 10 above it.
  QRVBody* Cylinder(const QRVMathPoint& centre, const QRVMathVector& axis) const {
    const QRVMathVector unit = (1.0 / axis.Norm()) * axis;
    const QRVMathVector start = QRVMathVector(0, 1, 0) ^ unit;
    const QRVMathPoint low = centre - 10.0 * unit, high = centre + 10.0 * unit;
    return Sweep(*factory, Circle(*factory, low, unit, 5, start), low, high);
  }

  // The smaller and the larger part of the skin that the shape splits it into.
  std::pair<double, double> Parts(QRVBody* skin, QRVBody* shape) const {
    const double left = KeptArea(skin, shape, QRVHybSelectionLeft);
    const double right = KeptArea(skin, shape, QRVHybSelectionRight);
    return {std::min(left, right), std::max(left, right)};
  }
  // The solid trimmed by the cutting shell. The walls of the extrusion face into the profile; the build
  // turns them to keep the material outside, and so does this.
  QRVBody* Trimmed(QRVBody* shell) {
    const std::unique_ptr<QRVSmTrimBy3D> trim(QRVSmCreateTrimBy3D(&data, factory, sheet.solid, shell, 1));
    for (QRVDomain* domain : shell->GetDomains())
      if (auto* piece = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(piece, 0);
    EXPECT_EQ(trim->Run(), 1);
    return trim->GetResult();
  }

  std::unique_ptr<QRVSmAdvancedCutOutNewOperator> Advanced(QRVBody* profile) {
    std::unique_ptr<QRVSmAdvancedCutOutNewOperator> op(
        QRVSmCreateAdvancedCutOutNewOperator(factory.Get(), &data, sheet.top, profile));
    op->SetBody3D(sheet.solid);
    return op;
  }
};

// Pockets 20 x 10 drawn on the top skin and extruded 0.5 into the plate, one or two of them, filled on
// the sketch's plane all at once or contour by contour without it.
TEST_F(CutOutAdvanced, APocketInTheSolidRemovesItsVolume) {
  struct Case {
    const char* name;
    int pockets;
    bool onSketch;
  };
  for (const Case& c : {Case{"one on its sketch", 1, true}, Case{"two on their sketch", 2, true},
                        Case{"two without sketch", 2, false}}) {
    QRVBody* profile = factory->CreateBody();
    for (int k = 0; k < c.pockets; ++k)
      profile->AddDomain(*Rectangle(10 + 40 * k, 20, 30 + 40 * k, 30, 2)->GetDomain(1));
    auto op = Advanced(profile);
    if (c.onSketch) op->SetProfileData(true, Plane({0, 0, 2}, {0, 0, 1}));
    op->SetDirection({0, 0, -1});
    Offsets(*op, 0, 0.5);
    ASSERT_EQ(op->Run(), 0) << c.name << ": " << KeyOf(op->GetLastError());
    ASSERT_NE(op->GetResult(), nullptr) << c.name;
    // The cap on the top skin is dropped: four walls and the floor of each pocket stay inside the solid.
    EXPECT_EQ(op->GetResult()->GetDomainCount(), c.pockets) << c.name;
    EXPECT_NEAR(Area(op->GetResult()), c.pockets * (200 + 60 * 0.5), AreaTolerance) << c.name;
    QRVBody* cut = Trimmed(op->GetResult());
    ASSERT_NE(cut, nullptr) << c.name;
    ExpectSoundSolid(*cut, 12000 - 100 * c.pockets);
  }
}

// Every face of the cutting shell is reported created: a wall also from the face of the solid that its
// edge lies on, the floor, which touches no face of the solid, from the faces its neighbour comes from.
TEST_F(CutOutAdvanced, TheFacesOfTheShellAreCreatedFromTheSolid) {
  auto op = Advanced(Rectangle(40, 20, 60, 30, 2));
  op->SetProfileData(true, Plane({0, 0, 2}, {0, 0, 1}));
  op->SetDirection({0, 0, -1});
  Offsets(*op, 0, 0.5);
  ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
  const std::vector<const QRVKBWJournalItem*> creations = OrdersOf(journal, QRVKBWJournal::Creation);
  for (QRVFace* face : FacesOf(*op->GetResult())) {
    const auto order = std::find_if(creations.begin(), creations.end(), [&](const QRVKBWJournalItem* item) {
      return item->GetLastObjs().Contains(face);
    });
    ASSERT_NE(order, creations.end()) << face->GetOwnPoint().GetZ();
    EXPECT_TRUE((*order)->GetFirstObjs().Contains(sheet.topFaces[0])) << face->GetOwnPoint().GetZ();
  }
}

// A circle of radius 5 whose axis leans 30 degrees from the normal, extruded through the plate: the hole
// is the oblique cylinder, and its openings on the two skins are 2 tan 30 apart.
TEST_F(CutOutAdvanced, ATiltedCircleCutsAnObliqueHole) {
  const double angle = QRVPI / 6;
  const QRVMathVector axis(std::sin(angle), 0, -std::cos(angle));
  const QRVMathPoint centre = QRVMathPoint(50, 30, 1) - 10.0 * axis;
  auto op = Advanced(Circle(*factory, centre, axis, 5, {0, 1, 0}));
  op->SetProfileData(true, Plane(centre, axis));
  op->SetDirection(axis);
  Offsets(*op, 0, 20);
  ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
  ASSERT_NE(op->GetResult(), nullptr);
  QRVBody* cut = Trimmed(op->GetResult());
  ASSERT_NE(cut, nullptr);
  ExpectSoundSolid(*cut, 12000 - 181.380);

  QRVMathBox bottom, top;
  for (QRVEdge* edge : EdgesOf(*op->GetResult())) {
    QRVMathBox box;
    QRVBody* alone = factory->CreateBody();
    QRVDomain* wire = alone->CreateDomain(1);
    wire->AddCell(*edge);
    alone->AddDomain(*wire);
    alone->GetBoundingBox(box);
    QRVMathPoint low, high;
    box.GetExtremities(low, high);
    if (std::abs(high.GetZ()) < 1e-6) bottom.AddInBox(box);
    if (std::abs(low.GetZ() - 2) < 1e-6) top.AddInBox(box);
  }
  QRVMathPoint bl, bh, tl, th;
  bottom.GetExtremities(bl, bh);
  top.GetExtremities(tl, th);
  EXPECT_NEAR((0.5 * (bl.GetX() + bh.GetX())) - (0.5 * (tl.GetX() + th.GetX())), 2 * std::tan(angle), 1e-4);
}

// A pocket across the tangent line x = 0 between the plate and a bend: the cutting shell is cut along the
// plane of that line, so that each of its faces lies against the wall or against the bend. Across a sharp
// edge of the solid, nothing is cut.
TEST_F(CutOutAdvanced, TheCuttingShellIsSplitAtTheTangentLineOfABend) {
  const Sheet bent = MakeSheet(*factory, {.angle = QRVPIBY2, .radius = 3, .second = 20});
  for (const bool acrossTheBend : {true, false}) {
    const double x0 = acrossTheBend ? -2 : 90;
    const double x1 = acrossTheBend ? 10 : 110;
    std::unique_ptr<QRVSmAdvancedCutOutNewOperator> op(
        QRVSmCreateAdvancedCutOutNewOperator(factory.Get(), &data, bent.top, Rectangle(x0, 20, x1, 30, 10)));
    op->SetBody3D(bent.solid);
    op->SetProfileData(true, Plane({0, 0, 10}, {0, 0, 1}));
    op->SetDirection({0, 0, -1});
    Offsets(*op, 0, 20);
    ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
    ASSERT_NE(op->GetResult(), nullptr);
    const double edge = acrossTheBend ? 0 : 100;
    int before = 0, after = 0, straddling = 0;
    for (QRVFace* face : FacesOf(*op->GetResult())) {
      QRVMathPoint low, high;
      face->GetBoundingBox().GetExtremities(low, high);
      if (high.GetX() < edge + 1e-6)
        ++before;
      else if (low.GetX() > edge - 1e-6)
        ++after;
      else
        ++straddling;
    }
    if (acrossTheBend) {
      EXPECT_EQ(straddling, 0);
      EXPECT_GT(before, 0);
      EXPECT_GT(after, 0);
      // The hole takes 10 x 10 x 2 from the plate and, over -2 < x < 0, the slice of the bend between
      // its radii 3 and 5.
      const auto underArc = [](double r, double a) {
        return a / 2 * std::sqrt(r * r - a * a) + r * r / 2 * std::asin(a / r);
      };
      const double removed = 200 + 10 * (underArc(5, 2) - underArc(3, 2));
      const std::unique_ptr<QRVSmTrimBy3D> trim(
          QRVSmCreateTrimBy3D(&data, factory, bent.solid, op->GetResult(), 1));
      for (QRVDomain* domain : op->GetResult()->GetDomains())
        if (auto* piece = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(piece, 0);
      EXPECT_EQ(trim->Run(), 1);
      ASSERT_NE(trim->GetResult(), nullptr);
      ExpectSoundSolid(*trim->GetResult(), bent.Volume() - removed);
    } else {
      // Beyond the end of the plate at x = 100 the shell is relimited, and no face is cut there: the walls x
      // = 90, y = 20 and y = 30 stay whole.
      EXPECT_EQ(after, 0);
      EXPECT_EQ(straddling, 0);
      EXPECT_EQ(before, 3);
    }
  }
}

// A surface across the plate is kept where it is inside the solid.
TEST_F(CutOutAdvanced, ASplittingSurfaceIsKeptInsideTheSolid) {
  QRVBody* wall =
      Sweep(*factory, Polyline(*factory, {{30, -10, -5}, {30, -10, 7}}), {30, -10, -5}, {30, 70, -5});
  auto op = Advanced(wall);
  op->SetSplitContext(true);
  ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_NEAR(Area(op->GetResult()), 60 * 2, AreaTolerance);
}

TEST_F(CutOutAdvanced, AProfileThatCannotBeCutFailsWithItsKey) {
  QRVBody* point = factory->CreateBody();
  QRVDomain* lone = point->CreateDomain(0);
  lone->AddCell(*point->CreateVertex({50, 30, 2}));
  point->AddDomain(*lone);
  QRVBody* both = factory->CreateBody();
  both->AddDomain(*Rectangle(10, 10, 20, 20, 2)->GetDomain(1));
  both->AddDomain(*point->GetDomain(1));
  QRVBody* twoSurfaces = factory->CreateBody();
  for (double x : {30.0, 60.0})
    twoSurfaces->AddDomain(
        *Sweep(*factory, Polyline(*factory, {{x, -10, -5}, {x, -10, 7}}), {x, -10, -5}, {x, 70, -5})
             ->GetDomain(1));
  QRVBody* outside =
      Sweep(*factory, Polyline(*factory, {{200, 0, -5}, {200, 0, 7}}), {200, 0, -5}, {200, 60, -5});
  struct Case {
    const char* key;
    QRVBody* profile;
    bool split;
    bool thick;
  };
  const Case cases[] = {
      {"QRVSmCutOutError_ERR_0470", both, false, false},
      {"QRVSmCutOutError_ERR_0450", twoSurfaces, true, false},
      {"QRVSmCutOutError_ERR_0440", outside, true, false},
      // The band of an open bow tie crosses itself: no thick body, and the bare line is not cut.
      {"QRVSmCutOutError_ERR_0230", Polyline(*factory, {{20, 20, 2}, {50, 40, 2}, {50, 20, 2}, {20, 40, 2}}),
       false, true},
  };
  for (const Case& c : cases) {
    auto op = Advanced(c.profile);
    op->SetDirection({0, 0, -1});
    Offsets(*op, 0, 1);
    op->SetSplitContext(c.split);
    op->SetThickProfileData(c.thick, true, 1, 1);
    EXPECT_EQ(op->Run(), 1) << c.key;
    EXPECT_EQ(KeyOf(op->GetLastError()), c.key);
    EXPECT_EQ(op->GetResult(), nullptr) << c.key;
  }
}

// The record holds every input, a missing one as 0; a record of another version gives no operator, and
// one whose tag names something that is no body is refused.
TEST_F(CutOutAdvanced, TheRecordRoundTripsAndARecordTheDataCannotBearIsRefused) {
  QRVBody* profile = Rectangle(40, 20, 60, 30, 2);
  auto op = Advanced(profile);
  op->SetProfileData(true, Plane({0, 0, 2}, {0, 0, 1}));
  op->SetDirection({0, 0, -1});
  op->SetLimit(QrvStartLimit, QrvLimNextAlongAxis, 1.5, QRVListPtrQRVCell(), nullptr, QrvPropagClosing);
  op->SetLimit(QrvEndLimit, QrvLimOffsetFromProfile, 7, QRVListPtrQRVCell(), nullptr, QrvPropagExtrapolated);
  op->SetThickProfileData(true, true, 1.25, 3.5);
  QRVKBWStream written;
  op->WriteInput(written);
  const std::vector<std::uint8_t> record = written.GetBytes();

  for (const short version : {1, 2}) {
    QRVKBWStream reader(record);
    reader.SetAssociatedContainer(factory.Get());
    const std::unique_ptr<QRVSmAdvancedCutOutNewOperator> loaded(
        QRVLoadQRVSmAdvancedCutOutNewOperator(reader, nullptr, version));
    ASSERT_NE(loaded, nullptr);
    if (version == 1) op->SetThickProfileData(false, false, 0, 0);
    QRVKBWStream expected, actual;
    op->WriteInput(expected);
    loaded->WriteInput(actual);
    EXPECT_EQ(actual.GetBytes(), expected.GetBytes()) << version;
    op->SetThickProfileData(true, true, 1.25, 3.5);
  }

  const auto tagBytes = [](std::uint32_t tag) {
    return std::vector<std::uint8_t>{std::uint8_t(tag), std::uint8_t(tag >> 8), std::uint8_t(tag >> 16),
                                     std::uint8_t(tag >> 24)};
  };
  std::vector<std::uint8_t> changed = record;
  const std::vector<std::uint8_t> from = tagBytes(sheet.solid->GetPersistentTag());
  const std::vector<std::uint8_t> to = tagBytes(Plane({0, 0, 0}, {0, 0, 1})->GetPersistentTag());
  auto found = std::search(changed.begin(), changed.end(), from.begin(), from.end());
  ASSERT_NE(found, changed.end());
  std::copy(to.begin(), to.end(), found);
  QRVKBWStream refused(changed);
  refused.SetAssociatedContainer(factory.Get());
  EXPECT_EQ(QRVLoadQRVSmAdvancedCutOutNewOperator(refused, nullptr, 2), nullptr);

  QRVKBWStream shortened(std::vector<std::uint8_t>(record.begin(), record.end() - 6));
  shortened.SetAssociatedContainer(factory.Get());
  EXPECT_THROW(QRVLoadQRVSmAdvancedCutOutNewOperator(shortened, nullptr, 2), QRVException);
}

// A surface that splits the sheet: a cylinder gives its outline on the skin, rebuilt from both skins'
// outlines when the second skin is known; a plane, or a sheet without second skin, the plain outline.
TEST_F(CutOutAdvanced, ACylinderSplitsTheSkinAlongItsLargestOutline) {
  struct Case {
    const char* name;
    QRVBody* profile;
    bool secondSkin;
    bool rebuilt;
    double slug;
  };
  const double angle = QRVPI / 6;
  const Case cases[] = {
      {"upright cylinder", Cylinder({50, 30, 1}, {0, 0, 1}), true, true, 25 * QRVPI},
      {"no second skin", Cylinder({50, 30, 1}, {0, 0, 1}), false, false, 25 * QRVPI},
      // The oblique cylinder meets each skin along an ellipse of half axes 5 / cos 30 and 5; the outline
      // rebuilt from both reaches the far side of the other skin's ellipse.
      {"oblique cylinder", Cylinder({50, 30, 1}, {std::sin(angle), 0, std::cos(angle)}), true, true,
       QRVPI * 5 * (5 / std::cos(angle) + std::tan(angle)) *
           std::sqrt((5 / std::cos(angle) + std::tan(angle)) / (5 / std::cos(angle)))},
      {"plane",
       Sweep(*factory, Polyline(*factory, {{30, -10, -5}, {30, -10, 7}}), {30, -10, -5}, {30, 70, -5}), true,
       false, 1800},
  };
  for (const Case& c : cases) {
    auto op = std::make_unique<SplitProbe>(factory.Get(), &data, sheet.bottom, c.profile);
    op->SetSplitContext(true);
    if (c.secondSkin) op->SetSecondExtractSkin(sheet.top);
    ASSERT_EQ(op->Run(), 0) << c.name << ": " << KeyOf(op->GetLastError());
    ASSERT_NE(op->GetResult(), nullptr) << c.name;
    EXPECT_EQ(op->ResultingBodyIsAnEllipse(), c.rebuilt) << c.name;
    const auto [smaller, larger] = Parts(sheet.bottom, op->GetResult());
    EXPECT_NEAR(smaller, c.slug, 1e-2) << c.name;
    EXPECT_NEAR(larger, SkinArea - c.slug, 1e-2) << c.name;
  }
}

// A U-channel, the plate folded back over itself at a height of 10: a cylinder aimed through both walls
// gives on each wall the outline rebuilt from both skins, the circle or the ellipse that reaches the far
// side of the other skin's outline.
TEST_F(CutOutAdvanced, ACylinderThroughBothWallsOfAChannelCutsTheLargestOutlineOnEach) {
  const Sheet channel = MakeSheet(*factory, {.angle = QRVPI, .radius = 3, .second = 100});
  const double angle = QRVPI / 6;
  const double major = 5 / std::cos(angle) + std::tan(angle);
  const double ellipse = QRVPI * major * 5 * std::sqrt(major / (5 / std::cos(angle)));
  struct Case {
    const char* name;
    QRVMathVector axis;
    double slug;
  };
  const Case cases[] = {{"upright", {0, 0, 1}, 25 * QRVPI},
                        {"oblique", {std::sin(angle), 0, std::cos(angle)}, ellipse}};
  for (const Case& c : cases) {
    const QRVMathVector unit = (1.0 / c.axis.Norm()) * c.axis;
    const QRVMathPoint low = QRVMathPoint(50, 30, 5) - 12.0 * unit,
                       high = QRVMathPoint(50, 30, 5) + 12.0 * unit;
    QRVBody* cylinder =
        Sweep(*factory, Circle(*factory, low, unit, 5, QRVMathVector(0, 1, 0) ^ unit), low, high);
    SplitProbe op(factory.Get(), &data, channel.bottom, cylinder);
    op.SetSplitContext(true);
    op.SetSecondExtractSkin(channel.top);
    ASSERT_EQ(op.Run(), 0) << c.name << ": " << KeyOf(op.GetLastError());
    ASSERT_NE(op.GetResult(), nullptr) << c.name;
    EXPECT_TRUE(op.ResultingBodyIsAnEllipse()) << c.name;
    EXPECT_EQ(op.GetResult()->GetDomainCount(), 2) << c.name;
    const double skin = Area(channel.bottom);
    const auto [smaller, larger] = Parts(channel.bottom, op.GetResult());
    EXPECT_NEAR(smaller, 2 * c.slug, 1e-2) << c.name;
    EXPECT_NEAR(larger, skin - 2 * c.slug, 1e-2) << c.name;
  }
}

// An outline that finds no partner on the other skin is not left out of the rebuilt shape, which would
// then lose a hole: nothing is rebuilt, and the plain intersection stays the shape.
TEST_F(CutOutAdvanced, AnUnpairedOutlineRebuildsNothing) {
  QRVBody* cylinder = Cylinder({50, 30, 1}, {0, 0, 1});
  for (const bool laid : {true, false}) {
    SplitProbe op(factory.Get(), &data, sheet.bottom, cylinder);
    op.SetSecondExtractSkin(sheet.top);
    op.OpenJournal();
    QRVBody* outline = Circle(*factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
    if (laid) LayOn(*outline, *sheet.bottomFaces[0], *sheet.solid);
    QRVBody* rebuilt = op.ComputeMaxIntersection(outline, cylinder);
    EXPECT_EQ(rebuilt != nullptr, laid);
    if (rebuilt) {
      EXPECT_NEAR(Parts(sheet.bottom, rebuilt).first, 25 * QRVPI, 1e-2);
    }
  }
}

// The older operator: a rectangle laid on the skin, an open line extruded across it, a thick line.
TEST_F(CutOutAdvanced, TheOlderOperatorCutsTheSkin) {
  struct Case {
    const char* name;
    QRVBody* profile;
    bool extruded;
    bool thick;
    double slug;
  };
  const Case cases[] = {
      {"rectangle", Rectangle(40, 20, 60, 30, 0), false, false, 200},
      {"open line across", Polyline(*factory, {{30, 0, 10}, {30, 60, 10}}), true, false, 1800},
      {"thick line", Polyline(*factory, {{30, 10, 0}, {30, 50, 0}}), false, true, 40 * 5},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QRVSmCutOutOperator> op(
        QRVSmCreateCutOutOperator(factory.Get(), &data, sheet.bottom, c.profile));
    if (c.extruded) {
      op->SetDirection({0, 0, -1});
      op->SetLimit(QrvStartLimit, QrvLimLastAlongAxis, 0, static_cast<QRVGeometry*>(nullptr), nullptr,
                   QrvPropagSingle);
      op->SetLimit(QrvEndLimit, QrvLimLastAlongAxis, 0, static_cast<QRVGeometry*>(nullptr), nullptr,
                   QrvPropagSingle);
    } else {
      Offsets(*op, 0, 0);
    }
    op->SetThickProfileData(c.thick, 0, 2, 3);
    ASSERT_EQ(op->Run(), 0) << c.name << ": " << KeyOf(op->GetLastError());
    ASSERT_NE(op->GetResult(), nullptr) << c.name;
    const auto [smaller, larger] = Parts(sheet.bottom, op->GetResult());
    EXPECT_NEAR(smaller, c.slug, AreaTolerance) << c.name;
    EXPECT_NEAR(larger, SkinArea - c.slug, AreaTolerance) << c.name;
    EXPECT_EQ(op->IsValidCuttingVertices(nullptr), S_OK) << c.name;
  }
}

// The whole profile is filled on its sketch's surface at once only from level 103, and only with a surface.
TEST_F(CutOutAdvanced, TheOlderOperatorFillsTheWholeSketchFromLevel103) {
  for (const short level : {102, 103}) {
    const auto own = QRVMake<QRVSoftwareConfiguration>();
    own->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    QRVKBWJournalList ownJournal(own.Get());
    QRVTopData ownData(own.Get(), &ownJournal);
    OlderProbe probe(factory.Get(), &ownData, sheet.top, Rectangle(40, 20, 60, 30, 2));
    EXPECT_FALSE(probe.UseNewAlgoForAdvancedCutout()) << level;
    probe.SetProfileData(Plane({0, 0, 2}, {0, 0, 1}));
    EXPECT_EQ(probe.UseNewAlgoForAdvancedCutout(), level >= 103) << level;
  }
}

// The older operator's 3D cut-out: the pocket's extrusion kept inside the solid, and its check that the
// shape stays in one wall.
TEST_F(CutOutAdvanced, TheOlderOperatorCutsAPocketIn3D) {
  for (const bool onSketch : {true, false}) {
    std::unique_ptr<QRVSmCutOutOperator> op(
        QRVSmCreateCutOutOperator(factory.Get(), &data, sheet.top, Rectangle(40, 20, 60, 30, 2)));
    op->SetCutOutType(1);
    op->SetBody3D(sheet.solid);
    if (onSketch) op->SetProfileData(Plane({0, 0, 2}, {0, 0, 1}));
    op->SetDirection({0, 0, -1});
    Offsets(*op, 0, 0.5);
    ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
    ASSERT_NE(op->GetResult(), nullptr);
    EXPECT_NE(op->GetRelimitedBody(), nullptr);
    EXPECT_EQ(op->IsValidCuttingShapeFor3DCutOut(), S_OK);
    QRVBody* cut = Trimmed(op->GetResult());
    ASSERT_NE(cut, nullptr);
    ExpectSoundSolid(*cut, 12000 - 100);
  }
}

TEST_F(CutOutAdvanced, TheOlderOperatorFailsWithItsKey) {
  struct Case {
    const char* key;
    QRVBody* profile;
    bool thick;
  };
  const Case cases[] = {
      {"QRVSmCutOutError_ERR_0540", Rectangle(10, 10, 20, 20, 0), true},
      {"QRVSmCutOutError_ERR_0230", Polyline(*factory, {{20, 20, 0}, {50, 40, 0}, {50, 20, 0}, {20, 40, 0}}),
       true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QRVSmCutOutOperator> op(
        QRVSmCreateCutOutOperator(factory.Get(), &data, sheet.bottom, c.profile));
    Offsets(*op, 0, 0);
    op->SetThickProfileData(c.thick, 1, 1, 1);
    EXPECT_EQ(op->Run(), 1) << c.key;
    EXPECT_EQ(KeyOf(op->GetLastError()), c.key);
  }
}

// After a prism that fails, the older operator answers no extrusion, not the previous one, and keeps the
// failure.
TEST_F(CutOutAdvanced, AFailedExtrusionOfTheOlderOperatorLeavesNoSolidBehind) {
  OlderProbe op(factory.Get(), &data, sheet.bottom, Rectangle(40, 20, 60, 30, 10));
  op.SetDirection({0, 0, -1});
  Offsets(op, 0, 20);
  QRVTopData local(configuration.Get(), nullptr);
  const auto face = [&](const QRVMathPoint& origin, const QRVMathVector& normal) {
    const QRVSurLimits limits(0, 10, 0, 10);
    const std::unique_ptr<QRVFaceOperator> maker(
        QRVCreateTopSkin(factory.Get(), &local, factory->CreatePlane(QRVMathPlane(origin, normal)), &limits));
    maker->Run();
    return maker->GetResult();
  };
  // Outside a run there is no working journal to find the caps in: the answer is null, the extrusion kept.
  EXPECT_EQ(op.ExtrudeSkin(face({40, 20, 10}, {0, 0, 1})), nullptr);
  ASSERT_NE(op.GetExtrudeBody(), nullptr);
  EXPECT_EQ(op.GetLastError(), S_OK);
  EXPECT_EQ(op.ExtrudeSkin(face({70, 20, 5}, {1, 0, 0})), nullptr);
  EXPECT_EQ(op.GetExtrudeBody(), nullptr);
  EXPECT_EQ(KeyOf(op.GetLastError()), "QRVSmCutOutError_ERR_0250");
}

}  // namespace
