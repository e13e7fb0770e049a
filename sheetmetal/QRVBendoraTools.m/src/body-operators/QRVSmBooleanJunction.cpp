// The first stages of the boolean: the skins of both bodies, the wires where they meet at borders of both
// (the junction), and the top/bottom management that turns the new body, or lumps of the sheet, over
// where their sides disagree across the junction.
#include <algorithm>

#include "QRVError.h"
#include "QRVHybIntersect.h"
#include "QRVSmBody.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopologicalOperator.h"
#include "sheet/QRVZLPTopExtract.h"

namespace {

constexpr HRESULT failure = E_FAIL;
constexpr int bothSkins = 3, topSkin = 1;
constexpr int lyingOnDuplication = 2;

QRVListPtrQRVFace AsFaces(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
  return faces;
}

QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

void AddDomains(QRVBody& to, const QRVBody* from) {
  if (from)
    for (QRVDomain* domain : from->GetDomains()) to.AddDomain(*domain);
}

// The edges of a domain in running order.
QRVListPtrQRVCell EdgesOf(QRVDomain& domain) {
  QRVListPtrQRVCell edges;
  if (auto* wire = dynamic_cast<QRVEdgeDomain*>(&domain))
    for (int position = 1; position <= wire->GetCellCount(); ++position)
      edges.Append(wire->GetEdge(position));
  return edges;
}

}  // namespace

// Kind 0 sets no face type and an empty list sets no faces, so each filter applies only when
// given. An error returned by Run is thrown inside QRVProtect, and a run without a result counts
// as a failure.
HRESULT QRVSmBooleanOperator::Extract(QRVBody* body, int kind, const QRVListPtrQRVCell& faces,
                                      QRVBody*& skin) {
  skin = nullptr;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_factory.Get(), topData, body));
        if (!extract) return failure;
        if (kind) extract->SetFaceType(kind);
        if (!faces.IsEmpty()) extract->SetFaces(AsFaces(faces));
        if (QRVError_var error = extract->Run()) throw QRVException(error);
        skin = extract->GetResult();
        return skin ? S_OK : failure;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmBooleanOperator::CreateExtract() {
  const int sheetKind = ForceIntersectionOnTopSkinMode ? topSkin : bothSkins;
  if (FAILED(Extract(SheetMetalBody, sheetKind, SheetMetalTopBottomCoveredFacesList, SheetSkin)) ||
      !SheetSkin || SheetSkin->GetDomainCount() == 0)
    return failure;
  // The extract must take the covered faces one for one: a list of 3 faces with a skin of 2 stops
  // the boolean here.
  if (!SheetMetalTopBottomCoveredFacesList.IsEmpty() &&
      SheetSkin->GetCellCount(2) != SheetMetalTopBottomCoveredFacesList.Size())
    return failure;

  // The faces of the new body are chosen in this order: the covered faces if given, else the
  // linked tops with the unlinked ones, else whatever is typed top.
  QRVListPtrQRVCell addedFaces = ToUnionTopBottomCoveredFacesList;
  int addedKind = 0;
  if (addedFaces.IsEmpty() && !TopToAddList.IsEmpty()) {
    addedFaces = TopToAddList;
    addedFaces.Append(NLTopToAddList);
  } else if (addedFaces.IsEmpty()) {
    addedKind = topSkin;
  }
  if (FAILED(Extract(BodyToUnion, addedKind, addedFaces, AddedSkin)) || !AddedSkin ||
      AddedSkin->GetDomainCount() == 0)
    return failure;

  // SkinsBody takes the same domains as the two skins, and UnionBody those of the two whole
  // bodies. One GetCarriers call on either then answers for both sides at once, which
  // CreateIntersection relies on.
  SkinsBody = NewBody();
  AddDomains(*SkinsBody, SheetSkin);
  AddDomains(*SkinsBody, AddedSkin);
  SkinsBody->Completed();
  UnionBody = NewBody();
  AddDomains(*UnionBody, SheetMetalBody);
  AddDomains(*UnionBody, BodyToUnion);
  UnionBody->Completed();
  return S_OK;
}

HRESULT QRVSmBooleanOperator::ExtendExtractToNeighbours() {
  QRVSmBody tool(UnionBody, _configuration.Get());
  QRVBody* extended = nullptr;
  if (FAILED(tool.GetMinimalSkinWithNeighbour(SkinsBody->GetAllCells(2), extended)) || !extended)
    return failure;
  Remove(SkinsBody);
  SkinsBody = extended;
  return S_OK;
}

