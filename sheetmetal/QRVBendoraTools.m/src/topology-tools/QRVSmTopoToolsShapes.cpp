// Thick shapes from skins, offset planes, extrapolated skins, copies of domains, map transformations
// carried to the images of faces, and the rigid motion that a map transformation induces.
#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVNaming.h"
#include "QRVSkinExtrapol.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmThickFaces.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTopoToolsContext.h"
#include "QRVThickenOp.h"
#include "QRVTopCopies.h"

namespace {
// The copy kind of the transformation manager that the offsets and canonical copies use.
constexpr int CopyManagerType = 10;
// Below this the directions of a frame are parallel.
constexpr double ParallelFrame = 0.00001;
// The map kinds whose transformation reads two reference bodies.
constexpr int StampKind = 5, ForeignKind = 7;

constexpr const char* ThickShapeFailure = " Error in Build of Web/Wall";

QRVBody* RunThicken(const QRVGeoFactory_var& factory, const double& offset1, const double& offset2,
                    const QRVBody_var& skin, const int& noSimplify, const int* cleverRibbon,
                    QRVTopData* topData, QRVBodyFreezeMode freeze) {
  // Missing input is reported through ThrowErrorUpdate instead of a return code. The journal is
  // required because the callers sort the thick faces by it after the run.
  if (!factory || !skin || !topData || !topData->GetJournal())
    QRVBendoraTools::ThrowErrorUpdate(1, ThickShapeFailure);
  std::unique_ptr<QRVThickenOperator> thicken(
      QRVCreateThickenOp(factory.Get(), topData, skin.Get(), offset1, offset2));
  if (!thicken) return nullptr;
  if (noSimplify) thicken->SetNoSimplify();
  if (cleverRibbon && *cleverRibbon) thicken->SetCleverRibbonComputation(1);
  thicken->SetFreezeMode(freeze);
  thicken->Run();
  return thicken->GetResult();
}

// The faces that have one image among the given body's journal images, other than the face itself.
template <class Attach>
void CarryToImages(const QRVBody& body, const QRVKBWJournalList& journal, QRVKBWJournalRequest request,
                   Attach attach) {
  for (QRVCell* cell : body.GetAllCells(2)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images, request);
    for (QRVGeometry* image : images)
      if (auto* face = dynamic_cast<QRVFace*>(image); face && face != cell)
        attach(static_cast<QRVFace*>(cell), face);
  }
}

// The vertices of the cells, in order; a vertex met twice is listed twice.
std::vector<QRVVertex*> VerticesOf(const QRVListPtrQRVCell& cells) {
  std::vector<QRVVertex*> vertices;
  for (QRVCell* cell : cells) {
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell)) {
      vertices.push_back(vertex);
    } else if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      // An edge lists both its ends, start first. The order matters:
      // ComputeInducedRigidTransformation takes the first vertex as origin and the second for the
      // first direction.
      vertices.push_back(edge->GetVertex(QRVEdge::Start));
      vertices.push_back(edge->GetVertex(QRVEdge::End));
    } else if (cell) {
      for (QRVCell* vertex : cell->GetAllCells(0)) vertices.push_back(static_cast<QRVVertex*>(vertex));
    }
  }
  return vertices;
}

// Swaps in the bodies a foreign or stamp map reads while it maps, and restores its own afterwards.
class ReferenceBodies {
 public:
  ReferenceBodies(QRVIMapTransformation& map, QRVBody* body, const QRVBody* previousBody)
      : _foreign(dynamic_cast<QRVIMapForeign*>(&map)) {
    // For a map of another kind the pointer is cleared and both flags stay false, so the
    // destructor has nothing to put back.
    if (!_foreign || !(map.IsKindOf(ForeignKind) || map.IsKindOf(StampKind))) {
      _foreign = nullptr;
      return;
    }
    if (body) {
      // The old body and its flag are read before the new one goes in, so that the destructor can
      // set back the same pair. Each of the two bodies is swapped only if one is given.
      _first = _foreign->GetContainerOfSuportingCell(&_firstFlag);
      _foreign->SetContainerOfSuportingCell(body, 0);
      _firstSet = true;
    }
    if (previousBody) {
      _second = _foreign->GetTargetOfPoseSur(&_secondFlag);
      _foreign->SetTargetOfPoseSur(const_cast<QRVBody*>(previousBody), 0);
      _secondSet = true;
    }
  }
  ReferenceBodies(const ReferenceBodies&) = delete;
  ReferenceBodies& operator=(const ReferenceBodies&) = delete;
  ~ReferenceBodies() {
    if (_firstSet) _foreign->SetContainerOfSuportingCell(_first, _firstFlag);
    if (_secondSet) _foreign->SetTargetOfPoseSur(_second, _secondFlag);
  }

