#pragma once

#include "app/shared/stores/cidade_store.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

// The city chosen in a picker; select() opens the city search page.
class CidadeBuscaController {
public:
    CidadeBuscaController();
    CidadeBuscaController(const CidadeBuscaController &) = delete;
    CidadeBuscaController &operator=(const CidadeBuscaController &) = delete;

    static QString path();  // /configuracoes/cidade/buscar

    QProperty<std::shared_ptr<CidadeStore>> cidade;
    QProperty<std::optional<QString>> id;

    void set(std::shared_ptr<CidadeStore> value) { cidade = std::move(value); }
    // done runs when the page has closed, also without a choice.
    void select(std::function<void()> done = {});
    QString toString() const;
};

// A picker of a register whose search page closes with one record of type
// Dto (customer, supplier, operator, device, service fee...).
template <class Dto>
class RecordBuscaController {
public:
    explicit RecordBuscaController(QString path) : path_(std::move(path)) {}
    RecordBuscaController(const RecordBuscaController &) = delete;
    RecordBuscaController &operator=(const RecordBuscaController &) = delete;

    QProperty<std::optional<Dto>> record;
    void set(std::optional<Dto> value) { record = std::move(value); }
    const QString &path() const { return path_; }
    // Opens the search page; a page closed without a record changes nothing.
    void selecionar(std::function<void()> done = {});

private:
    QString path_;
};

#include "app/shared/components/buscas_widgets/busca_widget.h"

template <class Dto>
void RecordBuscaController<Dto>::selecionar(std::function<void()> done) {
    busca::selecionar(path_, {}, [this, done](const QVariant &r) {
        if (r.canConvert<Dto>()) set(r.value<Dto>());
        if (done) done();
    });
}

// The search pages the pickers open.
namespace busca_routes {
QString cliente();                 // /cliente/buscar
QString fornecedor();              // /configuracoes/fornecedor/buscar
QString operador();                // /operador/buscar
QString dispositivo();             // /dispositivo/buscar
QString taxaServico();             // /configuracoes/mesas_comandas_config/taxa_servico/buscar
QString prodGrupo();               // /prod_grupo/buscar
QString prodSubgrupo();            // /produto/buscar_subgrupo
}  // namespace busca_routes
