/*
 * Reads and writes, as attributes on faces, whether a face is the bottom or the top of a sheet and
 * which face lies opposite. Reading tries up to three kinds of attribute in turn; writing uses the
 * face-type and link-faces attributes, except for SetFaceTypeOnShape, which puts an offset
 * attribute. Linked faces share one link attribute object, so linking, unlinking and changes of
 * side go through that object. The setters for bottom and top pairs type both faces before they
 * link them. Where a feature comes with a face, its result body only decides whether to go on; the
 * attributes are the face's own.
 */
#include "QRVSmExtractTools.h"

#include <functional>

#include "QRVBendoraFaceTypeAttr.h"
#include "QRVBendoraLinkFacesAttr.h"
#include "QRVError.h"
#include "QRVSmFeatureAccess.h"
#include "QRVZLPPunchOffsetAttribute.h"
#include "QRVZLPShapeOffsetAttribute.h"

namespace {
// Answers null for a null face, for a missing attribute and for an attribute of another class, so
// callers need a single test.
template <class A>
A* AttributeOf(const QRVFace* face) {
  return face ? dynamic_cast<A*>(face->GetAttribute(A::GetId())) : nullptr;
}

// The feature's result body, null for a feature that has none. Fails only when it cannot be asked.
HRESULT ResultBodyOf(const QRVISpecObject_var& feature, QRVBody*& body) {
  const HRESULT code = QRVSmFeatureAccess::GetResultBody(feature, body);
  // Failures other than E_NOTIMPL come back as S_OK, which is why callers start from a null body
  // and test it after the code.
  return code == E_NOTIMPL ? code : S_OK;
}

// The type of one offset attribute, when the face has it.
template <class A>
HRESULT OffsetFaceType(QRVFace* face, QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  A* attribute = AttributeOf<A>(face);
  if (!attribute) return E_UNEXPECTED;
  type = attribute->GetFaceType();
  return S_OK;
}

// A missing attribute is the only failure. An attribute whose linked cell is unset or is not a
// face succeeds with a null face.
template <class A>
HRESULT OffsetLinkedFace(QRVFace* face, QRVFace*& linked) {
  linked = nullptr;
  A* attribute = AttributeOf<A>(face);
  if (!attribute) return E_UNEXPECTED;
  linked = dynamic_cast<QRVFace*>(attribute->GetLinkedCell().Get());
  return S_OK;
}

// Runs the step on the faces at each position of the two lists; a failure ends its pair only. Fails for
// lists of different lengths, and answers the code of the last pair.
HRESULT ForEachPair(const QRVListPtrQRVFace& bottoms, const QRVListPtrQRVFace& tops,
                    const std::function<HRESULT(QRVFace*, QRVFace*)>& step) {
  if (bottoms.Size() != tops.Size()) return E_FAIL;
  // Two empty lists pass the length test and succeed without a step.
  HRESULT code = S_OK;
  for (int position = 1; position <= bottoms.Size(); ++position)
    code = step(bottoms[position], tops[position]);
  return code;
}

// One attribute object on both faces.
HRESULT LinkInNewPair(QRVFace* a, QRVFace* b) {
  // Both faces hold the same object; SetLinkedFaces compares these pointers to recognise faces
  // that are linked already.
  auto* pair = new QRVBendoraLinkFacesAttr;
  a->PutAttribute(pair);
  b->PutAttribute(pair);
  return pair->LinkFaces(a, b);
}

// Types each face; a failure does not end the walk, and the code of the last face is answered.
HRESULT TypeEach(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& faces, QRVSmFaceType type) {
  HRESULT code = S_OK;
  for (QRVFace* face : faces) code = QRVSmExtractTools::SetFaceType(feature, face, type);
  return code;
}
// Types the bottom face 1 and the top face 2, then links them; the first failure ends it.
using Link = HRESULT (*)(QRVFace*, QRVFace*);
// The order matters: typing a face that changes side also swaps its side in the link attribute it
// already holds, so the link must be made when both types are final. If typing the top face fails,
// the bottom face keeps its new type.
template <class Typing>
HRESULT TypeThenLink(QRVFace* bottom, QRVFace* top, Typing typing, Link link) {
  if (const HRESULT code = typing(bottom, QRVSmBottomFace); FAILED(code)) return code;
  if (const HRESULT code = typing(top, QRVSmTopFace); FAILED(code)) return code;
  return link(bottom, top);
}

// The same, typing only when the feature has a result body.
HRESULT TypeThenLinkOn(const QRVISpecObject_var& feature, QRVFace* bottom, QRVFace* top, Link link) {
  // Without a feature or a result body, SetFaceType answers S_OK and types nothing, so the link is
  // still made. E_NOTIMPL from the feature stops before the link.
  return TypeThenLink(
      bottom, top,
      [&](QRVFace* face, QRVSmFaceType type) { return QRVSmExtractTools::SetFaceType(feature, face, type); },
      link);
}

HRESULT TypeThenLinkEach(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                         const QRVListPtrQRVFace& tops, Link link) {
  return ForEachPair(bottoms, tops, [&](QRVFace* bottom, QRVFace* top) {
    return TypeThenLinkOn(feature, bottom, top, link);
  });
}

// Linked pairs, then the bottom faces and the top faces without link; the first failure ends it.
HRESULT TypeAll(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                const QRVListPtrQRVFace& tops, const QRVListPtrQRVFace& bottomsOnly,
                const QRVListPtrQRVFace& topsOnly, Link link) {
  if (const HRESULT code = TypeThenLinkEach(feature, bottoms, tops, link); FAILED(code)) return code;
  if (const HRESULT code = TypeEach(feature, bottomsOnly, QRVSmBottomFace); FAILED(code)) return code;
  return TypeEach(feature, topsOnly, QRVSmTopFace);
}
}  // namespace

