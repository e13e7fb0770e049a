// The first values of a new pattern. Every write looks its key up on the pattern and skips a key the
// pattern lacks; the knowledge parameters come from the pattern's container and start from the
// defaults that the pattern's shape interface gives for its type.
#include "QRVZLP_FactoryToolsForPattern.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIShapeFeatureProperties.h"
#include "QRVMathVector.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"

namespace {

constexpr const char* ShapeFeatureType = "MfShapeFeature";

// The range of a parameter's manipulator. Counts of the user pattern and the stagger step state their
// bounds as knowledge Booleans, every other range as integer flags.
struct Range {
  double low;
  int lowFlag;
  double high;
  int highFlag;
  bool booleanFlags = false;
};

enum class Kind { Integer, Length, Angle };

struct Parameter {
  const char* key;
  Kind kind;
  double value;
  bool queried = false;
  std::optional<Range> range = std::nullopt;
  double increment = 1;
  // Only the stagger step tolerates a parameter without a stored-value view or manipulator.
  bool lenient = false;
};

// A reference cleared to no feature.
struct Reference {
  const char* key;
};

struct Boolean {
  const char* key;
  bool value;
};

using Step = std::variant<Reference, Boolean, Parameter>;

constexpr Range Count{1, 1, 2, 0};
constexpr Range StepRange{0, 0, 0.02, 0};
constexpr Range FullTurn{0, 0, 360 * QRVDegreeToRadian, 0};
constexpr Range Stagger{0, 0, 100, 0, true};

const Parameter AngleXY{"AngleXY", Kind::Angle, 0, false, FullTurn, 5};
const Parameter StaggerStep{"StaggerStep", Kind::Length, 10, false, Stagger, 1, true};
const Parameter FirstIndex{"i", Kind::Integer, 1};
const Parameter SecondIndex{"j", Kind::Integer, 1};

const std::vector<Step> CircularSteps = {
    Reference{"Direction"},
    Reference{"OriginPoint"},
    Parameter{"RadialNumber", Kind::Integer, 1, true, Count},
    Parameter{"AngularNumber", Kind::Integer, 2, true, Count},
    Parameter{"RadialStep", Kind::Length, 20, true, StepRange},
    Parameter{"AngularStep", Kind::Angle, 45, true, FullTurn, 5},
    Parameter{"RadialPosition", Kind::Integer, 1, false, Count},
    Parameter{"AngularPosition", Kind::Integer, 1, false, Count},
    FirstIndex,
    SecondIndex,
    Boolean{"AxialSens", true},
    AngleXY,
    Boolean{"InstanceRotation", true},
    Boolean{"CompleteCrown", false},
    StaggerStep,
};

const std::vector<Step> RectangularSteps = {
    Reference{"Line1"},
    Reference{"Line2"},
    Boolean{"Sens1", true},
    Boolean{"Sens2", true},
    Parameter{"Nb1", Kind::Integer, 2, true, Count},
    Parameter{"Nb2", Kind::Integer, 1, true, Count},
    Parameter{"Step1", Kind::Length, 20, true, StepRange},
    Parameter{"Step2", Kind::Length, 20, true, StepRange},
    Parameter{"Nu", Kind::Integer, 1, false, Count},
    Parameter{"Nv", Kind::Integer, 1, false, Count},
    FirstIndex,
    SecondIndex,
    AngleXY,
    StaggerStep,
};

const std::vector<Step> UserSteps = {
    Parameter{"NbCopy", Kind::Integer, 2, true, Range{1, 1, 2, 0, true}},
    Reference{"StepElt"},
};

}  // namespace

QRVZLP_FactoryToolsForPattern::QRVZLP_FactoryToolsForPattern(const QRVIContainer_var& container,
                                                             const QRVIPrtPattern_var& pattern)
    : _container(container) {
  AddPattern(pattern);
}

HRESULT QRVZLP_FactoryToolsForPattern::AddPattern(QRVIPrtPattern_var pattern) {
  _pattern = pattern;
  _children = QRVIDescendants_var(pattern.Get());
  _feature = QRVISpecObject_var(pattern.Get());
  return S_OK;
}

HRESULT QRVZLP_FactoryToolsForPattern::VerificationPattern(QRVISpecObject_var toPattern) const {
  if (!toPattern) return S_OK;
  const QRVIShapeFeatureProperties_var properties(toPattern.Get());
  return properties && properties->CanBePatterned() ? S_OK : E_FAIL;
}

