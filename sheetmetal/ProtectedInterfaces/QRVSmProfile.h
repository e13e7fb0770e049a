// Relief profile records: what to cut at one corner of a sheet, where two or three bends meet.
//
// A record names the bending faces (and support faces) of the corner, the K-factor of each bend and the
// shape of the relief. Records are plain transient objects; cells and bodies are pointers into the part's
// geometry factory and are never owned. Whoever creates a record deletes it.
//
// Stream form (every value with an empty label): the profile type as a short, written by the root and
// read by the record's holder, which creates the record of that type and lets it read the rest; then the
// fields of each class in declaration order. Cells and bodies are written as persistent tags, 0 for none.
// Reading checks every count against the bytes left and refuses a tag that names an object of the wrong
// kind, so that a corrupt record fails the load instead of being misread.
#pragma once

#include <cstdint>
#include <vector>

#include "QRVCell.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVList.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVSmProfile {
 public:
  enum Type : std::int16_t {
    None = 0,
    Defined = 1,       // a user wire body
    InterCircle = 2,   // a circle centred where the bend axes cross
    CenterCircle = 3,  // a circle with a given centre
    InterSquare = 4,   // a square centred where the bend axes cross
    CenterSquare = 5,  // a square with a given centre
    Bending = 6,       // a bend with its supports, to analyse corners
  };

  virtual ~QRVSmProfile() = default;

  // 1 to 6 give the type of that number, anything else None.
  static Type ConvertProfileType(std::int16_t value);

  // True only for the class's own type, never for the type of a base class.
  virtual bool IsATypeOf(Type type) const = 0;
  // Writes the type; each class adds its fields.
  virtual void Stream(QRVKBWStream& stream) const;
  // Reads the fields after the type. Without factory the fields are still read, so that the stream stays
  // aligned, but no cell or body is found.
  virtual void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory);

  // "---- Dump Profile ---- ", the type, the values, "---- End Dump Profile ---- ".
  void Dump(QRVKBWOutput& output) const;
  std::int16_t GetType() const { return GetProfileType(); }

  // ---- Cell services, on any cells.
  // The first domain of the cell marked outer (location 1); null without cell or such domain.
  static QRVDomain* GetOuterDomain(QRVCell* cell);
  // Emptied first. A face gives the vertices of its outer domain (0; E_FAIL without outer domain); an
  // edge gives its two vertices but answers E_FAIL; no cell E_FAIL.
  static HRESULT GetOuterVertices(QRVCell* cell, QRVListPtrQRVCell& vertices);
  // The mean of the points of the outer vertices; E_FAIL, point untouched, when there is none.
  static HRESULT GetFaceBarycenter(QRVCell* cell, QRVMathPoint& point);
  // The cell taken on the side of that face type (itself or its linked face), null for type 0 or when
  // there is none. The face returned carries one more reference, the caller's to release.
  static QRVCell* GetFaceType(QRVCell* cell, int faceType);
  // The face, or its linked face, that the edge bounds; null when neither; one more reference.
  static QRVCell* GetEdgeFace(QRVCell* face, QRVCell* edge);
  // Emptied first; E_FAIL when either cell is null.
  static HRESULT GetCommonEdges(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& edges);
  // The outer vertices of the first cell that are outer vertices of the second, in the first's order.
  static HRESULT GetInterVertices(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& vertices);
  // The cells of the first list present in the second, in the first's order; E_FAIL when none.
  static HRESULT GetIntersectionList(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                     QRVListPtrQRVCell& common);
  // The two cells taken on the same side of the sheet: 0 with both, E_FAIL with none. Each output
  // carries one more reference, the caller's to release.
  static HRESULT GetSameThickFaces(QRVCell* a, QRVCell* b, QRVCell*& sameA, QRVCell*& sameB);
  // The cells of the first list that have a counterpart in the second (itself, or the face linked to it
  // across the thickness), in the first's order; E_FAIL when none.
  static HRESULT GetIntersectionListThickFaces(const QRVListPtrQRVCell& first,
                                               const QRVListPtrQRVCell& second, QRVListPtrQRVCell& common);
  // The first vertex common to the outer vertices of the same-side faces of a and b.
  static HRESULT GetThickFacesIntersection(QRVCell* a, QRVCell* b, QRVCell*& vertex);
  // The first pair, A then B order, whose same-side faces share an outer vertex (the pair's own cells).
  static HRESULT GetThickFacesIntersection(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                                           QRVCell*& cellA, QRVCell*& cellB);
  static bool IsThickFacesIntersection(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b);
  // The outer vertices of the cells and of the faces linked to them, each once: every vertex that a thick
  // faces intersection of these cells with others can find, so that two lists that share none of them
  // have none.
  static void GetThickFacesVertices(const QRVListPtrQRVCell& cells, std::vector<QRVCell*>& vertices);
  // The pair of smallest squared barycentre distance; ties go to the first pair found.
  static HRESULT GetCloserCells(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b, QRVCell*& cellA,
                                QRVCell*& cellB);
  // The cell of the list closest to the cell, by barycentres; E_FAIL, output null, without barycentre or
  // with an empty list.
  static HRESULT GetCloserCells(QRVCell* cell, const QRVListPtrQRVCell& cells, QRVCell*& closest,
                                double& squareDistance);
  // The edge of the list closest to the cell's barycentre, and its extremity nearer to it (the end
  // unless the start is strictly nearer); E_FAIL without edge.
  static HRESULT GetCloserEdges(QRVCell* cell, const QRVListPtrQRVCell& cells, QRVCell*& edge,
                                QRVCell*& vertex);
  // Each cell taken on the side first; the closest pair of side faces, one more reference each (null
  // when none). Always 0.
  static HRESULT GetCloserFaces(int faceType, const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                                QRVCell*& faceA, QRVCell*& faceB);

 protected:
  QRVSmProfile() = default;
  QRVSmProfile(const QRVSmProfile&) = default;
  QRVSmProfile& operator=(const QRVSmProfile&) = default;

  virtual void DumpType(QRVKBWOutput& output) const = 0;
  virtual void DumpValues(QRVKBWOutput& output) const = 0;
  virtual std::int16_t GetProfileType() const = 0;
};

QRV_LIST_PTR(QRVSmProfile);
