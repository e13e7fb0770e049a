// A feature's faces in a reference body, through the naming scopes of the two.
#include "QRVSmRetrieveFeatureFaces.h"

#include "QRVBendoraTools.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"

namespace {
// Null when the feature isn't a geometrical element; AddFaces turns a null body into E_FAIL.
QRVBody* BodyResultOf(const QRVISpecObject_var& feature) {
  const QRVIGeometricalElement_var element(feature.Get());
  return element ? element->GetBodyResult() : nullptr;
}

QRVListPtrQRVFace NonNull(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVFace kept;
  for (QRVFace* face : faces)
    if (face) kept.Append(face);
  return kept;
}

template <class T>
QRVListPtrQRVCell AsCells(const QRVList<T*>& list) {
  return QRVListPtrQRVCell(std::vector<QRVCell*>(list.begin(), list.end()));
}
}  // namespace

// The feature supplies the nodes to start from; the reference is the object whose faces are looked
// up and whose body the results are built on.
QRVSmRetrieveFeatureFaces::QRVSmRetrieveFeatureFaces(const QRVISpecObject_var& feature,
                                                     const QRVISpecObject_var& reference)
    : _feature(feature), _reference(reference) {}

// May be null, for a feature that isn't a geometrical element; GetAllFaces and GetCellScope fail
// in that case.
QRVBrpScope* QRVSmRetrieveFeatureFaces::GetScope(const QRVISpecObject_var& feature) {
  const QRVIGeometricalElement_var element(feature.Get());
  return element ? QRVMfGNServices::GetScope(element->GetScope()) : nullptr;
}

unsigned char QRVSmRetrieveFeatureFaces::IsFacePlanar(QRVFace* face) {
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return 0;
  // A surface that isn't a plane itself still counts when its basic surface is one.
  return surface->IsATypeOf(QRVTypeCode::Plane) || surface->GetBasicSurface()->IsATypeOf(QRVTypeCode::Plane);
}

// --- The feature's faces in a target

HRESULT QRVSmRetrieveFeatureFaces::GetAllFaces(const QRVISpecObject_var& target, QRVListPtrQRVFace& tops,
                                               QRVListPtrQRVBrpObject& topNodes, QRVListPtrQRVFace& bottoms,
                                               QRVListPtrQRVBrpObject& bottomNodes,
                                               QRVListPtrQRVFace& others) {
  // Emptied first, so a failure for want of a scope leaves nothing from an earlier call in the
  // lists.
  tops.RemoveAll(), topNodes.RemoveAll(), bottoms.RemoveAll(), bottomNodes.RemoveAll(), others.RemoveAll();
  QRVBrpScope* own = GetScope(_feature);
  QRVBrpScope* in = GetScope(target);
  if (!own || !in) return E_FAIL;
  QRVListPtrQRVBrpObject found;
  // Each node of the feature's scope is traced into the target's scope, and UnGroup adds what it
  // reaches to found. Positions start at 1.
  for (int position = 1; position <= own->GetNbNodes(0); ++position)
    QRVMfGNServices::UnGroup(own->GetNode(position), in, _nodeReportType, found);
  // Two nodes of the feature can lead to the same node of the target, whose face would otherwise
  // be listed twice.
  found.RemoveDuplicates();
  for (QRVBrpObject* node : found) {
    // A node tied to no object or to several doesn't point to one face, so it is passed over.
    if (QRVMfGNServices::GetNbAssociatedObjects(node) != 1) continue;
    auto* face = dynamic_cast<QRVFace*>(QRVMfGNServices::GetAssociatedObject(node));
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type))) continue;
    // Face and node are appended together, so the same position in tops and topNodes belongs
    // together; KeepOnlyPlanarFaces depends on that. The other faces keep no node.
    if (type == QRVSmTopFace)
      tops.Append(face), topNodes.Append(node);
    else if (type == QRVSmBottomFace)
      bottoms.Append(face), bottomNodes.Append(node);
    else
      others.Append(face);
  }
  // Faces of other types alone aren't enough: with two side faces and no top or bottom the call
  // fails, although others holds the two.
  return (!tops.IsEmpty() && !topNodes.IsEmpty()) || (!bottoms.IsEmpty() && !bottomNodes.IsEmpty()) ? S_OK
                                                                                                    : E_FAIL;
}

HRESULT QRVSmRetrieveFeatureFaces::GetAllFacesInReference(QRVListPtrQRVFace& tops, QRVListPtrQRVFace& bottoms,
                                                          QRVListPtrQRVFace& others) {
  QRVListPtrQRVBrpObject topNodes, bottomNodes;
  return GetAllFaces(_reference, tops, topNodes, bottoms, bottomNodes, others);
}

