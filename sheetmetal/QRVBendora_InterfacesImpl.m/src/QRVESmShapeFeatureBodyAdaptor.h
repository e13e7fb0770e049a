// The shape-feature body of a sheet-metal feature, answered from the storages of the part's current
// view: the input is the previous feature's result, the output the feature's result storage and the
// shape its shape storage. The platform's body name is not read.
#pragma once

#include "QRVIPrtPart.h"

class QRV_EXPORT QRVESmShapeFeatureBodyAdaptor : public QRVPrtShapeFeatBody {
  QRV_CLASS(QRVESmShapeFeatureBodyAdaptor, QRVPrtShapeFeatBody)
 public:
  // The list is emptied, then holds the role feature's body when it stores one; the code is the one of
  // the role lookup (E_FAIL for a feature that is no sheet feature).
  HRESULT GetBodyOUT(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) override;
  HRESULT GetShape(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) override;
  HRESULT GetBodyIN(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) override;
  // The same on a pointed list; nothing is written through a null pointer.
  HRESULT GetBodyOUT(const char* bodyName, QRVListValQRVBaseUnknown_var* bodies);
  HRESULT GetShape(const char* bodyName, QRVListValQRVBaseUnknown_var* bodies);
  HRESULT GetBodyIN(const char* bodyName, QRVListValQRVBaseUnknown_var* bodies);
  // A new list that the caller deletes, or null when the lookup fails or nothing is stored.
  QRVListValQRVBaseUnknown_var* GetBodyOUT(const char* bodyName);
  QRVListValQRVBaseUnknown_var* GetShape(const char* bodyName);
  QRVListValQRVBaseUnknown_var* GetBodyIN(const char* bodyName);

  // The result storage of the current view, or null.
  QRVISpecObject_var GetResultOUT() override;
  HRESULT GetResultOUT(QRVIMmiMechanicalFeature_var& result);

  // The platform's neighbours, carried on into and out of user-feature instances: the last internal
  // feature of an instance is followed by the instance's next shape, the first preceded by its previous
  // shape, and a component of a sheet-metal user feature takes the previous shape of that feature.
  QRVIShapeFeatureBody_var GetNextShape() override;
  QRVIShapeFeatureBody_var GetPreviousShape() override;
  HRESULT GetNextShape(QRVIShapeFeatureBody_var& next);
  HRESULT GetPreviousShape(QRVIShapeFeatureBody_var& previous);

  // The platform's answers, in the other forms of the list.
  using QRVPrtShapeFeatBody::GetBodyINAttributes;
  HRESULT GetBodyINAttributes(QRVList<QRVISpecAttrKey_var>* attributes);
  QRVList<QRVISpecAttrKey_var> GetBodyINAttributes();
  using QRVPrtShapeFeatBody::ListNextShapeFeatures;
  using QRVPrtShapeFeatBody::ListPreviousShapeFeatures;
  QRVList<QRVIMmiMechanicalFeature_var> ListPreviousShapeFeatures();
  QRVList<QRVIMmiMechanicalFeature_var> ListNextShapeFeatures();

 protected:
  // The role feature in the current view, the folded view for any view name but the flat one. S_OK with
  // or without a feature; E_FAIL for a feature that is no sheet feature.
  HRESULT GetResultINFeature(QRVISpecObject_var& feature);
  HRESULT GetResultOUTFeature(QRVISpecObject_var& feature);
  HRESULT GetShapeSurfFeature(QRVISpecObject_var& feature);
  // A new list of the body of a topological storage, or null.
  QRVListValQRVBaseUnknown_var* GetBody(const QRVISpecObject_var& feature);

 private:
  enum class Role { Input, Output, Shape };
  HRESULT RoleFeature(Role role, QRVISpecObject_var& feature);
  HRESULT Bodies(Role role, QRVListValQRVBaseUnknown_var* bodies);
  QRVListValQRVBaseUnknown_var* NewBodies(Role role);
  // The neighbour inside the user-feature instance that holds the feature, or the instance's own
  // neighbour at either end of its internal features; null when the feature lies in no instance.
  QRVIShapeFeatureBody_var NeighbourInInstance(int step);
};
