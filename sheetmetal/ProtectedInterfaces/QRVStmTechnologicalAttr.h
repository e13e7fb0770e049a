// Technological processes written with the geometry: the cells of each view that carry a process, and
// whether the process exists in that view. Every kind of process has an attribute derived from this one.
//
// Views are selected by substring: a name that contains "Unfolded" is the flat view, otherwise one that
// contains "3D" the folded view.
//
// A cell list is written as a 16-bit count and one 32-bit persistent tag per cell (0 for a cell without
// one). A list longer than a 16-bit count can say is refused: the stream fails rather than write a count
// that the tags after it do not match. On reading, a negative count or one that the bytes left cannot
// hold fails the load.
#pragma once

#include <string>
#include <vector>

#include "QRVCell.h"
#include "QRVNaming.h"
#include "QRVSmAttributeClass.h"
#include "QRVString.h"

class QRVKBWOutput;

class QRV_EXPORT QRVStmTechnologicalAttr
    : public QRVZLPAttributeClass<QRVStmTechnologicalAttr, QRVZLPAttribute> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalAttr";

  // Version 4, or 5 while free-form technological extraction is active.
  QRVStmTechnologicalAttr();
  QRVStmTechnologicalAttr(const QRVStmTechnologicalAttr& other) = default;
  QRVStmTechnologicalAttr& operator=(const QRVStmTechnologicalAttr& other) = default;
  ~QRVStmTechnologicalAttr() override;

  // Empties the list, then copies the view's cells into it. Answers 0.
  HRESULT GetCell(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  // Appends the cells the view does not hold yet, in order. E_FAIL, nothing added, for a view name that
  // selects no view or an inactive flat view.
  HRESULT SetCell(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  // A view name that selects no view answers false and changes nothing.
  bool GetViewActivity(const QRVUnicodeString& viewName) const;
  void SetViewActivity(const QRVUnicodeString& viewName, bool active);

  short GetAttrVersion() const { return GetVersion(); }

  void Dump(QRVKBWOutput& output) const override;
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;
  // Appends descriptive lines; the base appends nothing. Answers 0.
  virtual HRESULT DumpTechnologicalAttr(std::vector<std::string>& lines) const;

  // The writing and reading of one cell list, shared by the kinds' attributes.
  static HRESULT WriteCells(QRVKBWStream& stream, const QRVListPtrQRVCell& cells);
  static void ReadCells(QRVKBWStream& stream, QRVListPtrQRVCell& cells);

 protected:
  // 1 flat, 2 folded, 0 none.
  static int SelectView(const QRVUnicodeString& viewName);

 private:
  bool _foldedActive = true;
  bool _flatActive = true;
  QRVListPtrQRVCell _folded;
  QRVListPtrQRVCell _flat;
};

// The part's thickness and the number of processes of each kind.
class QRV_EXPORT QRVStmTechnologicalGeneralAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalGeneralAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalGeneralAttr";

  QRVStmTechnologicalGeneralAttr() = default;
  QRVStmTechnologicalGeneralAttr(const QRVStmTechnologicalGeneralAttr& other) = default;
  QRVStmTechnologicalGeneralAttr& operator=(const QRVStmTechnologicalGeneralAttr& other) = default;
  ~QRVStmTechnologicalGeneralAttr() override;

  void SetThickness(double thickness) { _thickness = thickness; }
  void SetNbCuttingTechProcess(int count) { _cutting = count; }
  void SetNbThreadingTechProcess(int count) { _threading = count; }
  void SetNbBendingTechProcess(int count) { _bending = count; }
  void SetNbStampingTechProcess(int count) { _stamping = count; }
  void SetNbCurvedFlangeTechProcess(int count) { _curvedFlange = count; }
  void SetNbCutOutTechProcess(int count) { _cutOut = count; }
  void SetNbChamferTechProcess(int count) { _chamfer = count; }
  void SetNbHydroFormingTechProcess(int count) { _hydroForming = count; }
  void SetNbFreeFormTechProcess(int count) { _freeForm = count; }

  void Dump(QRVKBWOutput& output) const override;
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  HRESULT DumpTechnologicalAttr(std::vector<std::string>& lines) const override;

 private:
  double _thickness = 0;
  int _cutting = 0, _threading = 0, _bending = 0, _stamping = 0, _curvedFlange = 0, _cutOut = 0, _chamfer = 0,
      _hydroForming = 0, _freeForm = 0;
};
