// The processes of pattern and mirror instances: the scopes, the copies and the merges.
#include "QRVSmPatternTechTools.h"

#include "QRVBendoraTools.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVISmStamp.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureViews.h"
#include "QRVStmTechnologicalBend.h"

namespace {

// Only code 2 is folded; 1 and the 4 that stands for a pattern without a base component both read
// as flat.
const char* ViewNameOf(int code) { return code == 2 ? QRVFoldedView : QRVFlatView; }

using QRVSmFeatureViews::InputOf;
using QRVSmFeatureViews::OutputOf;
using QRVSmFeatureViews::ShapeOf;

QRVBrpScope* ScopeOf(const QRVISpecObject_var& storage) {
  return storage ? QRVMfGNServices::GetScope(storage.Get()) : nullptr;
}

// Ends the raw ownership that CloneFor returns: after this call the clone must be reached through
// the handle only. A null clone gives an empty handle, on which both copy loops stop.
QRVIStmTechnologicalProcess_var Handed(QRVStmTechnologicalProcess* clone) {
  // The clone's construction reference passes to the handle.
  QRVIStmTechnologicalProcess_var handle(clone);
  if (clone) clone->Release();
  return handle;
}

// A clone of the process for the feature; null when the kind cannot clone.
QRVStmTechnologicalProcess* CloneFor(QRVStmTechnologicalProcess* source, const QRVISpecObject_var& feature) {
  QRVStmTechnologicalProcess* clone = nullptr;
  if (FAILED(source->Clone(feature, source, clone))) {
    // A failed Clone may still have set the pointer; releasing it here keeps a half-made copy from
    // leaking, and the caller sees null only.
    if (clone) clone->Release();
    return nullptr;
  }
  // A cut's clone leaves its closed status open: every copy closes as its source does.
  auto* cut = dynamic_cast<QRVStmTechnologicalCut*>(source);
  auto* cutClone = dynamic_cast<QRVStmTechnologicalCut*>(clone);
  if (cut && cutClone) {
    bool closed = false;
    cut->GetClosedStatus(closed);
    cutClone->SetClosedStatus(closed);
  }
  return clone;
}

const QRVListPtrQRVCell& EntryOf(const std::vector<QRVListPtrQRVCell>& lists, int instance) {
  // Instances count from 1 while the vectors count from 0: instance 3 reads lists[2]. Instance 0
  // or one past the end gives the shared empty list, which is static so that the returned
  // reference stays valid.
  static const QRVListPtrQRVCell empty;
  return instance >= 1 && instance <= static_cast<int>(lists.size()) ? lists[instance - 1] : empty;
}

void Replace(QRVStmTechnologicalProcess& process, const char* view, const QRVListPtrQRVCell& cells) {
  // The old cells go first, so an empty list leaves the process with no cells in that view instead
  // of its former ones.
  process.RemoveAllCell(view);
  if (!cells.IsEmpty()) process.SetCell(view, cells);
}

bool IsStamp(QRVStmTechnologicalProcess* process) { return process->IsAKindOf("QRVStmTechnologicalStamp"); }

}  // namespace

QRVSmPatternTechTools::QRVSmPatternTechTools(const QRVISpecObject_var& pattern,
                                             const QRVISpecObject_var& element)
    : _pattern(pattern), _element(element) {
  // The order matters: _view picks the view names below, and _generative must be set before
  // ScopeElement reads it. Only the instance names are kept from the pattern; the transformations
  // are deleted here and the number of names becomes _count.
  _view = ComputePatternView();
  if (const QRVIZLP_Pattern_var interface(_pattern.Get()); interface) {
    QRVList<QRVMathTransformation*> motions;
    interface->GetInstances(_names, motions);
    for (QRVMathTransformation* motion : motions) delete motion;
  }
  _count = _names.Size();
  _generative = QRVIZLP_NewGenerative_var(_element.Get()) != nullptr;
  if (_count < 1) return;

  const QRVISpecObject_var scoped = ScopeElement();
  const char* v = ViewNameOf(_view);
  const char* other = _view == 2 ? QRVFlatView : QRVFoldedView;
  _patternShape = ShapeOf(_pattern, v);
  _patternOutput = OutputOf(_pattern, v);
  _patternInput = InputOf(_pattern, v);
  QRVBrpScope* scopes[] = {ScopeOf(OutputOf(scoped, v)), ScopeOf(ShapeOf(scoped, v)), ScopeOf(_patternShape),
                           ScopeOf(_patternOutput), ScopeOf(_patternInput)};
  // The five scopes are taken all or none. If one is missing, none of the members is set here, so
  // the mappings never work with a partial set such as a result scope without its shape scope.
  if (scopes[0] && scopes[1] && scopes[2] && scopes[3] && scopes[4]) {
    _elementOutputScope = scopes[0];
    _elementShapeScope = scopes[1];
    _patternShapeScope = scopes[2];
    _patternOutputScope = scopes[3];
    _patternInputScope = scopes[4];
  }
  // The flat input is kept only for a pattern computed in the folded view.
  if (_view == 2) _patternInputOther = InputOf(_pattern, other);
  _patternOutputOther = OutputOf(_pattern, other);
  _patternShapeOther = ShapeOf(_pattern, other);
  QRVBrpScope* others[] = {ScopeOf(OutputOf(scoped, other)), ScopeOf(ShapeOf(scoped, other)),
                           ScopeOf(_patternOutputOther), ScopeOf(_patternShapeOther)};
  // The other view follows the same rule with its own four scopes, independently of the first
  // view. A pattern may thus have the scopes of one view and not of the other; MapToOtherView
  // needs the result scopes of both.
  if (others[0] && others[1] && others[2] && others[3]) {
    _elementOutputScopeOther = others[0];
    _elementShapeScopeOther = others[1];
    _patternOutputScopeOther = others[2];
    _patternShapeScopeOther = others[3];
  }
}

