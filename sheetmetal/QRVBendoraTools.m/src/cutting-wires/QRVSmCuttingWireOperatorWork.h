// The working state of one run of the cutting-wire pipeline.
#pragma once

#include "QRVSmCuttingWireOperator.h"

struct QRVSmInternalCuttingWireOperator::Work {
  explicit Work(QRVSmInternalCuttingWireOperator& op) : op(op) {}
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  QRVSmInternalCuttingWireOperator& op;
  QRVBody* prepared = nullptr;
  QRVBody* afterInterShape = nullptr;
  QRVBody* afterRelimit = nullptr;
  QRVBody* body = nullptr;       // the working body
  QRVBody* stepStart = nullptr;  // the body the current step started from
  QRVBody* result = nullptr;
  QRVListPtrQRVSmVertexLyingOnInside vertices;         // owned copies
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;             // owned
  QRVListPtrQRVSmVertexLyingOnInside pendingReturned;  // returned by the single wires, owned
  QRVListPtrQRVBody removed;

  // A vertex of the surface body that can be cut where it is.
  bool IsUsableInPlace(QRVVertex* vertex) const {
    return vertex && op._surface && op._surface->IsModifiable() && op._surface->Contains(vertex);
  }
  // New lying-on edges like the inputs, on the images of their edges when the journal has them all.
  void CopyLyingOnEdges(const QRVListPtrQRVSmLyingOnEdge& inputs, QRVKBWJournalList* journal) {
    QRVListPtrQRVCell images;
    bool allFound = journal != nullptr;
    for (const QRVSmLyingOnEdge* lying : inputs) {
      if (!lying) continue;
      QRVCell* image = nullptr;
      if (journal) op.FindNewCell(journal, QRVTypeCode::Edge, lying->GetEdge(), image);
      allFound = allFound && image;
      images.Append(image);
    }
    int k = 0;
    for (const QRVSmLyingOnEdge* lying : inputs) {
      if (!lying) continue;
      ++k;
      auto* edge = allFound ? dynamic_cast<QRVEdge*>(images[k]) : lying->GetEdge();
      lyingOnEdges.Append(
          new QRVSmLyingOnEdge(edge, lying->GetSupport(), lying->GetSide(), lying->GetShell()));
    }
  }
  void Forget(QRVBody* gone) {
    if (gone) removed.Append(gone);
  }
  // Removes a working body that no longer serves, unless the current step started from it.
  void Drop(QRVBody* previous) {
    if (!previous || previous == stepStart || previous == op._surface || removed.Contains(previous)) return;
    op.Remove(previous, 0);
    removed.Append(previous);
  }
  void DeleteVertices(QRVListPtrQRVSmVertexLyingOnInside& list) {
    for (QRVSmVertexLyingOnInside* vertex : list) delete vertex;
    list.RemoveAll();
  }
  // Deletes the copies and removes the intermediate bodies; the inputs and the result stay.
  void Release() {
    DeleteVertices(vertices);
    DeleteVertices(pendingReturned);
    op.DeleteLyingOnEdgesList(lyingOnEdges);
    for (QRVBody* intermediate : {prepared, afterInterShape, afterRelimit, body})
      if (intermediate && intermediate != op._surface && intermediate != result &&
          !removed.Contains(intermediate)) {
        op.Remove(intermediate, 0);
        removed.Append(intermediate);
      }
  }
};
