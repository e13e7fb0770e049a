// Repairs of the shape mapped into this view: parted where its wires meet or touch a vertex of the
// target, torn at the skin's corners, and cutting only the target faces that stand for its source faces.
#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"
#include "QRVTopologicalOperator.h"
#include "QRVZLPTopDisassemble.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutDualRepair";

// Label matching in FindLinkedCell needs both specs to pass this test. A spec that is no
// geometrical element yields false before its scope is asked for.
bool HasScope(const QRVISpecObject_var& spec) {
  const QRVIGeometricalElement_var element(spec.Get());
  return element && QRVMfGetScope(spec.Get());
}

// An inner edge of the skin has two faces above it, so a count of 0 or 1 marks the border. A null
// cell, a vertex or a face gives false.
bool IsBorderEdge(QRVCell* cell, QRVBody* skin) {
  return cell && cell->GetDimension() == 1 && cell->GetCellsAboveCount(skin) < 2;
}

}  // namespace

// Parts the shape in three stages: collect the critical vertices, pair each wire with the shell of
// target faces it runs over, then disassemble wires grouped by shell. _shape and _shapeJournal
// change only once a parted body exists, so each earlier exit leaves them as they were.
HRESULT QRVSmCutOutBaseBuild::SuppressDegeneratedVertexIfNecessary(QRVBody* body, QRVKBWJournalList* journal,
                                                                   const QRVISpecObject_var& sourceSpec,
                                                                   const QRVISpecObject_var& targetSpec) {
  if (!body || !journal || !sourceSpec || !targetSpec || !_shapeJournal || !_factory) return E_FAIL;
  QRVBody_var target;
  QRVBendoraTools::GetBodyFromSpec(targetSpec, target);

  QRVListPtrQRVCell degenerated;
  bool vertexMode = false;
  const QRVSmBody tool(body, _configuration.Get());
  for (QRVCell* vertex : body->GetAllCells(0)) {
    QRVListPtrQRVCell edges;
    tool.GetBoundingCell(vertex, edges);
    // Inside a plain wire a vertex bounds two edges and at an open end one. A third edge means
    // that wires meet or branch here.
    if (edges.Size() > 2) degenerated.Append(vertex);
    if (!target) continue;
    const QRVList<QRVCell*> on = vertex->GetCarriers(target.Get());
    // Here the target's own vertex is listed, not the shape's. A single hit switches the whole run
    // from wire groups to cells.
    if (on.Size() > 1 && on[1]->GetDimension() == 0) {
      vertexMode = true;
      degenerated.Append(on[1]);
    }
  }
  if (degenerated.IsEmpty()) return S_OK;

  QRVListPtrQRVDomain wires, shells;
  const HRESULT paired =
      BuildListOfDomainFromListOfCells(body, journal, wires, shells, sourceSpec, targetSpec);
  // The loop below reads wires[i] and shells[i] as a pair, so lists of different length cannot be
  // used.
  if (FAILED(paired) || wires.Size() != shells.Size()) return E_FAIL;

  // Reports go to a journal of their own first. If the run fails or yields no body, it is dropped
  // here and _shapeJournal keeps no trace of the attempt.
  auto local = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), local.get());
  QRVBody* parted = nullptr;
  const HRESULT run = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
            QRVCreateZLPTopDisassemble(_factory, &topData, body));
        disassemble->SetSupport(_extract);
        // Walking from the end keeps the lower positions valid while entries are removed. With
        // three wires, i = 3 takes wire 3; if shell 2 is covered, wire 2 joins the group and i
        // falls to 2, so the next pass starts at wire 1, the last one left.
        for (int i = wires.Size(); i >= 1; --i) {
          QRVDomain* shell = shells[i];
          if (!shell) return E_FAIL;
          QRVListPtrQRVCell faces;
          for (QRVCell* face : shell->GetAllCells(2)) faces.Append(face);
          QRVListPtrQRVDomain group;
          group.Append(wires[i]);
          wires.RemovePosition(i);
          shells.RemovePosition(i);
          for (int j = i - 1; j >= 1; --j) {
            // The test goes one way: a shell with faces A and B takes in one with A alone, but not
            // the reverse. Wires over the same faces must share a group, since the disassembly
            // receives the group together with its faces.
            bool covered = shells[j] != nullptr;
            if (covered)
              for (QRVCell* face : shells[j]->GetAllCells(2)) covered = covered && faces.Contains(face);
            if (!covered) continue;
            group.Append(wires[j]);
            wires.RemovePosition(j);
            shells.RemovePosition(j);
            --i;
          }
          if (vertexMode)
            disassemble->SetCells(degenerated);
          else
            disassemble->AddGroup(group, faces);
        }
        // An error returned by Run is flushed and does not end the repair. Whether a body came out
        // decides what happens next.
        if (QRVError_var failed = disassemble->Run()) failed->Flush();
        parted = disassemble->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  // The old shape leaves the factory before its pointer is overwritten. The creations are turned
  // into modifications while the journal is still local, so that older entries of _shapeJournal
  // are not rewritten; after that its ownership passes on.
  if (parted) {
    if (_shape) RemoveFromFactory(_shape);
    _shape = parted;
    QRVMfJournalToolsBox::ChangeCreationIntoModification(local.get());
    _shapeJournal->InsertJournal(local.release());
    _shapeJournal->Tass();
  }
  return paired;
}

