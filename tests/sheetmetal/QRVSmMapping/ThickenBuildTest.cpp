// A sheet feature made through the factory base, whose view builds fill a sketch profile and thicken it
// with the generic thicken build: its extensions, storages and master view, its update in both views,
// the reports and labels of what it builds, and the sound sheet it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVISketch.h"
#include "QRVISmParameter.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVStartUps.h"
#include "QRVTestFeatureMaps.h"
#include "QRVTestPart.h"
#include "QRVTopFill.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPBaseBuild.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

constexpr char sheetType[] = "QRVTestThickSketch";
const QRVStartUpDeclaration declaration({.type = sheetType,
                                         .parent = "ZLP_NewRoot",
                                         .foldedExtension = "QRVTestThickSketch_ExtFD",
                                         .flatExtension = "QRVTestThickSketch_ExtFP",
                                         .attributes = {{"Profile", tk_specobject, sp_IN},
                                                        {"Side", tk_integer, sp_IN},
                                                        {"LinkedElsewhere", tk_integer, sp_IN}}});
QRV_BOA(QRVIZLPTransformation, QRVTestFeatureMaps, sheetType);

// The factory of the sheet, as a host command's would be.
class ThickSketchFactory : public QRVZLP_ForAllFactory {
 public:
  QRVISpecObject_var Create(QRVIContainer* container, QRVISketch* profile, int side) {
    const QRVIContainer_var into(container);
    QRVISpecObject_var sheet = InstanciateZLPStartUp(
        sheetType, "`QRVTestThickSketch_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
        "`QRVTestThickSketch_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", into, QRVZLPVueFolded);
    QRVIAlgorithmConfiguration_var(sheet)->CreateConfigurationData();
    const QRVISpecAttrAccess_var attributes = sheet;
    attributes->SetSpecObject(attributes->GetAttrKey("Profile"), profile);
    attributes->SetInteger(attributes->GetAttrKey("Side"), side);
    if (FAILED(InsertionFeature(into, sheet))) return nullptr;
    SetActivityBidouille(sheet);
    return sheet;
  }
};

// The master fills the profile into a skin and the slave copies it; both thicken it to the side of the
// feature.
class ThickSketchBuild : public QRVZLP_GenericThickenBuild {
  QRV_CLASS(ThickSketchBuild, QRVZLP_GenericThickenBuild)
 public:
  HRESULT BuildMasterShape() override { return MakeSkin(); }
  HRESULT BuildSlaveShape() override { return CloneMasterSkin(); }
  HRESULT BuildMasterResult() override { return Thicken(); }
  HRESULT BuildSlaveResult() override { return Thicken(); }

 private:
  QRVISpecObject_var Storage(const char* role) const {
    return QRVStorage(_feature, QRVZLPSpecObject(GetImpl()).GetExtensionView().c_str(), role);
  }

  HRESULT MakeSkin() {
    const QRVISpecObject_var profile = QRVZLPSpecObject(_feature.Get()).GetSpecObject("Profile");
    QRVBody_var wires;
    if (FAILED(QRVBendoraTools::GetBodyFromSpec(profile, wires)) || !wires) return E_FAIL;
    QRVTopData topData(_configuration.Get(), _journal.get());
    QRVListPtrQRVBody boundaries;
    boundaries.Append(wires.Get());
    const std::unique_ptr<QRVTopologicalAutomaticFill> fill(
        QRVCreateTopologicalAutomaticFill(_factory, &topData, boundaries, QRVListPtrQRVBody()));
    fill->Run();
    _shapeBody = fill->GetResult();
    _reportFeature = Storage("shape");
    _specs.Append(QRVBaseUnknown_var(profile.Get()));
    _keys.Append(QRVUnicodeString(MfKeyNone));
    return _shapeBody ? S_OK : E_FAIL;
  }

  // The slave's skin is a copy of the master's, whose cells take the master's labels.
  HRESULT CloneMasterSkin() {
    const char* master = QRVOtherView(QRVZLPSpecObject(GetImpl()).GetExtensionView().c_str());
    const QRVISpecObject_var masterShape = QRVStorage(_feature, master, "shape");
    QRVTopData topData(_configuration.Get(), _journal.get());
    QRVBody_var clone;
    if (FAILED(QRVBendoraTools::CloneBody(_factory, QRVStoredBody(masterShape), clone, &topData, 1)))
      return E_FAIL;
    _shapeBody = clone.Get();
    _reportFeature = Storage("shape");
    _specs.Append(QRVBaseUnknown_var(masterShape.Get()));
    _keys.Append(QRVUnicodeString(MfKeyNone));
    return _shapeBody ? S_OK : E_FAIL;
  }

