// What both sweep operators of a flange wall keep of their run for the caller: the side of the wall
// asked for, the edges that fix it to the skin and their sides, how the swept surface turns against the
// reference skin, and the bodies where a failed sweep went wrong.
#pragma once

#include "QRVBody.h"
#include "QRVList.h"

class QRV_EXPORT QRVSmFlangeWallOutputs {
 public:
  void SetOrientation(int orientation) { _orientation = orientation; }
  int GetOrientation() const { return _orientation; }
  HRESULT GetLyingOnEdges(QRVListPtrQRVCell& edges, QRVRawCollint& sides) const {
    edges = _lyingOnEdges;
    sides = _lyingOnSides;
    return S_OK;
  }
  // False, and the list left as it was, when the sweep did not fail on located bodies.
  bool GetSweepErrorBodies(QRVListPtrQRVBody& bodies) const {
    if (_sweepErrorBodies.IsEmpty()) return false;
    bodies = _sweepErrorBodies;
    return true;
  }

 protected:
  QRVListPtrQRVCell _lyingOnEdges;
  QRVRawCollint _lyingOnSides;
  int _relativeOrientation = 0;
  int _orientation = 1;
  QRVListPtrQRVCell _edgesToPose;
  QRVListPtrQRVBody _sweepErrorBodies;
};
