// The common base of the library's own topological operators.
//
// A caller makes a journal and a top data on it, creates the operator, gives its inputs, may ask for a
// preview, runs it, and reads the result when Run answers 1; on 0 it fetches GetError (and, to show a
// diagnosis, GetInvalidCells). Deleting the operator removes the intermediate bodies it kept as garbage;
// the result stays in the factory.
//
// A concrete operator overrides RunOperator and follows one frame: the status starts at E_FAIL, the work
// runs in a protected frame that turns a thrown error into a code naming it, a non-negative status sets
// the result and answers 1, and a failure keeps its error and answers 0 (RunInFrame does all of it).
//
// It records its inputs for replay inside a header of its own (WriteInputValues / ReadInputValues), and
// its exported loader "QRVLoad" + operator id rebuilds it. The base also offers its operators protected
// wrappers of the host's operators (freeze mode off in preview), journal services, cell queries and
// edits, and dumps and checks.
#pragma once

#include <functional>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMathPlane.h"
#include "QRVSmCuttingEdge.h"
#include "QRVSmLyingOnEdge.h"
#include "QRVSmRootTransfoEdge.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVSmStreamFactory;
class QRVPointOnEdgeCurve;

QRV_LIST_VAL(QRVUnicodeString);
QRV_LIST_VAL(QRVString);

class QRV_EXPORT QRVSmInternalTopoOperator : public QRVZLPVirtualTopOperator {
 public:
  // The mode of the skin extrapolation wrapper: 1 extends the extremities too.
  enum ExtrapolMode { ExtrapolStandard = 0, ExtrapolExtremities = 1 };
  // The kind of the bounds of a value range, for the value-inspection operations.
  enum LimitType { LimitNone = 0, LimitLow = 1, LimitHigh = 2, LimitBoth = 3 };

  QRVSmInternalTopoOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // Removes the garbage bodies and releases the kept error: a caller that keeps it takes a handle first.
  ~QRVSmInternalTopoOperator() override;

  // Run answers 1 on success (result set) and 0 on failure (error kept).
  QRVError* GetError() const { return _error.Get(); }
  void SetPreviewMode(const unsigned char& preview) { _preview = preview != 0; }
  unsigned char GetPreviewMode() const { return _preview; }
  // Empties the list, then appends the cells that the last failure blamed.
  void GetInvalidCells(QRVListPtrQRVCell& cells) const;

  // Replay (the record's layout is in the implementation of WriteInput).
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void WriteInput(QRVKBWStream& stream) override;
  // Sets the replay flag, then reads the operator's values.
  void ReadInput(QRVKBWStream& stream, short& version);
  void WriteTopOutput(QRVKBWStream& stream) override { QRVTopOperator::WriteTopOutput(stream); }
  void ReadTopOutput(QRVKBWStream& stream) override { QRVTopOperator::ReadTopOutput(stream); }
  // A replayed operator, for the loaders: rebuilt by `make` on the factory and top data of the record's
  // host block, with its inputs, freeze mode, id and values read; null without factory or when `make`
  // gives none. The header is closed in every case, and a record cut short throws.
  template <class Operator>
  static Operator* Load(QRVKBWStream& stream, short version, const char* operatorId,
                        const std::function<Operator*(QRVGeoFactory*, QRVTopData&)>& make);

  // Dumps and checks; each check answers 0 when passed, 2 when failed.
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;
  void DumpPreviewMode(QRVKBWOutput& output) const;

  // Value inspection, which does nothing in this library.
  virtual void GetVariables(QRVListValQRVString& variables) const;
  virtual void GetAllValues(const QRVString& variable, QRVListValQRVString& values,
                            QRVRawCollint& kinds) const;
  virtual void GetValue(const QRVString& variable, QRVString& value);

  // The operator's own block of its replay record.
  virtual void ReadInputValues(QRVKBWStream& stream, short version);
  virtual void WriteInputValues(QRVKBWStream& stream);
  virtual QRVSmStreamFactory* GetStreamFactory() const;
  virtual short GetStreamVersion() const { return 2; }
  virtual void AppendVariables(QRVListValQRVString& variables) const;

  // Process-wide switches, read once: defined variables, whatever their values.
  unsigned char IsForceFreezeModeOff() const;
  unsigned char IsWireFreezeMode() const;
  short GetConfigLevel() const;

 protected:
  // The frame of a run: E_FAIL without `work`'s status, errors turned into codes, the result set on a
  // non-negative status (answer 1), the error kept on a negative one (answer 0).
  int RunInFrame(const std::function<HRESULT(QRVBody*& result)>& work, const char* source, int line);

