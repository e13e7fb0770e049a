// The factories of parameters and relations, answered by every feature container, and the
// parameters that live in attributes.
#include "QRVCkeParmImpl.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"

// Declared here and not in a shared header: a change to the parameters where the function is
// defined must be repeated here, or the program no longer links.
QRVICkeRelation_var QRVCkeCreateFormula(QRVFeatureContainer* container, const char* name, QRVICkeParm* output,
                                        const QRVListValQRVBaseUnknown_var& inputs, const char* body);
QRVICkeRelation_var QRVCkeCreateDesignTable(QRVFeatureContainer* container, const char* name,
                                            const char* text, QRVBaseUnknown* source);
QRVICkeSheet_var QRVCkeMakeSheet(const char* text, QRVBaseUnknown* source);
bool QRVCkeReadTableFile(const char* path, std::string& text);
bool QRVCkeReadStoredTable(QRVBaseUnknown* source, std::string& text);

namespace {

// The numeric parameters' manipulator: a step and a range, which never refuse a value.
class QRVCkeManipulatorImpl : public virtual QRVIParmManipulator {
  QRV_CLASS(QRVCkeManipulatorImpl, QRVBaseUnknown)
 public:
  explicit QRVCkeManipulatorImpl(double step) : _step(step) {}
  double GetStep() override { return _step; }
  void SetStep(double step) override { _step = step; }
  // Limits are stored as given, without comparing low with high and without touching the
  // parameter's value.
  void SetRange(double low, int lowKind, double high, int highKind) override {
    _low = low;
    _lowKind = lowKind;
    _high = high;
    _highKind = highKind;
  }
  void SetRange(double low, bool hasLow, double high, bool hasHigh) override {
    // A present limit becomes kind 1 and an absent one kind 0. The number of an absent limit is
    // stored all the same, so a reader must look at the kind before using it.
    SetRange(low, hasLow ? 1 : 0, high, hasHigh ? 1 : 0);
  }
  void GetRange(double& low, int& lowKind, double& high, int& highKind) override {
    low = _low;
    lowKind = _lowKind;
    high = _high;
    highKind = _highKind;
  }

 private:
  double _step;
  double _low = 0, _high = 0;
  int _lowKind = 0, _highKind = 0;
};

// One implementation answers three factory interfaces of a feature container. What it makes goes
// into the container it extends, found by Container(), and the parameters get their value before
// they are handed out.
class QRVCkeFactoryImpl : public virtual QRVICkeParmFactory,
                          public virtual QRVICkeRelationFactory,
                          public virtual QRVIKweInternalFactory {
  QRV_CLASS(QRVCkeFactoryImpl, QRVBaseUnknown)
 public:
  QRVICkeParm_var CreateReal(const char* name, double value) override {
    return Numeric("RealParameter", name, value);
  }
  QRVICkeParm_var CreateInteger(const char* name, int value) override {
    return Numeric("IntegerParameter", name, value);
  }
  QRVICkeParm_var CreateBoolean(const char* name, int value) override {
    return Numeric("BooleanParameter", name, value);
  }
  QRVICkeParm_var CreateString(const char* name, const char* value) override {
    auto made = QRVCkeMakeParameter(Container(), "StringParameter", name);
    // A null text becomes the empty string, which a std::string could not be built from directly.
    made->SetText(value ? value : "");
    return QRVICkeParm_var(made.Get());
  }
  QRVICkeParm_var CreateLength(const char* name, double value) override {
    return Numeric("LengthParameter", name, value);
  }
  QRVICkeParm_var CreateAngle(const char* name, double value) override {
    return Numeric("AngleParameter", name, value);
  }
  QRVICkeParm_var CreateEnum(const char* name, const char* enumType, int value) override {
    // The type is looked up before anything is made, so a null or unknown name returns null and
    // leaves no half-made parameter in the container.
    QRVMetaClass* type = enumType ? QRVMetaClass::Find(enumType) : nullptr;
    if (!type) return nullptr;
    auto made = QRVCkeMakeParameter(Container(), "EnumParameter", name);
    made->SetEnumeration(type);
    // The value is a position counted from 1, and it is not checked against the enumeration: for
    // FlatBend_ParmValueTypeEnum, 2 shows as "Table" and 7 shows as an empty name.
    made->Valuate(static_cast<double>(value));
    return QRVICkeParm_var(made.Get());
  }
  QRVIParmManipulator_var CreateManipulator(double step) override {
    return QRVMake<QRVCkeManipulatorImpl>(step);
  }

  // The unnamed arguments belong to the interface's signature and have no effect here.
  QRVICkeRelation_var CreateFormula(const char* name, const char*, const char*, QRVICkeParm* output,
                                    const QRVListValQRVBaseUnknown_var& inputs, const char* body,
                                    QRVBaseUnknown*, bool) override {
    return QRVCkeCreateFormula(Container(), name, output, inputs, body);
  }
  QRVICkeRelation_var CreateDesignTable(const char* name, const char*, const char* path) override {
    std::string text;
    // An unreadable file raises an error that carries the path. The overload that reads a stored
    // table returns E_FAIL without raising one here.
    if (!QRVCkeReadTableFile(path, text)) {
      QRVCkeRaise("QRVSystemError_ERR_4012", {QRVUnicodeString(path ? path : "")});
      return nullptr;
    }
    return QRVCkeCreateDesignTable(Container(), name, text.c_str(), nullptr);
  }
  QRVICkeRelation_var CreateDesignTableFromText(const char* name, const char*, const char* text) override {
    return QRVCkeCreateDesignTable(Container(), name, text, nullptr);
  }
  HRESULT CreateDesignTable(QRVIDesignTable_var& table, const QRVUnicodeString& name, const QRVUnicodeString&,
                            QRVBaseUnknown* source, int, int) override {
    // Cleared first, so that after a failure the caller does not go on with the table it passed
    // in.
    table = nullptr;
    std::string text;
    if (!QRVCkeReadStoredTable(source, text)) return E_FAIL;
    // The relation is converted to the design table interface. When the creation gives null, the
    // table stays null and the result is E_FAIL.
    table = QRVIDesignTable_var(
        QRVCkeCreateDesignTable(Container(), name.Std().c_str(), text.c_str(), source).Get());
    return table ? S_OK : E_FAIL;
  }
  HRESULT CreateSheet(QRVBaseUnknown* source, QRVICkeSheet_var& sheet) override {
    // Cleared before reading, for the same reason as the table above.
    sheet = nullptr;
    std::string text;
    if (!QRVCkeReadStoredTable(source, text)) return E_FAIL;
    sheet = QRVCkeMakeSheet(text.c_str(), source);
    return sheet ? S_OK : E_FAIL;
  }

 private:
  // Never null: a factory that belongs to no container works in the volatile one, so the methods
  // above can pass the result on unchecked.
  QRVFeatureContainer* Container() {
    QRVFeatureContainer* container = QRVFeatureContainer::From(this);
    return container ? container : &QRVFeatureContainer::Volatile();
  }
  QRVICkeParm_var Numeric(const char* type, const char* name, double value) {
    auto made = QRVCkeMakeParameter(Container(), type, name);
    // The value is plain, that is in base units, and Valuate converts it by kind. With millimetres
    // as the current unit, a length of 0.002 is stored as 2; an integer is rounded and a boolean
    // becomes 0 or 1.
    made->Valuate(value);
    // Each numeric parameter gets a manipulator of its own, with step 1 whatever its kind, so
    // changing the step of one does not affect another.
    made->SetManipulator(CreateManipulator(1));
    return QRVICkeParm_var(made.Get());
  }
};

QRV_BOA(QRVICkeParmFactory, QRVCkeFactoryImpl, "QRVFeatCont");
QRV_BOA(QRVICkeRelationFactory, QRVCkeFactoryImpl, "QRVFeatCont");
QRV_BOA(QRVIKweInternalFactory, QRVCkeFactoryImpl, "QRVFeatCont");

// Lengths and angles have tolerances, zero by default.
class QRVCkeToleranceImpl : public virtual QRVIParmTolerance {
  QRV_CLASS(QRVCkeToleranceImpl, QRVBaseUnknown)
 public:
  double GetLowerTolerance() override { return _lower; }
  double GetUpperTolerance() override { return _upper; }
  void SetTolerances(double lower, double upper) override {
    _lower = lower;
    _upper = upper;
  }

