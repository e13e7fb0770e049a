// A flat bend on the plate 100 x 50 x 2 (R 4, standard K), its axis a line drawn on the plate at x = 60
// and its fixed point at the origin: what the feature carries, how its axes change and what it checks.
#include <memory>

#include "FlatBendFixture.h"
#include "QRVICkeRelation.h"
#include "QRVISketch.h"
#include "QRVVertex.h"

namespace flatbend {
namespace {

// Each test starts with a bend that has neither axis nor fixed point, adds them through SetAxis
// and SetFixedPoint, and then reads the result back through GetLinesAndParameters, the raw list
// attributes or the flat bend tools. The lists are counted from 1.
class FlatBend : public FlatBendPart {
 protected:
  QRVISmFlatBend_var bend;

  // The base set-up has to come first, because Instantiate works on what it prepared. A fatal
  // failure here keeps the test body from running, so the tests use bend without checking it
  // again.
  void SetUp() override {
    FlatBendPart::SetUp();
    bend = Instantiate();
    ASSERT_TRUE(bend);
  }

  // Filled by one call, so that entry i of one list can be paired with entry i of the others.
  struct Lists {
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  };
  // The lists hold handles to the parameters, not their values. A list read before a change still
  // shows new values through its handles, but lines added or removed since then need a new call.
  Lists Parameters() const {
    Lists lists;
    bend->GetLinesAndParameters(lists.lines, lists.radii, lists.angles, lists.kFactors, lists.orientations,
                                lists.axisTypes);
    return lists;
  }
  // Counts what the feature's own attribute holds, which shows entries left behind there even when
  // no line leads to them any more.
  int ListSize(const char* name) const {
    const QRVISpecAttrAccess_var access(bend.Get());
    return access->GetListSize(access->GetAttrKey(name));
  }
};

TEST_F(FlatBend, ALineOnThePlateBecomesOneBendLineWithItsFiveParameters) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);

  const Lists lists = Parameters();
  ASSERT_EQ(lists.lines.Size(), 1);
  for (const auto* list :
       {&lists.radii, &lists.angles, &lists.kFactors, &lists.orientations, &lists.axisTypes})
    EXPECT_EQ(list->Size(), 1);
  // The axis type starts at -1 because 0 is the expected answer: an output that was never written
  // would fail the check.
  double radius = 0, angle = 0, k = 0;
  int orientation = 0, axisType = -1;
  EXPECT_EQ(bend->GetLineValues(lists.lines[1], radius, angle, k, orientation, axisType), S_OK);
  EXPECT_NEAR(angle, 90, 1e-9);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(axisType, 0);
  EXPECT_GT(radius, 0);
  EXPECT_GT(k, 0);
  EXPECT_LT(k, 1);
  // Every list attribute holds the one line's parameters, in pairs.
  for (const char* name : {"FlatBend_RadiusList", "FlatBend_KFactorList", "FlatBend_AngleList",
                           "FlatBend_OrientationList", "FlatBend_AxisTypeList"})
    EXPECT_EQ(ListSize(name), 1) << name;
}

// The replaced axis's K factor and orientation leave their lists too, so K factor i pairs with radius i.
TEST_F(FlatBend, ReplacingTheAxisStartsEveryParameterListAgain) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  // The parameters go first and the axis after them. Had the first axis left its entries behind,
  // the lists would hold two entries at the end instead of one.
  ASSERT_EQ(bend->RemoveLineParameters(0), S_OK);
  // An empty handle is refused and removes nothing, so the axis list still has its one entry for
  // the real removal.
  ASSERT_EQ(bend->RemoveAxis(QRVISpecObject_var(), 0), E_FAIL);
  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1);
  ASSERT_EQ(bend->RemoveAxis(axes[1], 0), S_OK);
  ASSERT_EQ(bend->SetAxis(Line(70), 0), S_OK);

  const Lists lists = Parameters();
  ASSERT_EQ(lists.lines.Size(), 1);
  for (const char* name : {"FlatBend_RadiusList", "FlatBend_KFactorList", "FlatBend_AngleList",
                           "FlatBend_OrientationList", "FlatBend_AxisTypeList"})
    EXPECT_EQ(ListSize(name), 1) << name;
}

