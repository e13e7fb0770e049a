// The geometry of a predefined relief: its centre where the bend axes of its two supports cross, the
// circle about it on the plane of the corner, the profile body of a corner relief, and its flat relief
// shape computed outside any build.
#include <algorithm>
#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVISmCharacteristicCurvesAccess.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVIZLP_BendResults.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVSurface.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Source = "QRVSmRelief.m/src/QRVSm_CornerRelief_BuildToolsGeometry";
// From this level on the bend axes are first worked out from the characteristic curves; below it
// they come straight from the bend results.
constexpr short CharacteristicCurvesLevel = 128;
// Added at each end of a wire, so a straight axis of length 50 becomes one of 250.
constexpr double Extension = 100.0;

void Release(HRESULT code) {
  if (FAILED(code))
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
}

template <class Step>
HRESULT Protected(Step&& step, int line) {
  const HRESULT code = QRVProtect(std::forward<Step>(step), Source, line);
  Release(code);
  return code;
}

// The configuration of the record, else the one of the profile's father, held by the record.
void EnsureConfiguration(QRVSm_CornerRelief_BuildData& data) {
  // Does nothing when a configuration is already there, and leaves it null when the profile or its
  // father is missing, so callers still have to test it. The reference taken over by Detach is
  // released by the destructor of the record.
  if (data.configuration || !data.profileSpec) return;
  const QRVISpecObject_var father = data.profileSpec->GetFather();
  if (!father) return;
  QRVSoftwareConfiguration_var configuration;
  int flag = 0;
  QRVBendoraTools::GetConfiguration(father, configuration, flag);
  data.configuration = configuration.Detach();
}

// Wraps an existing domain and does not copy the geometry itself. The domain must be taken out
// again before such a body is removed if its source is to keep it, as SelectClosestWires does.
QRVBody* BodyOfDomain(QRVGeoFactory* factory, QRVDomain* domain) {
  QRVBody* body = factory->CreateBody(1, "Unknown");
  body->AddDomain(*domain, 3);
  return body;
}

void RemoveBody(QRVGeoFactory* factory, QRVBody* body) {
  // The factory is asked first because a body may already be gone when its turn comes.
  if (factory && body && factory->IsKnown(body)) factory->Remove(body, 0);
}

// The wire extended by the length at both of its ends.
QRVBody* ExtendBothEnds(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, QRVVertex* first,
                        QRVVertex* second, std::vector<QRVBody*>& made) {
  // The second extension starts from the result of the first, so the last body carries both. Each
  // body made on the way goes into "made", which leaves its removal to the caller even when the
  // second step fails.
  QRVBody* extended = body;
  for (QRVVertex* end : {first, second}) {
    const std::unique_ptr<QRVWireExtrapolationOp> extend(
        QRVCreateWireExtrapolationOp(factory, topData, extended));
    extend->SetExtrapolation(end, Extension);
    extend->Run();
    extended = extend->GetResult();
    if (!extended) return nullptr;
    made.push_back(extended);
  }
  return extended;
}

}  // namespace

// Runs the flat steps on a record of its own: skin, profile body, then projection. Nothing is
// reported on a feature; the caller only gets the shape, which is null unless all the steps
// succeed.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeFlatReliefShape(const QRVISpecObject_var& feature,
                                                              QRVBody_var& shape) {
  shape = nullptr;
  const QRVISmCornerRelief_var relief(feature.Get());
  if (!relief) return E_FAIL;
  QRVSm_CornerRelief_BuildData data;
  data.isFolded = 0;
  // With isFolded 0, BuildReliefShape takes its projection branch and needs no shape from another
  // view.
  data.definitionView = 1;
  const QRVIPrtContainer_var part(feature->GetFeatContainer().Get());
  if (part) data.geoFactory = part->GetGeometricContainer();
  QRVSoftwareConfiguration_var configuration;
  int flag = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, flag);
  data.configuration = configuration.Detach();
  if (!data.geoFactory || !data.configuration) return E_FAIL;
  data.resultInSpec = QRVSmViewFeature(feature.Get(), QRVFlatView, 0);
  if (!data.resultInSpec) return E_FAIL;
  QRVISpecObject_var profile;
  if (FAILED(relief->GetReliefProfile(profile)) || !profile) return E_FAIL;
  data.profileSpec = profile;
  data.profile = QRVISmReliefProfile_var(profile.Get());
  relief->GetThickness(data.thickness);
  data.skinSide = 1;
  if (const HRESULT extracted = ExtractSkin(data); FAILED(extracted) || !data.skin)
    return FAILED(extracted) ? extracted : E_FAIL;
  // A predefined profile of another type than the circle has no body: there is no shape to give.
  if (const HRESULT computed = ComputeProfileBody(data); FAILED(computed) || !data.profileBody)
    return FAILED(computed) ? computed : E_FAIL;
  QRVKBWJournalList journal(data.configuration);
  // The record only borrows this local journal. BuildReliefShape refuses to project without one,
  // as it goes through the entries afterwards.
  data.shapeJournal = &journal;
  data.shapeTopData = new QRVTopData(data.configuration, &journal);
  const HRESULT built = BuildReliefShape(data);
  if (SUCCEEDED(built)) shape = data.reliefShape;
  // The pointer is cleared before the local journal ends with this method.
  data.shapeJournal = nullptr;
  return built;
}

