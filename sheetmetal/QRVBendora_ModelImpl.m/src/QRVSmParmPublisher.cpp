/*
 * Decides which children of a sheet-metal feature are published as its parameters.
 * GetDirectChildren takes the list of the base class and thins it: internal attributes go by name,
 * then feature children, then whatever does not answer the requested interface. The other methods
 * filter relations by their father, or set access and visibility, writing only when the value
 * differs. A small class at the end reports the children of another feature type as not visible.
 */
#include "QRVSmParmPublisher.h"

#include <array>
#include <string_view>

#include "QRVCkeMigrateServices.h"
#include "QRVDictionary.h"
#include "QRVISpecVisibleChild.h"

namespace {

// Children that are the feature's own machinery rather than its parameters.
bool IsInternalAttribute(QRVBaseUnknown* child) {
  const QRVISpecObject_var feature(child);
  const char* name = feature ? feature->GetDisplayName() : nullptr;
  if (!name) return false;
  // "Activity" must match in full, while the three handle names may sit anywhere in the text:
  // ZLP_UnfoldGraphHandle.2 is internal, Activity.2 is not.
  const std::string_view text(name);
  if (text == "Activity") return true;
  constexpr std::array<std::string_view, 3> contained = {
      "ZLP_TransformationHandle", "QRVZLP_FeatForTopoStorage", "ZLP_UnfoldGraphHandle"};
  for (const std::string_view part : contained)
    if (text.find(part) != std::string_view::npos) return true;
  return false;
}

bool Answers(QRVBaseUnknown* object, const char* interfaceName) {
  // A successful query counts a reference even though no pointer is asked for, so it is given back
  // through the implementation.
  if (object->QueryInterface(interfaceName, nullptr) < 0) return false;
  object->GetImpl()->Release();
  return true;
}

}  // namespace

void QRVSmParmPublisher::GetDirectChildren(const char* interfaceName,
                                           QRVListValQRVBaseUnknown_var& children) {
  QRVMfOtherParmPublisherExt::GetDirectChildren(interfaceName, children);
  children.RemoveDuplicates();
  // Counted downwards because RemovePosition shifts the entries behind it. A user parameter is
  // kept whatever its name, but only in this loop; the two later filters still apply to it.
  for (int i = children.Size(); i >= 1; --i) {
    QRVBaseUnknown* child = children[i].Get();
    if (!child || IsUserParam(child)) continue;
    if (IsInternalAttribute(child)) children.RemovePosition(i);
  }
  RemoveFeatureChildren(children);
  for (int i = children.Size(); i >= 1; --i)
    if (QRVBaseUnknown* child = children[i].Get(); child && interfaceName && !Answers(child, interfaceName))
      children.RemovePosition(i);
}

void QRVSmParmPublisher::RemoveSketchChildren(QRVBaseUnknown* sketch, const char* interfaceName,
                                              QRVListValQRVBaseUnknown_var& children) {
  // The sketch's published children are taken out only when the sketch itself is in the list.
  if (children.IsEmpty() || !sketch || !children.Contains(QRVBaseUnknown_var(sketch))) return;
  QRVListValQRVBaseUnknown_var published;
  QRVCkeMigrateServices::GetAllChildrenByIntfName(sketch, interfaceName, published);
  for (const QRVBaseUnknown_var& child : published) children.RemoveValue(child);
}

HRESULT QRVSmParmPublisher::GetParamRelations(QRVBaseUnknown* parameter,
                                              QRVListValQRVBaseUnknown_var& relations) {
  const QRVICkeParm_var knowledge(parameter);
  if (!knowledge) return E_FAIL;
  QRVListValQRVBaseUnknown_var all = knowledge->ListRelations(2);
  all.RemoveDuplicates();
  const QRVISpecObject_var self(GetImpl());
  // Keeps only the relations whose father is this feature, and appends to relations without
  // emptying it first.
  for (const QRVBaseUnknown_var& item : all)
    if (const QRVISpecObject_var relation(item.Get()); relation && self && relation->GetFather() == self)
      relations.Append(item);
  return S_OK;
}

unsigned char QRVSmParmPublisher::IsUserParam(QRVBaseUnknown* parameter) {
  const QRVICkeParm_var knowledge(parameter);
  return knowledge && knowledge->GetUserAccess() == 4;
}

void QRVSmParmPublisher::SetActivityNotSeen() {
  const QRVICkeParm_var activity = GetActivityParameter();
  if (activity && activity->GetUserAccess() != 0) activity->SetUserAccess(0);
}

void QRVSmParmPublisher::SetParamAccess(QRVBaseUnknown* parameter, int mode) {
  if (const QRVICkeParm_var knowledge(parameter); knowledge && knowledge->GetUserAccess() != mode)
    knowledge->SetUserAccess(mode);
}

void QRVSmParmPublisher::SetVisibility(QRVBaseUnknown* parameter, QRVCke::Boolean visible) {
  if (const QRVICkeParm_var knowledge(parameter);
      knowledge && knowledge->GetFlag(QRVCkeVisibleFlag) != visible)
    knowledge->SetFlag(QRVCkeVisibleFlag, visible);
}

HRESULT QRVSmSpecVisibleChild::IsVisibleChild(QRVBaseUnknown*, QRVBaseUnknown* child, int& visible) {
  if (!child) return E_FAIL;
  visible = 0;
  return S_OK;
}

QRV_BOA(QRVISpecVisibleChild, QRVSmSpecVisibleChild, "ZLP_NewRoot");
