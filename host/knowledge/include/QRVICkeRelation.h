// Relations: formulas over parameters and design tables.
//
// A formula body names its inputs a1, a2, ... by position. It is evaluated at once, in dependency
// order, whenever it is created, modified or activated or an input changes, on plain values in
// metres and radians. The body reads back with each aN replaced by that input's relative name.
#pragma once

#include "QRVICkeParm.h"

class QRV_EXPORT QRVICkeRelation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeRelation, QRVBaseUnknown)
 public:
  // A parameter has at most one active relation: activating one deactivates the other.
  // Deactivation keeps the last value. Activating a relation that would close a cycle fails.
  virtual bool Activate() = 0;
  virtual void Deactivate() = 0;
  virtual int IsActivated() = 0;
  // Evaluates again now.
  virtual void Refresh() = 0;
  // 3 until it is set.
  virtual int GetUserAccess() = 0;
  virtual void SetUserAccess(int mode) = 0;
  virtual int IsHidden() = 0;
  virtual void SetHidden(int hidden) = 0;

  virtual QRVListValQRVBaseUnknown_var GetInputs() = 0;
  // The parameters it drives; one for a formula.
  virtual QRVListValQRVBaseUnknown_var GetOutputs() = 0;
  QRVICkeParm_var GetOutput();
};

class QRV_EXPORT QRVICkeRelationExp : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeRelationExp, QRVBaseUnknown)
 public:
  // The body with each aN replaced by the relative name of input N, otherwise as it was given.
  virtual QRVUnicodeString GetFormulaBody() = 0;
  // The body as it was given, in a1, a2, ...
  virtual QRVUnicodeString GetGenericFormulaBody() = 0;
  // New inputs and a new body; false, with a pending error and nothing changed, for a malformed
  // body or a cycle.
  virtual bool Modify(const QRVListValQRVBaseUnknown_var& inputs, const char* body) = 0;
  // Replaces input N, from 1.
  virtual bool ReplaceInput(int position, QRVICkeParm* input) = 0;
};
QRV_HANDLE(QRVICkeRelationExp);

// Evaluates a formula's body on other inputs into a result parameter of its own. It touches neither
// the output nor any event.
class QRV_EXPORT QRVICkeEvaluator : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeEvaluator, QRVBaseUnknown)
 public:
  // Inputs are set from index 0.
  virtual void SetInput(int index, QRVICkeParm* input) = 0;
  virtual HRESULT Evaluate() = 0;
  virtual QRVICkeParm_var GetResult() = 0;
};
QRV_HANDLE(QRVICkeEvaluator);

// The name by which formulas refer to a parameter: the back-quoted, backslash-separated path of its
// fathers below the part, with equal siblings numbered. It is unique in the part, and no name is a
// substring of another.
QRV_EXPORT QRVUnicodeString QRVCkeRelativeName(QRVBaseUnknown* parameter);

// What walks the children that a feature publishes.
class QRV_EXPORT QRVIParmVisitor {
 public:
  virtual ~QRVIParmVisitor() = default;
  // 0 goes on; any other code ends the walk with that code.
  virtual HRESULT Visit(QRVBaseUnknown* child) = 0;
};

// What a feature publishes to knowledge: the part and every sheet feature answer it.
class QRV_EXPORT QRVIParmPublisher : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmPublisher, QRVBaseUnknown)
 public:
  // Appends the direct children that answer the interface of that name.
  virtual void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) = 0;
  // The relative name of a parameter, as formula bodies read it.
  virtual QRVUnicodeString GetRelativeName(QRVBaseUnknown* parameter) = 0;
  // Hands the visitor every direct child, in the order of GetDirectChildren with no interface; when
  // recursive, each child that publishes children of its own has them visited right after it. E_FAIL
  // without a visitor; otherwise 0, or the code with which the visitor ended the walk.
  virtual HRESULT VisitChildren(QRVIParmVisitor* visitor, int recursive);
};
QRV_HANDLE(QRVIParmPublisher);