QRVSmPatternTechTools::~QRVSmPatternTechTools() = default;

// The feature whose result and shape hold the cells of the patterned element. For a generative
// element this is the last feature it generated, the list being counted from 1: with 3 generated
// features it is generated[3]. When nothing has been generated the element itself serves.
QRVISpecObject_var QRVSmPatternTechTools::ScopeElement() const {
  if (!_generative) return _element;
  const QRVIZLP_NewGenerative_var root(_element.Get());
  QRVListValQRVISpecObject_var generated;
  if (root) root->GetAllGeneratedFeatures(generated);
  return generated.IsEmpty() ? _element : generated[generated.Size()];
}

int QRVSmPatternTechTools::ComputePatternView() {
  const QRVIZLPBaseComponent_var component(_pattern.Get());
  // The codes are 1 for flat and 2 for folded; 4 means that the pattern has no base component.
  // Later tests are written either as == 2 or as != 1, and 4 falls on the flat side of the first
  // and on the folded side of the second.
  if (!component) return 4;
  return component->GetCreationView() == QRVString(QRVFoldedView) ? 2 : 1;
}

HRESULT QRVSmPatternTechTools::ComputeGenerativeMode() {
  if (!_element) return E_FAIL;
  // The mode is only switched on here; a value set earlier by the constructor is not reset to
  // false.
  if (QRVIZLP_NewGenerative_var(_element.Get())) _generative = true;
  return S_OK;
}

int QRVSmPatternTechTools::BuildType() const {
  const QRVIZLP_Pattern_var interface(_pattern.Get());
  int type = 1;
  // Type 1 stands for a pattern that cannot tell its type. PropagateProcessThroughPattern looks
  // for joined copies with types 3 and 4 only.
  if (!interface || FAILED(interface->GetBuildType(type))) return 1;
  return type;
}

const QRVListPtrQRVCell& QRVSmPatternTechTools::MainCells(int instance) const {
  return EntryOf(_main, instance);
}
const QRVListPtrQRVCell& QRVSmPatternTechTools::OtherViewCells(int instance) const {
  return EntryOf(_otherView, instance);
}
const QRVListPtrQRVCell& QRVSmPatternTechTools::CutSupports(int instance) const {
  return EntryOf(_cutSupports, instance);
}
const QRVList<QRVMathPoint>& QRVSmPatternTechTools::InstancePoints(int view) const {
  return view == 2 ? _foldedPoints : _flatPoints;
}
const QRVList<QRVMathDirection>& QRVSmPatternTechTools::InstanceDirections(int view) const {
  return view == 2 ? _foldedDirections : _flatDirections;
}
void QRVSmPatternTechTools::GetMirrorAxis(QRVMathPoint& foldedPoint, QRVMathDirection& foldedDirection,
                                          QRVMathPoint& flatPoint, QRVMathDirection& flatDirection) const {
  foldedPoint = _mirrorFoldedPoint, foldedDirection = _mirrorFoldedDirection;
  flatPoint = _mirrorFlatPoint, flatDirection = _mirrorFlatDirection;
}

void QRVSmPatternTechTools::EnsureArray(std::vector<QRVListPtrQRVCell>& lists) const {
  if (static_cast<int>(lists.size()) < _count) lists.resize(_count);
}

