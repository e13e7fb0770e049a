// The closed-corner and flat-joint extremities of the cut face on a shape. Both sides' faces at the vertex
// are taken out of their shells, the corner wire is drawn across them (closed across the sheet thickness,
// or as the two sides meet unfolded, by their K factors), and each relimited face goes back into its shell.
// The one-side forms relimit the vertex's side only; the both-sides forms relimit the second side after the
// first.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmOwnedBody.h"

namespace {

// The owner releases the body on leaving scope and may hold null, which the templates below rely
// on when a step gives nothing back.
QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) { return {factory, body}; }

// Both sides' faces at the vertex and the rest of their shells, owned here until the corner is relimited.
struct ExplodedSides {
  // The templates pass these bodies on as plain pointers. They must outlive each relimit call, and
  // they are released when the template returns.
  QRVSmOwnedBody faces, rest, otherFaces, otherRest;
};

// Runs the explosion of both shells and takes ownership of what it gave back, failed or not.
template <class Explode>
HRESULT ExplodeOwned(QRVGeoFactory& factory, Explode explode, ExplodedSides& sides) {
  // Starting from null matters: an explosion that fails halfway leaves the remaining pointers
  // null, and they can still be wrapped.
  QRVBody *f = nullptr, *r = nullptr, *of = nullptr, *orr = nullptr;
  const HRESULT status = explode(f, r, of, orr);
  sides.faces = Owned(factory, f);
  sides.rest = Owned(factory, r);
  sides.otherFaces = Owned(factory, of);
  sides.otherRest = Owned(factory, orr);
  return status;
}

// The vertex's side relimited at the corner: both shells taken apart, the corner wire drawn across the
// faces (a second wire the drawing may give back is kept until the end, unused), then the vertex's faces
// split on it and put back.
template <class Explode, class MakeWire, class Relimit>
HRESULT RelimitOneSide(QRVGeoFactory& factory, Explode explode, MakeWire makeWire, Relimit relimit) {
  // Declared ahead of the first early return, so bodies from a partly failed explosion are
  // released on that path as well.
  ExplodedSides sides;
  HRESULT status = ExplodeOwned(factory, explode, sides);
  if (FAILED(status)) return status;
  QRVBody *corner = nullptr, *spare = nullptr;
  status = makeWire(sides.faces.Get(), sides.otherFaces.Get(), corner, spare);
  // Ownership is taken before the status test, because a failed drawing may still have produced
  // one of the wires.
  const QRVSmOwnedBody cornerWire = Owned(factory, corner), spareWire = Owned(factory, spare);
  if (FAILED(status)) return status;
  // A drawing that reports success without a wire is turned into a failure, since there would be
  // nothing to split on.
  if (!cornerWire) return E_FAIL;
  return relimit(sides.faces.Get(), cornerWire.Get(), sides.rest.Get());
}

// Both sides relimited at the corner: the two shells taken apart, the two corner wires drawn across their
// faces, then each side's faces split on its wire and put back, the vertex's side first.
template <class Explode, class MakeWires, class Relimit>
HRESULT RelimitBothSides(QRVGeoFactory& factory, Explode explode, MakeWires makeWires, Relimit relimit) {
  // One set of exploded bodies serves both sides, and both wires are drawn while the faces are
  // still unsplit.
  ExplodedSides sides;
  HRESULT status = ExplodeOwned(factory, explode, sides);
  if (FAILED(status)) return status;
  QRVBody *corner = nullptr, *otherCorner = nullptr;
  status = makeWires(sides.faces.Get(), sides.otherFaces.Get(), corner, otherCorner);
  const QRVSmOwnedBody cornerWire = Owned(factory, corner), otherCornerWire = Owned(factory, otherCorner);
  if (FAILED(status)) return status;
  // Both wires are required before either side is touched, so a missing second wire does not leave
  // the first side relimited alone.
  if (!cornerWire || !otherCornerWire) return E_FAIL;
  status = relimit(false, sides.faces.Get(), cornerWire.Get(), sides.rest.Get());
  if (FAILED(status)) return status;
  // If this second relimit fails, the outputs of the first side are already filled in. A caller
  // that gets a failure must still deal with those bodies.
  return relimit(true, sides.otherFaces.Get(), otherCornerWire.Get(), sides.otherRest.Get());
}

}  // namespace

