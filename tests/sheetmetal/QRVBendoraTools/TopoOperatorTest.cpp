// The light operator bases and the duplication of faces with what the library keeps on them.
#include <gtest/gtest.h>

#include "QRVISpecObject.h"
#include "QRVMapFactory.h"
#include "QRVMapObject.h"
#include "QRVSmExtractTools.h"
#include "QRVSmInverseDomainFaces.h"
#include "QRVSmInverseFaces.h"
#include "QRVSmRootDuplicateFaces.h"
#include "QRVSmTopOpe.h"
#include "QRVZLPManageUnfoldData.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Duplicates the faces it is given, as the library's subclasses do with the faces they select.
class GivenFaces : public QRVSmRootDuplicateFaces {
 public:
  // The base constructor takes only the factory and the top data, so the body to copy from is set
  // in the constructor body.
  GivenFaces(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body, QRVListPtrQRVFace faces)
      : QRVSmRootDuplicateFaces(factory, topData), _faces(std::move(faces)) {
    _body = body;
  }
  // Answers S_OK even for an empty list; it is the run that then fails.
  HRESULT GetFacesToDuplicate(QRVListPtrQRVFace& faces) override {
    faces = _faces;
    return S_OK;
  }
  using QRVSmRootDuplicateFaces::GetDomainFacesToDuplicate;

 private:
  QRVListPtrQRVFace _faces;
};

class TopoOperator : public SheetTest {
 protected:
  // The journal and the top data are both built from the configuration, and the top data points to
  // the journal, so this order must be kept.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  // A 100 x 50 plate 2 thick whose bottom and top faces are typed and linked.
  struct TypedPlate {
    QRVBody* body;
    QRVFace* bottom;
    QRVFace* top;
    QRVFace* side;
  };
  // Picks the faces by points on them; the side face is the one at x = 0 and stays without a type.
  TypedPlate MakeTypedPlate() {
    QRVBody* plate = Plate(100, 50, 2);
    TypedPlate made{plate, FaceAt(*plate, {50, 25, 0}), FaceAt(*plate, {50, 25, 2}),
                    FaceAt(*plate, {0, 25, 1})};
    // One call sets both types and the link. EXPECT is used because ASSERT needs a function
    // returning void.
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(made.bottom, made.top), S_OK);
    return made;
  }
  // The type starts as none, so a failed read is reported and still returns a defined value.
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    EXPECT_EQ(QRVSmExtractTools::GetFaceType(face, type), S_OK);
    return type;
  }
};

