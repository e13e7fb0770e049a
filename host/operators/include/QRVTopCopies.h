// Whole copies: new cells for every cell, moved by a transformation or in place, without links or attributes.
// A copy keeps every order, sign and parametrisation; faces that shared a surface share its copy, and edges
// that shared a curve share the copy of the curve. A reflection keeps normals pointing into the material. The
// transformation must be a similarity.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "QRVDynOperator.h"
#include "QRVError.h"
#include "QRVMathTransformation.h"
#include "QRVZLPTopOperator.h"

class QRVCellCopier;
class QRVFace;
class QRVKBWJournalInfo;
class QRVPCurve;
class QRVSoftwareConfiguration;

// A moved copy, with one modification per cell.
class QRV_EXPORT QRVDynTransformation : public QRVDynOperator {
 public:
  QRVDynTransformation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                       const QRVMathTransformation& transformation = {});
  ~QRVDynTransformation() override;
  void SetTransformation(const QRVMathTransformation& transformation) { _transformation = transformation; }
  // The copy of a cell of the body, or null.
  QRVCell* GetImage(const QRVCell* cell) const;

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVMathTransformation _transformation;
  std::unique_ptr<QRVCellCopier> _copier;
};

QRV_EXPORT QRVDynTransformation* QRVCreateDynTransformation(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* body,
                                                            const QRVMathTransformation& transformation = {});

// Copies of bodies, cells, curves and surfaces added to it, in place or moved. Adding a curve or surface with
// a target replaces it by that target in the copies. The type and the configuration are accepted and ignored.
class QRV_EXPORT QRVTransfoManager {
 public:
  QRVTransfoManager(const QRVMathTransformation& transformation, QRVGeoFactory* factory, int type = 0,
                    QRVSoftwareConfiguration* configuration = nullptr);
  virtual ~QRVTransfoManager();

  // A target must be of the object's kind, a surface for a surface and a curve for a curve, and, unless
  // the check is switched off, the object's point set moved by the transformation: a bad argument
  // otherwise. A replaced surface's faces keep their side: turned over on a target whose natural normal
  // is against the moved one's.
  void Add(QRVGeometry* object, QRVGeometry* target = nullptr);
  // Targets of other shapes are then taken as they are: a surface may go onto a plane that only
  // approximates it, a curve onto its flattened form.
  void SetNoCheckInAdd() { _checkInAdd = false; }
  // After a surface added with a target: the 2D transformation from its (u, v) to the target's, through
  // which the p-curves on it follow; a reversing one turns its faces over on the target. Without it the
  // p-curves on a replaced surface are made again on first need. Before any such surface: the
  // transformation of all p-curves, when the surfaces' (u, v) do not follow the 3D one.
  void SetTransfoUV(const QRVMathTransformation2D& uv);
  // After a curve added with a p-curve on a plane as its target, with the curve's parameter: the edge
  // curves on it are recomputed on that plane, their curve the plane's image of the p-curve and their only
  // p-curve that one, and the vertices of their edges are moved onto the new curve. A bad argument when the
  // last addition is no such pair.
  void SetTransfoW();
  // Copies what was added; the journal may be null and gets one modification per cell.
  HRESULT Run(QRVKBWJournalList* journal = nullptr);
  // The copy of an added object or of one of its cells, or null.
  QRVGeometry* ReadImage(const QRVGeometry* object) const;

  // The map layer, which comes after the operators, attaches a cell's map objects to its copy through this
  // hook, which an identity copy calls for every face it copies and an operator that rebuilds a face in
  // place calls through CarryMapObjects. Nothing is installed until that layer is.
  using MapObjectTransfer = std::function<void(const QRVCell& source, QRVCell& copy)>;
  static void SetMapObjectTransfer(MapObjectTransfer transfer);
  static void CarryMapObjects(const QRVCell& source, QRVCell& copy);