// S_OK says only that the run ended: wires is whatever the operator gave, and CreateIntersection
// allows for null.
HRESULT QRVSmBooleanOperator::Intersect(QRVBody* first, QRVBody* second, QRVBody*& wires) {
  wires = nullptr;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVHybIntersect> intersect(
            QRVCreateTopIntersect(_factory.Get(), &topData, first, second));
        if (!intersect) return failure;
        intersect->Run();
        wires = intersect->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmBooleanOperator::CreateIntersection() {
  // Where the skins meet.
  if (ForceAllIntersectionMode) {
    // Shells of both skins go into one list, so shells of the same skin are also crossed with each
    // other: two sheet shells and one added shell give three pairs, one of them sheet with sheet.
    // This mode wins over ForceNoIntersectionMode when both are set.
    std::vector<QRVShell*> shells;
    for (const QRVBody* skin : {SheetSkin, AddedSkin})
      for (QRVDomain* domain : skin->GetDomains())
        if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.push_back(shell);
    for (std::size_t i = 0; i < shells.size(); ++i)
      for (std::size_t j = i + 1; j < shells.size(); ++j) {
        QRVBody* first = NewBody();
        QRVBody* second = NewBody();
        first->AddDomain(*shells[i]);
        second->AddDomain(*shells[j]);
        QRVBody* wires = nullptr;
        const HRESULT met = Intersect(first, second, wires);
        Remove(first);
        Remove(second);
        if (FAILED(met)) return failure;
        if (!wires) continue;
        for (QRVDomain* domain : wires->GetDomains())
          if (dynamic_cast<QRVWire*>(domain)) {
            // Made at the first wire found, so that a null body still means that nothing meets.
            if (!RawIntersection) RawIntersection = NewBody();
            RawIntersection->AddDomain(*domain);
          }
      }
  } else if (!ForceNoIntersectionMode) {
    if (FAILED(Intersect(SheetSkin, AddedSkin, RawIntersection))) return failure;
  }

  // The skins do not meet: both bodies are gathered uncut.
  if (!RawIntersection || RawIntersection->GetDomainCount() == 0) {
    // ForceNoIntersectionMode also ends here, with the same warning. The listed faces still get
    // their sides, and a success lets RunOperator go on to the trim with JunctionWires null.
    AddWarning("Union_Warning_Message1");
    return ManageTopBottomInversion({});
  }

  // The open wires, whose ends may meet other wires.
  OpenWires = NewBody();
  for (QRVDomain* domain : RawIntersection->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain); wire && !wire->IsClosed()) OpenWires->AddDomain(*wire);
  const QRVSmBody openWires(OpenWires, _configuration.Get());
  const QRVSmBody skins(SkinsBody, _configuration.Get());

  // The wires that run along borders of both skins.
  bool crossing = false, multiple = false;
  // A wire is retained only if each of its edges lies on exactly two skin cells, both of them
  // border edges. The first edge that breaks this drops the whole wire.
  for (QRVDomain* domain : RawIntersection->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    const bool open = !wire->IsClosed();
    bool retained = true;
    for (QRVCell* edge : EdgesOf(*wire)) {
      // An edge carried by a face runs through the inside of a skin, which is a crossing; three or
      // more carriers mean that several cells share the place. Both findings only choose the
      // warning given later.
      const QRVList<QRVCell*> carriers = edge->GetCarriers(SkinsBody);
      int borderEdges = 0;
      for (QRVCell* carrier : carriers) {
        if (carrier->GetDimension() == 1) {
          if (!skins.IsBorderCell(carrier))
            retained = false;
          else
            ++borderEdges;
        } else {
          retained = false;
          if (carrier->GetDimension() == 2) crossing = true;
        }
      }
      if (carriers.Size() != 2) {
        retained = false;
        if (carriers.Size() >= 3) multiple = true;
      }
      // The ends of an open wire are checked too: if more than two cells of the open wires
      // surround a vertex, as where three wires meet in a T, the junction would branch there, and
      // the wire is dropped.
      if (retained && open && borderEdges == 2)
        for (const int end : {QRVEdge::Start, QRVEdge::End}) {
          QRVCell* vertex = static_cast<QRVEdge*>(edge)->GetVertex(end);
          QRVListPtrQRVCell around;
          openWires.GetBoundingCell(vertex, around);
          if (around.Size() > 2) retained = false;
        }
      if (!retained) break;
    }
    if (retained) {
      if (!JunctionWires) JunctionWires = NewBody();
      JunctionWires->AddDomain(*wire);
    } else if (!open) {
      crossing = true;
    }
  }

  // No junction, or wires dropped beside it.
  if (!JunctionWires) {
    AddWarning(multiple ? "Union_Warning_Message2" : "Union_Warning_Message1");
    return ManageTopBottomInversion({});
  }
  if (crossing) AddWarning("Union_Warning_Message3");

  // The faces that meet at each junction edge.
  const QRVSmBody unionTool(UnionBody, _configuration.Get());
  // An edge can be skipped on its own, while a wire is set aside only when none of its edges is
  // kept. Removal waits until after the loop, which walks the same domains.
  std::vector<QRVDomain*> setAside;
  QRVListPtrQRVCell skipped;
  std::vector<QRVLump*> lumps;
  for (QRVDomain* domain : JunctionWires->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) {
      setAside.push_back(domain);
      continue;
    }
    QRVLump* bottomLump = nullptr;
    bool kept = false, first = true;
    for (QRVCell* edge : EdgesOf(*wire)) {
      // The whole bodies are asked this time, and each junction edge must lie on one edge of each.
      // The order of the two carriers is not relied on: they are swapped if the first is not in
      // the sheet.
      QRVList<QRVCell*> carriers = edge->GetCarriers(UnionBody);
      if (carriers.Size() != 2 || carriers[1]->GetDimension() != 1 || carriers[2]->GetDimension() != 1)
        return failure;
      QRVCell* sheetEdge = carriers[1];
      QRVCell* addedEdge = carriers[2];
      if (!SheetMetalBody->Contains(sheetEdge)) std::swap(sheetEdge, addedEdge);

      QRVListPtrQRVFace topBottom, others;
      if (FAILED(unionTool.GetBoundingFaces(sheetEdge, topBottom, others)) || topBottom.IsEmpty() ||
          others.IsEmpty())
        return failure;
      QRVFace* side = others[1];
      // The first edge alone decides for the wire whether the sheet shows its bottom here; the
      // lump is then noted for turning over.
      if (first && TypeOf(topBottom[1]) == QRVSmBottomFace) {
        QRVShell* shell = nullptr;
        if (FAILED(unionTool.GetFaceShellAndLump(topBottom[1], shell, bottomLump))) return failure;
      }
      first = false;

      QRVListPtrQRVFace around;
      if (FAILED(unionTool.GetBoundingFaces(addedEdge, around)) || around.Size() != 2) return failure;
      // The wall of the new body is the face that is not the top. The lists are asked as well as
      // the type, because FinalTyping has not yet run on these faces. If the first face is not
      // known as a top, it is taken as the wall.
      QRVFace* added = TypeOf(around[1]) == QRVSmTopFace || TopToAddList.Contains(around[1]) ||
                               NLTopToAddList.Contains(around[1])
                           ? around[2]
                           : around[1];

      // A tear on the sheet side makes the facing wall of the new body a tear too, so the vertex
      // check below sees both.
      if (TearFacesList.Contains(side)) {
        TearFacesList.Append(added);
        skipped.Append(edge);
        continue;
      }
      if (!LatteralCoveredFacesList.IsEmpty() && !LatteralCoveredFacesList.Contains(side)) {
        skipped.Append(edge);
        continue;
      }
      QRVListPtrQRVCell intersecting;
      if (FAILED(QRVSmTopoTools::SearchFaceFaceIntersection(_factory, GetTopData(), {side, added},
                                                            intersecting)))
        return failure;
      // Two walls count as mergeable only if their intersection gives exactly two cells. The other
      // pairs are appended in step, so entry i of both lists stays one couple, as DumpOutput
      // needs.
      if (intersecting.Size() != 2) {
        skipped.Append(edge);
        NonMergeableSheetFaces.Append(side);
        NonMergeableAddedFaces.Append(added);
        continue;
      }
      MergeableSheetFaces.Append(side);
      MergeableAddedFaces.Append(added);
      kept = true;
    }
    // A lump reached by two wires is noted once, since ManageTopBottomInversion compares the
    // number of lumps with the number of sheet domains.
    if (!kept)
      setAside.push_back(domain);
    else if (bottomLump && std::find(lumps.begin(), lumps.end(), bottomLump) == lumps.end())
      lumps.push_back(bottomLump);
  }

  // Every wire dropped.
  if (setAside.size() == static_cast<std::size_t>(JunctionWires->GetDomainCount())) {
    Remove(JunctionWires);
    AddWarning("Union_Warning_Message1");
    return ManageTopBottomInversion({});
  }
  // The junction without the skipped edges.
  if (!skipped.IsEmpty()) {
    for (QRVDomain* domain : setAside) JunctionWires->RemoveDomain(*domain);
    QRVListPtrQRVCell edges;
    for (QRVCell* edge : JunctionWires->GetAllCells(1))
      if (!skipped.Contains(edge)) edges.Append(edge);
    QRVSmBody junction(JunctionWires, _configuration.Get());
    QRVBody* narrowed = nullptr;
    if (FAILED(junction.GetCellsFromBody(edges, narrowed)) || !narrowed) return failure;
    Remove(JunctionWires);
    JunctionWires = narrowed;
  }

  // Each junction vertex must lie on one vertex of each skin.
  const QRVSmBody junction(JunctionWires, _configuration.Get());
  const QRVSmBody sheet(SheetMetalBody, _configuration.Get());
  const QRVTopologicalOperator cutting(_factory.Get());
  for (QRVCell* vertex : JunctionWires->GetAllCells(0)) {
    const QRVList<QRVCell*> carriers = vertex->GetCarriers(SkinsBody);
    // Two carriers are taken as one vertex per skin. Any other count is an error inside the
    // junction, while at one of its ends the tear faces may still put it right.
    if (carriers.Size() == 2) continue;
    if (!junction.IsBorderCell(vertex)) {
      // The mergeable walls around the failed vertex are kept in AdditionnalTearFacesList, so they
      // can still be reported although the run ends without a result.
      for (QRVCell* carrier : carriers) {
        QRVListPtrQRVFace topBottom, others;
        sheet.GetBoundingFaces(carrier, topBottom, others);
        for (QRVFace* face : others)
          if (MergeableSheetFaces.Contains(face) && !AdditionnalTearFacesList.Contains(face))
            AdditionnalTearFacesList.Append(face);
      }
      return failure;
    }
    // With three carriers, one of them a vertex of a tear face, releasing that one should leave
    // the two that are needed; the count is asked again below.
    for (QRVCell* carrier : carriers) {
      if (carrier->GetDimension() != 0) continue;
      bool onTearFace = false;
      for (QRVCell* face : TearFacesList)
        if (face)
          for (QRVCell* each : face->GetAllCells(0)) onTearFace = onTearFace || each == carrier;
      if (!onTearFace) continue;
      // The vertex no longer cuts the skin faces around that vertex, nor the vertex itself.
      QRVListPtrQRVFace around;
      skins.GetBoundingFaces(carrier, around);
      for (QRVFace* face : around) cutting.UnsetCutting(face, vertex);
      cutting.UnsetCutting(carrier, vertex);
    }
    if (vertex->GetCarriers(SkinsBody).Size() != 2) return failure;
  }

  // The sides brought into line.
  const HRESULT managed = ManageTopBottomInversion(lumps);
  return FAILED(managed) ? failure : managed;
}

