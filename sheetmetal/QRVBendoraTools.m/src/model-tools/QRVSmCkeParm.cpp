/*
 * Finds, filters and creates the relations of one parameter, and can remove the parameter itself.
 * The relation queries start in GetRelationsOnParm, which lists the relations and picks the active
 * one; FilteredRelations then drops the entries that a test of QRVSmCkeRelation turns down, and
 * the queries built on it differ only in that test. They share _parameter, which Remove sets to
 * null, so that later queries fail with an empty list.
 */
#include "QRVSmCkeParm.h"

#include "QRVICkeRelation.h"

void QRVSmCkeParm::GetRelativeName(QRVUnicodeString& name) const {
  // Cleared first, so that a missing parameter or publisher gives an empty name; the formula code
  // tests for that before it replaces text.
  name = QRVUnicodeString();
  const QRVIParmPublisher_var publisher(GetPart().Get());
  if (_parameter && publisher) name = publisher->GetRelativeName(_parameter.Get());
}

HRESULT QRVSmCkeParm::GetRelationsOnParm(QRVListValQRVICkeRelation_var& relations,
                                         QRVICkeRelation_var& active) const {
  relations.RemoveAll();
  active = nullptr;
  if (!_parameter) return E_FAIL;
  for (const QRVBaseUnknown_var& entry : _parameter->ListRelations(2)) {
    const QRVICkeRelation_var relation(entry.Get());
    // Entries that do not support QRVICkeRelation are left out, so the list holds no null
    // relation.
    if (!relation) continue;
    relations.Append(relation);
    // With several activated relations the last one listed wins; with none, active stays null.
    if (relation->IsActivated()) active = relation;
  }
  return S_OK;
}

// The test sees each entry through a temporary QRVSmCkeRelation. active is chosen before the
// filtering, so it can be a relation that is no longer in relations.
template <class Keep>
HRESULT QRVSmCkeParm::FilteredRelations(QRVListValQRVICkeRelation_var& relations, QRVICkeRelation_var& active,
                                        Keep keep) const {
  const HRESULT code = GetRelationsOnParm(relations, active);
  // Runs backwards because a removal moves the later entries down: going forwards, removing
  // position 2 of 3 would bring the third entry to 2 and skip its test.
  for (int position = relations.Size(); position >= 1; --position)
    if (!keep(QRVSmCkeRelation(GetPart(), relations[position]))) relations.RemovePosition(position);
  return code;
}

HRESULT QRVSmCkeParm::GetRelationsWithFormulaBody(const QRVUnicodeString& body,
                                                  QRVListValQRVICkeRelation_var& relations,
                                                  QRVICkeRelation_var& active) const {
  return FilteredRelations(relations, active,
                           [&](const QRVSmCkeRelation& relation) { return relation.IsRelationBody(body); });
}

HRESULT QRVSmCkeParm::GetRelationsWithParm(const QRVICkeParm_var& input,
                                           QRVListValQRVICkeRelation_var& relations,
                                           QRVICkeRelation_var& active) const {
  return FilteredRelations(
      relations, active, [&](const QRVSmCkeRelation& relation) { return relation.IsRelationINParm(input); });
}

HRESULT QRVSmCkeParm::GetRelationsLinkToParm(const QRVICkeParm_var& input,
                                             QRVListValQRVICkeRelation_var& relations,
                                             QRVICkeRelation_var& active) const {
  return FilteredRelations(relations, active, [&](const QRVSmCkeRelation& relation) {
    return relation.IsRelationLinkToParm(input);
  });
}

HRESULT QRVSmCkeParm::GetGenericSameRelations(const QRVUnicodeString& genericBody,
                                              const QRVListValQRVICkeParm_var& inputs,
                                              QRVListValQRVICkeRelation_var& relations,
                                              QRVICkeRelation_var& active) const {
  return FilteredRelations(relations, active, [&](const QRVSmCkeRelation& relation) {
    return relation.IsSameRelation(genericBody, inputs);
  });
}

// The query's code can be ignored here, as a failure leaves the list empty and so answers 0.
unsigned char QRVSmCkeParm::IsLinkToParm(const QRVICkeParm_var& input) const {
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  GetRelationsLinkToParm(input, relations, active);
  return relations.Size() > 0;
}

unsigned char QRVSmCkeParm::IsRangeDefined() const {
  if (!_parameter) return 1;
  const QRVIParmManipulator_var manipulator = _parameter->GetManipulator();
  if (!manipulator) return 0;
  double low = 0, high = 0;
  // One bounded end is enough: kinds 0 and 1 give a defined range, 0 and 0 do not.
  int lowKind = 0, highKind = 0;
  manipulator->GetRange(low, lowKind, high, highKind);
  return lowKind != 0 || highKind != 0;
}

QRVICkeRelation_var QRVSmCkeParm::CreateFormula(const QRVUnicodeString& name, const QRVUnicodeString& comment,
                                                const QRVUnicodeString& body,
                                                const QRVListValQRVBaseUnknown_var& inputs,
                                                const QRVISpecObject_var& destination,
                                                const unsigned char& creationFlag) {
  // Starts without a relation; CreateFormula fills it in only on success.
  QRVSmCkeRelation relation(GetPart(), nullptr);
  if (FAILED(relation.CreateFormula(_parameter, name, comment, body, inputs, destination, creationFlag)))
    return nullptr;
  return relation.GetCkeRelation();
}

void QRVSmCkeParm::Remove() {
  QRVISpecObject_var object(_parameter.Get());
  RemoveSpecObject(object);
  _parameter = nullptr;
}
