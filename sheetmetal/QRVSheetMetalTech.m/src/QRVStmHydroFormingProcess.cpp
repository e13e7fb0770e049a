/*
 * Keeps the faces, joggles and flat curves of a hydroformed bend, for two members in the folded
 * and flat views. Update fills the four face families and the joggles through tools made for the
 * call, or only maps the cells when no rebuild is needed. ComputeData then derives the BTL faces
 * and the curves from those families, so it has to follow Update or a read back from an attribute.
 * Slot gives every family one layout, on which the loops with literal slot numbers rely.
 */
#include "QRVStmHydroFormingProcess.h"

#include <memory>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIStmHydroFormingProcessTools.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStmFlangeFlatCurve.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVZLPTechnologicalServices.h"

namespace {

// 0 folded, 1 flat, -1 for any other name.
int ExactView(const QRVUnicodeString& viewName) {
  const std::string name(viewName.View());
  if (name == QRVFoldedView) return 0;
  if (name == QRVFlatView) return 1;
  return -1;
}

// Null stands both for a feature that is no sheet feature and for a view it cannot give; callers
// cannot tell the two apart.
QRVISpecObject_var ViewObject(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// The tools, made anew; the code of their making when they cannot be.
HRESULT MakeTools(QRVIStmHydroFormingProcessTools_var& tools) {
  void* out = nullptr;
  const HRESULT rc = QRVInstantiateComponent(QRVStmHydroFormingProcess::ToolsLateType,
                                             QRVIStmHydroFormingProcessTools::ClassId(), &out);
  // A success code without an object becomes E_FAIL, so that S_OK from here guarantees usable
  // tools.
  if (FAILED(rc) || !out) return FAILED(rc) ? rc : E_FAIL;
  tools.Adopt(static_cast<QRVIStmHydroFormingProcessTools*>(out));
  return S_OK;
}

}  // namespace

// --- Joggle access

QRVStmJoggleAccess::QRVStmJoggleAccess() = default;

QRVStmJoggleAccess::~QRVStmJoggleAccess() {
  _joggle = nullptr;
  for (QRVListPtrQRVCell& faces : _runouts) faces.RemoveAll();
}

// A null joggle is refused and the one already held stays.
HRESULT QRVStmJoggleAccess::SetJoggle(const QRVISpecObject_var& joggle) {
  if (!joggle) return E_FAIL;
  _joggle = joggle;
  return S_OK;
}

HRESULT QRVStmJoggleAccess::GetJoggle(QRVISpecObject_var& joggle) const {
  if (!_joggle) return E_FAIL;
  joggle = _joggle;
  return S_OK;
}

// Lays the eight lists out by member, then view, then index: member 2, flat, index 1 is 4 + 2 + 0
// = 6. Null for a view name other than the two exact ones, or for a member or index outside 1 and
// 2.
const QRVListPtrQRVCell* QRVStmJoggleAccess::Select(const QRVUnicodeString& viewName, int member,
                                                    int index) const {
  const int view = ExactView(viewName);
  if (view < 0 || (member != 1 && member != 2) || (index != 1 && index != 2)) return nullptr;
  return &_runouts[4 * (member - 1) + 2 * view + (index - 1)];
}

HRESULT QRVStmJoggleAccess::SetRunoutFaces(const QRVUnicodeString& viewName, int member, int index,
                                           const QRVListPtrQRVCell& faces) {
  // An empty list is refused before anything is touched, so the faces stored earlier survive,
  // unlike in SetFaces of the process, which clears the slot first.
  if (faces.IsEmpty()) return E_FAIL;
  // Select is const so that the getter can use it too; the cast below takes that const off again,
  // in a method that is itself not const.
  const QRVListPtrQRVCell* stored = Select(viewName, member, index);
  if (!stored) return E_FAIL;
  *const_cast<QRVListPtrQRVCell*>(stored) = faces;
  return S_OK;
}

HRESULT QRVStmJoggleAccess::GetRunoutFaces(const QRVUnicodeString& viewName, int member, int index,
                                           QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  const QRVListPtrQRVCell* stored = Select(viewName, member, index);
  if (!stored || stored->IsEmpty()) return E_FAIL;
  faces.Append(*stored);
  return S_OK;
}

// --- Hydroforming process

QRVStmHydroFormingProcess::QRVStmHydroFormingProcess(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

QRVStmHydroFormingProcess::~QRVStmHydroFormingProcess() {
  for (Four& family : _faces)
    for (QRVListPtrQRVCell& faces : family) faces.RemoveAll();
  ReleaseJoggles();
}

// The object modeler makes the kind by its name, empty, for a process to be read back into.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateBOAQRVIStmTechnologicalProcessQRVStmHydroFormingProcess() {
  return new QRVStmHydroFormingProcess;
}
// A static object, built when the library is loaded, so the creation function is handed over
// before any process is asked for.
static const QRVCreatable<QRVStmHydroFormingProcess> registeredQRVStmHydroFormingProcess(
    CreateBOAQRVIStmTechnologicalProcessQRVStmHydroFormingProcess);

// Gives back the reference that SetJoggle took on each access, then empties the list so that none
// is released twice. Both the destructor and a rebuild in Update go through here.
void QRVStmHydroFormingProcess::ReleaseJoggles() {
  for (QRVStmJoggleAccess* access : _joggles)
    if (access) access->Release();
  _joggles.RemoveAll();
}

// Numbers the lists of a family: 0 folded and 1 flat for member 1, 2 folded and 3 flat for member
// 2. Odd slots are therefore flat, and a view's two slots lie 2 apart. An unknown view or member
// gives -1, which must not be used as an index.
int QRVStmHydroFormingProcess::Slot(const QRVUnicodeString& viewName, int member) {
  const int view = ExactView(viewName);
  if (view < 0 || (member != 1 && member != 2)) return -1;
  return 2 * (member - 1) + view;
}

// E_FAIL covers a wrong view or member as well as an empty slot, and the output list is emptied in
// either case.
HRESULT QRVStmHydroFormingProcess::GetFaces(Family family, const QRVUnicodeString& viewName, int member,
                                            QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  const int slot = Slot(viewName, member);
  if (slot < 0 || _faces[family][slot].IsEmpty()) return E_FAIL;
  faces.Append(_faces[family][slot]);
  return S_OK;
}

// Replaces the slot's faces. An empty list still clears the slot, but answers E_FAIL; a wrong view
// or member changes nothing.
HRESULT QRVStmHydroFormingProcess::SetFaces(Family family, const QRVUnicodeString& viewName, int member,
                                            const QRVListPtrQRVCell& faces) {
  const int slot = Slot(viewName, member);
  if (slot < 0) return E_FAIL;
  _faces[family][slot].RemoveAll();
  if (faces.IsEmpty()) return E_FAIL;
  _faces[family][slot].Append(faces);
  return S_OK;
}

// Writes the public getter and setter of one family, both forwarding to GetFaces and SetFaces, so
// the families share the same rules on slots and empty lists.
#define QRV_HYDRO_FAMILY(Name, Family)                                                                 \
  HRESULT QRVStmHydroFormingProcess::Get##Name(const QRVUnicodeString& v, int m, QRVListPtrQRVCell& f) \
      const {                                                                                          \
    return GetFaces(Family, v, m, f);                                                                  \
  }                                                                                                    \
  HRESULT QRVStmHydroFormingProcess::Set##Name(const QRVUnicodeString& v, int m,                       \
                                               const QRVListPtrQRVCell& f) {                           \
    return SetFaces(Family, v, m, f);                                                                  \
  }
