// Small geometric and journal helpers that the cut-out shape operators share.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"

namespace QRVSmCutOut {

// The middle of an edge: its point at half of its parameter range. False without a curve.
inline bool EdgeMiddle(const QRVEdge* edge, QRVMathPoint& point, QRVCrvParam* param = nullptr) {
  if (!edge || !edge->GetEdgeCurve()) return false;
  QRVCrvParam middle;
  middle.SetParam(0.5, edge->GetParamRange());
  point = edge->GetOwnPoint();
  if (param) *param = middle;
  return true;
}

// A unit vector, or (1, 0, 0) for the zero vector.
inline QRVMathDirection Unitised(const QRVMathVector& vector) {
  const double norm = vector.Norm();
  return norm > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// The first edge of a body, in the order of the walk, or null.
inline QRVEdge* FirstEdge(const QRVBody* body) {
  if (!body) return nullptr;
  const QRVList<QRVCell*> edges = body->GetAllCells(1);
  return edges.IsEmpty() ? nullptr : static_cast<QRVEdge*>(edges[1]);
}

// The first edge of a wire with its sign in the wire, or null.
inline QRVEdge* FirstEdgeOfWire(const QRVDomain* domain, short& sign) {
  sign = QRVDomain::Undetermined;
  const auto* wire = dynamic_cast<const QRVEdgeDomain*>(domain);
  return wire && wire->GetCellCount() > 0 ? wire->GetEdge(1, &sign) : nullptr;
}

// Runs a step inside a guard: a thrown error of the platform is released and makes the step fail.
// Anything else passes on.
template <class Step>
bool Guarded(Step&& step) {
  try {
    step();
    return true;
  } catch (const QRVException& e) {
    if (e.Error()) e.Error()->Flush();
    return false;
  }
}

[[noreturn]] inline void ThrowMappingError(const char* source, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001", source, line));
  error->QRVError::Throw(source, line);
}

// A journal that a step fills and then hands over, or deletes when it fails.
inline std::unique_ptr<QRVKBWJournalList> NewJournal(QRVSoftwareConfiguration* configuration) {
  return std::make_unique<QRVKBWJournalList>(configuration);
}

// Hands the local journal to the target, compacted; without a target it is deleted.
inline void HandOver(QRVKBWJournalList* target, std::unique_ptr<QRVKBWJournalList> local) {
  if (!target || !local) return;
  target->InsertJournal(local.release());
  target->Tass();
}

inline QRVListPtrQRVGeometry AsGeometries(const QRVList<QRVCell*>& cells) {
  QRVListPtrQRVGeometry objects;
  for (QRVCell* cell : cells) objects.Append(cell);
  return objects;
}

}  // namespace QRVSmCutOut
