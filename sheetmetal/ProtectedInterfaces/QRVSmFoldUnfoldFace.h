// The records of the faces that a fold or unfold moves between the folded and the flat states.
//
// QRVSmFoldUnfoldObject is the base of every data object of the fold/unfold face model: it holds the
// software configuration that versions the fold/unfold algorithms and gives its subclasses the tracking
// of cells through journals, simple measures and tests, and the writing of cells in replay streams.
//
// QRVSmFoldUnfoldFace is one face that a fold or unfold acts on: the face, the skin the operators work
// on, the mode bits chosen by the features, the values-cells items attached to it and the faces whose
// angles make up its angle. It tells whether the face is to be folded (it is planar) or unfolded, which
// face lies opposite it across the thickness and on which side of its bend it lies.
#pragma once

#include <cstdint>
#include <string>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMathPlane.h"
#include "QRVMathVector.h"
#include "QRVSmBaseClass.h"
#include "QRVSmFaceType.h"
#include "QRVSmValuesCells.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"

// The kind of a resolution: QRVTolerance::Length (0) or QRVTolerance::Angle (1).
using QRVResolutionType = int;

class QRVDomain;
class QRVZLPUnfoldData;

class QRV_EXPORT QRVSmFoldUnfoldObject : public QRVSmBaseClass {
 public:
  QRVSmFoldUnfoldObject() = default;
  QRVSmFoldUnfoldObject(const QRVSmFoldUnfoldObject&) = delete;
  QRVSmFoldUnfoldObject& operator=(const QRVSmFoldUnfoldObject&) = delete;
  ~QRVSmFoldUnfoldObject() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  // The geometry factory of the geometric object the record holds; null when it holds none.
  virtual QRVGeoFactory* GetGeoFactory() const = 0;

  // Holds the configuration with one reference, which may be null.
  void SetConfig(QRVSoftwareConfiguration* configuration) { _configuration = configuration; }
  QRVSoftwareConfiguration* GetConfig() const { return _configuration.Get(); }
  // The configuration at the head of a record's stream; without one, a new default configuration is
  // written in its place. Reading gives a new configuration filled from the stream.
  static void WriteConfig(QRVMathStream& stream, const QRVSoftwareConfiguration* configuration);
  static QRVSoftwareConfiguration_var ReadConfig(QRVMathStream& stream);

