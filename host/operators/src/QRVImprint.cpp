/*
 * Cuts the shells of a body along the given pieces and points, and records what became of each
 * face and edge. The State constructor flattens the shells into one list of signed faces; Run
 * snaps the cut ends, sends the near faces to the kernel, rebuilds their neighbours and then
 * builds one image per shell. The getters read the tables that a run leaves in State. RemoveUnused
 * comes last, once the caller knows which cells its result keeps.
 */
#include "QRVImprint.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <algorithm>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVImprintState.h"
#include "QRVKernelMath.h"
#include "QRVOperatorKit.h"
#include "QRVShellGraph.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
// Lets SuccessorsOf return a reference for a cell that has no entry.
const std::vector<QRVCell*> kNone;

QRVMathBox BoxOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  // The false keeps any triangulation out of it, so the box comes from the geometry. Get throws on
  // a void box, so the shape must have some extent or point.
  BRepBndLib::Add(shape, box, false);
  double xmin, ymin, zmin, xmax, ymax, zmax;
  box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
  return {{xmin, ymin, zmin}, {xmax, ymax, zmax}};
}

// The faces whose boxes meet a cut, in the order of the shells. The boxes of all cuts together screen the
// faces first, so that a face far from every cut costs one test.
std::vector<QRVFace*> NearFaces(const QRVImprint::State& state) {
  const double gap = state.factory.GetTolerance().GetResolution();
  std::vector<QRVMathBox> cuts;
  QRVMathBox all;
  for (const QRVCutPiece& piece : state.pieces) cuts.push_back(BoxOf(piece.edge));
  for (const QRVCutPoint& point : state.points) cuts.push_back(BoxOf(point.vertex));
  for (const QRVMathBox& box : cuts) all.AddInBox(box);

  std::vector<QRVFace*> faces;
  for (const QRVImprint::State::InputFace& input : state.inputFaces) {
    const QRVMathBox box = QRVBoxOf(*input.face);
    if (box.DistanceTo(all) > gap) continue;
    // A gap up to the resolution still counts as meeting. With a resolution of 0.001 and a face
    // box ending at x = 10, a cut starting at x = 10.0005 selects the face and one at 10.002 does
    // not. Without cuts no face is selected.
    if (std::any_of(cuts.begin(), cuts.end(),
                    [&](const QRVMathBox& cut) { return box.DistanceTo(cut) <= gap; }))
      faces.push_back(input.face);
  }
  return faces;
}

// Pieces take the place and the sign of their face: faces A+, B-, C+ with B split in two become
// A+, B1-, B2-, C+. One replaced face is enough to mark its shell as touched.
void BuildImages(QRVImprint::State& state) {
  state.images.clear();
  for (QRVShell* shell : state.inputShells) state.images.push_back({shell, false, {}});
  for (const auto& [face, sign, shell] : state.inputFaces) {
    QRVShellImage& image = state.images[shell];
    const std::vector<QRVCell*>& successors = state.SuccessorsOf(*face);
    if (successors.empty()) {
      image.faces.push_back({face, sign});
      continue;
    }
    image.touched = true;
    for (QRVCell* piece : successors) image.faces.push_back({static_cast<QRVFace*>(piece), sign});
  }
}
}  // namespace

// The result body must have a factory, as it is dereferenced here.
QRVImprint::State::State(QRVBody& resultBody, const QRVBody& shellBody, std::vector<QRVCutPiece> cutPieces,
                         std::vector<QRVCutPoint> cutPoints, bool extendCuts)
    : result(resultBody),
      shells(shellBody),
      factory(*resultBody.GetFactory()),
      pieces(std::move(cutPieces)),
      points(std::move(cutPoints)),
      extend(extendCuts) {
  // A solid counts as its boundary.
  auto addShell = [&](QRVShell& domain) {
    // Taken before the push, so it is the shell's own position in inputShells, by which
    // BuildImages finds the image.
    const int shell = static_cast<int>(inputShells.size());
    inputShells.push_back(&domain);
    for (int position = 1; position <= domain.GetCellCount(); ++position) {
      short sign;
      auto* face = static_cast<QRVFace*>(domain.GetCell(position, &sign));
      // A face met again keeps the shell and sign of its first meeting, so it enters the list
      // once.
      if (inputIndex.emplace(face, static_cast<int>(inputFaces.size())).second)
        inputFaces.push_back({face, sign, shell});
    }
  };
  for (QRVDomain* domain : shellBody.GetDomains()) {
    if (domain->GetDimension() == 2) addShell(static_cast<QRVShell&>(*domain));
    if (domain->GetDimension() == 3)
      for (QRVCell* volume : domain->GetCells())
        for (QRVShell* shell : static_cast<QRVVolume*>(volume)->GetShells()) addShell(*shell);
  }
}

