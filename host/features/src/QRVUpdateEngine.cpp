// The update engine. Edits and finished updates are stamped from one clock per container; a feature is
// out of date when it was edited after its last update, or when one of its dependencies changed after
// it. A feature and its two extensions are one node.
//
// The order of an update is: both views of all earlier features, the feature's other inputs, the
// feature's own build, the master extension, the slave extension.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "QRVFeatureContainer.h"
#include "QRVIMfViewManager.h"

namespace {

using Nodes = std::vector<QRVSpecObjectImpl*>;

constexpr const char* storageTypes[] = {"QRVZLP_FeatForTopoStorage", "QRVZLP_FeatFor1DBodyStorage",
                                        "QRVZLP_FeatFor2DBodyStorage"};

bool IsStorage(QRVSpecObjectImpl* object) {
  return std::any_of(std::begin(storageTypes), std::end(storageTypes),
                     [object](const char* type) { return object->IsSubTypeOf(type); });
}

// A storage stands for its father, and an extension for its feature.
QRVSpecObjectImpl* Standing(QRVSpecObjectImpl* object) {
  if (!object) return nullptr;
  if (object->ExtendedFeature()) return object->ExtendedFeature();
  if (IsStorage(object) && object->Father()) return object->Father();
  return object;
}

// Each input once, where it comes first; `added` holds what `inputs` holds, so that a feature of a
// thousand points finds its repeats without walking the list.
void AddInputs(QRVSpecObjectImpl* owner, QRVSpecObjectImpl* node, Nodes& inputs,
               std::unordered_set<const QRVSpecObjectImpl*>& added) {
  for (const QRVSpecSlot& own : owner->Slots()) {
    if (own.quality != sp_IN) continue;
    const QRVSpecSlot* slot = owner->ResolvedSlot(own.name);
    if (!slot || !slot->valued) continue;
    auto add = [&](QRVBaseUnknown* value) {
      QRVSpecObjectImpl* input = Standing(QRVSpecOf(value));
      if (input && input != node && added.insert(input).second) inputs.push_back(input);
    };
    add(slot->object);
    for (const QRVBaseUnknown_var& entry : slot->list) add(entry);
  }
}

// The previous feature first, through the extensions' inputs, then the feature's other inputs.
Nodes Dependencies(QRVSpecObjectImpl* node) {
  Nodes inputs;
  std::unordered_set<const QRVSpecObjectImpl*> added;
  for (const QRVSpecRef& extension : node->Extensions()) AddInputs(extension.Get(), node, inputs, added);
  AddInputs(node, node, inputs, added);
  node->AddDependencies(inputs);
  std::erase(inputs, node);
  return inputs;
}

// The last write of what the node's inputs, its own and its extensions', read through their links: a
// write there changes what the node reads as an edit of the node would, whichever feature holds it.
std::uint64_t LinkedWrites(QRVSpecObjectImpl* node) {
  std::uint64_t written = 0;
  const auto add = [&written](QRVSpecObjectImpl* owner) {
    for (const QRVSpecSlot& own : owner->Slots())
      if (own.quality == sp_IN && own.linkOwner) written = std::max(written, owner->LinkedWrite(own.name));
  };
  for (const QRVSpecRef& extension : node->Extensions()) add(extension.Get());
  add(node);
  return written;
}

bool IsBuilt(QRVSpecObjectImpl* node) {
  return !node->Extensions().empty() || QRVAnswers(node, QRVIBuild::ClassId());
}

// Every sheet feature depends on the parameters and tables under the part's parameters feature,
// because builds read the thickness without any attribute.
std::uint64_t ParametersChanged(QRVSpecObjectImpl* node) {
  QRVFeatureContainer* container = node->Container();
  QRVSpecObjectImpl* parameters = container ? container->SheetMetalParameters() : nullptr;
  if (!parameters || node->Extensions().empty()) return 0;
  return parameters->SubtreeChanged();
}

// Guards the walks against cycles; the update refuses a cycle before it builds anything.
struct Walk {
  Nodes visiting;
  bool Enter(QRVSpecObjectImpl* node) {
    if (std::find(visiting.begin(), visiting.end(), node) != visiting.end()) return false;
    visiting.push_back(node);
    return true;
  }
  void Leave() { visiting.pop_back(); }
};

// Leaves the walk when the scope ends.
struct Visit {
  Walk& walk;
  bool entered;
  Visit(Walk& owner, QRVSpecObjectImpl* node) : walk(owner), entered(owner.Enter(node)) {}
  ~Visit() {
    if (entered) walk.Leave();
  }
};

// The walk of up-to-date tests, which ask each other through QRVISpecObject. What a test finds of a
// node holds until the container's clock moves: features that share their inputs (each one the input of
// the next, and of its selections) are asked once each, not once per path through the graph, and an
// update that walks a part of up-to-date features asks each of them once.
//
// A finished update moves the clock without an edit, and then a node found up to date stays so: the
// update built a node found out of date, which lies in the inputs of no node up to date, since a node is
// up to date only when all that it reads is. Only the nodes found out of date, and the output stamps, are
// asked again. So the update of one feature near the end of a long history walks that history a few
// times in all, not once after each build on the way.
struct UpToDateTest {
  Walk walk;
  int depth = 0;
  std::uint64_t container = 0;
  std::uint64_t clock = 0;
  std::uint64_t edits = 0;
  std::unordered_map<QRVSpecObjectImpl*, bool> known;
  std::unordered_map<QRVSpecObjectImpl*, std::uint64_t> stamps;

