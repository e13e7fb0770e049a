/*
 * Governs how an input of a sheet-metal feature is replaced: which candidates are accepted, how an
 * element becomes a feature, and how sketches and bodies change owner afterwards. QRVZLPReplaceUI
 * reduces a selection path to one element and asks IsElementValidForReplace for the verdict.
 * Replace and PunchSketchReplace share ReplaceAndMove, which lets the base class make the exchange
 * before it touches any ownership. A separate pass empties the ResultOUT attribute of topology
 * storages and removes what it held.
 */
#include "QRVZLPReplace.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVError.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVSelections.h"
#include "QRVZLPBody.h"
#include "QRVZLPCell.h"

namespace {
constexpr const char* resultOut = "ResultOUT";

// Picked cells come first: one polyhedral cell is enough, and when none is, the answer is no
// without a look at the whole body. Only a candidate without cell access is judged by its body
// result.
bool IsPolyhedral(const QRVBaseUnknown_var& candidate) {
  if (const QRVIBRepAccess_var access(candidate.Get()); access) {
    for (QRVCell* cell : access->GetPickedCells())
      if (QRVZLPCell(nullptr, cell).IsPolyhedral()) return true;
    return false;
  }
  const QRVISpecObject_var feature(candidate.Get());
  const QRVIGeometricalElement_var element(candidate.Get());
  if (!feature || !element) return false;
  QRVBody* body = nullptr;
  try {
    body = element->GetBodyResult();
  } catch (const QRVException& e) {
    // The error is flushed and the body stays null, so a candidate whose body cannot be computed
    // counts as not polyhedral.
    e.Error()->Flush();
  }
  return body && QRVZLPBody(nullptr, body).IsPolyhedral();
}
}  // namespace

HRESULT QRVZLPReplace::IsElementValidForReplace(const QRVUnicodeString& role,
                                                const QRVBaseUnknown_var& candidate,
                                                QRVUnicodeString& message, int& validity,
                                                const QRVBaseUnknown_var& context) {
  validity = 0;
  const HRESULT code =
      QRVSpecReplaceExt::IsElementValidForReplace(role, candidate, message, validity, context);
  // This can only withdraw an acceptance of the base class, never grant one. The code and message
  // remain those of the base class, so a caller must read validity as well as the code.
  if (validity == 1 && IsPolyhedral(candidate)) validity = 0;
  return code;
}

QRVISpecObject_var QRVZLPReplace::FeaturizeElement(const QRVBaseUnknown* element) {
  QRVBaseUnknown* object = const_cast<QRVBaseUnknown*>(element);
  if (QRVISpecObject_var feature(object); feature) return feature;
  const QRVIFeaturize_var featurize(object);
  if (!featurize) return {};
  QRVISpecObject_var made;
  try {
    made = featurize->Featurize(MfRelimitedFeaturization | MfLastFeatureSupport | MfPermanentBody);
  } catch (const QRVException& e) {
    e.Error()->Flush();
    return {};
  }
  // A boundary-representation feature is refused when its resolution test gives less than 1; any
  // other result is returned without that test.
  if (const QRVIMfBRep_var brep(made.Get()); brep && brep->ResolutionTest() < 1) return {};
  return made;
}

HRESULT QRVZLPReplace::ReplaceAndMove(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                                      const QRVBaseUnknown_var& oldElement, const QRVISpecObject_var& owner) {
  if (!newElement) return E_INVALIDARG;
  QRVISpecObject_var replacing(newElement.Get());
  if (!replacing) replacing = FeaturizeElement(newElement.Get());
  QRVBaseUnknown_var value(replacing.Get());
  const HRESULT code = QRVSpecReplaceExt::Replace(role, value, oldElement);
  // A refused replacement leaves the inputs where they were.
  if (FAILED(code)) return code;

  const QRVISpecObject_var old(oldElement.Get());
  const QRVISpecObject_var self(GetImpl());
  // A missing old element, or one that is not a boundary representation, takes the sketch route:
  // the old one is released from the owner and the new one aggregated to it. The owner matters
  // only on this route.
  if (!old || !QRVIMfBRep_var(old.Get())) {
    QRVBendoraAggregationTools tools;
    tools.DisaggregateSketch(old, owner);
    tools.AggregateSketch(replacing, owner, 1);
    return code;
  }
  const QRVISpecObject_var father = old->GetFather();
  const QRVINewDescendants_var descendants(self.Get());
  if (father && descendants) {
    // The old element is detached only if this feature is its father, while a
    // boundary-representation replacement is added as soon as the old one had some father.
    if (father == self) descendants->RemoveChild(old.Get());
    if (QRVIMfBRep_var(replacing.Get())) descendants->AddChild(replacing.Get());
  }
  return code;
}

HRESULT QRVZLPReplace::Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                               const QRVBaseUnknown_var& oldElement) {
  // The feature is its own sketch owner here; PunchSketchReplace names another one.
  return ReplaceAndMove(role, newElement, oldElement, QRVISpecObject_var(GetImpl()));
}

