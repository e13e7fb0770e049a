/*
 * Wraps one relation: creates, evaluates, modifies, compares and removes it. Comparison rests on
 * the generic body, in which input names give way to their positions, so that two formulas match
 * when they have the same structure, whatever their parameters are called. The tests for known
 * kinds of formula compare that generic body with a fixed one, while IsSameRelation also demands
 * the same inputs in the same order. All methods work on _relation, which CreateFormula sets and
 * Remove clears; without it the body reads as empty and there are no inputs.
 */
#include "QRVSmCkeRelation.h"

#include <string>

#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVSmCkeParm.h"

namespace {
// Who may edit a relation that the library made.
constexpr int LibraryAccess = 2;

QRVUnicodeString RelativeName(const QRVISpecObject_var& root, const QRVICkeParm_var& parameter) {
  QRVUnicodeString name;
  QRVSmCkeParm(root, parameter).GetRelativeName(name);
  return name;
}

QRVBaseUnknown_var PublisherOf(const QRVISpecObject_var& root) {
  const QRVIPrtPart_var part(root.Get());
  return part ? QRVBaseUnknown_var(part->GetParameterPublisher().Get()) : nullptr;
}

QRVListValQRVICkeParm_var InputsOf(const QRVSmCkeRelation& relation) {
  QRVListValQRVICkeParm_var inputs;
  relation.GetInParameters(inputs);
  return inputs;
}

// Order counts: inputs (A, B) and (B, A) differ, since the generic body numbers them by position.
bool SameInputs(const QRVListValQRVICkeParm_var& a, const QRVListValQRVICkeParm_var& b) {
  if (a.Size() != b.Size()) return false;
  for (int position = 1; position <= a.Size(); ++position)
    if (!(a[position] == b[position])) return false;
  return true;
}
}  // namespace

HRESULT QRVSmCkeRelation::CreateFormula(const QRVICkeParm_var& output, const QRVUnicodeString& name,
                                        const QRVUnicodeString& comment, const QRVUnicodeString& body,
                                        const QRVListValQRVBaseUnknown_var& inputs,
                                        const QRVISpecObject_var& destination,
                                        const unsigned char& creationFlag) {
  const QRVICkeRelationFactory_var factory(GetContainer().Get());
  if (!factory) return E_FAIL;
  // Read before the factory call, because afterwards the output may already name the new formula
  // as its driving relation.
  const QRVICkeRelation_var previous = output ? output->GetDrivingRelation() : nullptr;
  const QRVICkeRelation_var relation =
      factory->CreateFormula(name.c_str(), comment.c_str(), "", output.Get(), inputs, body.c_str(),
                             PublisherOf(GetPart()).Get(), false);
  if (!QRVICkeRelationExp_var(relation.Get()) || !output) return E_FAIL;
  // The comparison matters when the factory hands back the relation that already drove the output:
  // it must not be switched off.
  if (previous && !(previous == relation)) previous->Deactivate();

  relation->SetUserAccess(LibraryAccess);
  relation->Activate();
  relation->IsActivated();
  relation->SetHidden(creationFlag ? 1 : 0);

  if (const QRVINewDescendants_var children(destination.Get()); children) children->AddChild(relation.Get());
  // Stored last, so a failed creation leaves the relation held before in place.
  _relation = relation;
  return S_OK;
}

