// Axes of hole and thread processes carried along the feature history: from the result before a
// modifying feature to the result after it, in the creation view first and then in the other one.
// Views are named exactly "MfDefault3DView" or "MfUnfoldedView"; any other name gives E_FAIL.
#pragma once

#include <functional>
#include <vector>

#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"

class QRV_EXPORT QRVSmTechDataToolsForHoleThread {
 public:
  // The in-place transformations that a modifying feature applies in one view (2 folded, 1 flat)
  // between the previous feature's view object and the current one's, computed from the faces when
  // given, else from the features. A negative answer is a failure.
  using InPlaceTransformations =
      std::function<HRESULT(int view, const QRVISpecObject_var& previous, const QRVISpecObject_var& feature,
                            const QRVISpecObject_var& current, const QRVListPtrQRVCell& faces,
                            std::vector<QRVMathTransformation>& transformations)>;
  // Replaces the service (an empty function restores the default one); answers the former one.
  static InPlaceTransformations SetInPlaceTransformations(InPlaceTransformations service);

  // Pointers are neither counted nor owned.
  QRVSmTechDataToolsForHoleThread(QRVISpecObject* feature, QRVISpecObject* current, QRVISpecObject* previous);
  QRVSmTechDataToolsForHoleThread(const QRVSmTechDataToolsForHoleThread&) = default;
  QRVSmTechDataToolsForHoleThread& operator=(const QRVSmTechDataToolsForHoleThread&) = default;
  virtual ~QRVSmTechDataToolsForHoleThread();

  HRESULT SetAxisInCreationContext(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                                   const QRVMathDirection& direction);
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const;
  // Appends the faces that the in-place transformation starts from.
  HRESULT SetFaceListForTransformationComputation(const QRVListPtrQRVCell& folded,
                                                  const QRVListPtrQRVCell& flat);
  // The pattern instance whose transformation is applied: 1 the last one, 2 the one before; 0 or
  // less, or above the count, the identity.
  void SetTransfoNumber(int number) { _transfoNumber = number; }
  // The creation view's axis, then (unless that failed) the other view's.
  HRESULT GenerateAxis();
  // Moves the point along the direction by the counterbore depth of the feature's counterbored hole
  // (or of the hole a pattern repeats). E_FAIL, point unchanged, when there is none.
  HRESULT ReComputeAxisForCBType(QRVMathPoint& point, const QRVMathDirection& direction);
  // The faces that the feature's hole made, in the result of a later feature.
  HRESULT GetThreadFaces(QRVListPtrQRVCell& cells, QRVISpecObject* later, QRVISpecObject* unused) const;

 private:
  QRVUnicodeString GetViewCreation() const;
  // The creation view's step and the other view's.
  HRESULT GenerateAxisInMasterView();
  HRESULT GenerateAxisInSlaveView();
  HRESULT GenerateAxisInView(bool master);
  // The faces of a hole whose relimitation level is 100 or less: those the bore edge of its profile
  // became in the later feature.
  HRESULT GetThreadFacesOfEdge(QRVListPtrQRVCell& cells, QRVISpecObject* later) const;
  HRESULT ComputeAxis(const QRVISpecObject_var& previous, const QRVISpecObject_var& current, int view);

  int _transfoNumber = 1;
  QRVMathPoint _foldedOrigin;
  QRVMathPoint _flatOrigin;
  QRVMathDirection _foldedDirection{1, 0, 0};
  QRVMathDirection _flatDirection{1, 0, 0};
  QRVISpecObject* _feature = nullptr;
  QRVISpecObject* _previous = nullptr;
  QRVISpecObject* _current = nullptr;
  QRVListPtrQRVCell _foldedFaces;
  QRVListPtrQRVCell _flatFaces;
};
