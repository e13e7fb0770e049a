/*
 * Creates a cut-out feature in a container and gives it its first attributes. Create instantiates
 * the start-up, lets the feature set up its algorithm configuration, then fills the attributes
 * with the creation flag off. Filling runs in two stages: limits, direction and parameters are
 * built and attached first, then default values are read and written over the starting ones. The
 * second stage finds the parameters through the attributes that the first stage set, so the order
 * cannot be swapped.
 */
#include "QRVSmCutOutFactory.h"

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmSMParameters.h"
#include "QRVSm_DefaultValues.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutFactory";
constexpr const char* FlatExtension = "`QRVSmUnfoldedCutOut`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmFoldedCutOut`@`QRVSmNewCatalogueExtensions.feat`";
// Thickness defaults are handled in millimetres and divided by this factor when written to a
// parameter: 2.0 becomes 0.002, the value InitialThickness already holds in the parameter's own
// unit.
constexpr double MillimetresPerMetre = 1000;
constexpr double DefaultThickness = 2.0, CreationThickness = 0.5;
constexpr double InitialThickness = 0.002;
// Types for a limit that has no stored default; they use the numbering that
// LimitTypeFromTopological returns.
constexpr int NoLimitType = 0, UpToNextType = 1;

HRESULT Failure(int line) { return QRVError::GetReturn(0, nullptr, nullptr, Source, line); }

// The cut-out's limit type for the topological type of a part-design limit: up to next and up to last
// keep their meaning, anything else is a length.
int LimitTypeFromTopological(int topological) {
  // The two numberings differ by one here: 2 gives 1 and 3 gives 2, while 0 and 1 both give 0.
  if (topological == 2) return 1;
  if (topological == 3) return 2;
  return 0;
}

}  // namespace

QRVSmCutOutFactory::QRVSmCutOutFactory(const QRVIContainer_var& container,
                                       const QRVISpecObject_var& reference)
    : _container(container), _reference(reference) {}

QRVSmCutOutFactory::~QRVSmCutOutFactory() = default;

// If the attributes cannot be set, the result is a failure but feature still holds the
// instantiated cut-out.
HRESULT QRVSmCutOutFactory::Create(QRVISpecObject_var& feature) {
  if (FAILED(Instanciate(feature))) return Failure(__LINE__);
  if (const QRVIAlgorithmConfiguration_var configuration = feature) configuration->CreateConfigurationData();
  return SUCCEEDED(SetAllAttribute(feature, false)) ? S_OK : Failure(__LINE__);
}

// Leaves feature null on failure. A step that succeeds without making an object also counts as a
// failure, because the final test looks at the object and not at the return code.
HRESULT QRVSmCutOutFactory::Instanciate(QRVISpecObject_var& feature) {
  QRVISpecObject_var made;
  const HRESULT instantiated = QRVProtect(
      [&] {
        made = InstanciateZLPStartUp("QRVSmCutOut", FlatExtension, FoldedExtension, _container,
                                     static_cast<QRVZLPVueDefinitions>(QRVZLPVueNone));
        return S_OK;
      },
      Source, __LINE__);
  // The pending error is flushed here, so the caller learns of the failure from the return code
  // alone.
  if (FAILED(instantiated)) {
    if (QRVError_var error = QRVError::QRVGetLastError(instantiated)) error->Flush();
    made = nullptr;
  }
  feature = made;
  return feature ? S_OK : Failure(__LINE__);
}

