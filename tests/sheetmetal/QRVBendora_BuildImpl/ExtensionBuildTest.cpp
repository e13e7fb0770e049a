// The build of a view extension: which variant of the steps each view runs, what the reports store, and
// the update error that every failure becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVISmViewManager.h"
#include "QRVNaming.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVTopOpInError.h"
#include "QRVZLPBuild.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

constexpr char plateType[] = "QRVTestPlate";
// The extension names tie three places together: this declaration, the binding of PlateBuild and
// the catalogue names in MakePlate. If one of them changes alone, the plates no longer reach the
// steps below.
const QRVStartUpDeclaration plate({.type = plateType,
                                   .parent = "ZLP_NewRoot",
                                   .foldedExtension = "QRVTestPlate_ExtFD",
                                   .flatExtension = "QRVTestPlate_ExtFP"});

// What a step does instead of making a plate, by the name the log gives it.
using Step = std::function<HRESULT(QRVZLPBuild& build, QRVBody** body)>;
// Keys are step names without the view, such as "master shape", so an entry acts on whichever view
// runs that step. The map is static and outlives a test, which is why the fixture empties it.
std::map<std::string, Step>& Script() {
  static std::map<std::string, Step> script;
  return script;
}
// Holds "clean" for a Clean and view plus step, such as "MfUnfoldedView slave shape", for a step
// with a body. Init leaves no entry, so a list of cleans alone does not tell whether Init ran.
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// Each step makes a plate of its own: the bottom skin as shape, the solid as result.
class PlateBuild : public QRVZLPBuild {
  QRV_CLASS(PlateBuild, QRVZLPBuild)
 public:
  // The null body marks the call as Init for Run, which then neither logs it nor makes a plate.
  HRESULT Init() override { return Run("init", nullptr); }
  HRESULT Clean() override {
    Steps().push_back("clean");
    return S_OK;
  }
  HRESULT BuildMasterShape(const QRVTopData&, QRVBody** body) override { return Run("master shape", body); }
  HRESULT BuildSlaveShape(const QRVTopData&, QRVBody** body) override { return Run("slave shape", body); }
  HRESULT BuildMasterResult(const QRVTopData&, QRVBody** body) override { return Run("master result", body); }
  HRESULT BuildSlaveResult(const QRVTopData&, QRVBody** body) override { return Run("slave result", body); }

 private:
  // A scripted step replaces the default work entirely. Without a script Init just succeeds, and
  // the other steps hand out a body of a newly made sheet.
  HRESULT Run(const std::string& step, QRVBody** body) {
    if (!body) {
      // The script gets the null body passed on, so a step written for "init" must not write
      // through it.
      if (const auto scripted = Script().find(step); scripted != Script().end())
        return scripted->second(*this, body);
      return S_OK;
    }
    const std::string view = QRVZLPSpecObject(GetImpl()).GetExtensionView().c_str();
    // The entry is made before the script is looked up, so a step that goes on to fail is in the
    // list too.
    Steps().push_back(view + " " + step);
    if (const auto scripted = Script().find(step); scripted != Script().end())
      return scripted->second(*this, body);
    // The name alone picks the body: "master shape" and "slave shape" end with "shape" and give
    // the bottom skin, while the two result steps give the solid.
    const Sheet sheet = MakeSheet(*GetGeoFactory(), {});
    *body = step.ends_with("shape") ? sheet.bottom : sheet.solid;
    return S_OK;
  }
};
// One class serves both extension types, so Run has to ask its own extension for the view to tell
// the two builds apart.
QRV_BOA(QRVIBuild, PlateBuild, "QRVTestPlate_ExtFD", "QRVTestPlate_ExtFP");

class ExtensionBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    Script().clear();
    Steps().clear();
  }
  // Scripts may capture locals of a test by reference, as the one with the blamed feature does.
  // Clearing them here keeps such a step from being called after those locals are gone.
  void TearDown() override { Script().clear(); }

  // As a feature's factory makes it: extensions, storages and the folded view as master.
  QRVISpecObject_var MakePlate() {
    QRVZLP_ForAllFactory factory;
    const QRVIContainer_var container(part.Container());
    QRVISpecObject_var made = factory.InstanciateZLPStartUp(
        plateType, "`QRVTestPlate_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
        "`QRVTestPlate_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", container, QRVZLPVueFolded);
    QRVIAlgorithmConfiguration_var(made)->CreateConfigurationData();
    factory.InsertionFeature(container, made);
    return made;
  }
  // Gives null when no extension of the feature carries that view.
  QRVISpecObject_var Extension(const QRVISpecObject_var& feature, const char* view) {
    for (const QRVISpecObject_var& extension : QRVIZLPBaseComponent_var(feature)->ListExtensions())
      if (QRVZLPSpecObject(extension.Get()).GetExtensionView() == view) return extension;
    return nullptr;
  }
  // The update error that reaches the caller of the extension's build.
  QRVMfErrUpdate_var BuildFailure(const QRVISpecObject_var& extension) {
    // A build that goes through gives null, and so does one that only returns a failing code,
    // because the result of Build is dropped. The callers' check for an error therefore also
    // proves that the build threw.
    try {
      QRVIBuild_var(extension)->Build();
    } catch (const QRVException& thrown) {
      return QRVMfErrUpdate_var(thrown.Error());
    }
    return nullptr;
  }

  QRVTestPart part;
};

}  // namespace