// A profile that is not predefined already has a body, which is taken as it is. For a predefined
// one of type 1 the body is drawn here as a circle, about the given position or, failing that,
// about the automatic centre.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeProfileBody(QRVSm_CornerRelief_BuildData& data) {
  data.profileBody = nullptr;
  if (!data.profileSpec || !data.configuration) return E_FAIL;
  const QRVISmReliefProfile_Predefined_var predefined(data.profileSpec.Get());
  if (!predefined) return QRVBendoraTools::GetBodyFromSpec(data.profileSpec, data.profileBody);

  QRVBody_var plane;
  if (const HRESULT made = predefined->CreateProfilePlaneBody(plane); FAILED(made)) return made;
  QRVListValQRVISpecObject_var positions, dimensions;
  predefined->GetPositionsSpecs(positions);
  int type = 0;
  predefined->GetType(type);
  // Other types end as a success with a null profile body, so callers have to look at the body as
  // well as at the code.
  if (type != 1) return S_OK;

  // The radius stays 0 unless there is exactly one dimension and it can be read;
  // CreateCircleProfile then refuses it, so no circle of a made-up size is drawn.
  double radius = 0.0;
  if (SUCCEEDED(predefined->GetDimensions(dimensions)) && dimensions.Size() == 1)
    if (const QRVIParmAsStored_var stored = QRVIParmAsStored_var(dimensions[1].Get()))
      radius = stored->ValueStored();
  QRVPoint_var centre;
  if (positions.Size() == 1) {
    QRVBody_var position;
    QRVBendoraTools::GetBodyFromSpec(positions[1], position);
    // A position counts only if its body has exactly one vertex. Anything less clear leaves the
    // centre null and the automatic one is computed.
    if (position && position->GetCellCount(0) == 1) {
      auto* vertex = dynamic_cast<QRVVertex*>(position->GetAllCells(0)[1]);
      if (vertex && vertex->GetPoint()) centre = QRVPoint_var(static_cast<QRVPoint*>(vertex->GetPoint()));
    }
  }
  if (!centre) {
    // The search for the centre has its own journal, apart from the one of the circle below, so
    // its extensions and intersections do not mix with the entries of the circle.
    QRVKBWJournalList journal(data.configuration);
    QRVTopData topData(data.configuration, &journal);
    const HRESULT computed = ComputeAutomaticCenter(data, predefined.Get(), plane, &topData, centre);
    if (!centre) return FAILED(computed) ? computed : E_FAIL;
  }
  QRVKBWJournalList journal(data.configuration);
  // CreateCircleProfile needs top data with a journal, because it edits the entries of the wire it
  // has just made.
  QRVTopData topData(data.configuration, &journal);
  QRVBody_var circle;
  const HRESULT drawn = CreateCircleProfile(data, centre, radius, plane, &topData, circle);
  if (SUCCEEDED(drawn)) data.profileBody = circle;
  return drawn;
}

