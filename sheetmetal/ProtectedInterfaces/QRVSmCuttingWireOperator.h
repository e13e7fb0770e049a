// The cutting-wire operator cuts the skin of a sheet along the wires that start at given vertices lying
// inside the support: relief and closing wires at the extremities of bends, flanges and flat bends. Each
// vertex gets one cutting wire or cut face, chosen by its kind, its compute mode and its relimit mode; the
// result is the cut skin, its cutting edges with the side on which material stays, and warnings naming
// the vertices that had to be treated otherwise than asked.
//
// QRVSmCuttingWireOperator is what callers create; each Resolve runs one QRVSmInternalCuttingWireOperator,
// the replayable operator that holds the pipeline.
#pragma once

#include "QRVSmCuttingWireBoundSupport.h"
#include "QRVSmErrorData.h"
#include "QRVSmTopoOperator.h"

class QRV_EXPORT QRVSmCuttingWireOperator : public QRVSmTopoOperator {
 public:
  QRVSmCuttingWireOperator();
  // The lists are referenced, not owned.
  QRVSmCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& body3D,
                           const QRVBody_var& surface, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, double thickness);
  virtual ~QRVSmCuttingWireOperator();

  void SetTopology(const QRVBody_var& body3D, const QRVBody_var& surface,
                   const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  void SetThickness(double thickness) { _thickness = thickness; }
  void SetImpactedFaces(const QRVListPtrQRVCell& faces) { _impactedFaces = faces; }
  void GetImpactedFaces(QRVListPtrQRVCell& faces) const { faces = _impactedFaces; }
  // The cut body (null when nothing was cut) and copies of its cutting edges, the caller's to delete.
  HRESULT Resolve(QRVBody_var& body, QRVListPtrQRVSmCuttingEdge& cuttingEdges);
  // Copies of the warnings of the last Resolve, the caller's to delete.
  HRESULT GetWarning(QRVListPtrQRVSmErrorData& warnings) const;

 protected:
  void RemoveWarning();

 private:
  void RemoveResultSlot();

  QRVBody_var _body3D;
  QRVBody_var _result;
  QRVBody_var _surface;
  double _thickness = 0;
  QRVListPtrQRVSmVertexLyingOnInside _vertices;
  QRVListPtrQRVSmLyingOnEdge _lyingOnEdges;
  QRVListPtrQRVCell _impactedFaces;
  QRVListPtrQRVSmErrorData _warnings;
};

class QRV_EXPORT QRVSmInternalCuttingWireOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmInternalCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmInternalCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                   QRVBody* surface, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, double thickness);
  ~QRVSmInternalCuttingWireOperator() override;

  void SetImpactedFaces(const QRVListPtrQRVCell& faces) { _impactedFaces = faces; }
  // Copies, the caller's to delete; the output lists are emptied first.
  HRESULT GetCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const;
  HRESULT GetWarnings(QRVListPtrQRVSmErrorData& warnings) const;

  void WriteTopOutput(QRVKBWStream& stream) override;
  void ReadTopOutput(QRVKBWStream& stream) override;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  int RunOperator() override;

 private:
  // The state of one run: the working body and the working copies of the inputs, which it owns.
  struct Work;

  HRESULT Prepare(Work& work);
  HRESULT InterShapeCutFaces(Work& work);
  void ReduceInterShapeVertices(Work& work, QRVListPtrQRVSmVertexLyingOnInside& interShape);
  HRESULT RelimitCutFaces(Work& work);
  HRESULT SingleWires(Work& work);
  HRESULT CutAtBorder(Work& work, const QRVSmVertexLyingOnInside& vertex);
  HRESULT BoundSupport(Work& work, QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVTopData& topData,
                       QRVBody*& body);
  HRESULT FinalCuttingEdges(Work& work, QRVBody* cut);
  // Takes the wire's result as the working body, by the rules every per-vertex step shares.
  void TakeResult(Work& work, QRVSmCuttingCellOperator& op, std::unique_ptr<QRVKBWJournalList> journal,
                  QRVListPtrQRVSmVertexLyingOnInside* returned);
  QRVSmVertexLyingOnInsideSupport* FindPartner(const Work& work, int position, QRVCell*& common) const;
  HRESULT GetSupportCells(QRVSmVertexLyingOnInside& vertex, QRVCell*& supportEdge, QRVCell*& supportFace,
                          QRVCell*& boundingFace) const;
  // True when the vertex is left for the bound-support wire.
  bool RunSingleWire(Work& work, QRVSmVertexLyingOnInside& vertex, QRVSmVertexLyingOnInside* partner,
                     QRVCell* partnerEdge);
  void AddWarning(const char* key, QRVCell* cell);
  HRESULT CreateSupportSkin();
  void DeleteResults();

  QRVBody* _body3D = nullptr;
  QRVBody* _supportSkin = nullptr;
  QRVBody* _surface = nullptr;
  int _shellCount = 0;
  double _thickness = 0;
  QRVListPtrQRVSmVertexLyingOnInside _vertices;
  QRVListPtrQRVSmLyingOnEdge _lyingOnEdges;
  QRVListPtrQRVCell _impactedFaces;
  QRVListPtrQRVSmCuttingEdge _cuttingEdges;
  QRVListPtrQRVSmCuttingEdge _expectedCuttingEdges;
  QRVListPtrQRVSmErrorData _warnings;
};

extern "C" QRV_EXPORT QRVSmInternalCuttingWireOperator* QRVCreateQRVSmCuttingWireOperator(
    QRVGeoFactory* factory, QRVTopData& topData);
extern "C" QRV_EXPORT QRVSmInternalCuttingWireOperator* QRVLoadQRVSmCuttingWireOperator(QRVKBWStream& stream,
                                                                                        void* unused,
                                                                                        short version);
