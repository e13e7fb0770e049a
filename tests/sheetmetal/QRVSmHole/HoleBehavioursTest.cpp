// What a hole does as a feature of the part beside its geometry: standard tables that size it, the
// replacement of its inputs, and how the technological processes read and write it.

#include <string>

#include "HoleFixture.h"
#include "QRVBehaviours.h"
#include "QRVICkeRelation.h"
#include "QRVIStmHole.h"
#include "QRVSmPLMServices.h"
#include "StandardsStore.h"

namespace {

class HoleTables : public Hole {
 protected:
  // A stored standard of that identifier and text.
  QRVBaseUnknown_var Store(const char* identifier, const char* text) { return store.Store(identifier, text); }
  static QRVIDesignTable_var TableOf(const QRVIZLPHole_var& hole) {
    QRVISpecObject_var diameter;
    hole->GetDiameterParm(diameter);
    return QRVIDesignTable_var(QRVICkeParm_var(diameter.Get())->GetDrivingRelation().Get());
  }
  static double Diameter(const QRVIZLPHole_var& hole) {
    double d = 0;
    hole->GetDiameter(d);
    return d;
  }

  StandardsStore store{"qrv-hole-tables"};
};

// The table drives the diameter from its row; a new table takes over from the old one and keeps its row
// by the standard's name, although its rows come in another order.
TEST_F(HoleTables, AStandardTableSizesTheHoleAndANewOneKeepsItsRow) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(hole->CreateDesignTable(Store("Holes", "StandardName\tDiameter (mm)\nH6\t6\nH8\t8\n").Get()),
            S_OK);
  const QRVIDesignTable_var first = TableOf(hole);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(Diameter(hole), 6);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 6));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, 6));

  first->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_DOUBLE_EQ(Diameter(hole), 8);
  ASSERT_EQ(
      hole->CreateDesignTable(Store("Other", "StandardName\tDiameter (mm)\nH4\t4\nH6\t6.5\nH8\t8.5\n").Get()),
      S_OK);
  const QRVIDesignTable_var second = TableOf(hole);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_DOUBLE_EQ(second->GetConfigurationParameter()->Value(), 3);
  EXPECT_DOUBLE_EQ(Diameter(hole), 8.5);
  // The old table is gone from under the hole and drives nothing.
  EXPECT_FALSE(first->GetColumnParameter("Diameter"));
  for (const QRVISpecObject_var& child : QRVIDescendants_var(hole.Get())->GetDirectChildren())
    EXPECT_NE(QRVIDesignTable_var(child.Get()), first);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 8.5));
}

TEST_F(Hole, ItsPointIsReplacedThroughTheHostsReplace) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  QRVListValQRVISpecObject_var points;
  hole->GetPoints(points);
  int replaceable = 0;
  ASSERT_EQ(QRVIReplacable_var(hole.Get())->IsRoleReplaceable("QRVSmHolePoint", nullptr, replaceable), S_OK);
  EXPECT_EQ(replaceable, 1);
  QRVIReplacable_var(hole.Get())->IsRoleReplaceable("Diameter", nullptr, replaceable);
  EXPECT_EQ(replaceable, 0);

  QRVBaseUnknown_var moved(PointAt({70, 30}).Get());
  ASSERT_EQ(
      QRVIReplace_var(hole.Get())->Replace("QRVSmHolePoint", moved, QRVBaseUnknown_var(points[1].Get())),
      S_OK);
  hole->GetPoints(points);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(QRVBaseUnknown_var(points[1].Get()), moved);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  QRVMathPoint at;
  QRVMathDirection along(1, 0, 0);
  ASSERT_EQ(hole->GetPositionInCreationView(at, along), S_OK);
  EXPECT_LT(at.DistanceTo({70, 30, 0}), 1e-6);
}

TEST_F(Hole, AskedForReplacementsAPointOrASupportNamesItsKinds) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  const QRVIAttrBehavior_var behaviour(hole.Get());
  for (const auto& [role, kinds] :
       {std::pair{"QRVSmHolePoint", 3}, {"QRVSmHoleSupport", 4}, {"Diameter", 0}}) {
    QRVListPtrQRVListPV given;
    QRVListPtrQRVListPV* list = &given;
    QRVUnicodeString attribute(role);
    ASSERT_EQ(behaviour->GetRequestedBehavior(&attribute, &list), S_OK) << role;
    EXPECT_EQ(list->Size(), kinds) << role;
    for (void* alternative : *list) {
      auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
      EXPECT_EQ(identifiers->Size(), 1);
      delete identifiers;
    }
    if (list != &given) delete list;
  }
}

// The processes know the hole types 1 to 4 and read and write any other as 0.
TEST_F(Hole, TheProcessesSeeOnlyTheTypesTheyKnow) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  const QRVIStmInternalHole_var internal(hole.Get());
  for (const auto& [written, read] : {std::pair{4, 4}, {7, 0}, {2, 2}}) {
    ASSERT_EQ(internal->SetType(written), S_OK);
    int stored = -1;
    hole->GetType(stored);
    EXPECT_EQ(stored, read);
  }
  ASSERT_EQ(hole->SetType(9), S_OK);
  int type = -1;
  EXPECT_EQ(internal->GetType(type), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(QRVIStmHole_var(hole.Get())->GetType(type), S_OK);
  EXPECT_EQ(type, 9);
  EXPECT_LT(internal->GetDiameterParm(nullptr), 0);
  QRVICkeParm* diameter = nullptr;
  ASSERT_EQ(internal->GetDiameterParm(&diameter), S_OK);
  EXPECT_DOUBLE_EQ(QRVIParmAsStored_var(diameter)->ValueStored(), 10);
  diameter->Release();
}

}  // namespace
