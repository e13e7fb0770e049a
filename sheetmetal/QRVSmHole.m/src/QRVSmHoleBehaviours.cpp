// What the hole answers as a sheet-metal feature besides its own interface: its drilling data, how a
// pattern repeats it, its standard tables and their re-rooting, and the replacement of its inputs.
#include "QRVDictionary.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmManageStandardTablesAdpt.h"
#include "QRVSmReRootStandardTablesAdaptor.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

class QRVESmHoleDrillingData : public QRVSmDrillingDataAdapter {
  QRV_CLASS(QRVESmHoleDrillingData, QRVSmDrillingDataAdapter)
};
QRV_TIE(QRVISmDrillingData, QRVESmHoleDrillingData, "QRVSmHole");

class QRVESmHoleFeatureToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(QRVESmHoleFeatureToPattern, QRVSmFeatureToPatternAdapter)
};
QRV_TIE(QRVISmFeatureToPattern, QRVESmHoleFeatureToPattern, "QRVSmHole");

class QRVESmHoleManageStandardTables : public QRVSmManageStandardTablesAdpt {
  QRV_CLASS(QRVESmHoleManageStandardTables, QRVSmManageStandardTablesAdpt)
};
QRV_TIE(QRVISmManageStandardTables, QRVESmHoleManageStandardTables, "QRVSmHole");

// A new table keeps the row of the old one by the standard's name, then by the diameter.
class QRVESmHoleReRootStandardTables : public QRVSmReRootStandardTablesAdaptor {
  QRV_CLASS(QRVESmHoleReRootStandardTables, QRVSmReRootStandardTablesAdaptor)
 public:
  HRESULT GetPriorityColumns(QRVListValQRVUnicodeString& columns) override {
    columns.RemoveAll();
    columns.Append(QRVUnicodeString("StandardName"));
    columns.Append(QRVUnicodeString("Diameter"));
    return S_OK;
  }
};
QRV_BOA(QRVISmReRootStandardTables, QRVESmHoleReRootStandardTables, "QRVSmHole");

class QRVESmHoleReplace : public QRVZLPReplace {
  QRV_CLASS(QRVESmHoleReplace, QRVZLPReplace)
};
QRV_BOA(QRVIReplace, QRVESmHoleReplace, "QRVSmHole");

class QRVESmHoleReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESmHoleReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVESmHoleReplaceUdfExternalView, "QRVSmHole");
