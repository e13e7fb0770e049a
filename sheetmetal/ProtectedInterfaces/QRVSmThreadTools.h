// What the technological thread process reads of a sheet-metal thread: its axis and orientation, the
// axis in the other view, and the thread's own faces in its creation view and in the other view. Every
// operation reports through its status (E_FAIL for a missing thread, interface, result or face) and never
// throws.
#pragma once

#include "QRVCell.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVSmThreadTools {
 public:
  // The thread's computed axis; the direction is turned along the thread direction when it opposes it,
  // and the orientation is then -1 (else 1).
  static HRESULT GetThreadDirection(const QRVISpecObject_var& thread, QRVMathPoint& point,
                                    QRVMathDirection& direction, int& orientation);
  // The axis in the other view, mapped from the creation view; failing that, the direction is the
  // revolution axis of the first thread face of the other view (times the orientation) and the point is
  // left as given.
  static HRESULT ComputeAxisInDualView(const QRVISpecObject_var& thread, QRVMathPoint& point,
                                       QRVMathDirection& direction, int orientation, QRVMathPoint& dualPoint,
                                       QRVMathDirection& dualDirection);
  // The thread's faces in its creation view's result. The list is emptied first.
  static HRESULT GetThreadFaces(const QRVISpecObject_var& thread, QRVListPtrQRVCell& faces);
  // The same faces in the other view's result.
  static HRESULT GetThreadFacesInDualView(const QRVISpecObject_var& thread, QRVListPtrQRVCell& faces);
};
