// The face types of a thick sheet and the links between its opposite faces, and the extraction of one of
// its skins as a surface body.
//
// A face's type is read from its face-type attribute, else from the shape offset attribute, else from
// the punch offset attribute; a face with none of them has no type. Its opposite face is read from its
// link-faces attribute, else from the linked cell of those offset attributes. Types and links are written
// in the face-type and link-faces attributes only.
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSmFaceType.h"

class QRVISpecObject;
QRV_HANDLE(QRVISpecObject);
class QRVKBWJournalList;
QRV_LIST_PTR(QRVLump);

class QRV_EXPORT QRVSmExtractTools {
 public:
  // Reading face types. The face forms succeed for any face, typed or not, and fail for a null one.
  static HRESULT GetFaceType(QRVFace* face, QRVSmFaceType& type);
  static HRESULT GetFaceType(QRVBody* body, QRVFace* face, QRVSmFaceType& type);
  // Fails for a feature without result body.
  static HRESULT GetFaceType(const QRVISpecObject_var& feature, QRVFace* face, QRVSmFaceType& type);
  static HRESULT GetFaceTypeOnShape(QRVFace* face, QRVSmFaceType& type);
  // Appends the faces of the feature's body that have the type.
  static HRESULT GetFaces(const QRVISpecObject_var& feature, QRVSmFaceType type, QRVListPtrQRVFace& faces);

  // Reading links. Both forms succeed for a face, linked or not, and fail for a null one.
  static HRESULT GetLinkedFace(QRVFace* face, QRVFace*& linked);
  // The shape offset attribute first, then the link-faces attribute.
  static HRESULT GetLinkedFaceOnShape(QRVFace* face, QRVFace*& linked);
  // Appends every face linked to a reference or side face.
  static HRESULT GetLinkedFaces(QRVFace* face, QRVListPtrQRVFace& faces);
  // [bottom, top]: the face in the slot of its type and its linked face in the other. Fails for an
  // untyped face.
  static HRESULT GetOffsetFaces(QRVFace* face, QRVFace* faces[2]);
  // The first untyped face that the edge bounds in the body.
  static HRESULT GetSideFace(QRVEdge* edge, QRVBody* unused, QRVBody* body, QRVFace*& face);

  // Writing types and links.
  static HRESULT SetFaceType(QRVFace* face, QRVSmFaceType type);
  static HRESULT SetFaceType(const QRVISpecObject_var& feature, QRVFace* face, QRVSmFaceType type);
  // Puts an offset attribute on a face that has none.
  static HRESULT SetFaceTypeOnShape(QRVFace* face, QRVSmFaceType type, QRVFace* linked);
  // Links two faces; faces of two different groups are never merged.
  static HRESULT SetLinkedFaces(QRVFace* a, QRVFace* b);
  // Links two faces in a group of their own, leaving their former groups to the other faces.
  static HRESULT SetLinkedFacesPattern(QRVFace* a, QRVFace* b);
  static HRESULT UnLinkedFace(QRVFace* face);
  // Types the bottom faces 1 and the top faces 2, and links them position by position.
  static HRESULT SetBottomTopLinkedFaces(QRVFace* bottom, QRVFace* top);
  static HRESULT SetBottomTopLinkedFaces(const QRVListPtrQRVFace& bottoms, const QRVListPtrQRVFace& tops);
  // The same, typing only when the feature has a result body.
  static HRESULT SetBottomTopLinkedFaces(const QRVISpecObject_var& feature, QRVFace* bottom, QRVFace* top);
  static HRESULT SetBottomTopLinkedFaces(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                                         const QRVListPtrQRVFace& tops);
  static HRESULT SetBottomTopLinkedFacesPattern(const QRVISpecObject_var& feature, QRVFace* bottom,
                                                QRVFace* top);
  static HRESULT SetBottomTopLinkedFacesPattern(const QRVISpecObject_var& feature,
                                                const QRVListPtrQRVFace& bottoms,
                                                const QRVListPtrQRVFace& tops);
  static HRESULT SetBottomNotLinkedFaces(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& faces);
  static HRESULT SetTopNotLinkedFaces(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& faces);
  // Linked pairs, then bottom faces and top faces without link.
  static HRESULT SetAllFaces(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                             const QRVListPtrQRVFace& tops, const QRVListPtrQRVFace& bottomsOnly,
                             const QRVListPtrQRVFace& topsOnly);
  static HRESULT SetAllFacesPattern(const QRVISpecObject_var& feature, const QRVListPtrQRVFace& bottoms,
                                    const QRVListPtrQRVFace& tops, const QRVListPtrQRVFace& bottomsOnly,
                                    const QRVListPtrQRVFace& topsOnly);

