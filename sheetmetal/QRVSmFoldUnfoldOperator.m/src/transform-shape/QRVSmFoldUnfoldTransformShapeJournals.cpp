// The journals of the transform-shape operator: the shape journal, which leads each cell of the body to
// transform to its image in the result, and the final journal, which reports what the result lost and
// what it gained.
#include "QRVBendoraJournalTools.h"
#include "QRVDomain.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

namespace {
// Widens cells to the list type that journal reports take, keeping their order and any duplicates;
// an empty list gives an empty list.
QRVListPtrQRVGeometry AsGeometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells) geometries.Append(cell);
  return geometries;
}
}  // namespace

// Keeps, for each cell, the images the journal gives that are other cells, belong to the
// candidates and have not been kept yet, then reports them in one order. With candidates {a, b}, a
// cell c whose images are c, a, a, x yields c to {a}. The failure status depends on the two
// journals alone, not on whether images were found.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ReportCellsModification(QRVKBWJournalList* journal,
                                                                       const QRVListPtrQRVCell& cells,
                                                                       const unsigned int& cellType,
                                                                       const QRVListPtrQRVCell& candidates,
                                                                       QRVKBWJournalList* output) const {
  if (!journal || !output) return E_FAIL;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell images, kept;
    FindNewCell(journal, cellType, cell, images);
    for (QRVCell* image : images)
      if (image != cell && candidates.Contains(image) && !kept.Contains(image)) kept.Append(image);
    // A cell with no kept image gets no order here, rather than an order with an empty list.
    // BuildResultJournal reads a missing image in its shape journal as a lost cell.
    if (!kept.IsEmpty()) output->Report(QRVKBWJournal::Modification, {cell}, AsGeometries(kept));
  }
  return S_OK;
}

// Works forward from border edges and reference faces to their images, then, in the two radius
// modes, backward from the faces of the result to their origins. Edges must come from the border
// lists on both sides: an image that is an inner edge of the result is not a candidate and is
// dropped.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::BuildTransformJournal(QRVKBWJournalList* journal,
                                                                     QRVBody* bodyToTransform,
                                                                     QRVBody* result,
                                                                     QRVKBWJournalList* output) const {
  if (!bodyToTransform || !result) return E_FAIL;
  QRVListPtrQRVCell bodyBorder, resultBorder;
  GetBorderEdges(bodyToTransform, bodyBorder);
  GetBorderEdges(result, resultBorder);
  // The status is not kept because it hangs on the two journals alone, and the call for the faces
  // below tests the same two.
  ReportCellsModification(journal, bodyBorder, QRVTypeCode::Edge, resultBorder, output);

  QRVListPtrQRVCell references;
  // When the mode removes faces, the faces followed are those of the fixed skin instead of the
  // body's own. Without a fixed skin the list stays empty and the forward pass reports no face.
  if (_foldUnfoldMode & RemoveFaceBit) {
    if (_fixSkinBody) references = _fixSkinBody->GetAllCells(2);
  } else {
    references = bodyToTransform->GetAllCells(2);
  }
  const QRVListPtrQRVCell resultFaces = result->GetAllCells(2);
  const HRESULT status = ReportCellsModification(journal, references, QRVTypeCode::Face, resultFaces, output);

  if (_foldMode == FixRadiusFoldMode || _foldMode == MoveRadiusFoldMode)
    for (QRVCell* face : resultFaces) {
      QRVCell* first = nullptr;
      FindFirstCell(journal, QRVTypeCode::Face, face, first);
      // Faces that start from a reference were handled by the forward pass, so this adds orders
      // just for origins outside the references, such as a face that the radius change brought in.
      if (first && !references.Contains(first)) output->Report(QRVKBWJournal::Modification, first, face);
    }
  return status;
}