 private:
  QRVIMapForeign* _foreign;
  QRVBody* _first = nullptr;
  QRVBody* _second = nullptr;
  int _firstFlag = 0, _secondFlag = 0;
  bool _firstSet = false, _secondSet = false;
};

// The normal of the face in the body at the point, as the body orients it.
QRVMathVector OrientedNormal(const QRVBody* body, QRVSoftwareConfiguration* configuration,
                             const QRVFace* face, const QRVMathPoint& point) {
  QRVSmBody tool(const_cast<QRVBody*>(body), configuration);
  QRVMathDirection normal(1, 0, 0);
  short orientation = QRVDomain::Undetermined;
  tool.GetNormalFace(point, const_cast<QRVFace*>(face), normal);
  tool.GetCellOrientation(const_cast<QRVFace*>(face), orientation);
  // The normal is multiplied by the face's orientation in that body, so the same face can give
  // opposite vectors in two bodies.
  return double(orientation) * normal;
}
}  // namespace

// --- thick shapes

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                         const double& offset2, const QRVBody_var& skin,
                                         const int& noSimplify, const int& cleverRibbon, QRVBody_var& thick,
                                         QRVTopData* topData, QRVListPtrQRVFace& faces1,
                                         QRVListPtrQRVFace& faces2, QRVBodyFreezeMode freeze,
                                         const unsigned char& report, const unsigned char& detach) {
  // The outputs are emptied first, so a failure leaves no result of an earlier call behind.
  thick = nullptr;
  faces1.RemoveAll(), faces2.RemoveAll();
  thick = RunThicken(factory, offset1, offset2, skin, noSimplify, &cleverRibbon, topData, freeze);
  if (!thick) return E_FAIL;
  // The sorter gets the same offsets as the thickening and reads its journal to split the faces
  // between the two offsets. The two further lists that it takes are dropped here; the overload
  // with four lists hands them out.
  QRVSmThickFaces sorter(QRVSmThickFacesTwoOffsets, report);
  sorter.SetOffsets(offset1, offset2);
  QRVListPtrQRVFace single1, single2;
  // The thick body is already set, so a failing sort returns an error together with a body.
  return sorter.FindThickFaces(skin, topData->GetJournal(), faces1, faces2, single1, single2, report, detach);
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                         const double& offset2, const QRVBody_var& skin,
                                         const int& noSimplify, QRVBody_var& thick, QRVTopData* topData,
                                         QRVListPtrQRVFace& faces1, QRVListPtrQRVFace& faces2,
                                         QRVListPtrQRVFace& faces3, QRVListPtrQRVFace& faces4,
                                         QRVBodyFreezeMode freeze, const unsigned char& report,
                                         const unsigned char& detach) {
  thick = nullptr;
  for (QRVListPtrQRVFace* list : {&faces1, &faces2, &faces3, &faces4}) list->RemoveAll();
  thick = RunThicken(factory, offset1, offset2, skin, noSimplify, nullptr, topData, freeze);
  if (!thick) return E_FAIL;
  QRVSmThickFaces sorter(QRVSmThickFacesTwoOffsets, report);
  sorter.SetOffsets(offset1, offset2);
  return sorter.FindThickFaces(skin, topData->GetJournal(), faces1, faces2, faces3, faces4, report, detach);
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                         const double& offset2, const QRVBody_var& skin,
                                         const int& noSimplify, QRVBody_var& thick, QRVTopData* topData,
                                         QRVListPtrQRVFace& faces1, QRVListPtrQRVFace& faces2,
                                         QRVBodyFreezeMode freeze, const unsigned char& report,
                                         const unsigned char& detach) {
  const int noCleverRibbon = 0;
  return CreateThickShape(factory, offset1, offset2, skin, noSimplify, noCleverRibbon, thick, topData, faces1,
                          faces2, freeze, report, detach);
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var& factory, const double& thickness,
                                         const int& side, const QRVBody_var& skin, const int& noSimplify,
                                         QRVBody_var& thick, QRVTopData* topData, QRVListPtrQRVFace& faces1,
                                         QRVListPtrQRVFace& faces2, QRVBodyFreezeMode freeze,
                                         const unsigned char& report) {
  // The skin stays one face of the sheet and side tells where the other lies: thickness 2 with
  // side -1 gives the offsets 0 and -2.
  const double offset1 = 0.0, offset2 = side * thickness;
  const int noCleverRibbon = 0;
  const unsigned char detach = 1;
  return CreateThickShape(factory, offset1, offset2, skin, noSimplify, noCleverRibbon, thick, topData, faces1,
                          faces2, freeze, report, detach);
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var& factory, const double& thickness,
                                         const int& side, const QRVBody_var& skin, QRVBody_var& thick,
                                         QRVTopData* topData, QRVListPtrQRVFace& faces1,
                                         QRVListPtrQRVFace& faces2, QRVBodyFreezeMode freeze,
                                         const unsigned char& report) {
  // This fills the noSimplify parameter, so 0 means that SetNoSimplify is not called.
  const int simplify = 0;
  return CreateThickShape(factory, thickness, side, skin, simplify, thick, topData, faces1, faces2, freeze,
                          report);
}

