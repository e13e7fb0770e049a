/*
 * Re-links a feature's thickness, radius and KFactor attributes to the sheet-metal parameters of
 * its part. The Update methods get an attribute key, find the part's parameters through
 * PartParameter and hand both to UpdateAttributeOnSMParameters, which goes through the attribute's
 * entries. UpdateEntry replaces an entry that is empty or is itself a sheet-metal parameter; a
 * parameter of the feature's own stays, and Repoint exchanges the inputs of the relations that
 * drive it. The key methods here give no key, and without one no attribute is changed.
 */
#include "QRVSmManageAttributesAdaptor.h"

#include <algorithm>

#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageDesignTable.h"
#include "QRVSmSMParameters.h"

// What one attribute is re-linked to.
struct QRVSmManageAttributesAdaptor::Update {
  QRVISpecObject_var sheetMetalParm;
  int type = None;
  // Paired by position with otherTypes: otherParms[1] replaces inputs of the type otherTypes[1].
  QRVListValQRVISpecObject_var otherParms;
  QRVRawCollint otherTypes;
  QRVListValQRVISpecObject_var relations;
};

namespace {

using Reader = HRESULT (QRVSmSMParameters::*)(QRVISpecObject_var&) const;

HRESULT ReadSMP(const QRVISpecObject_var& feature, Reader read, QRVISpecObject_var& parameter) {
  parameter = nullptr;
  // read must not be null, which is what ReaderOf gives for a type outside its three; calling
  // through a null member pointer is undefined.
  return (QRVSmSMParameters(feature).*read)(parameter);
}

Reader ReaderOf(int type) {
  switch (type) {
    case QRVSmManageAttributesAdaptor::Thickness:
      return &QRVSmSMParameters::GetThicknessParm;
    case QRVSmManageAttributesAdaptor::KFactor:
      return &QRVSmSMParameters::GetKFactorParm;
    case QRVSmManageAttributesAdaptor::DefaultRadius:
      return &QRVSmSMParameters::GetDefaultRadiusParm;
    default:
      return nullptr;
  }
}

QRVISpecObject_var SheetMetalParametersFather(const QRVISpecObject_var& feature) {
  return feature ? QRVSmSMParameters(feature).GetSheetMetalParameterFather() : nullptr;
}

// The relations whose output the parameter is, each once, in the order the parameter lists them.
QRVListValQRVBaseUnknown_var RelationsOf(const QRVISpecObject_var& value) {
  QRVListValQRVBaseUnknown_var unique;
  const QRVICkeParm_var parameter(value.Get());
  if (!parameter) return unique;
  // Duplicates must go, because UpdateEntry compares the size of this list with a count of tables.
  for (const QRVBaseUnknown_var& relation : parameter->ListRelations(2))
    if (relation && !unique.Locate(relation)) unique.Append(relation);
  return unique;
}

// Whether the relation drives a parameter of the kind and name of the given one.
bool DrivesLike(const QRVICkeRelation_var& relation, const QRVICkeParm_var& like) {
  if (!relation || !like) return false;
  // Kind and name are compared, not identity, so a relation that drives a like-named parameter
  // elsewhere also counts.
  return std::ranges::any_of(relation->GetOutputs(), [&](const QRVBaseUnknown_var& output) {
    const QRVICkeParm_var parameter(output.Get());
    return parameter && parameter->GetKind() == like->GetKind() && parameter->GetName() == like->GetName();
  });
}

// Keeps the relation's access mode and activity as they were around the changes of its inputs.
class RelationEdit {
 public:
  // relation must not be null; Repoint tests it first. The state is read here, before any change,
  // so that the destructor can put it back.
  explicit RelationEdit(const QRVICkeRelation_var& relation)
      : _relation(relation), _wasActive(relation->IsActivated()), _mode(relation->GetUserAccess()) {}
  ~RelationEdit() {
    // Undone only if it was raised: a mode of 0 goes to 2 and back to 0. A relation that was
    // inactive at the start is not activated.
    if (_raised) _relation->SetUserAccess(_mode);
    if (_wasActive && !_relation->IsActivated()) _relation->Activate();
  }
  RelationEdit(const RelationEdit&) = delete;
  RelationEdit& operator=(const RelationEdit&) = delete;

