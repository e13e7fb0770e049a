// The flat bend's own interface: its attributes, its bend lines and their five parameters. The
// geometric checks and the fixed point are in QRVSmFlatBendChecks.cpp.
#include "QRVSmFlatBendImpl.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVISketch.h"
#include "QRVISmManageKFactor.h"
#include "QRVSelections.h"
#include "QRVSmManageKFactorRootImpl.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVZLPGeometry.h"

namespace {

// One axis can supply several bend lines, so axes and featurized lines have separate lists. The
// five parameter lists run parallel to the bend lines and are meant to be filled and reset
// together.
const QRVStartUpDeclaration flatBendAttributes({.type = "QRVSm_FlatBend",
                                                .attributes = {
                                                    {FlatBendKeys::AxisList, tk_list, sp_IN},
                                                    {FlatBendKeys::LinesFeaturized, tk_list, sp_IN},
                                                    {FlatBendKeys::RadiusList, tk_list, sp_IN},
                                                    {FlatBendKeys::KFactorList, tk_list, sp_IN},
                                                    {FlatBendKeys::AngleList, tk_list, sp_IN},
                                                    {FlatBendKeys::OrientationList, tk_list, sp_IN},
                                                    {FlatBendKeys::AxisTypeList, tk_list, sp_IN},
                                                    {FlatBendKeys::TopBottom, tk_integer, sp_IN},
                                                    {FlatBendKeys::FixedPoint, tk_specobject, sp_IN},
                                                    {FlatBendKeys::ParmValueType, tk_specobject, sp_IN}}});

// Used when no earlier angle exists to copy. The constant is in degrees and is multiplied by
// QRVDegreeToRadian before it reaches the parameter factory.
constexpr double DefaultAngleDegrees = 90.0;
constexpr double MaxAngleDegrees = 180.0;
constexpr double DefaultKFactor = 0.5;
constexpr int DefaultOrientation = 1;
constexpr int DefaultAxisType = 0;
// Besides blocking edits, this level is the mark by which ApplyCommonValues recognizes a parameter
// that was locked as a copy.
constexpr int LockedAccess = 1;
constexpr int EditableAccess = 3;
// Locking and unlocking must list relations with the same filter, or a relation switched off by
// one would not be found by the other.
constexpr int AttachedRelations = 2;
// This is the mode as callers see it; the parameter holds 1 for it.
constexpr int CommonValues = 0;

QRVICkeParm_var ParmOf(const QRVISpecObject_var& object) { return QRVICkeParm_var(object.Get()); }

// Prefers the value in the parameter's stored unit and falls back to the plain value for a
// parameter without that interface. CreateLineParameters counts on stored angles being in degrees,
// since it converts the result to radians.
double StoredValue(const QRVICkeParm_var& parm) {
  const QRVIParmAsStored_var stored(parm.Get());
  return stored ? stored->ValueStored() : parm->Value();
}

}  // namespace

QRV_BOA(QRVISmFlatBend, QRVSmFlatBendImpl, "QRVSm_FlatBend");

// Matches by substring, so a name with a prefix or a numeric suffix is still recognized. The keys
// are tried in the order written and the first one found wins, which matters if a name ever
// contains two of them.
FlatBendParm::Kind FlatBendParm::Classify(const QRVUnicodeString& name) {
  const std::string text = name.Std();
  for (const auto& [kind, key] : {std::pair{Kind::Radius, Radius},
                                  {Kind::KFactor, KFactor},
                                  {Kind::Angle, Angle},
                                  {Kind::Orientation, Orientation},
                                  {Kind::AxisType, AxisType}})
    if (text.find(key) != std::string::npos) return kind;
  return Kind::None;
}

// Looks at direct children only. An object that cannot hold children gives an empty list, so
// callers can loop over the result without a test.
QRVListValQRVISpecObject_var FlatBendParm::ParametersUnder(const QRVISpecObject_var& line) {
  const QRVINewDescendants_var children(line.Get());
  return children ? children->GetDirectChildren("QRVICkeParm") : QRVListValQRVISpecObject_var();
}

// --- attribute access

QRVISpecObject_var QRVSmFlatBendImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }
QRVISpecAttrAccess_var QRVSmFlatBendImpl::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }
QRVINewDescendants_var QRVSmFlatBendImpl::Children() const { return QRVINewDescendants_var(GetImpl()); }

