/*
 * Answers questions about the faces of one sheet-metal feature: which earlier face a face comes
 * from, which feature made it, which bend it was before it became planar, and with what K factor.
 * The steps rest on one move, GetPreviousFace, which takes a face of the feature's result to the
 * matching face of its input; longer walks repeat it through the interface of each earlier
 * feature. Storages belong to the folded or the flat view, which GetView recovers first. While a
 * HistoryReading is open on the thread, a memo keeps answers until the part's clock or serial
 * changes.
 */
#include "QRVSmRootFeatureReadValues.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmRevolFace.h"
#include "QRVSmSMParameters.h"
#include "QRVZLPManageUnfoldData.h"

namespace {

using ReadValues = QRVISmFeatureReadValues_var;

constexpr const char* OrderProcessType = "QRVZLPOrderProcess";
// The position in this array is also the first index of HistoryMemo::Entry::storages, so its order
// and its size of 2 must stay in step with ViewIndex and that array.
constexpr const char* Views[] = {QRVFoldedView, QRVFlatView};

// What an open history reading holds of the features of one part, while the part's clock stands still.
struct HistoryMemo {
  struct Storage {
    // Tells a storage not yet asked for from one that was asked for and came back null or failed;
    // code and object are then given again as they were.
    bool read = false;
    HRESULT code = E_FAIL;
    QRVISpecObject_var object;
  };
  struct Entry {
    // Set once, when the entry is added. A feature of another part gets an entry too, with false
    // here, so that its container is not asked for again.
    bool ofThisPart = false;
    bool beforeRead = false;
    QRVISpecObject_var before;
    // By view, as in Views, then input and result.
    Storage storages[2][2];
    bool configurationRead = false;
    QRVSoftwareConfiguration_var configuration;
  };

  // The face that a feature of this part found as ancestor of a face of a result in an earlier result.
  using AncestryKey =
      std::tuple<const QRVBaseUnknown*, const QRVFace*, const QRVBaseUnknown*, const QRVBaseUnknown*>;
  struct Ancestry {
    HRESULT code = E_FAIL;
    QRVFace* face = nullptr;
  };

  QRVIPrtContainer_var container;
  // Kept in the form that GetFeatContainer returned, since Of compares it with the answer of the
  // same call on other features.
  QRVIContainer_var containerAsAsked;
  std::uint64_t serial = 0;
  std::uint64_t clock = 0;
  // Keyed by the implementation, so that different handles on one feature share an entry. A
  // pointer to an entry stays good while others are added, and ends when Since clears the map.
  std::unordered_map<const QRVBaseUnknown*, Entry> entries;
  std::map<AncestryKey, Ancestry> ancestries;

