// The test bending flange: the predefined flange's start-up, extensions and builds under a type of its
// own, with two bend extremities, a guide prolonged at its closed and flat-joint ends, and the library's
// shared implementation of a bend-making feature.
#include "BendingFlange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlangeFactory.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmPredefinedFlangeImpl.h"
#include "QRVStartUps.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr const char* StartKey = "TestBendingFlange_StartExtremity";
constexpr const char* EndKey = "TestBendingFlange_EndExtremity";
constexpr const char* EndKeys[] = {StartKey, EndKey};
constexpr const char* FlatExtension = "`QRVSm_PredefinedFlange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSm_PredefinedFlange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

const QRVStartUpDeclaration bendingFlangeType({.type = QRVTestBendingFlangeType,
                                               .parent = "PredefinedFlange",
                                               .attributes = {{StartKey, tk_specobject, sp_IN},
                                                              {EndKey, tk_specobject, sp_IN}}});

QRVISpecObject_var ExtremityOf(QRVBaseUnknown* feature, int end) {
  const QRVISpecAttrAccess_var access(feature);
  if (!access || access->GetAttrState(EndKeys[end]) != QRVAttrValued) return nullptr;
  return access->GetSpecObject(EndKeys[end]);
}

int TypeOf(const QRVISpecObject_var& extremity) {
  int type = 0;
  if (const QRVISmBendExtremity_var kind(extremity.Get()); kind) kind->GetType(type);
  return type;
}

bool Prolongs(int type) {
  return type == QRVISmBendExtremity::Closed || type == QRVISmBendExtremity::FlatJoint;
}

QRVWire* OnlyWire(const QRVBody* body) {
  return body && body->GetDomainCount() == 1 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// The flange's interface, with the guide prolonged by the inner radius at the ends whose extremities
// reach past them.
class QRVTestBendingFlangeImpl : public QRVSmPredefinedFlangeImpl {
  QRV_CLASS(QRVTestBendingFlangeImpl, QRVSmPredefinedFlangeImpl)
 public:
  HRESULT GetGuideProlongations(double& atStart, double& atEnd) override {
    atStart = atEnd = 0;
    double radius = 0;
    if (FAILED(GetRadius(radius))) return E_FAIL;
    if (Prolongs(TypeOf(ExtremityOf(GetImpl(), 0)))) atStart = radius;
    if (Prolongs(TypeOf(ExtremityOf(GetImpl(), 1)))) atEnd = radius;
    return S_OK;
  }
};

QRV_BOA(QRVISmFlange, QRVTestBendingFlangeImpl, QRVTestBendingFlangeType);
QRV_TIE(QRVISmPredefinedFlange, QRVTestBendingFlangeImpl, QRVTestBendingFlangeType);

// The feature as a bend-making feature: its two extremities, and the normals of its support at the guide.
class QRVTestBendingFeature : public QRVSmBendingFeatureImpl {
  QRV_CLASS(QRVTestBendingFeature, QRVSmBendingFeatureImpl)
 public:
  HRESULT GetBendExtremities(QRVListValQRVISpecObject_var& extremities, QRVFace*) const override {
    extremities.RemoveAll();
    for (int end = 0; end < 2; ++end) extremities.Append(ExtremityOf(GetImpl(), end));
    return S_OK;
  }

  // The support's normal n at the middle of the guide and n x t, t the guide's direction: their cross
  // product is -t, so that an edge that leaves the guide's start into the bend runs against the axis and
  // finds the first extremity, one that leaves its end the second.
  HRESULT GetDefaultSupportNormals(QRVMathVector& first, QRVMathVector& second) const override {
    const QRVISmFlange_var flange(GetImpl());
    const QRVSmOwnedBody guide =
        QRVSmFlangeTemporaryBody(Factory(), Factory() ? Factory()->CreateBody() : nullptr);
    QRVBody_var guideBody(guide.Get());
    if (!flange || !guide || FAILED(flange->BuildGuideBody(guideBody))) return E_FAIL;
    QRVWire* wire = OnlyWire(guide.Get());
    QRVVertex *start = nullptr, *end = nullptr;
    if (wire) wire->GetExtremities(start, end);
    if (!start || !end) return E_FAIL;
    QRVMathVector tangent = end->GetMathPoint() - start->GetMathPoint();
    if (tangent.Norm() == 0) return E_FAIL;
    tangent.Normalize();

    const QRVBody_var sheet = QRVSmBodyOf(QRVSmViewFeature(GetImpl(), QRVFoldedView, 0));
    for (QRVCell* edge : guide->GetAllCells(1))
      for (const QRVCellAbove& above : edge->GetCellsAbove(sheet.Get()))
        if (auto* face = dynamic_cast<QRVFace*>(above.cell)) {
          first = face->GetOwnNormal(face->GetOwnParam());
          second = first ^ tangent;
          return S_OK;
        }
    return E_FAIL;
  }

 private:
  QRVGeoFactory_var Factory() const {
    const QRVISpecObject_var feature(GetImpl());
    const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer() : nullptr);
    return container ? QRVGeoFactory_var(container->GetGeometricContainer()) : QRVGeoFactory_var();
  }
};

QRV_BOA(QRVISmBendingFeature, QRVTestBendingFeature, QRVTestBendingFlangeType);

