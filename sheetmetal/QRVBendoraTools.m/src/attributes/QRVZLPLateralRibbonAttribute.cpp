/*
 * Registers the attribute and hands out its three values. A caller that does not need the flag or
 * the journal passes null for it.
 */
#include "QRVZLPLateralRibbonAttribute.h"

static const short registered = QRVZLPLateralRibbonAttribute::QRVKBWAttrIdSecureInit();

void QRVZLPLateralRibbonAttribute::GetLateralRibbon(QRVBody_var& ribbon, unsigned char* flag,
                                                    QRVKBWJournalList** journal) const {
  ribbon = _ribbon;
  if (flag) *flag = _flag;
  if (journal) *journal = _journal;
}