QRVISpecAttrKey_var QRVSmFlatBendImpl::Key(const char* name) const {
  const QRVISpecAttrAccess_var access = Access();
  return access ? access->GetAttrKey(name) : QRVISpecAttrKey_var();
}

// Keeps one entry per slot, empty ones included, so entry i matches position i of the attribute.
// The list is not cleared first, so that match holds only if the caller passes an empty one.
HRESULT QRVSmFlatBendImpl::ReadPositional(const char* name, QRVListValQRVISpecObject_var& list) const {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(name);
  const int size = access->GetListSize(key);
  for (int i = 1; i <= size; ++i) list.Append(access->GetSpecObject(key, i));
  return S_OK;
}

// Clears the list and drops empty slots, so an index into the result may differ from the position
// in the attribute. Use ReadPositional where positions matter.
HRESULT QRVSmFlatBendImpl::ReadContent(const char* name, QRVListValQRVISpecObject_var& list) const {
  list.RemoveAll();
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  for (const QRVISpecObject_var& element : access->GetList(access->GetAttrKey(name)))
    if (element) list.Append(element);
  return S_OK;
}

// An empty reference empties the whole list, which the bend-line operations rely on to reset it.
HRESULT QRVSmFlatBendImpl::Append(const char* name, const QRVISpecObject_var& element) const {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  // Index 0 in the call below adds at the end of the list; real positions start at 1.
  const QRVISpecAttrKey_var key = access->GetAttrKey(name);
  if (element)
    access->SetSpecObject(key, element.Get(), 0);
  else
    access->UnsetAttributeValue(key);
  return S_OK;
}

// A feature without attribute access counts as having an empty list.
int QRVSmFlatBendImpl::ListSize(const char* name) const {
  const QRVISpecAttrAccess_var access = Access();
  return access ? access->GetListSize(access->GetAttrKey(name)) : 0;
}

// A side that was never set comes back as -1 with S_OK, so the caller has to look at the value and
// not just at the result code.
HRESULT QRVSmFlatBendImpl::GetTopBottomInformation(int& side) {
  side = -1;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(FlatBendKeys::TopBottom);
  if (access->GetAttrState(key) == QRVAttrValued) side = access->GetInteger(key);
  return S_OK;
}

HRESULT QRVSmFlatBendImpl::SetTopBottomInformation(int& side) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  access->SetInteger(access->GetAttrKey(FlatBendKeys::TopBottom), side);
  return S_OK;
}

// Returns S_OK even when there is no fixed point; the caller must test the reference, which is
// null in that case.
HRESULT QRVSmFlatBendImpl::GetFixedPoint(QRVISpecObject_var& point) {
  point = nullptr;
  if (const QRVISpecAttrAccess_var access = Access(); access) {
    const QRVISpecAttrKey_var key = access->GetAttrKey(FlatBendKeys::FixedPoint);
    if (access->GetAttrState(key) == QRVAttrValued) point = access->GetSpecObject(key);
  }
  return S_OK;
}

// Position 0 appends and any other position replaces that slot. A null line with position 0
// empties the whole list through Append, while a null line with another position changes nothing
// and still returns S_OK.
HRESULT QRVSmFlatBendImpl::SetLineFeaturized(const QRVISpecObject_var& line, int position) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  if (position == 0) return Append(FlatBendKeys::LinesFeaturized, line);
  if (line) access->SetSpecObject(access->GetAttrKey(FlatBendKeys::LinesFeaturized), line.Get(), position);
  return S_OK;
}

// Removes by object, not by position. The line stays a child of the feature and keeps its
// parameters; FeaturizeLineEdges detaches the child itself.
HRESULT QRVSmFlatBendImpl::RemoveLineFeaturized(const QRVISpecObject_var& line) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  if (line) access->RemoveValue(access->GetAttrKey(FlatBendKeys::LinesFeaturized), line.Get());
  return S_OK;
}

// --- value mode

HRESULT QRVSmFlatBendImpl::SetParmValueTypeParm(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access || !parameter) return E_FAIL;
  access->SetSpecObject(access->GetAttrKey(FlatBendKeys::ParmValueType), parameter.Get());
  return S_OK;
}

