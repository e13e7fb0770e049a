// The sense of the shape's wires. The trim keeps the material on one side of each wire, so a wire that
// runs the wrong way keeps the slug: posed contours are turned to their wanted sense, and wires of an
// intersection along a confusion are compared with the wires that cross the skin.
#include <cmath>

#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVVertex.h"

using namespace QRVSmCutOut;

namespace {

// The parents of an edge in a journal that are faces.
QRVListPtrQRVCell ParentFaces(const QRVKBWJournalList& journal, QRVEdge* edge) {
  QRVListPtrQRVGeometry origins;
  // Origins that are not faces are left out, so the size of the list tells how many faces the edge
  // comes from.
  journal.FindFirsts(edge, origins, QRVKBWAllOrders);
  QRVListPtrQRVCell faces;
  for (QRVGeometry* origin : origins)
    if (auto* face = dynamic_cast<QRVFace*>(origin)) faces.Append(face);
  return faces;
}

// One edge with two parent faces is enough to class the whole wire as one that crosses the skin.
bool HasTwoParentFaces(const QRVKBWJournalList& journal, const QRVDomain& domain) {
  for (QRVCell* cell : domain.GetCells())
    if (auto* edge = dynamic_cast<QRVEdge*>(cell); edge && ParentFaces(journal, edge).Size() >= 2)
      return true;
  return false;
}

// Both vertices stay null when the domain is not a wire, and Open() is then false; callers test it
// before they compare ends.
struct Extremities {
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  QRVMathDirection startTangent, endTangent;
  bool Open() const { return start && end; }
};

Extremities ExtremitiesOf(QRVDomain* domain) {
  Extremities ends;
  if (auto* wire = dynamic_cast<QRVWire*>(domain))
    wire->GetExtremities(ends.start, ends.end, &ends.startTangent, &ends.endTangent);
  return ends;
}

// The components are compared exactly, without a tolerance: (1,0,0) and (-1,0,0) differ, and so do
// two vectors that are only nearly equal.
bool Differ(const QRVMathVector& a, const QRVMathVector& b) {
  return a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetZ() != b.GetZ();
}

}  // namespace

// Lists the wires to turn without turning them. Wires with a two-face edge serve as the reference,
// and each other open wire is compared with the first of them that shares an end vertex.
void QRVSmCutOutNewOperator::CheckValidityOfDomainOrientation(QRVBody* intersection, QRVBody* shell,
                                                              QRVKBWJournalList* journal,
                                                              QRVListPtrQRVDomain& toInvert) {
  // Emptied before the inputs are tested, so a missing input leaves an empty list and not the one
  // of an earlier call.
  toInvert.RemoveAll();
  if (!intersection || !shell || !journal || !_SkinBody || !_Factory) return;
  QRVListPtrQRVDomain multiFace, singleFace;
  for (QRVDomain* domain : intersection->GetDomains())
    (HasTwoParentFaces(*journal, *domain) ? multiFace : singleFace).Append(domain);

  for (QRVDomain* single : singleFace) {
    const Extremities s = ExtremitiesOf(single);
    if (!s.Open()) continue;
    for (QRVDomain* multi : multiFace) {
      const Extremities m = ExtremitiesOf(multi);
      if (!m.Open()) continue;
      const QRVMathDirection* a = nullptr;
      const QRVMathDirection* b = nullptr;
      // Ends match when they are the same vertex object, not merely at the same place. Only the
      // first matching pair is used, with the tangents taken at that vertex.
      if (s.start == m.start)
        a = &s.startTangent, b = &m.startTangent;
      else if (s.start == m.end)
        a = &s.startTangent, b = &m.endTangent;
      else if (s.end == m.start)
        a = &s.endTangent, b = &m.startTangent;
      else if (s.end == m.end)
        a = &s.endTangent, b = &m.endTangent;
      if (!a) continue;
      if (Differ(*a, *b)) toInvert.Append(single);
      // Stops at the first neighbour found, so a wire is listed at most once.
      break;
    }
  }
}

