#include <cmath>
#include <string>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVDynFillet.h"
#include "QRVError.h"
#include "QRVVolume.h"

namespace {

// The key of the error that a run throws, or nothing.
template <class Operator>
std::string ThrownKey(Operator& op) {
  try {
    op.Run();
  } catch (const QRVException& e) {
    return e.Error()->GetMsgKey();
  }
  return {};
}

QRVListPtrQRVFace FacesOf(const QRVBody& body) {
  QRVListPtrQRVFace faces;
  for (QRVCell* face : body.GetAllCells(2)) faces.Append(static_cast<QRVFace*>(face));
  return faces;
}

QRVFace* OnlyFace(const QRVBody& body) {
  const auto faces = body.GetAllCells(2);
  return faces.Size() == 1 ? static_cast<QRVFace*>(faces[1]) : nullptr;
}

QRVMathPoint Start(const QRVGeometry* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::Start)->GetMathPoint();
}
QRVMathPoint End(const QRVGeometry* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::End)->GetMathPoint();
}

class Fillets : public OperatorTest {
 protected:
  // A planar skin through the origin point, spanned by two directions over those ranges; its oriented
  // normal is first x second.
  QRVBody* Wall(const QRVMathPoint& origin, const QRVMathVector& first, const QRVMathVector& second,
                const QRVSurLimits& limits) {
    return Skin(factory->CreatePlane(QRVMathPlane(origin, first, second)), limits);
  }
  // The sheet z = 0 (normal +z) over y0..y1, and the wall x = 0 (normal +x) over y2..y3, -50 <= z <= 50.
  void Corner(double y0, double y1, double y2, double y3) {
    first = Rectangle(0, 100, y0, y1);
    second = Wall(At(0, 0, 0), {0, 1, 0}, {0, 0, 1}, {y2, y3, -50, 50});
  }

  std::unique_ptr<QRVDynFaceFaceFilletRibbon> Ribbon(short side1, short side2, double radius) {
    radii.push_back(std::make_unique<QRVDynFilletRadius>(radius));
    QRVListPtrQRVDynFilletRadius list;
    list.Append(radii.back().get());
    return std::make_unique<QRVDynFaceFaceFilletRibbon>(first, first->GetDomain(1), side1, FacesOf(*first),
                                                        second, second->GetDomain(1), side2, FacesOf(*second),
                                                        list);
  }
  QRVBody* Fillet(QRVDynFilletRibbon& ribbon) {
    fillet.reset(QRVCreateDynFillet(factory.Get(), &data, nullptr));
    fillet->Append(&ribbon);
    EXPECT_EQ(fillet->Run(), 0);
    return fillet->GetResult();
  }
  // The one contact edge on a support, with its code.
  std::pair<QRVGeometry*, int> Contact(int support) const {
    QRVListPtrQRVGeometry edges;
    QRVRawCollint sides;
    fillet->GetSplittingElements(support, edges, sides);
    EXPECT_EQ(edges.Size(), 1);
    EXPECT_EQ(sides.Size(), 1);
    return {edges.Size() ? edges[1] : nullptr, sides.Size() ? sides[1] : 0};
  }

  QRVBody* first = nullptr;
  QRVBody* second = nullptr;
  std::vector<std::unique_ptr<QRVDynFilletRadius>> radii;
  std::unique_ptr<QRVDynFillet> fillet;
};

// The ribbon face is valid, lies on an exact cylinder of the radius, and its oriented normal points to the
// axis.
void ExpectCylinderRibbon(const QRVBody& result, double radius, const QRVMathPoint& centre) {
  ASSERT_TRUE(QRVIsValidBody(result));
  QRVFace* face = OnlyFace(result);
  ASSERT_TRUE(face);
  ASSERT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
  const auto* cylinder = static_cast<const QRVCylinder*>(face->GetSurface());
  EXPECT_NEAR(cylinder->GetRadius(), radius, 1e-12);
  const QRVMathAxis axis = cylinder->GetAxis();
  const QRVMathVector off = centre - axis.GetOrigin();
  EXPECT_NEAR((off ^ axis.GetThirdDirection()).Norm(), 0, 1e-9) << "the axis passes through the centre";
  const QRVMathPoint point = face->GetOwnPoint();
  EXPECT_GT(OrientedNormal(*face, result) *
                (axis.GetOrigin() - point -
                 ((axis.GetOrigin() - point) * axis.GetThirdDirection()) * axis.GetThirdDirection()),
            0);
}

}  // namespace