HRESULT QRVSmBooleanOperator::ManageTopBottomInversion(const std::vector<QRVLump*>& lumps) {
  if (!lumps.empty()) {
    const int sheetLumps = SheetMetalBody ? SheetMetalBody->GetDomainCount() : 0;
    // Turning the new body is enough when one wire joins one lump, or when the lumps are as many
    // as the sheet's domains, such as 2 of 2. With several wires and 1 lump of 3, only that lump
    // is turned.
    const bool whole = (JunctionWires && JunctionWires->GetDomainCount() == 1 && lumps.size() == 1) ||
                       static_cast<int>(lumps.size()) == sheetLumps;
    if (whole) {
      // The new body is taken upside down instead of the sheet.
      std::swap(BottomToAddList, TopToAddList);
      std::swap(NLBottomToAddList, NLTopToAddList);
      // The reverse of SetThickness: for a thickness of 2, offsets 2 and 0 become 0 and 2. The
      // swapped lists make FinalTyping type the former tops as bottoms.
      Offset1 = 0;
      Offset2 = Thickness;
    } else {
      const HRESULT turned = QRVProtect(
          [&]() -> HRESULT {
            QRVListPtrQRVCell faces;
            for (QRVLump* lump : lumps)
              for (QRVCell* face : lump->GetAllCells(2))
                if (!faces.Contains(face)) faces.Append(face);
            for (QRVCell* face : faces) face->SetDuplicationMark(UnionBody);
            QRVBody* turnedBody = NewBody();
            const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
                QRVCreateSmartBodyDuplicator(turnedBody, UnionBody, _ownTopData.get()));
            duplicator->SetFreezeMode(QRVBodyFreezeOff);
            duplicator->SetDuplicateLyingOn(lyingOnDuplication);
            duplicator->Run();
            UnionBody->ClearDuplicationMarks();
            // Only tops lead the loop. A linked face is handled along with its top, so a pair is
            // exchanged once and its images are linked the new way round, new bottom first.
            for (QRVCell* cell : faces) {
              auto* face = static_cast<QRVFace*>(cell);
              if (TypeOf(face) != QRVSmTopFace) continue;
              auto* image = static_cast<QRVFace*>(duplicator->GetImage(face));
              QRVSmExtractTools::SetFaceType(image, QRVSmBottomFace);
              AttachMaps(face, image);
              QRVFace* linked = nullptr;
              if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, linked)) && linked) {
                auto* linkedImage = static_cast<QRVFace*>(duplicator->GetImage(linked));
                QRVSmExtractTools::SetFaceType(linkedImage, QRVSmTopFace);
                AttachMaps(linked, linkedImage);
                QRVSmExtractTools::SetLinkedFaces(image, linkedImage);
              }
            }
            // The covered faces must name their images before the old body goes, because the
            // extract below works on the new one.
            for (QRVCell*& face : SheetMetalTopBottomCoveredFacesList)
              if (QRVCell* image = duplicator->GetImage(face)) face = image;
            Remove(UnionBody);
            UnionBody = turnedBody;
            UnionBody->Completed();

            // The old sheet shells leave SkinsBody before the skin of the turned body comes in;
            // otherwise both sides of the sheet would be in it.
            for (QRVDomain* domain : SheetSkin->GetDomains()) SkinsBody->RemoveDomain(*domain);
            QRVBody* skin = nullptr;
            if (FAILED(Extract(UnionBody, topSkin, SheetMetalTopBottomCoveredFacesList, skin)) || !skin ||
                skin->GetDomainCount() == 0)
              return failure;
            AddDomains(*SkinsBody, skin);
            SkinsBody->Completed();
            // Its shells now belong to the skins; the extract body itself is no longer needed.
            Remove(skin);

            // The old junction was found on shells that have just been replaced, so it is
            // intersected with the new skins. The earlier wires are kept as JunctionTopology,
            // which GetIntersection prefers.
            QRVBody* junction = nullptr;
            if (FAILED(Intersect(JunctionWires, SkinsBody, junction))) return failure;
            Remove(JunctionTopology);
            JunctionTopology = JunctionWires;
            JunctionWires = junction;
            return S_OK;
          },
          __FILE__, __LINE__);
      if (FAILED(turned)) return failure;
    }
  }
  return FinalTyping();
}

// Entry i of the bottom list and entry i of the top list are the two sides of one wall.
HRESULT QRVSmBooleanOperator::FinalTyping() {
  // Pairs go by position, so lists of different sizes cannot be linked. A failure at one entry
  // leaves the pairs before it already linked.
  if (BottomToAddList.Size() != TopToAddList.Size()) return failure;
  for (int i = 1; i <= BottomToAddList.Size(); ++i) {
    auto* bottom = dynamic_cast<QRVFace*>(BottomToAddList[i]);
    auto* top = dynamic_cast<QRVFace*>(TopToAddList[i]);
    if (!bottom || !top) return failure;
    if (FAILED(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top))) return failure;
  }
  // Faces without a partner only get a type. Cells that are not faces are passed over here,
  // whereas in the paired lists they are an error.
  for (QRVCell* face : NLBottomToAddList)
    if (auto* bottom = dynamic_cast<QRVFace*>(face);
        bottom && FAILED(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace)))
      return failure;
  for (QRVCell* face : NLTopToAddList)
    if (auto* top = dynamic_cast<QRVFace*>(face);
        top && FAILED(QRVSmExtractTools::SetFaceType(top, QRVSmTopFace)))
      return failure;
  return S_OK;
}
