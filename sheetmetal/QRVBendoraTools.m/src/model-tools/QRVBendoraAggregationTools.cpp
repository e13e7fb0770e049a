#include "QRVBendoraAggregationTools.h"

#include "QRVDatums.h"
#include "QRVEnv.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVIVisualization.h"
#include "QRVMechanicalSets.h"
#include "QRVSelections.h"

namespace {

// Read at every call: the aggregation of sketches in hybrid bodies is refused while it is defined.
bool AggregationRefused() { return SUCCEEDED(QRVGetEnvValue("ZLP_HYBRID_AGREGRATION_REFUSEE")); }

// The contextual state of a feature built on the fly: 1 while it belongs to the edition that made it,
// 2 once the feature that uses it holds it.
constexpr int builtOnTheFly = 1;
constexpr int aggregated = 2;

// Placing at a negative position puts the sketch under the feature, or back before it.
constexpr int underFeature = -1;

bool IsSketch(const QRVISpecObject_var& object) { return QRVISketch_var(object) != nullptr; }

bool IsSimpleInput(const QRVISpecObject_var& object) {
  return QRVIMfBRep_var(object) || QRVICkeParm_var(object) || QRVIJWDDirection_var(object);
}

bool Same(const QRVISpecObject_var& a, const QRVISpecObject_var& b) { return a == b; }

bool IsDatum(const QRVISpecObject_var& object) {
  const QRVIMf3DBehavior_var behavior = object;
  return behavior && SUCCEEDED(behavior->IsADatum());
}

}  // namespace

QRVBendoraAggregationTools::~QRVBendoraAggregationTools() = default;

HRESULT QRVBendoraAggregationTools::GetPrtAggregationServices(QRVIPrtAggregationServices_var& services) {
  services = nullptr;
  HRESULT result = S_OK;
  if (!_services) {
    QRVIPrtAggregationServices* made = nullptr;
    result = QRVCreateQRVIPrtAggregationServices(&made);
    _services.Adopt(made);
  }
  if (!_services) return E_FAIL;
  services = _services;
  return result;
}

bool QRVBendoraAggregationTools::IsInHybridBody(const QRVISpecObject_var& feature) {
  QRVIPrtAggregationServices_var services;
  GetPrtAggregationServices(services);
  return services && SUCCEEDED(services->IsAggregatedInHybridBody(feature.Get()));
}

HRESULT QRVBendoraAggregationTools::AggregateAnInput(const QRVISpecObject_var& input,
                                                     const QRVISpecObject_var& feature,
                                                     unsigned char sketchAllowed, int position) {
  if (!input || !feature || Same(input, feature)) return E_FAIL;
  if (sketchAllowed && IsSketch(input)) return AggregateSketch(input, feature, position);
  if (IsSimpleInput(input)) {
    if (!input->GetFather()) QRVINewDescendants_var(feature)->AddChild(input.Get());
    return S_OK;
  }
  return AggregateFeatureOnFly(feature, input);
}

HRESULT QRVBendoraAggregationTools::AggregateFeatureOnFly(const QRVISpecObject_var& feature,
                                                          const QRVISpecObject_var& input) {
  if (!input || !feature || Same(input, feature)) return E_FAIL;
  const QRVIMechanicalFeature_var mechanical = input;
  if (!mechanical || !IsInHybridBody(feature)) return S_OK;
  const QRVIMmiContextualManager_var context = input;
  if (context && context->GetState() == builtOnTheFly) {
    mechanical->MoveTo(feature.Get());
    context->SetState(aggregated);
  }
  return S_OK;
}

HRESULT QRVBendoraAggregationTools::AggregateSketch(const QRVISpecObject_var& sketch,
                                                    const QRVISpecObject_var& feature, int position) {
  const HRESULT result = AggregateFeatureOnFly(feature, sketch);
  if (FAILED(result)) return result;
  return AggregateSketchHybrid(sketch, feature, position);
}

HRESULT QRVBendoraAggregationTools::AggregateSketchHybrid(const QRVISpecObject_var& sketch,
                                                          const QRVISpecObject_var& feature, int position) {
  if (AggregationRefused()) return S_OK;
  if (!IsSketch(sketch) || Same(sketch, feature)) return S_OK;
  if (!feature) return E_FAIL;
  QRVIPrtAggregationServices_var services;
  const HRESULT result = GetPrtAggregationServices(services);
  if (services && SUCCEEDED(services->IsAggregatedInHybridBody(feature.Get())) &&
      FAILED(services->IsSketchAggregated(sketch.Get())))
    services->AggregateSketch(sketch.Get(), feature.Get(), position <= 1 ? underFeature : -position);
  return result;
}

