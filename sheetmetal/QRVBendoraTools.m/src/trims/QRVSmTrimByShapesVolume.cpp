// The split of the sheet along the joints' cutting edges and the result volume: the kept pieces of the
// sheet assembled with the joints, and the lumps no shape touches, as they are.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSolidOfShell.h"
#include "QRVSmTrimByShapesOperator.h"
#include "QRVTopologyChecks.h"
#include "QRVVolume.h"

HRESULT QRVSmTrimByShapesOperator::SplitBodyToTrim(QRVTopData& topData, const CuttingEdges& cutting,
                                                   const QRVListPtrQRVFace& touched,
                                                   QRVListPtrQRVBody& pieceOfEdge,
                                                   QRVListPtrQRVBody& pieces) {
  pieceOfEdge.RemoveAll();
  pieces.RemoveAll();
  QRVGeoFactory* factory = GetFactory();
  QRVBody* sheet = GetBodyToTrim();
  if (!factory || !sheet || cutting.edges.Size() != cutting.supports.Size()) return E_FAIL;
  for (int c = 1; c <= cutting.edges.Size(); ++c) pieceOfEdge.Append(nullptr);
  if (cutting.edges.IsEmpty()) return S_OK;

  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  QRVBody* global = nullptr;
  HRESULT code = tool.CreateBody(factory, cutting.edges, cutting.sides, global);
  if (FAILED(code) || !global) return FAILED(code) ? code : E_FAIL;
  AddGarbageBody(global, "Global Cutting Body");

  QRVSmBody onSheet(sheet, GetSoftwareConfiguration());
  QRVListPtrQRVCell faces;
  for (QRVFace* face : touched) faces.Append(face);
  for (QRVFace* face : touched) {
    QRVListPtrQRVFace around;
    onSheet.GetNeighboursFaces(face, 0, 0, around);
    for (QRVFace* neighbour : around) faces.Append(neighbour);
  }
  faces.RemoveDuplicates();
  QRVBody* toSplit = nullptr;
  if (!faces.IsEmpty()) onSheet.CreateOrientedBody(faces, toSplit);
  if (!toSplit) return E_FAIL;
  AddGarbageBody(toSplit, "Global Shapes Body To Trim Body");

  // Each wire goes with the domain that holds the support of its first cutting edge.
  QRVListPtrQRVDomain wires, wireDomains;
  for (QRVDomain* wire : global->GetDomains()) {
    QRVDomain* holder = nullptr;
    for (QRVCell* edge : wire->GetCells())
      if (const int c = cutting.edges.Locate(edge)) {
        if (QRVCell* support = cutting.supports[c])
          QRVSmBody(toSplit, nullptr).GetDomainCell(support, holder);
        break;
      }
    wires.Append(wire);
    wireDomains.Append(holder);
  }

  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  for (QRVDomain* domain : QRVList<QRVDomain*>(toSplit->GetDomains())) {
    QRVBody* cutter = factory->CreateBody();
    QRVListPtrQRVCell noted;
    for (int w = 1; w <= wires.Size(); ++w)
      if (wireDomains[w] == domain) {
        cutter->AddDomain(*wires[w]);
        noted.Append(wires[w]->GetCells());
      }
    if (cutter->GetDomainCount() == 0) {
      factory->Remove(cutter, 0);
      continue;
    }
    QRVBody* body = factory->CreateBody();
    body->AddDomain(*domain);
    QRVBody* piece = nullptr;
    code = SplitSurf(body, cutter, {}, 0, QRVBodyFreezeOff, data, &piece);
    int r1 = 5, g1 = 5, b1 = 10, r2 = 10, g2 = 5, b2 = 5;
    AddGarbageBody(body, "BodyToSplit", &r1, &g1, &b1);
    AddGarbageBody(cutter, "SplitBody", &r2, &g2, &b2);
    if (FAILED(code)) return code;
    if (!piece) return E_FAIL;
    pieces.Append(piece);
    for (QRVCell* edge : noted)
      if (const int c = cutting.edges.Locate(edge)) pieceOfEdge[c] = piece;
  }
  InsertJournal(topData.GetJournal(), std::move(local));
  return S_OK;
}

