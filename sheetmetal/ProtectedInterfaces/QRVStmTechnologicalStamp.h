// The stamping of a sheet-metal part: the faces a stamp forms in each view, the stamp's orientation
// towards the sheet, its stamping direction, the punch that made it with its dimensions, and the
// identifier of the stamp in its standard. Along the feature history the stamp follows the sheet face
// it stands on and turns its orientation over when that face changes side.
#pragma once

#include <cstdint>

#include "QRVStmTechnologicalProcess.h"

class QRVFace;

// The kinds of punch, as the stamps store them.
enum QRVSmPunchType : std::int32_t {
  QRVSmPunchExtrudedHole = 15,
  QRVSmPunchBead = 16,
  QRVSmPunchPoint = 17,
  QRVSmPunchExtendedExtrudedHole = 18,
  QRVSmPunchSurface = 19,
  QRVSmPunchUserAllFaces = 20,
  QRVSmPunchCurve = 22,
  QRVSmPunchStiffeningRib = 23,
  QRVSmPunchBridge = 24,
  QRVSmPunchLouver = 25,
  QRVSmPunchDowel = 26,
  QRVSmPunchUserAllFacesToo = 27,
};

// How the height of a stamp is measured.
enum QRVSmHeightType : std::int32_t { QRVSmHeightOuter = 1 };

class QRV_EXPORT QRVStmTechnologicalStamp : public QRVStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalStamp, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalStamp(const QRVISpecObject_var& feature = nullptr);
  ~QRVStmTechnologicalStamp() override;

  short GetOrientation() const { return _orientation; }
  void SetOrientation(const short& orientation) { _orientation = orientation; }
  void GetStampingDirection(QRVMathDirection& direction) const { direction = _direction; }
  void SetStampingDirection(const QRVMathDirection& direction) { _direction = direction; }
  double GetHeight() const { return _height; }
  void SetHeight(const double& v) { _height = v; }
  double GetLouverAngle2() const { return _louverAngle2; }
  void SetLouverAngle2(const double& v) { _louverAngle2 = v; }
  bool GetNullRadius() const { return _nullRadius; }
  void SetNullRadius(bool v) { _nullRadius = v; }
  QRVSmPunchType GetPunchType() const { return _punchType; }
  void SetPunchType(const QRVSmPunchType& v) { _punchType = v; }
  QRVSmHeightType GetHeightType() const { return _heightType; }
  void SetHeightType(const QRVSmHeightType& v) { _heightType = v; }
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
  void SetProcessId(const QRVUnicodeString& identifier) { _identifier = identifier; }

  // The stamp's identifier in its standard; E_FAIL when it has none (the string is then empty).
  HRESULT GetProcessId(QRVUnicodeString& identifier) override;
  // Whether drawings show the stamp: unless its feature links an object in the drafting role.
  bool ShowInDrafting() const;
  // The edges where the stamp's faces meet the surrounding sheet, in the view's result. E_FAIL for the
  // folded view outside the order-process drafting mode.
  HRESULT GetBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& lines);

  // A new stamp on the feature with every value of this one; E_FAIL for a source of another kind.
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  // Follows the stamping face into the new feature and negates the orientation when its type changed.
  // E_FAIL when the stamping face cannot be found before the update.
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;
  // 1, and not consistent, when the new feature maps the stamp by a map that is not a stamp's.
  HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous) override;

 private:
  // The sheet face the stamp stands on in the feature's folded result.
  HRESULT GetStampingFace(const QRVISpecObject_var& feature, QRVFace*& face);

  short _orientation = 2;
  QRVMathDirection _direction{1, 0, 0};
  double _height = 0;
  double _louverAngle2 = 0;
  bool _nullRadius = false;
  QRVSmPunchType _punchType = QRVSmPunchSurface;
  QRVSmHeightType _heightType = QRVSmHeightOuter;
  double _angle = 0, _filletRadius = 0, _radius1 = 0, _radius2 = 0, _louverAngle1 = 0, _bridgeLength = 0,
         _bridgeWidth = 0, _diameter = 0;
  QRVUnicodeString _identifier;
};
QRV_HANDLE(QRVStmTechnologicalStamp);
