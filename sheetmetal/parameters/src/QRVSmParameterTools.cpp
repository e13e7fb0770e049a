/*
 * Creates, reads and writes knowledge parameters, and finds or deletes the design table that
 * drives one. The three creation methods differ only in the callable they hand to CreateParm,
 * which does the checks, the protected call and the attachment to the feature. The numeric and
 * string setters go through Valuable, so a parameter driven by a relation keeps its value. The
 * methods hold no state; results come back through reference arguments beside an HRESULT.
 */
#include "QRVSmParameterTools.h"

#include <cmath>

#include "QRVError.h"
#include "QRVIContainer.h"
#include "QRVIDescendants.h"

namespace {
// The order here is the order of the list handed out by GetOfficialZLPTableColumnTitles. Ten of
// the names are spelled exactly like the string parameters that QRVSmStampingParametersFactory
// creates, so a change of spelling on one side separates the two.
constexpr const char* OfficialTitles[] = {"BendTable",
                                          "ExtrudedHoleStd",
                                          "CircularStampStd",
                                          "BeadStd",
                                          "SurfaceStampStd",
                                          "BridgeStd",
                                          "StiffeningRibStd",
                                          "CurveStampStd",
                                          "LouverStd",
                                          "FlangedCutoutStd",
                                          "DowelStd",
                                          "ClearanceHoleStd",
                                          "ManufacturingHoleStd",
                                          "FastenerHoleStd",
                                          "IndexHoleStd",
                                          "CircularCutoutStd",
                                          "RadiusTable",
                                          "JoggleCompensationMethod1",
                                          "JoggleCompensationMethod2",
                                          "JoggleCompensationOnFlange",
                                          "JoggleCompensationOnWeb",
                                          "JoggleRunoutFormula",
                                          "JoggleFormula"};

// Makes the parameter in a protected frame and appends it to the feature's descendants; an error of the
// platform leaves no parameter.
template <class Make>
HRESULT CreateParm(const QRVISpecObject_var& feature, const QRVUnicodeString& name, QRVICkeParm_var& parm,
                   Make make) {
  // Cleared before any check, so that no early return leaves the caller with an old parameter.
  parm = nullptr;
  if (name.IsEmpty() || !feature) return E_FAIL;
  // The factory is taken from the container of the feature itself, which puts the parameter in the
  // same container as its parent.
  const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
  if (!factory) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&] {
        // The parameter is assigned before it is attached, so an error in AddChild can still be
        // answered by clearing it below.
        parm = make(*factory);
        // A feature that takes no descendants does not make the creation fail: the parameter is
        // returned unattached with S_OK.
        if (const QRVINewDescendants_var children(feature.Get()); parm && children)
          children->AddChild(parm.Get());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
    parm = nullptr;
  }
  // A callable that returns null without raising an error also ends as E_FAIL.
  return parm ? S_OK : E_FAIL;
}

// The knowledge parameter that a value may be given to. One that an active relation drives takes its
// value from that relation, which would put its own value back at the next update: valuing it is
// refused, and the value it holds stays.
QRVICkeParm_var Valuable(const QRVISpecObject_var& parameter) {
  // Null stands both for an object that is no knowledge parameter and for a driven one, so the
  // setters answer E_FAIL in either case.
  QRVICkeParm_var knowledge(parameter.Get());
  return knowledge && !knowledge->GetDrivingRelation() ? knowledge : nullptr;
}
}  // namespace

HRESULT QRVSmParameterTools::CreateCoeffCkeParm(const QRVISpecObject_var& feature,
                                                const QRVUnicodeString& name, const double& value,
                                                QRVICkeParm_var& parm) {
  return CreateParm(feature, name, parm, [&](QRVICkeParmFactory& factory) {
    // Made at zero and then valued; the manipulator with the range from 0 to 10000 is attached
    // last.
    QRVICkeParm_var made = factory.CreateReal(name.c_str(), 0.0);
    made->Valuate(value);
    const QRVIParmManipulator_var manipulator = factory.CreateManipulator(1.0);
    manipulator->SetRange(0.0, 1, 10000.0, 1);
    made->SetManipulator(manipulator.Get());
    return made;
  });
}

HRESULT QRVSmParameterTools::CreateLengthCkeParm(const QRVISpecObject_var& feature,
                                                 const QRVUnicodeString& name, const double& millimetres,
                                                 QRVICkeParm_var& parm) {
  return CreateParm(feature, name, parm, [&](QRVICkeParmFactory& factory) {
    QRVICkeParm_var made = factory.CreateLength(name.c_str(), 0.0);
    // The argument is in millimetres and the parameter is valued in metres: 2.5 becomes 0.0025.
    // The range bounds below are passed as they are, without this factor.
    made->Valuate(millimetres * 0.001);
    const QRVIParmManipulator_var manipulator = factory.CreateManipulator(1.0);
    manipulator->SetRange(1e-05, true, 9999.0, true);
    made->SetManipulator(manipulator.Get());
    return made;
  });
}

HRESULT QRVSmParameterTools::CreateStringCkeParm(const QRVISpecObject_var& feature,
                                                 const QRVUnicodeString& name, const QRVUnicodeString& value,
                                                 QRVICkeParm_var& parm) {
  return CreateParm(feature, name, parm, [&](QRVICkeParmFactory& factory) {
    // A string takes its value at creation and needs neither a later valuation nor a manipulator.
    return factory.CreateString(name.c_str(), value.c_str());
  });
}