// Takes back all that a pass made, along with the tables that point to it. The input shells,
// pieces and points stay, so that the next pass starts again from the uncut faces.
void QRVImprint::State::Reset() {
  for (QRVGeometry* object : made) factory.Remove(object);
  made.clear();
  successors.clear();
  replacements.clear();
  sources.clear();
  cuts.clear();
  cutIndex.clear();
  danglingIn.clear();
  cutVertices.clear();
  sent.clear();
  images.clear();
}

const std::vector<QRVCell*>& QRVImprint::State::SuccessorsOf(const QRVCell& cell) const {
  const auto found = successors.find(&cell);
  return found == successors.end() ? kNone : found->second;
}

void QRVImprint::State::AddCut(const QRVCutEdge& cut) {
  // The index is the slot that the push below fills. A position stays valid when the vector grows,
  // where a pointer would not.
  cutIndex[cut.edge] = static_cast<int>(cuts.size());
  cuts.push_back(cut);
}

void QRVImprint::State::CopyCarriers(const QRVCell& from, QRVCell& to) {
  for (QRVCell* carrier : from.GetAllCarriers()) to.AddCarrier(*carrier);
}

QRVImprint::QRVImprint(QRVBody& result, const QRVBody& shells, std::vector<QRVCutPiece> pieces,
                       std::vector<QRVCutPoint> points, bool extend)
    : _state(std::make_unique<State>(result, shells, std::move(pieces), std::move(points), extend)) {}

// Defined here because unique_ptr needs the complete State to destroy it.
QRVImprint::~QRVImprint() = default;

// The free ends of the cuts that lie within the resolution of the border are first put on it. A second
// pass runs only when cuts that stop short have to be extended first.
void QRVImprint::Run() {
  State& state = *_state;
  QRVSnapCutEndsToBorder(state);
  for (int pass = 0;; ++pass) {
    if (const std::vector<QRVFace*> faces = NearFaces(state); !faces.empty()) QRVSplitInKernel(state, faces);
    // Both this step and the kernel's may add successors, so the images are built after them. They
    // are built even when no face is near, which gives callers the untouched shells.
    QRVRebuildAroundReplacedEdges(state);
    BuildImages(state);
    if (!IsTouched()) return;
    const QRVShellGraph graph(*this);
    const std::vector<QRVVertex*> open = graph.OpenEnds();
    if (open.empty()) return;
    // Extension is tried once: ends still open in the second pass are an error.
    if (!state.extend || pass > 0) QRV_SPLIT_FAIL(CutStopsShort);
    std::vector<QRVCutPiece> extensions = QRVExtendOpenCuts(state, graph, open);
    // The extensions are computed first, since the open vertices and the graph may refer to
    // objects that this removes.
    state.Reset();
    state.pieces.insert(state.pieces.end(), extensions.begin(), extensions.end());
  }
}

bool QRVImprint::IsTouched() const { return !_state->successors.empty() || !_state->cuts.empty(); }
const std::vector<QRVShellImage>& QRVImprint::GetShells() const { return _state->images; }

const std::vector<QRVCell*>& QRVImprint::GetSuccessors(const QRVCell& input) const {
  return _state->SuccessorsOf(input);
}

// Null also for a cell that is shared unchanged; QRVHybTrim::RunOperator then takes the cell
// itself as its source.
QRVCell* QRVImprint::GetSource(const QRVCell& cell) const {
  const auto found = _state->sources.find(&cell);
  return found == _state->sources.end() ? nullptr : found->second;
}

const std::vector<QRVCutEdge>& QRVImprint::GetCutEdges() const { return _state->cuts; }

const QRVCutEdge* QRVImprint::FindCut(const QRVEdge& edge) const {
  const auto found = _state->cutIndex.find(&edge);
  // Points into the vector of cuts, so it must not be held across a later AddCut or Reset.
  return found == _state->cutIndex.end() ? nullptr : &_state->cuts[found->second];
}

const std::vector<QRVCutVertex>& QRVImprint::GetCutVertices() const { return _state->cutVertices; }
int QRVImprint::GetKernelFaceCount() const { return _state->kernelFaces; }

// Only loops and curves are followed from the kept cells. The edges and vertices of a kept face
// must be in the set themselves, or they are removed if the imprint made them. The other tables
// are not purged and may still name removed cells.
void QRVImprint::RemoveUnused(const std::unordered_set<const QRVCell*>& kept) {
  std::unordered_set<const QRVGeometry*> used(kept.begin(), kept.end());
  for (const QRVCell* cell : kept) {
    if (cell->GetDimension() == 2)
      for (const QRVLoop* loop : static_cast<const QRVFace*>(cell)->GetLoops()) used.insert(loop);
    if (cell->GetDimension() != 1) continue;
    const QRVEdgeCurve* curve = static_cast<const QRVEdge*>(cell)->GetEdgeCurve();
    used.insert(curve);
    for (const QRVCurve* component : curve->GetComponents()) used.insert(component);
  }
  for (QRVGeometry* object : _state->made)
    if (!used.contains(object)) _state->factory.Remove(object);
  // What is left now belongs to the result; forgetting it keeps a later call from removing it.
  _state->made.clear();
}
