#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <QList>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// One group row of the group picker.
class GrupoSelecionarStore {
public:
    explicit GrupoSelecionarStore(ProdGrupoDto grupo) : grupo(std::move(grupo)) {}
    GrupoSelecionarStore(const GrupoSelecionarStore &) = delete;
    GrupoSelecionarStore &operator=(const GrupoSelecionarStore &) = delete;

    bool setSelecionado(bool v) {
        selecionado = v;
        return v;
    }
    bool modificado() const { return selecionado.value() != selecionadoInicial; }
    QString toString() const;

    ProdGrupoDto grupo;
    bool selecionadoInicial = false;
    QProperty<bool> selecionado{false};
};
using GrupoSelecionarStorePtr = std::shared_ptr<GrupoSelecionarStore>;
using GruposSelecionar = QList<GrupoSelecionarStorePtr>;

struct GrupoSelecionarDto {
    QString titulo{};
    QString mensagem{};
    GruposSelecionar gruposSelecionados{};  // found again by group id
    QList<ProdGrupoDto> gruposIgnorados{};
};

// The rows shown; false keeps the page open.
using GrupoSelecionarOnSave = std::function<std::optional<bool>(const GruposSelecionar &)>;
// The rows to answer and all rows; an answer replaces the rows to answer.
using GrupoSelecionarOnValidate = std::function<std::optional<GruposSelecionar>(const GruposSelecionar &, const GruposSelecionar &)>;

class ProdGrupoSelecionarController {
public:
    explicit ProdGrupoSelecionarController(std::shared_ptr<ProdGrupoService> service) : service_(std::move(service)) {}
    ProdGrupoSelecionarController(const ProdGrupoSelecionarController &) = delete;
    ProdGrupoSelecionarController &operator=(const ProdGrupoSelecionarController &) = delete;

    QList<ProdGrupoDto> gruposIgnorados;
    QProperty<bool> isLoading{false};
    QProperty<std::optional<QString>> searchValue;
    QProperty<GruposSelecionar> gruposDisplayed;
    GruposSelecionar grupos() const { return grupos_; }

    // Without preselected rows every group starts ticked; a preselected
    // group deleted since is shown again, ticked.
    void load(const GruposSelecionar &selecionados);
    void filter(const std::optional<QString> &texto);
    void search(const std::optional<QString> &texto) {
        searchValue = texto;
        filter(texto);
    }
    // Rows shown that are ticked or were changed.
    GruposSelecionar resultado() const;

private:
    std::shared_ptr<ProdGrupoService> service_;
    GruposSelecionar grupos_;
};

class ListaSelecionavel;
class QStackedLayout;

// "Grupos": the groups with check boxes; answers the chosen rows on confirm.
class ProdGrupoSelecionarPage : public QWidget {
    Q_OBJECT
public:
    ProdGrupoSelecionarPage(std::shared_ptr<ProdGrupoSelecionarController> controller, GrupoSelecionarDto dto,
                            GrupoSelecionarOnSave onSave, GrupoSelecionarOnValidate onValidate = {}, QWidget *parent = nullptr);
    ProdGrupoSelecionarController &controller() const { return *controller_; }
    ListaSelecionavel *lista() const { return lista_; }
    void salvar();

private:
    void refazer();
    std::shared_ptr<ProdGrupoSelecionarController> controller_;
    GrupoSelecionarDto dto_;
    GrupoSelecionarOnSave onSave_;
    GrupoSelecionarOnValidate onValidate_;
    QStackedLayout *body_;
    QWidget *loading_, *vazio_, *conteudo_;
    ListaSelecionavel *lista_;
    QPropertyNotifier n1_, n2_;
};
