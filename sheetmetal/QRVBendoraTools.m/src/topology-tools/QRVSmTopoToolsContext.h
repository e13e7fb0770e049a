// The operator context that a topology service makes for itself: a new configuration, a journal on it
// and a top data on both, all gone when the service returns.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

struct QRVSmOperatorContext {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  // A temporary body of one vertex domain that holds the vertex.
  static QRVBody* VertexBody(QRVGeoFactory& factory, QRVVertex& vertex) {
    QRVBody* body = factory.CreateBody(1, "Unknown");
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(vertex);
    body->AddDomain(*domain);
    return body;
  }
  // A temporary body that holds the domain.
  static QRVBody* DomainBody(QRVGeoFactory& factory, QRVDomain& domain) {
    QRVBody* body = factory.CreateBody(1, "Unknown");
    body->AddDomain(domain);
    return body;
  }
};
