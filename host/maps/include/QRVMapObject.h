// Map objects: the maps that carry geometry between the folded and the flat view, and the graphs that
// group them.
//
// A map object is counted, and lives while a reference, a cell or a feature holds it. Its attachments
// live on the cells, oldest first and without duplicates, in the cell attribute "QRVMapLinkAttribute";
// a factory is only a view of them. Each map object has an empty body as its geometric object, which
// answers QRVIMapHolder and leads back to it.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"

class QRVBody;
class QRVCell;
class QRVIMapFactory;
class QRVIMapGraph;
class QRVIMapTransformation;
class QRVMapObject;
struct QRVKBWAttrId;

// The kinds of map objects. A kind test is an is-a test: a cylindrical map answers 1 and 3, a foreign
// one 5 and 7; nothing answers 0.
enum QRVMapObjectType {
  QRVMapNoType = 0,
  QRVMapAnalyticType = 1,   // answered by the rigid, cylindrical and conical maps
  QRVMapRigidType = 2,      // "QRVMapRigid"
  QRVMapCylindricType = 3,  // "QRVMapCylindric"
  QRVMapConicType = 4,      // "QRVMapConic"
  QRVMapTwoBodiesType = 5,  // needs a source and a target body; answered by foreign maps
  QRVMapDevelopType = 6,    // from one surface to another
  QRVMapForeignType = 7,    // named after its data
  QRVMapGraphType = 8,      // "QRVMapGraph"
};

// A map is defined from folded to flat; UnfoldToFold applies its exact inverse. The mode is held as an
// integer, so that a stored value that is neither way stays a value that can be read and told apart.
enum QRVMapTransformationMode : int { FoldToUnfold = 0, UnfoldToFold = 1 };

class QRV_EXPORT QRVIMapObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMapObject, QRVBaseUnknown)
 public:
  // Unique in the process and never 0.
  virtual int GetMapId() const = 0;
  // The persistent tag of its geometric object.
  virtual unsigned int GetPersistentTag() const = 0;
  // "QRVMapRigid", "QRVMapCylindric", "QRVMapConic", "QRVMapGraph", or that of a foreign map's data.
  virtual const char* GetMapTypeName() const = 0;
  virtual int IsKindOf(int kind) const = 0;
  // With a reference for the caller. A map's graph may be null.
  virtual QRVIMapFactory* GetMapFactory() const = 0;
  virtual QRVIMapGraph* GetGraph() const = 0;

  // Attaches to or detaches from the cell; 0 also when there is nothing to do or the cell is null.
  virtual HRESULT Attach(QRVCell* cell, int mode = 0) = 0;
  virtual HRESULT Detach(QRVCell* cell, int mode = 0) = 0;
  // The cells it is attached to, in the order of attaching.
  virtual QRVList<QRVCell*> GetAttachedCells() const = 0;

  // The empty body that answers QRVIMapHolder for this map.
  virtual QRVBody* GetGeometricObject() const = 0;
  // Callers switch maps on with 1 and close them with 0; neither changes anything.
  virtual void SetActivation(int) {}
  virtual void Close(int) {}
};

// A label that groups maps. Adding a map sets that map's graph, and may be repeated; a graph never owns
// its maps.
class QRV_EXPORT QRVIMapGraph : public virtual QRVIMapObject {
  QRV_INTERFACE(QRVIMapGraph, QRVIMapObject)
 public:
  virtual HRESULT AddMap(QRVIMapTransformation* map) = 0;
};

// The geometric object of a map. A feature that stores the map gives its holder the flag 1; when it
// drops it again (flag 0), the map leaves every cell that also carries another map.
class QRV_EXPORT QRVIMapHolder : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMapHolder, QRVBaseUnknown)
 public:
  // Without a reference; null once the map is gone.
  virtual QRVMapObject* GetMapObject() const = 0;
  virtual void SetStoredByFeature(int flag) = 0;
  // The aggregation and persistence queries both answer the flag.
  virtual int IsAggregated() const = 0;
  virtual int IsPersistent() const = 0;
};

// A map defined by geometry rather than by a law of its own: a body whose domains hold the reference
// geometry, numeric parameters, and the body its images must lie on. No map of the host answers it; an
// object that does gets its operator through QRVIMapOperator on its late type.
class QRV_EXPORT QRVIMapGeometric : public virtual QRVIMapObject {
  QRV_INTERFACE(QRVIMapGeometric, QRVIMapObject)
 public:
  virtual QRVBody* GetBody() const = 0;
  virtual int GetNumberOfParameters() const = 0;
  // The values of a parameter, counted from 1; E_FAIL for a position it has not.
  virtual HRESULT GetParameter(int position, QRVList<double>& values) const = 0;
  virtual QRVBody* GetTargetOfPoseSur(int* flag = nullptr) const = 0;
};

// What every map object is behind its interfaces.
class QRV_EXPORT QRVMapObject : public virtual QRVIMapObject {
 public:
  // The map's transformation interface, with a reference when asked (1); null for a graph.
  virtual QRVIMapTransformation* GetInterface(int addReference = 1);
};

// The identifier of the cell attribute that holds a cell's maps.
QRV_EXPORT const QRVKBWAttrId& QRVMapObjectId();

QRV_HANDLE(QRVIMapObject);
QRV_HANDLE(QRVIMapGraph);
QRV_HANDLE(QRVIMapHolder);
QRV_HANDLE(QRVIMapGeometric);
