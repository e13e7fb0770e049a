// The shell unfolders as an operator: their inputs and anchors, the run that lays the shell out, places
// it and builds the flat shell, and what they answer after it.
#include <algorithm>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVRaiseSystemError.h"
#include "QRVShellUnfoldState.h"
#include "QRVTolerance.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }

bool HasEdge(const QRVShell& shell, const QRVEdge* edge) {
  const QRVList<QRVCell*> edges = shell.GetAllCells(1);
  return std::ranges::find(edges, static_cast<const QRVCell*>(edge)) != edges.end();
}

// The shell named, which must be one of the body's, or the body's only one.
QRVShell* ShellOf(QRVBody* body, QRVShell* shell) {
  // With no shell named, a body with no shell or with several gives null rather than a guess, and
  // the constructor turns that null into an error.
  if (!body) return nullptr;
  std::vector<QRVShell*> shells;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* found = dynamic_cast<QRVShell*>(domain)) shells.push_back(found);
  if (shell) return std::ranges::find(shells, shell) != shells.end() ? shell : nullptr;
  return shells.size() == 1 ? shells.front() : nullptr;
}

void AddTear(QRVShellUnfoldState& state, QRVEdge* edge) {
  if (!edge) return;
  // Edges are matched by identity, so an edge of another shell or of a copy raises. Edges added
  // before it in the same list stay in the tears.
  if (!HasEdge(*state.shell, edge)) QRVRaiseSystemError("QRVSystemError_ERR_5023", {}, QRV_HERE);
  if (std::ranges::find(state.tears, edge) == state.tears.end()) state.tears.push_back(edge);
  // Cleared even for an edge already listed; the next run or SetTearEdges lays the shell out
  // again.
  state.laidOut = false;
}

QRVShellUnfoldStart StartOf(const QRVShellUnfoldState& state) {
  // Completed anew from what the caller gave on each call, so laying out and placing use the same
  // rule and the given anchors are not overwritten.
  const QRVShellUnfoldStart start = QRVCompleteStart(*state.shell, state.given);
  if (!start.face) QRVRaiseSystemError("QRVSystemError_ERR_5022", {}, QRV_HERE);
  return start;
}

void LayOut(QRVShellUnfoldState& state, QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration) {
  const QRVShellUnfoldStart start = StartOf(state);
  // The negated flag makes the exact unfolder refuse a face that does not unroll, while the
  // free-form one lets it through to be flattened during the run.
  state.layout = QRVLayOutShell(*state.shell, *start.face, state.tears, Resolution(), !state.freeForm,
                                factory, configuration);
  // Set last: if laying out raises after a change has cleared the flag, it stays cleared and the
  // next run tries again.
  state.laidOut = true;
}
}  // namespace

QRVTopShellUnfold::QRVTopShellUnfold(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                     QRVShell* shell, const QRVListPtrQRVEdge* tearEdges, int method,
                                     bool freeForm)
    : QRVTopOperator(factory, topData), _state(std::make_unique<QRVShellUnfoldState>()) {
  if (!factory || !body) QRVRaiseSystemError("QRVSystemError_ERR_5020", {}, QRV_HERE);
  _state->body = body;
  // The shell must be known before the tears are added, since AddTear looks each edge up in it.
  _state->shell = ShellOf(body, shell);
  if (!_state->shell) QRVRaiseSystemError("QRVSystemError_ERR_5020", {}, QRV_HERE);
  _state->method = method;
  _state->freeForm = freeForm;
  if (tearEdges)
    for (QRVEdge* edge : *tearEdges) AddTear(*_state, edge);
  AddInputBody(body);
  // Laying out already here makes a shell that cannot be laid out raise at construction, and
  // leaves RunOperator a layout to start from.
  LayOut(*_state, *GetFactory(), GetSoftwareConfiguration());
}

QRVTopShellUnfold::~QRVTopShellUnfold() = default;

bool QRVTopShellUnfold::IsFreeForm() const { return _state->freeForm; }

void QRVTopShellUnfold::SetOption(int) {}
void QRVTopShellUnfold::SetOption(bool, int) {}
void QRVTopShellUnfold::SetExtraOption() {}

void QRVTopShellUnfold::SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) {
  _state->given = {vertex, edge, face};
  // Only marks the layout as stale. Any of the three may be null, but a start for which no face
  // can be found raises when the shell is next laid out.
  _state->laidOut = false;
}

int QRVTopShellUnfold::SetTearEdges(const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& candidates,
                                    QRVListPtrQRVEdge&) {
  // The edges add to the earlier tears and do not replace them. The layout is then remade even for
  // an empty list, and its candidates are appended to whatever the caller's list holds.
  for (QRVEdge* edge : edges) AddTear(*_state, edge);
  LayOut(*_state, *GetFactory(), GetSoftwareConfiguration());
  for (QRVEdge* edge : _state->layout.candidates) candidates.Append(edge);
  return 0;
}

// The layout stays valid, because the target plane matters only when the run places it.
void QRVTopShellUnfold::SetTargetPlane(const QRVMathPlane& plane) { _state->target = plane; }

