// How sheet-metal features behave as features of the host: the build of a whole feature, their
// drawing with its texture unwrapping, the colour of their nodes, the slave geometry of body storages
// and the names of feature types.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QRVBendoraBuild.h"
#include "QRVBendoraInputError.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVESmSlaveGeometry.h"
#include "QRVEnv.h"
#include "QRVGeoFactory.h"
#include "QRVGeomVisu.h"
#include "QRVIVisualization.h"
#include "QRVMfErrUpdate.h"
#include "QRVShfDefs.h"
#include "QRVStartUps.h"
#include "QRVTestFeatureMaps.h"
#include "QRVTestPart.h"
#include "QRVZLP3DGeoVisu.h"
#include "QRVZLPColorServices.h"
#include "QRVZLPViewBuildAdaptors.h"

namespace {

// A root built as a whole whose folded-view build refuses its input.
constexpr char refusingType[] = "QRVTestRefusingRoot";
// As an object at namespace scope it is constructed before the tests run, so AddSheet can then
// make the type by its name. The parent is the root type that builds successfully in the first
// test below.
const QRVStartUpDeclaration refusing({.type = refusingType,
                                      .parent = "ZLP_NewRoot",
                                      .foldedExtension = "QRVTestRefusingRoot_ExtFD",
                                      .flatExtension = "QRVTestRefusingRoot_ExtFP"});

// The refusal is returned as a failure code and not thrown, so the exception that the test catches
// comes from the whole build around this adaptor.
class RefusingBuild : public QRVZLPDefault3DBuildAdaptor {
  QRV_CLASS(RefusingBuild, QRVZLPDefault3DBuildAdaptor)
 public:
  HRESULT Build(QRVZLPBuildTransaction&) override {
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0009", QRV_HERE);
  }
};
// Both adaptors are tied to refusingType only, which leaves the plain ZLP_NewRoot of the other
// test with its own build.
QRV_BOA(QRVIZLPDefault3DBuild, RefusingBuild, refusingType);
QRV_BOA(QRVIZLPTransformation, QRVTestFeatureMaps, refusingType);

// The notices that reach an object's model events.
struct Notices {
  // The callback captures this, so a Notices must stay at the address where it was constructed for
  // as long as the object can send events.
  explicit Notices(QRVBaseUnknown* object) {
    QRVISpecEvents_var(object)->AddCallback(nullptr, QRVModelEventName, [this](const QRVCallbackInfo& info) {
      // Events of other kinds are passed over, so the sizes checked below count modifications
      // only.
      if (auto* modify = dynamic_cast<QRVModify*>(info.event))
        sent.emplace_back(modify->GetClassId(), modify->GetValue());
    });
  }
  // Interface identifiers are kept by address and compared by address, never by content.
  std::vector<std::pair<const QRVInterfaceId*, int>> sent;
};

}  // namespace

TEST(BendoraBuild, BuildsTheWholeFeatureAndLeavesItsExtensionsAlone) {
  QRVTestPart part;
  const QRVISpecObject_var root = part.AddSheet("Root", "ZLP_NewRoot");
  const QRVIBuild_var build = root;
  ASSERT_TRUE(build);
  EXPECT_NE(dynamic_cast<QRVBendoraBuild*>(build.Get()), nullptr);
  // The listener is attached after the feature is made, so notices sent during its creation are
  // not counted.
  Notices notices(root.Get());
  EXPECT_EQ(build->Build(), S_OK);
  ASSERT_EQ(notices.sent.size(), 1u) << "the feature is told that it was modified";
  EXPECT_EQ(notices.sent[0].first, &QRVBaseUnknown::ClassId());

  void* extension = nullptr;
  ASSERT_EQ(
      QRVIZLPBaseComponent_var(root)->GetViewExtension(QRVISpecObject::ClassId(), &extension, QRVFlatView),
      S_OK);
  QRVISpecObject_var flat;
  flat.Adopt(static_cast<QRVISpecObject*>(extension));
  Notices extensionNotices(flat.Get());
  // Building through a view's extension succeeds without doing the whole build: it answers S_OK
  // and sends no modification.
  EXPECT_EQ(QRVIBuild_var(flat)->Build(), S_OK);
  EXPECT_TRUE(extensionNotices.sent.empty());
}

TEST(BendoraBuild, StoresTheErrorOfAFailedWholeBuildOnTheFeatureAndThrowsIt) {
  QRVTestPart part;
  const QRVISpecObject_var root = part.AddSheet("Refusing", refusingType);
  try {
    QRVIBuild_var(root)->Build();
    // FAIL ends the test, so a build that returns normally cannot slip past the checks in the
    // handler.
    FAIL() << "the build returned";
  } catch (const QRVException& thrown) {
    EXPECT_TRUE(thrown.Error()->IsAKindOf("QRVMfErrUpdate"));
    EXPECT_NE(std::string(thrown.what()).find("QRVBendoraInputError_ERR_0009"), std::string::npos);
    // The pointers are compared: the error stored on the feature is the very object that was
    // thrown, not an equal copy.
    EXPECT_EQ(QRVIUpdateError_var(root)->GetUpdateError().Get(), thrown.Error());
  }
  // Through the part's update the same failure arrives as text in the returned string, not as an
  // exception.
  EXPECT_EQ(part.Update().find("QRVBendoraInputError_ERR_0009") != std::string::npos, true);
}