// The centre of two planes through O is O + 2r S / |S|^2, S the sum of the normals turned to their sides,
// the ribbon turns through the angle between those normals, and the codes give the ribbon's side of each
// contact edge by its own direction.
TEST_F(Fillets, TwoPlanesGiveTheCylinderAboutTheCentreWithTheCodesOfTheirSides) {
  const double s60 = std::sqrt(3.0) / 2;
  struct Case {
    const char* name;
    QRVMathVector secondFirst, secondSecond;  // the second support through the origin
    short side1, side2;
    double radius, width;
  };
  for (const Case& c : {Case{"perpendicular", {0, 1, 0}, {0, 0, 1}, 1, 1, 2, 60},
                        Case{"radius 5 over 40", {0, 1, 0}, {0, 0, 1}, 1, 1, 5, 40},
                        Case{"centre below the sheet", {0, 1, 0}, {0, 0, 1}, -1, 1, 2, 60},
                        Case{"a ramp at 60 degrees", {0, 1, 0}, {0.5, 0, s60}, 1, 1, 2, 60}}) {
    SCOPED_TRACE(c.name);
    first = Rectangle(0, 100, 0, c.width);
    second = Wall(At(0, 0, 0), c.secondFirst, c.secondSecond, {0, c.width, -50, 50});
    auto ribbon = Ribbon(c.side1, c.side2, c.radius);
    QRVBody* result = Fillet(*ribbon);
    ASSERT_TRUE(result);

    const QRVMathVector n1 = c.side1 * QRVMathVector(0, 0, 1);
    const QRVMathVector n2 = c.side2 * (c.secondFirst ^ c.secondSecond);
    const QRVMathVector S = n1 + n2;
    const QRVMathPoint centre = At(0, 0, 0) + (2 * c.radius / (S * S)) * S;
    ExpectCylinderRibbon(*result, c.radius, centre);
    const double angle = std::acos(n1 * n2 / (n1.Norm() * n2.Norm()));
    EXPECT_NEAR(QRVBodyArea(*result), c.radius * angle * c.width, 1e-6);

    for (int support : {1, 2}) {
      const auto [edge, code] = Contact(support);
      ASSERT_TRUE(edge);
      const QRVMathVector N = support == 1 ? QRVMathVector(0, 0, 1) : c.secondFirst ^ c.secondSecond;
      const QRVMathVector T = End(edge) - Start(edge);
      const QRVMathPoint middle = static_cast<QRVEdge*>(edge)->GetOwnPoint();
      // The ribbon lies towards the other contact edge.
      const QRVMathPoint other = static_cast<QRVEdge*>(Contact(3 - support).first)->GetOwnPoint();
      EXPECT_EQ(code, ((N ^ T) * (other - middle)) > 0 ? 1 : -1);
      EXPECT_NEAR(std::abs(N * (middle - At(0, 0, 0))), 0, 1e-12) << "the contact lies on its support";
    }
  }
}

