// A journal fixture: cells named by letters, and journals written and read in the same letters.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

using Objects = QRVListPtrQRVGeometry;

// Cells named by one letter, and journals written and read in the same letters: "23(a>b,c)#2" is a
// modification of a into b and c with the info 2.
class Journal : public testing::Test {
 protected:
  // The dimension counts only on the first call for a name: once Cell("e", 1) has made an edge, a
  // plain Cell("e") returns that same edge, although the default asks for a face.
  QRVGeometry* Cell(const std::string& name, int dimension = 2) {
    // A reference into the map: a new name gets a null slot here, and the assignments below fill
    // that slot directly.
    QRVGeometry*& cell = _cells[name];
    if (!cell) {
      switch (dimension) {
        case 0:
          cell = _body->CreateVertex(QRVMathPoint(0, 0, 0));
          break;
        case 1:
          cell = _body->CreateEdge();
          break;
        case 3:
          cell = _body->CreateVolume();
          break;
        default:
          cell = _body->CreateFace();
          break;
      }
      _names[cell] = name;
      _dimensions[cell] = dimension;
    }
    return cell;
  }
  // Names a cell made elsewhere.
  QRVGeometry* Name(const std::string& name, QRVGeometry* cell) {
    _cells[name] = cell;
    _names[cell] = name;
    // The cell must be a non-null QRVCell, because the result of the cast is used at once.
    _dimensions[cell] = dynamic_cast<QRVCell*>(cell)->GetDimension();
    return cell;
  }
  // Faces, unless the name is listed among the edges.
  Objects Cells(const std::string& names) {
    Objects cells;
    std::string name;
    // The added comma closes the last name, so "b,c" needs no special case after the loop.
    for (const char c : names + ",") {
      if (c != ',') {
        name += c;
        continue;
      }
      // Empty names are skipped, so the empty side of "26(a>)" gives an empty list. The edge names
      // are consulted only when a cell is made, so Edges() has to come before the first use of a
      // name.
      if (!name.empty()) cells.Append(Cell(name, _edges.count(name) ? 1 : 2));
      name.clear();
    }
    return cells;
  }
  // Throws for a cell that neither Cell() nor Name() has registered.
  int DimensionOf(const QRVGeometry* cell) const { return _dimensions.at(cell); }
  QRVListPtrQRVCell CellList(const std::string& names) {
    QRVListPtrQRVCell cells;
    for (QRVGeometry* cell : Cells(names)) cells.Append(dynamic_cast<QRVCell*>(cell));
    return cells;
  }
  void Edges(std::initializer_list<const char*> names) { _edges.insert(names.begin(), names.end()); }

  // Reports "type(first>last)#info" orders, separated by blanks.
  void Write(QRVKBWJournalList& journal, const std::string& orders) {
    std::size_t at = 0;
    while (at < orders.size()) {
      std::size_t end = orders.find(' ', at);
      if (end == std::string::npos) end = orders.size();
      WriteOne(journal, orders.substr(at, end - at));
      // Steps over the blank; after the last order this lies past the end and stops the loop.
      // Empty text writes nothing, which leaves a row's journal untouched.
      at = end + 1;
    }
  }
  void WriteOne(QRVKBWJournalList& journal, const std::string& order) {
    // In "21(e>a)#2" these are 2, 4 and 6: the type is "21", the first objects are "e", the last
    // objects are "a", and the info is read from after the '#' at 7.
    const auto open = order.find('('), arrow = order.find('>'), close = order.find(')');
    const auto type = static_cast<QRVKBWJournal::Type>(std::stoi(order.substr(0, open)));
    const auto first = Cells(order.substr(open + 1, arrow - open - 1));
    const auto last = Cells(order.substr(arrow + 1, close - arrow - 1));
    const auto hash = order.find('#');
    // "#0" is not the same as no '#': it reports an info with number 0, the other reports none.
    if (hash == std::string::npos) {
      journal.Report(type, first, last);
    } else {
      // Lives only until the end of this block, so the order must hold a copy and not this
      // address.
      const QRVKBWJournalInfo info(std::stoi(order.substr(hash + 1)));
      journal.Report(type, first, last, &info);
    }
  }

  template <class Object>
  std::string Names(const QRVList<Object*>& objects) const {
    std::string names;
    for (const QRVGeometry* object : objects) names += (names.empty() ? "" : ",") + Name(object);
    return names;
  }
  std::string Name(const QRVGeometry* object) const {
    const auto found = _names.find(object);
    // A cell without a name reads as "?", so an unexpected cell shows up in the compared text
    // instead of throwing.
    return found == _names.end() ? "?" : found->second;
  }
  std::string Order(const QRVKBWJournalItem& item) const {
    std::string text = std::to_string(item.GetType()) + "(" + Names(item.GetFirstObjs()) + ">" +
                       Names(item.GetLastObjs()) + ")";
    // Prints the info's name, not its number, so a merged info reads "3,1". WriteOne takes only a
    // number, so such text doesn't read back as the same info.
    if (const auto* info = item.GetAssociatedInfo()) text += "#" + info->GetName().Std();
    return text;
  }
  // The top level, with nested lists in brackets.
  std::string Read(const QRVKBWJournalList& journal) const {
    std::string text;
    // Next() passes over entries that are switched off, so a nested list whose orders are all off
    // reads "[]".
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      if (!text.empty()) text += " ";
      if (auto* item = entry->CastToReportItem())
        text += Order(*item);
      else
        text += "[" + Read(*entry->CastToReportList()) + "]";
    }
    return text;
  }
  std::string Lasts(const QRVKBWJournalList& journal, const std::string& name,
                    QRVKBWJournalRequest request = QRVKBWAllOrders) {
    Objects images;
    // A name not used before makes a new cell here, and a cell that no order names is its own
    // answer.
    journal.FindLasts(Cell(name), images, request);
    return Names(images);
  }
  std::string Firsts(const QRVKBWJournalList& journal, const std::string& name,
                     QRVKBWJournalRequest request = QRVKBWAllOrders) {
    Objects origins;
    journal.FindFirsts(Cell(name), origins, request);
    return Names(origins);
  }
  std::string Reports(const QRVKBWJournalList& journal, const std::string& name) {
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(Cell(name), reports);
    std::string text;
    // Expects orders only: the cast's result is used without a check for a nested list.
    for (QRVKBWJournal* report : reports)
      text += (text.empty() ? "" : " ") + Order(*report->CastToReportItem());
    return text;
  }

  using Rows = std::initializer_list<std::pair<const char*, const char*>>;
  // Writes each row's orders into a journal of its own, and compares what the answer reads there with
  // the row's second text.
  template <class Answer>
  void ExpectRows(Rows rows, Answer answer) {
    for (const auto& [orders, expected] : rows) {
      // The journal is new for each row but the cells are shared: "a" is the same cell in all rows
      // of a test, with the dimension it first got.
      QRVKBWJournalList journal(_configuration);
      Write(journal, orders);
      EXPECT_EQ(answer(journal), expected) << orders;
    }
  }

  // Members are initialised in this order: the body needs the factory, and the journal needs the
  // configuration.
  QRVGeoFactory _factory;
  QRVBody* _body = _factory.CreateBody();
  QRVSoftwareConfiguration_var _configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList _journal{_configuration};

 private:
  std::map<std::string, QRVGeometry*> _cells;
  std::map<const QRVGeometry*, std::string> _names;
  std::map<const QRVGeometry*, int> _dimensions;
  std::set<std::string> _edges;
};
