// The copies of a sheet laid out in instances: the faces of each instance grouped from the journal of the
// operator that made them, the sheet-metal attributes of each source face carried onto its copies, and
// the copies of one view related to those of the other.
//
// Faces per instance are two lists of owned face lists, in step with the journal infos that name the
// instances: the k-th first list holds the source faces of instance k, the k-th second list their copies
// at the same positions.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"
#include "QRVZLPTransformation.h"

using QRVListPtrListPOfQRVFace = QRVList<QRVListPtrQRVFace*>;
QRV_LIST_PTR(QRVKBWJournalInfo);
QRV_LIST_PTR(QRVMathTransformation);

class QRV_EXPORT QRVSmTransformationBuildTools {
 public:
  QRVSmTransformationBuildTools() = default;
  virtual ~QRVSmTransformationBuildTools() = default;

  // Deletes every inner list, leaving the list empty; nothing for null.
  static void CleanFaceList(QRVListPtrListPOfQRVFace* lists);
  // The faces linked to the face across the thickness, that its copies link to the copies of: its one
  // opposite face, or else every face linked to it.
  static QRVListPtrQRVFace LinkedAcross(QRVFace* face);

  // Carries the face type, the links, and either the unfold data or the map transformation of every face
  // of the body onto its copies; the moved map transformations made are appended to the out list, each
  // with a reference for the caller. Answers the grouping's code.
  HRESULT ReportAttributes(QRVBody* body, QRVKBWJournalList* journal, const QRVIZLPTransformation_var& sheet,
                           unsigned char unfoldData, const QRVListPtrQRVKBWJournalInfo& infos,
                           const QRVListPtrQRVMathTransformation& transformations, QRVGeoFactory* factory,
                           QRVTopData* topData, QRVListPtrListPOfQRVFace* firstLists,
                           QRVListPtrListPOfQRVFace* secondLists, QRVListPtrQRVIMapTransformation& maps);
  // Writes into the journal one modification per copy of the other view to the copy of this view of the
  // face of the same label.
  HRESULT ReportFacesViews(const QRVListPtrQRVKBWJournalInfo& infos, QRVKBWJournalList* otherJournal,
                           QRVKBWJournalList* journal, QRVListPtrListPOfQRVFace* firstLists,
                           QRVListPtrListPOfQRVFace* secondLists, QRVBody* body,
                           const QRVISpecObject_var& fromFeature, const QRVISpecObject_var& toFeature,
                           unsigned char useManager);

 protected:
  // One new face list per info in each list of lists, filled from the creation orders of the journal at
  // any depth.
  HRESULT GroupFacesPerPatternInstance(QRVKBWJournalList* journal, const QRVListPtrQRVKBWJournalInfo& infos,
                                       QRVListPtrListPOfQRVFace* firstLists,
                                       QRVListPtrListPOfQRVFace* secondLists);
  void ScanItemsInJournalForFaces(QRVKBWJournalList* journal, const QRVListPtrQRVKBWJournalInfo& infos,
                                  QRVListPtrListPOfQRVFace* firstLists,
                                  QRVListPtrListPOfQRVFace* secondLists);
  // The position, from 1, of the info named as the order's; 0 for none.
  void LocateJournalInfo(const QRVKBWJournalItem* order, const QRVListPtrQRVKBWJournalInfo& infos,
                         int& position);
};
