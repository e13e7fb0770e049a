// The face classifier that looks at the edges near each point answers as the kernel's classifier, which
// walks every edge, on faces of many edges: points on every vertex and edge, a hair and a little off
// them on both sides, and points all over the face's box, some on the lines through its vertices.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../OperatorFixtures.h"
#include "QRVFaceClassifier.h"
#include "QRVTopFill.h"

namespace {

struct Sample {
  double u, v;
  std::string what;
};

const char* Name(QRVFaceClassifier::State state) {
  switch (state) {
    case QRVFaceClassifier::State::In:
      return "in";
    case QRVFaceClassifier::State::Out:
      return "out";
    case QRVFaceClassifier::State::On:
      return "on";
    default:
      return "unknown";
  }
}

class FaceClassifier : public OperatorTest {
 protected:
  // A comb: a strip with square teeth and slanted ones along its top, square, triangular and round holes.
  QRVFace* Comb(int teeth) {
    std::vector<QRVMathPoint> outline = {At(0, 0), At(20.0 * teeth, 0)};
    for (int k = teeth; k-- > 0;) {
      const double x = 20.0 * k;
      if (k % 2) {
        outline.insert(outline.end(), {At(x + 20, 10), At(x + 15, 10), At(x + 15, 25), At(x + 5, 25)});
        outline.push_back(At(x + 5, 10));
      } else {
        outline.insert(outline.end(), {At(x + 20, 10), At(x + 16, 10), At(x + 12, 22), At(x + 8, 22)});
        outline.push_back(At(x + 4, 10));
      }
    }
    outline.push_back(At(0, 10));
    outline.push_back(At(0, 0));
    std::vector<QRVBody*> wires = {Polyline(outline)};
    for (int k = 0; k < teeth; k += 3) {
      const double x = 20.0 * k;
      wires.push_back(Polyline({At(x + 2, 2), At(x + 6, 2), At(x + 6, 6), At(x + 2, 6), At(x + 2, 2)}));
      wires.push_back(Polyline({At(x + 8, 2), At(x + 12, 2), At(x + 10, 7), At(x + 8, 2)}));
      QRVCurve* circle[] = {factory->CreateCircle(QRVMathPlane(At(x + 16, 5), QRVMathVector(0, 0, 1)), 2.5)};
      wires.push_back(Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle)));
    }
    return FaceOf(wires);
  }

  // A disc whose border is one circle, with a square hole: every piece of the outline is curved.
  QRVFace* HoledDisc() {
    QRVCurve* circle[] = {factory->CreateCircle(QRVMathPlane(At(30, 30), QRVMathVector(0, 0, 1)), 30)};
    return FaceOf({Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle)),
                   Polyline({At(20, 20), At(40, 20), At(40, 40), At(20, 40), At(20, 20)})});
  }

  QRVFace* FaceOf(const std::vector<QRVBody*>& wires) {
    QRVListPtrQRVBody contours;
    for (QRVBody* wire : wires) contours.Append(wire);
    QRVBody* shell = Run(
        QRVCreateShellFromClosedWire(factory.Get(), &quiet, contours, factory->CreatePlane(QRVMathPlane())));
    EXPECT_EQ(shell->GetCellCount(2), 1);
    return static_cast<QRVFace*>(shell->GetAllCells(2)[1]);
  }

  // Vertices, points along each edge and beside it on both sides at these distances, and points spread
  // over the face's box: at random, and on a lattice that meets the vertices' lines.
  static std::vector<Sample> SamplesOf(const QRVFace& face, const std::vector<double>& offsets) {
    const QRVSurface& surface = *face.GetSurface();
    const auto uv = [&](const QRVMathPoint& point, const std::string& what) {
      const QRVSurParam param = surface.GetParam(point);
      return Sample{param.GetParamU(), param.GetParamV(), what};
    };
    std::vector<Sample> samples;
    for (QRVCell* cell : face.GetAllCells(0))
      samples.push_back(uv(static_cast<QRVVertex*>(cell)->GetMathPoint(), "a vertex"));
    for (QRVCell* cell : face.GetAllCells(1)) {
      const auto* edge = static_cast<QRVEdge*>(cell);
      const QRVCrvLimits range = edge->GetParamRange();
      for (const double fraction : {0.0, 1e-9, 0.25, 1.0 / 3, 0.5, 0.9, 1 - 1e-9}) {
        const double t = range.GetLow() + fraction * (range.GetHigh() - range.GetLow());
        const double dt = 1e-6 * (range.GetHigh() - range.GetLow());
        const Sample on = uv(edge->GetEdgeCurve()->Eval(t), "on an edge");
        const Sample next = uv(edge->GetEdgeCurve()->Eval(t + dt), "");
        const double tu = next.u - on.u, tv = next.v - on.v, length = std::hypot(tu, tv);
        samples.push_back(on);
        for (const double offset : offsets)
          for (const int side : {-1, 1})
            samples.push_back({on.u - side * offset * tv / length, on.v + side * offset * tu / length,
                               "off an edge by " + std::to_string(side * offset)});
      }
    }
    QRVMathBox box;
    face.GetBoundingBox(box);
    const Sample low = uv(box.GetLow(), ""), high = uv(box.GetHigh(), "");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> alongU(low.u - 3, high.u + 3), alongV(low.v - 3, high.v + 3);
    for (int i = 0; i < 1500; ++i) samples.push_back({alongU(random), alongV(random), "at random"});
    for (double u = std::floor(low.u) - 1; u <= high.u + 1; u += 2)
      for (double v = std::floor(low.v) - 1; v <= high.v + 1; v += 2.5)
        samples.push_back({u, v, "on the lattice"});
    return samples;
  }

  // Every sample classified both ways at each tolerance; gives how many were the kernel's to answer.
  static long ExpectKernelsAnswers(const QRVFace& face, const std::vector<double>& tolerances) {
    const auto classifier = QRVFaceClassifier::Of(face);
    EXPECT_TRUE(classifier->IsFiled());
    long asked = 0, mismatches = 0;
    for (const double tolerance : tolerances)
      for (const Sample& sample : SamplesOf(face, {tolerance / 4, 3 * tolerance, 0.01, 0.1})) {
        ++asked;
        const QRVFaceClassifier::State own = classifier->Classify(sample.u, sample.v, tolerance);
        const QRVFaceClassifier::State kernel = classifier->KernelClassify(sample.u, sample.v, tolerance);
        if (own != kernel && ++mismatches <= 10)
          ADD_FAILURE() << sample.what << " at (" << sample.u << ", " << sample.v << "), tolerance "
                        << tolerance << ": " << Name(own) << ", the kernel " << Name(kernel);
      }
    EXPECT_EQ(mismatches, 0);
    return classifier->KernelAnswers() * 1000 / asked;
  }
};

