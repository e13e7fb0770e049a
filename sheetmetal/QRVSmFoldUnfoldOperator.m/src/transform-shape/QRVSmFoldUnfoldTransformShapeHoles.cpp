// A developed support without its holes and without the curved bend that ends on it: the faces the curved
// bend runs over are rebuilt inside their own edges and the curve that joins the bend's two ends, so that
// the support can be laid flat in one piece.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVMapManager.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmMapWiresData.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

// The face on the surface inside the cutting edges, each run by its side, and the other wires.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateNoHoleLoopWire(
    QRVTopData& topData, const QRVListPtrQRVCell& references, QRVSurface* surface, const QRVSurLimits& limits,
    const QRVListPtrQRVCell& cuttingEdges, const QRVRawCollint& sides, const QRVListPtrQRVBody& wires,
    QRVBody*& faceBody) {
  faceBody = nullptr;
  // The edges and their sides are parallel lists read by the same index, so a difference in count
  // is refused before any body is built.
  if (!surface || cuttingEdges.Size() != sides.Size() || !GetFactory()) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVTopData data(configuration, nullptr);
  QRVListPtrQRVBody loop;
  // No cutting edges is a valid input: when the bend makes up the whole loop, the wires alone must
  // close the face. The method fails further down when neither edges nor wires give anything to
  // build from.
  if (!cuttingEdges.IsEmpty()) {
    QRVBody* keep = nullptr;
    QRVSmBody(configuration).CreateBody(GetFactory(), cuttingEdges, sides, keep);
    if (!keep) return E_FAIL;
    SetBodyName(keep, "Keep Wire Body");
    loop.Append(keep);
  }
  for (QRVBody* wire : wires)
    if (wire) loop.Append(wire);
  if (loop.IsEmpty()) return E_FAIL;
  QRVBody* wire = loop[1];
  // Lists count from 1, so a single piece is already the loop and is used as it stands; two or
  // more are joined into one wire, because CreateShellOnSurface takes a single wire body.
  if (loop.Size() > 1) {
    const HRESULT status = AssembleBodies(loop, data, &wire);
    if (FAILED(status) || !wire) return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(wire, "No Hole Loop Wire Body");
  // The construction is recorded in a journal of its own, so a failure up to here leaves the
  // caller's journal untouched. When the caller has no journal, this one is simply destroyed on
  // return.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVBody* skin = nullptr;
  HRESULT status = CreateShellOnSurface(localData, wire, surface, limits, skin, faceBody);
  if (FAILED(status) || !faceBody) return FAILED(status) ? status : E_FAIL;
  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry faces, sources;
    for (QRVCell* face : faceBody->GetAllCells(2)) faces.Append(face);
    for (QRVCell* cell : references) sources.Append(cell);
    // The order matters: what the construction recorded about the new faces is dropped first, then
    // the faces are reported as modifications of the references. Forgetting after the report would
    // drop that link too. With two references and one new face, both references lead to that face.
    local->ForgetObjects(faces);
    local->Tass();
    if (!sources.IsEmpty()) local->Report(QRVKBWJournal::Modification, sources, faces);
    QRVBendoraJournalTools::DumpKBWJournal("Face Journal : ", local.get());
    // The release hands the journal over to the caller's, so local is null from here on and must
    // not be used again.
    journal->InsertJournal(local.release());
  }
  return S_OK;
}

// The edges of the face that the curved bend leaves: those of the face's loop through the bend's start
// vertex that are not the bend's, with their senses in the loop.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetCurvedBendCuttingEdges(QRVBody* /*body*/, QRVFace* face,
                                                                         const QRVListPtrQRVCell& bendCells,
                                                                         QRVVertex* vertex,
                                                                         QRVListPtrQRVCell& edges,
                                                                         QRVRawCollint& senses) const {
  edges.RemoveAll();
  senses.RemoveAll();
  if (!face || !vertex) return E_FAIL;
  for (QRVLoop* loop : face->GetLoops()) {
    // The first loop that holds the vertex is taken and the search ends with it; the face's other
    // loops, its holes among them, give no edges. That is how the rebuilt face comes out without
    // them.
    if (!loop || !loop->GetAllCells(0).Contains(vertex)) continue;
    for (int i = 1; i <= loop->GetCellCount(); ++i) {
      short sense = 1;
      QRVCell* edge = loop->GetCell(i, &sense);
      // Edge and sense are appended together or skipped together, which keeps the two lists the
      // same length as CreateNoHoleLoopWire demands. A loop A, B, C, D with C in the bend gives A,
      // B, D and their three senses.
      if (bendCells.Contains(edge)) continue;
      edges.Append(edge);
      senses.Append(sense);
    }
    // Success does not promise any edges: both lists are empty when every edge of the loop belongs
    // to the bend.
    return S_OK;
  }
  return E_FAIL;
}