  // The error slot. SetError flushes the error it replaces.
  void SetError(QRVError* error);
  void FlushError();
  unsigned char IsReplayMode() const { return _replay; }

  void SetInvalidCells(const QRVListPtrQRVCell& cells);
  void AppendInvalidCell(QRVCell* cell);
  void AppendInvalidCells(const QRVListPtrQRVCell& cells);
  void RemoveInvalidCells() { _invalidCells.RemoveAll(); }

  // Garbage bodies: removed from the factory when the operator dies, named for debugging. The colour is
  // given when all three components are.
  HRESULT AddGarbageBody(QRVBody* body, const QRVUnicodeString& name = {}, int* red = nullptr,
                         int* green = nullptr, int* blue = nullptr);
  // Names them prefix.1, prefix.2 ... by position; null bodies are skipped, their numbers not reused.
  HRESULT AddGarbageBodies(const QRVListPtrQRVBody& bodies, const QRVUnicodeString& prefix,
                           int* red = nullptr, int* green = nullptr, int* blue = nullptr);
  // With as many names as bodies, each non-empty name names its body; otherwise all go in unnamed.
  HRESULT AddGarbageBodies(const QRVListPtrQRVBody& bodies, const QRVListValQRVUnicodeString& names,
                           int* red = nullptr, int* green = nullptr, int* blue = nullptr);
  HRESULT SetBodyName(QRVBody* body, const QRVUnicodeString& name) const;
  const QRVListPtrQRVBody& GetGarbageBodies() const { return _garbage; }

  // Value inspection, which does nothing in this library.
  void AppendBodyValues(const QRVString&, QRVBody*, QRVListValQRVString&) const {}
  void AppendCellValues(const QRVString&, QRVCell*, QRVListValQRVString&) const {}
  void AppendDoubleAllValues(const QRVString&, double, QRVListValQRVString&, QRVRawCollint&) const {}
  void AppendIntegerAllValues(const QRVString&, int, QRVListValQRVString&, QRVRawCollint&) const {}
  void GetBodyValue(QRVBody*, QRVString&) const {}
  void GetCellValue(QRVCell*, QRVString&) const {}
  void GetDoubleValue(double, QRVString&) const {}
  void GetIntegerValue(int, QRVString&) const {}
  void DebugTraceIsCellModifiable(QRVCell*) const {}
  int GetTopologyDomain(int, QRVRawCollint&, QRVRawCollint&) const { return 0; }
  int GetLimitDomain(LimitType) const { return -1; }

  // ---- Stream services of the replay record. Readers empty their output first; the records read are
  // new and the caller's to delete. A count or a type that the data cannot bear fails the load.
  void Stream(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) const;
  void UnStream(QRVKBWStream& stream, QRVListPtrQRVCell& cells) const;
  void StreamEdges(QRVKBWStream& stream, const QRVListPtrQRVEdge& edges) const;
  void UnStreamEdges(QRVKBWStream& stream, QRVListPtrQRVEdge& edges) const;
  void StreamFaces(QRVKBWStream& stream, const QRVListPtrQRVFace& faces) const;
  void UnStreamFaces(QRVKBWStream& stream, QRVListPtrQRVFace& faces) const;
  void StreamSurfaces(QRVKBWStream& stream, const QRVListPtrQRVSurface& surfaces) const;
  void UnStreamSurfaces(QRVKBWStream& stream, QRVListPtrQRVSurface& surfaces) const;
  void Stream(QRVKBWStream& stream, const QRVListPtrQRVSmCuttingEdge& edges) const;
  void UnStream(QRVKBWStream& stream, QRVListPtrQRVSmCuttingEdge& edges) const;
  void StreamLyingOnEdges(QRVKBWStream& stream, const QRVListPtrQRVSmLyingOnEdge& edges) const;
  void UnStreamLyingOnEdges(QRVKBWStream& stream, QRVListPtrQRVSmLyingOnEdge& edges) const;
  void StreamTransfoEdges(QRVKBWStream& stream, const QRVListPtrQRVSmRootTransfoEdge& edges) const;
  void UnStreamTransfoEdges(QRVKBWStream& stream, QRVListPtrQRVSmRootTransfoEdge& edges) const;
  void StreamPreviewMode(QRVKBWStream& stream) const;
  void UnStreamPreviewMode(QRVKBWStream& stream);
  // The object of the record's next tag, as the type of the field it fills: null for no object; a tag of
  // an object of another type fails the load, since the record was not written for these objects.
  template <class T>
  T* UnStreamObject(QRVKBWStream& stream) const {
    QRVGeometry* found = UnStreamGeometry(stream);
    auto* typed = dynamic_cast<T*>(found);
    if (found && !typed) RefuseRecord();
    return typed;
  }
  [[noreturn]] static void RefuseRecord();

