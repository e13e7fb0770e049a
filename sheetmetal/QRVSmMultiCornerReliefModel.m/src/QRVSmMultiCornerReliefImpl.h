// The multi corner relief as an extension of its feature, with no data of its own: every value lives in
// the feature's attributes (QRVSmMultiCornerReliefKeys.h). The profile type and dimension parameters,
// the corners and the user sketch are kept here; the shapes and results of both views and the detection
// of corners have files of their own.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"

class QRV_EXPORT QRVSmMultiCornerReliefImpl : public virtual QRVISmMultiCornerRelief {
  QRV_CLASS(QRVSmMultiCornerReliefImpl, QRVBaseUnknown)
 public:
  HRESULT SetProfileType(int type) override;
  HRESULT ModifyProfileType(int type) override;
  HRESULT GetProfileType(int& type) override;
  HRESULT GetProfileTypeParameter(QRVISpecObject_var& parameter) override;
  HRESULT ApplyProfileType() override;

  HRESULT SetDimension(double value) override;
  HRESULT ValuateDimension(double value) override;
  HRESULT GetDimension(double& value) override;
  HRESULT GetDimensionParameter(QRVISpecObject_var& parameter) override;

  HRESULT SetUserProfileSketch(const QRVISpecObject_var& sketch) override;
  HRESULT GetUserProfileSketch(QRVISpecObject_var& sketch) override;

  HRESULT AddCorner(const QRVISpecObject_var& support1, const QRVISpecObject_var& support2,
                    const QRVISpecObject_var& support3, const QRVISpecObject_var& center) override;
  HRESULT SetCornerSupport1(int index, const QRVISpecObject_var& support) override;
  HRESULT SetCornerSupport2(int index, const QRVISpecObject_var& support) override;
  HRESULT SetCornerSupport3(int index, const QRVISpecObject_var& support) override;
  bool CheckCornerSupport1(int index, const QRVISpecObject_var& candidate) override;
  bool CheckCornerSupport2(int index, const QRVISpecObject_var& candidate) override;
  bool CheckCornerSupport3(int index, const QRVISpecObject_var& candidate) override;
  HRESULT SetCornerCenter(int index, const QRVISpecObject_var& center) override;
  HRESULT DetectCorners() override;
  HRESULT RemoveCorner(int index) override;
  HRESULT RemoveAllCorners() override;
  int GetNbCorners() override;
  HRESULT GetCorner(int index, QRVISpecObject_var& support1, QRVISpecObject_var& support2,
                    QRVISpecObject_var& support3, QRVISpecObject_var& center) override;
  HRESULT GetAllSupports1(QRVListValQRVISpecObject_var& supports) override;
  HRESULT GetAllSupports2(QRVListValQRVISpecObject_var& supports) override;
  HRESULT GetAllSupports3(QRVListValQRVISpecObject_var& supports) override;
  HRESULT GetAllCenters(QRVListValQRVISpecObject_var& centers) override;

  HRESULT BuildFoldedShape(QRVTopData& context, QRVBody*& shape) override;
  HRESULT BuildUnfoldedShape(QRVTopData& context, QRVBody*& shape) override;
  HRESULT BuildFoldedResult(QRVTopData& context, QRVBody*& result) override;
  HRESULT BuildUnfoldedResult(QRVTopData& context, QRVBody*& result) override;
  HRESULT ComputeCornerShape(int index, QRVTopData& context, int mode, QRVListPtrQRVCell& invalidCells,
                             QRVBody*& shape) override;

  HRESULT GetDefinitionInputFeatures(QRVISpecObject_var& input, QRVISpecObject_var& otherInput) override;
  bool IsComplete() override;
  bool IsDefinitionViewAllowed() override;
  HRESULT GetDefinitionView(QRVString& view) override;
  HRESULT GetInputFeatures(const QRVString& view, QRVISpecObject_var& input,
                           QRVISpecObject_var& otherInput) override;
  HRESULT GetNLSText(QRVString& text, const QRVString& key) override;

  // --- the feature's attributes, for the builds and the detection

  QRVISpecObject_var Feature();
  // The whole list; E_FAIL, with an empty output, when no listed feature is set.
  HRESULT GetList(const char* attribute, QRVListValQRVISpecObject_var& features);
  // Positions from 1 to the size; E_FAIL and null otherwise.
  HRESULT GetItem(const char* attribute, int position, QRVISpecObject_var& feature);
  // Position 0 appends; 1 to the size replaces that entry.
  HRESULT SetItem(const char* attribute, const QRVISpecObject_var& feature, int position);
  HRESULT RemoveItem(const char* attribute, int position);
  int GetSize(const char* attribute);
  // The corner at the index, as its interface; E_FAIL when there is none.
  HRESULT GetCornerFeature(int index, QRVISmMultiCornerReliefInternalFeature_var& corner);
  // Puts the feature under the multi corner relief: handed over from another holder, or added to the
  // descendants when it has none; E_FAIL when it is already there.
  HRESULT Attach(const QRVISpecObject_var& child);
  // The shape, input and result features of the view (through the base component), null when absent.
  QRVISpecObject_var GetShapeFeature(const char* view);
  QRVISpecObject_var GetInputFeature(const char* view);
  QRVISpecObject_var GetResultFeature(const char* view);

 private:
  HRESULT CreateDimension(double value, const char* name, QRVICkeParm_var& parameter);
  HRESULT RenameDimension(int type);
  using SupportSetter = HRESULT (QRVISmMultiCornerReliefInternalFeature::*)(const QRVISpecObject_var&);
  using SupportGetter = HRESULT (QRVISmMultiCornerReliefInternalFeature::*)(QRVISpecObject_var&);
  using SupportCheck = bool (QRVISmMultiCornerReliefInternalFeature::*)(const QRVISpecObject_var&);
  HRESULT SetCornerElement(int index, const QRVISpecObject_var& element, SupportSetter setter);
  bool CheckCornerElement(int index, const QRVISpecObject_var& candidate, SupportCheck check);
  HRESULT GetAllElements(QRVListValQRVISpecObject_var& elements, SupportGetter getter);
};
