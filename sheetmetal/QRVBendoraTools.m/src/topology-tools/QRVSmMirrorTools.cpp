#include "QRVSmMirrorTools.h"

#include <optional>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVSelections.h"
#include "QRVSurface.h"

namespace {

// A face with its sign in its shell, as it stands in a body.
struct OrientedFace {
  QRVFace* face;
  short sign;
};

// The plane of a face: its surface, or the plane its surface is an offset of.
QRVPlane* PlaneUnder(QRVFace& face) {
  QRVSurface* surface = face.GetSurface();
  if (auto* plane = dynamic_cast<QRVPlane*>(surface)) return plane;
  return surface ? dynamic_cast<QRVPlane*>(surface->GetReferenceSurface()) : nullptr;
}

// The first face of the first surface domain of the body.
std::optional<OrientedFace> FirstFaceOf(const QRVBody& body) {
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetDimension() != 2 || domain->GetCellCount() < 1) continue;
    short sign = 1;
    if (auto* face = dynamic_cast<QRVFace*>(domain->GetCell(1, &sign))) return OrientedFace{face, sign};
  }
  return std::nullopt;
}

std::optional<OrientedFace> FaceOf(const QRVISpecObject_var& element) {
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(element, body)) || !body) return std::nullopt;
  return FirstFaceOf(*body);
}

}  // namespace

// A selected face answers the interface of its surface too, but its orientation is that of the face in
// the selection's body.
HRESULT QRVSmMirrorTools::GetMathPlane(const QRVISpecObject_var& element, QRVMathPlane& plane) {
  plane = QRVMathPlane();
  if (!element) return S_OK;
  if (const QRVHandle<QRVPlane> geometry = element; geometry && !QRVIMfBRep_var(element)) {
    plane = geometry->GetMathPlane();
    return S_OK;
  }
  const std::optional<OrientedFace> carrier = FaceOf(element);
  QRVPlane* support = carrier ? PlaneUnder(*carrier->face) : nullptr;
  if (!support) return S_OK;
  plane = support->GetMathPlane();
  short onSurface = 1;
  carrier->face->GetSurface(&onSurface);
  if (onSurface * carrier->sign == -1)
    plane.SetDirections(-1.0 * plane.GetFirstDirection(), plane.GetSecondDirection());
  return S_OK;
}