namespace {
using OrientedFaces = QRVSmTrimByShapesOperator::OrientedFaces;

// The faces of the body's shells with their signs in them.
OrientedFaces FacesOf(const QRVBody* body) {
  OrientedFaces out;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (auto* shell = dynamic_cast<QRVShell*>(domain))
        for (QRVCell* face : shell->GetCells()) {
          short sign = 1;
          shell->Locate(face, &sign);
          out.faces.Append(face);
          out.signs.Append(sign);
        }
  return out;
}
}  // namespace

// Each joint assembled with the split pieces of its cutting edges; a piece already assembled with an
// earlier joint is represented by that assembly, which the new one absorbs. The faces of the assemblies
// come out with their signs.
HRESULT QRVSmTrimByShapesOperator::AssembleJointBodies(QRVTopData& topData, const QRVListPtrQRVBody& joints,
                                                       const CuttingEdges& cutting,
                                                       const QRVListPtrQRVBody& pieceOfEdge,
                                                       const QRVListPtrQRVBody& pieces,
                                                       OrientedFaces& assembled) {
  assembled = {};
  if (cutting.domains.Size() != pieceOfEdge.Size()) return E_FAIL;
  QRVListPtrQRVBody assemblies, absorbed;
  QRVListPtrQRVBody representative = pieces;
  for (QRVBody* jointBody : joints) {
    if (!jointBody) continue;
    QRVListPtrQRVBody parts{jointBody};
    for (int c = 1; c <= cutting.domains.Size(); ++c) {
      QRVBody* piece = pieceOfEdge[c];
      const int k = piece ? pieces.Locate(piece) : 0;
      if (!k || !jointBody->GetDomains().Contains(cutting.domains[c])) continue;
      QRVBody* current = representative[k];
      if (!parts.Contains(current)) parts.Append(current);
    }
    QRVBody* assembly = nullptr;
    const HRESULT code = CreateNewAssembleBodies(parts, topData, &assembly);
    if (FAILED(code) || !assembly) {
      // The assemblies made so far stay for debugging.
      if (assembly) assemblies.Append(assembly);
      assemblies.Append(absorbed);
      AddGarbageBodies(assemblies, "Assemble Body");
      return FAILED(code) ? code : E_FAIL;
    }
    for (QRVBody* part : parts) {
      if (assemblies.Contains(part)) {
        assemblies.RemoveValue(part);
        absorbed.Append(part);
      }
      for (int k = 1; k <= representative.Size(); ++k)
        if (representative[k] == part) representative[k] = assembly;
    }
    assemblies.Append(assembly);
  }
  AddGarbageBodies(assemblies, "AssembleBody");
  AddGarbageBodies(absorbed, "Body To Assemble");
  for (QRVBody* assembly : assemblies) {
    const OrientedFaces faces = FacesOf(assembly);
    assembled.faces.Append(faces.faces);
    assembled.signs.Append(faces.signs);
  }
  return S_OK;
}

// Each created face's first image through the journal, of any cell type.
void QRVSmTrimByShapesOperator::UpdateCreatedFaces(QRVKBWJournalList* journal) {
  _createdFaceImages.RemoveAll();
  for (QRVCell* face : _createdFaces) {
    QRVListPtrQRVGeometry images;
    if (journal) journal->FindLasts(face, images);
    _createdFaceImages.Append(images.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(images[1]));
  }
}

