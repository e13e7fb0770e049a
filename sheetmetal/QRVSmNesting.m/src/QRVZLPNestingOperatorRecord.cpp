// The replay record, the top output and the dump of the nesting operator.
#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPNestingOperator.h"

namespace {

void WriteVectorTo(QRVKBWOutput& output, const QRVMathVector& v) {
  output << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
}

}  // namespace

QRVExtKBWReplay* QRVZLPNestingOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

void QRVZLPNestingOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = 1;
  stream.OpenWriteStreamHeader(position, version, 1);
  stream.WriteShort(RecordVersion, "Version");
  WriteInputCKBWObject(stream, _body);
  WriteInputCKBWObject(stream, _fixedCell);
  QRVWriteVector(stream, _BodyGrainDirection);
  stream.WriteULong(static_cast<std::uint32_t>(_OrientationCstType));
  stream.WriteBoolean(_upsideDown != 0);
  QRVWriteAxis(stream, _SheetMathAxis);
  stream.WriteDouble(_XDimension);
  stream.WriteDouble(_YDimension);
  stream.WriteDouble(_Thickness);
  QRVWriteVector(stream, _SheetGrainDirection);
  stream.WriteDouble(_MinDistanceBetweenParts);
  stream.WriteDouble(_MinDistanceFromBoundaries);
  stream.WriteULong(static_cast<std::uint32_t>(_NumberOfPartsInsidePattern));
  stream.WriteULong(static_cast<std::uint32_t>(_Criterion));
  stream.WriteDouble(_MinDistanceFromBoundariesY);
  stream.CloseWriteStreamHeader(position, version);
}

void QRVZLPNestingOperator::ReadInput(QRVKBWStream& stream, const QRVListPtrQRVGeometry&,
                                      const QRVListPtrQRVGeometry&, short, short recordVersion) {
  QRVGeometry* body = ReadInputCKBWObject(stream);
  if (body && !dynamic_cast<QRVBody*>(body)) stream.Refuse("a body tag that names no body");
  _body = static_cast<QRVBody*>(body);
  QRVGeometry* cell = ReadInputCKBWObject(stream);
  if (cell && !dynamic_cast<QRVCell*>(cell)) stream.Refuse("a fixed cell tag that names no cell");
  _fixedCell = static_cast<QRVCell*>(cell);
  QRVMathVector grain;
  QRVReadVector(stream, grain);
  _BodyGrainDirection = QRVMathDirection(grain);
  std::uint32_t value = 0;
  stream.ReadULong(value);
  _OrientationCstType = static_cast<int>(value);
  stream.ReadBoolean(_upsideDown);
  QRVReadAxis(stream, _SheetMathAxis);
  stream.ReadDouble(_XDimension);
  stream.ReadDouble(_YDimension);
  stream.ReadDouble(_Thickness);
  QRVReadVector(stream, grain);
  _SheetGrainDirection = QRVMathDirection(grain);
  stream.ReadDouble(_MinDistanceBetweenParts);
  stream.ReadDouble(_MinDistanceFromBoundaries);
  stream.ReadULong(value);
  _NumberOfPartsInsidePattern = static_cast<int>(value);
  if (recordVersion >= 2) {
    stream.ReadULong(value);
    _Criterion = static_cast<int>(value);
  } else {
    _Criterion = Automatic;
  }
  if (recordVersion >= 3)
    stream.ReadDouble(_MinDistanceFromBoundariesY);
  else
    _MinDistanceFromBoundariesY = _MinDistanceFromBoundaries;
}

void QRVZLPNestingOperator::WriteTopOutput(QRVKBWStream& stream) {
  QRVTopOperator::WriteTopOutput(stream);
  WriteInputMathTransfosList(stream, _finalTransformations);
  WriteInputJournalInfosList(stream, _infoKinds, _infoFirstNumbers, _infoSecondNumbers);
}

void QRVZLPNestingOperator::ReadTopOutput(QRVKBWStream& stream) {
  QRVTopOperator::ReadTopOutput(stream);
  ReadInputMathTransfosList(stream, _finalTransformations);
  ReadInputJournalInfosList(stream, _infoKinds, _infoFirstNumbers, _infoSecondNumbers);
}

