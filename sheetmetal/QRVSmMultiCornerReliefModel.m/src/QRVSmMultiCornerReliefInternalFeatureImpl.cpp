// A corner's supports and centre: checked against the corner's other supports in the relief's
// definition view, set, replaced, and disposed of when they are replaced.
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraInputError.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRSur.h"
#include "QRVVertex.h"

// The type name is the same string as the start-up the factory instantiates, and the factory's
// specs step asks the new feature for this very interface.
QRV_BOA(QRVISmMultiCornerReliefInternalFeature, QRVSmMultiCornerReliefInternalFeatureImpl,
        "QRVSmMultiCornerReliefInternalFeature");

using namespace MultiCornerReliefKeys;

namespace {

constexpr const char* Source = "QRVSmMultiCornerReliefInternalFeatureImpl.cpp";
// GetCenterPoint's answer for an element that gives no centre: not a failure.
constexpr HRESULT NoCenter = 1;

// Numbers run from 1 to 3; anything other than 1 or 2 falls to the third support.
const char* SupportAttribute(int number) {
  return number == 1 ? Support1 : number == 2 ? Support2 : Support3;
}

// Compares identity, not content: two selections of one face are different here, and two nulls are
// the same.
bool Same(const QRVISpecObject_var& a, const QRVISpecObject_var& b) { return a.Get() == b.Get(); }

// Locate gives positions from 1 and 0 for not found; a null cell is never held, which lets callers
// pass a lookup that found nothing.
bool Holds(const QRVListPtrQRVCell& cells, QRVCell* cell) { return cell && cells.Locate(cell) > 0; }

}  // namespace

QRVISpecObject_var QRVSmMultiCornerReliefInternalFeatureImpl::Feature() {
  return QRVISpecObject_var(GetImpl());
}

// The relief is reached as the father of this feature, so the answer is null while the corner sits
// under no relief; the validity checks then run with a null context.
QRVISmMultiCornerRelief_var QRVSmMultiCornerReliefInternalFeatureImpl::Relief() {
  const QRVISpecObject_var feature = Feature();
  return feature ? QRVISmMultiCornerRelief_var(feature->GetFather().Get()) : QRVISmMultiCornerRelief_var();
}

