// The shared base of bend-making features, through a test feature whose two bend extremities are
// features of a test kind: the extremity of a bend at a vertex, the compute and relimit modes that the
// extremities on either side give a vertex, the vertices that the cut of the support keeps, and the
// warnings of the cut reported on the feature.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISmBendExtremity.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVSheetPart.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmBody.h"
#include "QRVSmErrorData.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;
using Kind = QRVISmBendExtremity::Type;

constexpr const char* BendingType = "QRVTestBendingSheet";
constexpr const char* ExtremityType = "QRVTestBendExtremity";
constexpr const char* StartKey = "TestStartExtremity";
constexpr const char* EndKey = "TestEndExtremity";
constexpr const char* KFactorKey = "TestKFactor";
constexpr const char* KindKey = "TestExtremityKind";
constexpr const char* RadialKey = "TestRadialLength";
constexpr const char* AxialKey = "TestAxialLength";

const QRVStartUpDeclaration bendingType({.type = BendingType,
                                         .parent = QRVTestSheetType,
                                         .foldedExtension = "QRVTestSheet_ExtFD",
                                         .flatExtension = "QRVTestSheet_ExtFP",
                                         .attributes = {{StartKey, tk_specobject, sp_IN},
                                                        {EndKey, tk_specobject, sp_IN},
                                                        {KFactorKey, tk_double, sp_IN}}});
const QRVStartUpDeclaration extremityType({.type = ExtremityType,
                                           .attributes = {{KindKey, tk_integer, sp_IN},
                                                          {RadialKey, tk_double, sp_IN},
                                                          {AxialKey, tk_double, sp_IN}}});

QRVISpecAttrAccess_var Attributes(QRVBaseUnknown* feature) { return QRVISpecAttrAccess_var(feature); }

// A bend along x on a wall of z = 0 that it turns up: its default support normals make the bend axis +x.
// It counts the lookups of its extremities.
class TestBendingFeature : public QRVSmBendingFeatureImpl {
  QRV_CLASS(TestBendingFeature, QRVSmBendingFeatureImpl)
 public:
  HRESULT GetBendExtremities(QRVListValQRVISpecObject_var& extremities, QRVFace*) const override {
    ++lookups;
    extremities.RemoveAll();
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    for (const char* key : {StartKey, EndKey}) extremities.Append(attributes->GetSpecObject(key));
    return S_OK;
  }
  HRESULT GetDefaultSupportNormals(QRVMathVector& first, QRVMathVector& second) const override {
    first = {0, 0, 1};
    second = {0, -1, 0};
    return S_OK;
  }
  using QRVSmBendingFeatureImpl::ReportWarnings;

  mutable int lookups = 0;
};
QRV_BOA(QRVISmBendingFeature, TestBendingFeature, BendingType);

class TestBendingReadValues : public QRVSmRootFeatureReadValues {
  QRV_CLASS(TestBendingReadValues, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var&, const QRVFace*) override {
    kFactor = Attributes(GetImpl())->GetDouble(KFactorKey);
    return S_OK;
  }
};
QRV_BOA(QRVISmFeatureReadValues, TestBendingReadValues, BendingType);

class TestBendExtremity : public virtual QRVISmBendExtremity, public virtual QRVISmBendExtremityRelief2L {
  QRV_CLASS(TestBendExtremity, QRVBaseUnknown)
 public:
  HRESULT GetType(int& type) override {
    type = Attributes(GetImpl())->GetInteger(KindKey);
    return S_OK;
  }
  HRESULT SetType(int type) override {
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    attributes->SetInteger(attributes->GetAttrKey(KindKey), type);
    return S_OK;
  }
  HRESULT GetLengths(double& radialLength, double& axialLength) override {
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    radialLength = attributes->GetDouble(RadialKey);
    axialLength = attributes->GetDouble(AxialKey);
    return S_OK;
  }
  HRESULT SetLengths(double radialLength, double axialLength) override {
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    attributes->SetDouble(attributes->GetAttrKey(RadialKey), radialLength);
    attributes->SetDouble(attributes->GetAttrKey(AxialKey), axialLength);
    return S_OK;
  }
};
QRV_BOA(QRVISmBendExtremity, TestBendExtremity, ExtremityType);
QRV_BOA(QRVISmBendExtremityRelief2L, TestBendExtremity, ExtremityType);