// A cylinder of radius 10 along y lying on the sheet: its lower left quarter and the sheet are joined by the
// round of radius 2.5 centred 2.5 above the sheet and 12.5 from the cylinder's axis, at x = 40.
TEST_F(Fillets, APlaneAndACylinderAlongItAreJoinedByACylinderTangentToBoth) {
  first = Rectangle(0, 100, 0, 60);
  const QRVMathAxis along(At(50, 0, 10), {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  second = Skin(factory->CreateCylinder(along, 10, 0, 60, QRVPIBY2, QRVPI), {QRVPIBY2, QRVPI, 0, 60});
  auto ribbon = Ribbon(1, 1, 2.5);
  QRVBody* result = Fillet(*ribbon);
  ASSERT_TRUE(result);
  ExpectCylinderRibbon(*result, 2.5, At(40, 0, 2.5));
  // From straight down to the contact (42, 4) on the cylinder, seen from the centre.
  EXPECT_NEAR(QRVBodyArea(*result), 2.5 * std::acos(-0.6) * 60, 1e-6);
  const auto [onSheet, sheetCode] = Contact(1);
  const auto [onCylinder, cylinderCode] = Contact(2);
  // Both run along N1 x N2 = -y, over the whole length.
  EXPECT_NEAR(Start(onSheet).DistanceTo(At(40, 60, 0)), 0, 1e-9);
  EXPECT_NEAR(End(onCylinder).DistanceTo(At(42, 0, 4)), 0, 1e-9);
  // The sheet is kept beyond the ribbon, away from the cylinder.
  const QRVMathVector T = End(onSheet) - Start(onSheet);
  EXPECT_EQ(sheetCode, (QRVMathVector(0, 0, 1) ^ T).GetX() > 0 ? 1 : -1);
}

TEST_F(Fillets, TheContactOnTheSheetRunningAlongPlusYHasTheCode1) {
  Corner(0, 60, 0, 60);
  auto ribbon = Ribbon(1, 1, 2);
  QRVBody* result = Fillet(*ribbon);
  ASSERT_TRUE(result);
  ExpectCylinderRibbon(*result, 2, At(2, 0, 2));
  const auto [edge, code] = Contact(1);
  const QRVMathVector along = End(edge) - Start(edge);
  EXPECT_NEAR(Start(edge).GetX(), 2, 1e-12);
  EXPECT_NEAR(Start(edge).GetZ(), 0, 1e-12);
  EXPECT_EQ(along.GetY() > 0 ? code : -code, 1);
}

TEST_F(Fillets, EndsStopAtTheShorterSupportOrRunToTheLonger) {
  struct Case {
    int end1, end2;
    double from, to;
  };
  for (const Case& c : {Case{1, 1, 10, 40}, Case{0, 0, 0, 60}, Case{1, 0, 10, 60}, Case{0, 1, 0, 40}}) {
    SCOPED_TRACE(testing::Message() << c.end1 << c.end2);
    Corner(0, 60, 10, 40);
    auto ribbon = Ribbon(1, 1, 2);
    ribbon->SetRelimitationMode(c.end1, QRVDynFilletRibbon::FirstEnd);
    ribbon->SetRelimitationMode(c.end2, QRVDynFilletRibbon::SecondEnd);
    QRVBody* result = Fillet(*ribbon);
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    EXPECT_NEAR(QRVBodyArea(*result), 2 * QRVPIBY2 * (c.to - c.from), 1e-6);
    // End 1 is where the contact edges start.
    const auto [edge, code] = Contact(1);
    EXPECT_NEAR(Start(edge).GetY(), c.from, 1e-9);
    EXPECT_NEAR(End(edge).GetY(), c.to, 1e-9);
  }
}

// Run to the longer support, a linear or curved end joins the ends of contact edges of their supports'
// lengths; both enclose, in the developed ribbon, the trapezoid of those lengths.
TEST_F(Fillets, LinearAndCurvedEndsJoinContactsOfTheirOwnLengths) {
  for (int option : {QRVDynFilletRibbon::Linear, QRVDynFilletRibbon::Curved}) {
    SCOPED_TRACE(option);
    Corner(0, 60, 10, 40);
    auto ribbon = Ribbon(1, 1, 2);
    ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToLonger);
    ribbon->SetMaxOption(option);
    QRVBody* result = Fillet(*ribbon);
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    EXPECT_NEAR(QRVBodyArea(*result), 2 * QRVPIBY2 * (60 + 30) / 2, 1e-6);
    for (const auto& [support, from, to] : {std::tuple{1, 0.0, 60.0}, std::tuple{2, 10.0, 40.0}}) {
      const auto [edge, code] = Contact(support);
      EXPECT_NEAR(Start(edge).GetY(), from, 1e-9);
      EXPECT_NEAR(End(edge).GetY(), to, 1e-9);
    }
    int arcs = 0;
    for (QRVCell* edge : result->GetAllCells(1))
      arcs += static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle);
    EXPECT_EQ(arcs, 0);
  }
}

