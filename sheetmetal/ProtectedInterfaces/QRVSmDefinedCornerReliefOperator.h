// A relief drawn by the user: a body of wires, each turned to run the same way about the sheet around
// the corner before the single operator lays it on the sheet. The wire body is an input: the operator
// never removes it.
#pragma once

#include "QRVSmSingleCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmDefinedCornerReliefOperator : public QRVSmSingleCornerReliefInternalOperator {
 public:
  QRVSmDefinedCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmDefinedCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                   const QRVListPtrQRVCell& bendingCells, const QRVRawColldouble& kFactors,
                                   QRVBody* wireBody, double thickness, QRVMapTransformationMode mode);
  ~QRVSmDefinedCornerReliefOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  QRVBody* GetWireBody() const { return _wireBody; }

 protected:
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;
  // Every body but the user's wire body.
  void RemoveBody(QRVBody* body) override;

  // "QRVBendoraInputError_ERR_0753" without wire, "QRVBendoraInputError_ERR_0752" for a wire that
  // crosses itself.
  HRESULT CheckWires(QRVBody* wireBody);
  HRESULT CheckWire(QRVWire* wire);
  // A face on a bounded copy of the surface.
  HRESULT CreateSupportProfileBody(QRVSurface* surface, QRVBody*& body);
  // The wire body with each wire run the right way (the same body when none had to turn).
  // The journals of the work go into the given one, when there is one.
  HRESULT OrientWires(QRVBody* wireBody, QRVBody* supportProfile, int sign, QRVKBWJournalList* journal,
                      QRVBody*& oriented);
  unsigned char IsWireWellOriented(QRVWire* wire, QRVBody* supportProfile, int sign,
                                   QRVKBWJournalList* journal);
  // The wire and a straight edge from its end back to its start.
  HRESULT CloseWire(QRVWire* wire, QRVBody*& closed);
  // The closed wire projected on the support profile and filled into a face there, with the senses of the
  // wire's first edge image in the projected wire and in that face.
  HRESULT CreateProfileFace(QRVBody* wire, QRVBody* supportProfile, QRVKBWJournalList* journal,
                            QRVBody*& face, int& wireSense, int& faceSense);
  HRESULT ReverseWire(QRVWire* wire, QRVBody*& reversed);

  QRVBody* _wireBody = nullptr;
};

extern "C" QRV_EXPORT QRVSmDefinedCornerReliefOperator* QRVLoadQRVSmDefinedCornerReliefOperator(
    QRVKBWStream& stream, void* unused, short version);
