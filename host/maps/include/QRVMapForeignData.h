// The data of a foreign map: a streamed attribute that the library subclasses. The map owns the very
// object it was made with, because callers fill it afterwards; bodies linked from the data stay usable
// after their removal from the factory.
#pragma once

#include "QRVKBWAttribute.h"
#include "QRVMapObject.h"

class QRVGeoFactory;
class QRVKBWStream;
class QRVMapManager;
class QRVMapOperator;
class QRVTopOperator;
struct QRVTopData;

class QRV_EXPORT QRVMapForeignData : public QRVKBWStreamAttribute {
 public:
  QRVMapForeignData() = default;
  QRVMapForeignData(const QRVMapForeignData& other) = default;
  ~QRVMapForeignData() override;

  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override;

  // The operator that maps one cell, given as a body of one domain; the caller owns it. The top data
  // has a journal, through which the images of the cell and of its boundary are found.
  virtual QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                            QRVMapTransformationMode mode) = 0;
  // New data that the caller owns: a copy, or one moved as the manager says (its options and
  // transformation), for which the data calls the manager back for its bodies.
  virtual QRVMapForeignData* Clone(QRVMapManager& manager);
  virtual QRVMapForeignData* CloneAndMove3D(QRVMapManager& manager) = 0;
  // Moves this data in place.
  virtual HRESULT Move3D(QRVMapManager& manager);
  virtual HRESULT StreamForeignData(QRVKBWStream& stream) const = 0;
  virtual HRESULT UnStreamForeignData(QRVKBWStream& stream) = 0;
  virtual int IsEqual(const QRVMapForeignData* other) const;
  // Whether the data is of the kind that its library names so; none by default.
  virtual int IsAKindOf(const char*) const { return 0; }
  // Declares the data's bodies as inputs of an operator's replay record.
  virtual void AddInputObject(QRVTopOperator& op);

  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();
};
