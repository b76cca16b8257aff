#pragma once

#include "app/modules/administrativo/sincronizacao/services/i_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/i_sinc_contract.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

// The link of a finished sale to its fiscal note: a message with keys of its
// own, only ever written.
class VincularVendaNotaFiscalContract : public ISincContract<VendaDto> {
public:
    VincularVendaNotaFiscalContract() = default;
    VincularVendaNotaFiscalContract(std::optional<VendaDto> venda, QString dispositivo) {
        dto = std::move(venda);
        idDispositivo = std::move(dispositivo);
    }
    Json toJson() const override;
    // Links are never read back.
    void fromJson(const Json &) override;
};

class IVincularVendaNotaFiscalSincService {
public:
    virtual ~IVincularVendaNotaFiscalSincService() = default;
    virtual VincularVendaNotaFiscalContract post(const VendaDto &venda) = 0;
};

// Sends each queued link as a POST, whatever its operation, after the other
// changes of the pass; a link the cloud answers with a conflict already
// exists there and counts as sent. Nothing else of the engine applies.
class VincularVendaNotaFiscalSincService : public ISincService, public IVincularVendaNotaFiscalSincService {
public:
    explicit VincularVendaNotaFiscalSincService(std::shared_ptr<IVendaRepositoryLocal> vendas = VendaRepositoryLocal::criar())
        : vendas_(std::move(vendas)) {}
    QString getNomeEntidade() const override { return QStringLiteral("vincular_venda_nota_fiscal"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("vínculo da venda com nota fiscal"); }
    QString endPoint() const override { return QStringLiteral("vincularVendaNotaFiscal"); }

    VincularVendaNotaFiscalContract post(const VendaDto &venda) override;
    void sincToCloud(const SincronizacaoDto &entry) override;
    std::optional<VendaDto> getById(const QString &) { return std::nullopt; }

    void limparTabela() override {}
    int getCountData() override { return 0; }
    void sincFromCloud(const SincronizacaoContract &) override {}
    void buscarCargaInicial(LoadingDialogController &) override {}
    void enviarCargaInicial(LoadingDialogController &) override {}

private:
    std::shared_ptr<IVendaRepositoryLocal> vendas_;
};
