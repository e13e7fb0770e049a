/*
 * Stores the faces with their radius, and rounds the edges that were left sharp. BuildFillet uses
 * the context's journal to get from the held faces to the faces created from them, picks the edges
 * to round, runs the fillet with a journal of its own, and then reads that journal to carry face
 * types, links and maps, or the caller's lists, over to the new faces. The context's journal must
 * therefore already report the operation that made the body.
 */
#include "QRVZLPNullRadiusFacesAttribute.h"

#include <cmath>
#include <memory>

#include "QRVDynFillet.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmTopoTools.h"

static const short registered = QRVZLPNullRadiusFacesAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPNullRadiusFacesAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT faces = QRVSmCellListAttribute::Stream(stream);
  if (FAILED(faces)) return faces;
  stream.WriteDouble(_radius, "");
  stream.WriteBoolean(_fullRadius, "");
  return S_OK;
}

HRESULT QRVZLPNullRadiusFacesAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT faces = QRVSmCellListAttribute::UnStream(stream);
  if (FAILED(faces)) return faces;
  // Read into a local variable, so that a rejected number never reaches _radius. Zero passes the
  // check.
  double radius = 0;
  stream.ReadDouble(radius, "");
  // The faces are filleted with this radius: one that no fillet can have fails the load.
  if (!std::isfinite(radius) || radius < 0) return E_FAIL;
  _radius = radius;
  stream.ReadBoolean(_fullRadius, "");
  return S_OK;
}

namespace {

// The journal of the fillet, until the caller's journal takes it over.
using OwnedJournal = std::unique_ptr<QRVKBWJournalList>;

bool IsSheetSide(QRVSmFaceType type) { return type == QRVSmBottomFace || type == QRVSmTopFace; }

// The type starts as QRVSmNoFaceType, which is what the caller gets if GetFaceType writes nothing.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

}  // namespace