// Compares the border edges and faces of both bodies through the shape journal. The list "after"
// starts with the whole result and is struck down as images are found; what remains at the end is
// what the result gained. A missing argument other than the run journal ends the work with S_OK
// and no order.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::BuildResultJournal(QRVKBWJournalList* runJournal,
                                                                  QRVKBWJournalList* shapeJournal,
                                                                  QRVBody* bodyToTransform, QRVBody* result,
                                                                  QRVKBWJournalList* output) const {
  if (!shapeJournal || !bodyToTransform || !result || !output) return S_OK;
  QRVListPtrQRVCell before, after;
  GetBorderEdges(bodyToTransform, before);
  before.Append(bodyToTransform->GetAllCells(2));
  GetBorderEdges(result, after);
  after.Append(result->GetAllCells(2));

  QRVListPtrQRVCell deleted;
  for (QRVCell* cell : before) {
    QRVListPtrQRVGeometry images;
    shapeJournal->FindLasts(cell, images, QRVKBWAllOrders);
    // A cell counts as lost when it has no image, and also when one of its images is null or the
    // cell itself. The loop still goes on, so with images {cell, b} the cell is reported deleted
    // and b is struck from the gained cells.
    bool lost = images.IsEmpty();
    for (QRVGeometry* image : images) {
      if (!image || image == cell) {
        lost = true;
        continue;
      }
      // Locate gives a position counted from 1, or 0 when absent. Two cells merged into one image
      // therefore work: the second finds the image already struck and removes nothing.
      if (auto* imageCell = dynamic_cast<QRVCell*>(image))
        if (const int at = after.Locate(imageCell)) after.RemovePosition(at);
    }
    if (lost && !deleted.Contains(cell)) deleted.Append(cell);
  }
  for (QRVCell* cell : deleted) output->ReportDeletion(cell);

  // In the radius modes some result faces come from cells outside the body to transform, which the
  // pass above cannot reach. Those with another cell as origin in the shape journal are not gains.
  // The walk runs downward so that a removal does not shift positions still to be visited.
  if (_foldMode == FixRadiusFoldMode || _foldMode == MoveRadiusFoldMode)
    for (int i = after.Size(); i >= 1; --i) {
      QRVCell* first = nullptr;
      FindFirstCell(shapeJournal, QRVTypeCode::Face, after[i], first);
      if (first && first != after[i]) after.RemovePosition(i);
    }

  if (_foldUnfoldMode & RemoveFaceBit) {
    QRVListPtrQRVCell references;
    if (_fixSkinBody) references = _fixSkinBody->GetAllCells(2);
    for (QRVCell* cell : after) {
      QRVListPtrQRVCell origins, kept;
      // Origins are sought in the journal of the run, not in the shape journal, and narrowed to
      // the faces of the fixed skin. If none is left, the order is still reported, with an empty
      // list of origins.
      FindFirstCell(runJournal, QRVTypeCode::Cell, cell, origins);
      for (QRVCell* origin : origins)
        if (references.Contains(origin)) kept.Append(origin);
      output->Report(QRVKBWJournal::Modification, AsGeometries(kept), {cell});
    }
  } else {
    for (QRVCell* cell : after) output->ReportCreation({}, cell);
  }
  return S_OK;
}

namespace {
// Every order of the journal and of the lists nested in it, in journal order.
template <typename Visit>
void ForEachOrder(QRVKBWJournalList* journal, const Visit& visit) {
  if (!journal) return;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    // Nested lists are entered where they stand, which keeps the overall order of the entries. An
    // entry that is neither a list nor an item is passed over.
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      ForEachOrder(nested, visit);
    else if (QRVKBWJournalItem* item = entry->CastToReportItem())
      visit(*item);
  }
}

// The cast drops null entries as well as geometry that is not a cell. Dimension 1 selects edges
// and 2 selects faces; duplicates stay, so callers that need unique cells must test for them.
QRVListPtrQRVCell CellsOfDimension(const QRVListPtrQRVGeometry& objects, int dimension) {
  QRVListPtrQRVCell cells;
  for (QRVGeometry* object : objects)
    if (auto* cell = dynamic_cast<QRVCell*>(object); cell && cell->GetDimension() == dimension)
      cells.Append(cell);
  return cells;
}
}  // namespace

// Gathers, without duplicates, the edges that creation orders produce, at whatever nesting depth.
// The list is emptied before the journal is tested, so earlier contents are gone even on failure.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CollectCreationEdges(QRVKBWJournalList* journal,
                                                                    QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!journal) return E_FAIL;
  ForEachOrder(journal, [&](QRVKBWJournalItem& item) {
    if (item.GetType() != QRVKBWJournal::Creation) return;
    item.SetActiveMode(0);
    for (QRVCell* edge : CellsOfDimension(item.GetLastObjs(), 1))
      if (!edges.Contains(edge)) edges.Append(edge);
  });
  return S_OK;
}

