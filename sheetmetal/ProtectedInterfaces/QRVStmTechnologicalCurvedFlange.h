// The forming of a curved flange, a flange whose bend follows a curved support, as one process. Like a
// bend it keeps per view the faces on both sides (supports 1 and 2); it also keeps per view the faces
// that carry the bend of the flange, from which the tangent lines are computed (its cells for BTL). Its
// angle and radius are not measured on the faces: the flange gives a standard angle and a flange radius,
// which the data computation copies into the angle and both radii.
//
// The supports and the cells for BTL select their view by substring, as the base does.
#pragma once

#include "QRVISmFlange.h"
#include "QRVStmTechnologicalBend.h"

class QRV_EXPORT QRVStmTechnologicalCurvedFlange : public QRVStmTechnologicalRevol {
  QRV_CLASS(QRVStmTechnologicalCurvedFlange, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalCurvedFlange(const QRVISpecObject_var& feature = nullptr);

  // The getters append; E_FAIL for a name that selects no view.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports1,
                      QRVListPtrQRVCell& supports2) const;
  HRESULT GetCellsforBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  // The setters append the cells not already there; E_FAIL, nothing changed, for a name that selects
  // no view.
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& list1,
                      const QRVListPtrQRVCell& list2);
  HRESULT SetCellsforBTL(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);

  QRVSmFlangeType GetFlangeType() const { return _flangeType; }
  void SetFlangeType(QRVSmFlangeType type) { _flangeType = type; }
  // Read back through GetRadius and GetAngle once the data are computed.
  void SetFlangeRadius(double radius) { _flangeRadius = radius; }
  void SetStandardRadianAngle(double angle) { _standardAngle = angle; }

  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  // Also seeds the standard angle and the flange radius from the stored angle and radius 1, so that
  // the data computation of a restored flange keeps them.
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  // The revolution step, then the supports and the cells for BTL of each view whose old and new lists
  // have the same length; E_FAIL when a view's lengths differ.
  HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                      const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat) override;
  // Follows the cells, supports and cells for BTL to the feature's results. A curved flange is never
  // split and its supports are not repaired. 1 when it lost its folded cells, or when its data computation
  // finds it no longer consistent.
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool skipData) override;
  // Angle and radii from the flange, the tangent lines from the faces. 1, and not consistent, when the
  // folded cells have all become planar or no longer come from the previous feature.
  HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous) override;
  // The widened flat cells as the flange result, the widened flat supports 1 as its input.
  HRESULT GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces, QRVListPtrQRVCell& inputFaces) override;

 private:
  struct Lists : QRVStmSupports {
    QRVListPtrQRVCell btl, firstWidened, secondWidened;
  };
  void ApplySideRule(QRVListPtrQRVCell& list, QRVListPtrQRVCell& widened) const;
  bool IsFlatViewActiveInPart() const;

  QRVStmViewTable<Lists> _lists;
  QRVBody_var _foldedBody, _flatBody;
  QRVISpecObject_var _foldedExtension, _flatExtension;
  double _standardAngle = 0;
  double _flangeRadius = 0;
  QRVSmFlangeType _flangeType = QRVSmNumFlange;
  bool _topSide = false;
};
QRV_HANDLE(QRVStmTechnologicalCurvedFlange);