// Unlike GetFixedPoint, this reports an absent value as a failure. SetParmValueType relies on that
// to decide whether the parameter must still be created.
HRESULT QRVSmFlatBendImpl::GetParmValueTypeParm(QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(FlatBendKeys::ParmValueType);
  parameter = access->GetAttrState(key) == QRVAttrValued ? access->GetSpecObject(key) : QRVISpecObject_var();
  return parameter ? S_OK : E_FAIL;
}

// The parameter stores the mode plus 1. Leaving common values frees the copies they locked: the builds
// apply common values each time but, making a new worker each time, never see the mode change back.
HRESULT QRVSmFlatBendImpl::SetParmValueType(int& mode) {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  QRVISpecObject_var existing;
  if (SUCCEEDED(GetParmValueTypeParm(existing)))
    if (const QRVICkeParm_var parm = ParmOf(existing); parm) {
      // The old mode must be read before Valuate overwrites it. Going from common to mode 1, the
      // parameter holds 1, 1 - 1 gives 0, and the new mode differs, so the copies are freed once 2
      // has been stored.
      const bool leavesCommon = parm->ValueInteger() - 1 == CommonValues && mode != CommonValues;
      parm->Valuate(static_cast<double>(mode + 1));
      if (leavesCommon) ApplyIndividualValues();
      return S_OK;
    }
  // No usable mode parameter exists yet, so one is created in the feature's own container.
  const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
  const QRVINewDescendants_var children = Children();
  if (!factory || !children) return E_FAIL;
  // The enumerated type has to be known to the start-up table before a parameter of that type can
  // be made.
  if (!QRVStartUpTable::Find(FlatBendParm::ValueTypeEnum)) return E_FAIL;
  const QRVICkeParm_var made = factory->CreateEnum(FlatBendParm::ValueType, FlatBendParm::ValueTypeEnum, 2);
  if (!made) return E_FAIL;
  made->Valuate(static_cast<double>(mode + 1));
  // The attribute lets GetParmValueTypeParm find the parameter again; adding it as a child places
  // it under the feature. Both links are needed.
  SetParmValueTypeParm(QRVISpecObject_var(made.Get()));
  children->AddChild(made.Get());
  return S_OK;
}

// On failure the mode is left at 1, which is not the common mode, so a caller that ignores the
// result treats the bend lines as individual.
HRESULT QRVSmFlatBendImpl::GetParmValueType(int& mode) {
  mode = 1;
  QRVISpecObject_var parameter;
  if (FAILED(GetParmValueTypeParm(parameter))) return E_FAIL;
  const QRVICkeParm_var parm = ParmOf(parameter);
  if (!parm) return E_FAIL;
  mode = parm->ValueInteger() - 1;
  return S_OK;
}

namespace {

// Deactivates the parameter's relations that are active and locks it.
void LockCopy(const QRVICkeParm_var& parm) {
  // A relation left active could compute the copy's value again and override the one taken from
  // the first line.
  for (const QRVBaseUnknown_var& element : parm->ListRelations(AttachedRelations))
    if (const QRVICkeRelation_var relation(element.Get()); relation && relation->IsActivated())
      relation->Deactivate();
  parm->SetUserAccess(LockedAccess);
}

}  // namespace

// Copies the values of the first bend line to the lines after it. Radius, angle and K factor are
// also locked there, while orientation and axis type stay editable. The result of the collecting
// call is ignored on purpose of the line test below: without lines there is nothing to do, and
// that counts as success.
HRESULT QRVSmFlatBendImpl::ApplyCommonValues() {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  if (lines.IsEmpty()) return S_OK;
  // The first line is the source and must itself be editable. It can be locked if it was a copy
  // that moved up when the line before it went away. One call frees all three lists, hence the
  // break, and the loop further down locks the copies again.
  for (const auto* list : {&radii, &angles, &kFactors})
    if (list->Size() && ParmOf((*list)[1]) && ParmOf((*list)[1])->GetUserAccess() == LockedAccess) {
      ApplyIndividualValues();
      break;
    }
  const auto copyStored = [](const QRVListValQRVISpecObject_var& list, int i, bool lock) {
    // A list may be shorter than the list of lines; positions it does not have are skipped.
    if (list.Size() < i) return;
    const QRVICkeParm_var first = ParmOf(list[1]), other = ParmOf(list[i]);
    if (!first || !other) return;
    // A stored value is copied to a stored value, so both sides stay in the same unit.
    if (const QRVIParmAsStored_var stored(other.Get()); stored)
      stored->ValuateStored(StoredValue(first));
    else
      other->Valuate(first->Value());
    if (lock) LockCopy(other);
  };
  for (int i = 2; i <= lines.Size(); ++i) {
    copyStored(radii, i, true);
    copyStored(angles, i, true);
    copyStored(kFactors, i, true);
    copyStored(orientations, i, false);
    copyStored(axisTypes, i, false);
  }
  return S_OK;
}

