/*
 * Keeps three records of a map in step: the link attributes of its cells, its own list of those
 * cells, and the table of maps restored from storage. Attaching and detaching change the cell's
 * attribute first and the list only when that succeeded. The holder body is made on first demand,
 * and the destructor takes the map out of the table before it gives the holder up.
 */
#include "QRVMapObjectImpl.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "QRVCell.h"
#include "QRVMapFactory.h"
#include "QRVMapHolderBody.h"
#include "QRVMapTransformation.h"

namespace {
std::map<std::pair<const QRVGeoFactory*, unsigned int>, QRVMapObjectImpl*>& RestoredMaps() {
  static std::map<std::pair<const QRVGeoFactory*, unsigned int>, QRVMapObjectImpl*> restored;
  return restored;
}

int NextMapId() {
  // Identifiers start at 1, and the atomic step keeps them distinct when maps are made on several
  // threads.
  static std::atomic<int> last{0};
  return ++last;
}
}  // namespace

QRVIMapTransformation* QRVMapObject::GetInterface(int addReference) {
  auto* map = dynamic_cast<QRVIMapTransformation*>(this);
  if (map && addReference) map->AddRef();
  return map;
}

QRVMapObjectImpl::QRVMapObjectImpl(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration)
    : _factory(&factory), _configuration(configuration), _id(NextMapId()) {}

// Only a map that no cell holds goes, so there is nothing to detach; its holder is left to the factory.
QRVMapObjectImpl::~QRVMapObjectImpl() {
  // The table holds plain pointers, so the entry must go with the map. A null factory in the key
  // marks a map that was never entered.
  if (_restoredAs.first) RestoredMaps().erase(_restoredAs);
  if (!_holder) return;
  _holder->ForgetMap();
  _factory->Remove(_holder);
}

QRVBody* QRVMapObjectImpl::GetGeometricObject() const {
  // Stored on first use, so later calls give the same body and tag until ForgetHolder clears it;
  // the next call then makes a new one.
  if (!_holder) _holder = _factory->Make<QRVMapHolderBody>(const_cast<QRVMapObjectImpl&>(*this));
  return _holder;
}

unsigned int QRVMapObjectImpl::GetPersistentTag() const { return GetGeometricObject()->GetPersistentTag(); }

QRVIMapFactory* QRVMapObjectImpl::GetMapFactory() const {
  return QRVCreateMapContainer(_factory, _configuration).Detach();
}

QRVIMapGraph* QRVMapObjectImpl::GetGraph() const {
  // The caller receives a counted reference of its own, or null when no graph is set.
  if (_graph) _graph->AddRef();
  return _graph.Get();
}

HRESULT QRVMapObjectImpl::Attach(QRVCell* cell, int) {
  // Add refuses a map the cell already has, which keeps each cell in the list once.
  if (cell && !cell->IsNull() && QRVMapLinks::Add(*cell, *this)) _cells.emplace_back(cell);
  return S_OK;
}

// The cell's attribute may hold the last reference on this map.
HRESULT QRVMapObjectImpl::Detach(QRVCell* cell, int) {
  const QRVIMapObject_var self(this);
  if (cell && QRVMapLinks::Remove(*cell, *this)) ForgetCell(*cell);
  return S_OK;
}

std::vector<QRVCell*> QRVMapObjectImpl::LiveCells() const {
  std::erase_if(_cells, [](const QRVCell_var& cell) { return cell->IsNull(); });
  std::vector<QRVCell*> cells;
  for (const QRVCell_var& cell : _cells) cells.push_back(cell.Get());
  return cells;
}

QRVList<QRVCell*> QRVMapObjectImpl::GetAttachedCells() const { return QRVList<QRVCell*>(LiveCells()); }

void QRVMapObjectImpl::DetachAll() {
  const QRVIMapObject_var self(this);
  // LiveCells gives a separate vector, which matters because Detach erases from _cells while this
  // loop runs.
  for (QRVCell* cell : LiveCells()) Detach(cell);
}

void QRVMapObjectImpl::DetachWhereShared() {
  // The handle spans the whole loop: the one inside Detach ends with that call, and the map must
  // outlast the remaining cells.
  const QRVIMapObject_var self(this);
  for (QRVCell* cell : LiveCells())
    if (QRVMapLinks::On(*cell).size() > 1) Detach(cell);
}

// With a null read this is a pure lookup. Otherwise the first map under a key is entered, and a
// later one is ignored in favour of it.
QRVMapObjectImpl* QRVMapObjectImpl::Restored(const QRVGeoFactory* factory, unsigned int tag,
                                             QRVMapObjectImpl* read) {
  const std::pair key(factory, tag);
  if (const auto known = RestoredMaps().find(key); known != RestoredMaps().end()) return known->second;
  if (!read) return nullptr;
  read->_restoredAs = key;
  RestoredMaps()[key] = read;
  return read;
}

void QRVMapObjectImpl::ForgetCell(const QRVCell& cell) {
  std::erase_if(_cells, [&cell](const QRVCell_var& held) { return held.Get() == &cell; });
}
