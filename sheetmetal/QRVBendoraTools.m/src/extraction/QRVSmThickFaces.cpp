// The images of a thickened skin's faces, sorted into the two sides by the journal's info numbers.
#include "QRVSmThickFaces.h"

#include "QRVError.h"
#include "QRVSmJournalWalk.h"

using namespace QRVSmJournalWalk;

namespace {
// The request under which the journal is asked which offset made an image.
constexpr QRVKBWJournalRequest OffsetInfoRequest = 4;

// The other tag of a pair whose first or second half is known; 0 when the pair cannot be completed.
bool CompletePair(int& first, int& second) {
  using T = QRVSmThickFaces;
  // Fills in the missing half or confirms a full pair: (1, 0) becomes (1, 2), (0, 1) becomes (2,
  // 1), and (2, 1) stays. Two equal tags, such as (1, 1), or two unknown ones answer false.
  if (first == T::Side1 && (second == T::Unknown || second == T::Side2)) return second = T::Side2, true;
  if (first == T::Side2 && (second == T::Unknown || second == T::Side1)) return second = T::Side1, true;
  if (first == T::Unknown && second == T::Side2) return first = T::Side1, true;
  if (first == T::Unknown && second == T::Side1) return first = T::Side2, true;
  return false;
}

void DropMapError(HRESULT code) {
  // Fetches the error of a failed map call and goes no further with it, so a map that cannot
  // follow its face does not stop the search.
  if (FAILED(code)) QRVError::QRVGetLastError(code);
}
}  // namespace

QRVSmThickFaces::QRVSmThickFaces(const unsigned char& reportOption)
    : QRVSmThickFaces(QRVSmThickFacesNone, reportOption) {}

QRVSmThickFaces::QRVSmThickFaces(QRVSmThickFacesOp kind, const unsigned char& reportOption)
    : _reportOption(reportOption) {
  Init(kind);
}

QRVSmThickFaces::~QRVSmThickFaces() = default;

void QRVSmThickFaces::Init(QRVSmThickFacesOp kind) {
  _kind = kind;
  const bool thickening = kind == QRVSmThickFacesTrimByThick || kind == QRVSmThickFacesTwoOffsets;
  // For the other kinds numbers and tags are all 0. ScanOrder does not write a tag of 0, so every
  // image stays Unknown, single faces land on neither side and pairs cannot be completed.
  _number1 = _tag1 = thickening ? 1 : 0;
  _number2 = _tag2 = thickening ? 2 : 0;
  // Must come before any scan, since the scans test these pointers to know what is tracked.
  Track(nullptr, nullptr, nullptr, nullptr);
}

// The lists are borrowed from the caller, so tracking has to end before they go out of scope. The
// second pair of pointers is null while single faces are tracked.
void QRVSmThickFaces::Track(QRVListPtrQRVFace* faces1, QRVRawCollint* tags1, QRVListPtrQRVFace* faces2,
                            QRVRawCollint* tags2) {
  _faces1 = faces1, _tags1 = tags1, _faces2 = faces2, _tags2 = tags2;
}

// Offsets are signed distances along the skin's normal and come in either order: side 1 is the image
// at the smaller offset, or at the one that is not 0.
HRESULT QRVSmThickFaces::SetOffsets(double offset1, double offset2) {
  if (_kind != QRVSmThickFacesTwoOffsets || offset1 == offset2) return E_FAIL;
  const bool inOrder = offset1 == 0 || (offset2 != 0 && offset2 > offset1);
  // The numbers swap while the tags stay 1 and 2. For offsets (1, 3) the image numbered 1 is
  // tagged side 1; for (3, 1) the one numbered 2 is.
  _number1 = inOrder ? 1 : 2;
  _number2 = inOrder ? 2 : 1;
  return S_OK;
}

HRESULT QRVSmThickFaces::FindThickFaces(const QRVBody_var& skin, QRVKBWJournalList* journal,
                                        QRVListPtrQRVFace& pairSide1, QRVListPtrQRVFace& pairSide2) {
  // The single faces are sorted as well but dropped here. Transformations are reported and
  // detached from the skin.
  QRVListPtrQRVFace singleSide1, singleSide2;
  return FindThickFaces(skin, journal, pairSide1, pairSide2, singleSide1, singleSide2, 1, 1);
}

