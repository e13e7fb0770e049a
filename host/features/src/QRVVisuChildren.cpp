/*
 * Supplies the children shown with a feature and the graphic properties it is drawn with. The
 * general child queries refuse, while the geometric and edition versions pick from the direct
 * descendants. Those two gather into a local list and touch the caller's list only once something
 * was found. A property read prefers a value set on the object and falls back to the standard.
 */
#include "QRVDictionary.h"
#include "QRVIDescendants.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLPBaseComponent.h"

namespace {

// Appending to a list that already exists lets several calls add to one result. A list made here
// passes to the caller through the pointer and is not deleted here.
QRVListValQRVBaseUnknown_var& Made(QRVListValQRVBaseUnknown_var** list) {
  if (!*list) *list = new QRVListValQRVBaseUnknown_var;
  return **list;
}

// The standard of 3D geometry.
constexpr int StandardLineType = 1;
constexpr int StandardWidth = 1;
constexpr int StandardRed = 255, StandardGreen = 255, StandardBlue = 255;

}  // namespace

HRESULT QRVExtIVisuChildren::GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var**,
                                                                       QRVListValQRVBaseUnknown_var**,
                                                                       const QRVUnicodeString&) {
  return E_FAIL;
}

HRESULT QRVExtIVisuChildren::GetChildrenToVisualizeUnderMyRep(QRVListValQRVBaseUnknown_var**,
                                                              const QRVUnicodeString&) {
  return E_FAIL;
}

HRESULT QRVExtIVisuChildren::GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var**) {
  return E_FAIL;
}

HRESULT QRVExtIGeomVisuChildren::GetChildrenToVisualizeBeforeAndAfterMyRep(
    QRVListValQRVBaseUnknown_var**, QRVListValQRVBaseUnknown_var** after, const QRVUnicodeString&) {
  const QRVIDescendants_var descendants(GetImpl());
  if (!descendants || !after) return E_FAIL;
  QRVListValQRVBaseUnknown_var bodies;
  for (const QRVISpecObject_var& child : descendants->GetDirectChildren())
    if (QRVIGeometricalElement_var(child)) bodies.Append(QRVBaseUnknown_var(child));
  // Leaving before Made runs keeps the caller's pointer as it was, so a failure does not hand out
  // an empty list.
  if (bodies.IsEmpty()) return E_FAIL;
  QRVListValQRVBaseUnknown_var& list = Made(after);
  for (const QRVBaseUnknown_var& body : bodies) list.Append(body);
  return S_OK;
}

HRESULT QRVEGeom3DVisProperties::SetPropertiesAtt(QRVVisPropertiesValues& values, int type, int) {
  // The type alone is the key: a second set for the same type replaces the first, whatever
  // geometry type came with it.
  _set[type] = values;
  return S_OK;
}

HRESULT QRVEGeom3DVisProperties::GetPropertiesAtt(QRVVisPropertiesValues& values, int type,
                                                  int geometryType) {
  if (const auto set = _set.find(type); set != _set.end()) {
    values = set->second;
    return S_OK;
  }
  const HRESULT standard = GetStandardProperties(values, type, geometryType);
  // The separate code lets a caller tell a standard value from one that was set, which returns
  // S_OK.
  return FAILED(standard) ? standard : QRVVisPropertyFromStandard;
}

HRESULT QRVEGeom3DVisProperties::GetStandardProperties(QRVVisPropertiesValues& values, int type, int) {
  switch (type) {
    case QRVVisPropertyColor:
      values.SetColor(StandardRed, StandardGreen, StandardBlue);
      return S_OK;
    case QRVVisPropertyLineType:
      values.SetLineType(StandardLineType);
      return S_OK;
    case QRVVisPropertyWidth:
      values.SetWidth(StandardWidth);
      return S_OK;
    case QRVVisPropertyShow:
      values.SetShow(1);
      return S_OK;
    default:
      // A type without a standard fails with the values untouched, and GetPropertiesAtt passes
      // that failure on.
      return E_FAIL;
  }
}

HRESULT QRVExtIVisuForEdition::DefaultGetAggregatedConstraintsAndParameters(
    QRVListValQRVBaseUnknown_var** children, const QRVUnicodeString&) {
  const QRVIDescendants_var descendants(GetImpl());
  if (!descendants || !children) return E_FAIL;
  QRVListValQRVBaseUnknown_var parameters;
  for (const QRVISpecObject_var& child : descendants->GetDirectChildren("QRVICkeParm"))
    parameters.Append(QRVBaseUnknown_var(child));
  // As for the bodies, finding no parameter is a failure and allocates nothing.
  if (parameters.IsEmpty()) return E_FAIL;
  QRVListValQRVBaseUnknown_var& list = Made(children);
  for (const QRVBaseUnknown_var& parameter : parameters) list.Append(parameter);
  return S_OK;
}
