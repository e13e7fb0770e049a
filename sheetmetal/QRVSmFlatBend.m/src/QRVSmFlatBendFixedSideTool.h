// The side of a flat bend's axes that keeps its place, as a direction: a unit vector in the support face,
// perpendicular to the axes and pointing into the part of the sheet that holds the fixed point. The axes
// are laid on the support, extended to its border when they stop short of it, and cut it into pieces;
// the piece under the fixed point is the fixed one, and its edge along an axis gives the direction.
//
// Calling order: construct, SetInputs, ComputeDirection, destroy. The other operations are the steps of
// ComputeDirection. The bodies made on the way live in the factory: the copied and laid axes until the
// tool is destroyed, the others until the step that made them ends.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSoftwareConfiguration.h"

class QRVSmFlatBendFixedSideTool {
 public:
  explicit QRVSmFlatBendFixedSideTool(const QRVGeoFactory_var& factory);
  QRVSmFlatBendFixedSideTool(const QRVSmFlatBendFixedSideTool&) = delete;
  QRVSmFlatBendFixedSideTool& operator=(const QRVSmFlatBendFixedSideTool&) = delete;
  virtual ~QRVSmFlatBendFixedSideTool();

  // The axes are copied, one body per domain; the support and the fixed body stay the caller's.
  HRESULT SetInputs(const QRVISpecObject_var& feature, const QRVBody_var& support,
                    const QRVListPtrQRVBody& axes, const QRVBody_var& fixed);
  HRESULT ComputeDirection(QRVMathDirection& direction);

  // The body laid on the support and the support faces under it.
  HRESULT ProjectOnSupport(const QRVBody_var& body, const QRVBody_var& support, QRVBody_var& projected,
                           QRVListPtrQRVCell& supportFaces);
  // An axis with a free end on the support, or one along an edge of it, goes on to the support's border;
  // E_FAIL leaves the axis as laid.
  HRESULT ExtendToSupportBoundary(const QRVBody_var& axis, QRVBody_var& extended);
  HRESULT ExtrapolateWireOnShell(const QRVBody_var& wire, const QRVBody_var& shell, QRVBody_var& extended);
  HRESULT SplitSupportByAxes(const QRVListPtrQRVBody& wires, const QRVBody_var& support,
                             QRVListPtrQRVBody& pieces);
  // The first piece that holds the fixed point.
  HRESULT LocateFixedPiece(const QRVListPtrQRVBody& pieces, QRVBody_var& piece);
  // The first edge of the axes that has an image in the piece, and the piece's face along it.
  HRESULT FindAxisEdgeInPiece(const QRVBody_var& piece, const QRVListPtrQRVBody& wires, QRVEdge_var& edge,
                              QRVFace_var& face);
  // Into the face, across the edge: the face lies to the left of its loops.
  HRESULT ComputeDirectionFromEdge(const QRVBody_var& piece, const QRVFace_var& face, const QRVEdge_var& edge,
                                   QRVMathDirection& direction);

 private:
  void Remove(QRVBody* body);

  QRVBody_var _hSupport;
  QRVBody_var _hFixedPointBody;
  QRVListPtrQRVBody _AxisBodies;
  QRVListPtrQRVBody _ExtendedAxes;
  QRVISpecObject_var _Feature;
  QRVGeoFactory_var _GeoFactory;
  QRVSoftwareConfiguration_var _Configuration;
  std::unique_ptr<QRVSmSaveNKBW> _DebugSaver;
  std::unique_ptr<QRVKBWJournalList> _SplitJournal;
};
