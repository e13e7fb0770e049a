// A map written inline: its kind, its placement and its own values, then for a foreign map the name of its
// data's class and what the data writes. Its source, target and distance are not written.
#include "QRVKBWStream.h"
#include "QRVMapAnalyticMaps.h"
#include "QRVMapDevelop.h"
#include "QRVMapFactory.h"
#include "QRVMapForeign.h"
#include "QRVMapTopTools.h"
#include "QRVMathStreaming.h"
#include "QRVRaiseSystemError.h"

// The working axis goes too: a frame moved by a reflection keeps its own hand.
void QRVMapCylindric::StreamValues(QRVKBWStream& stream) const {
  QRVWriteAxis(stream, _frame);
  QRVWriteVector(stream, _bend.z);
  stream.WriteDouble(_bend.theta);
  stream.WriteDouble(_bend.length);
}

void QRVMapCylindric::UnStreamValues(QRVKBWStream& stream) {
  QRVMathAxis frame;
  QRVReadAxis(stream, frame);
  SetFrame(frame);
  QRVReadVector(stream, _bend.z);
  stream.ReadDouble(_bend.theta);
  stream.ReadDouble(_bend.length);
}

void QRVMapConic::StreamValues(QRVKBWStream& stream) const {
  QRVWriteAxis(stream, _frame);
  stream.WriteDouble(_bend.theta);
  stream.WriteDouble(_bend.beta);
}

void QRVMapConic::UnStreamValues(QRVKBWStream& stream) {
  QRVMathAxis frame;
  QRVReadAxis(stream, frame);
  SetFrame(frame);
  stream.ReadDouble(_bend.theta);
  stream.ReadDouble(_bend.beta);
}

HRESULT QRVMapTopTools::Stream(QRVKBWStream& stream, const QRVIMapTransformation* map) {
  if (!map) {  // the record of no map: its kind alone
    stream.WriteShort(QRVMapNoType);
    return S_OK;
  }
  const auto* impl = dynamic_cast<const QRVMapTransformationImpl*>(map);
  if (!impl) return E_INVALIDARG;
  short kind = QRVMapNoType;
  for (const short candidate :
       {QRVMapRigidType, QRVMapCylindricType, QRVMapConicType, QRVMapDevelopType, QRVMapForeignType})
    if (impl->IsKindOf(candidate)) kind = candidate;
  stream.WriteShort(kind);
  QRVWriteTransformation(stream, impl->GetPlacement());
  impl->StreamValues(stream);
  if (const auto* foreign = dynamic_cast<const QRVMapForeign*>(impl)) {
    const QRVKBWAttrId& id = foreign->GetForeignData()->GetKBWAttrId();
    stream.WriteString(id.GetTypeName());
    stream.WriteString(id.GetDomain());
    return foreign->GetForeignData()->StreamForeignData(stream);
  }
  return S_OK;
}

namespace {
// Read through only, a develop map's surfaces are not looked for: the scratch geometry has none.
QRVIMapTransformation_var Read(QRVKBWStream& stream, QRVIMapFactory* factory, bool throughOnly) {
  std::int16_t kind = 0;
  stream.ReadShort(kind);
  if (kind == QRVMapNoType) return nullptr;
  QRVMathTransformation placement;
  QRVReadTransformation(stream, placement);
  QRVIMapTransformation_var map;
  if (kind == QRVMapForeignType) {
    std::string typeName, domain;
    stream.ReadString(typeName);
    stream.ReadString(domain);
    const QRVKBWAttrId* id = QRVKBWAttrId::Find(typeName.c_str(), domain.c_str());
    // The data is the reader's until the map holds it: a read that fails or throws deletes it.
    std::unique_ptr<QRVMapForeignData> data(id ? dynamic_cast<QRVMapForeignData*>(id->Create()) : nullptr);
    if (!data)
      QRVRaiseSystemError("QRVSystemError_ERR_5004", {QRVUnicodeString(typeName.c_str())}, __FILE__,
                          __LINE__);
    if (FAILED(data->UnStreamForeignData(stream)))
      QRVRaiseSystemError("QRVSystemError_ERR_5005", {QRVUnicodeString(typeName.c_str())}, __FILE__,
                          __LINE__);
    map = factory->CreateForeignMap(data.get());
    if (map) data.release();
  } else if (kind == QRVMapDevelopType) {  // the factory makes develop maps from their surfaces only
    if (throughOnly) {
      QRVMapDevelop::SkipValues(stream);
      return nullptr;
    }
    auto develop = QRVMake<QRVMapDevelop>(*factory->GetGeoFactory(), nullptr);
    develop->UnStreamValues(stream);
    map = develop;
  } else {
    map = factory->CreateMapTransformation(kind);
    if (!map)
      QRVRaiseSystemError("QRVSystemError_ERR_5003", {QRVUnicodeString(std::to_string(kind).c_str())},
                          __FILE__, __LINE__);
    dynamic_cast<QRVMapTransformationImpl&>(*map).UnStreamValues(stream);
  }
  map->SetPlacement(placement);
  return map;
}
}  // namespace

// Without a factory the record is still read, onto a factory of its own, so that what follows it in the
// stream is read in step; no map comes back.
QRVIMapTransformation_var QRVMapTopTools::Unstream(QRVKBWStream& stream, QRVIMapFactory* factory) {
  if (!factory) {
    const QRVGeoFactory_var scratch = QRVMake<QRVGeoFactory>();
    Read(stream, QRVCreateMapContainer(scratch.Get()).Get(), true);
    return nullptr;
  }
  return Read(stream, factory, false);
}