  // Relations of the library's own have the mode 2; a lower one is raised while the inputs change.
  void RaiseAccess() {
    if (_relation->GetUserAccess() >= 2) return;
    _relation->SetUserAccess(2);
    _raised = true;
  }
  void Replace(int position, const QRVBaseUnknown_var& current, const QRVISpecObject_var& replacement) {
    if (!replacement || QRVBaseUnknown_var(replacement.Get()) == current) return;
    // The relation stays inactive until the edit ends, so several replacements lead to a single
    // activation.
    _relation->Deactivate();
    if (const QRVICkeRelationExp_var body(_relation.Get()); body)
      body->ReplaceInput(position, QRVICkeParm_var(replacement.Get()).Get());
  }

 private:
  QRVICkeRelation_var _relation;
  bool _wasActive;
  int _mode;
  bool _raised = false;
};

}  // namespace

// The null key comes with a failure, which UpdateThicknessAttribute returns unchanged; the radius
// and KFactor pairs act alike.
HRESULT QRVSmManageAttributesAdaptor::GetThicknessAttrKey(QRVISpecAttrKey_var& key) {
  key = nullptr;
  return E_FAIL;
}

HRESULT QRVSmManageAttributesAdaptor::GetRadiusAttrKey(QRVISpecAttrKey_var& key) {
  key = nullptr;
  return E_FAIL;
}

HRESULT QRVSmManageAttributesAdaptor::GetKFactorAttrKey(QRVISpecAttrKey_var& key) {
  key = nullptr;
  return E_FAIL;
}

HRESULT QRVSmManageAttributesAdaptor::GetAggregateRelation(QRVListValQRVISpecObject_var& relations) {
  relations.RemoveAll();
  const QRVIDescendants_var children(GetImpl());
  if (!children) return E_FAIL;
  relations = children->GetDirectChildren(QRVICkeRelation::ClassName());
  return S_OK;
}

int QRVSmManageAttributesAdaptor::GetParamType(const QRVISpecObject_var& parameter) {
  const QRVISpecObject_var father = SheetMetalParametersFather(parameter);
  if (!father) return None;
  // The type is found by identity: the parameter must be the very object that its father gives for
  // one of the three readers. Another child of that father gives None.
  for (const int type : {Thickness, KFactor, DefaultRadius}) {
    QRVISpecObject_var own;
    ReadSMP(father, ReaderOf(type), own);
    if (own && own == parameter) return type;
  }
  return None;
}

QRVISpecObject_var QRVSmManageAttributesAdaptor::PartParameter(int type) {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : nullptr;
  QRVISpecObject_var parameter;
  // Without a part the feature itself is asked. A null result is accepted by the update, which
  // then leaves the matching entries and inputs as they are.
  ReadSMP(part ? part : QRVISpecObject_var(GetImpl()), ReaderOf(type), parameter);
  return parameter;
}

HRESULT QRVSmManageAttributesAdaptor::UpdateThicknessAttribute() {
  QRVISpecAttrKey_var key;
  if (const HRESULT found = GetThicknessAttrKey(key); FAILED(found)) return found;
  // No relations are given, so a thickness that nothing drives stays as it is. The key is not
  // tested here: a null one ends in E_FAIL.
  return UpdateAttributeOnSMParameters(key, PartParameter(Thickness), Thickness, {});
}

HRESULT QRVSmManageAttributesAdaptor::UpdateDefaultRadiusAttribute() {
  QRVISpecAttrKey_var key;
  // A feature without that attribute has nothing to link.
  if (const HRESULT found = GetRadiusAttrKey(key); FAILED(found) || !key) return found;
  return UpdateDefaultRadiusAttributeOnKey(key);
}

