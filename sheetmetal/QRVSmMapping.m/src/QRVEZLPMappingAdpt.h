// The editing interface of the mapping feature, and the mapping of its elements into the other view.
// Every value lives in the feature's attributes; the class holds nothing of its own.
#pragma once

#include "QRVDocument.h"
#include "QRVFace.h"
#include "QRVIZLPMapping.h"

class QRVEZLPMappingAdpt : public virtual QRVIZLPMapping {
  QRV_CLASS(QRVEZLPMappingAdpt, QRVBaseUnknown)
 public:
  HRESULT SetDefinitionView(DefinitionView view) override;
  HRESULT Append(const QRVISpecObject_var& element) override;
  HRESULT ReplaceElement(int index, const QRVISpecObject_var& element) override;
  HRESULT Remove(int index) override;
  HRESULT Remove(const QRVISpecObject_var& element) override;
  HRESULT SetContext(const QRVISpecObject_var& context) override;
  HRESULT GetDefinitionView(DefinitionView& view) override;
  HRESULT GetElements(QRVListValQRVISpecObject_var& elements) override;
  HRESULT GetContext(QRVISpecObject_var& context) override;
  HRESULT GetDimension(short& dimension) override;
  HRESULT Apply(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& result) override;
  HRESULT MultiSupportIsAvailable() override;
  HRESULT AppendSupport(const QRVISpecObject_var& support) override;
  HRESULT ReplaceSupport(int index, const QRVISpecObject_var& support) override;
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override;
  HRESULT RemoveSupport(const QRVISpecObject_var& support) override;
  HRESULT RemoveAllSupport() override;
  HRESULT SetTypeAttribut(QRVZLPMappingType type) override;
  HRESULT GetTypeAttribut(QRVZLPMappingType& type) override;
  HRESULT SetCkeParmTypeAttribut(const QRVICkeParm_var& parameter) override;
  HRESULT GetCkeParmTypeAttribut(QRVICkeParm_var& parameter) override;
  HRESULT ChangeTypeAttrFromNeutralToInIfNecessary() override;
  HRESULT SetAllowMappingOnCavity(int allow) override;
  HRESULT GetAllowMappingOnCavity(int& allow) override;
  HRESULT ReadSubTypesFromStandards(QRVListValQRVUnicodeString& names) override;
  HRESULT SetUserDefinedTypeAttribut(const QRVString& type) override;
  HRESULT GetUserDefinedTypeAttribut(QRVString& type) override;
  HRESULT SetCkeParmUserDefinedTypeAttribut(const QRVICkeParm_var& parameter) override;
  HRESULT GetCkeParmUserDefinedTypeAttribut(QRVICkeParm_var& parameter) override;
  HRESULT ContextAsToolIsAvailable(int& available) override;

  // The enumerated type of the mapping type and the catalogue that holds it.
  virtual const char* GetEnumTypeName() const = 0;
  virtual const char* GetEnumCatalogName() const = 0;
  // The message catalogue of the feature's errors.
  virtual const char* GetErrorResourceName() const { return "QRVZLPMapping"; }

 protected:
  HRESULT ReadSubTypesFromStandards(QRVDocument* document, QRVListValQRVUnicodeString& names);
  // Shows an element again and takes it out of the feature.
  HRESULT RemoveElement(const QRVISpecObject_var& element);
  // Takes a B-rep support out of the feature and deletes it.
  HRESULT RemoveSupportFeature(const QRVISpecObject_var& support);

 private:
  QRVISpecAttrAccess_var Access();
  QRVISpecAttrKey_var ObjectKey();
  QRVISpecAttrKey_var ContextKey();
  QRVISpecAttrKey_var SupportKey();
  int ElementCount();
  QRVISpecObject_var ElementAt(int index);
  // The sheet feature that gives the two views, with a mechanical tool standing for its last active one.
  HRESULT SheetContext(QRVISpecObject_var& context);
  // The faces that the supports designate, gathered from the last support to the first.
  HRESULT SupportFaces(QRVListPtrQRVFace& faces);
};
