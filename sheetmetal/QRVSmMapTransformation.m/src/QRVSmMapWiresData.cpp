// The wires map data: its two reference curves, their stored form and their moved copies.
#include "QRVSmMapWiresData.h"

#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapManager.h"
#include "QRVSmMapWiresOperator.h"
#include "QRVSmMessage.h"

namespace {
const short registered = QRVSmMapWiresData::QRVKBWAttrIdSecureInit();

constexpr unsigned int BodyTypeMask = 0x8000004;

unsigned int TagOf(const QRVBody* body) { return body ? body->GetPersistentTag() : 0; }

QRVBody* FoundBody(QRVGeoFactory* factory, unsigned int tag) {
  return factory && tag ? dynamic_cast<QRVBody*>(factory->FindObjectFromTag(tag, 1, BodyTypeMask)) : nullptr;
}
}  // namespace

QRVSmMapWiresData::QRVSmMapWiresData(QRVGeoFactory* factory) : _factory(factory) { (void)registered; }

QRVSmMapWiresData::~QRVSmMapWiresData() = default;

HRESULT QRVSmMapWiresData::SetRefCurves(QRVBody* folded, QRVBody* flat) {
  _folded = folded, _flat = flat;
  for (QRVBody* body : {folded, flat})
    if (body) AddLink(body);
  return S_OK;
}

HRESULT QRVSmMapWiresData::GetRefCurves(QRVBody** folded, QRVBody** flat) const {
  if (folded) *folded = _folded;
  if (flat) *flat = _flat;
  return S_OK;
}

QRVBody* QRVSmMapWiresData::RetrieveBodyFromTag(const QRVListPtrQRVGeometry& links,
                                                const std::vector<unsigned int>& tags, unsigned int tag) {
  if (static_cast<int>(tags.size()) != links.Size() || !tag) return nullptr;
  for (std::size_t rank = 0; rank < tags.size(); ++rank)
    if (tags[rank] == tag) return dynamic_cast<QRVBody*>(links[static_cast<int>(rank) + 1]);
  return nullptr;
}

int QRVSmMapWiresData::IsAKindOf(const char* kind) const {
  return kind && std::string_view(kind) == QRVSmMapWiresDomain;
}

void QRVSmMapWiresData::AddInputObject(QRVTopOperator& op) {
  op.AddInputObject(_folded, QRVTopOperator::Referred);
  op.AddInputObject(_flat, QRVTopOperator::Referred);
}

void QRVSmMapWiresData::Dump(QRVKBWOutput& output) const {
  QRVMapForeignData::Dump(output);
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_folded, "Folded Body");
  message.AddKBWObject(_flat, "Unfolded Body");
  output << message.GetMessage();
  output << " Relative Orientation : "
         << (_orientation == Positive   ? "Positive"
             : _orientation == Negative ? "Negative"
                                        : "Unknown");
}

QRVMapOperator* QRVSmMapWiresData::CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVMapTransformationMode mode) {
  auto* op = new QRVSmMapWiresOperator(factory, topData);
  op->SetApplyMode(mode);
  op->SetMapWiresData(this);
  return op;
}

HRESULT QRVSmMapWiresData::StreamForeignData(QRVKBWStream& stream) const {
  stream.WriteUShort(_version, "");
  stream.WriteULong(TagOf(_folded));
  stream.WriteULong(TagOf(_flat));
  stream.WriteShort(_orientation);
  return S_OK;
}

// Data read inline with its map has no links; its curves are then found through the factory it was made
// on or, failing that, through the stream's container.
HRESULT QRVSmMapWiresData::UnStreamForeignData(QRVKBWStream& stream) {
  std::uint32_t foldedTag = 0, flatTag = 0;
  stream.ReadUShort(_version);
  stream.ReadULong(foldedTag);
  stream.ReadULong(flatTag);
  stream.ReadShort(_orientation);
  const QRVListPtrQRVGeometry& links = GetLinks();
  if (!links.IsEmpty()) {
    std::vector<unsigned int> tags;
    for (const QRVGeometry* link : links)
      if (link) tags.push_back(link->GetPersistentTag());
    _folded = RetrieveBodyFromTag(links, tags, foldedTag);
    _flat = RetrieveBodyFromTag(links, tags, flatTag);
    return S_OK;
  }
  QRVGeoFactory* factory =
      _factory ? _factory : dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  _folded = _flat = nullptr;
  SetRefCurves(FoundBody(factory, foldedTag), FoundBody(factory, flatTag));
  return S_OK;
}

namespace {
// The manager's motion for each side: none with its no-motion bit, and none for the side it leaves.
struct SideMotions {
  QRVMathTransformation folded, flat;
};

SideMotions MotionsOf(const QRVMapManager& manager) {
  const int options = manager.GetOptions();
  const QRVMathTransformation motion =
      options & QRVMapManager::NoMotion ? QRVMathTransformation() : manager.GetMathTransformation();
  const int sides = options & (QRVMapManager::FoldedSideOnly | QRVMapManager::FlatSideOnly);
  return {sides == QRVMapManager::FlatSideOnly ? QRVMathTransformation() : motion,
          sides == QRVMapManager::FoldedSideOnly ? QRVMathTransformation() : motion};
}

QRVBody* MovedBody(QRVMapManager& manager, QRVBody* body, const QRVMathTransformation& motion) {
  return body ? dynamic_cast<QRVBody*>(manager.CloneAndMove3D(body, motion)) : nullptr;
}
}  // namespace

HRESULT QRVSmMapWiresData::Move3D(QRVMapManager& manager) {
  const SideMotions motions = MotionsOf(manager);
  QRVBody* folded = MovedBody(manager, _folded, motions.folded);
  QRVBody* flat = MovedBody(manager, _flat, motions.flat);
  // The curves left behind are not the data's any more: their links go with them, so that a later read
  // finds the moved curves' tags among the links alone.
  for (QRVBody* old : {_folded, _flat})
    if (old) RemoveLink(old);
  return SetRefCurves(folded, flat);
}

QRVMapForeignData* QRVSmMapWiresData::CloneAndMove3D(QRVMapManager& manager) {
  const SideMotions motions = MotionsOf(manager);
  QRVBody* folded = MovedBody(manager, _folded, motions.folded);
  QRVBody* flat = MovedBody(manager, _flat, motions.flat);
  if (!folded || !flat) return nullptr;
  auto* copy = new QRVSmMapWiresData(_factory);
  copy->SetRefCurves(folded, flat);
  copy->_orientation = _orientation;
  return copy;
}
