// Stamps, free forms and hydroformed flanges for the technological tests, on real sheets.
//
// A stamp (late type "QRVSm_Stamp") presses a pad into the sheet: its builds cut the previous result's
// skin across at x = from and x = to and thicken it again, the pad being the strip between; the pad's
// bottom face is a bottom face of the sheet, its top face the punch's own (no face type). The stamp
// answers as a stamp with the punch described by its spec, and as a standard manager of its spec's
// standards.
//
// A reshape (late type "QRVTestReshape") copies the previous result in each view, its cells modified
// from their sources, and with `turnOver` exchanges the types of top and bottom faces, as a feature that
// turns the sheet over would.
//
// A free-form feature (late type "QRVTestFreeForm") builds as a reshape that keeps the sides and makes a
// free-form process on the faces of its result nearest the points its spec names.
//
// The hydroforming process tools ("QRVEWuqHydroFormingProcessTools") answer what HydroFormingTools()
// holds.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QRVCell.h"
#include "QRVFace.h"
#include "QRVMathVector.h"
#include "QRVSheetPart.h"

struct TestPunchSpec {
  int kind = 16;
  QRVMathPoint point{50, 25, 0};
  QRVMathVector direction{0, 0, 1};
  int sign = 1;
  // A face of the folded result, or null.
  QRVFace* reference = nullptr;
  double height = 1;
  // Dimensions by name: "angle", "firstAngle", "secondAngle", "punchRadius", "diameter", "endRadius",
  // "sectionRadius", "length", "width"; what is not given is 0.
  std::map<std::string, double> values;
  int heightType = 1;
  bool threaded = false;
  // The thread of a threaded extruded hole, null when it has none: lengths in millimetres, each with the
  // tolerances (upper, lower), and the support diameter the punch gives.
  struct Thread {
    std::string description = "M10", type = "Metric";
    int side = 0;
    double diameter = 10, depth = 1.5, pitch = 1.5, support = 8;
    double upper = 0.1, lower = -0.05;
  };
  std::optional<Thread> thread;
  // Whether the stamp links an element that stands for it in drawings.
  bool drawnByAnother = false;
  // Whether the punch answers as a user punch (kinds 20, 21, 27 and the others).
  bool user = false;
  bool filleted = false;
  double filletRadius = 0;
  // The current standard's name ("" none), and the identifier each standard gives the stamp. Selecting a
  // standard makes it current.
  std::string standard;
  std::map<std::string, std::string> identifiers;
};

// A stamp after the part's last feature, its pad between x = from and x = to; the part is out of date
// until the next update.
QRVISpecObject_var AddTestStamp(SheetPart& part, const TestPunchSpec& punch, double from = 40,
                                double to = 60);
// The punch of a stamp, which the test may change before the processes are made.
TestPunchSpec& PunchOf(const QRVISpecObject_var& stamp);

// With `forget`, the copy tells nothing of where its cells come from, as a feature that rebuilds the sheet
// anew would.
QRVISpecObject_var AddTestReshape(SheetPart& part, bool turnOver, bool forget = false);

struct TestFreeFormSpec {
  // The points near the faces of the folded result that the process starts from.
  std::vector<QRVMathPoint> folded;
  double kFactor = 0.4;
  short orientation = 1;
};
QRVISpecObject_var AddTestFreeForm(SheetPart& part, const TestFreeFormSpec& spec);

// What the hydroforming tools answer, lists of four ordered folded #1, flat #1, folded #2, flat #2.
struct TestHydroFormingTools {
  HRESULT init = S_OK;
  bool rebuild = true;
  bool flat = true;
  int givesCells = 0;
  std::array<QRVListPtrQRVCell, 4> bending, supports, baseFeature, btlSupport, btlBaseFeature;
  struct Joggle {
    QRVISpecObject_var feature;
    int name = 0;
    std::array<QRVListPtrQRVCell, 8> runouts;
    HRESULT result = S_OK;
  };
  std::vector<Joggle> joggles;
  QRVListPtrQRVCell foldedCells, flatCells;
  // The calls, by name, in order.
  std::vector<std::string> calls;
};
TestHydroFormingTools& HydroFormingTools();
