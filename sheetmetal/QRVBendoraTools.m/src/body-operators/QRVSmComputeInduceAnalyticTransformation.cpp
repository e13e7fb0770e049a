/*
 * Works out the single motion that a map induces on a set of cells, by comparing a frame on the
 * originals with the matching frame on their images. Run sends the vertices through the map one at
 * a time until three of them span a plane; with only two vertices, a face normal on each side
 * supplies the missing direction. The context, the map, the cells and the target must be there
 * before Run, and the two-vertex case needs the container too. The two frames and the motion are
 * stored together at the end of a successful Run, and the getters hand out copies of them. Bodies
 * made on the way are held until Run ends, because vertices found in them are still used.
 */
#include "QRVSmComputeInduceAnalyticTransformation.h"

#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {
// Below this the directions of a frame are parallel.
constexpr double ParallelFrame = 1e-5;
// From this level the normals are read on the result bodies of the features when they are given.
constexpr short ResultNormalsLevel = 324;
// The values the map's computation is run with.
constexpr int WholeRun = 10;

// The vertices of the cells in order, each once.
std::vector<QRVVertex*> VerticesOf(const QRVListPtrQRVCell& cells) {
  std::vector<QRVVertex*> vertices;
  // Null cells and cells that are not vertices drop out here, so the callers below can pass on
  // whatever they get.
  auto add = [&](QRVCell* cell) {
    auto* vertex = dynamic_cast<QRVVertex*>(cell);
    if (!vertex) return;
    // A plain search keeps the order of first appearance, on which Run relies: the first vertex is
    // the origin and the second gives the first direction. Edges A-B and B-C give A, B, C.
    for (QRVVertex* known : vertices)
      if (known == vertex) return;
    vertices.push_back(vertex);
  };
  for (QRVCell* cell : cells) {
    if (dynamic_cast<QRVVertex*>(cell)) {
      add(cell);
    } else if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      add(edge->GetVertex(QRVEdge::Start));
      add(edge->GetVertex(QRVEdge::End));
    } else if (cell) {
      // Any other cell, such as a face, gives all its cells of dimension 0.
      for (QRVCell* vertex : cell->GetAllCells(0)) add(vertex);
    }
  }
  return vertices;
}

// Wraps a vertex that belongs elsewhere in a body of its own, as the map and the laying both take
// a body. TakeBack has to be called before that body goes.
QRVSmOwnedBody HoldingVertex(QRVGeoFactory& factory, QRVVertex* vertex) {
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  QRVDomain* domain = body->CreateDomain(0);
  body->AddDomain(*domain);
  domain->AddCell(*vertex);
  return body;
}

// Undoes HoldingVertex: the vertex leaves the temporary body, which can then be removed without
// it.
void TakeBack(QRVBody& body, QRVVertex* vertex) {
  for (QRVDomain* domain : body.GetDomains()) domain->RemoveCell(*vertex);
}

// Lists count from 1, so the first vertex is at position 1. A missing body and a body without
// vertices both give null.
QRVVertex* FirstVertexOf(QRVBody* body) {
  if (!body) return nullptr;
  const QRVListPtrQRVCell vertices = body->GetAllCells(0);
  return vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1]);
}
}  // namespace

QRVSmComputeInduceAnalyticTransformation* QRVSmCreateComputeInduceAnalyticTransformation(
    QRVTopData* topData, const QRVListPtrQRVCell& cells, QRVIMapTransformation* map) {
  return new QRVSmComputeInduceAnalyticTransformation(topData, cells, map);
}

// Without a configuration the level is -1, which lies below ResultNormalsLevel, so normals are
// then read on the container and the target.
QRVSmComputeInduceAnalyticTransformation::QRVSmComputeInduceAnalyticTransformation(
    QRVTopData* topData, const QRVListPtrQRVCell& cells, QRVIMapTransformation* map)
    : _cells(cells),
      _map(map),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _applyMode(0),
      _topData(topData),
      _level(_configuration ? QRVZLPSoftwareConfiguration(_configuration).GetLevel() : short(-1)) {}

QRVSmComputeInduceAnalyticTransformation::~QRVSmComputeInduceAnalyticTransformation() = default;