// The comment and links that a user attaches to a feature. A link is an address with a name, which is
// the address itself until one is set.
class QRV_EXPORT QRVIAllowUserInfo : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIAllowUserInfo, QRVBaseUnknown)
 public:
  virtual QRVUnicodeString GetComment() = 0;
  virtual void SetComment(const QRVUnicodeString& comment) = 0;
  // Links keep the order in which they were added; adding one twice keeps one. Removing an absent link
  // gives E_FAIL.
  virtual QRVList<QRVUnicodeString> GetURLs() = 0;
  // The names of the links, in the order of their addresses.
  virtual QRVList<QRVUnicodeString> GetNameOfURLs() = 0;
  // The name of the link of that address; E_FAIL, and an empty name, without such a link.
  virtual HRESULT GetNameOfURL(const QRVUnicodeString& url, QRVUnicodeString& name) = 0;
  // The address of the first link of that name; E_FAIL, and an empty address, without one.
  virtual HRESULT GetURL(const QRVUnicodeString& name, QRVUnicodeString& url) = 0;
  virtual void AddURL(const QRVUnicodeString& url) = 0;
  // Adds the link with that name, or renames the link of that address where it is.
  virtual void SetURL(const QRVUnicodeString& url, const QRVUnicodeString& name) = 0;
  virtual HRESULT RemoveURL(const QRVUnicodeString& url) = 0;
  // The link at that position, counted from 1.
  virtual HRESULT RemoveURL(int position) = 0;
  // The first link of that name.
  virtual HRESULT RemoveURLByName(const QRVUnicodeString& name) = 0;
};
QRV_HANDLE(QRVIAllowUserInfo);

// How the knowledge tools name a feature.
class QRV_EXPORT QRVIKweCustomNaming : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIKweCustomNaming, QRVBaseUnknown)
 public:
  // Whether the feature is hidden from the names that the tools make.
  virtual bool IsHiddenFromNaming() = 0;
  virtual bool IsNameEditable() = 0;
  virtual bool IsNamedByType() = 0;
  virtual QRVUnicodeString GetCustomName() = 0;
  // The object whose name stands for this one's, or null.
  virtual QRVBaseUnknown_var GetNamingDelegate() = 0;
};
QRV_HANDLE(QRVIKweCustomNaming);

// The knowledge side of a feature, for the adapters that serve it: the feature and its activity.
class QRV_EXPORT QRVCkeFeature : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVCkeFeature, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetFeature() const { return QRVISpecObject_var(GetImpl()); }
  // The feature's activity parameter, made on first request; null for an object that is no feature.
  QRVICkeParm_var GetActivityParameter() const { return QRVGetActivityParameter(GetFeature().Get()); }
};

// The knowledge adapter of a feature: it publishes the feature's children, names its parameters for
// formulas and keeps the comment and links that a user attaches to it.
class QRV_EXPORT QRVCkeBasicAdapter : public QRVCkeFeature,
                                      public virtual QRVIParmPublisher,
                                      public virtual QRVIAllowUserInfo {
  QRV_CLASS(QRVCkeBasicAdapter, QRVCkeFeature)
 public:
  // The feature's children that answer the interface, in their order; all of them for no name.
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override;
  QRVUnicodeString GetRelativeName(QRVBaseUnknown* parameter) override {
    return QRVCkeRelativeName(parameter);
  }

  QRVUnicodeString GetComment() override { return _comment; }
  void SetComment(const QRVUnicodeString& comment) override { _comment = comment; }
  QRVList<QRVUnicodeString> GetURLs() override { return _urls; }
  QRVList<QRVUnicodeString> GetNameOfURLs() override { return _urlNames; }
  HRESULT GetNameOfURL(const QRVUnicodeString& url, QRVUnicodeString& name) override;
  HRESULT GetURL(const QRVUnicodeString& name, QRVUnicodeString& url) override;
  void AddURL(const QRVUnicodeString& url) override;
  void SetURL(const QRVUnicodeString& url, const QRVUnicodeString& name) override;
  HRESULT RemoveURL(const QRVUnicodeString& url) override;
  HRESULT RemoveURL(int position) override;
  HRESULT RemoveURLByName(const QRVUnicodeString& name) override;

 private:
  QRVUnicodeString _comment;
  // Addresses and names, position for position.
  QRVList<QRVUnicodeString> _urls;
  QRVList<QRVUnicodeString> _urlNames;
};

// The default publisher of parts and sheet features, from which the library's publishers derive.
class QRV_EXPORT QRVMfOtherParmPublisherExt : public QRVCkeBasicAdapter {
  QRV_CLASS(QRVMfOtherParmPublisherExt, QRVCkeBasicAdapter)
};

class QRV_EXPORT QRVEZLPParametersPublisherAdapter : public QRVMfOtherParmPublisherExt {
  QRV_CLASS(QRVEZLPParametersPublisherAdapter, QRVMfOtherParmPublisherExt)
};

// A design table: a named relation over a sheet of text cells. Rows and columns count from 1; row 1
// holds titles such as "Deduction (mm)" and counts among the rows; configuration n is row n + 1.
class QRV_EXPORT QRVICkeSheet : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeSheet, QRVBaseUnknown)
 public:
  virtual int GetRowCount() = 0;
  virtual int GetColumnCount() = 0;
  // The text as written, units included; empty outside the sheet.
  virtual QRVUnicodeString GetCell(int row, int column) = 0;
  // Converted by the column title's unit to metres or radians: 2 under "(mm)" reads as 0.002. False
  // when the cell holds no number.
  virtual bool GetNumber(int row, int column, double& value) = 0;
  // The titles without their units.
  virtual QRVList<QRVUnicodeString> GetColumnNames() = 0;
  // From 1, with or without the unit; 0 for an absent column.
  virtual int FindColumn(const char* name) = 0;
  // The representation that the sheet was read from; null for a stored document, a file or a text.
  virtual QRVBaseUnknown_var GetSourceDocument() = 0;
};
QRV_HANDLE(QRVICkeSheet);

