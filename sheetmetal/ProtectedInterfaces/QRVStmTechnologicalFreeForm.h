// A sheet formed from a free-form surface: the faces of the formed area in each view, one side of the
// sheet only, the K factor used to develop it and its orientation.
#pragma once

#include "QRVStmTechnologicalProcess.h"

class QRV_EXPORT QRVStmTechnologicalFreeForm : public QRVStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalFreeForm, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalFreeForm(const QRVISpecObject_var& feature = nullptr);
  ~QRVStmTechnologicalFreeForm() override;

  double GetKFactor() const { return _kFactor; }
  void SetKFactor(const double& kFactor) { _kFactor = kFactor; }
  short GetOrientation() const { return _orientation; }
  void SetOrientation(const short& orientation) { _orientation = orientation; }

  // A new free form on the feature with this one's K factor and orientation; E_FAIL for a source of
  // another kind.
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  // Follows the faces and keeps, in each view, the bottom faces of the formed area (the top faces of
  // the flat view when the folded view has no bottom face).
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;

 private:
  double _kFactor = 0;
  short _orientation = 2;
};
QRV_HANDLE(QRVStmTechnologicalFreeForm);
