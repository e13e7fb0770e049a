/*
 * Answers questions about a part's features and parameters: which body holds a feature, which
 * sheet feature is active last, whether the part has two bends, flanges or the like to unfold, and
 * what its thickness is. The feature searches go through interfaces asked of each object, and an
 * object that lacks the interface ends the walk or gives a negative answer. The parameter methods
 * convert values to the current unit and set the limits of a K-factor.
 */
#include <algorithm>
#include <string_view>

#include "QRVBendoraTools.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVSmCkeParm.h"
#include "QRVSmSMParameters.h"

namespace {
constexpr std::string_view BendingShapeTypes[] = {"QRVWuq_FlangeSurf", "QRVWuq_FlangeSurf_Fillet",
                                                  "QRVVrn_Bend"};
constexpr std::string_view BendingShapeInterfaces[] = {"QRVISmFlange", "QRVISmFlatBend"};
constexpr std::string_view AerospaceTypes[] = {"QRVWuq_Web", "QRVWuq_FlangeSurf", "QRVWuq_FlangeSurf_Fillet",
                                               "QRVWuq_Joggle", "QRVWuq_TwinJoggle"};
constexpr std::string_view WebTypes[] = {"QRVWuq_Web"};
// Two bending features are all that the callers need to know of.
constexpr int EnoughBendingShapes = 2;
constexpr int InactiveState = 1;
// The K-factor is a ratio of the thickness.
constexpr double KFactorStep = 0.01;
constexpr double KFactorLowest = 0.0;
constexpr double KFactorHighest = 1.0;
// A length in the current unit of millimetres is given back in the unit of the stored values.
constexpr double LengthUnitScale = 0.001;

template <std::size_t N>
bool IsOneOf(std::string_view type, const std::string_view (&types)[N]) {
  return std::ranges::find(types, type) != std::end(types);
}

bool Answers(QRVBaseUnknown* object, std::string_view interfaceName) {
  void* answer = nullptr;
  if (!object || FAILED(object->QueryInterface(std::string(interfaceName).c_str(), &answer))) return false;
  // The answer points into the interface, not at the object's root: the object gives back the reference.
  object->Release();
  return true;
}

// The part of a feature, or the feature itself when it knows no part.
QRVISpecObject_var PartOrSelf(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  return mechanical ? mechanical->GetPart() : feature;
}

// The sheet features of the part, at all levels, whose late type is one of the types.
template <std::size_t N>
QRVISpecObject_var FirstOfTypes(const QRVISpecObject_var& feature, const std::string_view (&types)[N]) {
  const QRVIDescendants_var descendants(PartOrSelf(feature).Get());
  if (!descendants) return nullptr;
  // The first match in the order of GetAllChildren is returned, so with several webs in a part the
  // later ones are not seen.
  for (const QRVISpecObject_var& component : descendants->GetAllChildren("QRVIZLPBaseComponent"))
    if (IsOneOf(component->IsA(), types)) return component;
  return nullptr;
}

// A feature without the mechanical properties interface counts as active.
bool IsDeactivated(const QRVISpecObject_var& feature) {
  const QRVIMechanicalProperties_var properties(feature.Get());
  return properties && properties->IsInactive() == InactiveState;
}

// Returns the dictionary's own objects, because ValueInCurrentUnit recognises a length by address.
// Kinds other than length and angle give null, which callers turn into a failure.
const QRVCkeMagnitude* MagnitudeOf(const QRVICkeParm_var& parameter) {
  switch (parameter->GetKind()) {
    case QRVCkeParmKind::Length:
      return &QRVParmDictionary::LengthType();
    case QRVCkeParmKind::Angle:
      return &QRVParmDictionary::AngleType();
    default:
      return nullptr;
  }
}
}  // namespace

