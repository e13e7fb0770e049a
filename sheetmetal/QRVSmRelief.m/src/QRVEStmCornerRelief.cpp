// What manufacturing and drawing read of a corner relief. The relief type tells how the relief is
// defined: a user sketch, a predefined circle whose centre is computed where the bend axes of its
// supports cross, or one whose centre the user gave as its single position element.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIStmCornerRelief.h"
#include "QRVKBWJournalList.h"
#include "QRVSm_CornerRelief_BuildData.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVVertex.h"

namespace {

// The only predefined type whose centre is its own: the circle.
constexpr int circleType = 1;

QRVISmCornerRelief_var CornerReliefOf(const QRVBaseUnknown* self) {
  return QRVISmCornerRelief_var(self->GetImpl());
}

QRVISpecObject_var ProfileOf(const QRVISmCornerRelief_var& relief) {
  QRVISpecObject_var profile;
  if (!relief || FAILED(relief->GetReliefProfile(profile))) return nullptr;
  return profile;
}

// The predefined circle of the relief, or null.
QRVISmReliefProfile_Predefined_var CircleOf(const QRVISpecObject_var& profile) {
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  int type = 0;
  if (!predefined || FAILED(predefined->GetType(type)) || type != circleType) return nullptr;
  return predefined;
}

// The single position element of a predefined circle, or null.
QRVISpecObject_var SinglePosition(const QRVISmReliefProfile_Predefined_var& circle) {
  QRVListValQRVISpecObject_var positions;
  if (!circle || FAILED(circle->GetPositionsSpecs(positions)) || positions.Size() != 1) return nullptr;
  return positions[1];
}

}  // namespace

class QRVEStmCornerRelief : public virtual QRVIStmCornerRelief {
  QRV_CLASS(QRVEStmCornerRelief, QRVBaseUnknown)
 public:
  HRESULT GetSupports(QRVListValQRVIMmiMechanicalFeature_var& supports) override {
    supports.RemoveAll();
    const QRVISmCornerRelief_var relief = CornerReliefOf(this);
    if (!relief) return E_FAIL;
    QRVListValQRVISpecObject_var read;
    const HRESULT code = relief->GetSupports(read);
    for (const QRVISpecObject_var& support : read)
      supports.Append(QRVIMmiMechanicalFeature_var(support.Get()));
    return code;
  }

  HRESULT IsSupportsOptionSet(bool& set) override {
    set = false;
    const QRVISmCornerRelief_var relief = CornerReliefOf(this);
    if (!relief) return E_FAIL;
    QRVRawCollint options;
    relief->GetSupportsOptions(options);
    if (options.Size() != 2) return E_FAIL;
    set = options[1] == 1;
    return S_OK;
  }

  HRESULT GetReliefType(int& type) override {
    type = Undefined;
    const QRVISpecObject_var profile = ProfileOf(CornerReliefOf(this));
    if (!profile) return E_FAIL;
    QRVISpecObject_var sketch;
    if (const QRVISmReliefProfile_User_var user(profile.Get()); user) {
      if (SUCCEEDED(user->GetSketch(sketch)) && sketch) type = UserSketch;
    } else if (const QRVISmReliefProfile_Predefined_var circle = CircleOf(profile); circle) {
      type = SinglePosition(circle) ? GivenCenter : ComputedCenter;
    }
    return type >= UserSketch ? S_OK : E_FAIL;
  }

  HRESULT GetUserSketch(QRVIMmiMechanicalFeature_var& sketch) override {
    sketch = nullptr;
    const QRVISmReliefProfile_User_var user(ProfileOf(CornerReliefOf(this)).Get());
    QRVISpecObject_var read;
    if (user) user->GetSketch(read);
    sketch = QRVIMmiMechanicalFeature_var(read.Get());
    return sketch ? S_OK : E_FAIL;
  }

  // The centre that the relief's builds would compute, on the plane of the corner. A user profile is no
  // predefined profile, so the computation refuses it.
  HRESULT GetCenterPoint(QRVPoint_var& center) override {
    center = nullptr;
    const QRVISmCornerRelief_var relief = CornerReliefOf(this);
    const QRVISpecObject_var profileSpec = ProfileOf(relief);
    const QRVHandle<QRVISmReliefProfile> profile(profileSpec.Get());
    if (!profile) return E_FAIL;
    QRVSm_CornerRelief_BuildData data;
    QRVSm_CornerRelief_BuildTools tools;
    QRVBody_var plane;
    profile->CreateProfilePlaneBody(plane);
    if (!plane) return E_FAIL;
    data.geoFactory = plane->GetFactory();
    data.profileSpec = profileSpec;
    data.profile = profile;
    QRVSoftwareConfiguration_var configuration;
    QRVBendoraTools::GetClosedConfigIfPossible(QRVISpecObject_var(relief.Get()), 1, configuration);
    if (!configuration) return E_FAIL;
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    const QRVISmReliefProfile_Predefined_var predefined(profileSpec.Get());
    tools.ComputeAutomaticCenter(data, predefined.Get(), plane.Get(), &topData, center);
    return center ? S_OK : E_FAIL;
  }

  // The point of the single vertex of the user's single position element; the position mode is not
  // consulted.
  HRESULT GetPositionPoint(QRVPoint_var& position) override {
    position = nullptr;
    const QRVISpecObject_var element = SinglePosition(CircleOf(ProfileOf(CornerReliefOf(this))));
    if (!element) return E_FAIL;
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(element, body);
    const QRVListPtrQRVCell vertices = body ? body->GetAllCells(0) : QRVListPtrQRVCell();
    if (vertices.Size() == 1) position = static_cast<QRVVertex*>(vertices[1])->GetPoint();
    return position ? S_OK : E_FAIL;
  }

  HRESULT GetReliefBody(QRVBody_var& body) override {
    body = nullptr;
    const QRVISpecObject_var profileSpec = ProfileOf(CornerReliefOf(this));
    if (!profileSpec) return E_FAIL;
    if (FAILED(QRVBendoraTools::GetBodyFromSpec(profileSpec, body)) || !body)
      if (const QRVHandle<QRVISmReliefProfile> profile(profileSpec.Get()); profile)
        profile->GetFlatPatternStorageBody(body);
    return body ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVIStmCornerRelief, QRVEStmCornerRelief, "QRVSm_CornerRelief");