// Rewrites orders into the output so that whatever is not a deletion becomes a modification,
// creations included when they start from an edge or a face.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ChangeJournalIntoModification(
    QRVKBWJournalList* journal, QRVKBWJournalList* output) const {
  if (!journal || !output) return E_FAIL;
  ForEachOrder(journal, [&](QRVKBWJournalItem& item) {
    if (item.GetType() == QRVKBWJournal::Deletion) {
      // Deletions leave before the choice by dimension below, so the deletion of a vertex is
      // passed on too.
      output->ReportDeletion(item.GetFirstObjs());
      return;
    }
    // An order is read by the cells it starts from: its edges when it has some, else its faces; one
    // made from vertices alone says nothing of a face or an edge.
    QRVListPtrQRVCell first = CellsOfDimension(item.GetFirstObjs(), 1);
    if (first.IsEmpty()) first = CellsOfDimension(item.GetFirstObjs(), 2);
    if (first.IsEmpty()) return;
    // Just the starting side is filtered. An order from {edge, face, vertex} to {x, y} comes out
    // as {edge} to {x, y}, whatever x and y are.
    output->Report(QRVKBWJournal::Modification, AsGeometries(first), item.GetLastObjs());
  });
  return S_OK;
}

// The faces of the body matched one by one with those of its unfolded image, then its boundary edges.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ReportUnfoldFaces(QRVKBWJournalList* output,
                                                                 QRVKBWJournalList* unfoldJournal,
                                                                 QRVBody* body, QRVBody* unfolded) {
  if (!output || !body || !unfolded) {
    QRVBendoraJournalTools::DumpKBWJournal("Result Ruled Surface Journal : ", output);
    return E_FAIL;
  }
  const QRVListPtrQRVCell unfoldedFaces = unfolded->GetAllCells(2);
  QRVListPtrQRVCell pending = body->GetAllCells(2), matched;
  // Passes repeat as long as one shortens the list, since a face matched late can settle a face
  // that was ambiguous before. Starting one above the size lets the first pass run; a pass that
  // settles nothing leaves the sizes equal and ends the loop.
  for (int before = pending.Size() + 1; !pending.IsEmpty() && pending.Size() < before;) {
    before = pending.Size();
    for (int i = 1; i <= pending.Size();) {
      QRVCell* face = pending[i];
      QRVListPtrQRVCell images, found;
      FindNewCell(unfoldJournal, QRVTypeCode::Face, face, found);
      for (QRVCell* image : found)
        if (unfoldedFaces.Contains(image)) images.Append(image);
      QRVCell* partner = images.Size() == 1 ? images[1] : nullptr;
      const bool several = images.Size() > 1;
      if (several) {
        // Images already taken by other faces are ruled out. If A unfolds to {U1} and B to {U1,
        // U2}, then once A has U1, B is left with U2. A sole image is accepted without this test,
        // so two faces may share it.
        for (QRVCell* taken : matched) images.RemoveValue(taken);
        if (images.Size() == 1) partner = images[1];
      }
      if (several && !partner) {
        // Several unfolded faces remain, or the other faces took them all: the one that the images of the
        // face's edges bound.
        for (QRVCell* edge : face->GetAllCells(1)) {
          QRVListPtrQRVCell edgeImages;
          FindNewCell(unfoldJournal, QRVTypeCode::Edge, edge, edgeImages);
          for (int k = edgeImages.Size(); k >= 1; --k)
            if (!edgeImages[k]->BelongsTo(unfolded)) edgeImages.RemovePosition(k);
          if (edgeImages.IsEmpty()) continue;
          QRVCell* bounded = GetCommonBoundingCell(unfolded, edgeImages);
          if (bounded && bounded->GetDimension() == 2) {
            partner = bounded;
            break;
          }
        }
        // Still ambiguous: the face stays pending and the index moves on, so that a later pass can
        // try again with more images taken.
        if (!partner) {
          ++i;
          continue;
        }
      }
      if (partner) {
        output->Report(QRVKBWJournal::Modification, face, partner);
        matched.Append(partner);
      }
      // Reached with a partner, or with no image at all; in the second case the face leaves the
      // list without an order. The index stays, because the next face slides into this position.
      pending.RemovePosition(i);
    }
  }

  if (body->GetDomainCount() > 1 || unfolded->GetDomainCount() > 1) {
    // Each domain of the body goes with the domain of the image that holds its first face's image.
    for (QRVDomain* domain : body->GetDomains()) {
      const QRVListPtrQRVCell faces = domain->GetAllCells(2);
      if (faces.IsEmpty()) continue;
      QRVCell* image = nullptr;
      // Reads the face orders just written to the output, so the matching above must come first.
      // Working by domain keeps the edges of one piece from being matched with those of another.
      FindNewCell(output, QRVTypeCode::Face, faces[1], image);
      QRVDomain* partner = image ? image->GetDomain(unfolded) : nullptr;
      if (!partner) continue;
      QRVBody* single = OrientedBody(faces, body);
      QRVBody* singleUnfolded = OrientedBody(partner->GetAllCells(2), unfolded);
      SetBodyName(single, "Body To Unfold");
      SetBodyName(singleUnfolded, "Unfold Body");
      MatchBoundaryEdges(output, unfoldJournal, single, singleUnfolded);
    }
  } else {
    MatchBoundaryEdges(output, unfoldJournal, body, unfolded);
  }
  QRVBendoraJournalTools::DumpKBWJournal("Result Ruled Surface Journal : ", output);
  return S_OK;
}

