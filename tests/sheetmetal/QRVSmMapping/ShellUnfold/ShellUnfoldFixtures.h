// Shells for the shell unfold: the neutral fibre of an L bracket (planes 50 x 40 and 30 x 40 joined by a
// quarter cylinder of radius 4.8), a plate, a frustum of radii 20 and 40 and height 48, a spherical cap of
// radius 200 and 0.25 rad about its pole, and a patch of a torus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVZLPTopShellUnfold.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "SheetFixtures.h"

inline constexpr double Pi = 3.14159265358979323846;

class ShellUnfoldTest : public testing::Test {
 protected:
  // The bracket's profile runs from the top of the 30 wall down to the bend and along the 50 wall, which
  // lies on z = 0 over 0 <= x <= 50; the bend's axis is at x = 0, z = 4.8.
  static constexpr double Radius = 4.8, Width = 40, FirstWall = 50, SecondWall = 30;
  QRVBody* LBracket() {
    WireDrawing profile(*factory, {-Radius, 0, Radius + SecondWall});
    profile.LineTo({-Radius, 0, Radius});
    profile.ArcAbout({0, 0, Radius}, {0, -1, 0}, Pi / 2);
    profile.LineTo({FirstWall, 0, 0});
    return Sweep(*factory, profile.Body(), {0, 0, 0}, {0, Width, 0});
  }
  QRVBody* Plate(double length, double width, double z = 0) {
    return Sweep(*factory, Polyline(*factory, {{0, 0, z}, {length, 0, z}}), {0, 0, z}, {0, width, z});
  }
  // One skin over the surface's limits; a closed surface gives two halves.
  QRVBody* Skin(QRVSurface* surface, const QRVSurLimits& limits) {
    std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory.Get(), &topData, surface, &limits));
    skin->Run();
    return skin->GetResult();
  }
  // The lateral face of a frustum about z: radius 20 at z = 0, 40 at z = 48, slant 52.
  QRVBody* Frustum() {
    const double slant = 52, angle = std::acos(20.0 / slant);
    QRVCone* cone = factory->CreateCone(QRVMathAxis(), 20, angle, 0, 2 * Pi, 0, slant);
    return Skin(cone, QRVSurLimits(0, 2 * Pi, 0, slant));
  }
  // A patch of a torus, which no ruling sweeps.
  QRVBody* TorusPatch() {
    QRVTorus* torus = factory->CreateTorus(QRVMathAxis(), 50, 10);
    return Skin(torus, QRVSurLimits(0, 0.5, 0, 0.5));
  }

  std::unique_ptr<QRVZLPTopShellUnfold> Unfold(QRVBody* body) {
    return std::unique_ptr<QRVZLPTopShellUnfold>(QRVCreateZLPTopShellUnfold(factory.Get(), topData, body));
  }
  // The message of the run's error, empty on success.
  static std::string Ran(QRVZLPTopShellUnfold& op) {
    const QRVError_var error = op.Run();
    return error ? error->GetNLSMessage().Std() : std::string();
  }
  static l_QRVZLPTopShellUnfold& Letter(QRVZLPTopShellUnfold& op) {
    return static_cast<l_QRVZLPTopShellUnfold&>(*op.GetLetterObject());
  }
  double Area(QRVGeometry* object) {
    std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), nullptr, object));
    mass->Run();
    return mass->GetArea();
  }
  // The extent of the body's vertices along the direction.
  static double Extent(const QRVBody& body, const QRVMathVector& direction) {
    double low = 1e300, high = -1e300;
    for (QRVCell* vertex : body.GetAllCells(0)) {
      const double along = (static_cast<QRVVertex*>(vertex)->GetMathPoint() - QRVMathPoint()) * direction;
      low = std::min(low, along);
      high = std::max(high, along);
    }
    return high - low;
  }
  // Whether every face of the body lies on a plane.
  static bool AllPlanar(const QRVBody& body) {
    for (QRVFace* face : FacesOf(body))
      if (!face->GetSurface() || !face->GetSurface()->IsATypeOf(QRVTypeCode::Plane)) return false;
    return true;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
};