QRVListPtrQRVCell* QRVSmPatternTechTools::ListOfLabel(const char* label,
                                                      std::vector<QRVListPtrQRVCell>& lists) const {
  EnsureArray(lists);
  // Without a label the list is only known when there is exactly one instance. Otherwise the
  // name's position selects it, counted from 1: the second name gives lists[1]. A label that is
  // not among the names gives null, so callers must test the pointer.
  if (!label) return _count == 1 ? &lists[0] : nullptr;
  const int position = _names.Locate(QRVString(label));
  return position >= 1 ? &lists[position - 1] : nullptr;
}

void QRVSmPatternTechTools::SameLabel(const QRVListPtrQRVCell& cells, QRVBaseUnknown* from,
                                      QRVBaseUnknown* to, QRVListPtrQRVCell& out) {
  // Without both scopes nothing is mapped and out stays as it was, so a missing view shows up as
  // an empty list rather than as a failure.
  if (!from || !to) return;
  for (QRVCell* cell : cells)
    if (cell) QRVMfBRepServices::GetCellsOfSameLabel(cell, from, to, out);
}

void QRVSmPatternTechTools::MapToOtherView(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& out) const {
  // The instance lists hold cells of the pattern's result in its view.
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    // Only faces, of dimension 2, are looked up by label in the other view. Cells of other
    // dimensions are passed on unchanged, so the result can hold cells of both views.
    if (cell->GetDimension() != 2) {
      out.Append(cell);
      continue;
    }
    SameLabel({cell}, _patternOutputScope, _patternOutputScopeOther, out);
  }
}

// --- Cells of the processes

HRESULT QRVSmPatternTechTools::GetProcessCells(QRVStmTechnologicalProcess* process, QRVListPtrQRVCell& folded,
                                               QRVListPtrQRVCell& flat) {
  if (!process) return E_FAIL;
  // For a flat pattern the folded list is not filled. PropagateProcessThroughPattern then finds
  // its first list empty and stops, so the modify path has an effect only on patterns that are not
  // flat.
  HRESULT rc = process->GetCells(QRVFlatView, flat);
  if (_view != 1) rc = process->GetCells(QRVFoldedView, folded);
  return rc;
}

HRESULT QRVSmPatternTechTools::GetBendSupports(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& first,
                                               QRVListPtrQRVCell& second) {
  if (!bend) return E_FAIL;
  if (_view == 1) return S_OK;
  return bend->GetSupports(QRVFoldedView, first, second);
}

HRESULT QRVSmPatternTechTools::GetCutSupports(QRVStmTechnologicalProcess* cut, QRVListPtrQRVCell& supports) {
  auto* process = dynamic_cast<QRVStmTechnologicalCut*>(cut);
  if (!process) return E_FAIL;
  if (_view == 1) return S_OK;
  return process->GetSupports(QRVFoldedView, supports);
}

HRESULT QRVSmPatternTechTools::ClearCellLists(QRVListPtrQRVCell& a, QRVListPtrQRVCell& b,
                                              QRVListPtrQRVCell& c, QRVListPtrQRVCell& d) {
  a.RemoveAll(), b.RemoveAll(), c.RemoveAll(), d.RemoveAll();
  // The lists are emptied but the arrays keep their length, so instance numbers stay valid
  // afterwards. References returned by MainCells and its like then show empty lists, which is why
  // this may run only once the copies are made.
  for (auto* array : {&_main, &_otherView, &_firstSupports, &_secondSupports, &_cutSupports})
    for (QRVListPtrQRVCell& list : *array) list.RemoveAll();
  return S_OK;
}

// --- The factory path

