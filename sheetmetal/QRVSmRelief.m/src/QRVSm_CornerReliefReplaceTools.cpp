/*
 * Fills a replace table from a fixed set of rules and turns interface names into interface
 * identifiers. The constructor initialises the table, then adds the rules one by one and keeps the
 * outcome in the status, which a caller has to check before reading the table. Interfaces are
 * stored with a rule as plain names; AppendInterface resolves such a name to its identifier when a
 * list of identifiers is wanted.
 */
#include "QRVSm_CornerReliefReplaceTools.h"

#include <array>
#include <string_view>
#include <utility>

#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVISpecObject.h"
#include "QRVPoint.h"
#include "QRVSelections.h"

namespace {

struct Rule {
  const char* type;
  const char* attribute;
  int allowed;
  int specific;
  std::initializer_list<const char*> interfaces;
};

constexpr char specificMethod[] = "Redefinition";
constexpr char noMethod[] = "None";

using Interface = std::pair<std::string_view, const QRVInterfaceId& (*)()>;
const std::array<Interface, 10> interfaces{{
    {"QRVISpecObject", &QRVISpecObject::ClassId},
    {"QRVICkeParm", &QRVICkeParm::ClassId},
    {"QRVIMfBRep", &QRVIMfBRep::ClassId},
    {"QRVISketch", &QRVISketch::ClassId},
    {"QRVIJWDPointOnPlane", &QRVIJWDPointOnPlane::ClassId},
    {"QRVIMfZeroDimResult", &QRVIMfZeroDimResult::ClassId},
    {"QRVIMfMonoDimResult", &QRVIMfMonoDimResult::ClassId},
    {"QRVCurve", &QRVCurve::ClassId},
    {"QRVWire", &QRVWire::ClassId},
    {"QRVPoint", &QRVPoint::ClassId},
}};

}  // namespace

QRVSm_CornerReliefReplaceTools::QRVSm_CornerReliefReplaceTools() {
  const Rule rules[] = {
      {"QRVSm_CornerRelief", "Supports", 1, 1, {"QRVISpecObject"}},
      {"QRVSm_CornerRelief", "ReliefProfile", 1, 0, {"QRVISpecObject"}},
      {"QRVSm_CornerRelief", "Thickness", 1, 0, {"QRVICkeParm"}},
      {"QRVSm_ReliefProfile_User", "Sketch", 1, 1, {"QRVISketch", "QRVIMfMonoDimResult", "QRVWire"}},
      {"QRVSm_ReliefProfile_Predefined",
       "PositionsSpecs",
       1,
       1,
       {"QRVIMfZeroDimResult", "QRVPoint", "QRVVertex"}},
  };
  _status = _table.Initialize();
  // The test at the head of the loop sees a failed Initialize as well as a failed AddAttribute, so
  // the first failure ends the filling and stays in the status.
  for (const Rule& rule : rules) {
    if (FAILED(_status)) return;
    QRVListValQRVUnicodeString names;
    for (const char* name : rule.interfaces) names.Append(name);
    _status = _table.AddAttribute(rule.type, rule.attribute, rule.allowed, rule.specific, names,
                                  rule.specific ? specificMethod : noMethod, 0, noMethod);
  }
}

QRVUnicodeString QRVSm_CornerReliefReplaceTools::TypeOf(const QRVBaseUnknown* feature) {
  return feature ? QRVUnicodeString(feature->IsA()) : QRVUnicodeString();
}

HRESULT QRVSm_CornerReliefReplaceTools::AppendInterface(const QRVUnicodeString& name, QRVRawCollPV* list) {
  if (!list) return E_FAIL;
  for (const auto& [interfaceName, id] : interfaces)
    if (name == interfaceName.data()) {
      // The list gets the address of the identifier that ClassId refers to, not a copy; the const
      // is cast away because the list holds untyped pointers.
      list->Append(const_cast<QRVInterfaceId*>(&id()));
      return S_OK;
    }
  return E_FAIL;
}
