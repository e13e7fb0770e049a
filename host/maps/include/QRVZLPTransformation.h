// The map transformations of a sheet feature: the maps it owns (stored in handles under the feature),
// the one that applies to a face of a sheet, and their report onto the faces of a new result.
#pragma once

#include "QRVMapFactory.h"
#include "QRVMapObject.h"
#include "QRVMathTransformation.h"

class QRVBody;
class QRVCell;
class QRVFace;
class QRVIMapTransformation;
struct QRVTopData;

// The sense of a report of transformations between the views.
inline constexpr unsigned char QRVReportOntoFlat = 1;    // onto the flat result, from the folded one
inline constexpr unsigned char QRVReportOntoFolded = 0;  // onto the folded result, from the flat one
// The report process that pairs faces by their generic-naming label.
inline constexpr int QRVReportByLabel = 0;

// The library's sheet features answer every operation; a feature type without maps of its own may answer
// only the finders.
class QRV_EXPORT QRVIZLPTransformation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPTransformation, QRVBaseUnknown)
 public:
  // A new map factory on the part's geometry and the feature's configuration, for the caller.
  virtual HRESULT GetMapFactory(QRVIMapFactory_var& /*factory*/) { return E_NOTIMPL; }
  // Makes a map of the kind (a type name, or a map-object type 2, 3 or 4) and stores it in the feature;
  // a map that cannot be stored is removed again.
  virtual HRESULT CreateTransformation(const char* /*kindName*/,
                                       QRVIMapTransformation_var& /*transformation*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT CreateTransformation(int /*mapObjectType*/, QRVIMapTransformation_var& /*transformation*/) {
    return E_NOTIMPL;
  }
  // Stores maps made elsewhere as the feature's own; stops at the first failure.
  virtual HRESULT AppendTransformation(const QRVListPtrQRVIMapTransformation& /*transformations*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT AppendTransformation(QRVIMapTransformation* /*transformation*/) { return E_NOTIMPL; }
  virtual HRESULT AppendGraph(QRVIMapGraph* /*graph*/) { return E_NOTIMPL; }
  virtual HRESULT CreateGraph(QRVIMapGraph_var& /*graph*/) { return E_NOTIMPL; }

  // The map attached to the face, or to the face linked to it across the thickness; null when none.
  virtual QRVIMapObject* GetMapObject(QRVFace* face) = 0;
  // The map transformation that applies to the face: its own, or that of a face linked to it across the
  // thickness; the feature's own map is preferred where several apply. Answers the face that carries it,
  // null when there is none; with the flag, the caller gets a reference.
  virtual QRVFace* FindTransformation(QRVFace* face, QRVIMapTransformation*& transformation,
                                      int addReference) = 0;
  // The same for a cell of the body, through the faces around it.
  virtual QRVFace* FindTransformation(QRVCell* cell, QRVBody* body, QRVIMapTransformation*& transformation,
                                      int addReference) = 0;
  // The placement of the rigid map that applies to the face (inverted in mode 1) and the face on the
  // other side of the sheet from it; E_FAIL with the identity when no rigid map applies.
  virtual HRESULT GetRigidAbsoluteMathTransformation(QRVFace* /*face*/, int /*mode*/,
                                                     QRVMathTransformation& /*motion*/,
                                                     QRVFace** /*opposite*/) {
    return E_NOTIMPL;
  }

  // Appends the maps of the feature's transformation handles; E_FAIL when the list stays empty.
  virtual HRESULT GetTransformation(QRVListPtrQRVIMapTransformation& /*transformations*/) {
    return E_NOTIMPL;
  }
  // Removes every stored map and the graph from the feature.
  virtual HRESULT UnsetTransformations() { return E_NOTIMPL; }

  // Attaches to the cells of one view's result the maps of the faces of the other view's result that
  // carry their labels.
  virtual HRESULT ReportTransformation(const QRVList<QRVCell*>& /*cells*/, unsigned char /*direction*/,
                                       int /*process*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT ReportTransformation(unsigned char /*direction*/, int /*process*/) { return E_NOTIMPL; }

  // Before a view is built again from its master: the maps of the feature's previous build are let go.
  // A feature whose maps need no renewal keeps this default.
  virtual HRESULT ResetTransformations() { return S_OK; }
  // After the flat view is built: the maps of the feature are brought in step with both results.
  virtual HRESULT UpdateTransformations(int, int) { return S_OK; }

  // A rigidly moved copy of the body by the map, the other maps of its faces set aside meanwhile.
  virtual HRESULT SmartTransformation(QRVIMapTransformation* /*transformation*/, QRVTopData* /*topData*/,
                                      QRVBody* /*body*/, QRVFace* /*face*/, int /*option*/,
                                      QRVBody*& /*result*/) {
    return E_NOTIMPL;
  }
  // A copy of the body whose followed cells each carry the one map that applies to them.
  virtual HRESULT ResolveTransformationOnBody(QRVBody* /*body*/, QRVTopData* /*topData*/,
                                              QRVBody*& /*result*/, QRVBody* /*cellsToKeep*/) {
    return E_NOTIMPL;
  }
};

QRV_HANDLE(QRVIZLPTransformation);
