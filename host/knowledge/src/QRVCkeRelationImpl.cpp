// What every relation shares: its parameters, its activity, and the refusal of cycles.
#include <algorithm>

#include "QRVCkeParmImpl.h"
#include "QRVEvents.h"
#include "QRVStartUps.h"

namespace {

// Initialising this constant runs the declarations, so no function has to be called for them; the
// parent is declared ahead of the two types that name it.
const bool declared = [] {
  QRVStartUpTable::Declare({.type = "QRVCkeRelation"});
  QRVStartUpTable::Declare({.type = "QRVCkeFormula", .parent = "QRVCkeRelation"});
  QRVStartUpTable::Declare({.type = "QRVCkeDesignTable", .parent = "QRVCkeRelation"});
  return true;
}();

// Whether `from` is `target` or is computed, through active relations, from `target`.
bool ComputedFrom(QRVCkeParmImpl* from, QRVCkeParmImpl* target, const QRVCkeRelationImpl* except,
                  int depth = 0) {
  // A parameter counts as computed from itself, so a relation with one parameter as both input and
  // output is a cycle.
  if (from == target) return true;
  // Past 10000 levels the answer is yes, so a longer chain is refused like a cycle. The limit also
  // ends the recursion if active relations already form a loop that does not pass through
  // `target`.
  if (depth > 10000) return true;
  for (QRVCkeRelationImpl* relation : from->Drivers()) {
    // Inactive relations compute nothing and so carry no dependency. `except` leaves out the
    // relation under test, whose own links would otherwise count against it.
    if (relation == except || !relation->IsActivated()) continue;
    for (const auto& input : relation->Inputs())
      if (input && ComputedFrom(input.Get(), target, except, depth + 1)) return true;
  }
  return false;
}

void NotifyRelationChange(QRVCkeParmImpl* parameter) {
  GetDefaultCallbackManager(parameter)->DispatchCallbacks(QRVParmRelationChanged, parameter);
}

}  // namespace

QRVICkeParm_var QRVICkeRelation::GetOutput() {
  const auto outputs = GetOutputs();
  // The list counts from 1, so this is the first output.
  return outputs.IsEmpty() ? nullptr : QRVICkeParm_var(outputs[1].Get());
}

QRVCkeRelationImpl::QRVCkeRelationImpl(QRVMetaClass* type, QRVFeatureContainer* container)
    : QRVSpecObjectImpl(type, container) {}

// Parameters keep plain pointers to their relations in Readers() and Drivers(); they would dangle
// if the links were not taken out here.
QRVCkeRelationImpl::~QRVCkeRelationImpl() { Disconnect(); }

QRVCkeRelationImpl* QRVCkeRelationImpl::From(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVCkeRelationImpl*>(object->GetImpl()) : nullptr;
}

void QRVCkeRelationImpl::Disconnect() {
  for (const auto& input : _inputs)
    if (input) std::erase(input->Readers(), this);
  for (const auto& output : _outputs) std::erase(output->Drivers(), this);
  _inputs.clear();
  _outputs.clear();
}

void QRVCkeRelationImpl::Connect(const std::vector<QRVCkeParmImpl*>& inputs,
                                 const std::vector<QRVCkeParmImpl*>& outputs) {
  Disconnect();
  for (QRVCkeParmImpl* input : inputs) {
    // A null input keeps its place, so later inputs do not shift; it just gets no link back.
    // Outputs must not be null.
    _inputs.emplace_back(input);
    if (input) input->Readers().push_back(this);
  }
  for (QRVCkeParmImpl* output : outputs) {
    _outputs.emplace_back(output);
    output->Drivers().push_back(this);
  }
}

// Walks upstream from each input and looks for an output. If b is computed from a by an active
// relation, a relation with input b and output a is refused: the walk goes from b through its
// driver to a.
bool QRVCkeRelationImpl::WouldCycle(const std::vector<QRVCkeParmImpl*>& inputs,
                                    const std::vector<QRVCkeParmImpl*>& outputs,
                                    const QRVCkeRelationImpl* except) {
  for (QRVCkeParmImpl* input : inputs)
    for (QRVCkeParmImpl* output : outputs)
      if (input && ComputedFrom(input, output, except)) return true;
  return false;
}