HRESULT QRVSmThickFaces::FindThickFaces(const QRVBody_var& skin, QRVKBWJournalList* journal,
                                        QRVListPtrQRVFace& pairSide1, QRVListPtrQRVFace& pairSide2,
                                        QRVListPtrQRVFace& singleSide1, QRVListPtrQRVFace& singleSide2,
                                        unsigned char report, unsigned char detach) {
  if (!skin || !journal) return S_OK;
  // Made anew for each search, before CollectImages, whose reports do nothing without it.
  _maps = QRVCreateMapContainer(skin->GetFactory());

  QRVListPtrQRVFace faces1, faces2, singles;
  QRVRawCollint tags1, tags2, singleTags;
  HRESULT code = S_OK;
  try {
    CollectImages(*skin, *journal, faces1, faces2, singles, report, detach);
    // Each image starts with an unknown side at the same position in its tag list; that shared
    // position is the sole tie between a face and its tag.
    for (int i = 1; i <= faces1.Size(); ++i) tags1.Append(Unknown), tags2.Append(Unknown);
    for (int i = 1; i <= singles.Size(); ++i) singleTags.Append(Unknown);
    Track(&faces1, &tags1, &faces2, &tags2);
    // Pairs and single faces are tagged in two separate scans, since Track holds one set of lists
    // at a time. A failure of the pairs is kept for the end and does not stop the second scan.
    code = FindLinkedFaces(journal);
    Track(&singles, &singleTags, nullptr, nullptr);
    ScanItemsInJournal(journal);
  } catch (const QRVException& caught) {
    // The sides found so far cannot be trusted: nothing is sorted, and the caller learns why.
    Track(nullptr, nullptr, nullptr, nullptr);
    // The output lists are filled further down, so they are still as the caller passed them.
    return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
  Track(nullptr, nullptr, nullptr, nullptr);

  const int pairs = faces1.Size();
  // The scan may have shortened the lists, so the lengths are compared again before they are read
  // side by side.
  if (SUCCEEDED(code) && pairs > 0 && faces2.Size() == pairs && tags1.Size() == pairs &&
      tags2.Size() == pairs)
    for (int i = 1; i <= pairs; ++i) {
      if (tags1[i] == Side1 && tags2[i] == Side2) pairSide1.Append(faces1[i]), pairSide2.Append(faces2[i]);
      // The first list holds whichever image the journal gave first, so a pair tagged (2, 1) is
      // handed out crosswise.
      if (tags1[i] == Side2 && tags2[i] == Side1) pairSide1.Append(faces2[i]), pairSide2.Append(faces1[i]);
    }
  // Runs even when the pairs failed. A face still Unknown goes to neither side.
  for (int i = 1; i <= singles.Size(); ++i) {
    if (singleTags[i] == Side1) singleSide1.Append(singles[i]);
    if (singleTags[i] == Side2) singleSide2.Append(singles[i]);
  }
  return code;
}

// Each skin face with one image is a single face, with two a pair; with none or more it is left out.
void QRVSmThickFaces::CollectImages(QRVBody& skin, QRVKBWJournalList& journal, QRVListPtrQRVFace& faces1,
                                    QRVListPtrQRVFace& faces2, QRVListPtrQRVFace& singles,
                                    unsigned char report, unsigned char detach) {
  for (QRVCell* cell : skin.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(face, lasts, _requestMode);
    QRVListPtrQRVFace images;
    for (QRVGeometry* last : lasts) {
      auto* image = dynamic_cast<QRVFace*>(last);
      // A face that the journal gives back as its own image is no image.
      if (!image || image == face) continue;
      images.Append(image);
      if (!report) continue;
      if (!detach) {
        // Without detaching, the maps go to one side where there are several images: of two images
        // numbered 1 and 2, the second is passed over. Under another request mode the number stays
        // 0 and each image receives them.
        int number = 0;
        GetFaceOffsetInfo(&journal, face, image, number);
        if (number > 1 && lasts.Size() > 1) continue;
        ReportTransformation(face, image, 0);
      } else {
        ReportTransformation(face, image, detach);
      }
    }
    // Counted on the images that passed the test above, not on all that the journal returned.
    if (images.Size() == 1) singles.Append(images[1]);
    if (images.Size() == 2) faces1.Append(images[1]), faces2.Append(images[2]);
  }
}

HRESULT QRVSmThickFaces::FindLinkedFaces(QRVKBWJournalList* journal) {
  auto consistent = [this] {
    const int n = _faces1 ? _faces1->Size() : 0;
    return _faces2 && _tags1 && _tags2 && _faces2->Size() == n && _tags1->Size() == n && _tags2->Size() == n;
  };
  // No pairs is a success, so a skin with single images alone does not fail.
  if (!_faces1 || _faces1->Size() < 1) return S_OK;
  if (!consistent()) return E_FAIL;
  ScanItemsInJournal(journal);
  // Checked again because the scan removes positions when an image was modified later.
  if (!consistent()) return E_FAIL;
  // One pair that cannot be completed fails them all, and FindThickFaces then hands out no pair.
  for (int i = 1; i <= _faces1->Size(); ++i)
    if (!CompletePair((*_tags1)[i], (*_tags2)[i])) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmThickFaces::FindNotLinkedFaces(QRVKBWJournalList* journal) {
  // Tags what the journal tells and leaves the rest Unknown; no pair is completed.
  if (_faces1) ScanItemsInJournal(journal);
  return S_OK;
}

HRESULT QRVSmThickFaces::ScanItemsInJournal(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  // The journal is walked at every depth, because the order that made an image may lie inside
  // another one.
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::Everywhere)) {
    switch (order->GetType()) {
      case QRVKBWJournal::Creation:
      case QRVKBWJournal::Keep:
        ScanOrder(*order);
        break;
      case QRVKBWJournal::Modification:
      case QRVKBWJournal::Subdivision:
      case QRVKBWJournal::Merge:
        DropModified(*order);
        break;
      default:
        break;
    }
  }
  return S_OK;
}

