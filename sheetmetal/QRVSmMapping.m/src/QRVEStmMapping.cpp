// The mapping feature as the technological processes see it: its editing interface with mechanical
// features in place of feature objects.
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIStmMapping.h"
#include "QRVIZLPMapping.h"

namespace {

QRVIZLPMapping_var MappingOf(const QRVBaseUnknown* self) { return QRVIZLPMapping_var(self->GetImpl()); }

// A failure's error is not the processes' to keep.
HRESULT Forwarded(HRESULT code) {
  if (SUCCEEDED(code)) return code;
  if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
  return E_FAIL;
}

// The features as mechanical features; none at all when one is not.
HRESULT AsMechanical(const QRVListValQRVISpecObject_var& features,
                     QRVListValQRVIMmiMechanicalFeature_var& mechanical) {
  mechanical.RemoveAll();
  for (const QRVISpecObject_var& feature : features) {
    const QRVIMmiMechanicalFeature_var converted(feature.Get());
    if (!converted) {
      mechanical.RemoveAll();
      return E_FAIL;
    }
    mechanical.Append(converted);
  }
  return S_OK;
}

}  // namespace

class QRVEStmMapping : public virtual QRVIStmMapping {
  QRV_CLASS(QRVEStmMapping, QRVBaseUnknown)
 public:
  HRESULT GetDefinitionView(int& view) override {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    if (!mapping) return E_FAIL;
    QRVIZLPMapping::DefinitionView read = QRVIZLPMapping::Folded;
    if (FAILED(Forwarded(mapping->GetDefinitionView(read)))) return E_FAIL;
    if (read != QRVIZLPMapping::Folded && read != QRVIZLPMapping::Flat) return E_FAIL;
    view = read;
    return S_OK;
  }
  HRESULT Append(const QRVIMmiMechanicalFeature_var& element) override {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    return mapping ? Forwarded(mapping->Append(QRVISpecObject_var(element.Get()))) : E_FAIL;
  }
  HRESULT GetElements(QRVListValQRVIMmiMechanicalFeature_var& elements) override {
    elements.RemoveAll();
    const QRVIZLPMapping_var mapping = MappingOf(this);
    if (!mapping) return E_FAIL;
    QRVListValQRVISpecObject_var read;
    if (FAILED(Forwarded(mapping->GetElements(read)))) return E_FAIL;
    return AsMechanical(read, elements);
  }
  HRESULT SetContext(const QRVIMmiMechanicalFeature_var& context) override {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    return mapping ? Forwarded(mapping->SetContext(QRVISpecObject_var(context.Get()))) : E_FAIL;
  }
  HRESULT GetContext(QRVIMmiMechanicalFeature_var& context) override {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    if (!mapping) return E_FAIL;
    QRVISpecObject_var read;
    if (FAILED(Forwarded(mapping->GetContext(read)))) return E_FAIL;
    context = QRVIMmiMechanicalFeature_var(read.Get());
    return context ? S_OK : E_FAIL;
  }
  HRESULT AppendSupport(const QRVIMmiMechanicalFeature_var& support) override {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    return mapping ? Forwarded(mapping->AppendSupport(QRVISpecObject_var(support.Get()))) : E_FAIL;
  }
  HRESULT GetSupports(QRVListValQRVIMmiMechanicalFeature_var& supports) override {
    supports.RemoveAll();
    const QRVIZLPMapping_var mapping = MappingOf(this);
    if (!mapping) return E_FAIL;
    QRVListValQRVISpecObject_var read;
    if (FAILED(Forwarded(mapping->GetSupports(read)))) return E_FAIL;
    return AsMechanical(read, supports);
  }
};
QRV_BOA(QRVIStmMapping, QRVEStmMapping, "QRVZLPMapping");

// Fails only on an object that is no mapping feature.
class QRVEStmInternalMapping : public virtual QRVIStmInternalMapping {
  QRV_CLASS(QRVEStmInternalMapping, QRVBaseUnknown)
 public:
  HRESULT SetAllowMappingOnCavity(int allow) override {
    return Forward([allow](QRVIZLPMapping& mapping) { mapping.SetAllowMappingOnCavity(allow); });
  }
  HRESULT GetAllowMappingOnCavity(int& allow) override {
    return Forward([&allow](QRVIZLPMapping& mapping) { mapping.GetAllowMappingOnCavity(allow); });
  }
  HRESULT RemoveSupport(const QRVIMmiMechanicalFeature_var& support) override {
    return Forward(
        [&support](QRVIZLPMapping& mapping) { mapping.RemoveSupport(QRVISpecObject_var(support.Get())); });
  }
  HRESULT RemoveAllSupport() override {
    return Forward([](QRVIZLPMapping& mapping) { mapping.RemoveAllSupport(); });
  }

 private:
  template <typename Call>
  HRESULT Forward(Call call) {
    const QRVIZLPMapping_var mapping = MappingOf(this);
    if (!mapping) return E_FAIL;
    call(*mapping);
    return S_OK;
  }
};
QRV_BOA(QRVIStmInternalMapping, QRVEStmInternalMapping, "QRVZLPMapping");
