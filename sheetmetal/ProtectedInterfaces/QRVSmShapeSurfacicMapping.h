// Carries a surfacic shape built in one view of a part (the cutting shape of a cut-out, a hole or a corner
// chamfer) into the other view, one domain at a time: a domain that lies on a stamp is moved rigidly by the
// motion that the stamp's map induces and tied to that map; any other is mapped between the views. On
// request the mapped shape is then merged onto the target.
//
// Run answers 0 when the mapping succeeded and 1 when it failed; the code of the failure, which names the
// error "QRVSmCutOutError_ERR_0500", is then the last error. A failing domain fails the whole mapping. The
// operator is not recorded for replay.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVTopOperator.h"

class QRVSmSaveNKBW;

class QRV_EXPORT QRVSmShapeSurfacicMapping : public QRVTopOperator {
 public:
  QRVSmShapeSurfacicMapping(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shape);
  ~QRVSmShapeSurfacicMapping() override;

  void SetContext(const QRVISpecObject_var& context) { _context = context; }
  // The feature whose body holds the cells that support the shape.
  void SetSpecContainerBody(const QRVISpecObject_var& container);
  // The feature whose body is the target; the flag asks for the merge onto it.
  void SetSpecTargetBody(const QRVISpecObject_var& target, unsigned char mergeOntoTarget);
  void SetApplyMode(int mode) { _applyMode = static_cast<short>(mode); }
  // Kept unless a failure is kept already.
  void SetDiagnosis(long diagnosis);

  long GetLastError() const { return _diagnosis; }
  unsigned char IsMappingDoneOnStamp() const { return _mappedOnStamp; }

 protected:
  int RunOperator() override;

 private:
  HRESULT MapDomain(QRVDomain* domain);
  HRESULT SupportOfBodyIsAStamp(QRVBody* body);
  HRESULT MappingOfSurfacicShapeOnPlanarSurface(QRVBody* body);
  HRESULT MappingOfSurfacicShapeOnStamp(QRVBody* body);
  HRESULT CreateLyingOn();
  QRVBody* ComputeNecessaryBodyForMergeOperation();
  void ComputeSupportFacesImpacted(QRVListPtrQRVFace& faces);
  // The cells of the target feature with the labels of the container's cells, each once.
  QRVListPtrQRVCell SameLabelInTarget(const QRVListPtrQRVCell& cells) const;
  // Moves the journal of a step into the operator's own.
  void Absorb(std::unique_ptr<QRVKBWJournalList> journal);

  QRVBody* _shape;
  short _applyMode = 0;
  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration = nullptr;
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVISpecObject_var _context, _container, _target;
  QRVBody_var _containerBody, _targetBody;
  QRVBody* _mapped = nullptr;
  long _diagnosis = 0;
  unsigned char _mappedOnStamp = 0;
  unsigned char _mergeOntoTarget = 0;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
  QRVIMapTransformation* _stampMap = nullptr;
};

QRV_EXPORT QRVSmShapeSurfacicMapping* QRVSmCreateShapeSurfacicMapping(QRVGeoFactory* factory,
                                                                      QRVTopData* topData, QRVBody* shape);
