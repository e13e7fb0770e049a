// The generative root shows the host its generative tool as an aggregated tool, with the features
// generated in it.
#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"

class QRVBendora_QRVIMfAgregatedTool_NewGenerative : public virtual QRVIMfAgregatedTool {
  QRV_CLASS(QRVBendora_QRVIMfAgregatedTool_NewGenerative, QRVBaseUnknown)
 public:
  HRESULT GetAgregatedTool(QRVBaseUnknown** tool) override {
    if (!tool) return E_FAIL;
    *tool = nullptr;
    const QRVISpecAttrAccess_var attributes(GetImpl());
    const QRVISpecAttrKey_var key =
        QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewGenerativeZLP_GenTool(attributes);
    // An attribute that exists but holds no value counts as no tool. On success the tool is handed
    // out with an added reference, which the caller has to release.
    if (!key || attributes->GetAttrState(key) != QRVAttrValued) return E_FAIL;
    const QRVISpecObject_var held = attributes->GetSpecObject(key);
    if (!held) return E_FAIL;
    *tool = held->GetImpl();
    (*tool)->AddRef();
    return S_OK;
  }

  HRESULT GetAgregatedFeatures(QRVListValQRVISpecObject_var** features) override {
    if (!features) return E_FAIL;
    *features = nullptr;
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    if (!generative) return E_FAIL;
    // The unique_ptr frees the list on the failure path; release passes it to the caller only on
    // success.
    auto generated = std::make_unique<QRVListValQRVISpecObject_var>();
    const HRESULT listed = generative->GetAllGeneratedFeatures(*generated);
    // An empty list is reported as a failure, with the output left null, so a caller that gets a
    // success code has at least one feature.
    if (FAILED(listed) || generated->IsEmpty()) return E_FAIL;
    *features = generated.release();
    // Passes on the generator's own success code, which need not be S_OK.
    return listed;
  }

  HRESULT ResetAgregation() override { return S_OK; }
};

QRV_BOA(QRVIMfAgregatedTool, QRVBendora_QRVIMfAgregatedTool_NewGenerative, "ZLP_NewGenerative");