TEST_F(ExtensionBuild, TheMasterViewRunsTheMasterStepsAndTheOtherViewTheSlaveSteps) {
  struct Case {
    bool flatMaster;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {false,
       {"MfDefault3DView master shape", "MfDefault3DView master result", "MfUnfoldedView slave shape",
        "MfUnfoldedView slave result"}},
      {true,
       {"MfUnfoldedView master shape", "MfUnfoldedView master result", "MfDefault3DView slave shape",
        "MfDefault3DView slave result"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flatMaster);
    Steps().clear();
    // The plate of the first case stays in the part during the second. The exact list of four
    // steps thus also shows that the earlier plate is not built again.
    const QRVISpecObject_var sheet = MakePlate();
    if (c.flatMaster) QRVISmViewManager_var(sheet)->SetFlatViewMaster();
    // Drops what making the plate and switching its master view may have logged, so that only the
    // update is compared.
    Steps().clear();
    ASSERT_EQ(part.Update(), "");
    std::vector<std::string> built;
    // Cleans are left out here because only the order of the steps matters; the next test counts
    // the cleans.
    for (const std::string& step : Steps())
      if (step != "clean") built.push_back(step);
    EXPECT_EQ(built, c.steps);
    for (const char* view : {QRVFoldedView, QRVFlatView})
      for (const char* role : {"shape", "result"}) {
        const QRVISpecObject_var storage = QRVStorage(sheet, view, role);
        EXPECT_NE(QRVStoredBody(storage), nullptr);
        // Only a result report asks its topological report for creations, with the setting 6.
        const auto settings = QRVIMfProcReport_var(storage)->GetProcReport()->GetTopReport()->GetSettings();
        EXPECT_EQ(settings, (std::string(role) == "result" ? std::vector<std::pair<int, int>>{{21, 6}}
                                                           : std::vector<std::pair<int, int>>{}))
            << view << " " << role;
      }
  }
}

TEST_F(ExtensionBuild, AnExtensionWithoutViewAttributeRunsNeitherStep) {
  const QRVISpecObject_var sheet = part.AddSheet("Bare", plateType);
  ASSERT_EQ(part.Update(), "");
  // Two builds with two cleans each make 4. As the whole list also has 4 entries, there is no room
  // for a shape or result step.
  EXPECT_EQ(std::ranges::count(Steps(), "clean"), 4) << "each of the two builds cleans twice";
  EXPECT_EQ(Steps().size(), 4u);
  EXPECT_EQ(QRVStoredBody(QRVStorage(sheet, QRVFoldedView, "result")), nullptr);
}

TEST_F(ExtensionBuild, AShapeStepWithoutBodyReportsNoShape) {
  // Reports success but never writes the body, which is how a step says that it has no shape to
  // give.
  Script()["master shape"] = [](QRVZLPBuild&, QRVBody**) { return S_OK; };
  const QRVISpecObject_var sheet = MakePlate();
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(QRVStoredBody(QRVStorage(sheet, QRVFoldedView, "shape")), nullptr);
  // The result step is not scripted and still makes its solid, so a missing shape does not stop
  // the steps after it.
  EXPECT_NE(QRVStoredBody(QRVStorage(sheet, QRVFoldedView, "result")), nullptr);
}

// Every failure reaches the host as an update error stored on the feature that names it.
TEST_F(ExtensionBuild, AFailureBecomesTheFeaturesUpdateError) {
  struct Case {
    const char* name;
    Step step;
    std::string diagnostic;  // empty: the message names the library's missing input and the feature
  };
  // Adds d1, d2 and d3 in that order. The expected message "d3d2d1" shows that they are read from
  // the last to the first and joined without a separator.
  const auto diagnoses = [](QRVZLPBuild&, QRVBody**) {
    const QRVTopOpInError_var error = QRVMake<QRVTopOpInError>("QRVZLPTopOp_ERR_0001", "QRVZLPTopOp");
    for (const char* text : {"d1", "d2", "d3"}) error->AddDiagnosis("QRVZLPTopOp_ERR_0001", text, {});
    return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
  };
  const auto failWith = [](QRVError* error) {
    // The capture wraps the raw pointer in a handler of its own. The temporary that QRVMake
    // returns is gone once the table is built, long before the step runs.
    return [error = QRVError_var(error)](QRVZLPBuild&, QRVBody**) {
      return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
    };
  };
  // Kept under a name because the table needs it twice, as the error to fail with and for the
  // expected text. That text must not be empty, or the case would fall into the check for a
  // missing input.
  const QRVTopOpInError_var undiagnosed = QRVMake<QRVTopOpInError>("QRVZLPTopOp_ERR_0001", "QRVZLPTopOp");
  const Case cases[] = {
      {"bare E_FAIL", [](QRVZLPBuild&, QRVBody**) { return E_FAIL; }, ""},
      {"operator's diagnoses, last first", diagnoses, "d3d2d1"},
      // An error that would say nothing says what is missing, never that the build failed silently.
      {"operator without diagnosis", failWith(undiagnosed.Get()), undiagnosed->GetNLSMessage().c_str()},
      {"update error without text", failWith(QRVMake<QRVMfErrUpdate>().Get()), ""},
      {"error without key", failWith(QRVMake<QRVInternalError>("", "").Get()), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script()["master shape"] = c.step;
    // Each case gets a plate of its own, so the error stored by one case cannot pass for that of
    // the next.
    const QRVISpecObject_var sheet = MakePlate();
    const QRVMfErrUpdate_var error = BuildFailure(Extension(sheet, QRVFoldedView));
    ASSERT_TRUE(error);
    const std::string message = error->GetNLSMessage().c_str();
    if (c.diagnostic.empty()) {
      EXPECT_NE(message.find("QRVBendoraInternalError_ERR_0004"), std::string::npos) << message;
      EXPECT_NE(message.find(QRVIAlias_var(sheet)->GetAlias().c_str()), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, c.diagnostic);
    }
    // The extension was built, but the error names the feature that owns it.
    EXPECT_EQ(error->GetAssociatedFeature(), QRVBaseUnknown_var(sheet.Get()));
    EXPECT_EQ(QRVIUpdateError_var(sheet)->GetUpdateError(), error) << "stored on the feature";
  }
}

TEST_F(ExtensionBuild, AFailedInitRunsNoStepButCleans) {
  Script()["init"] = [](QRVZLPBuild&, QRVBody**) { return E_FAIL; };
  const QRVISpecObject_var sheet = MakePlate();
  EXPECT_TRUE(BuildFailure(Extension(sheet, QRVFoldedView)));
  // The build cleans before it binds, and again at its end.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"clean", "clean"}));
}

TEST_F(ExtensionBuild, AnUpdateErrorThatNamesAFeatureKeepsIt) {
  const QRVISpecObject_var other = MakePlate();
  // Failing in the result step means that the shape step has already succeeded. The reference to
  // the other plate holds because that plate lives until the end of the test.
  Script()["master result"] = [&](QRVZLPBuild&, QRVBody**) {
    const QRVMfErrUpdate_var error = QRVMake<QRVMfErrUpdate>();
    // The text is needed: an update error without one gets the missing-input message, as the table
    // of failures above shows.
    error->SetDiagnostic(1, "own");
    error->SetAssociatedFeature(other.Get());
    return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
  };
  const QRVISpecObject_var sheet = MakePlate();
  const QRVMfErrUpdate_var error = BuildFailure(Extension(sheet, QRVFoldedView));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetAssociatedFeature(), QRVBaseUnknown_var(other.Get()));
}

TEST_F(ExtensionBuild, SickFeaturesAreListedOnceAndBlamedByLaterBuilds) {
  const QRVISpecObject_var blamed = MakePlate();
  Script()["master shape"] = [&](QRVZLPBuild& build, QRVBody**) {
    build.AddSickFeature(blamed);
    // The second call adds the same feature again, and the list read at the end must still have
    // size 1.
    build.AddSickFeature(blamed);
    return E_FAIL;
  };
  const QRVISpecObject_var sheet = MakePlate();
  const QRVISpecObject_var folded = Extension(sheet, QRVFoldedView);
  ASSERT_TRUE(BuildFailure(folded));
  // The new script blames nobody, so a sick feature in the second error can only have been kept
  // from the first build of the same extension.
  Script()["master shape"] = [](QRVZLPBuild&, QRVBody**) { return E_FAIL; };
  const QRVMfErrUpdate_var later = BuildFailure(folded);
  ASSERT_TRUE(later);
  ASSERT_EQ(later->GetSickFeatures().Size(), 1);
  EXPECT_EQ(later->GetSickFeatures()[1], QRVBaseUnknown_var(blamed.Get()));
}
