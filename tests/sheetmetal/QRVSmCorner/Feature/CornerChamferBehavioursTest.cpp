// Rounded corners and corner chamfers as mechanical features: only their edges may be replaced, one
// edge at a time, and their edges travel with a copy and follow a paste. On the L plate of t 2, R 4,
// with convex corners at (0, 0), (100, 0), (100, 50), (50, 100) and (0, 100).
#include <numbers>

#include "CornerChamferFixture.h"
#include "QRVBehaviours.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVZLPReplace.h"

namespace {

// The one cell of each edge selection, in order.
std::vector<QRVCell*> CellsOfEach(const QRVListValQRVISpecObject_var& edges) {
  std::vector<QRVCell*> cells;
  for (const QRVISpecObject_var& edge : edges) {
    const QRVListPtrQRVCell designated = CellsOf(edge);
    cells.push_back(designated.Size() == 1 ? designated[1] : nullptr);
  }
  return cells;
}

class CornerChamferBehaviours : public testing::Test {
 protected:
  SheetPart part = LPlate();
  QRVISpecObject_var plate;
  QRVISpecObject_var feature;
  QRVISmCorner_var corner;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    plate = QRVStorage(part.Last(), QRVFoldedView, "result");
    feature = CreateCornerChamfer<QRVSmCornerFactory>(part);
    corner = QRVISmCorner_var(feature.Get());
    ASSERT_TRUE(corner);
  }

  // The plate's cell of the thickness edge at the corner, picked as a user picks it.
  QRVCell* CellAt(double x, double y) const {
    const QRVListPtrQRVCell cells = CellsOf(part.EdgeAt(Corner(x, y)));
    return cells.Size() == 1 ? cells[1] : nullptr;
  }
  QRVIBRepAccess_var Pick(double x, double y) const { return QRVBRepDecode(CellAt(x, y), plate.Get()); }

  QRVListValQRVISpecObject_var Edges() const {
    QRVListValQRVISpecObject_var edges;
    corner->GetEdges(edges);
    return edges;
  }
  HRESULT Replace(const char* role, const QRVBaseUnknown_var& replacement, const QRVISpecObject_var& old) {
    QRVBaseUnknown_var element = replacement;
    return QRVIReplace_var(feature.Get())->Replace(role, element, QRVBaseUnknown_var(old.Get()));
  }
};

}  // namespace

TEST_F(CornerChamferBehaviours, ReplacingOneEdgeKeepsTheOthersAndAppendsTheNewOne) {
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 100.0}})
    corner->AddEdge(part.EdgeAt(Corner(x, y)));
  QRVListValQRVISpecObject_var edges = Edges();
  ASSERT_EQ(edges.Size(), 4);

  EXPECT_EQ(Replace(CornerChamferKeys::Edges, QRVBaseUnknown_var(Pick(50, 100).Get()), edges[2]), S_OK);
  EXPECT_EQ(CellsOfEach(Edges()),
            (std::vector<QRVCell*>{CellAt(0, 0), CellAt(100, 50), CellAt(0, 100), CellAt(50, 100)}));
  EXPECT_FALSE(IsChildOf(feature, edges[2])) << "the old edge leaves the feature";

  // Without an old element the new one is only added; an edge already held is not added twice.
  EXPECT_EQ(Replace(CornerChamferKeys::Edges, QRVBaseUnknown_var(Pick(100, 0).Get()), {}), S_OK);
  ASSERT_EQ(Edges().Size(), 5);
  EXPECT_EQ(CellsOfEach(Edges())[4], CellAt(100, 0));
  const QRVISpecObject_var held = Edges()[1];
  EXPECT_EQ(Replace(CornerChamferKeys::Edges, QRVBaseUnknown_var(held.Get()), {}), S_OK);
  EXPECT_EQ(Edges().Size(), 5);

  EXPECT_EQ(Replace(CornerChamferKeys::Edges, {}, held), E_INVALIDARG);
  EXPECT_EQ(Edges().Size(), 5) << "nothing changes without a new element";
}

TEST_F(CornerChamferBehaviours, AChamfersEdgeIsReplacedTheSameWay) {
  const QRVISpecObject_var chamferFeature = CreateCornerChamfer<QRVSmChamferFactory>(part);
  const QRVISmChamfer_var chamfer(chamferFeature.Get());
  chamfer->AddEdge(part.EdgeAt(Corner(0, 0)));
  chamfer->AddEdge(part.EdgeAt(Corner(100, 0)));
  QRVListValQRVISpecObject_var edges;
  chamfer->GetEdges(edges);
  QRVBaseUnknown_var picked(Pick(100, 50).Get());
  EXPECT_EQ(QRVIReplace_var(chamferFeature.Get())
                ->Replace(CornerChamferKeys::Edges, picked, QRVBaseUnknown_var(edges[1].Get())),
            S_OK);
  chamfer->GetEdges(edges);
  EXPECT_EQ(CellsOfEach(edges), (std::vector<QRVCell*>{CellAt(100, 0), CellAt(100, 50)}));
}

