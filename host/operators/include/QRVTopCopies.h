// Whole copies: new cells for every cell, moved by a transformation or in place, without links or attributes.
// A copy keeps every order, sign and parametrisation; faces that shared a surface share its copy, and edges
// that shared a curve share the copy of the curve. A reflection keeps normals pointing into the material. The
// transformation must be a similarity.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "QRVDynOperator.h"
#include "QRVError.h"
#include "QRVMathTransformation.h"
#include "QRVZLPTopOperator.h"

class QRVCellCopier;
class QRVFace;
class QRVKBWJournalInfo;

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
// a target replaces it by that target in the copies. The type is accepted and ignored.
class QRV_EXPORT QRVTransfoManager {
 public:
  QRVTransfoManager(const QRVMathTransformation& transformation, QRVGeoFactory* factory, int type = 0);
  virtual ~QRVTransfoManager();

  void Add(QRVGeometry* object, QRVGeometry* target = nullptr);
  // The 2D transformation of the p-curves, when the surfaces' (u, v) do not follow the 3D one.
  void SetTransfoUV(const QRVMathTransformation2D& uv) {
    _uv = uv;
    _hasUV = true;
  }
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

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::vector<QRVMathTransformation> _transformations;
  std::vector<std::unique_ptr<QRVKBWJournalInfo>> _infos;
};

// The mode, the plane and the second body are accepted and ignored.
QRV_EXPORT QRVTopPattern* QRVCreateTopPattern(QRVGeoFactory* factory, QRVTopData* topData, int mode,
                                              QRVBody* body, QRVGeometry* plane, QRVBody* reference,
                                              std::vector<QRVMathTransformation> transformations,
                                              std::vector<QRVKBWJournalInfo*> infos = {});
