// Cuts through the sheet: the cut faces per view, the sheet faces the cut passes through (supports), the
// edges where they meet (cutting lines) and whether the cut is closed inside the sheet. Chamfers and
// cut-outs are cuts; a cut-out also knows the context it was built in ("Basic" or "Advanced").
#pragma once

#include "QRVStmTechnologicalProcess.h"

class QRV_EXPORT QRVStmTechnologicalCut : public QRVStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalCut, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalCut(const QRVISpecObject_var& feature = nullptr);

  // Supports select their view by substring ("Unfolded" flat, else "3D" folded). The getter appends;
  // the setter appends the cells not yet held. E_FAIL for an unrecognised view.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports);
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& supports);
  // Cutting lines select their view by its exact name. The getter appends, and answers 1 with nothing
  // when the process ignores its data; the setter replaces the list and ignores any other name.
  HRESULT GetCuttingLines(const QRVUnicodeString& viewName, QRVListPtrQRVCell& lines);
  void SetCuttingLines(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& lines);
  HRESULT GetClosedStatus(bool& closed) const {
    closed = _closed;
    return S_OK;
  }
  HRESULT SetClosedStatus(bool closed) {
    _closed = closed;
    return S_OK;
  }

  HRESULT RemoveAllCell(const QRVUnicodeString& viewName) override;
  HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                      const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat) override;
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;
  // The cutting lines of both views from the cells and the supports; 1 (and not consistent) when a
  // folded cell is a skin face.
  HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous) override;
  // Into and out of a cut attribute: the cells and activities, then the supports and cutting lines of
  // both views and the closed status. E_FAIL for a null attribute or one of another kind.
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;

 protected:
  // The supports of the view by the substring rule, or null.
  QRVListPtrQRVCell* SupportsOf(const QRVUnicodeString& viewName);
  // The cutting lines of the view by the exact rule, or null.
  QRVListPtrQRVCell* CuttingLinesOf(const QRVUnicodeString& viewName);
  // Copies the supports of both views into another cut.
  void CopySupportsInto(QRVStmTechnologicalCut& other);
  void CopyCuttingLinesInto(QRVStmTechnologicalCut& other);

 private:
  // In the order-process drafting mode, a cut whose cells vanished takes the cells that descend from
  // them, and their cells of the same label in the flat view. 1 when none descends.
  HRESULT FollowInDraftingMode(const QRVListPtrQRVCell& keptFolded, const QRVListPtrQRVCell& keptFlat,
                               const QRVISpecObject_var& oldFeature, const QRVISpecObject_var& previousFolded,
                               const QRVISpecObject_var& folded, const QRVISpecObject_var& flat);

  QRVListPtrQRVCell _foldedLines;
  QRVListPtrQRVCell _flatLines;
  QRVListPtrQRVCell _foldedSupports;
  QRVListPtrQRVCell _flatSupports;
  bool _closed = false;
};
QRV_HANDLE(QRVStmTechnologicalCut);

class QRV_EXPORT QRVStmTechnologicalChamfer : public QRVStmTechnologicalCut {
  QRV_CLASS(QRVStmTechnologicalChamfer, QRVStmTechnologicalCut)
 public:
  using QRVStmTechnologicalCut::QRVStmTechnologicalCut;
  // A new chamfer on the feature with the supports of this one.
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
};

class QRV_EXPORT QRVStmTechnologicalCutOut : public QRVStmTechnologicalCut {
  QRV_CLASS(QRVStmTechnologicalCutOut, QRVStmTechnologicalCut)
 public:
  using QRVStmTechnologicalCut::QRVStmTechnologicalCut;
  HRESULT GetCutOutType(QRVUnicodeString& type) const {
    type = _type;
    return S_OK;
  }
  HRESULT SetCutOutType(const QRVUnicodeString& type) {
    _type = type;
    return S_OK;
  }
  // A new cut-out on the feature with the supports, type and cutting lines of this one.
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  // The cut's record and the cut-out type; E_FAIL for an attribute that is no cut-out attribute.
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;

 private:
  QRVUnicodeString _type;
};
QRV_HANDLE(QRVStmTechnologicalCutOut);

// The hole is a cut too.
#include "QRVStmTechnologicalHole.h"