TEST_F(CornerChamferBehaviours, OnlyTheEdgesAreReplaceableByAPickedEdgeOrAnEdgeSelection) {
  const QRVISpecObject_var chamfer = CreateCornerChamfer<QRVSmChamferFactory>(part);
  for (const QRVISpecObject_var& owner : {feature, chamfer}) {
    SCOPED_TRACE(owner->GetType());
    const QRVIReplacable_var ability(owner.Get());
    ASSERT_TRUE(ability);
    for (const auto& [role, replaceable] : {std::pair{CornerChamferKeys::Edges, 1},
                                            {CornerChamferKeys::CornerRadius, 0},
                                            {CornerChamferKeys::ChamferLength1, 0},
                                            {CornerChamferKeys::ChamferPropagation, 0},
                                            {"cornerchamferedges", 0}}) {
      int answer = -1;
      EXPECT_EQ(ability->IsRoleReplaceable(role, nullptr, answer), S_OK) << role;
      EXPECT_EQ(answer, replaceable) << role;
    }

    const QRVIAttrBehavior_var behaviour(owner.Get());
    ASSERT_TRUE(behaviour);
    for (const auto& [attribute, expected] :
         {std::pair{CornerChamferKeys::Edges, std::vector<std::string>{"QRVIREdgeAccess", "QRVIMfBRep"}},
          {CornerChamferKeys::CornerRadius, std::vector<std::string>{}}}) {
      QRVUnicodeString name(attribute);
      QRVListPtrQRVListPV* behaviours = nullptr;
      EXPECT_EQ(behaviour->GetRequestedBehavior(&name, &behaviours), S_OK) << attribute;
      ASSERT_NE(behaviours, nullptr);
      std::vector<std::string> names;
      for (void* alternative : *behaviours) {
        auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
        EXPECT_EQ(identifiers->Size(), 1);
        for (void* id : *identifiers) names.emplace_back(static_cast<QRVInterfaceId*>(id)->Name());
        delete identifiers;
      }
      delete behaviours;
      EXPECT_EQ(names, expected) << attribute;
    }
    EXPECT_TRUE(QRVIReplaceUI_var(owner.Get()));
    EXPECT_TRUE(QRVIUdfExternalView_var(owner.Get()));
  }
}

// The edges' attribute takes what answers one of its alternatives: a picked edge or an edge selection,
// never a picked face.
TEST_F(CornerChamferBehaviours, APickedFaceAnswersNoneOfTheEdgesAlternatives) {
  QRVUnicodeString name(CornerChamferKeys::Edges);
  QRVListPtrQRVListPV* behaviours = nullptr;
  ASSERT_EQ(QRVIAttrBehavior_var(feature.Get())->GetRequestedBehavior(&name, &behaviours), S_OK);
  ASSERT_NE(behaviours, nullptr);
  std::vector<const QRVInterfaceId*> alternatives;
  for (void* alternative : *behaviours) {
    auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
    for (void* id : *identifiers) alternatives.push_back(static_cast<QRVInterfaceId*>(id));
    delete identifiers;
  }
  delete behaviours;
  const auto accepted = [&](const QRVBaseUnknown_var& element) {
    for (const QRVInterfaceId* id : alternatives) {
      void* answer = nullptr;
      if (SUCCEEDED(element->QueryInterface(*id, &answer)) && answer) {
        // The answer points into the interface, not at the object's root; the object counts one
        // reference however it is reached, so the element gives back the one the query took.
        element->Release();
        return true;
      }
    }
    return false;
  };

  // A face beside the corner's thickness edge, picked on the plate.
  const QRVListPtrQRVCell faces = QRVIMfBRep_var(part.EdgeAt(Corner(0, 0)).Get())->GetFaces(1);
  ASSERT_FALSE(faces.IsEmpty());
  const QRVIBRepAccess_var pickedFace = QRVBRepDecode(faces[1], plate.Get());
  const QRVIBRepAccess_var pickedEdge = Pick(0, 0);
  ASSERT_TRUE(pickedFace && pickedEdge);
  const struct {
    const char* name;
    QRVBaseUnknown_var element;
    bool accepted;
  } cases[] = {{"a picked edge", QRVBaseUnknown_var(pickedEdge.Get()), true},
               {"an edge selection", QRVBaseUnknown_var(part.EdgeAt(Corner(0, 0)).Get()), true},
               {"a picked face", QRVBaseUnknown_var(pickedFace.Get()), false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.element) << c.name;
    EXPECT_EQ(accepted(c.element), c.accepted) << c.name;
  }
}