template <class Write>
HRESULT QRVZLP_FactoryToolsForPattern::WriteAttribute(const QRVUnicodeString& key, Write write) const {
  const QRVISpecAttrAccess_var attributes(_feature.Get());
  if (!attributes) return E_FAIL;
  const QRVISpecAttrKey_var attribute = attributes->GetAttrKey(key.ConvertToChar());
  if (!attribute) return E_FAIL;
  write(*attributes, attribute.Get());
  return S_OK;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValueAttribute(const QRVUnicodeString& key,
                                                      QRVISpecObject_var value) const {
  const HRESULT written =
      WriteAttribute(key, [&](QRVISpecAttrAccess& attributes, QRVISpecAttrKey* attribute) {
        attributes.SetSpecObject(attribute, value.Get());
      });
  if (SUCCEEDED(written)) AggregationBrep(value);
  return written;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValueAttributeCKE(const QRVUnicodeString& key,
                                                         QRVISpecObject_var value) const {
  const HRESULT written =
      WriteAttribute(key, [&](QRVISpecAttrAccess& attributes, QRVISpecAttrKey* attribute) {
        attributes.SetSpecObject(attribute, value.Get());
      });
  if (SUCCEEDED(written)) AggregationCKE(value);
  return written;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValueAttributeSite(const QRVUnicodeString& key,
                                                          QRVISpecObject_var value) const {
  const HRESULT written =
      WriteAttribute(key, [&](QRVISpecAttrAccess& attributes, QRVISpecAttrKey* attribute) {
        attributes.SetSpecObject(attribute, value.Get());
      });
  if (SUCCEEDED(written)) AggregationSite(value);
  return written;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValueAttributeBoolean(const QRVUnicodeString& key,
                                                             unsigned char value) const {
  return WriteAttribute(key, [&](QRVISpecAttrAccess& attributes, QRVISpecAttrKey* attribute) {
    attributes.SetBoolean(attribute, value);
  });
}

// Only a B-rep feature becomes a child of the pattern: a whole feature stays where it is in the part.
HRESULT QRVZLP_FactoryToolsForPattern::AggregationBrep(QRVISpecObject_var value) const {
  if (!value || !QRVIMfBRep_var(value.Get()) || !_children) return E_FAIL;
  _children->AddChild(value.Get());
  return S_OK;
}

HRESULT QRVZLP_FactoryToolsForPattern::AggregationCKE(QRVISpecObject_var value) const {
  if (!value || !_children) return E_FAIL;
  _children->AddChild(value.Get());
  return S_OK;
}

namespace {

// The shape feature of the pattern's result, made fresh; null when the container knows no such type.
QRVISpecObject_var NewShapeFeature(const QRVIContainer_var& container) {
  QRVISpecObject_var startUp;
  QRVOsmSUHandler handler(ShapeFeatureType, "", ShapeFeatureType);
  if (FAILED(handler.RetrieveSU(startUp, container.Get()))) {
    if (const QRVError_var pending = QRVError::TakePendingError()) pending->Flush();
    return nullptr;
  }
  return startUp ? startUp->Instanciate(" ", container.Get()) : nullptr;
}

}  // namespace

HRESULT QRVZLP_FactoryToolsForPattern::ValuationCommunePattern(QRVIPrtPattern_var pattern,
                                                               QRVISpecObject_var toPattern,
                                                               int value) const {
  if (!pattern) return E_FAIL;
  pattern->SetCreationMode(value);
  pattern->SetKeepSpecifications(0);
  ValueAttribute("Item", toPattern);
  const QRVIContainer_var container = _feature->GetFeatContainer();
  ValueAttributeSite("Site", QRVIPrtFactory_var(container.Get())->CreateSite());
  const QRVISpecObject_var shape = NewShapeFeature(container);
  WriteAttribute("Shape", [&](QRVISpecAttrAccess& attributes, QRVISpecAttrKey* attribute) {
    attributes.SetSpecObject(attribute, shape.Get());
  });
  return S_OK;
}

namespace {

// Makes the type's parameters in their order. A missing factory, shape interface, parameter or
// manipulator is the platform's empty-handle error, except where the step tolerates it.
class ParameterMaker {
 public:
  ParameterMaker(const QRVISpecObject_var& pattern, const char* prefix)
      : _prefix(prefix), _factory(pattern->GetFeatContainer().Get()), _shape(pattern.Get()) {
    if (!_factory) QRVThrowEmptyHandle(QRVICkeParmFactory::ClassId().Name());
    if (!_shape) QRVThrowEmptyHandle(QRVIShape::ClassId().Name());
  }

  QRVISpecObject_var Make(const Parameter& parameter) {
    const double value = Default(parameter);
    QRVICkeParm_var made;
    if (parameter.kind == Kind::Integer) {
      made = _factory->CreateInteger(parameter.key, 1);
      made->Valuate(value);
    } else {
      made = parameter.kind == Kind::Length ? _factory->CreateLength(parameter.key, 1.0)
                                            : _factory->CreateAngle(parameter.key, InitialAngle(parameter));
      const QRVIParmAsStored_var stored(made.Get());
      if (stored || !parameter.lenient) stored->ValuateStored(value);
    }
    if (parameter.range) Restrict(made, parameter);
    return QRVISpecObject_var(made.Get());
  }

 private:
  static double InitialAngle(const Parameter& parameter) {
    return std::string_view(parameter.key) == "AngularStep" ? 45.0 : 1.0;
  }

  // The built-in default, or what the shape interface gives for the type's qualified name.
  double Default(const Parameter& parameter) {
    if (!parameter.queried) return parameter.value;
    const std::string name = std::string(_prefix) + "_" + parameter.key;
    if (parameter.kind == Kind::Integer) {
      int value = static_cast<int>(parameter.value);
      _shape->GetDefaultValue(name.c_str(), value);
      return value;
    }
    double value = parameter.value;
    _shape->GetDefaultValue(name.c_str(), value);
    return value;
  }

  void Restrict(const QRVICkeParm_var& parameter, const Parameter& definition) {
    const QRVIParmManipulator_var manipulator = _factory->CreateManipulator();
    if (!manipulator && definition.lenient) return;
    const Range& range = *definition.range;
    if (range.booleanFlags)
      manipulator->SetRange(range.low, range.lowFlag != 0, range.high, range.highFlag != 0);
    else
      manipulator->SetRange(range.low, range.lowFlag, range.high, range.highFlag);
    manipulator->SetStep(definition.increment);
    parameter->SetManipulator(manipulator.Get());
  }

  const char* _prefix;
  QRVICkeParmFactory_var _factory;
  QRVIShape_var _shape;
};

struct TypeDefinition {
  const char* prefix;
  const std::vector<Step>& steps;
};

TypeDefinition DefinitionOf(int type) {
  switch (type) {
    case 0:
      return {"CircPattern", CircularSteps};
    case 1:
      return {"RectPattern", RectangularSteps};
    default:
      return {"UserPattern", UserSteps};
  }
}

}  // namespace

void QRVZLP_FactoryToolsForPattern::ValueOwnAttributes(PatternType type) const {
  const TypeDefinition definition = DefinitionOf(static_cast<int>(type));
  ParameterMaker parameters(_feature, definition.prefix);
  for (const Step& step : definition.steps) {
    if (const auto* reference = std::get_if<Reference>(&step))
      ValueAttribute(reference->key, nullptr);
    else if (const auto* boolean = std::get_if<Boolean>(&step))
      ValueAttributeBoolean(boolean->key, boolean->value ? 1 : 0);
    else if (const auto* parameter = std::get_if<Parameter>(&step))
      ValueAttributeCKE(parameter->key, parameters.Make(*parameter));
  }
}

// A circular or user pattern given no pattern still values the one it is bound to.
HRESULT QRVZLP_FactoryToolsForPattern::ValuationPatternCirculaire(QRVIPrtPattern_var pattern,
                                                                  QRVISpecObject_var toPattern,
                                                                  int value) const {
  ValuationCommunePattern(pattern, toPattern, value);
  ValueOwnAttributes(PatternType::Circular);
  return S_OK;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValuationPatternRectangulaire(QRVIPrtPattern_var pattern,
                                                                     QRVISpecObject_var toPattern,
                                                                     int value) const {
  if (!pattern) return E_FAIL;
  const HRESULT common = ValuationCommunePattern(pattern, toPattern, value);
  ValueOwnAttributes(PatternType::Rectangular);
  return common;
}

HRESULT QRVZLP_FactoryToolsForPattern::ValuationPatternUser(QRVIPrtPattern_var pattern,
                                                            QRVISpecObject_var toPattern, int value) const {
  ValuationCommunePattern(pattern, toPattern, value);
  ValueOwnAttributes(PatternType::User);
  return S_OK;
}