// The shell's faces replaced by their images: an image joined to a joint takes the joint's sign and holds
// its piece of the shell; the pieces that hold none are trimmed away. A face joined to a joint whose
// linked face is left as it is has that linked face copied, so that the result shares none of the body to
// trim's faces that its linking touches.
void QRVSmTrimByShapesOperator::GetTrimmedShellFaces(QRVShell* shell, QRVKBWJournalList* journal,
                                                     OrientedFaces& assembled, OrientedFaces& kept,
                                                     QRVListPtrQRVCell& modifiedFrom,
                                                     QRVListPtrQRVCell& modifiedTo,
                                                     QRVListPtrQRVCell& removed) {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !shell) return;
  OrientedFaces images;
  QRVListPtrQRVCell attached, toDuplicate;
  for (QRVCell* face : shell->GetCells()) {
    short sign = 1;
    shell->Locate(face, &sign);
    QRVListPtrQRVCell found;
    if (journal) FindNewCell(journal, QRVTypeCode::Face, face, found);
    if (found.IsEmpty()) {
      removed.Append(face);
      continue;
    }
    for (QRVCell* image : found) {
      if (const int a = assembled.faces.Locate(image)) {
        images.faces.Append(image);
        images.signs.Append(assembled.signs[a]);
        attached.Append(image);
      } else {
        images.faces.Append(image);
        images.signs.Append(sign);
      }
      if (image != face) {
        modifiedFrom.Append(face);
        modifiedTo.Append(image);
      }
      // A face joined to a joint whose linked face is left as it is: that linked face is duplicated, so
      // that linking the result's faces does not touch the body to trim. A linked face the trim removes
      // has no image and nothing to copy.
      QRVFace* linked = nullptr;
      if (image != face && assembled.faces.Contains(image) &&
          SUCCEEDED(QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(face), linked)) && linked &&
          shell->Contains(linked) && !toDuplicate.Contains(linked)) {
        QRVCell* first = nullptr;
        if (journal) FindNewCell(journal, QRVTypeCode::Face, linked, first);
        if (first == linked) toDuplicate.Append(linked);
      }
    }
  }
  QRVBody* trimmed = nullptr;
  if (!images.faces.IsEmpty())
    QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(factory, images.faces, images.signs, trimmed);
  if (trimmed && !toDuplicate.IsEmpty()) {
    // The body of images is duplicated under a fresh journal with only the noted faces marked: they are
    // copied, over the edges they share with the other faces.
    std::unique_ptr<QRVKBWJournalList> fresh = GetLocalJournal();
    QRVTopData freshData(GetSoftwareConfiguration(), fresh.get());
    QRVBody* duplicate = nullptr;
    QRVListPtrQRVCell duplicates;
    for (QRVCell* face : toDuplicate) face->SetDuplicationMark(trimmed);
    const HRESULT duplicated = DuplicateBody(trimmed, toDuplicate, 0, 1, freshData, &duplicate, duplicates);
    trimmed->ClearDuplicationMarks();
    if (SUCCEEDED(duplicated) && duplicate && duplicates.Size() == toDuplicate.Size()) {
      const auto copyOf = [&](QRVCell* cell) {
        QRVCell* copy = nullptr;
        FindNewCell(fresh.get(), QRVTypeCode::Face, cell, copy);
        return copy ? copy : cell;
      };
      for (int i = 1; i <= modifiedTo.Size(); ++i) modifiedTo[i] = copyOf(modifiedTo[i]);
      for (int i = 1; i <= attached.Size(); ++i) attached[i] = copyOf(attached[i]);
      for (int i = 1; i <= toDuplicate.Size(); ++i) {
        modifiedFrom.Append(toDuplicate[i]);
        modifiedTo.Append(duplicates[i]);
        attached.Append(duplicates[i]);
        // A split piece may carry the face whole into an assembly: the copy stands for it there too.
        if (const int a = assembled.faces.Locate(toDuplicate[i])) assembled.faces[a] = duplicates[i];
      }
      factory->Remove(trimmed, 0);
      trimmed = duplicate;
      InsertJournal(journal, std::move(fresh));
    } else if (duplicate) {
      factory->Remove(duplicate, 0);
    }
  }
  const QRVSmOwnedBody owned(*factory, trimmed, QRVSmRemoval::Alone);
  const OrientedFaces pieceFaces = FacesOf(trimmed);
  if (trimmed)
    for (QRVDomain* piece : trimmed->GetDomains()) {
      bool holds = false;
      for (QRVCell* face : attached) holds = holds || piece->Contains(face);
      for (QRVCell* face : piece->GetCells()) {
        if (!holds) {
          removed.Append(face);
          continue;
        }
        short sign = 1;
        piece->Locate(face, &sign);
        kept.faces.Append(face);
        kept.signs.Append(sign);
      }
    }
}