// Splits the faces on the corner wire on the side of keep, sews the remainder of the shell back
// on, then derives the new wire and lying edges from the result. The caller keeps ownership of
// faceBody, wire and remainder and receives shape and newWire.
HRESULT QRVSmCuttingFaceOnShape::SplitBodyToRelimit(QRVTopData& topData, const QRVListPtrQRVCell& lyingEdges,
                                                    QRVDomain* shell, QRVEdge* edge, QRVBody* faceBody,
                                                    QRVBody* wire, QRVBody* remainder, QRVCell* keep,
                                                    QRVBody*& shape, QRVBody*& newWire,
                                                    QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  shape = newWire = nullptr;
  lyingOnEdges.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  // The split, the assembly and the wire are recorded here in that order, then passed to the
  // caller's journal in one go at the end.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  QRVBody* split = nullptr;
  HRESULT status = SplitSurface(local, faceBody, wire, keep, split);
  // With no remainder the faces were the whole shell and the split is already the result. With no
  // split the remaining steps are skipped, and the status of SplitSurface is returned with a null
  // shape.
  if (split && remainder) {
    // The assembly gets its own journal, which is merged only if it produced a body. A failed
    // assembly therefore adds nothing to the record of the split.
    auto second = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData assembly(GetSoftwareConfiguration(), second.get());
    QRVBody* assembled = nullptr;
    status =
        QRVSmInternalTopoOperator::AssembleBodies(QRVListPtrQRVBody{split, remainder}, assembly, &assembled);
    // The split is consumed by the assembly and removed either way. If the assembly gave nothing,
    // split becomes null, the block below is skipped and the assembly's status is returned.
    factory.Remove(split, 1);
    split = assembled;
    if (split) journal->InsertJournal(second.release());
  }
  if (split) {
    QRVListPtrQRVCell others = lyingEdges;
    // The edge being relimited is handled by its own argument, so only the other lying edges are
    // passed in the list.
    others.RemoveValue(edge);
    status =
        CreateWireOnSplitFace(journal.get(), shell, split, faceBody, edge, others, newWire, lyingOnEdges);
    // The input shell is wrapped in a body so that the journal can relate the shape before the cut
    // to the one after it. The wrapper holds the caller's shell, not new geometry, hence the
    // removal mode given explicitly below.
    QRVSmBody tool(GetSoftwareConfiguration());
    tool.Append(shell);
    const QRVSmOwnedBody side(factory, tool.GetBody(), QRVSmRemoval::Alone);
    // This comes after the wire is made, so that the local journal is complete when it goes to the
    // caller's.
    AddOrderInJournal(journal.get(), topData.GetJournal(), side.Get(), split);
  }
  shape = split;
  return status;
}

// Takes both shells apart, each at its own edge. If the first explosion fails the second is not
// tried and its two outputs stay null.
HRESULT QRVSmCuttingFaceOnShape::ExplodeBoth(QRVDomain* shell, QRVEdge* edge, QRVDomain* otherShell,
                                             QRVEdge* otherEdge, QRVBody*& faces, QRVBody*& others,
                                             QRVBody*& otherFaces, QRVBody*& otherOthers) const {
  faces = others = otherFaces = otherOthers = nullptr;
  // The side edges are a required output of ExplodeShellDomain; this method does not return them.
  QRVListPtrQRVCell sideEdges;
  HRESULT status = ExplodeShellDomain(shell, edge, sideEdges, faces, others);
  if (FAILED(status)) return status;
  return ExplodeShellDomain(otherShell, otherEdge, sideEdges, otherFaces, otherOthers);
}

// Relimits the vertex's side at a corner closed across the sheet thickness. The second side is
// exploded as well, because the corner wire is computed from the faces of both, but it is not
// changed.
HRESULT QRVSmCuttingFaceOnShape::CreateClosedIntersection(QRVTopData& topData, QRVVertex* vertex,
                                                          const QRVListPtrQRVCell& lyingEdges, QRVCell* keep,
                                                          QRVDomain* shell, QRVEdge* edge,
                                                          QRVDomain* otherShell, QRVEdge* otherEdge,
                                                          QRVBody*& shape, QRVBody*& wire,
                                                          QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  shape = wire = nullptr;
  lyingOnEdges.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  // The pack stands for the four body pointers of ExplodeOwned, in the order of ExplodeBoth's
  // outputs: faces and rest, then the other faces and the other rest. Changing one order means
  // changing the other.
  return RelimitOneSide(
      factory, [&](auto&... bodies) { return ExplodeBoth(shell, edge, otherShell, otherEdge, bodies...); },
      [&](QRVBody* faces, QRVBody* otherFaces, QRVBody*& corner, QRVBody*& spare) {
        // CreateClosedWires draws a wire for each side. The second goes to spare, which the
        // template releases.
        return CreateClosedWires(topData, _thickness, vertex, faces, edge, otherFaces, otherEdge, corner,
                                 spare);
      },
      [&](QRVBody* faces, QRVBody* cornerWire, QRVBody* rest) {
        return SplitBodyToRelimit(topData, lyingEdges, shell, edge, faces, cornerWire, rest, keep, shape,
                                  wire, lyingOnEdges);
      });
}

