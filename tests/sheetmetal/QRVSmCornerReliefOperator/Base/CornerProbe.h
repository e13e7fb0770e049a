// A corner-relief operator whose two steps the test gives, with the base's services in reach.
#pragma once

#include <functional>

#include "QRVSmRootCornerReliefInternalOperator.h"

class CornerProbe : public QRVSmRootCornerReliefInternalOperator {
 public:
  using Step = std::function<HRESULT(QRVKBWJournalList*, QRVBody*&)>;
  using ResultStep = std::function<HRESULT(QRVKBWJournalList*, QRVBody*, QRVBody*&)>;

  CornerProbe(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support = nullptr)
      : QRVSmRootCornerReliefInternalOperator(factory, topData, support) {}

  Step shape = [](QRVKBWJournalList*, QRVBody*&) { return S_OK; };
  ResultStep result = [](QRVKBWJournalList*, QRVBody* shape, QRVBody*& out) {
    out = shape;
    return S_OK;
  };
  int resultCalls = 0;

  using QRVSmInternalTopoOperator::GetInvalidCells;
  using QRVSmInternalTopoOperator::UnStreamTransfoEdges;
  using QRVSmRootCornerReliefInternalOperator::AppendBody;
  using QRVSmRootCornerReliefInternalOperator::CreateCircle;
  using QRVSmRootCornerReliefInternalOperator::CreateSquare;
  using QRVSmRootCornerReliefInternalOperator::GetAxisIntersection;
  using QRVSmRootCornerReliefInternalOperator::GetBendingCells;
  using QRVSmRootCornerReliefInternalOperator::GetBendingSupportFaces;
  using QRVSmRootCornerReliefInternalOperator::GetCloserVertex;
  using QRVSmRootCornerReliefInternalOperator::GetCommonSupportFace;
  using QRVSmRootCornerReliefInternalOperator::GetEdgesCloserVertices;
  using QRVSmRootCornerReliefInternalOperator::GetFaceAxis;
  using QRVSmRootCornerReliefInternalOperator::GetInternalBodies;
  using QRVSmRootCornerReliefInternalOperator::GetPlaneAxis;
  using QRVSmRootCornerReliefInternalOperator::GetSquarePoints;
  using QRVSmRootCornerReliefInternalOperator::GetSupportPlane;
  using QRVSmRootCornerReliefInternalOperator::RemoveInternalBody;
  using QRVSmRootCornerReliefInternalOperator::RemoveReplayTransfoEdges;
  using QRVSmRootCornerReliefInternalOperator::SortCellsByMinDistance;

 protected:
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& body) override { return shape(journal, body); }
  HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* body, QRVBody*& out) override {
    ++resultCalls;
    return result(journal, body, out);
  }
};
