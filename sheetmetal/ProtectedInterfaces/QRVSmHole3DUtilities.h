// Services around holes applied to the sheet: the axis of a hole at a point of the sheet in either view,
// a point body, and the cells that a cell of one feature's result becomes in a later feature.
//
// Every operation reports only through its status: S_OK, or E_FAIL with the outputs as they were.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"

class QRV_EXPORT QRVSmHole3DUtilities {
 public:
  // Appends the curves of the hole's profile sketch that are no construction curves; nothing when the
  // hole has no profile sketch. The list is not emptied first.
  static void CleanProfile(const QRVISpecObject_var& hole, QRVListValQRVI2DWFGeometry_var& curves);
  // The axis of the hole through the single vertex of the point body: the vertex's point, and the unit
  // direction into the matter of the sheet at the face that carries it. A vertex that lies on nothing is
  // first laid on the sheet when a factory is given.
  static HRESULT ComputeAxis(QRVBody_var& pointBody, QRVBody_var& sheet, QRVMathPoint& point,
                             QRVMathDirection& direction, const QRVGeoFactory_var& factory);
  // The same axis in the view other than the feature's creation view: the point of the creation view is
  // carried across by the feature's mapping and its axis taken there. Both are read on the sheet that the
  // feature works on in each view, since a hole's own result has no matter at its centre; on the feature's
  // results when it has no input. The direction given is not read. With the auxiliary-support option the
  // mapped point is related to a support derived from the source result.
  static HRESULT ComputeAxisInDualView(const QRVISpecObject_var& feature, QRVMathPoint& point,
                                       QRVMathDirection& direction, QRVMathPoint& dualPoint,
                                       QRVMathDirection& dualDirection, bool auxiliarySupport = false);
  // A new body of one vertex at the point, in the geometry factory of the feature's part.
  static HRESULT GetBodyFromPoint(const QRVISpecObject_var& feature, const QRVMathPoint& point,
                                  QRVBody_var& body);
  // The objects of the copy's result that stand where the cell stands in the feature's result. The
  // output is emptied first.
  static HRESULT FindCorrespNodesInCopy(const QRVCell_var& cell, const QRVISpecObject_var& feature,
                                        const QRVISpecObject_var& copy,
                                        QRVListValQRVBaseUnknown_var& objects);
  // The cells of the later feature's result that descend from the cell of the feature's result, through
  // the generic-naming graph. The output is emptied first.
  static HRESULT RechercheDunEnfantDuneCelluleATraversScopes(const QRVCell_var& cell,
                                                             const QRVISpecObject_var& feature,
                                                             const QRVISpecObject_var& laterFeature,
                                                             QRVListPtrQRVCell& cells);
  // The same search, its cells given as objects.
  static HRESULT RechercheDunEnfantDuneCelluleATraversScopes(const QRVCell_var& cell,
                                                             const QRVISpecObject_var& feature,
                                                             const QRVISpecObject_var& laterFeature,
                                                             QRVListValQRVBaseUnknown_var& objects);

  // ComputeAxisInDualView from a view named by the caller rather than the part's current one: what a
  // caller needs that holds a point of the feature's creation view whatever view is shown.
  static HRESULT ComputeAxisFromView(const QRVISpecObject_var& feature, const char* sourceView,
                                     const QRVMathPoint& point, QRVMathPoint& dualPoint,
                                     QRVMathDirection& dualDirection, bool auxiliarySupport = false);
};

// The same cell-following service under the name the ungrouping tools give it.
class QRV_EXPORT QRVSmUngroupToolsUtilities {
 public:
  static HRESULT RechercheDunEnfantDuneCelluleATraversScopes(const QRVCell_var& cell,
                                                             const QRVISpecObject_var& feature,
                                                             const QRVISpecObject_var& laterFeature,
                                                             QRVListPtrQRVCell& cells) {
    return QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(cell, feature, laterFeature,
                                                                             cells);
  }
  static HRESULT RechercheDunEnfantDuneCelluleATraversScopes(const QRVCell_var& cell,
                                                             const QRVISpecObject_var& feature,
                                                             const QRVISpecObject_var& laterFeature,
                                                             QRVListValQRVBaseUnknown_var& objects) {
    return QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(cell, feature, laterFeature,
                                                                             objects);
  }
};
