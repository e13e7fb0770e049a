// The copies of an item that carries its own maps, such as a flange. Each copy's maps are clones of the
// item's, composed with the instance's motion in each view: the folded and the flat motions of an instance
// differ on a bent part, so a map m of the item becomes G m F^-1 for a copy placed by F in the folded view
// and by G in the flat view (X m X^-1 when both views move by the same X). A copy placed by a reflection
// keeps the material inside: its faces keep their types (a bottom face stays a bottom face) and its bends
// turn towards the same side of the sheet as the item's, with frames that are right-handed again.
//
// The copies are made by the pattern operator of each view, which names every created cell with the info of
// its instance; the functions below read the item's faces and their copies from that journal, position by
// position, and carry onto the copies the face types, the links across the thickness and the maps.
//
// A flange's shape is a bare skin (the outer skin of its bends and legs), which lies on faces of the
// flange's result. Its copies take the maps of those faces: ReportCopy on the copied skin attaches each
// clone to the copied skin face too. The thick faces that a trim by thickness then makes of a copy are new
// and bare; PairByMotion pairs them with the item's result faces the motion puts there, and ReportCopy on
// those pairs gives them their types, links and maps.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"
#include "QRVZLPTransformation.h"

class QRVGeoFactory;
class QRVIMapFactory;
struct QRVTopData;

QRV_LIST_PTR(QRVKBWJournalInfo);

// The faces of one copy in one view: the item's faces and, at the same positions, their copies.
struct QRV_EXPORT QRVVrnPatternCopyFaces {
  QRVListPtrQRVFace sources;
  QRVListPtrQRVFace copies;

  // The copy of the item's face, null when the face was not copied; the first piece of a face copied in
  // pieces.
  QRVFace* CopyOf(const QRVFace* source) const;
  // Every copy of the item's face, in order.
  QRVListPtrQRVFace CopiesOf(const QRVFace* source) const;
};

// One copy of the item in both views.
struct QRV_EXPORT QRVVrnPatternCopy {
  QRVVrnPatternCopyFaces folded;
  QRVVrnPatternCopyFaces flat;
  // The instance's motion in each view.
  QRVMathTransformation foldedMotion;
  QRVMathTransformation flatMotion;
};

// What a copy was given: its maps, each with a reference held by the list, in the order made, and the
// counts of the faces typed and linked in both views.
struct QRV_EXPORT QRVVrnPatternCopyMaps {
  QRVListPtrQRVIMapTransformation maps;
  int typedFaces = 0;
  int linkedFaces = 0;

  QRVVrnPatternCopyMaps() = default;
  QRVVrnPatternCopyMaps(const QRVVrnPatternCopyMaps&) = delete;
  QRVVrnPatternCopyMaps& operator=(const QRVVrnPatternCopyMaps&) = delete;
  ~QRVVrnPatternCopyMaps();
  // Hands the maps over to the caller, who then holds their references.
  QRVListPtrQRVIMapTransformation Release();
};

class QRV_EXPORT QRVVrnPatternMaps {
 public:
  // Whether the motion turns space inside out: a reflection, alone or composed with a rigid motion.
  static bool IsReflection(const QRVMathTransformation& motion);

  // The clone of a map for a copy placed by `folded` in the folded view and by `flat` in the flat view:
  // flat . map . folded^-1. A bend whose folded side is reflected gets a right-handed frame again, with
  // the same images. The clone is attached to no cell and keeps the map's graph; null when a motion cannot
  // be inverted or the map is not one the map manager clones.
  static QRVIMapTransformation_var CloneMap(QRVGeoFactory* factory, QRVTopData* topData,
                                            const QRVIMapTransformation* map,
                                            const QRVMathTransformation& folded,
                                            const QRVMathTransformation& flat);

  // The faces of each instance as the pattern operator's journal of one view gives them: the k-th entry
  // of `copies` holds the item's faces and their copies of the instance named by the k-th info (matched
  // by name). Nested journals are read at any depth. E_INVALIDARG without a journal.
  static HRESULT GroupCopies(QRVKBWJournalList* journal, const QRVListPtrQRVKBWJournalInfo& infos,
                             std::vector<QRVVrnPatternCopyFaces>& copies);

  // Pairs the item's faces with the faces of a result that lie where the motion puts them, for copies that
  // an operator made afresh (a trim by thickness gives new, bare faces): a candidate is the copy of the
  // item's face whose surface holds, within the tolerance and inside its box, the candidate's own point
  // taken back by the motion, while the candidate's surface holds the item face's own point moved. A
  // candidate pairs with the nearest such face, and a face split into pieces pairs with each piece;
  // candidates that pair with none are left out.
  static QRVVrnPatternCopyFaces PairByMotion(const QRVListPtrQRVFace& itemFaces,
                                             const QRVListPtrQRVFace& candidates,
                                             const QRVMathTransformation& motion, double tolerance = 1e-4);

  // Gives one copy what the item's faces have, in both views: each face's type and its links across the
  // thickness (to the copies of the faces it is linked to), and, for each map of the item, its clone for
  // the copy, attached to the copies of the faces that the map is attached to and added to `graph` when
  // one is given. A face's map is the one `item` finds on it, else the item's own map on a face of the
  // same view that the face lies on (a face of the item's shape lies on a face of its result). Only the
  // item's own maps are cloned, when it lists them: a face it shares with an earlier feature keeps that
  // feature's map. The maps made
  // are in `result`; storing them in a feature is the caller's. E_INVALIDARG without the item's maps or a
  // factory; E_FAIL when a map of the item cannot be cloned (the maps already made are in `result`).
  static HRESULT ReportCopy(const QRVIZLPTransformation_var& item, const QRVVrnPatternCopy& copy,
                            QRVGeoFactory* factory, QRVTopData* topData, QRVIMapGraph* graph,
                            QRVVrnPatternCopyMaps& result);

  // Gives one copy of a whole body what the faces it copies have, in both views: their types, their links
  // across the thickness and, for each map found on them through `container` (whichever feature made it),
  // its clone for the copy, attached to the copies of the cells the map is attached to. E_INVALIDARG
  // without a container or a factory; E_FAIL when a map cannot be cloned (the maps made are in `result`).
  static HRESULT ReportWholeCopy(QRVIMapFactory* container, const QRVVrnPatternCopy& copy,
                                 QRVGeoFactory* factory, QRVTopData* topData, QRVIMapGraph* graph,
                                 QRVVrnPatternCopyMaps& result);

  // The same for every instance of a pattern at once: the journals are those of the pattern operator of
  // each view, the infos name the instances, and the k-th motions of each view place the k-th instance.
  // The maps of all copies are appended to `maps`, each with a reference for the caller.
  static HRESULT ReportCopies(const QRVIZLPTransformation_var& item, QRVKBWJournalList* foldedJournal,
                              QRVKBWJournalList* flatJournal, const QRVListPtrQRVKBWJournalInfo& infos,
                              const std::vector<QRVMathTransformation>& foldedMotions,
                              const std::vector<QRVMathTransformation>& flatMotions, QRVGeoFactory* factory,
                              QRVTopData* topData, QRVIMapGraph* graph,
                              QRVListPtrQRVIMapTransformation& maps);
};
