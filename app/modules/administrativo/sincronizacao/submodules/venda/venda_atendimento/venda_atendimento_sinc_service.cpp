#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/base/sinc_auxiliares.h"

VendaAtendimentoRegistroContract::Json VendaAtendimentoRegistroContract::toJson() const {
    return VendaAtendimentoContract(dto ? std::optional<VendaAtendimentoDto>(dto->dto()) : std::nullopt, idDispositivo).toJson();
}

void VendaAtendimentoRegistroContract::fromJson(const Json &json) {
    VendaAtendimentoContract c;
    c.fromJson(json);
    dto = VendaAtendimentoRegistro(*c.dto);
    idDispositivo = c.idDispositivo;
}

namespace {
bool booleanoDaResposta(const nlohmann::ordered_json &resposta, const char *chave) {
    auto it = resposta.is_object() ? resposta.find(chave) : resposta.end();
    if (!resposta.is_object() || it == resposta.end() || !it->is_boolean())
        throw AppException(QStringLiteral("Resposta inválida recebida da nuvem."));
    return it->get<bool>();
}
}  // namespace

bool VendaAtendimentoSincService::existsAtendimentoAberto() {
    return booleanoDaResposta(BaseCentralizadaApi::get(endPoint() + QStringLiteral("/exists/atendimento-aberto")), "exists");
}

bool VendaAtendimentoSincService::existsAtendimentoAbertoEmMesaOuComanda() {
    return booleanoDaResposta(BaseCentralizadaApi::get(endPoint() + QStringLiteral("/exists/atendimento-aberto-mesa-comanda")),
                              "exists");
}

bool VendaAtendimentoSincService::verificaIdentificadorDisponivel(const QString &identificador) {
    const Json corpo{{"identificador", identificador.toStdString()}};
    return booleanoDaResposta(BaseCentralizadaApi::post(endPoint() + QStringLiteral("/disponivel/identificador"), corpo),
                              "disponivel");
}

void VendaAtendimentoSincService::enviarCargaInicial(LoadingDialogController &) { qInfo() << "VENDA ATENDIMENTO IGNORADO."; }
void VendaAtendimentoSincService::buscarCargaInicial(LoadingDialogController &) { qInfo() << "VENDA ATENDIMENTO IGNORADO."; }

void VendaAtendimentoSincService::guardarDaNuvem(VendaAtendimentoRegistro &atendimento, const QString &operacao) {
    if (operacao != QLatin1String("update")) return BaseSincService::guardarDaNuvem(atendimento, operacao);
    antesDeSalvar(atendimento);
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        const auto id = atendimento.base().id;
        const auto aqui = txn.query(QStringLiteral("SELECT versao FROM venda_atendimento WHERE id_venda_atendimento = ?"),
                                    {id.value_or(QString())});
        if (aqui.isEmpty()) {
            repository().save(atendimento, true);
        } else if (atendimento.versao < aqui.first().value(QStringLiteral("versao")).toLongLong()) {
            if (auto guardado = repository().getById(id, true)) atendimento = std::move(*guardado);
        } else {
            repository().update(atendimento);
        }
    });
}

void VendaAtendimentoSincService::depoisDeSalvar(const VendaAtendimentoRegistro &atendimento) {
    RegistrosSalvosNuvem::atendimentos().publicar(atendimento.dto());
}

int VendaAtendimentoSincService::listenSaved(StreamRegistrosSalvos<VendaAtendimentoDto>::Ouvinte ouvinte) {
    return sinc_base::ouvirSalvos(RegistrosSalvosNuvem::atendimentos(), std::move(ouvinte));
}

void VendaAtendimentoSincService::disposeListenSaved() { RegistrosSalvosNuvem::atendimentos().disposeListenSaved(); }

std::vector<VendaAtendimentoDto> VendaAtendimentoSincService::patchAtendimentos(const JsonPatchDocument &document) {
    std::vector<VendaAtendimentoDto> out;
    for (const auto &c : BaseSincService::updatePatch(document)) out.push_back(registro(c).dto());
    return out;
}

std::optional<VendaAtendimentoDto> VendaAtendimentoSincService::atendimentoDaNuvem(const QString &id) {
    try {
        const auto c = getById(id);
        if (!c.dto) return std::nullopt;
        return c.dto->dto();
    } catch (const NotFoundException &) {
        return std::nullopt;
    } catch (const NoContentException &) {
        return std::nullopt;
    }
}