HRESULT QRVSmPatternTechTools::CreateProcessesOfInstances(QRVIStmTechnologicalProcess* handle,
                                                          QRVListPtrQRVIStmTechnologicalProcess& processes) {
  // The source's cells are brought to the pattern's view and dispatched over the instances; then
  // the source is cloned once per instance and each clone gets the cells of its own instance. An
  // object of another class yields no process and S_OK.
  processes.RemoveAll();
  auto* process = dynamic_cast<QRVStmTechnologicalProcess*>(handle);
  if (!process) return S_OK;

  QRVListPtrQRVCell folded, flat;
  HRESULT rc = process->GetCells(QRVFoldedView, folded);
  if (FAILED(rc)) return rc;
  rc = process->GetCells(QRVFlatView, flat);
  if (FAILED(rc)) return rc;
  const bool separate = NeedsSeparateFlatCells(flat);
  const QRVISpecObject_var scoped = ScopeElement();
  QRVListPtrQRVCell a, b;
  // The list a holds the cells in the pattern's view and b those in the other. With a folded
  // pattern a is the folded list; with a flat one that needs separate flat cells the two lists are
  // swapped; otherwise each list is mapped by label into the opposite view, so a comes from the
  // folded cells and b from the flat ones.
  if (separate || _view != 1) {
    a = _view == 1 ? flat : folded;
    b = _view == 1 ? folded : flat;
  } else {
    // Flat pattern: the item's cells as they lie in its flat result, and the reverse.
    SameLabel(folded, ScopeOf(OutputOf(scoped, QRVFoldedView)), ScopeOf(OutputOf(scoped, QRVFlatView)), a);
    SameLabel(flat, ScopeOf(OutputOf(scoped, QRVFlatView)), ScopeOf(OutputOf(scoped, QRVFoldedView)), b);
  }

  // The source's supports in the pattern's view.
  auto supportsInView = [&](const QRVListPtrQRVCell& supports) {
    // Supports are read from the folded view throughout, so only a flat pattern has to map them,
    // by label through the element's results.
    if (_view != 1) return supports;
    QRVListPtrQRVCell mapped;
    SameLabel(supports, ScopeOf(OutputOf(scoped, QRVFoldedView)), ScopeOf(OutputOf(scoped, QRVFlatView)),
              mapped);
    return mapped;
  };
  auto instanceCells = [&](int k) {
    QRVListPtrQRVCell cells = MainCells(k);
    if (_view != 1) return cells;
    QRVListPtrQRVCell mapped;
    MapToOtherView(cells, mapped);
    return mapped;
  };

  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process);
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(process);
  auto* cutOut = dynamic_cast<QRVStmTechnologicalCutOut*>(process);
  const bool stamp = !bend && IsStamp(process);
  // Any other kind ends here with an empty list and S_OK, before any cells are dispatched.
  if (!bend && !stamp && !hole && !thread && !cutOut) return S_OK;

  QRVListPtrQRVCell first, second, cutSupports;
  unsigned char main = 0, otherView = 1;
  if (bend) {
    QRVListPtrQRVCell f, s;
    bend->GetSupports(QRVFoldedView, f, s);
    first = supportsInView(f), second = supportsInView(s);
    rc = DispatchBendCells(a, first, second);
  } else if (stamp && separate) {
    if (!b.IsEmpty()) rc = DispatchCellsByView(b, otherView);
    if (SUCCEEDED(rc) && !a.IsEmpty()) rc = DispatchCellsByView(a, main);
  } else if (stamp) {
    if (!a.IsEmpty()) rc = DispatchCellsByView(a, main);
  } else if (hole || thread) {
    QRVMathPoint fp, pp;
    QRVMathDirection fd(1, 0, 0), pd(1, 0, 0);
    if (hole) hole->GetAxis(QRVFoldedView, fp, fd), hole->GetAxis(QRVFlatView, pp, pd);
    if (thread) thread->GetAxis(QRVFoldedView, fp, fd), thread->GetAxis(QRVFlatView, pp, pd);
    // The source's axis in both views is the start for the axes of the instances, which setAxes
    // later reads from the point and direction lists by instance number.
    ComputeInstanceAxes(fp, fd, pp, pd, 1);
    if (!a.IsEmpty()) rc = DispatchCellsByView(a, main);
    if (thread && !b.IsEmpty()) rc = DispatchCellsByView(b, otherView);
  } else {
    QRVListPtrQRVCell supports;
    cutOut->GetSupports(QRVFoldedView, supports);
    cutSupports = supportsInView(supports);
    rc = DispatchCutOutCells(a, cutSupports);
  }

  // A copied bend or cut-out keeps the flat cells it was cloned with: a copy cloned without any gets
  // those of its folded cells when it is brought up to date.
  for (int k = 1; k <= _count; ++k) {
    QRVStmTechnologicalProcess* clone = CloneFor(process, _pattern);
    if (!clone) continue;
    // Each view's axis of instance k, when the instance has one there.
    auto setAxes = [&](auto* copy) {
      // Point k and direction k must both exist: the lists count from 1, and an instance beyond
      // their end has no entry. A missing pair leaves the axis of that view as cloning set it.
      if (_foldedPoints.Size() >= k && _foldedDirections.Size() > k - 1)
        copy->SetAxisInCreationContext(QRVFoldedView, _foldedPoints[k], _foldedDirections[k]);
      if (_flatPoints.Size() >= k && _flatDirections.Size() > k - 1)
        copy->SetAxisInCreationContext(QRVFlatView, _flatPoints[k], _flatDirections[k]);
    };
    if (bend) {
      auto* copy = static_cast<QRVStmTechnologicalBend*>(clone);
      copy->RemoveAllCell(QRVFoldedView);
      if (_view == 2) {
        copy->SetCell(QRVFoldedView, MainCells(k));
        copy->SetSupports(QRVFoldedView, EntryOf(_firstSupports, k), EntryOf(_secondSupports, k));
      } else {
        copy->SetCell(QRVFoldedView, instanceCells(k));
        QRVListPtrQRVCell f, s;
        MapToOtherView(EntryOf(_firstSupports, k), f);
        MapToOtherView(EntryOf(_secondSupports, k), s);
        // The supports are replaced only when both sides were found in the folded view; with one
        // side missing the clone keeps what cloning gave it.
        if (!f.IsEmpty() && !s.IsEmpty()) copy->SetSupports(QRVFoldedView, f, s);
      }
    } else if (stamp && separate) {
      const char* mainView = _view == 1 ? QRVFlatView : QRVFoldedView;
      const char* otherName = _view == 1 ? QRVFoldedView : QRVFlatView;
      if (!a.IsEmpty()) Replace(*clone, mainView, MainCells(k));
      if (!b.IsEmpty()) Replace(*clone, otherName, OtherViewCells(k));
    } else if (stamp) {
      clone->RemoveAllCell(QRVFoldedView);
      if (!a.IsEmpty()) clone->SetCell(QRVFoldedView, instanceCells(k));
      // Flat cells left over from cloning would be those of the source, so they are dropped even
      // when no folded cells were dispatched.
      clone->RemoveAllCell(QRVFlatView);
    } else if (hole) {
      auto* copy = static_cast<QRVStmTechnologicalHole*>(clone);
      copy->RemoveAllCell(QRVFoldedView);
      if (!a.IsEmpty()) {
        copy->SetCell(QRVFoldedView, instanceCells(k));
        setAxes(copy);
      }
      copy->RemoveAllCell(QRVFlatView);
      copy->SetTransfoNumber(k);
    } else if (thread) {
      auto* copy = static_cast<QRVStmTechnologicalThread*>(clone);
      copy->RemoveAllCell(QRVFoldedView);
      copy->RemoveAllCell(QRVFlatView);
      if (!a.IsEmpty()) {
        copy->SetCell(QRVFoldedView, instanceCells(k));
        // The other view is the flat one only for a folded pattern. For a flat pattern b holds
        // folded cells, which must not be set as flat.
        if (_view == 2 && !b.IsEmpty()) copy->SetCell(QRVFlatView, OtherViewCells(k));
        setAxes(copy);
      }
      copy->SetTransfoInstance(k);
    } else {
      auto* copy = static_cast<QRVStmTechnologicalCutOut*>(clone);
      copy->RemoveAllCell(QRVFoldedView);
      if (_view == 2) {
        copy->SetCell(QRVFoldedView, MainCells(k));
        copy->SetSupports(QRVFoldedView, CutSupports(k));
      } else {
        const QRVListPtrQRVCell cells = instanceCells(k);
        QRVListPtrQRVCell supports;
        MapToOtherView(CutSupports(k), supports);
        if (!cells.IsEmpty()) copy->SetCell(QRVFoldedView, cells);
        if (!supports.IsEmpty()) copy->SetSupports(QRVFoldedView, supports);
      }
    }
    const QRVIStmTechnologicalProcess_var copy = Handed(clone);
    if (!copy) break;
    processes.Append(copy);
  }

  // The loop reads the instance arrays, so they can be emptied only after it. The returned code is
  // that of the last reading or dispatch; copies already appended remain in the list whatever it
  // says.
  ClearCellLists(a, b, first, second);
  cutSupports.RemoveAll();
  return rc;
}