// Undoes the locking but not the copying: the parameters keep the values they have and become
// editable. Orientation and axis type are left out because they are never locked. Without bend
// lines it returns E_FAIL.
HRESULT QRVSmFlatBendImpl::ApplyIndividualValues() {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  for (const auto* list : {&radii, &kFactors, &angles})
    for (const QRVISpecObject_var& element : *list) {
      const QRVICkeParm_var parm = ParmOf(element);
      if (!parm) continue;
      const QRVListValQRVBaseUnknown_var relations = parm->ListRelations(AttachedRelations);
      // Only the last relation in the list is switched on again. If a parameter had two and both
      // were deactivated, the first one stays inactive.
      if (relations.Size())
        if (const QRVICkeRelation_var last(relations[relations.Size()].Get()); last && !last->IsActivated())
          last->Activate();
      parm->SetUserAccess(EditableAccess);
    }
  return lines.IsEmpty() ? E_FAIL : S_OK;
}

// --- bend lines

HRESULT QRVSmFlatBendImpl::AreSketchLinesWithParameters(QRVISpecObject_var sketch, bool& withParameters) {
  // A radius parameter under any one line is enough to answer yes, so the search stops at the
  // first. An object that is not a sketch has no lines here and gives false.
  withParameters = false;
  for (const QRVISpecObject_var& line : SketchLines(sketch))
    for (const QRVISpecObject_var& parameter : FlatBendParm::ParametersUnder(line))
      if (const QRVICkeParm_var parm = ParmOf(parameter);
          parm && FlatBendParm::Classify(parm->GetName()) == FlatBendParm::Kind::Radius) {
        withParameters = true;
        return S_OK;
      }
  return S_OK;
}

// The non-construction 2D lines of a sketch that can hold children, in the sketch's order.
QRVListValQRVISpecObject_var QRVSmFlatBendImpl::SketchLines(const QRVISpecObject_var& sketch) const {
  QRVListValQRVISpecObject_var lines;
  const QRVISketch_var drawn(sketch.Get());
  if (!drawn) return lines;
  // Construction lines are left out, and a line must be able to hold children because its bend
  // parameters are attached beneath it.
  for (const QRVI2DElement_var& element : drawn->GetElements())
    if (element->GetKind() == QRV2DKind::Line && !element->IsConstruction())
      if (const QRVISpecObject_var line(element.Get()); line && QRVINewDescendants_var(element.Get()))
        lines.Append(line);
  return lines;
}

// Tells the two layouts apart. Parameters hang either directly under the sketch lines or under
// lines featurized from edges. The first axis decides for all of them, so the two kinds must not
// be mixed in one feature.
bool QRVSmFlatBendImpl::IsSketchLineLayout(const QRVListValQRVISpecObject_var& axes) {
  bool layout = false;
  if (axes.Size()) AreSketchLinesWithParameters(axes[1], layout);
  return layout;
}

// Adds to the list without clearing it. No axis at all is a success with nothing added, whereas
// axes that yield no line are a failure.
HRESULT QRVSmFlatBendImpl::GetAxisLines(QRVListValQRVISpecObject_var& lines) {
  QRVListValQRVISpecObject_var axes;
  if (FAILED(GetAxisList(axes))) return E_FAIL;
  if (axes.IsEmpty()) return S_OK;
  if (IsSketchLineLayout(axes))
    for (const QRVISpecObject_var& axis : axes) lines.Append(SketchLines(axis));
  else
    GetLinesFeaturized(lines);
  return lines.IsEmpty() ? E_FAIL : S_OK;
}

