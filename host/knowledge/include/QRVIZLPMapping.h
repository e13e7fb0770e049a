// The mapping feature: user curves and points drawn in one view of a sheet-metal part, carried into the
// other. Its editing interface, as the host's commands fill it and read it back.
#pragma once

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVString.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRVGeoFactory;
struct QRVTopData;

class QRV_EXPORT QRVIZLPMapping : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPMapping, QRVBaseUnknown)
 public:
  // The view the elements are drawn in.
  enum DefinitionView { Folded = 1, Flat = 2 };
  // Positions of the mapping type's enumeration, from 0.
  using QRVZLPMappingType = int;

  virtual HRESULT SetDefinitionView(DefinitionView view) = 0;
  virtual HRESULT Append(const QRVISpecObject_var& element) = 0;
  virtual HRESULT ReplaceElement(int index, const QRVISpecObject_var& element) = 0;
  virtual HRESULT Remove(int index) = 0;
  virtual HRESULT Remove(const QRVISpecObject_var& element) = 0;
  virtual HRESULT SetContext(const QRVISpecObject_var& context) = 0;
  virtual HRESULT GetDefinitionView(DefinitionView& view) = 0;
  virtual HRESULT GetElements(QRVListValQRVISpecObject_var& elements) = 0;
  virtual HRESULT GetContext(QRVISpecObject_var& context) = 0;
  virtual HRESULT GetDimension(short& dimension) = 0;
  virtual HRESULT Apply(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& result) = 0;
  // 0 when the elements are mapped through the supports.
  virtual HRESULT MultiSupportIsAvailable() = 0;
  virtual HRESULT AppendSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT ReplaceSupport(int index, const QRVISpecObject_var& support) = 0;
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT RemoveSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT RemoveAllSupport() = 0;
  virtual HRESULT SetTypeAttribut(QRVZLPMappingType type) = 0;
  virtual HRESULT GetTypeAttribut(QRVZLPMappingType& type) = 0;
  virtual HRESULT SetCkeParmTypeAttribut(const QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetCkeParmTypeAttribut(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT ChangeTypeAttrFromNeutralToInIfNecessary() = 0;
  virtual HRESULT SetAllowMappingOnCavity(int allow) = 0;
  virtual HRESULT GetAllowMappingOnCavity(int& allow) = 0;
  // The sub-type names of the document's sheet-metal standard; only for the user-defined mapping type.
  virtual HRESULT ReadSubTypesFromStandards(QRVListValQRVUnicodeString& names) = 0;
  virtual HRESULT SetUserDefinedTypeAttribut(const QRVString& type) = 0;
  virtual HRESULT GetUserDefinedTypeAttribut(QRVString& type) = 0;
  virtual HRESULT SetCkeParmUserDefinedTypeAttribut(const QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetCkeParmUserDefinedTypeAttribut(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT ContextAsToolIsAvailable(int& available) = 0;
};
QRV_HANDLE(QRVIZLPMapping);