HRESULT QRVZLPReplace::PunchSketchReplace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                                          const QRVBaseUnknown_var& oldElement, QRVISpecObject_var& owner) {
  // Without an owner the sketch could not follow: the replacement is refused before it is made, rather
  // than made and then reported as failed.
  if (!owner) return E_INVALIDARG;
  return ReplaceAndMove(role, newElement, oldElement, QRVISpecObject_var(owner->GetImpl()));
}

HRESULT QRVZLPReplace::Remove_AdditionnalSolid_On_ResultOUTAttr_On_All_FeatForTopoStorage() {
  const QRVINewDescendants_var descendants(GetImpl());
  if (!descendants) return 0;
  const QRVListValQRVISpecObject_var children = descendants->GetDirectChildren();
  for (int position = children.Size(); position >= 1; --position) {
    const QRVISpecObject_var child = children[position];
    if (!child || !QRVIZLP_FeatForTopoStorage_var(child.Get())) continue;
    const QRVISpecAttrAccess_var access(child.Get());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(resultOut) : QRVISpecAttrKey_var();
    // Storages whose attribute is absent or not valued are left untouched.
    if (!key || access->GetAttrState(key) != QRVAttrValued) continue;
    const QRVISpecObject_var held = access->GetSpecObject(key);
    // The held object is read before the attribute is unset, since the key no longer leads to it
    // afterwards. It is then detached from the storage before it is removed.
    access->UnsetAttributeValue(key);
    if (!held) continue;
    if (const QRVINewDescendants_var owner(child.Get()); owner) owner->RemoveChild(held.Get());
    if (const LifeCycleObject_var doomed(held.Get()); doomed) doomed->remove();
  }
  return 0;
}

HRESULT QRVZLPReplaceAttrBehavior::GetRequestedBehavior(QRVUnicodeString*, QRVListPtrQRVListPV** behaviours) {
  return behaviours && *behaviours ? S_OK : E_FAIL;
}

void QRVZLPReplaceAttrBehavior::Offer(QRVListPtrQRVListPV& behaviours,
                                      std::initializer_list<InterfaceOf> kinds) {
  for (const InterfaceOf kind : kinds) {
    // Each interface gets a list of its own, so two kinds append two lists of one entry, not one
    // list of two. The lists are allocated here and pass to the holder of behaviours. The entries
    // are bare addresses, so each kind must return a reference that outlives them.
    auto* alternative = new QRVListPtrQRVListPV;
    alternative->Append(const_cast<QRVInterfaceId*>(&kind()));
    behaviours.Append(alternative);
  }
}

HRESULT QRVZLPReplaceUI::FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                                    const QRVBaseUnknown* context, QRVBaseUnknown*& output) {
  output = nullptr;
  if (!path || !context) return E_FAIL;
  // The context chooses what is looked for: cell access for a boundary-representation context, a
  // feature for any other.
  if (QRVIMfBRep_var(context->GetImpl()))
    return FindValidElementForReplace(QRVIBRepAccess::ClassId(), role, path, context, output);
  return FindValidElementForReplace(QRVISpecObject::ClassId(), role, path, context, output);
}

HRESULT QRVZLPReplaceUI::FindValidElementForReplace(const QRVInterfaceId& interfaceId,
                                                    const QRVUnicodeString& role, const QRVPathElement* path,
                                                    const QRVBaseUnknown* context, QRVBaseUnknown*& output) {
  output = nullptr;
  const QRVIReplace_var replace(GetImpl());
  if (!path || !context || !replace) return E_FAIL;
  // The nearest element from the leaf that answers the interface; only that one is tested.
  QRVBaseUnknown_var object;
  for (int position = path->GetSize(); position >= 1 && !object; --position) {
    QRVBaseUnknown* element = (*path)[position];
    void* answer = nullptr;
    if (!element || FAILED(element->QueryInterface(interfaceId, &answer))) continue;
    // A successful query adds a reference. Only its yes or no is needed, so that reference is
    // given back at once.
    element->Release();
    object = element;
  }
  if (!object) return E_FAIL;
  QRVUnicodeString message;
  int validity = 0;
  const HRESULT code = replace->IsElementValidForReplace(
      role, object, message, validity, QRVBaseUnknown_var(const_cast<QRVBaseUnknown*>(context)));
  // A rejected element leaves the output null while the code may still be a success, so callers
  // must test the output too. An accepted one carries a reference that the caller has to release.
  if (SUCCEEDED(code) && validity) {
    output = object->GetImpl();
    output->AddRef();
  }
  return code;
}

HRESULT QRVZLPReplaceUI::FindFeatureOrSurface(const QRVUnicodeString& role, const QRVPathElement* path,
                                              const QRVBaseUnknown* context, QRVBaseUnknown*& output) {
  const HRESULT found = FindValidElementForReplace(QRVISpecObject::ClassId(), role, path, context, output);
  // The surface search runs only after a failure code. A feature that was tested with success but
  // found not valid ends the search with a null output.
  if (SUCCEEDED(found)) return found;
  return FindValidElementForReplace(QRVIRSur::ClassId(), role, path, context, output);
}