// The first wire whose sense can be computed sets the reference. A later wire of the opposite
// sense is copied and reversed, and it is the copy that goes into toInvert. Wires that give no
// sense are left to GetDomainToInvert, which judges them by their neighbours.
void QRVSmCutOutNewOperator::CheckValidityAndInvertDomainOrientation(QRVBody* intersection, QRVBody* shell,
                                                                     QRVKBWJournalList* journal,
                                                                     QRVListPtrQRVDomain& toInvert) {
  toInvert.RemoveAll();
  if (!intersection || !shell || !journal || !_SkinBody || !_Factory) return;
  bool hasReference = false;
  int reference = 0;
  QRVListPtrQRVDomain multiFace, singleFace;
  for (QRVDomain* domain : intersection->GetDomains()) {
    bool marked = false;
    for (int position = 1; position <= domain->GetCellCount() && !marked; ++position) {
      auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(position));
      if (!edge) continue;
      const QRVListPtrQRVCell faces = ParentFaces(*journal, edge);
      if (faces.Size() < 2) continue;
      int orientation = 0;
      // An edge that gives no sense does not settle the wire; the next edge is tried, and the wire
      // counts as single-face only if none works.
      if (FAILED(GetDomainOrientation(position, faces, domain, shell, orientation))) continue;
      if (!hasReference) {
        hasReference = true, reference = orientation, marked = true;
      } else if (orientation == reference) {
        marked = true;
      } else {
        QRVBody_var alone(NewBody());
        alone->AddDomain(*domain);
        QRVBody_var copy;
        if (FAILED(InvertWire(alone, copy)) || !copy || copy->GetDomainCount() != 1) continue;
        toInvert.Append(copy->GetDomain(1));
        // The listed domain must outlive its scratch bodies.
        _Factory->Remove(alone.Get(), 0);
        _Factory->Remove(copy.Get(), 0);
        marked = true;
      }
    }
    (marked ? multiFace : singleFace).Append(domain);
  }
  GetDomainToInvert(multiFace, singleFace, toInvert);
}

// The sense of the wire from one of its edges: a parent face that stands across the skin cuts it along
// the skin normal × the face normal, and the edge runs with or against that.
HRESULT QRVSmCutOutNewOperator::GetDomainOrientation(int edgeIndex, const QRVListPtrQRVCell& parentFaces,
                                                     QRVDomain* wire, QRVBody* shell, int& orientation) {
  if (!wire || !shell || parentFaces.IsEmpty() || !_SkinBody || !_Config) return E_FAIL;
  orientation = 0;
  short sign = QRVDomain::Undetermined;
  auto* edge = dynamic_cast<QRVEdge*>(wire->GetCell(edgeIndex, &sign));
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  QRVMathVector tangent;
  QRVSmTopoTools::GetTangentToEdgeAtVertex(start, edge, tangent);
  // The tangent follows the edge, while the wire may run through it backwards. A tangent (0,1,0)
  // with sign -1 becomes (0,-1,0), the way the wire runs.
  tangent = static_cast<double>(sign) * tangent;

  QRVMathDirection skinNormal(1, 0, 0);
  QRVSmNewTopoTools tools(_Config);
  tools.GetShellMathNormalAtVertex(QRVGeoFactory_var(_Factory), QRVBody_var(_SkinBody), QRVVertex_var(start),
                                   skinNormal);
  QRVSmBody inShell(shell, _Config);
  for (QRVCell* cell : parentFaces) {
    if (!dynamic_cast<QRVFace*>(cell)) continue;
    // The face goes into a body oriented as in the shell, since the sense of its normal decides
    // the sign of the result. The body is removed before the tests, so every way out of the loop
    // step frees it.
    QRVBody* oriented = nullptr;
    inShell.CreateOrientedBody(QRVListPtrQRVCell{cell}, oriented);
    if (!oriented) continue;
    QRVMathDirection faceNormal(1, 0, 0);
    const HRESULT found = tools.GetShellMathNormalAtVertex(QRVGeoFactory_var(_Factory), QRVBody_var(oriented),
                                                           QRVVertex_var(start), faceNormal);
    Remove(oriented);
    // Only a face at right angles to the skin is used: the dot product of the two normals must
    // vanish within the resolution.
    if (FAILED(found) || std::abs(faceNormal * skinNormal) > _Resolution) continue;
    // With skin normal (0,0,1) and face normal (1,0,0) the cross product is (0,1,0). A tangent
    // (0,1,0) gives 1 and orientation 1; (0,-1,0) gives -1.
    const double along = QRVMathVector(Unitised(skinNormal ^ faceNormal)) * tangent;
    // The unit tangent must be parallel to the cut direction, so a value such as 0.7 rejects this
    // face and the next parent is tried.
    if (std::abs(std::abs(along) - 1) >= _Resolution) continue;
    orientation = along > 0 ? 1 : -1;
    return S_OK;
  }
  return E_FAIL;
}

// Wires that follow one another join an end to a start. Two that share their starts, or their
// ends, run against each other: beside a reference from A to B, a wire from C to B is listed and
// one from B to C is not.
void QRVSmCutOutNewOperator::GetDomainToInvert(const QRVListPtrQRVDomain& multiFace,
                                               const QRVListPtrQRVDomain& singleFace,
                                               QRVListPtrQRVDomain& toInvert) {
  if (multiFace.IsEmpty() || singleFace.IsEmpty()) return;
  for (QRVDomain* single : singleFace) {
    const Extremities s = ExtremitiesOf(single);
    if (!s.Open()) continue;
    for (QRVDomain* multi : multiFace) {
      const Extremities m = ExtremitiesOf(multi);
      if (!m.Open()) continue;
      if (s.start == m.start || s.end == m.end) {
        toInvert.Append(single);
        break;
      }
    }
  }
}