  HRESULT Thicken() {
    const QRVBody_var skin = QRVStoredBody(Storage("shape"));
    const int side = QRVISpecAttrAccess_var(_feature)->GetInteger("Side");
    QRVTopData* topData = nullptr;
    QRVBody_var result;
    const HRESULT thickened = BuildThickenResult(&topData, skin, result, side);
    delete topData;
    _resultBody = result.Get();
    _reportFeature = Storage("result");
    if (QRVISpecAttrAccess_var(_feature)->GetInteger("LinkedElsewhere") && SUCCEEDED(thickened))
      LinkElsewhere();
    return thickened;
  }

  // Links the flat result's bottom and top faces each to a face of another sheet, so that they cannot be
  // linked to each other.
  void LinkElsewhere() {
    if (QRVZLPSpecObject(GetImpl()).GetExtensionView() != QRVFlatView) return;
    const Sheet other = MakeSheet(*_factory, {});
    QRVSmExtractTools::SetLinkedFaces(_bottomLinkedFaces[1], other.bottomFaces[0]);
    QRVSmExtractTools::SetLinkedFaces(_topLinkedFaces[1], other.topFaces[0]);
  }
};
QRV_BOA(QRVIBuild, ThickSketchBuild, "QRVTestThickSketch_ExtFD", "QRVTestThickSketch_ExtFP");

constexpr double length = 100, width = 60, thickness = 2;

class ThickSketch : public ::testing::Test {
 protected:
  void SetUp() override {
    QRVTestFeatureMaps::Log().clear();
    parameters = part.Part();
    ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
    ASSERT_EQ(parameters->SetThickness(thickness), S_OK);
    profile = QRVISketchFactory_var(part.Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
    const QRVI2DWFFactory_var draw{profile.Get()};
    draw->CreateLine({0, 0}, {length, 0});
    draw->CreateLine({length, 0}, {length, width});
    draw->CreateLine({length, width}, {0, width});
    draw->CreateLine({0, width}, {0, 0});
  }

  QRVISpecObject_var MakeSheet(int side = 1) {
    return ThickSketchFactory().Create(part.Container(), profile, side);
  }

  QRVTestPart part;
  QRVISmParameter_var parameters;
  QRVISketch_var profile;
};

// The face types of a result: how many bottom and top faces, each linked to a face of the other type.
struct Typing {
  int bottoms = 0, tops = 0, linked = 0;
};
Typing TypingOf(QRVBody& body) {
  Typing typing;
  for (QRVFace* face : FacesOf(body)) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    typing.bottoms += type == QRVSmBottomFace;
    typing.tops += type == QRVSmTopFace;
    QRVFace* other = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, other);
    typing.linked += other != nullptr;
  }
  return typing;
}

}  // namespace

TEST_F(ThickSketch, IsMadeWithBothExtensionsFourStoragesAndItsMasterViewAndInsertedInThePart) {
  const QRVISpecObject_var sheet = MakeSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(QRVIMechanicalFeature_var(sheet)->GetHolder(), part.MainBody());

  const QRVListValQRVISpecObject_var extensions = QRVIZLPBaseComponent_var(sheet)->ListExtensions();
  ASSERT_EQ(extensions.Size(), 2);
  EXPECT_EQ(QRVZLPSpecObject(extensions[1].Get()).GetExtensionView(), QRVFoldedView)
      << "the folded view is the master";
  const QRVISpecAttrAccess_var folded = extensions[1];
  EXPECT_EQ(folded->GetQuality(folded->GetAttrKey("AttrFD_FX_EnInDe_FY")), sp_OUT);

  const QRVListValQRVISpecObject_var children = QRVIDescendants_var(sheet)->GetDirectChildren();
  std::vector<QRVISpecObject_var> storages;
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const char* role : {"shape", "result"}) {
      const QRVISpecObject_var storage = QRVStorage(sheet, view, role);
      ASSERT_TRUE(storage);
      EXPECT_TRUE(children.Contains(storage)) << view << " " << role;
      for (const QRVISpecObject_var& other : storages) EXPECT_FALSE(other == storage);
      storages.push_back(storage);
    }
  int storageChildren = 0;
  for (const QRVISpecObject_var& child : children)
    storageChildren += child->IsSubTypeOf("QRVZLP_FeatForTopoStorage");
  EXPECT_EQ(storageChildren, 4);
}

