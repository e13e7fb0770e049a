// A flange of leg 10 at 90 degrees on the edge x = 100 of the plate 100 x 50 x 2 with R = 4, given a sheet
// parameter or a value of its own that it cannot bear: an update error on the feature, or a sound sheet of
// the volumes the value gives; a flange whose guide edge is gone fails the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OddDimensions.h"
#include "QRVDatums.h"
#include "QRVICkeParm.h"
#include "QRVISmFlange.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVSheetPart.h"

namespace {

using std::numbers::pi;

struct FlangeValues {
  double t = 2, r = 4, leg = 10, angle = 90;
  // Between the limits, or the whole edge.
  double width = 50;
};

// The flange adds its leg and its bend, turned by half a turn less its opening angle: folded on the mean
// radius, flat on the neutral fibre.
Volumes FlangedPlate(const FlangeValues& v, double k) {
  const double turn = pi - v.angle * pi / 180;
  return {5000 * v.t + v.width * v.t * (v.leg + turn * (v.r + v.t / 2)),
          5000 * v.t + v.width * v.t * (v.leg + turn * (v.r + k * v.t))};
}

class FlangeDimensions : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISmPredefinedFlange_var flange;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = QRVISmPredefinedFlange_var(part.Flange({}).Get());
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
  }

  QRVISmParameter_var Sheet() const { return QRVISmParameter_var(part.Host().Part().Get()); }
  double K() const {
    double k = -1;
    flange->GetKFactor(k);
    return k;
  }
  // Regenerates the profile after a change of the flange's values, as the flange's command does; the
  // codes it gives back are the command's to show, and the update reports them too.
  HRESULT Regenerate(HRESULT set) const {
    if (FAILED(set)) return set;
    int edgeCode = 0, lengthCode = 0;
    return flange->UpdatePredefinedProfile(edgeCode, lengthCode);
  }
  QRVISpecObject_var Point(double y) const {
    return QRVIJWDFactory_var(part.Host().Container())->CreatePoint(QRVMathPoint(100, y, 0));
  }
  QRVISpecObject_var Flange() const { return QRVISpecObject_var(flange.Get()); }
};

}  // namespace

TEST_F(FlangeDimensions, AValueItCannotBearIsAnUpdateErrorAndTheGoodValueRebuilds) {
  // The K factor is given a value of its own, so that its standard relation does not drive it back.
  QRVISpecObject_var kParameter;
  Sheet()->GetKFactorParm(kParameter);
  if (const QRVICkeRelation_var relation = QRVICkeParm_var(kParameter.Get())->GetDrivingRelation())
    relation->Deactivate();
  double standardK = 0;
  Sheet()->GetKFactor(standardK);

  const OddDimension dimensions[] = {
      {"thickness", 2, [&](double t) { return Sheet()->SetThickness(t); },
       [&](double t) { return FlangedPlate({.t = t}, K()); }, part.Wall()},
      {"default radius", 4, [&](double r) { return Sheet()->SetDefaultRadius(r); },
       [&](double r) { return FlangedPlate({.r = r}, K()); }, Flange()},
      {"K factor", standardK, [&](double k) { return Sheet()->SetKFactor(k); },
       [&](double k) { return FlangedPlate({}, k); }, Flange()},
      {"leg", 10, [&](double leg) { return Regenerate(flange->SetLength(leg)); },
       [&](double leg) { return FlangedPlate({.leg = leg}, K()); }, Flange()},
      {"angle", 90, [&](double angle) { return Regenerate(flange->SetAngle(angle)); },
       [&](double angle) { return FlangedPlate({.angle = angle}, K()); }, Flange()},
      {"own radius", 4, [&](double r) { return Regenerate(flange->SetRadius(r)); },
       [&](double r) { return FlangedPlate({.r = r}, K()); }, Flange()},
  };
  for (const OddDimension& dimension : dimensions) ExpectOddValuesHandled(part, dimension);
}

// A limit at y between y = 40 and the end y = 0 of the guide leaves the flange 40 - y wide; off the guide
// it has nothing to stop.
TEST_F(FlangeDimensions, ALimitOffItsGuideIsAnUpdateError) {
  ASSERT_EQ(flange->SetLimit2(Point(40)), S_OK);
  ASSERT_EQ(flange->SetLimit1(Point(10)), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOddValuesHandled(part, {"limit", 10, [&](double y) { return flange->SetLimit1(Point(y)); },
                                [&](double y) { return FlangedPlate({.width = 40 - y}, K()); }, Flange()});
}

// The wall redrawn as a triangle, its lines at x = 100 and y = 50 made construction lines, has no edge at
// x = 100 any more: the flange on it fails and the wall stands; drawn back, the edge is there again and the
// flange with it.
TEST_F(FlangeDimensions, AFlangeWhoseGuideEdgeIsGoneIsAnUpdateError) {
  QRVList<QRVI2DElement_var> sides;
  for (const QRVI2DElement_var& element : part.Profile()->GetElements())
    if (element->GetKind() == QRV2DKind::Line &&
        ((element->GetStartPoint().GetX() == 100 && element->GetEndPoint().GetX() == 100) ||
         (element->GetStartPoint().GetY() == 50 && element->GetEndPoint().GetY() == 50)))
      sides.Append(element);
  ASSERT_EQ(sides.Size(), 2);
  const auto redraw = [&](bool triangle, const QRVI2DElement_var& diagonal) {
    part.Profile()->OpenEdition();
    for (const QRVI2DElement_var& side : sides) side->SetConstruction(triangle);
    QRVI2DElement_var drawn = diagonal;
    if (!drawn) drawn = QRVI2DWFFactory_var(part.Profile().Get())->CreateLine({100, 0}, {0, 50});
    drawn->SetConstruction(!triangle);
    part.Profile()->CloseEdition();
    part.Wall()->SetUpToDate(0);
    return drawn;
  };

  QRVListValQRVISpecObject_var guides;
  QRVISmFlange_var(flange.Get())->GetGuides(guides);
  ASSERT_EQ(guides.Size(), 1);
  const QRVI2DElement_var diagonal = redraw(true, nullptr);
  const std::string failure = part.Host().Update();
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(Flange().Get())->GetUpdateError();
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->SearchSickFeature(guides[1].Get())) << "the guide that is gone is named";
  // The message says which input is lost, by its name, in the error stored and in the one thrown.
  const std::string message = error->GetNLSMessage().Std();
  EXPECT_NE(message.find("QRVSystemError_ERR_4021: "), std::string::npos) << message;
  EXPECT_NE(message.find(guides[1]->GetDisplayName()), std::string::npos) << message;
  EXPECT_EQ(failure, message);
  EXPECT_FALSE(Flange()->IsUpToDate());
  EXPECT_FALSE(QRVIUpdateError_var(part.Wall().Get())->GetUpdateError());
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), 2500 * 2);

  redraw(false, diagonal);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), FlangedPlate({}, K()).folded);
  EXPECT_VOLUME(part.Flat(), FlangedPlate({}, K()).flat);
}
