// Design tables: a sheet of text cells read from tab-separated text, whose columns drive parameters
// by the configuration chosen.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "QRVCkeParmImpl.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVIPsiRepresentationReference.h"

// The value returned when a column already drives another parameter.
constexpr HRESULT columnTaken = 8;

namespace {

// A column heading taken apart; the unit is empty when the heading names none.
struct Title {
  std::string name;
  std::string unit;
};

// "Deduction (mm)" is the column "Deduction" in millimetres.
Title SplitTitle(const std::string& text) {
  // Searching from the end makes the last parentheses the unit: "Radius (inner) (mm)" gives the
  // name "Radius (inner)" and the unit "mm". Without a well-ordered pair the whole text is the
  // name.
  const auto open = text.rfind('(');
  const auto close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {text, ""};
  std::string name = text.substr(0, open);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return {name, text.substr(open + 1, close - open - 1)};
}

// Lengths are tried before angles, so a symbol known to both would be read as a length. Null for
// an empty or unknown symbol.
const QRVCkeUnit* FindUnit(std::string_view symbol) {
  if (symbol.empty()) return nullptr;
  if (const QRVCkeUnit* length = QRVParmDictionary::LengthType().FindUnit(symbol)) return length;
  return QRVParmDictionary::AngleType().FindUnit(symbol);
}

// Splits at line ends and tabs, keeping empty cells: "a", two tabs and "b" give three cells. Blank
// lines at the end are dropped, but one in the middle stays as a row with a single empty cell,
// which the width check in QRVCkeMakeSheet then judges.
std::vector<std::vector<std::string>> SplitCells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Table files are read in binary mode, so a Windows line end leaves its carriage return here;
    // left in place it would become part of the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(std::move(cells));
  }
  while (!rows.empty() && rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
  return rows;
}

// The cells with their parsed headings. Rows and columns count from 1 for callers, and row 1 is
// the headings, so values begin at row 2.
class QRVCkeSheetImpl : public virtual QRVICkeSheet, public virtual QRVICkeSheetInternal {
  QRV_CLASS(QRVCkeSheetImpl, QRVBaseUnknown)
 public:
  // Needs at least one row, since the headings are read from the first; QRVCkeMakeSheet checks
  // that beforehand. The loop reads the member, as the argument has already been moved from.
  QRVCkeSheetImpl(std::vector<std::vector<std::string>> cells, QRVBaseUnknown* source)
      : _cells(std::move(cells)), _source(source) {
    for (const std::string& title : _cells.front()) _titles.push_back(SplitTitle(title));
  }
  // A source that is present is reported by just one of these two methods, depending on
  // IsDocument; without a source both give null.
  QRVBaseUnknown_var GetSourceDocument() override { return IsDocument() ? nullptr : _source; }
  QRVBaseUnknown_var GetInternalSourceDocument() override { return IsDocument() ? _source : nullptr; }
  int GetRowCount() override { return static_cast<int>(_cells.size()); }
  int GetColumnCount() override { return static_cast<int>(_titles.size()); }
  QRVUnicodeString GetCell(int row, int column) override {
    if (row < 1 || row > GetRowCount() || column < 1 || column > GetColumnCount()) return {};
    return QRVUnicodeString(_cells[row - 1][column - 1]);
  }
  // A unit written in the cell wins over the heading's: under "Deduction (mm)", "2 in" is
  // converted from inches and "2" from millimetres. A number whose unit is absent or unknown is
  // returned unconverted.
  bool GetNumber(int row, int column, double& value) override {
    const std::string text = GetCell(row, column).Std();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Also catches positions outside the sheet, for which GetCell gives empty text; that keeps the
    // heading lookup below within bounds.
    if (end == text.c_str()) return false;
    std::string unit(end);
    std::erase(unit, ' ');
    if (unit.empty()) unit = _titles[column - 1].unit;
    const QRVCkeUnit* found = FindUnit(unit);
    value = found ? found->ToBase(number) : number;
    return true;
  }
  QRVList<QRVUnicodeString> GetColumnNames() override {
    QRVList<QRVUnicodeString> names;
    for (const Title& title : _titles) names.Append(QRVUnicodeString(title.name));
    return names;
  }
  // The unit in the name asked for is ignored, so "Deduction" and "Deduction (mm)" find the same
  // column. The first of equal headings wins, and 0 means none, as columns count from 1.
  int FindColumn(const char* name) override {
    if (!name) return 0;
    const Title wanted = SplitTitle(name);
    for (std::size_t i = 0; i < _titles.size(); ++i)
      if (_titles[i].name == wanted.name) return static_cast<int>(i) + 1;
    return 0;
  }

 private:
  // Documents are no sheet sources of their own; representations are.
  bool IsDocument() const { return _source && !QRVIPsiRepresentationReference_var(_source.Get()); }

