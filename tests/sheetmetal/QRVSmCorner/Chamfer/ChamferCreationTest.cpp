// The feature factory hands out a chamfer only when it stands in the part.
#include "ChamferFixture.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"

using namespace chamfer_test;

namespace {

TEST(ChamferCreation, GivesNoChamferThatThePartCannotPlace) {
  SheetPart part = Plate({100, 60, Thickness});
  part.Update();
  const QRVIZLP_Factory_var factory(part.Host().Container());
  const QRVIDescendants_var body = part.Host().MainBody();
  const int before = body->GetDirectChildren("QRVISmChamfer").Size();

  const QRVISpecObject_var placed = factory->CreateChamfer(part.Last());
  ASSERT_TRUE(placed);
  EXPECT_GT(body->GetPosition(placed), 0);
  EXPECT_EQ(body->GetDirectChildren("QRVISmChamfer").Size(), before + 1);

  // A current feature held by the part itself stands in no body: nothing can follow it.
  const QRVISpecObject_var outside = part.Host().AddSheet("Outside", QRVTestSheetType, false);
  QRVINewDescendants_var(part.Host().Part())->AddChild(outside);
  QRVIPrtManagement_var(part.Host().Part())->SetCurrentFeature(outside);
  EXPECT_FALSE(factory->CreateChamfer(part.Last()));
  EXPECT_EQ(body->GetDirectChildren("QRVISmChamfer").Size(), before + 1);
}

}  // namespace
