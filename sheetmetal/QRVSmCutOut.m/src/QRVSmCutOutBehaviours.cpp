// What the cut-out answers as a mechanical feature besides its build: how a pattern repeats it, the
// parameters it publishes, the replacement of its profile and supports, its ancestry, its upgrade, and the
// views that the technological processes read and edit of it.
#include "QRVBehaviours.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVESmCutOutAttrBehaviorAdpt.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVIStmCutOut.h"
#include "QRVIZLPCutOut.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSelections.h"
#include "QRVSmAncestryAdapter.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmParmPublisher.h"
#include "QRVSmUpgradeAdaptor.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

// Adapters bound to the feature type "QRVSmCutOut" answer the questions other parts of the
// application put to a cut-out. They keep no fields of their own: a call goes through CutOutOf to
// the feature's QRVICutOut interface, so what one adapter writes is what the others read next.
// Pattern answers follow from whether the cut-out is advanced. Replacement and selection are
// steered by the two role names below, and roles they do not handle go on to the base class. The
// skin type, 0 for top and 1 for bottom, ties the supports together: the replacement of a face and
// the adding of a further support both test against it.
constexpr const char* ProfileRole = "QRVSmCutOutProfile";
constexpr const char* SupportRole = "QRVSmCutOutSupport";
// Above this level a pattern of a basic cut-out drops the edges that no longer split anything.
constexpr short RemoveUselessEdgesLevel = 5;

// The handle is null when the implementation object does not answer QRVICutOut, so callers test it
// before they use it.
QRVICutOut_var CutOutOf(const QRVBaseUnknown* self) { return QRVICutOut_var(self->GetImpl()); }

// Answers false as well when the cut-out cannot be reached; the pattern answers then are those of
// a basic cut-out: trim by thickness, no duplication, no transformations.
bool Advanced(const QRVBaseUnknown* self) {
  const QRVICutOut_var cutOut = CutOutOf(self);
  return cutOut && cutOut->IsAdvanced();
}

// The type of the first face of the feature's body: 1 bottom, 2 top, 0 none.
int FirstFaceType(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  // Cells are asked for by dimension, 2 being faces, which is what makes the static cast below
  // valid. The list counts from 1.
  const QRVList<QRVCell*> faces = body ? body->GetAllCells(2) : QRVList<QRVCell*>();
  // -1 means that there was no face to read, which differs from a face without a type. SetSupport
  // refuses a negative answer before it touches the cut-out.
  if (faces.IsEmpty()) return -1;
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(faces[1]), type);
  return type;
}

// Whether a face of this type lies on the skin the cut-out works on.
bool OnTheSkin(int skinType, int faceType) {
  // The two numberings run opposite ways: skin 0 goes with face type 2 (top) and skin 1 with face
  // type 1 (bottom). For skin 0 a face of type 1 gives false, and a face without a type fits
  // neither skin.
  return (skinType == 0 && faceType == QRVSmTopFace) || (skinType == 1 && faceType == QRVSmBottomFace);
}

}  // namespace

// --- pattern

// A basic cut-out is repeated by trim by thickness; an advanced one by trim by 3D, duplicated, with the
// transformations of its faces.
class QRVESmCutOutFeatureToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(QRVESmCutOutFeatureToPattern, QRVSmFeatureToPatternAdapter)
 public:
  // The view is ignored, so the folded and the flat view of a pattern are cut by the same
  // operator. GetRemoveUselessEdges relies on this answer too.
  HRESULT GetThickOperator(QRVZLPVueDefinitions, QRVSmThickOperatorType& type) override {
    type = Advanced(this) ? QRVSmThickOperatorTrimBy3D : QRVSmThickOperatorTrimByThick;
    return S_OK;
  }
  HRESULT GetDuplication(QRVZLPVueDefinitions, unsigned char& duplicate) override {
    duplicate = Advanced(this) ? 1 : 0;
    return S_OK;
  }
  HRESULT GetRemoveUselessEdges(QRVZLPVueDefinitions view, unsigned char& remove) override {
    // Zero stands unless everything below holds: the cut-out is basic, the configuration service
    // is there and the level is high enough.
    remove = 0;
    QRVSmThickOperatorType type = QRVSmThickOperatorNone;
    const HRESULT code = GetThickOperator(view, type);
    if (type != QRVSmThickOperatorTrimByThick) return code;
    if (const QRVIZLPSoftConfiguration_var service(GetImpl()); service) {
      int created = 0;
      QRVSoftwareConfiguration_var configuration;
      configuration.Adopt(service->GetConfiguration(created));
      // The comparison is strict: a feature at level 5 keeps its edges, one at level 6 drops them.
      // Older features thus keep the edges that later ones may be built on.
      remove = QRVBendoraTools::GetLevel(configuration.Get()) > RemoveUselessEdgesLevel ? 1 : 0;
    }
    return code;
  }
  // Passes the question on, so that both transformation queries give one answer; a change belongs
  // in GetShmTransfoManagement.
  HRESULT GetZlpTransfoManagement(unsigned char& manage) override { return GetShmTransfoManagement(manage); }
  // An advanced cut-out carries the transformations of its own faces through the pattern.
  HRESULT GetShmTransfoManagement(unsigned char& manage) {
    manage = Advanced(this) ? 1 : 0;
    return S_OK;
  }
  unsigned char IsNullRadius() override { return HasNullRadius(); }
  // The base class is named explicitly because IsNullRadius is virtual and overridden just above
  // to call this method. Without the qualifier the two would call each other without end.
  unsigned char HasNullRadius() { return QRVSmFeatureToPatternAdapter::IsNullRadius(); }
  // A cut-out may well part the sheet: each instance that does is warned about.
  unsigned char WarnForSheetSeperation() override { return 1; }
};
QRV_TIE(QRVISmFeatureToPattern, QRVESmCutOutFeatureToPattern, "QRVSmCutOut");