  std::vector<std::vector<std::string>> _cells;
  std::vector<Title> _titles;
  QRVBaseUnknown_var _source;
};

}  // namespace

// A relation with one input, the configuration, and the associated parameters as outputs. Changes
// to the associations must be followed by Rewire, or the relation's connections no longer match
// them.
class QRVCkeDesignTableImpl : public QRVCkeRelationImpl, public virtual QRVIDesignTable {
  QRV_CLASS(QRVCkeDesignTableImpl, QRVCkeRelationImpl)
 public:
  using QRVCkeRelationImpl::QRVCkeRelationImpl;

  // The configuration must exist before Rewire, which connects it as the input. No column drives
  // anything until an association is added.
  void Setup(QRVICkeSheet_var sheet) {
    _sheet = std::move(sheet);
    _configuration = QRVCkeMakeParameter(Container(), "IntegerParameter", "Configuration");
    _configuration->Valuate(1.0);
    Rewire();
    QRVCkeRelationImpl::Activate();
  }

  // The same sheet and configuration, each column driving the parameter given in place of its own.
  void Redefine(const QRVCkeRelationImpl& original, const std::vector<QRVCkeParmImpl*>&,
                const std::vector<QRVCkeParmImpl*>& outputs) override {
    const auto* table = dynamic_cast<const QRVCkeDesignTableImpl*>(&original);
    if (!table || !table->_sheet) return;
    _sheet = table->_sheet;
    _configuration = QRVCkeMakeParameter(Container(), "IntegerParameter", "Configuration");
    _configuration->Valuate(static_cast<double>(table->_configuration->ValueInteger()));
    _associations.clear();
    // Pairs by position: associations (2, A) and (5, B) with outputs X and Y become (2, X) and (5,
    // Y). Associations beyond the outputs given are left out.
    for (std::size_t i = 0; i < table->_associations.size() && i < outputs.size(); ++i)
      _associations.emplace_back(table->_associations[i].first, QRVHandle<QRVCkeParmImpl>(outputs[i]));
    Rewire();
  }

  // The configuration's row, converted by each column's unit, into every associated parameter.
  void Compute() override {
    // Skips the heading row: configuration 1 reads row 2. A cell that holds no number leaves its
    // numeric parameter as it was, while a text parameter takes the cell as written.
    const int row = _configuration->ValueInteger() + 1;
    for (const auto& [column, parameter] : _associations) {
      double value = 0;
      if (parameter->GetKind() == QRVCkeParmKind::String)
        parameter->SetText(_sheet->GetCell(row, column).Std());
      else if (_sheet->GetNumber(row, column, value))
        parameter->Valuate(value);
    }
  }

  QRVICkeSheet_var GetSheet() override { return _sheet; }
  HRESULT AddAssociation(const char* column, QRVICkeParm* parameter) override {
    const int position = _sheet->FindColumn(column);
    QRVCkeParmImpl* driven = QRVCkeParmImpl::From(parameter);
    if (!position || !driven) return S_FALSE;
    const auto present = std::find_if(_associations.begin(), _associations.end(),
                                      [&](const auto& association) { return association.first == position; });
    // A column drives one parameter at most; repeating the same pair succeeds and changes nothing.
    if (present != _associations.end()) return present->second.Get() == driven ? S_OK : columnTaken;
    // Tested before the association is stored, so a refused parameter leaves the table as it was.
    if (WouldCycle({_configuration.Get()}, {driven}, this)) {
      QRVCkeRaise("QRVSystemError_ERR_4011", {GetDisplayName()});
      return E_FAIL;
    }
    _associations.emplace_back(position, QRVHandle<QRVCkeParmImpl>(driven));
    Rewire();
    QRVCkeRelationImpl::Activate();
    return S_OK;
  }
  HRESULT RemoveAssociation(const char* column) override {
    const int position = _sheet->FindColumn(column);
    // An unknown column has position 0, which no association holds, so nothing is erased and the
    // call still succeeds.
    std::erase_if(_associations, [&](const auto& association) { return association.first == position; });
    Rewire();
    return S_OK;
  }
  // Looks at the publishers' direct children alone. The result of AddAssociation is ignored, so
  // when two parameters bear a column's name, the first one accepted keeps it.
  HRESULT AssociateByName(const QRVListValQRVBaseUnknown_var& publishers) override {
    for (const QRVBaseUnknown_var& publisher : publishers) {
      QRVSpecObjectImpl* holder = QRVSpecOf(publisher);
      if (!holder) continue;
      for (const QRVSpecRef& child : holder->Children())
        if (QRVCkeParmImpl* parameter = QRVCkeParmImpl::From(child.Get()))
          if (_sheet->FindColumn(parameter->GetDisplayName()))
            AddAssociation(parameter->GetDisplayName(), parameter);
    }
    return S_OK;
  }
  QRVICkeParm_var GetColumnParameter(const char* column) override {
    const int position = _sheet->FindColumn(column);
    for (const auto& [present, parameter] : _associations)
      if (present == position) return QRVICkeParm_var(parameter.Get());
    return nullptr;
  }
  QRVICkeParm_var GetConfigurationParameter() override { return QRVICkeParm_var(_configuration.Get()); }

