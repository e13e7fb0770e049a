// The stored form of a curved flange: the revolution record, then the faces on both sides of the flange
// and the faces that carry its bend (its cells for the tangent lines), per view. The flange type, the
// standard angle and the flange radius are not stored: the angle and the radius travel as the
// revolution record's angle and radius 1.
#pragma once

#include "QRVStmTechnologicalBendAttr.h"

class QRV_EXPORT QRVStmTechnologicalCurvedFlangeAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalCurvedFlangeAttr, QRVStmTechnologicalRevolAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalCurvedFlangeAttr";

  QRVStmTechnologicalCurvedFlangeAttr() = default;
  QRVStmTechnologicalCurvedFlangeAttr(const QRVStmTechnologicalCurvedFlangeAttr& other) = default;
  QRVStmTechnologicalCurvedFlangeAttr& operator=(const QRVStmTechnologicalCurvedFlangeAttr& other) = default;
  ~QRVStmTechnologicalCurvedFlangeAttr() override;

  // Substring view rule, as the bend attribute's supports. The getters append; E_FAIL for a name that
  // selects no view.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports1,
                      QRVListPtrQRVCell& supports2) const;
  HRESULT GetCellsforBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  // Append the cells not held yet; E_FAIL, nothing added, for a name that selects no view.
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& list1,
                      const QRVListPtrQRVCell& list2);
  HRESULT SetCellsforBTL(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

 private:
  // The lists in the order of the stream.
  template <class Self>
  static auto Streamed(Self& self) {
    return std::array{&self._supports.folded.first, &self._supports.flat.first, &self._supports.folded.second,
                      &self._supports.flat.second,  &self._btl.folded,          &self._btl.flat};
  }

  QRVStmViewTable<QRVStmSupports> _supports;
  QRVStmViewTable<QRVListPtrQRVCell> _btl;
};