HRESULT QRVSmRetrieveFeatureFaces::GetTopBottomFacesInReference(QRVListPtrQRVFace& tops,
                                                                QRVListPtrQRVFace& bottoms) {
  QRVListPtrQRVFace others;
  return GetAllFacesInReference(tops, bottoms, others);
}

// --- Turned over or not

HRESULT QRVSmRetrieveFeatureFaces::GetTopBottomFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature,
                                                                           QRVListPtrQRVFace& tops,
                                                                           QRVListPtrQRVFace& bottoms,
                                                                           unsigned char& changed) {
  tops.RemoveAll(), bottoms.RemoveAll();
  // Set before the first search, so it reads 0 on each failure.
  changed = 0;
  QRVListPtrQRVFace featureTops, featureBottoms, others;
  QRVListPtrQRVBrpObject featureTopNodes, featureBottomNodes;
  if (const HRESULT code =
          GetAllFaces(feature, featureTops, featureTopNodes, featureBottoms, featureBottomNodes, others);
      FAILED(code))
    return code;
  // A feature compared with itself can't be turned over, so the second search is spared.
  if (feature == _reference) {
    tops = featureTops, bottoms = featureBottoms;
    return S_OK;
  }
  QRVListPtrQRVFace referenceTops, referenceBottoms;
  QRVListPtrQRVBrpObject referenceTopNodes, referenceBottomNodes;
  const HRESULT code = GetAllFaces(_reference, referenceTops, referenceTopNodes, referenceBottoms,
                                   referenceBottomNodes, others);
  tops = referenceTops, bottoms = referenceBottoms;
  // Without a top node in the feature there is nothing to compare, and the reference's own sides
  // stand with changed at 0.
  if (FAILED(code) || featureTopNodes.IsEmpty()) return code;
  // One related pair settles it. If a top node of the feature and a bottom node of the reference
  // descend one from the other, in either direction, the sides have changed places: tops then gets
  // the reference's bottom faces and bottoms its top faces.
  for (QRVBrpObject* top : featureTopNodes)
    for (QRVBrpObject* bottom : referenceBottomNodes)
      if (QRVMfGNServices::IsDescendantOf(bottom, top, 0) ||
          QRVMfGNServices::IsDescendantOf(top, bottom, 0)) {
        changed = 1;
        tops = referenceBottoms, bottoms = referenceTops;
        return code;
      }
  return code;
}

HRESULT QRVSmRetrieveFeatureFaces::IsTopBottomChange(const QRVISpecObject_var& feature,
                                                     unsigned char& changed) {
  QRVListPtrQRVFace tops, bottoms;
  return GetTopBottomFacesWithTypeInFeatureLevel(feature, tops, bottoms, changed);
}

HRESULT QRVSmRetrieveFeatureFaces::GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature,
                                                                  QRVSmFaceType type,
                                                                  QRVListPtrQRVFace& faces,
                                                                  QRVListPtrQRVFace& oppositeFaces) {
  unsigned char changed = 0;
  if (type == QRVSmTopFace)
    return GetTopBottomFacesWithTypeInFeatureLevel(feature, faces, oppositeFaces, changed);
  // Asking for the bottom swaps the two output lists, so faces receives the bottoms without a
  // search of its own.
  if (type == QRVSmBottomFace)
    return GetTopBottomFacesWithTypeInFeatureLevel(feature, oppositeFaces, faces, changed);
  // Types other than top and bottom have no opposite here, so both lists are emptied and the call
  // fails.
  faces.RemoveAll(), oppositeFaces.RemoveAll();
  return E_FAIL;
}

// --- As bodies

HRESULT QRVSmRetrieveFeatureFaces::CreateFacesBody(const QRVListPtrQRVFace& faces, QRVBody* reference,
                                                   QRVBody* body) {
  if (!reference || !body) return E_FAIL;
  QRVSmBody tool(reference, nullptr);
  QRVBody* built = nullptr;
  const HRESULT code = tool.CreateOrientedBody(AsCells(NonNull(faces)), built);
  // The code of the tool is passed on as it is, and body is left without new domains.
  if (!built) return code;
  // owned has to outlive the loop, which reads the domains through it and adds them to body.
  const QRVSmOwnedBody owned(*built->GetFactory(), built);
  for (QRVDomain* domain : owned->GetDomains()) body->AddDomain(*domain, QRVDomain::InBody);
  return code;
}

HRESULT QRVSmRetrieveFeatureFaces::CreateFacesBody(const QRVListPtrQRVFace& faces, QRVBody* body) {
  const QRVIGeometricalElement_var element(_reference.Get());
  if (!element) return E_FAIL;
  return CreateFacesBody(faces, element->GetBodyResult(), body);
}

