// The dimensions of each kind of punch, and the thread of a threaded extruded hole. Angles are in
// degrees; a dimension given as a parameter carries its tolerances (QRVIParmTolerance).
#pragma once

#include "QRVICkeParm.h"
#include "QRVISmStamp.h"

// The thread of a threaded extruded hole.
class QRV_EXPORT QRVISmThreadInternalFeature : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmThreadInternalFeature, QRVBaseUnknown)
 public:
  // The text comes back through the reference and the HRESULT tells whether it was obtained, so a
  // caller checks the result before reading the argument.
  virtual HRESULT GetDescription(QRVUnicodeString& description) = 0;
  // 0 right-handed, anything else left-handed.
  virtual HRESULT GetSide(int& side) = 0;
  virtual HRESULT GetTypeText(QRVUnicodeString& type) = 0;
  // The three parameter getters return the handle itself and have no HRESULT, so a null handle is
  // their one way to say that there is nothing to give.
  virtual QRVICkeParm_var GetDiameterParameter() = 0;
  virtual QRVICkeParm_var GetDepthParameter() = 0;
  virtual QRVICkeParm_var GetPitchParameter() = 0;
};
QRV_HANDLE(QRVISmThreadInternalFeature);

class QRV_EXPORT QRVISmExtrudedHolePunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmExtrudedHolePunch, QRVBaseUnknown)
 public:
  // The angle and diameter come as plain numbers without tolerances, unlike the support diameter
  // below, which is handed out as a parameter.
  virtual HRESULT GetAngle(double& angle) = 0;
  virtual HRESULT GetDiameter(double& diameter) = 0;
  virtual QRVICkeParm_var GetSupportDiameterParameter() = 0;
  virtual HRESULT GetHeightType(int& type) = 0;
  // Two answers in one call: the HRESULT says whether the question could be answered, the flag is
  // the answer. Success with false means a plain hole, not a failure.
  virtual HRESULT IsThreaded(bool& threaded) = 0;
  // Typed as the base interface, so the caller has to query the result for
  // QRVISmThreadInternalFeature before it can read the side, type, diameter, depth or pitch.
  virtual QRVHandle<QRVBaseUnknown> GetThread() = 0;
};
QRV_HANDLE(QRVISmExtrudedHolePunch);

class QRV_EXPORT QRVISmBeadPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBeadPunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetEndRadius(double& radius) = 0;
  virtual HRESULT GetSectionRadius(double& radius) = 0;
};
QRV_HANDLE(QRVISmBeadPunch);

class QRV_EXPORT QRVISmPointPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmPointPunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetDiameter(double& diameter) = 0;
  virtual HRESULT GetAngle(double& angle) = 0;
  virtual HRESULT GetPunchRadius(double& radius) = 0;
};
QRV_HANDLE(QRVISmPointPunch);

// Not derived from QRVISmExtrudedHolePunch: a handle to one does not convert to the other by
// inheritance, and this one offers no diameter, height type or thread.
class QRV_EXPORT QRVISmExtendedExtrudedHolePunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmExtendedExtrudedHolePunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetAngle(double& angle) = 0;
};
QRV_HANDLE(QRVISmExtendedExtrudedHolePunch);

// The surface, curve and stiffening-rib punches: a draft angle and the radius at the punch.
class QRV_EXPORT QRVISmSurfacePunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmSurfacePunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetPunchRadius(double& radius) = 0;
  virtual HRESULT GetAngle(double& angle) = 0;
};
QRV_HANDLE(QRVISmSurfacePunch);

// Has the same getters as the surface and rib punches but shares no common base with them, so code
// that treats the three alike must query for each interface in turn.
class QRV_EXPORT QRVISmCurvePunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmCurvePunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetPunchRadius(double& radius) = 0;
  virtual HRESULT GetAngle(double& angle) = 0;
};
QRV_HANDLE(QRVISmCurvePunch);

class QRV_EXPORT QRVISmStiffeningRibPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStiffeningRibPunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetPunchRadius(double& radius) = 0;
  virtual HRESULT GetAngle(double& angle) = 0;
};
QRV_HANDLE(QRVISmStiffeningRibPunch);

class QRV_EXPORT QRVISmBridgePunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBridgePunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetAngle(double& angle) = 0;
  virtual HRESULT GetLength(double& length) = 0;
  virtual HRESULT GetWidth(double& width) = 0;
  virtual HRESULT GetPunchRadius(double& radius) = 0;
};
QRV_HANDLE(QRVISmBridgePunch);

// A louver's two angles are measured from the sheet's normal.
class QRV_EXPORT QRVISmLouverPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmLouverPunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetFirstAngle(double& angle) = 0;
  virtual HRESULT GetSecondAngle(double& angle) = 0;
  virtual HRESULT GetPunchRadius(double& radius) = 0;
};
QRV_HANDLE(QRVISmLouverPunch);

class QRV_EXPORT QRVISmDowelPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmDowelPunch, QRVBaseUnknown)
 public:
  virtual HRESULT GetDiameter(double& diameter) = 0;
};
QRV_HANDLE(QRVISmDowelPunch);

// A punch of the user's own shape.
class QRV_EXPORT QRVISmUserPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmUserPunch, QRVBaseUnknown)
 public:
  // Gives an object rather than numbers, because a free shape has no fixed set of dimensions. The
  // handle passed in is the output and may be overwritten.
  virtual HRESULT GetPunchShape(QRVISpecObject_var& shape) = 0;
};
QRV_HANDLE(QRVISmUserPunch);
