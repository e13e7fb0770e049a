/*
 * Gives the surfaces or wires of a shape the map of the feature's transformation that governs the
 * support beneath them. Both entry points may first run the input check, then go from a shape cell
 * to its edges, from these to the support cells carrying them, and from those cells to a map found
 * through the feature. One entry point chooses one map for a whole domain; the other chooses face
 * by face and then lets neighbours share. The configuration levels read at construction decide
 * which mixtures of rigid, bend and stamp faces the check refuses. Warnings are kept as member
 * flags beside the returned code.
 */
#include "QRVSmAddTransfoToSurfacicShapeTools.h"

#include <array>
#include <string_view>

#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMapForeignData.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVZLPFace.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTransformation.h"

namespace {
// The releases from which a stamp may no longer share a shape with a bend or a wall.
constexpr short CheckStampsFromR207 = 220;
constexpr short CheckStampsFromR20 = 260;

// The foreign data of the library's stamp and flange maps.
constexpr std::array<std::string_view, 4> StampData = {"QRVSmMapStampData", "QRVSmMapStamp", "QRVSmMapFlange",
                                                       "QRVSmMapFlangeData"};

// The feature's configuration, with a reference: from its configuration extension when it has one,
// otherwise the one the feature modeler keeps for it.
QRVSoftwareConfiguration* StoredConfiguration(const QRVISpecObject_var& feature) {
  // The reference this call hands over is the one the destructor later releases.
  int justMade = 0;
  if (const QRVIZLPSoftConfiguration_var extension(feature.Get()); extension)
    return extension->GetConfiguration(justMade);
  QRVSoftwareConfiguration_var kept = QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration();
  // The handle's own reference ends with this function, so one more is added for the caller;
  // without it the destructor would release a reference it does not hold.
  if (kept) kept->AddRef();
  return kept.Get();
}

// The type is preset because the call's code is not looked at: a face that gets no type reads as
// QRVSmNoFaceType, which the callers treat as a side face.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// A wire's own edges, or the edges of a face.
QRVListPtrQRVCell EdgesOf(QRVCell* cell) {
  if (dynamic_cast<QRVEdge*>(cell)) return {cell};
  return cell->GetAllCells(1);
}

// The cast drops null cells and edges, so callers may static_cast what is left to a face.
QRVListPtrQRVCell FacesAmong(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell faces;
  for (QRVCell* cell : cells)
    if (dynamic_cast<QRVFace*>(cell)) faces.Append(cell);
  return faces;
}
}  // namespace

QRVSmAddTransfoToSurfacicShapeTools::QRVSmAddTransfoToSurfacicShapeTools(QRVGeoFactory_var factory,
                                                                         QRVISpecObject_var feature,
                                                                         QRVBody_var support)
    : _factory(factory), _feature(feature), _support(support) {
  if (!_feature) return;
  // The reference obtained here is held for the whole life of the object and given back in the
  // destructor.
  _configuration = StoredConfiguration(_feature);
  if (!_configuration) return;
  const QRVZLPSoftwareConfiguration levels(_configuration);
  _level = levels.GetLevel();
  _levelR207 = levels.GetLevelFrom(QRVZLPSoftwareModificationR207());
  _levelR20 = levels.GetLevelFrom(QRVZLPSoftwareModificationR20());
}

QRVSmAddTransfoToSurfacicShapeTools::~QRVSmAddTransfoToSurfacicShapeTools() {
  _factory = nullptr;
  _feature = nullptr;
  _support = nullptr;
  _warningForDesynchro = _warningForShapeDeformation = 0;
  if (_configuration) _configuration->Release();
}

