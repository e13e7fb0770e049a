// A flat bend of the wall at x = 60 added after a cut-out on the bracket (a wall 100 x 50 x 2, R = 4, a
// flange of leg 30 on the edge x = 100): whichever view each is drawn in, and whether the opening lies
// beside the bend line or across it, the flat bend builds, its factory makes its bend, and the request
// hands out the flange's bend, the cut-out and the flat bend's bend, each up to date.
#include <gtest/gtest.h>

#include "ProcessMeasures.h"
#include "QRVError.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLP_Factory.h"

namespace {

struct Case {
  const char* what;
  double x1, y1, x2, y2;  // the opening
  bool cutFlat, bendFlat;
};

TEST(FlatBendAfterACutOut, BuildsAndMakesItsBendWhereverBothAreDrawn) {
  const Case cases[] = {
      {"beside, both drawn folded", 20, 20, 40, 30, false, false},
      {"beside, the bend drawn flat", 20, 20, 40, 30, false, true},
      {"beside, the cut-out drawn flat", 20, 20, 40, 30, true, false},
      {"across the line, both drawn folded", 50, 20, 70, 30, false, false},
      {"across the line, both drawn flat", 50, 20, 70, 30, true, true},
      {"a notch through the line's end", 55, -5, 65, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetPart part = Plate({100, 50, 2});
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
    ASSERT_EQ(part.Update(), "");
    part.Host().Views()->SetCurrentView(c.cutFlat ? QRVFlatView : QRVFoldedView);
    QRVISpecObject_var cutOut;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), cutOut), S_OK);
    QRVICutOut_var(cutOut.Get())->SetProfile(part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{c.x1, c.y1}, {c.x2, c.y1}, {c.x2, c.y2}, {c.x1, c.y2}});
    }));
    QRVICutOut_var(cutOut.Get())->SetDirection(QRVISpecObject_var());
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var flatBend =
        part.FlatBend({.at = 60, .length = 50, .side = -1, .drawnFlat = c.bendFlat});
    ASSERT_TRUE(flatBend);
    ASSERT_EQ(part.Update(), "");

    QRVListPtrQRVIStmTechnologicalProcess made;
    const HRESULT code = QRVIStmTechnologicalFactory_var(flatBend.Get())->CreateTechnologicalProcesses(made);
    ASSERT_EQ(code, S_OK) << (FAILED(code) && QRVError::QRVGetLastError(code)
                                  ? QRVError::QRVGetLastError(code)->GetNLSMessage().Std()
                                  : "");
    ASSERT_EQ(made.Size(), 1);
    EXPECT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(made[1]->GetImpl())->GlobalUpdate(part.Last()), S_OK);

    const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_EQ(processes[0]->GetAssociatedFeature(), flange);
    EXPECT_EQ(processes[1]->GetAssociatedFeature(), cutOut);
    EXPECT_EQ(processes[2]->GetAssociatedFeature(), flatBend);
    for (const auto& process : processes) {
      QRVListPtrQRVCell folded, flat;
      EXPECT_EQ(process->GetCells(QRVFoldedView, folded), S_OK);
      EXPECT_EQ(process->GetCells(QRVFlatView, flat), S_OK);
      EXPECT_FALSE(folded.IsEmpty());
      EXPECT_FALSE(flat.IsEmpty());
    }
  }
}

}  // namespace