// Gets one axis per support, picks the closest pair of wires, and intersects them, lengthened if
// need be. It returns success exactly when a centre was found, and removes its helper bodies in
// both cases.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeAutomaticCenter(QRVSm_CornerRelief_BuildData& data,
                                                              QRVISmReliefProfile_Predefined* profile,
                                                              QRVBody* planeBody, QRVTopData* topData,
                                                              QRVPoint_var& center) {
  center = nullptr;
  if (!data.geoFactory || !profile || !planeBody || !topData) return E_FAIL;
  QRVGeoFactory* factory = data.geoFactory;
  QRVListValQRVISpecObject_var supports;
  if (FAILED(profile->GetSupports(supports)) || supports.Size() != 2) return E_FAIL;
  // The configuration has to be there before its level is read. Without one the level counts as 0,
  // which skips the characteristic curves.
  EnsureConfiguration(data);
  const short level = data.configuration ? QRVBendoraTools::GetLevel(data.configuration) : 0;

  QRVBody_var axis1, axis2;
  if (level >= CharacteristicCurvesLevel)
    ComputeSupportAxesFromCurves(data, supports[1], supports[2], axis1, axis2);
  // One missing axis is enough to read both again from the bend results.
  if (!axis1 || !axis2) {
    const QRVIZLP_BendResults_var results1(supports[1].Get()), results2(supports[2].Get());
    if (results1 && results2 && data.profileSpec) {
      QRVISpecObject_var previous;
      if (const QRVISpecObject_var father = data.profileSpec->GetFather())
        if (const QRVIShapeFeatureBody_var body = QRVIShapeFeatureBody_var(father.Get()))
          previous = QRVISpecObject_var(body->GetPreviousShape().Get());
      // Both are cleared first, so that an axis from the curves is never paired with one from the
      // bend results.
      axis1 = nullptr, axis2 = nullptr;
      results1->GetAxisBody(previous, factory, axis1);
      results2->GetAxisBody(previous, factory, axis2);
    }
  }
  QRVBody_var wire1, wire2;
  // With only one axis SelectClosestWires fails and leaves both wires null, which skips the
  // intersections below.
  if (axis1 || axis2) SelectClosestWires(data, axis1, axis2, wire1, wire2);

  // Every body made here goes when the centre is known; the centre is a point of its own.
  std::vector<QRVBody*> made;
  // The axes are made for this search alone, whichever way they came.
  for (QRVBody* body : {axis1.Get(), axis2.Get(), wire1.Get(), wire2.Get()})
    if (body && std::find(made.begin(), made.end(), body) == made.end()) made.push_back(body);
  QRVBody* crossing = nullptr;
  if (wire1 && wire2)
    Protected(
        [&] {
          const std::unique_ptr<QRVHybIntersect> intersect(
              QRVCreateTopIntersect(factory, topData, wire1, wire2));
          intersect->Run();
          crossing = intersect->GetResult();
          return S_OK;
        },
        __LINE__);
  if (crossing) made.push_back(crossing);
  // If the axes cross more than once, the first vertex is taken.
  if (crossing && crossing->GetCellCount(0) >= 1) {
    auto* vertex = dynamic_cast<QRVVertex*>(crossing->GetAllCells(0)[1]);
    if (vertex && vertex->GetPoint())
      center = QRVPoint_var(factory->CreateCartesianPoint(vertex->GetPoint()->GetMathPoint()));
  }
  // The axes stop short of each other, as those of two flanges do: each pair of domains is extended at
  // both ends and tried again.
  if (!crossing && wire1 && wire2) {
    // The loops stop at the first pair that gives a centre. For example an axis along x that ends
    // at (90,0) and one along y that starts at (100,10) do not meet, but once extended by 100 they
    // cross at (100,0).
    for (int i = 1; i <= wire1->GetDomainCount() && !center; ++i)
      for (int j = 1; j <= wire2->GetDomainCount() && !center; ++j) {
        auto* a = dynamic_cast<QRVWire*>(wire1->GetDomain(i));
        auto* b = dynamic_cast<QRVWire*>(wire2->GetDomain(j));
        if (!a || !b) continue;
        QRVVertex *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
        a->GetExtremities(a1, a2);
        b->GetExtremities(b1, b2);
        if (!a1 || !a2 || !b1 || !b2) continue;
        // Each pair has its own frame, so one that cannot be extended or intersected does not keep
        // the next from being tried.
        Protected(
            [&] {
              QRVBody* extended1 = ExtendBothEnds(factory, topData, wire1, a1, a2, made);
              QRVBody* extended2 =
                  extended1 ? ExtendBothEnds(factory, topData, wire2, b1, b2, made) : nullptr;
              if (!extended2) return S_OK;
              const std::unique_ptr<QRVHybIntersect> intersect(
                  QRVCreateTopIntersect(factory, topData, extended1, extended2));
              intersect->Run();
              QRVBody* met = intersect->GetResult();
              // Noted for removal before it is examined, so the body goes whether or not it gives
              // the centre.
              if (met) made.push_back(met);
              // Stricter than the direct crossing above: an extended pair must meet in exactly one
              // vertex.
              if (met && met->GetCellCount(0) == 1) {
                auto* vertex = dynamic_cast<QRVVertex*>(met->GetAllCells(0)[1]);
                if (vertex && vertex->GetPoint())
                  center = QRVPoint_var(factory->CreateCartesianPoint(vertex->GetPoint()->GetMathPoint()));
              }
              return S_OK;
            },
            __LINE__);
      }
  }
  // This comes last because the wires and their vertices are used by the searches above.
  for (QRVBody* body : made) RemoveBody(factory, body);
  return center ? S_OK : E_FAIL;
}