// Collects the parameters by walking the lines in order, so index i is the same line in every list
// only if no line lacks a parameter. The lists are filled even when the result is E_FAIL, and some
// callers use them regardless.
HRESULT QRVSmFlatBendImpl::GetLinesAndParameters(QRVListValQRVISpecObject_var& lines,
                                                 QRVListValQRVISpecObject_var& radii,
                                                 QRVListValQRVISpecObject_var& angles,
                                                 QRVListValQRVISpecObject_var& kFactors,
                                                 QRVListValQRVISpecObject_var& orientations,
                                                 QRVListValQRVISpecObject_var& axisTypes) {
  QRVListValQRVISpecObject_var bendLines;
  GetAxisLines(bendLines);
  for (const QRVISpecObject_var& line : bendLines) {
    for (const QRVISpecObject_var& parameter : FlatBendParm::ParametersUnder(line)) {
      const QRVICkeParm_var parm = ParmOf(parameter);
      if (!parm) continue;
      switch (FlatBendParm::Classify(parm->GetName())) {
        case FlatBendParm::Kind::Radius:
          radii.Append(parameter);
          break;
        case FlatBendParm::Kind::KFactor:
          kFactors.Append(parameter);
          break;
        case FlatBendParm::Kind::Angle:
          angles.Append(parameter);
          break;
        case FlatBendParm::Kind::Orientation:
          orientations.Append(parameter);
          break;
        case FlatBendParm::Kind::AxisType:
          axisTypes.Append(parameter);
          break;
        case FlatBendParm::Kind::None:
          break;
      }
    }
    lines.Append(line);
  }
  // Tests only that the lists are not empty, and leaves axis types out because they are optional.
  // Two lines with a single K factor between them still give S_OK, so code that pairs by index has
  // to compare the sizes, as RemoveLineParameters does.
  const bool complete =
      lines.Size() && radii.Size() && angles.Size() && kFactors.Size() && orientations.Size();
  return complete ? S_OK : E_FAIL;
}

// Radius and angle come back in their stored units. A value whose parameter is absent is left
// untouched and the result is still S_OK, so the caller should initialize all five.
HRESULT QRVSmFlatBendImpl::GetLineValues(const QRVISpecObject_var& line, double& radius, double& angle,
                                         double& kFactor, int& orientation, int& axisType) {
  for (const QRVISpecObject_var& parameter : FlatBendParm::ParametersUnder(line)) {
    const QRVICkeParm_var parm = ParmOf(parameter);
    if (!parm) continue;
    switch (FlatBendParm::Classify(parm->GetName())) {
      case FlatBendParm::Kind::Radius:
        radius = StoredValue(parm);
        break;
      case FlatBendParm::Kind::KFactor:
        kFactor = parm->Value();
        break;
      case FlatBendParm::Kind::Angle:
        angle = StoredValue(parm);
        break;
      case FlatBendParm::Kind::Orientation:
        orientation = parm->ValueInteger();
        break;
      case FlatBendParm::Kind::AxisType:
        axisType = parm->ValueInteger();
        break;
      case FlatBendParm::Kind::None:
        break;
    }
  }
  return S_OK;
}

// Returns the first match and leaves the output alone when there is none. FeaturizeAxisLines uses
// the failure as a sign that a line has no parameters yet.
HRESULT QRVSmFlatBendImpl::GetLineRadiusParm(const QRVISpecObject_var& line, QRVISpecObject_var& radius) {
  for (const QRVISpecObject_var& parameter : FlatBendParm::ParametersUnder(line))
    if (const QRVICkeParm_var parm = ParmOf(parameter);
        parm && parm->GetName().Std().find(FlatBendParm::Radius) != std::string::npos) {
      radius = parameter;
      return S_OK;
    }
  return E_FAIL;
}

// --- axes

