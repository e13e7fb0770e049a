/*
 * Rewrites a journal so that it tells, for the followed cells of a result, which cells of the
 * input bodies they come from, and prints journals as indented text. The public formatting methods
 * all end in Format, which reads the old entries, builds the new ones aside and then swaps them
 * in.
 */
#include "QRVUnFoldedAeroJournalTools.h"

#include "QRVKBWJournalTree.h"
#include "QRVKBWOutput.h"
#include "QRVMfJournalToolsBox.h"

namespace {

HRESULT Format(const QRVBody* result, const QRVListPtrQRVBody& inputs, QRVKBWJournalList* journal,
               QRVKBWJournal::Type type) {
  if (!result || !journal) return E_FAIL;
  QRVListPtrQRVCell followed;
  QRVMfJournalToolsBox::GetFollowedCells(result, followed);
  // An origin that is not a cell, or that belongs to none of the inputs, such as one from an
  // intermediate body, is dropped. Null inputs are skipped.
  const auto inInputs = [&](const QRVGeometry* object) {
    const auto* cell = dynamic_cast<const QRVCell*>(object);
    for (const QRVBody* input : inputs)
      if (cell && input && cell->BelongsTo(input)) return true;
    return false;
  };
  // The new items wait here because FindFirsts still reads the old entries for the cells that
  // follow.
  std::vector<std::unique_ptr<QRVKBWJournalItem>> orders;
  for (QRVCell* cell : followed) {
    QRVListPtrQRVGeometry origins, kept;
    journal->FindFirsts(cell, origins);
    for (QRVGeometry* origin : origins)
      if (inInputs(origin)) kept.Append(origin);
    // With origins a and b of which only a lies in an input, the item is a -> cell under the given
    // type. With neither in an input, it is a creation with nothing on its left.
    orders.push_back(std::make_unique<QRVKBWJournalItem>(kept.IsEmpty() ? QRVKBWJournal::Creation : type,
                                                         kept, QRVListPtrQRVGeometry{cell}));
  }
  // Must come after the loop above: once the old entries are retired, the origins could no longer
  // be looked up.
  QRVKBWJournalTree::RetireAll(*journal);
  for (auto& order : orders) QRVKBWJournalTree::Append(*journal, std::move(order));
  return S_OK;
}

void Dump(QRVKBWOutput& output, const QRVKBWJournalList& journal, int depth) {
  const std::string indent(2 * depth, ' ');
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (auto* list = entry->CastToReportList()) {
      output << indent << "list\n";
      Dump(output, *list, depth + 1);
      continue;
    }
    // An entry that is no list is taken to be an item, without a test for null.
    const QRVKBWJournalItem& item = *entry->CastToReportItem();
    output << indent << static_cast<int>(item.GetType());
    // The address tells which side is being printed. An item of type 3 from tag 14 to tags 15 and
    // 16 reads "3 ( 14 ) -> ( 15 16 )".
    for (const auto* objects : {&item.GetFirstObjs(), &item.GetLastObjs()}) {
      output << (objects == &item.GetFirstObjs() ? " (" : " -> (");
      for (const QRVGeometry* object : *objects) output << " " << object->GetPersistentTag();
      output << " )";
    }
    if (const QRVKBWJournalInfo* info = item.GetAssociatedInfo()) output << " info " << info->GetName();
    output << "\n";
  }
}

}  // namespace

HRESULT QRVUnFoldedAeroJournalTools::FormatJournal(const QRVBody* result, const QRVBody* input,
                                                   QRVKBWJournalList* journal, QRVSoftwareConfiguration*,
                                                   int type) {
  // The cast only serves the list's element type, as Format reads the inputs as const. A null
  // input matches no cell, so the followed cells are reported as creations.
  return Format(result, {const_cast<QRVBody*>(input)}, journal, static_cast<QRVKBWJournal::Type>(type));
}

HRESULT QRVUnFoldedAeroJournalTools::FormatJournal(const QRVBody* result, const QRVListPtrQRVBody& inputs,
                                                   QRVKBWJournalList* journal, QRVSoftwareConfiguration*) {
  return Format(result, inputs, journal, QRVKBWJournal::Modification);
}

HRESULT QRVUnFoldedAeroJournalTools::FormatJournalByHomogenization(const QRVBody* result,
                                                                   const QRVBody* input,
                                                                   QRVKBWJournalList* journal,
                                                                   QRVSoftwareConfiguration* configuration,
                                                                   int type) {
  return FormatJournal(result, input, journal, configuration, type);
}

void QRVUnFoldedAeroJournalTools::DumpKBWJournal(const QRVString& label, const QRVKBWJournalList* journal) {
  QRVKBWOutput& output = QRVKBWOutput::GetOut();
  if (!output.IsActive()) return;
  output << label << "\n";
  if (journal) Dump(output, *journal, 1);
}