HRESULT QRVSmManageAttributesAdaptor::UpdateDefaultRadiusAttributeOnKey(const QRVISpecAttrKey_var& key) {
  QRVListValQRVISpecObject_var relations;
  GetAggregateRelation(relations);
  QRVListValQRVISpecObject_var others;
  // A relation that drives the radius may take the thickness as input, so that input has to be
  // re-pointed as well.
  others.Append(PartParameter(Thickness));
  return UpdateAttributeOnSMParameters(key, PartParameter(DefaultRadius), DefaultRadius, others, {Thickness},
                                       relations);
}

HRESULT QRVSmManageAttributesAdaptor::UpdatekFactorAttribute() {
  QRVISpecAttrKey_var key;
  // A feature without that attribute has nothing to link.
  if (const HRESULT found = GetKFactorAttrKey(key); FAILED(found) || !key) return found;
  return UpdatekFactorAttributeOnKey(key);
}

HRESULT QRVSmManageAttributesAdaptor::UpdatekFactorAttributeOnKey(const QRVISpecAttrKey_var& key) {
  QRVListValQRVISpecObject_var relations;
  GetAggregateRelation(relations);
  QRVListValQRVISpecObject_var others;
  others.Append(PartParameter(Thickness));
  others.Append(PartParameter(DefaultRadius));
  return UpdateAttributeOnSMParameters(key, PartParameter(KFactor), KFactor, others,
                                       {Thickness, DefaultRadius}, relations);
}

HRESULT QRVSmManageAttributesAdaptor::UpdateDesignTableAttribute() {
  const QRVISmManageDesignTable_var table(GetImpl());
  return table ? table->CreateBendTableAttr() : E_FAIL;
}

HRESULT QRVSmManageAttributesAdaptor::UpdateAttributeOnSMParameters(
    const QRVISpecAttrKey_var& key, const QRVISpecObject_var& sheetMetalParm, int type,
    const QRVListValQRVISpecObject_var& relations) {
  return UpdateAttributeOnSMParameters(key, sheetMetalParm, type, {}, {}, relations);
}

HRESULT QRVSmManageAttributesAdaptor::UpdateAttributeOnSMParameters(
    const QRVISpecAttrKey_var& key, const QRVISpecObject_var& sheetMetalParm, int type,
    const QRVListValQRVISpecObject_var& otherParms, const QRVRawCollint& otherTypes,
    const QRVListValQRVISpecObject_var& relations) {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!key || !access) return E_FAIL;
  const Update update{sheetMetalParm, type, otherParms, otherTypes, relations};
  // Index 0 addresses an attribute that is no list; a list of 3 entries is treated as 1, 2 and 3.
  // The first failure stops the loop and leaves the earlier entries updated.
  if (key->GetType() != tk_list) return UpdateEntry(key, 0, update);
  for (int i = 1, n = access->GetListSize(key.Get()); i <= n; ++i)
    if (const HRESULT done = UpdateEntry(key, i, update); FAILED(done)) return done;
  return S_OK;
}

HRESULT QRVSmManageAttributesAdaptor::UpdateEntry(const QRVISpecAttrKey_var& key, int index,
                                                  const Update& update) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecObject_var value = access->GetSpecObject(key.Get(), index);
  // An empty entry, or one that holds a sheet-metal parameter of whichever part, takes the part's own.
  if (!value || IsSMParameterChild(value)) {
    if (update.sheetMetalParm) access->SetSpecObject(key.Get(), update.sheetMetalParm.Get(), index);
    return S_OK;
  }

  // The feature's own parameter: the relations that drive it are re-pointed. The part's thickness
  // table drives it too, when it does, but is no relation of the feature's.
  const QRVListValQRVBaseUnknown_var drivers = RelationsOf(value);
  int partTables = 0;
  for (const QRVBaseUnknown_var& driver : drivers) {
    if (QRVIDesignTable_var(driver.Get())) {
      // Design tables are not re-pointed. Only those under sheet-metal parameters are counted, so
      // a table from elsewhere still stands as a driver of the feature's own.
      if (IsSMParameterChild(QRVISpecObject_var(driver.Get()))) ++partTables;
      continue;
    }
    Repoint(QRVICkeRelation_var(driver.Get()), update);
  }
  // With a part table and a formula as drivers the count is 1 < 2 and the work is done. With the
  // part table alone (1 < 1) or no driver (0 < 0) the relations given are tried.
  if (partTables < drivers.Size()) return S_OK;

  // Nothing of its own drives it: the relations given stand for those that drove it in its old part.
  const QRVICkeParm_var like(value.Get());
  for (const QRVISpecObject_var& candidate : update.relations) {
    const QRVICkeRelation_var relation(candidate.Get());
    if (DrivesLike(relation, like)) Repoint(relation, update);
  }
  return S_OK;
}

