// Services over knowledge parameters: creation under a feature, reading and writing of values (lengths
// in millimetres: a length is valued in metres and read back as stored), the design table that drives
// a parameter, and the official column titles of the sheet-metal standard tables.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmParameterTools {
 public:
  static HRESULT CreateCoeffCkeParm(const QRVISpecObject_var& feature, const QRVUnicodeString& name,
                                    const double& value, QRVICkeParm_var& parm);
  static HRESULT CreateLengthCkeParm(const QRVISpecObject_var& feature, const QRVUnicodeString& name,
                                     const double& millimetres, QRVICkeParm_var& parm);
  static HRESULT CreateStringCkeParm(const QRVISpecObject_var& feature, const QRVUnicodeString& name,
                                     const QRVUnicodeString& value, QRVICkeParm_var& parm);

  static HRESULT GetDoubleValue(const QRVISpecObject_var& parameter, double& value);
  static HRESULT GetIntegerValue(const QRVISpecObject_var& parameter, int& value);
  static HRESULT GetStringValue(const QRVISpecObject_var& parameter, QRVUnicodeString& value);
  // The stored value: millimetres for a length.
  static HRESULT GetLengthValue(const QRVISpecObject_var& parameter, double& value);
  // A parameter that an active relation drives is refused (E_FAIL) and keeps its value.
  static HRESULT SetDoubleValue(const QRVISpecObject_var& parameter, const double& value);
  static HRESULT SetIntegerValue(const QRVISpecObject_var& parameter, const int& value);
  static HRESULT SetStringValue(const QRVISpecObject_var& parameter, const QRVUnicodeString& value);
  static HRESULT SetLengthValueInMM(const QRVISpecObject_var& parameter, const double& millimetres);

  static HRESULT GetDesignTableOnParam(const QRVISpecObject_var& parameter, QRVIDesignTable_var& table);
  static HRESULT DeleteDesignTable(const QRVISpecObject_var& feature, QRVIDesignTable_var& table);
  static void GetOfficialZLPTableColumnTitles(QRVList<QRVUnicodeString>& titles);
};
