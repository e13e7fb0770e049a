// Re-rooting a standard table: the values of the current row are read, and the row of the new table
// that holds them in the deciding columns is chosen, the most decisive column first.
#include <gtest/gtest.h>

#include <string>

#include "QRVSmReRootStandardTablesAdaptor.h"
#include "QRVTestPart.h"

namespace {

// A standard whose rows are decided by A, then B.
class QRVTestReRoot : public QRVSmReRootStandardTablesAdaptor {
 public:
  HRESULT GetPriorityColumns(QRVListValQRVUnicodeString& columns) override {
    columns.RemoveAll();
    for (const char* name : priorities) columns.Append(QRVUnicodeString(name));
    return columns.Size() ? S_OK : E_FAIL;
  }
  std::vector<const char*> priorities = {"A", "B"};
};

class ReRootStandardTables : public ::testing::Test {
 protected:
  QRVIDesignTable_var Table(const std::string& text) {
    return QRVIDesignTable_var(QRVICkeRelationFactory_var(part.Container())
                                   ->CreateDesignTableFromText("Std", "", text.c_str())
                                   .Get());
  }
  // A table of rows 2 to 10 (configurations 1 to 9) whose A and B cells are given by row.
  QRVIDesignTable_var Rows(const std::string& a, const std::string& b) {
    std::string text = "A (mm)\tB\tC\n";
    for (int row = 2; row <= 10; ++row)
      text += std::string(1, a[row - 2]) + "\t" + std::string(1, b[row - 2]) + "\tc\n";
    return Table(text);
  }
  int After(const QRVIDesignTable_var& table, std::initializer_list<const char*> columns,
            std::initializer_list<const char*> values, int old = 4) {
    QRVListValQRVUnicodeString oldColumns, oldValues;
    for (const char* c : columns) oldColumns.Append(QRVUnicodeString(c));
    for (const char* v : values) oldValues.Append(QRVUnicodeString(v));
    return adaptor.GetConfigurationAfterReRoot(table, old, oldColumns, oldValues);
  }

  QRVTestPart part;
  QRVHandle<QRVTestReRoot> reRoot = QRVMake<QRVTestReRoot>();
  QRVTestReRoot& adaptor = *reRoot;
};

}  // namespace

TEST_F(ReRootStandardTables, TheCurrentRowGivesItsValuesByColumnName) {
  const QRVIDesignTable_var table = Table("Diameter (mm)\tDepth (mm)\tName\n5\t10\tM5\n6\t\tM6\n");
  table->GetConfigurationParameter()->Valuate(1.0);
  int configuration = 0;
  QRVListValQRVUnicodeString columns, values;
  EXPECT_EQ(adaptor.GetCurrentDTValues(table, configuration, columns, values), S_OK);
  EXPECT_EQ(configuration, 1);
  ASSERT_EQ(columns.Size(), 3);
  EXPECT_EQ(columns[1], "Diameter");
  EXPECT_EQ(values[1], "5");
  EXPECT_EQ(values[3], "M5");
  // An empty cell fails the read but keeps the other pairs.
  table->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_LT(adaptor.GetCurrentDTValues(table, configuration, columns, values), 0);
  EXPECT_EQ(configuration, 2);
  ASSERT_EQ(columns.Size(), 2);
  EXPECT_EQ(columns[2], "Name");
  EXPECT_EQ(values[2], "M6");
  EXPECT_LT(adaptor.GetCurrentDTValues(nullptr, configuration, columns, values), 0);
  EXPECT_EQ(configuration, 0);
}

TEST_F(ReRootStandardTables, TheDecidingColumnsNarrowTheRowsInTheirOrder) {
  struct Case {
    const char *a, *b;
    int configuration;
  };
  // Rows 2..10; A's value x and B's value y mark the matching rows.
  for (const Case& c : {
           Case{"..x.x..x.", "....yy...", 5},  // A: 4, 6, 9; B narrows to 6
           Case{"..x.x..x.", ".........", 3},  // B matches none of them: row 4 stays first
           Case{".........", ".y....y..", 2},  // A matches nothing, B gives rows 3 and 8
           Case{".........", ".........", 1},  // nothing matches at all
       }) {
    EXPECT_EQ(After(Rows(c.a, c.b), {"A", "B", "C"}, {"x", "y", "c"}), c.configuration) << c.a << " " << c.b;
  }
  // A deciding column missing from the old values or from the new table is skipped.
  EXPECT_EQ(After(Rows("..x.x..x.", "....yy..."), {"B"}, {"y"}), 5);
  adaptor.priorities = {"Z", "B"};
  EXPECT_EQ(After(Rows("..x.x..x.", "....yy..."), {"Z", "B"}, {"x", "y"}), 5);
  adaptor.priorities = {"Z"};
  EXPECT_EQ(After(Rows("..x.x..x.", "....yy..."), {"Z"}, {"x"}), 1);
}

TEST_F(ReRootStandardTables, WithoutDecidingColumnsTheConfigurationNumberStaysWhileTheTableHasIt) {
  adaptor.priorities = {};
  std::string ten = "A\n", seven = "A\n";
  for (int row = 2; row <= 10; ++row) ten += "v\n";
  for (int row = 2; row <= 7; ++row) seven += "v\n";
  EXPECT_EQ(After(Table(ten), {}, {}, 7), 7);
  EXPECT_EQ(After(Table(seven), {}, {}, 7), 1);
  EXPECT_EQ(After(nullptr, {}, {}, 7), 1);
}
