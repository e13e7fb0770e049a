// The stored forms of the cuts through the sheet: whether the cut is closed inside the sheet, the
// faces it passes through (supports) and the edges where it meets them (cutting lines), per view. A
// chamfer stores exactly a cut; a cut-out adds the context it was built in ("Basic" or "Advanced").
//
// The lists follow the version of the attribute: none at version 0, the closed status from version 2.
#pragma once

#include "QRVStmTechnologicalAttr.h"

class QRV_EXPORT QRVStmTechnologicalCutAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalCutAttr, QRVStmTechnologicalAttr, QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalCutAttr";

  QRVStmTechnologicalCutAttr() = default;
  QRVStmTechnologicalCutAttr(const QRVStmTechnologicalCutAttr& other) = default;
  QRVStmTechnologicalCutAttr& operator=(const QRVStmTechnologicalCutAttr& other) = default;
  ~QRVStmTechnologicalCutAttr() override;

  // Supports select their view by substring ("Unfolded" flat, else "3D" folded). The getter appends;
  // the setter appends the cells not held yet. E_FAIL for a name that selects no view.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports) const;
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& supports);
  // Cutting lines take the exact view names only: the getter appends (E_FAIL for another name), the
  // setter replaces the list (another name is ignored).
  HRESULT GetCuttingLines(const QRVUnicodeString& viewName, QRVListPtrQRVCell& lines) const;
  void SetCuttingLines(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& lines);
  HRESULT GetClosedStatus(bool& closed) const {
    closed = _closed;
    return S_OK;
  }
  HRESULT SetClosedStatus(bool closed) {
    _closed = closed;
    return S_OK;
  }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

 private:
  bool _closed = false;
  QRVListPtrQRVCell _foldedSupports, _flatSupports, _foldedLines, _flatLines;
};

class QRV_EXPORT QRVStmTechnologicalChamferAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalChamferAttr, QRVStmTechnologicalCutAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalChamferAttr";

  QRVStmTechnologicalChamferAttr() = default;
  QRVStmTechnologicalChamferAttr(const QRVStmTechnologicalChamferAttr& other) = default;
  QRVStmTechnologicalChamferAttr& operator=(const QRVStmTechnologicalChamferAttr& other) = default;
  ~QRVStmTechnologicalChamferAttr() override;
};

class QRV_EXPORT QRVStmTechnologicalCutOutAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalCutOutAttr, QRVStmTechnologicalCutAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalCutOutAttr";

  QRVStmTechnologicalCutOutAttr() = default;
  QRVStmTechnologicalCutOutAttr(const QRVStmTechnologicalCutOutAttr& other) = default;
  QRVStmTechnologicalCutOutAttr& operator=(const QRVStmTechnologicalCutOutAttr& other) = default;
  ~QRVStmTechnologicalCutOutAttr() override;

  HRESULT GetCutOutType(QRVUnicodeString& type) const {
    type = _type;
    return S_OK;
  }
  HRESULT SetCutOutType(const QRVUnicodeString& type) {
    _type = type;
    return S_OK;
  }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  QRVUnicodeString _type;
};