// Fills two parallel lists: a wire of the body, and a new shell made of the target faces under it.
// Edges count only if the journal traces them back to an edge of _otherShape. Both lists are
// appended to, not cleared, and after E_FAIL wires may be one entry longer than shells.
HRESULT QRVSmCutOutBaseBuild::BuildListOfDomainFromListOfCells(QRVBody* body, QRVKBWJournalList* journal,
                                                               QRVListPtrQRVDomain& wires,
                                                               QRVListPtrQRVDomain& shells,
                                                               const QRVISpecObject_var& sourceSpec,
                                                               const QRVISpecObject_var& targetSpec) {
  if (!body || !journal || !_factory || !_otherShape) return E_FAIL;
  const QRVList<QRVCell*> otherEdges = _otherShape->GetAllCells(1);

  // One new body holding a single domain over the cells, or nothing.
  const auto singleDomain = [&](const QRVListPtrQRVCell& cells, const QRVList<short>& signs) -> QRVDomain* {
    QRVBody* made = Intermediate(_factory->CreateBody(1, "Unknown"));
    QRVKBWJournalList local(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &local);
    QRVListPtrQRVDomain domains;
    const HRESULT code = QRVProtect(
        [&] { return QRVCreateTopCreateDomains(_factory, made, cells, &signs, &domains, &topData); }, Source,
        __LINE__);
    if (FAILED(code)) {
      QRVError::QRVCleanLastError();
      return nullptr;
    }
    // Cells that do not hang together produce several domains, and the caller then gets null, as
    // it does after an error.
    return domains.Size() == 1 ? domains[1] : nullptr;
  };

  for (QRVDomain* domain : body->GetDomains()) {
    // The first domain that is not a wire ends the pairing with success; the pairs gathered up to
    // that point remain in the lists.
    if (domain->GetDimension() != 1) return S_OK;
    QRVListPtrQRVCell edges, faces;
    for (QRVCell* edge : domain->GetAllCells(1)) {
      QRVListPtrQRVGeometry firsts;
      journal->FindFirsts(edge, firsts, QRVKBWAllOrders);
      for (QRVGeometry* first : firsts) {
        auto* ancestor = dynamic_cast<QRVCell*>(first);
        if (!ancestor || ancestor->GetDimension() != 1 || !otherEdges.Contains(ancestor)) continue;
        const QRVList<QRVCell*> on = _dualTarget ? edge->GetCarriers(_dualTarget.Get()) : QRVList<QRVCell*>();
        // One carrier settles the matter: the edge counts, and its carrier is taken too if it is a
        // face. With no _dualTarget the list is empty and the edge is passed over.
        if (on.Size() == 1) {
          edges.Append(edge);
          if (on[1]->GetDimension() == 2) faces.Append(on[1]);
        } else if (on.Size() >= 2 && _dualSource) {
          // Several carriers leave open which face is meant. The ancestor's single carrier in the
          // source decides, carried over to the target by its label. If that carrier is not unique
          // or has no counterpart, the edge is skipped without failing the wire.
          const QRVList<QRVCell*> from = ancestor->GetCarriers(_dualSource.Get());
          if (from.Size() != 1) continue;
          QRVCell_var linked;
          if (FAILED(FindLinkedCell(QRVCell_var(from[1]), linked, sourceSpec, targetSpec)) || !linked)
            continue;
          edges.Append(edge);
          if (linked->GetDimension() == 2) faces.Append(linked.Get());
        }
      }
    }
    // An edge with two matching ancestors was appended twice, and neighbouring edges often share a
    // face. Duplicates must go before the signs are collected, because the sign lists run parallel
    // to the cell lists.
    edges.RemoveDuplicates();
    if (!edges.IsEmpty()) wires.Append(domain);
    faces.RemoveDuplicates();
    if (edges.IsEmpty() || faces.IsEmpty()) return E_FAIL;

    QRVList<short> edgeSigns, faceSigns;
    for (QRVCell* edge : edges) {
      short sign = 2;
      QRVSmTopoTools::GetOrientation(QRVCell_var(edge), body, sign);
      edgeSigns.Append(sign);
    }
    for (QRVCell* face : faces) {
      short sign = 2;
      if (_dualSource) QRVSmTopoTools::GetOrientation(QRVCell_var(face), _dualSource.Get(), sign);
      faceSigns.Append(sign);
    }
    // The domain built from the edges serves as a check that they form one connected wire; the
    // list keeps the body's own domain. The shell's domain, in contrast, is stored.
    if (!singleDomain(edges, edgeSigns)) return E_FAIL;
    QRVDomain* shell = singleDomain(faces, faceSigns);
    if (!shell) return E_FAIL;
    shells.Append(shell);
  }
  return S_OK;
}

