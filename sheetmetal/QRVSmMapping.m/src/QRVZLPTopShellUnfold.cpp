// The shell unfold's creator, its facade, and the letter's inputs and life.
#include "QRVZLPTopShellUnfold.h"

#include <utility>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVTopShellUnfold.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

// A null factory or body throws before anything is built. The facade takes over the letter, and
// the caller receives the facade as a raw pointer from new, so its lifetime is the caller's
// concern.
QRVZLPTopShellUnfold* QRVCreateZLPTopShellUnfold(QRVGeoFactory* factory, const QRVTopData& topData,
                                                 QRVBody* body) {
  if (!factory || !body) ThrowTopOp(BadInput, QRV_HERE);
  QRVTopData data = topData;
  auto letter = std::make_unique<l_QRVZLPTopShellUnfold>(factory, data);
  letter->SetInputBody(body);
  letter->AddInputObject(body, QRVTopOperator::Consumed);
  // The flange and hopper builds read their input body again after the unfold, which must leave it as
  // it is.
  letter->SetFreezeMode(QRVBodyFreezeOn);
  return new QRVCXZLPTopShellUnfold(factory, data, std::move(letter));
}

l_QRVZLPTopShellUnfold::l_QRVZLPTopShellUnfold(QRVGeoFactory* factory, QRVTopData& topData,
                                               QRVZLPTopOperator* envelope)
    : l_QRVZLPTopOperator(factory, topData, envelope),
      _freeForm(QRVSheetMetal::IsActive(FreeFormSwitch) ? 1 : 0) {
  SetOperatorId(OperatorId);
}

l_QRVZLPTopShellUnfold::~l_QRVZLPTopShellUnfold() {
  // The unfolder goes first, so that its destructor runs while the bodies removed below still
  // exist.
  _unfolder.reset();
  ReleaseConstraintData();
  ClearDiscretisation();
  Remove(_previousResult);
  Remove(_targetBody);
  for (QRVBody* body : _ownedBodies) Remove(body);
}

// The two bodies are declared as referred inputs, unlike the unfolded body, which the creator
// declares as consumed. The direction is stored even when both bodies are null.
void l_QRVZLPTopShellUnfold::SetInvariantPoint(QRVBody* point, QRVBody* referenceWire, double x, double y,
                                               double z) {
  _invariantPoint = point;
  _referenceWire = referenceWire;
  if (point) AddInputObject(point, Referred);
  if (referenceWire) AddInputObject(referenceWire, Referred);
  _referenceDirection = QRVMathVector(x, y, z);
}

// Each object is kept twice. Dump prints the initial ones as the request, and DumpOutput prints
// the working ones, so a change to a working object does not lose what was asked for.
void l_QRVZLPTopShellUnfold::SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) {
  _workingVertex = _initialVertex = vertex;
  _workingEdge = _initialEdge = edge;
  _workingFace = _initialFace = face;
}

// The plane is copied. The returned pointer belongs to the letter and is dead after the next call,
// which replaces the copy.
QRVMathPlane* l_QRVZLPTopShellUnfold::SetTargetPlane(const QRVMathPlane& plane) {
  _targetPlane = std::make_unique<QRVMathPlane>(plane);
  return _targetPlane.get();
}

// Edges accumulate: a second call adds to those already given, by this method or by AddTearEdge.
void l_QRVZLPTopShellUnfold::SetTearEdges(const QRVListPtrQRVEdge& edges) { _tearEdges.Append(edges); }

void l_QRVZLPTopShellUnfold::AddTearEdge(QRVEdge* edge) { _tearEdges.Append(edge); }

// The wires add to those given earlier, and each non-null one is declared as a referred input so
// that the operator knows of it.
void l_QRVZLPTopShellUnfold::SetTearWires(const QRVListPtrQRVBody& wires) {
  _tearWires.Append(wires);
  for (QRVBody* wire : wires)
    if (wire) AddInputObject(wire, Referred);
}

void l_QRVZLPTopShellUnfold::AddTearWire(QRVBody* wire) {
  if (!wire) return;
  _tearWires.Append(wire);
  AddInputObject(wire, Referred);
}

// Unlike the tear lists, this replaces the earlier request. Maps and edges match by position, so
// the lists worked out from the earlier edges are dropped too; otherwise an old image could be
// paired with a new edge.
void l_QRVZLPTopShellUnfold::SetEdgesToMove(const QRVListPtrQRVCell& edges,
                                            const QRVListPtrQRVIMapTransformation& maps) {
  _edgesToMove = edges;
  ReplaceEdgeMaps(maps);
  _currentEdgesToMove.RemoveAll();
  _currentEdgeMaps.clear();
  _imageEdges.RemoveAll();
  _computedImageEdges.RemoveAll();
}

// The handles release the earlier maps and hold one reference on each new one.
void l_QRVZLPTopShellUnfold::ReplaceEdgeMaps(const QRVListPtrQRVIMapTransformation& maps) {
  _edgeMaps.clear();
  for (QRVIMapTransformation* map : maps) _edgeMaps.emplace_back(map);
}

// Detach passes each handle's reference to the caller, who must release it. The list is then
// emptied, so a second call without new maps appends nothing.
void l_QRVZLPTopShellUnfold::GetTransformations(QRVListPtrQRVIMapTransformation& maps) {
  for (QRVIMapTransformation_var& map : _outputMaps) maps.Append(map.Detach());
  _outputMaps.clear();
}

// Forbidding free form also cancels a distortion request, after which GetDistortion answers 1.
// Allowing it again does not bring the request back.
void l_QRVZLPTopShellUnfold::SetFreeFormComputation(unsigned char allowed) {
  _freeForm = allowed;
  if (!allowed) _distortionRequested = 0;
}