void QRVSmComputeInduceAnalyticTransformation::SetContext(QRVISpecObject_var& context) { _context = context; }

// A second call replaces the body but adds its faces to those given before.
void QRVSmComputeInduceAnalyticTransformation::SetBodyResultINMasterFeature(QRVBody_var& body,
                                                                            QRVListPtrQRVFace& faces) {
  _masterResult = body;
  _masterFaces.Append(faces);
}

void QRVSmComputeInduceAnalyticTransformation::SetBodyResultINSlaveFeature(QRVBody_var& body,
                                                                           QRVListPtrQRVFace& faces) {
  _slaveResult = body;
  _slaveFaces.Append(faces);
}

void QRVSmComputeInduceAnalyticTransformation::SetContainerOfSuportingCell(QRVBody_var body) {
  _container = body;
}

void QRVSmComputeInduceAnalyticTransformation::SetTargetOfPoseSur(QRVBody_var body) { _target = body; }

void QRVSmComputeInduceAnalyticTransformation::SetApplyMode(int mode) { _applyMode = mode; }

// The caller gets a new copy to delete, or null when memory runs out.
QRVMathTransformation* QRVSmComputeInduceAnalyticTransformation::GetInduceMathTransfo() {
  return new (std::nothrow) QRVMathTransformation(_induced);
}

QRVMathAxis QRVSmComputeInduceAnalyticTransformation::GetOriginMathAxis() { return _originAxis; }

QRVMathAxis QRVSmComputeInduceAnalyticTransformation::GetImageOriginMathAxis() { return _imageAxis; }

// Tells whether a context is set, which Run asks before anything else.
int QRVSmComputeInduceAnalyticTransformation::CreateSaveNKBW() { return _context ? 0 : E_FAIL; }