TEST_F(FaceClassifier, AnswersAsTheKernelOnAFaceOfManyStraightEdgesAndRoundHoles) {
  QRVFace* comb = Comb(18);
  ASSERT_GT(comb->GetAllCells(1).Size(), 120);
  // Most points are answered from the grid alone: those near a round hole's box, or within a little of
  // the border, go to the kernel.
  EXPECT_LT(ExpectKernelsAnswers(*comb, {1e-3, 1e-7}), 250);
}

TEST_F(FaceClassifier, AnswersAsTheKernelWhereTheBorderIsCurved) {
  ExpectKernelsAnswers(*HoledDisc(), {1e-3, 1e-7});
}

TEST_F(FaceClassifier, IsMadeAgainOnlyWhenTheFaceChanges) {
  QRVFace* disc = HoledDisc();
  const auto first = QRVFaceClassifier::Of(*disc);
  EXPECT_EQ(QRVFaceClassifier::Of(*disc), first);
  EXPECT_EQ(first->Classify(30, 5, 1e-3), QRVFaceClassifier::State::In);
  EXPECT_EQ(first->Classify(30, 30, 1e-3), QRVFaceClassifier::State::Out);
  EXPECT_EQ(first->Classify(20, 30, 1e-3), QRVFaceClassifier::State::On);
  EXPECT_EQ(first->Classify(61, 30, 1e-3), QRVFaceClassifier::State::Out);
}

}  // namespace