// --- The modify path

HRESULT QRVSmPatternTechTools::PropagateProcessThroughPattern(
    QRVStmTechnologicalProcess* process, QRVStmTechnologicalProcess*& target,
    QRVListPtrQRVIStmTechnologicalProcess& processes, bool threadHasFlatCells) {
  // The outcome is told by two results. When the first copy is joined to the source, target is
  // updated and processes stays empty; otherwise target becomes null and processes holds the
  // copies. A source without cells in the first list leaves target as the caller passed it.
  processes.RemoveAll();
  if (!process) return E_FAIL;
  QRVListPtrQRVCell a, b, c, d;
  GetProcessCells(process, a, b);
  a.RemoveDuplicates(), b.RemoveDuplicates();
  if (a.IsEmpty()) return S_OK;

  const int type = BuildType();
  const bool joinable = type == 3 || type == 4;
  bool joined = false;
  // A failing join test counts as not joined.
  auto testJoin = [&] {
    if (!joinable) return;
    bool flag = false;
    // The test compares the source's cells with those of the first instance, so it can run only
    // after the cells were dispatched. With any build type but 3 or 4 it does nothing and joined
    // stays false.
    if (SUCCEEDED(IsFirstCopyJoined(a, MainCells(1), flag))) joined = flag;
  };

  HRESULT rc = S_OK;
  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process);
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(process);
  auto* cutOut = dynamic_cast<QRVStmTechnologicalCutOut*>(process);
  auto* chamfer = dynamic_cast<QRVStmTechnologicalChamfer*>(process);
  unsigned char main = 0, otherView = 1;
  if (bend) {
    if (FAILED(GetBendSupports(bend, c, d)) || FAILED(DispatchBendCells(a, c, d))) rc = E_FAIL;
    if (SUCCEEDED(rc)) {
      testJoin();
      if (!joined) target = nullptr;
      rc = joined ? MergeBend(process, target) : CopyBend(process, processes);
    }
  } else if (IsStamp(process)) {
    DispatchCellsByView(a, main);
    testJoin();
    if (!joined) target = nullptr;
    rc = joined ? MergeStamp(process, target) : CopyStamp(process, processes);
    if (joined && SUCCEEDED(rc) && target) target->RemoveAllCell(QRVFlatView);
  } else if (hole || thread) {
    DispatchCellsByView(a, main);
    if (thread && !b.IsEmpty() && threadHasFlatCells) DispatchCellsByView(b, otherView);
    testJoin();
    // The mirrored axis needs both the join result and the target, so it is computed after the
    // test and before target may be set to null. A caller that passes no target skips it.
    if (target) {
      const HRESULT axis = hole ? ComputeMirrorHoleAxis(process, joined, target)
                                : ComputeMirrorThreadAxis(process, joined, target);
      if (FAILED(axis)) rc = E_FAIL;
    }
    if (SUCCEEDED(rc)) {
      if (!joined) target = nullptr;
      if (hole)
        rc = joined ? MergeHole(process, target) : CopyHole(process, processes);
      else
        rc = joined ? MergeThread(process, target) : CopyThread(process, processes);
    }
  } else if (cutOut) {
    QRVListPtrQRVCell e;
    if (FAILED(GetCutSupports(process, e))) {
      rc = E_FAIL;
    } else {
      DispatchCutOutCells(a, e);
      testJoin();
      if (!joined) target = nullptr;
      rc = joined ? MergeCutOut(process, target) : CopyCutOut(process, processes);
    }
  } else if (chamfer) {
    DispatchChamferCells(a);
    target = nullptr;
    rc = CopyChamfer(process, processes);
  }
  if (FAILED(rc)) {
    ClearCellLists(a, b, c, d);
    return E_FAIL;
  }
  return ClearCellLists(a, b, c, d);
}