// Clearing the computed flag keeps GetDistortion from returning the values of an earlier type
// until new ones are marked as computed.
void l_QRVZLPTopShellUnfold::SetDistortionComputation(int type) {
  _distortionType = type;
  _distortionRequested = 1;
  _distortionComputed = 0;
  _distortion[0] = _distortion[1] = _distortion[2] = 0;
}

// The answer is 0 when values are given and 1 when none were requested or computed; in that case
// the arguments are left untouched.
int l_QRVZLPTopShellUnfold::GetDistortion(double& least, double& greatest, double& mean) const {
  if (!_distortionRequested || !_distortionComputed) return 1;
  least = _distortion[0];
  greatest = _distortion[1];
  mean = _distortion[2];
  return 0;
}

// The facade.

QRVCXZLPTopShellUnfold::QRVCXZLPTopShellUnfold(QRVGeoFactory*, QRVTopData&,
                                               std::unique_ptr<l_QRVZLPTopShellUnfold> letter) {
  // The factory and the data are unused here because the letter was already built with them.
  SetLetter(std::move(letter));
}

// This and the methods below forward to the letter and tolerate its absence: setters do nothing,
// and queries answer a fixed value.
void QRVCXZLPTopShellUnfold::SetInvariantPoint(QRVBody* point, QRVBody* referenceWire, double x, double y,
                                               double z) {
  if (auto* letter = Letter()) letter->SetInvariantPoint(point, referenceWire, x, y, z);
}
void QRVCXZLPTopShellUnfold::SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) {
  if (auto* letter = Letter()) letter->SetInitialLocation(vertex, edge, face);
}
QRVMathPlane* QRVCXZLPTopShellUnfold::SetTargetPlane(const QRVMathPlane& plane) {
  auto* letter = Letter();
  return letter ? letter->SetTargetPlane(plane) : nullptr;
}
void QRVCXZLPTopShellUnfold::SetTearEdges(const QRVListPtrQRVEdge& edges) {
  if (auto* letter = Letter()) letter->SetTearEdges(edges);
}
void QRVCXZLPTopShellUnfold::AddTearEdge(QRVEdge* edge) {
  if (auto* letter = Letter()) letter->AddTearEdge(edge);
}
void QRVCXZLPTopShellUnfold::SetTearWires(const QRVListPtrQRVBody& wires) {
  if (auto* letter = Letter()) letter->SetTearWires(wires);
}
void QRVCXZLPTopShellUnfold::AddTearWire(QRVBody* wire) {
  if (auto* letter = Letter()) letter->AddTearWire(wire);
}
void QRVCXZLPTopShellUnfold::SetEdgesToFix(const QRVListPtrQRVCell& edges) {
  if (auto* letter = Letter()) letter->SetEdgesToFix(edges);
}
void QRVCXZLPTopShellUnfold::SetEdgesToMove(const QRVListPtrQRVCell& edges,
                                            const QRVListPtrQRVIMapTransformation& maps) {
  if (auto* letter = Letter()) letter->SetEdgesToMove(edges, maps);
}
// Without a letter the count is 0, the same as for a shell with nothing to tear, so the caller
// cannot tell the two apart.
int QRVCXZLPTopShellUnfold::GetNbCandidatesToTear() {
  auto* letter = Letter();
  return letter ? letter->GetNbCandidatesToTear() : 0;
}
void QRVCXZLPTopShellUnfold::GetTransformations(QRVListPtrQRVIMapTransformation& maps) {
  if (auto* letter = Letter()) letter->GetTransformations(maps);
}
// The fallback here is 1, where IsRuledShell falls back to 0.
unsigned char QRVCXZLPTopShellUnfold::SetComputeFaceTransformations(const unsigned char& compute) {
  auto* letter = Letter();
  return letter ? letter->SetComputeFaceTransformations(compute) : 1;
}
void QRVCXZLPTopShellUnfold::SetFreeFormComputation(unsigned char allowed) {
  if (auto* letter = Letter()) letter->SetFreeFormComputation(allowed);
}
void QRVCXZLPTopShellUnfold::SetDistortionComputation(const int& type) {
  if (auto* letter = Letter()) letter->SetDistortionComputation(type);
}
// Without a letter the answer is 1 and the value is not written, so the caller must test the
// answer before using it. The other result getters below do the same.
int QRVCXZLPTopShellUnfold::GetUnfolderResultA(int item, double& value) {
  auto* letter = Letter();
  return letter ? letter->GetUnfolderResultA(item, value) : 1;
}
int QRVCXZLPTopShellUnfold::GetUnfolderResultB(int item, double& first, double& second) {
  auto* letter = Letter();
  return letter ? letter->GetUnfolderResultB(item, first, second) : 1;
}
int QRVCXZLPTopShellUnfold::GetDistortion(double& least, double& greatest, double& mean) {
  auto* letter = Letter();
  return letter ? letter->GetDistortion(least, greatest, mean) : 1;
}
int QRVCXZLPTopShellUnfold::GetUnfolderResultC(int item, int& count, double& value) {
  auto* letter = Letter();
  return letter ? letter->GetUnfolderResultC(item, count, value) : 1;
}
void QRVCXZLPTopShellUnfold::GetEdgesToFix(QRVListPtrQRVCell& edges) {
  if (auto* letter = Letter()) letter->GetEdgesToFix(edges);
}
unsigned char QRVCXZLPTopShellUnfold::IsRuledShell() {
  auto* letter = Letter();
  return letter ? letter->IsRuledShell() : 0;
}
