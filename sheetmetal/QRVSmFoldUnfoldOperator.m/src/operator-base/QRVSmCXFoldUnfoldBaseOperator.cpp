#include "QRVSmCXFoldUnfoldBaseOperator.h"

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMessage.h"
#include "QRVSmStream.h"

namespace {
QRVSmCachedEnvSwitch noStoreTransformations("SmFoldUnfoldNoStoreTransformations");

void AppendOnce(QRVListPtrQRVFace& faces, QRVFace* face) {
  if (face && !faces.Locate(face)) faces.Append(face);
}
}  // namespace

QRVSmCXFoldUnfoldBaseOperator::QRVSmCXFoldUnfoldBaseOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmCXFoldUnfoldBaseOperator::QRVSmCXFoldUnfoldBaseOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                             const double& thickness,
                                                             QRVBody* masterVolumeBody)
    : QRVSmInternalTopoOperator(factory, topData),
      _masterVolumeBody(masterVolumeBody),
      _thickness(thickness) {}

QRVSmCXFoldUnfoldBaseOperator::~QRVSmCXFoldUnfoldBaseOperator() { _masterVolumeBody = nullptr; }

unsigned char QRVSmCXFoldUnfoldBaseOperator::IsStoreTransformations() {
  return noStoreTransformations.IsOn() ? 0 : 1;
}

int QRVSmCXFoldUnfoldBaseOperator::RunOperator() { return RunInternal(); }

void QRVSmCXFoldUnfoldBaseOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_masterVolumeBody, "Master Volume Body");
  message.AddDouble(_thickness, "Thickness");
  output << message.GetMessage() << std::endl;
}

void QRVSmCXFoldUnfoldBaseOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
}

void QRVSmCXFoldUnfoldBaseOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_masterVolumeBody, GetMasterVolumeBodyInputKind());
  if (IsStoreTransformations()) AddInputTransformations(_masterVolumeBody);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The preview flag, the master volume body by its tag, the thickness. Records of version 3 and below
// carry no preview flag.
void QRVSmCXFoldUnfoldBaseOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamPreviewMode(stream);
  QRVSmStream(0).StreamKBWObject(stream, _masterVolumeBody);
  stream.WriteDouble(_thickness);
}

void QRVSmCXFoldUnfoldBaseOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  if (!GetFactory()) return;
  if (version > 3) UnStreamPreviewMode(stream);
  // A tag of anything but a body fails the load.
  _masterVolumeBody = UnStreamObject<QRVBody>(stream);
  if (_masterVolumeBody) QRVKBWDebug::PutColor(_masterVolumeBody, 10, 10, 10);
  stream.ReadDouble(_thickness);
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::AppendDomains(QRVBody* target, QRVBody* source) const {
  if (!target || !source) return E_FAIL;
  for (QRVDomain* domain : QRVList<QRVDomain*>(source->GetDomains()))
    if (domain) target->AddDomain(*domain);
  return S_OK;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::CreateBodyFromCells(const QRVListPtrQRVCell& cells,
                                                           const QRVRawCollint& orientations,
                                                           QRVBody*& body) const {
  body = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  return tool.CreateBody(GetFactory(), cells, orientations, body);
}

QRVKBWJournalList* QRVSmCXFoldUnfoldBaseOperator::CreateJournal() const {
  return new QRVKBWJournalList(GetSoftwareConfiguration());
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::FindFirstCells(QRVKBWJournalList* journal,
                                                      const unsigned int& cellType,
                                                      const QRVListPtrQRVCell& cells,
                                                      QRVListPtrQRVCell& firsts) const {
  firsts.RemoveAll();
  if (!journal) {
    firsts.Append(cells);
    return S_OK;
  }
  for (QRVCell* cell : cells) {
    QRVCell* first = nullptr;
    if (SUCCEEDED(FindFirstCell(journal, cellType, cell, first)) && first) firsts.Append(first);
  }
  return S_OK;
}

namespace {
// The surface a face's surface is built on: the source of an offset, else the surface itself.
QRVSurface* BaseSurface(QRVSurface* surface) {
  if (!surface) return nullptr;
  QRVSurface* reference = surface->GetReferenceSurface();
  return reference ? reference : surface->GetBasicSurface();
}
}  // namespace

unsigned int QRVSmCXFoldUnfoldBaseOperator::GetCanonicalSurfaceType(QRVCell* cell, QRVSurface** surfaceOut,
                                                                    QRVSurface** canonicalOut) const {
  if (surfaceOut) *surfaceOut = nullptr;
  if (canonicalOut) *canonicalOut = nullptr;
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  QRVSurface* base = BaseSurface(surface);
  if (surfaceOut) *surfaceOut = surface;
  if (!surface || !base) return 0;
  for (const unsigned int type : {PlaneType, CylinderType, ExtrusionType})
    for (QRVSurface* candidate : {surface, base})
      if (candidate->IsATypeOf(type)) {
        if (canonicalOut) *canonicalOut = candidate;
        return type;
      }
  return 0;
}

unsigned char QRVSmCXFoldUnfoldBaseOperator::IsPlanarFace(QRVCell* face) const {
  return GetCanonicalSurfaceType(face) == PlaneType;
}

QRVSurface* QRVSmCXFoldUnfoldBaseOperator::GetCommonCanonicalSurface(const QRVListPtrQRVCell& faces,
                                                                     unsigned char sameSurface,
                                                                     QRVFace*& found) const {
  found = nullptr;
  QRVSurface* common = nullptr;
  QRVFace* first = nullptr;
  for (QRVCell* cell : faces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVSurface* surface = face ? face->GetSurface() : nullptr;
    QRVSurface* base = BaseSurface(surface);
    if (!surface || !base) return nullptr;
    if (!surface->IsATypeOf(PlaneType) && !base->IsATypeOf(PlaneType)) return nullptr;
    if (!common) {
      common = surface;
      first = face;
    } else if (sameSurface && surface != common) {
      return nullptr;
    }
  }
  found = first;
  return common;
}

QRVFace* QRVSmCXFoldUnfoldBaseOperator::GetFavoriteLinkedFace(QRVCell* cell) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return nullptr;
  QRVSmFoldUnfoldFace tool(face);
  tool.SetConfig(GetSoftwareConfiguration());
  return tool.GiveFavoriteLinkedFace();
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::GetFacesLyingOn(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                       QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  QRVSmLyingCell lying(body, nullptr);
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    lying.SetCell(cell);
    QRVListPtrQRVCell supportCells, edges;
    QRVListPtrQRVFace topBottom, others;
    lying.GetFacesLyingOn(supportCells, edges, topBottom, others);
    for (QRVFace* face : topBottom) AppendOnce(faces, face);
    for (QRVFace* face : others) AppendOnce(faces, face);
  }
  return S_OK;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::GetFacesLyingOnBody(QRVBody* bodyA, const QRVListPtrQRVCell& excluded,
                                                           QRVBody* bodyB, QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  if (!bodyA) return E_FAIL;
  QRVListPtrQRVCell edges;
  for (QRVCell* edge : bodyA->GetAllCells(1))
    if (!excluded.Locate(edge)) edges.Append(edge);
  return GetFacesLyingOn(bodyB, edges, faces);
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::GetPlanarFacesLyingOn(QRVBody* bodyA,
                                                             const QRVListPtrQRVCell& excluded,
                                                             QRVBody* bodyB, QRVListPtrQRVFace& faces) const {
  QRVListPtrQRVFace lying;
  const HRESULT code = GetFacesLyingOnBody(bodyA, excluded, bodyB, lying);
  faces.RemoveAll();
  for (QRVFace* face : lying)
    if (IsPlanarFace(face)) faces.Append(face);
  return code;
}

void QRVSmCXFoldUnfoldBaseOperator::GetCellsOfBodies(const QRVListPtrQRVBody& bodies,
                                                     QRVListPtrQRVCell& cells) const {
  for (QRVBody* body : bodies) {
    if (!body) continue;
    QRVListPtrQRVCell own = body->GetAllCells(2);
    if (own.IsEmpty()) own = body->GetAllCells(1);
    cells.Append(own);
  }
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::GetSkinShells(QRVBody* skin, QRVListPtrQRVShell& shells,
                                                     QRVRawCollint& orientations, double& firstOffset,
                                                     double& secondOffset) const {
  shells.RemoveAll();
  orientations.RemoveAll();
  firstOffset = secondOffset = 0.0;
  if (!skin) return E_FAIL;
  const QRVListPtrQRVCell faces = skin->GetAllCells(2);
  QRVSmFaceType type = QRVSmNoFaceType;
  if (!faces.IsEmpty()) QRVSmExtractTools::GetFaceType(dynamic_cast<QRVFace*>(faces[1]), type);
  if (type == QRVSmBottomFace) secondOffset = _thickness;
  if (type == QRVSmTopFace) firstOffset = _thickness;
  for (QRVDomain* domain : skin->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      shells.Append(shell);
      orientations.Append(1);
    }
  return S_OK;
}

QRVIMapTransformation* QRVSmCXFoldUnfoldBaseOperator::GetTransformationOnFace(QRVCell* cell,
                                                                              unsigned int identifier) const {
  if (!dynamic_cast<QRVFace*>(cell)) return nullptr;
  const QRVIMapFactory_var mapFactory = CreateMapFactory();
  if (!mapFactory) return nullptr;
  QRVListPtrQRVIMapTransformation maps;
  QRVSmFoldUnfoldParamFace::GetTransformationsOnFace(mapFactory.Get(), cell, maps);
  QRVIMapTransformation* kept = nullptr;
  for (QRVIMapTransformation* map : maps) {
    if (!map) continue;
    if (!kept && static_cast<unsigned int>(map->GetMapId()) == identifier)
      kept = map;
    else
      map->Release();
  }
  return kept;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::DeactivateJournalOrders(QRVKBWJournalList* journal,
                                                               const QRVKBWJournal::Type& type) const {
  if (!journal || journal->GetEntryCount() == 0) return E_FAIL;
  HRESULT code = E_FAIL;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      code = DeactivateJournalOrders(nested, type);
    } else if (entry->GetType() == type) {
      entry->SetActiveMode(0);
      code = S_OK;
    }
  }
  return code;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::UpdateCuttingEdgeShells(const QRVListPtrQRVSmCuttingEdge& edges,
                                                               QRVBody* body) const {
  QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVSmCuttingEdge* edge : edges) {
    QRVShell* shell = edge ? edge->GetShell() : nullptr;
    if (!shell) continue;
    const QRVListPtrQRVCell cells = shell->GetCells();
    if (cells.IsEmpty()) continue;
    QRVDomain* domain = nullptr;
    tool.GetDomainCell(cells[1], domain);
    edge->SetShell(dynamic_cast<QRVShell*>(domain));
  }
  return S_OK;
}
