// The root of the operators: created, given options, run, read and deleted.
//
// Run calls RunOperator and returns its integer unchanged, catching nothing: some operators mean success
// by 0 and others by 1, so the base never interprets it. An operator may run twice and operators nest.
#pragma once

#include "QRVString.h"
#include "QRVTypes.h"

class QRVGeoFactory;
class QRVExtKBWReplay;
class QRVKBWOutput;

class QRV_EXPORT QRVKBWOperator {
 public:
  // The class that replay rebuilds every operator as, before it checks the class asked for; every
  // recordable operator derives from it alone, so it sits at the operator's own address.
  using RecordRoot = QRVKBWOperator;

  QRVKBWOperator(const QRVKBWOperator&) = delete;
  QRVKBWOperator& operator=(const QRVKBWOperator&) = delete;
  virtual ~QRVKBWOperator();

  virtual int Run() { return RunOperator(); }

  QRVGeoFactory* GetFactory() const { return _factory; }
  // The identifier names the operator's replay loader.
  void SetOperatorId(const QRVString& id) { _id = id; }
  const QRVString& GetOperatorId() const { return _id; }
  // How the operator reports what went other than asked without failing; the host keeps such a warning
  // whatever the mode, for the operator's warning query.
  void SetWarningMode(int mode) { _warningMode = mode; }
  int GetWarningMode() const { return _warningMode; }

  // The stream factory that records a run, with the record's level and version; null records nothing.
  virtual QRVExtKBWReplay* IsRecordable(short& level, short& version);
  // Checks before and after a run: 0 passed, 2 failed. An ordinary run calls none of them.
  virtual int CheckInput(QRVKBWOutput& output);
  virtual int CheckOutput(QRVKBWOutput& output);
  virtual void Dump(QRVKBWOutput& output);
  virtual void DumpOutput(QRVKBWOutput& output);
  virtual void CleanNewerUnused() {}

 protected:
  explicit QRVKBWOperator(QRVGeoFactory* factory) : _factory(factory) {}
  virtual int RunOperator() = 0;

 private:
  QRVGeoFactory* _factory;
  QRVString _id;
  int _warningMode = 0;
};
