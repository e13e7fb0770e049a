// The journal of the corner faces that the slave view rebuilds. The operator that rebuilt them says that
// they come from the cells of this view's input; generic naming in this view must instead see them come
// from the master's corner faces, which the user's choices name. The master and slave corners are paired
// shell by shell through their support edges; a slave face then descends from the master faces whose
// ancestors have counterparts among the slave face's own origins, and a free border edge from the
// master border edges that carry the label of its order.
#include <algorithm>
#include <memory>

#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVVertex.h"

namespace {

// Corners stored before these levels pair every slave face with all faces of its master shell.
constexpr unsigned short CornerJournalLevel = 21;
constexpr short SheetJournalLevel = 332;

// Ancestors are followed along the links between a shape and what it was made from.
constexpr int ShapeAncestry = QRVMfShapeLinks;

QRVListPtrQRVCell CellsOf(QRVDomain* domain, int dimension) {
  return domain ? domain->GetAllCells(dimension) : QRVListPtrQRVCell();
}

QRVListPtrQRVGeometry AsGeometry(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry objects;
  for (QRVCell* cell : cells) objects.Append(cell);
  return objects;
}

bool HasLabel(const QRVListValQRVString& labels, const char* name) {
  return std::any_of(labels.begin(), labels.end(),
                     [&](const QRVString& label) { return label.Std() == name; });
}

}  // namespace

HRESULT QRVSmCornerChamfer::ManageSlaveShapeFaceJournal(QRVKBWJournalList*& journal,
                                                        const QRVListPtrQRVEdge& masterEdges,
                                                        const QRVListPtrQRVEdge& slaveEdges,
                                                        QRVBody_var& result) {
  if (!journal) return S_OK;
  _slaveFaces.RemoveAll();
  _slaveFaceShellIndexes.RemoveAll();
  _slaveBorderEdges.RemoveAll();
  _slaveBorderShellIndexes.RemoveAll();
  _masterShells.RemoveAll();
  _slaveShells.RemoveAll();
  GetFacesForEdges(_otherViewShapeBody.Get(), masterEdges, _masterShells);
  GetFacesForEdges(result.Get(), slaveEdges, _slaveShells);
  _masterShellCount = _masterShells.Size();
  _slaveShellCount = _slaveShells.Size();

  // Older corners: each slave face is modified from all faces of its master shell.
  if (_cornerLevel < CornerJournalLevel && _level < SheetJournalLevel) {
    if (_masterShellCount != _slaveShellCount) return S_OK;
    for (int shell = 1; shell <= _masterShellCount; ++shell) {
      const QRVListPtrQRVGeometry masterFaces = AsGeometry(CellsOf(_masterShells[shell], 2));
      for (QRVCell* face : CellsOf(_slaveShells[shell], 2))
        journal->Report(QRVKBWJournal::Modification, masterFaces, QRVListPtrQRVGeometry{face});
    }
    return S_OK;
  }

  journal->Tass();
  auto rewritten = std::make_unique<QRVKBWJournalList>(_configuration);
  HRESULT code = E_FAIL;
  if (_masterShellCount == _slaveShellCount) {
    code = S_OK;
    for (int shell = 1; shell <= _masterShellCount && SUCCEEDED(code); ++shell) {
      const QRVListPtrQRVCell masterFaces = CellsOf(_masterShells[shell], 2);
      const QRVListPtrQRVCell slaveFaces = CellsOf(_slaveShells[shell], 2);
      // A master corner of one face is the origin of the whole slave corner: nothing to look up.
      if (masterFaces.Size() == 1) {
        for (QRVCell* face : slaveFaces) rewritten->Report(QRVKBWJournal::Modification, masterFaces[1], face);
      } else {
        code = InitManageForFaces(shell, masterFaces, slaveFaces);
      }
    }
    // A failed face table would leave the slave faces of this shell and the later ones without orders:
    // its failure stands over that of the edge step.
    const HRESULT edges = InitManageForEdges(result);
    if (SUCCEEDED(code)) code = edges;
    if (SUCCEEDED(code)) {
      ScanItemsInJournal(journal, rewritten.get());
      delete journal;
      journal = rewritten.release();
    }
  }
  CleanManageForEdges();
  CleanManageForFaces();
  return code;
}