// Each copy of the modify path: the instances in order, up to the first one without cells, each a clone
// of the source for the pattern whose cells `place` sets.
namespace {

template <class Place>
HRESULT CopyEachInstance(const QRVSmPatternTechTools& tools, const QRVISpecObject_var& pattern,
                         QRVStmTechnologicalProcess* source, QRVListPtrQRVIStmTechnologicalProcess& copies,
                         Place&& place) {
  // With 4 instances of which the third has no cells, two copies are made and the fourth is not
  // reached. The factory path differs: its loop does not stop at an instance without cells.
  for (int k = 1; k <= tools.GetInstanceCount() && !tools.MainCells(k).IsEmpty(); ++k) {
    QRVStmTechnologicalProcess* clone = CloneFor(source, pattern);
    // A failure here or below ends the loop, and copies appended before it stay in the list.
    if (!clone) return E_FAIL;
    place(clone, k);
    const QRVIStmTechnologicalProcess_var handed = Handed(clone);
    if (!handed) return E_FAIL;
    copies.Append(handed);
  }
  return S_OK;
}

// The folded cells of the process replaced by the images of the source's cells in the pattern's shape
// and the first instance's cells.
void ReplaceByMerged(QRVSmPatternTechTools& tools, QRVStmTechnologicalProcess& process,
                     const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell merged;
  tools.MapInputCellsToShape(cells, merged);
  // Of the instances only the first is added, unlike MergeBend, which adds the cells of all of
  // them.
  merged.Append(tools.MainCells(1));
  Replace(process, QRVFoldedView, merged);
}

// The merge of a hole or thread process: its folded cells merged unless the pattern is flat, its axis
// placed for a mirrored body, and no flat cells.
template <class Drilled, class PlaceAxis>
HRESULT MergeDrilled(QRVSmPatternTechTools& tools, QRVStmTechnologicalProcess* source,
                     QRVStmTechnologicalProcess* target, const PlaceAxis& placeAxis) {
  if (!source || !target) return E_FAIL;
  auto* into = dynamic_cast<Drilled*>(target);
  if (!into) return S_OK;
  QRVListPtrQRVCell cells;
  const HRESULT rc = source->GetCells(QRVFoldedView, cells);
  // With no folded source cells the target keeps its folded cells and its axis, and loses only its
  // flat ones.
  if (!cells.IsEmpty()) {
    if (tools.GetPatternView() != 1) {
      ReplaceByMerged(tools, *into, cells);
      into->RemoveAllCell(QRVFlatView);
    }
    placeAxis(*into);
  }
  into->RemoveAllCell(QRVFlatView);
  return rc;
}

}  // namespace

