/*
 * Checks the attributes that hold data and cell references on a body's cells: what comes back
 * after a save and a reload, which records the readers refuse, and what happens to held cells when
 * a collection frees them. The tests work on the faces, edges and vertices of one plate and share
 * its factory, which turns the stored cell tags back into cells. Two routes lead to a read
 * attribute: storing the whole part and loading it again, or streaming a single record, sometimes
 * written by hand field by field. The last tests leave streams aside and cover the filtering of
 * disconnecting edges, the setters, and the integer and string utilities. Lists of cells count
 * from 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSm_StringAttributeUtilities.h"
#include "QRVZLPDisconnectingEdgesAttribute.h"
#include "QRVZLPGuideEdgesAttribute.h"
#include "QRVZLPLateralRibbonAttribute.h"
#include "QRVZLPNullRadiusFacesAttribute.h"
#include "QRVZLPOpenedFacesAttribute.h"
#include "QRVZLPRecognizeConnectorBendAttribute.h"
#include "QRVZLPRecognizeConnectorStampAttribute.h"
#include "QRVZLPRecognizeWallAttribute.h"
#include "QRVZLPShapeOffsetAttribute.h"
#include "SheetFixture.h"

namespace {

// The lookup goes by A's identifier, and the cast gives null when what is found is not an A. The
// callers use the result at once, so the attribute must have been put on that cell before.
template <class A>
A* AttributeOn(const QRVGeometry* holder) {
  return dynamic_cast<A*>(holder->GetAttribute(A::GetId()));
}

// The members are initialised in the order of their declaration, so the plate has to stay first:
// the faces and lists below it are taken from it. GoogleTest builds a new fixture for every test,
// so an attribute put on a cell in one test is not there in the next.
class CellAttributes : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  // The argument is the dimension of the cells: 1 gives the edges, 0 the vertices.
  QRVListPtrQRVCell edges = plate->GetAllCells(1);
  QRVListPtrQRVCell vertices = plate->GetAllCells(0);

  // The attribute written alone and read back into an empty one, with the factory finding the cells.
  template <class A>
  HRESULT RoundTrip(const A& written, A& read) {
    QRVKBWStream stream;
    EXPECT_EQ(written.Stream(stream), S_OK);
    QRVKBWStream reader(stream.GetBytes());
    // This has to come before UnStream: the record holds cells as persistent tags, and the reader
    // needs the factory to find the cells they stand for.
    reader.SetAssociatedContainer(factory.Get());
    const HRESULT code = read.UnStream(reader);
    // A reader that stops early would leave its position inside the record, and in a stored part
    // the data that follows would then be misread.
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size()) << "the whole record is read";
    return code;
  }
};

// The attributes sit on different cells so that each can be fetched from its own holder after the
// reload. The expectations then compare with the loaded counterparts of the cells, not with the
// cells of the first part.
TEST_F(CellAttributes, EveryKindComesBackFromAStoredPartWithItsValuesAndCells) {
  QRVKBWJournalList journal;
  // The null stands between the two faces, so a reader that stopped at it would lose top.
  bottom->PutAttribute(new QRVZLPOpenedFacesAttribute(QRVListPtrQRVCell{bottom, nullptr, top}));
  auto* guide = new QRVZLPGuideEdgesAttribute(QRVListPtrQRVCell{edges[1], edges[2]});
  guide->SetAncestorEdges({edges[3]});
  edges[1]->PutAttribute(guide);
  edges[2]->PutAttribute(new QRVZLPLateralRibbonAttribute(QRVBody_var(plate), 1, &journal));
  side->PutAttribute(new QRVZLPNullRadiusFacesAttribute(QRVListPtrQRVFace{side}, 3.5, 1));
  top->PutAttribute(new QRVZLPShapeOffsetAttribute(QRVSmTopFace, QRVCell_var(bottom)));
  edges[3]->PutAttribute(new QRVZLPRecognizeConnectorBendAttribute(QRVListPtrQRVCell{bottom, top}, 4, 0.44));
  edges[4]->PutAttribute(
      new QRVZLPRecognizeConnectorStampAttribute(QRVListPtrQRVCell{side}, QRVEdge_var(edges[5]), 2));
  vertices[1]->PutAttribute(new QRVZLPRecognizeWallAttribute(1, 7));
  ASSERT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(vertices[2])).CreateIntegerAttribute(-1), S_OK);
  // 70000 does not fit in a signed 16-bit number. The creation still gives S_OK, and 70000 - 65536
  // = 4464 is what comes back, while the -1 above fits and keeps its sign.
  ASSERT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(vertices[3])).CreateIntegerAttribute(70000), S_OK);
  QRVGeometry_var named(vertices[4]);
  // Some bytes lie outside ASCII, so the comparison at the end also covers the text's encoding
  // through the store.
  ASSERT_EQ(QRVSm_StringAttributeUtilities::CreateStringAttribute(named, "T\xc3\xb4le \xb0"), S_OK);

  const QRVGeoFactory_var loaded = Reloaded();
  auto* bottom2 = Same<QRVFace>(loaded, bottom);
  auto* top2 = Same<QRVFace>(loaded, top);
  auto* side2 = Same<QRVFace>(loaded, side);
  auto cell2 = [&](QRVCell* cell) { return Same<QRVCell>(loaded, cell); };

  QRVListPtrQRVCell cells;
  AttributeOn<QRVZLPOpenedFacesAttribute>(bottom2)->GetOpenedFaces(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{bottom2, top2})) << "the null entry is written as 0 and skipped";

  auto* guide2 = AttributeOn<QRVZLPGuideEdgesAttribute>(cell2(edges[1]));
  // The list is emptied between getters because a getter may append to what it is given, as
  // GetNullRadiusFaces does. Without this the opened faces would still stand before the guide
  // edges.
  cells.RemoveAll();
  guide2->GetGuideEdges(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{cell2(edges[1]), cell2(edges[2])}));
  cells.RemoveAll();
  guide2->GetAncestorEdges(cells);
  EXPECT_TRUE(cells.IsEmpty()) << "ancestors are not stored";

  // The three outputs start with values other than the expected ones, so the null body, the 0 and
  // the null journal are known to be set by the getter. The body, the 1 and the journal given to
  // the constructor do not survive the store.
  QRVBody_var ribbon(plate);
  unsigned char flag = 9;
  QRVKBWJournalList* ribbonJournal = &journal;
  AttributeOn<QRVZLPLateralRibbonAttribute>(cell2(edges[2]))->GetLateralRibbon(ribbon, &flag, &ribbonJournal);
  EXPECT_FALSE(ribbon);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(ribbonJournal, nullptr);

  auto* nullRadius = AttributeOn<QRVZLPNullRadiusFacesAttribute>(side2);
  QRVListPtrQRVFace faces;
  nullRadius->GetNullRadiusFaces(faces);
  EXPECT_EQ(faces, QRVListPtrQRVFace{side2});
  EXPECT_EQ(nullRadius->GetRadius(), 3.5);
  EXPECT_EQ(nullRadius->GetFullRadius(), 1);

  auto* offset = AttributeOn<QRVZLPShapeOffsetAttribute>(top2);
  EXPECT_EQ(offset->GetFaceType(), QRVSmTopFace);
  EXPECT_EQ(offset->GetLinkedCell().Get(), bottom2);
  EXPECT_TRUE(top2->GetAttribute(QRVZLPOffsetAttribute::GetId())) << "found by its parent's identifier too";

  auto* bend = AttributeOn<QRVZLPRecognizeConnectorBendAttribute>(cell2(edges[3]));
  double kFactor = 0;
  EXPECT_EQ(bend->GetKFactor(kFactor), S_OK);
  // Exact equality holds only if the factor is stored as a full double; a pass through a float
  // would change 0.44.
  EXPECT_EQ(kFactor, 0.44);
  EXPECT_EQ(bend->GetConnectorGroup(), 4);
  EXPECT_EQ(bend->GetNbSupport(), 2);
  EXPECT_EQ(bend->GetSupportList(), (QRVListPtrQRVCell{bottom2, top2}));
  EXPECT_EQ(bend->GetLinks(), (QRVListPtrQRVGeometry{bottom2, top2}));

  auto* stamp = AttributeOn<QRVZLPRecognizeConnectorStampAttribute>(cell2(edges[4]));
  EXPECT_EQ(stamp->GetConnectorGroup(), 2);
  EXPECT_EQ(stamp->GetSupportList(), QRVListPtrQRVCell{side2});
  EXPECT_EQ(stamp->GetEdgeOnSupport().Get(), cell2(edges[5]));
  // The links are the supports followed by the edge on the support.
  EXPECT_EQ(stamp->GetLinks(), (QRVListPtrQRVGeometry{side2, cell2(edges[5])}));

  auto* wall = AttributeOn<QRVZLPRecognizeWallAttribute>(cell2(vertices[1]));
  EXPECT_EQ(wall->IsSelectedFace(), 1);
  EXPECT_EQ(wall->IsTangentWith(), 7);

  int keepSide = 0;
  EXPECT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(cell2(vertices[2]))).GetIntegerAttribute(keepSide), S_OK);
  EXPECT_EQ(keepSide, -1);
  EXPECT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(cell2(vertices[3]))).GetIntegerAttribute(keepSide), S_OK);
  EXPECT_EQ(keepSide, 4464) << "stored in 16 bits";
  QRVUnicodeString text;
  EXPECT_EQ(QRVSm_StringAttributeUtilities::GetStringAttribute(QRVGeometry_var(cell2(vertices[4])), text),
            S_OK);
  EXPECT_EQ(text, "T\xc3\xb4le \xb0");
}

// A null support keeps its place: {bottom, null} comes back as {bottom, null}, whereas an opened
// faces attribute drops its null entries. Only the links leave the null out.
TEST_F(CellAttributes, ABendWritesMinusOneWhereItHasNoSupportToStore) {
  QRVZLPRecognizeConnectorBendAttribute gap({bottom, nullptr}, 1, 0.3);
  QRVZLPRecognizeConnectorBendAttribute gapRead;
  ASSERT_EQ(RoundTrip(gap, gapRead), S_OK);
  EXPECT_EQ(gapRead.GetSupportList(), (QRVListPtrQRVCell{bottom, nullptr}));
  EXPECT_EQ(gapRead.GetLinks(), QRVListPtrQRVGeometry{bottom});

  // GetSupportList gives access to the held list itself, so the append makes two cells while the
  // stored number stays 1. The record then has one entry, written as -1 and read as null: neither
  // bottom nor top is stored.
  QRVZLPRecognizeConnectorBendAttribute crowded({bottom}, 1, 0.3);
  crowded.GetSupportList().Append(top);  // more cells than the stored number
  QRVZLPRecognizeConnectorBendAttribute crowdedRead;
  ASSERT_EQ(RoundTrip(crowded, crowdedRead), S_OK);
  EXPECT_EQ(crowdedRead.GetSupportList(), QRVListPtrQRVCell{nullptr});
}

// The leading short is the version that tells the reader whether a K factor follows the supports.
// Version 0 ends after the array of tags, so the reader must not look for a double there, and
// GetKFactor fails and leaves its argument at -1.
TEST_F(CellAttributes, ABendStoredBeforeTheKFactorHasNone) {
  QRVKBWStream stream;
  stream.WriteShort(0);  // the base record of version 0
  stream.WriteLong(5);   // the group
  stream.WriteLong(1);   // one support
  const std::int32_t tags[] = {static_cast<std::int32_t>(side->GetPersistentTag())};
  stream.WriteLong(tags, 1);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  QRVZLPRecognizeConnectorBendAttribute bend;
  ASSERT_EQ(bend.UnStream(reader), S_OK);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  double kFactor = -1;
  EXPECT_EQ(bend.GetKFactor(kFactor), E_FAIL);
  EXPECT_EQ(kFactor, -1);
  EXPECT_EQ(bend.GetSupportList(), QRVListPtrQRVCell{side});
}

// The two failures are reported differently: a negative count throws, while a support count that
// disagrees with the length of the array after it, 3 against 1, gives a failed code.
TEST_F(CellAttributes, ACountTheRecordCannotHoldFailsTheReading) {
  QRVKBWStream negative;
  negative.WriteShort(0);
  negative.WriteLong(-1);  // a list of -1 cells
  // No container is set, as the record names no cell to look up.
  QRVKBWStream negativeReader(negative.GetBytes());
  QRVZLPOpenedFacesAttribute opened;
  EXPECT_THROW(opened.UnStream(negativeReader), QRVException);

  QRVKBWStream mismatch;
  mismatch.WriteShort(1);
  mismatch.WriteLong(5);
  mismatch.WriteLong(3);  // three supports, and an array of one
  const std::int32_t tags[] = {-1};
  mismatch.WriteLong(tags, 1);
  mismatch.WriteDouble(0.5);
  QRVKBWStream mismatchReader(mismatch.GetBytes());
  QRVZLPRecognizeConnectorBendAttribute bend;
  EXPECT_TRUE(FAILED(bend.UnStream(mismatchReader)));
}

// Values that the members cannot hold fail the reading, like a count the record cannot hold.
TEST_F(CellAttributes, AValueTheAttributeCannotHoldFailsTheReading) {
  // One value above and one below the valid face types. The zero before it means no linked cell
  // here, unlike the -1 that a bend's record uses for a missing support.
  for (const std::int32_t type : {3, -1}) {
    QRVKBWStream stream;
    stream.WriteShort(0);
    stream.WriteLong(0);     // no linked cell
    stream.WriteLong(type);  // no face type
    QRVKBWStream reader(stream.GetBytes());
    QRVZLPShapeOffsetAttribute offset;
    EXPECT_EQ(offset.UnStream(reader), E_FAIL) << type;
  }
  // The radius must be finite and not negative, so a negative number, NaN and infinity are
  // refused. The 0.0 read further down is the lowest value accepted.
  for (const double radius : {-1.0, std::nan(""), HUGE_VAL}) {
    QRVKBWStream stream;
    stream.WriteShort(0);
    stream.WriteLong(0);  // no faces
    stream.WriteDouble(radius);
    stream.WriteBoolean(false);
    QRVKBWStream reader(stream.GetBytes());
    QRVZLPNullRadiusFacesAttribute nullRadius;
    EXPECT_EQ(nullRadius.UnStream(reader), E_FAIL) << radius;
  }
  QRVKBWStream stream;
  stream.WriteShort(1);
  stream.WriteLong(5);
  stream.WriteLong(0);  // no supports
  // The empty array is still written so that it agrees with the count of 0; the NaN is then the
  // only reason left for the failure.
  stream.WriteLong(nullptr, 0);
  stream.WriteDouble(std::nan(""));
  QRVKBWStream reader(stream.GetBytes());
  QRVZLPRecognizeConnectorBendAttribute bend;
  EXPECT_EQ(bend.UnStream(reader), E_FAIL) << "no K factor";

  // The counterpart to the refusals: a bottom face type and a zero radius are valid and must pass.
  QRVZLPShapeOffsetAttribute bottomRead;
  ASSERT_EQ(RoundTrip(QRVZLPShapeOffsetAttribute(QRVSmBottomFace, QRVCell_var(top)), bottomRead), S_OK);
  EXPECT_EQ(bottomRead.GetFaceType(), QRVSmBottomFace);
  QRVZLPNullRadiusFacesAttribute zeroRead;
  ASSERT_EQ(RoundTrip(QRVZLPNullRadiusFacesAttribute({side}, 0.0, 0), zeroRead), S_OK);
  EXPECT_EQ(zeroRead.GetRadius(), 0.0);
}

// A sheet disconnected along edges is seen again without them: its faces stay and the held wire edges go.
TEST_F(CellAttributes, TheFilteredBodyHasTheFacesAndOnlyTheWireEdgesNotHeld) {
  QRVBody* skin = Skin(100, 50);
  QRVCell* face = skin->GetAllCells(2)[1];
  const QRVListPtrQRVCell sides = skin->GetAllCells(1);
  ASSERT_EQ(sides.Size(), 4);
  QRVBody* disconnected = nullptr;
  // The body is built from the skin's own cells, so face and sides can be compared directly with
  // the cells of the filtered bodies. The two sides become wire edges although they also bound the
  // face.
  ASSERT_EQ(
      QRVSmBody(skin, nullptr).CreateBody(QRVListPtrQRVCell{sides[1], sides[2], face}, {}, disconnected),
      S_OK);
  ASSERT_FALSE(WiresOf(*disconnected).empty());
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  QRVBody* filtered = nullptr;
  ASSERT_EQ(QRVZLPDisconnectingEdgesAttribute({sides[1]})
                .FilterDisconnectingEdges(configuration.Get(), disconnected, filtered),
            S_OK);
  ASSERT_TRUE(filtered);
  EXPECT_NE(filtered, disconnected) << "a new body";
  EXPECT_EQ(filtered->GetAllCells(2), QRVListPtrQRVCell{face});
  // The edges are gathered from the wires alone, since asking the whole body for its edges would
  // also give those that bound the face.
  QRVListPtrQRVCell wireEdges;
  for (QRVWire* wire : WiresOf(*filtered)) wireEdges.Append(wire->GetAllCells(1));
  EXPECT_EQ(wireEdges, QRVListPtrQRVCell{sides[2]});

  // With both wire edges held no wire is left, yet the face stays, even though these edges bound
  // it.
  QRVBody* noWire = nullptr;
  ASSERT_EQ(QRVZLPDisconnectingEdgesAttribute({sides[1], sides[2]})
                .FilterDisconnectingEdges(configuration.Get(), disconnected, noWire),
            S_OK);
  EXPECT_TRUE(WiresOf(*noWire).empty());
  EXPECT_EQ(noWire->GetAllCells(2), QRVListPtrQRVCell{face});

  QRVBody* same = nullptr;
  EXPECT_EQ(
      QRVZLPDisconnectingEdgesAttribute().FilterDisconnectingEdges(configuration.Get(), disconnected, same),
      S_OK);
  EXPECT_EQ(same, disconnected) << "nothing held: the body's own topology";

  // The output starts as skin to show that a failed call, without a configuration or without a
  // body, leaves it as it was.
  QRVBody* untouched = skin;
  EXPECT_EQ(QRVZLPDisconnectingEdgesAttribute({sides[1]})
                .FilterDisconnectingEdges(nullptr, disconnected, untouched),
            E_FAIL);
  EXPECT_EQ(QRVZLPDisconnectingEdgesAttribute({sides[1]})
                .FilterDisconnectingEdges(configuration.Get(), nullptr, untouched),
            E_FAIL);
  EXPECT_EQ(untouched, skin);
}

// Neither the setter nor the getter clears or removes duplicates: two calls with {bottom, top}
// hold four faces, and the getter puts them after the side already in the list, which makes five.
// A caller that reuses a list has to empty it first.
TEST_F(CellAttributes, TheSettersAddToWhatIsHeld) {
  QRVZLPNullRadiusFacesAttribute nullRadius;
  nullRadius.SetNullRadiusFaces({bottom, top});
  nullRadius.SetNullRadiusFaces({bottom, top});
  QRVListPtrQRVFace faces{side};
  nullRadius.GetNullRadiusFaces(faces);
  EXPECT_EQ(faces, (QRVListPtrQRVFace{side, bottom, top, bottom, top}));
}

// A freed cell is taken out of a list, not replaced by null: {gone, top, null} becomes {top,
// null}, and the null that was there before stays. A single linked cell becomes null instead.
TEST_F(CellAttributes, CellsThatACollectionFreesAreForgotten) {
  QRVBody* other = Plate(10, 10, 1);
  QRVFace* gone = FaceAt(*other, {5, 5, 0});
  bottom->PutAttribute(new QRVZLPOpenedFacesAttribute(QRVListPtrQRVCell{gone, top, nullptr}));
  top->PutAttribute(new QRVZLPShapeOffsetAttribute(QRVSmTopFace, QRVCell_var(gone)));
  factory->Remove(other);
  // From here on other and gone point to freed objects, so nothing below may use them.
  factory->Collect();

  QRVListPtrQRVCell cells;
  AttributeOn<QRVZLPOpenedFacesAttribute>(bottom)->GetOpenedFaces(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{top, nullptr}));
  EXPECT_FALSE(AttributeOn<QRVZLPShapeOffsetAttribute>(top)->GetLinkedCell());
}

// On failure these getters reset their output, the 5 to 0 and the text to empty, unlike
// GetKFactor, which leaves its argument alone. The local side hides the fixture's face of the same
// name.
TEST_F(CellAttributes, TheUtilitiesFailWithoutGeometryOrAttribute) {
  int side = 5;
  EXPECT_EQ(QRVSmKeepSideUtilities().GetIntegerAttribute(side), E_FAIL);
  EXPECT_EQ(side, 0);
  EXPECT_EQ(QRVSmKeepSideUtilities().CreateIntegerAttribute(1), E_FAIL);
  // Here there is a geometry, but top carries no attribute in this test, and that fails in the
  // same way.
  EXPECT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(top)).GetIntegerAttribute(side), E_FAIL);
  QRVUnicodeString text = "left over";
  EXPECT_EQ(QRVSm_StringAttributeUtilities::GetStringAttribute(QRVGeometry_var(), text), E_FAIL);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(QRVSm_StringAttributeUtilities::GetStringAttribute(QRVGeometry_var(top), text), E_FAIL);
}

}  // namespace