 private:
  QRVGeoFactory* _factory;
  QRVMathTransformation _transformation;
  QRVMathTransformation2D _uv;
  bool _hasUV = false;
  bool _checkInAdd = true;
  std::map<const QRVSurface*, QRVMathTransformation2D> _surfaceUV;
  std::map<const QRVCurve*, QRVPCurve*> _recomputed;
  std::vector<std::pair<QRVGeometry*, QRVGeometry*>> _added;
  std::vector<std::pair<QRVGeometry*, QRVGeometry*>> _images;
  std::unique_ptr<QRVCellCopier> _copier;
};

// The same in place.
class QRV_EXPORT QRVCloneManager : public QRVTransfoManager {
 public:
  explicit QRVCloneManager(QRVGeoFactory* factory, int type = 0) : QRVTransfoManager({}, factory, type) {}
};

// The moved copy of the bodies added to it, in one body, by the letter of an envelope.
class QRV_EXPORT l_QRVZLPTransfoManager : public l_QRVZLPTopOperator {
 public:
  l_QRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope,
                         const QRVMathTransformation& transformation);
  void Add(QRVBody* body) { _bodies.push_back(body); }
  // The copy of a cell, or the result for an added body: the images of the other bodies go into it.
  QRVGeometry* ReadImage(const QRVGeometry* object) const;

 protected:
  int RunOperator() override;

 private:
  QRVTransfoManager _manager;
  std::vector<QRVBody*> _bodies;
  QRVBody* _result = nullptr;
};

// Run gives the error that the copy met, or null on success.
class QRV_EXPORT QRVZLPTransfoManager : public QRVZLPTopOperator {
 public:
  QRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData* topData, int type,
                       const QRVMathTransformation& transformation);
  void Add(QRVBody* body) { Letter().Add(body); }
  QRVGeometry* ReadImage(const QRVGeometry* object) const { return Letter().ReadImage(object); }

 private:
  l_QRVZLPTransfoManager& Letter() const;
  QRVTopData _topData;
};

QRV_EXPORT QRVZLPTransfoManager* QRVCreateQRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData* topData,
                                                               int type,
                                                               const QRVMathTransformation& transformation);

// A copy in place. It keeps a journal of its own, with one modification per cell, that it hands over.
class QRV_EXPORT QRVBodyDatumiser : public QRVTopOperator {
 public:
  QRVBodyDatumiser(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  ~QRVBodyDatumiser() override;
  // Its own journal, which the caller deletes; null before Run and after it has been handed over.
  QRVKBWJournalList* GetJournal();

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::unique_ptr<QRVKBWJournalList> _journal;
};

QRV_EXPORT QRVBodyDatumiser* QRVCreateBodyDatumiser(QRVGeoFactory* factory, QRVTopData* topData,
                                                    QRVBody* body);

// One copy of the body per transformation, without the original and without fusing. Each cell is created from
// its source, with that copy's info. The operator owns the infos. An empty list gives a null result.
class QRV_EXPORT QRVTopPattern : public QRVTopOperator {
 public:
  QRVTopPattern(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                std::vector<QRVMathTransformation> transformations,
                std::vector<QRVKBWJournalInfo*> infos = {});
  ~QRVTopPattern() override;
  // Only the cells that a stored result follows are created from their sources: of a body of volumes alone,
  // the faces and any edge along an opening of a shell; the labels of the other edges and of the vertices
  // derive from those. Any other body has every cell created.
  void ReportFollowedCellsOnly() { _followedOnly = true; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::vector<QRVMathTransformation> _transformations;
  std::vector<std::unique_ptr<QRVKBWJournalInfo>> _infos;
  bool _followedOnly = false;
};

// The mode, the plane and the second body are accepted and ignored.
QRV_EXPORT QRVTopPattern* QRVCreateTopPattern(QRVGeoFactory* factory, QRVTopData* topData, int mode,
                                              QRVBody* body, QRVGeometry* plane, QRVBody* reference,
                                              std::vector<QRVMathTransformation> transformations,
                                              std::vector<QRVKBWJournalInfo*> infos = {});
