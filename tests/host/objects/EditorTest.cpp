// The current editor and the search along its active path.
#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVFrmEditor.h"

TEST(Editor, NoneIsCurrentByDefaultAndThePathIsSearchedFromTheLeaf) {
  EXPECT_EQ(QRVFrmEditor::GetCurrentEditor(), nullptr);

  // The middle element has another class, so a search for QRVInternalError has to step over it
  // between its two hits.
  const auto root = QRVMake<QRVInternalError>("Root_ERR_1", "Root");
  const auto middle = QRVMake<QRVInputError>("Middle_ERR_1", "Middle");
  const auto leaf = QRVMake<QRVInternalError>("Leaf_ERR_1", "Leaf");
  QRVPathElement path;
  // Elements go in from root to leaf, so the last one added is the leaf.
  for (QRVBaseUnknown* element : {root.Get()->GetImpl(), middle.Get()->GetImpl(), leaf.Get()->GetImpl()})
    path.AddChildElement(element);
  auto editor = QRVMake<QRVFrmEditor>();
  editor->SetUIActiveObject(path);
  QRVFrmEditor::SetCurrentEditor(editor.Get());
  ASSERT_EQ(QRVFrmEditor::GetCurrentEditor(), editor.Get());

  QRVPathElement active = QRVFrmEditor::GetCurrentEditor()->GetUIActiveObject();
  // The search position belongs to the path: it starts at the leaf here, and each SearchObject
  // goes on towards the root from the previous hit.
  active.InitToLeafElement();
  void* found = nullptr;
  ASSERT_EQ(active.SearchObject(QRVInternalError::ClassId(), &found), S_OK);
  QRVHandle<QRVInternalError> first;
  // Adopt takes over the reference that the search hands out, so the handle releases it at the end
  // of the test.
  first.Adopt(static_cast<QRVInternalError*>(found));
  EXPECT_STREQ(first->GetMsgKey(), "Leaf_ERR_1");
  ASSERT_EQ(active.SearchObject(QRVInternalError::ClassId(), &found), S_OK) << "the walk goes on";
  QRVHandle<QRVInternalError> second;
  second.Adopt(static_cast<QRVInternalError*>(found));
  EXPECT_STREQ(second->GetMsgKey(), "Root_ERR_1");
  // Root was the last match, so the walk runs out: the result is negative and `found`, which still
  // held Root, is reset to null.
  EXPECT_LT(active.SearchObject(QRVInternalError::ClassId(), &found), 0);
  EXPECT_EQ(found, nullptr);

  // The current editor is shared by the whole process, so it is cleared before the next test can
  // meet it.
  QRVFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(QRVFrmEditor::GetCurrentEditor(), nullptr);
}
