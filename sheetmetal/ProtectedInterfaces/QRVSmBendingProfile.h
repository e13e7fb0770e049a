// One bend with its supports, used to analyse the corners of a part: the bending faces, the support
// faces on side 1 and those on side 2.
#pragma once

#include "QRVSmCellsData.h"

class QRV_EXPORT QRVSmBendingProfile : public QRVSmCellsData {
 public:
  QRVSmBendingProfile() = default;
  QRVSmBendingProfile(const QRVListPtrQRVCell& bending, const QRVListPtrQRVCell& supports1,
                      const QRVListPtrQRVCell& supports2);
  ~QRVSmBendingProfile() override = default;

  bool IsATypeOf(Type type) const override { return type == Bending; }
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  void GetBendingFaces(QRVListPtrQRVCell& bending, QRVListPtrQRVCell& supports1,
                       QRVListPtrQRVCell& supports2) const {
    GetCellsList(bending, supports1, supports2);
  }
  void SetBendingFaces(const QRVListPtrQRVCell& bending, const QRVListPtrQRVCell& supports1,
                       const QRVListPtrQRVCell& supports2) {
    SetCellsList(bending, supports1, supports2);
  }

  // The other profile's bending face on that side closest to the cell on that side (one more reference).
  HRESULT GetCloserBendingFace(int faceType, const QRVSmBendingProfile& other, QRVCell* cell,
                               QRVCell*& face) const;
  // The closest pair of bending faces of both profiles on that side (one more reference each).
  HRESULT GetCloserBendingFaces(int faceType, const QRVSmBendingProfile& other, QRVCell*& mine,
                                QRVCell*& others) const;
  // The first pair of bending faces that touch on the same side of the sheet.
  HRESULT GetIntersection(const QRVSmBendingProfile& other, QRVCell*& mine, QRVCell*& others) const;
  bool IsIntersection(const QRVSmBendingProfile& other) const;
  // The vertices at which this bend may meet another: two bends that share none do not intersect.
  void GetMeetingVertices(std::vector<QRVCell*>& vertices) const;
  // The supports shared with the other profile and the side they are on (1 or 2); side 0 and E_FAIL
  // when none.
  HRESULT GetInterSupport(const QRVSmBendingProfile& other, QRVListPtrQRVCell& supports, int& side) const;
  // 1 when the edge of the face on the supports nearest the cell is followed, along the face's outer loop,
  // by an edge through the nearer vertex, -1 otherwise; 0 with the failure when no such edge is found.
  HRESULT GetLoopWise(QRVCell* face, const QRVListPtrQRVCell& supports, QRVCell* cell, int& wise) const;
  // Whether the two neighbouring bends reach this bend from opposite directions along its outer loop.
  bool IsSupportsCommonCenter(const QRVSmBendingProfile& first, const QRVSmBendingProfile& second) const;

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  std::int16_t GetProfileType() const override { return Bending; }
};
