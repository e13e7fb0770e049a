// Real sheets for the corner operators: the plate 100 x 60 x 2 and the L plate (100 x 100 less the
// square 50 x 50 at x, y > 50), built by the update engine, with the bottom skin of their folded solid
// and the thickness edges at their corners.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSoftwareConfiguration.h"

struct CornerSheet {
  std::unique_ptr<SheetPart> part;
  QRVBody* solid = nullptr;
  QRVBody* skin = nullptr;
  QRVGeoFactory* factory = nullptr;
  QRVSoftwareConfiguration_var configuration;
  QRVKBWJournalList journal;
  QRVTopData topData;

  // The thickness edge of the solid at the corner (x, y).
  QRVEdge* EdgeAt(double x, double y) const;
  // At the sheet-metal level given; the newest unless told.
  void AtLevel(short level);
  // The skin of the other side of the solid (the top faces), whose border loops run against the edges
  // they share with the bottom skin's.
  void OnTopSkin();
};

// The plate 100 x 60 x 2.
std::unique_ptr<CornerSheet> MakePlate();
// The L plate: 100 x 100 less the square x, y > 50; its inner corner at (50, 50).
std::unique_ptr<CornerSheet> MakeLPlate();

// The plate 100 x 60 x 2 whose border along y = 0 is two edges that meet at (50, 0), one continuing the
// other.
std::unique_ptr<CornerSheet> MakeSplitPlate();

// The plate 100 x 50 x 2 with a flange of leg 30 on x = 100, bend radius 4.
std::unique_ptr<CornerSheet> MakeBracket();

// The thickness edge at the free corner of the bracket's leg on y = 0: across the thickness (along x), at
// the top of the leg.
QRVEdge* LegFreeCorner(const CornerSheet& bracket);

// The key of the error a code names, or of the error thrown by the step; empty when there is none.
std::string KeyOf(HRESULT code);
template <class Step>
std::string KeyThrownBy(Step&& step) {
  try {
    step();
  } catch (const QRVException& thrown) {
    return thrown.Error()->GetMsgKey();
  }
  return "";
}

// The edges of the body's wires and shells.
QRVListPtrQRVEdge EdgesOfBody(const QRVBody& body);
// The end points of the body's first wire.
void EndsOfFirstWire(const QRVBody& body, QRVMathPoint& start, QRVMathPoint& end);
// Whether the two points are the two given, in either order.
bool SamePair(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& p, const QRVMathPoint& q);
