#include <algorithm>
#include <map>
#include <memory>

#include "QRVBrpLabel.h"
#include "QRVCell.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSpecObjectImpl.h"

const QRVBrpLabel* QRVBrpIntern(int feature, QRVBrpStage stage, int dimension,
                                std::vector<const QRVBrpLabel*> parents, std::string info,
                                const QRVBrpLabel* stem) {
  static auto& table = *new std::map<std::string, std::unique_ptr<QRVBrpLabel>>;
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  if (info == "0") info.clear();
  std::string key = std::to_string(feature) + "|" + std::to_string(static_cast<int>(stage)) + "|" +
                    std::to_string(dimension) + "|" + info + "|" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(stem));
  for (const QRVBrpLabel* parent : parents)
    key += "," + std::to_string(reinterpret_cast<std::uintptr_t>(parent));
  auto& label = table[key];
  if (!label)
    label.reset(new QRVBrpLabel{feature, stage, dimension, std::move(parents), std::move(info), stem});
  return label.get();
}

QRVBrpObject::QRVBrpObject(QRVCell* cell, QRVBrpLabels labels, std::vector<QRVBrpObject*> parents,
                           const QRVBrpScope* maker, int newLabel)
    : _cell(cell),
      _labels(std::move(labels)),
      _parents(std::move(parents)),
      _maker(maker),
      _newLabel(newLabel) {}

const char* QRVBrpObject::GetLabel() const {
  return _labels.empty() || _labels.front()->info.empty() ? nullptr : _labels.front()->info.c_str();
}

bool QRVBrpObject::MatchesLabelOf(const QRVBrpObject& other) const {
  for (const QRVBrpLabel* mine : _labels)
    for (const QRVBrpLabel* theirs : other._labels)
      if (mine == theirs || mine->Oldest() == theirs->Oldest()) return true;
  return false;
}

QRVBrpScope::QRVBrpScope(QRVBody* body, int featureNumber) : _body(body), _feature(featureNumber) {}

QRVBrpObject* QRVBrpScope::GetNode(int position) const {
  return position >= 1 && position <= GetNbNodes() ? _nodes[position - 1].Get() : nullptr;
}

int QRVBrpScope::FindNodesAssociatedToObject(const QRVCell* cell, QRVBrpObject*& node) const {
  for (const QRVBrpObject_var& present : _nodes)
    if (present->GetAssociatedObject() == cell) {
      node = present.Get();
      return 1;
    }
  node = nullptr;
  return 0;
}

void QRVBrpScope::AddNode(QRVBrpObject_var node) { _nodes.push_back(std::move(node)); }

QRVBrpScope_var QRVMfMakeOwnScope(QRVBody* body, int featureNumber,
                                  const std::function<std::string(QRVCell*)>& nameOf) {
  QRVBrpScope_var scope = QRVMake<QRVBrpScope>(body, featureNumber);
  QRVListPtrQRVCell cells;
  if (body) QRVMfJournalToolsBox::GetFollowedCells(body, cells);
  int rank = 0;
  for (QRVCell* cell : cells) {
    const std::string name = nameOf ? nameOf(cell) : std::to_string(++rank);
    const QRVBrpLabel* label = QRVBrpIntern(featureNumber, QRVBrpStage::Own, cell->GetDimension(), {}, name);
    scope->AddNode(
        QRVMake<QRVBrpObject>(cell, QRVBrpLabels{label}, std::vector<QRVBrpObject*>{}, scope.Get(), 1));
  }
  return scope;
}
