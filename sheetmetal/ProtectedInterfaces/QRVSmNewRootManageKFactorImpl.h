// The K factor of a sheet-metal feature: a local K factor in "ZLP_KFacteur" that follows the part's K
// factor through the local formula "Kfacteur_Part_vs_Local"; it has no radius of its own.
#pragma once

#include "QRVSmManageKFactorRootImpl.h"

class QRV_EXPORT QRVSmNewRootManageKFactorImpl : public QRVSmManageKFactorImpl {
  QRV_CLASS(QRVSmNewRootManageKFactorImpl, QRVSmManageKFactorImpl)
 public:
  QRVSmNewRootManageKFactorImpl();
  ~QRVSmNewRootManageKFactorImpl() override;

  QRVString GetKFactorAttrName() override { return "ZLP_KFacteur"; }
  QRVString GetKFactorRadiusAttrName() override { return ""; }
  void GetKFactorName(QRVUnicodeString& name) override { name = "QRVZlpValeurLocalK_facteur"; }
  void GetKFactorFormulaName(QRVUnicodeString& name) override { name = "Kfacteur_Part_vs_Local"; }
  void GetKFactorFormulaComment(QRVUnicodeString& comment) override {
    comment = "LocalKFactorFormulaComment";
  }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = ""; }
};
