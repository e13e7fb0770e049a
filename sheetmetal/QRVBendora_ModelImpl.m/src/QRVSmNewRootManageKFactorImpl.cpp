/*
 * Ties the K factor management interface to the "ZLP_NewRoot" type, with default construction and
 * destruction.
 */
#include "QRVSmNewRootManageKFactorImpl.h"

#include "QRVDictionary.h"

QRVSmNewRootManageKFactorImpl::QRVSmNewRootManageKFactorImpl() = default;
QRVSmNewRootManageKFactorImpl::~QRVSmNewRootManageKFactorImpl() = default;

QRV_TIE(QRVISmManageKFactor, QRVSmNewRootManageKFactorImpl, "ZLP_NewRoot");