// With creation set, thicknesses start from 0.5 instead of 2.0, the type stays 0 without asking
// for a default, and a start limit without a default gets type 0 instead of 1. An early return
// does not undo attributes stored before it.
HRESULT QRVSmCutOutFactory::SetAllAttribute(const QRVISpecObject_var& cutOut, bool creation) {
  const QRVIPrtFactory_var parts(_container.Get());
  const QRVINewDescendants_var children(cutOut.Get());
  if (!parts || !cutOut || !children) return Failure(__LINE__);
  const QRVISpecAttrAccess_var access(cutOut.Get());
  // Sets the attribute and makes the value a child of the cut-out. A null value unsets the
  // attribute and adds no child, so callers can pass on the result of a creation that failed.
  const auto store = [&](QRVISpecAttrKey_var (*keyOf)(QRVISpecAttrAccess*), QRVBaseUnknown* value) {
    if (QRVISpecObject_var(value))
      access->SetSpecObject(keyOf(access), value);
    else
      access->UnsetAttributeValue(keyOf(access));
    if (value) children->AddChild(value);
  };
  const auto integer = [&](QRVISpecAttrKey_var (*keyOf)(QRVISpecAttrAccess*), int value) {
    access->SetInteger(keyOf(access), value);
  };

  // Stays 0 when the cut-out is no mechanical feature; the end limit is then created with length
  // 0, like the start limit.
  double thickness = 0;
  if (const QRVIMechanicalFeature_var mechanical(cutOut.Get()); mechanical)
    QRVSmSMParameters(mechanical->GetPart()).GetThickness(thickness);

  // The limit carries its name as alias too, and its length parameter is renamed to "Depth".
  const auto limit = [&](double length, const char* name) {
    const QRVISpecObject_var made = parts->CreateLimit(length, name);
    if (const QRVIAlias_var alias(made.Get()); alias) alias->SetAlias(name);
    if (const QRVIPrismLimit_var prism(made.Get()); prism)
      if (const QRVICkeParm_var depth = prism->GetLengthParameter(); depth) depth->SetName("Depth");
    return made;
  };
  store(Keys::GetKeyQRVSmCutOutQRVSmCutOutStartLimit, limit(0, "QRVSmCutOutStartLimit").Get());
  store(Keys::GetKeyQRVSmCutOutQRVSmCutOutEndLimit, limit(thickness, "QRVSmCutOutEndLimit").Get());
  if (const QRVIJWDFactory_var datums(_container.Get()); datums)
    store(Keys::GetKeyQRVSmCutOutQRVSmCutOutDirection, datums->CreateDirection().Get());

  // Starting values. Side and skin type keep their 1; the other four are written again below once
  // the defaults are read, so the type goes from 1 to 0 when no default is found.
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutSide, 1);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutSkinType, 1);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutType, 1);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutInContext, 0);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickProfile, 0);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutMiddlePosition, 0);

  const QRVICkeParmFactory_var knowledge(_container.Get());
  if (!knowledge) return E_FAIL;
  // One row per parameter: it is created under creationName and then renamed to name. The make
  // functions capture nothing, which lets them be plain function pointers; the factory is
  // therefore passed in.
  struct ParameterSpec {
    QRVISpecAttrKey_var (*key)(QRVISpecAttrAccess*);
    const char* creationName;
    const char* name;
    QRVICkeParm_var (*make)(QRVICkeParmFactory&, const char*);
  };
  const ParameterSpec parameters[] = {
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutClearance, "QRVSmCutOutClearance", "Clearance",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateReal(n, 0); }},
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutSplitTolerance, "QRVSmCutOutSplitTolerance", "SplitTolerance",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateLength(n, 0); }},
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutOrientation, "QRVSmCutOutOrientation", "Orientation",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateBoolean(n, 0); }},
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutTypeForKnowledge, "QRVSmCutOutTypeForKnowledge", "Type",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateInteger(n, 0); }},
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness1, "QRVSmCutOutThickness1", "FirstThickness",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateLength(n, InitialThickness); }},
      {Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness2, "QRVSmCutOutThickness2", "SecondThickness",
       [](QRVICkeParmFactory& f, const char* n) { return f.CreateLength(n, InitialThickness); }},
  };
  for (const ParameterSpec& spec : parameters) {
    const QRVICkeParm_var made = spec.make(*knowledge, spec.creationName);
    if (!made) return E_FAIL;
    made->SetName(spec.name);
    store(spec.key, made.Get());
  }

  const QRVHandle<QRVSm_DefaultValues> defaults = QRVMake<QRVSm_DefaultValues>(cutOut);
  if (!defaults) return Failure(__LINE__);
  int type = 0, inContext = 0, thick = 0, middle = 0;
  // In millimetres. The second thickness copies the starting value, not the default read later for
  // the first: a default of 3 for the first alone leaves the second at 2.
  double first = creation ? CreationThickness : DefaultThickness, second = first;
  QRVISpecObject_var startDefault, endDefault;
  if (!creation) defaults->GetDefaultValue("QRVSmCutOutType", type);
  defaults->GetDefaultValue("QRVSmCutOutStartLimit", startDefault);
  defaults->GetDefaultValue("QRVSmCutOutEndLimit", endDefault);
  defaults->GetDefaultValue("QRVSmCutOutInContext", inContext);
  defaults->GetDefaultValue("QRVSmCutOutThickProfile", thick);
  defaults->GetDefaultValue("QRVSmCutOutThickness1", first);
  defaults->GetDefaultValue("QRVSmCutOutThickness2", second);
  defaults->GetDefaultValue("QRVSmCutOutMiddlePosition", middle);

  // The type is held twice, as an integer attribute and as a parameter for knowledge; both must be
  // given the same value.
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutType, type);
  if (const QRVICkeParm_var parameter(
          access->GetSpecObject(Keys::GetKeyQRVSmCutOutQRVSmCutOutTypeForKnowledge(access)).Get());
      parameter)
    parameter->Valuate(type);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutInContext, inContext);

  const QRVICutOut_var feature(cutOut.Get());
  if (!feature) return Failure(__LINE__);
  // Without a stored default only the limit's type is set. With one, its topological type is
  // translated and its length copied; a default that is no prism limit gives length 0.
  const auto limitSettings = [&](int index, const QRVISpecObject_var& stored, int withoutDefault) -> HRESULT {
    if (!stored) return feature->SetLimitType(index, withoutDefault);
    const QRVIPrtLimit_var limit(stored.Get());
    if (!limit) return Failure(__LINE__);
    int topological = -1;
    // An error while opening is cleared and does not stop the reading of the type.
    QRVProtect(
        [&] {
          limit->OpenLimit();
          return S_OK;
        },
        Source, __LINE__);
    QRVError::QRVCleanLastError();
    topological = limit->GetTopologicalType();
    limit->CloseLimit();
    feature->SetLimitType(index, LimitTypeFromTopological(topological));
    int mode = 0;
    double value = 0;
    QRVBaseUnknown_var element;
    if (const QRVIPrismLimit_var prism(stored.Get()); prism) prism->GetLimit(mode, value, element);
    return feature->SetLimitValue(index, value);
  };
  if (FAILED(limitSettings(0, startDefault, creation ? NoLimitType : UpToNextType))) return Failure(__LINE__);
  if (FAILED(limitSettings(1, endDefault, UpToNextType))) return Failure(__LINE__);

  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickProfile, thick);
  // Needs the parameter already attached to its attribute; without one nothing is written. For
  // example, 0.5 is written as 0.0005.
  const auto value = [&](QRVISpecAttrKey_var (*keyOf)(QRVISpecAttrAccess*), double millimetres) {
    if (const QRVICkeParm_var parameter(access->GetSpecObject(keyOf(access)).Get()); parameter)
      parameter->Valuate(millimetres / MillimetresPerMetre);
  };
  value(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness1, first);
  value(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness2, second);
  integer(Keys::GetKeyQRVSmCutOutQRVSmCutOutMiddlePosition, middle);
  return S_OK;
}