// Runs the formula on other inputs than its own. Errors raised inside are caught by QRVProtect and
// flushed, so the caller sees only E_FAIL and a null result.
HRESULT QRVSmCkeRelation::EvaluateFormula(const QRVListValQRVBaseUnknown_var& inputs,
                                          QRVICkeParm_var& result) {
  result = nullptr;
  const HRESULT code = QRVProtect(
      [&] {
        const QRVICkeRelationExp_var expression(_relation.Get());
        const QRVICkeEvaluator_var evaluator(_relation.Get());
        if (!expression || !evaluator) return E_FAIL;
        // List positions start at 1 but evaluator inputs at 0: three entries go to 0, 1 and 2. An
        // entry that is no parameter is passed as null.
        for (int position = 1; position <= inputs.Size(); ++position)
          evaluator->SetInput(position - 1, QRVICkeParm_var(inputs[position].Get()).Get());
        evaluator->Evaluate();
        result = evaluator->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  if (SUCCEEDED(code)) return code;
  // A failed evaluation only means that there is no result.
  if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
  result = nullptr;
  return E_FAIL;
}

void QRVSmCkeRelation::GetFormulaBody(QRVUnicodeString& body) const {
  const QRVICkeRelationExp_var expression(_relation.Get());
  body = expression ? expression->GetFormulaBody() : QRVUnicodeString();
}

void QRVSmCkeRelation::GetFormulaBodyWithParm(const QRVICkeParm_var& first, const QRVICkeParm_var& second,
                                              QRVUnicodeString& body) const {
  GetFormulaBody(body);
  const QRVUnicodeString from = RelativeName(GetPart(), first);
  // An empty name would give ReplaceAll nothing to search for, so the body then stays as it is.
  if (!from.IsEmpty()) body.ReplaceAll(from, RelativeName(GetPart(), second));
}

// Brings the body to a form free of parameter names. With inputs named Width and Depth,
// "Width+2*Depth" becomes "a1+2*a2".
void QRVSmCkeRelation::GetGenericFormulaBody(QRVUnicodeString& body) const {
  GetFormulaBody(body);
  const QRVListValQRVICkeParm_var inputs = InputsOf(*this);
  for (int position = 1; position <= inputs.Size(); ++position) {
    const QRVUnicodeString name = RelativeName(GetPart(), inputs[position]);
    if (!name.IsEmpty()) body.ReplaceAll(name, "a" + std::to_string(position));
  }
  // Bodies written with placeholders reach the same form: "#_1+#_2" becomes "a1+a2". This runs
  // after the names are replaced, as they may contain these characters themselves.
  body.ReplaceAll("#", "a");
  body.ReplaceAll("_", "");
}

HRESULT QRVSmCkeRelation::GetInParameters(QRVListValQRVICkeParm_var& inputs) const {
  inputs.RemoveAll();
  if (!_relation) return E_FAIL;
  for (const QRVBaseUnknown_var& input : _relation->GetInputs()) inputs.Append(QRVICkeParm_var(input.Get()));
  return S_OK;
}

unsigned char QRVSmCkeRelation::IsDINRelation() const { return IsGenericRelationBody(GetDINFormulaBody()); }

unsigned char QRVSmCkeRelation::IsLinkRelation() const { return IsGenericRelationBody(GetLinkFormulaBody()); }

unsigned char QRVSmCkeRelation::IsRelationBody(const QRVUnicodeString& body) const {
  QRVUnicodeString own;
  GetFormulaBody(own);
  return own == body;
}

// genericBody is compared as given, so it must already be in generic form: "a1" can match, "#1"
// cannot.
unsigned char QRVSmCkeRelation::IsGenericRelationBody(const QRVUnicodeString& genericBody) const {
  QRVUnicodeString own;
  GetGenericFormulaBody(own);
  return own == genericBody;
}

unsigned char QRVSmCkeRelation::IsRelationINParm(const QRVICkeParm_var& parameter) const {
  for (const QRVICkeParm_var& input : InputsOf(*this))
    if (input == parameter) return 1;
  return 0;
}

// A link has the given parameter as its sole input; the size test also guards the access to
// inputs[1].
unsigned char QRVSmCkeRelation::IsRelationLinkToParm(const QRVICkeParm_var& parameter) const {
  const QRVListValQRVICkeParm_var inputs = InputsOf(*this);
  return inputs.Size() == 1 && inputs[1] == parameter && IsLinkRelation();
}

unsigned char QRVSmCkeRelation::IsSameRelation(const QRVUnicodeString& genericBody,
                                               const QRVListValQRVICkeParm_var& inputs) const {
  return SameInputs(InputsOf(*this), inputs) && IsGenericRelationBody(genericBody);
}

// Two relations without inputs are equal when their generic bodies are, even if both are empty.
unsigned char QRVSmCkeRelation::IsEqual(const QRVSmCkeRelation& other) const {
  QRVUnicodeString body;
  other.GetGenericFormulaBody(body);
  return IsSameRelation(body, InputsOf(other));
}

unsigned char QRVSmCkeRelation::IsEqualToCkeRelation(const QRVICkeRelation_var& relation) const {
  return IsEqual(QRVSmCkeRelation(GetPart(), relation));
}

// Holds for a relation that is not a design table; with no relation the answer is 0.
unsigned char QRVSmCkeRelation::IsInternalRelation() const {
  return _relation && !QRVIDesignTable_var(_relation.Get());
}

HRESULT QRVSmCkeRelation::ModifyFormula(const QRVUnicodeString& body,
                                        const QRVListValQRVBaseUnknown_var& inputs) {
  const QRVICkeRelationExp_var expression(_relation.Get());
  if (!expression) return E_FAIL;
  if (expression->Modify(inputs, body.c_str())) return S_OK;
  // Takes the error that the refused change may have left pending, so that it does not surface in
  // a later call.
  QRVError::TakePendingError();
  return E_FAIL;
}

void QRVSmCkeRelation::Remove() {
  if (!_relation) return;
  // Deactivated while the relation still exists, before RemoveSpecObject takes it out of the
  // model.
  if (_relation->IsActivated()) _relation->Deactivate();
  QRVISpecObject_var object(_relation.Get());
  RemoveSpecObject(object);
  _relation = nullptr;
}