// --- offsets, extrapolation, copies

HRESULT QRVSmTopoTools::CreateOffsetPlane(const QRVPlane_var& plane, const double& offset, const int& side,
                                          QRVPlane_var& result) {
  // A zero offset is refused, not answered with a copy of the plane.
  if (!plane || offset == 0) return E_FAIL;
  QRVGeoFactory* factory = plane->GetFactory();
  if (!factory) return E_FAIL;
  // With normal (0,0,1), offset 3 and side -1 the shift is (0,0,-3).
  const QRVMathVector shift = (side * offset) * plane->GetMathPlane().GetNormal();
  QRVTransfoManager mover(QRVMathTransformation(shift), factory, CopyManagerType);
  mover.Add(plane.Get());
  mover.Run();
  result = dynamic_cast<QRVPlane*>(mover.ReadImage(plane.Get()));
  return result ? S_OK : E_FAIL;
}

// Without a journal to receive its own, the extrapolation counts as failed, though its body is given.
HRESULT QRVSmTopoTools::ExtrapolSkin(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                     const double& length, const QRVListPtrQRVEdge& edges,
                                     QRVBody_var& result, QRVTopData* topData) {
  result = nullptr;
  if (!factory || !skin || edges.IsEmpty() || !topData || !topData->GetSoftwareConfiguration()) return E_FAIL;
  // The extrapolation writes into a journal of its own, which reaches the caller's only on
  // success. Until then the unique pointer owns it, so the early returns free it; declared before
  // the top data that points to it, it outlives that as well.
  auto journal = std::make_unique<QRVKBWJournalList>(topData->GetSoftwareConfiguration());
  QRVTopData local(topData->GetSoftwareConfiguration(), journal.get());
  // The outcome is judged by whether a body came out, not by the code of the protected call; the
  // pending error is then cleared so that it does not show up in a later operation.
  QRVProtect(
      [&] {
        std::unique_ptr<QRVSkinExtrapol> extrapolation(
            QRVCreateSkinExtrapol(factory.Get(), &local, skin.Get()));
        extrapolation->Append(edges, length);
        extrapolation->Run();
        result = extrapolation->GetResult();
        return S_OK;
      },
      QRV_HERE);
  QRVError::QRVCleanLastError();
  if (!result) return E_FAIL;
  if (!topData->GetJournal()) return E_FAIL;
  // The call to release hands the journal over to the caller's one, so it must not be freed here.
  topData->GetJournal()->InsertJournal(journal.release());
  return S_OK;
}

int QRVSmTopoTools::Copy(QRVDomain_var& domain, QRVBody_var& body) {
  // E_INVALIDARG answers missing input and 1 answers success, so the result is not to be compared
  // with S_OK. An empty domain also gives 1, and adds nothing to the body.
  if (!domain || !body) return E_INVALIDARG;
  if (domain->GetCellCount() == 0) return 1;
  // Only the domain is new: it is filled with the cells of the source, each with its sign there.
  QRVDomain* copy = body->CreateDomain(domain->GetDimension());
  for (int rank = 1; rank <= domain->GetCellCount(); ++rank) {
    short sign = 1;
    QRVCell* cell = domain->GetCell(rank, &sign);
    copy->AddCell(*cell, sign);
  }
  body->AddDomain(*copy);
  return 1;
}