  // Forgets what the edits and updates since the last test may have changed.
  void Since(const QRVFeatureContainer& owner) {
    if (container != owner.Serial() || edits != owner.Edits()) {
      known.clear();
      stamps.clear();
    } else if (clock != owner.Clock()) {
      std::erase_if(known, [](const auto& entry) { return !entry.second; });
      stamps.clear();
    }
    container = owner.Serial(), clock = owner.Clock(), edits = owner.Edits();
  }
};

UpToDateTest& UpToDateWalk() {
  static UpToDateTest test;
  return test;
}

// One level of the test; the outermost forgets what an earlier clock or another container gave.
struct TestDepth {
  UpToDateTest& test;
  TestDepth(UpToDateTest& owner, const QRVFeatureContainer& container) : test(owner) {
    if (test.depth++ == 0) test.Since(container);
  }
  ~TestDepth() { --test.depth; }
  TestDepth(const TestDepth&) = delete;
  TestDepth& operator=(const TestDepth&) = delete;
};

bool UpToDate(QRVSpecObjectImpl* node, UpToDateTest& test);

// When the node last changed what its dependents read: its build for a built feature; otherwise its
// own edits and those it passes on.
std::uint64_t OutputStamp(QRVSpecObjectImpl* node, Walk& walk, UpToDateTest& test) {
  if (IsBuilt(node)) return node->State().updated;
  if (const auto found = test.stamps.find(node); found != test.stamps.end()) return found->second;
  std::uint64_t stamp = node->State().changed;
  const Visit visit(walk, node);
  if (!visit.entered) return stamp;
  for (QRVSpecObjectImpl* input : Dependencies(node)) stamp = std::max(stamp, OutputStamp(input, walk, test));
  test.stamps.emplace(node, stamp);
  return stamp;
}

bool UpToDate(QRVSpecObjectImpl* node, UpToDateTest& test) {
  if (const auto found = test.known.find(node); found != test.known.end()) return found->second;
  const auto& state = node->State();
  const bool built = IsBuilt(node);
  if (state.changed > state.updated || LinkedWrites(node) > state.updated ||
      (built && ParametersChanged(node) > state.updated))
    return test.known[node] = false;
  const Visit visit(test.walk, node);
  if (!visit.entered) return true;
  bool upToDate = true;
  for (QRVSpecObjectImpl* input : Dependencies(node)) {
    if (!QRVISpecObject_var(input)->IsUpToDate()) {
      upToDate = false;
      break;
    }
    Walk stamps;
    if (built && OutputStamp(input, stamps, test) > state.updated) {
      upToDate = false;
      break;
    }
  }
  return test.known[node] = upToDate;
}

[[noreturn]] void ThrowCycle(const Nodes& cycle) {
  QRVUnicodeString names;
  for (QRVSpecObjectImpl* node : cycle) {
    if (!names.IsEmpty()) names += " -> ";
    names += node->GetDisplayName();
  }
  QRVMfErrUpdate_var error;
  error.Adopt(new QRVMfErrUpdate);
  QRVError_var cause;
  cause.Adopt(new QRVSystemError("QRVSystemError_ERR_4002", "QRVSystemError"));
  cause->SetNLSDiagnosticParams({names});
  error->SetDiagnostic(1, cause->GetNLSMessage());
  for (QRVSpecObjectImpl* node : cycle) error->AddSickFeature(node);
  error->QRVMfErrUpdate::Throw(QRV_HERE);
}

// Refuses a cycle among the dependencies of the node before anything is built.
void CheckAcyclic(QRVSpecObjectImpl* node, Walk& walk, std::unordered_set<const QRVSpecObjectImpl*>& done) {
  if (done.contains(node)) return;
  if (!walk.Enter(node)) {
    Nodes cycle(std::find(walk.visiting.begin(), walk.visiting.end(), node), walk.visiting.end());
    cycle.push_back(node);
    ThrowCycle(cycle);
  }
  for (QRVSpecObjectImpl* input : Dependencies(node)) CheckAcyclic(input, walk, done);
  walk.Leave();
  done.insert(node);
}

// Restores a value when the scope ends, also after a failure.
template <class T>
struct Restore {
  T& slot;
  T saved;
  explicit Restore(T& value) : slot(value), saved(value) {}
  ~Restore() { slot = saved; }
};

struct CurrentFeatureScope {
  QRVFeatureContainer& container;
  QRVSpecRef saved;
  CurrentFeatureScope(QRVFeatureContainer& owner, QRVSpecObjectImpl* feature)
      : container(owner), saved(QRVHold(owner.CurrentFeature())) {
    container.SetCurrentFeature(feature);
    container.BuildStack().push_back(feature);
  }
  ~CurrentFeatureScope() {
    container.BuildStack().pop_back();
    container.SetCurrentFeature(saved.Get());
  }
};

// The update error that a failure stores and throws: the error itself when it is one, else one with
// the same message.
QRVMfErrUpdate_var UpdateErrorFrom(QRVError* error) {
  if (auto* update = dynamic_cast<QRVMfErrUpdate*>(error)) return QRVMfErrUpdate_var(update);
  QRVMfErrUpdate_var wrapped;
  wrapped.Adopt(new QRVMfErrUpdate);
  if (error) {
    wrapped->SetDiagnostic(1, error->GetNLSMessage());
  } else {
    QRVError_var general;
    general.Adopt(new QRVSystemError("QRVSystemError_ERR_4003", "QRVSystemError"));
    wrapped->SetDiagnostic(1, general->GetNLSMessage());
  }
  return wrapped;
}

// A build that names the inputs it lost may leave its update error without a text of its own; the error
// then says which inputs are lost, so that its message, like every error's, has a key.
void SayWhatIsLost(QRVMfErrUpdate& error) {
  QRVUnicodeString names;
  for (const QRVListOfFeatures* list : {&error.GetSickFeatures(), &error.GetSickUnresolved()})
    for (const QRVBaseUnknown_var& sick : *list)
      if (const QRVISpecObject_var feature(sick.Get()); feature) {
        if (!names.IsEmpty()) names += ", ";
        names += feature->GetDisplayName();
      }
  QRVError_var cause;
  if (names.IsEmpty()) {
    cause.Adopt(new QRVSystemError("QRVSystemError_ERR_4003", "QRVSystemError"));
  } else {
    cause.Adopt(new QRVSystemError("QRVSystemError_ERR_4021", "QRVSystemError"));
    cause->SetNLSDiagnosticParams({names});
  }
  error.SetDiagnostic(1, cause->GetNLSMessage());
}

[[noreturn]] void Fail(QRVSpecObjectImpl* node, QRVSpecObjectImpl* built, QRVError* cause) {
  const QRVMfErrUpdate_var error = UpdateErrorFrom(cause);
  if (error->GetNLSMessage().IsEmpty()) SayWhatIsLost(*error);
  if (!error->GetAssociatedFeature()) error->SetAssociatedFeature(node);
  error->AddSickFeature(node);
  node->SetUpdateError(error);
  if (built != node) built->SetUpdateError(error);
  node->MarkChanged();
  error->QRVError::Throw(nullptr, 0);
}

// One build, in a record of its own. A negative code counts as a throw of the error that it names.
void RunBuild(QRVSpecObjectImpl* node, QRVSpecObjectImpl* built, const QRVBuildRecords& inputs) {
  QRVIBuild_var build(built);
  if (!build) return;
  QRVError::QRVCleanLastError();
  QRVIBuildRecorder* recorder = node->Container()->Recorder();
  std::shared_ptr<QRVBuildRecord> record = recorder ? recorder->Open(inputs) : nullptr;
  struct CloseRecord {
    QRVIBuildRecorder* recorder;
    const std::shared_ptr<QRVBuildRecord>& record;
    ~CloseRecord() {
      if (recorder && record) recorder->Close(record);
    }
  } closing{recorder, record};
  HRESULT code = S_OK;
  QRVError_var thrown;
  try {
    code = build->Build();
  } catch (const QRVException& failure) {
    thrown = failure.Handle();
  }
  if (!thrown && SUCCEEDED(code)) {
    if (record) node->State().records.push_back(record);
    return;
  }
  node->State().failedRecord = record;
  Fail(node, built, thrown ? thrown.Get() : QRVError::QRVGetLastError(code).Get());
}

// A deactivated feature passes each input body through to the result of the same view.
void PassThrough(QRVSpecObjectImpl* node) {
  for (const QRVSpecRef& extension : node->Extensions()) {
    const QRVViewStorages storages = QRVStoragesOf(extension.Get());
    QRVIGeometricalElement_var input(storages.input);
    QRVIBodyStorage_var result(storages.result);
    if (!result) continue;
    result->SetBodyResult(input ? input->GetBodyResult() : nullptr);
    result->SetScope(input ? input->GetScope() : nullptr);
  }
}

// A feature whose extensions are exactly the two base types keeps its storages: a generative
// feature's linked result, or a bare root filled by hand.
bool KeepsStorages(QRVSpecObjectImpl* node) {
  const auto& extensions = node->Extensions();
  return !extensions.empty() &&
         std::all_of(extensions.begin(), extensions.end(), [](const QRVSpecRef& extension) {
           const std::string& type = extension->GetLateType()->Name();
           return type == "ZLP_BaseExtensionFD" || type == "ZLP_BaseExtensionFP";
         });
}

void EmptyStorages(QRVSpecObjectImpl* node) {
  if (KeepsStorages(node)) return;
  for (const QRVSpecRef& extension : node->Extensions()) {
    const QRVViewStorages storages = QRVStoragesOf(extension.Get());
    for (QRVSpecObjectImpl* storage : {storages.shape, storages.result})
      if (QRVIGeometricalElement_var element{storage}) element->DeleteBodyAndScope();
  }
}

QRVBuildRecords InputRecords(const Nodes& inputs) {
  QRVBuildRecords records;
  for (QRVSpecObjectImpl* input : inputs)
    records.insert(records.end(), input->State().records.begin(), input->State().records.end());
  return records;
}

void BuildNode(QRVSpecObjectImpl* node, const Nodes& inputs) {
  QRVFeatureContainer& container = *node->Container();
  auto& state = node->State();
  Restore<bool> building(state.building);
  state.building = true;
  CurrentFeatureScope current(container, node);

  node->UnsetUpdateError();
  for (const QRVSpecRef& extension : node->Extensions()) extension->UnsetUpdateError();
  container.RemoveFailures(node);
  EmptyStorages(node);
  state.records.clear();

  if (node->IsInactive() && !node->Extensions().empty()) {
    PassThrough(node);
  } else {
    const QRVBuildRecords inputRecords = InputRecords(inputs);
    RunBuild(node, node, inputRecords);
    QRVSpecObjectImpl* master = QRVMasterExtension(node);
    Nodes order;
    if (master) order.push_back(master);
    for (const QRVSpecRef& extension : node->Extensions())
      if (extension.Get() != master) order.push_back(extension.Get());
    for (QRVSpecObjectImpl* extension : order) {
      QRVISpecExtensionToUpdate_var decision(extension);
      if (decision && decision->IsExtensionToUpdate() == 0) continue;
      RunBuild(node, extension, inputRecords);
    }
  }

  const auto children = node->Children();
  for (const QRVSpecRef& child : children)
    if (QRVISpecObject_var asked(child.Get()); !asked->IsUpToDate()) asked->Update();
  state.updated = container.TickUpdated();
}

void UpdateNode(QRVSpecObjectImpl* node) {
  auto& state = node->State();
  if (state.building || state.updatingInputs) return;
  if (node->IsUpToDate()) return;
  const Nodes inputs = Dependencies(node);
  {
    Restore<bool> updating(state.updatingInputs);
    state.updatingInputs = true;
    for (QRVSpecObjectImpl* input : inputs) QRVISpecObject_var(input)->Update();
  }
  if (IsBuilt(node))
    BuildNode(node, inputs);
  else
    state.updated = node->Container()->TickUpdated();
}

// A part or a body updates its children in order.
void UpdateHolder(QRVSpecObjectImpl* holder) {
  const auto children = holder->Children();
  for (const QRVSpecRef& child : children) QRVISpecObject_var(child.Get())->Update();
}

void CheckHolder(QRVSpecObjectImpl* holder, Walk& walk, std::unordered_set<const QRVSpecObjectImpl*>& done) {
  for (const QRVSpecRef& child : holder->Children()) {
    if (child->IsBody())
      CheckHolder(child.Get(), walk, done);
    else
      CheckAcyclic(child.Get(), walk, done);
  }
}

}  // namespace