  // ---- Journal services.
  HRESULT FindNewCell(QRVKBWJournalList* journal, const unsigned int& cellType, QRVCell* cell,
                      QRVListPtrQRVCell& images) const;
  HRESULT FindNewCell(QRVKBWJournalList* journal, const unsigned int& cellType, QRVCell* cell,
                      QRVCell*& image) const;
  // One entry per input cell, null where it has no image of the type.
  HRESULT FindNewCells(QRVKBWJournalList* journal, const unsigned int& cellType,
                       const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& images) const;
  HRESULT FindFirstCell(QRVKBWJournalList* journal, const unsigned int& cellType, QRVCell* cell,
                        QRVListPtrQRVCell& origins) const;
  HRESULT FindFirstCell(QRVKBWJournalList* journal, const unsigned int& cellType, QRVCell* cell,
                        QRVCell*& origin) const;
  HRESULT GetCreatedEdges(QRVKBWJournalList* journal, QRVListPtrQRVCell& created,
                          QRVListPtrQRVCell& deleted) const;
  HRESULT Report(QRVKBWJournalList* journal, const QRVKBWJournal::Type& type,
                 const QRVListPtrQRVCell& oldCells, const QRVListPtrQRVCell& newCells,
                 const QRVKBWJournalInfo* info = nullptr) const;
  HRESULT SetGeometriesList(const QRVListPtrQRVCell& cells, QRVListPtrQRVGeometry& geometries) const;
  // The caller owns the copy.
  QRVKBWJournalList* DuplicateJournal(const QRVKBWJournalList* journal) const;
  // The type and info of the order of the compacted journal that leads from the old cell (null: from
  // nothing) to the new one, followed through chains; the info is the caller's.
  HRESULT GetReportValues(const QRVKBWJournalList* compacted, QRVCell* oldCell, QRVCell* newCell,
                          QRVKBWJournal::Type& type, QRVKBWJournalInfo*& info) const;
  // The orders from the reportable cells of the input body to those of the output body, as the journal
  // to read leads from the ones to the others, written into the journal to write.
  HRESULT AddOrderInJournal(const QRVKBWJournalList* toRead, QRVKBWJournalList* toWrite, QRVBody* input,
                            QRVBody* output) const;
  // The pairs (old, new), typed after the journal to read.
  HRESULT AddOrderInJournal(QRVKBWJournalList* toWrite, const QRVListPtrQRVCell& oldCells,
                            const QRVListPtrQRVCell& newCells, const QRVKBWJournalList* toRead) const;

  // ---- Maps as inputs.
  QRVIMapFactory_var CreateMapFactory() const;
  void AddInputTransformations(QRVBody* body);
  void AddTransfoEdgesInputObjects(const QRVListPtrQRVSmRootTransfoEdge& edges);
  void ReleaseTransformations(QRVListPtrQRVIMapTransformation& maps) const;
  void ReportTransformationOnFace(QRVIMapFactory* mapFactory, QRVFace* face, QRVFace* image) const;