// --- parameters

// The sketch's own parameters are shown under the sketch, and the split tolerance is not shown at all.
class QRVESmCutOutParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVESmCutOutParmPublisher, QRVSmParmPublisher)
 public:
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override {
    // The base fills the list first, since the sketch's entries can only be taken out once they
    // are there. With no profile the list stays as the base made it.
    QRVSmParmPublisher::GetDirectChildren(interfaceName, children);
    const QRVICutOut_var cutOut = CutOutOf(this);
    QRVISpecObject_var profile;
    if (cutOut && SUCCEEDED(cutOut->GetProfile(profile)) && profile)
      RemoveSketchChildren(profile.Get(), interfaceName, children);
  }
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var& children) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    QRVICkeParm_var tolerance;
    if (!cutOut || FAILED(cutOut->GetSplitTolerance(tolerance)) || !tolerance) return;
    // Walks from the end because removing an entry moves the later ones down. With the tolerance
    // at positions 2 and 3, a forward walk would remove 2, find the old 3 in its place and step
    // past it.
    for (int i = children.Size(); i >= 1; --i)
      if (children[i] && QRVICkeParm_var(children[i].Get()) == tolerance) children.RemovePosition(i);
  }
};
QRV_TIE(QRVIParmPublisher, QRVESmCutOutParmPublisher, "QRVSmCutOut");
QRV_TIE(QRVIAllowUserInfo, QRVESmCutOutParmPublisher, "QRVSmCutOut");

// --- replacement

// A support is replaced by a relimited surface, or by a face of the skin the cut-out works on that is not
// already the first face of one of its supports.
class QRVESmCutOutReplace : public QRVZLPReplace {
  QRV_CLASS(QRVESmCutOutReplace, QRVZLPReplace)
 public:
  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& context) override {
    const HRESULT checked =
        QRVZLPReplace::IsElementValidForReplace(role, candidate, message, validity, context);
    // For the other roles, the profile included, the verdict of the base class stands untouched,
    // with its message and validity.
    if (role != SupportRole) return checked;
    // A relimited surface is accepted whatever the base class answered, so its failure code is
    // replaced by success here.
    if (QRVIRSur_var(candidate.Get()) || QRVIMfRsur_var(candidate.Get())) {
      validity = 1;
      return S_OK;
    }
    validity = 0;
    return checked;
  }
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    // Refused before the role is looked at, because the branches below read the new element
    // without testing it again.
    if (!newElement) return E_INVALIDARG;
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (role == ProfileRole) {
      const QRVIZLPCutOut_var sheetCutOut(GetImpl());
      if (sheetCutOut) sheetCutOut->SetProfile(QRVISpecObject_var(newElement.Get()), false);
      return S_OK;
    }
    if (role == SupportRole) {
      if (!cutOut) return E_FAIL;
      // A picked face may answer QRVISpecObject as well, hence the second test: without it the
      // face would be added here as a plain feature and would skip CheckSupportFace.
      if (const QRVISpecObject_var feature(newElement.Get());
          feature && !QRVIBRepAccess_var(newElement.Get())) {
        cutOut->AddSupport(feature);
        return S_OK;
      }
      // The check comes before the base class replaces anything, so a refused face leaves the
      // supports as they were.
      if (FAILED(CheckSupportFace(cutOut, newElement))) return E_FAIL;
      return QRVZLPReplace::Replace(role, newElement, oldElement);
    }
    return QRVZLPReplace::Replace(role, newElement, oldElement);
  }

 private:
  static HRESULT CheckSupportFace(const QRVICutOut_var& cutOut, const QRVBaseUnknown_var& element) {
    const QRVIBRepAccess_var access(element.Get());
    // Only the first picked cell counts. An empty pick, or a first cell that is an edge or a
    // vertex, ends as a null face and is refused.
    const QRVListPtrQRVCell cells = access ? access->GetPickedCells() : QRVListPtrQRVCell();
    auto* face = cells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(cells[1]);
    if (!face) return E_FAIL;
    QRVListValQRVISpecObject_var supports;
    cutOut->GetSupports(supports);
    for (int i = supports.Size(); i >= 1; --i) {
      QRVBody_var body;
      if (supports[i]) QRVBendoraTools::GetBodyFromSpec(supports[i], body);
      const QRVList<QRVCell*> faces = body ? body->GetAllCells(2) : QRVList<QRVCell*>();
      // Compares the cell itself, not its geometry, and only with the first face of each support.
      // A support without a body or without faces cannot clash.
      if (!faces.IsEmpty() && faces[1] == face) return E_FAIL;
    }
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    // With skin type 0 a top face passes and a bottom face fails, which keeps a replacement from
    // moving the cut-out to the other side of the sheet.
    return OnTheSkin(cutOut->GetSkinType(), type) ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVIReplace, QRVESmCutOutReplace, "QRVSmCutOut");

