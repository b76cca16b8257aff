#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/dados_empresa/stores/dados_empresa_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QList>
#include <QMetaType>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

// The page's route argument; both flags are false when the route has none.
struct DadosEmpresaArgsPage {
    bool primeirosPassos = false;
    bool focarTelefone = false;
};
Q_DECLARE_METATYPE(DadosEmpresaArgsPage)

// Lines of business asked in the first run; they only choose the next step.
enum class EnumRamosAtividade { varejoEmGeral, baresERestaurantes };
QString labelRamoAtividade(EnumRamosAtividade ramo);

// The company profile form, one per page visit.
class DadosEmpresaController : public IScaffoldFormController {
public:
    struct Servicos {
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        // Whether the online catalogue is on (it needs the company's phone); none: off.
        std::function<bool()> catalogoHabilitado;
        // Reloads the tax-burden table of a state, off the UI thread.
        std::function<void(const QString &siglaEstado)> recarregarNcm;
        // Reloads the company into the global state.
        std::function<void()> carregarDadosEmpresa;
        // Opens a route on top and waits for it (data passed along).
        std::function<void(const QString &rota, const QVariant &data)> abrir;
        std::function<void()> fechar;
    };
    static constexpr const char *kRotaMesasComandas = "/configuracoes/mesas_comandas_config/primeiros_passos";
    static constexpr const char *kRotaOperador = "/operador/primeiros_passos";

    explicit DadosEmpresaController(Servicos servicos);

    QProperty<bool> loading{false};
    DadosEmpresaStore empresa;
    QList<EnumRamosAtividade> ramosAtividade;
    // Whether a profile with its CPF/CNPJ is stored; before that the number is asked.
    bool possuiCadastro() const { return possuiCadastro_; }

    void load() override;
    void save() override { save(false); }
    void save(bool primeirosPassos);
    // The save in steps. The record to write, checked (the screen's thread);
    // the write itself (cloud and file; no store touched, so it may run on a
    // worker); what follows once it is stored, `anterior` the row before it.
    struct Gravacao {
        DadosEmpresaDto registro;
        std::optional<DadosEmpresaDto> anterior;
    };
    Gravacao prepararGravacao() const;
    DadosEmpresaDto gravar(const DadosEmpresaDto &registro) const { return s_.dadosEmpresa->saveOrUpdate(registro); }
    void aplicarGravacao(const DadosEmpresaDto &salvo, const std::optional<DadosEmpresaDto> &anterior, bool primeirosPassos);
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    void proximaEtapa();
    void ramosAtividadeChanged(EnumRamosAtividade ramo, std::optional<bool> marcado);

    // The stored digits written as a CPF or a CNPJ.
    static QString formatarCpfCnpj(const QString &texto);

    QString toString() const;

    // The page closed once the work is done, unless the closing was given.
    void servirPagina(QWidget *pagina) { fecharPaginaServida(s_.fechar, pagina); }

private:
    Servicos s_;
    bool possuiCadastro_ = false;
};