HRESULT QRVSmParameterTools::GetDoubleValue(const QRVISpecObject_var& parameter, double& value) {
  const QRVICkeParm_var knowledge(parameter.Get());
  // On failure the output argument keeps what the caller had in it; the other getters do the same.
  if (!knowledge) return E_FAIL;
  value = knowledge->Value();
  return S_OK;
}

HRESULT QRVSmParameterTools::GetIntegerValue(const QRVISpecObject_var& parameter, int& value) {
  const QRVICkeParm_var knowledge(parameter.Get());
  if (!knowledge) return E_FAIL;
  value = knowledge->ValueInteger();
  return S_OK;
}

HRESULT QRVSmParameterTools::GetStringValue(const QRVISpecObject_var& parameter, QRVUnicodeString& value) {
  const QRVICkeParm_var knowledge(parameter.Get());
  if (!knowledge) return E_FAIL;
  value = QRVUnicodeString();
  // The string is the displayed form of the parameter, so this works through Show and not through
  // a numeric value.
  value = knowledge->Show();
  return S_OK;
}

HRESULT QRVSmParameterTools::GetLengthValue(const QRVISpecObject_var& parameter, double& value) {
  // Uses the stored value and not Value, because the two differ in unit for a length: one set to 2
  // mm is valued as 0.002 and read back here as 2.
  const QRVIParmAsStored_var stored(parameter.Get());
  if (!stored) return E_FAIL;
  value = stored->ValueStored();
  return S_OK;
}

// A sheet parameter that is not a finite number is refused: no sheet can be built of it.
HRESULT QRVSmParameterTools::SetDoubleValue(const QRVISpecObject_var& parameter, const double& value) {
  // Checked before the parameter is looked at, so NaN or infinity gives E_INVALIDARG even when the
  // parameter is driven or missing.
  if (!std::isfinite(value)) return E_INVALIDARG;
  const QRVICkeParm_var knowledge = Valuable(parameter);
  if (!knowledge) return E_FAIL;
  knowledge->Valuate(value);
  return S_OK;
}

HRESULT QRVSmParameterTools::SetIntegerValue(const QRVISpecObject_var& parameter, const int& value) {
  const QRVICkeParm_var knowledge = Valuable(parameter);
  if (!knowledge) return E_FAIL;
  // Goes through the numeric valuation; a double holds every 32-bit integer exactly, so nothing is
  // rounded.
  knowledge->Valuate(static_cast<double>(value));
  return S_OK;
}

HRESULT QRVSmParameterTools::SetStringValue(const QRVISpecObject_var& parameter,
                                            const QRVUnicodeString& value) {
  const QRVICkeParm_var knowledge = Valuable(parameter);
  if (!knowledge) return E_FAIL;
  knowledge->Valuate(value.c_str());
  return S_OK;
}

HRESULT QRVSmParameterTools::SetLengthValueInMM(const QRVISpecObject_var& parameter,
                                                const double& millimetres) {
  // Testing the unscaled number is enough, since multiplying a finite value by 0.001 keeps it
  // finite.
  if (!std::isfinite(millimetres)) return E_INVALIDARG;
  const QRVICkeParm_var knowledge = Valuable(parameter);
  if (!knowledge) return E_FAIL;
  knowledge->Valuate(millimetres * 0.001);
  return S_OK;
}

HRESULT QRVSmParameterTools::GetDesignTableOnParam(const QRVISpecObject_var& parameter,
                                                   QRVIDesignTable_var& table) {
  table = nullptr;
  const QRVICkeParm_var knowledge(parameter.Get());
  if (!knowledge) return E_FAIL;
  // The driving relation may be of another kind, such as a formula. The conversion then gives null
  // and the answer is E_FAIL, although the setters still refuse the parameter.
  table = knowledge->GetDrivingRelation();
  return table ? S_OK : E_FAIL;
}

HRESULT QRVSmParameterTools::DeleteDesignTable(const QRVISpecObject_var& feature,
                                               QRVIDesignTable_var& table) {
  // Nothing to delete counts as success, so the result of GetDesignTableOnParam can be passed on
  // without a test.
  if (!table) return S_OK;
  // The table leaves the relation set while it still exists; after the removal below there would
  // be no object left to take out.
  if (QRVICkeRelation_var(table.Get())) QRVEditorContext::RemoveFromCurrentRelationSet(table.Get());
  // The owning feature removes its child when it can, and the life cycle of the table is used only
  // when the feature has no descendants interface. The caller's handle is not cleared, so it must
  // not be used as a live table afterwards.
  if (const QRVINewDescendants_var children(feature.Get()); children)
    children->RemoveChild(table.Get());
  else if (const LifeCycleObject_var life(table.Get()); life)
    life->remove();
  return S_OK;
}

void QRVSmParameterTools::GetOfficialZLPTableColumnTitles(QRVList<QRVUnicodeString>& titles) {
  // The list is replaced, not extended, so repeated calls give the same content.
  titles.RemoveAll();
  for (const char* title : OfficialTitles) titles.Append(QRVUnicodeString(title));
}