class QRVESmCutOutReplaceAbility : public QRVZLPRolesReplaceAbility<ProfileRole, SupportRole> {
  QRV_CLASS(QRVESmCutOutReplaceAbility, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVESmCutOutReplaceAbility, "QRVSmCutOut");

// A feature of the selection first; failing that, a face featurized as a relimited surface.
class QRVESmCutOutReplaceUI : public QRVZLPFeatureOrSurfaceReplaceUI {
  QRV_CLASS(QRVESmCutOutReplaceUI, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVESmCutOutReplaceUI, "QRVSmCutOut");

class QRVESmCutOutReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESmCutOutReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVESmCutOutReplaceUdfExternalView, "QRVSmCutOut");

HRESULT QRVESmCutOutAttrBehaviorAdpt::GetRequestedBehavior(QRVUnicodeString* attribute,
                                                           QRVListPtrQRVListPV** behaviours) {
  // These tests come before the list is allocated, so on this failure the caller's pointer is
  // unchanged and there is nothing to free.
  if (!attribute || attribute->IsEmpty() || !behaviours) return E_FAIL;
  *behaviours = new QRVListPtrQRVListPV;
  if (*attribute == ProfileRole) {
    Offer(**behaviours, {&QRVISketch::ClassId, &QRVIMfMonoDimResult::ClassId, &QRVIJWDPlane::ClassId,
                         &QRVIMfBiDimResult::ClassId, &QRVIMfFsur::ClassId, &QRVI2DOutput::ClassId});
    return S_OK;
  }
  if (*attribute == SupportRole) {
    Offer(**behaviours, {&QRVIMfBRep::ClassId});
    return S_OK;
  }
  return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
}

class QRVESmCutOutAttrBehavior : public QRVESmCutOutAttrBehaviorAdpt {
  QRV_CLASS(QRVESmCutOutAttrBehavior, QRVESmCutOutAttrBehaviorAdpt)
};
QRV_BOA(QRVIAttrBehavior, QRVESmCutOutAttrBehavior, "QRVSmCutOut");

// --- ancestry and upgrade

// The profile is the cut-out's ancestor.
class QRVESmCutOutAncestry : public QRVSmAncestryAdapter {
  QRV_CLASS(QRVESmCutOutAncestry, QRVBaseUnknown)
 public:
  using QRVSmAncestryAdapter::GetParents;
  // The parent is appended and the list is not cleared, so entries already in it remain. A cut-out
  // without a profile adds nothing and still succeeds. The using line above keeps any other base
  // overloads visible, which this override would otherwise hide.
  HRESULT GetParents(QRVListValQRVBaseUnknown_var& parents) override {
    QRVISpecObject_var profile;
    if (const QRVICutOut_var cutOut = CutOutOf(this); cutOut) cutOut->GetProfile(profile);
    if (profile) parents.Append(QRVBaseUnknown_var(profile.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIAncestry, QRVESmCutOutAncestry, "QRVSmCutOut");

class QRVESmCutOutUpgrade : public QRVSmUpgradeAdaptor {
  QRV_CLASS(QRVESmCutOutUpgrade, QRVSmUpgradeAdaptor)
};
QRV_TIE(QRVIUpgrade, QRVESmCutOutUpgrade, "QRVSmCutOut");

// --- technological views

class QRVEStmCutOut : public virtual QRVIStmCutOut {
  QRV_CLASS(QRVEStmCutOut, QRVBaseUnknown)
 public:
  HRESULT GetType(int& type) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (!cutOut) return E_FAIL;
    type = cutOut->IsAdvanced() ? 1 : 0;
    return S_OK;
  }
  HRESULT GetProfile(QRVIMmiMechanicalFeature_var& profile) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (!cutOut) return E_FAIL;
    QRVISpecObject_var found;
    const HRESULT code = cutOut->GetProfile(found);
    // The handle is filled before the code is returned, even on failure. When no profile was found
    // it is null, so a caller should look at both.
    profile = QRVIMmiMechanicalFeature_var(found.Get());
    return code;
  }
  HRESULT GetStartLimitElement(QRVISpecObject_var& element) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    // Index 0 is the start limit and 1 the end limit, here and in the internal view below.
    return cutOut ? cutOut->GetLimitElement(0, element) : E_FAIL;
  }
  HRESULT GetEndLimitElement(QRVISpecObject_var& element) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetLimitElement(1, element) : E_FAIL;
  }
  HRESULT GetDirection(QRVMathVector& direction) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetDirection(&direction) : E_FAIL;
  }
};
QRV_BOA(QRVIStmCutOut, QRVEStmCutOut, "QRVSmCutOut");

