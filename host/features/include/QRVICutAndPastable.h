// Copy and paste of features, on the container.
#pragma once

#include "QRVFrmEditor.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVString.h"

// Whether a feature may be deleted or copied. Remove and Paste of the container ask every object given to
// them, and do nothing when one answers 0.
class QRV_EXPORT QRVICCPable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICCPable, QRVBaseUnknown)
 public:
  // The answer is 1 when the object may be deleted with the selection, 0 otherwise, with a message
  // for the user when there is one.
  virtual HRESULT IsDeletable(const QRVListValQRVBaseUnknown_var& selection, int& answer,
                              QRVUnicodeString& message) = 0;
  virtual HRESULT IsCopyable(QRVBaseUnknown* unused, int& answer, QRVUnicodeString& message) = 0;
};
QRV_HANDLE(QRVICCPable);

// What a mechanical feature tells a copy and paste: the specifications that travel with it, whether a
// target suits it, where it is anchored, and whether it may be deleted or copied at all.
class QRV_EXPORT QRVIMechanicalCCP : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalCCP, QRVBaseUnknown)
 public:
  virtual QRVListValQRVISpecObject_var GiveMeYourFavoriteSpecifications() = 0;
  // 1 when the feature may be pasted at the leaf of the path. Paste of the container asks it with the
  // path from the part to the target.
  virtual int IsElementValidForPaste(const QRVPathElement* path) = 0;
  virtual QRVMathPoint GetAnchorPoint() = 0;
  virtual QRVMathVector GetReferenceNormal() = 0;
  virtual int CanBeDeleted(const QRVListValQRVISpecObject_var& selection) = 0;
  virtual int CanBeCopied() = 0;
};
QRV_HANDLE(QRVIMechanicalCCP);

// The cut-and-paste of a shape feature: which shape specification a pasted element becomes.
class QRV_EXPORT QRVIPrtShapeCnP : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtShapeCnP, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var FromQRVPathElementToShapeSpecification(const QRVPathElement* element) = 0;
};
QRV_HANDLE(QRVIPrtShapeCnP);

// The copy-and-paste queries of an element whose result is a solid: a paste of its result alone gives a
// solid, which the element allows.
class QRV_EXPORT QRVMf3DGeometricalElementCCP : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVMf3DGeometricalElementCCP, QRVBaseUnknown)
 public:
  // The dimension of what a paste of the result alone gives.
  virtual int GetPastedResultDimension() { return 3; }
  // 1 when the element may be pasted as its result alone.
  virtual int IsPastableAsResult() { return 1; }
};

// The default turns no pasted element into a shape specification.
class QRV_EXPORT QRVPrtShapeCnPExt : public virtual QRVIPrtShapeCnP, public QRVMf3DGeometricalElementCCP {
  QRV_CLASS(QRVPrtShapeCnPExt, QRVMf3DGeometricalElementCCP)
 public:
  QRVISpecObject_var FromQRVPathElementToShapeSpecification(const QRVPathElement*) override { return {}; }
};

// A cell picked on a feature's result, as a paste may be given it for its target.
class QRV_EXPORT QRVIPickedElement : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPickedElement, QRVBaseUnknown)
 public:
  // The storage, sketch or datum on which the pick resolves.
  virtual QRVISpecObject_var GetSupport() = 0;
};
QRV_HANDLE(QRVIPickedElement);

