// Which map transformation moves which cells of a mapping: one record per distinct transformation, by
// the transformation's integer key, with the cells it moves, their orientations in their domains and,
// for the transformations that need one, the body of the destination view on which the cells must land.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "QRVBody.h"
#include "QRVHashTable.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"

class QRVGeoFactory;
class QRVKBWOutput;
class QRVKBWStream;
class QRVTopOperator;

class QRV_EXPORT QRVCXZLPCellsTransformation {
 public:
  explicit QRVCXZLPCellsTransformation(QRVIMapTransformation* transformation);
  virtual ~QRVCXZLPCellsTransformation();
  QRVCXZLPCellsTransformation(const QRVCXZLPCellsTransformation&) = delete;
  QRVCXZLPCellsTransformation& operator=(const QRVCXZLPCellsTransformation&) = delete;

  // 0 without transformation.
  int GetKey() const;
  QRVIMapTransformation* GetTransformation() const { return _transformation.Get(); }
  // A cell already held keeps its first orientation.
  void Insert(QRVCell* cell, short orientation);
  void Next(QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const;
  QRVBody* GetTargetSupport() const { return _targetSupport; }
  void SetTargetSupport(QRVBody* body) { _targetSupport = body; }
  void AddInputObject(QRVTopOperator& op) const;
  // The number of problems found.
  int Dump(QRVKBWOutput& output) const;
  void Stream(QRVKBWStream& stream) const;
  void Unstream(QRVKBWStream& stream, QRVGeoFactory* factory);

 private:
  QRVIMapTransformation_var _transformation;
  QRVListPtrQRVCell _cells;
  std::unordered_set<const QRVCell*> _held;  // the same cells, to find a repeat at once
  QRVRawCollint _orientations;
  QRVBody* _targetSupport = nullptr;
};

// The hash key of a record, that of its transformation; and the comparison of two records: 0 when their
// transformations have the same key, 1 otherwise. A null record, or a record without transformation
// being compared, fails as damaged data.
QRV_EXPORT unsigned int QRVZLPMappingHash(void* record);
QRV_EXPORT int QRVZLPMappingCompare(void* stored, void* probe);

class QRV_EXPORT QRVZLPMappingHashTable {
 public:
  explicit QRVZLPMappingHashTable(int size = 10);
  virtual ~QRVZLPMappingHashTable();
  QRVZLPMappingHashTable(const QRVZLPMappingHashTable&) = delete;
  QRVZLPMappingHashTable& operator=(const QRVZLPMappingHashTable&) = delete;

  // 0 for a null transformation or one whose record exists; otherwise the number of records.
  int Insert(QRVIMapTransformation* transformation, QRVCell* cell, short orientation);
  // The record after that of the transformation (the first with null, or with a key not in the table):
  // its cells and orientations are appended and its transformation returned; null after the last.
  QRVIMapTransformation* Next(QRVIMapTransformation* transformation, QRVListPtrQRVCell& cells,
                              QRVRawCollint& orientations) const;
  QRVBody* GetTargetSupport(QRVIMapTransformation* transformation) const;
  void SetTargetSupport(QRVIMapTransformation* transformation, QRVBody* body);
  int Size() const { return _table->Size(); }
  // Removes and deletes every record.
  void RemoveAll();
  void AddInputObject(QRVTopOperator& op) const;
  // Writes every record and answers the number of problems.
  int Check(QRVKBWOutput& output) const;
  void Stream(QRVKBWStream& stream) const;
  // Fails the load on a record without transformation or one whose transformation is already read.
  void Unstream(QRVKBWStream& stream, QRVGeoFactory* factory);

 private:
  QRVCXZLPCellsTransformation* Find(QRVIMapTransformation* transformation) const;
  // The records in the table's order, which is their insertion order and reaches the geometry.
  std::vector<QRVCXZLPCellsTransformation*> Records() const;

  // Owns its records.
  std::unique_ptr<QRVKBWHashTableBase> _table;
};
