// The hopper's unfolding cells: stored on the folded shape, read back as bodies of their images.
#include "QRVSmHopperUnfoldDataTools.h"

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperUnfoldDataTools";
constexpr int CreateDomainsLine = 348;

// Null when the body carries no such attribute. The body itself is not tested, so the caller must
// do it first.
QRVZLPSurfacicHopperUnfoldDataAttribute* AttributeOf(const QRVBody* body) {
  return dynamic_cast<QRVZLPSurfacicHopperUnfoldDataAttribute*>(
      body->GetAttribute(QRVZLPSurfacicHopperUnfoldDataAttribute::GetId()));
}

void AppendOnce(QRVListPtrQRVEdge& edges, QRVEdge* edge) {
  if (edge && !edges.Contains(edge)) edges.Append(edge);
}

// A new body with the cell alone in a domain of its dimension.
QRVBody* BodyOfCell(QRVGeoFactory* factory, QRVCell* cell) {
  // A half-made body is removed from the factory on failure, so null leaves nothing behind. A body
  // that is returned stays in the factory and is the caller's to remove.
  QRVSmBody tool;
  if (FAILED(tool.CreateByFactory(factory)) || FAILED(tool.Append(cell))) {
    if (tool.GetBody()) factory->Remove(tool.GetBody());
    return nullptr;
  }
  return tool.GetBody();
}

}  // namespace

long QRVSmHopperUnfoldDataTools::StoreInFoldedShape(const QRVListPtrQRVEdge& referenceWireEdges,
                                                    const QRVListPtrQRVEdge& tearWireEdges,
                                                    const QRVListPtrQRVEdge& fixedEdges,
                                                    const QRVVertex_var& invariantVertex,
                                                    const QRVBody_var& body) {
  if (!body) return E_FAIL;
  // The attribute copies the edge lists without their null entries. It is deleted here only when
  // the body refuses it.
  auto* attribute = new QRVZLPSurfacicHopperUnfoldDataAttribute(invariantVertex, referenceWireEdges,
                                                                tearWireEdges, fixedEdges);
  if (FAILED(body->PutAttribute(attribute))) {
    delete attribute;
    return E_FAIL;
  }
  return S_OK;
}

