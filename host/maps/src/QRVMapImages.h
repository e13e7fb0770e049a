// The images of cells, made into one result body. A cell's boundary is mapped by the carrier of the
// cell that it bounds, and an image is made once: a later image of the same cell that coincides with an
// earlier one within the tolerance, whatever carrier made it, is the earlier one. That is how the images
// of shared vertices and edges are joined, and where they tear otherwise.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMapCarrier.h"
#include "QRVVertex.h"

class QRVMapImages {
 public:
  QRVMapImages(QRVBody& result, double tolerance) : _result(result), _tolerance(tolerance) {}

  QRVBody& Result() const { return _result; }
  QRVVertex* Vertex(QRVVertex& source, const QRVMapCarrier& carrier);
  // Null when the image collapses to a point. A face's surface image is the context of its edges.
  QRVEdge* Edge(QRVEdge& source, const QRVMapCarrier& carrier, const QRVFace* face = nullptr,
                const QRVMapSurfaceImage* context = nullptr);
  // Null when every loop collapses.
  QRVFace* Face(QRVFace& source, const QRVMapCarrier& carrier);

  // An image that another operator made, given boundary first: a vertex or edge that coincides with an
  // earlier image of the same cell gives way to it in the cells it bounds. Answers the image kept.
  QRVCell* Adopt(QRVCell& source, QRVCell& image);
  // In the order they were made.
  const std::vector<QRVCell*>& ImagesOf(const QRVCell& source) const;
  // The images of the edge are never joined, even where they coincide: the edge is opened.
  void KeepApart(const QRVEdge& edge) { _apart.insert(&edge); }

 private:
  QRVVertex* Coinciding(const QRVVertex& source, const QRVMathPoint& point) const;
  QRVEdge* Coinciding(const QRVEdge& source, const QRVVertex* start, const QRVVertex* end,
                      const std::vector<QRVMathPoint>& probes) const;
  void Record(const QRVCell& source, QRVCell& image) { _images[&source].push_back(&image); }

  QRVBody& _result;
  double _tolerance;
  std::unordered_map<const QRVCell*, std::vector<QRVCell*>> _images;
  // The edge images that kept the parameters of their source.
  std::unordered_set<const QRVEdge*> _sameParameter;
  std::unordered_set<const QRVEdge*> _apart;
  // Adopted images that gave way to earlier ones.
  std::unordered_map<const QRVCell*, QRVCell*> _replaced;
};