// --- Reading face types

HRESULT QRVSmExtractTools::GetFaceTypeAttributOnVolume(QRVFace* face, QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  QRVBendoraFaceTypeAttr* attribute = AttributeOf<QRVBendoraFaceTypeAttr>(face);
  // E_UNEXPECTED for a missing attribute is what sends GetFaceType on to the next source.
  return attribute ? attribute->GetType(type) : E_UNEXPECTED;
}

HRESULT QRVSmExtractTools::GetFaceTypeAttributOnShape(QRVFace* face, QRVSmFaceType& type) {
  return OffsetFaceType<QRVZLPShapeOffsetAttribute>(face, type);
}

HRESULT QRVSmExtractTools::GetFaceTypeAttributOnPunch(QRVFace* face, QRVSmFaceType& type) {
  return OffsetFaceType<QRVZLPPunchOffsetAttribute>(face, type);
}

// The first source that the face holds decides, even with type 0.
HRESULT QRVSmExtractTools::GetFaceType(QRVFace* face, QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  if (!face) return QRVError::GetReturn(0, nullptr);
  if (FAILED(GetFaceTypeAttributOnVolume(face, type)) && FAILED(GetFaceTypeAttributOnShape(face, type)))
    GetFaceTypeAttributOnPunch(face, type);
  // The code does not tell a typed face from an untyped one. With none of the three attributes the
  // type stays QRVSmNoFaceType and the answer is the same, so callers must look at the type.
  return QRVError::GetReturn(1, nullptr);
}

// The body only has to be given; the face is not looked up in it. A null face is E_FAIL here.
HRESULT QRVSmExtractTools::GetFaceType(QRVBody* body, QRVFace* face, QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  if (!body || !face) return E_FAIL;
  return GetFaceType(face, type);
}

HRESULT QRVSmExtractTools::GetFaceType(const QRVISpecObject_var& feature, QRVFace* face,
                                       QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  // No face or no feature is a success without a type, while a feature without a result body fails
  // below. The matching SetFaceType treats that missing body as a success.
  if (!face || !feature) return S_OK;
  QRVBody* body = nullptr;
  if (const HRESULT asked = ResultBodyOf(feature, body); FAILED(asked)) return asked;
  return body ? GetFaceType(face, type) : E_FAIL;
}

HRESULT QRVSmExtractTools::GetFaceTypeOnShape(QRVFace* face, QRVSmFaceType& type) {
  return GetFaceType(face, type);
}

