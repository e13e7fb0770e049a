// The sheet body tool: erasing the lying-on links that operators leave, removing its body, and swapping or
// carrying the top and bottom types of a sheet's faces.
#include <algorithm>
#include <vector>

#include "QRVBendoraLinkFacesAttr.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// An initial top or bottom face and the face it became.
struct Image {
  QRVFace* initial;
  QRVFace* image;
};

QRVFace* FirstFace(const QRVListPtrQRVGeometry& objects) {
  for (QRVGeometry* object : objects)
    if (auto* face = dynamic_cast<QRVFace*>(object)) return face;
  return nullptr;
}

QRVFace* ImageOf(const std::vector<Image>& images, const QRVFace* initial) {
  const auto found = std::ranges::find(images, initial, &Image::initial);
  return found == images.end() ? nullptr : found->image;
}

// Whether the link group gives the face an opposite face: a group copied from another face names that
// face only.
bool Names(QRVKBWAttribute* attribute, QRVFace* face) {
  const auto* group = dynamic_cast<QRVBendoraLinkFacesAttr*>(attribute);
  if (!group) return false;
  QRVFace* opposite = nullptr;
  if (SUCCEEDED(group->GetOppositeFace(face, opposite)) && opposite) return true;
  QRVListPtrQRVFace opposites;
  return SUCCEEDED(group->GetOppositeFaces(face, opposites)) && !opposites.IsEmpty();
}
}  // namespace

// --- Cutting data

HRESULT QRVSmBody::DestroyCuttingOnCell(QRVCell* cell) {
  if (!cell) return E_FAIL;
  try {
    QRVTopCutting::DestroyCutting(cell, _body);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmBody::DestroyCuttingOnEdge(QRVCell* cell) {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return E_FAIL;
  const HRESULT code = DestroyCuttingOnCell(edge);
  DestroyCuttingOnCell(edge->GetVertex(QRVEdge::Start));
  DestroyCuttingOnCell(edge->GetVertex(QRVEdge::End));
  return code;
}

HRESULT QRVSmBody::DestroyCuttingOnEdges(const QRVListPtrQRVCell& edges) {
  if (edges.IsEmpty()) return E_FAIL;
  HRESULT code = S_OK;
  for (QRVCell* edge : edges)
    if (code = DestroyCuttingOnEdge(edge); FAILED(code)) break;
  return code;
}

HRESULT QRVSmBody::DestroyCutting(QRVCell* cell) {
  if (!cell || dynamic_cast<QRVVolume*>(cell)) return E_FAIL;
  if (dynamic_cast<QRVVertex*>(cell)) return DestroyCuttingOnCell(cell);
  if (dynamic_cast<QRVEdge*>(cell)) return DestroyCuttingOnEdge(cell);
  if (dynamic_cast<QRVFace*>(cell)) return DestroyCuttingOnEdges(cell->GetAllCells(1));
  return E_FAIL;
}

HRESULT QRVSmBody::DestroyCutting(const QRVListPtrQRVCell& cells) {
  if (cells.IsEmpty()) return E_FAIL;
  HRESULT code = S_OK;
  for (QRVCell* cell : cells)
    if (code = DestroyCutting(cell); FAILED(code)) break;
  return code;
}

HRESULT QRVSmBody::DestroyCutting(QRVBody* body) {
  if (!body || body->GetDomainCount() == 0) return E_FAIL;
  HRESULT code = S_OK;
  for (QRVDomain* domain : body->GetDomains())
    if (code = DestroyCutting(domain->GetAllCells(std::min(domain->GetDimension(), 1))); FAILED(code)) break;
  return code;
}

// --- Removing

HRESULT QRVSmBody::RemoveBody(QRVBody* body) {
  QRVGeoFactory* factory = GetGeoFactory(body);
  if (!factory) return E_FAIL;
  factory->Remove(body, 0);
  return S_OK;
}

HRESULT QRVSmBody::Remove() {
  const HRESULT code = RemoveBody(_body);
  _body = nullptr;
  return code;
}

// --- Face types

HRESULT QRVSmBody::InverseTopBottomFaces() {
  if (!_body) return E_FAIL;
  for (QRVCell* cell : _body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (const QRVSmFaceType type = TypeOf(face); type == QRVSmBottomFace || type == QRVSmTopFace)
      QRVSmExtractTools::SetFaceType(face, type == QRVSmBottomFace ? QRVSmTopFace : QRVSmBottomFace);
  }
  return S_OK;
}

// An image is the first other face that the initial face was modified into. Links follow the initial faces':
// a single opposite face first, otherwise each face of the group that has an image.
HRESULT QRVSmBody::ReportTopBottom(QRVBody* initialBody, QRVKBWJournalList* journal) {
  if (!initialBody || !journal) return E_FAIL;
  std::vector<Image> tops, bottoms;
  HRESULT code = S_OK;
  for (QRVCell* cell : initialBody->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVSmFaceType type = TypeOf(face);
    if (type != QRVSmBottomFace && type != QRVSmTopFace) continue;
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(face, lasts, 0);
    // A face that the journal leaves as it is has no image: it keeps its own links.
    QRVFace* image = FirstFace(lasts);
    if (!image || image == face) continue;
    (type == QRVSmTopFace ? tops : bottoms).push_back({face, image});
    if (code = QRVSmExtractTools::SetFaceType(image, type); FAILED(code)) break;
  }
  // A copy carries its source's link group, which names the source faces only: the image leaves it
  // before it is linked to the images of its opposite faces. The source may be a copy made on the way
  // (faces duplicated before a move), whose group is not the initial face's either.
  for (const std::vector<Image>* side : {&tops, &bottoms})
    for (const Image& pair : *side) {
      QRVKBWAttribute* own = pair.image->GetAttribute(QRVBendoraLinkFacesAttr::GetId());
      if (!own) continue;
      if (own == pair.initial->GetAttribute(QRVBendoraLinkFacesAttr::GetId()) || !Names(own, pair.image))
        pair.image->ReleaseAttribute(own);
    }
  for (const auto& [top, topImage] : tops) {
    if (FAILED(code)) break;
    QRVFace* opposite = nullptr;
    QRVSmExtractTools::GetLinkedFace(top, opposite);
    if (QRVFace* bottomImage = ImageOf(bottoms, opposite)) {
      code = QRVSmExtractTools::SetLinkedFaces(topImage, bottomImage);
      continue;
    }
    QRVListPtrQRVFace group;
    QRVSmExtractTools::GetLinkedFaces(top, group);
    for (QRVFace* bottom : group)
      if (QRVFace* bottomImage = ImageOf(bottoms, bottom))
        if (FAILED(QRVSmExtractTools::SetLinkedFaces(topImage, bottomImage))) break;
  }
  return code;
}
