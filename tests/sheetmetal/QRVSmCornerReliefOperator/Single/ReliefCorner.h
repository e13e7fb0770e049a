// The corner of two flanges that the relief operators of one corner are tried on: a wall 100 x 60 x 2
// (0 <= x <= 100, 0 <= y <= 60), R 4 and the standard K factor, with a flange of leg 20 bent up 90 degrees
// on x = 100 (A) and one on y = 60 (B). In the flat pattern each bend zone is 2a wide past the wall, its
// axis line halfway, and the corner beyond (100, 60) is empty.
//
// A relief removes t (W + 2 Z + 2 L) flat and t (W + 2 f Z + 2 L) folded when it takes the flat area W
// from the wall, Z from each zone and L from each leg: a strip of a zone turns to the angle s / (R + K t)
// and is cut radially between R and R + t.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMapObject.h"
#include "QRVSheetPart.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopOperator.h"
#include "StockParts.h"

namespace relief {

inline constexpr double t = 2;
inline constexpr double kt = 0.801030;
inline constexpr double a = 3.770720;
inline constexpr double f = 1.041443;
inline constexpr double pi = 3.14159265358979323846;

SheetPart MakeCornerPart();

// The bend faces of A and B on the bottom skin of the view (the outer skin folded).
QRVListPtrQRVCell BendFaces(const SheetPart& part, QRVMapTransformationMode mode);
QRVRawColldouble KFactors();
// The sheet of the view the mode starts from: flat for UnfoldToFold, folded for FoldToUnfold.
QRVBody* Sheet(const SheetPart& part, QRVMapTransformationMode mode);

// One relief operator's run on the sheet, and the cut its wire makes through the thickness.
struct ReliefRun {
  int ran = 0;
  QRVBody* wire = nullptr;
  std::string key;
  QRVListPtrQRVCell invalid;
  double removed = 0;
  bool validCut = false;
  int lumps = 0;
};

// The configuration, journal and top data an operator is made on.
struct Context {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
};

// Runs the operator; on success cuts the sheet through its thickness by the wire (the volume corner-relief
// operator) and measures what the cut removes.
ReliefRun RunAndCut(QRVTopOperator& op, QRVBody* sheet, Context& context);

// The key of the error a failed code or operator names.
std::string KeyOf(const QRVError* error);

}  // namespace relief

class ReliefCorner : public SuitePartTest<relief::MakeCornerPart> {
 protected:
  static SheetPart& Part() { return SuitePart(); }
};