HRESULT QRVSmFlatBendImpl::SetAxis(const QRVISpecObject_var& axis, int position) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access = Access();
  if (!feature || !access) return E_FAIL;
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  QRVISpecObject_var old;
  // If the axis is already in the list, it counts as its own predecessor and the list is not
  // rewritten. Otherwise the first axis is taken as the one being replaced.
  if (axes.Size()) old = axes.Locate(axis) ? axis : axes[1];
  const QRVISpecAttrKey_var key = access->GetAttrKey(FlatBendKeys::AxisList);
  bool emptied = false;
  if (ListSize(FlatBendKeys::AxisList) != 0 && axis) {
    if (old != axis) {
      // A sketch on either side of the change clears everything, since one layout applies to all
      // axes. The parameters must go first: RemoveLineParameters finds the lines through the axis
      // list, which RemoveAxis then empties.
      if (old && (QRVISketch_var(old.Get()) || QRVISketch_var(axis.Get()))) {
        RemoveLineParameters(0);
        for (const QRVISpecObject_var& each : axes)
          if (each) RemoveAxis(each, 0);
        emptied = true;
      }
      if (position != 0) {
        // This also has to happen before the axis is replaced, while the line can still be reached
        // through the lists.
        RemoveLineParameters(position);
        access->SetSpecObject(key, axis.Get(), position);
      } else {
        access->SetSpecObject(key, axis.Get(), 0);
      }
    }
  } else if (axis) {
    // A first axis is refused if it is a sketch whose lines already carry a radius, because
    // IsSketchLineLayout would then read this feature as the other layout.
    bool withParameters = false;
    AreSketchLinesWithParameters(axis, withParameters);
    if (withParameters) return E_FAIL;
    access->SetSpecObject(key, axis.Get(), 0);
  }
  // Reads the axis list back, so it must follow the writes above. Its result is not checked,
  // because it returns E_FAIL for the sketch line layout even when nothing went wrong.
  FeaturizeAxisLines(position);
  QRVBendoraAggregationTools aggregation;
  // If the list was emptied, RemoveAxis has already disaggregated the old axis.
  if (old && !emptied) aggregation.DisaggregateSketch(old, feature);
  aggregation.AggregateSketch(axis, feature, 1);
  return S_OK;
}

// Position 0 drops all the featurized lines along with the axis; another position drops just that
// one. The line parameters are not touched, so a caller that wants them gone must call
// RemoveLineParameters beforehand.
HRESULT QRVSmFlatBendImpl::RemoveAxis(const QRVISpecObject_var& axis, int position) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access = Access();
  if (!feature || !access || !axis) return E_FAIL;
  QRVBendoraAggregationTools().DisaggregateSketch(axis, feature);
  access->RemoveValue(access->GetAttrKey(FlatBendKeys::AxisList), axis.Get());
  const QRVISpecAttrKey_var lines = access->GetAttrKey(FlatBendKeys::LinesFeaturized);
  if (position == 0) {
    // Runs from the end so that each removal leaves the remaining positions valid.
    for (int i = access->GetListSize(lines); i >= 1; --i) access->RemoveAt(lines, i);
    return S_OK;
  }
  const int before = access->GetListSize(lines);
  if (position <= before) access->RemoveAt(lines, position);
  // Succeeds only if exactly one line went. With three lines and position 4 nothing is removed
  // from the list and the result is E_FAIL, although the axis itself is already gone.
  return before == access->GetListSize(lines) + 1 ? S_OK : E_FAIL;
}

// The geometric test runs under the software configuration of this feature. A cell that is not an
// edge is simply not a line.
bool QRVSmFlatBendImpl::IsLineEdge(QRVCell* cell) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return false;
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(Feature(), configuration, status);
  return QRVZLPGeometry(configuration.Get(), edge).IsALine(3) != 0;
}

// Cells of dimension 1 are the edges of the body. An axis without a body gives an empty list, not
// an error.
QRVListPtrQRVCell QRVSmFlatBendImpl::LineEdgesOf(const QRVISpecObject_var& axis) const {
  QRVListPtrQRVCell edges;
  QRVBody_var body;
  if (!axis || FAILED(QRVBendoraTools::GetBodyFromSpec(axis, body)) || !body) return edges;
  for (QRVCell* edge : body->GetAllCells(1))
    if (IsLineEdge(edge)) edges.Append(edge);
  return edges;
}

HRESULT QRVSmFlatBendImpl::FeaturizeAxisLines(int position) {
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  if (axes.IsEmpty()) return S_OK;
  if (IsSketchLineLayout(axes)) {
    QRVListValQRVISpecObject_var lines;
    GetAxisLines(lines);
    QRVISpecObject_var radius;
    // A line gets parameters only if neither it nor the first sketch itself holds a radius, so
    // repeated calls do not create a second set.
    for (const QRVISpecObject_var& line : lines)
      if (FAILED(GetLineRadiusParm(line, radius)) && FAILED(GetLineRadiusParm(axes[1], radius)))
        CreateLineParameters(line);
    // Signals that no edge was featurized, even if parameters have just been created.
    return E_FAIL;
  }
  return QRVProtect([&] { return FeaturizeLineEdges(axes, position); }, "QRVSmFlatBendImpl", __LINE__);
}

