// What the hole answers as a sheet-metal feature besides its own interface: its drilling data, how a
// pattern repeats it, its standard tables and their re-rooting, the replacement of its inputs, and what
// the technological processes read and edit of it.
#include <algorithm>

#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVICkeRelation.h"
#include "QRVISketch.h"
#include "QRVISmReRootStandardTables.h"
#include "QRVIStmHole.h"
#include "QRVIZLPHole.h"
#include "QRVSelections.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmManageStandardTablesAdpt.h"
#include "QRVSmReRootStandardTablesAdaptor.h"
#include "QRVSurface.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {
// Both role names serve twice in this file, in the replace ability and in the choice of
// replacement types, so the two answer for the same attributes.
constexpr const char* PointRole = "QRVSmHolePoint";
constexpr const char* SupportRole = "QRVSmHoleSupport";
constexpr const char* HoleTableName = "Hole Parameters Table";
// Below it the radius counts as unset, and the diameter's relation is the one a table takes over.
constexpr double UnsetRadius = 0.0001;

// A null relation tells the caller that nothing drives the parameter, in other words that it is
// free.
QRVICkeRelation_var DrivingRelation(const QRVISpecObject_var& parameter) {
  return QRVICkeParm_var(parameter.Get())->GetDrivingRelation();
}

// Takes the relation out of the publisher that holds it, and out of the model.
void RemoveFromPublisher(const QRVICkeRelation_var& relation) {
  // A relation without a father, or whose father publishes no parameters, is left where it is.
  // Otherwise it leaves the father's children first, then the current relation set, and is
  // destroyed last, since the earlier steps still need it alive.
  const QRVISpecObject_var feature(relation.Get());
  const QRVISpecObject_var father = feature ? feature->GetFather() : nullptr;
  if (!father || !QRVIParmPublisher_var(father.Get())) return;
  if (const QRVINewDescendants_var children(father.Get()); children) children->RemoveChild(feature.Get());
  QRVEditorContext::RemoveFromCurrentRelationSet(relation.Get());
  if (const LifeCycleObject_var life(relation.Get()); life) life->remove();
}

// Empties every association of the table.
void Disassociate(const QRVIDesignTable_var& table) {
  // Cells count from 1 and row 1 holds the column titles, which are also the keys of the
  // associations. A column whose title has no parameter is passed over, and a table without a
  // sheet is left as it is.
  const QRVICkeSheet_var sheet = table->GetSheet();
  for (int column = 1; sheet && column <= sheet->GetColumnCount(); ++column) {
    const QRVUnicodeString title = sheet->GetCell(1, column);
    if (table->GetColumnParameter(title.c_str())) table->RemoveAssociation(title.c_str());
  }
}
}  // namespace

// It adds nothing to the adapter's behaviour; the class exists so that the tie below has a type of
// the hole's own to attach to the feature.
class QRVESmHoleDrillingData : public QRVSmDrillingDataAdapter {
  QRV_CLASS(QRVESmHoleDrillingData, QRVSmDrillingDataAdapter)
};
QRV_TIE(QRVISmDrillingData, QRVESmHoleDrillingData, "QRVSmHole");

class QRVESmHoleFeatureToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(QRVESmHoleFeatureToPattern, QRVSmFeatureToPatternAdapter)
};
QRV_TIE(QRVISmFeatureToPattern, QRVESmHoleFeatureToPattern, "QRVSmHole");

// A new standard table takes over from the relation that drove the hole's size, and keeps, where it can,
// the row that an older table had.
class QRVESmHoleManageStandardTables : public QRVSmManageStandardTablesAdpt {
  QRV_CLASS(QRVESmHoleManageStandardTables, QRVSmManageStandardTablesAdpt)
 public:
  // The base makes the table and the hole's set-up then adapts it. When both a success and a table
  // come back, the code returned is the set-up's, so a table may be filled in although the call
  // fails. A success without a table is passed on unchanged.
  HRESULT CreateDesignTable(QRVBaseUnknown* source, const QRVUnicodeString& name,
                            const QRVUnicodeString& comment, QRVIDesignTable_var& table) override {
    const HRESULT made = QRVSmManageStandardTablesAdpt::CreateDesignTable(source, name, comment, table);
    return SUCCEEDED(made) && table ? SetUpHoleDesignTable(table) : made;
  }
  // Same course as the overload above, for a source given by its name; a change to one belongs in
  // the other too.
  HRESULT CreateDesignTable(const QRVUnicodeString& source, const QRVUnicodeString& name,
                            const QRVUnicodeString& comment, QRVIDesignTable_var& table) override {
    const HRESULT made = QRVSmManageStandardTablesAdpt::CreateDesignTable(source, name, comment, table);
    return SUCCEEDED(made) && table ? SetUpHoleDesignTable(table) : made;
  }

