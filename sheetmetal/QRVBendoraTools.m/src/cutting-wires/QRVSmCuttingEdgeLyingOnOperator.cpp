// The edges of a cut body that lie on given edges of the initial support: the cut body is laid on the
// support along those edges, and each laid image keeps the side of its edge, turned when the image runs
// the other way.
#include <ostream>

#include "QRVSmCuttingCellOperator.h"

namespace {
// Both constructors set this id and the load function passes the same one to Load, so a recorded
// operator is matched with its class through this single constant.
constexpr char operatorId[] = "QRVSmCuttingEdgeLyingOnOperator";
}  // namespace

// Leaves the bodies and the edges to be given later, through SetTopology or by reading a record.
QRVSmCuttingEdgeLyingOnOperator::QRVSmCuttingEdgeLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootLyingOnOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingEdgeLyingOnOperator::QRVSmCuttingEdgeLyingOnOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, QRVBody* cutBody,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges)
    : QRVSmRootLyingOnOperator(factory, topData, support, cutBody), _lyingOnEdges(lyingOnEdges) {
  SetOperatorId(operatorId);
}

// The lying-on edges a replay read belong to no caller, so they go with the operator.
QRVSmCuttingEdgeLyingOnOperator::~QRVSmCuttingEdgeLyingOnOperator() {
  if (IsReplayMode()) DeleteLyingOnEdgesList(_lyingOnEdges);
}

// Replaces the list without deleting the entries it held; InitList does the same for the edges
// alone.
void QRVSmCuttingEdgeLyingOnOperator::SetTopology(QRVBody* support, QRVBody* cutBody,
                                                  const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  QRVSmRootLyingOnOperator::SetTopology(support, cutBody);
  _lyingOnEdges = lyingOnEdges;
}

HRESULT QRVSmCuttingEdgeLyingOnOperator::InitList(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  _lyingOnEdges = lyingOnEdges;
  return S_OK;
}

// Fills two parallel lists in which position i of one belongs to position i of the other. A null
// entry is skipped in both, which keeps the pairs together.
HRESULT QRVSmCuttingEdgeLyingOnOperator::GetEdgesList(QRVListPtrQRVCell& edges, QRVListPtrQRVCell& supports) {
  edges.RemoveAll();
  supports.RemoveAll();
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges) {
    if (!lying) continue;
    edges.Append(lying->GetEdge());
    supports.Append(lying->GetSupport());
  }
  return S_OK;
}

// Compares the start-to-end directions of the edge and its image: (1, 0, 0) against (-1, 0, 0)
// gives -1. A product of zero also counts as inverted. The sense stays 0 when either direction
// cannot be found, so 0 is never a valid answer.
HRESULT QRVSmCuttingEdgeLyingOnOperator::CheckEdgeInversion(QRVEdge* cell, QRVEdge* image, int& sense) {
  sense = 0;
  QRVMathDirection before, after;
  const HRESULT first = GetEdgeExtremities(cell, before);
  if (FAILED(first)) return first;
  const HRESULT second = GetEdgeExtremities(image, after);
  if (FAILED(second)) return second;
  sense = before * after > 0 ? 1 : -1;
  return S_OK;
}

// Usable once the operator has run. Images, senses and input edges are read with one index, so a
// differing count is refused, as the pairs could no longer be told; an empty result is a failure
// too. The new entries belong to the caller.
HRESULT QRVSmCuttingEdgeLyingOnOperator::GetLyingEdges(QRVListPtrQRVSmCuttingEdge& edges) const {
  edges.RemoveAll();
  QRVListPtrQRVCell images;
  QRVRawCollint senses;
  GetResultLyingEdges(images, senses);
  if (images.IsEmpty() || images.Size() != _lyingOnEdges.Size()) return E_FAIL;
  for (int i = 1; i <= images.Size(); ++i) {
    const QRVSmLyingOnEdge* lying = _lyingOnEdges[i];
    // An image that runs against its edge has sense -1, which turns a side s into -s, so the same
    // material stays on that side. Without an input entry the side is QRVSideFull.
    const int side = lying ? lying->GetSide() * senses[i] : QRVSideFull;
    edges.Append(
        new QRVSmCuttingEdge(static_cast<QRVEdge*>(images[i]), side, lying ? lying->GetShell() : nullptr));
  }
  return S_OK;
}

void QRVSmCuttingEdgeLyingOnOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootLyingOnOperator::Dump(output);
  output << "Lying On Edges : " << std::endl;
  DumpLyingOnEdges(output, _lyingOnEdges);
}

// The base values come first and the edges after them; ReadInputValues follows the same order.
void QRVSmCuttingEdgeLyingOnOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootLyingOnOperator::WriteInputValues(stream);
  StreamLyingOnEdges(stream, _lyingOnEdges);
}

void QRVSmCuttingEdgeLyingOnOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootLyingOnOperator::ReadInputValues(stream, version);
  UnStreamLyingOnEdges(stream, _lyingOnEdges);
}

QRVSmCuttingEdgeLyingOnOperator* QRVLoadQRVSmCuttingEdgeLyingOnOperator(QRVKBWStream& stream, void*,
                                                                        short version) {
  // The lambda builds an operator with no bodies or edges, as these are part of the record.
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingEdgeLyingOnOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingEdgeLyingOnOperator(factory, topData);
      });
}
