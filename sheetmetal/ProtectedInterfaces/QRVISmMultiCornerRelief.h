// A relief notch at several corners of a sheet-metal part at once: one profile (circle, square or user
// sketch) and one dimension for every corner, each corner an internal feature holding the faces of its
// two or three bends and an optional centre (QRVISmMultiCornerReliefInternalFeature).
//
// Corner indexes count from 1. Dimensions are taken and given in model units (millimetres); the
// parameter holds metres. Codes are S_OK or E_FAIL unless said.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVISpecObject.h"
#include "QRVNaming.h"
#include "QRVSmMultiCornerReliefKeys.h"
#include "QRVString.h"

class QRVBody;
struct QRVTopData;

class QRV_EXPORT QRVISmMultiCornerRelief : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVISmMultiCornerRelief, "{F8FD5A9F-139F-450B-B482-F05A9CE531B8}", QRVBaseUnknown)
 public:
  // --- profile type (1 user sketch, 2 circle, 3 square; a feature without parameter reads as 2)
  // Creates the enumerated parameter when absent.
  virtual HRESULT SetProfileType(int type) = 0;
  // Values the existing parameter only, then ApplyProfileType; E_FAIL without parameter.
  virtual HRESULT ModifyProfileType(int type) = 0;
  // 2 and E_FAIL without parameter.
  virtual HRESULT GetProfileType(int& type) = 0;
  virtual HRESULT GetProfileTypeParameter(QRVISpecObject_var& parameter) = 0;
  // Brings corners and parameters in line with the type: a user profile keeps only the first corner, a
  // circle or square drops the sketch and renames the dimension.
  virtual HRESULT ApplyProfileType() = 0;

  // --- dimension (radius or side)
  // A feature without dimension parameter creates it with the value as given (metres, as the factory
  // passes it); an existing parameter takes value / 1000.
  virtual HRESULT SetDimension(double value) = 0;
  // The existing parameter takes value / 1000; E_FAIL without one.
  virtual HRESULT ValuateDimension(double value) = 0;
  // In model units; 0 when unavailable.
  virtual HRESULT GetDimension(double& value) = 0;
  virtual HRESULT GetDimensionParameter(QRVISpecObject_var& parameter) = 0;

  // --- user profile
  // Null clears it; the sketch is aggregated under the feature while it is set.
  virtual HRESULT SetUserProfileSketch(const QRVISpecObject_var& sketch) = 0;
  virtual HRESULT GetUserProfileSketch(QRVISpecObject_var& sketch) = 0;

  // --- corners
  // A new corner from face features of bend faces (support3 and centre may be null); a refused support
  // leaves no corner behind.
  virtual HRESULT AddCorner(const QRVISpecObject_var& support1, const QRVISpecObject_var& support2,
                            const QRVISpecObject_var& support3, const QRVISpecObject_var& center) = 0;
  virtual HRESULT SetCornerSupport1(int index, const QRVISpecObject_var& support) = 0;
  virtual HRESULT SetCornerSupport2(int index, const QRVISpecObject_var& support) = 0;
  virtual HRESULT SetCornerSupport3(int index, const QRVISpecObject_var& support) = 0;
  // Whether the candidate may become that support, given the corner's two other supports.
  virtual bool CheckCornerSupport1(int index, const QRVISpecObject_var& candidate) = 0;
  virtual bool CheckCornerSupport2(int index, const QRVISpecObject_var& candidate) = 0;
  virtual bool CheckCornerSupport3(int index, const QRVISpecObject_var& candidate) = 0;
  // "QRVBendoraInputError_ERR_0756" for a sketch of no vertex or several; the old centre stays.
  virtual HRESULT SetCornerCenter(int index, const QRVISpecObject_var& center) = 0;
  // Adds a corner for every pair of bends of the part that meet and is not a corner yet.
  virtual HRESULT DetectCorners() = 0;
  virtual HRESULT RemoveCorner(int index) = 0;
  virtual HRESULT RemoveAllCorners() = 0;
  virtual int GetNbCorners() = 0;
  virtual HRESULT GetCorner(int index, QRVISpecObject_var& support1, QRVISpecObject_var& support2,
                            QRVISpecObject_var& support3, QRVISpecObject_var& center) = 0;
  // One entry per corner in list order, null where unset.
  virtual HRESULT GetAllSupports1(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT GetAllSupports2(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT GetAllSupports3(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT GetAllCenters(QRVListValQRVISpecObject_var& centers) = 0;

  // --- the reliefs in both views
  virtual HRESULT BuildFoldedShape(QRVTopData& context, QRVBody*& shape) = 0;
  virtual HRESULT BuildUnfoldedShape(QRVTopData& context, QRVBody*& shape) = 0;
  virtual HRESULT BuildFoldedResult(QRVTopData& context, QRVBody*& result) = 0;
  virtual HRESULT BuildUnfoldedResult(QRVTopData& context, QRVBody*& result) = 0;
  virtual HRESULT ComputeCornerShape(int index, QRVTopData& context, int mode,
                                     QRVListPtrQRVCell& invalidCells, QRVBody*& shape) = 0;

  // --- views
  // The input features of the definition view and of the other view.
  virtual HRESULT GetDefinitionInputFeatures(QRVISpecObject_var& input, QRVISpecObject_var& otherInput) = 0;
  // Every corner has its two supports; a user profile also needs its sketch and an allowed view.
  virtual bool IsComplete() = 0;
  // False only for a user profile defined in the folded view while "SmNoDefinedCornerReliefFoldView" is set.
  virtual bool IsDefinitionViewAllowed() = 0;
  // "MfDefault3DView" or "MfUnfoldedView"; empty without base component.
  virtual HRESULT GetDefinitionView(QRVString& view) = 0;
  // The feature's input in the view, and its input in the other view (null when the flat view is not
  // active for a folded request).
  virtual HRESULT GetInputFeatures(const QRVString& view, QRVISpecObject_var& input,
                                   QRVISpecObject_var& otherInput) = 0;
  // The text of a key of the start-up catalogue's messages.
  virtual HRESULT GetNLSText(QRVString& text, const QRVString& key) = 0;
};
QRV_HANDLE(QRVISmMultiCornerRelief);
