// The part the multi corner-relief operators cut: the corner of two flanges.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"
#include "QRVSmVolumeCornerReliefOperator.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "TwoFlangeCornerPart.h"

// The volume operator with the root's wire services open, to draw the relief wires it cuts.
class VolumeOperator : public QRVSmVolumeCornerReliefOperator {
 public:
  using QRVSmInternalTopoOperator::CreateProjection;
  using QRVSmRootCornerReliefInternalOperator::GetInternalBodies;
  using QRVSmRootCornerReliefInternalOperator::HealWire;
  using QRVSmVolumeCornerReliefOperator::QRVSmVolumeCornerReliefOperator;
};

// The transform operator with its steps open.
class TransformOperator : public QRVSmTransformCornerReliefShapeOperator {
 public:
  using QRVSmTransformCornerReliefShapeOperator::QRVSmTransformCornerReliefShapeOperator;
};

// The error key of a failed run.
inline std::string Why(const QRVSmInternalTopoOperator& op) {
  const QRVError_var error = op.GetError();
  return error ? error->GetMsgKey() : "no error";
}

class MultiReliefSuite : public TwoFlangeCornerSuite {
 protected:
  // K t of the standard K factor.
  static constexpr double kt = 0.801030;

  QRVKBWJournalList journal{configuration};
  QRVTopData data{configuration, &journal};

  // The bend face of A (1) or B (2) on the bottom skin of the flat pattern.
  static QRVListPtrQRVCell FlatBend(int which) {
    return {which == 1 ? Part().FaceAt(QRVFlatView, {100 + halfZone, 30, 0})
                       : Part().FaceAt(QRVFlatView, {50, 60 + halfZone, 0})};
  }

  // What the wire cuts out of the sheet of the view, leaving it one valid solid; a failed cut fails the
  // test.
  double Removed(QRVBody* sheet, QRVBody* wire) {
    QRVSmVolumeCornerReliefOperator volume(Factory(), data, sheet, wire, t);
    if (volume.Run() != 1) {
      ADD_FAILURE() << Why(volume);
      return 0;
    }
    EXPECT_TRUE(QRVIsValidBody(*volume.GetResult()));
    EXPECT_EQ(volume.GetResult()->GetDomains().Size(), 1);
    return Volume(sheet) - Volume(volume.GetResult());
  }

  // A circle projected on the flat top skin and healed there, as the corner operators lay a relief wire.
  QRVBody* FlatReliefWire(const QRVMathPoint& centre, double radius) const {
    QRVKBWJournalList journal(configuration);
    QRVTopData data(configuration, &journal);
    VolumeOperator tools(Factory(), data, Part().Flat(), nullptr, t);
    QRVBody* skin = SkinOf(Part().Flat(), -1);
    QRVBody* circle =
        Circle(*Factory(), {centre.GetX(), centre.GetY(), FlatTop()}, {0, 0, 1}, radius, {1, 0, 0});
    QRVBody* projected = nullptr;
    EXPECT_EQ(tools.CreateProjection(circle, skin, QRVMathInfinite, data, &projected), S_OK);
    QRVBody* healed = nullptr;
    EXPECT_EQ(tools.HealWire(data, projected, Part().Flat(), skin, healed), S_OK);
    return healed;
  }

  // The transformation edges of a flat wire: each edge with the map of the flat face it lies on (or lies
  // beside, on an edge of the sheet) and, as
  // its support, the face of the folded skin onto which that map carries the face's own point.
  static void TransfoEdgesOf(QRVBody* wire, QRVBody* foldedSkin,
                             std::vector<std::unique_ptr<QRVSmTransfoEdge>>& owned,
                             QRVListPtrQRVSmRootTransfoEdge& edges) {
    QRVSmBody folded(foldedSkin, nullptr);
    const QRVSmBody flat(Part().Flat(), nullptr);
    for (QRVEdge* edge : EdgesOf(*wire)) {
      // An edge that lies on an edge of the sheet goes by the map of a face beside it.
      QRVFace* face = nullptr;
      for (QRVCell* carrier : edge->GetCarriers(Part().Flat())) {
        if ((face = dynamic_cast<QRVFace*>(carrier))) break;
        QRVListPtrQRVFace beside;
        flat.GetBoundingSupportFaces(carrier, beside);
        if (!beside.IsEmpty() && (face = beside[1])) break;
      }
      ASSERT_NE(face, nullptr);
      QRVIMapTransformation* map = MapOf(face);
      ASSERT_NE(map, nullptr);
      auto* analytic = dynamic_cast<QRVIMapAnalytic*>(map);
      ASSERT_NE(analytic, nullptr);
      const QRVMathPoint there = analytic->TransformPoint(face->GetOwnPoint(), UnfoldToFold);
      QRVFace* support = nullptr;
      QRVSurParam param;
      ASSERT_EQ(folded.GetCloserFace(there, support, param), S_OK);
      owned.push_back(
          std::make_unique<QRVSmTransfoEdge>(edge, support, 1, nullptr, map, face->GetPersistentTag()));
      edges.Append(owned.back().get());
    }
  }

  // The skin side (1 bottom, -1 top) of the flat faces that the wire lies on.
  static int SideOf(QRVBody* flatWire) {
    for (QRVEdge* edge : EdgesOf(*flatWire))
      for (QRVCell* carrier : edge->GetCarriers(Part().Flat()))
        if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
          QRVSmFaceType type = QRVSmNoFaceType;
          QRVSmExtractTools::GetFaceType(face, type);
          if (type != QRVSmNoFaceType) return type == QRVSmBottomFace ? 1 : -1;
        }
    return -1;
  }

  // The flat relief wire carried onto the folded skin of its side by the transform operator.
  QRVBody* FoldedReliefWire(QRVBody* flatWire, std::vector<std::unique_ptr<QRVSmTransfoEdge>>& owned,
                            QRVListPtrQRVSmRootTransfoEdge& edges) const {
    TransfoEdgesOf(flatWire, SkinOf(Part().Folded(), SideOf(flatWire)), owned, edges);
    QRVKBWJournalList journal(configuration);
    QRVTopData data(configuration, &journal);
    TransformOperator transform(Factory(), data, Part().Flat(), Part().Folded(), flatWire, edges,
                                UnfoldToFold);
    const int ran = transform.Run();
    const QRVError_var error = transform.GetError();
    EXPECT_EQ(ran, 1) << (error ? error->GetMsgKey() : "no error");
    return transform.GetResult();
  }
};