// The relation takes over its outputs from whatever drove them, and evaluates at once.
bool QRVCkeRelationImpl::Activate() {
  std::vector<QRVCkeParmImpl*> inputs, outputs;
  for (const auto& input : _inputs) inputs.push_back(input.Get());
  for (const auto& output : _outputs) outputs.push_back(output.Get());
  // The check comes before any change, so a refusal leaves this relation and the other drivers as
  // they were.
  if (WouldCycle(inputs, outputs, this)) {
    QRVCkeRaise("QRVSystemError_ERR_4011", {GetDisplayName()});
    return false;
  }
  // The others lose their flag but stay among the drivers, so they can be activated again later.
  // Afterwards no other relation is active on these outputs.
  for (QRVCkeParmImpl* output : outputs)
    for (QRVCkeRelationImpl* other : output->Drivers())
      if (other != this) other->_active = false;
  const bool changed = !_active;
  // The flag must be set before Refresh(), which does nothing for an inactive relation. Activating
  // an active relation sends no notification but still evaluates.
  _active = true;
  if (changed)
    for (QRVCkeParmImpl* output : outputs) NotifyRelationChange(output);
  Refresh();
  return true;
}

void QRVCkeRelationImpl::Deactivate() {
  if (!_active) return;
  _active = false;
  for (const auto& output : _outputs) NotifyRelationChange(output.Get());
}

void QRVCkeRelationImpl::Refresh() {
  if (!_active) return;
  // Named so that it lives until Compute() has returned; an unnamed temporary would be gone before
  // the call.
  const QRVCkePropagation propagation;
  Compute();
}

QRVListValQRVBaseUnknown_var QRVCkeRelationImpl::GetInputs() {
  QRVListValQRVBaseUnknown_var inputs;
  for (const auto& input : _inputs) inputs.Append(QRVBaseUnknown_var(input.Get()));
  return inputs;
}

QRVListValQRVBaseUnknown_var QRVCkeRelationImpl::GetOutputs() {
  QRVListValQRVBaseUnknown_var outputs;
  for (const auto& output : _outputs) outputs.Append(QRVBaseUnknown_var(output.Get()));
  return outputs;
}

void QRVCkeRelationImpl::OnDeleted() {
  // The order matters: Deactivate() notifies through the outputs, which Disconnect() clears, and
  // the deletion is announced while the links still stand.
  Deactivate();
  GetDefaultCallbackManager(this)->DispatchCallbacks(QRVRelationDeleted, this);
  Disconnect();
}

void QRVCkeRelationImpl::OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) {
  const auto* relation = dynamic_cast<const QRVCkeRelationImpl*>(&original);
  if (!relation) return;
  // Gives the copy of a parameter that was pasted along, or else the original. If a was copied and
  // b was not, a relation on a and b reads the copy of a and the original b.
  const auto redirected = [&copyOf](const QRVHandle<QRVCkeParmImpl>& parameter) {
    QRVCkeParmImpl* copy = parameter ? QRVCkeParmImpl::From(copyOf(parameter.Get())) : nullptr;
    return copy ? copy : parameter.Get();
  };
  std::vector<QRVCkeParmImpl*> inputs, outputs;
  bool outputsPasted = true;
  for (const auto& input : relation->_inputs) inputs.push_back(redirected(input));
  for (const auto& output : relation->_outputs) {
    outputs.push_back(redirected(output));
    outputsPasted = outputsPasted && outputs.back() != output.Get();
  }
  _access = relation->_access;
  _hidden = relation->_hidden;
  Redefine(*relation, inputs, outputs);
  // An output that was not pasted still belongs to the original, and activating the copy would
  // take it over from the original relation. The copy then stays inactive.
  if (relation->_active && outputsPasted) Activate();
}
