// The extrapolation that the rebuild of a bend's shell leans on: a skin pushed across given edges stays on
// its own surfaces, whatever the extremity mode, with the propagation on or off.
#include "LayingFixtures.h"
#include "QRVSkinExtrapol.h"
#include "QRVSurface.h"
#include "SheetFixtures.h"

namespace {
class ExtendOnItsSurface : public LayingTest {
 protected:
  QRVBody* Pushed(QRVBody* skin, QRVEdge* edge, double length, int extremities, int propagation) {
    auto* extend = QRVCreateSkinExtrapol(factory.Get(), &data, skin);
    extend->Append(edge, length);
    extend->SetExtremitiesMode(extremities);
    extend->SetPropagationMode(propagation);
    return Run(extend);
  }
  static const QRVSurface* OnlySurface(const QRVBody& body) {
    const QRVList<QRVCell*> faces = body.GetAllCells(2);
    EXPECT_EQ(faces.Size(), 1);
    return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1])->GetSurface();
  }
};
}  // namespace

// A quarter of a circle of radius 10 extruded along z over 0 <= v <= 20, pushed by 5 across its top edge,
// grows along v on the same extrusion to 25; a plane strip grows on its plane, and a cylinder turns on
// its own axis. Extremity modes 0 and 1 and either propagation give the same skin.
TEST_F(ExtendOnItsSurface, SkinsGrowOnTheirOwnSurfacesInEveryMode) {
  QRVCurve* arc = factory->CreateCircle(QRVMathPlane(), 10, 0, QRVPIBY2);
  QRVSurface* extrusion = factory->CreateExtrusion(*arc, {0, 0, 1}, 0, 20);
  QRVSurface* cylinder = factory->CreateCylinder(QRVMathOIJK, 10, 0, 20);
  const struct {
    const char* what;
    QRVSurface* surface;
    QRVSurLimits limits;
    QRVMathPoint edge;
    double area;
  } cases[] = {{"extrusion",
                extrusion,
                {0, QRVPIBY2, 0, 20},
                {10 * std::cos(0.7), 10 * std::sin(0.7), 20},
                10 * QRVPIBY2 * 25},
               {"plane", factory->CreatePlane(QRVMathPlane()), {0, 30, 0, 20}, {15, 20, 0}, 30 * 25},
               {"cylinder", cylinder, {0, QRVPIBY2, 0, 20}, {0, 10, 10}, (10 * QRVPIBY2 + 5) * 20}};
  for (const auto& [what, surface, limits, at, area] : cases)
    for (const int extremities : {0, 1})
      for (const int propagation : {0, 1}) {
        QRVBody* skin = Skin(surface, limits);
        ASSERT_TRUE(skin) << what;
        QRVBody* grown = Pushed(skin, NearestEdge(*skin, at), 5, extremities, propagation);
        ASSERT_TRUE(grown) << what << extremities << propagation;
        EXPECT_NEAR(SoundArea(*grown), area, 1e-6) << what << extremities << propagation;
        const QRVSurface* on = OnlySurface(*grown);
        ASSERT_TRUE(on);
        EXPECT_EQ(on->GetTypeCode(), surface->GetTypeCode()) << what;
        EXPECT_TRUE(on == surface || on->IsCoincident(*surface)) << what;
      }
}