// A skin of columns x rows squares of the size on z = 0 that share their edges and vertices, as one shell,
// each face a top face of the sheet.
QRVBody* Grid(QRVGeoFactory& factory, int columns, int rows, double size) {
  QRVBody* body = factory.CreateBody();
  std::vector<std::vector<QRVVertex*>> corners(columns + 1);
  for (int i = 0; i <= columns; ++i)
    for (int j = 0; j <= rows; ++j) corners[i].push_back(body->CreateVertex({i * size, j * size, 0}));
  std::map<std::pair<QRVVertex*, QRVVertex*>, QRVEdge*> edges;
  // Edges run up the grid; a loop takes each with the sign of its own way round.
  const auto edge = [&](QRVVertex* from, QRVVertex* to) -> std::pair<QRVEdge*, short> {
    const QRVMathPoint a = from->GetMathPoint(), b = to->GetMathPoint();
    const bool forward = std::pair{a.GetX(), a.GetY()} < std::pair{b.GetX(), b.GetY()};
    QRVVertex *start = forward ? from : to, *end = forward ? to : from;
    QRVEdge*& made = edges[{start, end}];
    if (!made) {
      const QRVMathPoint p = start->GetMathPoint(), q = end->GetMathPoint();
      made = body->CreateEdge();
      made->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
      made->SetVertex(QRVEdge::Start, *start, 0);
      made->SetVertex(QRVEdge::End, *end, p.DistanceTo(q));
    }
    return {made, static_cast<short>(forward ? 1 : -1)};
  };
  QRVShell* shell = body->CreateShell();
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      QRVVertex* round[] = {corners[i][j], corners[i + 1][j], corners[i + 1][j + 1], corners[i][j + 1]};
      QRVLoop* loop = body->CreateLoop();
      for (int k = 0; k < 4; ++k) {
        const auto [side, sign] = edge(round[k], round[(k + 1) % 4]);
        loop->AddCell(*side, sign);
      }
      QRVFace* face = body->CreateFace();
      face->SetSurface(*factory.CreatePlane(QRVMathPlane(round[0]->GetMathPoint(), QRVMathK)), 1);
      face->AddLoop(*loop);
      shell->AddCell(*face, 1);
      QRVSmExtractTools::SetFaceType(face, QRVSmTopFace);
    }
  body->AddDomain(*shell);
  return body;
}

class BendingFeature : public ::testing::Test {
 protected:
  ~BendingFeature() override { QRVSheetMetal::SetActive("QRVZLPPropagateMinExtremity", false); }

  static TestBendingFeature& Bending(const QRVISpecObject_var& feature) {
    return dynamic_cast<TestBendingFeature&>(*QRVISmBendingFeature_var(feature.Get()).Get());
  }
  TestBendingFeature& Own() const { return Bending(feature); }

  // An extremity feature of the kind, with its relief lengths.
  QRVISpecObject_var Extremity(int kind, double radial = 0, double axial = 0) const {
    const QRVISpecObject_var extremity =
        QRVICatalogManager_var(part.Container())
            ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
            ->FindStartUp("QRVISpecObject", ExtremityType, ExtremityType, part.Container())
            ->Instanciate("Extremity", part.Container());
    QRVISmBendExtremity_var(extremity.Get())->SetType(kind);
    QRVISmBendExtremityRelief2L_var(extremity.Get())->SetLengths(radial, axial);
    return extremity;
  }
  static void SetEnds(const QRVISpecObject_var& bending, const QRVISpecObject_var& start,
                      const QRVISpecObject_var& end) {
    const QRVISpecAttrAccess_var attributes = Attributes(bending.Get());
    attributes->SetSpecObject(attributes->GetAttrKey(StartKey), start.Get());
    attributes->SetSpecObject(attributes->GetAttrKey(EndKey), end.Get());
  }
  static void SetKFactor(const QRVISpecObject_var& bending, double kFactor) {
    const QRVISpecAttrAccess_var attributes = Attributes(bending.Get());
    attributes->SetDouble(attributes->GetAttrKey(KFactorKey), kFactor);
  }

  QRVTestPart part;
  QRVGeoFactory* factory = part.Factory();
  QRVISpecObject_var feature = part.AddSheet("Bending", BendingType, false);
  QRVISpecObject_var neighbour = part.AddSheet("Neighbour", BendingType, false);
  QRVISpecObject_var plain = part.AddSheet("Plain", QRVTestSheetType, false);
  // A plate with a bend of radius 3 along y at x = 0, rising back from it: its first wall, its bend face.
  Sheet sheet = MakeSheet(*factory, {.angle = M_PI / 2, .radius = 3, .second = 20});
  QRVFace* wallFace = sheet.bottomFaces[0];
  QRVFace* bendFace = sheet.bottomFaces[1];
};

// --- The extremity at a vertex

