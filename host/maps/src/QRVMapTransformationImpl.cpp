/*
 * Holds what the map classes share: how a placement follows a motion of either side, how two maps
 * are compared, and how one map is run over a body. CopyMoved copies the map, reads the manager's
 * options as sides and passes them to Move, which recomputes the placement. Run leaves its result
 * for GetImage.
 */
#include "QRVMapTransformationImpl.h"

#include "QRVMapManager.h"
#include "QRVMapOperator.h"
#include "QRVTolerance.h"

QRVMathTransformation QRVInverse(const QRVMathTransformation& motion) {
  QRVMathTransformation inverse;
  motion.GetInverse(inverse);
  return inverse;
}

QRVMathTransformation QRVMovedPlacement(const QRVMathTransformation& placement,
                                        const QRVMathTransformation& motion, QRVMapSides sides) {
  switch (sides) {
    case QRVMapSides::Folded:
      // The inverse cancels the motion of the folded side, so flat images stay put. In shifts
      // along one axis, placement 10 and motion 3 give 7: a point moved from 5 to 8 still lands at
      // 15. The flat side alone gives 13, both sides 10.
      return placement * QRVInverse(motion);
    case QRVMapSides::Flat:
      return motion * placement;
    case QRVMapSides::Both:
      break;
  }
  return motion * placement * QRVInverse(motion);
}

QRVMapSides QRVSidesOfOptions(int options) {
  // Other option bits are masked off; neither bit, or both together, means both sides.
  switch (options & (QRVMapManager::FoldedSideOnly | QRVMapManager::FlatSideOnly)) {
    case QRVMapManager::FoldedSideOnly:
      return QRVMapSides::Folded;
    case QRVMapManager::FlatSideOnly:
      return QRVMapSides::Flat;
    default:
      return QRVMapSides::Both;
  }
}

bool QRVSameMotion(const QRVMathTransformation& a, const QRVMathTransformation& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  for (int i = 0; i < 12; ++i)
    if (std::abs(ca[i] - cb[i]) > resolution) return false;
  return true;
}

// The run is the map operator with this one map on every cell, and it attaches nothing to the image.
HRESULT QRVMapTransformationImpl::Run(QRVTopData* topData, QRVMapTransformationMode mode, int, int) {
  QRVMapOperator op(&Factory(), topData, _input);
  op.SetApplyMode(mode);
  op.SetObjectTransformation(_input, this);
  op.SetAttachImages(0);
  const HRESULT code = op.Run();
  // A failed run clears the image, so GetImage does not return the result of an earlier one.
  _image = code < 0 ? nullptr : op.GetResult();
  return code;
}

QRVHandle<QRVMapTransformationImpl> QRVMapTransformationImpl::CopyMoved(QRVMapManager& manager) const {
  QRVHandle<QRVMapTransformationImpl> copy = Copy();
  const int options = manager.GetOptions();
  if (options & QRVMapManager::NoMotion) return copy;
  copy->Move(manager.GetMathTransformation(), QRVSidesOfOptions(options));
  return copy;
}

void QRVMapTransformationImpl::Move(const QRVMathTransformation& motion, QRVMapSides sides) {
  _placement = QRVMovedPlacement(_placement, motion, sides);
}

int QRVMapTransformationImpl::IsEqual(const QRVIMapTransformation* other) const {
  const auto* same = dynamic_cast<const QRVMapTransformationImpl*>(other);
  // The class is compared first, because HasSameValues expects a map of the same class.
  return same && same->GetMetaObject() == GetMetaObject() && QRVSameMotion(_placement, same->_placement) &&
         HasSameValues(*same);
}

void QRVMapTransformationImpl::CopyCommonInto(QRVMapTransformationImpl& copy) const {
  copy._placement = _placement;
  QRVIMapGraph* own = GetGraph();
  copy.SetGraph(own);
  // Gives back the reference that came with GetGraph, once the copy has been given the graph.
  if (own) own->Release();
}