QRV_HYDRO_FAMILY(BendingFaces, Bending)
QRV_HYDRO_FAMILY(SupportFaces, Support)
QRV_HYDRO_FAMILY(SupportFacesWithJoggle, SupportWithJoggle)
QRV_HYDRO_FAMILY(SupportBaseFeatFaces, SupportBaseFeat)
QRV_HYDRO_FAMILY(BTLSupport, BTLSupport)
QRV_HYDRO_FAMILY(BTLBaseFeat, BTLBaseFeat)
#undef QRV_HYDRO_FAMILY

HRESULT QRVStmHydroFormingProcess::GetIML(QRVListPtrQRVCell& curves) const {
  // An empty curve list is answered with S_OK, where GetFaces would fail; the three getters below
  // do the same.
  curves = _iml;
  return S_OK;
}
HRESULT QRVStmHydroFormingProcess::GetOML(QRVListPtrQRVCell& curves) const {
  curves = _oml;
  return S_OK;
}
HRESULT QRVStmHydroFormingProcess::GetOML2(QRVListPtrQRVCell& curves) const {
  curves = _oml2;
  return S_OK;
}
HRESULT QRVStmHydroFormingProcess::GetCLB(QRVListPtrQRVCell& curves) const {
  curves = _clb;
  return S_OK;
}