// Reads the attribute of the folded body, looks for the image of each stored cell in the target
// body, then wraps the images in new bodies. A missing vertex, reference or tear image is no
// failure: its body stays null or is left out of the list, and the result is still S_OK. Without
// the attribute nothing can be read and E_FAIL is returned.
long QRVSmHopperUnfoldDataTools::GetUnfoldData(QRVGeoFactory* factory, QRVBody* foldedBody,
                                               QRVKBWJournalList* journal, QRVBody* targetBody,
                                               QRVBody*& invariantPointBody, QRVBody*& referenceEdgeBody,
                                               QRVBody*& fixedEdgesBody, QRVListPtrQRVBody& tearWireBodies,
                                               int level) {
  if (!foldedBody || !targetBody) return E_FAIL;
  // When both bodies are the same, the stored cells are their own images and no search is made.
  const bool sameBody = foldedBody == targetBody;
  invariantPointBody = nullptr;
  referenceEdgeBody = nullptr;
  tearWireBodies.RemoveAll();
  if (journal) journal->Tass();

  QRVZLPSurfacicHopperUnfoldDataAttribute* attribute = AttributeOf(foldedBody);
  if (!attribute) return E_FAIL;
  if (!factory) factory = targetBody->GetFactory();
  QRVGeoFactory_var factoryVar(factory);

  QRVVertex* vertexImage = nullptr;
  if (QRVVertex* vertex = attribute->GetInvariantVertex().Get()) {
    if (sameBody)
      vertexImage = vertex;
    else
      FindVertexImageOfVertex(vertex, targetBody, vertexImage);
  }

  // The images of a list of edges in the target body; an edge without image is left out.
  const auto imagesOf = [&](const QRVListPtrQRVEdge& edges) {
    // Below OffsetImagesLevel each edge is followed alone through FindEdgeImageOfEdge, whose
    // failure code is ignored; from that level on the whole list goes to the offset search at
    // once. Several folded edges can end on one image, so the result is reduced to distinct edges
    // in order of first appearance.
    QRVListPtrQRVEdge images;
    if (level < OffsetImagesLevel) {
      for (QRVEdge* edge : edges) {
        if (sameBody)
          images.Append(edge);
        else
          FindEdgeImageOfEdge(factory, journal, foldedBody, edge, images);
      }
    } else if (sameBody) {
      images = edges;
    } else if (!edges.IsEmpty()) {
      QRVBendoraTools::FindOffsetImageEdges(factoryVar, journal, QRVBody_var(foldedBody),
                                            QRVBody_var(targetBody), edges, images);
    }
    QRVListPtrQRVEdge unique;
    for (QRVEdge* edge : images) AppendOnce(unique, edge);
    return unique;
  };

  const QRVListPtrQRVEdge referenceImages = imagesOf(attribute->GetReferenceWireEdges());
  QRVEdge* referenceEdge = nullptr;
  // The reference edge is the first image that touches the invariant vertex, so without a vertex
  // image there is no reference body either.
  if (vertexImage) FindEdgeContainingInvariantVertex(factoryVar, referenceImages, vertexImage, referenceEdge);
  const QRVListPtrQRVEdge tearImages = imagesOf(attribute->GetTearWireEdges());

  QRVListPtrQRVEdge fixedImages;
  const QRVListPtrQRVEdge& fixedEdges = attribute->GetFixedEdges();
  // Unlike the reference and tear edges, the fixed edges take the offset search whatever the
  // level.
  if (sameBody) {
    fixedImages = fixedEdges;
  } else if (!fixedEdges.IsEmpty()) {
    QRVListPtrQRVEdge found;
    QRVBendoraTools::FindOffsetImageEdges(factoryVar, journal, QRVBody_var(foldedBody),
                                          QRVBody_var(targetBody), fixedEdges, found);
    for (QRVEdge* edge : found) AppendOnce(fixedImages, edge);
  }

  if (vertexImage) invariantPointBody = BodyOfCell(factory, vertexImage);
  if (referenceEdge) {
    if (level < OrientedReferenceLevel) {
      referenceEdgeBody = BodyOfCell(factory, referenceEdge);
    } else {
      // From OrientedReferenceLevel on, the new body takes the orientation the edge has in the
      // target body, with 1 as the starting value.
      QRVSmBody owner(targetBody, nullptr);
      short orientation = 1;
      owner.GetCellOrientation(referenceEdge, orientation);
      QRVRawCollint orientations;
      orientations.Append(orientation);
      QRVBody* made = nullptr;
      if (SUCCEEDED(owner.CreateBody(factory, QRVListPtrQRVCell{referenceEdge}, orientations, made)))
        referenceEdgeBody = made;
    }
  }
  // One body for each tear edge, in the order of the images; an edge whose body cannot be made is
  // skipped.
  for (QRVEdge* edge : tearImages)
    if (QRVBody* tear = BodyOfCell(factory, edge)) tearWireBodies.Append(tear);

  if (!fixedImages.IsEmpty()) {
    // All fixed edges go into a single body, unlike the tear edges. A failure here removes that
    // body and is returned, although the other bodies have already been handed out.
    QRVBody* fixed = factory->CreateBody();
    QRVListPtrQRVCell cells;
    for (QRVEdge* edge : fixedImages) cells.Append(edge);
    try {
      const HRESULT made = QRVCreateTopCreateDomains(factory, fixed, cells, nullptr, nullptr, nullptr);
      if (FAILED(made)) {
        factory->Remove(fixed);
        return made;
      }
    } catch (const QRVException& caught) {
      factory->Remove(fixed);
      return QRVError::GetReturn(2, caught.Error(), nullptr, Source, CreateDomainsLine);
    }
    fixedEdgesBody = fixed;
  }
  return S_OK;
}

// Each edge gets both tests before the next is looked at: an extremity that is the vertex itself,
// then one confused with it in the factory. An earlier edge with a confused extremity thus wins
// over a later one that holds the vertex itself. With a null factory only identity counts.
long QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(const QRVGeoFactory_var& factory,
                                                                   const QRVListPtrQRVEdge& edges,
                                                                   QRVVertex* vertex, QRVEdge*& edge) {
  edge = nullptr;
  if (edges.IsEmpty() || !vertex) return E_FAIL;
  QRVGeoFactory_var confusedIn(factory);
  QRVVertex_var target(vertex);
  for (QRVEdge* candidate : edges) {
    if (!candidate) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    candidate->GetVertices(start, end);
    if (start == vertex || end == vertex) {
      edge = candidate;
      return S_OK;
    }
    if (!confusedIn) continue;
    for (QRVVertex* side : {start, end}) {
      QRVVertex_var extremity(side);
      if (side && QRVSmTopoTools::VerticesAreConfused(confusedIn, extremity, target)) {
        edge = candidate;
        return S_OK;
      }
    }
  }
  return E_FAIL;
}