TEST(GeoVisu, UnwrapsTheTexturesOfBothViewsOnlyWhenBothHaveABody) {
  ::setenv("QRVUnwrapZLP", "", 1);
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Wall");
  const QRVI3DGeoVisu_var visu = sheet;
  ASSERT_TRUE(visu);
  EXPECT_NE(dynamic_cast<QRVZLP3DGeoVisuLetter*>(visu.Get()), nullptr);

  // Only the folded result holds a body: nothing to unwrap onto.
  QRVBody* folded = part.Factory()->CreateBody();
  // The flat result still has no body at this point. The order matters, since the refusal below
  // can only be seen before the second body is set.
  QRVIBodyStorage_var(QRVStorage(sheet.Get(), QRVFoldedView, "result"))->SetBodyResult(folded);
  EXPECT_FALSE(visu->BuildRep());

  QRVBody* flat = part.Factory()->CreateBody();
  QRVIBodyStorage_var(QRVStorage(sheet.Get(), QRVFlatView, "result"))->SetBodyResult(flat);
  EXPECT_TRUE(visu->GiveRep());
  for (QRVBody* body : {folded, flat}) {
    const auto* bodyVisu = dynamic_cast<QRVMuiGeomVisuAbstract*>(QRVI3DGeoVisu_var(body).Get());
    ASSERT_NE(bodyVisu, nullptr);
    // The folded body was already there at the refused BuildRep, so a count of one also shows that
    // the refused attempt left no notice on it.
    ASSERT_EQ(bodyVisu->Modifications().size(), 1u);
    const auto* notice = dynamic_cast<QRVModifyTextureCoordinates*>(bodyVisu->Modifications()[0].Get());
    ASSERT_NE(notice, nullptr);
    // Each notice must name its own body and the texture coordinate data, so that one view's body
    // is not refreshed in place of the other's.
    EXPECT_EQ(notice->GetObject(), body);
    EXPECT_EQ(&notice->GetDataId(), &QRVIVisUVData::ClassId());
  }

  // Anything else is drawn as it is.
  EXPECT_TRUE(QRVI3DGeoVisu_var(folded)->BuildRep());
  ::unsetenv("QRVUnwrapZLP");
}

TEST(ColorServices, RefreshTheNodeAndTheScopeOfAnExactView) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Wall");
  // The notices are expected on the flat view's result storage, so the listener is attached there
  // and not to the sheet.
  const QRVISpecObject_var flat = QRVStorage(sheet.Get(), QRVFlatView, "result");
  Notices notices(flat.Get());
  EXPECT_EQ(QRVZLPColorServices::UpdateZLPNodeAndScopeProperty(sheet, QRVFlatView, 1), S_OK);
  ASSERT_EQ(notices.sent.size(), 2u) << "node, then scope";
  for (const auto& [id, value] : notices.sent) {
    // Both notices carry the same identifier and the value passed in, so only their number tells
    // node and scope apart.
    EXPECT_EQ(id, &QRVIMmrColorOnNodeServices::ClassId());
    EXPECT_EQ(value, 1);
  }

  // This name ends in a space and is refused: the view name is matched as it stands, without
  // trimming.
  EXPECT_EQ(QRVZLPColorServices::UpdateZLPNodeAndScopeProperty(sheet, "MfUnfoldedView ", 1), E_FAIL);
  EXPECT_EQ(QRVZLPColorServices::UpdateZLPNodeAndScopeProperty(part.Part(), QRVFlatView, 1), E_FAIL);
  // The count is still the two from the first call, so neither refused call sent anything before
  // failing.
  EXPECT_EQ(notices.sent.size(), 2u);
}

TEST(SlaveGeometry, OneDimensionalStoragesHaveNoMaster) {
  const QRVHandle<QRVBaseUnknown> storage = QRVObject("QRVZLP_FeatFor1DBodyStorage");
  const QRVISlaveGeometry_var slave = storage;
  ASSERT_TRUE(slave);
  // Having no master is a valid state: the check succeeds although the master asked for next is
  // null.
  EXPECT_EQ(slave->CheckSlaveGeometry(), S_OK);
  EXPECT_FALSE(slave->GetMasterGeometry());
}

TEST(ShfDefs, NamesATypeByItsCatalogueTextOrElseByItself) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path resources =
      std::filesystem::temp_directory_path() / ("qrv-names-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(resources / "messages");
  // One type has a text and one has an entry without text, while the third name looked up below
  // has no entry. The temporary stream closes at the end of the statement, so the file is complete
  // before it is read.
  std::ofstream(resources / "messages" / "QRVShfFeatureNLS.msg") << "QRVSm_Flange = Flange\nQRVSm_Blank =\n";
  // The value is copied before setenv replaces it, and null becomes an empty string because
  // std::string cannot be made from null.
  const std::string shipped = QRVGetEnv("QRV_RESOURCES") ? QRVGetEnv("QRV_RESOURCES") : "";
  ::setenv("QRV_RESOURCES", (resources.string() + ":" + shipped).c_str(), 1);

  // The test's directory stands before the shipped ones in the variable, which keeps the shipped
  // resources in reach.
  EXPECT_EQ(QRVShfDefs::GetNLSPublicName("QRVSm_Flange"), "Flange");
  EXPECT_EQ(QRVShfDefs::GetNLSPublicName("QRVSm_Blank"), "QRVSm_Blank");
  EXPECT_EQ(QRVShfDefs::GetNLSPublicName("QRVSm_NoSuchFeature"), "QRVSm_NoSuchFeature");

  ::setenv("QRV_RESOURCES", shipped.c_str(), 1);
  // The variable is restored first, so it never points at a directory that is gone.
  std::filesystem::remove_all(resources);
}
