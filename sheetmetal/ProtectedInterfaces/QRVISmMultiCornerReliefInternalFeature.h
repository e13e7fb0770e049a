// One corner of a multi corner relief: the face features of the bend faces of its two or three bends
// (its supports, relimited surfaces of the part) and an optional centre. It checks, sets and replaces its
// supports, turns them into the corner's relief profile and cuts that corner's relief shape in a view.
// Codes are S_OK or E_FAIL unless said.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVISpecObject.h"
#include "QRVNaming.h"
#include "QRVSmMultiCornerReliefKeys.h"
#include "QRVString.h"

class QRVBody;
class QRVIBRepAccess;
class QRVSmProfile;
struct QRVTopData;

class QRV_EXPORT QRVISmMultiCornerReliefInternalFeature : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVISmMultiCornerReliefInternalFeature, "{5B7865C6-0157-402B-9E79-F802C8525AB6}",
                     QRVBaseUnknown)
 public:
  // A support that designates the face of another support, or the face linked to it across the
  // thickness, is refused (E_FAIL, nothing changes). Setting the element already held changes nothing.
  virtual HRESULT SetSupport1(const QRVISpecObject_var& support) = 0;
  virtual HRESULT SetSupport2(const QRVISpecObject_var& support) = 0;
  virtual HRESULT SetSupport3(const QRVISpecObject_var& support) = 0;
  // A point, or a sketch whose body has exactly one vertex ("QRVBendoraInputError_ERR_0756" otherwise, the
  // old centre kept); null clears it.
  virtual HRESULT SetCenter(const QRVISpecObject_var& center) = 0;
  virtual HRESULT GetSupport1(QRVISpecObject_var& support) = 0;
  virtual HRESULT GetSupport2(QRVISpecObject_var& support) = 0;
  virtual HRESULT GetSupport3(QRVISpecObject_var& support) = 0;
  virtual HRESULT GetCenter(QRVISpecObject_var& center) = 0;
  // Whether the candidate may become that support, given the two others.
  virtual bool IsValidSupport1(const QRVISpecObject_var& candidate) = 0;
  virtual bool IsValidSupport2(const QRVISpecObject_var& candidate) = 0;
  virtual bool IsValidSupport3(const QRVISpecObject_var& candidate) = 0;
  // The same for a picked face (a null one is valid).
  virtual bool IsValidNewSupport1(QRVIBRepAccess* candidate) = 0;
  virtual bool IsValidNewSupport2(QRVIBRepAccess* candidate) = 0;
  virtual bool IsValidNewSupport3(QRVIBRepAccess* candidate) = 0;
  // Points the support at the picked face, in place when it can, else through a new face feature.
  virtual HRESULT ReplaceSupport1(QRVIBRepAccess* face) = 0;
  virtual HRESULT ReplaceSupport2(QRVIBRepAccess* face) = 0;
  virtual HRESULT ReplaceSupport3(QRVIBRepAccess* face) = 0;
  // The corner's relief shape in the view, with the shape corner-relief operator; on failure no shape and
  // the cells the operator found at fault. The journal of the context receives the operator's.
  virtual HRESULT ComputeReliefShape(const QRVString& view, QRVTopData& context, int profileType,
                                     const QRVISpecObject_var& sketch, double radius, QRVBody*& shape,
                                     QRVListPtrQRVCell& invalidCells) = 0;
  // The corner's relief profile record, owned by the caller; 1 when a circle or square has no centre
  // point, never a null profile with success.
  virtual HRESULT ComputeReliefProfile(const QRVISpecObject_var& input, const QRVISpecObject_var& otherInput,
                                       int profileType, const QRVISpecObject_var& sketch, double radius,
                                       QRVSmProfile*& profile) = 0;
  // Supports 1 and 2 are set.
  virtual bool HasTwoSupports() = 0;
};
QRV_HANDLE(QRVISmMultiCornerReliefInternalFeature);
