// The bend extremity and the component that makes it. The extremity is a small feature of three values,
// its kind and the radial and axial lengths of its relief, read by the library through
// QRVISmBendExtremity and QRVISmBendExtremityRelief2L.
#include "QRVVrnBendExtremity.h"

#include <cmath>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVISmBendExtremity.h"
#include "QRVISmBendExtremityFactory.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVStartUps.h"
#include "QRVTolerance.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* TypeKey = "BendExtremity_Type";
constexpr const char* RadialKey = "BendExtremity_RadialLength";
constexpr const char* AxialKey = "BendExtremity_AxialLength";

constexpr const char* Catalogue = "QRVVrnBendExtremity";

// A failure code that names its reason, the key of this component's catalogue.
HRESULT Refused(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
}

const QRVStartUpDeclaration extremityType({.type = QRVVrnBendExtremityType,
                                           .attributes = {{TypeKey, tk_integer, sp_IN},
                                                          {RadialKey, tk_double, sp_IN},
                                                          {AxialKey, tk_double, sp_IN}}});

bool IsKnownType(int type) {
  switch (type) {
    case QRVISmBendExtremity::Minimum:
    case QRVISmBendExtremity::SquareRelief:
    case QRVISmBendExtremity::RoundRelief:
    case QRVISmBendExtremity::Linear:
    case QRVISmBendExtremity::Tangent:
    case QRVISmBendExtremity::Closed:
    case QRVISmBendExtremity::FlatJoint:
      return true;
    default:
      return false;
  }
}

// The extremity answers for itself: its values are its attributes. One never set reads as a minimum
// extremity without relief.
class QRVVrnBendExtremity : public virtual QRVISmBendExtremity, public virtual QRVISmBendExtremityRelief2L {
  QRV_CLASS(QRVVrnBendExtremity, QRVBaseUnknown)
 public:
  HRESULT GetType(int& type) override {
    type = QRVISmBendExtremity::Minimum;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    if (access->GetAttrState(TypeKey) == QRVAttrValued) type = access->GetInteger(TypeKey);
    return S_OK;
  }
  HRESULT SetType(int type) override {
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    if (!IsKnownType(type)) return Refused("QRVVrnBendExtremity_ERR_0001", __LINE__);
    access->SetInteger(access->GetAttrKey(TypeKey), type);
    return S_OK;
  }

  HRESULT GetLengths(double& radialLength, double& axialLength) override {
    radialLength = axialLength = 0;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    if (access->GetAttrState(RadialKey) == QRVAttrValued) radialLength = access->GetDouble(RadialKey);
    if (access->GetAttrState(AxialKey) == QRVAttrValued) axialLength = access->GetDouble(AxialKey);
    return S_OK;
  }
  // A relief has no negative length; a length of zero is kept, and the cut says what it makes of it.
  HRESULT SetLengths(double radialLength, double axialLength) override {
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    // A relief longer than the model reaches past any sheet it could cut.
    const double largest = QRVGetDefaultTolerance().GetModelSize();
    if (!(radialLength >= 0 && radialLength < largest) || !(axialLength >= 0 && axialLength < largest))
      return Refused("QRVVrnBendExtremity_ERR_0002", __LINE__);
    access->SetDouble(access->GetAttrKey(RadialKey), radialLength);
    access->SetDouble(access->GetAttrKey(AxialKey), axialLength);
    return S_OK;
  }
};

QRV_BOA(QRVISmBendExtremity, QRVVrnBendExtremity, QRVVrnBendExtremityType);
QRV_BOA(QRVISmBendExtremityRelief2L, QRVVrnBendExtremity, QRVVrnBendExtremityType);

}  // namespace

// Found by its class name, as the platform installs it.
class QRVVrnBendExtremityFactoryImpl : public QRVZLP_ForAllFactory,
                                       public virtual QRVISmBendExtremityFactory {
  QRV_CLASS(QRVVrnBendExtremityFactoryImpl, QRVBaseUnknown)
 public:
  HRESULT Init(const QRVISpecObject_var& owner, const QRVIContainer_var& container) override {
    _owner = owner;
    _container = container;
    return _container ? S_OK : Refused("QRVVrnBendExtremity_ERR_0004", __LINE__);
  }
  HRESULT SetInput(const QRVISpecObject_var& model) override {
    _model = model;
    return !model || QRVISmBendExtremity_var(model.Get()) ? S_OK
                                                          : Refused("QRVVrnBendExtremity_ERR_0003", __LINE__);
  }

  // Makes nothing from inputs it refused, and says again why.
  HRESULT CreateExtremity(QRVISpecObject_var& extremity) override {
    extremity = nullptr;
    if (!_container) return Refused("QRVVrnBendExtremity_ERR_0004", __LINE__);
    if (_model && !QRVISmBendExtremity_var(_model.Get()))
      return Refused("QRVVrnBendExtremity_ERR_0003", __LINE__);
    const QRVISpecObject_var made = InstanciateZLPMiniStartUp(QRVVrnBendExtremityType, _container);
    if (!made) return E_FAIL;
    if (const HRESULT taken = TakeModelValues(made); FAILED(taken)) {
      if (const LifeCycleObject_var life(made.Get()); life) life->remove(0);
      return taken;
    }
    if (const QRVINewDescendants_var descendants(_owner.Get()); descendants && !made->GetFather())
      descendants->AddChild(made.Get());
    extremity = made;
    return S_OK;
  }

 private:
  HRESULT TakeModelValues(const QRVISpecObject_var& made) const {
    const QRVISmBendExtremity_var kind(made.Get());
    const QRVISmBendExtremityRelief2L_var relief(made.Get());
    if (!kind || !relief) return E_FAIL;
    int type = QRVISmBendExtremity::Minimum;
    double radial = 0, axial = 0;
    if (const QRVISmBendExtremity_var model(_model.Get()); model) {
      if (FAILED(model->GetType(type))) return E_FAIL;
      if (const QRVISmBendExtremityRelief2L_var lengths(_model.Get());
          lengths && FAILED(lengths->GetLengths(radial, axial)))
        return E_FAIL;
    }
    if (const HRESULT set = kind->SetType(type); FAILED(set)) return set;
    return relief->SetLengths(radial, axial);
  }

  QRVISpecObject_var _owner;
  QRVIContainer_var _container;
  QRVISpecObject_var _model;
};

QRV_CREATABLE(QRVVrnBendExtremityFactoryImpl);
