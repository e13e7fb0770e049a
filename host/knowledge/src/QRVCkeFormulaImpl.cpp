// Formulas: a body in a1, a2, ... over the inputs, kept as it was given and read back with the inputs'
// relative names.
#include "QRVCkeParmImpl.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"

// The parsed body serves two uses. As a relation, Compute reads the connected inputs and drives
// the first output; as an evaluator, Evaluate reads only the inputs given to SetInput and writes
// to a result of its own, leaving the connected parameters alone. Both get their number from
// ValueOn.
class QRVCkeFormulaImpl : public QRVCkeRelationImpl,
                          public virtual QRVICkeRelationExp,
                          public virtual QRVICkeEvaluator {
  QRV_CLASS(QRVCkeFormulaImpl, QRVCkeRelationImpl)
 public:
  using QRVCkeRelationImpl::QRVCkeRelationImpl;

  // Parses the body and takes the parameters; nothing changes when it fails.
  bool Define(const std::vector<QRVCkeParmImpl*>& inputs, QRVCkeParmImpl* output, const char* body) {
    std::string reason;
    auto formula = QRVFormula::Parse(body ? body : "", reason);
    if (!formula) {
      QRVCkeRaise("QRVSystemError_ERR_4010", {QRVUnicodeString(body ? body : ""), QRVUnicodeString(reason)});
      return false;
    }
    // Only an active formula drives its output, so an inactive one is not checked here. The
    // formula itself is left out of the search because its present connections are about to be
    // replaced.
    if (IsActivated() && WouldCycle(inputs, {output}, this)) {
      QRVCkeRaise("QRVSystemError_ERR_4011", {GetDisplayName()});
      return false;
    }
    // Changes start only here, after both checks, which is what lets a failed call keep the old
    // definition. ReplaceInput passes the characters of _body itself, which string assignment
    // allows.
    _body = body;
    _formula = std::move(formula);
    Connect(inputs, {output});
    return true;
  }

  void Redefine(const QRVCkeRelationImpl& original, const std::vector<QRVCkeParmImpl*>& inputs,
                const std::vector<QRVCkeParmImpl*>& outputs) override {
    // Only the body is taken from the original, and Define parses it again on the parameters
    // given. A relation of another class, or an empty list of outputs, leaves this formula as it
    // is.
    const auto* formula = dynamic_cast<const QRVCkeFormulaImpl*>(&original);
    if (formula && !outputs.empty()) Define(inputs, outputs.front(), formula->_body.c_str());
  }

  void Compute() override {
    if (Outputs().empty()) return;
    // When there is no value the output is not touched and keeps its last one.
    if (const auto value = ValueOn(Inputs())) Outputs().front()->Valuate(*value);
  }

  // QRVICkeRelationExp
  QRVUnicodeString GetFormulaBody() override {
    std::string read = _body;
    const auto& references = _formula->References();
    // Replaced from the last reference to the first, because the positions refer to _body. In
    // "a1+a2", a2 begins at 3; putting "Width" for a1 first would move it to 6, while replacing a2
    // first leaves a1 at 0.
    for (auto it = references.rbegin(); it != references.rend(); ++it) {
      // References count from 1. One beyond the inputs, or to a null input, stays in the text as
      // it was written.
      if (it->input > static_cast<int>(Inputs().size()) || !Inputs()[it->input - 1]) continue;
      read.replace(it->begin, it->length, QRVCkeRelativeName(Inputs()[it->input - 1].Get()).Std());
    }
    return QRVUnicodeString(read);
  }
  QRVUnicodeString GetGenericFormulaBody() override { return QRVUnicodeString(_body); }
  bool Modify(const QRVListValQRVBaseUnknown_var& inputs, const char* body) override {
    // Define raises the error itself, so a failure only has to be passed on. The output stays the
    // same; only inputs and body change.
    if (!Define(ParametersOf(inputs), Outputs().empty() ? nullptr : Outputs().front().Get(), body))
      return false;
    Refresh();
    return true;
  }
  bool ReplaceInput(int position, QRVICkeParm* input) override {
    if (position < 1 || position > static_cast<int>(Inputs().size())) return false;
    std::vector<QRVCkeParmImpl*> inputs;
    for (const auto& present : Inputs()) inputs.push_back(present.Get());
    // Positions count from 1 here. The other inputs are kept, and the changed list goes through
    // Define so that the cycle check applies to the new input too. Something that is not a
    // parameter becomes a null input.
    inputs[position - 1] = QRVCkeParmImpl::From(input);
    if (!Define(inputs, Outputs().front().Get(), _body.c_str())) return false;
    Refresh();
    return true;
  }

  // QRVICkeEvaluator
  void SetInput(int index, QRVICkeParm* input) override {
    if (index < 0) return;
    // The index counts from 0, unlike ReplaceInput's position: index 0 feeds a1. Setting index 2
    // first makes three entries, with the first two null until they are set.
    if (static_cast<int>(_evaluated.size()) <= index) _evaluated.resize(index + 1);
    _evaluated[index] = QRVHandle<QRVCkeParmImpl>(QRVCkeParmImpl::From(input));
  }
  HRESULT Evaluate() override {
    const auto value = ValueOn(_evaluated);
    if (!value) return E_FAIL;
    // Made at the first success and then reused, so a handle from GetResult shows the value of
    // later evaluations. After a failure it still holds the previous value, and before any success
    // it is null. Being a real, it keeps the number without unit conversion.
    if (!_result) _result = QRVCkeMakeParameter(&QRVFeatureContainer::Volatile(), "RealParameter", "Result");
    _result->Valuate(*value);
    return S_OK;
  }
  QRVICkeParm_var GetResult() override { return QRVICkeParm_var(_result.Get()); }

  static std::vector<QRVCkeParmImpl*> ParametersOf(const QRVListValQRVBaseUnknown_var& inputs) {
    std::vector<QRVCkeParmImpl*> parameters;
    for (const QRVBaseUnknown_var& input : inputs) parameters.push_back(QRVCkeParmImpl::From(input));
    return parameters;
  }

 private:
  // A null input that the body uses, or a result that is not finite, gives nothing.
  std::optional<double> ValueOn(const std::vector<QRVHandle<QRVCkeParmImpl>>& inputs) const {
    std::vector<std::optional<double>> values;
    for (const auto& input : inputs)
      values.push_back(input ? std::optional<double>(input->Value()) : std::nullopt);
    return _formula ? _formula->Evaluate(values) : std::nullopt;
  }

  std::string _body;
  std::unique_ptr<QRVFormula> _formula;
  std::vector<QRVHandle<QRVCkeParmImpl>> _evaluated;
  QRVHandle<QRVCkeParmImpl> _result;
};

