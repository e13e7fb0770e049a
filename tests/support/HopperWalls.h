// Walls that a hopper or a free-form surface adds to a part: the surface given as a datum, and the checks
// on the two views that the update leaves.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVTestPart.h"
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