HRESULT QRVBendoraAggregationTools::DisaggregateAnInput(const QRVISpecObject_var& input,
                                                        const QRVISpecObject_var& feature) {
  if (!input || !feature || Same(input, feature)) return E_FAIL;
  if (IsSketch(input)) return DisaggregateSketch(input, feature);
  if (IsSimpleInput(input)) {
    if (Same(input->GetFather(), feature)) QRVINewDescendants_var(feature)->RemoveChild(input.Get());
    return S_OK;
  }
  return DisaggregateFeatureOnFly(feature, input);
}

HRESULT QRVBendoraAggregationTools::DisaggregateSketch(const QRVISpecObject_var& sketch,
                                                       const QRVISpecObject_var& feature) {
  return DisaggregateSketchHybrid(sketch, feature);
}

HRESULT QRVBendoraAggregationTools::DisaggregateSketchHybrid(const QRVISpecObject_var& sketch,
                                                             const QRVISpecObject_var& feature) {
  if (!IsSketch(sketch) || !feature) return E_FAIL;
  QRVIPrtAggregationServices_var services;
  const HRESULT result = GetPrtAggregationServices(services);
  if (services && SUCCEEDED(services->IsAggregatedInHybridBody(feature.Get())) &&
      SUCCEEDED(services->IsSketchAggregatedUnder(sketch.Get(), feature.Get())))
    services->AggregateSketch(sketch.Get(), feature.Get(), underFeature);
  return result;
}

// The input goes back where it would have stood without the feature: just before the feature in the
// feature's body or set, or, for wireframe outside a hybrid body, into the geometrical set in work.
HRESULT QRVBendoraAggregationTools::DisaggregateFeatureOnFly(const QRVISpecObject_var& feature,
                                                             const QRVISpecObject_var& input) {
  if (!input || !feature || Same(input, feature)) return E_FAIL;
  const QRVIMechanicalFeature_var mechanical = input;
  const QRVIMmiContextualManager_var context = input;
  if (!mechanical || !context) return S_OK;
  if (!context->GetFlag() || !Same(input->GetFather(), feature)) return S_OK;

  QRVISpecObject_var destination = feature->GetFather();
  if (IsDatum(input) && !QRVMecModServices::IsAnHybridTool(destination.Get()))
    QRVGmoInsertProceduralView::GetCurrentJWDTool(input->GetFeatContainer().Get(), destination, 1, 1, 1);
  if (!destination) return S_OK;

  const QRVIDescendants_var children = destination;
  const int position = children ? children->GetPosition(feature.Get()) : 0;
  mechanical->MoveTo(destination.Get());
  if (position > 0) {
    children->RemoveChild(input.Get());
    children->AddChild(input.Get(), position);
  }
  context->SetState(aggregated);
  const QRVIGraphicProperties_var graphics = input;
  const QRVIMMNotifier_var notifier = input;
  if (graphics && notifier) {
    graphics->SetShowMode(1);
    const QRVHandle<QRVModify> notice = QRVMake<QRVModify>(input.Get(), &QRVIGraphicProperties::ClassId(), 0);
    notifier->Notify(notice.Get());
  }
  return S_OK;
}

HRESULT QRVBendoraAggregationTools::GetAggregatedInputsForVisu(const QRVISpecObject_var& feature,
                                                               QRVListValQRVISpecObject_var& inputs) {
  if (!feature) return E_FAIL;
  const QRVIDescendants_var descendants = feature;
  if (!descendants) return S_OK;
  for (const QRVISpecObject_var& child :
       descendants->GetDirectChildren(QRVINavigateFilter::ClassId().Name())) {
    if (!IsDatum(child)) continue;
    const QRVIMmiContextualManager_var context = child;
    if (IsSketch(child) || (context && context->GetFlag())) inputs.Append(child);
  }
  return S_OK;
}

HRESULT QRVBendoraAggregationTools::IsAggregatedInAnHybridTool(const QRVISpecObject_var& feature,
                                                               unsigned char& answer) {
  answer = 0;
  if (!feature) return E_FAIL;
  QRVIPrtAggregationServices_var services;
  const HRESULT result = GetPrtAggregationServices(services);
  answer = services && SUCCEEDED(services->IsAggregatedInHybridBody(feature.Get()));
  return result;
}

HRESULT QRVBendoraAggregationTools::IsToBeDrawnUnderElement(const QRVISpecObject_var& element,
                                                            const QRVISpecObject_var& feature,
                                                            unsigned char& answer) {
  answer = 0;
  if (AggregationRefused()) {
    answer = 1;
    return S_OK;
  }
  if (!feature) return E_FAIL;
  const QRVISpecObject_var father = feature->GetFather();
  answer = (element && Same(element->GetFather(), feature)) ||
           (father && !QRVMecModServices::IsAnHybridTool(father.Get()));
  return S_OK;
}