// The corner of each edge is the shell that reaches its end: the corner's shell is drawn on the skin
// and starts at the thickness edge's skin vertex.
HRESULT QRVSmCornerChamfer::GetFacesForEdges(QRVBody* body, const QRVListPtrQRVEdge& edges,
                                             QRVListPtrQRVShell& shells) {
  shells.RemoveAll();
  if (!body || !_factory) return S_OK;
  const double resolution = _factory->GetTolerance().GetResolution();
  QRVListPtrQRVShell bodyShells;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) bodyShells.Append(shell);

  const auto shellAt = [&](const QRVMathPoint& point) -> QRVShell* {
    for (QRVShell* shell : bodyShells)
      for (QRVCell* vertex : shell->GetAllCells(0))
        if (point.SquareDistanceTo(static_cast<QRVVertex*>(vertex)->GetMathPoint()) < resolution * resolution)
          return shell;
    return nullptr;
  };
  for (QRVEdge* edge : edges) {
    if (!edge) continue;
    QRVVertex* start = edge->GetVertex(QRVEdge::Start);
    QRVVertex* end = edge->GetVertex(QRVEdge::End);
    if (!start || !end) continue;
    QRVShell* shell = shellAt(start->GetMathPoint());
    if (!shell) shell = shellAt(end->GetMathPoint());
    if (shell) shells.Append(shell);
  }
  return S_OK;
}