  HRESULT SetUpHoleDesignTable(const QRVIDesignTable_var& table);
};
QRV_TIE(QRVISmManageStandardTables, QRVESmHoleManageStandardTables, "QRVSmHole");

// A new table keeps the row of the old one by the standard's name, then by the diameter.
class QRVESmHoleReRootStandardTables : public QRVSmReRootStandardTablesAdaptor {
  QRV_CLASS(QRVESmHoleReRootStandardTables, QRVSmReRootStandardTablesAdaptor)
 public:
  // The place in the list is the priority, so the standard's name must be appended before the
  // diameter. Emptying the list first keeps out columns that the caller left in it.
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

// Only the points and the supports of a hole are replaced.
class QRVESmHoleReplaceAbility : public QRVZLPRolesReplaceAbility<PointRole, SupportRole> {
  QRV_CLASS(QRVESmHoleReplaceAbility, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVESmHoleReplaceAbility, "QRVSmHole");

// A point is replaced by a point on a plane, a point result or a sketch; a support by a plane, a surface
// result, a picked face or a surface.
class QRVESmHoleReplaceAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVESmHoleReplaceAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  // An absent attribute, or one that is neither of the two roles, is left to the base class. For
  // the two roles the list is allocated here and handed out through the pointer; nothing in this
  // class keeps or frees it.
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    const bool point = attribute && *attribute == PointRole;
    if (!point && !(attribute && *attribute == SupportRole))
      return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
    // Tested after the hand-over to the base, so a null output is refused here for the point and
    // support roles alone.
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    if (point)
      Offer(**behaviours,
            {&QRVIJWDPointOnPlane::ClassId, &QRVIMfZeroDimResult::ClassId, &QRVISketch::ClassId});
    else
      Offer(**behaviours, {&QRVIJWDPlane::ClassId, &QRVIMfBiDimResult::ClassId, &QRVIMfFsur::ClassId,
                           &QRVSurface::ClassId});
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVESmHoleReplaceAttrBehavior, "QRVSmHole");

// A feature of the selection first; failing that, a face featurized as a surface.
class QRVESmHoleReplaceUI : public QRVZLPFeatureOrSurfaceReplaceUI {
  QRV_CLASS(QRVESmHoleReplaceUI, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVESmHoleReplaceUI, "QRVSmHole");

class QRVESmHoleReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESmHoleReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVESmHoleReplaceUdfExternalView, "QRVSmHole");

// Runs once the base has made the table. The order matters: find the relation that drives the
// size, read the row it stood on, detach and remove it, select the matching row in the new table,
// and then let the new columns take hold of the parameters.
HRESULT QRVESmHoleManageStandardTables::SetUpHoleDesignTable(const QRVIDesignTable_var& table) {
  const QRVIZLPHole_var hole(GetImpl());
  if (!hole || !table) return E_FAIL;

  // The relation that drove the hole's size so far: the radius's, or the diameter's when the radius is
  // unset and free.
  QRVISpecObject_var radius;
  hole->GetRadiusParm(radius);
  QRVICkeRelation_var old = DrivingRelation(radius);
  double radiusValue = 0.0;
  hole->GetRadius(radiusValue);
  // The diameter is asked when the radius has no relation and no real value. A radius of 0.00005
  // passes the test and the diameter's relation is looked up; a free radius of 5 does not, so no
  // old relation is found and nothing is removed.
  if (!old && radiusValue <= UnsetRadius) {
    QRVISpecObject_var diameter;
    hole->GetDiameterParm(diameter);
    old = DrivingRelation(diameter);
  }

  // Rows count from 1. The first one stays selected when there was no relation, when the relation
  // was a plain one and not a table, or when the older table's row could not be read.
  int configuration = 1;
  if (old) {
    // Switched off before its associations and its place in the model are taken apart, so that it
    // no longer drives the size meanwhile.
    old->Deactivate();
    if (const QRVIDesignTable_var older(old.Get()); older) {
      int row = 0;
      QRVListValQRVUnicodeString columns, values;
      const QRVISmReRootStandardTables_var reRoot(GetImpl());
      // The row and its values are copied out while the older table is still associated; the
      // disassociation that follows empties what ties its columns to the parameters. Without a
      // re-rooting interface the read counts as failed, which also keeps the null handle from
      // being used below.
      const HRESULT read = reRoot ? reRoot->GetCurrentDTValues(older, row, columns, values) : E_FAIL;
      Disassociate(older);
      if (SUCCEEDED(read))
        configuration = std::max(1, reRoot->GetConfigurationAfterReRoot(table, row, columns, values));
    }
    // This may destroy the relation, so it comes after the last reading of the older table.
    RemoveFromPublisher(old);
  }
  // The row is chosen before the association, so the columns meet the hole's parameters with the
  // kept row already selected and not with another one.
  table->GetConfigurationParameter()->Valuate(static_cast<double>(configuration));

  // The table drives the parameters of the hole, and those of its father, that its columns name.
  const QRVISpecObject_var feature(GetImpl());
  const QRVISpecObject_var father = feature ? feature->GetFather() : nullptr;
  QRVListValQRVBaseUnknown_var publishers;
  publishers.Append(QRVBaseUnknown_var(QRVIParmPublisher_var(GetImpl()).Get()));
  publishers.Append(QRVBaseUnknown_var(QRVIParmPublisher_var(father.Get()).Get()));
  table->AssociateByName(publishers);
  // Lists count from 1 here: entry 1 is the hole's own publisher and entry 2 its father's. The
  // father's entry therefore stays in the list for the second association.
  publishers[1] = QRVBaseUnknown_var(QRVIParmPublisher_var(feature.Get()).Get());
  table->AssociateByName(publishers);
  return S_OK;
}

namespace {

// The hole behind a technological interface, or null when the object is none.
QRVIZLPHole_var HoleOf(const QRVBaseUnknown* self) { return QRVIZLPHole_var(self->GetImpl()); }

}  // namespace

// It holds no state: each call asks the object anew for its hole, answers E_FAIL when there is
// none, and otherwise forwards. On that failure the caller's output arguments keep their former
// values, unlike those of most getters in the internal interface further down.
class QRVEStmHole : public virtual QRVIStmHole {
  QRV_CLASS(QRVEStmHole, QRVBaseUnknown)
 public:
  // The handle is filled whatever the code says. It is null when the point found is no mechanical
  // feature, so a caller should test the handle as well as the code.
  HRESULT GetPoint(QRVIMmiMechanicalFeature_var& point) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVISpecObject_var found;
    const HRESULT code = hole->GetPoint(found);
    point = QRVIMmiMechanicalFeature_var(found.Get());
    return code;
  }
  // The single point travels as a list of one, because the hole takes its points through
  // AddPoints.
  HRESULT SetPoint(const QRVISpecObject_var& point) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVListValQRVISpecObject_var points;
    points.Append(point);
    return hole->AddPoints(points);
  }
  HRESULT SetSupport(const QRVISpecObject_var& support) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetSupport(support) : E_FAIL;
  }
  // It answers for a hole with exactly one support. With none or with two, the hole's own code
  // comes back and the argument is untouched, so a success does not prove that a support was
  // written. A lone support that is no mechanical feature gives E_FAIL.
  HRESULT GetSupport(QRVIMmiMechanicalFeature_var& support) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVListValQRVISpecObject_var supports;
    const HRESULT code = hole->GetSupports(supports);
    if (FAILED(code) || supports.Size() != 1) return code;
    support = QRVIMmiMechanicalFeature_var(supports[1].Get());
    return support ? code : E_FAIL;
  }
  // The object must be a parameter, which is checked here, before it is passed on as a
  // specification object.
  HRESULT SetDiameterParm(const QRVBaseUnknown_var& parameter) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole || !QRVICkeParm_var(parameter.Get())) return E_FAIL;
    return hole->SetDiameterParm(QRVISpecObject_var(parameter.Get()));
  }
  // The hole's return code is not looked at; success is judged by whether a parameter really came
  // back.
  HRESULT GetDiameterParm(QRVICkeParm_var& parameter) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVISpecObject_var found;
    hole->GetDiameterParm(found);
    parameter = QRVICkeParm_var(found.Get());
    return parameter ? S_OK : E_FAIL;
  }
  HRESULT SetType(int type) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetType(type) : E_FAIL;
  }
  // The type is passed on raw, without the mapping of the internal interface, and reads as 0 when
  // the hole writes none.
  HRESULT GetType(int& type) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    int read = 0;
    hole->GetType(read);
    type = read;
    return S_OK;
  }
  HRESULT GetViewCreation(QRVUnicodeString& view) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetViewCreation(view) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetPositionInDualView(point, direction) : E_FAIL;
  }
};
QRV_BOA(QRVIStmHole, QRVEStmHole, "QRVSmHole");