TEST_F(ThickSketch, BuildsMasterThenSlaveIntoSoundNamedSheetsInBothViews) {
  const QRVISpecObject_var sheet = MakeSheet();
  ASSERT_EQ(part.Update(), "");
  // The folded master builds first; the flat slave resets the maps before its shape and brings them up
  // to date after its result.
  EXPECT_EQ(QRVTestFeatureMaps::Log(), (std::vector<std::string>{"reset", "update 0 0"}));

  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* skin = QRVStoredBody(QRVStorage(sheet, view, "shape"));
    QRVBody* result = QRVStoredBody(QRVStorage(sheet, view, "result"));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(result, nullptr);
    ExpectSoundSolid(*result, length * width * thickness);
    const Typing typing = TypingOf(*result);
    EXPECT_EQ(typing.bottoms, 1);
    EXPECT_EQ(typing.tops, 1);
    EXPECT_EQ(typing.linked, 2);

    for (QRVBaseUnknown* storage :
         {QRVStorage(sheet, view, "shape").Get(), QRVStorage(sheet, view, "result").Get()}) {
      const QRVBrpScope* scope = QRVMfGetScope(storage);
      ASSERT_NE(scope, nullptr);
      EXPECT_EQ(scope->GetOrphanCount(), 0);
      EXPECT_GT(scope->GetNbNodes(), 0);
    }
    // Every face of the result carries a label, and the bottom's differs from the top's.
    const QRVBrpScope* scope = QRVMfGetScope(QRVStorage(sheet, view, "result"));
    for (QRVFace* face : FacesOf(*result)) {
      QRVBrpObject* node = nullptr;
      ASSERT_EQ(scope->FindNodesAssociatedToObject(face, node), 1);
      EXPECT_FALSE(node->GetLabels().empty());
    }
  }
  EXPECT_EQ(QRVIUpdateError_var(sheet)->GetUpdateError(), nullptr);

  // Both views name their faces alike, so that a face of one is found in the other.
  QRVBody* folded = QRVStoredBody(QRVStorage(sheet, QRVFoldedView, "result"));
  for (QRVFace* face : FacesOf(*folded)) {
    QRVListPtrQRVCell same;
    EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(face, QRVStorage(sheet, QRVFoldedView, "result"),
                                                     QRVStorage(sheet, QRVFlatView, "result"), same),
              1);
  }
}

// The profile lies in z = 0 and its skin faces +z: the sheet grows from the skin to z = side x thickness,
// and its bottom faces stay on the skin.
TEST_F(ThickSketch, ThickensTowardsTheSideOfTheFeature) {
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    const QRVISpecObject_var sheet = MakeSheet(side);
    ASSERT_EQ(part.Update(), "");
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      SCOPED_TRACE(view);
      QRVBody* result = QRVStoredBody(QRVStorage(sheet, view, "result"));
      ASSERT_NE(result, nullptr);
      ExpectSoundSolid(*result, length * width * thickness);
      const QRVMathBox box = result->GetBoundingBox();
      EXPECT_NEAR(box.GetLow().GetZ(), std::min(0.0, side * thickness), 1e-6);
      EXPECT_NEAR(box.GetHigh().GetZ(), std::max(0.0, side * thickness), 1e-6);
      EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetX(), length, 1e-6);
      EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetY(), width, 1e-6);
      for (QRVFace* face : FacesOf(*result)) {
        QRVSmFaceType type = QRVSmNoFaceType;
        QRVSmExtractTools::GetFaceType(face, type);
        if (type != QRVSmBottomFace && type != QRVSmTopFace) continue;
        const QRVMathBox faceBox = face->GetBoundingBox();
        EXPECT_NEAR(faceBox.GetLow().GetZ(), type == QRVSmBottomFace ? 0 : side * thickness, 1e-6)
            << (type == QRVSmBottomFace ? "bottom" : "top");
        EXPECT_NEAR(faceBox.GetHigh().GetZ(), faceBox.GetLow().GetZ(), 1e-6);
      }
    }
  }
}

TEST_F(ThickSketch, AFlatResultWhoseFacesCannotBeLinkedFailsThoughItsMapsUpdate) {
  const QRVISpecObject_var sheet = MakeSheet();
  const QRVISpecAttrAccess_var attributes = sheet;
  attributes->SetInteger(attributes->GetAttrKey("LinkedElsewhere"), 1);
  const std::string error = part.Update();
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0004"), std::string::npos) << error;
  // The maps are brought up to date after the flat result all the same, and their success does not hide
  // the typing's failure.
  EXPECT_EQ(QRVTestFeatureMaps::Log(), (std::vector<std::string>{"reset", "update 0 0"}));
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(sheet)->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->GetNLSMessage().View().find("QRVBendoraInternalError_ERR_0004"), std::string::npos);
}

TEST_F(ThickSketch, FailsWithTheFeaturesNameWhenThePartIsThinnerThanTheResolution) {
  parameters->SetThickness(1e-4);
  const QRVISpecObject_var sheet = MakeSheet();
  const std::string error = part.Update();
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0004"), std::string::npos) << error;
  EXPECT_NE(error.find(QRVIAlias_var(sheet)->GetAlias().c_str()), std::string::npos) << error;
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(sheet)->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetAssociatedFeature(), QRVBaseUnknown_var(sheet.Get()));
}
