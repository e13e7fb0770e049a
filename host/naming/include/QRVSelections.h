// Selections: a face, edge or vertex picked on a result storage, sketch or datum, kept by its labels so
// that it resolves to the very cells of the rebuilt body after an update.
#pragma once

#include "QRVICutAndPastable.h"
#include "QRVISpecObject.h"
#include "QRVNaming.h"

class QRVGeometry;

// What decoding a picked cell gives: no feature yet, but its cell, its node and its support.
class QRV_EXPORT QRVIBRepAccess : public virtual QRVIPickedElement {
  QRV_INTERFACE(QRVIBRepAccess, QRVIPickedElement)
 public:
  // The cells as picked.
  virtual QRVListPtrQRVCell GetPickedCells() = 0;
  virtual QRVBrpObject* GetNode() = 0;
  // The storage, sketch or datum on which it resolves.
  QRVISpecObject_var GetSupport() override = 0;
  // The feature whose report made the cell: the feature of the oldest form of its first label. An edge or
  // vertex known by the followed cells around it was made by the latest of their makers in the history.
  // Null when that feature is gone.
  virtual QRVISpecObject_var GetMaker() = 0;
  // What the access designates for a query: for MfMakerResult, the maker's result in the view of the
  // support, whose father is the maker (the maker itself when it holds no result, as a sketch or a datum
  // does); for any other query, the support.
  virtual QRVISpecObject_var GetElement(int query) = 0;
};
QRV_HANDLE(QRVIBRepAccess);

// The access of a picked edge: what a command that takes edges asks of a pick. Only an access whose cell
// is an edge answers it.
class QRV_EXPORT QRVIREdgeAccess : public virtual QRVIBRepAccess {
  QRV_INTERFACE(QRVIREdgeAccess, QRVIBRepAccess)
};
QRV_HANDLE(QRVIREdgeAccess);

// The queries of an access's element.
enum QRVBRepElementQuery { MfSupportElement = 0, MfMakerResult = 2 };

// Options of a featurization, to be combined.
enum QRVFeaturizeOption {
  MfRelimitedFeaturization = 0x1,
  MfLastFeatureSupport = 0x2,
  MfPermanentBody = 0x4,
  // The support of the new feature is the feature whose result holds the cell.
  MfSelectingFeatureSupport = 0x8
};

class QRV_EXPORT QRVIFeaturize : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIFeaturize, QRVBaseUnknown)
 public:
  // A selection without a father. The modes change nothing.
  virtual QRVISpecObject_var Featurize(int mode = 0) = 0;
};
QRV_HANDLE(QRVIFeaturize);

// A selection. A face selection also answers the interface of its surface.
class QRV_EXPORT QRVIMfBRep : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfBRep, QRVBaseUnknown)
 public:
  // The cells in the context (a storage, scope or sheet feature), by default in the support. Throws an
  // error when there are none.
  virtual QRVListPtrQRVCell GetCells(QRVBaseUnknown* context = nullptr) = 0;
  // The number of cells in the support, 0 when the selection is lost; it never throws.
  virtual int ResolutionTest(QRVISpecObject_var* support = nullptr) = 0;
  // 1 for a face, 2 for an edge, 3 for a vertex.
  virtual int GetKind() = 0;
  virtual QRVISpecObject_var GetSupport() = 0;
  // A new body that shares the cells in the support, with faces signed as there; null when lost.
  virtual QRVBody* GetCellsBody() = 0;
  // Whether both give the same cells in the later of their supports.
  virtual bool IsSameAs(QRVIMfBRep* other) = 0;
  // The designated faces in the context: a face selection's own; an edge's faces of side 1 and then of
  // side 2, or of one side (1 or 2) alone.
  virtual QRVListPtrQRVCell GetFaces(int side = 0, QRVBaseUnknown* context = nullptr) = 0;
  // The same as accesses, one per designated face.
  virtual QRVList<QRVHandle<QRVIBRepAccess>> GetRelimitedSurfaces(int side = 0,
                                                                  QRVBaseUnknown* context = nullptr) = 0;
  // The view in which the cell was picked, or null for a sketch or datum.
  virtual const char* GetPickedView() = 0;
};
QRV_HANDLE(QRVIMfBRep);

// A selection given another pick: from then on it designates what the access designates, on the access's
// support.
class QRV_EXPORT QRVIMfBRepModify : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfBRepModify, QRVBaseUnknown)
 public:
  // 1 when the selection took the access; 0, and nothing changed, for an access that designates no cell.
  virtual int ChangeAccess(QRVIBRepAccess* access) = 0;
};
QRV_HANDLE(QRVIMfBRepModify);

// The same selection, as the interactive commands ask for it.
class QRV_EXPORT QRVIMmiUseMfBRep : public virtual QRVIMfBRep {
  QRV_INTERFACE(QRVIMmiUseMfBRep, QRVIMfBRep)
};
QRV_HANDLE(QRVIMmiUseMfBRep);

// What a selection of a face or an edge answers besides its access, by the kind of cell picked. They hold
// no operation: callers ask for them to tell the kinds apart. A face selection answers QRVIMfFsur and
// QRVIMfRsur, an edge selection QRVIMfRedge and QRVIMfFedge.
class QRV_EXPORT QRVIMfFsur : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfFsur, QRVBaseUnknown)
};
QRV_HANDLE(QRVIMfFsur);
class QRV_EXPORT QRVIMfRsur : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfRsur, QRVBaseUnknown)
};
QRV_HANDLE(QRVIMfRsur);
class QRV_EXPORT QRVIMfFedge : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfFedge, QRVBaseUnknown)
};
QRV_HANDLE(QRVIMfFedge);
// A face featurized as a relimited surface; answered by every selection that answers QRVIMfRsur.
class QRV_EXPORT QRVIRSur : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRSur, QRVBaseUnknown)
};
QRV_HANDLE(QRVIRSur);
class QRV_EXPORT QRVIMfRedge : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfRedge, QRVBaseUnknown)
};
class QRV_EXPORT QRVIREdge : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIREdge, QRVBaseUnknown)
};
class QRV_EXPORT QRVIBorderREdge : public virtual QRVIREdge {
  QRV_INTERFACE(QRVIBorderREdge, QRVIREdge)
};
// An edge of a wire body featurized on its own.
class QRV_EXPORT QRVIWireREdge : public virtual QRVIREdge {
  QRV_INTERFACE(QRVIWireREdge, QRVIREdge)
};

// The geometry of what a selection designates, resolved afresh: the surface of each face or the curve of
// each edge, in the order of the cells; empty when the selection is lost.
class QRV_EXPORT QRVIMfGeom : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfGeom, QRVBaseUnknown)
 public:
  virtual QRVList<QRVGeometry*> GetGeometries() = 0;
};
QRV_HANDLE(QRVIMfGeom);

// The access of a cell of a storage, sketch or datum; null when the cell is not there.
QRV_EXPORT QRVIBRepAccess_var QRVBRepDecode(QRVCell* cell, QRVBaseUnknown* element);
// One access for all the cells of the accesses: the access itself when there is one, null when none.
QRV_EXPORT QRVIBRepAccess_var QRVBRepGroup(const QRVList<QRVHandle<QRVIBRepAccess>>& accesses);