// Takes curves 3 and 2 of each support in the flat view and uses the line midway between them as
// its axis. All four curves are needed; when one is missing it fails with both axes null and the
// caller turns to the bend results.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeSupportAxesFromCurves(QRVSm_CornerRelief_BuildData& data,
                                                                    const QRVISpecObject_var& support1,
                                                                    const QRVISpecObject_var& support2,
                                                                    QRVBody_var& axis1, QRVBody_var& axis2) {
  axis1 = nullptr, axis2 = nullptr;
  if (!data.geoFactory || !support1 || !support2) return E_FAIL;
  const QRVISmCharacteristicCurvesAccess_var curves1(support1.Get()), curves2(support2.Get());
  if (!curves1 || !curves2) return E_FAIL;
  QRVBody_var tangent1, inner1, tangent2, inner2;
  curves1->GetCCBody(QRVFlatView, static_cast<QRVSmCC_ID>(3), tangent1);
  curves1->GetCCBody(QRVFlatView, static_cast<QRVSmCC_ID>(2), inner1);
  curves2->GetCCBody(QRVFlatView, static_cast<QRVSmCC_ID>(3), tangent2);
  curves2->GetCCBody(QRVFlatView, static_cast<QRVSmCC_ID>(2), inner2);
  if (!tangent1 || !inner1 || !tangent2 || !inner2) return E_FAIL;
  // The domain count is looked at first, so that an empty body gives a null wire and not a request
  // for a domain it does not have.
  auto* a = dynamic_cast<QRVWire*>(tangent1->GetDomainCount() ? tangent1->GetDomain(1) : nullptr);
  auto* b = dynamic_cast<QRVWire*>(inner1->GetDomainCount() ? inner1->GetDomain(1) : nullptr);
  if (!a || !b) return E_FAIL;
  QRVVertex *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  a->GetExtremities(a1, a2);
  b->GetExtremities(b1, b2);
  if (!a1 || !a2 || !b1 || !b2 || !a1->GetPoint() || !a2->GetPoint() || !b1->GetPoint()) return E_FAIL;
  // Both ends of the first curve and one end of the second give the three points of the plane. The
  // same plane serves the second support, as the curves of both are taken from the flat view.
  QRVPlane* plane = data.geoFactory->CreatePlane(
      a1->GetPoint()->GetMathPoint(), a2->GetPoint()->GetMathPoint(), b1->GetPoint()->GetMathPoint());
  if (!plane) return E_FAIL;
  // The second line is only tried when the first one exists. Its code is not kept, since the
  // return below tests the two axes themselves.
  if (SUCCEEDED(ComputeMiddleLine(data, tangent1, inner1, plane, axis1)))
    ComputeMiddleLine(data, tangent2, inner2, plane, axis2);
  return axis1 && axis2 ? S_OK : E_FAIL;
}