TEST_F(Fillets, RibbonCellsComeFromTheSupportsAndContactsLieOnThemUnlessTold) {
  for (int mode : {QRVDynNoTrimWithTrace, QRVDynNoTrim}) {
    Corner(0, 60, 0, 60);
    auto ribbon = Ribbon(1, 1, 3);
    ribbon->SetSegmentationMode(mode, 1);
    ribbon->SetSegmentationMode(mode, 2);
    QRVBody* result = Fillet(*ribbon);
    ASSERT_TRUE(result);
    QRVFace* sheetFace = OnlyFace(*first);
    QRVFace* wallFace = OnlyFace(*second);
    for (QRVCell* cell : result->GetAllCells(-1)) {
      if (cell->GetDimension() == 0) continue;
      const auto orders = OrdersOf(cell);
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
    }
    for (int support : {1, 2}) {
      QRVGeometry* edge = Contact(support).first;
      const auto orders = OrdersOf(edge);
      ASSERT_EQ(orders.size(), 1u);
      ASSERT_EQ(orders[0]->GetFirstObjs().Size(), 1);
      QRVFace* own = support == 1 ? sheetFace : wallFace;
      EXPECT_EQ(orders[0]->GetFirstObjs()[1], own);
      ASSERT_TRUE(orders[0]->GetAssociatedInfo());
      EXPECT_EQ(orders[0]->GetAssociatedInfo()->GetNumber(), support);
      const auto carriers = static_cast<QRVCell*>(edge)->GetAllCarriers();
      if (mode == QRVDynNoTrim)
        EXPECT_EQ(carriers.Size(), 0);
      else
        EXPECT_TRUE(carriers.Size() == 1 && carriers[1] == own);
    }
    QRVFace* face = OnlyFace(*result);
    ASSERT_EQ(OrdersOf(face)[0]->GetFirstObjs().Size(), 2);
    EXPECT_EQ(Unreported(result, {first, second}), 0);
  }
}

TEST_F(Fillets, ATrimmedSupportIsCutAtItsContactAndKeptAwayFromTheRibbon) {
  for (short side : {1, -1}) {
    SCOPED_TRACE(side);
    Corner(0, 60, 0, 60);
    auto ribbon = Ribbon(side, 1, 2);
    ribbon->SetSegmentationMode(QRVDynTrim, 1);
    QRVBody* result = Fillet(*ribbon);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetCellCount(2), 2);
    EXPECT_NEAR(QRVBodyArea(*result), 2 * QRVPIBY2 * 60 + 98 * 60, 1e-6);
    QRVFace* sheetFace = OnlyFace(*first);
    int images = 0;
    for (QRVCell* face : result->GetAllCells(2)) {
      const auto orders = OrdersOf(face);
      ASSERT_EQ(orders.size(), 1u);
      if (orders[0]->GetType() != QRVKBWJournal::Modification) continue;
      ++images;
      EXPECT_EQ(orders[0]->GetFirstObjs()[1], sheetFace);
      EXPECT_GT(face->GetOwnPoint().GetX(), 2);
    }
    EXPECT_EQ(images, 1);
  }
}

namespace {
// What the ending shell was asked, and the plane through (0, cut, 0) of that normal that it answers.
struct EndingPlane {
  QRVGeoFactory* factory;
  double cut;
  QRVMathVector normal;
  int calls = 0;
  QRVMathPoint P = {};
  QRVMathVector A = {}, B = {};
  int end = 0;
  unsigned char side = 0;
};

HRESULT CutByPlane(QRVSoftwareConfiguration*, void* context, const QRVMathPoint& P, const QRVMathVector& A,
                   const QRVMathVector& B, int end, unsigned char side, const QRVBody*, QRVBody*,
                   QRVShell*& shell, QRVFace*&, QRVSurParam&, QRVMathVector&) {
  auto& plane = *static_cast<EndingPlane*>(context);
  ++plane.calls;
  plane.P = P, plane.A = A, plane.B = B, plane.end = end, plane.side = side;
  QRVMathPlane math(At(0, plane.cut, 0), plane.normal);
  QRVTopData none(nullptr, nullptr);
  const QRVSurLimits limits(-500, 500, -500, 500);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(plane.factory, &none, plane.factory->CreatePlane(math), &limits));
  skin->Run();
  shell = static_cast<QRVShell*>(skin->GetResult()->GetDomain(1));
  return 0;
}
}  // namespace