// An edge leaving the vertex along the bend axis takes the extremity at the end of the bend, any other the
// one at its start; a vertex that is no end of the edge has none.
TEST_F(BendingFeature, TheEdgeDirectionAlongTheBendAxisChoosesTheExtremity) {
  const QRVISpecObject_var start = Extremity(Kind::Linear), end = Extremity(Kind::Closed);
  SetEnds(feature, start, end);
  QRVEdge* edge = EdgesOf(*Polyline(*factory, {{0, 0, 0}, {10, 0, 0}}))[0];
  QRVVertex* first = edge->GetVertex(QRVEdge::Start);
  QRVVertex* last = edge->GetVertex(QRVEdge::End);
  const struct {
    QRVVertex* vertex;
    QRVMathVector axis;
    QRVISpecObject_var expected;
  } cases[] = {{first, {1, 0, 0}, end},
               {last, {1, 0, 0}, start},
               {first, {0, 1, 0}, start},
               {first, {-1, 0, 0}, start}};
  for (const auto& each : cases) {
    QRVISpecObject_var extremity;
    EXPECT_EQ(Own().GetExtremity(each.vertex, edge, nullptr, {}, each.axis, extremity, nullptr), S_OK);
    EXPECT_EQ(extremity, each.expected) << each.axis.GetX() << " " << each.axis.GetY();
  }
  QRVISpecObject_var extremity;
  QRVVertex* elsewhere = EdgesOf(*Polyline(*factory, {{0, 5, 0}, {1, 5, 0}}))[0]->GetVertex(QRVEdge::Start);
  EXPECT_EQ(Own().GetExtremity(elsewhere, edge, nullptr, {}, {1, 0, 0}, extremity, nullptr), E_FAIL);
  EXPECT_EQ(Own().GetExtremity(first, nullptr, nullptr, {}, {1, 0, 0}, extremity, nullptr), E_FAIL);
  EXPECT_FALSE(extremity);

  // Without support bodies, the feature's default normals give the bend axis +x.
  EXPECT_EQ(Own().GetExtremity(first, edge, nullptr, QRVListPtrQRVCell(), extremity, nullptr), S_OK);
  EXPECT_EQ(extremity, end);
}

// A coaxial bend face beyond the vertex continues the bend there: no extremity. The bound side then cuts
// a minimum and this side keeps its relimit mode.
TEST_F(BendingFeature, ACoaxialBendBeyondTheVertexGivesNoExtremity) {
  SetEnds(feature, Extremity(Kind::Closed), Extremity(Kind::Closed));
  const auto bendShifted = [&](double x, double y) {
    return MakeSheet(*factory, {.angle = M_PI / 2, .radius = 3, .second = 20},
                     Placement{QRVMathTransformation(QRVMathVector(x, y, 0))})
        .bottomFaces[1];
  };
  QRVFace* beyond = bendShifted(0, 60);   // y from 60 to 120, on the same axis
  QRVFace* behind = bendShifted(0, -60);  // y from -60 to 0
  QRVFace* aside = bendShifted(30, 60);   // a parallel axis
  // A tangent line of the bend along y, ending at y = 60.
  QRVEdge* line = nullptr;
  for (QRVEdge* edge : EdgesOf(*sheet.bottom))
    if (bendFace->GetAllCells(1).Contains(edge) &&
        std::abs(std::abs(edge->GetPointAt(QRVEdge::End).GetY() - edge->GetPointAt(QRVEdge::Start).GetY()) -
                 60) < 1e-6)
      line = edge;
  ASSERT_TRUE(line);
  QRVVertex* atSixty = line->GetPointAt(QRVEdge::End).GetY() > 30 ? line->GetVertex(QRVEdge::End)
                                                                  : line->GetVertex(QRVEdge::Start);
  const struct {
    QRVFace* other;
    bool continued;
  } cases[] = {{beyond, true}, {behind, false}, {aside, false}, {wallFace, false}};
  for (const auto& each : cases) {
    QRVISpecObject_var extremity;
    QRVListPtrQRVCell faces;
    faces.Append(each.other);
    EXPECT_EQ(Own().GetExtremity(atSixty, line, bendFace, faces, {0, 1, 0}, extremity, nullptr), S_OK);
    EXPECT_EQ(!extremity, each.continued)
        << each.other->GetOwnPoint().GetX() << " " << each.other->GetOwnPoint().GetY();
  }

  QRVISpecObject_var none;
  QRVListPtrQRVCell faces;
  faces.Append(beyond);
  ASSERT_EQ(Own().GetExtremity(atSixty, line, bendFace, faces, {0, 1, 0}, none, nullptr), S_OK);
  QRVSmVertexLyingOnInsideEdge vertex;
  vertex.SetRelimitMode(Vertex::RelimitLinear);
  Own().SetBoundFeatureVertexComputeMode(none, 0.4, neighbour, &vertex);
  Own().SetFeatureVertexComputeMode(none, bendFace, 0.4, neighbour, neighbour, &vertex);
  EXPECT_EQ(vertex.GetMode(), Vertex::Mini);
  EXPECT_EQ(vertex.GetRelimitMode(), Vertex::RelimitLinear);
}