// The faces of the type go to the body; the others to the second body once the first are in. Without a
// reference body no face can be added, which fails rather than answering an empty body.
static HRESULT AddFaces(const QRVListPtrQRVFace& faces, const QRVListPtrQRVFace& opposite, QRVBody* reference,
                        QRVBody* body, QRVBody* oppositeBody,
                        HRESULT (*create)(const QRVListPtrQRVFace&, QRVBody*, QRVBody*)) {
  if (!reference) return E_FAIL;
  const HRESULT code = create(faces, reference, body);
  // The second body is optional, and is left alone when the first one fails.
  if (SUCCEEDED(code) && oppositeBody) return create(opposite, reference, oppositeBody);
  return code;
}

HRESULT QRVSmRetrieveFeatureFaces::GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature,
                                                                  QRVSmFaceType type, QRVBody* body,
                                                                  QRVBody* oppositeBody) {
  if (!QRVIGeometricalElement_var(_reference.Get())) return E_FAIL;
  QRVListPtrQRVFace faces, opposite;
  if (const HRESULT code = GetFacesWithTypeInFeatureLevel(feature, type, faces, opposite); FAILED(code))
    return code;
  // AddFaces takes a pointer to a function of three arguments, which picks that overload of
  // CreateFacesBody.
  return AddFaces(faces, opposite, BodyResultOf(_reference), body, oppositeBody, &CreateFacesBody);
}

HRESULT QRVSmRetrieveFeatureFaces::GetFacesWithTypeInFeatureLevel(const QRVISpecObject_var& feature,
                                                                  QRVSmFaceType type, QRVBody* body) {
  return GetFacesWithTypeInFeatureLevel(feature, type, body, nullptr);
}

HRESULT QRVSmRetrieveFeatureFaces::GetFacesInReference(QRVSmFaceType type, QRVBody* body,
                                                       QRVBody* oppositeBody) {
  if (!QRVIGeometricalElement_var(_reference.Get()) || !_feature) return E_FAIL;
  if (type != QRVSmTopFace && type != QRVSmBottomFace) return E_FAIL;
  QRVListPtrQRVFace tops, bottoms, others;
  // Top and bottom are taken as the reference has them. GetFacesWithTypeInFeatureLevel may swap
  // them, when the feature sees the sides the other way round.
  if (const HRESULT code = GetAllFacesInReference(tops, bottoms, others); FAILED(code)) return code;
  const bool top = type == QRVSmTopFace;
  return AddFaces(top ? tops : bottoms, top ? bottoms : tops, BodyResultOf(_reference), body, oppositeBody,
                  &CreateFacesBody);
}

HRESULT QRVSmRetrieveFeatureFaces::GetFacesInReference(QRVSmFaceType type, QRVBody* body) {
  return GetFacesInReference(type, body, nullptr);
}

// --- Ancestors and sons

