// Replay records of the library's operators: each record is rebuilt by the loader that its operator's
// identifier names, against the geometry the records were taken on, and the rebuilt operator records
// itself again. The records run nothing.
#include "FuzzSeeds.h"
#include "FuzzSheet.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWReplay.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "QRVSmCircularCutoutOperator.h"
#include "QRVSmConicalFilletOperator.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCylindricalFilletOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingOnEdge.h"
#include "QRVSmLyingOnOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmTrimByThickOperator.h"
#include "QRVZLPTopSides.h"

namespace {
// The wall x = 0 standing on the sheet's bottom skin along its edge y = 0 .. 50.
QRVBody* Wall(FuzzSheet& sheet) {
  const QRVSurLimits limits(0, 50, 0, 100);
  const std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(sheet.factory.Get(), &sheet.quiet,
                       sheet.factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 1, 0),
                                                               QRVMathVector(0, 0, 1))),
                       &limits));
  skin->Run();
  return skin->GetResult();
}

// The sheet with the operators whose records are the seeds. The operators are made, never run, in the
// same order in the seed writer and in the target, so that their inputs have the same tags in both.
struct Recorded {
  FuzzSheet sheet;
  QRVKBWJournalList journal{sheet.configuration};
  QRVTopData topData{sheet.configuration, &journal};
  std::vector<std::unique_ptr<QRVSmLyingOnEdge>> lying;
  std::vector<std::pair<const char*, std::unique_ptr<QRVTopOperator>>> operators;

  Recorded() {
    QRVGeoFactory* factory = sheet.factory.Get();
    Add("QRVSmCreateWireLine",
        new QRVSmCreateWireLine(factory, topData, sheet.plate, {20, 25, 2}, QRVMathDirection(1, 1, 0)));
    Add("QRVSmCreateWirePLine",
        new QRVSmCreateWirePLine(factory, topData, sheet.plate, {10, 10, 2}, {90, 40, 2}));
    Add("QRVSmCreateWireSpline", new QRVSmCreateWireSpline(factory, topData, sheet.bottom, {10, 10, 0},
                                                           {1, 0, 0}, {}, 0, {80, 40, 0}, {1, 1, 0}, {}, 0));
    Add("QRVSmCylindricalFilletOperator",
        new QRVSmCylindricalFilletOperator(factory, topData, sheet.bottom, Wall(sheet), 2.5));
    Add("QRVSmConicalFilletOperator",
        new QRVSmConicalFilletOperator(factory, topData, sheet.bottom, Wall(sheet), 2, 3));
    Add("QRVSmLyingOnOperator", new QRVSmLyingOnOperator(factory, topData, sheet.bottom, sheet.wire,
                                                         {sheet.bottomFace}, {EdgesOf(*sheet.wire)[0]}));
    lying.push_back(
        std::make_unique<QRVSmLyingOnEdge>(EdgesOf(*sheet.wire)[0], sheet.bottomFace, 1, nullptr));
    Add("QRVSmCuttingEdgeLyingOnOperator",
        new QRVSmCuttingEdgeLyingOnOperator(factory, topData, sheet.bottom, sheet.wire,
                                            {lying.back().get()}));
    const unsigned char removeSimilar = 1;
    Add("QRVSmAddWiresOperator",
        new QRVSmAddWiresOperator(factory, topData, sheet.bottom,
                                  Polyline(*factory, {{0, 0.0004, 0}, {50, 25, 0}, {70, 30, 0}}),
                                  sheet.bottom->GetAllCells(0), removeSimilar));
    const std::unique_ptr<QRVVertexOperator> centre(
        QRVCreateTopVertex(factory, &sheet.quiet, QRVMathPoint(30, 25, 0)));
    centre->Run();
    Add("QRVSmCircularCutoutOperator",
        QRVSmCreateCircularCutoutOperator(factory, topData, centre->GetResult(), sheet.bottom, sheet.bottom,
                                          5));
    AddTrimByThick();
    QRVBody* square = Polyline(*factory, {{20, 20, 0}, {40, 20, 0}, {40, 30, 0}, {20, 30, 0}, {20, 20, 0}});
    LayOn(*square, *sheet.bottomFace, *sheet.bottom);
    QRVZLPTopSides* sides = QRVCreateZLPTopSides(factory, &topData, square, sheet.bottom);
    sides->RequireDefinitionOfInputAndOutputObjects();
    Add("QRVZLPTopSides", sides);
  }

  // A hole of radius 5 cut out of the plate, typed and linked first, from its bottom skin.
  void AddTrimByThick() {
    QRVGeoFactory* factory = sheet.factory.Get();
    QRVFace* bottom = FaceAt(*sheet.plate, {50, 25, 0});
    QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, FaceAt(*sheet.plate, {50, 25, 2}));
    QRVBody* skin = nullptr;
    QRVSmBody(sheet.plate, nullptr).GetMinimalSkin({bottom}, skin);
    QRVBody* hole = Circle(*factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0});
    LayOn(*hole, *bottom, *sheet.plate);
    auto* op = new QRVSmTrimByThickOperator(factory, topData, hole, sheet.plate, skin,
                                            QRVSmTrimByThickOperator::Positive, {ShellOf(*skin)}, {1}, 0, 2);
    op->Initialized();
    for (QRVEdge* edge : EdgesOf(*hole)) op->SetSideForSplittingEdge(edge, ShellOf(*skin), -1, 0);
    op->SetSimplifyAroundBorderLyingOn(QRVSmSimplifyAllSkinFaces);
    Add("QRVSmTrimByThickOperator", op);
  }

  void Add(const char* id, QRVTopOperator* op) {
    op->SetOperatorId(id);
    operators.emplace_back(id, op);
  }
};

// The record of an operator, as the modeler's replay writes it.
std::vector<std::uint8_t> Record(QRVTopOperator& op) {
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  if (!replay) std::abort();
  QRVKBWStream stream;
  replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& record) { op.WriteInput(record); });
  return stream.GetBytes();
}

Recorded& Records() {
  static Recorded recorded;
  return recorded;
}

void WriteSeeds(FuzzSeeds& seeds) {
  std::vector<std::uint8_t> all;
  for (const auto& [id, op] : Records().operators) {
    const std::vector<std::uint8_t> bytes = Record(*op);
    seeds.Add(id, bytes);
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  seeds.Add("all-records", all);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Records();
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QRVHandle<QRVSmStreamFactory> streams = QRVMake<QRVSmStreamFactory>();
  QRVKBWStream reader(std::vector<std::uint8_t>(data, data + size));
  reader.SetAssociatedContainer(Records().sheet.factory.Get());
  // A stream of several records, as a session's replay holds them.
  while (reader.GetReadPosition() < size) {
    try {
      const std::unique_ptr<QRVTopOperator> rebuilt = streams->ReadOperator<QRVTopOperator>(reader);
      if (rebuilt) (void)Record(*rebuilt);
    } catch (const QRVException&) {
      return 0;
    }
  }
  return 0;
}
