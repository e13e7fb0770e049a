// The cut-face operator base: its construction, its run, its replay record and its dumps.
#include "QRVSmCuttingFace.h"

QRVSmCuttingFace::QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingCellOperator(factory, topData) {}

QRVSmCuttingFace::QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                   QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                   const QRVListPtrQRVSmVertexLyingOnInside& vertices)
    : QRVSmCuttingCellOperator(factory, topData, body3D, surface, lyingOnEdges), _vertices(vertices) {}

QRVSmCuttingFace::~QRVSmCuttingFace() = default;

void QRVSmCuttingFace::Dump(QRVKBWOutput& output) { QRVSmCuttingCellOperator::Dump(output); }

void QRVSmCuttingFace::DumpOutput(QRVKBWOutput& output) { QRVSmCuttingCellOperator::DumpOutput(output); }

void QRVSmCuttingFace::RequireDefinitionOfInputAndOutputObjects() {
  QRVSmCuttingCellOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmCuttingFace::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingCellOperator::WriteInputValues(stream);
}

void QRVSmCuttingFace::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingCellOperator::ReadInputValues(stream, version);
}

int QRVSmCuttingFace::RunOperator() {
  return RunInFrame([](QRVBody*&) { return QRV_NOT_YET("the cut-face run"); }, __FILE__, __LINE__);
}

HRESULT QRVSmCuttingFace::AllowedVertexOnLyingEdges(QRVBody*, QRVEdge*, QRVKBWJournalList*,
                                                    const QRVListPtrQRVCell&) {
  return 0;
}
