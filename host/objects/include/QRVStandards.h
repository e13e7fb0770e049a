// Standards: trees of named values read from XML files among the resources (standards/<file>).
//
// A standard is one root element named by its attribute `name` (else by its file name); each element
// below is a node named by its tag, and a node's values are its attributes v1, v2, ... . A dotted key
// begins with the standard's name and goes down by tags:
//
//   <standard name="Fenwardis">
//     <Bend>
//       <Color type="Color" v1="255" v2="0" v3="0"/>      Fenwardis.Bend.Color: 3 integers, type 25
//       <Visible type="Enumeration" enum="YesNo" v1="Yes"/>
//       <Offset type="Text" v1="5mm"/>                     a length is a text
//     </Bend>
//   </standard>
//
// Every read of a missing node fails, as does a read at an index from 1 beyond the values.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "QRVBaseUnknown.h"
#include "QRVString.h"

// The value types, as read from the attribute `type` by these names; a node without one has none.
enum QRVStandardValueType : int {
  QRVStandardNoValue = 0,
  QRVStandardInteger = 1,
  QRVStandardText = 2,
  QRVStandardEnumeration = 3,
  QRVStandardColor = 25,
};

class QRV_EXPORT QRVIStandardValue : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStandardValue, QRVBaseUnknown)
 public:
  virtual HRESULT GetValueCount(const char* key, int& count) = 0;
  virtual HRESULT GetValueType(const char* key, int& type) = 0;
  // Fail unless the node is of an enumeration.
  virtual HRESULT GetEnumType(const char* key, QRVString& type) = 0;
  virtual HRESULT GetEnumValue(const char* key, QRVString& value) = 0;
  // The first value; fails unless it is an integer.
  virtual HRESULT GetInteger(const char* key, int& value) = 0;
  virtual HRESULT GetText(const char* key, int index, QRVString& value) = 0;
  virtual HRESULT GetInteger(const char* key, int index, int& value) = 0;
};

// The reads of one standard.
class QRV_EXPORT QRVStandard : public virtual QRVIStandardValue {
  QRV_CLASS(QRVStandard, QRVBaseUnknown)
 public:
  // Null when the file cannot be read as a standard.
  static QRVHandle<QRVStandard> Read(const std::filesystem::path& file);
  ~QRVStandard() override;

  const char* GetName() const;

  HRESULT GetValueCount(const char* key, int& count) override;
  HRESULT GetValueType(const char* key, int& type) override;
  HRESULT GetEnumType(const char* key, QRVString& type) override;
  HRESULT GetEnumValue(const char* key, QRVString& value) override;
  HRESULT GetInteger(const char* key, int& value) override;
  HRESULT GetText(const char* key, int index, QRVString& value) override;
  HRESULT GetInteger(const char* key, int index, int& value) override;

 private:
  struct Content;
  explicit QRVStandard(std::unique_ptr<Content> content);
  std::unique_ptr<Content> _content;
};
QRV_HANDLE(QRVStandard);

class QRV_EXPORT QRVIStandardManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStandardManager, QRVBaseUnknown)
 public:
  // Among the standards imported.
  virtual HRESULT FindStandard(const char* name, QRVStandard_var& standard) = 0;
  // Reads standards/<file name> among the resources; a standard of the same name is replaced.
  virtual HRESULT ImportStandard(const char* fileName, int unused, QRVStandard_var& standard) = 0;
};

// The standards of a session. Its reads go to the standard that the key begins with.
class QRV_EXPORT QRVStandardManager : public virtual QRVIStandardManager, public virtual QRVIStandardValue {
  QRV_CLASS(QRVStandardManager, QRVBaseUnknown)
 public:
  HRESULT FindStandard(const char* name, QRVStandard_var& standard) override;
  HRESULT ImportStandard(const char* fileName, int unused, QRVStandard_var& standard) override;

  HRESULT GetValueCount(const char* key, int& count) override;
  HRESULT GetValueType(const char* key, int& type) override;
  HRESULT GetEnumType(const char* key, QRVString& type) override;
  HRESULT GetEnumValue(const char* key, QRVString& value) override;
  HRESULT GetInteger(const char* key, int& value) override;
  HRESULT GetText(const char* key, int index, QRVString& value) override;
  HRESULT GetInteger(const char* key, int index, int& value) override;

 private:
  // The standard that the first segment of the key names, or null.
  QRVStandard* StandardOf(const char* key) const;

  std::vector<QRVStandard_var> _standards;
};
QRV_HANDLE(QRVStandardManager);
