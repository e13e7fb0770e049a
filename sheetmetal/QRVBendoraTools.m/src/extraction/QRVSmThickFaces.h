// The images of a skin's faces in the solid that thickening made of it, sorted into the faces of side 1
// and the faces of side 2, for faces thickened on both sides (pairs) and faces with a single image. On
// request the map transformations of each skin face follow it onto its images.
//
// The side of an image is read from the journal's info numbers: for the two thickening kinds the image
// numbered 1 is side 1 and the one numbered 2 side 2, unless the offsets say otherwise.
#pragma once

#include <cstdint>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"

enum QRVSmThickFacesOp : std::int32_t {
  QRVSmThickFacesNone = 0,
  QRVSmThickFacesTrimByThick = 1,
  QRVSmThickFacesTwoOffsets = 2,
};

class QRV_EXPORT QRVSmThickFaces {
 public:
  explicit QRVSmThickFaces(const unsigned char& reportOption);
  QRVSmThickFaces(QRVSmThickFacesOp kind, const unsigned char& reportOption);
  QRVSmThickFaces(const QRVSmThickFaces&) = delete;
  QRVSmThickFaces& operator=(const QRVSmThickFaces&) = delete;
  virtual ~QRVSmThickFaces();

  // Only for a thickening between two offsets, which must differ: the image nearer the smaller offset
  // (or at the non-zero one when the other is 0) is side 1.
  HRESULT SetOffsets(double offset1, double offset2);
  void SetRequestMode(const QRVKBWJournalRequest& mode) { _requestMode = mode; }
  QRVKBWJournalRequest GetRequestMode() const { return _requestMode; }

  // Appends to the lists. Missing inputs find nothing; inconsistent sides of a pair fail the pairs while
  // single faces are still sorted, and a failure of the modeler fails the whole search.
  HRESULT FindThickFaces(const QRVBody_var& skin, QRVKBWJournalList* journal, QRVListPtrQRVFace& pairSide1,
                         QRVListPtrQRVFace& pairSide2, QRVListPtrQRVFace& singleSide1,
                         QRVListPtrQRVFace& singleSide2, unsigned char report, unsigned char detach);
  HRESULT FindThickFaces(const QRVBody_var& skin, QRVKBWJournalList* journal, QRVListPtrQRVFace& pairSide1,
                         QRVListPtrQRVFace& pairSide2);

  enum Tag { Unknown = 0, Side1 = 1, Side2 = 2 };

 protected:
  void Init(QRVSmThickFacesOp kind);
  // Tags the pairs from the journal and completes each pair from its tagged half.
  HRESULT FindLinkedFaces(QRVKBWJournalList* journal);
  HRESULT FindNotLinkedFaces(QRVKBWJournalList* journal);
  HRESULT ScanItemsInJournal(QRVKBWJournalList* journal);
  // The info number of the order that made the image; only under request mode 4, else 0.
  HRESULT GetFaceOffsetInfo(QRVKBWJournalList* journal, QRVCell* initial, QRVCell* image, int& number) const;
  void ReportTransformation(QRVFace* initial, QRVFace* image, unsigned char detach);

 private:
  void CollectImages(QRVBody& skin, QRVKBWJournalList& journal, QRVListPtrQRVFace& faces1,
                     QRVListPtrQRVFace& faces2, QRVListPtrQRVFace& singles, unsigned char report,
                     unsigned char detach);
  void ScanOrder(const QRVKBWJournalItem& order);
  void DropModified(const QRVKBWJournalItem& order);
  void Track(QRVListPtrQRVFace* faces1, QRVRawCollint* tags1, QRVListPtrQRVFace* faces2,
             QRVRawCollint* tags2);

  QRVListPtrQRVFace* _faces1 = nullptr;
  QRVListPtrQRVFace* _faces2 = nullptr;
  QRVRawCollint* _tags1 = nullptr;
  QRVRawCollint* _tags2 = nullptr;
  QRVSmThickFacesOp _kind = QRVSmThickFacesNone;
  int _number1 = 0, _number2 = 0;
  int _tag1 = 0, _tag2 = 0;
  unsigned char _reportOption;
  QRVIMapFactory_var _maps;
  QRVKBWJournalRequest _requestMode = QRVKBWAllOrders;
};
