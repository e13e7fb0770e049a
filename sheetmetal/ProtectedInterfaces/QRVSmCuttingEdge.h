// A cutting edge: one edge of a cut sheet body, the side of that edge on which the sheet's material stays,
// and the shell that the edge bounds. Cutting-wire, cut-face, fold/unfold and lying-on operators hand
// lists of them to one another and record them in their replay streams.
//
// A cutting edge owns nothing: the edge and the shell belong to the geometry factory of their body.
// Whoever receives a list of cutting edges from an operator deletes its items.
#pragma once

#include <string>

#include "QRVBaseUnknown.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMathVector.h"
#include "QRVSmBaseClass.h"
#include "QRVSoftwareConfiguration.h"

// Sides relative to the direction of the edge.
enum QRVSmCuttingSide { QRVSideRight = -1, QRVSideFull = 0, QRVSideLeft = 1, QRVSideUnknown = 2 };

class QRV_EXPORT QRVSmCuttingEdge : public QRVSmBaseClass {
 public:
  QRVSmCuttingEdge(QRVEdge* edge, const int& side, QRVShell* shell);
  QRVSmCuttingEdge();

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmCuttingEdge() override;
  // The edge's tag, the side as a short and the shell's tag, 0 for a missing cell.
  virtual HRESULT Stream(QRVKBWStream& stream) const;
  // Reads nothing without a factory; otherwise finds the cells back by their tags. The configuration is
  // not used.
  virtual HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                           QRVSoftwareConfiguration* configuration);
  // Same values; the caller owns the copy.
  virtual QRVSmCuttingEdge* Duplicate() const;
  // One line: "Edge_" and its tag, the side's label and "Shell_" and its tag.
  virtual void Dump(QRVKBWOutput& output) const;
  virtual void Dump() const {}

  QRVEdge* GetEdge() const { return _edge; }
  void SetEdge(QRVEdge* edge) { _edge = edge; }
  int GetSide() const { return _side; }
  void SetSide(const int& side) { _side = side; }
  QRVShell* GetShell() const { return _shell; }
  void SetShell(QRVShell* shell) { _shell = shell; }
  unsigned int GetPersistentTag() const;

  // From the start vertex to the end vertex; (1, 0, 0) for an edge of length 0. E_FAIL, the output
  // untouched, without the edge, its vertices or their points.
  HRESULT GetEdgeDirection(QRVMathDirection& direction) const;
  HRESULT GetEdgeExtremities(QRVMathPoint& start, QRVMathPoint& end) const;

  // Whether the other edge keeps the material on a side consistent with this one: chained edges that
  // run the same way keep the same side, edges that run against each other opposite sides. Edges
  // without a common extremity always agree; a missing edge never does.
  unsigned char IsGoodSide(const QRVSmCuttingEdge* other) const;

  // The label of a side, nothing for a value that names none.
  static const char* GetSideText(int side);

 protected:
  QRVGeoFactory* GetGeoFactory() const;
  void DumpEdge(QRVKBWOutput& output) const;
  void DumpShell(QRVKBWOutput& output) const;
  void DumpSide(QRVKBWOutput& output) const;

  // A cell of the factory by its persistent tag, null for 0 or a tag that names no such cell.
  template <class Cell>
  static Cell* FindByTag(QRVGeoFactory* factory, unsigned int tag) {
    return tag && factory ? dynamic_cast<Cell*>(factory->FindObjectFromTag(tag)) : nullptr;
  }
  // The same, read from a record: a tag that names an object of another kind is data the record cannot
  // bear, and fails the read.
  template <class Cell>
  static Cell* FindByTag(const QRVKBWStream& stream, QRVGeoFactory* factory, unsigned int tag,
                         const char* what) {
    QRVGeometry* object = tag && factory ? factory->FindObjectFromTag(tag) : nullptr;
    auto* cell = dynamic_cast<Cell*>(object);
    if (object && !cell) stream.Refuse(std::string(what) + " of tag " + std::to_string(tag));
    return cell;
  }
  static unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

 private:
  QRVEdge* _edge = nullptr;
  int _side = QRVSideFull;
  QRVShell* _shell = nullptr;
};

QRV_LIST_PTR(QRVSmCuttingEdge);