 private:
  void Rewire() {
    std::vector<QRVCkeParmImpl*> outputs;
    for (const auto& [column, parameter] : _associations) outputs.push_back(parameter.Get());
    Connect({_configuration.Get()}, outputs);
  }

  QRVICkeSheet_var _sheet;
  QRVHandle<QRVCkeParmImpl> _configuration;
  // Pairs of a column position, counted from 1, and the parameter it drives; their order is the
  // order of the outputs in Rewire.
  std::vector<std::pair<int, QRVHandle<QRVCkeParmImpl>>> _associations;
};

namespace {
// Registers the class during static initialisation; the name must stay the one that
// QRVCkeCreateDesignTable instantiates.
const bool registered = [] {
  QRVRegisterFeatureClass<QRVCkeDesignTableImpl>("QRVCkeDesignTable");
  return true;
}();
}  // namespace

// A null path is treated as an empty one. On failure the text is left untouched.
bool QRVCkeReadTableFile(const char* path, std::string& text) {
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

// A sheet whose rows do not all have as many cells as its titles is refused whole.
QRVICkeSheet_var QRVCkeMakeSheet(const char* text, QRVBaseUnknown* source) {
  auto cells = SplitCells(text ? text : "");
  if (cells.empty() || (cells.front().size() == 1 && cells.front().front().empty())) {
    QRVCkeRaise("QRVSystemError_ERR_4014", {});
    return nullptr;
  }
  // Equal widths are what let GetCell check a column against the heading count alone. The row is
  // reported from 1: index 2 with 3 cells under 4 headings gives 3, 3 and 4.
  const std::size_t width = cells.front().size();
  for (std::size_t row = 1; row < cells.size(); ++row)
    if (cells[row].size() != width) {
      QRVCkeRaise("QRVSystemError_ERR_4013", {QRVUnicodeString(std::to_string(row + 1)),
                                              QRVUnicodeString(std::to_string(cells[row].size())),
                                              QRVUnicodeString(std::to_string(width))});
      return nullptr;
    }
  return QRVICkeSheet_var(QRVMake<QRVCkeSheetImpl>(std::move(cells), source).Get());
}

QRVICkeRelation_var QRVCkeCreateDesignTable(QRVFeatureContainer* container, const char* name,
                                            const char* text, QRVBaseUnknown* source) {
  // The sheet is made first, so that refused text leaves no feature behind in the container.
  QRVICkeSheet_var sheet = QRVCkeMakeSheet(text, source);
  if (!sheet) return nullptr;
  QRVHandle<QRVCkeDesignTableImpl> table(container->Instantiate("QRVCkeDesignTable", name).Get());
  table->Setup(std::move(sheet));
  return QRVICkeRelation_var(table.Get());
}

// The text of a stored object's document; a representation that has none yet is opened for authoring
// first.
bool QRVCkeReadStoredTable(QRVBaseUnknown* source, std::string& text) {
  QRVIPLMStoredObject_var stored(source);
  if (!stored) {
    QRVCkeRaise("QRVSystemError_ERR_4012", {QRVUnicodeString("an object that is not stored")});
    return false;
  }
  QRVPLMDocument_var document;
  const HRESULT opened = QRVProtect(
      [&] {
        document = stored->GetDocument();
        // The mode is switched only if the first request gave no document and the source is a
        // representation; the document is then asked for again.
        if (QRVIPsiRepresentationReference_var representation{source}; !document && representation) {
          representation->SwitchToMode("Authoring_Mode");
          document = stored->GetDocument();
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(opened) || !document) {
    // Clears the error left by the attempt, so that the one reported names the stored object.
    QRVError::QRVCleanLastError();
    QRVCkeRaise("QRVSystemError_ERR_4012", {stored->GetIdentifier()});
    return false;
  }
  text = document->GetText();
  return true;
}

// The list of names and the number are ignored; the sheet depends on the source's text alone, and
// is null when that cannot be read or is refused.
QRVICkeSheet_var QRVKweVolatileSheetFactory::CreateVolatileSheet(QRVBaseUnknown* source,
                                                                 const QRVList<QRVUnicodeString>&, int) {
  std::string text;
  return QRVCkeReadStoredTable(source, text) ? QRVCkeMakeSheet(text.c_str(), source) : nullptr;
}
