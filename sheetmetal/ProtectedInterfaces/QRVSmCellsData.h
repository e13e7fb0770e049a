// A relief profile record holding three cell lists, whose meaning the subclass gives.
#pragma once

#include "QRVSmProfile.h"

class QRV_EXPORT QRVSmCellsData : public QRVSmProfile {
 public:
  ~QRVSmCellsData() override;

  // Each output emptied, then a copy of the list.
  void GetCellsList(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second, QRVListPtrQRVCell& third) const;
  void SetCellsList(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                    const QRVListPtrQRVCell& third);

  // The three lists, each as a count and a tag per entry (0 for a null entry).
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  // The persistent tag of each non-null cell on a line of its own.
  void DumpFaces(QRVKBWOutput& output, const QRVListPtrQRVCell& cells) const;
  static void StreamFaces(QRVKBWStream& stream, const QRVListPtrQRVCell& cells);
  // Emptied, then each non-zero tag found in the factory; a tag that names no cell fails the load, and
  // without factory the tags are read and nothing is added.
  static void UnStreamFaces(QRVKBWStream& stream, QRVGeoFactory* factory, QRVListPtrQRVCell& cells);

 protected:
  QRVSmCellsData() = default;
  QRVSmCellsData(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                 const QRVListPtrQRVCell& third);

  QRVListPtrQRVCell _first;
  QRVListPtrQRVCell _second;
  QRVListPtrQRVCell _third;
};