// The flange factory's predefined flange, under the test type.
class BendingFlangeFactory : public QRVSmFlangeFactory {
 public:
  BendingFlangeFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container)
      : QRVSmFlangeFactory(reference, container), _container(container) {}
  HRESULT InstanciateStartUp(QRVISpecObject_var& feature) override {
    feature = InstanciateZLPStartUp(QRVTestBendingFlangeType, FlatExtension, FoldedExtension, _container,
                                    QRVZLPVueFolded);
    return feature ? S_OK : E_FAIL;
  }

 private:
  QRVIContainer_var _container;
};

// The end of the guide nearest the point: 0 its start, 1 its end.
int EndNearest(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
  const QRVISmFlange_var flange(feature.Get());
  const QRVIPrtContainer_var container(feature->GetFeatContainer());
  const QRVGeoFactory_var factory(container->GetGeometricContainer());
  const QRVSmOwnedBody guide(*factory, factory->CreateBody(), QRVSmRemoval::Alone);
  QRVBody_var guideBody(guide.Get());
  flange->BuildGuideBody(guideBody);
  QRVWire* wire = OnlyWire(guide.Get());
  QRVVertex *start = nullptr, *end = nullptr;
  if (wire) wire->GetExtremities(start, end);
  EXPECT_TRUE(start && end) << "the flange's guide is one open wire";
  if (!start || !end) return 0;
  return start->GetMathPoint().DistanceTo(point) <= end->GetMathPoint().DistanceTo(point) ? 0 : 1;
}

}  // namespace

QRVISpecObject_var AddBendingFlange(SheetPart& part, const BendingFlangeSpec& spec) {
  const QRVISpecObject_var guide = part.EdgeAt(spec.edge);
  BendingFlangeFactory factory(part.Host().Part(), part.Host().Container());
  QRVISpecObject_var feature;
  EXPECT_EQ(factory.CreatePredefinedFlange(feature), S_OK);
  EXPECT_TRUE(feature) << "the flange factory made no bending flange";
  if (!feature) return feature;
  EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
  factory.SetActivityBidouille(feature);

  const QRVISmPredefinedFlange_var flange(feature.Get());
  EXPECT_TRUE(flange) << "the bending flange answers as a predefined flange";
  EXPECT_TRUE(guide) << "no edge near the point";
  if (!flange || !guide) return feature;
  flange->SetType(2);
  flange->AddGuide(guide);
  flange->SetLength(spec.leg);
  flange->SetAngle(spec.angle);
  flange->SetOrientation(spec.side);
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  EXPECT_EQ(flange->CreatePredefinedProfile(profile, edgeCode, lengthCode), S_OK);
  for (const BendEnd& end : spec.ends) SetBendEnd(part, feature, end);
  return feature;
}

void SetBendEnd(SheetPart& part, const QRVISpecObject_var& feature, const BendEnd& end) {
  const int at = EndNearest(feature, end.near);
  QRVISpecObject_var extremity;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateBendExtremity(feature, extremity, nullptr),
            S_OK);
  ASSERT_TRUE(extremity);
  ASSERT_EQ(QRVISmBendExtremity_var(extremity.Get())->SetType(end.type), S_OK);
  ASSERT_EQ(QRVISmBendExtremityRelief2L_var(extremity.Get())->SetLengths(end.radial, end.axial), S_OK);
  const QRVISpecAttrAccess_var access(feature.Get());
  access->SetSpecObject(access->GetAttrKey(EndKeys[at]), extremity.Get());
}

QRVISpecObject_var BendExtremityOf(const QRVISpecObject_var& feature, int end) {
  return ExtremityOf(feature.Get(), end);
}

// Where the two cut bends of a flat joint cross, inside the neutral fibre: the points of the second
// bend, at the radius s about its axis, the angle psi and u from 0 to min(rho psi, R) past the corner,
// that the first bend holds too. Such a point lies s cos psi below the first bend's axis and u beside
// it, s sin psi along it, so the first holds it when hypot(u, s cos psi) lies between R and R + t and
// its own cut, rho atan(u / (s cos psi)) past the corner, reaches s sin psi: an interval of u, found
// exactly, integrated over s and psi by the midpoint rule.
double FlatJointSliver(double r, double t, double k) {
  const double rho = r + k * t;
  constexpr int Radii = 400, Angles = 800;
  double volume = 0;
  for (int i = 0; i < Radii; ++i) {
    const double s = r + t * (i + 0.5) / Radii;
    for (int j = 0; j < Angles; ++j) {
      const double psi = std::numbers::pi / 2 * (j + 0.5) / Angles, along = s * std::sin(psi),
                   down = s * std::cos(psi);
      if (along > r) continue;
      const double low =
          std::max(std::sqrt(std::max(0.0, r * r - down * down)), down * std::tan(along / rho));
      const double high = std::min(std::min(rho * psi, r), std::sqrt((r + t) * (r + t) - down * down));
      if (high > low) volume += s * (high - low);
    }
  }
  return volume * (t / Radii) * (std::numbers::pi / 2 / Angles);
}

std::string FeatureAlias(const QRVISpecObject_var& feature) {
  const QRVIAlias_var alias(feature.Get());
  return alias ? alias->GetAlias().ConvertToChar() : std::string();
}

std::vector<std::string> FeatureWarnings(const SheetPart& part, const QRVISpecObject_var& feature) {
  std::vector<std::string> texts;
  const QRVIMfSynchroFailureReport_var report(part.Host().Container());
  if (!report) return texts;
  for (int i = 1; i <= report->GetFailureCount(); ++i)
    if (report->GetFailureFeature(i).Get() == feature.Get())
      texts.push_back(report->GetFailureText(i).ConvertToChar());
  return texts;
}