// A line of the axis sketch turned into construction leaves the bend: its featurized line is detached and
// the two others keep their parameters, with no new ones made.
TEST_F(FlatBend, ALineTheSketchLosesLeavesTheOthersTheirParameters) {
  // Three lines in one sketch make one axis with three bend lines; the middle one is then taken
  // away, so that a shift of the later positions shows.
  const QRVISpecObject_var axis = Lines({30, 60, 80});
  ASSERT_EQ(bend->SetAxis(axis, 0), S_OK);
  const Lists before = Parameters();
  ASSERT_EQ(before.lines.Size(), 3);
  const QRVISketch_var sketch(axis.Get());
  QRVList<QRVI2DElement_var> drawn;
  // Construction lines would be counted too, but none exists yet. The check on three guards the
  // index used below.
  for (const QRVI2DElement_var& element : sketch->GetElements())
    if (element->GetKind() == QRV2DKind::Line) drawn.Append(element);
  ASSERT_EQ(drawn.Size(), 3);
  // The change is made inside an open edition and the sketch is updated before the bend reads its
  // lines again.
  sketch->OpenEdition();
  drawn[2]->SetConstruction(1);
  sketch->CloseEdition();
  QRVISpecObject_var(axis.Get())->Update();

  EXPECT_EQ(bend->FeaturizeAxisLines(0), S_OK);
  const Lists after = Parameters();
  ASSERT_EQ(after.lines.Size(), 2);
  for (const int i : {1, 2}) {
    const int kept = i == 1 ? 1 : 3;
    EXPECT_EQ(after.lines[i], before.lines[kept]) << i;
    EXPECT_EQ(after.radii[i], before.radii[kept]) << i;
    EXPECT_EQ(after.angles[i], before.angles[kept]) << i;
  }
  // The lost line must stop being a child of the bend as well as leave the list of featurized
  // lines.
  EXPECT_FALSE(QRVINewDescendants_var(bend.Get())->IsChild(before.lines[2].Get()));
  EXPECT_EQ(ListSize("FlatBend_LinesFeaturized"), 2);
}

// A line without an axis-type parameter still has its other parameters detached.
TEST_F(FlatBend, RemovingTheParametersOfALineWithoutAxisTypeDetachesTheRest) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  Lists lists = Parameters();
  // The axis type is detached by hand from the featurized line, which is its parent, to leave a
  // line with four parameters.
  QRVINewDescendants_var(lists.lines[1].Get())->RemoveChild(lists.axisTypes[1].Get());
  EXPECT_EQ(bend->RemoveLineParameters(1), S_OK);
  lists = Parameters();
  // Sizes cannot be negative, so a sum of 0 means that each of the four lists is empty.
  EXPECT_EQ(lists.radii.Size() + lists.angles.Size() + lists.kFactors.Size() + lists.orientations.Size(), 0);
}