// Pairs boundary edges in two stages: first by the unfold journal, then by position in the loop
// for edges left over. The output must already hold the face orders, as they settle the choice
// between several edge images.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::MatchBoundaryEdges(QRVKBWJournalList* output,
                                                                  QRVKBWJournalList* unfoldJournal,
                                                                  QRVBody* body, QRVBody* unfolded) {
  if (!output || !body || !unfolded) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // With a null journal here, making the two boundaries adds nothing to the orders being built.
  QRVTopData noJournal(configuration, nullptr);
  QRVBody *boundary = nullptr, *unfoldedBoundary = nullptr;
  CreateBoundary(body, nullptr, nullptr, noJournal, &boundary);
  CreateBoundary(unfolded, nullptr, nullptr, noJournal, &unfoldedBoundary);
  SetBodyName(boundary, "Boundary Body To Unfold");
  SetBodyName(unfoldedBoundary, "Boundary Unfold Body");
  if (!boundary || !unfoldedBoundary) return E_FAIL;
  // The boundary operator lays its edges on those of the body: they are the body's own edges.
  const QRVListPtrQRVCell edges = boundary->GetAllCells(1);
  const QRVListPtrQRVCell unfoldedEdges = unfoldedBoundary->GetAllCells(1);
  const QRVSmBody bodyTool(body, configuration), unfoldedTool(unfolded, configuration);

  QRVListPtrQRVCell pending;
  for (QRVCell* edge : edges) {
    QRVListPtrQRVCell found, images;
    FindNewCell(unfoldJournal, QRVTypeCode::Edge, edge, found);
    for (QRVCell* image : found)
      if (unfoldedEdges.Contains(image)) images.Append(image);
    if (images.Size() > 1) {
      // Among several images, those whose faces are not the images of the edge's own faces go.
      QRVListPtrQRVCell faces, faceImages;
      bodyTool.GetBoundingCell(edge, faces);
      for (QRVCell* face : faces) {
        QRVListPtrQRVCell found2;
        FindNewCell(output, QRVTypeCode::Face, face, found2);
        faceImages.Append(found2);
      }
      // If the edge bounds face F and F went to G, an image bounding G stays and one bounding just
      // H goes. An image needs one shared face to stay.
      for (int i = images.Size(); i >= 1; --i) {
        QRVListPtrQRVCell around;
        unfoldedTool.GetBoundingCell(images[i], around);
        bool shares = false;
        for (QRVCell* face : around) shares = shares || faceImages.Contains(face);
        if (!shares) images.RemovePosition(i);
      }
    }
    // Both an edge without image and one whose choice is still open wait for the second stage.
    if (images.Size() == 1)
      output->Report(QRVKBWJournal::Modification, edge, images[1]);
    else
      pending.Append(edge);
  }

  // An edge left without image takes the place next to that of a neighbour in its loop: before the
  // image of the edge that follows it, or after the image of the edge that precedes it.
  const auto loopOf = [](QRVBody* wires, QRVCell* edge, int& position) -> QRVDomain* {
    for (QRVDomain* domain : wires->GetDomains())
      if ((position = domain->Locate(edge)) > 0) return domain;
    position = 0;
    return nullptr;
  };
  const auto imageOf = [&](QRVCell* edge) -> QRVCell* {
    QRVListPtrQRVCell found;
    // Images are looked up in the output, so an edge placed by the loop below can at once serve to
    // place its own neighbour.
    FindNewCell(output, QRVTypeCode::Edge, edge, found);
    for (QRVCell* image : found)
      if (image != edge && unfoldedEdges.Contains(image)) return image;
    return nullptr;
  };
  for (int before = pending.Size() + 1; !pending.IsEmpty() && pending.Size() < before;) {
    before = pending.Size();
    for (int i = pending.Size(); i >= 1; --i) {
      int position = 0;
      QRVDomain* loop = loopOf(boundary, pending[i], position);
      if (!loop) continue;
      const int count = loop->GetCellCount();
      // Loops are closed, so positions wrap: in a loop of 4 edges, the edge at 4 has 1 as next and
      // 3 as previous.
      QRVCell* next = loop->GetCell(position == count ? 1 : position + 1);
      QRVCell* previous = loop->GetCell(position == 1 ? count : position - 1);
      QRVCell* reported = nullptr;
      int at = 0;
      // The following edge is tried first. If its image stands at 1 in a loop of 5, the place
      // before it is 5. This relies on both loops running the same way round.
      if (QRVCell* image = imageOf(next))
        if (QRVDomain* partner = loopOf(unfoldedBoundary, image, at))
          reported = partner->GetCell(at == 1 ? partner->GetCellCount() : at - 1);
      if (!reported)
        if (QRVCell* image = imageOf(previous))
          if (QRVDomain* partner = loopOf(unfoldedBoundary, image, at))
            reported = partner->GetCell(at == partner->GetCellCount() ? 1 : at + 1);
      if (!reported) continue;
      output->Report(QRVKBWJournal::Modification, pending[i], reported);
      pending.RemovePosition(i);
    }
  }
  // Edges that no neighbour could place are left without an order, and the result is still S_OK.
  return S_OK;
}

