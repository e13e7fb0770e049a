// A relief at a corner of two or three bends: the bending faces of each bend (the third list is empty at
// a corner of two bends) and the K-factor of each bend (0 when not given).
#pragma once

#include "QRVSmCellsData.h"

class QRV_EXPORT QRVSmCellsProfile : public QRVSmCellsData {
 public:
  ~QRVSmCellsProfile() override = default;

  void GetBendingFaces(QRVListPtrQRVCell& faces1, QRVListPtrQRVCell& faces2,
                       QRVListPtrQRVCell& faces3) const {
    GetCellsList(faces1, faces2, faces3);
  }
  void SetBendingFaces(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                       const QRVListPtrQRVCell& faces3) {
    SetCellsList(faces1, faces2, faces3);
  }
  void GetKFactors(double& k1, double& k2, double& k3) const;
  void SetKFactors(double k1, double k2, double k3);

  // The lists, then the three K-factors.
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  // One face per bend of the corner, closest to each other, with their K-factors; both emptied first,
  // nothing unless bends 1 and 2 have faces.
  void GetBendingFacesForCorner(QRVListPtrQRVCell& faces, QRVRawColldouble& kFactors) const;
  // Whether A1 and B1 share a support and A2 and B2 too.
  static bool IsBendingInter(const QRVListPtrQRVCell& a1, const QRVListPtrQRVCell& a2,
                             const QRVListPtrQRVCell& b1, const QRVListPtrQRVCell& b2);
  // True when either list is empty, else whether they share a face across the thickness.
  static bool IsInterThirdBend(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second);
  // Whether the other profile names the same bends, in any order.
  bool IsSameSupport(const QRVSmCellsProfile& other) const;

 protected:
  QRVSmCellsProfile() = default;
  QRVSmCellsProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                    const QRVListPtrQRVCell& faces3, double k1 = 0, double k2 = 0, double k3 = 0);

  void DumpValues(QRVKBWOutput& output) const override;

  double _k1 = 0;
  double _k2 = 0;
  double _k3 = 0;
};
