// The generic behaviours of a flange: its parents in the history, how a pattern repeats it, its upgrade
// and, for a predefined flange, the one child shown in the tree.
#include "QRVDictionary.h"
#include "QRVIAncestry.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVISpecVisibleChild.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmUpgradeAdaptor.h"

// The guides, the profile (an empty entry without one) and the limits that are set.
class QRVESmFlangeAncestry : public virtual QRVIAncestry {
  QRV_CLASS(QRVESmFlangeAncestry, QRVBaseUnknown)
 public:
  HRESULT GetParents(QRVListValQRVBaseUnknown_var& parents) override {
    const QRVISmFlange_var flange(GetImpl());
    if (!flange) return S_OK;
    QRVListValQRVISpecObject_var guides;
    flange->GetGuides(guides);
    for (const QRVISpecObject_var& guide : guides) parents.Append(QRVBaseUnknown_var(guide.Get()));
    QRVISpecObject_var input;
    flange->GetProfile(input);
    parents.Append(QRVBaseUnknown_var(input.Get()));
    for (auto limit : {&QRVISmFlange::GetLimit1, &QRVISmFlange::GetLimit2}) {
      input = nullptr;
      ((*flange).*limit)(input);
      if (input) parents.Append(QRVBaseUnknown_var(input.Get()));
    }
    return S_OK;
  }
  QRVListValQRVBaseUnknown_var GetParents() override {
    QRVListValQRVBaseUnknown_var parents;
    GetParents(parents);
    return parents;
  }
};
QRV_BOA(QRVIAncestry, QRVESmFlangeAncestry, "QRVSm_Flange");

// A pattern of a flange carries its map transformations; a predefined flange of radius zero has no bend.
class QRVESmFlangeFeatureToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(QRVESmFlangeFeatureToPattern, QRVSmFeatureToPatternAdapter)
 public:
  HRESULT GetZlpTransfoManagement(unsigned char& manage) override {
    manage = 1;
    return QRVError::GetReturn(1, nullptr, nullptr, __FILE__, __LINE__);
  }
  unsigned char IsNullRadius() override {
    const QRVISmPredefinedFlange_var flange(GetImpl());
    double radius = -1;
    return flange && SUCCEEDED(flange->GetRadius(radius)) && radius == 0.0 ? 1 : 0;
  }
};
QRV_TIE(QRVISmFeatureToPattern, QRVESmFlangeFeatureToPattern, "QRVSm_Flange");

class QRVESmFlangeUpgrade : public QRVSmUpgradeAdaptor {
  QRV_CLASS(QRVESmFlangeUpgrade, QRVSmUpgradeAdaptor)
};
QRV_TIE(QRVIUpgrade, QRVESmFlangeUpgrade, "QRVSm_Flange");

// The generated profile sketch is the predefined flange's only visible child.
class QRVSmFlangeVisibleChild : public virtual QRVISpecVisibleChild {
  QRV_CLASS(QRVSmFlangeVisibleChild, QRVBaseUnknown)
 public:
  HRESULT IsVisibleChild(QRVBaseUnknown*, QRVBaseUnknown* child, int& visible) override {
    visible = 0;
    if (!child) return E_FAIL;
    const QRVISmPredefinedFlange_var flange(GetImpl());
    QRVISpecObject_var profile;
    if (flange) flange->GetProfile(profile);
    if (!profile || QRVISpecObject_var(child).Get() != profile.Get()) return E_FAIL;
    visible = 1;
    return S_OK;
  }
};
QRV_BOA(QRVISpecVisibleChild, QRVSmFlangeVisibleChild, "PredefinedFlange");