HRESULT QRVSmCornerChamfer::RechercheBordLibre(const QRVBody_var& body, const QRVShell_var& shell,
                                               QRVListPtrQRVGeometry& edges) const {
  edges.RemoveAll();
  if (!body || !shell) return E_FAIL;
  for (QRVCell* edge : shell->GetAllCells(1))
    if (edge->GetCellsAboveCount(body.Get()) < 2) edges.Append(edge);
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCornerChamfer::InitManageForEdges(QRVBody_var& slaveBody) {
  _masterBorderEdges.clear();
  _masterBorderLabels.clear();
  _masterBorderEdges.resize(_masterShellCount);
  _masterBorderLabels.resize(_masterShellCount);
  QRVBrpScope* scope = QRVMfGNServices::GetScope(_otherViewShape.Get());
  if (!scope) return E_FAIL;

  // Only the last search made decides the code: a shell without free border otherwise gives no edge.
  HRESULT code = S_OK;
  for (int shell = 1; shell <= _masterShellCount; ++shell) {
    auto borders = std::make_unique<QRVListPtrQRVGeometry>();
    code = RechercheBordLibre(_otherViewShapeBody, QRVShell_var(_masterShells[shell]), *borders);
    std::vector<std::unique_ptr<QRVListValQRVString>>& labels = _masterBorderLabels[shell - 1];
    for (QRVGeometry* edge : *borders) {
      auto edgeLabels = std::make_unique<QRVListValQRVString>();
      QRVBrpObject* node = nullptr;
      if (scope->FindNodesAssociatedToObject(static_cast<QRVCell*>(edge), node) && node)
        if (const char* label = QRVMfGNServices::GetLabel(node)) edgeLabels->Append(QRVString(label));
      labels.push_back(std::move(edgeLabels));
    }
    _masterBorderEdges[shell - 1] = std::move(borders);
  }

  _slaveBorderEdges.RemoveAll();
  _slaveBorderShellIndexes.RemoveAll();
  for (int shell = 1; shell <= _slaveShellCount; ++shell) {
    QRVListPtrQRVGeometry borders;
    code = RechercheBordLibre(slaveBody, QRVShell_var(_slaveShells[shell]), borders);
    for (QRVGeometry* edge : borders) {
      _slaveBorderEdges.Append(edge);
      _slaveBorderShellIndexes.Append(shell);
    }
  }
  return code;
}

// The faces of this view's input that stand for what each master face was made from: its ancestors in
// the master's input, carried across by their labels.
HRESULT QRVSmCornerChamfer::InitManageForFaces(int shellIndex, const QRVListPtrQRVCell& masterFaces,
                                               const QRVListPtrQRVCell& slaveFaces) {
  for (QRVCell* face : slaveFaces) {
    _slaveFaces.Append(face);
    _slaveFaceShellIndexes.Append(shellIndex);
  }
  if (_masterFaces.empty()) {
    _masterFaces.resize(_masterShellCount);
    _correspondingFaces.resize(_masterShellCount);
    _masterShapeScope = QRVMfGNServices::GetScope(_otherViewShape.Get());
    _masterInputScope = QRVMfGNServices::GetScope(_otherViewInput.Get());
  }
  if (shellIndex < 1 || shellIndex > _masterShellCount) return E_FAIL;
  auto faces = std::make_unique<QRVListPtrQRVGeometry>();
  std::vector<std::unique_ptr<QRVListPtrQRVGeometry>> corresponding(masterFaces.Size());
  const bool scoped = _masterShapeScope && _masterInputScope;
  if (scoped) {
    QRVSmRetrieveSameLabelCells sameLabel(_otherViewInput, _builtViewInput);
    for (int position = 1; position <= masterFaces.Size(); ++position) {
      auto* face = dynamic_cast<QRVFace*>(masterFaces[position]);
      if (!face) continue;
      faces->Append(face);
      auto found = std::make_unique<QRVListPtrQRVGeometry>();
      QRVBrpObject* node = nullptr;
      QRVListPtrQRVBrpObject ancestors;
      if (_masterShapeScope->FindNodesAssociatedToObject(face, node) && node)
        QRVMfGNServices::GetAncestors(QRVListPtrQRVBrpObject{node}, _masterInputScope, ShapeAncestry,
                                      ancestors);
      for (QRVBrpObject* ancestor : ancestors) {
        auto* origin = dynamic_cast<QRVFace*>(QRVMfGNServices::GetAssociatedObject(ancestor));
        if (!origin) continue;
        QRVListPtrQRVCell same;
        sameLabel.SetInitialCell(origin);
        sameLabel.GetSameLabelCells(same);
        for (QRVCell* cell : same)
          if (!found->Contains(cell)) found->Append(cell);
      }
      // The list stays in step with the master faces kept.
      corresponding[faces->Size() - 1] = std::move(found);
    }
    QRVError::QRVCleanLastError();
  }
  _masterFaces[shellIndex - 1] = std::move(faces);
  _correspondingFaces[shellIndex - 1] = std::move(corresponding);
  return scoped ? S_OK : E_FAIL;
}

void QRVSmCornerChamfer::ScanItemsInJournal(QRVKBWJournalList* from, QRVKBWJournalList* to) {
  if (!from || !to) return;
  for (QRVKBWJournal* entry = from->Next(); entry; entry = from->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      ScanItemsInJournal(nested, new QRVKBWJournalList(_configuration, to));
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    QRVListPtrQRVGeometry dual;
    unsigned char found = 0;
    if (FAILED(GetCellsInDualShape(item->GetAssociatedInfo(), item->GetFirstObjs(), item->GetLastObjs(), dual,
                                   found)) ||
        !found)
      continue;
    const QRVKBWJournal::Type type =
        item->GetType() == QRVKBWJournal::Creation ? QRVKBWJournal::Modification : item->GetType();
    to->Report(type, dual, item->GetLastObjs(), item->GetAssociatedInfo());
  }
}

HRESULT QRVSmCornerChamfer::GetCellsInDualShape(const QRVKBWJournalInfo* info,
                                                const QRVListPtrQRVGeometry& firstCells,
                                                const QRVListPtrQRVGeometry& lastCells,
                                                QRVListPtrQRVGeometry& dualCells, unsigned char& found) {
  found = 0;
  dualCells.RemoveAll();
  const char* name = info ? info->GetName().c_str() : "";
  for (QRVGeometry* cell : lastCells) {
    if (dynamic_cast<QRVEdge*>(cell)) {
      const int position = _slaveBorderEdges.Locate(cell);
      if (!position) return E_FAIL;
      const int shell = _slaveBorderShellIndexes[position];
      if (shell < 1 || shell > static_cast<int>(_masterBorderEdges.size()) || !_masterBorderEdges[shell - 1])
        continue;
      const QRVListPtrQRVGeometry& borders = *_masterBorderEdges[shell - 1];
      const auto& labels = _masterBorderLabels[shell - 1];
      for (int edge = 1; edge <= borders.Size(); ++edge)
        if (labels[edge - 1] && HasLabel(*labels[edge - 1], name)) {
          dualCells.Append(borders[edge]);
          found = 1;
        }
    } else if (dynamic_cast<QRVFace*>(cell)) {
      const int position = _slaveFaces.Locate(cell);
      if (!position) return E_FAIL;
      const int shell = _slaveFaceShellIndexes[position];
      if (shell < 1 || shell > static_cast<int>(_masterFaces.size()) || !_masterFaces[shell - 1]) continue;
      const QRVListPtrQRVGeometry& faces = *_masterFaces[shell - 1];
      const auto& corresponding = _correspondingFaces[shell - 1];
      for (int face = 1; face <= faces.Size(); ++face) {
        const QRVListPtrQRVGeometry* origins = corresponding[face - 1].get();
        if (origins && std::any_of(firstCells.begin(), firstCells.end(),
                                   [&](QRVGeometry* first) { return origins->Contains(first); })) {
          dualCells.Append(faces[face]);
          found = 1;
        }
      }
    }
  }
  dualCells.RemoveDuplicates();
  return S_OK;
}

void QRVSmCornerChamfer::CleanManageForEdges() {
  _masterBorderEdges.clear();
  _masterBorderLabels.clear();
}

void QRVSmCornerChamfer::CleanManageForFaces() {
  _masterFaces.clear();
  _correspondingFaces.clear();
  _masterShapeScope = nullptr;
  _masterInputScope = nullptr;
}