// An edge bounding two faces or more is found again as an edge common to the images of its faces;
// with fewer faces the journal has to name its image directly. New images are appended, so the
// list can gather those of several edges. A null journal is refused in both cases.
long QRVSmHopperUnfoldDataTools::FindEdgeImageOfEdge(QRVGeoFactory* factory, QRVKBWJournalList* journal,
                                                     QRVBody* body, QRVCell* cell,
                                                     QRVListPtrQRVEdge& images) {
  if (!journal || !cell || !factory || cell->GetDimension() != 1) return E_FAIL;
  QRVListPtrQRVCell faces;
  QRVSmTopoTools::GetBoundedFaces(QRVBody_var(body), QRVCell_var(cell), faces);
  faces.RemoveDuplicates();

  if (faces.Size() < 2) {
    // The journal must end in exactly one geometry, and that must be an edge.
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(cell, lasts);
    auto* image = lasts.Size() == 1 ? dynamic_cast<QRVEdge*>(lasts[1]) : nullptr;
    if (!image) return E_FAIL;
    images.Append(image);
    return S_OK;
  }

  QRVListPtrQRVCell faceImages;
  for (QRVCell* face : faces) {
    QRVFace_var image;
    // Each face needs an image, yet only the first two images are intersected below.
    if (FAILED(
            QRVBendoraTools::FindOffsetFaceImage(journal, QRVFace_var(static_cast<QRVFace*>(face)), image)) ||
        !image)
      return E_FAIL;
    faceImages.Append(image.Get());
  }
  const QRVListPtrQRVCell common = QRVCell::GetCommonCells(faceImages[1], faceImages[2], 1);
  if (common.Size() == 1) {
    images.Append(static_cast<QRVEdge*>(common[1]));
  } else if (common.Size() == 2) {
    QRVGeoFactory_var factoryVar(factory);
    QRVEdge_var first(static_cast<QRVEdge*>(common[1])), second(static_cast<QRVEdge*>(common[2]));
    unsigned char same = 0;
    // Both edges are kept when their extremities are found the same or cannot be compared.
    if (FAILED(QRVSmTopoTools::CompareExtremities(factoryVar, first, second, same)) || same) {
      images.Append(first.Get());
      images.Append(second.Get());
    } else {
      // Two edges between the same faces, apart: the one nearer to the edge followed.
      const QRVMathPoint point = cell->GetOwnPoint();
      // Distances of 2 and 5 choose the first edge; equal distances choose the second, since the
      // test is strict.
      const double toFirst = point.DistanceTo(first->GetOwnPoint());
      const double toSecond = point.DistanceTo(second->GetOwnPoint());
      images.Append(toFirst < toSecond ? first.Get() : second.Get());
    }
  } else {
    // With no common edge nothing is added, and the result is still S_OK; with three or more, all
    // are added.
    for (QRVCell* edge : common) images.Append(static_cast<QRVEdge*>(edge));
  }
  return S_OK;
}

// Takes the nearest vertex of the body, with no limit on the distance, so it fails only when no
// vertex could be measured. Distances of 3, 1 and 1 give the second vertex, as a tie keeps the
// earlier one.
long QRVSmHopperUnfoldDataTools::FindVertexImageOfVertex(QRVVertex* vertex, QRVBody* body,
                                                         QRVVertex*& image) {
  image = nullptr;
  if (!vertex || !body) return E_FAIL;
  double nearest = 0;
  for (QRVCell* cell : body->GetAllCells(0)) {
    auto* candidate = static_cast<QRVVertex*>(cell);
    double distance = 0;
    if (FAILED(QRVSmHopperCanonicServices::DistanceTo(vertex, candidate, distance))) continue;
    // The null test accepts the first measured vertex, so the initial 0 in nearest is never
    // compared.
    if (!image || distance < nearest) {
      image = candidate;
      nearest = distance;
    }
  }
  return image ? S_OK : E_FAIL;
}
