// The bases of the K-factor managers of features. A concrete manager names the attributes that hold its
// K-factor and K-factor radius parameters and the names of those parameters and of its standard
// relation; every value lives in the extended feature and in the part's knowledge parameters.
//
// The standard relation of a feature is the part's K-factor relation with the part's default bend
// radius replaced by the feature's radius parameter, or a plain link to the part's K factor when the
// part's K factor has no such relation.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISmManageKFactor.h"
#include "QRVSmCkeParm.h"

class QRV_EXPORT QRVSmManageKFactorRootImpl : public virtual QRVISmRootManageKFactor {
  QRV_CLASS(QRVSmManageKFactorRootImpl, QRVBaseUnknown)
 public:
  QRVSmManageKFactorRootImpl() = default;
  ~QRVSmManageKFactorRootImpl() override = default;

  // Values the parameter when no relation drives it; no range check.
  virtual HRESULT SetKFactor(QRVISpecObject_var& kFactorParm, const double& value);
  virtual HRESULT GetStandardKFactorRelation(QRVICkeParm_var& kFactorParm, QRVICkeParm_var& radiusParm,
                                             QRVICkeRelation_var& relation);
  virtual int GetKFactorRadiusAcessMode() { return 3; }
  virtual QRVString GetKFactorAttrName() = 0;
  // Empty when the feature has no radius attribute.
  virtual QRVString GetKFactorRadiusAttrName() = 0;
  virtual void GetKFactorName(QRVUnicodeString& name) = 0;
  virtual void GetKFactorFormulaName(QRVUnicodeString& name) = 0;
  virtual void GetKFactorFormulaComment(QRVUnicodeString& comment) = 0;
  virtual void GetKFactorRadiusName(QRVUnicodeString& name) = 0;
  virtual void GetDefaultFormulaName(QRVUnicodeString& name) { name = "DefaultValue"; }
  virtual void GetDefaultFormulaComment(QRVUnicodeString& comment) {
    comment = "Default value for feature parameter is SheetMetal parameter";
  }
  virtual void GetDefaultFormulaBody(QRVUnicodeString& body) { body = QRVSmCkeRoot::GetLinkFormulaBody(); }
  virtual unsigned char GetKFactorRadiusFormulaHidden() { return QRVCke::False; }
  // A relation of the user (access mode 3) of this name still counts as the library's on features of
  // older levels, when it is the standard formula.
  virtual QRVString GetKFactorFormulaInternalName() { return "Kfacteur_Part_vs_Local"; }

  // The bounds of every K factor created in the process: "ZLPMinKFactorValue" and "ZLPMaxKFactorValue",
  // read once, else 0 and 1.
  static double GetMinKFactorValue();
  static double GetMaxKFactorValue();
  // The knowledge parameter factory of the feature's container.
  QRVICkeParmFactory_var GetParmFactory();
  // The number that the environment variable holds.
  static HRESULT GetVariableValue(const char* name, double& value);

 protected:
  QRVISpecObject_var GetFeature();
  QRVISpecObject_var GetFeaturePart();
  // The parameter held by the attribute at a position (0 for a single attribute).
  HRESULT GetParmFromAttr(const QRVString& attrName, int position, QRVISpecObject_var& parameter);
  HRESULT GetParmFromAttr(const QRVISpecAttrKey_var& key, int position, QRVISpecObject_var& parameter);
  // The key, on the extended feature, of the attribute that holds the K factor's radius; E_FAIL and null
  // when the feature has no such attribute.
  HRESULT GetKFactorRadiusAttrKey(QRVISpecAttrKey_var& key);
  // Whether the relation is one that this library made (and so may change).
  unsigned char IsInternalRelation(const QRVICkeRelation_var& relation);
  void KeepInternalRelations(QRVListValQRVICkeRelation_var& relations);