TEST_F(FlatBend, ValueModeAndSideReadTheirDefaults) {
  int mode = 7, side = 0;
  // On a bend whose mode was never set the call fails, yet it still replaces the 7 with the
  // default 1. Once a mode is stored, the same call succeeds.
  EXPECT_LT(bend->GetParmValueType(mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(bend->GetTopBottomInformation(side), S_OK);
  EXPECT_EQ(side, -1);
  int common = 0;
  EXPECT_EQ(bend->SetParmValueType(common), S_OK);
  EXPECT_EQ(bend->GetParmValueType(mode), S_OK);
  EXPECT_EQ(mode, 0);
  for (const HRESULT unsupported :
       {bend->RemoveAngle({}), bend->RemoveRadius({}), bend->RemoveKFactor({}), bend->RemoveOrientation({})})
    EXPECT_EQ(unsupported, E_FAIL);
}

// Common values give every line the first line's values and lock the copies, with their formulas off;
// individual values free every line again and turn each one's own formula back on.
TEST_F(FlatBend, CommonValuesCopyTheFirstLineAndIndividualValuesFreeEveryLine) {
  ASSERT_EQ(bend->SetAxis(Lines({30, 60, 80}), 0), S_OK);
  Lists lists = Parameters();
  ASSERT_EQ(lists.lines.Size(), 3);
  ASSERT_EQ(lists.axisTypes.Size(), 3);
  const auto parm = [](const QRVListValQRVISpecObject_var& list, int i) {
    return QRVICkeParm_var(list[i].Get());
  };
  for (const int i : {2, 3}) {
    QRVIParmAsStored_var(parm(lists.angles, i).Get())->ValuateStored(120);
    QRVIParmAsStored_var(parm(lists.radii, i).Get())->ValuateStored(7);
    parm(lists.orientations, i)->Valuate(-1.0);
    parm(lists.axisTypes, i)->Valuate(2.0);
  }
  // The first line's radius locked by hand is freed before the copy.
  parm(lists.radii, 1)->SetUserAccess(1);

  ASSERT_EQ(bend->ApplyCommonValues(), S_OK);
  double radius1 = 0, angle1 = 0, k1 = 0;
  int orientation1 = 0, type1 = 0;
  bend->GetLineValues(lists.lines[1], radius1, angle1, k1, orientation1, type1);
  EXPECT_NEAR(angle1, 90, 1e-9);
  EXPECT_EQ(parm(lists.radii, 1)->GetUserAccess(), 3);
  for (const int i : {2, 3}) {
    double radius = 0, angle = 0, k = 0;
    int orientation = 0, type = -1;
    bend->GetLineValues(lists.lines[i], radius, angle, k, orientation, type);
    EXPECT_NEAR(radius, radius1, 1e-9) << i;
    EXPECT_NEAR(angle, angle1, 1e-9) << i;
    EXPECT_NEAR(k, k1, 1e-9) << i;
    EXPECT_EQ(orientation, orientation1) << i;
    EXPECT_EQ(type, type1) << i;
    // Access 1 is the locked state and 3 the free one. The orientation takes the first line's
    // value too, but stays free.
    for (const auto* list : {&lists.radii, &lists.angles, &lists.kFactors})
      EXPECT_EQ(parm(*list, i)->GetUserAccess(), 1) << i;
    EXPECT_EQ(parm(lists.orientations, i)->GetUserAccess(), 3) << i;
    // A formula left active would drive the K factor in place of the copied value.
    for (const QRVBaseUnknown_var& relation : parm(lists.kFactors, i)->ListRelations(2))
      EXPECT_FALSE(QRVICkeRelation_var(relation.Get())->IsActivated()) << i;
  }

  ASSERT_EQ(bend->ApplyIndividualValues(), S_OK);
  for (const int i : {1, 2, 3}) {
    for (const auto* list : {&lists.radii, &lists.angles, &lists.kFactors})
      EXPECT_EQ(parm(*list, i)->GetUserAccess(), 3) << i;
    // The last relation in the list is the one checked; the test for an empty list keeps its index
    // from being 0.
    const QRVListValQRVBaseUnknown_var relations = parm(lists.kFactors, i)->ListRelations(2);
    ASSERT_FALSE(relations.IsEmpty()) << i;
    EXPECT_TRUE(QRVICkeRelation_var(relations[relations.Size()].Get())->IsActivated()) << i;
  }
}

// Holds the bend and its folded body for repeated runs. Each run builds new tools and reads the
// axes again, so inputs added between two runs are taken into account.
struct Validation {
  QRVISmFlatBend_var bend;
  QRVBody* folded;
  HRESULT Run() const {
    QRVSmFlatBendTools tools;
    tools.SetView("MfDefault3DView", false);
    tools.SetFlatBendObj(QRVISpecObject_var(bend.Get()));
    tools.Set3DBody(folded, folded);
    QRVListValQRVISpecObject_var axes;
    bend->GetAxisList(axes);
    tools.SetAxisObj(axes);
    tools.SetView("MfDefault3DView", true);
    return tools.ValidateInputs();
  }
};

TEST_F(FlatBend, ValidationNamesWhatIsWrongWithTheInputs) {
  // The inputs are added one at a time, so each key belongs to one state: no axis, then an axis
  // without a fixed point, then both, which passes.
  const Validation validation{bend, part.Folded()};
  EXPECT_EQ(KeyOf(validation.Run()), "QRVBendoraInternalError_ERR_0502");

  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  EXPECT_EQ(KeyOf(validation.Run()), "QRVBendoraInternalError_ERR_0211");

  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVMathPoint fixed;
  ASSERT_EQ(bend->GetFixedPointCoordinates(fixed), S_OK);
  EXPECT_NEAR(fixed.DistanceTo(QRVMathPoint(0, 0, 0)), 0, 1e-9);
  EXPECT_EQ(validation.Run(), S_OK);
}

TEST_F(FlatBend, AnAxisOffTheSheetOrCurvedIsRefused) {
  // The plate ends at x = 100, so a line at x = 150 misses it. SetAxis accepts it all the same;
  // the refusal comes from the check.
  ASSERT_EQ(bend->SetAxis(Line(150), 0), S_OK);
  bend->SetFixedPoint(Point(0, 0));
  bool valid = true;
  QRVError* error = nullptr;
  int faceType = -1;
  EXPECT_EQ(bend->CheckAxesOnSupport(valid, error, faceType), E_FAIL);
  EXPECT_FALSE(valid);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(std::string(error->GetMsgKey()), "QRVBendoraInternalError_ERR_0207");
  // The caller releases the error it was handed, once its key has been read.
  error->Release();

  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  bend->RemoveLineParameters(0);
  bend->RemoveAxis(axes[1], 0);
  // The line alone would be acceptable; the circle beside it is what makes the answer false.
  ASSERT_EQ(bend->SetAxis(Sketch([](QRVI2DWFFactory& draw) {
                            draw.CreateLine({60, 0}, {60, 20});
                            draw.CreateCircle({30, 25}, 5);
                          }),
                          0),
            S_OK);
  // The pointer still holds the released error. Without this reset the null check below could pass
  // on the old address.
  error = nullptr;
  EXPECT_FALSE(bend->AreAxesLines(error));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(std::string(error->GetMsgKey()), "QRVBendoraInternalError_ERR_0212");
  error->Release();
}

// An axis sketch that draws nothing lies on no face of the sheet: the validation says so by name.
TEST_F(FlatBend, AnEmptyAxisSketchIsNamedOffTheSheet) {
  const Validation validation{bend, part.Folded()};
  // Setting an empty sketch succeeds; only the validation refuses it, with the same key as a line
  // beside the plate.
  ASSERT_EQ(bend->SetAxis(Sketch([](QRVI2DWFFactory&) {}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  EXPECT_EQ(KeyOf(validation.Run()), "QRVBendoraInternalError_ERR_0207");
}

TEST_F(FlatBend, AnAxisOnThePlateWithItsFixedPointPassesTheChecks) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  bend->SetFixedPoint(Point(0, 0));
  // Starts as the opposite of the expected answer, so the check has to write it.
  bool valid = false;
  QRVError* error = nullptr;
  int faceType = -1;
  EXPECT_EQ(bend->CheckAxesOnSupport(valid, error, faceType), S_OK);
  EXPECT_TRUE(valid);
  EXPECT_EQ(error, nullptr);
  EXPECT_NE(faceType, 0);
  EXPECT_TRUE(bend->IsInAxisPlane(QRVISpecObject_var()));
  double thickness = 0;
  EXPECT_EQ(bend->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
}

TEST_F(FlatBend, TheAxisIsPosedOnTheSkinWithTheValuesOfItsBendLine) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  // The streamed text is evaluated only when the assertion fails, so a successful Pose runs once.
  ASSERT_EQ(posing.Pose(), S_OK) << KeyOf(posing.Pose());
  QRVSmFlatBendTools& tools = posing.tools;
  // One posed body goes with one entry in each value list, which lets the tools use the same index
  // for all of them.
  ASSERT_EQ(tools._PosedAxisBodyList.Size(), 1);
  for (const int size : {tools._RadiusList.Size(), tools._AngleList.Size(), tools._KFactorList.Size(),
                         tools._OrientationList.Size(), tools._AxisTypeList.Size(), tools._AxisTagList.Size(),
                         tools._RadiusParmList.Size()})
    EXPECT_EQ(size, 1);
  EXPECT_GT(tools._RadiusList[1], 0);
  EXPECT_NEAR(tools._AngleList[1], 90, 1e-9);
  // The posed axis lies on a skin face of the plate, from edge to edge.
  const QRVMathBox box = posing.Box(1);
  EXPECT_NEAR(box.GetLow().GetX(), 60, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 60, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
  // Either skin is accepted: z = 0 or, one thickness higher, z = 2.
  EXPECT_TRUE(std::abs(box.GetLow().GetZ()) < 1e-6 || std::abs(box.GetLow().GetZ() - 2) < 1e-6)
      << box.GetLow().GetZ();
  ASSERT_FALSE(tools._SupportFaceList.IsEmpty());
  EXPECT_TRUE(tools._hExtractedShellBody);
}

TEST_F(FlatBend, AFixedPointOnTheAxisLineIsRefused) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  // The point is the end of the line itself, so it lies on neither side of the bend. Posing still
  // succeeds; only locating the bend refuses it.
  ASSERT_EQ(bend->SetFixedPoint(Point(60, 0)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.Pose(), S_OK);
  EXPECT_EQ(KeyOf(posing.tools.ManageBendLocation()), "QRVBendoraInternalError_ERR_0205");
}

TEST_F(FlatBend, ALinePartlyOffTheSheetIsPosedOnTheSheetsPiece) {
  // The line runs from y = -10 to y = 60 and the plate from 0 to 50, so 10 mm must be cut off at
  // each end.
  ASSERT_EQ(bend->SetAxis(Line(60, -10, 60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.Pose(), S_OK) << KeyOf(posing.Pose());
  ASSERT_EQ(posing.tools._PosedAxisBodyList.Size(), 1);
  const QRVMathBox box = posing.Box(1);
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
}

}  // namespace

namespace {

// The sheet cut along posed axis i, with the piece that holds the fixed element and that piece's face and
// edge along the axis.
struct FixedSide {
  // The caller removes these bodies from the factory. The edge and face are plain pointers, null
  // when not found, and must be read before that.
  QRVListPtrQRVBody pieces;
  QRVBody_var piece;
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
};
// Needs tools whose axes are already posed. It returns a value, so it cannot use the fatal
// assertions; failures are only recorded, and the caller checks the piece and the edge before
// using them.
FixedSide CutAlong(QRVSmFlatBendTools& tools, int i) {
  FixedSide side;
  QRVBody_var axis(tools._PosedAxisBodyList[i]), extended;
  // The sheet is cut with the wire this call hands back, while the edge search below takes the
  // posed axis itself.
  EXPECT_EQ(tools.CheckForExtrapolation(axis, extended), S_OK);
  QRVListPtrQRVBody wires;
  wires.Append(extended.Get());
  EXPECT_EQ(tools.SplitSupportByWire(wires, tools._hSupportBody, side.pieces), S_OK);
  EXPECT_EQ(tools.LocateFixedBody(side.pieces, side.piece), S_OK);
  if (side.piece) {
    EXPECT_EQ(tools.LocateFixedFaceAndRefEdge(side.piece, axis, side.edge, side.face), S_OK);
  }
  return side;
}

// Each posed axis gets the side of the fixed part of the sheet: the piece cut off by the axis that holds
// the fixed point, met along the axis from one edge of the sheet to the other.
TEST_F(FlatBend, EachBendKnowsOnWhichSideTheFixedPartOfTheSheetLies) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  // The fixed point's x and the x range of the piece that must hold it: a point at 0 keeps 0 to
  // 60, one at 100 keeps 60 to 100.
  struct Case {
    double fixedX, low, high;
  };
  int sides[2] = {0, 0};
  int at = 0;
  for (const Case& c : {Case{0, 0, 60}, Case{100, 60, 100}}) {
    SCOPED_TRACE(c.fixedX);
    ASSERT_EQ(bend->SetFixedPoint(Point(c.fixedX, 10)), S_OK);
    // Built anew after the fixed point has moved, so nothing posed for the previous case is
    // reused.
    Posing posing(bend, part.Host().Factory(), sheet);
    ASSERT_EQ(posing.Pose(), S_OK);
    QRVSmFlatBendTools& tools = posing.tools;
    // Kept in a variable so that the failure text does not run the location a second time.
    const HRESULT located = tools.ManageBendLocation();
    ASSERT_EQ(located, S_OK) << KeyOf(located);
    ASSERT_EQ(tools._BTLSideList.Size(), 1);
    sides[at++] = tools._BTLSideList[1];

    const FixedSide fixed = CutAlong(tools, 1);
    EXPECT_EQ(fixed.pieces.Size(), 2);
    ASSERT_TRUE(fixed.piece);
    const QRVMathBox box = fixed.piece->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), c.low, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.high, 1e-6);
    ASSERT_NE(fixed.edge, nullptr);
    // The direction of the edge is left open, so the smaller and larger y are compared instead of
    // start and end.
    const QRVMathPoint ends[2] = {fixed.edge->GetPointAt(QRVEdge::Start),
                                  fixed.edge->GetPointAt(QRVEdge::End)};
    for (const QRVMathPoint& end : ends) EXPECT_NEAR(end.GetX(), 60, 1e-6);
    EXPECT_NEAR(std::min(ends[0].GetY(), ends[1].GetY()), 0, 1e-6);
    EXPECT_NEAR(std::max(ends[0].GetY(), ends[1].GetY()), 50, 1e-6);
    // Comes last, after the box and the edge have been read from the pieces.
    for (QRVBody* piece : fixed.pieces) part.Host().Factory()->Remove(piece);
  }
  // The fixed point across the axis turns the side over.
  EXPECT_EQ(sides[0], -sides[1]);
  // Two sides of 0 would also pass the comparison above, so each must be 1 or -1.
  for (const int side : sides) EXPECT_TRUE(side == 1 || side == -1) << side;
}

}  // namespace
}  // namespace flatbend