namespace {
const bool registered = [] {
  QRVRegisterFeatureClass<QRVCkeFormulaImpl>("QRVCkeFormula");
  return true;
}();
}  // namespace

QRVICkeRelation_var QRVCkeCreateFormula(QRVFeatureContainer* container, const char* name, QRVICkeParm* output,
                                        const QRVListValQRVBaseUnknown_var& inputs, const char* body) {
  QRVCkeParmImpl* driven = QRVCkeParmImpl::From(output);
  // Checked before the formula is instantiated, so that a missing output makes no object.
  if (!driven) {
    QRVCkeRaise("QRVSystemError_ERR_4010", {QRVUnicodeString(body ? body : ""), "no output parameter"});
    return nullptr;
  }
  QRVHandle<QRVCkeFormulaImpl> formula(container->Instantiate("QRVCkeFormula", name).Get());
  const auto parameters = QRVCkeFormulaImpl::ParametersOf(inputs);
  // The new formula is not active yet, so Define would skip this check. It has no connections
  // either, so there is no relation to leave out.
  if (QRVCkeRelationImpl::WouldCycle(parameters, {driven}, nullptr)) {
    QRVCkeRaise("QRVSystemError_ERR_4011", {QRVUnicodeString(name ? name : "")});
    return nullptr;
  }
  if (!formula->Define(parameters, driven, body)) return nullptr;
  // Activated last, when the body and the connections are in place.
  formula->Activate();
  return QRVICkeRelation_var(formula.Get());
}
