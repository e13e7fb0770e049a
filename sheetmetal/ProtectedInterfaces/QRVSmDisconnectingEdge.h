// An edge of a shell along which the trim by thickness disconnects the sheet, with the journal order type
// and info that the cells made on each side of it must carry.
//
// The record owns copies of the two infos; the edge and the shell belong to their body.
#pragma once

#include <memory>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVKBWJournal.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"

class QRV_EXPORT QRVSmDisconnectingEdge {
 public:
  // A non-null info is copied by its number; the caller keeps the ones it gave.
  QRVSmDisconnectingEdge(QRVEdge* edge, QRVKBWJournal::Type leftType, QRVKBWJournalInfo* leftInfo,
                         QRVKBWJournal::Type rightType, QRVKBWJournalInfo* rightInfo, QRVShell* shell,
                         short deleteInfoAfterUse);
  QRVSmDisconnectingEdge();
  QRVSmDisconnectingEdge(const QRVSmDisconnectingEdge&) = delete;
  QRVSmDisconnectingEdge& operator=(const QRVSmDisconnectingEdge&) = delete;
  virtual ~QRVSmDisconnectingEdge();

  // The infos answered are the record's own.
  HRESULT GetEdge(QRVEdge*& edge) const;
  HRESULT GetShell(QRVShell*& shell) const;
  HRESULT GetLeftOrder(QRVKBWJournal::Type& type, QRVKBWJournalInfo*& info) const;
  HRESULT GetRightOrder(QRVKBWJournal::Type& type, QRVKBWJournalInfo*& info) const;
  HRESULT GetDeleteKBWJournalInfoAfterUse(short& flag) const;

  // The tags of the edge and the shell, the right side, the left side and the flag. Reading finds the
  // cells through the stream's container; without one the edge is null and the shell stays as it was.
  HRESULT Stream(QRVKBWStream& stream) const;
  HRESULT UnStream(QRVKBWStream& stream);
  void Dump(QRVKBWOutput& output) const;

 protected:
  // One side: the type as a short, whether an info follows, and the info.
  void StreamOrder(QRVKBWStream& stream, QRVKBWJournal::Type type, const QRVKBWJournalInfo* info) const;
  void UnStreamOrder(QRVKBWStream& stream, QRVKBWJournal::Type& type,
                     std::unique_ptr<QRVKBWJournalInfo>& info) const;

 private:
  QRVKBWJournal::Type _leftType{};
  QRVKBWJournal::Type _rightType{};
  std::unique_ptr<QRVKBWJournalInfo> _leftInfo;
  std::unique_ptr<QRVKBWJournalInfo> _rightInfo;
  QRVEdge* _edge = nullptr;
  QRVShell* _shell = nullptr;
  short _deleteInfoAfterUse = 0;
};

QRV_LIST_PTR(QRVSmDisconnectingEdge);
