// The failures of the sheet operators: a QRVTopOpInError whose diagnosis locates the cells at fault.
#pragma once

#include <vector>

#include "QRVTopOpInError.h"

class QRVCell;
class QRVGeometry;

namespace QRVSheetKey {
// Some region is both kept and discarded, as when an open wire stops inside a face (code 1).
inline constexpr const char* InconsistentSides = "TopOpInShellInconsistentLyingOnSides_ERR_6577";
// Anything else that cannot be built (code 0).
inline constexpr const char* CurrentRestriction = "TopOpInShellCurrentRestriction_ERR_6560";
// An offset reaches the axis of a face, or beyond.
inline constexpr const char* OffsetPastAxis = "QRVSystemError_ERR_5501";
// A sweep's guide has a corner, or its profile reaches the guide's centre of curvature.
inline constexpr const char* SweepGuideCorner = "QRVSystemError_ERR_5502";
inline constexpr const char* SweepProfileTooFar = "QRVSystemError_ERR_5503";
// A border of a skin to sew is off the solid, or two strips overlap.
inline constexpr const char* SewBorderOff = "QRVSystemError_ERR_5504";
// An edge of the skin is shorter than the resolution across the thickness, its ends confused there.
inline constexpr const char* ImageTooShort = "QRVSystemError_ERR_5506";
// A shell to sew ends inside the material.
inline constexpr const char* SewEndsInside = "QRVSystemError_ERR_5505";
// A wire edge of the shape lies on no face or edge of the solid, so the cut it declares cannot be made.
inline constexpr const char* WireEdgeOffSolid = "QRVSystemError_ERR_5507";
}  // namespace QRVSheetKey

// The code that GetTrickyCellsToThick gives for a key.
int QRVSheetCode(const char* key);

// Throws a QRVTopOpInError of that key with one diagnosis that holds the cells or bodies at fault.
[[noreturn]] void QRVSheetFail(const char* key, const std::vector<QRVGeometry*>& located, const char* source,
                               int line);
#define QRV_SHEET_FAIL(key, ...) QRVSheetFail(key, {__VA_ARGS__}, __FILE__, __LINE__)

// The cells of an error's diagnoses with their codes, in order; empty for other errors.
void QRVSheetTrickyCells(const QRVError& error, std::vector<QRVCell*>& cells, std::vector<int>& codes);
// A QRVTopOpInError as it is; any other error becomes one of the general key.
QRVError_var QRVSheetInputError(QRVError* error);