void QRVStmHydroFormingProcess::GetComputeCCMode(bool& oml, bool& oml2, bool& iml, bool& clb) const {
  oml = _computeOML, oml2 = _computeOML2, iml = _computeIML, clb = _computeCLB;
}

// The flags come in the order OML, OML2, IML, CLB. All four are bool, so arguments in another
// order would compile and select the wrong curves in GenerateCC.
void QRVStmHydroFormingProcess::SetComputeCCMode(const bool& oml, const bool& oml2, const bool& iml,
                                                 const bool& clb) {
  _computeOML = oml, _computeOML2 = oml2, _computeIML = iml, _computeCLB = clb;
}

// Adds to the joggles already held, without looking for duplicates, and takes a reference that
// ReleaseJoggles gives back.
HRESULT QRVStmHydroFormingProcess::SetJoggle(QRVStmJoggleAccess* access) {
  if (!access) return E_FAIL;
  access->AddRef();
  _joggles.Append(access);
  return S_OK;
}

// Each access handed out carries a reference of its own, which the caller has to release. No
// joggle at all is E_FAIL, not an empty success.
HRESULT QRVStmHydroFormingProcess::GetJoggles(QRVListPtrQRVStmJoggleAccess& accesses) const {
  accesses.RemoveAll();
  if (_joggles.IsEmpty()) return E_FAIL;
  for (QRVStmJoggleAccess* access : _joggles) {
    if (!access) continue;
    access->AddRef();
    accesses.Append(access);
  }
  return accesses.Size() == _joggles.Size() ? S_OK : E_FAIL;
}

// Writes the process into its attribute, the base data first. An attribute of another kind is
// refused before anything is written. The BTL faces and the curves are not written here;
// ComputeData works them out again.
HRESULT QRVStmHydroFormingProcess::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  auto* hydro = dynamic_cast<QRVStmTechnologicalHydroFormingAttr*>(attribute);
  if (!hydro) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  using Setter = HRESULT (QRVStmTechnologicalHydroFormingAttr::*)(const QRVUnicodeString&, int,
                                                                  const QRVListPtrQRVCell&);
  const std::pair<Family, Setter> families[] = {
      {Bending, &QRVStmTechnologicalHydroFormingAttr::SetBendingFaces},
      {Support, &QRVStmTechnologicalHydroFormingAttr::SetSupportFaces},
      {SupportWithJoggle, &QRVStmTechnologicalHydroFormingAttr::SetSupportFacesWithJoggle},
      {SupportBaseFeat, &QRVStmTechnologicalHydroFormingAttr::SetSupportBaseFeatFaces}};
  // The four pairs use the exact view names and members 1 and 2, so Slot cannot give -1 here. The
  // setters' codes are not looked at.
  for (const auto& [family, set] : families)
    for (const auto& [view, member] :
         {std::pair{QRVFoldedView, 1}, {QRVFoldedView, 2}, {QRVFlatView, 1}, {QRVFlatView, 2}})
      (hydro->*set)(view, member, _faces[family][Slot(view, member)]);
  hydro->SetAngle(_angle);
  hydro->SetRadius(_radius);
  hydro->SetKFactor(_kFactor);
  return S_OK;
}

