// Parameters and relations, and the propagation of values between them.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "QRVFormula.h"
#include "QRVICkeRelation.h"
#include "QRVSpecObjectImpl.h"

class QRVCkeRelationImpl;

class QRVCkeParmImpl : public QRVSpecObjectImpl,
                       public virtual QRVICkeParm,
                       public virtual QRVIParmAsStored,
                       public virtual QRVIParmEvents {
  QRV_CLASS(QRVCkeParmImpl, QRVSpecObjectImpl)
 public:
  QRVCkeParmImpl(QRVMetaClass* type, QRVFeatureContainer* container);
  ~QRVCkeParmImpl() override;
  static QRVCkeParmImpl* From(QRVBaseUnknown* object);

  // QRVICkeParm
  QRVCkeParmKind GetKind() override { return _kind; }
  QRVUnicodeString GetName() override { return GetAlias(); }
  void SetName(const QRVUnicodeString& name) override;
  double Value() override;
  int ValueInteger() override;
  QRVUnicodeString Show() override;
  void Valuate(double value) override;
  void Valuate(const char* text) override;
  QRVICkeRelation_var GetDrivingRelation() override;
  QRVListValQRVBaseUnknown_var ListRelations(int selector = 2) override;
  int GetUserAccess() override { return _access; }
  void SetUserAccess(int mode) override { _access = mode; }
  int GetFlag(int flag) override { return _flags[flag]; }
  void SetFlag(int flag, int value) override { _flags[flag] = value; }
  QRVIParmManipulator_var GetManipulator() override { return _manipulator; }
  void SetManipulator(QRVIParmManipulator* manipulator) override { _manipulator = manipulator; }

  // QRVIParmAsStored
  double ValueStored() override { return _stored; }
  void ValuateStored(double value) override { SetStored(value); }

  // QRVIParmEvents
  const char* GetValueChangeEvent() override { return QRVParmValueChanged; }
  const char* GetRelationChangeEvent() override { return QRVParmRelationChanged; }

  // The plain value converted to stored units, and back.
  double ToStored(double plain) const;
  double ToPlain(double stored) const;
  // Sets the value in stored units and propagates it; a value that does not change does nothing.
  void SetStored(double value);
  void SetText(const std::string& text);
  const std::string& Text() const { return _text; }
  void SetEnumeration(QRVMetaClass* type) { _enumeration = type; }

  // The relations that read it and those whose output it is, in creation order.
  std::vector<QRVCkeRelationImpl*>& Readers() { return _readers; }
  std::vector<QRVCkeRelationImpl*>& Drivers() { return _drivers; }

  void CopyStateFrom(const QRVSpecObjectImpl& original) override;
  // Deleting a parameter deletes the relations that drive it.
  void OnDeleted() override;

 private:
  QRVCkeParmKind _kind;
  double _stored = 0;
  std::string _text;
  QRVMetaClass* _enumeration = nullptr;
  int _access = 3;
  std::map<int, int> _flags;
  QRVIParmManipulator_var _manipulator;
  std::vector<QRVCkeRelationImpl*> _readers;
  std::vector<QRVCkeRelationImpl*> _drivers;
};

// A relation: inputs, outputs and an evaluation. It drives its outputs while it is active.
class QRVCkeRelationImpl : public QRVSpecObjectImpl,
                           public virtual QRVICkeRelation,
                           public virtual QRVIRelationEvents {
  QRV_CLASS(QRVCkeRelationImpl, QRVSpecObjectImpl)
 public:
  QRVCkeRelationImpl(QRVMetaClass* type, QRVFeatureContainer* container);
  ~QRVCkeRelationImpl() override;
  static QRVCkeRelationImpl* From(QRVBaseUnknown* object);

  // QRVICkeRelation
  bool Activate() override;
  void Deactivate() override;
  int IsActivated() override { return _active; }
  // QRVIRelationEvents
  const char* GetDeletionEvent() override { return QRVRelationDeleted; }
  void Refresh() override;
  int GetUserAccess() override { return _access; }
  void SetUserAccess(int mode) override { _access = mode; }
  int IsHidden() override { return _hidden; }
  void SetHidden(int hidden) override { _hidden = hidden; }
  QRVListValQRVBaseUnknown_var GetInputs() override;
  QRVListValQRVBaseUnknown_var GetOutputs() override;

  // Replaces the inputs and outputs; the relation stays registered with its parameters.
  void Connect(const std::vector<QRVCkeParmImpl*>& inputs, const std::vector<QRVCkeParmImpl*>& outputs);
  const std::vector<QRVHandle<QRVCkeParmImpl>>& Inputs() const { return _inputs; }
  const std::vector<QRVHandle<QRVCkeParmImpl>>& Outputs() const { return _outputs; }
  // Whether driving these outputs from these inputs would close a cycle among active relations.
  static bool WouldCycle(const std::vector<QRVCkeParmImpl*>& inputs,
                         const std::vector<QRVCkeParmImpl*>& outputs, const QRVCkeRelationImpl* except);
  // Computes the outputs from the inputs.
  virtual void Compute() = 0;

  // A pasted copy reads the copies of the inputs that were pasted with it and the others themselves. It
  // drives the copies of its outputs, and is active as its original was, when all of them were pasted;
  // otherwise it is left inactive on the original outputs, which keep their driver.
  void OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) override;
  // Takes the original's definition on the parameters given.
  virtual void Redefine(const QRVCkeRelationImpl& original, const std::vector<QRVCkeParmImpl*>& inputs,
                        const std::vector<QRVCkeParmImpl*>& outputs) = 0;

  // A removed relation stops driving; a deleted one forgets its parameters.
  void OnDetached() override { Deactivate(); }
  void OnDeleted() override;

 private:
  void Disconnect();

  bool _active = false;
  int _access = 3;
  int _hidden = 0;
  std::vector<QRVHandle<QRVCkeParmImpl>> _inputs;
  std::vector<QRVHandle<QRVCkeParmImpl>> _outputs;
};

// Propagation runs the active relations that read a changed parameter, and sends the value events
// once it has finished.
class QRVCkePropagation {
 public:
  QRVCkePropagation();
  ~QRVCkePropagation();
  // Called before a parameter's value changes.
  static void Changing(QRVCkeParmImpl* parameter);
  static void Changed(QRVCkeParmImpl* parameter);
};

// Makes a pending error of the host's catalogue and answers null or false through the caller.
void QRVCkeRaise(const char* key, std::vector<QRVUnicodeString> parameters);

// A new parameter of a start-up type in the container.
QRVHandle<QRVCkeParmImpl> QRVCkeMakeParameter(QRVFeatureContainer* container, const char* type,
                                              const char* name);
