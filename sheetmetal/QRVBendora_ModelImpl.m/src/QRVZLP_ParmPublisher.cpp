// What the knowledge tools show under a sheet-metal root: the features its inputs name (storages
// aside), its parameters with the features it generates, and, unless the setting asks for the older
// incremental view, its favourite shape features. Relations and solids are never shown.
#include <string_view>

#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVIShapeFeatureProperties.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVSettings.h"
#include "QRVZLPSpecObject.h"

namespace {

bool PreviousIncremental() {
  QRVSysSettingController knowledge("Knowledge");
  int value = 0;
  return knowledge.ReadAttr("PreviousIncremental", &value, 1) == 1 && value != 0;
}

bool Answers(QRVBaseUnknown* object, const char* interfaceName) {
  const QRVInterfaceId* interfaceId = interfaceName ? QRVInterfaceId::Find(interfaceName) : nullptr;
  return interfaceId && QRVDictionary::Answer(object, *interfaceId);
}

bool Publishable(QRVBaseUnknown* candidate, const char* interfaceName) {
  if (!candidate || !Answers(candidate, interfaceName)) return false;
  const QRVBaseUnknown* implementation = candidate->GetImpl();
  return implementation && !QRVICkeRelation_var(candidate) &&
         std::string_view(implementation->IsA()) != "Solid";
}

}  // namespace

class QRVZLP_ParmPublisher : public QRVMfOtherParmPublisherExt, public virtual QRVIAllowUserInfo {
  QRV_CLASS(QRVZLP_ParmPublisher, QRVMfOtherParmPublisherExt)
 public:
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override {
    for (const QRVBaseUnknown_var& candidate : Candidates())
      if (Publishable(candidate.Get(), interfaceName)) children.Append(candidate);
  }

 private:
  QRVListValQRVBaseUnknown_var Candidates() {
    QRVListValQRVBaseUnknown_var candidates;
    AddInputFeatures(candidates);
    AddParameters(candidates);
    if (!PreviousIncremental()) AddShapeFeatures(candidates);
    return candidates;
  }

  // The features named by the root's single input attributes.
  void AddInputFeatures(QRVListValQRVBaseUnknown_var& candidates) {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    if (!attributes) return;
    for (const QRVISpecAttrKey_var& key : attributes->ListAttrKeys()) {
      if (attributes->GetQuality(key) != sp_IN || key->GetType() != tk_specobject) continue;
      const QRVISpecObject_var value = attributes->GetSpecObject(key, 0);
      if (value && !QRVIZLP_FeatForTopoStorage_var(value)) candidates.Append(QRVBaseUnknown_var(value));
    }
  }

  // Each parameter, behind the features that a generative root generates: these come once per parameter.
  void AddParameters(QRVListValQRVBaseUnknown_var& candidates) {
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    for (const QRVISpecObject_var& component :
         QRVZLPSpecObject(GetImpl()).ListComponents(QRVICkeParm::ClassId().Name())) {
      QRVListValQRVISpecObject_var generated;
      if (generative && SUCCEEDED(generative->GetAllGeneratedFeatures(generated)))
        for (const QRVISpecObject_var& feature : generated) candidates.Append(QRVBaseUnknown_var(feature));
      if (QRVICkeParm_var(component)) candidates.Append(QRVBaseUnknown_var(component));
    }
  }

  void AddShapeFeatures(QRVListValQRVBaseUnknown_var& candidates) {
    const QRVIShapeFeatureProperties_var properties(GetImpl());
    if (!properties) return;
    QRVList<QRVIMmiMechanicalFeature_var> features;
    properties->GiveMeYourFavoriteSketches(features);
    for (const QRVIMmiMechanicalFeature_var& feature : features)
      candidates.Append(QRVBaseUnknown_var(feature));
  }
};

QRV_TIE(QRVIParmPublisher, QRVZLP_ParmPublisher, "ZLP_NewRoot");
QRV_TIE(QRVIAllowUserInfo, QRVZLP_ParmPublisher, "ZLP_NewRoot");
