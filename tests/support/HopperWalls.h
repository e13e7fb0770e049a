// Walls that a hopper or a free-form surface adds to a part: the surface given as a datum, and the checks
// on the two views that the update leaves.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

// A new surface hopper of the part, or null when the factory made none.
inline QRVISmHopper_var NewHopper(const SheetPart& part) {
  return QRVISmHopper_var(
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
}

// The body as a datum of the part, updated.
inline QRVISpecObject_var SurfaceDatum(const SheetPart& part, QRVBody* body) {
  const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())->CreateDatum(body);
  datum->Update();
  return datum;
}

// The datum of the surface swept along y from 0 to 60 by the arc of the xz plane from `start` about
// `centre` to `end`.
inline QRVISpecObject_var ArcAlongY(const SheetPart& part, const QRVMathPoint& start,
                                    const QRVMathPoint& centre, const QRVMathPoint& end) {
  QRVGeoFactory& factory = *part.Host().Factory();
  Profile arc(factory, start);
  arc.ArcTo(centre, end);
  return SurfaceDatum(part, Sweep(factory, arc.Body(), {0, 0, 0}, {0, 60, 0}));
}

// The wall the part was made with keeps its volume, one lump in both views.
inline void ExpectWallIntact(const SheetPart& part, double volume) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* wall = QRVStoredBody(QRVStorage(part.Wall().Get(), view, "result"));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->GetDomainCount(), 1);
    ExpectVolume(wall, volume, "wall");
  }
}

// The result of each view, null where there is none.
struct ViewResults {
  QRVBody* folded = nullptr;
  QRVBody* flat = nullptr;
  bool Both() const { return folded && flat; }
};

// Checks that each view's result is there as one lump, of the volume where one is given.
inline ViewResults ExpectOneLumpEach(const SheetPart& part, std::optional<double> foldedVolume = {},
                                     std::optional<double> flatVolume = {}) {
  const ViewResults views{part.Result(QRVFoldedView), part.Result(QRVFlatView)};
  EXPECT_TRUE(views.folded) << "no folded result";
  EXPECT_TRUE(views.flat) << "no flat result";
  if (views.folded) {
    EXPECT_EQ(views.folded->GetDomainCount(), 1) << "folded";
    if (foldedVolume) ExpectVolume(views.folded, *foldedVolume, "folded");
  }
  if (views.flat) {
    EXPECT_EQ(views.flat->GetDomainCount(), 1) << "flat";
    if (flatVolume) ExpectVolume(views.flat, *flatVolume, "flat");
  }
  return views;
}

// A tube of teardrop section, 0 <= z <= 100: two planes tangent to a cylinder of radius 20 about the z
// axis, meeting at 60 degrees along the line x = 40, y = 0, its one sharp edge.
inline QRVBody* Creased(QRVGeoFactory& factory) {
  const double s = 10 * std::sqrt(3.0);
  Profile drop(factory, {40, 0, 0});
  drop.LineTo({10, s, 0}).ArcTo({0, 0, 0}, {-20, 0, 0}).ArcTo({0, 0, 0}, {10, -s, 0});
  QRVVertex* apex = drop.edges.front()->GetVertex(QRVEdge::Start);
  const QRVMathPoint from = drop.last->GetMathPoint(), to = apex->GetMathPoint();
  QRVEdge* closing = drop.body->CreateEdge();
  closing->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(from, to), {0, from.DistanceTo(to)}), 1);
  closing->SetVertex(QRVEdge::Start, *drop.last, 0);
  closing->SetVertex(QRVEdge::End, *apex, from.DistanceTo(to));
  drop.edges.push_back(closing);
  drop.last = apex;
  return Sweep(factory, drop.Body(), {0, 0, 0}, {0, 0, 100});
}

// Whether the edge runs along z on the line at (x, y).
inline bool IsAlongZ(const QRVEdge& edge, double x, double y) {
  const QRVMathPoint a = edge.GetPointAt(1), b = edge.GetPointAt(-1);
  return std::abs(a.GetX() - x) < 1e-6 && std::abs(a.GetY() - y) < 1e-6 && std::abs(b.GetX() - x) < 1e-6 &&
         std::abs(b.GetY() - y) < 1e-6;
}
