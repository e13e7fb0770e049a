/*
 * Collects the objects below a publisher, at any depth, that answer a named interface, walking
 * depth first and keeping a list of visited publishers.
 */
#include "QRVCkeMigrateServices.h"

namespace {
void Collect(QRVBaseUnknown* object, const char* interfaceName, QRVListValQRVBaseUnknown_var& children,
             QRVListValQRVBaseUnknown_var& visited) {
  const QRVIParmPublisher_var publisher(object);
  // An object that publishes nothing ends the branch; one already visited is skipped, so shared or
  // circular children cannot loop forever.
  if (!publisher || visited.Contains(QRVBaseUnknown_var(object))) return;
  visited.Append(QRVBaseUnknown_var(object));
  QRVListValQRVBaseUnknown_var all;
  publisher->GetDirectChildren(nullptr, all);
  for (const QRVBaseUnknown_var& child : all) {
    if (!child) continue;
    if (child->QueryInterface(interfaceName, nullptr) >= 0) {
      // Only the answer matters, so the reference that came with the successful query is given
      // back.
      child->GetImpl()->Release();
      if (!children.Contains(child)) children.Append(child);
    }
    // Children without the interface are searched too, since a match may lie below them. The
    // starting object itself is never added unless it is also reached as a child.
    Collect(child.Get(), interfaceName, children, visited);
  }
}
}  // namespace

void QRVCkeMigrateServices::GetAllChildrenByIntfName(QRVBaseUnknown* publisher, const char* interfaceName,
                                                     QRVListValQRVBaseUnknown_var& children) {
  QRVListValQRVBaseUnknown_var visited;
  Collect(publisher, interfaceName, children, visited);
}
