// The lateral ribbon of a face, with a flag and the journal that made it. Nothing of it is stored
// beyond the base record: all three live only while the part is open.
#pragma once

#include "QRVBody.h"
#include "QRVSmAttributeClass.h"

class QRVKBWJournalList;

class QRV_EXPORT QRVZLPLateralRibbonAttribute : public QRVZLPAttributeClass<QRVZLPLateralRibbonAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPLateralRibbonAttribute";

  QRVZLPLateralRibbonAttribute() = default;
  QRVZLPLateralRibbonAttribute(const QRVBody_var& ribbon, unsigned char flag, QRVKBWJournalList* journal)
      : _ribbon(ribbon), _flag(flag), _journal(journal) {}

  void GetLateralRibbon(QRVBody_var& ribbon, unsigned char* flag, QRVKBWJournalList** journal) const;

 private:
  QRVBody_var _ribbon;
  unsigned char _flag = 0;
  QRVKBWJournalList* _journal = nullptr;  // not owned
};