HRESULT QRVSmPatternTechTools::CopyBend(QRVStmTechnologicalProcess* source,
                                        QRVListPtrQRVIStmTechnologicalProcess& copies) {
  // A null source gives S_OK and no copies here, while the other copy methods fail on it.
  if (!source) return S_OK;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    auto* copy = static_cast<QRVStmTechnologicalBend*>(clone);
    copy->RemoveAllCell(QRVFlatView);
    if (_view == 2) {
      Replace(*copy, QRVFoldedView, MainCells(k));
      copy->SetSupports(QRVFoldedView, EntryOf(_firstSupports, k), EntryOf(_secondSupports, k));
    }
  });
}

HRESULT QRVSmPatternTechTools::CopyStamp(QRVStmTechnologicalProcess* source,
                                         QRVListPtrQRVIStmTechnologicalProcess& copies) {
  if (!source) return E_FAIL;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    clone->RemoveAllCell(QRVFoldedView);
    if (_view != 1) clone->SetCell(QRVFoldedView, MainCells(k));
    clone->RemoveAllCell(QRVFlatView);
  });
}

HRESULT QRVSmPatternTechTools::CopyHole(QRVStmTechnologicalProcess* source,
                                        QRVListPtrQRVIStmTechnologicalProcess& copies) {
  if (!source) return E_FAIL;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    auto* copy = static_cast<QRVStmTechnologicalHole*>(clone);
    copy->RemoveAllCell(QRVFoldedView);
    if (_view == 2) {
      copy->SetCell(QRVFoldedView, MainCells(k));
      copy->RemoveAllCell(QRVFlatView);
    }
    // The axis comes from the mirror members, not from an instance number, so every copy receives
    // the same one.
    copy->SetAxisOfHoleForMirrorBody(_mirrorFoldedPoint, _mirrorFoldedDirection, _mirrorFlatPoint,
                                     _mirrorFlatDirection, true);
  });
}

HRESULT QRVSmPatternTechTools::CopyCutOut(QRVStmTechnologicalProcess* source,
                                          QRVListPtrQRVIStmTechnologicalProcess& copies) {
  if (!source) return E_FAIL;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    auto* copy = static_cast<QRVStmTechnologicalCutOut*>(clone);
    copy->RemoveAllCell(QRVFoldedView);
    copy->RemoveAllCell(QRVFlatView);
    if (_view == 2) {
      copy->SetCell(QRVFoldedView, MainCells(k));
      copy->SetSupports(QRVFoldedView, CutSupports(k));
    }
  });
}

HRESULT QRVSmPatternTechTools::CopyChamfer(QRVStmTechnologicalProcess* source,
                                           QRVListPtrQRVIStmTechnologicalProcess& copies) {
  if (!source) return E_FAIL;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    clone->RemoveAllCell(QRVFoldedView);
    if (_view == 2) {
      clone->SetCell(QRVFoldedView, MainCells(k));
      clone->RemoveAllCell(QRVFlatView);
    }
  });
}

HRESULT QRVSmPatternTechTools::CopyThread(QRVStmTechnologicalProcess* source,
                                          QRVListPtrQRVIStmTechnologicalProcess& copies) {
  if (!source) return E_FAIL;
  return CopyEachInstance(*this, _pattern, source, copies, [&](QRVStmTechnologicalProcess* clone, int k) {
    auto* copy = static_cast<QRVStmTechnologicalThread*>(clone);
    copy->RemoveAllCell(QRVFoldedView);
    copy->RemoveAllCell(QRVFlatView);
    if (_view == 2) {
      copy->SetCell(QRVFoldedView, MainCells(k));
      // Flat cells are there only when PropagateProcessThroughPattern dispatched them, which it
      // does when its caller says that the thread has any.
      if (!OtherViewCells(k).IsEmpty()) copy->SetCell(QRVFlatView, OtherViewCells(k));
    }
    copy->SetAxisOfThreadForMirrorBody(_mirrorFoldedPoint, _mirrorFoldedDirection, _mirrorFlatPoint,
                                       _mirrorFlatDirection, true);
  });
}

