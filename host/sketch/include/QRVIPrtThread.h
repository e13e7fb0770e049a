// The part-design thread: a thread on a cylindrical or conical face (its lateral face), starting at a
// limit face, with a diameter, a depth, a pitch and a side. Its axis, the radius of its support and
// the support's depth are measured on the lateral face: the cylinder's axis and radius, and the face's
// extent along that axis.
//
// Lengths are read in millimetres unless said otherwise.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIPrtHole.h"
#include "QRVMathAxis.h"

// Limit types of a thread: 1 up to the limit face's end of the support (the default), 2 up to a plane.
enum QRVPrtThreadLimitType { QRVPrtThreadLimitSupport = 1, QRVPrtThreadLimitPlane = 2 };

// What a thread is, as the user gives it.
class QRV_EXPORT QRVIThread : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIThread, QRVBaseUnknown)
 public:
  // The threaded face (a face selection) and the face the thread starts from; null when not given.
  virtual QRVBaseUnknown_var GetLateralFace() = 0;
  virtual void SetLateralFace(QRVBaseUnknown* face) = 0;
  virtual QRVBaseUnknown_var GetLimitFace() = 0;
  virtual void SetLimitFace(QRVBaseUnknown* face) = 0;
  // QRVPrtThreadLimitType, and the plane of a limit of type 2.
  virtual int GetLimitType() = 0;
  virtual void SetLimitType(int type) = 0;
  virtual QRVBaseUnknown_var GetLimitElement() = 0;
  virtual void SetLimitElement(QRVBaseUnknown* element) = 0;
  // The thread's diameter, depth and pitch (mm).
  virtual double GetDiameter() = 0;
  virtual QRVICkeParm_var GetDiameterParm() = 0;
  virtual double GetDepth() = 0;
  virtual QRVICkeParm_var GetDepthParm() = 0;
  virtual double GetPitch() = 0;
  virtual QRVICkeParm_var GetPitchParm() = 0;
  // 0 right-handed, 1 left-handed.
  virtual int GetSide() = 0;
  virtual void SetSide(int side) = 0;
};
QRV_HANDLE(QRVIThread);

// What the part-design thread derives from its inputs. The computations read the lateral face again;
// their values hold until the next computation.
class QRV_EXPORT QRVIPrtThread : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtThread, QRVBaseUnknown)
 public:
  // The standard the thread was taken from, or null.
  virtual QRVBaseUnknown_var GetStandard() = 0;
  virtual void SetStandard(QRVBaseUnknown* standard) = 0;
  // The plane of a limit of type 2 (the limit element's plane). Exactly E_FAIL when it cannot be made.
  virtual HRESULT ComputeLimitingPlane() = 0;
  // The axis of the lateral face: origin on the face's end at the limit face, direction into the
  // support along the face's axis.
  virtual HRESULT ComputeAxis() = 0;
  // The radius of the lateral face.
  virtual HRESULT ComputeSupportRadius() = 0;
  // The extent of the lateral face along its axis.
  virtual HRESULT ComputeSupportDepth() = 0;
  // 1 when the last computations measured the lateral face, 0 when they failed, -1 before any.
  virtual int GetStatus() = 0;
  virtual double GetSupportRadius() = 0;
  // 0 when the thread's diameter equals the support's (a thread on a boss), 1 when it is larger (a
  // tapped hole).
  virtual int GetThreadType() = 0;
  virtual void SetThreadType(int type) = 0;
  // The thread's diameter, read and written as the type needs it (mm).
  virtual double GetThreadDiameter() = 0;
  virtual void SetThreadDiameter(double diameter) = 0;
  virtual void SetSupportDiameter(double diameter) = 0;
  // Limits the thread depth by the limit: for type 2 the distance to the plane.
  virtual HRESULT ComputeDepthFromLimit() = 0;
  virtual double GetSupportDepth() = 0;
  // The support diameter (mm), as a parameter with its tolerances.
  virtual QRVICkeParm_var GetSupportDiameterParm() = 0;
  // The computed axis.
  virtual HRESULT GetAxis(QRVMathPoint& origin, QRVMathDirection& direction) = 0;
  // The direction in which the thread runs from its limit face: the computed axis direction.
  virtual HRESULT GetThreadDirection(QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVIPrtThread);

// Makes part-design threads: the feature comes from the callbacks, and then gets its parameters
// (diameter 10, depth 10, pitch 1.5, right-handed, limit type 1, type 0) and the faces it is given,
// which may be null. Null when nothing could be made.
class QRV_EXPORT QRVPrtFThread {
 public:
  QRVPrtFThread() = default;
  virtual ~QRVPrtFThread() = default;
  QRVPrtFThread(const QRVPrtFThread&) = delete;
  QRVPrtFThread& operator=(const QRVPrtFThread&) = delete;

  QRVISpecObject_var CreateThread(const QRVIContainer_var& container, const QRVISpecObject_var& lateralFace,
                                  const QRVISpecObject_var& limitFace);

  // Make the feature in the container; make it and insert it in the history (used by CreateThread).
  // The defaults make nothing.
  virtual QRVISpecObject_var InstantiateThread(QRVISpecObject_var& feature, QRVIContainer_var container);
  virtual QRVISpecObject_var CreateInProceduralView(QRVISpecObject_var& feature, QRVIContainer_var container);
};

// Gives a made thread its part-design parameters and faces. E_FAIL without a feature.
QRV_EXPORT HRESULT QRVPrtInitializeThread(const QRVISpecObject_var& thread, QRVBaseUnknown* lateralFace,
                                          QRVBaseUnknown* limitFace);