// The chain of open edges reached from the first through their vertices, taken out of the open edges.
void QRVSmTrimByShapesOperator::GetOpenEdgesChain(QRVListPtrQRVCell& openEdges, QRVListPtrQRVCell& openFaces,
                                                  QRVListPtrQRVCell& chain,
                                                  QRVListPtrQRVCell& chainFaces) const {
  chain.RemoveAll();
  chainFaces.RemoveAll();
  if (openEdges.IsEmpty()) return;
  chain.Append(openEdges[1]);
  chainFaces.Append(openFaces[1]);
  openEdges.RemovePosition(1);
  openFaces.RemovePosition(1);
  for (int c = 1; c <= chain.Size(); ++c) {
    auto* edge = static_cast<QRVEdge*>(chain[c]);
    for (int k = openEdges.Size(); k >= 1; --k) {
      auto* other = static_cast<QRVEdge*>(openEdges[k]);
      bool meets = false;
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        meets = meets || other->GetVertex(side) == edge->GetVertex(QRVEdge::Start) ||
                other->GetVertex(side) == edge->GetVertex(QRVEdge::End);
      if (!meets) continue;
      chain.Append(openEdges[k]);
      chainFaces.Append(openFaces[k]);
      openEdges.RemovePosition(k);
      openFaces.RemovePosition(k);
    }
  }
}

