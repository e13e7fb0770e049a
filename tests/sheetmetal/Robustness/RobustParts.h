// Features made on a real part as a host command makes them, for the checks of what a feature does with
// values and selections it cannot build: each helper adds one feature behind the last one, through the
// feature factory, with its cells picked on the result of the feature before it.
#pragma once

#include <string>
#include <vector>

#include "QRVICkeParm.h"
#include "QRVSheetPart.h"

class QRVMfErrUpdate;

// The bracket: a plate of 100 x 50 x 2 with a bend radius of 4 and a flange of leg 30 on its edge at x = 100.
SheetPart Bracket();

// The cell of the dimension nearest the point on the feature's result in the view, as a selection.
QRVISpecObject_var Pick(const QRVISpecObject_var& feature, int dimension, const QRVMathPoint& point,
                        const char* view = QRVFoldedView);
// The face nearest the point by its surface and then by its box, on the feature's folded result.
QRVISpecObject_var PickFace(const QRVISpecObject_var& feature, const QRVMathPoint& point);

// A hole at a point of the bottom face of the last feature's result in the view, made in that view.
QRVISpecObject_var AddHole(SheetPart& part, const QRVMathPoint2D& centre, double diameter,
                           const char* view = QRVFoldedView);
QRVISpecObject_var AddCutOut(SheetPart& part, std::initializer_list<QRVMathPoint2D> corners);
QRVISpecObject_var AddCorner(SheetPart& part, std::initializer_list<QRVMathPoint> edges, double radius,
                             const char* view = QRVFoldedView);
QRVISpecObject_var AddChamfer(SheetPart& part, std::initializer_list<QRVMathPoint> edges, double first,
                              double second, const char* view = QRVFoldedView);
// An unfold (or a fold) of the faces nearest the points, the face nearest the reference staying put.
QRVISpecObject_var AddUnfold(SheetPart& part, const QRVMathPoint& reference,
                             std::initializer_list<QRVMathPoint> faces);
QRVISpecObject_var AddFold(SheetPart& part, const QRVMathPoint& reference,
                           std::initializer_list<QRVMathPoint> faces);
QRVISpecObject_var AddMultiCornerRelief(SheetPart& part, const char* view);
// A counterbored 3D hole from the face nearest the point up to the last face, threaded; part-design
// dimensions in millimetres.
QRVISpecObject_var AddThreadedHole3D(SheetPart& part, const QRVMathPoint& at, double diameter);
// A rectangular pattern of the item, along x and then along y.
QRVISpecObject_var AddGrid(SheetPart& part, const QRVISpecObject_var& item, int along, double pitchAlong,
                           int across, double pitchAcross);
// A rectangular pattern of the item along x.
QRVISpecObject_var AddRowAlongX(SheetPart& part, const QRVISpecObject_var& item, int count, double pitch);
// A nesting of the part's flat pattern on a sheet of x by y on the canonical axis, with a gap of 5
// between copies and margins of 10; laid out by patterns of that many copies when given.
QRVISpecObject_var AddNesting(SheetPart& part, double x, double y, int partsInsidePattern = 0);
// A hopper between two rounded rectangles on z = 0 and z = 40, opened at (60, 60, 0) and (60, 30, 40).
QRVISpecObject_var AddHopper(SheetPart& part);

// The parameter of the feature's attribute, or null.
QRVICkeParm_var ParameterOf(const QRVISpecObject_var& feature, const char* key);
// Values a length or angle parameter in millimetres and degrees, an integer or real one as is.
void ValuateAsUser(const QRVICkeParm_var& parameter, double value);

// The update error stored on the feature, or null.
QRVMfErrUpdate* UpdateErrorOf(const QRVISpecObject_var& feature);
// Whether the text holds the message of the key, whatever its parameters; the catalogue is the key's part
// before "_ERR_".
bool SaysMessageOf(const std::string& text, const char* key);

// The volumes of the feature's results in both views; -1 for a view without result.
struct Volumes {
  double folded = -1, flat = -1;
};
Volumes ResultsOf(const QRVISpecObject_var& feature);
// Expects the volumes to agree to one part in a million, naming what they are of.
void ExpectSame(const Volumes& found, const Volumes& expected, const char* what);