  // The cell's first last image of its own cell type through the journal, or the cell. Always S_OK.
  HRESULT GetCurrentCell(QRVCell* cell, QRVKBWJournalList* journal, QRVCell*& current) const;
  // Each cell replaced by its first last image of its type, or kept; null cells skipped; copied without a
  // journal.
  HRESULT GetCurrentCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                          QRVListPtrQRVCell& current) const;
  // Every last image of the cell that has its cell type; E_FAIL without cell or journal.
  HRESULT GetCurrentCells(QRVCell* cell, QRVKBWJournalList* journal, QRVListPtrQRVCell& current) const;
  // The first origin of the cell's type, or the cell; E_FAIL (the cell) without cell or journal.
  HRESULT GetFirstCell(QRVCell* cell, QRVKBWJournalList* journal, QRVCell*& first) const;
  // Each cell replaced by its first origin of its type. Without a journal the first cell is appended as
  // it is and the walk stops with E_FAIL; so does a null cell.
  HRESULT GetFirstCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                        QRVListPtrQRVCell& first) const;
  // Every first origin of the cell that has its cell type; E_FAIL without cell or journal.
  HRESULT GetFirstCells(QRVCell* cell, QRVKBWJournalList* journal, QRVListPtrQRVCell& first) const;

 protected:
  short GetConfigLevel() const;
  short GetConfigLevelFromR20() const;
  // The factory's resolution of that type; 0.0001 without a factory.
  double GetResolution(QRVResolutionType type = QRVTolerance::Length) const;

  // The type code of a face, an edge or a vertex, else that of a generic cell (also for null).
  static unsigned int GetCellType(const QRVCell* cell);
  static HRESULT GetCellType(unsigned int type, const QRVListPtrQRVCell& geometries,
                             QRVListPtrQRVCell& cells);
  static HRESULT GetSameCellType(const QRVCell* cell, const QRVListPtrQRVCell& geometries,
                                 QRVListPtrQRVCell& cells);
  // Appends each added cell not yet in the list with its value; E_FAIL for added lists of unequal length.
  static HRESULT AddList(QRVListPtrQRVCell& cells, QRVList<int>& values, const QRVListPtrQRVCell& addedCells,
                         const QRVList<int>& addedValues);
  // Appends the edges among the item's last objects, without duplicates; E_FAIL for a null item.
  static HRESULT AddLastEdges(const QRVKBWJournalItem* item, QRVListPtrQRVCell& edges);
  // The edges created from cell A but not B (first list) and from B but not A (second list); deletions of
  // faces are deactivated on the way. E_FAIL for a null or empty journal.
  HRESULT GetCreatedEdges(QRVKBWJournal* journal, QRVCell* cellA, QRVCell* cellB, QRVListPtrQRVCell& edgesA,
                          QRVListPtrQRVCell& edgesB) const;
  // The same, keeping the edges of the body when one is given.
  HRESULT GetCreatedEdges(QRVKBWJournal* journal, QRVBody* body, QRVCell* cellA, QRVCell* cellB,
                          QRVListPtrQRVCell& edgesA, QRVListPtrQRVCell& edgesB) const;

  double GetArea(QRVFace* face) const;
  // The mean of the representative points of the cell's edges; E_FAIL and the origin when it has none.
  HRESULT GetFaceBarycenter(QRVCell* cell, QRVMathPoint& point) const;
  // The face of the list whose barycentre is nearest the face's; the first wins a tie.
  QRVCell* GetCloserFace(QRVCell* face, const QRVListPtrQRVCell& faces) const;
  HRESULT GetEdgePoint(QRVEdge* edge, QRVVertex* vertex, QRVMathPoint& point) const;
  // The ends of the edge and its tangents there, read backwards for the orientation -1.
  HRESULT GetEdgeTangentes(QRVEdge* edge, short orientation, QRVMathPoint& p1, QRVMathVector& d1,
                           QRVMathPoint& p2, QRVMathVector& d2) const;
  HRESULT GetEdgeTangentes(QRVEdge* edge, QRVMathPoint& p1, QRVMathVector& d1, QRVMathPoint& p2,
                           QRVMathVector& d2) const;
  HRESULT GetWirePointExtremities(QRVBody* wire, QRVMathPoint& p1, QRVMathPoint& p2) const;
  // Unit vectors parallel in either sense; in the same sense.
  unsigned char IsParallel(const QRVMathVector& u, const QRVMathVector& v) const;
  unsigned char IsDirParallel(const QRVMathVector& u, const QRVMathVector& v) const;
  // The second line lies on the first, ahead of its point.
  unsigned char IsLine(const QRVMathPoint& p1, const QRVMathVector& d1, const QRVMathPoint& p2,
                       const QRVMathVector& d2) const;
  static void ColorCells(const QRVListPtrQRVCell& cells, int r, int g, int b);

  // Cell lists and single objects in a replay stream by persistent tag. Reading finds each tag in the
  // factory (null entries without one); a count the stream cannot hold, or an object that is not a
  // cell, fails the load.
  static void StreamCells(QRVKBWStream& stream, const QRVListPtrQRVCell& cells);
  static void UnStreamCells(QRVKBWStream& stream, QRVGeoFactory* factory, QRVListPtrQRVCell& cells);
  static void StreamGeometry(QRVKBWStream& stream, const QRVGeometry* object);
  static QRVGeometry* UnStreamGeometry(QRVKBWStream& stream, QRVGeoFactory* factory);
  static unsigned int GetGeometryTag(const QRVGeometry* object);

 private:
  QRVSoftwareConfiguration_var _configuration;
};

class QRV_EXPORT QRVSmFoldUnfoldFace : public QRVSmFoldUnfoldObject {
 public:
  // The side of the face in its bend: nearer its axis than the face opposite it, or farther.
  enum FaceSide { NoSide = 0, InternalSide = -1, ExternalSide = 1 };
  enum FaceFoldMode { NormalMode = 0, FixRadiusMode = 1, MoveRadiusMode = 2 };
  enum FaceGeometryType {
    NotSetGeometry = 0,
    CylindricalGeometry = 1,
    ConicalGeometry = 2,
    GeometricalGeometry = 3,
    RuledSurfaceGeometry = 4
  };
  // The mode bits; a test of several bits holds when any of them is set.
  enum FoldUnfoldModeBits : std::uint16_t {
    RuledSurfaceBit = 1,
    RemoveFaceBit = 2,
    BothDirectionBit = 4,
    ComputedAngleBit = 8,
    FoldKFactorBit = 16,
    RemoveFaceNoPropagationBit = 32
  };