TEST_F(TopoOperator, AContextIsReadyOnlyWithAFactoryAndATopData) {
  class Context : public QRVSmTopOpe {
   public:
    using QRVSmTopOpe::IsReadyToWork;
    using QRVSmTopOpe::QRVSmTopOpe;
  };
  Context context(&topData);
  EXPECT_FALSE(context.IsReadyToWork());
  context.SetGeoFactory(factory.Get());
  EXPECT_TRUE(context.IsReadyToWork());

  // A copy starts empty; an assignment shares the factory and the top data.
  Context copied(context);
  // The typed pointer also selects the overload: this one asks for the top data, the journal
  // pointer further down for a journal.
  QRVTopData* held = nullptr;
  EXPECT_FALSE(copied.IsReadyToWork());
  EXPECT_EQ(copied.GetTopContext(held), E_FAIL);
  Context assigned;
  assigned = context;
  EXPECT_TRUE(assigned.IsReadyToWork());
  EXPECT_EQ(assigned.GetTopContext(held), S_OK);
  // The same address proves that the assigned context shares the top data and does not copy it.
  EXPECT_EQ(held, &topData);

  // A default top data of its own, and a journal given to it.
  Context own;
  own.SetGeoFactory(factory.Get());
  // The mirror of the first check: a factory without top data is not enough either.
  EXPECT_FALSE(own.IsReadyToWork());
  // Without an argument the context makes its own top data, with a configuration but no journal.
  own.SetTopContext();
  ASSERT_EQ(own.GetTopContext(held), S_OK);
  EXPECT_NE(held->GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(held->GetJournal(), nullptr);
  // The pointer fetched before is read again on purpose: the journal is put into the existing top
  // data, which is not replaced.
  own.SetTopContext(&journal);
  EXPECT_EQ(held->GetJournal(), &journal);
  EXPECT_TRUE(own.IsReadyToWork());

  QRVKBWJournalList* noJournal = nullptr;
  // Asking for the journal this way is not implemented and says so with its own code, unlike the
  // plain failures above.
  EXPECT_EQ(own.GetTopContext(noJournal), E_NOTIMPL);
  // Without a feature there is no configuration to read, so no top data.
  Context fromNothing{QRVISpecObject_var()};
  EXPECT_EQ(fromNothing.GetTopContext(held), E_FAIL);
}

TEST_F(TopoOperator, TheLightBaseAnswersItsResolutionAndNestsJournals) {
  // Without a factory the resolution is a fixed 0.001; with one it comes from the tolerance of the
  // factory.
  EXPECT_DOUBLE_EQ(QRVSmTopoOperator().GetResolution(), 0.001);
  QRVSmTopoOperator withFactory(factory.Get(), topData);
  EXPECT_DOUBLE_EQ(withFactory.GetResolution(), factory->GetTolerance().GetResolution(0));
  EXPECT_EQ(withFactory.GetConfig(), configuration.Get());

  EXPECT_EQ(withFactory.InsertJournal(nullptr), E_FAIL);
  // Inserting needs a journal to hang the new one on, so an operator without one refuses even a
  // valid list.
  QRVSmTopoOperator withoutJournal(factory.Get(), QRVTopData(configuration.Get(), nullptr));
  QRVKBWJournalList kept(configuration.Get());
  EXPECT_EQ(withoutJournal.InsertJournal(&kept), E_FAIL);

  // The journal keeps this very pointer as its next list, so a local list that ends with the test
  // body would not do here; the test does not delete it.
  auto* nested = new QRVKBWJournalList(configuration.Get());
  ASSERT_EQ(withFactory.InsertJournal(nested), S_OK);
  EXPECT_EQ(journal.Next(), nested);
}

TEST_F(TopoOperator, ABodyDuplicatesWithNewCopiesOfTheGivenCells) {
  const TypedPlate plate = MakeTypedPlate();
  QRVSmTopoOperator op(factory.Get(), topData);
  QRVBody* copy = nullptr;
  QRVListPtrQRVCell images;
  // Only the top face is asked to be new. Its image is listed at the same position as the given
  // cell.
  ASSERT_EQ(op.DuplicateBody(topData, plate.body, {plate.top}, copy, images), S_OK);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_NE(images[1], plate.top);
  EXPECT_TRUE(images[1]->BelongsTo(copy));
  EXPECT_FALSE(plate.top->BelongsTo(copy));
  // A plate has six faces, so the new top replaces the original one in the copy and is not added
  // beside it.
  EXPECT_EQ(copy->GetCellCount(2), 6);

  // The copy and the images are still filled from the call above, so the two checks below show
  // that a failure clears them.
  EXPECT_EQ(QRVSmTopoOperator(nullptr, topData).DuplicateBody(topData, plate.body, {}, copy, images), E_FAIL);
  EXPECT_EQ(copy, nullptr);
  EXPECT_TRUE(images.IsEmpty());
}

TEST_F(TopoOperator, DuplicatedFacesKeepTypesLinksUnfoldDataAndMaps) {
  const TypedPlate plate = MakeTypedPlate();
  // The unfold data goes on the top face only and the map on the bottom face only, so each is
  // followed separately. Both must be in place before the run that carries them over.
  QRVZLPManageUnfoldData::SetUnfoldDataOnCell(plate.top, QRVZLPUnfoldData(0.4, 4));
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(2);
  rigid->Attach(plate.bottom);

  GivenFaces op(factory.Get(), topData, plate.body, {plate.bottom, plate.top, plate.side});
  QRVBody_var copy;
  ASSERT_EQ(op.Run(copy), S_OK);
  ASSERT_TRUE(copy);

  // The copies lie where the originals do, so the same points find them in the new body.
  QRVFace* bottom = FaceAt(*copy, {50, 25, 0});
  QRVFace* top = FaceAt(*copy, {50, 25, 2});
  QRVFace* side = FaceAt(*copy, {0, 25, 1});
  for (QRVFace* face : {bottom, top, side})
    EXPECT_FALSE(face == plate.bottom || face == plate.top || face == plate.side);
  EXPECT_EQ(TypeOf(bottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  EXPECT_EQ(TypeOf(side), QRVSmNoFaceType);

  QRVFace* linked = nullptr;
  ASSERT_EQ(QRVSmExtractTools::GetLinkedFace(bottom, linked), S_OK);
  // The link must lead to the copied top; pointing to the original would tie the new body to the
  // old one.
  EXPECT_EQ(linked, top);

  // The caller owns the returned data, hence the unique_ptr.
  std::unique_ptr<QRVZLPUnfoldData> data(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(top));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*data, QRVZLPUnfoldData(0.4, 4));

  QRVListPtrQRVIMapTransformation onCopy;
  maps->GetMapObjects(bottom, onCopy);
  ASSERT_EQ(onCopy.Size(), 1);
  // The same map object is attached to the copy as well, not a duplicate of it.
  EXPECT_EQ(onCopy[1], rigid.Get());

  // The journal relates each face to its copy.
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 3u);
}

TEST_F(TopoOperator, DomainFacesAreTheBottomAndTopFacesOfTheDomainsHoldingAGivenFace) {
  const TypedPlate plate = MakeTypedPlate();
  QRVBody* other = Plate(10, 10, 1);
  GivenFaces op(factory.Get(), topData, plate.body, {});
  QRVListPtrQRVFace faces;
  // The side face has no type and only names the domain; the result is the typed pair of that
  // domain, without the side face itself.
  ASSERT_EQ(op.GetDomainFacesToDuplicate({plate.side}, plate.body, faces), S_OK);
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Contains(plate.bottom) && faces.Contains(plate.top));

  // A face of another body lies in no domain of this plate. That is a success with an empty
  // result, and the two faces found before are dropped, while giving no face at all fails.
  ASSERT_EQ(op.GetDomainFacesToDuplicate({FaceAt(*other, {5, 5, 0})}, plate.body, faces), S_OK);
  EXPECT_TRUE(faces.IsEmpty());
  EXPECT_EQ(op.GetDomainFacesToDuplicate({}, plate.body, faces), E_FAIL);

  // Nothing to duplicate fails the run and leaves no body.
  QRVBody_var copy;
  EXPECT_EQ(op.Run(copy), E_FAIL);
  EXPECT_FALSE(copy);
}