  // ---- Protected wrappers of the host's operators. Each answers E_FAIL and a null output without its
  // factory or a required input, turns a thrown error into a code naming it, and deletes its operator.
  HRESULT AssembleBodies(const QRVListPtrQRVBody& bodies, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateNewAssembleBodies(const QRVListPtrQRVBody& bodies, QRVTopData& topData,
                                  QRVBody** result) const;
  HRESULT CreateNewAssembleBodiesOnCells(const QRVListPtrQRVBody& bodies,
                                         const QRVListPtrQRVCell& cellsToMerge, QRVTopData& topData,
                                         QRVBody** result) const;
  HRESULT Cleaner(QRVBody* body, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateBoundary(QRVBody* body, QRVDomain* domain, QRVCell* cell, QRVTopData& topData,
                         QRVBody** result) const;
  HRESULT CreateDisconnect(QRVBody* body, QRVBody* wire, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateDisconnectShell(QRVBody* body, QRVBody* wire, unsigned char withSides,
                                QRVListPtrQRVCell& firstSide, QRVListPtrQRVCell& secondSide,
                                QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateExtrapolBody(QRVBody* body, const QRVListPtrQRVCell& boundary, double length,
                             ExtrapolMode mode, unsigned char propagation, QRVTopData& topData,
                             QRVBody** result) const;
  HRESULT CreateExtrapolBody(QRVBody* body, QRVBody* edges, double length, ExtrapolMode mode,
                             unsigned char propagation, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateExtrapolSurface(QRVSurface* surface, const QRVSurParam& param, int side,
                                const QRVMathVector2D& direction, short option, QRVSurface** result) const;
  HRESULT CreateFace(QRVSurface* surface, QRVKBWJournalList* journal, QRVBodyFreezeMode freezeMode,
                     QRVBody** result) const;
  HRESULT CreateFill(const QRVListPtrQRVBody& boundaries, const QRVListPtrQRVBody& supports,
                     QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateInifinitePlaneBody(const QRVMathPlane& plane, QRVBody** result) const;
  HRESULT CreateInifinitePlaneBody(const QRVMathPoint& point, const QRVMathVector& normal,
                                   QRVBody** result) const;
  HRESULT CreateIntersection(QRVBody* first, QRVBody* second, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateLine(QRVBody* start, QRVBody* end, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateLine(QRVBody* start, const QRVMathVector& direction, double length, QRVTopData& topData,
                     QRVBody** result) const;
  HRESULT CreateMoveBody(QRVBody* body, const QRVMathTransformation& transformation, QRVTopData& topData,
                         QRVBody** result) const;
  HRESULT CreateParallelBody(QRVBody* wire, QRVBody* support, double offset, short side, QRVTopData& topData,
                             QRVBody** result) const;
  HRESULT CreateProjection(QRVBody* body, QRVBody* support, double maxDistance, QRVTopData& topData,
                           QRVBody** result) const;
  HRESULT CreateShell(QRVBody* wire, QRVSurface* surface, QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                      QRVBody** result) const;
  HRESULT CreateSimplify(QRVBody* body, const QRVListPtrQRVCell& referenceCells,
                         const QRVListPtrQRVCell& cellsToSimplify, QRVTopData& topData,
                         QRVBody** result) const;
  HRESULT CreateSkin(QRVSurface* surface, QRVBodyFreezeMode freezeMode, const QRVSurLimits& limits,
                     QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateSmartProjection(QRVBody* body, QRVBody* support, QRVTopData& topData, QRVBody** result) const;
  HRESULT CreateThickBody(QRVBody* body, double offset, unsigned char sharpBorder, QRVTopData& topData,
                          QRVBody** result) const;
  HRESULT CreateTopPosSur(QRVBody* body, QRVBody* support, QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                          QRVBody** result) const;
  HRESULT CreateWire(int count, QRVCurve** curves, unsigned char option, QRVTopData& topData,
                     QRVBody** result) const;
  HRESULT CreateWireExtrapolBody(QRVBody* wire, QRVVertex* vertex, double length, int mode,
                                 QRVTopData& topData, QRVBody** result) const;
  HRESULT DuplicateBody(QRVBody* body, const QRVListPtrQRVCell& cellsToFollow, short mode,
                        unsigned char lyingOn, QRVTopData& topData, QRVBody** result,
                        QRVListPtrQRVCell& duplicates) const;
  HRESULT LayDownWire(QRVBody* wire, QRVBody* support, QRVTopData& topData, QRVBody** result,
                      unsigned char& analysis) const;
  HRESULT SplitSurf(QRVBody* shell, QRVBody* cutting, const QRVListPtrQRVCell& selected,
                    unsigned char extrapolate, QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                    QRVBody** result) const;
  HRESULT SplitMultiSurf(QRVBody* shell, QRVBody* cutting, const QRVListPtrQRVCell& selected,
                         unsigned char extrapolate, QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                         QRVBody** result) const;
  HRESULT SplitWire(QRVBody* wire, QRVBody* cutting, QRVHybSelectionMode mode, QRVTopData& topData,
                    QRVBody** result) const;

  // ---- Cell queries; the resolution is the tolerance of every comparison.
  HRESULT GetMathPoint(QRVEdge* edge, QRVVertex* vertex, QRVMathPoint& point) const;
  HRESULT GetTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathVector& tangent) const;
  // Into the edge from the vertex, and out of it.
  HRESULT GetInternalTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathVector& tangent) const;
  HRESULT GetExternalTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathVector& tangent) const;
  // The tangent at the point turned to agree with the reference, and the vertices in that order.
  HRESULT GetTangentEdge(QRVEdge* edge, const QRVMathPoint& point, const QRVMathVector& reference,
                         QRVMathVector& tangent, QRVVertex*& first, QRVVertex*& second) const;
  HRESULT GetFacePlane(QRVCell* face, QRVMathPlane& plane, QRVSurLimits& limits) const;
  HRESULT GetMiddleEdgeParam(QRVEdge* edge, QRVFace* face, QRVCrvParam& param, QRVMathPoint* point = nullptr,
                             QRVPCurve** pcurve = nullptr) const;
  HRESULT GetMiddleEdgeNormal(QRVEdge* edge, QRVFace* face, short side, QRVMathVector& normal,
                              QRVMathPoint* point = nullptr) const;
  unsigned char IsParallel(const QRVMathVector& u, const QRVMathVector& v) const;

  HRESULT GetCommonEdges(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& edges) const;
  HRESULT GetCommonEdges(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                         QRVListPtrQRVCell& edges) const;
  HRESULT GetEdgeDomain(QRVDomain* domain, QRVEdge* edge, QRVDomain*& loop) const;
  HRESULT GetSameCurveEdge(QRVEdge* edge, QRVFace* face, QRVEdge*& neighbour) const;
  HRESULT GetAttachWire(QRVVertex* vertex, const QRVListPtrQRVDomain& wires, QRVDomain*& wire) const;
  HRESULT GetBoundaryDomains(QRVBody* body, QRVListPtrQRVDomain& inner, QRVDomain*& outer) const;
  HRESULT GetFaceDomainCuttingEndVertex(QRVDomain* loop, const QRVListPtrQRVCell& edges, QRVEdge* edge,
                                        QRVVertex* vertex, QRVEdge*& lastEdge, QRVVertex*& endVertex) const;
  HRESULT GetCuttingEndVertex(QRVDomain* domain, const QRVListPtrQRVCell& edges, QRVEdge* edge,
                              QRVVertex* vertex, QRVVertex*& endVertex) const;

  HRESULT GetMicroEdges(QRVBody* body, QRVListPtrQRVCell& edges, QRVRawColldouble& lengths) const;
  HRESULT GetOpenEdges(QRVBody* body, QRVListPtrQRVCell& edges, QRVListPtrQRVCell& faces) const;
  HRESULT GetWiresAndVerticesOnFaces(QRVBody* body, QRVListPtrQRVCell& vertices,
                                     QRVListPtrQRVDomain& wires) const;
  // Bottom and top faces paired across the thickness, and those whose link is not a face of the other
  // type, with their linked faces.
  void GetTopBottomFacesBody(QRVBody* body, QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                             QRVListPtrQRVFace& linkedOfInvalidTops, QRVListPtrQRVFace& invalidTops,
                             QRVListPtrQRVFace& invalidBottoms,
                             QRVListPtrQRVFace& linkedOfInvalidBottoms) const;
  double GetTopologyLength(QRVGeometry* object) const;

  unsigned char IsVerticesCloser(QRVVertex* first, QRVVertex* second) const;
  unsigned char IsConfused(QRVCell* first, QRVCell* second) const;
  unsigned char IsConfusedCurve(QRVCurve* first, const QRVCrvParam& start1, const QRVCrvParam& end1,
                                QRVCurve* second, const QRVCrvParam& start2, const QRVCrvParam& end2) const;
  unsigned char IsSameModifiableMode(QRVVertex* vertex, QRVCell* cell) const;
  unsigned char IsExtremitiesEdgesAndVerticesSameModifiableMode(QRVBody* body) const;
  unsigned char IsSameOrientationShellBody(QRVBody* first, QRVBody* second) const;
  unsigned char IsTypeSurface(QRVSurface* surface, unsigned int typeCode) const;

  // ---- Cell edits.
  HRESULT CreateVertex(QRVBody* body, const QRVCrvParam& param, QRVCurve* curve, QRVEdgeCurve* composite,
                       QRVPointOnEdgeCurve*& point, QRVVertex*& vertex) const;
  HRESULT CreateEdge(const QRVCrvParam& start, const QRVCrvParam& end, QRVCurve* curve, QRVCell*& edge) const;
  HRESULT DuplicateVertex(QRVVertex* vertex, QRVVertex*& duplicate) const;
  HRESULT ChangeVertex(QRVEdge* edge, QRVVertex* oldVertex, QRVVertex* newVertex) const;
  HRESULT RemoveEdgesOnBorder(QRVBody* body, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                              QRVBody*& result) const;
  HRESULT RemoveMicroEdgesOnBorder(QRVBody* body, QRVTopData& topData, QRVBody*& result) const;
  void Remove(QRVGeometry* object, int mode) const;
  using QRVZLPVirtualTopOperator::Remove;
  void DeleteCuttingEdgesList(QRVListPtrQRVSmCuttingEdge& edges) const;
  void DeleteLyingOnEdgesList(QRVListPtrQRVSmLyingOnEdge& edges) const;

  // ---- Dumps of lists, bodies and cells, and checks of cutting edges (0 passed, 2 failed).
  void Dump(QRVKBWOutput& output, const QRVListPtrQRVCell& cells) const;
  void Dump(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& edges) const;
  void DumpCells(QRVKBWOutput& output, const QRVListPtrQRVCell& cells, const QRVRawCollint& sides) const;
  void DumpEdges(QRVKBWOutput& output, const QRVListPtrQRVEdge& edges) const;
  void DumpEdges(QRVKBWOutput& output, const QRVListPtrQRVEdge& edges, const QRVRawCollint& sides) const;
  void DumpFaces(QRVKBWOutput& output, const QRVListPtrQRVFace& faces) const;
  void DumpLyingOnEdges(QRVKBWOutput& output, const QRVListPtrQRVSmLyingOnEdge& edges) const;
  void DumpTransfoEdges(QRVKBWOutput& output, const QRVListPtrQRVSmRootTransfoEdge& edges) const;
  void DumpBody(QRVKBWOutput& output, QRVBody* body) const;
  void DumpDomain(QRVKBWOutput& output, QRVDomain* domain) const;
  void DumpIsCellModifiable(QRVKBWOutput& output, QRVCell* cell) const;
  void DumpMicroEdges(QRVKBWOutput& output, QRVBody* body) const;
  void DumpOpenEdges(QRVKBWOutput& output, QRVBody* body) const;
  void DumpTopBottomFacesBody(QRVKBWOutput& output, QRVBody* body) const;
  void ColorCells(const QRVListPtrQRVCell& cells, int red, int green, int blue) const;
  void ColorFaces(const QRVListPtrQRVFace& faces, int red, int green, int blue) const;
  int Check(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& first,
            const QRVListPtrQRVSmCuttingEdge& second) const;
  int Check(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& edges) const;

 private:
  void SetReplayMode(const unsigned char& replay) { _replay = replay != 0; }
  // A replayed operator keeps the configuration and journal of its record, which its top data names.
  void AdoptRecord(QRVTopOperatorRecord& record);
  HRESULT GetTangent(QRVEdge* edge, QRVVertex* vertex, int& sense, QRVMathVector& tangent) const;
  HRESULT AddOrderInTassJournal(QRVKBWJournalList* toWrite, const QRVListPtrQRVCell& oldCells,
                                const QRVListPtrQRVCell& newCells, const QRVKBWJournalList* compacted) const;
  void RemoveGarbageBodies();
  // The freeze mode a wrapped operator gets: off in preview, else the given one.
  QRVBodyFreezeMode PreviewFreeze(QRVBodyFreezeMode otherwise) const {
    return _preview ? QRVBodyFreezeOff : otherwise;
  }

  QRVError_var _error;
  unsigned char _replay = 0;
  unsigned char _preview = 0;
  QRVListPtrQRVCell _invalidCells;
  QRVListPtrQRVBody _garbage;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

// The host's block, then the operator's block inside a header of its own.
template <class Operator>
Operator* QRVSmInternalTopoOperator::Load(QRVKBWStream& stream, short version, const char* operatorId,
                                          const std::function<Operator*(QRVGeoFactory*, QRVTopData&)>& make) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short headerVersion = 0;
  stream.OpenReadStreamHeader(position, headerVersion, 1);
  Operator* rebuilt = nullptr;
  try {
    rebuilt = record.factory ? make(record.factory, record.topData) : nullptr;
    if (rebuilt) {
      rebuilt->AdoptRecord(record);
      rebuilt->SetOperatorId(operatorId);
      rebuilt->ReadInput(stream, version);
    }
  } catch (...) {
    delete rebuilt;
    stream.CloseReadStreamHeader(position, headerVersion);
    throw;
  }
  stream.CloseReadStreamHeader(position, headerVersion);
  return rebuilt;
}
