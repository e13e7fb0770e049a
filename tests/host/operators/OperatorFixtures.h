// The shared fixtures of the operator tests: a factory with a journal, the sheet (100 x 60 on z = 0, oriented
// normal +z), the plate (the sheet's prism by 2 along +z) and wires through points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVSurface.h"
#include "QRVTopCheckJournal.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"

// A point, on the plane z = 0 unless told.
inline QRVMathPoint At(double x, double y, double z = 0) { return {x, y, z}; }

class OperatorTest : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};
  QRVTopData quiet{nullptr, nullptr};

  // Runs an operator made by a creator, and gives its result.
  template <class Operator>
  QRVBody* Run(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }

  QRVBody* Skin(QRVSurface* surface, const QRVSurLimits& limits, QRVTopData* topData = nullptr) {
    return Run(QRVCreateTopSkin(factory.Get(), topData ? topData : &quiet, surface, &limits));
  }
  // A rectangle of the plane z = 0, oriented normal +z.
  QRVBody* Rectangle(double x0, double x1, double y0, double y1, QRVTopData* topData = nullptr) {
    return Skin(factory->CreatePlane(QRVMathPlane()), {x0, x1, y0, y1}, topData);
  }
  QRVBody* Sheet(QRVTopData* topData = nullptr) { return Rectangle(0, 100, 0, 60, topData); }
  QRVBody* Prism(QRVBody* profile, const QRVMathVector& direction, double start, double end,
                 QRVTopData* topData = nullptr) {
    return Run(QRVCreateTopPrism(factory.Get(), topData ? topData : &quiet, profile, direction, start, end));
  }
  QRVBody* Plate(QRVTopData* topData = nullptr) { return Prism(Sheet(), {0, 0, 1}, 0, 2, topData); }
  QRVBody* Polyline(const std::vector<QRVMathPoint>& points, QRVTopData* topData = nullptr) {
    return Run(QRVPGMCreateWirePolyline(factory.Get(), topData ? topData : &quiet, points));
  }
  QRVBody* Point(const QRVMathPoint& point) { return Run(QRVCreateTopVertex(factory.Get(), &quiet, point)); }
  // One body of lone vertices.
  QRVBody* Points(const std::vector<QRVMathPoint>& points) {
    QRVBody* body = factory->CreateBody();
    for (const QRVMathPoint& point : points)
      for (QRVDomain* domain : Point(point)->GetDomains()) body->AddDomain(*domain);
    return body;
  }

  // The followed cells of the result that no input shares and no order of the journal names.
  int Unreported(const QRVBody* result, std::initializer_list<const QRVBody*> inputs) const {
    QRVTopCheckJournal check(&journal, result);
    for (const QRVBody* input : inputs) check.AddInputBody(input);
    return check.Check(QRVKBWOutput::GetOut());
  }

  // The orders of the journal that produce the cell.
  std::vector<QRVKBWJournalItem*> OrdersOf(const QRVGeometry* cell) const {
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(cell, reports);
    std::vector<QRVKBWJournalItem*> items;
    for (QRVKBWJournal* report : reports)
      if (QRVKBWJournalItem* item = report->CastToReportItem();
          item && item->GetLastObjs().Contains(const_cast<QRVGeometry*>(cell)))
        items.push_back(item);
    return items;
  }
};

// The oriented normal of a face of the body: its own normal times its sign in its shell, which is the sign
// that the volume above it reports, or the one in the body's shell for a skin.
inline QRVMathVector OrientedNormal(const QRVFace& face, const QRVBody& body) {
  short sign = 0;
  for (const QRVCellAbove& above : face.GetCellsAbove(&body)) sign = above.sign;
  if (!sign)
    if (QRVDomain* shell = face.GetDomain(&body)) shell->Locate(&face, &sign);
  return sign * face.GetOwnNormal(face.GetOwnParam());
}

// Every face of a convex solid has its normal towards the middle of the solid.
inline void ExpectInwardNormals(const QRVBody& body) {
  const QRVMathPoint centre = body.GetBoundingBox().GetCenter();
  for (QRVCell* cell : body.GetAllCells(2)) {
    const auto& face = static_cast<const QRVFace&>(*cell);
    EXPECT_GT(OrientedNormal(face, body) * (centre - face.GetOwnPoint()), 0);
  }
}
