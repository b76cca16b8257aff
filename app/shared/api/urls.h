#pragma once

#include "app/shared/exceptions/servico_nao_configurado_exception.h"

#include <QString>

#include <exception>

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

using ServicoNaoConfiguradoException = ::ServicoNaoConfiguradoException;

// Throws ServicoNaoConfiguradoException "<what> não configurado nesta instalação." when absent or empty.
QString requiredSetting(const char *key, const QString &what);

// For the calls the program makes by itself (start-up checks, usage
// summaries): a service that is not configured is not an error to show.
// True when `error` is one; its text goes to the day's log the first time
// only. Any other error answers false and is left to the caller.
bool naoConfiguradoRegistrado(std::exception_ptr error);

}  // namespace urls
