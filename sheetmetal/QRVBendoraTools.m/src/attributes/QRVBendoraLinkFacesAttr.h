// Which faces of a sheet lie opposite each other across the thickness. One attribute object is put on
// every face it links.
//
// It has three forms, by the version it was made or stored with. Version 0 holds one pair. Version 1,
// which the library makes, starts as a pair and turns into a group on the second link that shares a
// face with it: the shared face becomes the reference face and the others are listed. Version 2, which
// only stored parts hold, lists top faces and bottom faces that are all linked to each other.
#pragma once

#include <memory>

#include "QRVFace.h"
#include "QRVSmAttributeClass.h"
#include "QRVSmFaceType.h"

class QRV_EXPORT QRVBendoraLinkFacesAttr
    : public QRVSmAttributeClass<QRVBendoraLinkFacesAttr, QRVZLPFaceLink, QRVSMAttributeDomain,
                                 QRVKBWStreamAttribute> {
 public:
  static constexpr const char* TypeName = "QRVBendoraLinkFacesAttr";

  QRVBendoraLinkFacesAttr() = default;
  QRVBendoraLinkFacesAttr(const QRVBendoraLinkFacesAttr&) = delete;
  QRVBendoraLinkFacesAttr& operator=(const QRVBendoraLinkFacesAttr&) = delete;
  ~QRVBendoraLinkFacesAttr() override;

  // Records that the faces lie opposite. A refused link fails and changes nothing.
  HRESULT LinkFaces(QRVFace* a, QRVFace* b);
  // The one face opposite: null for a reference face, or when several faces are opposite.
  HRESULT GetOppositeFace(QRVFace* face, QRVFace*& opposite) const;
  // Appends every face opposite.
  HRESULT GetOppositeFaces(QRVFace* face, QRVListPtrQRVFace& opposites) const;
  // A face that changes between bottom and top changes its list, and takes its partner across.
  HRESULT SwapSide(QRVFace* face, QRVSmFaceType newType);
  // Unlinks the face; the attribute leaves the faces that lose their link. The flag tells the caller
  // to take the attribute off the face too.
  HRESULT UnlinkFace(QRVFace* face, unsigned char& takeOff);

  void Dump(QRVKBWOutput& output) const override;
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  // The faces are not linked, so the attribute forgets those that die.
  void DropDeadReferences() override;

 private:
  using FaceList = std::unique_ptr<QRVListPtrQRVFace>;
  struct Record;

  static constexpr short kPairVersion = 0;
  static constexpr short kGroupVersion = 1;
  static constexpr short kSidedVersion = 2;

  bool IsSided() const { return _version >= kSidedVersion; }
  bool HasSides() const { return _tops && _bottoms; }
  bool InPair(const QRVFace* face) const { return face && (face == _first.Get() || face == _second.Get()); }
  // The list of the face's side in the sided form, or null when the face is not in it.
  const QRVListPtrQRVFace* SideOf(QRVFace* face) const;
  const QRVListPtrQRVFace* OtherSideOf(QRVFace* face) const;

  HRESULT LinkSides(QRVFace* a, QRVFace* b);
  HRESULT LinkToGroup(QRVFace* a, QRVFace* b);
  HRESULT TurnPairIntoGroup(QRVFace* a, QRVFace* b);
  HRESULT SwapWithPartner(QRVFace* face, QRVListPtrQRVFace& from, QRVListPtrQRVFace& to);
  HRESULT UnlinkFromSides(QRVFace* face, unsigned char& takeOff);
  HRESULT UnlinkFromGroup(QRVFace* face, unsigned char& takeOff);
  void Leave(QRVFace* face);

  void WriteGroupForm(QRVKBWStream& stream) const;
  static HRESULT ReadGroupForm(QRVKBWStream& stream, Record& record);
  static HRESULT ReadSide(QRVKBWStream& stream, FaceList& side);

  short _version = kGroupVersion;
  QRVFace_var _first, _second;
  unsigned char _paired = 0;
  QRVFace_var _reference;
  FaceList _linked;
  FaceList _tops;
  FaceList _bottoms;
};