namespace {
// The list is taken by value, so the caller's own list keeps its duplicates. They are removed
// before the taken cells, so one RemoveValue for each taken cell is enough: a, b, a, c with b
// taken gives a, c.
QRVListPtrQRVCell WithoutDuplicates(QRVListPtrQRVCell cells, const QRVListPtrQRVCell& taken) {
  cells.RemoveDuplicates();
  for (QRVCell* cell : taken) cells.RemoveValue(cell);
  return cells;
}
}  // namespace

// Rebuilds one face when the curved bend starts and ends on it: the loop edges outside the bend
// are kept, and one new edge on the curve between the two parameters takes the place of the whole
// bend chain. The cells returned are the edges of the other faces plus the bend cells, each once.
// A null start fails in GetCurvedBendCuttingEdges.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ChangeCurvedBendWire(
    QRVTopData& topData, QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& faces,
    const QRVListPtrQRVCell& bendCells, double startParameter, double endParameter, QRVVertex* start,
    QRVCurve* curve, QRVListPtrQRVCell& cells, QRVBody*& faceBody) {
  cells.RemoveAll();
  faceBody = nullptr;
  if (!face || !curve) return E_FAIL;
  QRVListPtrQRVCell cutting;
  QRVRawCollint senses;
  HRESULT status = GetCurvedBendCuttingEdges(body, face, bendCells, start, cutting, senses);
  if (FAILED(status)) return status;
  QRVCell* made = nullptr;
  // One edge stands for the chain however many cells it had: three bend edges running from
  // parameter 0 through 4 and 9 to 12 become a single edge from 0 to 12.
  status = CreateEdge(QRVCrvParam(startParameter), QRVCrvParam(endParameter), curve, made);
  if (FAILED(status) || !made) return FAILED(status) ? status : E_FAIL;
  QRVSmBody holder(GetSoftwareConfiguration());
  holder.CreateByFactory(GetFactory());
  holder.Append(made);
  QRVBody* changed = holder.GetBody();
  SetBodyName(changed, "Change Wire Body");
  // A face without a surface leaves faceBody null while the method still succeeds, so a caller
  // that needs the face has to test it as well as the status.
  if (QRVSurface* surface = face->GetSurface()) {
    status = CreateNoHoleLoopWire(topData, {face}, surface, face->GetLimits(), cutting, senses, {changed},
                                  faceBody);
    if (FAILED(status)) return status;
  }
  QRVListPtrQRVCell around;
  for (QRVCell* other : faces)
    if (other != face) around.Append(other->GetAllCells(1));
  around.Append(bendCells);
  cells = WithoutDuplicates(around, {face});
  return S_OK;
}

