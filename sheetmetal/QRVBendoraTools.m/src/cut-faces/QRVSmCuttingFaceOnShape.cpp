// The cut face on a shape as an operator: its inputs, its record for replay, its dumps, and the update of
// the inter-shape vertices that the pipeline treats after it.
#include "QRVSmCuttingFaceOnShape.h"

#include <cstdint>

namespace {
// Both constructors and the replay loader use this one string, so that the operator is recorded
// and loaded under the same id.
constexpr char operatorId[] = "QRVSmCuttingFaceOnShape";

// Lists count from 1. The size is tested first, so the two positions are read only when they
// exist, and a null image makes the pair unusable.
bool HasTwo(const QRVListPtrQRVCell& images) { return images.Size() == 2 && images[1] && images[2]; }
}  // namespace

QRVSmCuttingFaceOnShape::QRVSmCuttingFaceOnShape(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFace(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceOnShape::QRVSmCuttingFaceOnShape(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                                 QRVBody* surface,
                                                 const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                 const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                 QRVSmVertexInterShape* vertex, double thickness)
    : QRVSmCuttingFace(factory, topData, body3D, surface, lyingOnEdges, vertices),
      _vertex(vertex),
      _thickness(thickness) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceOnShape::~QRVSmCuttingFaceOnShape() {
  RemoveShapeBodies();
  // In replay the vertex was allocated by ReadInputValues, so it is deleted here; otherwise it is
  // still the caller's.
  if (IsReplayMode()) delete _vertex;
}

// The new shells handed to the base belong to the shape bodies, which so live until the next run.
void QRVSmCuttingFaceOnShape::RemoveShapeBodies() {
  // Loops over the addresses of the two members so that each can be set to null after its removal,
  // which makes a second call do nothing.
  for (QRVBody** body : {&_shapeBody, &_interShapeBody})
    if (*body) {
      if (GetFactory()) GetFactory()->Remove(*body, 1);
      *body = nullptr;
    }
}

QRVDomain* QRVSmCuttingFaceOnShape::GetBodyShell(QRVBody* body) {
  if (!body) return nullptr;
  for (QRVDomain* domain : body->GetDomains())
    if (domain && domain->GetDimension() == 2) return domain;
  return nullptr;
}

QRVDomain* QRVSmCuttingFaceOnShape::GetVerticesDomain(const QRVListPtrQRVDomain& domains, QRVVertex* a,
                                                      QRVVertex* b) {
  for (QRVDomain* domain : domains) {
    if (!domain) continue;
    const QRVListPtrQRVCell vertices = domain->GetAllCells(0);
    // One of the two vertices is enough, and a null one is left out of the test, so two null
    // vertices find no domain.
    if ((a && vertices.Contains(a)) || (b && vertices.Contains(b))) return domain;
  }
  return nullptr;
}

// The pipeline moves the cells of the vertices still to treat: an edge pair moves only when it has exactly
// two images, and so does a face pair.
HRESULT QRVSmCuttingFaceOnShape::UpdateVerticesInterShape(
    const QRVListPtrQRVSmVertexLyingOnInside& vertices) const {
  QRVKBWJournalList* journal = GetJournal();
  HRESULT status = E_FAIL;
  for (QRVSmVertexLyingOnInside* record : vertices) {
    auto* vertex = record && record->IsATypeOf(QRVSmVertexLyingOnInside::InterShape)
                       ? static_cast<QRVSmVertexInterShape*>(record)
                       : nullptr;
    if (!vertex) continue;
    QRVListPtrQRVCell images;
    // The order of the pair matters: the first image is taken as the vertex's own edge and the
    // second as the edge of the other shape.
    FindNewEdges(journal, QRVListPtrQRVCell{vertex->GetEdge(), vertex->GetInterEdge()}, images);
    if (HasTwo(images)) {
      vertex->SetEdge(static_cast<QRVEdge*>(images[1]));
      vertex->SetInterEdge(static_cast<QRVEdge*>(images[2]));
      status = S_OK;
    }
    QRVListPtrQRVCell faces;
    FindNewCells(journal, QRVTypeCode::Face, QRVListPtrQRVCell{vertex->GetFace(), vertex->GetInterFace()},
                 faces);
    // The faces are tested apart from the edges, so they can move when the edges do not, but they
    // do not affect the status. With three vertices of which one has its edges moved, the result
    // is S_OK.
    if (HasTwo(faces)) {
      vertex->SetFace(faces[1]);
      vertex->SetInterFace(faces[2]);
    }
  }
  return status;
}

void QRVSmCuttingFaceOnShape::Dump(QRVKBWOutput& output) {
  QRVSmCuttingFace::Dump(output);
  if (_vertex) _vertex->Dump(output);
}

void QRVSmCuttingFaceOnShape::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "Edge   Side  Support"
         << "\n";
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  GetCuttingEdges(edges, vertices);
  for (QRVSmLyingOnEdge* edge : edges)
    if (edge) edge->Dump(output);
  for (QRVSmVertexLyingOnInside* vertex : vertices)
    if (vertex) vertex->Dump(output);
  // The edges and vertices were obtained for this dump alone, so both lists are deleted here once
  // printed.
  DeleteLyingOnEdgesList(edges);
  for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
}

void QRVSmCuttingFaceOnShape::RequireDefinitionOfInputAndOutputObjects() {
  if (_vertex && _vertex->GetVertex()) AddInputObject(_vertex->GetVertex(), Referred);
  AddInputObject(GetBody3D(), Referred);
  AddInputObject(GetBodySurf(), Consumed);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

QRVExtKBWReplay* QRVSmCuttingFaceOnShape::IsRecordable(short& level, short& version) {
  // Replay reads a vertex unconditionally, so a record written without one would put the thickness
  // out of step.
  return _vertex ? QRVSmCuttingFace::IsRecordable(level, version) : nullptr;
}

void QRVSmCuttingFaceOnShape::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingFace::WriteInputValues(stream);
  if (_vertex) _vertex->Stream(stream);
  stream.WriteDouble(_thickness);
}

void QRVSmCuttingFaceOnShape::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingFace::ReadInputValues(stream, version);
  // A vertex already held is deleted before the new one is read, which assumes that this operator
  // owns it, as it does in replay.
  delete _vertex;
  _vertex = nullptr;
  std::int16_t type = 0;
  // The type stands ahead of the vertex's own values and has to be consumed before UnStream. The
  // reads follow the order of WriteInputValues: base, vertex, thickness.
  stream.ReadShort(type);
  _vertex = new QRVSmVertexInterShape;
  _vertex->UnStream(stream, GetFactory());
  stream.ReadDouble(_thickness);
}

QRVSmCuttingFaceOnShape* QRVLoadQRVSmCuttingFaceOnShape(QRVKBWStream& stream, void*, short version) {
  // The operator is first made without vertex or thickness, which then come from the stream.
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceOnShape>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceOnShape(factory, topData);
      });
}
