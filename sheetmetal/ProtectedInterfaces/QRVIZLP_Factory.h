// The one entry through which sheet features are created, on the part's feature container. A returned
// feature is null, and a returned code negative, when the creation failed.
#pragma once

#include "QRVISpecObject.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVIZLP_Factory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_Factory, QRVBaseUnknown)
 public:
  virtual QRVIZLP_Pattern_var CreateCircPattern(const QRVISpecObject_var& toPattern, int value) = 0;
  // Creates nothing.
  virtual QRVIZLP_Pattern_var CreatePattern() = 0;
  virtual QRVIZLP_Pattern_var CreateUserPattern(const QRVISpecObject_var& toPattern, int value) = 0;
  virtual QRVIZLP_Pattern_var CreateRectPattern(const QRVISpecObject_var& toPattern, int value) = 0;
  virtual HRESULT CreateMirror(QRVISpecObject_var& mirror) = 0;
  // Storages that hold the body as their result; they are not inserted into the part.
  virtual QRVIZLP_FeatForTopoStorage_var CreateFeatForTopoStorage(const QRVBody_var& body) = 0;
  virtual QRVIZLP_FeatFor2DBodyStorage_var CreateFeatFor2DBodyStorage(const QRVBody_var& body) = 0;
  virtual QRVIZLP_FeatFor1DBodyStorage_var CreateFeatFor1DBodyStorage(const QRVBody_var& body) = 0;
  // The roots are not inserted into the part; the number is not read.
  virtual QRVISpecObject_var CreateNewRoot(double unused) = 0;
  virtual QRVIZLP_NewGenerative_var CreateNewGenerative(double unused) = 0;
  virtual QRVISpecObject_var CreateNewRelay(const QRVISpecObject_var& generative,
                                            const QRVISpecObject_var& feature) = 0;
  virtual HRESULT CreateCutOut(const QRVISpecObject_var& reference, QRVISpecObject_var& cutOut) = 0;
  virtual HRESULT CreateHole(const QRVISpecObject_var& reference, QRVISpecObject_var& hole) = 0;
  virtual QRVISpecObject_var CreateFlange(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreatePredefinedFlange(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreateCornerRelief(const QRVISpecObject_var& reference) = 0;
  virtual HRESULT CreateUserReliefProfile(const QRVISpecObject_var& cornerRelief,
                                          const QRVISpecObject_var& reference) = 0;
  virtual HRESULT CreatePredefinedReliefProfile(const QRVISpecObject_var& cornerRelief,
                                                const QRVISpecObject_var& reference) = 0;
  virtual HRESULT CreateMapping(const QRVInterfaceId& interfaceId, void** mapping) = 0;
  virtual QRVISpecObject_var CreateCorner(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreateChamfer(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreateFlatBend(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreateHopper(const QRVISpecObject_var& reference) = 0;
  virtual QRVISpecObject_var CreateFreeFormSurface(const QRVISpecObject_var& reference) = 0;
  virtual HRESULT CreateUnfold(const QRVISpecObject_var& reference, QRVISpecObject_var& unfold) = 0;
  virtual HRESULT CreateFold(const QRVISpecObject_var& reference, QRVISpecObject_var& fold) = 0;
  // The start-up of the given name, found in the given catalogue.
  virtual HRESULT CreateInternalUnfold(const QRVISpecObject_var& reference, const QRVUnicodeString& catalogue,
                                       const QRVUnicodeString& startUp, QRVISpecObject_var& unfold) = 0;
  // 3D holes, made by the part-design hole's creation: the first feature is the support (a face selection
  // or a plane); the hole stands at the point on it, or at the point feature given second. The integer
  // says whether the hole is inserted in the part (non-zero) or only made; without it, it is inserted.
  // The features after those are not read. Null when the hole cannot be made.
  virtual QRVISpecObject_var CreateHole3D(const QRVMathPoint& point, const QRVISpecObject_var& first,
                                          const QRVISpecObject_var& second, const QRVISpecObject_var& third,
                                          const QRVISpecObject_var& fourth) = 0;
  virtual QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& first, const QRVISpecObject_var& second,
                                          const QRVISpecObject_var& third, int value) = 0;
  // 3D holes, made by the part-design hole's creation: the first feature is the support (a face selection
  // or a plane); the hole stands at the point on it, or at the point feature given second. The integer
  // says whether the hole is inserted in the part (non-zero) or only made; without it, it is inserted.
  // The features after those are not read. Null when the hole cannot be made.
  virtual QRVISpecObject_var CreateHole3D(const QRVMathPoint& point, const QRVISpecObject_var& first,
                                          const QRVISpecObject_var& second, int value) = 0;
  virtual QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& first,
                                          const QRVISpecObject_var& second) = 0;
  virtual QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& first, const QRVISpecObject_var& second,
                                          const QRVISpecObject_var& third) = 0;
  virtual HRESULT CreateSmGeneralParameters(QRVISpecObject_var& parameters,
                                            const unsigned char& literals) = 0;
  virtual HRESULT CreateSmGarbageParameters(QRVISpecObject_var& parameters) = 0;
  virtual QRVISpecObject_var CreateSmSolid() = 0;
  virtual QRVISpecObject_var CreateSmSolidFromFeature(const QRVISpecObject_var& feature) = 0;
  virtual QRVISpecObject_var CreateSolid() = 0;
  virtual HRESULT CreateBendExtremity(const QRVISpecObject_var& first, QRVISpecObject_var& extremity,
                                      const QRVISpecObject_var& second) = 0;
  virtual QRVISpecObject_var CreateThread() = 0;
};
QRV_HANDLE(QRVIZLP_Factory);