  // Forgets everything held when the part has moved since it was read.
  void Since() {
    const std::uint64_t now = container->GetClock();
    // Both the clock and the serial must match. With a clock of 41 held and 42 found, all entries
    // and ancestries go, including those that the change did not touch.
    if (now == clock && container->GetSerial() == serial) return;
    entries.clear();
    ancestries.clear();
    clock = now;
    serial = container->GetSerial();
  }
  // The entry of a feature of this part; null for a feature of another part.
  Entry* Of(const QRVISpecObject_var& feature) {
    if (!feature) return nullptr;
    Since();
    const auto [at, added] = entries.try_emplace(feature->GetImpl());
    if (added) at->second.ofThisPart = feature->GetFeatContainer() == containerAsAsked;
    return at->second.ofThisPart ? &at->second : nullptr;
  }
};

// At most one reading is open on a thread, and its memo serves every feature of its part that is
// asked on that thread, whichever object opened it.
thread_local HistoryMemo* openReading = nullptr;

HistoryMemo::Entry* MemoOf(const QRVISpecObject_var& feature) {
  return openReading ? openReading->Of(feature) : nullptr;
}

int ViewIndex(const QRVUnicodeString& view) {
  for (int at = 0; at < 2; ++at)
    if (std::strcmp(view.c_str(), Views[at]) == 0) return at;
  return -1;
}

// A storage asked through the open reading, if there is one and it holds the feature.
template <class Ask>
HRESULT MemoStorage(const QRVISpecObject_var& feature, const QRVUnicodeString& view, int role,
                    QRVISpecObject_var& storage, Ask ask) {
  const int index = ViewIndex(view);
  HistoryMemo::Entry* entry = index < 0 ? nullptr : MemoOf(feature);
  // A view that is neither folded nor flat, the absence of a reading, or a feature of another part
  // leads straight to ask, and nothing is kept. Otherwise a failing code is kept like a good one,
  // so a failure is not tried again while the part stands still.
  if (!entry) return ask(storage);
  HistoryMemo::Storage& held = entry->storages[index][role];
  if (!held.read) {
    held.code = ask(held.object);
    held.read = true;
  }
  storage = held.object;
  return held.code;
}

QRVFace* Mutable(const QRVFace* face) { return const_cast<QRVFace*>(face); }

QRVISpecObject_var OwnerOf(const QRVISpecObject_var& result) {
  return result ? result->GetFather() : nullptr;
}

// The storage that a sheet feature's component gives for a view.
template <class Ask>
HRESULT StorageOf(const QRVISpecObject_var& feature, Ask ask, QRVISpecObject_var& storage) {
  storage = nullptr;
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return E_FAIL;
  void* out = nullptr;
  const HRESULT code = ask(*component, &out);
  // Adopt takes over the pointer as the component returned it. out starts null, so a component
  // that leaves it alone yields an empty storage.
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  return code;
}

bool IsOrderProcess(const QRVISpecObject_var& feature) {
  return feature && feature->IsSubTypeOf(OrderProcessType);
}

// The last sheet-metal component among the new descendants of a feature.
QRVISpecObject_var LastComponentUnder(const QRVISpecObject_var& feature) {
  // The last match in the order of GetAllChildren wins; the answer is null when there is none or
  // when the feature has no new descendants.
  const QRVINewDescendants_var descendants(feature.Get());
  if (!descendants) return nullptr;
  QRVISpecObject_var last;
  for (const QRVISpecObject_var& child : descendants->GetAllChildren())
    if (QRVIZLPBaseComponent_var(child.Get())) last = child;
  return last;
}

// An order process stands for the sheet-metal features of the part it imports.
QRVISpecObject_var ThroughOrderProcess(const QRVISpecObject_var& feature) {
  const QRVIMechanicalImportInternal_var import(feature.Get());
  return import ? LastComponentUnder(import->GetSourceElement()) : nullptr;
}

// The feature before this one in the history: in its body, else through the body's tool; an order process
// gives way to the last sheet-metal component of what it imports.
QRVISpecObject_var FeatureBefore(const QRVISpecObject_var& feature) {
  // Within a body the previous feature is returned as it is, even an order process; only at the
  // start of the body does the walk step to the owner of the tool and look through an order
  // process. FindFaceAncestor follows this chain, while the walks over results use
  // ResultFeatureBefore, which does not go through the tool.
  const QRVIShapeFeatureBody_var shape(feature.Get());
  if (!shape) return nullptr;
  if (QRVISpecObject_var previous = shape->GetPreviousShapeFeature()) return previous;
  const QRVIZLPMechanicalFeature_var mechanical(feature.Get());
  const QRVIMechanicalTool_var tool(mechanical ? mechanical->GetBody().Get() : nullptr);
  const QRVISpecObject_var next = tool ? tool->GetOwner() : nullptr;
  return IsOrderProcess(next) ? ThroughOrderProcess(next) : next;
}

// The feature before this one in its body, for the walks over results.
QRVISpecObject_var ReadResultFeatureBefore(const QRVISpecObject_var& feature) {
  // An order process is replaced here by the last component among its own descendants, whereas
  // ThroughOrderProcess looks under the element that it imports.
  const QRVIShapeFeatureBody_var shape(feature.Get());
  const QRVISpecObject_var previous = shape ? shape->GetPreviousShapeFeature() : nullptr;
  return IsOrderProcess(previous) ? LastComponentUnder(previous) : previous;
}

QRVISpecObject_var ResultFeatureBefore(const QRVISpecObject_var& feature) {
  HistoryMemo::Entry* entry = MemoOf(feature);
  if (!entry) return ReadResultFeatureBefore(feature);
  // The flag is separate because null is a real answer: the first feature of a body has nothing
  // before it.
  if (!entry->beforeRead) {
    entry->before = ReadResultFeatureBefore(feature);
    entry->beforeRead = true;
  }
  return entry->before;
}

void Clear(QRVISpecObject_var& object, QRVFace** face) {
  object = nullptr;
  if (face) *face = nullptr;
}

void RemoveDuplicatesInto(QRVListPtrQRVCell& list, const QRVListPtrQRVCell& from) {
  list = from;
  list.RemoveDuplicates();
}

// A face that a feature passed on unchanged is its own ancestor: the result names it by the very node that
// the ancestor result holds, and a node stands for one cell. The walks back over a part's history meet
// such faces at nearly every feature, and this answers them without searching the links between nodes.
// Null when the face is not passed on so, or the node is not plainly there.
QRVFace* PassedOn(const QRVFace* face, const QRVISpecObject_var& result,
                  const QRVISpecObject_var& ancestorResult) {
  const QRVIGeometricalElement_var element(result.Get());
  QRVBrpScope* scope = element ? QRVMfGetScope(element.Get()) : nullptr;
  const QRVIGeometricalElement_var holder(ancestorResult.Get());
  QRVBrpScope* ancestors = holder ? QRVMfGNServices::GetScope(holder->GetScope()) : nullptr;
  QRVBrpObject* node = nullptr;
  // Null from here does not mean that the face has no ancestor, only that this short way cannot
  // tell; GetFaceAncestor then goes on to search the links. The face must have a node in the
  // result's scope before that node can be looked for among the ancestors.
  if (!face || !scope || !ancestors || !scope->FindNodesAssociatedToObject(face, node)) return nullptr;
  return !node->IsDerived() && node->GetAssociatedObject() == face && ancestors->Contains(node)
             ? Mutable(face)
             : nullptr;
}

}  // namespace

QRVISpecObject_var QRVSmRootFeatureReadValues::Feature() const { return QRVISpecObject_var(GetImpl()); }

// Only the outermost reading on a thread makes the memo. One opened inside it, even for another
// part, finds openReading set and does not mark itself as opened, so its destructor leaves alone
// the memo still in use. The memo serves the part of the first feature; features of other parts
// are read directly.
QRVSmRootFeatureReadValues::HistoryReading::HistoryReading(const QRVISpecObject_var& feature) {
  if (openReading || !feature) return;
  const QRVIContainer_var asked = feature->GetFeatContainer();
  const QRVIPrtContainer_var container(asked.Get());
  if (!container) return;
  auto* memo = new HistoryMemo;
  memo->container = container;
  memo->containerAsAsked = asked;
  memo->serial = container->GetSerial();
  memo->clock = container->GetClock();
  openReading = memo;
  _opened = true;
}