// Cuts the curved bend off the faces it ends on. Both ends on one face is left to
// ChangeCurvedBendWire; ends on two faces that share a surface give one face that replaces both.
// With two different surfaces no face is built and faceBody stays null with S_OK, which
// ComputeNoHoleSupport accepts.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::DisconnectCurvedBend(
    QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& bendCells,
    QRVVertex* start, double startParameter, QRVVertex* end, double endParameter, QRVCurve* curve,
    QRVListPtrQRVCell& cells, QRVBody*& faceBody) {
  cells.RemoveAll();
  faceBody = nullptr;
  if (!body || !start || !end || !curve) return E_FAIL;
  const auto faceAt = [&](QRVVertex* vertex) -> QRVFace* {
    QRVListPtrQRVFace around;
    QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingFaces(vertex, around);
    QRVFace* found = nullptr;
    int count = 0;
    for (QRVFace* face : around)
      if (faces.Contains(face)) found = face, ++count;
    // The vertex must touch exactly one of the given faces. One lying on the border between two of
    // them counts 2 and gives null, as does one that touches none, and the whole operation then
    // fails instead of choosing a face.
    return count == 1 ? found : nullptr;
  };
  QRVFace* first = faceAt(start);
  QRVFace* second = faceAt(end);
  if (!first || !second) return E_FAIL;
  if (first == second)
    return ChangeCurvedBendWire(topData, body, first, faces, bendCells, startParameter, endParameter, start,
                                curve, cells, faceBody);

  QRVListPtrQRVCell firstCutting, secondCutting;
  QRVRawCollint firstSenses, secondSenses;
  GetCurvedBendCuttingEdges(body, first, bendCells, start, firstCutting, firstSenses);
  GetCurvedBendCuttingEdges(body, second, bendCells, end, secondCutting, secondSenses);
  // The edges of the two faces to be replaced are left out, since those faces give way to the new
  // one.
  QRVListPtrQRVCell around;
  for (QRVCell* other : faces)
    if (other != first && other != second) around.Append(other->GetAllCells(1));
  QRVCell* made = nullptr;
  HRESULT status = CreateEdge(QRVCrvParam(startParameter), QRVCrvParam(endParameter), curve, made);
  if (FAILED(status) || !made) return FAILED(status) ? status : E_FAIL;
  QRVSmBody holder(GetSoftwareConfiguration());
  holder.CreateByFactory(GetFactory());
  holder.Append(made);
  QRVBody* ruled = holder.GetBody();
  SetBodyName(ruled, "Ruled Wire Body");

  short sense = 1;
  QRVSurface* surface = first->GetSurface(&sense);
  // The surfaces are compared by pointer: two equal planes held as separate objects do not count
  // as shared.
  if (surface && surface == second->GetSurface()) {
    QRVListPtrQRVCell cutting = firstCutting;
    cutting.Append(secondCutting);
    QRVRawCollint senses = firstSenses;
    // The senses follow in the same order as the edges appended above, so the index still pairs
    // them. With three edges from the first face and two from the second, sense 4 belongs to the
    // second face's first edge.
    for (int i = 1; i <= secondSenses.Size(); ++i) senses.Append(secondSenses[i]);
    // The limits come from the shared surface and not from a face, because the new face covers the
    // area of both and one face's limits need not reach over the other.
    status = CreateNoHoleLoopWire(topData, {first, second}, surface, surface->GetLimits(), cutting, senses,
                                  {ruled}, faceBody);
    if (FAILED(status)) return status;
    // The new face is compared with the first one for its orientation; a null answer keeps it as
    // it was built.
    if (QRVBody* inverted = GetInvertedBodyIfNeeded(body, first, faceBody)) {
      SetBodyName(inverted, "Inverse Bend Face Body");
      faceBody = inverted;
    }
  }
  // Every bend cell is reported as modified into the one new edge, so a later search from any of
  // them can find it. This comes after the face was built and journalled, so a failure there
  // leaves no such report.
  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry given;
    for (QRVCell* cell : bendCells) given.Append(cell);
    if (!given.IsEmpty()) journal->Report(QRVKBWJournal::Modification, given, {made});
  }
  around.Append(bendCells);
  cells = WithoutDuplicates(around, {first, second});
  return S_OK;
}

