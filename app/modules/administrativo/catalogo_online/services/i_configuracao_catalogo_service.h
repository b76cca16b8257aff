#pragma once

#include "app/modules/administrativo/catalogo_online/dtos/configuracao_catalogo_dto.h"

#include <optional>
#include <vector>

struct ProdutoDto;

// The only way the catalogue and digital-menu settings are saved. Blocking
// (database, catalogue service, cloud base): run off the UI thread.
class IConfiguracaoCatalogoService {
public:
    virtual ~IConfiguracaoCatalogoService() = default;
    // The settings row, or none.
    virtual std::optional<ConfiguracaoCatalogoDto> getFirst() const = 0;
    // The rest has a default for readers that only read the settings.
    virtual ConfiguracaoCatalogoDto saveOrUpdate(ConfiguracaoCatalogoDto /*record*/) { throw indisponivel(); }
    // Moves the new-orders cursor alone (its column; while sync is on the row
    // is queued for the cloud); nothing else of the settings is checked or written.
    virtual void atualizarUltimoIdPedidoImportado(qint64 /*id*/) { throw indisponivel(); }
    // Completes when the subdomain may be used, else fails with the reason.
    virtual void validarSubdominio(const QString & /*subdominio*/) { throw indisponivel(); }
    virtual bool subdominioDisponivel(const QString & /*subdominio*/) { throw indisponivel(); }
    virtual void registrarSubdominio(const QString & /*subdominio*/) { throw indisponivel(); }
    virtual void removerSubdominio(const QString & /*subdominio*/) { throw indisponivel(); }
    virtual void salvarProdutosCatalogoOnline(const std::vector<ProdutoDto> & /*produtos*/) { throw indisponivel(); }
    virtual void salvarProdutosMenuDigital(const std::vector<ProdutoDto> & /*produtos*/) { throw indisponivel(); }
    virtual std::vector<ProdutoDto> getProdutosVendidoCatalogo() const { throw indisponivel(); }
    virtual std::vector<ProdutoDto> getProdutosExibidosNoMenuDigital() const { throw indisponivel(); }
    // Whether the shop would always look closed with these settings.
    virtual bool exibirMensagemLojaFechadaCatalogoOnline(const ConfiguracaoCatalogoDto & /*record*/) const {
        throw indisponivel();
    }

private:
    static AppException indisponivel() {
        return AppException(QStringLiteral("Configurações do Catálogo Online indisponíveis."));
    }
};