// With the two walls of the bend as support bodies, the bend axis is the cross product of their normals
// where they meet the bend: here +y, where the default normals would give +x.
TEST_F(BendingFeature, TheSupportWallsGiveTheBendAxis) {
  const QRVISpecObject_var start = Extremity(Kind::Linear), end = Extremity(Kind::Closed);
  SetEnds(feature, start, end);
  const auto skinOf = [&](QRVFace* face) {
    QRVListPtrQRVCell faces;
    faces.Append(face);
    QRVBody* skin = nullptr;
    EXPECT_EQ(QRVSmBody(sheet.bottom, nullptr).GetMinimalSkin(faces, skin), S_OK);
    return skin;
  };
  QRVBody* first = skinOf(wallFace);
  QRVBody* second = skinOf(sheet.bottomFaces[2]);
  ASSERT_TRUE(first && second);
  QRVMathVector normalA, normalB;
  ASSERT_EQ(Own().GetSupportsNormal(bendFace, first, second, normalA, normalB), S_OK);
  EXPECT_NEAR(normalA.GetZ(), 1, 1e-9) << "the first wall's normal into the material";
  EXPECT_NEAR(normalB.GetX(), 1, 1e-9) << "the second wall's, across the bend";

  // The tangent line between the first wall and the bend, from y = 0 to y = 60.
  QRVEdge* line = nullptr;
  for (QRVCell* cell : QRVCell::GetCommonCells(wallFace, bendFace, 1)) line = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(line);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = line->GetVertex(side);
    const bool towardsAxis = vertex->GetMathPoint().GetY() < 30;
    QRVISpecObject_var extremity;
    EXPECT_EQ(Own().GetExtremity(vertex, line, bendFace, first, second, {}, extremity, nullptr), S_OK);
    EXPECT_EQ(extremity, towardsAxis ? end : start) << vertex->GetMathPoint().GetY();
    EXPECT_EQ(Own().GetExtremity(vertex, line, bendFace, nullptr, nullptr, {}, extremity, nullptr), S_OK);
    EXPECT_EQ(extremity, start) << "the default normals' axis is square to the line";
  }
  QRVISpecObject_var extremity;
  EXPECT_EQ(Own().GetExtremity(line->GetVertex(QRVEdge::Start), line, bendFace, first,
                               MakeQualifiedPlate(*factory, 10, 10), {}, extremity, nullptr),
            E_FAIL)
      << "a support body with no face beside the bend";
  EXPECT_FALSE(extremity);
}

// The support cells of a vertex are those of the other side: the face beyond the support edge it lies on,
// the first of those around the support vertex, the other shape's face and edge.
TEST_F(BendingFeature, TheSupportCellsOfAVertexAreOnTheOtherSide) {
  QRVBody* grid = Grid(*factory, 2, 2, 10);
  QRVFace* lowerLeft = FaceAt(*grid, {5, 5, 0});
  QRVFace* lowerRight = FaceAt(*grid, {15, 5, 0});
  QRVFace* upperLeft = FaceAt(*grid, {5, 15, 0});
  QRVEdge* middle = EdgeBetween(*grid, {10, 0, 0}, {10, 10, 0});
  QRVEdge* across = EdgeBetween(*grid, {0, 10, 0}, {10, 10, 0});
  QRVEdge* cut = EdgesOf(*Polyline(*factory, {{5, 5, 0}, {10, 5, 0}}))[0];
  QRVVertex* end = cut->GetVertex(QRVEdge::End);
  const QRVMathDirection along(1, 0, 0);

  QRVSmVertexLyingOnInsideFace onFace(end, cut, along, lowerLeft);
  QRVSmVertexLyingOnInsideEdge onEdge(end, cut, along, lowerLeft, middle, lowerRight);
  QRVSmVertexLyingOnInsideVertex onVertex;
  onVertex.SetSupport(lowerLeft);
  onVertex.SetBoundingFaces([&] {
    QRVListPtrQRVCell faces;
    faces.Append(upperLeft);
    faces.Append(lowerRight);
    return faces;
  }());
  onVertex.SetSupportEdges([&] {
    QRVListPtrQRVCell edges;
    edges.Append(across);
    edges.Append(middle);
    return edges;
  }());
  QRVSmVertexLyingOnInsideVertex bareVertex;
  bareVertex.SetSupport(lowerLeft);
  QRVSmVertexInterShape between(end, cut, lowerLeft, middle, lowerRight, along, 1);
  const struct {
    const Vertex* vertex;
    QRVFace* face;
    QRVEdge* edge;
  } cases[] = {{&onFace, nullptr, nullptr},
               {&onEdge, lowerRight, middle},
               {&onVertex, upperLeft, across},
               {&bareVertex, nullptr, nullptr},
               {&between, lowerRight, middle}};
  for (const auto& each : cases) {
    QRVFace* face = wallFace;
    QRVEdge* edge = cut;
    EXPECT_EQ(QRVSmBendingFeatureImpl::GetSupportCells(each.vertex, face, edge), S_OK);
    EXPECT_EQ(face, each.face);
    EXPECT_EQ(edge, each.edge);
  }
  QRVFace* face = nullptr;
  QRVEdge* edge = nullptr;
  EXPECT_EQ(QRVSmBendingFeatureImpl::GetSupportCells(nullptr, face, edge), E_FAIL);
}

// --- The modes of a vertex

struct BoundCase {
  int kind;  // 0: no extremity at all
  bool propagate;
  bool betweenShapes;
  Vertex::ComputeMode mode;
};