void QRVZLPNestingOperator::WriteInputCellsList(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()));
  for (const QRVCell* cell : cells) stream.WriteULong(GetGeometryTag(cell));
}

void QRVZLPNestingOperator::ReadInputCellsList(QRVKBWStream& stream, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    QRVGeometry* object = ReadInputCKBWObject(stream);
    auto* cell = dynamic_cast<QRVCell*>(object);
    if (object && !cell) stream.Refuse("a cell tag that names no cell");
    cells.Append(cell);
  }
}

void QRVZLPNestingOperator::WriteInputLongsList(QRVKBWStream& stream, const std::vector<int>& values) {
  stream.WriteULong(static_cast<std::uint32_t>(values.size()));
  for (int value : values) stream.WriteULong(static_cast<std::uint32_t>(value));
}

void QRVZLPNestingOperator::ReadInputLongsList(QRVKBWStream& stream, std::vector<int>& values) {
  values.clear();
  std::uint32_t count = 0;
  stream.ReadCount(count, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t value = 0;
    stream.ReadULong(value);
    values.push_back(static_cast<int>(value));
  }
}

void QRVZLPNestingOperator::WriteInputJournalInfosList(QRVKBWStream& stream, const std::vector<int>& kinds,
                                                       const std::vector<int>& firstNumbers,
                                                       const std::vector<int>& secondNumbers) {
  stream.WriteULong(static_cast<std::uint32_t>(kinds.size()));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    stream.WriteULong(static_cast<std::uint32_t>(kinds[i]));
    stream.WriteULong(static_cast<std::uint32_t>(i < firstNumbers.size() ? firstNumbers[i] : 0));
    stream.WriteULong(static_cast<std::uint32_t>(i < secondNumbers.size() ? secondNumbers[i] : 0));
  }
}

void QRVZLPNestingOperator::ReadInputJournalInfosList(QRVKBWStream& stream, std::vector<int>& kinds,
                                                      std::vector<int>& firstNumbers,
                                                      std::vector<int>& secondNumbers) {
  kinds.clear();
  firstNumbers.clear();
  secondNumbers.clear();
  std::uint32_t count = 0;
  stream.ReadCount(count, 12);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t kind = 0, first = 0, second = 0;
    stream.ReadULong(kind);
    stream.ReadULong(first);
    stream.ReadULong(second);
    kinds.push_back(static_cast<int>(kind));
    firstNumbers.push_back(static_cast<int>(first));
    secondNumbers.push_back(static_cast<int>(second));
  }
}

void QRVZLPNestingOperator::WriteInputMathTransfosList(
    QRVKBWStream& stream, const std::vector<QRVMathTransformation>& transformations) {
  stream.WriteULong(static_cast<std::uint32_t>(transformations.size()));
  for (const QRVMathTransformation& transformation : transformations)
    QRVWriteTransformation(stream, transformation);
}

void QRVZLPNestingOperator::ReadInputMathTransfosList(QRVKBWStream& stream,
                                                      std::vector<QRVMathTransformation>& transformations) {
  transformations.clear();
  std::uint32_t count = 0;
  // A transformation is twelve doubles.
  stream.ReadCount(count, 96);
  for (std::uint32_t i = 0; i < count; ++i) {
    QRVMathTransformation transformation;
    QRVReadTransformation(stream, transformation);
    transformations.push_back(transformation);
  }
}

void QRVZLPNestingOperator::WriteInputCKBWObject(QRVKBWStream& stream, const QRVGeometry* object) {
  stream.WriteULong(GetGeometryTag(object));
}

QRVGeometry* QRVZLPNestingOperator::ReadInputCKBWObject(QRVKBWStream& stream) {
  std::uint32_t tag = 0;
  stream.ReadULong(tag);
  QRVGeoFactory* factory = GetFactory();
  return factory && tag ? factory->FindObjectFromTag(tag) : nullptr;
}

