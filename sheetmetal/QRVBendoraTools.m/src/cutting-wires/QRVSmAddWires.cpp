// The front end of the add-wires operator, and its two choices of the vertices the wires may attach to.
#include <memory>

#include "QRVSmAddWiresOperator.h"

QRVSmAddWires::QRVSmAddWires(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body, QRVBody* wires,
                             const unsigned char& removeSimilarEdges)
    : QRVSmTopoOperator(factory, topData),
      _body(body),
      _wires(wires),
      _removeSimilarEdges(removeSimilarEdges) {}

QRVSmAddWires::~QRVSmAddWires() = default;

// Runs the operator on a private journal, so that the caller's journal receives entries only after
// a successful run. The lists of an earlier run are emptied first and stay empty if this one
// fails.
HRESULT QRVSmAddWires::Run() {
  auto journal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVTopData topData(GetConfig(), journal.get());
  _attachVertices.RemoveAll();
  _inverseEdges.RemoveAll();
  QRVListPtrQRVCell vertices;
  GetConnectionVertices(vertices);

  QRVSmAddWiresOperator op(GetGeoFactory(), topData, _body.Get(), _wires.Get(), vertices,
                           _removeSimilarEdges);
  // The mode has to be set before the run, since the operator works with it while it builds its
  // bodies.
  op.SetFreezeMode(_freezeMode);
  // The operator reports success as 1. For anything else its own error is turned into the return
  // code, with E_FAIL when it left none.
  if (op.Run() != 1) return op.GetError() ? QRVError::GetReturn(2, op.GetError(), nullptr, QRV_HERE) : E_FAIL;

  op.GetAttachVertices(_attachVertices);
  op.GetInverseEdges(_inverseEdges);
  // Nothing attached: the wires were not added, and the body stands as it was.
  _result = _attachVertices.IsEmpty() ? _body.Get() : op.GetResult();
  // Ownership passes only when the insertion returns S_OK; otherwise the unique_ptr still deletes
  // the journal.
  if (InsertJournal(journal.get()) == S_OK) journal.release();
  return S_OK;
}

QRVSmAddWiresToBody::QRVSmAddWiresToBody(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                                         QRVBody* wires, const unsigned char& removeSimilarEdges)
    : QRVSmAddWires(factory, topData, body, wires, removeSimilarEdges) {}

void QRVSmAddWiresToBody::SetTopology(QRVBody* body, QRVBody* wires) {
  _body = body;
  _wires = wires;
}

// Dimension 0 asks for the vertices. They are collected anew at each run, so they follow the body
// last given to SetTopology.
HRESULT QRVSmAddWiresToBody::GetConnectionVertices(QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  if (!_body) return E_FAIL;
  vertices = _body->GetAllCells(0);
  return vertices.IsEmpty() ? E_FAIL : S_OK;
}

QRVSmAddWiresToVertex::QRVSmAddWiresToVertex(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                                             const QRVListPtrQRVCell& vertices, QRVBody* wires,
                                             const unsigned char& removeSimilarEdges)
    : QRVSmAddWires(factory, topData, body, wires, removeSimilarEdges), _vertices(vertices) {}

// Body and wires are replaced but the vertices accumulate: a call with {A} followed by one with
// {B} leaves {A, B}.
void QRVSmAddWiresToVertex::SetTopology(QRVBody* body, const QRVListPtrQRVCell& vertices, QRVBody* wires) {
  _body = body;
  _vertices.Append(vertices);
  _wires = wires;
}

HRESULT QRVSmAddWiresToVertex::GetConnectionVertices(QRVListPtrQRVCell& vertices) {
  vertices = _vertices;
  return vertices.IsEmpty() ? E_FAIL : S_OK;
}
