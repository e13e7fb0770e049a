// The images of a hopper's junction wire in the body it lies on and in the body it is projected onto.
#include "QRVSmHopperTools.h"

#include <memory>

#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmProject.h"

namespace {

// The edges of the body on which the edge lies.
QRVListPtrQRVEdge EdgesUnder(const QRVEdge* edge, const QRVBody* body) {
  // A carrier reported twice counts once, and a single carrier that is not an edge empties the
  // whole result. ComputeWireEdgeImages therefore only has to test for a size of 1: an edge lying
  // across two edges of the body gives 2 and is refused like one that gives 0.
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : edge->GetCarriers(body))
    if (auto* carrier = dynamic_cast<QRVEdge*>(cell); carrier && !edges.Contains(carrier))
      edges.Append(carrier);
    else if (!carrier)
      return {};  // lying on a face or a vertex: not one edge
  return edges;
}

void AppendOnce(QRVListPtrQRVFace& faces, QRVFace* face) {
  if (face && !faces.Contains(face)) faces.Append(face);
}

}  // namespace

QRVSmHopperTools::QRVSmHopperTools(QRVSoftwareConfiguration* configuration, const QRVGeoFactory_var& factory)
    : _factory(factory), _configuration(configuration) {}

QRVSmHopperTools::~QRVSmHopperTools() = default;

// Each wire edge adds one entry to edgesA, edgesB and facesB, so the three run in step on success,
// while the two face lists of body A hold each face once. Three wire edges along one sheet face
// give three entries in edgesA but one in firstFacesA. After a failure the lists keep what was
// appended before it.
HRESULT QRVSmHopperTools::ComputeWireEdgeImages(QRVBody* wires, QRVBody* bodyA, QRVBody* bodyB,
                                                unsigned char layDown, QRVListPtrQRVEdge& edgesA,
                                                QRVListPtrQRVFace& firstFacesA,
                                                QRVListPtrQRVFace& secondFacesA, QRVListPtrQRVEdge& edgesB,
                                                QRVListPtrQRVFace& facesB) {
  if (!wires || !_configuration) return E_FAIL;
  edgesA.RemoveAll();
  firstFacesA.RemoveAll();
  secondFacesA.RemoveAll();
  edgesB.RemoveAll();
  facesB.RemoveAll();
  if (!bodyA || !bodyB || !_factory) return E_FAIL;
  QRVGeoFactory* factory = _factory.Get();
  const QRVSmBody sheetA(bodyA, _configuration.Get());
  const QRVSmBody sheetB(bodyB, _configuration.Get());
  QRVTopData topData(_configuration.Get(), nullptr);

  for (QRVDomain* wire : wires->GetDomains()) {
    if (wire->GetDimension() != 1) continue;
    for (QRVCell* cell : wire->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVListPtrQRVEdge underA = EdgesUnder(edge, bodyA);
      // Lists count from 1, so the sole entry is at index 1.
      if (underA.Size() != 1) return E_FAIL;
      QRVEdge* edgeA = underA[1];
      edgesA.Append(edgeA);

      QRVListPtrQRVFace topBottom, others;
      if (FAILED(sheetA.GetBoundingFaces(edgeA, topBottom, others)) || topBottom.Size() != 1 ||
          others.Size() != 1)
        return E_FAIL;
      AppendOnce(firstFacesA, topBottom[1]);

      // The edge alone, projected onto body B.
      QRVSmBody single;
      if (FAILED(single.Append(edge))) return E_FAIL;
      QRVBody_var temporary(single.GetBody()), support(bodyB);
      QRVBody* projected = nullptr;
      HRESULT status = S_OK;
      // An exception is turned into a status here so that the temporary one-edge body below is
      // removed on every path.
      try {
        const std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(factory, &topData, temporary, support, nullptr));
        if (!project) {
          status = E_FAIL;
        } else {
          if (layDown) {
            project->SetPosageMode(1, 0);
          } else {
            // The reach is the length resolution plus half of _searchDistance: 0.001 and 4.0 give
            // 2.001.
            project->SetMaxDistance(factory->GetTolerance().GetResolution(QRVTolerance::Length) +
                                    _searchDistance / 2);
            project->KeepMinDistance(1);
          }
          // A run that does not return 0 leaves projected null, which ends in the E_FAIL for a
          // missing edgeB.
          if (project->Run() == 0) projected = project->GetResult();
        }
      } catch (const QRVException& caught) {
        caught.Error()->Flush();
        status = E_FAIL;
      }
      factory->Remove(single.GetBody());
      if (FAILED(status)) {
        if (projected) factory->Remove(projected);
        return E_FAIL;
      }

      QRVEdge* edgeB = nullptr;
      if (projected) {
        const QRVList<QRVCell*> pieces = projected->GetAllCells(1);
        // The projection must be one edge lying on one edge of body B; a split or empty result
        // gives no image.
        if (pieces.Size() == 1) {
          const QRVListPtrQRVEdge underB = EdgesUnder(static_cast<QRVEdge*>(pieces[1]), bodyB);
          if (underB.Size() == 1) edgeB = underB[1];
        }
      }
      QRVListPtrQRVFace aroundB;
      if (edgeB && (FAILED(sheetB.GetBoundingFaces(edgeB, aroundB)) || aroundB.Size() != 1)) edgeB = nullptr;
      // The projected body can go now, because edgeB is a cell of body B and not of the
      // projection.
      if (projected) factory->Remove(projected);
      if (!edgeB) return E_FAIL;
      edgesB.Append(edgeB);
      facesB.Append(aroundB[1]);
      AppendOnce(secondFacesA, others[1]);
    }
  }
  return S_OK;
}