// Offsets curve A within the plane by half its distance to curve B. The distance is measured at
// one place, the middle of A, so the result lies midway all along only if the curves are parallel.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeMiddleLine(QRVSm_CornerRelief_BuildData& data, QRVBody* curveA,
                                                         QRVBody* curveB, QRVPlane* plane,
                                                         QRVBody_var& line) {
  line = nullptr;
  if (!data.geoFactory || !data.configuration || !curveA || !curveB || !plane) return E_FAIL;
  QRVGeoFactory* factory = data.geoFactory;
  QRVKBWJournalList journal(data.configuration);
  QRVTopData topData(data.configuration, &journal);
  QRVMathVector n = plane->GetMathPlane().GetNormal();
  // A direction cannot be made from a zero vector, so an arbitrary axis stands in for a missing
  // normal.
  if (n.Norm() == 0) n = QRVMathVector(1, 0, 0);
  const QRVMathDirection normal(n);
  QRVMathPoint middle;
  QRVMathDirection tangent, inPlane;
  if (FAILED(QRVSmNewTopoTools(data.configuration)
                 .MiddleNormaleOnPlanarWire(curveA, normal, data.geoFactory, middle, tangent, inPlane)))
    return E_FAIL;
  QRVBody* face = nullptr;
  QRVBody* vertex = nullptr;
  QRVBody_var projection;
  Protected(
      [&] {
        const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, &topData, plane));
        skin->Run();
        face = skin->GetResult();
        const std::unique_ptr<QRVVertexOperator> point(
            QRVCreateTopVertex(factory, &topData, factory->CreateCartesianPoint(middle)));
        point->Run();
        vertex = point->GetResult();
        // The closest point of curve B to the middle of curve A; the two give the distance and the
        // direction of the offset.
        QRVSmTopoTools::GetClosestProjection(data.geoFactory, vertex, curveB, projection, &topData, -1.0);
        return S_OK;
      },
      __LINE__);
  // More than one projected vertex would leave the distance open, so the line is then not made and
  // the method fails.
  if (face && vertex && projection && vertex->GetCellCount(0) == 1 && projection->GetCellCount(0) == 1) {
    auto* foot = dynamic_cast<QRVVertex*>(projection->GetAllCells(0)[1]);
    const QRVMathPoint q = foot && foot->GetPoint() ? foot->GetPoint()->GetMathPoint() : middle;
    const double d = middle.DistanceTo(q);
    QRVMathVector u = q - middle;
    if (u.Norm() == 0) u = QRVMathVector(1, 0, 0);
    // One interval without ends and one value make a constant law: the offset is the same along
    // the whole curve. For curves 6 apart the value is 3.
    const double parameters[2] = {-QRVMathInfinite, QRVMathInfinite};
    const double values[1] = {d / 2};
    Protected(
        [&] {
          QRVLaw* law =
              QRVLawUtilities(factory, data.configuration).CreatePiecewiseConstantLaw(2, parameters, values);
          // The sign turns the offset towards curve B. If B lies at (0,-6,0) from the middle and
          // the in-plane normal is (0,1,0), the product is -6, the sign is -1, and the line goes 3
          // towards B.
          const std::unique_ptr<QRVDistanceTool> distance(QRVCreateTopEuclidianDistanceTool(
              factory, &topData, static_cast<short>(u * inPlane < 0 ? -1 : 1), law));
          const std::unique_ptr<QRVTopParallel> parallel(
              QRVCreateTopParallel(factory, &topData, curveA, face, distance.get()));
          parallel->Run();
          line = parallel->GetResult();
          return S_OK;
        },
        __LINE__);
  }
  return line ? S_OK : E_FAIL;
}

