// The shell unfold itself: the letter that holds the inputs and the working state and does the work, and
// the facade's implementation that forwards to it.
//
// A run cuts the body along its tear wires and reference wire, chooses the exact unfolder for a shell of
// ruled faces and the free-form one otherwise, checks the inputs, pins the unfolder to the constraint
// edges, places the result on the target plane, builds one map per face and flattens the result onto true
// planes. The given inputs never change, so that the operator can run again.
#pragma once

#include <memory>
#include <vector>

#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathPlane.h"
#include "QRVMathVector.h"
#include "QRVZLPTopShellUnfold.h"

class QRVIMapFactory;
class QRVCurve;
class QRVKBWStream;
class QRVPCurve;
class QRVPlane;
class QRVShell;
class QRVTopShellUnfold;
class QRVZLPTopDiagnosisHelp;
class QRVZLPTopDisconnect;

class QRV_EXPORT l_QRVZLPTopShellUnfold : public l_QRVZLPTopOperator {
 public:
  static constexpr short recordVersion = 1;

  l_QRVZLPTopShellUnfold(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope = nullptr);
  ~l_QRVZLPTopShellUnfold() override;

  // The facade's operations (QRVZLPTopShellUnfold).
  void SetInputBody(QRVBody* body) { _inputBody = body; }
  QRVBody* GetInputBody() const { return _inputBody; }
  void SetInvariantPoint(QRVBody* point, QRVBody* referenceWire, double x, double y, double z);
  void SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face);
  QRVMathPlane* SetTargetPlane(const QRVMathPlane& plane);
  void SetTearEdges(const QRVListPtrQRVEdge& edges);
  void AddTearEdge(QRVEdge* edge);
  void SetTearWires(const QRVListPtrQRVBody& wires);
  void AddTearWire(QRVBody* wire);
  void SetEdgesToFix(const QRVListPtrQRVCell& edges) { _edgesToFix = edges; }
  void SetEdgesToMove(const QRVListPtrQRVCell& edges, const QRVListPtrQRVIMapTransformation& maps);
  int GetNbCandidatesToTear() const { return _candidatesToTear; }
  void GetTransformations(QRVListPtrQRVIMapTransformation& maps);
  unsigned char SetComputeFaceTransformations(unsigned char compute) { return _computeFaceMaps = compute; }
  void SetFreeFormComputation(unsigned char allowed);
  void SetDistortionComputation(int type);
  int GetUnfolderResultA(int item, double& value);
  int GetUnfolderResultB(int item, double& first, double& second);
  int GetDistortion(double& least, double& greatest, double& mean) const;
  int GetUnfolderResultC(int item, int& count, double& value);
  void GetEdgesToFix(QRVListPtrQRVCell& edges) const { edges = _edgesToFix; }
  unsigned char IsRuledShell();

  // The replay: the loader reads the record into the letter, which keeps the record's configuration and
  // journal.
  void ReplaceEdgeMaps(const QRVListPtrQRVIMapTransformation& maps);
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _replayJournal = std::move(journal);
  }
  void ReadInput(QRVKBWStream& stream);

  // The hooks of the operator bases, in their slot order.
  int ValidateTopOutput() override;
  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;
  int ValidateOutput();
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

 protected:
  int RunOperator() override;

 private:
  // The answer of the ruled-shell analysis.
  struct RuledShell {
    QRVShell* shell = nullptr;
    QRVListPtrQRVCell nonRuledFaces;
    bool ruled = false;
  };
  // A kind-7 map's two bodies with their flags, put back after a run that borrowed them.
  struct MapBodies {
    QRVIMapForeign_var map;
    QRVBody* source;
    int sourceFlag;
    QRVBody* target;
    int targetFlag;
  };

  // The diagnostic values of the checks.
  static constexpr int CheckPassed = 0, CheckFailed = 2;

  // The run (QRVZLPTopShellUnfoldRun.cpp).
  short Level() const;
  int Prepare(QRVKBWJournalList& journal);
  void JoinTearWires(QRVTopData& topData);
  static void ThrowAnomalies(const QRVZLPTopDiagnosisHelp& anomalies);
  QRVListPtrQRVCell LastEdgesOf(QRVCell* edge, const QRVKBWJournalList& journal) const;
  HRESULT CutAlong(QRVTopData& topData, QRVBody* wire, bool referenceWireInBody);
  void PlaceInvariantPoint(const QRVZLPTopDisconnect& cut);
  HRESULT ChooseInitialFaceAndSide();
  RuledShell AnalyseRuledShell(QRVBody* body, bool stopAtFirst);
  void FindTearingEdges(QRVBody* body, QRVShell* shell, QRVListPtrQRVCell& edges);
  void Unfold(QRVKBWJournalList& localJournal);
  void CollectTornEdges(const QRVKBWJournalList& journal);
  void CollectTornEdges(const QRVKBWJournalList& level, const QRVKBWJournalList& journal);
  void RewriteJournal(QRVKBWJournalList& journal) const;
  bool IsInWorkingShell(const QRVCell* cell) const;
  bool UsesExactUnfolder() const { return _unfolder && !_useFreeForm; }
  bool HasConstraintEdges() const { return !_edgesToFix.IsEmpty() || !_edgesToMove.IsEmpty(); }

  // The constraint edges and the placement (QRVZLPTopShellUnfoldConstraints.cpp).
  HRESULT SetConstraints(const QRVListPtrQRVCell& fixedEdges, QRVKBWJournalList& localJournal);
  int BuildConstraintWires(QRVKBWJournalList& localJournal);
  HRESULT AlignClosedImage(QRVBody* wireBody, QRVBody* imageWireBody, const QRVKBWJournalList& journal) const;
  HRESULT SplitIntoChains(QRVBody* wireBody, QRVBody* imageWireBody);
  void RebuildTargetBody();
  void InitialLocationFrom(const QRVListPtrQRVCell& edges, QRVVertex*& vertex, QRVEdge*& edge,
                           QRVFace*& face) const;
  HRESULT EndAngle(QRVEdge* edge, QRVVertex* vertex, double& angle) const;
  void ComputeChainAngles();
  HRESULT PlaceOnTargetPlane(QRVKBWJournalList& localJournal);
  void ReleaseConstraintData();

  // The face maps and the flattening (QRVZLPTopShellUnfoldFaceMaps.cpp, QRVZLPTopShellUnfoldFlatten.cpp).
  void BuildFaceTransformations(QRVKBWJournalList& localJournal);
  QRVFace* ImageOf(QRVFace* face, QRVKBWJournalList& localJournal, QRVMathTransformation2D& uv) const;
  void Flatten(QRVKBWJournalList& localJournal);
  QRVPCurve* CurveOnPlane(QRVCurve* curve, const QRVCrvLimits& range, QRVPlane* plane) const;

  // The checks (QRVZLPTopShellUnfoldChecks.cpp).
  static bool ChecksResults();
  int CheckResult(QRVKBWOutput* output) const;
  bool ConstraintWiresLieOn(QRVBody* support, bool forOutput);
  void RebuildDiscretisation();
  void AppendDiscretisation(int rank, int points);
  void ClearDiscretisation();
  void CheckBorderContinuity(QRVKBWOutput& output);

  // Inputs.
  QRVBody* _inputBody = nullptr;
  QRVVertex* _initialVertex = nullptr;
  QRVEdge* _initialEdge = nullptr;
  QRVFace* _initialFace = nullptr;
  QRVBody* _invariantPoint = nullptr;
  QRVBody* _referenceWire = nullptr;
  QRVListPtrQRVBody _tearWires;
  QRVListPtrQRVEdge _tearEdges;
  short _side = 2;
  QRVMathVector _referenceDirection{1, 0, 0};
  unsigned char _computeFaceMaps = 1;
  unsigned char _freeForm = 0;
  int _distortionType = -1;
  unsigned char _distortionRequested = 0;
  QRVListPtrQRVCell _edgesToFix;
  std::unique_ptr<QRVMathPlane> _targetPlane;
  QRVListPtrQRVCell _edgesToMove;
  QRVListPtrQRVCell _imageEdges;
  std::vector<QRVIMapTransformation_var> _edgeMaps;
  QRVBody* _imageBody = nullptr;

  // Working state, rebuilt by each run.
  QRVBody* _workingBody = nullptr;
  QRVBody* _bodyBeforeReferenceCut = nullptr;
  QRVShell* _shell = nullptr;
  QRVVertex* _workingVertex = nullptr;
  QRVEdge* _workingEdge = nullptr;
  QRVFace* _workingFace = nullptr;
  QRVBody* _joinedTearWires = nullptr;
  QRVListPtrQRVCell _workingTearEdges;
  unsigned char _useFreeForm = 0;
  std::unique_ptr<QRVTopShellUnfold> _unfolder;
  int _candidatesToTear = 0;
  unsigned char _distortionComputed = 0;
  double _distortion[3] = {0, 0, 0};
  QRVListPtrQRVCell _currentEdgesToMove;
  std::vector<QRVIMapTransformation*> _currentEdgeMaps;
  QRVListPtrQRVCell _computedImageEdges;
  QRVListPtrQRVBody _wiresToMove;
  QRVListPtrQRVBody _wireImages;
  QRVList<double> _chainAngles;
  std::vector<QRVGeometry*> _perWireObjects;
  std::vector<QRVBaseUnknown_var> _constraintObjects;
  QRVBody* _targetBody = nullptr;
  QRVBody* _movedBody = nullptr;
  QRVBody* _previousResult = nullptr;
  QRVListPtrQRVBody _discretisation;
  QRVListPtrQRVBody _imageDiscretisation;
  std::vector<QRVIMapTransformation_var> _outputMaps;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _replayJournal;
  // Bodies the run made for its own use, removed with the operator.
  std::vector<QRVBody*> _ownedBodies;
};