// Three outcomes are possible: E_FAIL when an argument is missing or the label does not lead to
// exactly one face, S_OK with a null cell when a spec has no scope, and S_OK with the face.
// Callers must therefore test both the code and the cell.
HRESULT QRVSmCutOutBaseBuild::FindLinkedCell(const QRVCell_var& cell, QRVCell_var& linked,
                                             const QRVISpecObject_var& sourceSpec,
                                             const QRVISpecObject_var& targetSpec) const {
  linked = QRVCell_var();
  if (!cell || !sourceSpec || !targetSpec) return E_FAIL;
  if (!HasScope(sourceSpec) || !HasScope(targetSpec)) return S_OK;
  QRVListPtrQRVCell same;
  QRVMfBRepServices::GetCellsOfSameLabel(cell.Get(), sourceSpec.Get(), targetSpec.Get(), same);
  QRVListPtrQRVCell faces;
  for (QRVCell* found : same)
    if (found && found->GetDimension() == 2) faces.Append(found);
  if (faces.Size() != 1) return E_FAIL;
  linked = QRVCell_var(faces[1]);
  return S_OK;
}

// Swaps the body for its parted form, split at the corners that FindTearingVerices returns. If the
// run fails or gives no result, the caller's handle still holds the old body.
void QRVSmCutOutBaseBuild::IsItNecessaryToDisassemble(QRVBody_var& body) {
  if (!body || !_factory || !_configuration) return;
  auto local = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), local.get());
  QRVListPtrQRVCell tearing;
  FindTearingVerices(body, tearing);

  QRVBody* parted = nullptr;
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
            QRVCreateZLPTopDisassemble(_factory, &topData, body.Get()));
        disassemble->SetSupport(_extract);
        disassemble->SetCells(tearing);
        if (QRVError_var failed = disassemble->Run()) failed->Flush();
        parted = disassemble->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    QRVError::QRVCleanLastError();
    return;
  }
  if (!parted) return;
  if (_shapeJournal) {
    local->Tass();
    // The items are taken before any is reported again: a report goes to the end of the journal, where
    // the walk would meet it and report it once more, without end.
    std::vector<QRVKBWJournalItem*> edgeToEdge;
    for (QRVKBWJournal* entry = local->Next(); entry; entry = local->Next(entry)) {
      QRVKBWJournalItem* item = entry->CastToReportItem();
      // Entries that merely keep a cell are left alone; of the others, those leading from one edge
      // to one edge are collected.
      if (!item || item->GetType() == QRVKBWJournal::Keep) continue;
      const QRVListPtrQRVGeometry& first = item->GetFirstObjs();
      const QRVListPtrQRVGeometry& last = item->GetLastObjs();
      if (first.Size() == 1 && last.Size() == 1 && dynamic_cast<QRVEdge*>(first[1]) &&
          dynamic_cast<QRVEdge*>(last[1]))
        edgeToEdge.push_back(item);
    }
    for (QRVKBWJournalItem* item : edgeToEdge) {
      // The lists are copied because Report adds to the journal that holds the item. The old item
      // is switched off after its replacement exists, so a creation from edge a to edge b ends up
      // as a modification from a to b.
      const QRVListPtrQRVGeometry first = item->GetFirstObjs(), last = item->GetLastObjs();
      local->Report(QRVKBWJournal::Modification, first, last);
      item->SetActiveMode(0);
    }
    local->Tass();
    _shapeJournal->InsertJournal(local.release());
    if (!tearing.IsEmpty()) _shapeJournal->Tass();
  }
  QRVBody* old = body.Get();
  // The old body can go only now that its replacement exists and the journal has been merged.
  RemoveFromFactory(old);
  body = QRVBody_var(parted);
}

