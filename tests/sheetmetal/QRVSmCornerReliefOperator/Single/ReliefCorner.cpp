/*
 * Picks the sheet and the bend faces that belong together for a mode, and gives the tests one way
 * to run a relief operator and measure what it takes away. UnfoldToFold selects the flat body and
 * flat faces, and any other mode the folded ones. The wire of a successful run goes to a volume
 * operator on the same sheet, and the drop in volume is the figure the tests compare.
 */
#include "ReliefCorner.h"

#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVSmVolumeCornerReliefOperator.h"
#include "QRVTopologyChecks.h"
#include "TwoFlangeCornerPart.h"

namespace relief {

SheetPart MakeCornerPart() { return MakeTwoFlangeCorner(); }

QRVListPtrQRVCell BendFaces(const SheetPart& part, QRVMapTransformationMode mode) {
  QRVListPtrQRVCell faces;
  // Folded, the outer skin of a bend about the axis 6 above the wall passes 45 degrees round at 6 - 6 /
  // sqrt 2.
  const double round = 6 / std::sqrt(2.0);
  if (mode == UnfoldToFold) {
    faces.Append(part.FaceAt(QRVFlatView, {100 + a, 30, 0}));
    faces.Append(part.FaceAt(QRVFlatView, {50, 60 + a, 0}));
  } else {
    faces.Append(part.FaceAt(QRVFoldedView, {100 + round, 30, 6 - round}));
    faces.Append(part.FaceAt(QRVFoldedView, {50, 60 + round, 6 - round}));
  }
  return faces;
}

QRVRawColldouble KFactors() { return {kt / t, kt / t}; }

QRVBody* Sheet(const SheetPart& part, QRVMapTransformationMode mode) {
  return mode == UnfoldToFold ? part.Flat() : part.Folded();
}

std::string KeyOf(const QRVError* error) { return error ? error->GetMsgKey() : ""; }

ReliefRun RunAndCut(QRVTopOperator& op, QRVBody* sheet, Context& context) {
  ReliefRun run;
  run.ran = op.Run();
  auto* relief = dynamic_cast<QRVSmInternalTopoOperator*>(&op);
  if (!run.ran) {
    // For an operator outside this family the key and the invalid cells stay empty.
    if (relief) {
      run.key = KeyOf(relief->GetError());
      relief->GetInvalidCells(run.invalid);
    }
    return run;
  }
  run.wire = op.GetResult();
  QRVSmVolumeCornerReliefOperator volume(sheet->GetFactory(), context.topData, sheet, run.wire, t);
  EXPECT_EQ(volume.Run(), 1) << KeyOf(volume.GetError());
  QRVBody* cut = volume.GetResult();
  // Without a cut body, removed stays 0, validCut false and lumps 0.
  if (!cut) return run;
  run.removed = QRVBodyVolume(*sheet) - QRVBodyVolume(*cut);
  run.validCut = QRVIsValidBody(*cut);
  // Each three-dimensional domain adds 1, so a sheet left in one piece gives 1.
  for (QRVDomain* domain : cut->GetDomains()) run.lumps += domain->GetDimension() == 3;
  return run;
}

}  // namespace relief