// The mirror of StreamProcessInKBWAttribute: its table must name the same families, or a family
// written would not be read back. The getters fill the slots of the process directly.
HRESULT QRVStmHydroFormingProcess::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* hydro = dynamic_cast<const QRVStmTechnologicalHydroFormingAttr*>(attribute);
  if (!hydro) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  using Getter = HRESULT (QRVStmTechnologicalHydroFormingAttr::*)(const QRVUnicodeString&, int,
                                                                  QRVListPtrQRVCell&) const;
  const std::pair<Family, Getter> families[] = {
      {Bending, &QRVStmTechnologicalHydroFormingAttr::GetBendingFaces},
      {Support, &QRVStmTechnologicalHydroFormingAttr::GetSupportFaces},
      {SupportWithJoggle, &QRVStmTechnologicalHydroFormingAttr::GetSupportFacesWithJoggle},
      {SupportBaseFeat, &QRVStmTechnologicalHydroFormingAttr::GetSupportBaseFeatFaces}};
  for (const auto& [family, get] : families)
    for (const auto& [view, member] :
         {std::pair{QRVFoldedView, 1}, {QRVFoldedView, 2}, {QRVFlatView, 1}, {QRVFlatView, 2}})
      (hydro->*get)(view, member, _faces[family][Slot(view, member)]);
  _angle = hydro->GetAngle();
  _radius = hydro->GetRadius();
  _kFactor = hydro->GetKFactor();
  return S_OK;
}

// Swaps old cells for new ones, paired by position in the lists, which is why the sizes must
// match. The base class has already done its part when a mismatch returns E_FAIL, and its own
// failure is reported only after the faces here are replaced.
HRESULT QRVStmHydroFormingProcess::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                               const QRVListPtrQRVCell& oldFlat,
                                               const QRVListPtrQRVCell& newFolded,
                                               const QRVListPtrQRVCell& newFlat) {
  const HRESULT base = QRVStmTechnologicalProcess::UpdateCells(oldFolded, oldFlat, newFolded, newFlat);
  if (oldFolded.Size() != newFolded.Size() || oldFlat.Size() != newFlat.Size()) return E_FAIL;
  auto replace = [](QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& from, const QRVListPtrQRVCell& to) {
    QRVListPtrQRVCell replaced;
    for (QRVCell* cell : faces) {
      if (!cell) continue;
      // Locate counts from 1 and gives 0 for a cell not in the list. From A, B to C, D, the faces
      // B, E become D, E: an unlisted cell stays, and a null one is dropped.
      const int at = from.Locate(cell);
      replaced.Append(at ? to[at] : cell);
    }
    faces = replaced;
  };
  // Runs over the enumeration values from Bending to SupportBaseFeat, so the order of its members
  // decides which families are covered.
  for (int family = Bending; family <= SupportBaseFeat; ++family)
    for (int slot = 0; slot < 4; ++slot) {
      const bool flat = slot % 2 == 1;
      replace(_faces[family][slot], flat ? oldFlat : oldFolded, flat ? newFlat : newFolded);
    }
  return FAILED(base) ? base : S_OK;
}

// Maps the stored faces from the old feature's view to the new one's: slots 0 and 2 folded, then 1
// and 3 when the flat view is active. The first failure ends the work, and the slots mapped before
// it keep their new faces.
HRESULT QRVStmHydroFormingProcess::UpdateProcessCellsInContext(const QRVISpecObject_var& newFeature,
                                                               const QRVISpecObject_var& oldFeature) {
  if (!newFeature || !oldFeature) return E_FAIL;
  const bool flatActive = GetViewActivity(QRVFlatView);
  HRESULT rc = S_OK;
  for (const bool flat : {false, true}) {
    if (flat && !flatActive) break;
    const char* view = flat ? QRVFlatView : QRVFoldedView;
    const QRVISpecObject_var from = ViewObject(oldFeature, view), to = ViewObject(newFeature, view);
    const int first = flat ? 1 : 0;
    for (int family = Bending; family <= SupportBaseFeat; ++family)
      for (const int slot : {first, first + 2}) {
        rc = UpdateCellsInContext(_faces[family][slot], from, to);
        if (FAILED(rc)) return rc;
      }
  }
  return rc;
}