  // The part's K factor and default radius, replaced by K (and then R) when given.
  void GetPartParms(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius, QRVICkeParm_var& partK,
                    QRVICkeParm_var& partR);
  // The local formula: the relation of PK over PR with PR replaced by `radius`, or "a1" over PK.
  unsigned char GetLocalFormula(const QRVICkeParm_var& partK, const QRVICkeParm_var& partR,
                                const QRVICkeParm_var& radius, QRVUnicodeString& body,
                                QRVListValQRVBaseUnknown_var& inputs, QRVICkeRelation_var& relation);
  HRESULT GetKFactorValue(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radiusParm,
                          const double& radius, double& value);
  QRVICkeParm_var CreateKFactorParm(const double& kFactor, const QRVISpecObject_var& father);
  // A length parameter named by GetKFactorRadiusName, under the father (the feature when null).
  QRVICkeParm_var CreateKFactorRadius(const double& radius, const QRVISpecObject_var& father);
  HRESULT LinkRadius(const QRVICkeParm_var& radius, const QRVICkeParm_var& source);
  HRESULT DriveRadius(const QRVICkeParm_var& radius, const QRVUnicodeString& body,
                      const QRVListValQRVBaseUnknown_var& inputs);
  HRESULT ReleaseRadiusStandard(const QRVICkeParm_var& radius);
  // Creates a radius parameter linked to the source, 0.004 m until the link values it.
  QRVICkeParm_var CreateLinkedRadius(const QRVISpecObject_var& source, const QRVISpecObject_var& father);
  // The standard relation of K with its name and comment, under K's father, not hidden.
  HRESULT CreateKFactorFormula(const QRVICkeParm_var& kFactor, const QRVUnicodeString& body,
                               const QRVListValQRVBaseUnknown_var& inputs);
  HRESULT SetStandard(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius,
                      const unsigned char& force);
  unsigned char IsStandard(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius);
  HRESULT DeactivateStandard(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius);
  HRESULT ValuateRadius(const QRVICkeParm_var& radius, const double& millimetres);
  // Takes the parameter out of the feature's descendants.
  void RemoveParm(const QRVICkeParm_var& parameter);
  void RestoreEvents();
};

class QRV_EXPORT QRVSmManageKFactorImpl : public QRVSmManageKFactorRootImpl,
                                          public virtual QRVISmManageKFactor {
  QRV_CLASS(QRVSmManageKFactorImpl, QRVSmManageKFactorRootImpl)
 public:
  HRESULT SetStandardKFactor(const unsigned char& force) override;
  unsigned char IsSetToStandard() override;
  HRESULT DeactivateStandardKFactor() override;
  HRESULT CreateKFactor(const double& kFactor, const double& radius,
                        const QRVISpecObject_var& father) override;
  HRESULT CreateKFactor(const double& kFactor, const QRVISpecObject_var& radiusSource,
                        const QRVISpecObject_var& father) override;

  using QRVSmManageKFactorRootImpl::SetKFactor;
  HRESULT SetKFactor(const double& value) override;
  HRESULT GetKFactorParm(QRVISpecObject_var& parameter) override;
  HRESULT GetKFactorRadiusParm(QRVISpecObject_var& parameter) override;

  HRESULT SetKFactorRadius(const double& radius) override;
  HRESULT SetKFactorRadius(const QRVUnicodeString& body, const QRVListValQRVBaseUnknown_var& inputs) override;
  HRESULT SetKFactorRadius(const QRVISpecObject_var& source) override;
  HRESULT GetKFactor(const double& radius, double& kFactor) override;
  HRESULT GetKFactor(double& kFactor) override;
  HRESULT GetKFactorRadius(double& radius) override;

 protected:
  // The parameters of the attributes; null when missing.
  QRVICkeParm_var KParm();
  QRVICkeParm_var RParm();
};

class QRV_EXPORT QRVSmManageMultiKFactorImpl : public QRVSmManageKFactorRootImpl,
                                               public virtual QRVISmManageMultiKFactor {
  QRV_CLASS(QRVSmManageMultiKFactorImpl, QRVSmManageKFactorRootImpl)
 public:
  HRESULT SetStandardKFactor(const unsigned char& force) override;
  unsigned char IsSetToStandard() override;
  HRESULT DeactivateStandardKFactor() override;
  HRESULT CreateKFactor(const double& kFactor, const double& radius,
                        const QRVISpecObject_var& father) override;
  HRESULT CreateKFactor(const double& kFactor, const QRVISpecObject_var& radiusSource,
                        const QRVISpecObject_var& father) override;

  int GetNumberOfKFactors() override;
  HRESULT SetStandardKFactor(const int& i, const unsigned char& force) override;
  unsigned char IsSetToStandard(const int& i) override;
  HRESULT DeactivateStandardKFactor(const int& i) override;
  using QRVSmManageKFactorRootImpl::SetKFactor;
  HRESULT SetKFactor(const int& i, const double& value) override;
  HRESULT SetKFactorRadius(const int& i, const double& radius) override;
  HRESULT SetKFactorRadius(const int& i, const QRVISpecObject_var& source) override;
  HRESULT GetKFactor(const int& i, const double& radius, double& kFactor) override;
  HRESULT GetKFactor(const int& i, double& kFactor) override;
  HRESULT GetKFactorParm(const int& i, QRVISpecObject_var& parameter) override;
  HRESULT GetKFactorRadiusParm(const int& i, QRVISpecObject_var& parameter) override;
  HRESULT GetKFactorRadius(const int& i, double& radius) override;

 private:
  unsigned char IsValidIndex(const int& i, const QRVString& attrName);
  QRVICkeParm_var KParm(const int& i);
  QRVICkeParm_var RParm(const int& i);
  // Appends the bend's parameters to both lists; undoes the K append when the radius append fails.
  HRESULT AppendBend(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius);
};
