// The mobile bend limit line of a bend: of its two limit lines, the one on the side that the bend moves.
// Its edges carry a mark with the tag of the axis feature the line belongs to, so that later builds, the
// other view and the technological processes find the line again. Inside one build a line travels as a
// record: its edges and that tag.
#pragma once

#include "QRVCell.h"
#include "QRVList.h"
#include "QRVSmAttributeClass.h"

// The mark: the tag of the axis feature (its number in the naming graph) of the edge it sits on.
class QRV_EXPORT QRVZLPMobileBTLAttribute : public QRVZLPAttributeClass<QRVZLPMobileBTLAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPMobileBTLAttribute";

  int GetTag() const { return _tag; }
  void SetTag(int tag) { _tag = tag; }

  // The base record, then the tag as a long.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  int _tag = 0;
};

class QRV_EXPORT QRVSmMobileBTL {
 public:
  QRVSmMobileBTL(const QRVListPtrQRVCell& edges, const int& tag);
  QRVSmMobileBTL(const QRVSmMobileBTL&) = delete;
  QRVSmMobileBTL& operator=(const QRVSmMobileBTL&) = delete;
  virtual ~QRVSmMobileBTL();

  // Always 0.
  HRESULT GetEdgesAndDiezele(QRVListPtrQRVCell& edges, int& tag) const;

 private:
  QRVListPtrQRVCell _edges;
  // Kept as the records of stored parts hold it; read back truncated.
  double _tag;
};

QRV_LIST_PTR(QRVSmMobileBTL);
