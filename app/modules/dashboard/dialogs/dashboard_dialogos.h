#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;
class DashboardController;
class CertificadoDigitalDisponivelController;
struct ReleaseNote;

// How the dashboard opens its dialogs and the browser. Defaults to the real
// dialogs; tests put recorders in their place.
struct DashboardDialogos {
    std::function<void(QWidget *, const QString &)> erro;
    std::function<void(QWidget *, std::function<void()> atualizar)> versaoMinima;
    std::function<void(QWidget *, DashboardController &, const QString &)> contingencia;
    std::function<void(QWidget *, const QString &)> certificadoVencido;
    std::function<void(QWidget *, std::shared_ptr<CertificadoDigitalDisponivelController>)> certificadoDisponivel;
    std::function<void(QWidget *, const ReleaseNote &)> releaseNotes;
    std::function<bool(QWidget *, const QString &versao)> atualizacaoDisponivel;
    std::function<void(QWidget *)> statusSincronizacao;
    std::function<void(const QString &url)> abrirUrl;
    // Numbers the authority already held that an issue passed over.
    std::function<void(QWidget *, const QString &)> numerosUsados;

    static DashboardDialogos padrao();
    // The set in use.
    static DashboardDialogos &atual();
};

// The text of a failure as the user reads it.
QString dashboardMensagemErro(std::exception_ptr e);
