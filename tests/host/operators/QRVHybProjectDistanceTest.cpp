// The greatest distance of a projection, as the lay-down of a bend's cutting wires gives it: images
// farther than it are dropped, wires as points.
#include "LayingFixtures.h"
#include "QRVHybProject.h"

namespace {
class ProjectWithin : public LayingTest {
 protected:
  // The image of a circle of radius 10 about (50, 30, 5), 3 above the plate's top face and 5 above its
  // bottom one; a negative distance sets none.
  QRVBody* Image(double distance) {
    QRVCurve* circle = factory->CreateCircle(QRVMathPlane({50, 30, 5}, QRVMathVector{0, 0, 1}), 10);
    QRVBody* wire = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle));
    std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(factory.Get(), &data, wire, Plate()));
    if (distance >= 0) project->SetMaxDistanceValue(distance);
    EXPECT_EQ(project->Run(), 0);
    return project->GetResult();
  }
};
}  // namespace

// Without a limit the circle has an image on each big face, the nearest first; within 4 only the top one,
// 3 away; within 2 none.
TEST_F(ProjectWithin, FartherImagesOfAWireAreDropped) {
  const struct {
    double distance;
    int images;
  } cases[] = {{-1, 2}, {6, 2}, {4, 1}, {2, 0}};
  for (const auto& [distance, images] : cases) {
    QRVBody* image = Image(distance);
    ASSERT_EQ(image ? image->GetDomainCount() : 0, images) << distance;
    if (!images) continue;
    for (QRVCell* vertex : image->GetDomain(1)->GetCells())
      for (QRVCell* point : vertex->GetAllCells(0)) EXPECT_NEAR(point->GetOwnPoint().GetZ(), 2, 1e-9);
  }
}