// --- attributes

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetElement(const char* attribute,
                                                              QRVISpecObject_var& element) {
  // The output is cleared first, so a failure never leaves the caller's old value. S_OK says only
  // that the attribute exists: the element can still be null and callers test it.
  element = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  if (!key) return E_FAIL;
  element = access->GetSpecObject(key);
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::WriteElement(const char* attribute,
                                                                const QRVISpecObject_var& element) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  if (!key) return E_FAIL;
  // A null element unsets the attribute instead of storing a null, which is how the setters empty
  // it before disposing of the old value.
  if (element)
    access->SetSpecObject(key, element.Get());
  else
    access->UnsetAttributeValue(key);
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetSupport1(QRVISpecObject_var& support) {
  return GetElement(Support1, support);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetSupport2(QRVISpecObject_var& support) {
  return GetElement(Support2, support);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetSupport3(QRVISpecObject_var& support) {
  return GetElement(Support3, support);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetCenter(QRVISpecObject_var& center) {
  return GetElement(Center, center);
}

// The third support does not count here: a corner with supports 1 and 2 passes, one with 1 and 3
// does not.
bool QRVSmMultiCornerReliefInternalFeatureImpl::HasTwoSupports() {
  QRVISpecObject_var first, second;
  GetSupport1(first);
  GetSupport2(second);
  return first && second;
}

// --- ownership of the elements

// A contextual element goes back where it came from; any other is deleted with the corner's use of it.
void QRVSmMultiCornerReliefInternalFeatureImpl::Dispose(const QRVISpecObject_var& element) {
  if (!element) return;
  const QRVIMechanicalFeature_var mechanical(element.Get());
  const QRVIMmiContextualManager_var context(element.Get());
  // All three conditions are needed for the element to be given back; an element that lacks either
  // interface, or whose flag is off, is deleted.
  if (mechanical && context && context->GetFlag()) {
    QRVBendoraAggregationTools().DisaggregateFeatureOnFly(Feature(), element);
    return;
  }
  DeleteFromModel(element);
}

void QRVSmMultiCornerReliefInternalFeatureImpl::DeleteFromModel(const QRVISpecObject_var& element) {
  if (!element) return;
  // The selection's own removal comes first, then the feature's; the IsDeleted test keeps an
  // element already gone from being removed a second time.
  QRVSmRSur(element).Remove();
  if (const LifeCycleObject_var life(element.Get()); life && !life->IsDeleted()) life->remove(0);
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::Adopt(const QRVISpecObject_var& element) {
  const QRVISpecObject_var self = Feature();
  if (!QRVIMechanicalFeature_var(self.Get())) return E_FAIL;
  const QRVIMechanicalFeature_var mechanical(element.Get());
  // An element that is not a mechanical feature needs no holder, so this is a success; a null
  // element ends here too.
  if (!mechanical) return S_OK;
  if (const QRVISpecObject_var holder = mechanical->GetHolder(); holder) {
    // A holder means the element must be moved rather than added, and moving it to where it
    // already is counts as a failure. Only an element without a holder goes through the
    // descendants.
    if (Same(holder, self)) return E_FAIL;
    mechanical->MoveTo(self.Get());
    return S_OK;
  }
  const QRVINewDescendants_var descendants(self.Get());
  if (!descendants) return E_FAIL;
  descendants->AddChild(element.Get());
  return S_OK;
}

// --- supports

QRVListValQRVISpecObject_var QRVSmMultiCornerReliefInternalFeatureImpl::OtherSupports(int number) {
  QRVListValQRVISpecObject_var others;
  // The list has two entries in ascending order, nulls included for supports not yet set: for
  // number 2 it holds supports 1 and 3. Readers must allow for the nulls.
  for (int other = 1; other <= 3; ++other) {
    if (other == number) continue;
    QRVISpecObject_var support;
    GetElement(SupportAttribute(other), support);
    others.Append(support);
  }
  return others;
}

// A candidate designating the face of another support, or the face across the thickness from it, would
// make a corner of one bend.
bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidSupport(int number,
                                                               const QRVISpecObject_var& candidate) {
  QRVISpecObject_var context, other;
  if (const QRVISmMultiCornerRelief_var relief = Relief(); relief)
    relief->GetDefinitionInputFeatures(context, other);
  // Position 0 means the candidate matches none of the other supports; any other position rejects
  // it.
  return QRVSmRSur(candidate).GetPosition(OtherSupports(number), context) == 0;
}

bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidSupport1(const QRVISpecObject_var& candidate) {
  return IsValidSupport(1, candidate);
}
bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidSupport2(const QRVISpecObject_var& candidate) {
  return IsValidSupport(2, candidate);
}
bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidSupport3(const QRVISpecObject_var& candidate) {
  return IsValidSupport(3, candidate);
}

bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidNewSupport(int number, QRVIBRepAccess* candidate) {
  // With no candidate there is nothing to clash with. Otherwise this is the check for a raw pick,
  // made on cells because no feature exists yet to hand to IsValidSupport.
  if (!candidate) return true;
  QRVISpecObject_var context, other;
  if (const QRVISmMultiCornerRelief_var relief = Relief(); relief)
    relief->GetDefinitionInputFeatures(context, other);
  // Gathers the faces of both other supports in the definition view, so that each picked cell is
  // compared with one list.
  QRVListPtrQRVCell used;
  for (const QRVISpecObject_var& support : OtherSupports(number)) {
    if (!support) continue;
    QRVListPtrQRVCell faces;
    QRVSmRSur(support).GetFacesOnBRep(context, faces);
    used.Append(faces);
  }
  // An error left by the face lookups must not outlive this check, whose only answer is a bool.
  QRVError::QRVCleanLastError();
  for (QRVCell* cell : candidate->GetPickedCells()) {
    if (Holds(used, cell)) return false;
    // A face and its linked face count as one: if support 1 holds the top face, picking the bottom
    // face linked to it is refused for support 2. A cell that is not a face becomes null in the
    // cast.
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(cell), linked);
    if (Holds(used, linked)) return false;
  }
  return true;
}

bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidNewSupport1(QRVIBRepAccess* candidate) {
  return IsValidNewSupport(1, candidate);
}
bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidNewSupport2(QRVIBRepAccess* candidate) {
  return IsValidNewSupport(2, candidate);
}
bool QRVSmMultiCornerReliefInternalFeatureImpl::IsValidNewSupport3(QRVIBRepAccess* candidate) {
  return IsValidNewSupport(3, candidate);
}

// The support held already is kept as it is: disposing of it as the old one would delete the very
// feature about to be stored.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::SetSupport(int number, const QRVISpecObject_var& support) {
  const char* attribute = SupportAttribute(number);
  QRVISpecObject_var old;
  if (FAILED(GetElement(attribute, old))) return E_FAIL;
  // Also covers null over null, where there is nothing to change.
  if (Same(old, support)) return S_OK;
  if (!IsValidSupport(number, support)) return E_FAIL;
  // The order matters: the checks come before any change, so a refused support leaves the old one
  // in place. The attribute is then emptied before the old element is disposed of, so that it
  // never points at a deleted feature, and only after that takes the new one.
  WriteElement(attribute, nullptr);
  Dispose(old);
  if (const HRESULT written = WriteElement(attribute, support); FAILED(written)) return written;
  return Adopt(support);
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::SetSupport1(const QRVISpecObject_var& support) {
  return SetSupport(1, support);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::SetSupport2(const QRVISpecObject_var& support) {
  return SetSupport(2, support);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::SetSupport3(const QRVISpecObject_var& support) {
  return SetSupport(3, support);
}

// The selection is moved onto the new face when it can be; otherwise a new face feature takes its place,
// and that replacement's status is the answer.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ReplaceSupport(int number, QRVIBRepAccess* face) {
  if (!IsValidNewSupport(number, face)) return E_FAIL;
  QRVISpecObject_var current;
  GetElement(SupportAttribute(number), current);
  // Moving the selection keeps the same feature as support, so nothing is disposed of or adopted
  // on this path. Without a current support, or when the move fails, a feature is made from the
  // face.
  if (current && SUCCEEDED(QRVSmRSur(current).ChangeSur(face))) return S_OK;
  const QRVISpecObject_var made = QRVSmRSur::FeaturizeRsur(face);
  if (!made) return E_FAIL;
  const HRESULT set = SetSupport(number, made);
  // A face feature that did not become the support is of no use to anyone.
  if (FAILED(set)) DeleteFromModel(made);
  return set;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ReplaceSupport1(QRVIBRepAccess* face) {
  return ReplaceSupport(1, face);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ReplaceSupport2(QRVIBRepAccess* face) {
  return ReplaceSupport(2, face);
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ReplaceSupport3(QRVIBRepAccess* face) {
  return ReplaceSupport(3, face);
}

// --- centre

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetCenterPoint(const QRVISpecObject_var& element,
                                                                  QRVMathPoint& point) {
  // NoCenter is 1, and a non-negative HRESULT is not a failure: FAILED(NoCenter) is false, so
  // SetCenter accepts such an element. Callers that need the point must compare with S_OK, as the
  // output is left untouched.
  if (!element) return NoCenter;
  if (const QRVPoint_var geometric(element.Get()); geometric) {
    point = geometric->GetMathPoint();
    return S_OK;
  }
  const QRVIPrtSketch_var sketch(element.Get());
  const QRVBody_var body = sketch ? sketch->GetBody() : QRVBody_var();
  if (!body) return NoCenter;
  // Dimension 0 asks for the vertices. A sketch with one point gives one; a single line gives its
  // two ends and is refused, as is a body with no vertex at all.
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  if (vertices.Size() != 1) {
    QRVHandle<QRVBendoraInputError> error =
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0756", "QRVBendoraInputError");
    return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
  }
  // The list counts from 1, so this is its only entry.
  point = static_cast<QRVVertex*>(vertices[1])->GetMathPoint();
  return S_OK;
}

// A centre that cannot give one point is refused and the old one stays; any other element is taken, and
// one that is not a point or a sketch leaves the relief on the bend axes.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::SetCenter(const QRVISpecObject_var& center) {
  QRVISpecObject_var old;
  if (FAILED(GetCenter(old))) return E_FAIL;
  // Setting the centre already held must stop here, or it would be disposed of as the old one. A
  // null centre goes on and clears the attribute.
  if (center && Same(old, center)) return S_OK;
  if (center) {
    // The point is computed only to test the element and is then dropped; what gets stored is the
    // element itself.
    QRVMathPoint point;
    if (const HRESULT computed = GetCenterPoint(center, point); FAILED(computed)) return computed;
  }
  // As for the supports, the attribute lets go of the old centre before it is disposed of.
  WriteElement(Center, nullptr);
  Dispose(old);
  const HRESULT written = WriteElement(Center, center);
  // A centre with the BRep feature interface is adopted like a support; any other is aggregated,
  // the counterpart of the disaggregation in Dispose. The status returned is that of the write
  // alone.
  if (center && SUCCEEDED(written)) {
    if (QRVIMfBRep_var(center.Get()))
      Adopt(center);
    else
      QRVBendoraAggregationTools().AggregateFeatureOnFly(Feature(), center);
  }
  return written;
}
