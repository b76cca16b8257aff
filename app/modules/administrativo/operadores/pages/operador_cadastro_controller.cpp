/*
 * Takes one operator from the form to the services: it checks permission, writes the record and
 * then does the follow-up of a save or a deletion. Both operations are built as GravacaoEmEtapas
 * values; save() and deleteRecord() run theirs at once through executarAqui(). load() has to come
 * before either, because appConfig_ tells the follow-up which operator this terminal keeps logged
 * in.
 */
#include "app/modules/administrativo/operadores/pages/operador_cadastro_controller.h"

#include "app/app_controller.h"
#include "app/shared/exceptions/app_exception.h"

#include <algorithm>

OperadorCadastroController::OperadorCadastroController(Servicos servicos) : s_(std::move(servicos)) {
    operador = OperadorDto(std::nullopt, {}, {}, {}, EnumFuncaoOperador::admin);
}

// The role is held twice, in the record and in the funcao property that the page reads to check a
// radio, so both are set here.
void OperadorCadastroController::editar(const OperadorDto &o) {
    operador = o;
    operador.logado = false;
    funcao = o.funcao;
}

void OperadorCadastroController::load() { appConfig_ = s_.appConfig->getFirst(); }

// Returns quietly when there is no AppController or an administrator is logged. acao has to begin
// with a space, since it is joined straight after the role's name.
void OperadorCadastroController::verificarAdmin(const QString &acao) const {
    if (!s_.app || s_.app->operadorAdmin()) return;
    const QString funcaoLogado = enumDescricao(s_.app->operador.value()->funcao).toLower();
    throw AppException(QStringLiteral("Usuário ") + funcaoLogado + acao);
}

void OperadorCadastroController::save(bool primeirosPassos) { gravacao(primeirosPassos).executarAqui(); }

GravacaoEmEtapas OperadorCadastroController::gravacao(bool primeirosPassos) {
    auto ultimoPasso = [this, primeirosPassos] {
        if (primeirosPassos) proximaEtapa();
        else if (s_.fechar) s_.fechar();
    };
    // An unchanged form writes nothing and needs no permission; it goes straight to the last step.
    if (!formChanged) return {[] {}, ultimoPasso};
    if (primeirosPassos && !habilitarControleUsuariosPrimeirosPassos.value()) return {[] {}, [this] { proximaEtapa(); }};
    verificarAdmin(QStringLiteral(" não tem permissão para salvar ou editar outro usuário."));

    // Kept apart because the record the service returns replaces operador below, while the session
    // and the configuration take the password as typed.
    const QString senhaDigitada = operador.senha;
    return gravacaoDe(
        operador, [s = s_.operador](const OperadorDto &o) { return s->saveOrUpdate(o); },
        [this, senhaDigitada, ultimoPasso](const OperadorDto &salvo) {
            operador = salvo;
            operador.senha = senhaDigitada;
            formChanged = false;

            const std::optional<QString> nomeado = appConfig_ ? appConfig_->idOperador : std::nullopt;
            // If the configuration names A and B is being saved, A stays logged as long as the
            // lookup finds A. If A is not found, B takes over.
            if (nomeado && *nomeado != operador.fields.id && s_.operador->getById(*nomeado)) {
                if (s_.onDataChanged) s_.onDataChanged(operador, false);
                return ultimoPasso();
            }
            // The first operator of a terminal, or the logged one editing himself, is
            // (still) the logged operator.
            operador.logado = true;
            if (s_.app) s_.app->setOperador(operador);
            if (appConfig_) {
                appConfig_->idOperador = operador.fields.id;
                appConfig_->senhaOperadorLogado = senhaDigitada;
                appConfig_ = s_.appConfig->saveOrUpdate(*appConfig_);
            }
            if (s_.onDataChanged) s_.onDataChanged(operador, false);
            ultimoPasso();
        });
}

void OperadorCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

GravacaoEmEtapas OperadorCadastroController::exclusaoEmEtapas() {
    verificarAdmin(QStringLiteral(" não tem permissão para excluir outro usuário."));
    // Permission was checked while building, so a refusal is thrown before any step runs.
    return exclusaoDe(
        operador, [s = s_.operador](const OperadorDto &o) { s->deleteRecord(o); },
        [this](const OperadorDto &) {
            const bool eraLogado = editandoProprioUsuario();
            bool abrirLogin = false;
            if (eraLogado) {
                if (s_.app) s_.app->limpaInformacoesOperador(true);
                const auto restantes = s_.operador->getAll();
                abrirLogin = std::any_of(restantes.begin(), restantes.end(),
                                         [](const OperadorDto &o) { return o.funcao == EnumFuncaoOperador::admin; });
            }
            if (s_.onDataChanged) s_.onDataChanged(operador, true);
            // Opening the login replaces closing the page; the two never both happen.
            if (abrirLogin && s_.abrirLogin) return s_.abrirLogin();
            if (s_.fechar) s_.fechar();
        });
}

void OperadorCadastroController::proximaEtapa() {
    if (s_.irParaDashboard) s_.irParaDashboard();
}
