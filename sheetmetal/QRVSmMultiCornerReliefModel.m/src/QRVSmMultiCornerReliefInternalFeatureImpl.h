// One corner of a multi corner relief as an extension of its internal feature, with no data of its own:
// the supports and the centre live in the feature's attributes. The multi corner relief above it gives
// the definition view and the input features of both views.
#pragma once

#include <array>

#include "QRVFace.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"
#include "QRVMapObject.h"
#include "QRVMathVector.h"
#include "QRVSmProfile.h"

class QRV_EXPORT QRVSmMultiCornerReliefInternalFeatureImpl
    : public virtual QRVISmMultiCornerReliefInternalFeature {
  QRV_CLASS(QRVSmMultiCornerReliefInternalFeatureImpl, QRVBaseUnknown)
 public:
  HRESULT SetSupport1(const QRVISpecObject_var& support) override;
  HRESULT SetSupport2(const QRVISpecObject_var& support) override;
  HRESULT SetSupport3(const QRVISpecObject_var& support) override;
  HRESULT SetCenter(const QRVISpecObject_var& center) override;
  HRESULT GetSupport1(QRVISpecObject_var& support) override;
  HRESULT GetSupport2(QRVISpecObject_var& support) override;
  HRESULT GetSupport3(QRVISpecObject_var& support) override;
  HRESULT GetCenter(QRVISpecObject_var& center) override;
  bool IsValidSupport1(const QRVISpecObject_var& candidate) override;
  bool IsValidSupport2(const QRVISpecObject_var& candidate) override;
  bool IsValidSupport3(const QRVISpecObject_var& candidate) override;
  bool IsValidNewSupport1(QRVIBRepAccess* candidate) override;
  bool IsValidNewSupport2(QRVIBRepAccess* candidate) override;
  bool IsValidNewSupport3(QRVIBRepAccess* candidate) override;
  HRESULT ReplaceSupport1(QRVIBRepAccess* face) override;
  HRESULT ReplaceSupport2(QRVIBRepAccess* face) override;
  HRESULT ReplaceSupport3(QRVIBRepAccess* face) override;
  HRESULT ComputeReliefShape(const QRVString& view, QRVTopData& context, int profileType,
                             const QRVISpecObject_var& sketch, double radius, QRVBody*& shape,
                             QRVListPtrQRVCell& invalidCells) override;
  HRESULT ComputeReliefProfile(const QRVISpecObject_var& input, const QRVISpecObject_var& otherInput,
                               int profileType, const QRVISpecObject_var& sketch, double radius,
                               QRVSmProfile*& profile) override;
  bool HasTwoSupports() override;

  // The faces of one support in one view: list A the faces used, list B those of the other side; side
  // 0 undetermined (bottom faces used), 1 bottom, 2 top.
  struct SupportFaces {
    QRVListPtrQRVCell used;
    QRVListPtrQRVCell other;
    int side = 0;
  };
  HRESULT GetSupportFaces(const QRVISpecObject_var& support, const QRVISpecObject_var& input,
                          const QRVISpecObject_var& otherInput, SupportFaces& faces);
  // Brings the sides of two supports to one: the combined side, lists swapped where the second support
  // must use its other side.
  HRESULT CombineSides(SupportFaces& first, SupportFaces& second, int& side, const QRVISpecObject_var& input);
  // The edges opposite the used faces where the other side has no face; E_FAIL when the output comes
  // in holding cells.
  HRESULT GetOppositeEdges(const QRVListPtrQRVCell& used, QRVListPtrQRVCell& edges,
                           const QRVISpecObject_var& input);
  // 0.5 unless the folded view's bend gives its own (E_FAIL then).
  HRESULT GetKFactor(const QRVListPtrQRVCell& faces, const QRVISpecObject_var& support,
                     const QRVISpecObject_var& input, double& kFactor);
  // 0 with the point, 1 for an element that gives no centre, "QRVBendoraInputError_ERR_0756" for a
  // sketch that has not exactly one vertex.
  static HRESULT GetCenterPoint(const QRVISpecObject_var& element, QRVMathPoint& point);
  // Takes the element out of the model for good, with its children; taken off its holder's children
  // alone, it would stay in the document with nothing left to reach it.
  static void DeleteFromModel(const QRVISpecObject_var& element);

  QRVISpecObject_var Feature();
  QRVISmMultiCornerRelief_var Relief();

 protected:
  // Supports 1, 2 and 3.
  using CornerSupports = std::array<QRVISpecObject_var, 3>;
  HRESULT GetFirstTwoFaces(const CornerSupports& supports, const QRVISpecObject_var& input,
                           const QRVISpecObject_var& otherInput, SupportFaces& faces1, SupportFaces& faces2,
                           int& side);
  HRESULT CombineWithThird(int side12, SupportFaces& faces1, SupportFaces& faces2, SupportFaces& faces3,
                           const QRVISpecObject_var& input);
  HRESULT ComputeUserProfile(const CornerSupports& supports, const QRVISpecObject_var& input,
                             const QRVISpecObject_var& otherInput, const QRVISpecObject_var& sketch,
                             QRVSmProfile*& profile);
  HRESULT ComputeShapedProfile(const CornerSupports& supports, const QRVISpecObject_var& input,
                               const QRVISpecObject_var& otherInput, bool circle, double dimension,
                               QRVSmProfile*& profile);
  // Runs the shape corner-relief operator on the profiles: its result, or its error with the cells it
  // found at fault.
  virtual HRESULT RunShapeOperator(QRVTopData& topData, QRVBody* support,
                                   const QRVListPtrQRVSmProfile& profiles, double thickness,
                                   QRVMapTransformationMode mode, QRVBody*& shape,
                                   QRVListPtrQRVCell& invalidCells);

 private:
  HRESULT GetElement(const char* attribute, QRVISpecObject_var& element);
  HRESULT WriteElement(const char* attribute, const QRVISpecObject_var& element);
  HRESULT SetSupport(int number, const QRVISpecObject_var& support);
  bool IsValidSupport(int number, const QRVISpecObject_var& candidate);
  bool IsValidNewSupport(int number, QRVIBRepAccess* candidate);
  HRESULT ReplaceSupport(int number, QRVIBRepAccess* face);
  // The two other supports of the number, in order.
  QRVListValQRVISpecObject_var OtherSupports(int number);
  void Dispose(const QRVISpecObject_var& element);
  HRESULT Adopt(const QRVISpecObject_var& element);
};
