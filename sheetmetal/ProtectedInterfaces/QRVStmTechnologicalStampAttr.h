// The stored forms of the stamp, the free form and the hydroformed flange.
//
// A stamp stores its orientation and identifier at every version, its direction, height, second louver
// angle, null-radius flag and punch type from version 1, its height type from version 2 and its other
// dimensions from version 3; a section the version leaves out reads back the defaults.
// A free form stores its K factor and orientation.
// A hydroformed flange stores its bending faces, support faces, support faces with joggle and support
// faces of the base feature (each folded #1, flat #1, folded #2, flat #2, as long counts and tags),
// then its angle, radius and K factor.
#pragma once

#include <array>

#include "QRVMathVector.h"
#include "QRVStmTechnologicalAttr.h"

class QRV_EXPORT QRVStmTechnologicalStampAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalStampAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalStampAttr";

  QRVStmTechnologicalStampAttr() = default;
  QRVStmTechnologicalStampAttr(const QRVStmTechnologicalStampAttr& other) = default;
  QRVStmTechnologicalStampAttr& operator=(const QRVStmTechnologicalStampAttr& other) = default;
  ~QRVStmTechnologicalStampAttr() override;

  short GetOrientation() const { return _orientation; }
  void SetOrientation(const short& v) { _orientation = v; }
  void GetStampingDirection(QRVMathVector& v) const { v = _direction; }
  void SetStampingDirection(QRVMathVector& v) { _direction = v; }
  double GetHeight() const { return _height; }
  void SetHeight(double& v) { _height = v; }
  double GetLouverAngle2() const { return _louverAngle2; }
  void SetLouverAngle2(double& v) { _louverAngle2 = v; }
  bool GetNullRadius() const { return _nullRadius; }
  void SetNullRadius(bool v) { _nullRadius = v; }
  int GetPunchType() const { return _punchType; }
  void SetPunchType(const int& v) { _punchType = v; }
  int GetHeightType() const { return _heightType; }
  void SetHeightType(const int& v) { _heightType = v; }
  double GetAngle() const { return _angle; }
  void SetAngle(const double& v) { _angle = v; }
  double GetFilletRadius() const { return _filletRadius; }
  void SetFilletRadius(const double& v) { _filletRadius = v; }
  double GetRadius1() const { return _radius1; }
  void SetRadius1(const double& v) { _radius1 = v; }
  double GetRadius2() const { return _radius2; }
  void SetRadius2(const double& v) { _radius2 = v; }
  double GetLouverAngle1() const { return _louverAngle1; }
  void SetLouverAngle1(const double& v) { _louverAngle1 = v; }
  double GetBridgeLength() const { return _bridgeLength; }
  void SetBridgeLength(const double& v) { _bridgeLength = v; }
  double GetBridgeWidth() const { return _bridgeWidth; }
  void SetBridgeWidth(const double& v) { _bridgeWidth = v; }
  double GetDiameter() const { return _diameter; }
  void SetDiameter(const double& v) { _diameter = v; }
  void SetProcessId(const QRVUnicodeString& v) { _identifier = v; }
  // E_FAIL for an empty identifier.
  HRESULT GetProcessId(QRVUnicodeString& identifier) const;

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  short _orientation = 2;
  QRVMathVector _direction{1, 0, 0};
  double _height = 0, _louverAngle2 = 0;
  bool _nullRadius = false;
  int _punchType = 19, _heightType = 1;
  double _angle = 0, _filletRadius = 0, _radius1 = 0, _radius2 = 0, _louverAngle1 = 0, _bridgeLength = 0,
         _bridgeWidth = 0, _diameter = 0;
  QRVUnicodeString _identifier;
};

class QRV_EXPORT QRVStmTechnologicalFreeFormAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalFreeFormAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalFreeFormAttr";

  QRVStmTechnologicalFreeFormAttr() = default;
  QRVStmTechnologicalFreeFormAttr(const QRVStmTechnologicalFreeFormAttr& other) = default;
  QRVStmTechnologicalFreeFormAttr& operator=(const QRVStmTechnologicalFreeFormAttr& other) = default;
  ~QRVStmTechnologicalFreeFormAttr() override;

  double GetKFactor() const { return _kFactor; }
  void SetKFactor(const double& v) { _kFactor = v; }
  short GetOrientation() const { return _orientation; }
  void SetOrientation(const short& v) { _orientation = v; }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  double _kFactor = 0;
  short _orientation = 2;
};

// Views and members are exact, as for the process: "MfDefault3DView" or "MfUnfoldedView", 1 or 2.
class QRV_EXPORT QRVStmTechnologicalHydroFormingAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalHydroFormingAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalHydroFormingAttr";

  QRVStmTechnologicalHydroFormingAttr() = default;
  QRVStmTechnologicalHydroFormingAttr(const QRVStmTechnologicalHydroFormingAttr& other) = default;
  QRVStmTechnologicalHydroFormingAttr& operator=(const QRVStmTechnologicalHydroFormingAttr& other) = default;
  ~QRVStmTechnologicalHydroFormingAttr() override;

  HRESULT GetBendingFaces(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportFaces(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportFacesWithJoggle(const QRVUnicodeString& viewName, int member,
                                    QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportBaseFeatFaces(const QRVUnicodeString& viewName, int member,
                                  QRVListPtrQRVCell& faces) const;
  HRESULT SetBendingFaces(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
  HRESULT SetSupportFaces(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
  HRESULT SetSupportFacesWithJoggle(const QRVUnicodeString& viewName, int member,
                                    const QRVListPtrQRVCell& faces);
  HRESULT SetSupportBaseFeatFaces(const QRVUnicodeString& viewName, int member,
                                  const QRVListPtrQRVCell& faces);
  double GetRadius() const { return _radius; }
  void SetRadius(const double& v) { _radius = v; }
  double GetAngle() const { return _angle; }
  void SetAngle(const double& v) { _angle = v; }
  double GetKFactor() const { return _kFactor; }
  void SetKFactor(const double& v) { _kFactor = v; }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

 private:
  // Bending, support, support with joggle, base-feature support; each folded #1, flat #1, folded #2,
  // flat #2.
  std::array<QRVListPtrQRVCell, 16> _faces;
  double _radius = 0, _angle = 0, _kFactor = 0;
  HRESULT Get(int family, const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT Set(int family, const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
};