// Keeps the featurized lines that still designate line edges of the axes, detaches the stale ones and
// featurizes every line edge not yet covered; only the first new line takes the position.
HRESULT QRVSmFlatBendImpl::FeaturizeLineEdges(const QRVListValQRVISpecObject_var& axes, int position) {
  QRVListPtrQRVCell lineEdges;
  for (const QRVISpecObject_var& axis : axes) lineEdges.Append(LineEdgesOf(axis));
  QRVListValQRVISpecObject_var featurized;
  GetLinesFeaturized(featurized);
  QRVListPtrQRVCell covered;
  QRVListValQRVISpecObject_var stale;
  for (int j = 1; j <= featurized.Size(); ++j) {
    const QRVIMfBRep_var line(featurized[j].Get());
    // A reference that no longer resolves to geometry cannot be matched with an edge, so its line
    // is stale.
    if (!line || line->ResolutionTest() == 0) {
      stale.Append(featurized[j]);
      continue;
    }
    // The line at the given position is about to be replaced. It is neither kept as covered nor
    // marked stale, so its slot remains for the new line.
    if (j == position) continue;
    for (QRVCell* cell : line->GetCells()) {
      if (!lineEdges.Locate(cell)) {
        stale.Append(featurized[j]);
        break;
      }
      covered.Append(cell);
    }
  }
  for (const QRVISpecObject_var& line : stale) {
    // The list attribute and the child link are separate, and a stale line has to leave both.
    RemoveLineFeaturized(line);
    Children()->RemoveChild(line.Get());
  }
  for (const QRVISpecObject_var& axis : axes) {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(axis, body);
    for (QRVCell* edge : LineEdgesOf(axis)) {
      if (covered.Locate(edge)) continue;
      const QRVIFeaturize_var access(QRVBRepDecode(edge, axis.Get()).Get());
      const QRVISpecObject_var line = access ? access->Featurize(MfLastFeatureSupport) : QRVISpecObject_var();
      if (!line) continue;
      // The line must be in the list before CreateLineParameters runs, because that method counts
      // the lines to recognize the first one.
      SetLineFeaturized(line, position);
      Children()->AddChild(line.Get());
      CreateLineParameters(line);
      // From here on new lines are appended. With position 2 and two uncovered edges, the first
      // takes slot 2 and the second goes to the end.
      position = 0;
    }
  }
  return S_OK;
}