HRESULT QRVSmExtractTools::GetFaces(const QRVISpecObject_var& feature, QRVSmFaceType type,
                                    QRVListPtrQRVFace& faces) {
  QRVBody* body = nullptr;
  if (const HRESULT asked = ResultBodyOf(feature, body); FAILED(asked)) return asked;
  if (!body) return E_FAIL;
  // Cells of dimension 2 are faces, which is what the static_cast relies on. Matches are appended,
  // so faces already in the list stay. Asking for QRVSmNoFaceType gathers the untyped faces.
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType faceType = QRVSmNoFaceType;
    if (SUCCEEDED(GetFaceType(feature, face, faceType)) && faceType == type) faces.Append(face);
  }
  return S_OK;
}

// --- Reading links

HRESULT QRVSmExtractTools::GetLinkedFaceAttributOnVolume(QRVFace* face, QRVFace*& linked) {
  linked = nullptr;
  QRVBendoraLinkFacesAttr* attribute = AttributeOf<QRVBendoraLinkFacesAttr>(face);
  return attribute ? attribute->GetOppositeFace(face, linked) : E_UNEXPECTED;
}

HRESULT QRVSmExtractTools::GetLinkedFaceAttributOnShape(QRVFace* face, QRVFace*& linked) {
  return OffsetLinkedFace<QRVZLPShapeOffsetAttribute>(face, linked);
}

HRESULT QRVSmExtractTools::GetLinkedFaceAttributOnPunch(QRVFace* face, QRVFace*& linked) {
  return OffsetLinkedFace<QRVZLPPunchOffsetAttribute>(face, linked);
}

HRESULT QRVSmExtractTools::GetLinkedFace(QRVFace* face, QRVFace*& linked) {
  linked = nullptr;
  if (!face) return QRVError::GetReturn(0, nullptr);
  // The first source that succeeds ends the search, even with a null face: a shape offset
  // attribute without a linked cell keeps the punch attribute from being asked.
  if (FAILED(GetLinkedFaceAttributOnVolume(face, linked)) &&
      FAILED(GetLinkedFaceAttributOnShape(face, linked)))
    GetLinkedFaceAttributOnPunch(face, linked);
  return QRVError::GetReturn(1, nullptr);
}

HRESULT QRVSmExtractTools::GetLinkedFaceOnShape(QRVFace* face, QRVFace*& linked) {
  linked = nullptr;
  if (!face) return QRVError::GetReturn(0, nullptr);
  // The order is the reverse of GetLinkedFace: the shape offset attribute comes before the
  // link-faces attribute, and the punch attribute is not asked.
  if (FAILED(GetLinkedFaceAttributOnShape(face, linked))) GetLinkedFaceAttributOnVolume(face, linked);
  return QRVError::GetReturn(1, nullptr);
}

// Reads the link-faces attribute alone, the one that can group more than two faces. A face linked
// only through an offset attribute adds nothing to the list.
HRESULT QRVSmExtractTools::GetLinkedFaces(QRVFace* face, QRVListPtrQRVFace& faces) {
  QRVBendoraLinkFacesAttr* attribute = AttributeOf<QRVBendoraLinkFacesAttr>(face);
  return attribute ? attribute->GetOppositeFaces(face, faces) : QRVError::GetReturn(1, nullptr);
}

HRESULT QRVSmExtractTools::GetOffsetFaces(QRVFace* face, QRVFace* faces[2]) {
  faces[0] = faces[1] = nullptr;
  QRVSmFaceType type = QRVSmNoFaceType;
  GetFaceType(face, type);
  if (type != QRVSmBottomFace && type != QRVSmTopFace) return E_FAIL;
  // Slot 0 is for the bottom face and slot 1 for the top face. For a top face own is 1, so the
  // face goes to faces[1] and its linked face to faces[0]. Without a link that other slot stays
  // null and the answer is still S_OK.
  const int own = type == QRVSmBottomFace ? 0 : 1;
  faces[own] = face;
  GetLinkedFace(face, faces[1 - own]);
  return S_OK;
}