// Runs the base update, then takes one of two ways. When the tools ask for no rebuild, the stored
// faces are only mapped to the new feature, which needs a non-null oldFeature. Otherwise the four
// families and the joggles are emptied and read again from the tools, in steps where the later
// ones use the lists of the earlier ones.
HRESULT QRVStmHydroFormingProcess::Update(const QRVISpecObject_var& newFeature,
                                          const QRVISpecObject_var& oldFeature, bool noData) {
  if (!GetAssociatedFeature() || !newFeature) return E_FAIL;
  HRESULT rc = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, noData);
  if (FAILED(rc)) return rc;
  QRVIStmHydroFormingProcessTools_var tools;
  if (const HRESULT made = MakeTools(tools); FAILED(made)) return made;
  if (!tools->IsToBeRebuilt(GetAssociatedFeature()))
    return UpdateProcessCellsInContext(newFeature, oldFeature);

  for (Family family : {Bending, Support, SupportWithJoggle, SupportBaseFeat})
    for (QRVListPtrQRVCell& faces : _faces[family]) faces.RemoveAll();
  ReleaseJoggles();
  // Comes before the readings below, which name no feature themselves and depend on the one given
  // here.
  rc = tools->Init(GetAssociatedFeature(), newFeature);
  if (FAILED(rc)) return rc;

  // 1. The flat view.
  const bool flat = tools->IsFlatViewExisting();
  // Recorded in the process because UpdateProcessCellsInContext and ComputeData later read the
  // activity from there.
  SetViewActivity(QRVFlatView, flat);
  // Folded #1, flat #1, folded #2, flat #2, and the order in which the setters take them.
  const std::pair<const char*, int> foldedFirst[] = {
      {QRVFoldedView, 1}, {QRVFoldedView, 2}, {QRVFlatView, 1}, {QRVFlatView, 2}};
  // Without a flat view its slots are skipped and stay empty from the clearing above. The code
  // returned is that of the last list set: member 2 flat, or member 2 folded without a flat view.
  auto setAll = [&](Family family, const QRVStmHydroFaceLists& lists) {
    HRESULT last = S_OK;
    for (const auto& [view, member] : foldedFirst) {
      if (!flat && std::string(view) == QRVFlatView) continue;
      last = SetFaces(family, view, member, lists[Slot(view, member)]);
    }
    return last;
  };

  // 2. The bending faces.
  QRVStmHydroFaceLists bending;
  rc = tools->GetBendingFaces(bending);
  if (SUCCEEDED(rc)) setAll(Bending, bending);
  // 3. The support faces.
  QRVStmHydroFaceLists supports;
  rc = tools->GetSupportFaces(supports);
  if (SUCCEEDED(rc)) rc = setAll(Support, supports);

  // 4. The joggles, whose first runout faces are gathered for the supports with joggle.
  QRVStmHydroFaceLists runouts;
  QRVList<QRVISpecObject_var> joggles;
  QRVRawCollint names;
  // The two lists run in parallel, names[j] belonging to joggles[j], so they are used only when
  // their sizes agree. Having no joggles is no error and leaves the code of the supports standing.
  if (SUCCEEDED(tools->GetJoggles(joggles, names)) && joggles.Size() > 0 && joggles.Size() == names.Size()) {
    for (int j = 1; j <= joggles.Size(); ++j) {
      if (FAILED(rc)) break;
      if (!joggles[j]) continue;
      std::array<QRVListPtrQRVCell, 8> lists;
      rc = tools->GetRunoutFaces(names[j], lists);
      if (FAILED(rc)) continue;
      QRVHandle<QRVStmJoggleAccess> access;
      access.Adopt(new (std::nothrow) QRVStmJoggleAccess());
      if (!access) {
        rc = E_FAIL;
        continue;
      }
      access->SetJoggle(joggles[j]);
      // L1 to L8: folded and flat of (1, 1), (1, 2), (2, 1), (2, 2).
      for (int k = 0; k < 8; ++k) {
        const bool inFlat = k % 2 == 1;
        if (inFlat && !flat) continue;
        // For k = 5 this gives flat, member 1 + 1 = 2 and index 2 % 2 + 1 = 1. The order differs
        // from the storage in Select, so the lists go through SetRunoutFaces and are not copied by
        // position.
        const int member = k < 4 ? 1 : 2, index = (k / 2) % 2 + 1;
        rc = access->SetRunoutFaces(inFlat ? QRVFlatView : QRVFoldedView, member, index, lists[k]);
      }
      // Only the runouts of index 1 are gathered, moved into the Slot layout: lists 0 and 4 are
      // folded, 1 and 5 flat, for members 1 and 2.
      runouts[0].Append(lists[0]);
      runouts[2].Append(lists[4]);
      if (flat) {
        runouts[1].Append(lists[1]);
        runouts[3].Append(lists[5]);
      }
      // SetJoggle takes its own reference, so the access outlives the handle that goes out of
      // scope here.
      if (SUCCEEDED(rc)) SetJoggle(access.Get());
    }
  }

  // 5. The supports with joggle.
  QRVStmHydroFaceLists withJoggle;
  // Each slot takes the supports first and then the runouts of the same view and member; without
  // joggles it equals the supports.
  for (int slot = 0; slot < 4; ++slot) {
    withJoggle[slot] = supports[slot];
    withJoggle[slot].Append(runouts[slot]);
  }
  if (SUCCEEDED(rc)) setAll(SupportWithJoggle, withJoggle);

  // 6. The supports of the base feature.
  QRVStmHydroFaceLists baseFeature;
  rc = tools->GetSupportBaseFeatFaces(bending, withJoggle, baseFeature);
  if (SUCCEEDED(rc)) rc = setAll(SupportBaseFeat, baseFeature);

  // 7. The process cells, when the tools give them.
  if (SUCCEEDED(rc) && tools->GivesProcessCells() != 0) {
    QRVListPtrQRVCell folded, flatCells;
    rc = tools->GetProcessCells(this, folded, flatCells);
    if (SUCCEEDED(rc)) {
      // The cells of a view are removed before the new ones are set, so that they replace the old
      // ones. An empty list from the tools leaves that view's cells alone.
      if (!folded.IsEmpty()) {
        RemoveAllCell(QRVFoldedView);
        SetCell(QRVFoldedView, folded);
      }
      if (!flatCells.IsEmpty()) {
        RemoveAllCell(QRVFlatView);
        SetCell(QRVFlatView, flatCells);
      }
    }
  }
  return rc;
}

