#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

class AppController;

// The operator being registered or edited, one per page visit.
class OperadorCadastroController : public IScaffoldFormController {
public:
    struct Servicos {
        std::shared_ptr<IOperadorService> operador;
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<AppController> app;  // the logged operator
        // Told of each saved (or deleted) record: the list refreshes its row.
        std::function<void(const OperadorDto &, bool deleted)> onDataChanged;
        std::function<void()> irParaDashboard;
        // After deleting the logged operator while an administrator remains.
        std::function<void()> abrirLogin;
        std::function<void()> fechar;
    };
    explicit OperadorCadastroController(Servicos servicos);

    OperadorDto operador;
    QProperty<bool> loading{false};
    QProperty<bool> podeExcluir{true};
    QProperty<bool> mostrarSenha{false};
    QProperty<bool> mostrarSenhaConfirmacao{false};
    QProperty<EnumFuncaoOperador> funcao{EnumFuncaoOperador::admin};
    QProperty<bool> habilitarControleUsuariosPrimeirosPassos{false};
    const std::optional<AppConfigDto> &appConfig() const { return appConfig_; }

    // Takes a copy of the operator to edit (not flagged as logged).
    void editar(const OperadorDto &o);

    void load() override;
    void save() override { save(primeirosPassos); }
    void save(bool primeirosPassos);
    void deleteRecord() override;
    // The form's own save: the next step of the first run, or back.
    bool primeirosPassos = false;
    GravacaoEmEtapas gravacaoEmEtapas() override { return gravacao(primeirosPassos); }
    GravacaoEmEtapas gravacao(bool primeirosPassos);
    GravacaoEmEtapas exclusaoEmEtapas() override;
    // Whether the operator edited is the one this terminal keeps logged in.
    bool editandoProprioUsuario() const { return appConfig_ && appConfig_->idOperador == operador.fields.id; }
    bool canDelete() const override { return podeExcluir.value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    void proximaEtapa();

    void setNome(const QString &v) { operador.nome = v; }
    void setLogin(const QString &v) { operador.login = v.trimmed(); }
    void setSenha(const QString &v) { operador.senha = v; }
    void setFuncao(EnumFuncaoOperador f) {
        operador.funcao = f;
        funcao = f;
    }
    void setComissaoPercentual(double v) { operador.comissaoPercentual = v; }
    void setHabilitarControleUsuariosPrimeirosPassos(bool v) {
        habilitarControleUsuariosPrimeirosPassos = v;
        formChanged = true;
    }

    // The page closed once the work is done, unless the closing was given.
    void servirPagina(QWidget *pagina) { fecharPaginaServida(s_.fechar, pagina); }

private:
    void verificarAdmin(const QString &acao) const;
    Servicos s_;
    std::optional<AppConfigDto> appConfig_;
};