HRESULT QRVSmCuttingFaceOnShape::CreateClosedIntersectionOnBoth(
    QRVTopData& topData, QRVVertex* vertex, const QRVListPtrQRVCell& lyingEdges, QRVCell* keep,
    QRVDomain* shell, QRVEdge* edge, QRVCell* otherKeep, QRVDomain* otherShell, QRVEdge* otherEdge,
    QRVBody*& shape, QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody*& otherShape,
    QRVBody*& otherWire, QRVListPtrQRVSmLyingOnEdge& otherLyingOnEdges) {
  shape = wire = otherShape = otherWire = nullptr;
  // The output lists are emptied before the first possible return, so a failure does not leave
  // entries from an earlier call.
  lyingOnEdges.RemoveAll();
  otherLyingOnEdges.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  return RelimitBothSides(
      factory, [&](auto&... bodies) { return ExplodeBoth(shell, edge, otherShell, otherEdge, bodies...); },
      [&](QRVBody* faces, QRVBody* otherFaces, QRVBody*& corner, QRVBody*& otherCorner) {
        return CreateClosedWires(topData, _thickness, vertex, faces, edge, otherFaces, otherEdge, corner,
                                 otherCorner);
      },
      [&](bool other, QRVBody* faces, QRVBody* cornerWire, QRVBody* rest) {
        // The flag picks a complete set for one side: its shell, edge, cell to keep and outputs.
        // lyingEdges is common to both calls, and SplitBodyToRelimit drops that side's own edge
        // from its copy.
        return other ? SplitBodyToRelimit(topData, lyingEdges, otherShell, otherEdge, faces, cornerWire, rest,
                                          otherKeep, otherShape, otherWire, otherLyingOnEdges)
                     : SplitBodyToRelimit(topData, lyingEdges, shell, edge, faces, cornerWire, rest, keep,
                                          shape, wire, lyingOnEdges);
      });
}

// Differs from the closed corner only in how the wire is drawn: each side brings its K factor,
// which enters the unfolded position where the two sides meet.
HRESULT QRVSmCuttingFaceOnShape::CreateFlatJointIntersection(
    QRVTopData& topData, QRVVertex* vertex, const QRVListPtrQRVCell& lyingEdges, QRVCell* keep,
    QRVDomain* shell, QRVEdge* edge, double kFactor, QRVDomain* otherShell, QRVEdge* otherEdge,
    double otherKFactor, QRVBody*& shape, QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  shape = wire = nullptr;
  lyingOnEdges.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  return RelimitOneSide(
      factory, [&](auto&... bodies) { return ExplodeBoth(shell, edge, otherShell, otherEdge, bodies...); },
      [&](QRVBody* faces, QRVBody* otherFaces, QRVBody*& corner, QRVBody*&) {
        return CreateFlatJointWireOnShape(topData, _thickness, vertex, faces, edge, kFactor, otherFaces,
                                          otherEdge, otherKFactor, EdgesOf(lyingEdges), corner);
      },
      [&](QRVBody* faces, QRVBody* cornerWire, QRVBody* rest) {
        return SplitBodyToRelimit(topData, lyingEdges, shell, edge, faces, cornerWire, rest, keep, shape,
                                  wire, lyingOnEdges);
      });
}

HRESULT QRVSmCuttingFaceOnShape::CreateFlatJointIntersectionOnBoth(
    QRVTopData& topData, QRVVertex* vertex, const QRVListPtrQRVCell& lyingEdges, QRVCell* keep,
    QRVDomain* shell, QRVEdge* edge, double kFactor, QRVCell* otherKeep, QRVDomain* otherShell,
    QRVEdge* otherEdge, double otherKFactor, QRVBody*& shape, QRVBody*& wire,
    QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody*& otherShape, QRVBody*& otherWire,
    QRVListPtrQRVSmLyingOnEdge& otherLyingOnEdges) {
  shape = wire = otherShape = otherWire = nullptr;
  lyingOnEdges.RemoveAll();
  otherLyingOnEdges.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  return RelimitBothSides(
      factory, [&](auto&... bodies) { return ExplodeBoth(shell, edge, otherShell, otherEdge, bodies...); },
      [&](QRVBody* faces, QRVBody* otherFaces, QRVBody*& corner, QRVBody*& otherCorner) {
        // Here both wires come from one call with both K factors, in contrast to the single wire
        // of the one-side form.
        return CreateFlatJointWires(topData, _thickness, vertex, faces, edge, kFactor, otherFaces, otherEdge,
                                    otherKFactor, EdgesOf(lyingEdges), corner, otherCorner);
      },
      [&](bool other, QRVBody* faces, QRVBody* cornerWire, QRVBody* rest) {
        return other ? SplitBodyToRelimit(topData, lyingEdges, otherShell, otherEdge, faces, cornerWire, rest,
                                          otherKeep, otherShape, otherWire, otherLyingOnEdges)
                     : SplitBodyToRelimit(topData, lyingEdges, shell, edge, faces, cornerWire, rest, keep,
                                          shape, wire, lyingOnEdges);
      });
}

// Keeps the order of the cells and drops nulls and anything that is not an edge: a face, an edge,
// a null and an edge give a list of two edges. The dimension test is what makes the static_cast
// valid.
QRVListPtrQRVEdge QRVSmCuttingFaceOnShape::EdgesOf(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : cells)
    if (cell && cell->GetDimension() == 1) edges.Append(static_cast<QRVEdge*>(cell));
  return edges;
}
