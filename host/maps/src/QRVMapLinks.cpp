// The cell attribute "QRVMapLinkAttribute": the maps of one cell, oldest first, each held by a reference
// and its holder body by a link, so that a collection that keeps the cell keeps the map's bodies too.
#include <algorithm>

#include "QRVCell.h"
#include "QRVFace.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapObjectImpl.h"
#include "QRVMapTopTools.h"
#include "QRVTopCopies.h"

namespace {
QRVKBWAttribute* CreateLinks();

QRVKBWAttrId linkId;

class QRVMapLinkAttribute final : public QRVKBWStreamAttribute {
 public:
  ~QRVMapLinkAttribute() override {
    for (const auto& map : _maps)
      if (_cell) map->ForgetCell(*_cell);
  }
  const QRVKBWAttrId& GetKBWAttrId() const override { return QRVMapObjectId(); }
  void PutObject(QRVGeometry* object) override { _cell = dynamic_cast<QRVCell*>(object); }
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  const std::vector<QRVHandle<QRVMapObjectImpl>>& Maps() const { return _maps; }
  bool Add(QRVMapObjectImpl& map) {
    if (Find(map) != _maps.end()) return false;
    _maps.emplace_back(&map);
    AddLink(map.GetGeometricObject());
    return true;
  }
  bool Remove(QRVMapObjectImpl& map) {
    const auto found = Find(map);
    if (found == _maps.end()) return false;
    RemoveLink(map.GetGeometricObject());
    _maps.erase(found);
    return true;
  }

 private:
  std::vector<QRVHandle<QRVMapObjectImpl>>::iterator Find(const QRVMapObjectImpl& map) {
    return std::find_if(_maps.begin(), _maps.end(), [&](const auto& held) { return held.Get() == &map; });
  }

  QRVCell* _cell = nullptr;
  std::vector<QRVHandle<QRVMapObjectImpl>> _maps;
};

QRVKBWAttribute* CreateLinks() { return new QRVMapLinkAttribute; }

// Each map by the tag of its holder and inline; a map that several cells carry is written with each.
HRESULT QRVMapLinkAttribute::Stream(QRVKBWStream& stream) const {
  stream.WriteULong(static_cast<std::uint32_t>(_maps.size()));
  for (const auto& map : _maps) {
    stream.WriteULong(map->GetPersistentTag());
    QRVMapTopTools::Stream(stream, dynamic_cast<const QRVIMapTransformation*>(map.Get()));
  }
  return S_OK;
}

// The cells that carried one map carry one map again: the first cell read makes it, under a new holder.
HRESULT QRVMapLinkAttribute::UnStream(QRVKBWStream& stream) {
  auto* factory = dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    const QRVIMapTransformation_var read = QRVMapTopTools::Unstream(stream, QRVCreateMapContainer(factory));
    QRVGeometry* savedHolder = factory ? factory->FindObjectFromTag(tag) : nullptr;
    if (savedHolder) {
      RemoveLink(savedHolder);
      factory->Remove(savedHolder);
    }
    auto* map = QRVMapObjectImpl::Restored(factory, tag, dynamic_cast<QRVMapObjectImpl*>(read.Get()));
    if (map && _cell) map->Attach(_cell);
  }
  return S_OK;
}

QRVMapLinkAttribute* LinksOf(const QRVCell& cell) {
  return dynamic_cast<QRVMapLinkAttribute*>(cell.GetAttribute(QRVMapObjectId()));
}

// A copy in place of a cell carries the cell's maps.
const bool transferInstalled = [] {
  QRVTransfoManager::SetMapObjectTransfer([](const QRVCell& source, QRVCell& copy) {
    for (QRVMapObjectImpl* map : QRVMapLinks::On(source)) map->Attach(&copy);
  });
  return true;
}();
}  // namespace

const QRVKBWAttrId& QRVMapObjectId() {
  static const short registered = linkId.SecureInit(
      "QRVMapLinkAttribute", "", &QRVKBWStreamAttribute::GetId(), 1, CreateLinks, 0, nullptr);
  (void)registered;
  return linkId;
}

namespace QRVMapLinks {
std::vector<QRVMapObjectImpl*> On(const QRVCell& cell) {
  std::vector<QRVMapObjectImpl*> maps;
  if (const QRVMapLinkAttribute* links = LinksOf(cell))
    for (const auto& map : links->Maps()) maps.push_back(map.Get());
  return maps;
}

bool Add(QRVCell& cell, QRVMapObjectImpl& map) {
  QRVMapLinkAttribute* links = LinksOf(cell);
  if (!links) {
    links = new QRVMapLinkAttribute;
    cell.PutAttribute(links);
  }
  return links->Add(map);
}

bool Remove(QRVCell& cell, QRVMapObjectImpl& map) {
  QRVMapLinkAttribute* links = LinksOf(cell);
  if (!links || !links->Remove(map)) return false;
  if (links->Maps().empty()) cell.ReleaseAttribute(links);
  return true;
}
}  // namespace QRVMapLinks
