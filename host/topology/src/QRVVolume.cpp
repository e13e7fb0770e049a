/*
 * Holds the shells that bound a volume, marks the volume as touched when one is added or removed,
 * and shows them to visitors as references.
 */
#include "QRVVolume.h"

#include "QRVDomain.h"

QRVVolume::QRVVolume(QRVGeoFactory& factory) : QRVCell(factory) {}

QRVList<QRVDomain*> QRVVolume::GetBoundingDomains() const {
  QRVList<QRVDomain*> domains;
  for (QRVShell* shell : _shells) domains.Append(shell);
  return domains;
}

void QRVVolume::AddShell(QRVShell& shell) {
  _shells.Append(&shell);
  Touch();
}

HRESULT QRVVolume::RemoveShell(QRVShell& shell) {
  // A shell that is not in the list fails before Touch, so the volume does not count as changed.
  if (!_shells.RemoveValue(&shell)) return E_FAIL;
  Touch();
  return S_OK;
}

void QRVVolume::ForEachReference(const Visitor& visit) const {
  QRVCell::ForEachReference(visit);
  for (QRVShell* shell : _shells) visit(shell);
}

void QRVVolume::DropDeadReferences() { QRVCell::DropDeadReferences(); }

void QRVVolume::Empty() {
  QRVCell::Empty();
  _shells.RemoveAll();
}
