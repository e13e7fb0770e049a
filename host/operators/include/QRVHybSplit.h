// Splits: a shell or a wire cut by a cutter, keeping part of it.
//
// A shell is cut by wires, open or closed, or by faces. Mode 1 keeps the left of a cutting wire, N x T,
// and the side to which a cutting face's oriented normal points; mode 2 keeps the other side. The cuts
// divide the shell into regions, and a region is kept when it is on the selected side of every cut that
// borders it. A shell that the cutter does not touch is kept whole.
//
// A wire is cut at the cutter's vertices, or where a cutting wire or shell meets it. Mode 1 keeps what
// comes after the first cut, up to the second cut when there is one; mode 2 keeps the rest. On a closed
// wire, mode 1 keeps the arc that runs from the cutter's first point to its second. Modes 3 and 4 select
// as 1 and 2 do.
//
// Nothing found is a null result: a cutter that touches nothing, or a split that leaves nothing.
#pragma once

#include "QRVCell.h"
#include "QRVTopOperator.h"

enum QRVHybSelectionMode : int {
  QRVHybSelectionLeft = 1,
  QRVHybSelectionRight = 2,
  QRVHybSelectionLeftTrim = 3,
  QRVHybSelectionRightTrim = 4,
};

// The operators that cut a body by another and choose what to keep.
class QRV_EXPORT QRVHybBoolean : public QRVTopOperator {
 public:
  // The cells, vertices or edges of the body, that choose the parts to keep, in that order: when the keep
  // list has cells, only the parts that hold one are kept; otherwise all parts but those that hold a cell
  // of the drop list. A cell on a cut selects nothing, and an edge that a cut crosses selects the part of
  // its middle. Used by the forms with keep and remove.
  void SetSelectedCells(const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep);
  // With 1, a cutter that stops short of the shell's border is first extended to it or to another cutter;
  // otherwise such a cut is an error.
  void SetExtrapolMode(int mode) { _extrapolation = mode; }
  int GetExtrapolMode() const { return _extrapolation; }

 protected:
  QRVHybBoolean(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* cutter, int mode,
                int extrapolation);

  QRVBody* _body;
  QRVBody* _cutter;
  int _mode;
  int _extrapolation;
  QRVListPtrQRVCell _drop;
  QRVListPtrQRVCell _keep;
};

class QRV_EXPORT QRVHybSplit : public QRVHybBoolean {
 public:
  QRVHybSplit(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* cutter, int mode,
              int extrapolation);
  // Accepted: the result never gets links to the shell or the cutter, and keeps its other ones.
  void SetLyingOnLinksKept(int) {}
  // The faces that the last run handed to the kernel: only those near the cuts.
  int GetKernelFaceCount() const { return _kernelFaces; }

 protected:
  int RunOperator() override;

 private:
  int _kernelFaces = 0;
};

// The part of the shell on the side that the mode selects.
QRV_EXPORT QRVHybSplit* QRVCreateTopSplitShell(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                               QRVBody* cutter, int mode = QRVHybSelectionLeft,
                                               int extrapolation = 0);
// The parts of the wire that the mode selects.
QRV_EXPORT QRVHybSplit* QRVCreateTopSplitWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                              QRVBody* cutter, int mode = QRVHybSelectionLeft);
// The same cuts and journal, selecting by SetSelectedCells.
QRV_EXPORT QRVHybSplit* QRVCreateTopSplitShellWithKeepRemove(QRVGeoFactory* factory, QRVTopData* topData,
                                                             QRVBody* shell, QRVBody* cutter);
QRV_EXPORT QRVHybSplit* QRVCreateTopSplitWireWithKeepRemove(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* wire, QRVBody* cutter);

// The trim of a shell by a tool, a shell of faces: mode 3 keeps the side to which the tool's normal points
// and mode 4 the other. The piece of the tool behind the shell's normal is joined on as a cap, oriented
// to match, so that the trimmed shell still closes on the tool.
class QRV_EXPORT QRVHybTrim : public QRVHybBoolean {
 public:
  QRVHybTrim(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shell, QRVBody* tool, int mode,
             int extrapolation);

 protected:
  int RunOperator() override;
};

QRV_EXPORT QRVHybTrim* QRVCreateTopTrimShell(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                             QRVBody* tool, int mode = QRVHybSelectionLeftTrim,
                                             int extrapolation = 1);