  // Extracting a skin: a surface body made of the solid's own faces of one side, 1 for the bottom and -1
  // for the top, with the journal that relates it to the solid, and the offsets at which the sheet lies
  // from it: (0, t) from the bottom, (t, 0) from the top. A failed extraction leaves no body behind.
  //
  // Every lump of the body, on the side of its first.
  static HRESULT Extract2DBody(QRVBody* body, QRVGeoFactory* factory, int side, double thickness,
                               const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                               double& secondOffset, unsigned char doNotComplete = 0);
  // The given lumps, each on its side. The lump body holds the lumps and the other body the rest of the
  // solid, when the solid has more; the face lists receive the pairs of faces across the thickness.
  static HRESULT Extract2DBody(QRVBody* body, QRVGeoFactory* factory, double thickness,
                               const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides,
                               QRVLump* referenceLump, const QRVTopData& topData, QRVBody*& skin,
                               QRVBody*& lumpBody, QRVBody*& otherDomainsBody, QRVListPtrQRVFace& topFaces,
                               QRVListPtrQRVFace& bottomFaces, double& firstOffset, double& secondOffset,
                               unsigned char doNotComplete = 0);
  // The lump of the feature's body that holds the face, on the face's side.
  static HRESULT Extract2DBody(const QRVISpecObject_var& feature, QRVFace* face, double thickness,
                               const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                               double& secondOffset, unsigned char doNotComplete = 0);
  static HRESULT Extract2DBody(const QRVISpecObject_var& feature, int side, double thickness,
                               const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                               double& secondOffset, unsigned char doNotComplete = 0);
  static HRESULT Extract2DBody(const QRVISpecObject_var& feature, double thickness,
                               const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides,
                               QRVLump* referenceLump, const QRVTopData& topData, QRVBody*& skin,
                               QRVBody*& lumpBody, QRVBody*& otherDomainsBody, QRVListPtrQRVFace& topFaces,
                               QRVListPtrQRVFace& bottomFaces, double& firstOffset, double& secondOffset,
                               unsigned char doNotComplete = 0);

 protected:
  // One source each: 0x8000FFFF when the face lacks it.
  static HRESULT GetFaceTypeAttributOnVolume(QRVFace* face, QRVSmFaceType& type);
  static HRESULT GetFaceTypeAttributOnShape(QRVFace* face, QRVSmFaceType& type);
  static HRESULT GetFaceTypeAttributOnPunch(QRVFace* face, QRVSmFaceType& type);
  static HRESULT GetLinkedFaceAttributOnVolume(QRVFace* face, QRVFace*& linked);
  static HRESULT GetLinkedFaceAttributOnShape(QRVFace* face, QRVFace*& linked);
  static HRESULT GetLinkedFaceAttributOnPunch(QRVFace* face, QRVFace*& linked);
  static HRESULT InverseTopBottomLinks(QRVFace* face, QRVSmFaceType newType);
  // The free edges of the skin are created from the solid's cells around them; its faces are kept.
  static HRESULT ComputeExtractJournal(QRVBody* solid, QRVBody* skin, QRVKBWJournalList* journal,
                                       QRVKBWJournalList* unused = nullptr);
};