TEST_F(BendingFeature, TheBoundExtremitySetsTheComputeMode) {
  SetKFactor(neighbour, 0.3);
  const BoundCase cases[] = {
      {0, false, false, Vertex::Mini},
      {Kind::Minimum, false, false, Vertex::Mini},
      {Kind::Minimum, true, false, Vertex::FlatJoint2},
      {Kind::SquareRelief, false, false, Vertex::MiniSquareRelief},
      {Kind::RoundRelief, false, true, Vertex::MiniRoundRelief},
      {Kind::Linear, false, false, Vertex::Linear},
      {Kind::Tangent, false, false, Vertex::Tangent},
      {6, false, false, Vertex::Default},
      {Kind::Closed, false, false, Vertex::Closed},
      {Kind::FlatJoint, false, false, Vertex::FlatJoint},
  };
  for (const BoundCase& each : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << each.kind << (each.betweenShapes ? " between shapes" : ""));
    QRVSheetMetal::SetActive("QRVZLPPropagateMinExtremity", each.propagate);
    const QRVISpecObject_var extremity = each.kind ? Extremity(each.kind, 3, 4) : nullptr;
    std::unique_ptr<Vertex> vertex;
    if (each.betweenShapes)
      vertex = std::make_unique<QRVSmVertexInterShape>();
    else
      vertex = std::make_unique<QRVSmVertexLyingOnInsideEdge>();
    EXPECT_EQ(Own().SetBoundFeatureVertexComputeMode(extremity, 0.45, neighbour, vertex.get()), S_OK);
    EXPECT_EQ(vertex->GetMode(), each.mode);
    EXPECT_EQ(vertex->GetRelimitMode(), Vertex::NoRelimit);
    const bool relief = each.kind == Kind::SquareRelief || each.kind == Kind::RoundRelief;
    if (auto* between = dynamic_cast<QRVSmVertexInterShape*>(vertex.get())) {
      EXPECT_EQ(between->GetInterRadialLength(), relief ? 3 : 0);
      EXPECT_EQ(between->GetInterAxialLength(), relief ? 4 : 0);
      EXPECT_EQ(vertex->GetAxialLength(), 0) << "the own side's lengths stay";
    } else {
      EXPECT_EQ(vertex->GetRadialLength(), relief ? 3 : 0);
      EXPECT_EQ(vertex->GetAxialLength(), relief ? 4 : 0);
    }
    const bool flat = each.kind == Kind::FlatJoint;
    EXPECT_EQ(vertex->GetKFactorSuppport(), flat ? 0.45 : 0);
    EXPECT_EQ(vertex->GetKFactorInter(), flat ? 0.3 : 0) << "the bound feature's own K factor";
  }
}

struct OwnCase {
  int kind;
  bool betweenShapes;
  bool boundBending;
  bool onBend;
  Vertex::RelimitMode relimit;
  Vertex::ComputeMode mode;
};

TEST_F(BendingFeature, ThisFeaturesExtremitySetsTheRelimitMode) {
  SetKFactor(neighbour, 0.3);
  const OwnCase cases[] = {
      // Minimum and relief ends relimit only between two shapes.
      {Kind::Minimum, false, true, true, Vertex::NoRelimit, Vertex::Default},
      {Kind::Minimum, true, true, true, Vertex::RelimitMini, Vertex::Default},
      {Kind::SquareRelief, false, true, true, Vertex::NoRelimit, Vertex::Default},
      {Kind::SquareRelief, true, true, true, Vertex::RelimitMiniSquareRelief, Vertex::Default},
      {Kind::RoundRelief, true, true, true, Vertex::RelimitMiniRoundRelief, Vertex::Default},
      {Kind::Linear, false, false, false, Vertex::RelimitLinear, Vertex::Default},
      // A tangent end needs a bending feature on the bound side.
      {Kind::Tangent, false, true, true, Vertex::RelimitTangent, Vertex::Default},
      {Kind::Tangent, false, false, true, Vertex::NoRelimit, Vertex::Default},
      // A closed end against a feature without extremities closes both sides.
      {Kind::Closed, false, true, true, Vertex::RelimitClosed, Vertex::Default},
      {Kind::Closed, false, false, false, Vertex::RelimitClosed, Vertex::Closed},
      // A flat joint is made across a bend face only.
      {Kind::FlatJoint, false, true, true, Vertex::RelimitFlatJoint, Vertex::FlatJoint},
      {Kind::FlatJoint, false, true, false, Vertex::NoRelimit, Vertex::Default},
      {6, false, true, true, Vertex::NoRelimit, Vertex::Default},
  };
  for (const OwnCase& each : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << each.kind << (each.betweenShapes ? " between shapes" : "")
                                    << (each.boundBending ? "" : " against a plain feature")
                                    << (each.onBend ? " on a bend" : " on a wall"));
    std::unique_ptr<Vertex> vertex;
    if (each.betweenShapes)
      vertex = std::make_unique<QRVSmVertexInterShape>();
    else
      vertex = std::make_unique<QRVSmVertexLyingOnInsideEdge>();
    const QRVISpecObject_var bound = each.boundBending ? neighbour : plain;
    EXPECT_EQ(Own().SetFeatureVertexComputeMode(Extremity(each.kind, 3, 4), each.onBend ? bendFace : wallFace,
                                                0.45, bound, bound, vertex.get()),
              S_OK);
    EXPECT_EQ(vertex->GetRelimitMode(), each.relimit);
    EXPECT_EQ(vertex->GetMode(), each.mode);
    const bool relief =
        each.betweenShapes && (each.kind == Kind::SquareRelief || each.kind == Kind::RoundRelief);
    EXPECT_EQ(vertex->GetRadialLength(), relief ? 3 : 0);
    EXPECT_EQ(vertex->GetAxialLength(), relief ? 4 : 0);
    const bool flat = each.relimit == Vertex::RelimitFlatJoint;
    EXPECT_EQ(vertex->GetKFactorSuppport(), flat ? 0.45 : 0);
    EXPECT_EQ(vertex->GetKFactorInter(), flat ? 0.3 : 0);
  }

  QRVSheetMetal::SetActive("QRVZLPPropagateMinExtremity", true);
  QRVSmVertexInterShape between;
  Own().SetFeatureVertexComputeMode(Extremity(Kind::Minimum), bendFace, 0.45, neighbour, neighbour, &between);
  EXPECT_EQ(between.GetRelimitMode(), Vertex::RelimitMiniPropagated);
}

