// The relimitation of a hole's cutting shape by a sheet that already has holes: a closed cylinder
// whose bottom disc lies on the sheet's bottom face, drilled across the web between two wider holes, meets
// the material in two pieces of its wall, one on each side of its axis. Both are inside and both are kept,
// whatever order the shell gives its faces in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QRVDomain.h"
#include "QRVTopRevol.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVRelimitByVolume.h"

namespace {

// The plate 100 x 60 x 2 with two through holes of radius 10 at (30, 30) and (52, 30): a web of 2
// between them along x = 40 to 42.
QRVBody* WebPlate(QRVGeoFactory& factory) {
  QRVBody* solid = MakeSheet(factory, {}).solid;
  for (const double x : {30.0, 52.0}) {
    QRVKBWJournalList journal;
    solid = PierceBottom(factory, *solid, *Circle(factory, {x, 30, 0}, {0, 0, 1}, 10, {1, 0, 0}), 2, journal);
    if (!solid) return nullptr;
  }
  return solid;
}

// The outer faces, with their signs, of a closed cylinder of radius 4 about (41, 30) from z = 0 to 5.
std::vector<std::pair<QRVCell*, short>> BoreFaces(QRVGeoFactory& factory) {
  QRVBody* profile = Polyline(factory, {{45, 30, 0}, {45, 30, 5}});
  const std::unique_ptr<QRVTopRevol> revol(QRVCreateTopRevol(
      &factory, nullptr, profile, QRVMathAxis({41, 30, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0, 360));
  std::vector<std::pair<QRVCell*, short>> faces;
  if (revol->Run() != 0 || !revol->GetResult()) return faces;
  for (QRVDomain* domain : revol->GetResult()->GetDomains()) {
    if (domain->GetDimension() != 3) continue;
    const QRVShell* outer = static_cast<QRVVolume*>(domain->GetCell(1))->GetShells()[1];
    for (int k = 1; k <= outer->GetCellCount(); ++k) {
      short sign = 1;
      QRVCell* face = outer->GetCell(k, &sign);
      faces.emplace_back(face, sign);
    }
  }
  return faces;
}

QRVBody* ShellOf(QRVGeoFactory& factory, const std::vector<std::pair<QRVCell*, short>>& faces) {
  QRVBody* skin = factory.CreateBody();
  QRVShell* shell = skin->CreateShell();
  for (const auto& [face, sign] : faces) shell->AddCell(*face, sign);
  skin->AddDomain(*shell);
  skin->Completed();
  return skin;
}

bool IsCylindrical(const QRVCell* face) {
  return static_cast<const QRVFace*>(face)->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder);
}

TEST(RelimitAcrossAWeb, KeepsBothPiecesOfTheWallInWhateverOrderTheShellsFacesCome) {
  QRVGeoFactory factory;
  QRVBody* plate = WebPlate(factory);
  ASSERT_NE(plate, nullptr);
  ASSERT_NEAR(QRVBodyVolume(*plate), 12000 - 2 * 100 * QRVPI * 2, 1e-6);
  const std::vector<std::pair<QRVCell*, short>> faces = BoreFaces(factory);
  ASSERT_GE(faces.size(), 3u);

  // The wall at (41 + 4 cos a, 30 + 4 sin a) is outside the hole at (52, 30) while cos a <= 37/88, and
  // outside the other one while cos a >= -37/88: two arcs of pi - 2 acos(37/88) each, 2 high.
  const double arc = QRVPI - 2 * std::acos(37.0 / 88);
  // The disc on the bottom face first, between the wall's faces, last, and the whole shell reversed.
  std::vector<std::vector<std::pair<QRVCell*, short>>> orders;
  for (std::size_t shift = 0; shift < faces.size(); ++shift) {
    std::vector<std::pair<QRVCell*, short>> order = faces;
    std::rotate(order.begin(), order.begin() + static_cast<long>(shift), order.end());
    orders.push_back(order);
    std::reverse(order.begin(), order.end());
    orders.push_back(order);
  }
  for (std::size_t k = 0; k < orders.size(); ++k) {
    SCOPED_TRACE("order " + std::to_string(k));
    std::unique_ptr<QRVRelimitByVolume> relimit(
        QRVCreateRelimitByVolume(&factory, nullptr, ShellOf(factory, orders[k]), plate));
    relimit->SetOption(1);
    relimit->Run();
    QRVBody* inside = relimit->GetResult();
    ASSERT_NE(inside, nullptr);
    EXPECT_NEAR(QRVBodyArea(*inside), 2 * 4 * arc * 2, 1e-6);
    // One shell on each side of the axis, each a piece of the wall only.
    ASSERT_EQ(inside->GetDomainCount(), 2);
    std::vector<double> sides;
    for (QRVDomain* piece : inside->GetDomains()) {
      double y = 0;
      for (QRVCell* face : piece->GetCells()) {
        EXPECT_TRUE(IsCylindrical(face));
        y += face->GetOwnPoint().GetY() - 30;
      }
      sides.push_back(y);
    }
    EXPECT_LT(sides[0] * sides[1], 0);
  }
}

}  // namespace
