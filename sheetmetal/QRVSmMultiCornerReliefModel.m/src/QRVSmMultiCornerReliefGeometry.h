// The reliefs of a multi corner relief in both views. The view the feature is defined in computes its
// reliefs from the corners' profiles with the shape operator; the other view receives them: the flat
// pattern through the slave-shape operator, the folded view through the transform-shape operator. Each
// view's result is its input with the reliefs cut out by the volume operator. The operations of the
// feature's interface forward here; the view builds call the shape of a view first, then its result.
//
// Every computation runs in a journal of its own, handed to the caller's journal on success and dropped
// on failure. An output body starts null and is set only on success.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVNaming.h"
#include "QRVSmProfile.h"
#include "QRVSmRootTransfoEdge.h"

class QRVSmMultiCornerReliefGeometry {
 public:
  // On the multi corner relief (any of its objects that answers its interface).
  explicit QRVSmMultiCornerReliefGeometry(QRVBaseUnknown* feature);

  // A null context fails. The shape of the view: its master shape when the feature is defined in it, else the
  // shape carried from the view it is defined in. The master shape's invalid cells go to the feature's
  // diagnosis.
  HRESULT BuildFoldedShape(QRVTopData* context, QRVBody*& body);
  HRESULT BuildUnfoldedShape(QRVTopData* context, QRVBody*& body);
  // The view's input less its shape.
  HRESULT BuildFoldedResult(QRVTopData* context, QRVBody*& body);
  HRESULT BuildUnfoldedResult(QRVTopData* context, QRVBody*& body);
  // The shape of the corner at index (from 1) in the definition view, or below 1 the master shape of
  // all corners; with mode 3 or more that shape cut out of the input as an oriented volume.
  HRESULT ComputeCornerShape(int index, QRVTopData* context, int mode, QRVListPtrQRVCell& cells,
                             QRVBody*& body);

  // The relief profile of every corner, in corner order, made on the inputs of a view and of the other
  // view; the caller owns the records. A corner that gives none fails the whole: the records made are
  // deleted, and the failure says which supports no longer resolve when some do not.
  HRESULT ComputeCornerProfiles(const QRVISpecObject_var& input, const QRVISpecObject_var& otherInput,
                                QRVListPtrQRVSmProfile& profiles);

  // Finds every corner of the part before the feature where bends meet, from its bend processes in the
  // definition view, and adds each corner the feature does not hold yet.
  HRESULT DetectCorners();

  // Deletes the records and empties the list.
  static void DeleteProfiles(QRVListPtrQRVSmProfile& profiles);

 private:
  HRESULT BuildShape(const char* view, QRVTopData& context, QRVBody*& body);
  HRESULT BuildResult(const char* view, QRVTopData& context, QRVBody*& body);
  HRESULT MasterShape(const char* view, QRVTopData& context, QRVBody*& body, QRVListPtrQRVCell& invalid);
  HRESULT SlaveShape(const char* definition, QRVTopData& context, QRVBody*& body);
  // The slave shape in the flat pattern, the corners' faces carried there from the folded view.
  HRESULT SlaveFlatShape(const QRVISpecObject_var& masterInput, const QRVISpecObject_var& slaveInput,
                         QRVBody* masterInputBody, QRVBody* slaveInputBody, QRVBody* masterShape,
                         const QRVListPtrQRVSmRootTransfoEdge& edges, QRVTopData& context, QRVBody*& body);
  HRESULT CornerShape(int index, const char* view, QRVTopData& context, QRVListPtrQRVCell& cells,
                      QRVBody*& body);
  HRESULT CutVolume(const char* view, QRVBody* shape, QRVTopData& context, QRVBody*& body);
  // The cut of the shape through the input body.
  HRESULT Result(QRVBody* input, QRVBody* shape, QRVTopData& context, QRVBody*& body);
  double Thickness() const;
  // The failure of corners whose supports no longer resolve; 0 when every support still resolves.
  HRESULT ReportUnsolvedCorners(const QRVListValQRVISpecObject_var& supports);

  QRVISpecObject_var _feature;
};
