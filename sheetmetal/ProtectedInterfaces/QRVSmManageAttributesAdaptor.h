// The base of the features' re-linking of their sheet-metal parameter attributes. A concrete class
// names the keys of the attributes its feature has and calls, in its UpdateAttributes, the updates of
// those attributes. An attribute holds either the part's parameter itself or a parameter of the feature
// that relations drive from the part's parameters; either way it ends up tied to the current part.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISmManageAttributes.h"

class QRV_EXPORT QRVSmManageAttributesAdaptor : public virtual QRVISmManageAttributes {
  QRV_CLASS(QRVSmManageAttributesAdaptor, QRVBaseUnknown)
 public:
  // The kind of a sheet-metal parameter.
  enum Type { None = 0, Thickness = 1, KFactor = 2, DefaultRadius = 3 };

  // The base changes nothing.
  HRESULT UpdateAttributes() override { return S_OK; }
  // The keys of the feature's attributes; the base has none and fails.
  virtual HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var& key);
  virtual HRESULT GetRadiusAttrKey(QRVISpecAttrKey_var& key);
  virtual HRESULT GetKFactorAttrKey(QRVISpecAttrKey_var& key);
  // The feature's direct children that are relations; E_FAIL when it has no children.
  virtual HRESULT GetAggregateRelation(QRVListValQRVISpecObject_var& relations);
  // Which parameter of its sheet-metal parameters feature the parameter is; None when it is none of them.
  virtual int GetParamType(const QRVISpecObject_var& parameter);

  HRESULT UpdateThicknessAttribute();
  HRESULT UpdateDefaultRadiusAttribute();
  HRESULT UpdateDefaultRadiusAttributeOnKey(const QRVISpecAttrKey_var& key);
  HRESULT UpdatekFactorAttribute();
  HRESULT UpdatekFactorAttributeOnKey(const QRVISpecAttrKey_var& key);
  // Links the feature's bend-table attribute to the part's bend table again.
  HRESULT UpdateDesignTableAttribute();

  // Puts the sheet-metal parameter of the type into every entry of the attribute. An entry that holds a
  // parameter of the feature has the relations that drive it re-pointed: inputs of the type go to the
  // sheet-metal parameter, inputs of the other types to the other parameters of those types.
  HRESULT UpdateAttributeOnSMParameters(const QRVISpecAttrKey_var& key,
                                        const QRVISpecObject_var& sheetMetalParm, int type,
                                        const QRVListValQRVISpecObject_var& otherParms,
                                        const QRVRawCollint& otherTypes,
                                        const QRVListValQRVISpecObject_var& relations);
  HRESULT UpdateAttributeOnSMParameters(const QRVISpecAttrKey_var& key,
                                        const QRVISpecObject_var& sheetMetalParm, int type,
                                        const QRVListValQRVISpecObject_var& relations);

 protected:
  // The parameters of the part's sheet-metal parameters, read on a feature of the part.
  static HRESULT GetSMPThickness(const QRVISpecObject_var& feature, QRVISpecObject_var& parameter);
  static HRESULT GetSMPKFactor(const QRVISpecObject_var& feature, QRVISpecObject_var& parameter);
  static HRESULT GetSMPDefaultRadius(const QRVISpecObject_var& feature, QRVISpecObject_var& parameter);
  // The parameter's integer value; 0 without a parameter.
  static int GetValue(const QRVICkeParm_var& parameter);
  // Whether one of the relation's parameters has the owner and the name of the given one.
  static unsigned char IsRelationOnParameter(const QRVISpecObject_var& relation,
                                             const QRVISpecObject_var& parameter);
  // Whether a sheet-metal parameters feature is among the feature's fathers.
  static unsigned char IsSMParameterChild(const QRVISpecObject_var& feature);

 private:
  struct Update;
  // The part's parameters, as the part of the extended feature holds them.
  QRVISpecObject_var PartParameter(int type);
  HRESULT UpdateEntry(const QRVISpecAttrKey_var& key, int index, const Update& update);
  void Repoint(const QRVICkeRelation_var& relation, const Update& update);
};