QRVZLPNestingOperator* QRVLoadQRVZLPNestingOperator(QRVKBWStream& stream, void*, short version) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short header = 0;
  stream.OpenReadStreamHeader(position, header, 1);
  short recorded = -1;
  stream.ReadShort(recorded, "Version");
  std::unique_ptr<QRVZLPNestingOperator> op;
  if (recorded >= 1 && recorded <= 3) {
    op = std::make_unique<QRVZLPNestingOperator>(record.factory, record.topData);
    op->SetFreezeMode(record.freezeMode);
    op->DefineInputAndOutputObjects(record.consumed, record.referred);
    op->ReadInput(stream, record.consumed, record.referred, version, recorded);
    op->AdoptRecordContext(record.configuration, std::move(record.journal));
  }
  stream.CloseReadStreamHeader(position, header);
  return op.release();
}

void QRVZLPNestingOperator::DumpCKBWObject(QRVKBWOutput& output, const QRVGeometry* object) {
  output << GetGeometryTag(object);
}

void QRVZLPNestingOperator::DumpEdges(QRVKBWOutput& output, const QRVString& name,
                                      const QRVListPtrQRVCell& edges, const std::vector<int>& orientations,
                                      const QRVListPtrQRVCell& supports,
                                      const QRVListPtrQRVCell* initBodyCells) {
  for (int i = 1; i <= edges.Size(); ++i) {
    output << name << " n°" << i << " : ";
    if (initBodyCells && i <= initBodyCells->Size()) {
      output << " On init Body = ";
      DumpCKBWObject(output, (*initBodyCells)[i]);
    }
    output << " On cutting wire = ";
    DumpCKBWObject(output, edges[i]);
    output << " orient = " << (std::size_t(i) <= orientations.size() ? orientations[std::size_t(i) - 1] : 0)
           << " ";
    output << "Support = ";
    DumpCKBWObject(output, i <= supports.Size() ? supports[i] : nullptr);
    output << "\n";
  }
}

void QRVZLPNestingOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "\n ---- QRVZLPNestingOperator KBWReplay Dump ---- \n\n";
  output << " -- Inputs Definition -- \n\n";
  output << " Init body : ";
  DumpCKBWObject(output, _body);
  output << "\n\n Fixed cell : ";
  DumpCKBWObject(output, _fixedCell);
  output << "\n\n _BodyGrainDirection : ";
  WriteVectorTo(output, _BodyGrainDirection);
  output << "\n\n _OrientationCstType : " << _OrientationCstType << ", "
         << (_OrientationCstType == GrainDirectionCst ? "orientation constraint = GrainDirection"
                                                      : "No orientation constraint")
         << "\n\n";
  output << " _AllowUpsideDown : " << (_upsideDown ? 1 : 0) << "\n\n";
  output << " _SheetMathAxis : \n";
  output << "origin ";
  WriteVectorTo(output, _SheetMathAxis.GetOrigin() - QRVMathPoint(0, 0, 0));
  output << " first ";
  WriteVectorTo(output, _SheetMathAxis.GetFirstDirection());
  output << " second ";
  WriteVectorTo(output, _SheetMathAxis.GetSecondDirection());
  output << " third ";
  WriteVectorTo(output, _SheetMathAxis.GetThirdDirection());
  output << "\n\n";
  output << " _XDimension : " << _XDimension << "\n\n _YDimension : " << _YDimension << "\n\n";
  output << " _Thickness : " << _Thickness << "\n\n";
  output << " _SheetGrainDirection : ";
  WriteVectorTo(output, _SheetGrainDirection);
  output << "\n\n _MinDistanceBetweenParts : " << _MinDistanceBetweenParts << "\n\n";
  output << " _MinDistanceFromBoundaries : " << _MinDistanceFromBoundaries << "\n\n";
  output << " _MinDistanceFromBoundariesY : " << _MinDistanceFromBoundariesY << "\n\n";
  output << " _NumberOfPartsInsidePattern : " << _NumberOfPartsInsidePattern << "\n\n";
  output << " _Criterion : " << _Criterion << "\n\n";
}