TEST_F(Fillets, AnEndingShellCutsTheEndOfTheRibbonAtTheShorterSupport) {
  Corner(0, 60, 0, 60);
  auto ribbon = Ribbon(1, 1, 2);
  // The plane y + z = 50: the ribbon keeps y <= 50 - z, over z = 2 - 2 cos t along its quarter turn.
  EndingPlane plane{factory.Get(), 50, {0, 1, 1}};
  ribbon->SetQRVCreateEndingShell(&CutByPlane, &plane);
  ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToLonger, QRVDynFilletRibbon::FirstEnd);
  QRVBody* result = Fillet(*ribbon);
  ASSERT_TRUE(result);
  EXPECT_EQ(plane.calls, 1) << "only the end of mode 1";
  EXPECT_EQ(plane.end, 2);
  EXPECT_NEAR(plane.P.DistanceTo(At(2, 60, 0)), 0, 1e-9);
  EXPECT_NEAR((plane.A - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-12);
  EXPECT_NEAR((plane.B - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-12);
  EXPECT_NE(plane.side, 0) << "A x B = +y points away from the ribbon at its second end";
  EXPECT_TRUE(QRVIsValidBody(*result));
  EXPECT_NEAR(QRVBodyArea(*result), 48 * QRVPI + 4, 1e-6);
  EXPECT_FALSE(fillet->GetWarning());
  for (int support : {1, 2}) {
    const auto [edge, code] = Contact(support);
    EXPECT_NEAR(Start(edge).GetY(), 0, 1e-9);
    EXPECT_NEAR(End(edge).GetY(), support == 1 ? 50 : 48, 1e-9);
    EXPECT_EQ(OrdersOf(edge)[0]->GetAssociatedInfo()->GetNumber(), support);
  }
  EXPECT_EQ(Unreported(result, {first, second}), 0);

  // A shell beyond the ribbon leaves its end square, and says so.
  Corner(0, 60, 0, 60);
  auto square = Ribbon(1, 1, 2);
  EndingPlane beyond{factory.Get(), 80, {0, 1, 0}};
  square->SetQRVCreateEndingShell(&CutByPlane, &beyond);
  result = Fillet(*square);
  ASSERT_TRUE(result);
  EXPECT_NEAR(QRVBodyArea(*result), 2 * QRVPIBY2 * 60, 1e-6);
  ASSERT_TRUE(fillet->GetWarning());
  QRVList<const QRVTopDiagnosis*> diagnoses;
  fillet->GetWarning()->GetDiagnosisList(diagnoses);
  ASSERT_EQ(diagnoses.Size(), 1);
  EXPECT_EQ(std::string(diagnoses[1]->GetKey().c_str()), "TopOpInSupportRelimitationNotAsExpected_6116");
}

// A fillet leaves the factory its result alone, whether it trims a support or cuts the ribbon's end; the
// ending shell's own body is the caller's.
TEST_F(Fillets, AFilletLeavesNoBodyButItsResult) {
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  for (int path = 0; path < 3; ++path) {
    SCOPED_TRACE(path);
    Corner(0, 60, 0, 60);
    auto ribbon = Ribbon(1, 1, 2);
    EndingPlane plane{factory.Get(), 50, {0, 1, 1}};
    if (path == 1) ribbon->SetSegmentationMode(QRVDynTrim, 1);
    if (path == 2) {
      ribbon->SetQRVCreateEndingShell(&CutByPlane, &plane);
      ribbon->SetRelimitationMode(QRVDynFilletRibbon::ToLonger, QRVDynFilletRibbon::FirstEnd);
    }
    const int before = bodies();
    ASSERT_TRUE(Fillet(*ribbon));
    EXPECT_EQ(bodies(), before + 1 + (path == 2 ? plane.calls : 0));
  }
}

// The axis the conical operator builds: the centres of the circles tangent to both supports with radii 2
// and 3, 100 apart along them.
TEST_F(Fillets, TheSpineFormGivesTheConeTangentToBothWithItsApexOnThem) {
  Corner(-10, 110, -10, 110);
  QRVBody* axis = Polyline({At(2, 0, 2), At(3, 100, 3)});
  QRVBody* spine = Polyline({At(2, 0, 0), At(3, 100, 0)});
  QRVDynFaceFaceFilletRibbon ribbon(spine, spine->GetDomain(1), 2, first, first->GetDomain(1), 1,
                                    FacesOf(*first), second, second->GetDomain(1), 1, FacesOf(*second), axis);
  ribbon.SetFilletTool(1);
  QRVBody* result = Fillet(ribbon);
  ASSERT_TRUE(result);
  ASSERT_TRUE(QRVIsValidBody(*result));
  QRVFace* face = OnlyFace(*result);
  ASSERT_TRUE(face);
  ASSERT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Cone));
  const auto* cone = static_cast<const QRVCone*>(face->GetSurface());
  // The line through the two centres meets both supports at y = -200: 200 beyond the small end.
  EXPECT_NEAR(cone->GetApex().DistanceTo(At(0, -200, 0)), 0, 1e-9);
  const QRVMathDirection K = cone->GetAxis().GetThirdDirection();
  EXPECT_NEAR((K ^ QRVMathVector(1, 100, 1)).Norm(), 0, 1e-12);
  // The ribbon spans the quarter turn of the cone between its contact lines, over the spine.
  for (int support : {1, 2}) {
    const auto [edge, code] = Contact(support);
    ASSERT_TRUE(edge);
    const double off = support == 1 ? Start(edge).GetZ() : Start(edge).GetX();
    EXPECT_NEAR(off, 0, 1e-12);
    EXPECT_NEAR(support == 1 ? End(edge).GetZ() : End(edge).GetX(), 0, 1e-12);
    EXPECT_NEAR(((End(edge) - Start(edge)) ^ (Start(edge) - cone->GetApex())).Norm(), 0, 1e-6)
        << "a generatrix";
    EXPECT_EQ(code, support == 1 ? 1 : -1);
  }
  EXPECT_GT(OrientedNormal(*face, *result) * (At(2.5, 50, 2.5) - face->GetOwnPoint()), 0);
}