HRESULT QRVSmTrimByShapesOperator::CreateResultVolume(QRVTopData& topData, const QRVListPtrQRVFace& touched,
                                                      const QRVListPtrQRVBody& joints,
                                                      const CuttingEdges& cutting,
                                                      const QRVListPtrQRVBody& pieceOfEdge,
                                                      const QRVListPtrQRVBody& pieces, QRVBody*& result) {
  result = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* sheet = GetBodyToTrim();
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!factory || !sheet || cutting.domains.Size() != pieceOfEdge.Size()) return E_FAIL;

  // 1. Each joint with the split pieces of its cutting edges.
  OrientedFaces assembled;
  HRESULT code = AssembleJointBodies(topData, joints, cutting, pieceOfEdge, pieces, assembled);
  if (FAILED(code)) return code;

  // 2. The created faces' images.
  UpdateCreatedFaces(journal);

  // 3. The lumps of the sheet: those a shape touches give their kept faces, the others stay whole.
  QRVListPtrQRVDomain keptLumps;
  OrientedFaces kept;
  QRVListPtrQRVCell modifiedFrom, modifiedTo, removed;
  for (QRVDomain* domain : sheet->GetDomains()) {
    auto* lump = dynamic_cast<QRVLump*>(domain);
    QRVShell* shell = nullptr;
    if (lump)
      for (QRVCell* cell : lump->GetCells())
        if (auto* volume = dynamic_cast<QRVVolume*>(cell); volume && !volume->GetShells().IsEmpty()) {
          shell = volume->GetShells()[1];
          break;
        }
    bool isTouched = false;
    if (shell)
      for (QRVFace* face : touched) isTouched = isTouched || shell->Contains(face);
    if (!isTouched) {
      keptLumps.Append(domain);
      continue;
    }
    GetTrimmedShellFaces(shell, journal, assembled, kept, modifiedFrom, modifiedTo, removed);
  }

  // 4. The kept faces and the assembled faces they do not use make the shell result body.
  OrientedFaces all = kept;
  for (int a = 1; a <= assembled.faces.Size(); ++a)
    if (!all.faces.Contains(assembled.faces[a])) {
      all.faces.Append(assembled.faces[a]);
      all.signs.Append(assembled.signs[a]);
    }
  _shellResultBody = nullptr;
  _healedShellBody = nullptr;
  if (!all.faces.IsEmpty())
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(factory, all.faces, all.signs, _shellResultBody);
  if (_shellResultBody) AddGarbageBody(_shellResultBody, "Shell Result Body");

  // 5. Open edges: the kept faces assembled with the assembled ones, when that leaves fewer, then the holes
  // healed by fill faces.
  const auto countOpen = [this](QRVBody* shellBody) {
    QRVListPtrQRVCell openEdges, openFaces;
    if (shellBody) GetOpenEdges(shellBody, openEdges, openFaces);
    return openEdges.Size();
  };
  bool followAgain = false;
  if (_shellResultBody && countOpen(_shellResultBody) > 0) {
    QRVSmBody maker(nullptr, GetSoftwareConfiguration());
    QRVBody *keptBody = nullptr, *assembledBody = nullptr, *alternative = nullptr;
    if (!kept.faces.IsEmpty()) maker.CreateBody(factory, kept.faces, kept.signs, keptBody);
    if (!assembled.faces.IsEmpty())
      maker.CreateBody(factory, assembled.faces, assembled.signs, assembledBody);
    const QRVSmOwnedBody ownedKept(*factory, keptBody, QRVSmRemoval::Alone);
    const QRVSmOwnedBody ownedAssembled(*factory, assembledBody, QRVSmRemoval::Alone);
    std::unique_ptr<QRVKBWJournalList> alternativeJournal = GetLocalJournal();
    QRVTopData alternativeData(GetSoftwareConfiguration(), alternativeJournal.get());
    if (keptBody && assembledBody)
      CreateNewAssembleBodies({keptBody, assembledBody}, alternativeData, &alternative);
    if (alternative && countOpen(alternative) < countOpen(_shellResultBody)) {
      factory->Remove(_shellResultBody, 0);
      _shellResultBody = alternative;
      AddGarbageBody(_shellResultBody, "Shell Result Body");
      InsertJournal(journal, std::move(alternativeJournal));
      followAgain = true;
    } else if (alternative) {
      factory->Remove(alternative, 0);
    }
    if (countOpen(_shellResultBody) > 0) {
      std::unique_ptr<QRVKBWJournalList> healJournal = GetLocalJournal();
      QRVTopData healData(GetSoftwareConfiguration(), healJournal.get());
      if (SUCCEEDED(HealShell(_shellResultBody, healData, _healedShellBody)) && _healedShellBody) {
        SetBodyName(_healedShellBody, "HealShellBody");
        InsertJournal(journal, std::move(healJournal));
        followAgain = true;
      }
    }
  }
  if (followAgain && journal) {
    for (int i = 1; i <= modifiedTo.Size(); ++i) {
      QRVCell* image = nullptr;
      FindNewCell(journal, QRVTypeCode::Face, modifiedTo[i], image);
      if (image) modifiedTo[i] = image;
    }
    UpdateCreatedFaces(journal);
  }
  // A shell that healing left open makes no volume: the host's sheet operators hand back no body the
  // checker refuses, and neither does this one.
  QRVBody* shellBody = _healedShellBody ? _healedShellBody : _shellResultBody;
  if (countOpen(shellBody) > 0) return E_FAIL;

  // 6. One lump per shell, then the untouched lumps as they are.
  QRVBody* body = factory->CreateBody(1, "Unknown");
  if (shellBody) {
    SetBodyName(shellBody, "VolumeResultBody");
    for (QRVDomain* domain : shellBody->GetDomains()) {
      auto* source = dynamic_cast<QRVShell*>(domain);
      if (!source) continue;
      // A shell takes the orientation of the first body it was assembled from, the joint's bottom skin,
      // whose normal points into the material: the volume's shell faces out of it.
      QRVSmSolidOfShell(*factory, *body, *source);
    }
  }
  for (QRVDomain* lump : keptLumps) body->AddDomain(*lump);

  // 7. The sheet's faces modified into their kept pieces, and those trimmed away.
  for (int i = 1; i <= modifiedFrom.Size(); ++i)
    _ownJournal->Report(QRVKBWJournal::Modification, modifiedFrom[i], modifiedTo[i]);
  const QRVListPtrQRVCell resultFaces = body->GetAllCells(2);
  removed.RemoveDuplicates();
  for (QRVCell* face : removed)
    if (!resultFaces.Contains(face)) _ownJournal->ReportDeletion(face);
  result = body;
  return S_OK;
}