// Vertices of the shape at a skin corner where several skin edges meet and one of them is a border edge,
// unless the shape itself runs along that border there.
void QRVSmCutOutBaseBuild::FindTearingVerices(const QRVBody_var& body, QRVListPtrQRVCell& vertices) const {
  vertices.RemoveAll();
  if (!body || !_extract) return;
  const QRVSmBody tool(body.Get(), _configuration.Get());
  for (QRVCell* vertex : body->GetAllCells(0)) {
    const QRVList<QRVCell*> on = vertex->GetCarriers(_extract);
    if (on.IsEmpty()) continue;
    // A vertex with more than one carrier ends the whole search, not just this step; vertices
    // found earlier stay in the list.
    if (on.Size() > 1) break;
    QRVCell* skinVertex = on[1];
    if (skinVertex->GetDimension() != 0) continue;
    QRVListPtrQRVCell edges;
    tool.GetBoundingCell(vertex, edges);
    if (edges.IsEmpty()) continue;
    bool alongBorder = false;
    for (QRVCell* edge : edges) {
      const QRVList<QRVCell*> under = edge->GetCarriers(_extract);
      // An edge of the shape lying on exactly one skin cell, a border edge, follows the border.
      // One such edge at the vertex is enough to exclude it.
      if (under.Size() == 1 && IsBorderEdge(under[1], _extract)) alongBorder = true;
    }
    if (alongBorder) continue;
    const QRVList<QRVCellAbove> skinEdges = skinVertex->GetCellsAbove(_extract);
    bool border = false;
    for (const QRVCellAbove& above : skinEdges) border = border || IsBorderEdge(above.cell, _extract);
    // At least four skin edges must meet: a corner with four edges, one on the border, is listed,
    // and one with three is not.
    if (skinEdges.Size() > 3 && border) vertices.Append(vertex);
  }
  vertices.RemoveDuplicates();
}

// An edge of the shape may lie on several target cells. The label of the source cell under its
// ancestor tells which of them are meant, and the edge is detached from the rest. The other view's
// input is the source, this view's input the target.
void QRVSmCutOutBaseBuild::CleanLyingOnIfNecessary() {
  if (!_shape || !_spec || !_dualSource || !_dualTarget || !_shapeJournal) return;
  if (!QRVIZLPBaseComponent_var(_spec.Get())) return;
  const QRVISpecObject_var sourceSpec = ViewFeature(OtherView(), QRVSmCutOutTools::Input);
  const QRVISpecObject_var targetSpec = ViewFeature(OwnView(), QRVSmCutOutTools::Input);
  if (!QRVIGeometricalElement_var(sourceSpec.Get()) || !QRVIGeometricalElement_var(targetSpec.Get())) return;

  const QRVTopologicalOperator topology(_factory);
  for (QRVCell* edge : _shape->GetAllCells(1)) {
    QRVList<QRVCell*> under = edge->GetCarriers(_dualTarget.Get());
    const int n = under.Size();
    if (n <= 1) continue;
    QRVListPtrQRVGeometry firsts;
    _shapeJournal->FindFirsts(edge, firsts, QRVKBWAllOrders);
    auto* ancestor = firsts.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(firsts[1]);
    if (!ancestor) continue;
    const QRVList<QRVCell*> from = ancestor->GetCarriers(_dualSource.Get());
    if (from.IsEmpty()) continue;
    QRVListPtrQRVCell same;
    QRVMfBRepServices::GetCellsOfSameLabel(from[1], sourceSpec.Get(), targetSpec.Get(), same);
    for (QRVCell* cell : same) under.RemoveValue(cell);
    // Detaching needs at least one match and one leftover. With carriers A and B and match A, B is
    // detached. If neither matches, both remain in the list (2 >= 2) and nothing is touched, so
    // the edge does not lose all its carriers.
    if (under.IsEmpty() || under.Size() >= n) continue;
    for (QRVCell* cell : under) topology.UnsetCutting(cell, edge);
  }
}
