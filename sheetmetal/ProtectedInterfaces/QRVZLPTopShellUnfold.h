// The unfolding of one shell of a surface body onto a plane, with one map per folded face that carries
// the face onto its flat image.
//
// Create it with QRVCreateZLPTopShellUnfold on the body, give it what it needs, run it through the
// envelope (Run answers the error of a failure, null on success), read the flat body (GetResult) and the
// face maps (GetTransformations), delete it. A shell of ruled faces is unfolded exactly; any other needs
// SetFreeFormComputation(1), and so do edges to fix or to move, which pin the result on the target
// plane. The input body keeps its cells and geometry, so that a caller can read it again; each face map
// is attached to its folded face and to the flat image. After a successful run the operator's journal
// ends in the journal of its top data.
//
//   std::unique_ptr<QRVZLPTopShellUnfold> unfold(QRVCreateZLPTopShellUnfold(factory, topData, shell));
//   unfold->SetFreeFormComputation(1);
//   unfold->SetTargetPlane(plane);
//   unfold->SetEdgesToMove(edges, maps);
//   if (QRVError_var error = unfold->Run()) ...
//   QRVBody* flat = unfold->GetResult();
//   unfold->GetTransformations(faceMaps);  // the caller then owns one reference on each
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMapTransformation.h"
#include "QRVMathPlane.h"
#include "QRVVertex.h"
#include "QRVZLPTopOperator.h"

class QRVKBWStream;

class QRV_EXPORT QRVZLPTopShellUnfold : public QRVZLPTopOperator {
 public:
  ~QRVZLPTopShellUnfold() override = default;

  // The point body whose image is the initial vertex once the reference wire is cut into the body, the
  // wire body whose image edge is the initial edge, and the direction that chooses the initial face
  // beside that edge.
  virtual void SetInvariantPoint(QRVBody* point, QRVBody* referenceWire, double x, double y, double z) = 0;
  // Where the unfolded shell keeps its place: the vertex, the tangent of the edge there and the face's
  // oriented normal stay as they are.
  virtual void SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) = 0;
  // The plane the result is laid on; the operator keeps its own copy, which it answers.
  virtual QRVMathPlane* SetTargetPlane(const QRVMathPlane& plane) = 0;
  // Edges of the body along which the shell is opened (appended).
  virtual void SetTearEdges(const QRVListPtrQRVEdge& edges) = 0;
  virtual void AddTearEdge(QRVEdge* edge) = 0;
  // Wire bodies along which the body is cut before it is unfolded (appended; nulls are kept out of the
  // inputs).
  virtual void SetTearWires(const QRVListPtrQRVBody& wires) = 0;
  virtual void AddTearWire(QRVBody* wire) = 0;
  // Edges of the body that keep their place in the target plane (replaces the earlier ones).
  virtual void SetEdgesToFix(const QRVListPtrQRVCell& edges) = 0;
  // Edges of the body that land where one map each carries them (replaces the earlier ones; the
  // operator holds a reference on each map).
  virtual void SetEdgesToMove(const QRVListPtrQRVCell& edges,
                              const QRVListPtrQRVIMapTransformation& maps) = 0;
  // How many edges the last run's unfolder found it had to open by itself.
  virtual int GetNbCandidatesToTear() = 0;
  // Appends one map per reached face, in the order the faces were reached, and hands them over: the
  // caller owns a reference on each, and a second call gives nothing.
  virtual void GetTransformations(QRVListPtrQRVIMapTransformation& maps) = 0;
  // Whether the run builds the face maps (1 unless told otherwise); answers the flag.
  virtual unsigned char SetComputeFaceTransformations(const unsigned char& compute) = 0;
  // Allows the free-form unfolder; 0 also withdraws a distortion request.
  virtual void SetFreeFormComputation(unsigned char allowed) = 0;
  // Asks the run for a distortion of this type.
  virtual void SetDistortionComputation(const int& type) = 0;
  // Queries of the last run's unfolder that pass their arguments through; 1 before a run.
  virtual int GetUnfolderResultA(int item, double& value) = 0;
  virtual int GetUnfolderResultB(int item, double& first, double& second) = 0;
  // The least, greatest and mean ratio of flat to folded length: 0 when a distortion was asked and
  // computed, else 1 with nothing written.
  virtual int GetDistortion(double& least, double& greatest, double& mean) = 0;
  virtual int GetUnfolderResultC(int item, int& count, double& value) = 0;
  virtual void GetEdgesToFix(QRVListPtrQRVCell& edges) = 0;
  // Whether the body can be unfolded exactly: one shell of ruled faces that the exact unfolder can lay
  // flat in one piece.
  virtual unsigned char IsRuledShell() = 0;

 protected:
  QRVZLPTopShellUnfold() = default;
};

// A null factory or body throws "QRVZLPTopOp_ERR_0001" of the catalogue "QRVZLPTopOperator". The caller
// deletes the operator.
QRV_EXPORT QRVZLPTopShellUnfold* QRVCreateZLPTopShellUnfold(QRVGeoFactory* factory, const QRVTopData& topData,
                                                            QRVBody* body);
// The operator of a replay record, or null for a record of another version; a count or an object that the
// record cannot hold fails the load with an error. The operator is the letter alone, run and read as any
// topological operator.
extern "C" QRV_EXPORT QRVTopOperator* QRVLoadQRVZLPTopShellUnfold(QRVKBWStream& stream, void* unused,
                                                                  short version);
