// The 3D hole: a part-design hole cut through the thick sheet in the view where it was drawn and carried
// into the other view, either following the sheet (its walls along the normals across a bend) or kept
// undeformed and placed rigidly at the mapped centre on the sheet's normal.
//
// The no-deformation option is an enumerated parameter "QRVSmHole3DNoDeformation" of the feature whose
// value 1 lets the hole deform and 2 ("QRVSmHole3DWithoutDeformation") keeps it undeformed; as an
// integer the option is the value less one.
#pragma once

#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVString.h"

class QRV_EXPORT QRVISmHole3D : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmHole3D, QRVBaseUnknown)
 public:
  // The sketch of the half section ("HoleProfile"), null when none; always S_OK.
  virtual HRESULT GetHoleProfile(QRVISpecObject_var& profile) = 0;
  // Through the feature's drilling data; E_FAIL without it.
  virtual HRESULT GetViewCreation(QRVUnicodeString& viewName) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  // 0 the hole deforms with the sheet, 1 it keeps its shape. The parameter is made when missing.
  virtual HRESULT SetNoDeformation(const int& option) = 0;
  // E_FAIL with the option 0 when the feature has no such parameter.
  virtual HRESULT GetNoDeformation(int& option) = 0;
  // A null parameter removes the attribute's value. E_FAIL without attribute access.
  virtual HRESULT SetNoDeformationParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetNoDeformationParm(QRVISpecObject_var& parameter) = 0;
  virtual bool IsNoDeformation() = 0;
};
QRV_HANDLE(QRVISmHole3D);

// What the technological processes read and set of a 3D hole. Each operation fails with E_FAIL when the
// object is not a 3D hole.
class QRV_EXPORT QRVIStmInternalHole3D : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalHole3D, QRVBaseUnknown)
 public:
  // 1 sets the no-deformation option, any other value clears it.
  virtual HRESULT SetNoDeformation(const int& option) = 0;
  // 1 when the hole keeps its shape, else 0.
  virtual HRESULT GetNoDeformation(int& option) = 0;
  virtual HRESULT GetViewCreation(QRVUnicodeString& viewName) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVIStmInternalHole3D);
