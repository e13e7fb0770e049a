// The forming kinds beside the drilling ones, on a plate 100 x 50 x 2: stamps, free forms and threads as
// consumers read them through their interfaces, and a solid over the plate restoring every kind stored on
// its folded cells in the order of the kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureResults.h"
#include "QRVFace.h"
#include "QRVIStmCutting.h"
#include "QRVIStmFreeForm.h"
#include "QRVIStmStamping.h"
#include "QRVIStmThreading.h"
#include "QRVSheetPart.h"
#include "QRVStmHydroFormingProcess.h"
#include "QRVStmTechnologicalFreeForm.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVStmTechnologicalStamp.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVTestSolid.h"

namespace {

// Which of the kinds' interfaces the process answers.
struct Answers {
  bool stamping, freeForm, threading, cutting;
};
template <class I>
bool Answer(QRVBaseUnknown* process) {
  void* out = nullptr;
  if (FAILED(process->QueryInterface(I::ClassId(), &out)) || !out) return false;
  static_cast<I*>(out)->Release();
  return true;
}
Answers AnswersOf(QRVBaseUnknown* process) {
  return {Answer<QRVIStmStamping>(process), Answer<QRVIStmFreeForm>(process),
          Answer<QRVIStmThreading>(process), Answer<QRVIStmCutting>(process)};
}

class FormingKinds : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }
  QRVBody* Folded() const { return ResultBody(part.Last(), QRVFoldedView); }
};

// Each kind answers its own interface only; the stamping one reads the stamp's side, and all read the
// process's identifier and cells.
TEST_F(FormingKinds, EachKindAnswersItsOwnInterface) {
  const QRVISpecObject_var feature = part.Last();
  QRVListPtrQRVCell faces = Folded()->GetAllCells(2);
  ASSERT_GE(faces.Size(), 2);
  auto stamp = QRVMake<QRVStmTechnologicalStamp>(feature);
  stamp->SetOrientation(-1);
  stamp->SetCell(QRVFoldedView, faces[1]);
  auto freeForm = QRVMake<QRVStmTechnologicalFreeForm>(feature);
  freeForm->SetCell(QRVFoldedView, faces[2]);
  auto thread = QRVMake<QRVStmTechnologicalThread>(feature);
  auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
  const struct {
    const char* name;
    QRVBaseUnknown* process;
    Answers expected;
  } cases[] = {
      {"stamp", stamp.Get(), {true, false, false, false}},
      {"free form", freeForm.Get(), {false, true, false, false}},
      {"thread", thread.Get(), {false, false, true, false}},
      {"hole", hole.Get(), {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Answers got = AnswersOf(c.process);
    EXPECT_EQ(got.stamping, c.expected.stamping);
    EXPECT_EQ(got.freeForm, c.expected.freeForm);
    EXPECT_EQ(got.threading, c.expected.threading);
    EXPECT_EQ(got.cutting, c.expected.cutting);
  }

  const QRVIStmStamping_var stamping(static_cast<QRVBaseUnknown*>(stamp.Get()));
  ASSERT_TRUE(stamping);
  short orientation = 0;
  EXPECT_EQ(stamping->GetOrientation(orientation), S_OK);
  EXPECT_EQ(orientation, -1);
  QRVUnicodeString identifier("unread"), own;
  EXPECT_EQ(stamping->GetProcessId(identifier), stamp->GetProcessId(own));
  EXPECT_EQ(std::string(identifier.ConvertToChar()), std::string(own.ConvertToChar()));
  QRVListPtrQRVCell cells;
  EXPECT_EQ(stamping->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{faces[1]}));

  const QRVIStmFreeForm_var free(static_cast<QRVBaseUnknown*>(freeForm.Get()));
  ASSERT_TRUE(free);
  cells.RemoveAll();
  EXPECT_EQ(free->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{faces[2]}));
}

// Stored on the plate's folded cells in any order, the kinds come back hole, thread, stamp,
// hydroforming, free form.
TEST_F(FormingKinds, ASolidRestoresEveryKindInItsOrder) {
  const QRVISpecObject_var feature = part.Last();
  QRVBody* folded = Folded();
  ASSERT_TRUE(folded);
  const QRVListPtrQRVCell faces = folded->GetAllCells(2);
  ASSERT_GE(faces.Size(), 5);

  auto stamp = QRVMake<QRVStmTechnologicalStamp>(feature);
  stamp->SetOrientation(-1);
  auto freeForm = QRVMake<QRVStmTechnologicalFreeForm>(feature);
  freeForm->SetOrientation(1);
  auto hydro = QRVMake<QRVStmHydroFormingProcess>(feature);
  auto thread = QRVMake<QRVStmTechnologicalThread>(feature);
  thread->SetThreadPitch(1.5, 0, 0);
  auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
  hole->SetHoleType("Simple");
  // The free form on the first face, the hole on the last: the order of the cells does not count.
  const std::pair<QRVStmTechnologicalProcess*, QRVStmTechnologicalAttr*> stored[] = {
      {freeForm.Get(), new QRVStmTechnologicalFreeFormAttr},
      {hydro.Get(), new QRVStmTechnologicalHydroFormingAttr},
      {stamp.Get(), new QRVStmTechnologicalStampAttr},
      {thread.Get(), new QRVStmTechnologicalThreadAttr},
      {hole.Get(), new QRVStmTechnologicalHoleAttr},
  };
  int at = 1;
  for (const auto& [process, attribute] : stored) {
    ASSERT_EQ(process->StreamProcessInKBWAttribute(attribute), S_OK) << process->GetMetaObject()->Name();
    ASSERT_EQ(faces[at++]->PutAttribute(attribute), S_OK);
  }

  const QRVISpecObject_var solid = MakeTestSolid(part, folded, ResultBody(part.Last(), QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechProcess(made), S_OK);
  std::vector<std::string> kinds;
  for (const QRVIStmTechnologicalProcess_var& process : made)
    kinds.push_back(dynamic_cast<QRVBaseUnknown*>(process->GetImpl())->GetMetaObject()->Name());
  EXPECT_EQ(kinds, (std::vector<std::string>{"QRVStmTechnologicalHole", "QRVStmTechnologicalThread",
                                             "QRVStmTechnologicalStamp", "QRVStmHydroFormingProcess",
                                             "QRVStmTechnologicalFreeForm"}));
  ASSERT_EQ(made.Size(), 5);
  const auto* back = dynamic_cast<QRVStmTechnologicalStamp*>(made[3]->GetImpl());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetOrientation(), -1);
  const QRVIStmStamping_var stamping(made[3].Get());
  ASSERT_TRUE(stamping) << "a restored stamp answers as a stamp";
}

}  // namespace