HRESULT QRVSmRetrieveFeatureFaces::GetCells(QRVCell* cell, const QRVListPtrQRVBrpObject& nodes,
                                            QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  if (!cell) return E_FAIL;
  QRVListValQRVBaseUnknown_var objects;
  for (QRVBrpObject* node : nodes) {
    QRVListPtrQRVCell associated;
    QRVMfGNServices::GetAssociatedObjects(node, associated);
    for (QRVCell* object : associated) objects.Append(QRVBaseUnknown_var(object));
  }
  // The code is ignored because the dimension filter may still empty the list; the test at the end
  // decides.
  GetCellsInList(cell, objects, cells);
  // Walked from the end because a removal shifts the positions behind it. With two edges before a
  // face, removing position 1 on the way up would bring the second edge to 1 and pass it by.
  if (_sameDimension)
    for (int position = cells.Size(); position >= 1; --position)
      if (cells[position]->GetDimension() != cell->GetDimension()) cells.RemovePosition(position);
  return cells.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmRetrieveFeatureFaces::GetCellScope(const QRVISpecObject_var& feature, QRVCell* cell,
                                                QRVBrpScope*& scope, QRVBrpObject*& node) {
  node = nullptr;
  scope = GetScope(feature);
  // Both the answer and the node itself are tested. scope keeps its value when the cell has no
  // node, and GetSonsCell passes it on.
  return scope && cell && scope->FindNodesAssociatedToObject(cell, node) && node ? S_OK : E_FAIL;
}

HRESULT QRVSmRetrieveFeatureFaces::GetAncestors(QRVBrpObject* node, QRVListPtrQRVBrpObject& ancestors) const {
  ancestors.RemoveAll();
  if (!node) return E_FAIL;
  QRVMfGNServices::GetAncestors({node}, GetScope(_feature), _nodeReportType, ancestors);
  return ancestors.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmRetrieveFeatureFaces::GetSons(QRVBrpObject* node, QRVListPtrQRVBrpObject& sons) const {
  sons.RemoveAll();
  if (!node) return E_FAIL;
  return QRVMfGNServices::UnGroup(node, GetScope(_feature), _nodeReportType, sons);
}

HRESULT QRVSmRetrieveFeatureFaces::GetAncestorsCell(QRVCell* cell, QRVBrpObject* node,
                                                    QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  QRVListPtrQRVBrpObject ancestors;
  if (!cell || FAILED(GetAncestors(node, ancestors))) return E_FAIL;
  return GetCells(cell, ancestors, cells);
}

// The cell is decoded in the reference, as a selection of it would be.
HRESULT QRVSmRetrieveFeatureFaces::GetAncestorsCell(QRVCell* cell, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  if (!cell) return E_FAIL;
  // When decoding gives no access, a null node goes on, GetAncestors refuses it and the call fails
  // with an empty list.
  const QRVIBRepAccess_var access = QRVBRepDecode(cell, QRVIGeometricalElement_var(_reference.Get()).Get());
  return GetAncestorsCell(cell, access ? access->GetNode() : nullptr, cells);
}

HRESULT QRVSmRetrieveFeatureFaces::GetSonsCell(QRVCell* cell, QRVBrpScope* scope, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  QRVBrpObject* node = nullptr;
  if (!cell || !scope || !scope->FindNodesAssociatedToObject(cell, node)) return E_FAIL;
  QRVListPtrQRVBrpObject sons;
  if (FAILED(GetSons(node, sons))) return E_FAIL;
  return GetCells(cell, sons, cells);
}

HRESULT QRVSmRetrieveFeatureFaces::GetSonsCell(QRVCell* cell, QRVListPtrQRVCell& cells) {
  QRVBrpScope* scope = nullptr;
  QRVBrpObject* node = nullptr;
  // The code isn't needed: the overload called next tests the scope and looks for the node itself.
  GetCellScope(_reference, cell, scope, node);
  return GetSonsCell(cell, scope, cells);
}

// --- Planar faces only

HRESULT QRVSmRetrieveFeaturePlanarFaces::KeepOnlyPlanarFaces(QRVListPtrQRVFace& faces,
                                                             QRVListPtrQRVBrpObject& nodes) {
  const QRVListPtrQRVFace allFaces = faces;
  const QRVListPtrQRVBrpObject allNodes = nodes;
  faces.RemoveAll(), nodes.RemoveAll();
  // Faces and nodes must pair up by position. Lists of unequal length can't be paired and come
  // back empty with a failure.
  if (allFaces.Size() != allNodes.Size()) return E_FAIL;
  for (int position = 1; position <= allFaces.Size(); ++position)
    if (IsFacePlanar(allFaces[position])) faces.Append(allFaces[position]), nodes.Append(allNodes[position]);
  return S_OK;
}

HRESULT QRVSmRetrieveFeaturePlanarFaces::GetAllFaces(
    const QRVISpecObject_var& target, QRVListPtrQRVFace& tops, QRVListPtrQRVBrpObject& topNodes,
    QRVListPtrQRVFace& bottoms, QRVListPtrQRVBrpObject& bottomNodes, QRVListPtrQRVFace& others) {
  if (const HRESULT code =
          QRVSmRetrieveFeatureFaces::GetAllFaces(target, tops, topNodes, bottoms, bottomNodes, others);
      FAILED(code))
    return code;
  // The planar filter may leave no top and no bottom at all; that isn't a failure here, and others
  // then ends empty when there is a body.
  if (const HRESULT code = KeepOnlyPlanarFaces(tops, topNodes); FAILED(code)) return code;
  KeepOnlyPlanarFaces(bottoms, bottomNodes);
  QRVBody_var body;
  const HRESULT code = QRVBendoraTools::GetBodyFromSpec(target, body);
  // Without a body there are no neighbours to look for, so others stays unfiltered.
  if (!body) return code;
  // others is rebuilt with the faces next to a planar top or bottom that was kept. A side of a
  // flat plate touches both the top and the bottom, and the second test on others lists it once.
  const QRVListPtrQRVFace candidates = others;
  others.RemoveAll();
  for (const QRVListPtrQRVFace* kept : {&tops, &bottoms})
    for (QRVFace* face : *kept)
      for (QRVCell* next : face->GetNeighbours(body.Get()))
        if (auto* side = dynamic_cast<QRVFace*>(next);
            side && candidates.Contains(side) && !others.Contains(side))
          others.Append(side);
  return code;
}