HRESULT QRVBendoraTools::GetFeatureTool(const QRVISpecObject_var& feature, QRVISpecObject_var& tool) {
  tool = nullptr;
  const QRVIZLPMechanicalFeature_var sheetFeature(feature.Get());
  if (!sheetFeature) return E_FAIL;
  // Climbs from body to owning feature to that feature's body, and keeps the last body met. For a
  // feature in body B1 whose owner sits in body B2, and B2 without a sheet-metal owner, tool is
  // B2. A feature that has no body returns S_OK with tool null.
  for (QRVISpecObject_var body = sheetFeature->GetBody(); body;) {
    tool = body;
    const QRVIMechanicalTool_var mechanicalTool(body.Get());
    const QRVIZLPMechanicalFeature_var owner(mechanicalTool ? mechanicalTool->GetOwner().Get() : nullptr);
    body = owner ? owner->GetBody() : nullptr;
  }
  return S_OK;
}

HRESULT QRVBendoraTools::GetZLPLastActiveShapeFeature(const QRVISpecObject_var& body,
                                                      QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVIMechanicalTool_var tool(body.Get());
  if (!tool) return E_FAIL;
  // Walks backwards from the current feature, passing over deactivated features and those that are
  // not sheet features. The walk ends with E_FAIL at the start of the chain, or at a feature that
  // cannot name its predecessor.
  for (QRVISpecObject_var current = tool->GetCurrentShapeFeature(); current;) {
    if (QRVIsSheetFeature(current.Get()) && !IsDeactivated(current)) {
      feature = current;
      return S_OK;
    }
    const QRVIShapeFeatureBody_var chain(current.Get());
    current = chain ? chain->GetPreviousShapeFeature() : nullptr;
  }
  return E_FAIL;
}

// The late type is compared first; the interfaces are asked for only when no type name matches.
unsigned char QRVBendoraTools::IsBendingShape(const QRVISpecObject_var& feature) {
  if (!feature) return 0;
  if (IsOneOf(feature->IsA(), BendingShapeTypes)) return 1;
  return std::ranges::any_of(BendingShapeInterfaces,
                             [&](std::string_view name) { return Answers(feature.Get(), name); });
}

// Adds to count without resetting it, so the caller starts it at 0. Counting stops at two: one
// bend followed by a generative feature that holds three flanges gives 2, not 4.
void QRVBendoraTools::GetNBBendingSpecs(const QRVIMechanicalTool_var& body, int& count) {
  if (!body) return;
  const QRVIDescendants_var features(body.Get());
  const QRVListValQRVISpecObject_var children =
      features ? features->GetDirectChildren() : QRVListValQRVISpecObject_var();
  // Only the first child is taken from the list; the others are reached through GetNextSibling. A
  // sibling that is not a mechanical feature ends the walk, as the end of the chain does.
  QRVISpecObject_var current = children.Size() > 0 ? children[1] : nullptr;
  for (QRVIMechanicalFeature_var mechanical(current.Get()); mechanical && count < EnoughBendingShapes;
       mechanical = current.Get()) {
    if (IsBendingShape(current)) {
      ++count;
    } else if (const QRVIZLP_NewGenerative_var generative(current.Get()); generative) {
      // The features that a generative feature keeps in its tool are the part's features too.
      QRVListValQRVISpecObject_var generated;
      generative->GetAllGeneratedFeatures(generated);
      for (const QRVISpecObject_var& feature : generated) {
        if (count >= EnoughBendingShapes) break;
        if (IsBendingShape(feature)) ++count;
      }
    }
    // This host has no boolean operations of bodies, whose operated bodies would be counted last.
    current = mechanical->GetNextSibling();
  }
}