HRESULT QRVZLPNullRadiusFacesAttribute::BuildFillet(const QRVBody_var& body, QRVTopData* context,
                                                    QRVGeoFactory* factory, int side,
                                                    QRVListPtrQRVFace* follow, QRVListPtrQRVFace* created,
                                                    QRVSmSaveNKBW*, int mapOption,
                                                    QRVBody_var& result) const {
  if (!context || !factory || !body) return E_FAIL;
  QRVSoftwareConfiguration* configuration = context->GetSoftwareConfiguration();
  QRVKBWJournalList* callerJournal = context->GetJournal();
  QRVListPtrQRVFace nullRadiusFaces;
  GetNullRadiusFaces(nullRadiusFaces);
  if (!configuration || !callerJournal || nullRadiusFaces.IsEmpty()) return E_FAIL;
  // One list without the other counts as none: the face types and links are then used, and the
  // single list is left alone.
  const bool listMode = follow && created;

  // The faces that the operation created from the held ones on the side.
  QRVListPtrQRVFace sideFaces;
  for (QRVFace* face : nullRadiusFaces) {
    QRVListPtrQRVKBWJournal reports;
    callerJournal->SearchReportsAbout(face, reports);
    for (QRVKBWJournal* report : reports) {
      QRVKBWJournalItem* item = report ? report->CastToReportItem() : nullptr;
      if (!item || item->GetType() != QRVKBWJournal::Creation) continue;
      const QRVKBWJournalInfo* info = item->GetAssociatedInfo();
      if (!info) return E_FAIL;
      auto* made = dynamic_cast<QRVFace*>(item->GetConstructedObject());
      const int number = info->GetNumber();
      // For side -1 a face with info number 1 is taken and one with number 2 is passed over; for
      // side 1 it is the reverse. Any other side collects nothing, and the method then fails for
      // lack of edges.
      if (made && ((side == -1 && number == 1) || (side == 1 && number == 2))) sideFaces.Append(made);
    }
  }

  // The edges between two of the sheet's faces, of which one at least is such a face.
  QRVListPtrQRVCell edges;
  for (QRVFace* face : sideFaces)
    for (QRVCell* edge : face->GetAllCells(1)) {
      QRVListPtrQRVCell around;
      QRVSmTopoTools::GetBoundedFaces(body, QRVCell_var(edge), around, listMode ? 0 : 1);
      // The search was not limited to the sheet's sides in this mode, so the faces that the caller
      // does not follow are removed before the count.
      if (listMode)
        std::erase_if(around.Std(),
                      [&](QRVCell* cell) { return !follow->Contains(static_cast<QRVFace*>(cell)); });
      // An edge is rounded between exactly two faces. One with a single remaining neighbour, or
      // with three, is passed over.
      if (around.Size() != 2) continue;
      const bool bothOnSide = sideFaces.Contains(static_cast<QRVFace*>(around[1])) &&
                              sideFaces.Contains(static_cast<QRVFace*>(around[2]));
      // With the full radius, an edge between a created face and an ordinary top face is left
      // sharp; without it, that edge is taken. An edge shared by two side faces comes up once for
      // each of them, and the second test keeps it from being filleted twice.
      if ((!GetFullRadius() || bothOnSide) && !edges.Contains(edge)) edges.Append(edge);
    }
  if (edges.IsEmpty()) return E_FAIL;

  // The fillet writes to a journal of its own, so that the reports read below are the fillet's
  // alone and a failure leaves the caller's journal as it was.
  OwnedJournal journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData filletData(configuration, journal.get());
  try {
    // The radius and the ribbon are handed on by address, so they have to stay alive until the
    // fillet has run.
    QRVDynFilletRadius radius(GetRadius());
    const QRVListPtrQRVDynFilletRadius radii{&radius};
    QRVDynEdgeFilletRibbon ribbon(edges, radii, 1, {}, 0);
    ribbon.SetReconfigFillFunction(&QRVDynC1SingleFaceFilling, 1);
    const std::unique_ptr<QRVDynFillet> fillet{QRVCreateDynFillet(factory, &filletData, body.Get())};
    // Without the fillet there is nothing to round and no result to give.
    if (!fillet) return E_FAIL;
    fillet->Append(&ribbon);
    fillet->Run();
    result = fillet->GetResult();
  } catch (const QRVException& caught) {
    // The fillet's own diagnosis names the edges; the user is told that the bend could not be rounded.
    if (caught.Error()) caught.Error()->Flush();
    return QRVSmFailure("QRVBendoraInternalError_ERR_0508", QRV_HERE);
  }

  // The new faces take the places of the faces they come from.
  const QRVIMapFactory_var maps = mapOption ? QRVCreateMapContainer(factory, configuration) : nullptr;
  journal->Tass();
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(QRVTypeCode::Face, reports);
  for (QRVKBWJournal* report : reports) {
    QRVKBWJournalItem* item = report ? report->CastToReportItem() : nullptr;
    if (!item) return E_FAIL;
    if (item->GetType() == QRVKBWJournal::Modification) {
      // Only a one-to-one replacement can be followed. A face that was split in two, for example,
      // has two new objects and fails the whole call.
      if (item->GetOldObjects().Size() != 1 || item->GetNewObjects().Size() != 1) return E_FAIL;
      auto* oldFace = dynamic_cast<QRVFace*>(item->GetOldObjects()[1]);
      auto* newFace = dynamic_cast<QRVFace*>(item->GetNewObjects()[1]);
      if (!oldFace || !newFace) return E_FAIL;
      if (listMode) {
        // Positions start at 1, and 0 means that the face is not followed. The new face is put in
        // the old one's position, so the order of the list stays the same.
        if (const int position = follow->Locate(oldFace)) (*follow)[position] = newFace;
        continue;
      }
      // The new face must not have a side yet, since it gets its side from the old face just
      // below.
      if (IsSheetSide(TypeOf(newFace))) return E_FAIL;
      const QRVSmFaceType oldType = TypeOf(oldFace);
      // A face that is neither top nor bottom has no side to pass on, so its type, maps and link
      // are not touched.
      if (!IsSheetSide(oldType)) continue;
      QRVSmExtractTools::SetFaceType(newFace, oldType);
      if (maps) {
        QRVListPtrQRVIMapTransformation held;
        maps->GetMapObjects(oldFace, held);
        for (QRVIMapTransformation* map : held)
          if (map) map->Attach(newFace, 0);
      }
      // The face across the thickness still points to the old face. It is released first and then
      // paired with the new one, so that the link leads to a face of the new body.
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(oldFace, linked);
      if (linked) {
        QRVSmExtractTools::UnLinkedFace(linked);
        QRVSmExtractTools::SetLinkedFaces(linked, newFace);
      }
    } else if (item->GetType() == QRVKBWJournal::Creation) {
      auto* madeFace = dynamic_cast<QRVFace*>(item->GetConstructedObject());
      // The fillet may report created objects that are not faces; these need no type and go in no
      // list.
      if (!madeFace) continue;
      if (listMode)
        created->Append(madeFace);
      else
        QRVSmExtractTools::SetFaceType(madeFace, side == -1 ? QRVSmBottomFace : QRVSmTopFace);
    }
  }
  // Ownership passes to the caller's journal only now, after every report has been accepted. On an
  // earlier return the unique_ptr deletes the fillet's journal.
  callerJournal->InsertJournal(journal.release());
  return S_OK;
}
