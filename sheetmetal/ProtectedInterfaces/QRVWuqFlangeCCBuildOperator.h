// The characteristic curves of a flange's bend, built as wire bodies on the part after the flange: the
// bend tangent lines on the support ("BTLSupp") and on the flange ("BTLFeat"), the outer and inner mould
// lines ("OML", "IML"), and in the flat pattern the second outer mould line ("OML2") and the centre line
// of bend ("CLB").
//
// This is the common base of the folded and the flat operators. It keeps the inputs, sorts the faces of
// the flange into those at the junction with the support and the others, builds the tangent lines and
// the parallels of the junction on the support's skin extended across it, and writes the common part of
// the replay record. A subclass chooses the side of the sheet the curve lies on and whether the outer
// mould line is a copy of a given body.
//
// The mould lines lie tan(theta / 2) R and tan(theta / 2) (R + T) from the tangent line on the support,
// for a bend of radius R, thickness T and exterior angle theta. A bend of pi (a hem) has none; the angle is
// the bend's measured one, so it is compared with pi within the angular resolution.
//
// Every body that a construction makes for its own use is removed when the operator is deleted; the curve
// (the operator's result) stays.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVMathVector.h"
#include "QRVString.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVEdge;
class QRVFace;
class QRVKBWOutput;
class QRVVertex;
class QRVExtKBWReplay;