HRESULT QRVBendoraTools::FindTwoUnfoldableFeatures(const QRVISpecObject_var& part, unsigned char& found) {
  found = 0;
  const QRVIPrtPart_var thePart(part.Get());
  if (!thePart) return E_FAIL;
  const QRVISpecObject_var current = thePart->GetCurrentFeature();
  // The body is looked for in three ways, in this order: the current feature is itself a body, it
  // is a sheet feature that knows its body, or it is a mechanical feature with a holder. If none
  // applies, the count stays 0 and the method fails.
  QRVIMechanicalTool_var body(current.Get());
  if (!body)
    if (const QRVIZLPMechanicalFeature_var sheetFeature(current.Get()); sheetFeature)
      body = sheetFeature->GetBody();
  if (!body)
    if (const QRVIMechanicalFeature_var mechanical(current.Get()); mechanical) body = mechanical->GetHolder();
  int count = 0;
  GetNBBendingSpecs(body, count);
  // The count starts at 0 and stops at two, so this test for inequality means "fewer than two"; a
  // part with five bends passes.
  if (count != EnoughBendingShapes) return E_FAIL;
  found = 1;
  return S_OK;
}

unsigned char QRVBendoraTools::IsCartonPart(const QRVISpecObject_var& feature) {
  if (!feature) return 0;
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  // The parameters are read from the part, so a feature that is not a mechanical one gives 0, even
  // if it belongs to a carton part.
  const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!parameters) return 0;
  QRVISmCartonParameters_var carton;
  parameters->GetCartonParameters(carton);
  return carton ? 1 : 0;
}

unsigned char QRVBendoraTools::IsPartContainsWUQFeatures(const QRVISpecObject_var& feature) {
  return feature && FirstOfTypes(feature, AerospaceTypes) ? 1 : 0;
}

HRESULT QRVBendoraTools::FindWuqWeb(const QRVISpecObject_var& feature, QRVISpecObject_var& web) {
  web = feature ? FirstOfTypes(feature, WebTypes) : nullptr;
  return web ? S_OK : E_FAIL;
}

HRESULT QRVBendoraTools::GetPartThickness(const QRVISpecObject_var& feature, double& thickness) {
  thickness = 0;
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : nullptr;
  if (!part) return E_FAIL;
  QRVSmSMParameters(part).GetThickness(thickness);
  return S_OK;
}

HRESULT QRVBendoraTools::GetSymbolOfCurrentLengthUnit(const QRVCkeMagnitude* magnitude,
                                                      QRVUnicodeString& symbol) {
  if (!magnitude) return E_FAIL;
  symbol = magnitude->GetCurrentUnit().GetSymbol();
  return S_OK;
}

HRESULT QRVBendoraTools::ValueInCurrentUnit(const double& value, const QRVCkeMagnitude* magnitude,
                                            double& result) {
  result = 0;
  if (!magnitude) return E_FAIL;
  result = magnitude->GetCurrentUnit().FromBase(value);
  // The test compares addresses, so the magnitude must be the dictionary's own length object. A
  // length that reads 2.5 after FromBase comes out as 0.0025, while an angle stays as converted.
  if (magnitude == &QRVParmDictionary::LengthType()) result *= LengthUnitScale;
  return S_OK;
}

HRESULT QRVBendoraTools::ValueInCurrentUnit(const QRVICkeParm_var& parameter, double& result) {
  result = 0;
  if (!parameter) return E_FAIL;
  const QRVCkeMagnitude* magnitude = MagnitudeOf(parameter);
  // A parameter that is neither a length nor an angle fails here, with result already 0.
  if (!magnitude) return E_FAIL;
  return ValueInCurrentUnit(parameter->Value(), magnitude, result);
}

HRESULT QRVBendoraTools::UpdateRangeAndStepForKFactor(QRVICkeParm_var& parameter) {
  if (!parameter) return E_FAIL;
  const bool rangeDefined = QRVSmCkeParm(nullptr, parameter).IsRangeDefined();
  const QRVIParmManipulator_var manipulator = parameter->GetManipulator();
  if (!manipulator) return E_FAIL;
  manipulator->SetStep(KFactorStep);
  // A range that is already defined is kept, whereas the step is overwritten on each call. Without
  // one, the ratio may run from 0 to 1, which is 100 steps of 0.01.
  if (!rangeDefined) manipulator->SetRange(KFactorLowest, true, KFactorHighest, true);
  return S_OK;
}
