// The K-factor manager of the parameter features of a part: the K factor "KFactor" is standard when the
// DIN formula "DINNormaFormula" over the bend radius "BendRadius" and the sheet thickness drives it.
#pragma once

#include "QRVSmManageKFactorRootImpl.h"

class QRV_EXPORT QRVSmParametersManageKFactorImpl : public QRVSmManageKFactorImpl {
  QRV_CLASS(QRVSmParametersManageKFactorImpl, QRVSmManageKFactorImpl)
 public:
  // Always makes the K factor standard, whatever drives it; the flag is not read.
  HRESULT SetStandardKFactor(const unsigned char& force) override;
  HRESULT GetStandardKFactorRelation(QRVICkeParm_var& kFactorParm, QRVICkeParm_var& radiusParm,
                                     QRVICkeRelation_var& relation) override;

  QRVString GetKFactorAttrName() override { return "KFactor"; }
  QRVString GetKFactorRadiusAttrName() override { return "BendRadius"; }
  void GetKFactorName(QRVUnicodeString& name) override { name = "KFactor"; }
  void GetKFactorFormulaName(QRVUnicodeString& name) override { name = "DINNormaFormula"; }
  void GetKFactorFormulaComment(QRVUnicodeString& comment) override {
    comment = "DIN KFactor computation formula";
  }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = "BendRadius"; }
  QRVString GetKFactorFormulaInternalName() override { return ""; }

  // The thickness that the DIN formula takes.
  virtual HRESULT GetThicknessParm(QRVISpecObject_var& thickness) = 0;

 private:
  HRESULT GetInternalDINRelations(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius,
                                  QRVListValQRVICkeRelation_var& relations, QRVICkeRelation_var& active);
};