// Up to level 92 a feature does not cut where its shapes cross, and a flat joint relimits its own side
// only.
TEST_F(BendingFeature, FeaturesAboveLevel92CutBorders) {
  for (const short level : {92, 93}) {
    StoreAtLevel(feature, level);
    EXPECT_EQ(Own().IsCuttingBorder(), level > 92) << level;
    QRVSmVertexLyingOnInsideEdge vertex;
    Own().SetFeatureVertexComputeMode(Extremity(Kind::FlatJoint), bendFace, 0.45, neighbour, neighbour,
                                      &vertex);
    EXPECT_EQ(vertex.GetRelimitMode(), Vertex::RelimitFlatJoint);
    EXPECT_EQ(vertex.GetMode(), level > 92 ? Vertex::FlatJoint : Vertex::Default) << level;
    // Against a bending feature whose bend ends there in another way, the joint is refused above level
    // 92 (no compute mode is left); up to it the bound side's mode stays and this side alone is relimited.
    for (const Vertex::ComputeMode bound : {Vertex::Mini, Vertex::MiniSquareRelief, Vertex::Closed}) {
      QRVSmVertexLyingOnInsideEdge against;
      against.SetMode(bound);
      Own().SetFeatureVertexComputeMode(Extremity(Kind::FlatJoint), bendFace, 0.45, neighbour, neighbour,
                                        &against);
      EXPECT_EQ(against.GetRelimitMode(), Vertex::RelimitFlatJoint);
      const Vertex::ComputeMode expected =
          level <= 92 ? bound : (bound == Vertex::Closed ? Vertex::FlatJoint : Vertex::Default);
      EXPECT_EQ(against.GetMode(), expected) << level << " against " << bound;
    }
  }
}

// Both sides of a vertex on the support edge between two faces of this feature's own wall: the bound
// side is this feature, with the extremity that the support edge's direction chooses, and this side takes
// the extremity that the cut's direction from the vertex chooses.
TEST_F(BendingFeature, BothSidesOfAVertexOnItsOwnWall) {
  SetEnds(feature, Extremity(Kind::Linear), Extremity(Kind::Closed));
  QRVBody* grid = Grid(*factory, 2, 1, 10);
  QRVFace* left = FaceAt(*grid, {5, 5, 0});
  QRVFace* right = FaceAt(*grid, {15, 5, 0});
  QRVEdge* middle = EdgeBetween(*grid, {10, 0, 0}, {10, 10, 0});
  // The support edge runs along y, square to the bend axis +x: the bound side takes the start extremity.
  const struct {
    QRVMathPoint from;
    QRVFace* support;
    QRVFace* bounding;
    Vertex::RelimitMode relimit;
  } cases[] = {{{5, 5, 0}, left, right, Vertex::RelimitLinear},
               {{15, 5, 0}, right, left, Vertex::RelimitClosed}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.from.GetX());
    QRVEdge* cut = EdgesOf(*Polyline(*factory, {each.from, {10, 5, 0}}))[0];
    QRVSmVertexLyingOnInsideEdge vertex(cut->GetVertex(QRVEdge::End), cut, QRVMathDirection(0, 1, 0),
                                        each.support, middle, each.bounding);
    QRVListPtrQRVCell impacted;
    EXPECT_EQ(Own().SetVertexComputeMode(nullptr, feature, grid, nullptr, nullptr, {}, {}, plain, nullptr,
                                         &vertex, impacted),
              S_OK);
    EXPECT_EQ(vertex.GetMode(), Vertex::Linear);
    EXPECT_EQ(vertex.GetRelimitMode(), each.relimit);
  }

  // A vertex inside a face keeps its modes; one on an edge without a bounding face fails.
  QRVEdge* cut = EdgesOf(*Polyline(*factory, {{5, 5, 0}, {10, 5, 0}}))[0];
  QRVSmVertexLyingOnInsideFace inside(cut->GetVertex(QRVEdge::Start), cut, QRVMathDirection(1, 0, 0), left);
  inside.SetRelimitMode(Vertex::RelimitTangent);
  QRVListPtrQRVCell impacted;
  Own().lookups = 0;
  EXPECT_EQ(Own().SetVertexComputeMode(nullptr, feature, grid, nullptr, nullptr, {}, {}, plain, nullptr,
                                       &inside, impacted),
            S_OK);
  EXPECT_EQ(inside.GetRelimitMode(), Vertex::RelimitTangent);
  EXPECT_EQ(Own().lookups, 0);
  QRVSmVertexLyingOnInsideEdge bare(cut->GetVertex(QRVEdge::End), cut, QRVMathDirection(1, 0, 0), left,
                                    middle, nullptr);
  EXPECT_EQ(Own().SetVertexComputeMode(nullptr, feature, grid, nullptr, nullptr, {}, {}, plain, nullptr,
                                       &bare, impacted),
            E_FAIL);
}

