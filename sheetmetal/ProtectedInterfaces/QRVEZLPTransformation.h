// The map transformations of a sheet feature. The class keeps no state: every map lives in a handle
// feature under the extended feature (its transformations, its deformations and its unfold graph), whose
// scope body is the map's holder.
#pragma once

#include <memory>

#include "QRVISpecObject.h"
#include "QRVMapHashTable.h"
#include "QRVZLPTransformation.h"

class QRVGeoFactory;
class QRVSoftwareConfiguration;

class QRV_EXPORT QRVEZLPTransformation : public virtual QRVIZLPTransformation {
  QRV_CLASS(QRVEZLPTransformation, QRVBaseUnknown)
 public:
  HRESULT GetMapFactory(QRVIMapFactory_var& factory) override;
  HRESULT CreateTransformation(const char* kindName, QRVIMapTransformation_var& transformation) override;
  HRESULT CreateTransformation(int mapObjectType, QRVIMapTransformation_var& transformation) override;
  HRESULT AppendTransformation(const QRVListPtrQRVIMapTransformation& transformations) override;
  HRESULT AppendTransformation(QRVIMapTransformation* transformation) override;
  HRESULT AppendGraph(QRVIMapGraph* graph) override;
  HRESULT CreateGraph(QRVIMapGraph_var& graph) override;

  QRVIMapObject* GetMapObject(QRVFace* face) override;
  QRVFace* FindTransformation(QRVFace* face, QRVIMapTransformation*& transformation,
                              int addReference) override;
  QRVFace* FindTransformation(QRVCell* cell, QRVBody* body, QRVIMapTransformation*& transformation,
                              int addReference) override;
  HRESULT GetRigidAbsoluteMathTransformation(QRVFace* face, int mode, QRVMathTransformation& motion,
                                             QRVFace** opposite) override;

  HRESULT GetTransformation(QRVListPtrQRVIMapTransformation& transformations) override;
  HRESULT UnsetTransformations() override;

  HRESULT ReportTransformation(const QRVList<QRVCell*>& cells, unsigned char direction, int process) override;
  HRESULT ReportTransformation(unsigned char direction, int process) override;

  // A rebuild lets go of every stored map; after the flat view, the maps of the flat result are reported
  // by label onto the folded one.
  HRESULT ResetTransformations() override { return UnsetTransformations(); }
  HRESULT UpdateTransformations(int, int) override {
    return ReportTransformation(QRVReportOntoFolded, QRVReportByLabel);
  }

  HRESULT SmartTransformation(QRVIMapTransformation* transformation, QRVTopData* topData, QRVBody* body,
                              QRVFace* face, int option, QRVBody*& result) override;
  HRESULT ResolveTransformationOnBody(QRVBody* body, QRVTopData* topData, QRVBody*& result,
                                      QRVBody* cellsToKeep) override;

  // The rank (from 1) of the map to prefer among several on one face: the last one that the feature, or
  // failing that the nearest active earlier feature, stores itself; 1 when none does. E_FAIL for none.
  HRESULT Solve(const QRVListPtrQRVIMapTransformation& maps, int& rank);
  // The maps on the cell and, only when it has some, those on its linked face not yet listed.
  static int GetAllTransformations(QRVIMapFactory* factory, QRVCell* cell,
                                   QRVListPtrQRVIMapTransformation& maps);
  // The sheet-metal level of the feature's configuration.
  short GetConfigLevel();

  // The table of the map objects that the handles hold.
  static std::unique_ptr<QRVMapHashTable> GetTransformationFromSpec(
      const QRVListValQRVISpecObject_var& handles);
  // A new transformation handle (or unfold-graph handle) in the feature's container, added to its
  // children; a missing container or descendants leave the transformation handle null with 0, the
  // graph's with E_FAIL.
  static HRESULT CreateTransformationHandle(QRVISpecObject* feature, QRVISpecObject_var& handle);
  static HRESULT CreateUnfoldGraphHandle(QRVISpecObject* feature, QRVISpecObject_var& handle);
  // The point inside the face that a candidate's map carries when a report tells candidates apart: at
  // the level given, the mean of samples of the outer loop pulled to the low side of the holes.
  static HRESULT GetPointToProject(QRVGeoFactory* factory, QRVFace* face, QRVMathPoint& point, short level);

 protected:
  // Every map object the feature stores, in both of its lists; for a generative root without maps of
  // its own, those of its members.
  virtual std::unique_ptr<QRVMapHashTable> GetTransformation();
  // Stores a map that the feature aggregates from other features' results.
  virtual HRESULT StoreAggregated(QRVIMapTransformation* transformation);
  // The maps that belong to a map object's own maps; none here.
  virtual QRVListPtrQRVIMapTransformation GetSubObjects(QRVIMapTransformation* transformation);

 private:
  friend class QRVEZLPTransformationReport;

  QRVISpecObject_var Feature() const;
  HRESULT StoreAssociated(QRVIMapTransformation* transformation);
  HRESULT StoreInList(const char* key, QRVIMapTransformation* transformation);
  HRESULT StoreMapGraph(QRVIMapGraph* graph);
  HRESULT StoreOneTransformationBody(QRVIMapObject* map, QRVISpecObject* handle);
  HRESULT RemoveTransformationObjects(const QRVListValQRVBaseUnknown_var& handles);
  // The handles of the lists named, in order.
  QRVListValQRVISpecObject_var Handles(std::initializer_list<const char*> keys);
};