// Both levels must lie below their thresholds. Levels 219 and 259 give the old check; 220 and 259
// already give the new one, whatever the second level says.
bool QRVSmAddTransfoToSurfacicShapeTools::IsOldCheck() const {
  return _levelR207 < CheckStampsFromR207 && _levelR20 < CheckStampsFromR20;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::IsAPlaneSurface(QRVFace_var face) const {
  return face && QRVZLPFace(_configuration, face.Get()).IsPlanar() ? S_OK : E_FAIL;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::IsACylindricSurface(QRVFace_var face) const {
  return face && QRVZLPFace(_configuration, face.Get()).IsCylindrical() ? S_OK : E_FAIL;
}

// Read the code with care: E_FAIL means that the folded and the flat view are both active. A
// feature without a part, or a part without a view manager, gives S_OK.
HRESULT QRVSmAddTransfoToSurfacicShapeTools::PartIsDesynchro() const {
  const QRVIMechanicalFeature_var mechanical(_feature.Get());
  if (!mechanical) return S_OK;
  const QRVIPrtPart_var part(mechanical->GetPart().Get());
  if (!part) return S_OK;
  const QRVIMfViewManager_var views = part->GetViewManager();
  return views && views->IsViewActive(QRVFoldedView) && views->IsViewActive(QRVFlatView) ? E_FAIL : S_OK;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::WeAreOnAStamp(QRVIMapTransformation* map,
                                                           QRVFace_var face) const {
  if (!map || (!map->IsKindOf(QRVMapForeignType) && !map->IsKindOf(QRVMapTwoBodiesType))) return E_FAIL;
  // A two-bodies map needs no name test, just a planar face; a foreign map must also carry one of
  // the StampData type names.
  if (!map->IsKindOf(QRVMapForeignType)) return IsAPlaneSurface(face);
  const QRVIMapForeign_var foreign(map);
  const QRVMapForeignData* data = foreign ? foreign->GetForeignData() : nullptr;
  if (!data) return E_FAIL;
  const std::string_view name = data->GetKBWAttrId().GetTypeName();
  if (std::ranges::find(StampData, name) == StampData.end()) return E_FAIL;
  return IsAPlaneSurface(face);
}

QRVIMapTransformation* QRVSmAddTransfoToSurfacicShapeTools::FindTransformation(QRVCell* cell,
                                                                               QRVBody* body) const {
  const QRVIZLPTransformation_var maps(_feature.Get());
  QRVIMapTransformation* map = nullptr;
  // The returned code is not used: a null map is the one sign that nothing was found, also for a
  // null cell or a feature without maps.
  if (maps && cell) maps->FindTransformation(cell, body, map, 0);
  return map;
}

QRVListPtrQRVCell QRVSmAddTransfoToSurfacicShapeTools::SupportCells(const QRVListPtrQRVCell& cells) const {
  QRVListPtrQRVCell under;
  for (QRVCell* cell : cells)
    for (QRVCell* edge : EdgesOf(cell)) under.Append(edge->GetCarriers(_support.Get()));
  // Two edges of one face often lie on the same support face, which would otherwise be listed and
  // examined twice.
  under.RemoveDuplicates();
  return under;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::Attach(QRVIMapTransformation& map,
                                                    const QRVListPtrQRVCell& cells) {
  // The deformation warning is raised as soon as a cylindric map is chosen, before the cells are
  // gone through.
  if (map.IsKindOf(QRVMapCylindricType)) _warningForShapeDeformation = 1;
  for (QRVCell* cell : cells) {
    // Cells before a null one stay attached when this fails, which is why AddTransformationToShape
    // looks for null cells beforehand.
    if (!cell) return E_FAIL;
    map.Attach(cell, 0);
  }
  return S_OK;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::InputConditionOk(QRVBody_var shape) {
  if (!shape || !QRVIZLPTransformation_var(_feature.Get())) return E_FAIL;
  int rigid = 0, bends = 0, stamps = 0;
  for (QRVCell* cell : FacesAmong(SupportCells(shape->GetAllCells(1)))) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVIMapTransformation* map = FindTransformation(face, nullptr);
    // Maps are counted just when both views are active. Otherwise, as for a face with no map, the
    // surface alone is looked at, and one neither planar nor cylindrical raises a warning without
    // refusing the shape.
    if (map && FAILED(PartIsDesynchro())) {
      if (map->IsKindOf(QRVMapRigidType))
        ++rigid;
      else if (map->IsKindOf(QRVMapCylindricType))
        ++bends;
      else if (FAILED(WeAreOnAStamp(map, face)))
        return E_FAIL;
      else
        ++stamps;
    } else if (FAILED(IsAPlaneSurface(face)) && FAILED(IsACylindricSurface(face))) {
      _warningForDesynchro = 1;
    }
  }
  // One bend and one rigid face are refused by the old rule and accepted by the new one; one stamp
  // and one rigid face the other way round. Several bends alone pass both.
  if (IsOldCheck()) return bends && (rigid || stamps) ? E_FAIL : S_OK;
  return stamps && (rigid || bends) ? E_FAIL : S_OK;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::AddTransformationToShape(QRVBody_var shape,
                                                                      unsigned char skipCheck) {
  if (!shape || !_feature || !_support || !_factory) return E_FAIL;
  if (!skipCheck && FAILED(InputConditionOk(shape))) return E_FAIL;
  // Needed here too, since skipCheck passes over the same test in InputConditionOk.
  if (!QRVIZLPTransformation_var(_feature.Get())) return E_FAIL;
  const QRVSmBody onSupport(_support.Get(), _configuration);
  for (QRVDomain* domain : shape->GetDomains()) {
    const QRVListPtrQRVCell cells = domain->GetCells();
    if (cells.Contains(nullptr)) return E_FAIL;
    const QRVListPtrQRVCell under = SupportCells(cells);
    // A domain with nothing under it, or for which no map is found below, is left unattached and
    // does not make the call fail.
    if (under.IsEmpty()) continue;
    // The faces under the domain; then the top and bottom faces around the side faces among them; then
    // the edges under it.
    QRVIMapTransformation* map = nullptr;
    for (QRVCell* face : FacesAmong(under))
      if ((map = FindTransformation(face, _support.Get()))) break;
    for (QRVCell* cell : FacesAmong(under)) {
      // Runs on just while no map is known, and for side faces alone. The inner break leaves one
      // face's surroundings; this test then ends the work for the faces after it.
      if (map || TypeOf(static_cast<QRVFace*>(cell)) != QRVSmNoFaceType) continue;
      QRVListPtrQRVFace around;
      onSupport.GetBoundingFaces(cell, around);
      for (QRVFace* face : around)
        if (TypeOf(face) != QRVSmNoFaceType && (map = FindTransformation(face, _support.Get()))) break;
    }
    for (QRVCell* edge : under)
      if (!map && dynamic_cast<QRVEdge*>(edge)) map = FindTransformation(edge, _support.Get());
    // The whole domain gets the one map, even where its faces lie over support faces with
    // different maps.
    if (map && FAILED(Attach(*map, cells))) return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmAddTransfoToSurfacicShapeTools::AddTransformationToShape2(QRVBody_var shape,
                                                                       unsigned char skipCheck) {
  if (!shape || !_feature || !_support || !_factory) return E_FAIL;
  if (!skipCheck && FAILED(InputConditionOk(shape))) return E_FAIL;
  if (!QRVIZLPTransformation_var(_feature.Get())) return E_FAIL;
  const QRVSmBody onShape(shape.Get(), nullptr), onSupport(_support.Get(), nullptr);
  for (QRVDomain* domain : shape->GetDomains()) {
    QRVListPtrQRVCell unattached = domain->GetAllCells(2);
    // First the faces whose support has a map, or a side face next to one with a map.
    for (int position = unattached.Size(); position >= 1; --position) {
      // Positions start at 1 and are walked downwards because attached faces are removed on the
      // way: taking out 3 of 5 moves 4 and 5, which have been visited already.
      auto* face = static_cast<QRVFace*>(unattached[position]);
      if (!face) return E_FAIL;
      QRVIMapTransformation* map = nullptr;
      for (QRVCell* support : FacesAmong(SupportCells({face}))) {
        if ((map = FindTransformation(support, _support.Get()))) break;
        if (TypeOf(static_cast<QRVFace*>(support)) != QRVSmNoFaceType) continue;
        QRVListPtrQRVFace next;
        onSupport.GetNeighboursFaces(static_cast<QRVFace*>(support), 1, 0, next);
        for (QRVFace* neighbour : next)
          if (neighbour != support && (map = FindTransformation(neighbour, _support.Get()))) break;
        if (map) break;
      }
      if (!map) continue;
      // The face was tested above, so Attach has no null cell to refuse.
      Attach(*map, {face});
      unattached.RemovePosition(position);
    }
    // Then the others take the map of a neighbouring shape face that got one.
    for (int position = unattached.Size(); position >= 1; --position) {
      auto* face = static_cast<QRVFace*>(unattached[position]);
      if (!face) return E_FAIL;
      QRVListPtrQRVFace next;
      onShape.GetNeighboursFaces(face, 1, 0, next);
      for (QRVFace* neighbour : next) {
        // A face attached in this pass stays in the list, so a map spreads by one neighbour. In a
        // strip A, B, C where just A was attached before, B takes A's map and C, next to B alone,
        // takes none.
        if (unattached.Contains(neighbour)) continue;
        if (QRVIMapTransformation* map = FindTransformation(neighbour, _support.Get())) {
          Attach(*map, {face});
          break;
        }
      }
    }
  }
  return S_OK;
}