namespace {

// The edges put head to tail into one closed run, each with the sign that continues the one before it
// through their shared vertex; false when they make no single closed run.
bool ChainEdges(const QRVListPtrQRVCell& edges, QRVListPtrQRVCell& ordered, QRVRawCollint& signs) {
  ordered.RemoveAll();
  signs.RemoveAll();
  if (edges.IsEmpty()) return false;
  QRVListPtrQRVCell left = edges;
  auto* first = static_cast<QRVEdge*>(left[1]);
  left.RemovePosition(1);
  ordered.Append(first);
  signs.Append(1);
  QRVVertex* start = first->GetVertex(QRVEdge::Start);
  QRVVertex* at = first->GetVertex(QRVEdge::End);
  while (!left.IsEmpty()) {
    int found = 0;
    for (int k = 1; k <= left.Size() && !found; ++k) {
      auto* edge = static_cast<QRVEdge*>(left[k]);
      if (edge->GetVertex(QRVEdge::Start) == at) {
        signs.Append(1);
        at = edge->GetVertex(QRVEdge::End);
        found = k;
      } else if (edge->GetVertex(QRVEdge::End) == at) {
        signs.Append(-1);
        at = edge->GetVertex(QRVEdge::Start);
        found = k;
      }
    }
    if (!found) return false;
    ordered.Append(left[found]);
    left.RemovePosition(found);
  }
  return at == start;
}

}  // namespace

