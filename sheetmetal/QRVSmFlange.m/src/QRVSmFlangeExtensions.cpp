// The generic behaviours of a flange: its parents in the history, its bends, how a pattern repeats it,
// its upgrade, its copy and paste and, for a predefined flange, the one child shown in the tree.
#include <memory>

#include "QRVBendora_InterfacesTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVISpecVisibleChild.h"
#include "QRVIVisualization.h"
#include "QRVIZLP_BendResults.h"
#include "QRVSelections.h"
#include "QRVSmAncestryAdapter.h"
#include "QRVSmCutAndPastable.h"
#include "QRVSmDraftingLinesTools.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmMechanicalCCPAdapter.h"
#include "QRVSmUpgradeAdaptor.h"
#include "QRVSurface.h"

// The guides, the profile (an empty entry without one) and the limits that are set.
class QRVESmFlangeAncestry : public QRVSmAncestryAdapter {
  QRV_CLASS(QRVESmFlangeAncestry, QRVBaseUnknown)
 public:
  using QRVSmAncestryAdapter::GetParents;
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

namespace {

// The drafting lines of the flange's own flat result.
std::unique_ptr<QRVSmDraftingLinesTools> DraftingLinesOf(QRVBaseUnknown* feature) {
  auto tool = std::make_unique<QRVSmDraftingLinesTools>(QRVISpecObject_var(feature));
  const unsigned char ownResult = 1;
  tool->FindCylindricalFacesAndConstructLines(ownResult);
  return tool;
}

}  // namespace

// The bends of a flange, read from its flat pattern through its drafting lines.
class QRVESmFlangeBendResults : public virtual QRVIZLP_BendResults {
  QRV_CLASS(QRVESmFlangeBendResults, QRVBaseUnknown)
 public:
  HRESULT InitBendResults() override { return S_OK; }
  HRESULT UpdateBendResults() override { return S_OK; }
  HRESULT ResetBendResults() override { return S_OK; }

  HRESULT GetAxisBody(const QRVISpecObject_var&, QRVGeoFactory*, QRVBody_var& body) override {
    const auto tool = DraftingLinesOf(GetImpl());
    tool->GetAxisBody(body);
    QRVListPtrQRVMathLine lines;
    tool->GetAxisList(lines);
    for (QRVMathLine* line : lines) delete line;
    return S_OK;
  }

  HRESULT GetBendPlane(const QRVISpecObject_var&, QRVGeoFactory*, QRVMathPlane& plane) override {
    const auto tool = DraftingLinesOf(GetImpl());
    QRVListPtrQRVMathLine lines;
    tool->GetAxisList(lines);
    for (QRVMathLine* line : lines) delete line;
    QRVListPtrQRVCell faces;
    tool->GetFacesList(faces);
    const auto* face = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
    const auto* planar = face ? dynamic_cast<const QRVPlane*>(face->GetSurface()) : nullptr;
    if (!planar) return E_FAIL;
    plane = planar->GetMathPlane();
    return S_OK;
  }
};
QRV_BOA(QRVIZLP_BendResults, QRVESmFlangeBendResults, "QRVSm_Flange", "QRVSm_FlatBend", "QRVSm_Recognize");

// The sketches and the selections under a flange travel with its copy; a user flange whose profile is
// no sketch cannot be copied.
class QRVSmFlangeCCPImpl : public QRVSmMechanicalCCPAdapter {
  QRV_CLASS(QRVSmFlangeCCPImpl, QRVSmMechanicalCCPAdapter)
 public:
  QRVListValQRVISpecObject_var GiveMeYourFavoriteSpecifications() override {
    QRVListValQRVISpecObject_var favourites = QRVSmMechanicalCCPAdapter::GiveMeYourFavoriteSpecifications();
    QRVListValQRVISpecObject_var selections;
    if (SUCCEEDED(QRVBendora_InterfacesTools::Recherche_Objet_IN(QRVISpecObject_var(GetImpl()),
                                                                 QRVIMfBRep::ClassId(), selections)))
      favourites.Append(selections);
    return favourites;
  }

  int CanBeCopied() override {
    const QRVISmFlange_var flange(GetImpl());
    int type = -1;
    if (!flange || FAILED(flange->GetType(type)) || type != QRVSmUserFlange) return 1;
    QRVISpecObject_var profile;
    flange->GetProfile(profile);
    return profile ? CheckProfileValidity(profile) : 1;
  }
};
QRV_BOA(QRVIMechanicalCCP, QRVSmFlangeCCPImpl, "QRVSm_Flange");

// A flange pasted on an edge takes that edge as its guide.
class QRVSmFlangeCnPImpl : public QRVSmCutAndPastableAdapter {
  QRV_CLASS(QRVSmFlangeCnPImpl, QRVSmCutAndPastableAdapter)
 protected:
  QRVISpecObject_var FeaturizeElement(const QRVPathElement* element,
                                      const QRVISpecObject_var& favourite) override {
    if (!favourite || !favourite->IsSubTypeOf("MfREDGE") || !element) return {};
    QRVPathElement walk(*element);
    walk.InitToLeafElement();
    void* found = nullptr;
    if (FAILED(walk.SearchObject(QRVIREdge::ClassId(), &found)) || !found) return {};
    QRVBaseUnknown_var edge;
    edge.Adopt(static_cast<QRVIREdge*>(found));
    const QRVIFeaturize_var featurize(edge.Get());
    return featurize ? featurize->Featurize(MfPermanentBody) : QRVISpecObject_var();
  }
};
QRV_BOA(QRVIPrtShapeCnP, QRVSmFlangeCnPImpl, "QRVSm_Flange");

// A predefined flange pasted without its profile sketch generates a new one, which is not shown.
class QRVSmFlangeCutAndPastable : public QRVSmCutAndPastable {
  QRV_CLASS(QRVSmFlangeCutAndPastable, QRVSmCutAndPastable)
 public:
  HRESULT CheckAfterUpdate() override {
    const QRVISmFlange_var flange(GetImpl());
    const QRVISmPredefinedFlange_var predefined(GetImpl());
    if (!flange || !predefined) return S_OK;
    QRVISpecObject_var profile;
    flange->GetProfile(profile);
    if (profile) return S_OK;
    const HRESULT made = QRVProtect(
        [&] {
          int edgeCode = 0, lengthCode = 0;
          return predefined->CreatePredefinedProfile(profile, edgeCode, lengthCode);
        },
        QRV_HERE);
    if (FAILED(made)) QRVError::QRVCleanLastError();
    if (profile) Hide(profile);
    return S_OK;
  }

 private:
  static void Hide(const QRVISpecObject_var& profile) {
    if (const QRVIGraphicProperties_var graphics{profile.Get()}) graphics->SetShowMode(QRVNoShow);
    const QRVIModelEvents_var events(profile.Get());
    if (!events) return;
    const QRVHandle<QRVModifyShowAttribut> notice = QRVMake<QRVModifyShowAttribut>(profile.Get(), 1);
    events->Dispatch(notice.Get());
  }
};
QRV_BOA(QRVIMmiCCPPostProcess, QRVSmFlangeCutAndPastable, "QRVSm_Flange");
