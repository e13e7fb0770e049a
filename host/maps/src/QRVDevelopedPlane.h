// The plane of an unfolded face: a plane like any other, that also remembers the true development of the
// face it is the image of, from the (u, v) of the face's surface to its own (u, v). A develop map made
// from that surface onto this plane keeps the development and carries points by it, where an affine
// change of parameters cannot, as on a cone.
#pragma once

#include <memory>

#include "QRVShellUnfoldLayout.h"
#include "QRVSurface.h"

class QRVDevelopedPlane final : public QRVPlane {
  QRV_CLASS(QRVDevelopedPlane, QRVPlane)
 public:
  using QRVPlane::QRVPlane;

  void Remember(QRVSurface& source, std::shared_ptr<const QRVFaceDevelopment> development) {
    _source = &source;
    _development = std::move(development);
  }
  // The development of the source's parameters, when the surface has them over the bounds; else null.
  std::shared_ptr<const QRVFaceDevelopment> DevelopmentOf(const QRVSurface& surface,
                                                          const QRVSurLimits& bounds) const;

  // The plane moved in space, of the same parameters, so that it remembers the same development: of the
  // source given, which is the source moved with it, or else of its own source.
  QRVDevelopedPlane* Moved(const QRVMathTransformation& motion, QRVSurface* movedSource = nullptr) const;
  // A moved copy of any surface: a developed plane gives one that remembers its development.
  static QRVSurface* MovedCopy(QRVGeoFactory& factory, QRVSurface& surface,
                               const QRVMathTransformation& motion, QRVSurface* movedSource = nullptr);
  QRVSurface* GetSource() const { return _source; }

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;

 private:
  QRVSurface* _source = nullptr;
  std::shared_ptr<const QRVFaceDevelopment> _development;
};
