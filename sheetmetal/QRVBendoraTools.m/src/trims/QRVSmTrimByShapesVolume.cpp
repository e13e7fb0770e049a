// The split of the sheet along the joints' cutting edges and the result volume: the kept pieces of the
// sheet assembled with the joints, and the lumps no shape touches, as they are.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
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
struct OrientedFaces {
  QRVListPtrQRVCell faces;
  QRVRawCollint signs;
};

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

  // 1. Each joint with the split pieces of its cutting edges; a piece already assembled with an earlier
  // joint is represented by that assembly.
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
    if (FAILED(code) || !assembly) return FAILED(code) ? code : E_FAIL;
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
  OrientedFaces assembled;
  for (QRVBody* assembly : assemblies) {
    const OrientedFaces faces = FacesOf(assembly);
    assembled.faces.Append(faces.faces);
    assembled.signs.Append(faces.signs);
  }

  // 2. The created faces' images.
  _createdFaceImages.RemoveAll();
  for (QRVCell* face : _createdFaces) {
    QRVListPtrQRVGeometry images;
    if (journal) journal->FindLasts(face, images);
    _createdFaceImages.Append(images.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(images[1]));
  }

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
    OrientedFaces images;
    QRVListPtrQRVCell attached;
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
      }
    }
    QRVBody* trimmed = nullptr;
    if (!images.faces.IsEmpty())
      QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(factory, images.faces, images.signs, trimmed);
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

  // 5. A shell left open makes no volume: the host's sheet operators hand back no body the checker
  // refuses, and neither does this one.
  if (_shellResultBody) {
    QRVListPtrQRVCell openEdges, openFaces;
    GetOpenEdges(_shellResultBody, openEdges, openFaces);
    if (!openEdges.IsEmpty()) return E_FAIL;
  }

  // 6. One lump per shell, then the untouched lumps as they are.
  QRVBody* body = factory->CreateBody(1, "Unknown");
  if (_shellResultBody) {
    SetBodyName(_shellResultBody, "VolumeResultBody");
    for (QRVDomain* domain : _shellResultBody->GetDomains()) {
      auto* source = dynamic_cast<QRVShell*>(domain);
      if (!source) continue;
      QRVShell* shell = body->CreateShell();
      for (QRVCell* face : source->GetCells()) {
        short sign = 1;
        source->Locate(face, &sign);
        shell->AddCell(*face, sign);
      }
      QRVVolume* volume = body->CreateVolume();
      volume->AddShell(*shell);
      QRVLump* lump = body->CreateLump();
      lump->AddCell(*volume, 1);
      // A shell takes the orientation of the first body it was assembled from, the joint's bottom skin,
      // whose normal points into the material: the volume's shell faces out of it.
      QRVBody* probe = factory->CreateBody(0);
      probe->AddDomain(*lump);
      if (QRVBodyVolume(*probe) < 0) shell->Invert();
      factory->Remove(probe, 0);
      body->AddDomain(*lump);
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
