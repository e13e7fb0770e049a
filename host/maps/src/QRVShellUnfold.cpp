// The exact shell unfolder: its inputs, its anchors and what it answers after a run.
#include "QRVError.h"
#include "QRVShellUnfoldState.h"

QRVTopShellUnfold::QRVTopShellUnfold(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                     QRVShell* shell, const QRVListPtrQRVEdge* tearEdges, int method,
                                     bool freeForm)
    : QRVTopOperator(factory, topData), _state(std::make_unique<QRVShellUnfoldState>()) {
  _state->body = body;
  _state->shell = shell;
  _state->method = method;
  _state->freeForm = freeForm;
  if (tearEdges)
    for (QRVEdge* edge : *tearEdges) _state->tears.Append(edge);
  AddInputBody(body);
}

QRVTopShellUnfold::~QRVTopShellUnfold() = default;

bool QRVTopShellUnfold::IsFreeForm() const { return _state->freeForm; }

void QRVTopShellUnfold::SetOption(int) {}
void QRVTopShellUnfold::SetOption(bool, int) {}
void QRVTopShellUnfold::SetExtraOption() {}

void QRVTopShellUnfold::SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) {
  _state->initialVertex = vertex;
  _state->initialEdge = edge;
  _state->initialFace = face;
}

int QRVTopShellUnfold::SetTearEdges(const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& candidates,
                                    QRVListPtrQRVEdge&) {
  for (QRVEdge* edge : edges) _state->tears.Append(edge);
  for (QRVEdge* edge : _state->layout.candidates) candidates.Append(edge);
  return 0;
}

void QRVTopShellUnfold::SetTargetPlane(const QRVMathPlane& plane) { _state->target = plane; }

void QRVTopShellUnfold::SetWiresToMove(const QRVListPtrQRVBody& wires, const QRVListPtrQRVBody& images,
                                       const QRVRawColldouble& angles, QRVGeometry* const* wireObjects,
                                       int count) {
  _state->wiresToMove = wires;
  _state->wireImages = images;
  _state->chainAngles = angles;
  _state->wireObjects = {};
  for (int i = 0; wireObjects && i < count; ++i) _state->wireObjects.Append(wireObjects[i]);
}

void QRVTopShellUnfold::SetEdgesToFix(const QRVListPtrQRVCell& edges, const QRVRawColldouble& angles) {
  _state->edgesToFix = edges;
  _state->fixedEdgeAngles = angles;
}

QRVFace* QRVTopShellUnfold::GetImage(const QRVFace* face, QRVMathTransformation2D& uv) const {
  const auto found = _state->images.find(face);
  if (found == _state->images.end()) return nullptr;
  uv = found->second.uv;
  return found->second.image;
}

int QRVTopShellUnfold::GetDistortion(int*, double* least, double* greatest, double* mean) const {
  if (!_state->distortion || !least || !greatest || !mean) return 1;
  *least = _state->distortion->least;
  *greatest = _state->distortion->greatest;
  *mean = _state->distortion->mean;
  return 0;
}

int QRVTopShellUnfold::GetResultQueryA(int, double&) const { return 1; }
int QRVTopShellUnfold::GetResultQueryB(int, double&, double&, void*) const { return 1; }
int QRVTopShellUnfold::GetResultQueryC(int, int&, double&, void*) const { return 1; }

int QRVTopShellUnfold::RunOperator() { return QRV_NOT_YET("the exact layout of a shell"); }

HRESULT QRVTopShellUnfold::FlattenNonDevelopable(QRVShellUnfoldLayout&) {
  return QRV_NOT_YET("the least-squares flattening of a shell that is not developable");
}

const QRVListPtrQRVBody& QRVTopShellUnfold::GetWiresToMove() const { return _state->wiresToMove; }
const QRVListPtrQRVBody& QRVTopShellUnfold::GetWireImages() const { return _state->wireImages; }
const QRVRawColldouble& QRVTopShellUnfold::GetChainAngles() const { return _state->chainAngles; }
const QRVListPtrQRVGeometry& QRVTopShellUnfold::GetWireObjects() const { return _state->wireObjects; }
const QRVListPtrQRVCell& QRVTopShellUnfold::GetEdgesToFix() const { return _state->edgesToFix; }
const QRVRawColldouble& QRVTopShellUnfold::GetFixedEdgeAngles() const { return _state->fixedEdgeAngles; }
const QRVMathPlane* QRVTopShellUnfold::GetTargetPlane() const {
  return _state->target ? &*_state->target : nullptr;
}
QRVBody* QRVTopShellUnfold::GetInputBody() const { return _state->body; }
QRVShell* QRVTopShellUnfold::GetShell() const { return _state->shell; }

QRVTopShellUnfold* QRVCreateTopShellUnfold(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                           QRVShell* shell, const QRVListPtrQRVEdge* tearEdges, int method) {
  return new QRVTopShellUnfold(factory, topData, body, shell, tearEdges, method, false);
}
