// The table of available sheets: a design table under the general parameters, named "SheetMetal
// Thickness Table", whose rows give a thickness with its bend radii, K factor and sheet standard.
// Choosing a row values all of them at once; a new table replaces the older ones.
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVISmParameterSets.h"
#include "QRVSmManageStandardTablesAdpt.h"

namespace {
// Both names a new table and recognises earlier ones. If it changed, tables already stored in
// models under the old name would no longer be found and replaced.
constexpr const char* TableName = "SheetMetal Thickness Table";
constexpr const char* TableComment = "SheetMetal table of available sheet thicknesses";

// The comparison is exact, case included, which is why callers list several spellings of one
// title.
bool IsOneOf(const QRVUnicodeString& title, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (title == name) return true;
  return false;
}

// Does nothing for an object that is no parameter or for a parameter that nothing drives. The
// relation is switched off, not deleted.
void DeactivateDriver(const QRVISpecObject_var& parameter) {
  const QRVICkeParm_var knowledge(parameter.Get());
  if (const QRVICkeRelation_var driver = knowledge ? knowledge->GetDrivingRelation() : nullptr; driver)
    driver->Deactivate();
}

void Associate(const QRVIDesignTable_var& table, const QRVISpecObject_var& parameter,
               std::initializer_list<const char*> titles) {
  const QRVICkeParm_var knowledge(parameter.Get());
  if (!knowledge) return;
  // Every spelling is offered to the table, without looking first at which of them its sheet
  // contains.
  for (const char* title : titles) table->AddAssociation(title, knowledge.Get());
}

// Takes a design table out of the model, with its associations and its sheet.
void RemoveDesignTable(const QRVISpecObject_var& holder, const QRVIDesignTable_var& table) {
  if (!table) return;
  // The table stops driving before it is taken apart, so its parameters are not driven by it while
  // the associations go.
  if (const QRVICkeRelation_var relation(table.Get()); relation && relation->IsActivated())
    relation->Deactivate();
  // The first row of the sheet holds the column titles, and these are the keys of the
  // associations. This has to come before the table is removed, as the sheet is reached through
  // it.
  if (const QRVICkeSheet_var sheet = table->GetSheet(); sheet)
    for (int column = 1; column <= sheet->GetColumnCount(); ++column)
      table->RemoveAssociation(sheet->GetCell(1, column).c_str());
  if (const QRVINewDescendants_var children(holder.Get()); children) children->RemoveChild(table.Get());
  if (const LifeCycleObject_var life(table.Get()); life) {
    // The table leaves the editor's current relation set while it still exists; the next call ends
    // its life.
    QRVEditorContext::RemoveFromCurrentRelationSet(table.Get());
    life->remove();
  }
}

bool IsOlderThicknessTable(const QRVIDesignTable_var& table) {
  const QRVISpecObject_var named(table.Get());
  // The name need only contain the title, so "SheetMetal Thickness Table.1" is recognised as well.
  // Requiring a sheet here lets RemoveOlderTables read the columns without testing it again.
  return table && named && QRVUnicodeString(named->GetDisplayName()).Search(TableName) >= 0 &&
         table->GetSheet();
}
}  // namespace

class QRVESmGeneralParameterManageStandardTables : public QRVSmManageStandardTablesAdpt {
  QRV_CLASS(QRVESmGeneralParameterManageStandardTables, QRVSmManageStandardTablesAdpt)
 public:
  // The name and comment passed in are ignored here in favour of the fixed ones, whereas the
  // overload below uses those it is given.
  HRESULT CreateDesignTable(QRVBaseUnknown* source, const QRVUnicodeString&, const QRVUnicodeString&,
                            QRVIDesignTable_var& table) override {
    const HRESULT code =
        QRVSmManageStandardTablesAdpt::CreateDesignTable(source, TableName, TableComment, table);
    return Finish(code, table);
  }
  HRESULT CreateDesignTable(const QRVUnicodeString& docSetOfId, const QRVUnicodeString& name,
                            const QRVUnicodeString& comment, QRVIDesignTable_var& table) override {
    const HRESULT code = QRVSmManageStandardTablesAdpt::CreateDesignTable(docSetOfId, name, comment, table);
    return Finish(code, table);
  }

 private:
  // Shared end of both creations. The new table is linked first and then added under the feature,
  // even if the linking failed, and the code of the linking is what the caller gets. The graph is
  // redrawn in each case.
  HRESULT Finish(HRESULT code, const QRVIDesignTable_var& table) {
    if (SUCCEEDED(code) && table) {
      code = LinkDesignTable(table);
      if (const QRVINewDescendants_var children(GetImpl()); children) children->AddChild(table.Get());
    }
    RedrawGraph();
    return code;
  }