// The facade: every operation goes to the letter, and without one does nothing (status getters answer 1,
// counts 0).
class QRVCXZLPTopShellUnfold final : public QRVZLPTopShellUnfold {
 public:
  QRVCXZLPTopShellUnfold(QRVGeoFactory* factory, QRVTopData& topData,
                         std::unique_ptr<l_QRVZLPTopShellUnfold> letter);

  void SetInvariantPoint(QRVBody* point, QRVBody* referenceWire, double x, double y, double z) override;
  void SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face) override;
  QRVMathPlane* SetTargetPlane(const QRVMathPlane& plane) override;
  void SetTearEdges(const QRVListPtrQRVEdge& edges) override;
  void AddTearEdge(QRVEdge* edge) override;
  void SetTearWires(const QRVListPtrQRVBody& wires) override;
  void AddTearWire(QRVBody* wire) override;
  void SetEdgesToFix(const QRVListPtrQRVCell& edges) override;
  void SetEdgesToMove(const QRVListPtrQRVCell& edges, const QRVListPtrQRVIMapTransformation& maps) override;
  int GetNbCandidatesToTear() override;
  void GetTransformations(QRVListPtrQRVIMapTransformation& maps) override;
  unsigned char SetComputeFaceTransformations(const unsigned char& compute) override;
  void SetFreeFormComputation(unsigned char allowed) override;
  void SetDistortionComputation(const int& type) override;
  int GetUnfolderResultA(int item, double& value) override;
  int GetUnfolderResultB(int item, double& first, double& second) override;
  int GetDistortion(double& least, double& greatest, double& mean) override;
  int GetUnfolderResultC(int item, int& count, double& value) override;
  void GetEdgesToFix(QRVListPtrQRVCell& edges) override;
  unsigned char IsRuledShell() override;

 private:
  l_QRVZLPTopShellUnfold* Letter() const { return static_cast<l_QRVZLPTopShellUnfold*>(GetLetterObject()); }
};