// --- The cut of the support

class BendingFeatureCut : public BendingFeature {
 protected:
  struct Outcome {
    HRESULT code = E_UNEXPECTED;
    QRVBody* cut = nullptr;
    QRVListPtrQRVCell edges;
    QRVRawCollint sides;
  };
  // The cutting edges through the points, laid on the support.
  QRVListPtrQRVCell Cut(QRVBody* support, const std::vector<QRVMathPoint>& points) {
    QRVTopData quiet(nullptr, nullptr);
    std::unique_ptr<QRVHybProject> layDown(
        QRVCreateTopPoseSur(factory, &quiet, Polyline(*factory, points), support));
    layDown->Run();
    QRVListPtrQRVCell edges;
    for (QRVEdge* edge : EdgesOf(*layDown->GetResult())) edges.Append(edge);
    return edges;
  }
  Outcome Resolve(QRVBody* support, const QRVListPtrQRVCell& cutting, bool report = true) {
    Outcome outcome;
    QRVTopData topData(nullptr, nullptr);
    QRVRawCollint sides;
    for (int i = 1; i <= cutting.Size(); ++i) sides.Append(1);
    outcome.code =
        Own().ResolveIntersections(factory, topData, report, support, nullptr, nullptr, support, cutting,
                                   sides, plain, nullptr, outcome.cut, outcome.edges, outcome.sides);
    return outcome;
  }
};

// A closed profile inside a face has no end inside the support.
TEST_F(BendingFeatureCut, NothingToCutGivesNoBody) {
  QRVBody* grid = Grid(*factory, 1, 1, 10);
  const Outcome outcome = Resolve(grid, Cut(grid, {{2, 2, 0}, {8, 2, 0}, {5, 8, 0}, {2, 2, 0}}));
  EXPECT_EQ(outcome.code, S_OK);
  EXPECT_FALSE(outcome.cut);
  EXPECT_TRUE(outcome.edges.IsEmpty());
  EXPECT_TRUE(outcome.sides.IsEmpty());
  EXPECT_EQ(Own().lookups, 0);
}

// A cut ending at a vertex that touches a side face is a second choice: a feature at level 92 drops it,
// one at 93 gives it its modes from the extremities on both sides.
TEST_F(BendingFeatureCut, SecondChoicesAreCutAboveLevel92) {
  SetEnds(feature, Extremity(Kind::Closed), Extremity(Kind::Closed));
  for (const short level : {92, 93}) {
    SCOPED_TRACE(level);
    StoreAtLevel(feature, level);
    QRVBody* grid = Grid(*factory, 2, 2, 10);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(FaceAt(*grid, {15, 15, 0}), QRVSmNoFaceType), S_OK);
    Own().lookups = 0;
    const Outcome outcome = Resolve(grid, Cut(grid, {{5, 5, 0}, {10, 10, 0}}));
    // The end inside the lower left face keeps its modes and asks no extremity.
    EXPECT_EQ(Own().lookups, level > 92 ? 2 : 0) << "the bound side's and this side's extremities";
    if (outcome.cut) factory->Remove(outcome.cut);
  }
}

