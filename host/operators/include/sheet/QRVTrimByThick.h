// The trim by thickness: cuts a sheet solid along the edges of a shape laid on one of its skins, discards
// one side of each cut, thickens the shape's shells and sews everything into the result.
//
// The three bodies go by position: the shape (wires, shells or both, laid on the skin), the solid (one or
// more lumps, which may overlap) and the skin (faces of the solid, all bottom or all top: the near side).
// Offsets are signed distances along the oriented normal N of the skin, which points into the material:
// (0, t) from a bottom skin and (t, 0) from a top skin, so that info 1 is always the bottom face.
//
// Side 1 of an edge is its left, N x T, with T its own direction and N that of the sheet face under it;
// the side named is the one kept. Two coincident wire edges on one lump that keep opposite sides cancel,
// so that contours laid side by side open into one; on two lumps they are sewn to each other. Untouched cells
// and lumps are shared with the result; every other face is new and bare, and reported in the journal: 21 for
// thickened and new faces, 23 for each kept piece of a face that was cut or whose edges were split, 26 for a
// face wholly discarded.
//
// A failure throws a QRVTopOpInError and leaves the solid untouched:
//   TopOpInShellInconsistentLyingOnSides_ERR_6577 (code 1) when a region is both kept and discarded, as
//   when an open wire stops inside a face; TopOpInShellCurrentRestriction_ERR_6560 (code 0) otherwise.
#pragma once

#include <memory>

#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopOperator.h"

class QRVEdge;
class QRVShell;
class QRVSurface;
struct QRVTrimSettings;

class QRV_EXPORT QRVTrimByThick : public QRVTopOperator {
 public:
  QRVTrimByThick(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shape, QRVBody* solid,
                 QRVBody* skin, double offset1, double offset2);
  ~QRVTrimByThick() override;

  // Cut along this edge of the shape and keep that side. The shell only breaks a tie between carriers
  // and may be null or wrong; the sharp value is ignored.
  void SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, short side, short sharp = 0);
  // The shell of the shape is thickened along r times its own oriented normal.
  void SetCoefOriForShellToThick(QRVShell* shell, short r);
  // Always 1; N is read from the solid.
  void SetCoefOriForShellSupport(QRVShell* shell, short coefficient);
  // Names the face opposite a near face: one of the two is the face itself, the other may be null on a
  // bend of radius 0.
  void SetOffsetFaces(QRVFace* face, QRVFace* bottom, QRVFace* top);
  // Splits both skins and the side faces along this edge and removes nothing. Each piece is reported
  // with the order type and info of its side (left is side 1); the infos are copied.
  void SetDisconnectingEdge(QRVEdge* edge, QRVShell* shell, QRVKBWJournal::Type leftType,
                            const QRVKBWJournalInfo* leftInfo, QRVKBWJournal::Type rightType,
                            const QRVKBWJournalInfo* rightInfo, short deleteInfos = 0);
  // 0 merges nothing; 1 merges near faces on one surface object across a splitting edge, and their far
  // faces; 2 and 3 also merge the side faces at the ends of a removed edge and drop the vertices left
  // inside one line or arc.
  void SetSimplifyAroundBorderLyingOn(short mode);
  // Accepted and ignored.
  void SetSideFaceFromEdge(QRVEdge*, QRVFace*) {}
  void SetSpecSideSurface(QRVSurface*) {}
  void SetSpecSideSurface(QRVEdge*, QRVSurface*) {}
  void SetG1HealingMode(int) {}
  void SetG1HealingTolerance(double) {}

  // After the run, for a face declared by SetOffsetFaces: its bottom pieces and its top pieces, in
  // matching order. An unsplit face gives its one pair.
  void GetOffsetMappings(QRVFace* face, QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops) const;
  // After a failed run: the shape's faulty cells, with a code each (1 inconsistent sides, 0 otherwise).
  void GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;
  void GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;

 protected:
  int RunOperator() override;

 private:
  std::unique_ptr<QRVTrimSettings> _settings;
};

// Null when a body is missing.
QRV_EXPORT QRVTrimByThick* QRVCreateTrimByThick(const QRVTopData* topData, QRVBody* shape, QRVBody* solid,
                                                QRVBody* skin, double offset1, double offset2);
