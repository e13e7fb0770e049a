// The bending operations that a flat bend implies: one bend process per bend line, with the cylindrical
// faces of the bend in the folded part, the skin faces on both sides of it and its K factor. The lines
// are recognised by the marks that the flat bend leaves on its mobile bend-limit edges.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendMarks.h"
#include "QRVSmTopoTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVSurface.h"

namespace {

// The object arrives through a void pointer with a reference for the caller, which Adopt takes
// over without adding one. A failed call or a null answer gives a null handle.
QRVISpecObject_var ViewObject(const QRVIZLPBaseComponent_var& component, bool shape, const char* view) {
  void* out = nullptr;
  QRVISpecObject_var object;
  const HRESULT rc = shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                           : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  if (SUCCEEDED(rc) && out) object.Adopt(static_cast<QRVISpecObject*>(out));
  return object;
}

void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

// The edges of a domain's cells: a face's edges, an edge itself.
QRVListPtrQRVCell EdgesOf(const QRVDomain* domain) {
  // Neighbouring faces share edges, so each edge is added once. The second loop also picks up the
  // edges of a domain that has no faces, such as a bend limit kept as a wire.
  QRVListPtrQRVCell edges;
  for (QRVCell* cell : domain->GetAllCells(2))
    for (QRVCell* edge : cell->GetAllCells(1)) AppendOnce(edges, edge);
  for (QRVCell* edge : domain->GetAllCells(1)) AppendOnce(edges, edge);
  return edges;
}

// Returns -1 for an edge without a mark. The constant is returned on failure, so whatever the call
// may have written to tag is ignored.
int TagOf(QRVCell* edge) {
  int tag = -1;
  if (FAILED(QRVSmFlatBendMarks::GetMarkedMobileBTLDiezele(edge, tag))) return -1;
  return tag;
}

// The positions (from 1) of the creation body's domains that hold an edge marked with the tag.
QRVList<int> DomainsOfLine(const QRVBody* body, int tag) {
  // With three domains of which the first and third hold an edge tagged 7, tag 7 gives 1 and 3.
  // The break keeps a domain with several marked edges from being listed twice.
  QRVList<int> found;
  for (int i = 1; i <= body->GetDomainCount(); ++i)
    for (QRVCell* edge : EdgesOf(body->GetDomain(i)))
      if (TagOf(edge) == tag) {
        found.Append(i);
        break;
      }
  return found;
}

// A null cell or one that is not a face gives QRVSmNoFaceType, so callers may pass any neighbour.
QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// Sorts the faces beside the bend into those under its marked (mobile) bend limits and the others:
// the marked edges are laid down on the faces beside the bend, and the faces they lie on, or that
// bound the edges they lie on, are under them.
HRESULT SplitSupports(const QRVSoftwareConfiguration_var& configuration, QRVBody* output,
                      const QRVListPtrQRVCell& marked, const QRVListPtrQRVCell& adjacent,
                      QRVListPtrQRVCell& under, QRVListPtrQRVCell& others) {
  // Both lists are emptied before the checks, so an early failure never leaves the sides of a
  // previous bend in them.
  under.RemoveAll();
  others.RemoveAll();
  if (marked.IsEmpty() || adjacent.IsEmpty() || !output) return E_FAIL;
  QRVGeoFactory* factory = output->GetFactory();
  QRVSmBody tool(output, configuration.Get());
  QRVBody *edges = nullptr, *faces = nullptr;
  tool.CreateBody(factory, marked, {}, edges);
  tool.CreateBody(factory, adjacent, {}, faces);
  // Either body may have been made without the other, so the one that exists is removed from the
  // factory before leaving.
  if (!edges || !faces) {
    if (edges) factory->Remove(edges);
    if (faces) factory->Remove(faces);
    return E_FAIL;
  }
  // The journal must exist before the lay-down runs: it is the only link from a laid edge back to
  // the cells it came from.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  QRVListPtrQRVCell carriers;
  try {
    const std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(factory, &data, edges, faces));
    if (layDown && layDown->Run() == 0 && layDown->GetResult()) {
      QRVBody* laid = layDown->GetResult();
      for (QRVCell* edge : laid->GetAllCells(1)) {
        QRVListPtrQRVKBWJournal reports;
        journal.SearchReportsAbout(edge, reports);
        // The reports on a laid edge name the marked edge as well as the cell it was laid on.
        // Leaving out the marked edges keeps just the carriers.
        for (QRVKBWJournal* report : reports)
          if (auto* item = dynamic_cast<QRVKBWJournalItem*>(report))
            for (QRVGeometry* old : item->GetOldObjects())
              if (auto* cell = dynamic_cast<QRVCell*>(old); cell && !marked.Contains(cell))
                AppendOnce(carriers, cell);
      }
      // The journal is searched by the edges of the laid body, so that body is removed only after
      // the carriers have been gathered.
      factory->Remove(laid);
    }
  } catch (const QRVException&) {
    // A failed lay-down leaves the faces beside the bend unsorted, all among the others.
  }
  // Reached after a caught QRVException too, so the two working bodies do not stay in the factory
  // of the output body.
  factory->Remove(edges);
  factory->Remove(faces);
  for (QRVCell* carrier : carriers) {
    // A carrier face counts only if it is one of the adjacent faces, since under must remain a
    // part of adjacent.
    if (carrier->GetDimension() == 2) {
      if (adjacent.Contains(carrier)) AppendOnce(under, carrier);
      continue;
    }
    // An edge laid exactly on a border has an edge as its carrier. The faces bounding that edge
    // are then tried, and those beside the bend are taken.
    QRVListPtrQRVFace around, rest;
    tool.GetBoundingFaces(carrier, around, rest);
    for (QRVFace* face : around)
      if (adjacent.Contains(face)) AppendOnce(under, face);
  }
  for (QRVCell* face : adjacent)
    if (!under.Contains(face)) others.Append(face);
  // A bend needs a face on each side: with two adjacent faces, one under and one other succeeds,
  // while two on the same side fail although both lists are filled in.
  return under.Size() && others.Size() ? S_OK : E_FAIL;
}

}  // namespace

