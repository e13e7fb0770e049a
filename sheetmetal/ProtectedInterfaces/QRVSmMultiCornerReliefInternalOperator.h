// The middle class of the operators that make the relief wires of several corners of one sheet in one
// run. For each profile record of its list, in order, it creates the relief operator that the record
// asks for (CreateWireReliefOperator, given by the subclass), runs it and appends its wire to one shape
// body, which is also the result. The first record that fails ends the loop: its error is the run's,
// and the invalid cells of its relief operator become this operator's, so that a diagnosis shows them.
//
// The records are the caller's, except those read from a replay record, which the operator owns and
// deletes (RemoveReliefProfiles). The list never holds a null record.
#pragma once

#include "QRVSmProfile.h"
#include "QRVSmRootCornerReliefInternalOperator.h"

class QRVSmFacesInReach;

class QRV_EXPORT QRVSmMultiCornerReliefInternalOperator : public QRVSmRootCornerReliefInternalOperator {
 public:
  QRVSmMultiCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The pointers of the list are copied; null records are left out.
  QRVSmMultiCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                         const QRVListPtrQRVSmProfile& profiles, double thickness);
  ~QRVSmMultiCornerReliefInternalOperator() override;

  // Empties the output, then copies the pointers into it.
  void GetReliefProfiles(QRVListPtrQRVSmProfile& profiles) const;
  // Forgets the records held (deleting none) and copies the given pointers, null ones left out.
  void SetReliefProfiles(const QRVListPtrQRVSmProfile& profiles);
  double GetThickness() const { return _thickness; }
  void SetThickness(double thickness) { _thickness = thickness; }

  void Dump(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // After the root's values: the count of records (checked against what the record can bear), each
  // record as its Stream writes it, then the thickness. A record type other than 1 to 5 fails the load.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  // The wires of the records, gathered into one body; E_FAIL without journal or without any wire, else
  // the code of the last record tried (a failure is returned with the wires made before it).
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;
  // The shape itself; E_FAIL without shape.
  HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* shape, QRVBody*& result) override;
  // The wire of one record, made by its relief operator on the given top data; a relief that lays its
  // shape on the sheet finds the faces about its corner in the index the records of the run share.
  virtual HRESULT CreateWireRelief(QRVTopData& topData, QRVSmProfile* profile, QRVSmFacesInReach& faces,
                                   QRVBody*& wire);
  // A new relief operator for the record, the caller's to delete; null with a failure code otherwise.
  virtual HRESULT CreateWireReliefOperator(QRVTopData& topData, QRVSmProfile* profile,
                                           QRVSmRootCornerReliefInternalOperator*& reliefOperator) = 0;

  // In replay mode deletes every record; in every mode then empties the list.
  void RemoveReliefProfiles();
  const QRVListPtrQRVSmProfile& ReliefProfiles() const { return _profiles; }

 private:
  QRVListPtrQRVSmProfile _profiles;
  double _thickness = 0;
};