TEST_F(CornerChamferBehaviours, ACopyTakesItsEdgesAndAPasteOnAPickedEdgeTakesThatEdgeFirst) {
  corner->AddEdge(part.EdgeAt(Corner(0, 0)));
  corner->AddEdge(part.EdgeAt(Corner(100, 0)));
  corner->SetRadius(6);
  const QRVListValQRVISpecObject_var favourites =
      QRVIMechanicalCCP_var(feature.Get())->GiveMeYourFavoriteSpecifications();
  EXPECT_EQ(CellsOfEach(favourites), (std::vector<QRVCell*>{CellAt(0, 0), CellAt(100, 0)}));

  // The shape specification of a paste is the relimited edge of the path; a face makes none.
  QRVCell* face = nullptr;
  for (QRVCell* cell : QRVStoredBody(plate)->GetAllCells(2))
    if (cell->GetOwnPoint().DistanceTo({25, 25, 2}) < 30 && cell->GetOwnPoint().GetZ() > 1.5) face = cell;
  ASSERT_TRUE(face);
  const auto path = [&](QRVBaseUnknown* leaf) {
    return QRVPathElement({QRVBaseUnknown_var(part.Host().Part().Get()),
                           QRVBaseUnknown_var(part.Host().MainBody().Get()), QRVBaseUnknown_var(leaf)});
  };
  const QRVIBRepAccess_var picked = Pick(100, 50);
  const QRVPathElement onEdge = path(picked.Get()), onFace = path(QRVBRepDecode(face, plate.Get()).Get());
  const QRVIPrtShapeCnP_var cutAndPaste(feature.Get());
  ASSERT_TRUE(cutAndPaste);
  const QRVISpecObject_var specification = cutAndPaste->FromQRVPathElementToShapeSpecification(&onEdge);
  ASSERT_EQ(CellsOf(specification).Size(), 1);
  EXPECT_EQ(CellsOf(specification)[1], CellAt(100, 50));
  EXPECT_FALSE(cutAndPaste->FromQRVPathElementToShapeSpecification(&onFace)) << "a face is no edge";
  EXPECT_FALSE(cutAndPaste->FromQRVPathElementToShapeSpecification(nullptr));

  // Pasted on the picked edge, the copy holds it in place of its first edge and keeps the second one.
  const QRVICutAndPastable_var own(part.Host().Container());
  QRVListValQRVBaseUnknown_var objects;
  objects.Append(QRVBaseUnknown_var(feature.Get()));
  const QRVListValQRVBaseUnknown_var pasted = own->Paste(objects, picked.Get());
  ASSERT_EQ(pasted.Size(), 1);
  const QRVISmCorner_var copy(pasted[1].Get());
  ASSERT_TRUE(copy);
  EXPECT_FALSE(QRVISpecObject_var(copy.Get()) == feature);
  QRVListValQRVISpecObject_var copied;
  copy->GetEdges(copied);
  EXPECT_EQ(CellsOfEach(copied), (std::vector<QRVCell*>{CellAt(100, 50), CellAt(100, 0)}));
  for (const QRVISpecObject_var& edge : copied) EXPECT_EQ(Edges().Locate(edge), 0) << "the copy's own edges";
  double radius = 0;
  copy->GetRadius(radius);
  EXPECT_DOUBLE_EQ(radius, 6);
  EXPECT_EQ(CellsOfEach(Edges()), (std::vector<QRVCell*>{CellAt(0, 0), CellAt(100, 0)})) << "the original";
}

// A rounded corner of R 10 made on this plate's corner and pasted on a free corner of the bracket's leg
// (plate 100 x 50 with a flange of leg 30 on x = 100: 13785.398 folded, 13754.144 flat) rounds that
// corner in both views, each losing R^2 (1 - pi / 4) t = 42.920.
TEST_F(CornerChamferBehaviours, ARoundedCornerPastedOnTheLegOfABracketRoundsItThere) {
  corner->AddEdge(part.EdgeAt(Corner(0, 0)));
  ASSERT_EQ(part.Update(), "");

  SheetPart bracket = MakeBracket();
  ASSERT_FALSE(HasFailure()) << "the bracket";
  const QRVISpecObject_var leg = QRVStorage(bracket.Last(), QRVFoldedView, "result");
  QRVCell* legCorner =
      CellsOf(bracket.EdgeAt({105, 0, 36})).Size() == 1 ? CellsOf(bracket.EdgeAt({105, 0, 36}))[1] : nullptr;
  ASSERT_TRUE(legCorner);
  ASSERT_NEAR(dynamic_cast<QRVEdge*>(legCorner)->GetLength(), 2, 1e-9)
      << "the thickness edge at the leg's top";

  QRVListValQRVBaseUnknown_var objects;
  objects.Append(QRVBaseUnknown_var(feature.Get()));
  const QRVIBRepAccess_var picked = QRVBRepDecode(legCorner, leg.Get());
  const QRVListValQRVBaseUnknown_var pasted =
      QRVICutAndPastable_var(bracket.Host().Container())->Paste(objects, picked.Get());
  ASSERT_EQ(pasted.Size(), 1);
  ASSERT_EQ(bracket.Update(), "");
  const double lost = 100 * (1 - std::numbers::pi / 4) * 2;
  EXPECT_VOLUME(bracket.Folded(), 13785.398163 - lost);
  EXPECT_VOLUME(bracket.Flat(), 13754.144 - lost);
  ExpectSoundSheet(bracket);
}