int QRVSmComputeInduceAnalyticTransformation::Run() {
  if (CreateSaveNKBW() != 0) return E_FAIL;
  if (!_topData || !_map || _cells.IsEmpty() || !_target) return E_FAIL;
  const std::vector<QRVVertex*> vertices = VerticesOf(_cells);
  QRVGeoFactory* factory = _target->GetFactory();
  if (!factory) return E_FAIL;

  // Every body made here goes with the run.
  std::vector<QRVSmOwnedBody> made;
  // Removes the bodies that AddLyingOn has recorded, whichever way Run is left. They have to last
  // until then, because the carriers of their vertices are read after the laying.
  struct LaidBodies {
    QRVGeoFactory& factory;
    std::vector<QRVBody*>& bodies;
    ~LaidBodies() {
      for (QRVBody* body : bodies) factory.Remove(body, static_cast<int>(QRVSmRemoval::WithDependencies));
      bodies.clear();
    }
  } laid{*factory, _laid};

  QRVMathPoint p1, q1;
  QRVMathVector u, u2, v, v2;
  QRVVertex *firstVertex = nullptr, *firstImage = nullptr;
  bool found = false;
  // Stops at the first vertex off the line of the first two. For (0,0,0), (1,0,0), (2,0,0),
  // (0,1,0) the third gives a zero cross product and is passed over, and the fourth gives norm 1
  // and ends the search.
  for (std::size_t i = 0; i < vertices.size() && !found; ++i) {
    QRVSmOwnedBody alone = HoldingVertex(*factory, vertices[i]);
    QRVSmOwnedBody image(*factory, ComputeVertexMapping(alone.Get()));
    QRVVertex* imageVertex = nullptr;
    if (image) {
      const QRVListPtrQRVDomain domains = image->GetDomains();
      // The image of a one-vertex body is looked for as the first cell of its first domain;
      // anything else counts as no image.
      if (!domains.IsEmpty() && domains[1]->GetCellCount() > 0)
        imageVertex = dynamic_cast<QRVVertex*>(domains[1]->GetCell(1));
    }
    // Comes before the test below, so that the vertex is out of the temporary body on the failing
    // road as well.
    TakeBack(*alone, vertices[i]);
    if (!imageVertex) return E_FAIL;
    const QRVMathPoint p = vertices[i]->GetMathPoint(), q = imageVertex->GetMathPoint();
    if (i == 0) {
      p1 = p, q1 = q;
      firstVertex = vertices[i], firstImage = imageVertex;
    } else if (i == 1) {
      u = p - p1, u2 = q - q1;
    } else {
      v = p - p1, v2 = q - q1;
      found = (u ^ v).Norm() > ParallelFrame;
    }
    // The bodies are kept and not dropped with each turn, because firstVertex and firstImage are
    // used again after the loop and the image vertex lives in its image body.
    made.push_back(std::move(alone));
    made.push_back(std::move(image));
  }

  // Normals can stand in only when there are exactly two vertices. A single vertex, or three or
  // more on one line, ends in E_FAIL.
  if (!found) {
    if (vertices.size() != 2 || !firstVertex || !firstImage || !_container) return E_FAIL;
    QRVBody* masterSide = _masterResult ? _masterResult.Get() : _container.Get();
    QRVBody* slaveSide = _slaveResult ? _slaveResult.Get() : _target.Get();
    QRVFace* face = FaceOnSide(firstVertex, _container.Get(), masterSide, _masterFaces);
    // No lying body is given for the image, so it is always laid on the slave side first; the
    // original may already lie on the container.
    QRVFace* imageFace = FaceOnSide(firstImage, nullptr, slaveSide, _slaveFaces);
    // A preset direction standing in for a face not found would give a wrong motion.
    if (!face || !imageFace) return E_FAIL;
    // Both conditions count for each side: at level 324 with a master result the normal is read on
    // that result, while at level 323 or without one it is read on the container.
    const bool onResults = _level >= ResultNormalsLevel;
    v = NormalOnSide(face, onResults && _masterResult ? _masterResult.Get() : _container.Get(), p1);
    v2 = NormalOnSide(imageFace, onResults && _slaveResult ? _slaveResult.Get() : _target.Get(), q1);
    // A normal parallel to the line between the two vertices spans no plane with it, and no frame
    // can be built.
    found = (u ^ v).Norm() > ParallelFrame;
    if (!found) return E_FAIL;
  }

  QRVMathTransformation induced;
  QRVMathAxis from, to;
  const HRESULT built = QRVProtect(
      [&] {
        from = QRVMathAxis(p1, u, v, u ^ v);
        to = QRVMathAxis(q1, u2, v2, u2 ^ v2);
        // Read from right to left: from the origin frame to the absolute one, then on to the image
        // frame. With equal directions, p1 = (1,0,0) and q1 = (5,0,0), this is a shift by (4,0,0).
        induced = QRVMathTransformation(QRVMathOIJK, to) * QRVMathTransformation(from, QRVMathOIJK);
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(built)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  // The three fields change together and only here, so a run that fails leaves the values of the
  // last good one.
  _originAxis = from, _imageAxis = to, _induced = induced;
  return 0;
}

// Finds the face whose normal stands for the surroundings of the vertex. The carrier may be the
// face itself; for an edge or a vertex as carrier, ComputeBoundingFace picks a face around it.
QRVFace* QRVSmComputeInduceAnalyticTransformation::FaceOnSide(QRVVertex* vertex, QRVBody* lyingBody,
                                                              QRVBody* support,
                                                              const QRVListPtrQRVFace& covered) {
  QRVListPtrQRVCell carriers = lyingBody ? vertex->GetCarriers(lyingBody) : QRVListPtrQRVCell();
  // A vertex that lies on the given body is bounded by that body's faces; any other is laid on the
  // support first.
  QRVBody* faceBody = carriers.IsEmpty() ? support : lyingBody;
  if (carriers.IsEmpty()) {
    QRVVertex* laidVertex = AddLyingOn(vertex, support, covered);
    if (!laidVertex) return nullptr;
    carriers = laidVertex->GetCarriers(support);
  }
  if (carriers.IsEmpty()) return nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(carriers[1])) return face;
  return ComputeBoundingFace(carriers[1], faceBody);
}

QRVMathVector QRVSmComputeInduceAnalyticTransformation::NormalOnSide(QRVFace* face, QRVBody* body,
                                                                     const QRVMathPoint& point) {
  QRVSmBody tool(body, _configuration);
  QRVMathDirection normal(1, 0, 0);
  short orientation = 2;
  tool.GetNormalFace(point, face, normal);
  tool.GetCellOrientation(face, orientation);
  // The orientation works as a sign: with -1 a normal (0,0,1) becomes (0,0,-1), so the vector
  // follows the side the body uses and not the bare surface.
  return double(orientation) * QRVMathVector(normal);
}

// Runs the map on a body of one vertex and returns the image, which Run takes into its ownership.
// Null stands for every kind of failure.
QRVBody* QRVSmComputeInduceAnalyticTransformation::ComputeVertexMapping(QRVBody* vertexBody) {
  if (!vertexBody || !_context || !_map || !vertexBody->GetFactory()) return nullptr;
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData(_configuration, &journal);
  // Only some maps have this second interface. For the others the target and container are not
  // touched.
  QRVIMapForeign* foreign = dynamic_cast<QRVIMapForeign*>(_map);
  QRVBody *savedTarget = nullptr, *savedContainer = nullptr;
  int targetFlag = 0, containerFlag = 0;
  if (foreign) {
    // The map belongs to the caller, so its own target and container are noted with their flags
    // before they are exchanged for this run.
    savedTarget = foreign->GetTargetOfPoseSur(&targetFlag);
    savedContainer = foreign->GetContainerOfSuportingCell(&containerFlag);
    foreign->SetTargetOfPoseSur(_target.Get(), 0);
    foreign->SetContainerOfSuportingCell(_container.Get(), 0);
  }
  QRVBody* image = nullptr;
  const HRESULT mapped = QRVProtect(
      [&] {
        _map->SetInputBody(vertexBody);
        if (FAILED(_map->Run(&topData, static_cast<QRVMapTransformationMode>(_applyMode), WholeRun, 0)))
          return E_FAIL;
        image = _map->GetImage();
        return S_OK;
      },
      QRV_HERE);
  // The failure is reported by the null image alone, and the library's pending error is cleared so
  // that it does not linger.
  if (FAILED(mapped)) {
    QRVError::QRVCleanLastError();
    image = nullptr;
  }
  // Reached after a failed mapping too, so the map gets its own settings back in either case.
  if (foreign) {
    foreign->SetTargetOfPoseSur(savedTarget, targetFlag);
    foreign->SetContainerOfSuportingCell(savedContainer, containerFlag);
  }
  return image;
}

// Lays the vertex on the support and returns the new vertex, which lives in the laid body and so
// only until Run ends.
QRVVertex* QRVSmComputeInduceAnalyticTransformation::AddLyingOn(QRVVertex* vertex, QRVBody* support,
                                                                const QRVListPtrQRVFace& covered) {
  QRVGeoFactory* factory = _target ? _target->GetFactory() : nullptr;
  if (!vertex || !support || !factory) return nullptr;
  QRVSmOwnedBody alone = HoldingVertex(*factory, vertex);
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData(_configuration, &journal);
  QRVBody* result = nullptr;
  QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybProject> layDown(
            QRVCreateTopPoseSur(factory, &topData, alone.Get(), support));
        // The laying is limited to the given faces only when there are some; an empty list leaves
        // it without that setting.
        if (!covered.IsEmpty()) layDown->SetCoveredFaces(covered);
        layDown->Run();
        result = layDown->GetResult();
        return S_OK;
      },
      QRV_HERE);
  // A failed laying is not an error of its own here: result stays null, and FaceOnSide turns that
  // into a missing face.
  QRVError::QRVCleanLastError();
  TakeBack(*alone, vertex);
  if (result) _laid.push_back(result);
  return FirstVertexOf(result);
}

// A single bounding face is taken whatever its type. Among several, the first bottom or top face
// wins: an edge between a top face and one of another type gives the top face. If there is none,
// the answer is null.
QRVFace* QRVSmComputeInduceAnalyticTransformation::ComputeBoundingFace(QRVCell* cell, QRVBody* body) {
  if (!cell || !body) return nullptr;
  QRVListPtrQRVFace faces;
  QRVSmBody(body, _configuration).GetBoundingFaces(cell, faces);
  if (faces.Size() == 1) return faces[1];
  for (QRVFace* face : faces) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmBottomFace || type == QRVSmTopFace) return face;
  }
  return nullptr;
}