namespace {
// The types that a process knows; any other reads and writes as 0.
int KnownType(int type) { return type >= 1 && type <= 4 ? type : 0; }
}  // namespace

// The same forwarding as above, but with lists of points and plain values. The getters of points,
// support, diameter and type clear their output first, so a missing hole leaves an empty list, a
// null or a zero and no stale value.
class QRVEStmInternalHole : public virtual QRVIStmInternalHole {
  QRV_CLASS(QRVEStmInternalHole, QRVBaseUnknown)
 public:
  // The list keeps the hole's order and count: a point that is no mechanical feature goes in as a
  // null handle and is not dropped.
  HRESULT GetPoints(QRVListValQRVIMmiMechanicalFeature_var& points) override {
    points.RemoveAll();
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVListValQRVISpecObject_var found;
    const HRESULT code = hole->GetPoints(found);
    for (const QRVISpecObject_var& point : found) points.Append(QRVIMmiMechanicalFeature_var(point.Get()));
    return code;
  }
  HRESULT SetPoints(const QRVListValQRVIMmiMechanicalFeature_var& points) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVListValQRVISpecObject_var features;
    for (const QRVIMmiMechanicalFeature_var& point : points) features.Append(QRVISpecObject_var(point.Get()));
    return hole->AddPoints(features);
  }
  HRESULT SetSupport(const QRVISpecObject_var& support) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetSupport(support) : E_FAIL;
  }
  // Several supports are accepted here: the first that converts to a mechanical feature is taken.
  // When none does, the support stays null although the hole's code may be a success.
  HRESULT GetSupport(QRVIMmiMechanicalFeature_var& support) override {
    support = nullptr;
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVListValQRVISpecObject_var supports;
    const HRESULT code = hole->GetSupports(supports);
    for (const QRVISpecObject_var& candidate : supports)
      if (!support) support = QRVIMmiMechanicalFeature_var(candidate.Get());
    return code;
  }
  HRESULT SetDiameter(const double& diameter) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetDiameter(diameter) : E_FAIL;
  }
  HRESULT GetDiameter(double& diameter) override {
    diameter = 0.0;
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetDiameter(diameter) : E_FAIL;
  }
  // The pointer comes from QueryInterface, so on success the caller holds a reference and must
  // release it. A hole without a diameter parameter gives E_FAIL and a null pointer.
  HRESULT GetDiameterParm(QRVICkeParm** parameter) override {
    if (!parameter) return E_FAIL;
    *parameter = nullptr;
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    QRVISpecObject_var found;
    hole->GetDiameterParm(found);
    if (!found) return E_FAIL;
    return found->QueryInterface(QRVICkeParm::ClassId(), reinterpret_cast<void**>(parameter));
  }
  // An unknown type is not refused but stored as 0: 4 is written as 4, while 5 and -1 are both
  // written as 0.
  HRESULT SetType(const int& type) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetType(KnownType(type)) : E_FAIL;
  }
  // The type is mapped on reading too, since the hole may hold a value written through the other
  // interface, which does no mapping.
  HRESULT GetType(int& type) override {
    type = 0;
    const QRVIZLPHole_var hole = HoleOf(this);
    if (!hole) return E_FAIL;
    int read = 0;
    const HRESULT code = hole->GetType(read);
    type = KnownType(read);
    return code;
  }
  HRESULT SetPosition(const QRVMathPoint& point) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->SetPosition(point) : E_FAIL;
  }
  HRESULT GetViewCreation(QRVUnicodeString& view) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetViewCreation(view) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVIZLPHole_var hole = HoleOf(this);
    return hole ? hole->GetPositionInDualView(point, direction) : E_FAIL;
  }
};
QRV_BOA(QRVIStmInternalHole, QRVEStmInternalHole, "QRVSmHole");
