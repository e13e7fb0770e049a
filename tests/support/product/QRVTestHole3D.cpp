/*
 * Creates the holes, patterns and mirrors that the tests insert in a part, sets their parameters,
 * and finds the faces to build them on. A face is located in the stored result of one view, then
 * decoded against that same result and turned into a feature that can be selected. The callers
 * give lengths in millimetres, but the parameters are valued in metres and radians. No function
 * here calls the part's update, so that is left to the caller.
 */
#include "QRVTestHole3D.h"

#include <gtest/gtest.h>

#include <limits>

#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVZLP_ForAllFactory.h"

// The new feature goes out both through the reference and as the result; configuration data are
// created only when there is one.
QRVISpecObject_var Hole3DMaker::InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var container) {
  QRVZLP_ForAllFactory factory;
  feature = factory.InstanciateZLPStartUp("QRVSm_Hole3D", Hole3DFlatExtension, Hole3DFoldedExtension,
                                          container, QRVZLPVueNone);
  if (feature) QRVMfAlgoConfigServices::CreateConfigurationData(feature.Get());
  return feature;
}

// A failed insertion clears the feature as well, so a caller finds null in both places, whichever
// of the two steps failed.
QRVISpecObject_var Hole3DMaker::CreateAndInsertHole(QRVISpecObject_var& feature,
                                                    QRVIContainer_var container) {
  if (!InstanciateHole(feature, container)) return feature;
  QRVZLP_ForAllFactory factory;
  if (FAILED(factory.InsertionFeature(container, feature))) feature = nullptr;
  return feature;
}

// The face and the result it is decoded against must belong to the same view, so one name serves
// both.
QRVISpecObject_var SelectedFace(const SheetPart& part, const char* view, const QRVMathPoint& at) {
  const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
}

QRVISpecObject_var NearestFace(QRVISpecObject* feature, const char* view, const QRVMathPoint& at) {
  const QRVISpecObject_var result = QRVStorage(feature, view, "result");
  QRVFace* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  // The distance to the surface alone cannot part coplanar faces, so the one to the box is added.
  // For a point at x = 5 on the plane of two faces over 0 to 10 and 20 to 30, both surfaces are at
  // 0, but the second box is 15 away. On a tie the first face stays.
  for (QRVCell* cell : QRVStoredBody(result)->GetAllCells(2))
    if (const double distance = QRVDistanceMin(at, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance() +
                                cell->GetBoundingBox().DistanceTo(QRVMathBox(at, at));
        distance < best)
      best = distance, nearest = static_cast<QRVFace*>(cell);
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

// The values are in metres: 0.012 is 12 mm and 0.0005 is 0.5 mm.
void Counterbore(const QRVISpecObject_var& hole) {
  QRVINewHole_var(hole.Get())->SetHoleType(QRVPrtHoleCounterbored);
  const QRVICounterBoredHole_var bore(hole.Get());
  bore->GetCounterDiameterParm()->Valuate(0.012);
  bore->GetCounterDepthParm()->Valuate(0.0005);
}

void Thread(const QRVISpecObject_var& hole, int side) {
  const QRVINewHole_var newHole(hole.Get());
  newHole->SetThreadIndicator(1);
  if (side >= 0) newHole->SetThreadSide(side);
  newHole->GetThreadDiameterParm()->Valuate(0.010);
  newHole->GetThreadDepthParm()->Valuate(0.0015);
  newHole->GetThreadPitchParm()->Valuate(0.0015);
}

namespace {

// The callers value the result at once, so the key must name an attribute that the pattern has.
QRVICkeParm_var Parameter(const QRVIZLP_Pattern_var& pattern, const char* key) {
  return QRVICkeParm_var(QRVISpecAttrAccess_var(pattern.Get())->GetSpecObject(key).Get());
}

}  // namespace

QRVIZLP_Pattern_var RowAlongX(const SheetPart& part, const QRVISpecObject_var& item, int count, double pitch,
                              const QRVMathVector& along) {
  const QRVIZLP_Pattern_var pattern =
      QRVIZLP_Factory_var(part.Host().Container())->CreateRectPattern(item, 0);
  if (!pattern) return pattern;
  Parameter(pattern, "Nb1")->Valuate(count);
  // A second count of 1 keeps the rectangular pattern to a single row.
  Parameter(pattern, "Nb2")->Valuate(1);
  // From millimetres to metres: a pitch of 20 is valued as 0.02.
  Parameter(pattern, "Step1")->Valuate(pitch / 1000);
  const QRVISpecObject_var direction = QRVIJWDFactory_var(part.Host().Container())->CreateDirection();
  QRVIJWDDirection_var(direction.Get())->SetVector(along);
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("Line1"), direction.Get());
  return pattern;
}

QRVIZLP_Pattern_var CrownAbout5025(const SheetPart& part, const QRVISpecObject_var& item) {
  const QRVIZLP_Pattern_var pattern =
      QRVIZLP_Factory_var(part.Host().Container())->CreateCircPattern(item, 0);
  if (!pattern) return pattern;
  const QRVIJWDFactory_var datums(part.Host().Container());
  const QRVISpecObject_var direction = datums->CreateDirection();
  QRVIJWDDirection_var(direction.Get())->SetVector(QRVMathVector(0, 0, 1));
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("Direction"), direction.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("OriginPoint"), datums->CreatePoint({50, 25, 0}).Get());
  Parameter(pattern, "AngularNumber")->Valuate(3);
  // The step is in radians. Three copies span a half turn, so a first one at (70, 25) has the
  // third opposite it at (30, 25).
  Parameter(pattern, "AngularStep")->Valuate(pi / 2);
  Parameter(pattern, "RadialNumber")->Valuate(1);
  return pattern;
}

QRVISpecObject_var MirrorAboutX(const SheetPart& part, double x, const QRVISpecObject_var& item) {
  QRVISpecObject_var mirror;
  EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateMirror(mirror), S_OK);
  if (!mirror) return mirror;
  // The plane is spanned by y and z, so its normal runs along x.
  const QRVISpecObject_var plane =
      QRVIJWDFactory_var(part.Host().Container())->CreatePlane(QRVMathPlane({x, 0, 0}, QRVMathJ, QRVMathK));
  const QRVISpecAttrAccess_var attributes(mirror.Get());
  // Without an item the attribute is left unset, which is how the whole body is asked for.
  if (item) attributes->SetSpecObject(attributes->GetAttrKey("Item"), item.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("MirroringElement"), plane.Get());
  return mirror;
}

QRVISpecObject_var MirrorAboutX50(const SheetPart& part, const QRVISpecObject_var& item) {
  return MirrorAboutX(part, 50, item);
}
