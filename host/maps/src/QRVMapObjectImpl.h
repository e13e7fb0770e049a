// The state every map object shares: its identifier, its geometric object (the holder body), its graph
// and the cells it is attached to. The cells are the truth: each holds its maps in a link attribute, and
// this list only lets a map leave them again. It holds the cells by counted handles, which keep no cell
// from its collection: a collected cell stays an empty, null object that the list then leaves out. A
// cell that dies while its link attribute lives on (an instance shared with a copy of the cell) cannot
// tell the map, and a map that a feature stores outlives the cells it was attached to.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVMapObject.h"
#include "QRVSoftwareConfiguration.h"

class QRVMapHolderBody;

class QRVMapObjectImpl : public QRVMapObject {
  QRV_CLASS(QRVMapObjectImpl, QRVBaseUnknown)
 public:
  QRVMapObjectImpl(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration);
  ~QRVMapObjectImpl() override;

  int GetMapId() const override { return _id; }
  unsigned int GetPersistentTag() const override;
  const char* GetMapTypeName() const override { return IsA(); }
  QRVIMapFactory* GetMapFactory() const override;
  QRVIMapGraph* GetGraph() const override;
  HRESULT Attach(QRVCell* cell, int mode = 0) override;
  HRESULT Detach(QRVCell* cell, int mode = 0) override;
  QRVList<QRVCell*> GetAttachedCells() const override;
  QRVBody* GetGeometricObject() const override;

  QRVGeoFactory& Factory() const { return *_factory; }
  QRVSoftwareConfiguration* Configuration() const { return _configuration; }
  void SetGraph(QRVIMapGraph* graph) { _graph = graph; }
  // Leaves every cell, or only those that carry another map too.
  void DetachAll();
  void DetachWhereShared();
  // The link attribute of a cell that goes tells its maps.
  void ForgetCell(const QRVCell& cell);
  // The bodies a collection must keep while the holder lives: a foreign map's source and target.
  virtual void VisitBodies(const QRVGeometry::Visitor&) const {}
  // The holder body was collected.
  void ForgetHolder() { _holder = nullptr; }
  // The map saved under that holder tag in the geometry a factory loads: the first read, which the later
  // reads give way to.
  static QRVMapObjectImpl* Restored(const QRVGeoFactory* factory, unsigned int tag, QRVMapObjectImpl* read);

 private:
  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration_var _configuration;
  int _id;
  mutable QRVMapHolderBody* _holder = nullptr;
  QRVIMapGraph_var _graph;
  // The live cells, the collected ones dropped.
  std::vector<QRVCell*> LiveCells() const;

  mutable std::vector<QRVCell_var> _cells;
  std::pair<const QRVGeoFactory*, unsigned int> _restoredAs{nullptr, 0};
};

// The maps of a cell, oldest first, as the cell's link attribute holds them.
namespace QRVMapLinks {
std::vector<QRVMapObjectImpl*> On(const QRVCell& cell);
// False when the cell already has that map.
bool Add(QRVCell& cell, QRVMapObjectImpl& map);
bool Remove(QRVCell& cell, QRVMapObjectImpl& map);
}  // namespace QRVMapLinks