  HRESULT LinkDesignTable(const QRVIDesignTable_var& table) {
    if (!table) return E_FAIL;
    const QRVISpecObject_var feature(GetImpl());
    const QRVISmGeneralParameter_var general(GetImpl());
    // These tests come before any driver is switched off, so a failure here leaves the model's
    // relations as they were.
    if (!feature || !feature->GetFeatContainer() || !QRVIParmPublisher_var(GetImpl()) || !general)
      return E_FAIL;
    QRVISpecObject_var thickness, kFactor, radius, minimum, standard;
    general->GetThicknessParm(thickness);
    general->GetKFactorParm(kFactor);
    general->GetBendRadiusParm(radius);
    general->GetMinimumBendRadiusParm(minimum);
    general->GetSheetMetalStandardParm(standard);

    // The present drivers of what the table will drive let go.
    const QRVICkeSheet_var sheet = table->GetSheet();
    // A table without a sheet gives no titles, so no driver is switched off, but the steps after
    // the loop still run.
    for (const QRVUnicodeString& title : sheet ? sheet->GetColumnNames() : QRVList<QRVUnicodeString>()) {
      if (IsOneOf(title, {"KFactor", "K factor", "Kfactor"})) {
        DeactivateDriver(kFactor);
      } else if (IsOneOf(title, {"Radius", "DefaultBendRadius"})) {
        DeactivateDriver(radius);
      } else if (IsOneOf(title, {"Thickness", "thickness"})) {
        const QRVICkeParm_var knowledge(thickness.Get());
        if (!knowledge) continue;
        if (const QRVICkeRelation_var driver = knowledge->GetDrivingRelation(); driver) {
          // Once the direct driver is off, the search through the other relations is not needed.
          driver->Deactivate();
          continue;
        }
        // Reached when the thickness has no driving relation. Its listed relations are then
        // searched by name, and here the name must equal the title exactly, unlike in
        // IsOlderThicknessTable.
        for (const QRVBaseUnknown_var& entry : knowledge->ListRelations(2)) {
          const QRVISpecObject_var named(entry.Get());
          if (named && QRVUnicodeString(named->GetDisplayName()) == TableName)
            QRVICkeRelation_var(entry.Get())->Deactivate();
        }
      }
    }

    // The older tables go before the associations are made, so their removal cannot undo what the
    // new table is given.
    RemoveOlderTables(feature, table);

    // Names are looked up under the feature and, when it has one, under its father, so that
    // parameters published at either level can be matched.
    QRVListValQRVBaseUnknown_var publishers;
    publishers.Append(QRVBaseUnknown_var(GetImpl()));
    if (const QRVISpecObject_var father = feature->GetFather(); father)
      publishers.Append(QRVBaseUnknown_var(father.Get()));
    table->AssociateByName(publishers);

    // The matching by name may not cover titles that differ from the parameter names, such as
    // "Radius", so the known titles are tied to their parameters explicitly.
    Associate(table, radius, {"Radius", "DefaultBendRadius"});
    Associate(table, minimum, {"MinimumBendRadius"});
    // Every title whose driver was let go is associated, so that the K factor follows the table.
    Associate(table, kFactor, {"K factor", "Kfactor", "KFactor"});
    Associate(table, thickness, {"Thickness", "thickness"});
    Associate(table, standard, {"SheetMetalStandard", "SheetmetalStandard"});
    return S_OK;
  }

  // The older thickness tables and the tables that drive their columns' parameters go, each once.
  void RemoveOlderTables(const QRVISpecObject_var& feature, const QRVIDesignTable_var& kept) {
    const QRVINewDescendants_var children(feature.Get());
    if (!children) return;
    // Removing a table changes the list of relations, so it is read again at each step and the
    // walk restarts after a removal. With a relation, an older table and the new one, position 2
    // is removed, the walk returns to 1 and ends after the two that remain.
    for (int position = 1; position <= children->GetDirectChildren("QRVICkeRelation").Size(); ++position) {
      const QRVListValQRVISpecObject_var relations = children->GetDirectChildren("QRVICkeRelation");
      const QRVIDesignTable_var older(relations[position].Get());
      // A relation that is no design table gives a null handle and is passed over here, as is the
      // table being installed.
      if (!IsOlderThicknessTable(older) || older == kept) continue;
      std::vector<QRVIDesignTable_var> removed;
      const QRVICkeSheet_var sheet = older->GetSheet();
      for (const QRVUnicodeString& title : sheet->GetColumnNames()) {
        const QRVICkeParm_var parameter = older->GetColumnParameter(title.c_str());
        const QRVIDesignTable_var driver(parameter ? parameter->GetDrivingRelation().Get() : nullptr);
        // A parameter driven by something other than a design table keeps its driver.
        if (!driver || driver == kept) continue;
        if (std::find(removed.begin(), removed.end(), driver) == removed.end()) removed.push_back(driver);
      }
      // A table that drives its own columns is already in the list by now, so the test keeps it
      // from being removed twice.
      if (std::find(removed.begin(), removed.end(), older) == removed.end()) removed.push_back(older);
      // Removal waits until the columns have been read, because the sheet and the column
      // parameters are reached through the older table.
      for (const QRVIDesignTable_var& table : removed) RemoveDesignTable(feature, table);
      // The loop's increment turns this into 1, the first position.
      position = 0;
    }
  }
};

QRV_TIE(QRVISmManageStandardTables, QRVESmGeneralParameterManageStandardTables, "QRVSm_GeneralParameters");