TEST_F(TopoOperator, InvertedCopiesTurnTheSheetOverAndStayLinked) {
  const TypedPlate plate = MakeTypedPlate();
  // The side face again only selects the domain, so the bottom and the top are what gets copied.
  QRVSmInverseDomainFaces op(factory.Get(), topData, plate.body, {plate.side});
  QRVBody_var copy;
  ASSERT_EQ(op.Run(copy), S_OK);
  ASSERT_TRUE(copy);
  // Named after the original faces at these places: positions stay, while the types change places.
  QRVFace* wasBottom = FaceAt(*copy, {50, 25, 0});
  QRVFace* wasTop = FaceAt(*copy, {50, 25, 2});
  EXPECT_NE(wasBottom, plate.bottom);
  EXPECT_EQ(TypeOf(wasBottom), QRVSmTopFace);
  EXPECT_EQ(TypeOf(wasTop), QRVSmBottomFace);
  QRVFace* linked = nullptr;
  ASSERT_EQ(QRVSmExtractTools::GetLinkedFace(wasTop, linked), S_OK);
  // The link is read from the new bottom this time and must lead to the new top, both in the copy.
  EXPECT_EQ(linked, wasBottom);
  // The side face was not among the faces to copy.
  EXPECT_EQ(FaceAt(*copy, {0, 25, 1}), plate.side);

  // A side face passes its lack of type on.
  QRVBody* other = Plate(10, 10, 1);
  QRVFace* untyped = FaceAt(*other, {5, 5, 1});
  // The first face gives the type to invert and the second receives it; with no type there is
  // nothing to swap.
  EXPECT_EQ(QRVSmInverseFaces::SetInverseFaceType(plate.side, untyped), S_OK);
  EXPECT_EQ(TypeOf(untyped), QRVSmNoFaceType);
}

}  // namespace