// Not inserted, and without input in any view: there is nothing to build on, and a body stored by hand
// stays.
static bool IsLoose(QRVSpecObjectImpl* node) {
  if (node->Extensions().empty() || node->Father()) return false;
  return std::none_of(node->Extensions().begin(), node->Extensions().end(),
                      [](const QRVSpecRef& extension) { return QRVStoragesOf(extension.Get()).input; });
}

HRESULT QRVSpecObjectImpl::Update() {
  if (!_container || _deleted) return S_OK;
  QRVSpecObjectImpl* node = Standing(this);
  if (node != this) return QRVISpecObject_var(node)->Update();
  if (_state.building || IsLoose(this)) return S_OK;
  QRVFeatureContainer& container = *_container;
  const bool holder = IsBody() || this == container.Part();
  if (container.UpdateDepth() == 0) {
    Walk walk;
    std::unordered_set<const QRVSpecObjectImpl*> done;
    if (holder)
      CheckHolder(this, walk, done);
    else
      CheckAcyclic(this, walk, done);
  }
  // The outermost update of the part, also one that fails, has the geometry collect.
  struct Depth {
    QRVFeatureContainer& container;
    bool collects;
    ~Depth() {
      if (--container.UpdateDepth() == 0 && collects && container.Recorder()) container.Recorder()->Collect();
    }
  } depth{container, this == container.Part()};
  ++container.UpdateDepth();
  if (holder)
    UpdateHolder(this);
  else
    UpdateNode(this);
  return S_OK;
}

int QRVSpecObjectImpl::IsUpToDate() {
  if (!_container) return 1;
  QRVSpecObjectImpl* node = Standing(this);
  if (node != this) return QRVISpecObject_var(node)->IsUpToDate();
  const TestDepth depth(UpToDateWalk(), *_container);
  if (IsBody() || this == _container->Part()) {
    for (const QRVSpecRef& child : _children)
      if (!QRVISpecObject_var(child.Get())->IsUpToDate()) return 0;
    return 1;
  }
  return UpToDate(node, UpToDateWalk());
}