// Gives the target line an angle, a K factor, an orientation and an axis type, or does so for all
// bend lines when the target is null. New angles and axis types continue from the last existing
// ones.
HRESULT QRVSmFlatBendImpl::CreateLineParameters(const QRVISpecObject_var& target) {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  QRVListValQRVISpecObject_var lines;
  GetAxisLines(lines);
  const int count = lines.Size();
  QRVListValQRVISpecObject_var targets;
  if (target)
    targets.Append(target);
  else
    targets = lines;
  const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  QRVISpecObject_var defaultRadius;
  if (mechanical) QRVSmSMParameters(mechanical->GetPart()).GetDefaultRadiusParm(defaultRadius);
  // Read before the lists are reset below, so that the placeholders can still supply starting
  // values and be deleted at the end.
  QRVListValQRVISpecObject_var axisTypes, radii, angles;
  GetAxisTypeList(axisTypes);
  GetRadiusList(radii);
  GetAngleList(angles);
  // A first line replaces the placeholders; K factor i must keep pairing with radius i, so every one of
  // the five lists starts again.
  if (count < 2)
    for (const char* list : {FlatBendKeys::AngleList, FlatBendKeys::AxisTypeList, FlatBendKeys::RadiusList,
                             FlatBendKeys::KFactorList, FlatBendKeys::OrientationList})
      Append(list, nullptr);
  if (!factory) return E_FAIL;
  const QRVISmManageMultiKFactor_var kFactors(feature.Get());
  for (const QRVISpecObject_var& line : targets) {
    const QRVINewDescendants_var under(line.Get());
    if (!under) continue;
    double degrees = DefaultAngleDegrees;
    // The list was read before the loop, so all the targets of one call start from the same angle.
    if (angles.Size())
      if (const QRVICkeParm_var last = ParmOf(angles[angles.Size()]); last) degrees = StoredValue(last);
    // The factory takes radians: 90 degrees becomes about 1.5708.
    const QRVICkeParm_var angle = factory->CreateAngle(FlatBendParm::Angle, degrees * QRVDegreeToRadian);
    const QRVIParmManipulator_var range = factory->CreateManipulator();
    range->SetRange(0.0, 1, MaxAngleDegrees * QRVDegreeToRadian, 2);
    angle->SetManipulator(range.Get());
    // The parameter is linked twice. Searches by line find it as a child, and access by position
    // finds it in the list attribute.
    under->AddChild(angle.Get());
    AddAngle(QRVISpecObject_var(angle.Get()));
    if (kFactors) {
      kFactors->CreateKFactor(DefaultKFactor, defaultRadius, line);
      // The count after creation serves as the index of the K factor just made, which is the last
      // one.
      const int made = kFactors->GetNumberOfKFactors();
      kFactors->SetStandardKFactor(made, 1);
    }
    const QRVICkeParm_var orientation = factory->CreateInteger(FlatBendParm::Orientation, DefaultOrientation);
    under->AddChild(orientation.Get());
    AddOrientation(QRVISpecObject_var(orientation.Get()));
    int type = DefaultAxisType;
    if (axisTypes.Size())
      if (const QRVICkeParm_var last = ParmOf(axisTypes[axisTypes.Size()]); last) type = last->ValueInteger();
    const QRVICkeParm_var axisType = factory->CreateInteger(FlatBendParm::AxisType, type);
    under->AddChild(axisType.Get());
    AddAxisType(QRVISpecObject_var(axisType.Get()));
  }
  // The placeholders have now served as defaults. They are detached from the feature first and
  // then destroyed.
  if (count < 2)
    for (const auto* previous : {&angles, &radii, &axisTypes})
      if (previous->Size() && ParmOf((*previous)[1])) {
        Children()->RemoveChild((*previous)[1].Get());
        if (const LifeCycleObject_var life((*previous)[1].Get()); life) life->remove();
      }
  return S_OK;
}

// Detaches the parameters and their relations from the line; the list attributes are left alone.
HRESULT QRVSmFlatBendImpl::RemoveLineParameters(int position) {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  const int n = lines.Size();
  // The loop indexes the lists in parallel, so every line must have its own entry in all four.
  // Three lines with two K factors give E_FAIL before anything is removed.
  if (radii.Size() != n || angles.Size() != n || kFactors.Size() != n || orientations.Size() != n)
    return E_FAIL;
  // A position outside 1 to n selects all the lines, not none. With three lines, 0 and 5 both
  // clear all three.
  const bool one = position >= 1 && position <= n;
  for (int i = one ? position : 1; i <= (one ? position : n); ++i) {
    const QRVINewDescendants_var under(lines[i].Get());
    if (!under) continue;
    // Relations are looked up through the parameters, so they are detached before the parameters
    // are. Those that are not children of this line are left in place.
    for (const QRVISpecObject_var& parameter : {radii[i], angles[i], kFactors[i]})
      if (const QRVICkeParm_var parm = ParmOf(parameter); parm)
        for (const QRVBaseUnknown_var& relation : parm->ListRelations(AttachedRelations))
          if (under->IsChild(relation.Get())) under->RemoveChild(relation.Get());
    for (const QRVISpecObject_var& parameter : {radii[i], angles[i], kFactors[i], orientations[i]})
      under->RemoveChild(parameter.Get());
    // A line need not carry an axis type: only its own one is removed.
    for (const QRVISpecObject_var& parameter : FlatBendParm::ParametersUnder(lines[i]))
      if (const QRVICkeParm_var parm = ParmOf(parameter);
          parm && FlatBendParm::Classify(parm->GetName()) == FlatBendParm::Kind::AxisType)
        under->RemoveChild(parameter.Get());
  }
  return S_OK;
}

// The thickness comes from the sheet metal parameters of the part that owns the feature. If the
// feature has no mechanical interface, the output is 0 and the result E_FAIL.
HRESULT QRVSmFlatBendImpl::GetThickness(double& thickness) {
  thickness = 0;
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  if (!mechanical) return E_FAIL;
  return QRVSmSMParameters(mechanical->GetPart()).GetThickness(thickness);
}