// What a sheet keeps of a stored document it was read from, which it does not give as its source.
class QRV_EXPORT QRVICkeSheetInternal : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeSheetInternal, QRVBaseUnknown)
 public:
  // The stored document; null for any other source.
  virtual QRVBaseUnknown_var GetInternalSourceDocument() = 0;
};
QRV_HANDLE(QRVICkeSheetInternal);

class QRV_EXPORT QRVIDesignTable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIDesignTable, QRVBaseUnknown)
 public:
  virtual QRVICkeSheet_var GetSheet() = 0;
  // The table becomes the parameter's driver. 8, changing nothing, when the column already has
  // another parameter; S_FALSE, doing nothing, for an absent column. The name may carry its unit.
  virtual HRESULT AddAssociation(const char* column, QRVICkeParm* parameter) = 0;
  virtual HRESULT RemoveAssociation(const char* column) = 0;
  // By name, with the parameters that the publishers hold; doing it twice is harmless.
  virtual HRESULT AssociateByName(const QRVListValQRVBaseUnknown_var& publishers) = 0;
  virtual QRVICkeParm_var GetColumnParameter(const char* column) = 0;
  // An integer from 1; its change revalues every associated parameter.
  virtual QRVICkeParm_var GetConfigurationParameter() = 0;
};
QRV_HANDLE(QRVIDesignTable);

// Makes relations without a father. A failure gives null and leaves a pending error that says why.
class QRV_EXPORT QRVICkeRelationFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeRelationFactory, QRVBaseUnknown)
 public:
  virtual QRVICkeRelation_var CreateFormula(const char* name, const char* comment, const char* unused,
                                            QRVICkeParm* output, const QRVListValQRVBaseUnknown_var& inputs,
                                            const char* body, QRVBaseUnknown* publisher = nullptr,
                                            bool = false) = 0;
  // From a tab-separated text file, or from the text itself.
  virtual QRVICkeRelation_var CreateDesignTable(const char* name, const char* comment, const char* path) = 0;
  virtual QRVICkeRelation_var CreateDesignTableFromText(const char* name, const char* comment,
                                                        const char* text) = 0;
  // From the document of a stored object, which the sheet keeps as its source. E_FAIL, with the table
  // empty and a pending error, when the object is not stored, its document cannot be read, or its text
  // is no table. The last two arguments are accepted and ignored.
  virtual HRESULT CreateDesignTable(QRVIDesignTable_var& table, const QRVUnicodeString& name,
                                    const QRVUnicodeString& comment, QRVBaseUnknown* source, int = 1,
                                    int = 0) = 0;
  // A sheet alone on the document of a stored object, in the same way.
  virtual HRESULT CreateSheet(QRVBaseUnknown* source, QRVICkeSheet_var& sheet) = 0;
};
QRV_HANDLE(QRVICkeRelationFactory);

// The same creations from stored documents, for the callers that ask for them under this name.
class QRV_EXPORT QRVIKweInternalFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIKweInternalFactory, QRVBaseUnknown)
 public:
  virtual HRESULT CreateDesignTable(QRVIDesignTable_var& table, const QRVUnicodeString& name,
                                    const QRVUnicodeString& comment, QRVBaseUnknown* source, int = 1,
                                    int = 0) = 0;
  virtual HRESULT CreateSheet(QRVBaseUnknown* source, QRVICkeSheet_var& sheet) = 0;
};
QRV_HANDLE(QRVIKweInternalFactory);

class QRV_EXPORT QRVKweVolatileSheetFactory {
 public:
  // A sheet of no part on the document of a stored object, as CreateSheet makes it; null, with a pending
  // error, when there is none. The names and the last argument are unused.
  static QRVICkeSheet_var CreateVolatileSheet(QRVBaseUnknown* source, const QRVList<QRVUnicodeString>& names,
                                              int = -1);
};

// The relations that the editor shows as current. The host keeps no such set, so taking a relation out
// of it changes nothing.
class QRV_EXPORT QRVEditorContext {
 public:
  static void RemoveFromCurrentRelationSet(QRVBaseUnknown*) {}
  static void RemoveFromCurrentRelSet(QRVBaseUnknown* relation) { RemoveFromCurrentRelationSet(relation); }
};