// --- map transformations

HRESULT QRVSmTopoTools::ReportTransformation(const QRVBody_var& body, QRVTopData* topData,
                                             unsigned char detach, QRVKBWJournalRequest request) {
  if (!body || !topData) return E_FAIL;
  const QRVKBWJournalList* journal = topData->GetJournal();
  // Without a journal there are no images to look up, which counts as success.
  if (!journal) return S_OK;
  QRVIMapFactory_var maps = QRVCreateMapContainer(body->GetFactory(), topData->GetSoftwareConfiguration());
  for (QRVCell* cell : body->GetAllCells(2)) {
    QRVListPtrQRVIMapTransformation attached;
    maps->GetMapObjects(cell, attached);
    if (attached.IsEmpty()) continue;
    // Of several maps on a face the first is carried over; the others stay on the face alone.
    QRVIMapTransformation* map = attached[1];
    QRVListPtrQRVGeometry images;
    journal->FindLasts(cell, images, request);
    // A face without images keeps its map, even when detach is set.
    if (images.IsEmpty()) continue;
    for (QRVGeometry* image : images)
      if (auto* face = dynamic_cast<QRVFace*>(image); face && face != cell) map->Attach(face);
    if (detach) map->Detach(cell);
  }
  return S_OK;
}

HRESULT QRVSmTopoTools::ReportTransformation(QRVIZLPTransformation_var transformation,
                                             const QRVBody_var& body, QRVTopData* topData,
                                             unsigned char detach) {
  if (!body || !topData || !transformation) return E_FAIL;
  const QRVKBWJournalList* journal = topData->GetJournal();
  if (!journal) return S_OK;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    // Here the map is the one that the transformation gives for the face, not the first one
    // attached to it, and the journal is asked for modifications only.
    QRVIMapObject* map = transformation->GetMapObject(face);
    if (!map) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(face, images, QRVKBWModificationsOnly);
    if (images.IsEmpty()) continue;
    for (QRVGeometry* image : images)
      if (auto* imageFace = dynamic_cast<QRVFace*>(image); imageFace && imageFace != face)
        map->Attach(imageFace);
    if (detach) map->Detach(face);
  }
  return S_OK;
}