void QRVTopShellUnfold::SetWiresToMove(const QRVListPtrQRVBody& wires, const QRVListPtrQRVBody& images,
                                       const QRVRawColldouble& angles, QRVGeometry* const* wireObjects,
                                       int count) {
  _state->wiresToMove = wires;
  _state->wireImages = images;
  _state->chainAngles = angles;
  // Emptied first, so a second call replaces the objects of the first; a null array counts as no
  // objects, whatever the count.
  _state->wireObjects = {};
  for (int i = 0; wireObjects && i < count; ++i) _state->wireObjects.Append(wireObjects[i]);
}

void QRVTopShellUnfold::SetEdgesToFix(const QRVListPtrQRVCell& edges, const QRVRawColldouble& angles) {
  _state->edgesToFix = edges;
  _state->fixedEdgeAngles = angles;
}

QRVFace* QRVTopShellUnfold::GetImage(const QRVFace* face, QRVMathTransformation2D& uv) const {
  const auto found = _state->images.find(face);
  // A face without an image leaves uv untouched. Images exist only after a run that got as far as
  // building the flat shell.
  if (found == _state->images.end()) return nullptr;
  uv = found->second.uv;
  return found->second.image;
}

int QRVTopShellUnfold::GetDistortion(int*, double* least, double* greatest, double* mean) const {
  // A return of 1 means no answer, and nothing is written: no distortion is held, or one of the
  // three pointers is null.
  if (!_state->distortion || !least || !greatest || !mean) return 1;
  *least = _state->distortion->least;
  *greatest = _state->distortion->greatest;
  *mean = _state->distortion->mean;
  return 0;
}

int QRVTopShellUnfold::GetResultQueryA(int, double&) const { return 1; }
int QRVTopShellUnfold::GetResultQueryB(int, double&, double&, void*) const { return 1; }
int QRVTopShellUnfold::GetResultQueryC(int, int&, double&, void*) const { return 1; }

int QRVTopShellUnfold::RunOperator() {
  QRVShellUnfoldState& state = *_state;
  // The earlier run's answers go first, so a run that fails midway does not leave them to be taken
  // for its own.
  state.images.clear();
  state.distortion.reset();
  return QRVProtect(
      [&]() -> HRESULT {
        if (!state.laidOut) LayOut(state, *GetFactory(), GetSoftwareConfiguration());
        // Works on a copy: flattening and placing change the layout, and a second run must start
        // again from the one that was laid out.
        QRVShellUnfoldLayout layout = state.layout;
        if (state.freeForm) {
          // Flattening comes before the check for unplaced faces and before placing, so both see
          // the layout as the flattening left it.
          if (const HRESULT flattened = FlattenNonDevelopable(layout); FAILED(flattened)) return flattened;
          QRVRefuseUnplaced(layout, *GetFactory(), GetSoftwareConfiguration());
        }
        // A layout already in place is not moved again. Otherwise it goes to the completed start
        // and the target plane, which is null when none was set.
        if (!layout.inPlace && FAILED(QRVPlaceLayout(layout, StartOf(state), GetTargetPlane())))
          return QRVSystemErrorCode("QRVSystemError_ERR_5022", {}, QRV_HERE);
        QRVShellUnfoldResult result = QRVBuildFlatShell(layout, *GetFactory(), GetJournal(), GetFreezeMode());
        state.images = std::move(result.images);
        state.distortion = result.distortion;
        // The result is set only once the flat shell is built; the failing returns above leave
        // before it.
        SetResult(result.body);
        return S_OK;
      },
      QRV_HERE);
}

// The exact unfolder keeps its exact layout: it has refused a face that does not unroll when it laid the
// shell out, and it takes anchors without meeting them (its caller moves the result). Only the free-form
// unfolder flattens.
HRESULT QRVTopShellUnfold::FlattenNonDevelopable(QRVShellUnfoldLayout&) { return S_OK; }

const QRVListPtrQRVBody& QRVTopShellUnfold::GetWiresToMove() const { return _state->wiresToMove; }
const QRVListPtrQRVBody& QRVTopShellUnfold::GetWireImages() const { return _state->wireImages; }
const QRVRawColldouble& QRVTopShellUnfold::GetChainAngles() const { return _state->chainAngles; }
const QRVListPtrQRVGeometry& QRVTopShellUnfold::GetWireObjects() const { return _state->wireObjects; }
const QRVListPtrQRVCell& QRVTopShellUnfold::GetEdgesToFix() const { return _state->edgesToFix; }
const QRVRawColldouble& QRVTopShellUnfold::GetFixedEdgeAngles() const { return _state->fixedEdgeAngles; }
const QRVMathPlane* QRVTopShellUnfold::GetTargetPlane() const {
  // Points into the operator's own state, so it must not be kept longer than the operator.
  return _state->target ? &*_state->target : nullptr;
}
QRVBody* QRVTopShellUnfold::GetInputBody() const { return _state->body; }
QRVShell* QRVTopShellUnfold::GetShell() const { return _state->shell; }

QRVTopShellUnfold* QRVCreateTopShellUnfold(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                           QRVShell* shell, const QRVListPtrQRVEdge* tearEdges, int method) {
  // The caller owns the new operator. The final false selects the exact unfolder, and the
  // constructor's errors pass through to the caller.
  return new QRVTopShellUnfold(factory, topData, body, shell, tearEdges, method, false);
}