// A created or kept image takes the side of the order's info number.
void QRVSmThickFaces::ScanOrder(const QRVKBWJournalItem& order) {
  QRVGeometry* object =
      order.GetType() == QRVKBWJournal::Creation ? order.GetConstructedObject() : order.GetKeptObject();
  auto* face = dynamic_cast<QRVFace*>(object);
  if (!face) return;
  QRVRawCollint* tags = _tags1;
  // Positions count from 1 and 0 means not found. The first list is searched first, and the tag
  // list follows the one that holds the face.
  int position = _faces1 ? _faces1->Locate(face) : 0;
  if (!position && _faces2) position = _faces2->Locate(face), tags = _tags2;
  const QRVKBWJournalInfo* info = order.GetAssociatedInfo();
  if (!position || !info || !tags) return;
  const int number = info->GetNumber();
  // Compared with the numbers that SetOffsets may have swapped: with _number1 at 2, an image
  // numbered 2 gets tag 1. Any other number gives 0 and leaves the tag alone.
  const int tag = number == _number1 ? _tag1 : number == _number2 ? _tag2 : 0;
  if (tag != 0 && position <= tags->Size()) (*tags)[position] = tag;
}

// An image that a later order changes is no image of the skin any more: it leaves every tracked list.
void QRVSmThickFaces::DropModified(const QRVKBWJournalItem& order) {
  for (QRVGeometry* object : order.GetLastObjs()) {
    auto* face = dynamic_cast<QRVFace*>(object);
    if (!face) continue;
    int position = _faces1 ? _faces1->Locate(face) : 0;
    if (!position && _faces2) position = _faces2->Locate(face);
    if (!position) continue;
    // The position goes from both face lists and both tag lists, so the partner of a modified
    // image leaves with it and the remaining pairs stay aligned. Removing it from one list would
    // match every later face with the wrong partner.
    for (QRVListPtrQRVFace* faces : {_faces1, _faces2})
      if (faces && position <= faces->Size()) faces->RemovePosition(position);
    for (QRVRawCollint* tags : {_tags1, _tags2})
      if (tags && position <= tags->Size()) tags->RemovePosition(position);
    return;
  }
}

HRESULT QRVSmThickFaces::GetFaceOffsetInfo(QRVKBWJournalList* journal, QRVCell* initial, QRVCell* image,
                                           int& number) const {
  number = 0;
  if (!journal) return E_FAIL;
  // A success with number 0: the other request modes do not ask for offsets.
  if (_requestMode != OffsetInfoRequest) return S_OK;
  QRVListPtrQRVCell predecessors;
  for (QRVKBWJournalItem* order : OrdersAbout(*journal, image)) {
    // The first order about the image that carries info decides. If none does, the search goes
    // back through the faces the image came from, until one of them has a number.
    if (const QRVKBWJournalInfo* info = order->GetAssociatedInfo()) {
      number = info->GetNumber();
      return S_OK;
    }
    for (QRVGeometry* first : order->GetFirstObjs())
      if (QRVCell* cell = AsCell(first)) predecessors.Append(cell);
  }
  predecessors.RemoveDuplicates();
  // Without these two removals the search could come back to the image itself or run on past the
  // skin face it started from.
  predecessors.RemoveValue(initial);
  predecessors.RemoveValue(image);
  for (QRVCell* predecessor : predecessors)
    if (predecessor->GetDimension() == 2 &&
        SUCCEEDED(GetFaceOffsetInfo(journal, initial, predecessor, number)))
      return S_OK;
  return E_FAIL;
}

void QRVSmThickFaces::ReportTransformation(QRVFace* initial, QRVFace* image, unsigned char detach) {
  // Does nothing unless reporting was asked for at construction and a container exists.
  if (!_reportOption || !_maps) return;
  QRVListPtrQRVIMapTransformation maps;
  _maps->GetMapObjects(initial, maps);
  // Attached before it is detached: a map may live on its cells alone.
  for (int i = maps.Size(); i >= 1; --i) {
    DropMapError(maps[i]->Attach(image));
    if (detach) DropMapError(maps[i]->Detach(initial));
  }
}
