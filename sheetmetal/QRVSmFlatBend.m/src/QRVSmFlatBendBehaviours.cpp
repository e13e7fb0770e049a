// The flat bend as a mechanical feature of the host: which inputs are replaced and by what, the exchange
// of an axis that keeps the values of its bend lines, what a user feature copies of it, its ancestors,
// the post-process of a paste, and the parameters that leave with it when it is removed.
#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVPoint.h"
#include "QRVSmAncestryAdapter.h"
#include "QRVSmCutAndPastable.h"
#include "QRVSmFlatBendImpl.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* AxisRole = "FlatBend_AxisList";
constexpr const char* FixedPointRole = FlatBendKeys::FixedPoint;
// The relations whose output a parameter is.
constexpr int DrivingRelations = 2;

bool IsDriven(const QRVICkeParm_var& parameter) {
  return !parameter->ListRelations(DrivingRelations).IsEmpty();
}

// The values of the bend lines, by position.
struct LineValues {
  double radius = 0;
  double angle = 0;
  double kFactor = 0;
  int orientation = 0;
  int axisType = 0;
};

std::vector<LineValues> ReadLineValues(const QRVISmFlatBend_var& flatBend) {
  std::vector<LineValues> values;
  QRVListValQRVISpecObject_var lines;
  flatBend->GetAxisLines(lines);
  for (const QRVISpecObject_var& line : lines) {
    LineValues& value = values.emplace_back();
    flatBend->GetLineValues(line, value.radius, value.angle, value.kFactor, value.orientation,
                            value.axisType);
  }
  return values;
}

// Line i of the flat bend takes the saved values of line i. A radius or K factor that a relation drives
// keeps its relation; an angle is overwritten in any case.
HRESULT WriteLineValues(const QRVISmFlatBend_var& flatBend, const std::vector<LineValues>& saved) {
  if (!flatBend) return E_FAIL;
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  flatBend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  const int count = std::min(lines.Size(), static_cast<int>(saved.size()));
  const auto at = [](const QRVListValQRVISpecObject_var& list, int i) {
    return i <= list.Size() ? QRVICkeParm_var(list[i].Get()) : QRVICkeParm_var();
  };
  for (int i = 1; i <= count; ++i) {
    const LineValues& value = saved[i - 1];
    if (const QRVICkeParm_var radius = at(radii, i); radius && !IsDriven(radius))
      if (const QRVIParmAsStored_var stored(radius.Get()); stored) stored->ValuateStored(value.radius);
    if (const QRVICkeParm_var angle = at(angles, i); angle)
      if (const QRVIParmAsStored_var stored(angle.Get()); stored) stored->ValuateStored(value.angle);
    if (const QRVICkeParm_var kFactor = at(kFactors, i); kFactor && !IsDriven(kFactor))
      kFactor->Valuate(value.kFactor);
    if (const QRVICkeParm_var orientation = at(orientations, i); orientation)
      orientation->Valuate(static_cast<double>(value.orientation));
    if (const QRVICkeParm_var axisType = at(axisTypes, i); axisType)
      axisType->Valuate(static_cast<double>(value.axisType));
  }
  return S_OK;
}

}  // namespace

// --- replace

class QRVESmFlatBendReplace : public QRVZLPReplace {
  QRV_CLASS(QRVESmFlatBendReplace, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;
  // An axis is exchanged through the flat bend itself, so that its bend lines are made anew and then take
  // the values of the old ones.
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    if (!newElement) return E_INVALIDARG;
    if (role != AxisRole) return QRVZLPReplace::Replace(role, newElement, oldElement);
    const QRVISpecObject_var axis = FeaturizeElement(newElement.Get());
    if (!axis) return E_FAIL;
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return E_FAIL;

    std::vector<LineValues> saved;
    if (const QRVISpecObject_var old(oldElement.Get()); old) {
      saved = ReadLineValues(flatBend);
      flatBend->RemoveLineParameters(0);
      flatBend->RemoveAxis(old, 0);
    }
    // Once the old axis is gone a refused new one leaves the flat bend without it: the caller must know.
    if (const HRESULT set = flatBend->SetAxis(axis, 0); FAILED(set)) return set;
    if (!saved.empty()) WriteLineValues(flatBend, saved);
    return S_OK;
  }
};
QRV_BOA(QRVIReplace, QRVESmFlatBendReplace, "QRVSm_FlatBend");