class QRVEStmInternalCutOut : public virtual QRVIStmInternalCutOut {
  QRV_CLASS(QRVEStmInternalCutOut, QRVBaseUnknown)
 public:
  HRESULT SetType(int type) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (!cutOut) return E_FAIL;
    // Any value other than 1 is stored as 0: SetType(1) makes the cut-out advanced, while
    // SetType(2) makes it basic.
    cutOut->SetType(type == 1 ? 1 : 0);
    return S_OK;
  }
  HRESULT GetType(int& type) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (!cutOut) return E_FAIL;
    type = cutOut->IsAdvanced() ? 1 : 0;
    return S_OK;
  }
  HRESULT SetProfile(const QRVISpecObject_var& profile) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->SetProfile(profile) : E_FAIL;
  }
  HRESULT GetProfile(QRVISpecObject_var& profile) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetProfile(profile) : E_FAIL;
  }
  HRESULT GetStartLimitElement(QRVISpecObject_var& element) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetLimitElement(0, element) : E_FAIL;
  }
  HRESULT GetEndLimitElement(QRVISpecObject_var& element) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetLimitElement(1, element) : E_FAIL;
  }
  HRESULT SetSupport(const QRVISpecObject_var& support) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    if (!cutOut) return E_FAIL;
    QRVListValQRVISpecObject_var supports;
    cutOut->GetSupports(supports);
    // The type is read from the first face alone, so a support is taken to lie wholly on one side
    // of the sheet.
    const int faceType = FirstFaceType(support);
    if (faceType < 0) return E_FAIL;
    // The first support chooses the skin: a bottom face sets skin type 1, a top face sets 0, and a
    // face of neither type leaves the skin as it was.
    if (supports.IsEmpty()) {
      const HRESULT added = cutOut->AddSupport(support);
      if (faceType == QRVSmBottomFace) cutOut->SetSkinType(1);
      if (faceType == QRVSmTopFace) cutOut->SetSkinType(0);
      return added;
    }
    // Later supports must agree with the skin already chosen. After a first bottom support the
    // skin type is 1, so a top face is refused and the list keeps its contents.
    if (!OnTheSkin(cutOut->GetSkinType(), faceType)) return E_FAIL;
    return cutOut->AddSupport(support);
  }
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetSupports(supports) : E_FAIL;
  }
  HRESULT RemoveSupport(int index, const QRVISpecObject_var& support) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->RemoveSupport(index, support) : E_FAIL;
  }
  void SetDirection(const QRVISpecObject_var& element) override {
    // There is no return value to report with, so the call simply does nothing when the cut-out
    // cannot be reached.
    if (const QRVICutOut_var cutOut = CutOutOf(this); cutOut) cutOut->SetDirection(element);
  }
  HRESULT GetDirectionElement(QRVISpecObject_var& element) override {
    const QRVICutOut_var cutOut = CutOutOf(this);
    return cutOut ? cutOut->GetDirectionElement(element) : E_FAIL;
  }
};
QRV_BOA(QRVIStmInternalCutOut, QRVEStmInternalCutOut, "QRVSmCutOut");
