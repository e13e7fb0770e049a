// Design tables from tab-separated text: every cell read as text and as a number, every column found by
// its title and associated with a length, and every configuration chosen in turn.
#include "FuzzSeeds.h"
#include "QRVError.h"
#include "QRVICkeRelation.h"
#include "QRVTestPart.h"

namespace {
void WriteSeeds(FuzzSeeds& seeds) {
  // The sheet-metal thickness table, a bend table and a table of default values, as an administrator
  // writes them.
  seeds.Add(
      "thickness-table",
      std::string_view("SheetMetalStandard\tThickness (mm)\tDefaultBendRadius (mm)\tMinimumBendRadius (mm)\t"
                       "KFactor\n"
                       "Steel_1\t1\t1.5\t0.5\t0.42\n"
                       "Steel_2\t2\t3\t1\t0.44\n"
                       "Alu_3\t3\t4.5\t2\t0.4\n"));
  seeds.Add("bend-table", std::string_view("Name\tRadius (mm)\tAngle (deg)\tDeduction (in)\r\n"
                                           "Thin\t1\t90\t0.05\r\n"
                                           "Thick\t3\t45\t0.125\r\n"));
  seeds.Add("default-values",
            std::string_view("Thickness (mm)\tBendRadius (mm)\tKFactor\tUse a Thickness Table\n"
                             "2\t2\t0.5\tOptional\n"));
  seeds.Add("one-column", std::string_view("Row (mm)\n7\n9\n"));
}

// A part to own the parameters, and the factories, made once.
struct Knowledge {
  QRVTestPart part;
  QRVICkeParmFactory_var parameters{part.Container()};
  QRVICkeRelationFactory_var relations{part.Container()};
  QRVICkeParm_var length = parameters->CreateLength("Length", 0.001);
};

void ReadSheet(QRVICkeSheet& sheet) {
  const int rows = sheet.GetRowCount(), columns = sheet.GetColumnCount();
  for (int row = 0; row <= rows + 1; ++row)
    for (int column = 0; column <= columns + 1; ++column) {
      (void)sheet.GetCell(row, column);
      double value = 0;
      (void)sheet.GetNumber(row, column, value);
    }
  for (const QRVUnicodeString& name : sheet.GetColumnNames()) (void)sheet.FindColumn(name.ConvertToChar());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Knowledge knowledge;
  const std::string text = FuzzText(data, size);
  const QRVIDesignTable_var table(
      knowledge.relations->CreateDesignTableFromText("Table", "", text.c_str()).Get());
  QRVError::TakePendingError();
  if (!table) return 0;
  const QRVICkeSheet_var sheet = table->GetSheet();
  ReadSheet(*sheet);
  for (const QRVUnicodeString& name : sheet->GetColumnNames()) {
    if (table->AddAssociation(name.ConvertToChar(), knowledge.length) != S_OK) continue;
    const QRVICkeParm_var configuration = table->GetConfigurationParameter();
    for (int row = 0; row <= sheet->GetRowCount() + 1; ++row)
      configuration->Valuate(static_cast<double>(row));
    table->RemoveAssociation(name.ConvertToChar());
  }
  QRVError::TakePendingError();
  return 0;
}