// Reverses a duplicate and leaves the given body as it was. Only the first edge domain with an
// image is turned, so the body should hold a single wire.
HRESULT QRVSmCutOutNewOperator::InvertWire(QRVBody_var& body, QRVBody_var& copy) {
  if (!body || !_Factory) return E_FAIL;
  QRVTopData topData(_Config, nullptr);
  copy = NewBody();
  if (!copy) return E_FAIL;
  const bool done = Guarded([&] {
    QRVSmartBodyDuplicator duplicator(_Factory, &topData, body.Get(), copy.Get());
    duplicator.SetFreezeMode(QRVBodyFreezeOff);
    duplicator.SetDuplicateLyingOn(1);
    duplicator.Run();
    for (QRVDomain* domain : body->GetDomains())
      if (auto* wire = dynamic_cast<QRVEdgeDomain*>(duplicator.GetImage(domain))) {
        wire->Reverse();
        break;
      }
  });
  if (!done) return E_FAIL;
  return copy->GetDomainCount() >= 1 ? S_OK : E_FAIL;
}

// A laid contour runs as its profile wire does. It is turned when that sense, seen from the skin normal
// under it, is not the one its contour asked for.
HRESULT QRVSmCutOutNewOperator::ReOrientWires() {
  QRVBody* result = GetResult();
  if (!result || !_ProfileBody) return E_FAIL;
  if (!_Factory) return S_OK;
  QRVBody* turned = NewBody();
  // Orientations are read by contour number, so there must be exactly one for each profile domain.
  if (_ProfileBody->GetDomainCount() != _WireOrientations.Size()) {
    Remove(turned);
    return E_FAIL;
  }

  QRVListPtrQRVDomain toReverse;
  for (int contour = 1; contour <= _ProfileBody->GetDomainCount(); ++contour) {
    QRVKBWJournalList* journal = GetJournal();
    if (!journal) {
      Remove(turned);
      return E_FAIL;
    }
    QRVListPtrQRVGeometry images;
    for (QRVCell* edge : _ProfileBody->GetDomain(contour)->GetAllCells(1)) {
      QRVListPtrQRVGeometry lasts;
      journal->FindLasts(edge, lasts, QRVKBWAllOrders);
      // The journal may give the profile edge itself as its own last image; it is taken out so
      // that only other cells count as images.
      lasts.RemoveValue(edge);
      images.Append(lasts);
    }
    for (int w = result->GetDomainCount(); w >= 1; --w) {
      QRVDomain* wire = result->GetDomain(w);
      bool isImage = false;
      // One cell that descends from the contour is enough to tie the whole wire to it.
      for (int c = wire->GetCellCount(); c >= 1 && !isImage; --c) isImage = images.Contains(wire->GetCell(c));
      if (!isImage) continue;
      auto* first = dynamic_cast<QRVEdge*>(wire->GetCell(1));
      if (!first || !first->GetEdgeCurve()) {
        Remove(turned);
        return E_FAIL;
      }
      // The point where the wire enters its first edge: the edge's start when the sign is 1,
      // otherwise its end.
      const QRVMathPoint point = first->GetPointAt(first->GetSign() == 1 ? QRVEdge::Start : QRVEdge::End);
      QRVMathDirection normal(1, 0, 0);
      QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(_SkinBody), point, normal);
      const double along = normal * _SkinNormal;
      const int wanted = _WireOrientations[contour];
      // With wanted at 1 the wire is turned where the local normal agrees with _SkinNormal, with
      // wanted at -1 where it opposes it. A product of exactly 0 turns nothing.
      if ((along > 0 && wanted == 1) || (along < 0 && wanted == -1)) toReverse.Append(wire);
    }
  }
  // A wire that holds images of two contours can be listed twice, and a second Reverse would undo
  // the first.
  toReverse.RemoveDuplicates();
  if (toReverse.IsEmpty()) {
    Remove(turned);
    return S_OK;
  }

  const HRESULT code = QRVProtect(
      [&] {
        // The copy is recorded in a journal of its own that ends with this block, so the
        // duplication adds nothing to the operator's journal.
        QRVKBWJournalList scratch(_Config);
        QRVTopData topData(_Config, &scratch);
        QRVSmartBodyDuplicator duplicator(_Factory, &topData, result, turned);
        duplicator.SetFreezeMode(QRVBodyFreezeOn);
        duplicator.SetDuplicateLyingOn(1);
        duplicator.Run();
        // The whole result is duplicated, but only the images of listed wires are reversed; the
        // others keep their sense.
        for (QRVDomain* wire : toReverse)
          if (auto* image = dynamic_cast<QRVEdgeDomain*>(duplicator.GetImage(wire))) image->Reverse();
        return S_OK;
      },
      __FILE__, __LINE__);
  // The old result is replaced only after the copy has succeeded, so a failure leaves it in place.
  if (FAILED(code)) return code;
  Remove(result);
  SetResult(turned);
  return S_OK;
}