// Only the axes and the fixed point are replaced; the ability answers on either view extension too.
class QRVESmFlatBendReplaceAbility : public QRVZLPRolesReplaceAbility<AxisRole, FixedPointRole> {
  QRV_CLASS(QRVESmFlatBendReplaceAbility, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVESmFlatBendReplaceAbility, "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFD",
        "QRVSm_FlatBend_ExtFP");

// An axis is a sketch, a curve result or a line; a fixed point a point result, a sketch, a point or a
// vertex on a border.
class QRVESmFlatBendReplaceAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVESmFlatBendReplaceAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    using IdOf = const QRVInterfaceId& (*)();
    // The caller gets a list, empty for the other roles, before the role is looked at.
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    const bool axis = attribute && *attribute == AxisRole;
    if (!axis && !(attribute && *attribute == FixedPointRole))
      return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
    const std::initializer_list<IdOf> axisKinds = {&QRVISketch::ClassId, &QRVIMfMonoDimResult::ClassId,
                                                   &QRVIMfLine::ClassId};
    const std::initializer_list<IdOf> pointKinds = {&QRVIMfZeroDimResult::ClassId, &QRVISketch::ClassId,
                                                    &QRVIMfPoint::ClassId, &QRVPoint::ClassId,
                                                    &QRVIMfBorderFvertex::ClassId};
    Offer(**behaviours, axis ? axisKinds : pointKinds);
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVESmFlatBendReplaceAttrBehavior, "QRVSm_FlatBend");

class QRVESmFlatBendReplaceUI : public QRVZLPReplaceUI {
  QRV_CLASS(QRVESmFlatBendReplaceUI, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVESmFlatBendReplaceUI, "QRVSm_FlatBend");

// --- user features: the K factor and radius of each bend line are never inputs of a user feature

class QRVESmFlatBendReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESmFlatBendReplaceUdfExternalView, QRVZLPUdfExternalView)
 public:
  HRESULT GetDuplicateComponentsAndExtParent(QRVListValQRVISpecObject_var& components,
                                             QRVListValQRVISpecObject_var& parents) override {
    const HRESULT result = QRVZLPUdfExternalView::GetDuplicateComponentsAndExtParent(components, parents);
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return result;
    QRVListValQRVISpecObject_var lines;
    flatBend->GetAxisLines(lines);
    std::unique_ptr<QRVListValQRVISpecObject_var> exclusions;
    for (int i = 1; i <= lines.Size(); ++i) {
      AddExclusion(FlatBendKeys::KFactorList, exclusions, &parents, i);
      AddExclusion(FlatBendKeys::RadiusList, exclusions, &parents, i);
    }
    return result;
  }
};
QRV_BOA(QRVIUdfExternalView, QRVESmFlatBendReplaceUdfExternalView, "QRVSm_FlatBend");

// --- ancestry: the axis elements, one entry per position

class QRVESmFlatBendAncestry : public QRVSmAncestryAdapter {
  QRV_CLASS(QRVESmFlatBendAncestry, QRVBaseUnknown)
 public:
  using QRVSmAncestryAdapter::GetParents;
  HRESULT GetParents(QRVListValQRVBaseUnknown_var& parents) override {
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return S_OK;
    QRVListValQRVISpecObject_var axes;
    flatBend->GetAxisList(axes);
    for (const QRVISpecObject_var& axis : axes) parents.Append(QRVBaseUnknown_var(axis.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIAncestry, QRVESmFlatBendAncestry, "QRVSm_FlatBend");

// --- copy and paste: the common post-process, which runs the flat bend's attribute maintenance

class QRVESmFlatBendCutAndPastable : public QRVSmCutAndPastable {
  QRV_CLASS(QRVESmFlatBendCutAndPastable, QRVSmCutAndPastable)
};
QRV_BOA(QRVIMmiCCPPostProcess, QRVESmFlatBendCutAndPastable, "QRVSm_FlatBend");

// --- removal: in the sketch-line layout the five parameters of each line hang under the 2D lines of the
// axis sketches, which outlive the flat bend, so they are taken away with it

class QRVESmFlatBendLifeCycle : public QRVMfLifeCycleObjectAdapter {
  QRV_CLASS(QRVESmFlatBendLifeCycle, QRVMfLifeCycleObjectAdapter)
 public:
  void remove(int mode = 0) override {
    RemoveSketchLineParameters();
    QRVMfLifeCycleObjectAdapter::remove(mode);
  }

 private:
  void RemoveSketchLineParameters() {
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return;
    QRVListValQRVISpecObject_var axes;
    flatBend->GetAxisList(axes);
    bool sketchLines = false;
    if (axes.IsEmpty() || FAILED(flatBend->AreSketchLinesWithParameters(axes[1], sketchLines)) ||
        !sketchLines)
      return;
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    flatBend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
    const int n = lines.Size();
    for (const auto* list : {&radii, &angles, &kFactors, &orientations, &axisTypes})
      if (list->Size() != n) return;
    for (int i = 1; i <= n; ++i) {
      const QRVINewDescendants_var under(lines[i].Get());
      if (!under) continue;
      for (const QRVISpecObject_var& parameter : {radii[i], kFactors[i]})
        if (const QRVICkeParm_var knowledge(parameter.Get()); knowledge)
          for (const QRVBaseUnknown_var& relation : knowledge->ListRelations(DrivingRelations))
            under->RemoveChild(relation.Get());
      for (const QRVISpecObject_var& parameter :
           {radii[i], angles[i], kFactors[i], orientations[i], axisTypes[i]})
        under->RemoveChild(parameter.Get());
    }
  }
};
QRV_BOA(LifeCycleObject, QRVESmFlatBendLifeCycle, "QRVSm_FlatBend");