// Matches the faces of the body with those of the transformed body through their boundary edges,
// spreads the matches to inner faces, and adds the pairs to the same journal it reads the edge
// images from.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::AddNeutralBoundaryOrders(QRVBody* body, QRVBody* boundary,
                                                                        QRVBody* transformed,
                                                                        QRVKBWJournalList* journal) const {
  if (!body || !boundary || !transformed) return E_FAIL;
  const QRVListPtrQRVCell boundaryEdges = boundary->GetAllCells(1);
  // The image of each boundary edge among the edges of the transformed body, position by position.
  QRVListPtrQRVCell edgeImages;
  for (QRVCell* edge : boundaryEdges) {
    QRVListPtrQRVCell found;
    FindNewCell(journal, QRVTypeCode::Edge, edge, found);
    QRVCell* image = nullptr;
    for (QRVCell* candidate : found)
      if (candidate->BelongsTo(transformed)) {
        image = candidate;
        break;
      }
    // A null is appended for an edge without image, to keep this list in step with the boundary
    // edges, since both are read below with the same position.
    edgeImages.Append(image);
  }
  const QRVSmBody tool(transformed, GetSoftwareConfiguration());

  QRVListPtrQRVCell faces, partners, pending;
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVCell* partner = nullptr;
    if (edgeImages.Size() == boundaryEdges.Size())
      for (QRVCell* edge : face->GetAllCells(1))
        if (const int at = boundaryEdges.Locate(edge)) {
          QRVListPtrQRVCell around;
          if (edgeImages[at]) tool.GetBoundingCell(edgeImages[at], around);
          if (around.Size() == 1 && around[1]->GetDimension() == 2) partner = around[1];
          // The first boundary edge met on the face decides alone. Unless its image bounds exactly
          // one face, the face joins the pending ones.
          break;
        }
    if (partner) {
      faces.Append(face);
      partners.Append(partner);
    } else {
      pending.Append(face);
    }
  }
  // A face that no boundary edge reaches goes where the matched face beside it went.
  for (int i = 1; i <= faces.Size(); ++i)
    for (QRVCell* neighbour : faces[i]->GetNeighbours(body))
      if (neighbour->GetDimension() == 2 && pending.RemoveValue(neighbour)) {
        // The list grows while the loop walks it, so a match travels on: in a strip F1, F2, F3
        // where F1 went to G, F2 and then F3 go to G too. Taking the neighbour out of the pending
        // list first keeps it from being added twice.
        faces.Append(neighbour);
        partners.Append(partners[i]);
      }
  // Faces and partners correspond by position. Pending faces with no chain of neighbours to a
  // matched face are left out.
  return AddOrderInJournal(journal, faces, partners, journal);
}