// The motion is read from three vertices that are not on a line and their images: it takes the frame
// they span onto the frame their images span.
HRESULT QRVSmTopoTools::ComputeInducedRigidTransformation(QRVIMapTransformation* map, QRVBody_var& body,
                                                          QRVSoftwareConfiguration* configuration,
                                                          const QRVListPtrQRVCell& cells,
                                                          QRVMathTransformation& result, int mode,
                                                          const QRVBody* previousBody, int useFaces,
                                                          const QRVFace* previousFace, const QRVFace* face) {
  if (!map || !configuration) return E_FAIL;
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  const std::vector<QRVVertex*> vertices = VerticesOf(cells);
  // Without a body the map's own factory serves; without either the call fails before the map is
  // run.
  QRVGeoFactory* factory = body                   ? body->GetFactory()
                           : map->GetMapFactory() ? map->GetMapFactory()->GetGeoFactory()
                                                  : nullptr;
  if (!factory) return E_FAIL;

  QRVMathPoint p1, q1;
  QRVMathVector u, u2, v, v2;
  bool found = false;
  {
    // The swap lasts for this block: the map has its own bodies back before the normals and the
    // frames are worked out, and also when something throws.
    const ReferenceBodies swapped(*map, body.Get(), previousBody);
    const QRVSmOwnedBody probe = QRVSmOwnedBody::Create(*factory);
    // One probe body is used for all vertices, holding one at a time: the vertex is added, mapped
    // and removed again, so the first vertex of the image is that vertex's image.
    QRVDomain* domain = probe->CreateDomain(0);
    probe->AddDomain(*domain);
    for (std::size_t i = 0; i < vertices.size() && !found; ++i) {
      if (!vertices[i]) continue;
      domain->AddCell(*vertices[i]);
      map->SetInputBody(probe.Get());
      QRVSmOwnedBody image;
      // A vertex that fails to map gives an empty image and is passed over; its error is cleared
      // so that the next vertex starts without it.
      QRVProtect(
          [&] {
            map->Run(&topData, static_cast<QRVMapTransformationMode>(mode), 10, 0);
            image = QRVSmOwnedBody(*factory, map->GetImage());
            return S_OK;
          },
          QRV_HERE);
      QRVError::QRVCleanLastError();
      const QRVList<QRVCell*> mapped = image ? image->GetAllCells(0) : QRVList<QRVCell*>();
      if (!mapped.IsEmpty()) {
        const QRVMathPoint p = vertices[i]->GetMathPoint(), q = mapped[1]->GetOwnPoint();
        // The position in the list decides the role: 0 gives the origins, 1 the first direction,
        // and each later vertex is tried as the second. For the edges AB and BC the list is A, B,
        // B, C: the third entry repeats u and is rejected, the fourth gives C - A.
        if (i == 0) {
          p1 = p, q1 = q;
        } else if (i == 1) {
          u = p - p1, u2 = q - q1;
        } else {
          v = p - p1, v2 = q - q1;
          // The length of the cross product tells whether the directions are parallel: (10,0,0)
          // and (0,5,0) give 50 and end the search, (10,0,0) and (20,0,0) give 0 and leave it to
          // the next vertex. As the vectors are not normalised, very short ones count as parallel
          // too.
          found = (u ^ v).Norm() > ParallelFrame;
        }
      }
      domain->RemoveCell(*vertices[i]);
    }
  }
  // Two vertices and the faces: the faces' normals make the third direction.
  if (!found && vertices.size() == 2 && useFaces == 1 && body && previousBody && previousFace && face) {
    // A single edge gives two vertices and so only u. The previous face gives the direction before
    // the motion and the other face the one after it, and the parallel test guards this pair too.
    v = OrientedNormal(previousBody, configuration, previousFace, p1);
    v2 = OrientedNormal(body.Get(), configuration, face, p1);
    found = (u ^ v).Norm() > ParallelFrame;
  }
  if (!found) return E_FAIL;
  return QRVProtect(
      [&] {
        const QRVMathAxis from(p1, u, v, u ^ v), to(q1, u2, v2, u2 ^ v2);
        // The right factor acts first: it takes the first frame to the base frame, and the left
        // one takes that to the second. With p1 at (1,0,0), q1 at (4,0,0) and equal directions,
        // (1,0,0) goes to the origin and then to (4,0,0), a shift of 3 along x.
        result = QRVMathTransformation(QRVMathOIJK, to) * QRVMathTransformation(from, QRVMathOIJK);
        return S_OK;
      },
      QRV_HERE);
}

// The cell's node in the shape feature's scope, ungrouped into the result feature's scope; of the first
// node that stands for faces of the type, the last such face.
HRESULT QRVSmTopoTools::FindShapeFaceInResultOUT(QRVISpecObject_var& shapeFeature,
                                                 QRVISpecObject_var& resultFeature, QRVCell_var& cell,
                                                 QRVSmFaceType& type, QRVFace_var& face) {
  face = nullptr;
  QRVBrpScope* shapeScope = QRVMfGNServices::GetScope(shapeFeature.Get(), nullptr, 0);
  QRVBrpScope* resultScope = QRVMfGNServices::GetScope(resultFeature.Get(), nullptr, 0);
  QRVBrpObject* node = nullptr;
  // Any answer but 1 ends the search, so the node is not used unless the scope gave exactly that.
  if (!shapeScope || !resultScope || shapeScope->FindNodesAssociatedToObject(cell.Get(), node) != 1)
    return E_FAIL;
  QRVListPtrQRVBrpObject nodes;
  QRVMfGNServices::UnGroup(node, resultScope, nodes);
  for (QRVBrpObject* result : nodes) {
    if (face) break;
    QRVListPtrQRVCell cells;
    QRVMfGNServices::GetAssociatedObjects(result, cells);
    for (QRVCell* candidate : cells) {
      auto* asFace = dynamic_cast<QRVFace*>(candidate);
      QRVSmFaceType candidateType = QRVSmNoFaceType;
      if (asFace && SUCCEEDED(QRVSmExtractTools::GetFaceType(asFace, candidateType)) && candidateType == type)
        face = asFace;
    }
  }
  // Success does not mean that a face was found: with no match the face stays null, so callers
  // must test it.
  return S_OK;
}