QRVSmRootFeatureReadValues::HistoryReading::~HistoryReading() {
  if (!_opened) return;
  delete openReading;
  openReading = nullptr;
}

// Results and views.

HRESULT QRVSmRootFeatureReadValues::GetView(const QRVISpecObject_var& result, QRVUnicodeString& view) {
  // The owner's storages are compared one by one, folded before flat and result before input. When
  // none matches, the code is still S_OK and view stays empty, so a caller that needs a view has
  // to look at it. E_FAIL means only that the result has no owner.
  view = "";
  const QRVISpecObject_var owner = OwnerOf(result);
  if (!owner) return E_FAIL;
  // The walks over a part's history ask this of each feature's own result, so that one is asked first.
  for (const char* name : Views) {
    QRVISpecObject_var out;
    GetFeatureResultOUT(owner, name, out);
    if (out && out == result) {
      view = name;
      break;
    }
    QRVISpecObject_var in;
    GetFeatureResultIN(owner, name, in);
    if (in && in == result) {
      view = name;
      break;
    }
  }
  return S_OK;
}

namespace {
// The storage of a feature's input (role 0) or result (role 1) in the view, remembered while a reading is
// open.
HRESULT StoredResult(const QRVISpecObject_var& feature, const QRVUnicodeString& view, int role,
                     QRVISpecObject_var& result) {
  return MemoStorage(feature, view, role, result, [&](QRVISpecObject_var& storage) {
    return StorageOf(
        feature,
        [&](QRVIZLPBaseComponent& component, void** out) {
          return role == 0 ? component.GetInput(QRVISpecObject::ClassId(), out, view.c_str())
                           : component.GetResult(QRVISpecObject::ClassId(), out, view.c_str());
        },
        storage);
  });
}
}  // namespace

HRESULT QRVSmRootFeatureReadValues::GetFeatureResultIN(const QRVISpecObject_var& feature,
                                                       const QRVUnicodeString& view,
                                                       QRVISpecObject_var& resultIN) {
  return StoredResult(feature, view, 0, resultIN);
}

HRESULT QRVSmRootFeatureReadValues::GetFeatureResultOUT(const QRVISpecObject_var& feature,
                                                        const QRVUnicodeString& view,
                                                        QRVISpecObject_var& resultOUT) {
  return StoredResult(feature, view, 1, resultOUT);
}

HRESULT QRVSmRootFeatureReadValues::GetResultIN(const QRVUnicodeString& view, QRVISpecObject_var& resultIN) {
  return GetFeatureResultIN(Feature(), view, resultIN);
}

