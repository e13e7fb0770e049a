// The surfacic flange of the tests: a feature type that answers the surfacic-flange services, keeps its
// corner-relief flag and records each relief it is told of.
#include "BehavioursFixture.h"

namespace {

// The declaration, the binding to the services class and the instantiation below must all use this
// one name.
constexpr char surfacicType[] = "QRVTestSurfacicFlange";
// GetCornerReliefFlag and SurfacicFlange both look this attribute up by the text "Flag", so a
// rename has to reach all three places.
const QRVStartUpDeclaration declaration({.type = surfacicType,
                                         .attributes = {{"Flag", tk_integer, sp_NEUTRAL}}});

class TestSurfacicFlange : public virtual QRVISmWuqFlangeSurfServices {
  QRV_CLASS(TestSurfacicFlange, QRVBaseUnknown)
 public:
  HRESULT GetCornerReliefFlag(int& flag) override {
    flag = QRVISpecAttrAccess_var(GetImpl())->GetInteger("Flag");
    return S_OK;
  }
  HRESULT AddCornerRelief(const QRVISmCornerRelief_var& relief) override { return Tell("+", relief); }
  HRESULT RemoveCornerRelief(const QRVISmCornerRelief_var& relief) override { return Tell("-", relief); }

 private:
  // A null relief returns E_FAIL before anything is recorded, so the notices list accepted calls
  // only. An entry is the sign followed by the flange's own display name, not the relief's: a
  // flange shown as S gives "+S", then "-S".
  HRESULT Tell(const char* what, const QRVISmCornerRelief_var& relief) {
    if (!relief) return E_FAIL;
    SurfacicNotices().push_back(std::string(what) + QRVISpecObject_var(GetImpl())->GetDisplayName());
    return S_OK;
  }
};
QRV_BOA(QRVISmWuqFlangeSurfServices, TestSurfacicFlange, surfacicType);

}  // namespace

QRVISpecObject_var ReliefBehaviours::SurfacicFlange(const char* name, int flag) const {
  QRVISpecObject_var flange;
  // EXPECT rather than ASSERT, because ASSERT cannot return from a function with a result; on
  // failure the caller may get a null flange.
  EXPECT_EQ(QRVOsmSUHandler(surfacicType, "", "QRVSmNewCatalogueStartUps.feat")
                .Instanciate(flange, part.Host().Container(), name),
            S_OK);
  if (flange) {
    const QRVISpecAttrAccess_var attributes(flange.Get());
    attributes->SetInteger(attributes->GetAttrKey("Flag"), flag);
  }
  return flange;
}
