#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_contract.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"

// The service's wire record over the row form its repository keeps.
class VendaAtendimentoRegistroContract : public ISincContract<VendaAtendimentoRegistro> {
public:
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// The cloud's answers about services under a name of the generic service's
// own (both have an updatePatch of their kind).
class VendaAtendimentoSincServiceNuvem : public IVendaAtendimentoSincService {
public:
    std::vector<VendaAtendimentoDto> updatePatch(const JsonPatchDocument &document) final { return patchAtendimentos(document); }
    std::optional<VendaAtendimentoDto> lerDaNuvem(const QString &id) final { return atendimentoDaNuvem(id); }

protected:
    virtual std::vector<VendaAtendimentoDto> patchAtendimentos(const JsonPatchDocument &document) = 0;
    virtual std::optional<VendaAtendimentoDto> atendimentoDaNuvem(const QString &id) = 0;
};

// Services travel inside their sales: the whole upload and download skip
// them. A pulled service reaches an open board through
// RegistrosSalvosNuvem::atendimentos(); the three questions about open
// services go straight to the cloud (their callers check the connection).
class VendaAtendimentoSincService
    : public BaseSincService<VendaAtendimentoRegistro, VendaAtendimentoRegistroContract, VendaAtendimentoRepository>,
      public VendaAtendimentoSincServiceNuvem {
public:
    explicit VendaAtendimentoSincService(
        std::shared_ptr<VendaAtendimentoRepository> r = std::make_shared<VendaAtendimentoRepository>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("vendaAtendimento"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("venda com atendimento"); }

    bool existsAtendimentoAberto() override;
    bool existsAtendimentoAbertoEmMesaOuComanda() override;
    bool verificaIdentificadorDisponivel(const QString &identificador) override;

    void enviarCargaInicial(LoadingDialogController &) override;
    void buscarCargaInicial(LoadingDialogController &) override;
    void depoisDeSalvar(const VendaAtendimentoRegistro &atendimento) override;
    // A pulled service replaces the stored one only when it is not older; an
    // older copy leaves the row alone and `atendimento` becomes the stored one.
    void guardarDaNuvem(VendaAtendimentoRegistro &atendimento, const QString &operacao) override;

    int listenSaved(StreamRegistrosSalvos<VendaAtendimentoDto>::Ouvinte ouvinte);
    void disposeListenSaved();

protected:
    std::vector<VendaAtendimentoDto> patchAtendimentos(const JsonPatchDocument &document) override;
    std::optional<VendaAtendimentoDto> atendimentoDaNuvem(const QString &id) override;
};