HRESULT QRVSmTrimByShapesOperator::CreateFillFace(QRVBody* shellBody, QRVTopData& topData,
                                                  const QRVListPtrQRVCell& chain,
                                                  const QRVListPtrQRVCell& chainFaces, QRVFace*& replaced,
                                                  QRVBody*& fill) {
  replaced = nullptr;
  fill = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !shellBody || chain.Size() < 2 || chain.Size() != chainFaces.Size()) return E_FAIL;

  // The face that carries the most chain edges; among those carrying one, the one whose edge is longest.
  // The faces are those of the entries but the last, each counting its later entries: the last entry's
  // face stands only through an earlier entry of its own.
  QRVListPtrQRVCell faces;
  std::vector<int> counts;
  std::vector<double> lengths;
  for (int k = 1; k <= chain.Size(); ++k) {
    const int at = faces.Locate(chainFaces[k]);
    if (at) {
      ++counts[static_cast<std::size_t>(at - 1)];
      continue;
    }
    if (k == chain.Size()) break;
    faces.Append(chainFaces[k]);
    counts.push_back(1);
    lengths.push_back(GetTopologyLength(chain[k]));
  }
  std::size_t best = 0;
  for (std::size_t f = 1; f < counts.size(); ++f)
    if (counts[f] > counts[best] || (counts[f] == 1 && counts[best] == 1 && lengths[f] > lengths[best]))
      best = f;
  auto* chosen = static_cast<QRVFace*>(faces[static_cast<int>(best) + 1]);

  // The hole's wire: the chosen face's own edges that are no chain edges, and the chain edges of the other
  // faces. The chain edges of the chosen face lie inside the region the fill covers.
  QRVListPtrQRVCell edges;
  for (QRVCell* edge : chosen->GetAllCells(1))
    if (!chain.Contains(edge)) edges.Append(edge);
  for (int k = 1; k <= chain.Size(); ++k)
    if (chainFaces[k] != chosen) edges.Append(chain[k]);
  QRVListPtrQRVCell ordered;
  QRVRawCollint signs;
  if (!ChainEdges(edges, ordered, signs)) return E_FAIL;
  QRVBody* wire = nullptr;
  QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(factory, ordered, signs, wire);
  const QRVSmOwnedBody ownedWire(*factory, wire, QRVSmRemoval::Alone);
  if (!wire) return E_FAIL;
  QRVBody* made = nullptr;
  const HRESULT code = CreateFill({wire}, {}, topData, &made);
  if (FAILED(code) || !made) return FAILED(code) ? code : E_FAIL;

  // The fill faces the way the face it replaces faces in the shell.
  const QRVListPtrQRVCell fillFaces = made->GetAllCells(2);
  if (fillFaces.Size() == 1) {
    auto* face = static_cast<QRVFace*>(fillFaces[1]);
    short sign = 1, fillSign = 1;
    QRVSmBody(shellBody, nullptr).GetCellOrientation(chosen, sign);
    QRVSmBody(made, nullptr).GetCellOrientation(face, fillSign);
    const QRVMathPoint point = chosen->GetOwnPoint();
    const QRVMathVector theirs = QRVMathVector(chosen->GetOwnNormal(chosen->GetSurface()->GetParam(point))) *
                                 static_cast<double>(sign);
    const QRVMathVector mine = QRVMathVector(face->GetOwnNormal(face->GetSurface()->GetParam(point))) *
                               static_cast<double>(fillSign);
    if (mine * theirs < -GetResolution()) {
      QRVBody* inverse = nullptr;
      QRVSmBody(made, GetSoftwareConfiguration()).CreateInverseOrientationBody(inverse);
      if (inverse) {
        factory->Remove(made, 0);
        made = inverse;
      }
    }
  }
  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry news;
    for (QRVCell* face : made->GetAllCells(2)) news.Append(face);
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{chosen}, news);
  }
  replaced = chosen;
  fill = made;
  return S_OK;
}

HRESULT QRVSmTrimByShapesOperator::HealShell(QRVBody* shellBody, QRVTopData& topData, QRVBody*& healed) {
  healed = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !shellBody) return E_FAIL;
  QRVListPtrQRVCell openEdges, openFaces;
  GetOpenEdges(shellBody, openEdges, openFaces);
  QRVListPtrQRVCell replaced;
  QRVListPtrQRVBody fills;
  while (!openEdges.IsEmpty()) {
    QRVListPtrQRVCell chain, chainFaces;
    GetOpenEdgesChain(openEdges, openFaces, chain, chainFaces);
    if (chain.Size() < 2) continue;
    QRVFace* face = nullptr;
    QRVBody* fill = nullptr;
    if (FAILED(CreateFillFace(shellBody, topData, chain, chainFaces, face, fill)) || !fill) continue;
    // A second fill for a face already replaced takes the place of the first.
    if (const int at = replaced.Locate(face)) {
      factory->Remove(fills[at], 0);
      fills[at] = fill;
    } else {
      replaced.Append(face);
      fills.Append(fill);
    }
  }
  if (fills.IsEmpty()) return S_OK;
  QRVListPtrQRVCell rest;
  for (QRVCell* face : shellBody->GetAllCells(2))
    if (!replaced.Contains(face)) rest.Append(face);
  QRVListPtrQRVBody parts;
  QRVBody* restBody = nullptr;
  if (!rest.IsEmpty()) QRVSmBody(shellBody, GetSoftwareConfiguration()).CreateOrientedBody(rest, restBody);
  if (restBody) parts.Append(restBody);
  parts.Append(fills);
  const HRESULT code = CreateNewAssembleBodies(parts, topData, &healed);
  for (QRVBody* part : parts) factory->Remove(part, 0);
  return FAILED(code) ? code : (healed ? S_OK : E_FAIL);
}
