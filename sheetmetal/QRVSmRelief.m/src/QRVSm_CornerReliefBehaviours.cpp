// A corner relief as a mechanical feature: its paste post-process, the link of its thickness to the
// part's, and its external view in user features, where its profile shows the user's own input in
// place of the profile feature and the thickness is not shown at all.
#include "QRVDictionary.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmCutAndPastable.h"
#include "QRVSmManageAttributesAdaptor.h"
#include "QRVZLPUdfExternalView.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr int circleType = 1;

// The key when the attribute exists and holds a value, else null.
QRVISpecAttrKey_var SetKey(QRVISpecAttrAccess* attributes, QRVISpecAttrKey_var key) {
  if (!attributes || !key || attributes->GetAttrState(key.Get()) != QRVAttrValued) return nullptr;
  return key;
}

// What the user gave to the profile: the sketch of a user profile, or the single centre of a
// predefined circle; null otherwise.
QRVISpecAttrKey_var ProfileInput(const QRVISpecObject_var& profile) {
  const QRVISpecAttrAccess_var attributes(profile.Get());
  if (!attributes) return nullptr;
  if (QRVISmReliefProfile_User_var(profile.Get()))
    return SetKey(attributes.Get(), Keys::GetKeyQRVSm_ReliefProfile_UserSketch(attributes.Get()));
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  int type = 0;
  if (!predefined || FAILED(predefined->GetType(type)) || type != circleType) return nullptr;
  const QRVISpecAttrKey_var positions =
      Keys::GetKeyQRVSm_ReliefProfile_PredefinedPositionsSpecs(attributes.Get());
  if (!positions) return nullptr;
  int present = 0;
  for (const QRVISpecObject_var& position : attributes->GetList(positions.Get())) present += position ? 1 : 0;
  return present == 1 ? SetKey(attributes.Get(), positions) : nullptr;
}

}  // namespace

class QRVESm_CornerRelief_CutAndPastable : public QRVSmCutAndPastable {
  QRV_CLASS(QRVESm_CornerRelief_CutAndPastable, QRVSmCutAndPastable)
};
QRV_BOA(QRVIMmiCCPPostProcess, QRVESm_CornerRelief_CutAndPastable, "QRVSm_CornerRelief");

// A corner relief has the part's thickness and neither its radius nor its K-factor.
class QRVESm_CornerRelief_ManageAttributes : public QRVSmManageAttributesAdaptor {
  QRV_CLASS(QRVESm_CornerRelief_ManageAttributes, QRVSmManageAttributesAdaptor)
 public:
  HRESULT UpdateAttributes() override {
    QRVSmManageAttributesAdaptor::UpdateAttributes();
    return UpdateThicknessAttribute();
  }
  HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var& key) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    key = attributes ? Keys::GetKeyQRVSm_CornerReliefThickness(attributes.Get()) : nullptr;
    return key ? S_OK : E_FAIL;
  }
  HRESULT GetRadiusAttrKey(QRVISpecAttrKey_var&) override { return E_FAIL; }
  HRESULT GetKFactorAttrKey(QRVISpecAttrKey_var&) override { return E_FAIL; }
};
QRV_BOA(QRVISmManageAttributes, QRVESm_CornerRelief_ManageAttributes, "QRVSm_CornerRelief");

class QRVESm_CornerRelief_UdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESm_CornerRelief_UdfExternalView, QRVZLPUdfExternalView)
 public:
  // The platform's parents and the supports; the profile stands for the user's input of it, and the
  // thickness, which the template re-links, is left out.
  std::unique_ptr<QRVListValQRVBaseUnknown_var> GetParentsAttributes(int index) override {
    std::unique_ptr<QRVListValQRVBaseUnknown_var> parents =
        QRVMmrUdfExternalViewAdapter::GetParentsAttributes(index);
    const QRVISpecAttrAccess_var attributes(GetImpl());
    if (!attributes || !parents) return nullptr;
    if (const QRVISpecAttrKey_var supports =
            SetKey(attributes.Get(), Keys::GetKeyQRVSm_CornerReliefSupports(attributes.Get())))
      parents->Append(QRVBaseUnknown_var(supports.Get()));
    if (parents->IsEmpty()) return parents;

    auto shown = std::make_unique<QRVListValQRVBaseUnknown_var>();
    for (const QRVBaseUnknown_var& parent : *parents) {
      const QRVString name = QRVUdfAttributes::GetKeyName(parent);
      if (name == "Thickness") continue;
      if (!(name == "ReliefProfile")) {
        shown->Append(parent);
        continue;
      }
      QRVISpecObject_var profile;
      if (const QRVISmCornerRelief_var relief(GetImpl()); relief) relief->GetReliefProfile(profile);
      if (const QRVISpecAttrKey_var input = ProfileInput(profile))
        shown->Append(QRVBaseUnknown_var(input.Get()));
    }
    if (shown->IsEmpty()) return parents;
    return shown;
  }
};
QRV_BOA(QRVIUdfExternalView, QRVESm_CornerRelief_UdfExternalView, "QRVSm_CornerRelief");
