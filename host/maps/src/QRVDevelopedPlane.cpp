#include "QRVDevelopedPlane.h"

#include "QRVMapDevelop.h"

std::shared_ptr<const QRVFaceDevelopment> QRVDevelopedPlane::DevelopmentOf(const QRVSurface& surface,
                                                                           const QRVSurLimits& bounds) const {
  if (!_source || !_development) return nullptr;
  return _source == &surface || QRVSameParameters(*_source, surface, bounds) ? _development : nullptr;
}

void QRVDevelopedPlane::ForEachReference(const Visitor& visit) const {
  QRVPlane::ForEachReference(visit);
  if (_source) visit(_source);
}

void QRVDevelopedPlane::DropDeadReferences() {
  QRVPlane::DropDeadReferences();
  if (_source && _source->IsNull()) _source = nullptr;
}