// Derives the BTL faces and the flat curves from the families that Update or the attribute filled.
// Old results are emptied first, which matters for the curves because GenerateCC only appends. The
// code returned is that of the base feature's BTL faces; the BTL supports and the curves do not
// change it.
HRESULT QRVStmHydroFormingProcess::ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var&) {
  QRVIStmHydroFormingProcessTools_var tools;
  if (const HRESULT made = MakeTools(tools); FAILED(made)) return made;
  for (Family family : {BTLSupport, BTLBaseFeat})
    for (QRVListPtrQRVCell& faces : _faces[family]) faces.RemoveAll();
  for (QRVListPtrQRVCell* curves : {&_iml, &_oml, &_clb, &_oml2}) curves->RemoveAll();

  bool flat = GetViewActivity(QRVFlatView);
  // The activity goes in by address, so the tools can change it; the value after the call is what
  // the process records and the steps below follow.
  tools->SetFlatViewActivity(&flat);
  SetViewActivity(QRVFlatView, flat);
  const std::pair<const char*, int> order[] = {
      {QRVFoldedView, 1}, {QRVFoldedView, 2}, {QRVFlatView, 1}, {QRVFlatView, 2}};
  auto setAll = [&](Family family, const QRVStmHydroFaceLists& lists) {
    HRESULT last = S_OK;
    for (const auto& [view, member] : order) {
      if (!flat && std::string(view) == QRVFlatView) continue;
      last = SetFaces(family, view, member, lists[Slot(view, member)]);
    }
    return last;
  };

  QRVStmHydroFaceLists supports;
  if (SUCCEEDED(tools->GetBTLSupport(_faces[Bending], _faces[SupportWithJoggle], supports)))
    setAll(BTLSupport, supports);
  QRVStmHydroFaceLists baseFeature;
  HRESULT rc = tools->GetBTLBaseFeat(_faces[Bending], _faces[SupportBaseFeat], baseFeature);
  if (SUCCEEDED(rc)) rc = setAll(BTLBaseFeat, baseFeature);

  // The curves lie on the flat pattern, so they stay empty without a flat view. The body may be
  // null here, since GenerateCC accepts that when a feature is given.
  if (flat) {
    QRVBody_var body;
    if (const QRVISpecObject_var extension = ViewObject(feature, QRVFlatView); extension)
      QRVBendoraTools::GetBodyFromSpec(extension, body);
    GenerateCC(feature, body.Get());
  }
  return rc;
}

