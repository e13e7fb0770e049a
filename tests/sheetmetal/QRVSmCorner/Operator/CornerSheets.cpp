/*
 * Builds small sheet parts, folds them and extracts one skin, giving the corner tests everything
 * an operator needs. Each maker updates its part and passes it through one common step that fills
 * in the solid, factory, configuration, build data and skin, in that order, since each rests on
 * those before it. The edge lookups then search the solid by geometry, so they depend on the
 * makers' dimensions. Failures are reported to the running test and do not stop it, so callers
 * check for null.
 */
#include "CornerSheets.h"

#include <cmath>

#include "QRVDomain.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"

namespace {

std::unique_ptr<CornerSheet> Extracted(std::unique_ptr<CornerSheet> sheet);

std::unique_ptr<CornerSheet> Around(std::unique_ptr<SheetPart> part) {
  auto sheet = std::make_unique<CornerSheet>();
  sheet->part = std::move(part);
  EXPECT_EQ(sheet->part->Update(), "");
  return Extracted(std::move(sheet));
}

std::unique_ptr<CornerSheet> Extracted(std::unique_ptr<CornerSheet> sheet) {
  sheet->solid = sheet->part->Folded();
  EXPECT_TRUE(sheet->solid);
  // EXPECT does not stop the function, so this return keeps the null solid from being used; the
  // sheet then comes back without factory or skin.
  if (!sheet->solid) return sheet;
  sheet->factory = sheet->solid->GetFactory();
  sheet->configuration = QRVMake<QRVSoftwareConfiguration>();
  // The build data points at the sheet's own journal. Moving the unique_ptr leaves the sheet in
  // place, but a copied CornerSheet would still refer to the first one's journal.
  sheet->topData = QRVTopData(sheet->configuration.Get(), &sheet->journal);
  QRVKBWJournalList extraction;
  const QRVTopData quiet(nullptr, &extraction);
  double first = 0, second = 0;
  EXPECT_EQ(
      QRVSmExtractTools::Extract2DBody(sheet->solid, sheet->factory, 1, 2, quiet, sheet->skin, first, second),
      S_OK);
  return sheet;
}

}  // namespace

QRVEdge* CornerSheet::EdgeAt(double x, double y) const {
  // The thickness runs from z = 0 to 2, so a thickness edge has its middle at z = 1; the leg's
  // edges on the bracket are not found this way.
  const QRVMathPoint middle(x, y, 1);
  for (QRVCell* cell : solid->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge->GetOwnPoint().DistanceTo(middle) < 1e-6) return edge;
  }
  ADD_FAILURE() << "no thickness edge at (" << x << ", " << y << ")";
  return nullptr;
}

void CornerSheet::AtLevel(short level) {
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
}

void CornerSheet::OnTopSkin() {
  QRVKBWJournalList extraction;
  const QRVTopData quiet(nullptr, &extraction);
  double first = 0, second = 0;
  // Cleared first so that the former skin cannot pass for the new one. Call this before CornerOn,
  // which hands over the skin of that moment.
  skin = nullptr;
  EXPECT_EQ(QRVSmExtractTools::Extract2DBody(solid, factory, -1, 2, quiet, skin, first, second), S_OK);
}

std::unique_ptr<CornerSheet> MakePlate() { return Around(std::make_unique<SheetPart>(Plate({100, 60, 2}))); }

std::unique_ptr<CornerSheet> MakeLPlate() {
  return Around(std::make_unique<SheetPart>(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  }));
}

std::unique_ptr<CornerSheet> MakeSplitPlate() {
  return Around(std::make_unique<SheetPart>(
      2, [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{0, 0}, {50, 0}, {100, 0}, {100, 60}, {0, 60}}); }));
}

std::unique_ptr<CornerSheet> MakeBracket() {
  auto sheet = std::make_unique<CornerSheet>();
  sheet->part = std::make_unique<SheetPart>(Plate({100, 50, 2}));
  sheet->part->WithRadius(4);
  // The flange picks its edge by a point on the updated plate, hence one update before it and
  // another after. The wall then runs from z = 2 + 4 = 6 to 36.
  EXPECT_EQ(sheet->part->Update(), "");
  EXPECT_TRUE(sheet->part->Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  EXPECT_EQ(sheet->part->Update(), "");
  return Extracted(std::move(sheet));
}

QRVEdge* LegFreeCorner(const CornerSheet& bracket) {
  QRVEdge* corner = nullptr;
  for (QRVCell* cell : bracket.solid->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathVector along = edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start);
    const QRVMathPoint middle = edge->GetOwnPoint();
    // In the leg the thickness runs along x, so its edges there change x by 2 either way. Of those
    // at y = 0 the highest is the free corner.
    if (std::abs(std::abs(along.GetX()) - 2) < 1e-6 && std::abs(middle.GetY()) < 1e-6 &&
        (!corner || middle.GetZ() > corner->GetOwnPoint().GetZ()))
      corner = edge;
  }
  return corner;
}

std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

QRVListPtrQRVEdge EdgesOfBody(const QRVBody& body) {
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : body.GetAllCells(1)) edges.Append(static_cast<QRVEdge*>(cell));
  return edges;
}

// ASSERT needs a void function, hence the output parameters; after a failure they may be left
// unset while the caller goes on.
void EndsOfFirstWire(const QRVBody& body, QRVMathPoint& start, QRVMathPoint& end) {
  auto* wire = dynamic_cast<QRVWire*>(body.GetDomain(1));
  ASSERT_TRUE(wire);
  QRVVertex *first = nullptr, *last = nullptr;
  wire->GetExtremities(first, last);
  ASSERT_TRUE(first && last) << "an open wire";
  start = first->GetMathPoint();
  end = last->GetMathPoint();
}

bool SamePair(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& p, const QRVMathPoint& q) {
  constexpr double close = 1e-6;
  return (a.DistanceTo(p) < close && b.DistanceTo(q) < close) ||
         (a.DistanceTo(q) < close && b.DistanceTo(p) < close);
}