HRESULT QRVSmPatternTechTools::MergeBend(QRVStmTechnologicalProcess* source,
                                         QRVStmTechnologicalProcess* target) {
  auto* into = dynamic_cast<QRVStmTechnologicalBend*>(target);
  auto* from = dynamic_cast<QRVStmTechnologicalBend*>(source);
  // A target that is no bend, or a pattern that is not folded, is left alone and succeeds before
  // the source is looked at.
  if (!into || _view != 2) return S_OK;
  if (!from) return E_FAIL;
  QRVListPtrQRVCell cells, f, s;
  const HRESULT rc = from->GetCells(QRVFoldedView, cells);
  from->GetSupports(QRVFoldedView, f, s);
  QRVListPtrQRVCell mergedCells, mergedFirst, mergedSecond;
  MapInputCellsToShape(cells, mergedCells);
  MapInputCellsToShape(f, mergedFirst);
  MapInputCellsToShape(s, mergedSecond);
  // The source's cells and supports are read before the target is emptied, so the two may be the
  // same process. Each merged list starts with the images in the pattern's shape and then takes
  // the cells of all instances: 2 mapped cells and 3 instances of 2 give 8.
  for (int k = 1; k <= _count; ++k) {
    mergedCells.Append(MainCells(k));
    mergedFirst.Append(EntryOf(_firstSupports, k));
    mergedSecond.Append(EntryOf(_secondSupports, k));
  }
  into->RemoveAllCell(QRVFoldedView);
  into->SetSupports(QRVFoldedView, mergedFirst, mergedSecond);
  into->SetCell(QRVFoldedView, mergedCells);
  return rc;
}

HRESULT QRVSmPatternTechTools::MergeStamp(QRVStmTechnologicalProcess* source,
                                          QRVStmTechnologicalProcess* target) {
  if (!source || !target) return E_FAIL;
  QRVListPtrQRVCell cells;
  const HRESULT rc = source->GetCells(QRVFoldedView, cells);
  // An empty source leaves the target's folded cells alone; the flat ones are removed in any case.
  if (!cells.IsEmpty() && _view != 1) ReplaceByMerged(*this, *target, cells);
  target->RemoveAllCell(QRVFlatView);
  return rc;
}

HRESULT QRVSmPatternTechTools::MergeHole(QRVStmTechnologicalProcess* source,
                                         QRVStmTechnologicalProcess* target) {
  return MergeDrilled<QRVStmTechnologicalHole>(*this, source, target, [&](QRVStmTechnologicalHole& into) {
    into.SetAxisOfHoleForMirrorBody(_mirrorFoldedPoint, _mirrorFoldedDirection, _mirrorFlatPoint,
                                    _mirrorFlatDirection, true);
  });
}

HRESULT QRVSmPatternTechTools::MergeThread(QRVStmTechnologicalProcess* source,
                                           QRVStmTechnologicalProcess* target) {
  return MergeDrilled<QRVStmTechnologicalThread>(*this, source, target, [&](QRVStmTechnologicalThread& into) {
    into.SetAxisOfThreadForMirrorBody(_mirrorFoldedPoint, _mirrorFoldedDirection, _mirrorFlatPoint,
                                      _mirrorFlatDirection, true);
  });
}

HRESULT QRVSmPatternTechTools::MergeCutOut(QRVStmTechnologicalProcess* source,
                                           QRVStmTechnologicalProcess* target) {
  auto* into = dynamic_cast<QRVStmTechnologicalCut*>(target);
  auto* from = dynamic_cast<QRVStmTechnologicalCut*>(source);
  // Unlike in MergeBend, a target of another kind is a failure here.
  if (!into || !from) return E_FAIL;
  QRVListPtrQRVCell cells;
  const HRESULT rc = from->GetCells(QRVFoldedView, cells);
  if (_view == 2) {
    QRVListPtrQRVCell supports, mergedSupports;
    from->GetSupports(QRVFoldedView, supports);
    MapInputCellsToShape(supports, mergedSupports);
    // Supports follow the rule of the cells in ReplaceByMerged: the images of the source's, then
    // those of the first instance.
    mergedSupports.Append(CutSupports(1));
    into->SetSupports(QRVFoldedView, mergedSupports);
    ReplaceByMerged(*this, *into, cells);
  }
  into->RemoveAllCell(QRVFlatView);
  return rc;
}