class QRV_EXPORT QRVWuqFlangeCCBuildOperator : public QRVZLPVirtualTopOperator {
 public:
  // The support body is the part before the flange, the result support body the part after it, on
  // which the curves are built; either may be null.
  QRVWuqFlangeCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                              QRVBody* resultSupport);
  ~QRVWuqFlangeCCBuildOperator() override;

  void SetCCToBuild(const QRVUnicodeString& curve) { _curve = curve; }
  const QRVUnicodeString& GetCCToBuild() const { return _curve; }
  // Set when a technological process asks for the curve: the support side is then taken only at the
  // given input faces, and the parallels are laid on the whole extracted skin of the part.
  void SetCCForTechProcess(const unsigned char& forProcess) { _forTechProcess = forProcess; }
  // The exterior angle in radians.
  void SetFlangeParameters(const double& length, const double& radius, const double& thickness,
                           const double& angle);
  void SetFacesOfFlangeResult(const QRVListPtrQRVCell& top, const QRVListPtrQRVCell& bottom);
  void SetFacesOfFlangeInput(const QRVListPtrQRVCell& top, const QRVListPtrQRVCell& bottom);
  void SetFlangeModes(const unsigned char& mode1, const unsigned char& mode2, const unsigned char& mode3);
  void SetGuideBody(const QRVBody_var& guide) { _guide = guide; }

  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(QRVKBWOutput& output) override;
  // The common part of the record: the two body tags, the result faces by side, the curve's name and
  // the four flange values.
  void WriteInput(QRVKBWStream& stream) override;
  // Reads the common part back, bodies and faces through the factory; the name read is appended.
  void ReadInput(QRVKBWStream& stream);
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;

  // The edge found for the tangent at the other vertex of the edge on the face.
  HRESULT FindAnotherEdge(QRVEdge* edge, QRVVertex* vertex, QRVFace* face, QRVEdge*& other,
                          QRVVertex*& otherVertex);

 protected:
  // The side of the sheet on which the curve lies: 1 bottom, 2 top.
  virtual HRESULT RetrieveFaceTypeForCC(int& side) = 0;
  // True with a body when the outer mould line is a copy of that body.
  virtual bool IsSkipOMLBuild(QRVBody_var& body) = 0;
  // The construction of one named curve. Unknown names answer E_INVALIDARG with no body.
  virtual HRESULT BuildNamedCurve(const QRVUnicodeString& name, QRVBody_var& curve);

  // The run: the named curve, held to the count of domains (exactly one when `single`, else at least
  // one); 0 on success, 1 on failure.
  int RunCurve(bool single);

  // The constructions.
  HRESULT BuildCurveBTLOnSupport(QRVBody_var& curve);
  HRESULT BuildCurveBTLOnFlange(QRVBody_var& curve);
  HRESULT BuildCurveOML(QRVBody_var& curve);
  HRESULT BuildCurveIML(QRVBody_var& curve);
  // The parallels of the junction at the distance, on the support's skin extended by the length; with
  // `reverse`, each wire's direction is turned before its side is found.
  HRESULT BuildParallelCurve(double distance, double extension, bool reverse, QRVBody_var& curve);
  // True when the angle is a half turn within the angular resolution.
  bool IsHalfTurn() const;

  // Sorting the flange faces of the side s (1 bottom, 2 top): the junction edges, the flange faces at
  // the junction, the other flange faces and the support faces at the junction.
  HRESULT SortFacesFromResult(int side, QRVListPtrQRVCell& junctionEdges, QRVListPtrQRVCell& flangeAtJunction,
                              QRVListPtrQRVCell& otherFlange, QRVListPtrQRVCell& supportAtJunction);
  HRESULT GetEdgesOfBTLOnSupport(QRVListPtrQRVCell& edges);
  HRESULT GetEdgesOfBTLOnFlange(QRVListPtrQRVCell& edges);
  // A new body over the distinct cells, in domains of their own.
  HRESULT CreateBodyFromCells(const QRVListPtrQRVCell& cells, QRVBody_var& body);
  // A copy of the body whose cells the run journal reports created from the body's.
  HRESULT CloneInto(const QRVBody_var& source, QRVBody_var& clone);
  // Ties the run journal to the result support body: cells made on the way give way to their origins.
  void RewriteRunJournal(const QRVBody_var& curve);

  // The parallel road's steps.
  HRESULT ExtrapolateBody(const QRVBody_var& skin, const QRVListPtrQRVCell& edges, double length,
                          QRVBody_var& extended);
  HRESULT GetDirectionAndVertexForParallel(const QRVBody_var& wire, const QRVListPtrQRVCell& orientationFaces,
                                           QRVMathDirection& direction, QRVBody_var& vertexBody);
  HRESULT GetEdgeForTangentComputation(QRVEdge* edge, QRVVertex* vertex, QRVFace* face, QRVEdge*& found);
  // The edge's unit tangent at the vertex, turned to leave the vertex.
  HRESULT EvaluateTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathDirection& tangent);
  HRESULT ComputeParallel(const QRVBody_var& wire, const QRVBody_var& support, double distance, short side,
                          QRVBody_var& parallel, bool extrapolate);
  HRESULT ExtrapolParallelIfNecessary(const QRVBody_var& skin, QRVBody_var& parallel);
  HRESULT ExtrapolateParallel(const QRVBody_var& skin, const QRVBody_var& wire, QRVVertex* vertex,
                              QRVVertex* ancestor, QRVBody_var& extended);
  HRESULT FindLimit(const QRVBody_var& skin, QRVVertex* ancestor, QRVBody_var& limit);
  HRESULT FindLimitOnBendFace(const QRVBody_var& skin, const QRVBody_var& wire, QRVBody_var& limit);

  // A body the operator made for its own use, removed with the operator.
  QRVBody* Scratch(QRVBody* body);
  void DropScratch(QRVBody* body);
  QRVTopData RunData() const;
  QRVKBWJournalList* GetRunJournal() const { return _runJournal.get(); }
  void DeleteRunJournal() { _runJournal.reset(); }

  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _runJournal;
  // The journal that became the operator's, when it had none.
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  double _resolution = 0;
  double _length = 0;
  double _angle = 0;
  double _radius = 0;
  double _thickness = 0;
  QRVListPtrQRVCell _resultTop, _resultBottom, _inputTop, _inputBottom;
  QRVGeoFactory_var _factory;
  QRVBody_var _support;
  QRVBody_var _guide;
  QRVBody_var _resultSupport;
  QRVBody_var _boundary;
  QRVUnicodeString _curve;
  unsigned char _mode1 = 0, _mode2 = 0, _mode3 = 0;
  unsigned char _forTechProcess = 0;
  QRVListPtrQRVBody _scratch;
};
