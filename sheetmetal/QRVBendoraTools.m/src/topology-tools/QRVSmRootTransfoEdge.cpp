/*
 * Extends a cutting edge with a transformation map and the tag of the face that carries it, and
 * writes and reads both with the edge. A map stored with the model is written as two tags and
 * found again through its face; otherwise the map record itself goes into the stream. Stream and
 * UnStream must agree on the order of the fields and on the meaning of a zero tag.
 */
#include "QRVSmRootTransfoEdge.h"

#include <cstdint>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"

namespace {

// A map is found again by its tags only when a feature stores it with the model.
bool IsStoredWithTheModel(const QRVIMapTransformation* map) {
  // A map without a holder counts as not stored and is therefore written inline.
  const QRVIMapHolder_var holder = map->GetGeometricObject();
  return holder && holder->IsPersistent();
}

}  // namespace

QRVSmRootTransfoEdge::QRVSmRootTransfoEdge(QRVEdge* edge, const int& side, QRVShell* shell,
                                           QRVIMapTransformation* transformation, const unsigned int& faceTag)
    : QRVSmCuttingEdge(edge, side, shell), _transformation(transformation), _faceTag(faceTag) {}

QRVSmRootTransfoEdge::QRVSmRootTransfoEdge() = default;

QRVSmRootTransfoEdge::~QRVSmRootTransfoEdge() = default;

QRVUnicodeString QRVSmRootTransfoEdge::GetClassName() { return "QRVSmRootTransfoEdge"; }

unsigned char QRVSmRootTransfoEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmCuttingEdge::IsATypeOf(name);
}

void QRVSmRootTransfoEdge::SetTransformation(QRVIMapTransformation* transformation,
                                             const unsigned int& faceTag) {
  _transformation = transformation;
  _faceTag = faceTag;
}

unsigned int QRVSmRootTransfoEdge::GetTransfoTag(const QRVIMapTransformation* transformation) {
  // Zero means no map, which is also how the stream uses it.
  return transformation ? transformation->GetPersistentTag() : 0;
}

HRESULT QRVSmRootTransfoEdge::Stream(QRVKBWStream& stream) const {
  stream.WriteShort(GetTransfoType());
  QRVSmCuttingEdge::Stream(stream);
  const QRVIMapTransformation* map = _transformation.Get();
  // Both tags are needed to find the map again, so a zero face tag also leads to the inline form.
  // A stored map with tag 12 on face 7 is written as 12, 7 and no record follows.
  if (map && _faceTag && IsStoredWithTheModel(map)) {
    stream.WriteULong(GetTransfoTag(map));
    stream.WriteULong(_faceTag);
    return S_OK;
  }
  // Inline: a zero map tag announces the record, which for an edge without map stands for none.
  stream.WriteULong(0);
  // With an inline map both tags are written as 0, so the face tag reads back as 0. Without a map,
  // face tag 7 is written as 0, 7 and survives.
  stream.WriteULong(map ? 0 : _faceTag);
  return QRVMapTopTools::Stream(stream, map);
}

HRESULT QRVSmRootTransfoEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                       QRVSoftwareConfiguration* configuration) {
  // Without a factory nothing is read and the stream does not advance.
  if (!factory) return S_OK;
  QRVSmCuttingEdge::UnStream(stream, factory, configuration);
  std::uint32_t transfoTag = 0, faceTag = 0;
  stream.ReadULong(transfoTag);
  stream.ReadULong(faceTag);
  _faceTag = faceTag;
  // This test mirrors the one in Stream: a zero in either tag means that an inline record follows
  // and must be consumed.
  if (transfoTag && faceTag)
    _transformation = GetTransformation(factory, configuration, _faceTag, transfoTag);
  else
    _transformation = QRVMapTopTools::Unstream(stream, QRVCreateMapContainer(factory, configuration));
  return S_OK;
}

QRVIMapTransformation_var QRVSmRootTransfoEdge::GetTransformation(QRVGeoFactory* factory,
                                                                  QRVSoftwareConfiguration* configuration,
                                                                  const unsigned int& faceTag,
                                                                  const unsigned int& transfoTag) {
  if (!faceTag || !transfoTag || !factory) return nullptr;
  auto* face = FindByTag<QRVCell>(factory, faceTag);
  if (!face) return nullptr;
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory, configuration);
  QRVListPtrQRVIMapTransformation maps;
  QRVIMapTransformation_var found;
  // The map is searched only among those lying on the given face. A failed query gives null rather
  // than an error, and its last error is cleared below.
  const HRESULT status =
      QRVProtect([&] { return container->GetMapObjects(face, maps, 1); }, __FILE__, __LINE__);
  for (QRVIMapTransformation* map : maps) {
    // Each map in the list comes with a reference to settle: the first one with the right tag is
    // adopted by the result, and the others, further matches included, are released.
    if (!found && map && map->GetPersistentTag() == transfoTag)
      found.Adopt(map);
    else if (map)
      map->Release();
  }
  if (FAILED(status)) QRVError::QRVCleanLastError();
  return found;
}

void QRVSmRootTransfoEdge::GetPersistentObjects(QRVListPtrQRVGeometry& objects) const {
  objects.RemoveAll();
  if (_transformation) objects.Append(_transformation->GetGeometricObject());
}

void QRVSmRootTransfoEdge::DumpValues(QRVKBWOutput& output) const {
  QRVSmCuttingEdge::Dump(output);
  if (_transformation) output << "Transformation " << GetTransfoTag(_transformation.Get()) << "\n";
  output << "Transfo Face " << _faceTag << "\n";
}

void QRVSmRootTransfoEdge::Dump(QRVKBWOutput& output) const {
  output << "---- Dump Transfo Edge ---- " << "\n";
  DumpValues(output);
  output << "---- End Dump Transfo Edge---- " << "\n";
}