void QRVSmManageAttributesAdaptor::Repoint(const QRVICkeRelation_var& relation, const Update& update) {
  if (!relation) return;
  // Lives until the end of the function, so mode and activity come back after the last input has
  // been handled.
  RelationEdit edit(relation);
  const QRVListValQRVBaseUnknown_var inputs = relation->GetInputs();
  // The shorter list sets the limit, so neither list is read past its end.
  const int others = std::min(update.otherParms.Size(), update.otherTypes.Size());
  for (int position = 1; position <= inputs.Size(); ++position) {
    const QRVBaseUnknown_var& input = inputs[position];
    const int type = GetParamType(QRVISpecObject_var(input.Get()));
    // An input that is no sheet-metal parameter has the type None and must not match, even if
    // update.type were None.
    if (type != None && type == update.type) {
      edit.RaiseAccess();
      edit.Replace(position, input, update.sheetMetalParm);
      continue;
    }
    for (int i = 1; i <= others; ++i) {
      // In a KFactor update with the other types Thickness and DefaultRadius, a relation with the
      // inputs (old radius, old thickness) has position 1 replaced by otherParms[2] and position 2
      // by otherParms[1].
      if (update.otherTypes[i] != type) continue;
      edit.RaiseAccess();
      edit.Replace(position, input, update.otherParms[i]);
    }
  }
}

HRESULT QRVSmManageAttributesAdaptor::GetSMPThickness(const QRVISpecObject_var& feature,
                                                      QRVISpecObject_var& parameter) {
  return ReadSMP(feature, &QRVSmSMParameters::GetThicknessParm, parameter);
}

HRESULT QRVSmManageAttributesAdaptor::GetSMPKFactor(const QRVISpecObject_var& feature,
                                                    QRVISpecObject_var& parameter) {
  return ReadSMP(feature, &QRVSmSMParameters::GetKFactorParm, parameter);
}

HRESULT QRVSmManageAttributesAdaptor::GetSMPDefaultRadius(const QRVISpecObject_var& feature,
                                                          QRVISpecObject_var& parameter) {
  return ReadSMP(feature, &QRVSmSMParameters::GetDefaultRadiusParm, parameter);
}

int QRVSmManageAttributesAdaptor::GetValue(const QRVICkeParm_var& parameter) {
  // A null parameter gives 0, which the caller cannot tell from a parameter whose value is 0.
  return parameter ? parameter->ValueInteger() : 0;
}

unsigned char QRVSmManageAttributesAdaptor::IsRelationOnParameter(const QRVISpecObject_var& relation,
                                                                  const QRVISpecObject_var& parameter) {
  const QRVICkeRelation_var on(relation.Get());
  const QRVICkeParm_var given(parameter.Get());
  if (!on || !given) return 0;
  const QRVISpecObject_var owner = parameter->GetFather();
  // A member matches by name and father rather than by identity. The father is asked last, when
  // the member is known to be a parameter and not null.
  auto same = [&](const QRVBaseUnknown_var& member) {
    const QRVICkeParm_var other(member.Get());
    return other && other->GetName() == given->GetName() &&
           QRVISpecObject_var(member.Get())->GetFather() == owner;
  };
  return std::ranges::any_of(on->GetInputs(), same) || std::ranges::any_of(on->GetOutputs(), same);
}

unsigned char QRVSmManageAttributesAdaptor::IsSMParameterChild(const QRVISpecObject_var& feature) {
  // Holds for whatever has such a father, not only the three parameters: UpdateEntry asks it about
  // design tables as well.
  return SheetMetalParametersFather(feature) != nullptr;
}