// Builds the wanted curves from the flat faces, slots 1 and 3. Supports with joggle and bending
// faces form the flange's result, the base feature's supports its input, and each group is split
// into top and bottom skins before the operator sees it. The edges are added to the curve lists,
// so a second call without emptying them would repeat the edges.
HRESULT QRVStmHydroFormingProcess::GenerateCC(const QRVISpecObject_var& feature, QRVBody* flatBody) {
  if (!feature && !flatBody) return E_FAIL;
  QRVListPtrQRVCell resultFaces, inputFaces;
  for (Family family : {SupportWithJoggle, Bending})
    for (const int slot : {1, 3}) resultFaces.Append(_faces[family][slot]);
  for (const int slot : {1, 3}) inputFaces.Append(_faces[SupportBaseFeat][slot]);
  auto split = [](const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& tops, QRVListPtrQRVCell& bottoms) {
    for (QRVCell* cell : faces) {
      auto* face = dynamic_cast<QRVFace*>(cell);
      QRVSmFaceType type = QRVSmNoFaceType;
      // Cells that are no faces, or whose type cannot be read, are left out, and so are types
      // other than top and bottom.
      if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type))) continue;
      if (type == QRVSmBottomFace) bottoms.Append(face);
      if (type == QRVSmTopFace) tops.Append(face);
    }
  };
  QRVListPtrQRVCell resultTops, resultBottoms, inputTops, inputBottoms;
  split(resultFaces, resultTops, resultBottoms);
  split(inputFaces, inputTops, inputBottoms);

  QRVGeoFactory* factory = QRVMfBRepServices::GetGeoFactory(GetAssociatedFeature().Get());
  // Stays 0 when the feature gives no part.
  double thickness = 0;
  if (const QRVIMechanicalFeature_var mechanical(GetAssociatedFeature().Get()); mechanical)
    if (const QRVISpecObject_var part = mechanical->GetPart(); part)
      QRVSmSMParameters(part).GetThickness(thickness);
  // When the service is active all four curves are built, whatever SetComputeCCMode chose.
  const bool all = QRVZLPTechnologicalServices().IsTechProcessCCActivated() != 0;
  struct Curve {
    const char* name;
    bool mode;
    QRVListPtrQRVCell& cells;
  };
  Curve curves[] = {{"IML", _computeIML, _iml},
                    {"OML", _computeOML, _oml},
                    {"CLB", _computeCLB, _clb},
                    {"OML2", _computeOML2, _oml2}};
  // The cells member of each entry is a reference, so edges appended here land in the process's
  // own lists.
  for (Curve& curve : curves) {
    if (!curve.mode && !all) continue;
    QRVBody* body = nullptr;
    // The code is not used: a null body tells that this curve failed, its list stays as it was,
    // and the next curve is still tried.
    BuildCC(factory, curve.name, resultTops, resultBottoms, inputTops, inputBottoms, flatBody, thickness,
            body);
    if (body) curve.cells.Append(body->GetAllCells(1));
  }
  return S_OK;
}

// Adds the process's configuration, radius, angle and K factor to what GenerateCC gathered.
// Without a configuration the call fails with a null body.
HRESULT QRVStmHydroFormingProcess::BuildCC(QRVGeoFactory* factory, const char* curve,
                                           const QRVListPtrQRVCell& resultTops,
                                           const QRVListPtrQRVCell& resultBottoms,
                                           const QRVListPtrQRVCell& inputTops,
                                           const QRVListPtrQRVCell& inputBottoms, QRVBody* flatBody,
                                           double thickness, QRVBody*& curves) {
  return QRVStmBuildFlangeFlatCurve(GetSoftwareConfiguration().Get(), factory, curve, resultTops,
                                    resultBottoms, inputTops, inputBottoms, flatBody, thickness, _radius,
                                    _angle, _kFactor, curves);
}