class QRV_EXPORT QRVICutAndPastable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICutAndPastable, QRVBaseUnknown)
 public:
  // Appends the objects with all their children, each once, in depth-first order.
  virtual HRESULT BoundaryExtract(QRVListValQRVBaseUnknown_var& boundary,
                                  const QRVListValQRVBaseUnknown_var& objects) = 0;
  // Deletes the objects, as LifeCycleObject::remove does; deletes none and fails when one of them may
  // not be deleted with the others.
  virtual HRESULT Remove(const QRVListValQRVBaseUnknown_var& objects) = 0;
  // Pastes a deep copy of the objects under the target (a body inserts them into its history, any
  // other feature takes them as children), and gives the copies. References inside the copied set
  // lead to the copies; map handles and neutral profiles are left out. Nothing is pasted when one of the
  // objects may not be copied, or may not be pasted under the target.
  // A picked cell as the target puts the copies into the history of the body whose feature's result
  // was picked, just after that feature; a copy that makes a shape specification of the pick
  // (QRVIPrtShapeCnP, from the path down to the pick) takes it in place of its first favourite one.
  virtual QRVListValQRVBaseUnknown_var Paste(const QRVListValQRVBaseUnknown_var& objects,
                                             QRVBaseUnknown* target) = 0;
};
QRV_HANDLE(QRVICutAndPastable);

// One pasted object and the object that it copies.
struct QRVCCPAssociation {
  QRVBaseUnknown_var original;
  QRVBaseUnknown_var copy;
};
using QRVCCPAssociations = QRVList<QRVCCPAssociation>;

// Told about a pasted copy just after the paste and again after its update; told about a removal.
class QRV_EXPORT QRVIMmiCCPPostProcess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiCCPPostProcess, QRVBaseUnknown)
 public:
  enum Moment { BeforeUpdate = 0, AfterUpdate = 1 };
  // A plain paste of a copy; an undone paste; a paste of the result only; a move, the original going.
  enum PasteContext { Paste = 0, UndoPaste = 1, PasteAsResult = 2, Move = 3 };
  // The associations of the whole paste, its format ("" for a plain copy), the moment and the context.
  virtual HRESULT PostProcessPaste(const QRVCCPAssociations& associations, const QRVString& format,
                                   Moment moment, PasteContext context) = 0;
  virtual HRESULT PostProcessRemove(const QRVListValQRVBaseUnknown_var& removed) = 0;
};
QRV_HANDLE(QRVIMmiCCPPostProcess);

// Does nothing after a paste or a removal, and succeeds.
class QRV_EXPORT QRVMmrCCPPostProcessAdaptor : public virtual QRVIMmiCCPPostProcess {
  QRV_CLASS(QRVMmrCCPPostProcessAdaptor, QRVBaseUnknown)
 public:
  HRESULT PostProcessPaste(const QRVCCPAssociations&, const QRVString&, Moment, PasteContext) override {
    return S_OK;
  }
  HRESULT PostProcessRemove(const QRVListValQRVBaseUnknown_var&) override { return S_OK; }
};

// What a generative copy of a feature does with it. The behaviour is a number that the copy reads; the
// argument names what the copy asks about (the feature itself or one of its storages).
class QRV_EXPORT QRVIMmiGenerCopyBehavior : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiGenerCopyBehavior, QRVBaseUnknown)
 public:
  // E_FAIL when the feature gives no behaviour for the argument.
  virtual HRESULT GetBehavior(const QRVISpecObject_var& argument, int& behavior) = 0;
  // Told when the behaviour given for the argument changes.
  virtual HRESULT OnChangeBehavior(const QRVISpecObject_var& argument) = 0;
};
QRV_HANDLE(QRVIMmiGenerCopyBehavior);

// Gives no behaviour, and takes a change without doing anything.
class QRV_EXPORT QRVMmrGenerCopyBehaviorAdapter : public virtual QRVIMmiGenerCopyBehavior {
  QRV_CLASS(QRVMmrGenerCopyBehaviorAdapter, QRVBaseUnknown)
 public:
  HRESULT GetBehavior(const QRVISpecObject_var&, int&) override { return E_FAIL; }
  HRESULT OnChangeBehavior(const QRVISpecObject_var&) override { return S_OK; }
};

class QRV_EXPORT QRVMfCCPServices {
 public:
  // The features of a selection, each once and in order: a feature as itself, an extension as the
  // feature it extends; anything else is left out.
  static HRESULT ConvertListToFeatures(const QRVListValQRVBaseUnknown_var& selection,
                                       QRVListValQRVISpecObject_var& features);
};
