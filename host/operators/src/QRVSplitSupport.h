// What the split and disconnect operators share: their error keys and the small questions they ask of
// bodies and modes.
#pragma once

#include <functional>
#include <vector>

#include "QRVBody.h"
#include "QRVGeoParams.h"
#include "QRVOperatorSupport.h"

namespace QRVSplitKey {
inline constexpr const char* MissingInput = "QRVSystemError_ERR_3600";
inline constexpr const char* NoShell = "QRVSystemError_ERR_3601";
inline constexpr const char* NoWire = "QRVSystemError_ERR_3602";
inline constexpr const char* BadMode = "QRVSystemError_ERR_3603";
inline constexpr const char* CutStopsShort = "QRVSystemError_ERR_3604";
inline constexpr const char* KernelSplit = "QRVSystemError_ERR_3605";
inline constexpr const char* UnknownKernelEdge = "QRVSystemError_ERR_3606";
inline constexpr const char* NotPartable = "QRVSystemError_ERR_3607";
inline constexpr const char* NoSolid = "QRVSystemError_ERR_3608";
inline constexpr const char* NoToolFace = "QRVSystemError_ERR_3609";
inline constexpr const char* NoCutter = "QRVSystemError_ERR_3610";
}  // namespace QRVSplitKey

#define QRV_SPLIT_FAIL(key) QRVOperatorFail(QRVSplitKey::key, __FILE__, __LINE__)

// The intersection of two bodies for a split's own use: it writes no journal, and once it is gone its
// cells are removed and leave no link on the operands.
class QRVScratchIntersection {
 public:
  QRVScratchIntersection(QRVGeoFactory& factory, QRVBody& first, QRVBody& second);
  ~QRVScratchIntersection();
  QRVScratchIntersection(const QRVScratchIntersection&) = delete;
  QRVScratchIntersection& operator=(const QRVScratchIntersection&) = delete;
  // Null when the bodies do not meet.
  QRVBody* Get() const { return _result; }

 private:
  QRVGeoFactory& _factory;
  QRVBody* _result;
};

namespace QRVSplit {
// The mode of the forms that select by cells, which no caller can give.
inline constexpr int SelectionByCells = -1;
// Modes 1 and 3 keep the left of a cut, 2 and 4 the right: 1 or -1. Any other mode is an error.
short SideOfMode(int mode);
// The first cell of the body on which the cell lies, raised to a face of the body when it is an edge or a
// vertex there; null when it lies on none.
QRVCell* CarrierFaceIn(const QRVCell& cell, const QRVBody& body);
// True when the body has a domain of that dimension.
bool HasDomain(const QRVBody& body, int dimension);
// The face again on its surface object and sign, with its links and its loops in their order and from
// their first edge. An edge for which `replace` answers edges gives way to them, listed in the order in
// which the loop meets them. What is made goes into `made` when it is given.
using QRVEdgeReplacement = std::function<std::vector<QRVEdge*>(const QRVEdge& edge, short sign)>;
QRVFace* RebuildFace(QRVBody& body, const QRVFace& face, const QRVEdgeReplacement& replace,
                     std::vector<QRVGeometry*>* made = nullptr);
// True when the body has shells, its solids' boundaries included.
inline bool HasShells(const QRVBody& body) { return HasDomain(body, 2) || HasDomain(body, 3); }
// The parameter half way along an edge, and whether a range holds a parameter.
inline double MiddleOf(const QRVCrvLimits& range) { return 0.5 * (range.GetLow() + range.GetHigh()); }
inline bool Holds(const QRVCrvLimits& range, double param) {
  return range.GetLow().GetParamValue() <= param && param <= range.GetHigh().GetParamValue();
}
}  // namespace QRVSplit
