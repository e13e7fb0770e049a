// What the mapping feature answers as a mechanical feature beside its editing interface: the kinds of
// object its attributes take, its main input, the replacement of its elements and context, its place in
// user features and the children shown with it.
#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVIInputDescription.h"
#include "QRVISketch.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVMechanicalSets.h"
#include "QRVSelections.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* ElementsRole = "QRVZLPMappingObject";
constexpr const char* ContextRole = "QRVZLPMappingContext";
constexpr const char* SupportsRole = "QRVZLPMappingMultiContext";
// The kind of feature that the commands see in a mapping feature.
constexpr int MappingFeatureKind = 2;

using IdOf = const QRVInterfaceId& (*)();

// The kinds of object that each attribute of the feature takes, each alternative one interface.
std::initializer_list<IdOf> KindsOf(const QRVUnicodeString* attribute) {
  static const std::initializer_list<IdOf> elements = {
      &QRVISketch::ClassId, &QRVIMfMonoDimResult::ClassId, &QRVIMfLine::ClassId,
      &QRVIREdge::ClassId,  &QRVIBorderREdge::ClassId,     &QRVIWireREdge::ClassId};
  static const std::initializer_list<IdOf> context = {&QRVIZLPBaseComponent::ClassId,
                                                      &QRVIMechanicalTool::ClassId};
  static const std::initializer_list<IdOf> supports = {&QRVIMfBiDimResult::ClassId, &QRVIMfBRep::ClassId,
                                                       &QRVIRSur::ClassId};
  if (!attribute) return {};
  if (*attribute == ElementsRole) return elements;
  if (*attribute == ContextRole) return context;
  if (*attribute == SupportsRole) return supports;
  return {};
}

QRVListValQRVBaseUnknown_var& Made(QRVListValQRVBaseUnknown_var** list) {
  if (!*list) *list = new QRVListValQRVBaseUnknown_var;
  return **list;
}

}  // namespace

class QRVEZLPMappingAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVEZLPMappingAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  // A new list, empty for an attribute that takes no feature.
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    Offer(**behaviours, KindsOf(attribute));
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVEZLPMappingAttrBehavior, "QRVZLPMapping");

class QRVEZLPMappingInputDescription : public QRVIniInputDescriptionAdaptor {
  QRV_CLASS(QRVEZLPMappingInputDescription, QRVIniInputDescriptionAdaptor)
 public:
  HRESULT GetListOfModifiedFeatures(QRVListValQRVISpecObject_var&) override { return E_FAIL; }
  // The first element; a feature without elements names none.
  HRESULT GetMainInput(QRVISpecObject_var& input) override {
    const QRVIZLPMapping_var mapping = GetImpl();
    if (!mapping) return E_FAIL;
    QRVListValQRVISpecObject_var elements;
    const HRESULT read = mapping->GetElements(elements);
    if (elements.IsEmpty()) return read;
    if (!elements[1]) return E_FAIL;
    input = elements[1];
    return read;
  }
  HRESULT GetFeatureType(int& kind) override {
    kind = MappingFeatureKind;
    return S_OK;
  }
};
QRV_BOA(QRVIInputDescription, QRVEZLPMappingInputDescription, "QRVZLPMapping");

class QRVEZLPMappingReplace : public QRVZLPReplace {
  QRV_CLASS(QRVEZLPMappingReplace, QRVZLPReplace)
};
QRV_BOA(QRVIReplace, QRVEZLPMappingReplace, "QRVZLPMapping");

// The elements and the context are replaced; the supports follow the elements' faces instead.
class QRVEZLPMappingReplaceAbility : public QRVZLPRolesReplaceAbility<ElementsRole, ContextRole> {
  QRV_CLASS(QRVEZLPMappingReplaceAbility, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVEZLPMappingReplaceAbility, "QRVZLPMapping");

class QRVEZLPMappingReplaceUI : public QRVZLPReplaceUI {
  QRV_CLASS(QRVEZLPMappingReplaceUI, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVEZLPMappingReplaceUI, "QRVZLPMapping");

class QRVEZLPMappingReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVEZLPMappingReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVEZLPMappingReplaceUdfExternalView, "QRVZLPMapping");

// Every child of the tree is drawn before the feature, each followed by what it draws with it in the
// folded view.
class QRVEZLPMappingVisuChildren : public QRVExtIGeomVisuChildren {
  QRV_CLASS(QRVEZLPMappingVisuChildren, QRVExtIGeomVisuChildren)
 public:
  HRESULT GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var** before,
                                                    QRVListValQRVBaseUnknown_var** after,
                                                    const QRVUnicodeString&) override {
    if (!before || !after) return E_FAIL;
    if (*after) (*after)->RemoveAll();
    if (QRVIPrtAggregationServices* services = nullptr;
        SUCCEEDED(QRVCreateQRVIPrtAggregationServices(&services)) && services) {
      const HRESULT asked = services->IsAggregatedInHybridBody(GetImpl());
      services->Release();
      if (FAILED(asked)) return E_FAIL;
    }
    const QRVIDescendants_var descendants = GetImpl();
    const QRVListValQRVISpecObject_var children =
        descendants ? descendants->GetDirectChildren("QRVINavigateFilter") : QRVListValQRVISpecObject_var();
    if (children.IsEmpty()) return E_FAIL;

    QRVListValQRVBaseUnknown_var& shown = Made(before);
    shown.RemoveAll();
    for (const QRVISpecObject_var& child : children) {
      shown.Append(QRVBaseUnknown_var(child.Get()));
      AppendDrawnWith(child, shown);
    }
    return S_OK;
  }

 private:
  static void AppendDrawnWith(const QRVISpecObject_var& child, QRVListValQRVBaseUnknown_var& shown) {
    const QRVIVisuChildren_var visu(child.Get());
    if (!visu) return;
    QRVListValQRVBaseUnknown_var *first = nullptr, *second = nullptr;
    visu->GetChildrenToVisualizeBeforeAndAfterMyRep(&first, &second, QRVUnicodeString("MfDefault3DView"));
    for (QRVListValQRVBaseUnknown_var* list : {first, second}) {
      if (list) shown.Append(*list);
      delete list;
    }
  }
};
QRV_BOA(QRVIVisuChildren, QRVEZLPMappingVisuChildren, "QRVZLPMapping");