// Works line by line: the tag of a line finds its domains in the creation body, the same positions
// in the folded shape give the bend's faces, and the output body gives the skin faces around them.
class QRVESmFlatBendTechFactory : public QRVEStmTechnologicalBendingFactory {
  QRV_CLASS(QRVESmFlatBendTechFactory, QRVEStmTechnologicalBendingFactory)
 public:
  // No technological result comes from this feature.
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  // A failure on one line ends the whole call with E_FAIL, but processes of earlier lines are
  // already in the list by then. A caller must go by the return code and not by the list.
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const QRVISmFeatureReadValues_var values(GetImpl());
    const QRVISmFlatBend_var flatBend(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!feature || !values || !flatBend || !component) return E_FAIL;
    QRVISpecObject_var shape = ViewObject(component, true, QRVFoldedView);
    QRVISpecObject_var output = ViewObject(component, false, QRVFoldedView);
    const bool flatCreation = component->GetCreationView() == QRVString(QRVFlatView);
    // A bend created in the flat view is searched for its lines in its flat shape. Otherwise
    // creation and shape are the same object, and the domain positions agree trivially.
    const QRVISpecObject_var creation = flatCreation ? ViewObject(component, true, QRVFlatView) : shape;
    QRVBody_var shapeBody, outputBody, creationBody;
    QRVBendoraTools::GetBodyFromSpec(shape, shapeBody);
    QRVBendoraTools::GetBodyFromSpec(output, outputBody);
    QRVBendoraTools::GetBodyFromSpec(creation, creationBody);
    if (!shapeBody || !outputBody || !creationBody) return E_FAIL;
    int direction = 1;
    flatBend->GetTopBottomInformation(direction);
    // Only -1 selects the top skin. Direction starts at 1, so a call that leaves it untouched
    // selects the bottom skin.
    QRVSmFaceType recorded = direction == -1 ? QRVSmTopFace : QRVSmBottomFace;
    QRVListValQRVISpecObject_var lines;
    flatBend->GetAxisLines(lines);
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
    if (!configuration) configuration = QRVMake<QRVSoftwareConfiguration>();