TEST_F(Fillets, TheEdgeRibbonRoundsASolidEdge) {
  QRVBody* plate = Plate();
  QRVCell* edge = nullptr;
  for (QRVCell* cell : plate->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo(At(100, 30, 2)) < 1e-9) edge = cell;
  ASSERT_TRUE(edge);
  QRVDynFilletRadius radius(1);
  QRVListPtrQRVDynFilletRadius list;
  list.Append(&radius);
  QRVListPtrQRVCell edges;
  edges.Append(edge);
  QRVDynEdgeFilletRibbon ribbon(edges, list, 1);
  fillet.reset(QRVCreateDynFillet(factory.Get(), &data, plate));
  fillet->Append(&ribbon);
  ASSERT_EQ(fillet->Run(), 0);
  QRVBody* result = fillet->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  EXPECT_NEAR(QRVBodyVolume(*result), 12000 - (1 - QRVPI / 4) * 60, 1e-6);
  EXPECT_EQ(result->GetCellCount(2), 7);
  int created = 0, modified = 0;
  for (QRVCell* face : result->GetAllCells(2)) {
    if (plate->Contains(face)) continue;
    const auto orders = OrdersOf(face);
    ASSERT_EQ(orders.size(), 1u);
    if (orders[0]->GetType() == QRVKBWJournal::Creation) {
      ++created;
      EXPECT_TRUE(face->IsATypeOf(QRVTypeCode::Face));
      EXPECT_TRUE(static_cast<QRVFace*>(face)->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
    } else {
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
      ++modified;
    }
  }
  EXPECT_EQ(created, 1);
  EXPECT_GE(modified, 2);
  EXPECT_EQ(Unreported(result, {plate}), 0);
}

TEST_F(Fillets, RefusesSupportsItCannotJoin) {
  struct Case {
    const char* name;
    QRVMathPoint origin;
    QRVMathVector first, second;
    double radius;
    const char* key;
  };
  for (const Case& c : {Case{"parallel", At(0, 0, 10), {1, 0, 0}, {0, 1, 0}, 2, "QRVSystemError_ERR_3803"},
                        Case{"no radius", At(0, 0, 0), {0, 1, 0}, {0, 0, 1}, 0, "QRVSystemError_ERR_3801"},
                        Case{"contacts beside the supports",
                             At(0, 0, 0),
                             {0, 1, 0},
                             {0, 0, 1},
                             200,
                             "QRVSystemError_ERR_3804"}}) {
    SCOPED_TRACE(c.name);
    first = Rectangle(0, 100, 0, 60);
    second = Wall(c.origin, c.first, c.second, {0, 60, 0, 50});
    auto ribbon = Ribbon(1, 1, c.radius);
    fillet.reset(QRVCreateDynFillet(factory.Get(), &data, nullptr));
    fillet->Append(ribbon.get());
    EXPECT_EQ(ThrownKey(*fillet), c.key);
  }
  QRVBody* cone = Skin(factory->CreateCone(QRVMathAxis(), 5, QRVPI / 3, 0, QRVPI, 0, 10), {0, QRVPI, 0, 10});
  first = Rectangle(0, 100, 0, 60);
  second = cone;
  auto ribbon = Ribbon(1, 1, 1);
  fillet.reset(QRVCreateDynFillet(factory.Get(), &data, nullptr));
  fillet->Append(ribbon.get());
  EXPECT_EQ(ThrownKey(*fillet), "QRVSystemError_ERR_3802");
}
