// How manufacturing and drawing consumers read a flange: a swept wall along guides between limits, and
// by its type a flange, a hem, a tear drop or a user flange. The operations of a type refuse (E_FAIL) a
// flange of another type.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVList.h"

class QRV_EXPORT QRVIStmSweptWall : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmSweptWall, QRVBaseUnknown)
 public:
  // Appends the guides that are mechanical features, in their order.
  virtual HRESULT GetGuides(QRVList<QRVIMmiMechanicalFeature_var>& guides) = 0;
  // One reference for the caller.
  virtual HRESULT GetLimit1(QRVIMmiMechanicalFeature*& limit) = 0;
  virtual HRESULT GetLimit2(QRVIMmiMechanicalFeature*& limit) = 0;
};
QRV_HANDLE(QRVIStmSweptWall);

class QRV_EXPORT QRVIStmFlange : public virtual QRVIStmSweptWall {
  QRV_INTERFACE(QRVIStmFlange, QRVIStmSweptWall)
 public:
  virtual HRESULT GetLength(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetAngle(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetRadius(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetAngleType(int& type) = 0;
  virtual HRESULT GetLengthType(int& type) = 0;
  virtual HRESULT GetTrimType(int& type) = 0;
  // -1 or 1.
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmFlange);

// The hem and the tear drop give the same four values.
class QRV_EXPORT QRVIStmHem : public virtual QRVIStmSweptWall {
  QRV_INTERFACE(QRVIStmHem, QRVIStmSweptWall)
 public:
  virtual HRESULT GetLength(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetAngle(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetTrimType(bool& trimmed) = 0;
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmHem);

class QRV_EXPORT QRVIStmTearDrop : public virtual QRVIStmSweptWall {
  QRV_INTERFACE(QRVIStmTearDrop, QRVIStmSweptWall)
 public:
  virtual HRESULT GetLength(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetAngle(QRVICkeParm*& parameter) = 0;
  virtual HRESULT GetTrimType(bool& trimmed) = 0;
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmTearDrop);

class QRV_EXPORT QRVIStmUserFlange : public virtual QRVIStmSweptWall {
  QRV_INTERFACE(QRVIStmUserFlange, QRVIStmSweptWall)
 public:
  virtual HRESULT GetProfile(QRVIMmiMechanicalFeature_var& profile) = 0;
};
QRV_HANDLE(QRVIStmUserFlange);

// The kind of a flange feature: 1 or 0, and 0 for a null object or one that is no flange.
QRV_EXPORT int IsAUserFlange(QRVBaseUnknown* object);
QRV_EXPORT int IsANumFlange(QRVBaseUnknown* object);
QRV_EXPORT int IsAHem(QRVBaseUnknown* object);
QRV_EXPORT int IsATearDrop(QRVBaseUnknown* object);
