// The stored forms of the processes that bend the sheet around an axis: the revolution record (angle,
// radii, K factor, orientation, tangent-line cells, drafting mode) and the bend's supports on both
// sides per view. Axes, mould lines and the other characteristic curves are not stored: they are
// computed again.
#pragma once

#include <array>

#include "QRVStmTechnologicalAttr.h"
#include "QRVStmViewTable.h"

class QRV_EXPORT QRVStmTechnologicalRevolAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalRevolAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalRevolAttr";

  QRVStmTechnologicalRevolAttr() = default;
  QRVStmTechnologicalRevolAttr(const QRVStmTechnologicalRevolAttr& other) = default;
  QRVStmTechnologicalRevolAttr& operator=(const QRVStmTechnologicalRevolAttr& other) = default;
  ~QRVStmTechnologicalRevolAttr() override;

  double GetAngle() const { return _angle; }
  void SetAngle(double angle) { _angle = angle; }
  void GetRadius(double& radius1, double& radius2) const {
    radius1 = _radius1;
    radius2 = _radius2;
  }
  void SetRadius(double radius1, double radius2) {
    _radius1 = radius1;
    _radius2 = radius2;
  }
  double GetKFactor() const { return _kFactor; }
  void SetKFactor(double kFactor) { _kFactor = kFactor; }
  short GetOrientation() const { return _orientation; }
  void SetOrientation(short orientation) { _orientation = orientation; }
  bool GetDraftingMode() const { return _draftingMode; }
  void SetDraftingMode(bool mode) { _draftingMode = mode; }
  // The exact view names only: the getter appends (E_FAIL for another name), the setter replaces
  // (another name is ignored).
  HRESULT GetBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  void SetBTL(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

 private:
  double _angle = 0, _radius1 = 0, _radius2 = 0, _kFactor = 0;
  short _orientation = 2;
  QRVListPtrQRVCell _foldedBTL, _flatBTL;
  bool _draftingMode = false;
};

class QRV_EXPORT QRVStmTechnologicalBendAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalBendAttr, QRVStmTechnologicalRevolAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalBendAttr";

  QRVStmTechnologicalBendAttr() = default;
  QRVStmTechnologicalBendAttr(const QRVStmTechnologicalBendAttr& other) = default;
  QRVStmTechnologicalBendAttr& operator=(const QRVStmTechnologicalBendAttr& other) = default;
  ~QRVStmTechnologicalBendAttr() override;

  // Substring view rule. The getter appends; E_FAIL for a name that selects no view.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports1,
                      QRVListPtrQRVCell& supports2) const;
  // Appends the cells not held yet; E_FAIL for a name that selects no view.
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& list1,
                      const QRVListPtrQRVCell& list2);

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

 private:
  // The lists in the order of the stream.
  template <class Self>
  static auto Streamed(Self& self) {
    return std::array{&self._supports.folded.first, &self._supports.flat.first, &self._supports.folded.second,
                      &self._supports.flat.second};
  }

  QRVStmViewTable<QRVStmSupports> _supports;
};