// The curved bend's ends on the support: with both, the support face at the end is rebuilt without the
// bend and the bend's own face is cut off; with neither, a single piece needs nothing.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeNoHoleSupport(
    QRVTopData& topData, QRVBody* support, QRVBody* body, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& supportFaces, const QRVListPtrQRVCell& /*others*/,
    const QRVListPtrQRVCell& holeEdges, QRVBody*& noHoleSupport, QRVBody*& curvedHoles,
    QRVBody*& noHoleRuled) {
  // The outputs are cleared before any check, so the early success for a single piece returns with
  // all three null: the caller has to read that as nothing to replace.
  noHoleSupport = curvedHoles = noHoleRuled = nullptr;
  if (!support || !body) return E_FAIL;
  double low = 0, high = 0;
  QRVVertex *lowVertex = nullptr, *highVertex = nullptr;
  QRVEdge *lowEdge = nullptr, *highEdge = nullptr;
  QRVCurve* curve = nullptr;
  QRVListPtrQRVCell inner;
  const HRESULT ends =
      GetChainExtremities(holeEdges, low, lowVertex, lowEdge, high, highVertex, highEdge, curve, inner);
  // Without both ends there is no curved bend to cut off: a single piece needs nothing.
  if (!lowVertex || !highVertex) return ends == S_FALSE && holeEdges.Size() == 1 ? S_OK : E_FAIL;

  QRVFace* endFace = nullptr;
  QRVListPtrQRVFace around;
  // The vertex comes from the hole edges and is looked up here in the support and later, by
  // DisconnectCurvedBend, in the body. The two bodies must therefore share these cells.
  QRVSmBody(support, GetSoftwareConfiguration()).GetBoundingFaces(highVertex, around);
  int count = 0;
  for (QRVFace* face : around)
    if (supportFaces.Contains(face)) endFace = face, ++count;
  if (count != 1) return E_FAIL;

  QRVListPtrQRVCell cells;
  QRVBody* rebuilt = nullptr;
  // The face was found at the high end, but its loop is searched from the low vertex, so both ends
  // of the bend must lie on one loop of this face; otherwise the call fails. A chain without a
  // curve is refused there too.
  HRESULT status = ChangeCurvedBendWire(topData, support, endFace, supportFaces, holeEdges, low, high,
                                        lowVertex, curve, cells, rebuilt);
  if (FAILED(status) || !rebuilt) return FAILED(status) ? status : E_FAIL;
  if (QRVBody* inverted = GetInvertedBodyIfNeeded(support, endFace, rebuilt)) {
    SetBodyName(inverted, "No Hole Positive Orientation Body");
    rebuilt = inverted;
  }
  QRVBody* bendFace = nullptr;
  // The same chain and the same parameters are used as for the support face, so both new faces are
  // bounded along the same stretch of the curve and can be assembled there.
  status = DisconnectCurvedBend(topData, body, ruled, holeEdges, lowVertex, low, highVertex, high, curve,
                                cells, bendFace);
  if (FAILED(status)) return status;
  SetBodyName(bendFace, "Curved Bend New Face Body");
  QRVListPtrQRVBody pieces{rebuilt};
  if (bendFace) pieces.Append(bendFace);
  SetBodyName(rebuilt, "No Hole Support Body Before Assemble");
  // A bend face may be missing when the bend ended on two different surfaces. The rebuilt support
  // face is then the result itself, not a copy.
  if (pieces.Size() == 1) {
    noHoleSupport = rebuilt;
  } else {
    status = CreateNewAssembleBodies(pieces, topData, &noHoleSupport);
    if (FAILED(status) || !noHoleSupport) return FAILED(status) ? status : E_FAIL;
  }
  // The boundary is worked out without a journal, as it serves only to pick edges. If it cannot be
  // made, curvedHoles and noHoleRuled stay null and the method still succeeds.
  QRVTopData data(GetSoftwareConfiguration(), nullptr);
  QRVBody* boundary = nullptr;
  CreateBoundary(body, nullptr, nullptr, data, &boundary);
  SetBodyName(boundary, "Body To Transform Boundary");
  if (boundary) {
    QRVListPtrQRVCell onBoundary;
    for (QRVCell* edge : holeEdges)
      if (boundary->Contains(edge)) onBoundary.Append(edge);
    // Hole edges off the boundary are left out. When none remains, OrientedBody returns null for
    // the empty list, so curvedHoles may be null here as well.
    curvedHoles = OrientedBody(onBoundary, boundary);
    QRVListPtrQRVCell ruledEdges;
    for (QRVCell* face : ruled)
      for (QRVCell* edge : face->GetAllCells(1))
        if (boundary->Contains(edge) && !ruledEdges.Contains(edge)) ruledEdges.Append(edge);
    noHoleRuled = OrientedBody(ruledEdges, boundary);
  }
  return S_OK;
}