HRESULT QRVSmExtractTools::GetSideFace(QRVEdge* edge, QRVBody*, QRVBody* body, QRVFace*& face) {
  face = nullptr;
  if (!edge || !body || !edge->BelongsTo(body)) return E_FAIL;
  // A side face is recognised by having no type. For an edge between a top face and an untyped
  // face, the untyped one is answered; if both faces are typed, the walk ends in E_FAIL.
  for (const QRVCellAbove& above : edge->GetCellsAbove(body)) {
    auto* candidate = dynamic_cast<QRVFace*>(above.cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (candidate && SUCCEEDED(GetFaceType(body, candidate, type)) && type == QRVSmNoFaceType) {
      face = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

// --- Writing types

// A face that changes between bottom and top takes its side in its link-faces attribute along.
HRESULT QRVSmExtractTools::SetFaceType(QRVFace* face, QRVSmFaceType type) {
  if (!face) return S_OK;
  QRVBendoraFaceTypeAttr* attribute = AttributeOf<QRVBendoraFaceTypeAttr>(face);
  if (!attribute) face->PutAttribute(attribute = new QRVBendoraFaceTypeAttr);
  QRVSmFaceType current = QRVSmNoFaceType;
  attribute->GetType(current);
  // Setting the type that the face already has must not reach the swap below, which is meant for a
  // real change of side.
  if (current == type) return S_OK;
  const HRESULT code = attribute->SetType(type);
  // A face that had no type has no former side to leave. For a face going from bottom to top, the
  // link attribute is told the new top type. The code returned is that of SetType, not of the
  // swap.
  if (current != QRVSmNoFaceType) InverseTopBottomLinks(face, type);
  return code;
}

HRESULT QRVSmExtractTools::SetFaceType(const QRVISpecObject_var& feature, QRVFace* face, QRVSmFaceType type) {
  if (!feature || !face) return S_OK;
  QRVBody* body = nullptr;
  if (const HRESULT asked = ResultBodyOf(feature, body); FAILED(asked)) return asked;
  return body ? SetFaceType(face, type) : S_OK;
}

HRESULT QRVSmExtractTools::SetFaceTypeOnShape(QRVFace* face, QRVSmFaceType type, QRVFace* linked) {
  if (!face) return QRVError::GetReturn(1, nullptr);
  // An existing offset attribute is kept with its type and link; nothing is overwritten. The link
  // written below goes one way, since the linked face gets no attribute here.
  if (AttributeOf<QRVZLPOffsetAttribute>(face)) return QRVError::GetReturn(0, nullptr);
  face->PutAttribute(new QRVZLPOffsetAttribute(type, QRVCell_var(linked)));
  return QRVError::GetReturn(1, nullptr);
}

HRESULT QRVSmExtractTools::InverseTopBottomLinks(QRVFace* face, QRVSmFaceType newType) {
  QRVBendoraLinkFacesAttr* attribute = AttributeOf<QRVBendoraLinkFacesAttr>(face);
  return attribute ? attribute->SwapSide(face, newType) : S_OK;
}

// --- Writing links

HRESULT QRVSmExtractTools::SetLinkedFaces(QRVFace* a, QRVFace* b) {
  if (!a || !b) return S_OK;
  QRVBendoraLinkFacesAttr* linkA = AttributeOf<QRVBendoraLinkFacesAttr>(a);
  QRVBendoraLinkFacesAttr* linkB = AttributeOf<QRVBendoraLinkFacesAttr>(b);
  // Two groups are not merged: faces of different groups fail, and faces already in the same group
  // need nothing more.
  if (linkA && linkB) return linkA == linkB ? S_OK : E_FAIL;
  if (linkA || linkB) {
    QRVBendoraLinkFacesAttr* group = linkA ? linkA : linkB;
    const HRESULT code = group->LinkFaces(a, b);
    // The face without an attribute joins the other's group: if only a is linked, b receives a's
    // attribute. The test is for S_OK exactly, so any other code, even a successful one, leaves
    // that face without the attribute.
    if (code == S_OK) (linkA ? b : a)->PutAttribute(group);
    return code;
  }
  return LinkInNewPair(a, b);
}

HRESULT QRVSmExtractTools::SetLinkedFacesPattern(QRVFace* a, QRVFace* b) {
  if (!a || !b) return S_OK;
  // Former links are let go instead of extended, so faces of two different groups can be paired
  // here where SetLinkedFaces fails. The release comes before the new attribute so that the lookup
  // by identifier does not meet the old one.
  for (QRVFace* face : {a, b})
    if (QRVBendoraLinkFacesAttr* former = AttributeOf<QRVBendoraLinkFacesAttr>(face))
      face->ReleaseAttribute(former);
  return LinkInNewPair(a, b);
}

HRESULT QRVSmExtractTools::UnLinkedFace(QRVFace* face) {
  QRVBendoraLinkFacesAttr* attribute = AttributeOf<QRVBendoraLinkFacesAttr>(face);
  if (!attribute) return S_OK;
  unsigned char takeOff = 0;
  const HRESULT code = attribute->UnlinkFace(face, takeOff);
  // UnlinkFace decides through takeOff whether the face gives up the attribute. The release comes
  // last because the attribute is in use until then, and it happens even if the unlinking reports
  // a failure.
  if (takeOff) face->ReleaseAttribute(attribute);
  return code;
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFaces(QRVFace* bottom, QRVFace* top) {
  // The lambda picks one overload of SetFaceType; the bare name could not be deduced as the
  // template's argument. No feature is asked here, so both faces are typed whenever they are
  // given.
  return TypeThenLink(
      bottom, top, [](QRVFace* face, QRVSmFaceType type) { return SetFaceType(face, type); }, SetLinkedFaces);
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFaces(const QRVListPtrQRVFace& bottoms,
                                                   const QRVListPtrQRVFace& tops) {
  return ForEachPair(bottoms, tops,
                     [](QRVFace* bottom, QRVFace* top) { return SetBottomTopLinkedFaces(bottom, top); });
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFaces(const QRVISpecObject_var& feature, QRVFace* bottom,
                                                   QRVFace* top) {
  return TypeThenLinkOn(feature, bottom, top, SetLinkedFaces);
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFaces(const QRVISpecObject_var& feature,
                                                   const QRVListPtrQRVFace& bottoms,
                                                   const QRVListPtrQRVFace& tops) {
  return TypeThenLinkEach(feature, bottoms, tops, SetLinkedFaces);
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFacesPattern(const QRVISpecObject_var& feature, QRVFace* bottom,
                                                          QRVFace* top) {
  // The pattern variants differ from the others in the link function alone: former links are
  // replaced, not joined.
  return TypeThenLinkOn(feature, bottom, top, SetLinkedFacesPattern);
}

HRESULT QRVSmExtractTools::SetBottomTopLinkedFacesPattern(const QRVISpecObject_var& feature,
                                                          const QRVListPtrQRVFace& bottoms,
                                                          const QRVListPtrQRVFace& tops) {
  return TypeThenLinkEach(feature, bottoms, tops, SetLinkedFacesPattern);
}

HRESULT QRVSmExtractTools::SetBottomNotLinkedFaces(const QRVISpecObject_var& feature,
                                                   const QRVListPtrQRVFace& faces) {
  // Only the type is written; a link that a face already has is not taken off.
  return TypeEach(feature, faces, QRVSmBottomFace);
}

HRESULT QRVSmExtractTools::SetTopNotLinkedFaces(const QRVISpecObject_var& feature,
                                                const QRVListPtrQRVFace& faces) {
  return TypeEach(feature, faces, QRVSmTopFace);
}

HRESULT QRVSmExtractTools::SetAllFaces(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                                       const QRVListPtrQRVFace& tops, const QRVListPtrQRVFace& bottomsOnly,
                                       const QRVListPtrQRVFace& topsOnly) {
  // Bottoms and tops must match by position. With three bottoms and two tops, the length test
  // fails before any face is typed, and the two lists without link are not reached.
  return TypeAll(feature, bottoms, tops, bottomsOnly, topsOnly, SetLinkedFaces);
}

HRESULT QRVSmExtractTools::SetAllFacesPattern(const QRVISpecObject_var& feature,
                                              const QRVListPtrQRVFace& bottoms, const QRVListPtrQRVFace& tops,
                                              const QRVListPtrQRVFace& bottomsOnly,
                                              const QRVListPtrQRVFace& topsOnly) {
  return TypeAll(feature, bottoms, tops, bottomsOnly, topsOnly, SetLinkedFacesPattern);
}
