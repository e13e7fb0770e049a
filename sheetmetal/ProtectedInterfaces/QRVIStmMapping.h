// How the technological processes read and fill a mapping feature: its definition view, elements,
// context and supports as mechanical features, and its cavity flag and supports' removal. Every
// operation fails with E_FAIL on an object that is no mapping feature.
#pragma once

#include "QRVIPrtPart.h"

using QRVListValQRVIMmiMechanicalFeature_var = QRVList<QRVIMmiMechanicalFeature_var>;

class QRV_EXPORT QRVIStmMapping : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmMapping, QRVBaseUnknown)
 public:
  // 1 for the folded view, 2 for the flat pattern.
  virtual HRESULT GetDefinitionView(int& view) = 0;
  virtual HRESULT Append(const QRVIMmiMechanicalFeature_var& element) = 0;
  // Empty, and E_FAIL, when an element is no mechanical feature.
  virtual HRESULT GetElements(QRVListValQRVIMmiMechanicalFeature_var& elements) = 0;
  virtual HRESULT SetContext(const QRVIMmiMechanicalFeature_var& context) = 0;
  // E_FAIL without context.
  virtual HRESULT GetContext(QRVIMmiMechanicalFeature_var& context) = 0;
  virtual HRESULT AppendSupport(const QRVIMmiMechanicalFeature_var& support) = 0;
  // Empty, and E_FAIL, when a support is no mechanical feature.
  virtual HRESULT GetSupports(QRVListValQRVIMmiMechanicalFeature_var& supports) = 0;
};
QRV_HANDLE(QRVIStmMapping);

class QRV_EXPORT QRVIStmInternalMapping : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalMapping, QRVBaseUnknown)
 public:
  virtual HRESULT SetAllowMappingOnCavity(int allow) = 0;
  virtual HRESULT GetAllowMappingOnCavity(int& allow) = 0;
  virtual HRESULT RemoveSupport(const QRVIMmiMechanicalFeature_var& support) = 0;
  virtual HRESULT RemoveAllSupport() = 0;
};
QRV_HANDLE(QRVIStmInternalMapping);