// The holes of a developed support, and the curved bend that ends on it, carried onto the flat support:
// the support's holes by the support's map moved as the development moved the support, the curved bend
// by a shell unfold of its own whose border edges are pinned where the support, the bend or their own
// reference curves take them. The carried holes are projected onto the flat support, which they cut.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldHoles(
    QRVTopData& topData, const QRVListPtrQRVCell& firstFaces, const QRVListPtrQRVCell& curvedFaces,
    const QRVListPtrQRVCell& supportFaces, const QRVListPtrQRVCell& skipped, QRVBody* body,
    QRVBody* unfoldedSupport, QRVBody* neutralSupport, QRVIMapTransformation* supportMap,
    QRVIMapTransformation* curvedMap, QRVBody* supportHoles, QRVBody* curvedHoles,
    const QRVMathTransformation& motion, QRVBody*& result) {
  result = nullptr;
  const QRVIMapFactory_var maps = CreateMapFactory();
  if (!maps || !unfoldedSupport) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (QRVKBWJournalList* journal = topData.GetJournal())
    QRVBendoraJournalTools::DumpKBWJournal("Unfold Holes input Journal", journal);
  // What must reach the caller is gathered in this journal and merged at the very end, so a
  // failure on the way leaves the caller's journal as it was. Helper bodies are built with plain,
  // which records nothing.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVTopData plain(configuration, nullptr);

  // The support's holes: its map, with its flat side moved by the development's motion.
  QRVIMapTransformation_var clone;
  // The moved clone serves twice: it carries the support's holes and pins the bend edges that
  // border the support. Using supportMap for one of them would put the two in different places
  // whenever the motion is not the identity.
  if (supportMap) {
    QRVMapManager manager(GetFactory(), &plain);
    manager.SetOptions(536);
    clone = manager.CreateClone(supportMap, motion, 1);
  }
  QRVListPtrQRVBody holes;
  if (supportHoles) {
    // Without a support map the holes have no way onto the flat support, and going on would lose
    // them silently.
    if (!clone) return E_FAIL;
    QRVBody* mapped = nullptr;
    const HRESULT status = MapBodyByTransformation(plain, supportHoles, clone.Get(), mapped);
    if (FAILED(status) || !mapped) return FAILED(status) ? status : E_FAIL;
    SetBodyName(mapped, "Unfold Support Holes Body");
    holes.Append(mapped);
  }
  QRVBody* neutralBoundary = nullptr;
  if (neutralSupport) CreateBoundary(neutralSupport, nullptr, nullptr, plain, &neutralBoundary);
  SetBodyName(neutralBoundary, "Neutral Support Boundary Body");
  QRVBody* unfoldedBoundary = nullptr;
  CreateBoundary(unfoldedSupport, nullptr, nullptr, plain, &unfoldedBoundary);
  SetBodyName(unfoldedBoundary, "Body To Transform Boundary Body");

  // The curved bend laid flat through its neutral fibre, each border edge pinned by a map.
  QRVListPtrQRVIMapTransformation made;
  // The maps made for free edges are counted by hand, so every exit after the pin loop has to call
  // this. The earlier returns need not, because made is still empty there.
  const auto release = [&] { ReleaseTransformations(made); };
  if (!curvedFaces.IsEmpty() && body) {
    QRVBody* curved = OrientedBody(curvedFaces, body);
    if (!curved) return E_FAIL;
    SetBodyName(curved, "Curved Bend Body");
    // This journal links each edge of the bend to its image on the neutral fibre; the pin loop
    // depends on it, as the shell unfold works on the neutral body and not on the bend itself.
    auto faceJournal = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData faceData(configuration, faceJournal.get());
    QRVBody* neutralCurved = nullptr;
    HRESULT status = CreateThickBody(curved, _neutralLength, 1, faceData, &neutralCurved);
    if (FAILED(status) || !neutralCurved) return FAILED(status) ? status : E_FAIL;
    SetBodyName(neutralCurved, "Neutral Curved Bend Body");
    QRVListPtrQRVCell toUnfold = curvedFaces;
    for (QRVCell* face : supportFaces)
      if (!toUnfold.Contains(face)) toUnfold.Append(face);
    if (QRVBody* noHole = OrientedBody(toUnfold, body)) {
      SetBodyName(noHole, "No Hole Body To Unfold");
      ReportUnfoldFaces(local.get(), faceJournal.get(), noHole, unfoldedSupport);
    }
    QRVSmBody tool(body, configuration);
    QRVListPtrQRVCell pinned;
    QRVListPtrQRVIMapTransformation pins;
    for (QRVCell* face : curvedFaces)
      for (QRVCell* edge : face->GetAllCells(1)) {
        QRVCell* image = nullptr;
        FindNewCell(faceJournal.get(), QRVTypeCode::Edge, edge, image);
        // Edges without an image in the neutral body cannot be pinned, and an edge met again
        // through a second face is not pinned twice.
        if (!image || !image->BelongsTo(neutralCurved) || pinned.Contains(image)) continue;
        QRVListPtrQRVCell around;
        tool.GetBoundingCell(edge, around);
        QRVCell* other = nullptr;
        for (QRVCell* cell : around)
          if (cell != face) other = cell;
        QRVIMapTransformation* pin = nullptr;
        // An edge with a neighbour follows it: the first faces are tested before the support, so a
        // face in both lists goes with curvedMap. A neighbour in neither list, such as another
        // face of the bend, gives no pin and leaves the edge to the unfold.
        if (other) {
          if (firstFaces.Contains(other))
            pin = curvedMap;
          else if (supportFaces.Contains(other))
            pin = clone.Get();
        } else if (skipped.Contains(edge)) {
          pin = curvedMap;
        } else {
          // A free edge of the curved bend goes where its own reference curve goes in the unfold.
          QRVBody* folded = OrientedBody({edge}, body);
          QRVCell* flatEdge = nullptr;
          // The flat edge is looked up in the caller's journal, which must therefore already hold
          // the development of the support. If the image is missing or lies outside the flat
          // support, the edge stays unpinned.
          FindNewCell(topData.GetJournal(), QRVTypeCode::Edge, edge, flatEdge);
          QRVBody* flat = flatEdge && flatEdge->BelongsTo(unfoldedSupport)
                              ? OrientedBody({flatEdge}, unfoldedSupport)
                              : nullptr;
          SetBodyName(folded, "Fold Edges Body");
          SetBodyName(flat, "Unfold Edges Body");
          if (folded && flat) {
            // The data belongs to this code until CreateForeignMap returns a map; from then on the
            // map holds it, which is why it is deleted in the failing branch alone.
            auto* data = new QRVSmMapWiresData(GetFactory());
            data->SetRefCurves(folded, flat);
            // The product tells whether the two edges run alike in their bodies: senses -1 and -1
            // give 1, senses 1 and -1 give -1.
            data->SetRelativeCurveOrientation(
                static_cast<short>(GetRunningSense(edge, folded) * GetRunningSense(flatEdge, flat)));
            QRVIMapForeign_var wires = maps->CreateForeignMap(data);
            if (!wires) {
              delete data;  // no map took it
            } else {
              QRVIMapTransformation_var kept(wires);
              // The extra reference keeps the map alive after kept and wires go out of scope. The
              // bare pointers in made and pins rely on it until release is called, after the
              // unfold.
              kept->AddRef();
              made.Append(kept.Get());
              pin = kept.Get();
            }
          }
        }
        if (!pin) continue;
        // Both lists grow together, as UnfoldShell pairs the edge and the map at the same index;
        // an edge without a map enters neither.
        pinned.Append(image);
        pins.Append(pin);
      }
    QRVBody* flatCurved = nullptr;
    QRVListPtrQRVIMapTransformation curvedMaps;
    status = UnfoldShell(neutralCurved, localData, nullptr, nullptr, nullptr, nullptr, pinned, pins,
                         flatCurved, &curvedMaps);
    if (FAILED(status) || !flatCurved) {
      release();
      ReleaseTransformations(curvedMaps);
      return FAILED(status) ? status : E_FAIL;
    }
    SetBodyName(flatCurved, "Unfold Shell Curved Bend Body");
    // A failure to map these holes is not returned here. It shows in the count below: with support
    // holes and curved holes both given, one carried body is fewer than the two expected and the
    // method fails.
    if (curvedHoles && !curvedMaps.IsEmpty()) {
      QRVBody* mapped = nullptr;
      status = MapBodyByTransformation(plain, curvedHoles, curvedMaps[1], mapped);
      if (SUCCEEDED(status) && mapped) {
        SetBodyName(mapped, "Curved Bend Holes Body");
        holes.Append(mapped);
      }
    }
    // The maps are released after the first of them has carried the holes, not before.
    ReleaseTransformations(curvedMaps);
  }
  release();
  // Holes of the curved bend that found no way onto the flat support would be lost.
  if (curvedHoles && holes.Size() < (supportHoles ? 2 : 1)) return E_FAIL;
  if (holes.IsEmpty()) {
    // The result is then the flat support itself, not a copy, so changing or deleting one affects
    // the other.
    result = unfoldedSupport;
    return S_OK;
  }

  QRVBody* assembled = holes[1];
  if (holes.Size() > 1) {
    const HRESULT status = AssembleBodies(holes, plain, &assembled);
    if (FAILED(status) || !assembled) return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(assembled, "Assemble Holes Body");
  QRVBody* projected = nullptr;
  // The reach grows with the neutral length, 0.8 for a length of 0.4, since the carried holes may
  // lie off the flat support by an offset of that order.
  HRESULT status = CreateProjection(assembled, unfoldedSupport, 2 * _neutralLength, plain, &projected);
  if (FAILED(status) || !projected) return FAILED(status) ? status : E_FAIL;
  SetBodyName(projected, "Project Holes Body");
  // Each hole runs with the support on its left, as it ran in its face: the split keeps the support.
  status = SplitMultiSurf(unfoldedSupport, projected, {}, 0, QRVBodyFreezeOff, localData, &result);
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  // The merge is the last step, once the split has succeeded. The release passes the journal on;
  // without a caller's journal, local is destroyed here with its records.
  if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
  return S_OK;
}
