// The shell unfold's checks and dumps after the exact unfold of the bracket: the output check passes its
// faces of one map each and names a face that carries two; the output dump tells each folded face's image
// and finds the border corners kept; the input dump writes what the operator was given.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "QRVKBWOutput.h"
#include "QRVMapFactory.h"
#include "ShellUnfoldFixtures.h"

namespace {

// Runs the unfold operator on small shells and reads what its internal checks and dumps write.
// Unfold prepares the operator, Ran runs it and returns an empty string on success, and Letter
// gives access to the object behind it that has the check and dump methods. Written collects their
// output as one string, in which Has looks for fragments, so the rest of the wording and the order
// of the lines are left open.
class ShellUnfoldChecks : public ShellUnfoldTest {
 protected:
  static std::string Written(const std::function<void(QRVKBWOutput&)>& write) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    write(output);
    return text.str();
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
  }
};

TEST_F(ShellUnfoldChecks, TheOutputCheckNamesAFaceOfTwoMaps) {
  const auto op = Unfold(LBracket());
  ASSERT_EQ(Ran(*op), "");
  l_QRVZLPTopShellUnfold& letter = Letter(*op);
  // Written returns only the text, so the check's return value, 0 here, has to be tested inside
  // the lambda.
  std::string checked = Written([&](QRVKBWOutput& out) { EXPECT_EQ(letter.CheckOutput(out), 0); });
  EXPECT_TRUE(Has(checked, "OK :  The unfolded result in on target image wires ")) << checked;
  EXPECT_FALSE(Has(checked, "attached object")) << checked;

  QRVFace* face = FacesOf(*op->GetResult())[0];
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var extra = container->CreateMapTransformation(QRVMapRigidType);
  // The unfold has already given this face its one map, so attaching another makes two, the case
  // the check must name.
  extra->Attach(face);
  checked = Written([&](QRVKBWOutput& out) { letter.CheckOutput(out); });
  EXPECT_TRUE(Has(checked, "_" + std::to_string(face->GetPersistentTag()) + " has too much attached object."))
      << checked;
  // Takes the second map off again, which leaves the face with the one from the unfold.
  extra->Detach(face);
}

TEST_F(ShellUnfoldChecks, TheOutputDumpTellsEachImageAndTheKeptCorners) {
  QRVBody* bracket = LBracket();
  const auto op = Unfold(bracket);
  ASSERT_EQ(Ran(*op), "");
  const std::string dumped = Written([&](QRVKBWOutput& out) { Letter(*op).DumpOutput(out); });
  // The loop goes over the folded faces, since each line begins with the folded face's tag; the
  // image's tag is left out of the expected text.
  for (QRVFace* face : FacesOf(*bracket))
    EXPECT_TRUE(
        Has(dumped, "Face_" + std::to_string(face->GetPersistentTag()) + " is transformed into Face_"))
        << dumped;
  EXPECT_TRUE(Has(dumped, "-> Check border edges continuity : ")) << dumped;
  EXPECT_TRUE(Has(dumped, "The border edges continuity are keep")) << dumped;
}

TEST_F(ShellUnfoldChecks, TheInputDumpWritesWhatTheOperatorWasGiven) {
  QRVBody* plate = Plate(50, 40);
  QRVEdge* edge = EdgesOf(*plate)[0];
  const auto op = Unfold(plate);
  op->AddTearEdge(edge);
  op->SetFreeFormComputation(1);
  // The one value 3 shows up twice in the dump, as the computation being TRUE and as the type 3.
  op->SetDistortionComputation(3);
  // The operator has not been run: the input dump needs only what the setters stored.
  const std::string dumped = Written([&](QRVKBWOutput& out) { Letter(*op).Dump(out); });
  // Inputs that were not given are expected too, with a count of 0 or as no target plane, and the
  // tear edge added without a side is written with an unknown one.
  for (const std::string& line :
       {"Input Body : Body_" + std::to_string(plate->GetPersistentTag()), std::string("Tear Edges : 1"),
        "Edge_" + std::to_string(edge->GetPersistentTag()), std::string("Side = QRVSideUnknown"),
        std::string("Free form computation: TRUE"), std::string("Distortion computation: TRUE"),
        std::string("Distorsion type: 3"), std::string("Edges To Fix : 0"),
        std::string("Target Plane : No Target Plane "), std::string("Edges To Move : 0")})
    EXPECT_TRUE(Has(dumped, line)) << line << "\n" << dumped;
}

}  // namespace
