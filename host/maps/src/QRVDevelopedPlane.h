// The plane of an unfolded face: a plane like any other, that also remembers the true development of the
// face it is the image of, from the (u, v) of the face's surface to its own (u, v). A develop map made
// from that surface onto this plane keeps the development and carries points by it, where an affine
// change of parameters cannot, as on a cone.
//
// The memory also sits in a streamed attribute of the plane, which names the source by a link: saved with
// the geometry and loaded, the plane is a plane that still remembers.
#pragma once

#include <memory>

#include "QRVShellUnfoldLayout.h"
#include "QRVSurface.h"

class QRVDevelopedPlane final : public QRVPlane {
  QRV_CLASS(QRVDevelopedPlane, QRVPlane)
 public:
  using QRVPlane::QRVPlane;

  void Remember(QRVSurface& source, std::shared_ptr<const QRVFaceDevelopment> development);

  // A moved copy of any surface: one that remembers a development gives a developed plane that
  // remembers it too, of the source given, which is the source moved with it, or else of its own. The
  // kernel's motion of a plane keeps its parameters, so the development holds on the moved plane as it is.
  static QRVSurface* MovedCopy(QRVGeoFactory& factory, QRVSurface& surface,
                               const QRVMathTransformation& motion, QRVSurface* movedSource = nullptr);

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;

 private:
  friend struct QRVRememberedDevelopment;
  QRVSurface* _source = nullptr;
  std::shared_ptr<const QRVFaceDevelopment> _development;
};

// What a surface remembers: a developed plane's memory, or that of a plane loaded from saved geometry.
struct QRVRememberedDevelopment {
  QRVSurface* source = nullptr;
  std::shared_ptr<const QRVFaceDevelopment> development;

  static QRVRememberedDevelopment Of(const QRVSurface& surface);
  // The development for that surface, when it is the source, a surface of its parameters over the bounds,
  // or one of its kind moved rigidly from it; else null.
  std::shared_ptr<const QRVFaceDevelopment> For(const QRVSurface& surface, const QRVSurLimits& bounds) const;
};