  explicit QRVSmFoldUnfoldFace(QRVFace* face);
  QRVSmFoldUnfoldFace();
  // Shares the configuration and duplicates the values-cells items.
  QRVSmFoldUnfoldFace(const QRVSmFoldUnfoldFace& other);
  ~QRVSmFoldUnfoldFace() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  QRVGeoFactory* GetGeoFactory() const override;

  QRVFace* GetFace() const { return _face; }
  void SetFace(QRVFace* face) { _face = face; }

  virtual unsigned char IsFaceToFold() const;
  virtual unsigned char IsFaceToUnfold() const;
  virtual unsigned char IsCylindrical() const;
  virtual unsigned char IsConical() const;
  virtual unsigned char IsRuled() const;
  virtual unsigned char IsPlanar() const;
  unsigned char IsRevolFace() const;

  QRVSmFaceType GetSkinSide() const { return _skinSide; }
  void SetSkinSide(QRVSmFaceType side) { _skinSide = side; }
  unsigned char IsSkinOnBottom() const { return _skinSide == QRVSmBottomFace; }

  std::uint16_t GetFoldUnfoldMode() const { return _mode; }
  void SetFoldUnfoldMode(std::uint16_t mode) { _mode = mode; }
  unsigned char IsFoldUnfoldMode(std::uint16_t bits) const { return (_mode & bits) != 0; }

  // Duplicates, which the caller owns.
  HRESULT GetValuesCellsList(QRVListPtrQRVSmValuesCells& items) const;
  // Deletes the face's items and keeps duplicates of the given ones.
  HRESULT SetValuesCellsList(const QRVListPtrQRVSmValuesCells& items);
  static void RemoveValuesCellsList(QRVListPtrQRVSmValuesCells& items);
  HRESULT UpdateValuesCells(QRVKBWJournalList* journal);

  void GetAnglesFaces(QRVListPtrQRVFace& faces) const { faces = _angleFaces; }
  // The angle of the face: the sum of the revolution angles of its angle faces, or its own revolution
  // angle without angle faces; 0 for a face that is not of revolution. Whatever the angle held before is
  // replaced. Always true.
  unsigned char GetAngleOnFace(double& angle) const;

  // The face opposite the face across the thickness: its one linked face, or among several the one
  // whose normal line through one of its own vertices meets a vertex of the face.
  QRVFace* GiveFavoriteLinkedFace() const { return GetFavoriteLinkedFace(_face); }
  QRVFace* GetFoldUnfoldFaceOnSkin() const { return GetFaceOnSkin(_face); }
  FaceSide GetSide() const { return GetSide(_face); }
  unsigned char IsSingleThickFace() const { return _face && !GiveFavoriteLinkedFace(); }
  double GetFaceArea() const { return GetArea(_face); }

  // The faces around the face of the same ruling; E_FAIL when the face is not ruled.
  HRESULT GetSameRuledDirectionFaces(QRVBody* body, const QRVListPtrQRVCell& cells,
                                     QRVListPtrQRVCell& faces) const;
  HRESULT GetNeighborFaces(QRVFace* face, const QRVListPtrQRVCell& excluded, QRVBody* body,
                           QRVListPtrQRVCell& outer, QRVListPtrQRVCell& inner) const;
  // The caller deletes what it gets.
  static QRVZLPUnfoldData* GetCellUnfoldData(QRVCell* cell);
  static unsigned char IsImpactedFacesCanBeUnfold(const QRVListPtrQRVCell& cells);

  static unsigned char IsFullUnfold();
  static unsigned char IsRemoveFaceMode();
  static unsigned char IsRuledModeAllowed();
  unsigned char IsNeedDoubleShapeStoreConfig() const;

  void KBWDump(QRVKBWOutput& output) const;
  virtual void Dump(QRVKBWOutput& output) const;
  virtual void DumpValues(QRVKBWOutput& output) const;
  static std::string GetFoldModeMessage(int foldMode);
  static std::string GetFoldModeTypeMessage(std::uint16_t bits);

