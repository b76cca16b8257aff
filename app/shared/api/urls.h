#pragma once

#include <QString>

// Endpoint settings and fixed credentials of the maker's services. All of them
// come from the installation settings; a missing or empty one fails with a
// Portuguese message naming what is not configured. None is ever logged.
namespace urls {

QString baseCentralizadaApiUrl();
QString queltoApiUrl();
QString ordemPagamentoUrl();
QString websocketPagamentoUrl();
QString catalogoOnlineApiUrl();
QString contaDigitalUrl();
QString vinculacaoApiUrl();
QString consultaCepApiUrl();
QString produtoApiUrl();

QString baseCentralizadaKey();
QString queltoClientSecret();
QString catalogoOnlineKey();
QString vinculacaoKey();
QString consultaCepKey();
QString produtoToken();

// Throws AppException "<what> não configurado(a) nesta instalação." when absent or empty.
QString requiredSetting(const char *key, const QString &what);

}  // namespace urls