HRESULT QRVSmRootFeatureReadValues::GetFaceSupport(const QRVFace* face, const QRVISpecObject_var& result,
                                                   QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVIGeometricalElement_var element(result.Get());
  if (!element || !face) return E_FAIL;
  // The access designates the result of the feature whose report made the face.
  const QRVIBRepAccess_var access = QRVBRepDecode(Mutable(face), element.Get());
  // The access names a result, and the feature wanted is the father of that result. A face whose
  // access cannot be decoded leaves feature null and gives E_FAIL.
  feature = OwnerOf(access ? access->GetElement(MfMakerResult) : nullptr);
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVSmRootFeatureReadValues::GetMasterSupport(QRVISpecObject_var& master) {
  // A feature is its own master here, so GetInitialMasterFace searches in this feature's own
  // result.
  master = Feature();
  return S_OK;
}

QRVMfNodeReportType QRVSmRootFeatureReadValues::GetNodeSearchMode() { return QRVMfResultLinks; }

// Ancestors of a face.

HRESULT QRVSmRootFeatureReadValues::GetFaceAncestor(const QRVFace* face, const QRVISpecObject_var& result,
                                                    const QRVISpecObject_var& ancestorResult,
                                                    QRVFace** ancestorFace) {
  if (!ancestorFace) return E_FAIL;
  *ancestorFace = nullptr;
  // Tested before the comparison below, where two null results would otherwise count as the same
  // one and the face as its own ancestor.
  if (!ancestorResult) return E_FAIL;
  if (ancestorResult == result) {
    *ancestorFace = Mutable(face);
    return face ? S_OK : E_FAIL;
  }
  if ((*ancestorFace = PassedOn(face, result, ancestorResult))) return S_OK;
  // The walks of a reading ask for the faces that the features changed again for each bend they start
  // from: the base wall is a support of every bend, and every hole in it changes its faces.
  const QRVISpecObject_var feature = Feature();
  if (!result || !MemoOf(feature)) return FindFaceAncestor(face, result, ancestorResult, ancestorFace);
  // The feature is part of the key because the search depends on it: among several candidates,
  // FindFaceAncestor takes the one whose maker is met first on the way back from this feature. The
  // same two results asked about from another feature may give another face.
  const HistoryMemo::AncestryKey key{feature->GetImpl(), face, result->GetImpl(), ancestorResult->GetImpl()};
  if (const auto held = openReading->ancestries.find(key); held != openReading->ancestries.end()) {
    *ancestorFace = held->second.face;
    return held->second.code;
  }
  // MemoOf has just brought the memo's clock up to date. After the search it is called again,
  // before the clocks are compared: if the part went from 41 to 42 meanwhile, Since stores 42, the
  // comparison with 41 fails, and the answer is returned without being kept.
  const std::uint64_t before = openReading->clock;
  const HRESULT code = FindFaceAncestor(face, result, ancestorResult, ancestorFace);
  // Kept only when nothing moved the part while it was searched.
  if (openReading && MemoOf(feature) && openReading->clock == before)
    openReading->ancestries[key] = {code, *ancestorFace};
  return code;
}

HRESULT QRVSmRootFeatureReadValues::FindFaceAncestor(const QRVFace* face, const QRVISpecObject_var& result,
                                                     const QRVISpecObject_var& ancestorResult,
                                                     QRVFace** ancestorFace) {
  QRVSmRetrieveFeatureFaces retrieve(ancestorResult, result);
  retrieve.SetNodeSearchMode(GetNodeSearchMode());
  QRVListPtrQRVCell cells;
  retrieve.GetAncestorsCell(Mutable(face), cells);
  cells.RemoveDuplicates();
  // The ancestors can include cells of other kinds, and only faces count. The first face is the
  // answer unless the walk below meets the maker of one of them.
  QRVListPtrQRVFace candidates;
  for (QRVCell* cell : cells)
    if (auto* candidate = dynamic_cast<QRVFace*>(cell)) candidates.Append(candidate);
  if (candidates.IsEmpty()) return E_FAIL;
  *ancestorFace = candidates[1];
  if (candidates.Size() == 1) return S_OK;

  // Several faces: the one whose maker comes first walking back from this feature.
  QRVList<QRVISpecObject_var> makers;
  // makers runs parallel to candidates, with a null where no maker was found, so that one position
  // serves both lists.
  for (QRVFace* candidate : candidates) {
    QRVISpecObject_var maker;
    GetFaceSupport(candidate, ancestorResult, maker);
    makers.Append(maker);
  }
  // Stops a history that leads back to a feature already visited; the first candidate then stands.
  // If the features run A, B, C with this one last, and the candidates were made by A and B, the
  // walk meets B first and its face is taken.
  std::set<const QRVBaseUnknown*> seen;
  for (QRVISpecObject_var feature = Feature(); feature && seen.insert(feature->GetImpl()).second;
       feature = FeatureBefore(feature))
    for (int position = 1; position <= makers.Size(); ++position)
      if (makers[position] && makers[position] == feature) {
        *ancestorFace = candidates[position];
        return S_OK;
      }
  return S_OK;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceFeatureAncestor(const QRVFace* face,
                                                           const QRVISpecObject_var& result,
                                                           const QRVISpecObject_var& ancestorResult,
                                                           QRVISpecObject_var& makingFeature,
                                                           QRVFace** ancestorFace) {
  makingFeature = nullptr;
  const HRESULT code = GetFaceAncestor(face, result, ancestorResult, ancestorFace);
  if (FAILED(code)) return code;
  // A null ancestorFace has already made GetFaceAncestor fail, so the pointer can be read here.
  return GetFaceSupport(*ancestorFace, ancestorResult, makingFeature);
}

HRESULT QRVSmRootFeatureReadValues::GetFaceInAncestorResultOUT(const QRVFace* face,
                                                               const QRVISpecObject_var& result,
                                                               const QRVISpecObject_var& ancestorResult,
                                                               QRVFace** outFace) {
  if (!outFace) return E_FAIL;
  *outFace = nullptr;
  if (!result) return E_FAIL;
  QRVISpecObject_var currentResult = result;
  const QRVFace* currentFace = face;
  // The face given stays the answer when the walk never meets ancestorResult. Once a step leads to
  // ancestorResult, the answer is what that step found there, which can be null.
  const QRVFace* answer = face;
  std::set<const QRVBaseUnknown*> seen;
  for (QRVISpecObject_var feature = OwnerOf(result);
       feature && !(currentResult == ancestorResult) && seen.insert(feature->GetImpl()).second;) {
    const ReadValues values(feature.Get());
    if (!values) break;
    QRVISpecObject_var previousResult;
    QRVFace* previousFace = nullptr;
    values->GetPreviousFace(currentFace, currentResult, previousResult, &previousFace);
    // The walk starts at the owner of the first result. From there the feature moves one back
    // while result and face take what the last step returned. A step that finds no face ends the
    // loop, since there is nothing left to follow.
    feature = previousFace ? ResultFeatureBefore(feature) : nullptr;
    currentResult = previousResult;
    currentFace = previousFace;
    if (currentResult && currentResult == ancestorResult) answer = previousFace;
  }
  *outFace = Mutable(answer);
  return S_OK;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceInFeatureResultOUT(const QRVFace* face,
                                                              const QRVISpecObject_var& result,
                                                              QRVISpecObject_var& resultOUT,
                                                              QRVFace** outFace) {
  QRVUnicodeString view;
  if (const HRESULT code = GetView(result, view); FAILED(code)) return code;
  // The target is this feature's result in the view that holds the given result, so a folded face
  // is looked for in the folded result and a flat one in the flat.
  GetFeatureResultOUT(Feature(), view, resultOUT);
  return GetFaceInAncestorResultOUT(face, result, resultOUT, outFace);
}

HRESULT QRVSmRootFeatureReadValues::GetInitialScopeResult(const QRVISpecObject_var& result,
                                                          const QRVISpecObject_var& ancestor,
                                                          QRVISpecObject_var& ancestorOUT,
                                                          QRVISpecObject_var& resultIN) {
  QRVUnicodeString view;
  // Both storages are read in the view of result: the input of this feature and the result of
  // ancestor. The code returned tells only how the search for the view went.
  const HRESULT code = GetView(result, view);
  GetFeatureResultIN(Feature(), view, resultIN);
  GetFeatureResultOUT(ancestor, view, ancestorOUT);
  return code;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceInResultIN(const QRVFace* face, const QRVISpecObject_var& result,
                                                      QRVISpecObject_var& master,
                                                      QRVISpecObject_var& resultIN, QRVFace** faceIN) {
  Clear(resultIN, faceIN);
  GetMasterSupport(master);
  QRVUnicodeString view;
  if (const HRESULT code = GetView(result, view); FAILED(code)) return code;
  GetResultIN(view, resultIN);
  return GetFaceAncestor(face, result, resultIN, faceIN);
}

HRESULT QRVSmRootFeatureReadValues::GetPreviousFace(const QRVFace* face, const QRVISpecObject_var& result,
                                                    QRVISpecObject_var& previousResult,
                                                    QRVFace** previousFace) {
  if (!previousFace) return E_FAIL;
  QRVISpecObject_var master;
  return GetFaceInResultIN(face, result, master, previousResult, previousFace);
}

// Looks for the face in the master's result of the same view and reports the feature that made the
// ancestor found there. When that result is the very one given, the face is its own ancestor and
// only its maker is looked up.
HRESULT QRVSmRootFeatureReadValues::GetInitialMasterFace(const QRVFace* face,
                                                         const QRVISpecObject_var& result,
                                                         QRVISpecObject_var& makingFeature,
                                                         QRVISpecObject_var& masterResult,
                                                         QRVFace** masterFace) {
  makingFeature = nullptr;
  Clear(masterResult, masterFace);
  QRVISpecObject_var master;
  GetMasterSupport(master);
  QRVUnicodeString view;
  if (const HRESULT code = GetView(result, view); FAILED(code)) return code;
  GetFeatureResultOUT(master, view, masterResult);
  return GetFaceFeatureAncestor(face, result, masterResult, makingFeature, masterFace);
}

HRESULT QRVSmRootFeatureReadValues::GetMasterFace(const QRVFace* face, const QRVISpecObject_var& result,
                                                  QRVISpecObject_var& makingFeature,
                                                  QRVISpecObject_var& masterResult, QRVFace** masterFace) {
  return GetInitialMasterFace(face, result, makingFeature, masterResult, masterFace);
}

// Goes back to the creation of the face by handing over between features. If another feature made
// the face, that one is asked the same question. If this one did, its master face is found, the
// making feature steps back to its own input, and the search goes on from there; when no previous
// face exists, the master face is the initial one.
HRESULT QRVSmRootFeatureReadValues::GetInitialFace(const QRVFace* face, const QRVISpecObject_var& result,
                                                   QRVISpecObject_var& initialResult, QRVFace** initialFace) {
  if (!initialFace) return E_FAIL;
  Clear(initialResult, initialFace);
  QRVISpecObject_var maker;
  const HRESULT found = GetFaceSupport(face, result, maker);
  if (maker && maker == Feature()) {
    QRVISpecObject_var making;
    const HRESULT code = GetMasterFace(face, result, making, initialResult, initialFace);
    // The face the master started from, followed back to its creation.
    if (const ReadValues values(making.Get()); values && *initialFace) {
      QRVISpecObject_var previousResult;
      QRVFace* previous = nullptr;
      values->GetPreviousFace(*initialFace, initialResult, previousResult, &previous);
      if (previous) values->GetInitialFace(previous, previousResult, initialResult, initialFace);
    }
    return code;
  }
  const ReadValues values(maker.Get());
  return values ? values->GetInitialFace(face, result, initialResult, initialFace) : found;
}

HRESULT QRVSmRootFeatureReadValues::GetPreviousFaceInContext(const QRVFace* face,
                                                             const QRVISpecObject_var& result,
                                                             const QRVISpecObject_var& context,
                                                             QRVFace** contextFace) {
  if (!contextFace) return E_FAIL;
  *contextFace = nullptr;
  if (result && result == context) {
    *contextFace = Mutable(face);
    return face ? S_OK : E_FAIL;
  }
  HRESULT code = E_FAIL;
  QRVISpecObject_var currentResult = result;
  const QRVFace* currentFace = face;
  std::set<const QRVBaseUnknown*> seen;
  // Each step is taken by the owner of the current result, which need not be this feature.
  // contextFace is set only when a step leads to the context and a face was found in it. A result
  // met twice ends the walk.
  while (currentResult && seen.insert(currentResult->GetImpl()).second) {
    const ReadValues values(OwnerOf(currentResult).Get());
    if (!values) break;
    QRVISpecObject_var previousResult;
    QRVFace* previousFace = nullptr;
    code = values->GetPreviousFace(currentFace, currentResult, previousResult, &previousFace);
    if (previousResult && previousResult == context && previousFace) {
      *contextFace = previousFace;
      return S_OK;
    }
    currentResult = previousResult;
    currentFace = previousFace;
  }
  return code;
}

// Bend values.

QRVSoftwareConfiguration_var QRVSmRootFeatureReadValues::GetSoftwareConfiguration() {
  const QRVISpecObject_var feature = Feature();
  // Run once per feature while a reading is open and the part stands still; an empty configuration
  // is remembered as well, through configurationRead.
  const auto read = [&] {
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
    return configuration;
  };
  HistoryMemo::Entry* entry = MemoOf(feature);
  if (!entry) return read();
  if (!entry->configurationRead) {
    entry->configuration = read();
    entry->configurationRead = true;
  }
  return entry->configuration;
}

short QRVSmRootFeatureReadValues::GetConfigLevel() {
  const QRVIZLPSoftConfiguration_var soft(GetImpl());
  if (!soft) return 0;
  int justMade = 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(soft->GetConfiguration(justMade));
  return configuration ? QRVBendoraTools::GetLevel(configuration.Get()) : 0;
}

QRVISpecObject_var QRVSmRootFeatureReadValues::GetPart() {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  return mechanical ? mechanical->GetPart() : nullptr;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceValue(const QRVFace* face, const QRVISpecObject_var&,
                                                 FaceType& type, double& value, FaceGeometricType& geometry) {
  type = UndeterminedFace;
  value = 0.0;
  geometry = NoBendValue;
  if (!face) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  QRVSmRevolFace revolution(Mutable(face), configuration.Get());
  QRVSmFoldUnfoldFace record(Mutable(face));
  record.SetConfig(configuration.Get());
  // When the face is not one to unfold, the outputs keep the neutral values set above, so a
  // failure leaves UndeterminedFace, 0 and NoBendValue.
  if (!record.IsFaceToUnfold()) return E_FAIL;

  value = revolution.GetAngle();
  // The side is cast to FaceType only when it is one of the two known sides; any other value
  // becomes undetermined.
  const int side = record.GetSide();
  type = side == InternalFace || side == ExternalFace ? static_cast<FaceType>(side) : UndeterminedFace;
  geometry = revolution.IsCylindrical() ? CylindricalBendFace
             : revolution.IsConical()   ? ConicalBendFace
                                        : OtherBendFace;
  return S_OK;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                                 FaceType& type, double& value, QRVListPtrQRVCell& supports1,
                                                 QRVListPtrQRVCell& supports2, FaceGeometricType& geometry) {
  supports1.RemoveAll();
  supports2.RemoveAll();
  // The supports are looked up only once the face is known to be a bend. The code returned stays
  // that of the bend values, so a failed lookup of the supports does not show in it.
  const HRESULT code = GetFaceValue(face, result, type, value, geometry);
  if (FAILED(code)) return code;
  GetFaceSupports(Mutable(face), result, supports1, supports2);
  return code;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceSupports(QRVFace* face, const QRVISpecObject_var& result,
                                                    QRVListPtrQRVCell& supports1,
                                                    QRVListPtrQRVCell& supports2) {
  supports1.RemoveAll();
  supports2.RemoveAll();
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(result, body);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  QRVSmRevolFace revolution(face, configuration.Get());
  QRVListPtrQRVCell startEdges, startFaces, endEdges, endFaces, innerEdges, innerFaces, freeFaces,
      curvedFaces;
  // Of the eight lists filled here only the start and end faces are used: they become supports1
  // and supports2. Which side is which matters, since GetSupports later matches other faces to the
  // same two sides.
  const HRESULT code = revolution.GetSupportCells(body.Get(), startEdges, startFaces, endEdges, endFaces,
                                                  innerEdges, innerFaces, freeFaces, curvedFaces);
  RemoveDuplicatesInto(supports1, startFaces);
  RemoveDuplicatesInto(supports2, endFaces);
  return code;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceValues(const QRVFace* face, double& radius, double& angle) {
  radius = angle = 0.0;
  if (!face) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  QRVSmRevolFace revolution(Mutable(face), configuration.Get());
  if (!revolution.IsCylindrical() && !revolution.IsConical()) return E_FAIL;
  radius = revolution.GetMinusRadius();
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(Mutable(face), linked);
  // The smaller radius of the two faces is kept, whichever one was given: 5 with a linked 3 gives
  // 3, and 3 with a linked 5 stays 3. A negative linked radius is ignored.
  if (linked) {
    const double linkedRadius = QRVSmRevolFace(linked, configuration.Get()).GetMinusRadius();
    if (linkedRadius >= 0 && linkedRadius < radius) radius = linkedRadius;
  }
  angle = revolution.GetAngle();
  return S_OK;
}

// Faces that are planar now, and the bends they come from.

HRESULT QRVSmRootFeatureReadValues::GetTransformedFaceValue(const QRVFace* face,
                                                            const QRVISpecObject_var& result, FaceType& type,
                                                            double& value, QRVISpecObject_var& makingFeature,
                                                            QRVISpecObject_var& makingResult,
                                                            QRVFace** makingFace,
                                                            FaceGeometricType& geometry) {
  type = UndeterminedFace;
  value = 0.0;
  geometry = NoBendValue;
  makingFeature = nullptr;
  Clear(makingResult, makingFace);
  if (!face || !face->IsPlanar()) return E_FAIL;

  QRVISpecObject_var current = Feature();
  QRVISpecObject_var earlier = ResultFeatureBefore(current);
  // The feature asks itself only when it has nothing before it; otherwise the question goes to the
  // earlier features alone.
  if (!earlier) {
    const HRESULT code = GetFaceValue(face, result, type, value, geometry);
    if (SUCCEEDED(code)) {
      makingFeature = current;
      makingResult = result;
      if (makingFace) *makingFace = Mutable(face);
    }
    return code;
  }
  HRESULT code = E_FAIL;
  QRVISpecObject_var currentResult = result;
  const QRVFace* currentFace = face;
  ReadValues values(current.Get());
  std::set<const QRVBaseUnknown*> seen;
  // values is the feature that steps back, and earlier is the one asked about the face reached.
  // With A, B and C in order and this feature as C, C takes the face to its input and B is asked;
  // if B knows no bend, B steps back and A is asked. A success there gives A as the making feature
  // and B's input as the making result.
  while (values && earlier && seen.insert(earlier->GetImpl()).second) {
    QRVISpecObject_var previousResult;
    QRVFace* previousFace = nullptr;
    values->GetPreviousFace(currentFace, currentResult, previousResult, &previousFace);
    const ReadValues earlierValues(earlier.Get());
    if (!earlierValues) break;
    code = earlierValues->GetFaceValue(previousFace, previousResult, type, value, geometry);
    if (SUCCEEDED(code)) {
      makingFeature = earlier;
      makingResult = previousResult;
      if (makingFace) *makingFace = previousFace;
      return code;
    }
    values = earlierValues;
    currentResult = previousResult;
    currentFace = previousFace;
    earlier = ResultFeatureBefore(earlier);
  }
  return code;
}

// The walk finds the bend; GetFaceValueWithSupports then asks the making feature again for the two
// supports and matches them to the faces around the planar one. That can also turn the side over
// in type.
HRESULT QRVSmRootFeatureReadValues::GetTransformedFaceValue(const QRVFace* face,
                                                            const QRVISpecObject_var& result, FaceType& type,
                                                            double& value, QRVListPtrQRVCell& supports1,
                                                            QRVListPtrQRVCell& supports2,
                                                            FaceGeometricType& geometry) {
  supports1.RemoveAll();
  supports2.RemoveAll();
  QRVISpecObject_var makingFeature, makingResult;
  QRVFace* makingFace = nullptr;
  const HRESULT code =
      GetTransformedFaceValue(face, result, type, value, makingFeature, makingResult, &makingFace, geometry);
  if (SUCCEEDED(code))
    GetFaceValueWithSupports(face, result, makingFace, makingFeature, makingResult, type, value, supports1,
                             supports2, geometry);
  return code;
}

HRESULT QRVSmRootFeatureReadValues::GetTransformedFaceValue(const QRVFace* face,
                                                            const QRVISpecObject_var& result, FaceType& type,
                                                            double& value, FaceGeometricType& geometry) {
  QRVISpecObject_var makingFeature, makingResult;
  QRVFace* makingFace = nullptr;
  const HRESULT code =
      GetTransformedFaceValue(face, result, type, value, makingFeature, makingResult, &makingFace, geometry);
  QRVFace* linked = nullptr;
  if (SUCCEEDED(code) && face) QRVSmExtractTools::GetLinkedFace(Mutable(face), linked);
  // Without a linked face the side is read from the supports, which may turn it over.
  if (SUCCEEDED(code) && !linked) {
    QRVListPtrQRVCell scratch1, scratch2;
    GetFaceValueWithSupports(face, result, makingFace, makingFeature, makingResult, type, value, scratch1,
                             scratch2, geometry);
  }
  return code;
}

unsigned char QRVSmRootFeatureReadValues::IsComeFromTransformedFace(const QRVFace* face,
                                                                    const QRVISpecObject_var& result,
                                                                    FaceGeometricType& geometry) {
  FaceType type = UndeterminedFace;
  double value = 0.0;
  return SUCCEEDED(GetTransformedFaceValue(face, result, type, value, geometry)) ? 1 : 0;
}

HRESULT QRVSmRootFeatureReadValues::GetFaceValueWithSupports(
    const QRVFace* face, const QRVISpecObject_var& result, const QRVFace* makingFace,
    const QRVISpecObject_var& makingFeature, const QRVISpecObject_var& makingResult, FaceType& type,
    double& value, QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2, FaceGeometricType& geometry) {
  supports1.RemoveAll();
  supports2.RemoveAll();
  const ReadValues values(makingFeature.Get());
  if (!values) return E_FAIL;
  QRVListPtrQRVCell earlier1, earlier2;
  const HRESULT code =
      values->GetFaceValue(makingFace, makingResult, type, value, earlier1, earlier2, geometry);
  unsigned char reversed = 0;
  GetSupports(earlier1, earlier2, face, result, supports1, supports2, reversed);
  // The sign change swaps the internal and the external side, so it relies on FaceType giving
  // those two opposite values. It applies when a support was recognised only through its linked
  // face.
  if (reversed) type = static_cast<FaceType>(-type);
  return code;
}

HRESULT QRVSmRootFeatureReadValues::GetSupports(const QRVListPtrQRVCell& earlier1,
                                                const QRVListPtrQRVCell& earlier2, const QRVFace* face,
                                                const QRVISpecObject_var& result,
                                                QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                                unsigned char& reversed) {
  reversed = 0;
  supports1.RemoveAll();
  supports2.RemoveAll();
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(result, body);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  QRVListPtrQRVFace bounding;
  const HRESULT code =
      QRVSmBody(body.Get(), configuration.Get()).GetBoundingSupportFaces(Mutable(face), bounding);
  // One list for both sides lets a single search tell them apart by position. With 2 faces in
  // earlier1 and 3 in earlier2, positions 1 and 2 go to supports1 and positions 3 to 5 to
  // supports2; 0 and -1 mean not found and go to neither.
  QRVListPtrQRVCell joined = earlier1;
  joined.Append(earlier2);
  for (QRVFace* support : bounding) {
    const int position = GetPreviousFacePosition(support, Feature(), result, joined, reversed);
    if (position >= 1 && position <= earlier1.Size()) supports1.Append(support);
    if (position > earlier1.Size()) supports2.Append(support);
  }
  supports1.RemoveDuplicates();
  supports2.RemoveDuplicates();
  return code;
}

// Returns the position counted from 1, or 0 when neither the face nor its linked face is in the
// list. reversed is set here but never cleared, so the caller starts it at 0, and one support
// found through a linked face marks the whole bend.
int QRVSmRootFeatureReadValues::GetSupportFacePosition(QRVFace* face, const QRVListPtrQRVCell& faces,
                                                       unsigned char& reversed) {
  if (const int position = faces.Locate(face)) return position;
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(face, linked);
  const int position = linked ? faces.Locate(linked) : 0;
  if (position) reversed = 1;
  return position;
}

int QRVSmRootFeatureReadValues::GetPreviousFacePosition(QRVFace* face, const QRVISpecObject_var& feature,
                                                        const QRVISpecObject_var& result,
                                                        const QRVListPtrQRVCell& faces,
                                                        unsigned char& reversed) {
  int position = GetSupportFacePosition(face, faces, reversed);
  if (position >= 1) return position;
  // A feature outside a body has no history to walk, so the direct search above is the whole
  // answer. Both -1 and 0 mean not found; only 1 or more is a position.
  if (!QRVIShapeFeatureBody_var(feature.Get())) return -1;
  QRVISpecObject_var current = feature, currentResult = result;
  const QRVFace* currentFace = face;
  std::set<const QRVBaseUnknown*> seen;
  // The face is taken back one feature at a time and looked up again after each step, until it is
  // in the list, has no earlier face, or the history ends.
  while (current && seen.insert(current->GetImpl()).second) {
    const ReadValues values(current.Get());
    if (!values) break;
    QRVISpecObject_var previousResult;
    QRVFace* previousFace = nullptr;
    values->GetPreviousFace(currentFace, currentResult, previousResult, &previousFace);
    if (!previousFace) break;
    position = GetSupportFacePosition(previousFace, faces, reversed);
    if (position >= 1) break;
    currentResult = previousResult;
    currentFace = previousFace;
    current = ResultFeatureBefore(current);
  }
  return position;
}

// K factors.

HRESULT QRVSmRootFeatureReadValues::GetPreviousKFactor(double& kFactor, const QRVISpecObject_var& result,
                                                       const QRVFace* face) {
  kFactor = 0;
  QRVISpecObject_var previousResult;
  QRVFace* previousFace = nullptr;
  // The codes of this call and the next are not tested: without a previous face no maker is found,
  // and without a maker E_FAIL is returned with kFactor at 0.
  GetPreviousFace(face, result, previousResult, &previousFace);
  QRVISpecObject_var maker;
  GetFaceSupport(previousFace, previousResult, maker);
  const ReadValues values(maker.Get());
  return values ? values->GetKFactor(kFactor, previousResult, previousFace) : E_FAIL;
}

double QRVSmRootFeatureReadValues::GetParameterKFactor() {
  const QRVISpecObject_var part = GetPart();
  double kFactor = 0.0;
  // 0.0 stands for a missing part or a failed reading as well as for a stored 0, and the caller
  // cannot tell them apart.
  if (!part || FAILED(QRVSmSMParameters(part).GetKFactor(kFactor))) return 0.0;
  return kFactor;
}

namespace {

HRESULT KFactorOfUnfoldData(const QRVFace* face, double& kFactor) {
  // The data returned is owned here and freed when the function ends, on either return.
  const std::unique_ptr<QRVZLPUnfoldData> data(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(face));
  if (!data) return E_FAIL;
  kFactor = data->GetKFactor();
  return S_OK;
}

}  // namespace

HRESULT QRVSmRootFeatureReadValues::RetrieveKFactorOnFaceAttribute(const QRVFace* face, double& kFactor,
                                                                   unsigned char searchLinked) {
  if (!face) return E_FAIL;
  // The face's own data comes first, then that of its single linked face. The group of linked
  // faces is tried only when there is no such single face; a linked face without data ends the
  // search with E_FAIL. On failure kFactor is left as the caller had it.
  if (SUCCEEDED(KFactorOfUnfoldData(face, kFactor))) return S_OK;
  if (!searchLinked) return E_FAIL;
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(Mutable(face), linked);
  if (linked && SUCCEEDED(KFactorOfUnfoldData(linked, kFactor))) return S_OK;
  if (linked) return E_FAIL;
  QRVListPtrQRVFace group;
  QRVSmExtractTools::GetLinkedFaces(Mutable(face), group);
  for (QRVFace* member : group)
    if (SUCCEEDED(KFactorOfUnfoldData(member, kFactor))) return S_OK;
  return E_FAIL;
}
