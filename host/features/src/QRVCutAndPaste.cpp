// Copy and paste: the boundary of a set of features, their deletion, and their deep copy with the
// references inside the set redirected to the copies.
#include <map>

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVICutAndPastable.h"

namespace {

// Map handles belong to the sheet they were built on, and a neutral profile is rebuilt by its
// feature: neither is copied.
bool LeftOut(QRVSpecObjectImpl* object) {
  return object->IsSubTypeOf("ZLP_BaseObjectHandle") || object->IsSubTypeOf("QRVSm_ReliefProfile");
}

// The copy's first favourite specification gives way to the one the copy makes of the pick: in its
// attributes and its extensions', and among its children at the same place.
void TakeShapeSpecification(QRVSpecObjectImpl& copy, const QRVPathElement& path) {
  const QRVIPrtShapeCnP_var cutAndPaste(&copy);
  const QRVIMechanicalCCP_var ccp(&copy);
  if (!cutAndPaste || !ccp) return;
  const QRVListValQRVISpecObject_var favourites = ccp->GiveMeYourFavoriteSpecifications();
  if (favourites.IsEmpty() || !favourites[1]) return;
  const QRVISpecObject_var made = cutAndPaste->FromQRVPathElementToShapeSpecification(&path);
  QRVSpecObjectImpl* old = QRVSpecOf(favourites[1].Get());
  QRVSpecObjectImpl* taken = QRVSpecOf(made.Get());
  if (!taken || taken == old) return;
  const auto replace = [old, taken](QRVSpecObjectImpl& object) {
    for (QRVSpecSlot& slot : object.Slots()) {
      if (QRVSpecOf(slot.object.Get()) == old) slot.object = QRVBaseUnknown_var(taken);
      for (QRVBaseUnknown_var& entry : slot.list)
        if (QRVSpecOf(entry.Get()) == old) entry = QRVBaseUnknown_var(taken);
    }
  };
  replace(copy);
  for (const QRVSpecRef& extension : copy.Extensions()) replace(*extension);
  if (old->Father() != &copy) return;
  const QRVSpecRef held = QRVHold(old);
  copy.AddChild(taken, copy.GetPosition(old));
  copy.RemoveChild(old);
}

void Gather(QRVSpecObjectImpl* object, std::vector<QRVSpecObjectImpl*>& boundary) {
  if (!object || std::find(boundary.begin(), boundary.end(), object) != boundary.end()) return;
  boundary.push_back(object);
  for (const QRVSpecRef& child : object->Children()) Gather(child.Get(), boundary);
}

using Copies = std::map<const QRVSpecObjectImpl*, QRVSpecRef>;

// The copy of an object inside the set, or the object itself outside it.
QRVBaseUnknown* Redirected(const Copies& copies, QRVBaseUnknown* value) {
  QRVSpecObjectImpl* object = QRVSpecOf(value);
  if (!object) return value;
  QRVSpecObjectImpl* standing = object->ExtendedFeature() ? object->ExtendedFeature() : object;
  const auto found = copies.find(standing);
  if (found == copies.end()) return value;
  if (standing == object) return found->second.Get();
  QRVISpecObject_var extension = found->second->QueryExtension(object->GetType());
  return extension ? extension.Get() : value;
}

// The attributes of one object onto its copy; storages stay the copy's own.
void CopyAttributes(QRVSpecObjectImpl& from, QRVSpecObjectImpl& to, const Copies& copies) {
  for (const QRVSpecSlot& slot : from.Slots()) {
    if (from.ExtendedFeature() && slot.quality == sp_OUT) continue;
    QRVISpecAttrKey_var key = to.AddAttribute(slot.name.c_str(), slot.type, slot.quality);
    QRVSpecSlot* target = to.FindSlot(slot.name);
    target->quality = slot.quality;
    if (slot.linkOwner) {
      QRVSpecObjectImpl* owner = QRVSpecOf(Redirected(copies, slot.linkOwner));
      if (owner) to.LinkAttribute(slot.name, owner, slot.linkName);
      continue;
    }
    target->valued = slot.valued;
    target->real = slot.real;
    target->integer = slot.integer;
    target->elementType = slot.elementType;
    target->integers = slot.integers;
    target->object = QRVBaseUnknown_var(Redirected(copies, slot.object));
    target->list.clear();
    for (const QRVBaseUnknown_var& entry : slot.list) target->list.emplace_back(Redirected(copies, entry));
  }
}

// The path from the part down to the target, as a selection of the target would give it.
QRVPathElement PathTo(QRVBaseUnknown* target) {
  std::vector<QRVBaseUnknown*> chain;
  for (QRVISpecObject_var step(target); step; step = step->GetFather()) chain.push_back(step.Get());
  QRVPathElement path;
  for (auto from = chain.rbegin(); from != chain.rend(); ++from) path.AddChildElement(*from);
  return path;
}

// Where a paste goes: the holder that takes the copies (a body inserts them into its history after the
// place, or at its end without one; any other feature takes them as children), and the path from the
// part down to the target.
struct PasteTarget {
  QRVSpecObjectImpl* holder = nullptr;
  QRVSpecObjectImpl* place = nullptr;
  QRVPathElement path;
  bool picked = false;
};

// A picked cell stands for the feature whose result it was picked on: the storage's father, in the
// body that holds it.
PasteTarget TargetOf(QRVBaseUnknown* target) {
  PasteTarget where;
  const QRVIPickedElement_var pick(target);
  QRVSpecObjectImpl* support = pick ? QRVSpecOf(pick->GetSupport().Get()) : nullptr;
  QRVSpecObjectImpl* feature = support && support->Father() ? support->Father() : support;
  QRVSpecObjectImpl* body = feature ? QRVSpecOf(feature->GetBody().Get()) : nullptr;
  if (!body) {
    where.holder = QRVSpecOf(target);
    where.path = PathTo(target);
    return where;
  }
  where.holder = body;
  where.place = feature->Father() == body ? feature : nullptr;
  where.path = PathTo(support);
  where.path.AddChildElement(target);
  where.picked = true;
  return where;
}

bool MayPaste(const QRVListValQRVBaseUnknown_var& objects, QRVBaseUnknown* target,
              const QRVPathElement& path) {
  for (const QRVBaseUnknown_var& object : objects) {
    int answer = 1;
    QRVUnicodeString message;
    if (const QRVICCPable_var permission(object.Get());
        permission && SUCCEEDED(permission->IsCopyable(nullptr, answer, message)) && !answer)
      return false;
    const QRVIMechanicalCCP_var ccp(object.Get());
    if (ccp && target && !ccp->IsElementValidForPaste(&path)) return false;
  }
  return true;
}

class QRVCutAndPastableImpl : public virtual QRVICutAndPastable {
  QRV_CLASS(QRVCutAndPastableImpl, QRVBaseUnknown)
 public:
  HRESULT BoundaryExtract(QRVListValQRVBaseUnknown_var& boundary,
                          const QRVListValQRVBaseUnknown_var& objects) override {
    std::vector<QRVSpecObjectImpl*> gathered;
    for (const QRVBaseUnknown_var& object : objects) Gather(QRVSpecOf(object), gathered);
    for (QRVSpecObjectImpl* object : gathered) boundary.Append(QRVBaseUnknown_var(object));
    return S_OK;
  }
  HRESULT Remove(const QRVListValQRVBaseUnknown_var& objects) override {
    for (const QRVBaseUnknown_var& object : objects) {
      const QRVICCPable_var permission(object.Get());
      int answer = 1;
      QRVUnicodeString message;
      if (permission && SUCCEEDED(permission->IsDeletable(objects, answer, message)) && !answer)
        return E_FAIL;
    }
    for (const QRVBaseUnknown_var& object : objects)
      if (LifeCycleObject_var doomed{object.Get()}) doomed->remove();
    return S_OK;
  }
  QRVListValQRVBaseUnknown_var Paste(const QRVListValQRVBaseUnknown_var& objects,
                                     QRVBaseUnknown* target) override {
    const PasteTarget where = TargetOf(target);
    if (!MayPaste(objects, target, where.path)) return {};
    QRVFeatureContainer* container = QRVFeatureContainer::From(this);
    std::vector<QRVSpecObjectImpl*> boundary;
    for (const QRVBaseUnknown_var& object : objects) Gather(QRVSpecOf(object), boundary);
    std::erase_if(boundary, LeftOut);
    Copies copies;
    for (QRVSpecObjectImpl* original : boundary) {
      const QRVSpecRef copy = QRVSpecObjectImpl::Make(original->GetLateType(), container);
      for (const QRVSpecRef& extension : original->Extensions())
        copy->AddExtensionOfType(extension->GetLateType());
      copy->CopyStateFrom(*original);
      copies[original] = copy;
    }
    for (QRVSpecObjectImpl* original : boundary) {
      QRVSpecObjectImpl& copy = *copies[original];
      CopyAttributes(*original, copy, copies);
      for (const QRVSpecRef& extension : original->Extensions())
        if (QRVSpecObjectImpl* copied = QRVSpecOf(copy.QueryExtension(extension->GetType())))
          CopyAttributes(*extension, *copied, copies);
      for (const QRVSpecRef& child : original->Children())
        if (const auto found = copies.find(child.Get()); found != copies.end())
          copy.AddChild(found->second.Get());
    }
    const QRVSpecObjectImpl::CopyOf copyOf = [&copies](const QRVSpecObjectImpl* original) {
      const auto found = copies.find(original);
      return found == copies.end() ? nullptr : found->second.Get();
    };
    for (QRVSpecObjectImpl* original : boundary) copies[original]->OnPasted(*original, copyOf);
    QRVListValQRVBaseUnknown_var pasted;
    QRVCCPAssociations associations;
    QRVSpecObjectImpl* holder = where.holder;
    QRVSpecObjectImpl* place = where.place;
    for (const QRVBaseUnknown_var& object : objects) {
      const auto found = copies.find(QRVSpecOf(object));
      if (found == copies.end()) continue;
      QRVSpecObjectImpl* copy = found->second.Get();
      if (where.picked) TakeShapeSpecification(*copy, where.path);
      if (holder && holder->IsBody() && place) {
        copy->InsertAfter(place);
        place = copy;
      } else if (holder && holder->IsBody()) {
        copy->InsertAfter(holder);
      } else if (holder) {
        holder->AddChild(copy);
      }
      pasted.Append(QRVBaseUnknown_var(copy));
      associations.Append({object, QRVBaseUnknown_var(copy)});
    }
    PostProcess(associations, QRVIMmiCCPPostProcess::BeforeUpdate);
    for (const QRVBaseUnknown_var& copy : pasted) QRVISpecObject_var(copy.Get())->Update();
    PostProcess(associations, QRVIMmiCCPPostProcess::AfterUpdate);
    return pasted;
  }

 private:
  // Every copy is told, with the associations of the whole paste. An error thrown there reaches the
  // caller of the paste.
  static void PostProcess(const QRVCCPAssociations& associations, QRVIMmiCCPPostProcess::Moment moment) {
    for (const QRVCCPAssociation& pair : associations)
      if (QRVIMmiCCPPostProcess_var process{pair.copy.Get()})
        process->PostProcessPaste(associations, QRVString(""), moment, QRVIMmiCCPPostProcess::Paste);
  }
};

QRV_BOA(QRVICutAndPastable, QRVCutAndPastableImpl, "QRVFeatCont");

}  // namespace

HRESULT QRVMfCCPServices::ConvertListToFeatures(const QRVListValQRVBaseUnknown_var& selection,
                                                QRVListValQRVISpecObject_var& features) {
  for (const QRVBaseUnknown_var& selected : selection) {
    QRVSpecObjectImpl* feature = QRVSpecOf(selected.Get());
    if (feature && feature->ExtendedFeature()) feature = feature->ExtendedFeature();
    const QRVISpecObject_var converted(feature);
    if (converted && !features.Contains(converted)) features.Append(converted);
  }
  return S_OK;
}