// Measures every pair of wires of the two bodies and returns the closest one. Both outputs stay
// null on failure.
HRESULT QRVSm_CornerRelief_BuildTools::SelectClosestWires(QRVSm_CornerRelief_BuildData& data, QRVBody* bodyA,
                                                          QRVBody* bodyB, QRVBody_var& wireA,
                                                          QRVBody_var& wireB) {
  wireA = nullptr, wireB = nullptr;
  if (!data.geoFactory || !bodyA || !bodyB || !bodyA->GetDomainCount() || !bodyB->GetDomainCount() ||
      !data.configuration)
    return E_FAIL;
  // With a single domain on each side there is nothing to choose, and the bodies themselves are
  // returned instead of new ones. The caller must therefore expect a wire to be the same body as
  // its axis.
  if (bodyA->GetDomainCount() == 1 && bodyB->GetDomainCount() == 1) {
    wireA = bodyA, wireB = bodyB;
    return S_OK;
  }
  QRVGeoFactory* factory = data.geoFactory;
  QRVKBWJournalList journal(data.configuration);
  QRVTopData topData(data.configuration, &journal);
  // This is also a limit: a pair at this distance or farther is not taken, and if no pair is
  // nearer the index stays 0 and the method fails.
  double best = 100000.0;
  int bestI = 0, bestJ = 0;
  for (int i = 1; i <= bodyA->GetDomainCount(); ++i)
    for (int j = 1; j <= bodyB->GetDomainCount(); ++j) {
      QRVDomain* a = bodyA->GetDomain(i);
      QRVDomain* b = bodyB->GetDomain(j);
      if (!dynamic_cast<QRVWire*>(a) || !dynamic_cast<QRVWire*>(b)) continue;
      QRVBody* first = BodyOfDomain(factory, a);
      QRVBody* second = BodyOfDomain(factory, b);
      // Starting from the best value means that a measurement which fails cannot pass the strict
      // comparison below and be chosen.
      double distance = best;
      Protected(
          [&] {
            const std::unique_ptr<QRVDistanceMinTopo> measure(
                QRVCreateDistanceMinTopo(factory, &topData, first, second));
            measure->Run();
            distance = measure->GetDistance();
            return S_OK;
          },
          __LINE__);
      // On a tie the earlier pair stays: with distances 12, 4 and 4 the second pair is kept.
      if (distance < best) best = distance, bestI = i, bestJ = j;
      // The domains are taken out before the temporary bodies are removed, because they still
      // belong to the bodies being searched.
      first->RemoveDomain(*a);
      second->RemoveDomain(*b);
      RemoveBody(factory, first);
      RemoveBody(factory, second);
    }
  if (!bestI) return E_FAIL;
  // The winning domains are wrapped in new bodies, which the caller has to remove.
  wireA = BodyOfDomain(factory, bodyA->GetDomain(bestI));
  wireB = BodyOfDomain(factory, bodyB->GetDomain(bestJ));
  return S_OK;
}

// Draws a closed circular wire on the shell of the plane body. The centre is first brought onto
// the shell, and the normal found there sets the plane of the circle.
HRESULT QRVSm_CornerRelief_BuildTools::CreateCircleProfile(QRVSm_CornerRelief_BuildData& data,
                                                           QRVPoint* center, double radius,
                                                           QRVBody* planeBody, QRVTopData* topData,
                                                           QRVBody_var& circle) {
  circle = nullptr;
  // Written as a negated comparison, the radius test refuses zero, negative values and also a
  // value that is not a number.
  if (!data.geoFactory || !center || !planeBody || !topData || !topData->GetJournal() || !(radius > 0.0))
    return E_FAIL;
  if (planeBody->GetDomainCount() != 1) return E_FAIL;
  auto* shell = dynamic_cast<QRVShell*>(planeBody->GetDomain(1));
  if (!shell) return E_FAIL;
  EnsureConfiguration(data);
  QRVMathDirection normal;
  QRVPoint_var onShell;
  if (FAILED(QRVSmNewTopoTools(data.configuration)
                 .GetShellMathNormalAtVertex(data.geoFactory, QRVShell_var(shell), QRVPoint_var(center),
                                             normal, onShell)) ||
      !onShell)
    return E_FAIL;
  QRVGeoFactory* factory = data.geoFactory;
  // The circle is centred on the point found on the shell and not on the one passed in, so a
  // centre off the plane still gives a circle lying on it.
  QRVCurve* curve = factory->CreateCircle(QRVMathPlane(onShell->GetMathPoint(), normal), radius);
  if (!curve) return E_FAIL;
  Protected(
      [&] {
        // The limits of the whole curve, used in its own sense, make one edge that runs all the
        // way round.
        const QRVCrvLimits limits = curve->GetLimits();
        const short sign = 1;
        const std::unique_ptr<QRVWireOperator> wire(
            QRVCreateTopWire(factory, topData, 1, &curve, &limits, &sign));
        wire->Run();
        circle = wire->GetResult();
        return S_OK;
      },
      __LINE__);
  if (!circle) return E_FAIL;
  QRVKBWJournalList* journal = topData->GetJournal();
  journal->Tass();
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Creation)
      item->ForgetConstructionObjects();
  return S_OK;
}