  // A fold mode as a short: 1 and 2 as they are, any other value as 0.
  static void StreamFoldMode(QRVKBWStream& stream, int foldMode);
  static int UnStreamFoldMode(QRVKBWStream& stream);
  static void StreamFoldModeType(QRVKBWStream& stream, std::uint16_t bits);
  static std::uint16_t UnStreamFoldModeType(QRVKBWStream& stream);

  virtual void Stream(QRVKBWStream& stream) const;
  // Reads nothing without a factory; ends by taking the configuration.
  virtual void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                        short version);

 protected:
  void SetAngleFaces(const QRVListPtrQRVFace& faces) { _angleFaces = faces; }

  QRVFace* GetFavoriteLinkedFace(QRVFace* face) const;
  // The face when its face type is the skin side, else its favourite linked face.
  QRVFace* GetFaceOnSkin(QRVFace* face) const;
  FaceSide GetSide(QRVFace* face) const;
  static QRVPlane* GetFacePlane(QRVFace* face);
  static QRVPlane* GetCellPlane(QRVCell* cell);
  static unsigned char IsPlanarCell(QRVCell* cell) { return GetCellPlane(cell) != nullptr; }
  static unsigned char IsPlanarFace(QRVFace* face) { return GetFacePlane(face) != nullptr; }
  unsigned char IsFaceSamePlane(QRVCell* cell, const QRVMathPlane& plane) const;
  // The ruling direction, and the profile with its limits or the revolution surface, of a ruled face.
  unsigned char IsRuledFace(QRVFace* face, QRVMathVector& direction, QRVCurve** curve = nullptr,
                            QRVCrvLimits* limits = nullptr, QRVSurface** revolution = nullptr) const;
  unsigned char IsSameRuledDirectionFace(const QRVMathVector& direction, QRVSurface* revolution,
                                         QRVCell* cell) const;
  unsigned char IsSameLine(const QRVMathPoint& p1, const QRVMathVector& d1, const QRVMathPoint& p2,
                           const QRVMathVector& d2) const;
  HRESULT GetSameSideNeighborFaces(QRVFace* face, const QRVListPtrQRVCell& excluded, QRVBody* body,
                                   QRVListPtrQRVCell& outer, QRVListPtrQRVCell& inner) const;
  static void GetListsCommonCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                  QRVListPtrQRVCell& common);
  static void AddCellsListInEdgesList(const QRVListPtrQRVCell& cells, QRVListPtrQRVEdge& edges);
  static void AddEdgesListInCellsList(const QRVListPtrQRVEdge& edges, QRVListPtrQRVCell& cells);

  unsigned char IsDoubleShapeActivated() const;
  unsigned char IsImprovementModificationLevel() const;
  static unsigned char IsConicalModeAllowed();

  // Intermediate bodies made by the host's operators; a caught error becomes the code, and the result is
  // null on failure.
  HRESULT AssembleBodies(const QRVListPtrQRVBody& bodies, const QRVListPtrQRVCell& cellsToMerge,
                         const QRVTopData& topData, QRVBody*& result) const;
  HRESULT CreateBodySurf(QRVGeoFactory* factory, const QRVTopData& topData, QRVSurface* surface,
                         QRVBody*& result) const;
  HRESULT CreateLayDownBody(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                            QRVBody* support, QRVBody*& result, unsigned char& laidDownOutside) const;
  HRESULT CreateThickBody(QRVGeoFactory* factory, const QRVTopData& topData, double offset, QRVBody* body,
                          QRVBody*& result) const;
  HRESULT IntersectSurf(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* first, QRVBody* second,
                        QRVBody*& result) const;
  static HRESULT InvertBody(QRVGeometry* body);
  HRESULT LyingShapesEdges(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body, QRVBody* shapes,
                           const QRVListPtrQRVCell& cells, QRVBody*& result) const;
  unsigned char IsIntersecting(QRVBody* first, QRVBody* second, QRVBody** result = nullptr) const;

 private:
  QRVFace* _face = nullptr;  // not owned
  QRVSmFaceType _skinSide = QRVSmBottomFace;
  std::uint16_t _mode = 0;
  QRVListPtrQRVSmValuesCells _valuesCells;  // owned
  QRVListPtrQRVFace _angleFaces;
};
