// The predefined flange: a flange (type 2), hem (3) or tear drop (4) whose profile the feature generates
// from a length, a radius, an angle and a few type codes, optionally against a plane support. Besides
// the operations common to every flange it holds these values and codes, generates and updates its
// profile sketch and checks its plane support and angle. Angles of parameters are stored values in
// degrees, lengths stored values in model units.
#pragma once

#include "QRVISmFlange.h"

class QRV_EXPORT QRVISmPredefinedFlange : public virtual QRVISmFlangeCommon {
  QRV_INTERFACE(QRVISmPredefinedFlange, QRVISmFlangeCommon)
 public:
  virtual HRESULT GetLengthParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetLength(double& length) = 0;
  virtual HRESULT GetAngleParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetRelativeAngleParm(QRVISpecObject_var& parameter) = 0;
  // In degrees, relative to the plane support when a flange has one.
  virtual HRESULT GetAngle(double& angle) = 0;
  virtual HRESULT GetRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetRadius(double& radius) = 0;
  // The developed length of the bend.
  virtual HRESULT GetBendLength(double& length) = 0;
  virtual HRESULT SetLengthParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetLength(double length) = 0;
  virtual HRESULT SetAngleParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetAngle(double angle) = 0;
  virtual HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetRadius(double radius) = 0;
  // Builds the profile sketch with its constraints and formulas and makes it the flange's profile.
  virtual HRESULT CreatePredefinedProfile(QRVISpecObject_var& sketch, int& edgeCode, int& lengthCode) = 0;
  // Moves the existing profile sketch to the current guide and refreshes its constraints.
  virtual HRESULT UpdatePredefinedProfile(int& edgeCode, int& lengthCode) = 0;
  // Sets the flag to 1 when the profile degenerates; never writes 0.
  virtual HRESULT IsProfileCollapsed(int& collapsed) = 0;
  virtual HRESULT GetAngleType(int& type) = 0;
  virtual HRESULT GetLengthType(int& type) = 0;
  virtual HRESULT SetAngleType(int type) = 0;
  virtual HRESULT SetLengthType(int type) = 0;
  virtual HRESULT UpdateLengthFormula(int lengthType, int angleType) = 0;
  virtual HRESULT UpdateAngleFormula(int angleType) = 0;
  // The straight leg of the profile.
  virtual HRESULT GetLegLength(double& length) = 0;
  // In radians.
  virtual HRESULT GetOpeningAngle(double& angle) = 0;
  virtual HRESULT GetThicknessParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetTrimType(int& type) = 0;
  virtual HRESULT SetTrimType(int type) = 0;
  // +1 or -1.
  virtual HRESULT SetOrientation(int orientation) = 0;
  virtual HRESULT GetSupportType(int& type) = 0;
  virtual HRESULT SetSupportType(int type) = 0;
  virtual HRESULT GetPlaneSupport(QRVISpecObject_var& support) = 0;
  virtual HRESULT SetPlaneSupport(const QRVISpecObject_var& support) = 0;
  // Makes the angle relative to the plane support.
  virtual HRESULT FitAngleToPlaneSupport() = 0;
  virtual HRESULT CheckPlaneSupport(const QRVISpecObject_var& guide, const QRVISpecObject_var& support,
                                    int& code) = 0;
  // The offset and the angle (degrees) of the plane support relative to the support wall.
  virtual HRESULT GetPlaneSupportPosition(double& offset, double& angle) = 0;
  // Validates the angle against its type.
  virtual HRESULT CheckAngle() = 0;
};
QRV_HANDLE(QRVISmPredefinedFlange);