 private:
  double _lower = 0, _upper = 0;
};

QRV_BOA(QRVIParmTolerance, QRVCkeToleranceImpl, "LengthParameter", "AngleParameter");

// The type of parameter that an unset attribute gets.
const char* ParameterTypeOf(QRVSpecObjectImpl* owner, const QRVISpecAttrKey* key) {
  // The type declared for the attribute comes before the type of its key. An attribute declared
  // without a parameterType is passed over and falls to the switch below.
  for (const QRVStartUpAttribute& attribute : QRVStartUpTable::AttributesOf(owner->GetType()))
    if (std::string_view(attribute.name) == std::string_view(key->GetName()) && attribute.parameterType)
      return attribute.parameterType;
  // The key can only tell integers and booleans apart from the rest. A length or an angle must
  // therefore be declared with its parameterType, or it becomes a real without a unit.
  switch (key->GetType()) {
    case tk_integer:
      return "IntegerParameter";
    case tk_boolean:
      return "BooleanParameter";
    default:
      return "RealParameter";
  }
}

}  // namespace

QRVICkeParmFactory_var QRVCkeGlobalFunctions::GetVolatileFactory() {
  // The container itself is asked for the interface, which QRVCkeFactoryImpl answers through its
  // registration for "QRVFeatCont".
  return QRVICkeParmFactory_var(&QRVFeatureContainer::Volatile());
}

// Gives the parameter held in an attribute, and makes one there on demand when create is not 0.
// Later calls find the stored parameter, so an attribute gets one parameter and not a new one per
// call.
QRVICkeParm_var QRVCke_GetParm(QRVISpecAttrAccess* access, QRVISpecAttrKey* key, int create) {
  QRVSpecObjectImpl* owner = QRVSpecOf(access);
  // The owner is tested before access is used, and an attribute that is absent from the feature
  // gives null even when create is set.
  if (!owner || !key || access->GetAttrState(key) == QRVAttrAbsent) return nullptr;
  // An attribute that already holds an object is never overwritten, and with create at 0 an empty
  // one simply gives null.
  if (QRVISpecObject_var held = access->GetSpecObject(key); held || !create)
    return QRVICkeParm_var(held.Get());
  // A feature outside any container gets its parameter in the volatile one, since
  // QRVCkeMakeParameter needs a container.
  QRVFeatureContainer* container = owner->Container() ? owner->Container() : &QRVFeatureContainer::Volatile();
  auto made = QRVCkeMakeParameter(container, ParameterTypeOf(owner, key), key->GetName());
  made->SetManipulator(QRVMake<QRVCkeManipulatorImpl>(1.0));
  // Storing the new parameter is no edit of the feature: its value was the parameter's default.
  QRVSpecSlot* slot = owner->FindSlot(key->GetName());
  // The slot is filled directly and marked as valued by hand, because this path does not go
  // through the attribute access.
  slot->object = QRVBaseUnknown_var(made.Get());
  slot->valued = true;
  owner->AddChild(made.Get());
  return QRVICkeParm_var(made.Get());
}
