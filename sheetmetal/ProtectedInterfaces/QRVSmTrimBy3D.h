// The cut of a thick sheet body by a 3D skin that crosses it from one skin to the other, such as the walls
// of an advanced cut-out, of a 3D hole or of a corner chamfer. The skin is sewn into the body by the
// host's skin sewing; then the bottom and top faces of the sheet are followed into the result, paired
// across the thickness, and given the fold/unfold transformations of the faces they come from.
//
// QRVSmSewSkin sews chosen domains of the skin one by one, each onto the faces given for it.
//
// Run answers 1 when the sewing was made, 0 when it failed; GetResult computes the face lists. Neither is
// recorded for replay.
#pragma once

#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"

class QRVTopSewSkin;

class QRV_EXPORT QRVSmTrimBy3D {
 public:
  QRVSmTrimBy3D(QRVTopData* topData, const QRVGeoFactory_var& factory, const QRVBody_var& body,
                const QRVBody_var& skin);
  QRVSmTrimBy3D(const QRVSmTrimBy3D&) = delete;
  QRVSmTrimBy3D& operator=(const QRVSmTrimBy3D&) = delete;
  virtual ~QRVSmTrimBy3D();

  virtual int Run();
  virtual QRVBody* GetResult();

  HRESULT SetDuplicateImpactedFaces();
  // A shell given with false is inverted in the copy of the skin that is sewn.
  HRESULT SetEachDomainOrientation(QRVShell* shell, unsigned char keep);
  void SetGlobalOrientation(unsigned char orientation) { _globalOrientation = orientation; }
  void SetNoSimplifMode() { _noSimplification = 1; }
  void SetDisableGeometricProjection(int disable) { _disableProjection = disable; }
  // The first flag gives new faces the transformations of their faces; the second also those of the skin
  // and of the side faces it cuts.
  void SetReportTransformation(const unsigned char& report, const unsigned char& reportAfterRun);

  // Copies of the final bottom, top, alone bottom and alone top faces; the first two are paired.
  HRESULT GetBottomTopFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                            QRVListPtrQRVFace& aloneBottoms, QRVListPtrQRVFace& aloneTops) const;
  HRESULT GetBottomTopLinkedFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops) const;
  HRESULT MarkFacesAfterRun();
  HRESULT ReportTransformation(QRVFace* from, QRVFace* to);
  HRESULT SetTransfosOnFacesCreatedAndImpactedBySkin();
  HRESULT GetFinalFacesFromInitial();
  HRESULT GetAloneFaces();

 protected:
  HRESULT InitOffsetFaces();
  HRESULT InvertSkins();
  HRESULT DuplicateImpactedFaces();
  HRESULT PrepareRun();

  QRVBody* _result = nullptr;
  QRVBody_var _body;
  QRVBody_var _skin;
  QRVBody_var _working;
  QRVBody_var _invertedSkin;
  QRVGeoFactory_var _factory;
  QRVListPtrQRVDomain _shellsToInvert;
  unsigned char _duplicateImpactedFaces = 0;
  unsigned char _globalOrientation = 1;
  QRVListPtrQRVFace _offsetBottoms, _offsetTops;
  QRVListPtrQRVFace _finalBottoms, _finalTops;
  QRVListPtrQRVFace _aloneBottoms, _aloneTops;
  QRVListPtrQRVFace _finalAloneBottoms, _finalAloneTops;
  QRVListPtrQRVFace _impactedSideFaces;
  QRVTopSewSkin* _sewing = nullptr;
  QRVTopData* _topData;
  unsigned char _reportTransformation = 0;
  unsigned char _reportAfterRun = 0;
  unsigned char _runDone = 0;
  QRVIMapFactory_var _mapFactory;
  int _noSimplification = 0;
  int _disableProjection = 0;
  QRVSoftwareConfiguration* _configuration = nullptr;
  short _level = -1;

 private:
  // The top image matched to a bottom image, among those without transformation yet.
  QRVFace* NearestFreeTop(QRVFace* bottom, const QRVListPtrQRVGeometry& tops) const;
  void ListSplitPair(QRVFace* top, const QRVListPtrQRVGeometry& bottoms, const QRVListPtrQRVGeometry& tops);
};

class QRV_EXPORT QRVSmSewSkin : public QRVSmTrimBy3D {
 public:
  QRVSmSewSkin(QRVTopData* topData, const QRVGeoFactory_var& factory, const QRVBody_var& body,
               const QRVBody_var& skin);
  ~QRVSmSewSkin() override;

  // The k-th domain of the skin (from 1), to be sewn onto those faces of the body.
  HRESULT SetDomain(int domain, const QRVListPtrQRVFace& faces);
  int Run() override;
  QRVBody* GetResult() override { return _result; }

 private:
  QRVShell* FindShellOfDomain(int domain, QRVBody* current, QRVFace*& remembered,
                              QRVListPtrQRVFace& faces) const;

  QRVBody_var _domainBody;
  // Each face given to SetDomain with the position of its domain in the domain body.
  std::vector<std::pair<QRVFace*, int>> _faceTable;
};

// Null when the factory, the body or the skin is missing.
QRV_EXPORT QRVSmTrimBy3D* QRVSmCreateTrimBy3D(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                              const QRVBody_var& body, const QRVBody_var& skin,
                                              const unsigned char& duplicate);
QRV_EXPORT QRVSmSewSkin* QRVSmCreateSewSkin(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                            const QRVBody_var& body, const QRVBody_var& skin,
                                            const unsigned char& duplicate);
