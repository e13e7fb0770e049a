// The plane of a mirroring element is oriented like the face that carries it: its normal is the face's
// oriented normal, whatever the signs of the face on its surface and in its shell.
#include <gtest/gtest.h>

#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmMirrorTools.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

short ShellSign(const QRVBody& skin, const QRVFace& face) {
  short sign = 1;
  for (QRVDomain* domain : skin.GetDomains())
    if (domain->Locate(&face, &sign)) break;
  return sign;
}

// N: the own normal times the sign in the shell of the skin.
QRVMathDirection OrientedNormal(const QRVBody& skin, QRVFace& face) {
  return ShellSign(skin, face) * face.GetOwnNormal(face.GetOwnParam());
}

void ExpectSameDirection(const QRVMathVector& a, const QRVMathVector& b) {
  EXPECT_NEAR((a - b).Norm(), 0, 1e-12) << a.GetX() << " " << a.GetY() << " " << a.GetZ();
}

}  // namespace

TEST(MirrorPlane, FollowsTheOrientedNormalOfTheFirstFaceOfASkin) {
  QRVTestPart part;
  const Sheet sheet = MakeSheet(*part.Factory(), {}, Placement::Oblique());
  const QRVIJWDFactory_var datums(part.Container());
  QRVSmMirrorTools tools;
  bool reversed = false;
  for (const auto& [skin, face] :
       {std::pair{sheet.bottom, sheet.bottomFaces[0]}, {sheet.top, sheet.topFaces[0]}}) {
    const QRVISpecObject_var datum = datums->CreateDatum(skin);
    datum->Update();
    QRVMathPlane plane;
    EXPECT_EQ(tools.GetMathPlane(datum, plane), S_OK);
    ExpectSameDirection(plane.GetNormal(), OrientedNormal(*skin, *face));
    EXPECT_NEAR(plane.DistanceTo(face->GetOwnPoint()), 0, 1e-9);
    short onSurface = 1;
    face->GetSurface(&onSurface);
    reversed |= onSurface * ShellSign(*skin, *face) == -1;
  }
  EXPECT_TRUE(reversed) << "one of the faces lies against the normal of its plane";
}

// A face picked on the result of a feature: its selection answers as its plane too, yet the mirror is
// oriented as the face lies in the solid.
TEST(MirrorPlane, FollowsTheOrientedNormalOfAPickedFace) {
  QRVTestPart part;
  const Sheet sheet = MakeSheet(*part.Factory(), {}, Placement::Oblique());
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  for (const char* view : {QRVFoldedView, QRVFlatView})
    QRVTestPart::On("Wall", view, [&](QRVISpecObject* built, const char* inView) {
      QRVIMfProcReport_var report(QRVStorage(built, inView, "result").Get());
      report->CreateProcReport(nullptr, {});
      report->AddJournal(new QRVKBWJournalList);
      report->StoreProcReport(inView == std::string(QRVFoldedView) ? sheet.solid
                                                                   : part.Factory()->CreateBody());
      report->EndProcReport();
    });
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = QRVStorage(wall.Get(), QRVFoldedView, "result");
  QRVSmMirrorTools tools;
  for (QRVFace* face : {sheet.bottomFaces[0], sheet.topFaces[0]}) {
    const QRVIBRepAccess_var access = QRVBRepDecode(face, result);
    ASSERT_TRUE(access);
    const QRVISpecObject_var selection = QRVIFeaturize_var(access.Get())->Featurize();
    ASSERT_TRUE(QRVHandle<QRVPlane>(selection));
    QRVMathPlane plane;
    EXPECT_EQ(tools.GetMathPlane(selection, plane), S_OK);
    ExpectSameDirection(plane.GetNormal(), OrientedNormal(*sheet.solid, *face));
  }
}

TEST(MirrorPlane, IsThePlaneOfAPlaneDatumAndTheDefaultWithoutAPlanarFace) {
  QRVTestPart part;
  const QRVIJWDFactory_var datums(part.Container());
  const QRVMathPlane given(QRVMathPoint(0, 0, 5), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1));
  QRVSmMirrorTools tools;
  QRVMathPlane plane;
  EXPECT_EQ(tools.GetMathPlane(datums->CreatePlane(given), plane), S_OK);
  ExpectSameDirection(plane.GetNormal(), given.GetNormal());

  for (const QRVISpecObject_var& element : {datums->CreatePoint({1, 2, 3}), QRVISpecObject_var(),
                                            datums->CreateDatum(part.Factory()->CreateBody())}) {
    plane = given;
    EXPECT_EQ(tools.GetMathPlane(element, plane), S_OK);
    ExpectSameDirection(plane.GetNormal(), QRVMathPlane().GetNormal());
    ExpectSameDirection(plane.GetOrigin() - QRVMathPoint(), QRVMathVector(0, 0, 0));
  }
}