    for (const QRVISpecObject_var& line : lines) {
      const int tag = QRVMfGetDiezele(line.Get());
      QRVHandle<QRVStmTechnologicalBend> process;
      for (const int index : DomainsOfLine(creationBody.Get(), tag)) {
        // The position was counted in the creation body but is used in the folded shape, so both
        // must list their domains in the same order. This check catches only a shape with too few
        // domains.
        if (index > shapeBody->GetDomainCount()) return E_FAIL;
        const QRVDomain* domain = shapeBody->GetDomain(index);
        QRVListPtrQRVCell resultFaces, bendFaces;
        QRVCell* last = nullptr;
        for (QRVCell* cell : domain->GetAllCells(2)) {
          QRVCell_var shapeCell(cell);
          QRVFace_var face;
          // Each lookup gets its own copy, so recorded still holds the skin side when the
          // neighbours are compared with it below.
          QRVSmFaceType type = recorded;
          if (FAILED(QRVSmTopoTools::FindShapeFaceInResultOUT(shape, output, shapeCell, type, face)) || !face)
            return E_FAIL;
          // Keeps the planar and other faces of the domain as well as the cylinders, so that none
          // of them is later taken for a support.
          AppendOnce(resultFaces, face.Get());
          if (dynamic_cast<const QRVCylinder*>(face->GetSurface())) AppendOnce(bendFaces, face.Get());
          last = cell;
        }
        if (bendFaces.IsEmpty()) return E_FAIL;
        QRVListPtrQRVCell adjacent;
        // Neighbours are searched in the output body, where the bend is joined to the rest of the
        // part. Requiring the recorded skin type leaves out the faces on the thickness and on the
        // opposite skin.
        for (QRVCell* bend : bendFaces)
          for (QRVCell* next : bend->GetNeighbours(outputBody.Get()))
            if (next->GetDimension() == 2 && TypeOf(next) == recorded && !resultFaces.Contains(next))
              AppendOnce(adjacent, next);
        // One support on each side is the minimum; a single neighbour cannot be split into two
        // sides.
        if (adjacent.Size() < 2) return E_FAIL;
        QRVListPtrQRVCell marked;
        for (QRVCell* edge : EdgesOf(domain)) {
          const int own = TagOf(edge);
          // Unmarked edges are normal and are passed over, but a mark of another line means that
          // the domain does not belong to this bend alone.
          if (own < 0) continue;
          if (own != tag) return E_FAIL;
          marked.Append(edge);
        }
        if (marked.IsEmpty()) return E_FAIL;
        QRVListPtrQRVCell under, others;
        // The return code does not stop the bend. After a failed lay-down, others holds all the
        // adjacent faces and under is empty, and the supports are set that way.
        SplitSupports(configuration, outputBody.Get(), marked, adjacent, under, others);
        // One process serves the whole line: it is made at the first domain found, which also
        // gives the K factor, and later domains reuse it.
        if (!process) {
          process = QRVMake<QRVStmTechnologicalBend>(feature);
          if (!process) return E_FAIL;
          double kFactor = 0;
          values->GetKFactor(kFactor, shape, dynamic_cast<QRVFace*>(last));
          process->SetKFactor(kFactor);
        }
        process->SetCell(QRVFoldedView, bendFaces);
        process->SetSupports(QRVFoldedView, others, under);
      }
      // A line whose tag is found in no domain yields no process, and the next line is still
      // handled.
      if (!process) continue;
      const QRVIStmTechnologicalProcess_var handed(process.Get());
      // The caller's list may already hold processes, so the new one is compared with them before
      // it is added.
      bool held = false;
      for (const QRVIStmTechnologicalProcess_var& other : processes) held = held || other == handed;
      if (handed && !held) processes.Append(handed);
    }
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmFlatBendTechFactory, "QRVSm_FlatBend");