// A cut that cannot be made gives its failure, not the answer of a support with nothing to cut: here the
// sheet handed over is a skin, not a solid.
TEST_F(BendingFeatureCut, AFailedCutGivesItsCode) {
  QRVBody* grid = Grid(*factory, 2, 2, 10);
  const Outcome outcome = Resolve(grid, Cut(grid, {{5, 5, 0}, {10, 10, 0}}));
  ASSERT_TRUE(FAILED(outcome.code));
  const QRVError_var error = QRVError::QRVGetLastError(outcome.code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInternalError_ERR_0004")
      << error->GetNLSMessage().ConvertToChar();
  EXPECT_FALSE(outcome.cut);
  EXPECT_TRUE(outcome.edges.IsEmpty());
}

// A face of the merged sheet belongs to the feature that made it, here the wall, which has no extremities:
// the bound side asks no extremity, and this feature's closed end closes both sides.
TEST(BendingFeatureOnAPart, AFaceOfTheSheetIsBoundByTheFeatureThatMadeIt) {
  SheetPart plate = Plate({100, 60, 2});
  plate.Update();
  QRVTestPart& host = plate.Host();
  const QRVISpecObject_var bending = host.AddSheet("Bending", BendingType, false);
  const QRVISpecObject_var closed =
      QRVICatalogManager_var(host.Container())
          ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
          ->FindStartUp("QRVISpecObject", ExtremityType, ExtremityType, host.Container())
          ->Instanciate("Closed", host.Container());
  QRVISmBendExtremity_var(closed.Get())->SetType(Kind::Closed);
  const QRVISpecAttrAccess_var attributes = Attributes(bending.Get());
  attributes->SetSpecObject(attributes->GetAttrKey(StartKey), closed.Get());
  auto& own = dynamic_cast<TestBendingFeature&>(*QRVISmBendingFeature_var(bending.Get()).Get());

  QRVBody* sheet = plate.Folded();
  QRVFace* top = plate.FaceAt(QRVFoldedView, {50, 30, 2});
  QRVEdge* border = EdgeBetween(*sheet, {0, 0, 2}, {100, 0, 2});
  ASSERT_TRUE(top && border);
  QRVEdge* cut = EdgesOf(*Polyline(*host.Factory(), {{50, -10, 2}, {50, 0, 2}}))[0];
  QRVSmVertexLyingOnInsideEdge vertex(cut->GetVertex(QRVEdge::End), cut, QRVMathDirection(0, 1, 0), top,
                                      border, top);
  QRVListPtrQRVCell impacted;
  EXPECT_EQ(own.SetVertexComputeMode(nullptr, bending, sheet, nullptr, nullptr, {}, {}, plate.Wall(), nullptr,
                                     &vertex, impacted),
            S_OK);
  EXPECT_EQ(own.lookups, 1) << "this side's extremity only";
  EXPECT_EQ(vertex.GetMode(), Vertex::Closed);
  EXPECT_EQ(vertex.GetRelimitMode(), Vertex::RelimitClosed);
  EXPECT_TRUE(impacted.IsEmpty());
}

// The bending faces of a feature come bottom faces first, top faces second.
TEST(BendingFeatureOnAPart, BendingFacesComeBottomFirst) {
  SheetPart plate = Plate({100, 60, 2});
  plate.Update();
  const QRVISpecObject_var bending = plate.Host().AddSheet("Bending", BendingType, false);
  QRVListPtrQRVCell bottoms, tops;
  EXPECT_EQ(QRVISmBendingFeature_var(bending.Get())
                ->GetFeatureBendingFaces(plate.Wall(), plate.Wall(), bottoms, tops),
            S_OK);
  ASSERT_EQ(bottoms.Size(), 1);
  ASSERT_EQ(tops.Size(), 1);
  EXPECT_EQ(bottoms[1], plate.FaceAt(QRVFoldedView, {50, 30, 0}));
  EXPECT_EQ(tops[1], plate.FaceAt(QRVFoldedView, {50, 30, 2}));
}

// --- Warnings

TEST(BendingFeatureWarnings, AWarningNamesTheFeatureAndTheOneThatMadeTheCell) {
  SheetPart plate = Plate({100, 60, 2});
  plate.Update();
  const QRVISpecObject_var bending = plate.Host().AddSheet("Bending", BendingType, false);
  QRVFace* wallFace = plate.FaceAt(QRVFoldedView, {50, 30, 0});
  ASSERT_TRUE(wallFace);

  QRVISpecObject_var maker;
  EXPECT_EQ(QRVSmBendingFeatureImpl::GetCellFeature(wallFace, nullptr, plate.Wall(), maker), S_OK);
  EXPECT_EQ(maker, plate.Wall());

  QRVBody* elsewhere = MakeQualifiedPlate(*plate.Host().Factory(), 10, 10);
  QRVListPtrQRVSmErrorData warnings;
  QRVSmErrorDataCell closed("QRVBendoraInputError_ERR_0425", "QRVBendoraInputError", wallFace);
  QRVSmErrorDataCell unknown("QRVBendoraInputError_ERR_0426", "QRVBendoraInputError",
                             elsewhere->GetAllCells(2)[1]);
  QRVSmErrorData plainWarning("QRVBendoraInputError_ERR_0426", "QRVBendoraInputError");
  warnings.Append(&closed);
  warnings.Append(&unknown);
  warnings.Append(&plainWarning);
  dynamic_cast<TestBendingFeature&>(*QRVISmBendingFeature_var(bending.Get()).Get())
      .ReportWarnings(warnings, plate.Wall(), nullptr);

  const QRVIMfSynchroFailureReport_var reports(plate.Host().Container());
  ASSERT_TRUE(reports);
  ASSERT_EQ(reports->GetFailureCount(), 1) << "only the warning about a cell of a candidate's feature";
  EXPECT_EQ(reports->GetFailureFeature(1), bending);
  const std::string text = reports->GetFailureText(1).ConvertToChar();
  EXPECT_EQ(text.rfind("QRVBendoraInputError_ERR_0425", 0), 0u) << text;
  EXPECT_NE(text.find(QRVIAlias_var(bending.Get())->GetAlias().ConvertToChar()), std::string::npos) << text;
  EXPECT_NE(text.find(QRVIAlias_var(plate.Wall().Get())->GetAlias().ConvertToChar()), std::string::npos)
      << text;
}

}  // namespace
