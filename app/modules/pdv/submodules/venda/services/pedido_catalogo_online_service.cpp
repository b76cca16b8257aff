#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"

#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/leitor_novos_pedidos.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/pedido_ilegivel.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/api/catalogo_online_api.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

#include <QThreadPool>

namespace {

// The catalogue's orders go to the cloud of sales whether sync is on or off:
// offline with sync off, the message cannot give sync as the reason.
template <class Envio>
VendaDto naNuvem(Envio envio) {
    try {
        return envio();
    } catch (const SemConexaoInternetBaseCentralizada &) {
        if (BaseDtoFields::cloudSyncActive()) throw;
        throw AppException(QStringLiteral("Sem conexão com a internet.\nO pedido é gravado na nuvem e não pode ser importado no "
                                          "momento."));
    }
}

}  // namespace

PedidoCatalogoOnlineMenuDigitalService::PedidoCatalogoOnlineMenuDigitalService(
    std::function<std::optional<QString>()> tokenContaDigital) {
    d_.tokenContaDigital = std::move(tokenContaDigital);
}

PedidoCatalogoOnlineMenuDigitalService::PedidoCatalogoOnlineMenuDigitalService(Dependencias d) : d_(std::move(d)) {
    if (!d_.vendaSinc) d_.vendaSinc = std::make_shared<VendaSincServiceAusente>();
}

PedidoCatalogoOnlineMenuDigitalService::~PedidoCatalogoOnlineMenuDigitalService() = default;

void PedidoCatalogoOnlineMenuDigitalService::cancelarPedido(const VendaDto &venda) {
    if (!venda.delivery || !venda.delivery->idCatalogoOnline || venda.delivery->idCatalogoOnline->isEmpty())
        return;
    const QString token = d_.tokenContaDigital ? d_.tokenContaDigital().value_or(QString()) : QString();
    CatalogoOnlineApi::Json headers = {{"contaDigitalToken", token.toStdString()}};
    // The order id comes from the catalogue: it stays one path segment.
    CatalogoOnlineApi::delete_(QStringLiteral("/pedidos/") + Api::encodeSegment(*venda.delivery->idCatalogoOnline),
                               std::nullopt, headers);
}

PedidoCatalogoOnlineMenuDigitalService::Dispositivo PedidoCatalogoOnlineMenuDigitalService::dispositivo() const {
    if (d_.dispositivo) return d_.dispositivo();
    return {BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000")), 1};
}

std::vector<VendaDto> PedidoCatalogoOnlineMenuDigitalService::obterNovosPedidos() {
    if (!d_.configuracaoCatalogo) throw indisponivel();
    const auto config = d_.configuracaoCatalogo->getFirst();
    if (!config) throw AppException(QStringLiteral("Catálogo Online não configurado."));
    // Read as it arrives: no reply is too large to go on with (an order too
    // large to hold is kept as a failed import, the orders past what one
    // cycle takes come in the next).
    LeitorNovosPedidos leitor;
    CatalogoOnlineApi::getStream(QStringLiteral("/integracoes/novosPedidos/") +
                                     Api::encodeSegment(config->subdominio.value_or(QString())) +
                                     QStringLiteral("/ultimoPedidoImportado/") + QString::number(config->ultimoIdPedidoImportado),
                                 [&leitor](const char *dados, size_t tamanho) { leitor.consumir(dados, tamanho); });
    // An order that does not read is kept as a failed import and passed: the
    // service would otherwise send it first again at every poll.
    const std::vector<PedidoCatalogoRecebido> recebidos = leitor.concluir();

    std::vector<VendaDto> salvas;
    bool temDelivery = false;
    for (const auto &recebido : recebidos) {
        if (!recebido.pedido) {
            if (!recebido.menuDigital) temDelivery = true;
            registrarIlegivel(recebido);
            // Without a readable id the cursor cannot name it; the next ones move it past.
            if (recebido.id) _atualizarUltimoIdPedidoImportado(*recebido.id);
            continue;
        }
        const ImportarPedidoCatalogoDto &pedido = *recebido.pedido;
        std::optional<VendaDto> venda;
        if (!pedido.mesaComanda) {
            temDelivery = true;
            venda = convertePedidoParaDelivery(pedido);
        } else {
            venda = convertePedidoParaMesasComandas(pedido);
        }
        if (venda) salvas.push_back(std::move(*venda));
        _atualizarUltimoIdPedidoImportado(pedido.id);
    }
    // The sound follows the reply: a duplicate or failed delivery order sounds too.
    if (config->avisoSonoro && temDelivery && d_.avisoSonoro) d_.avisoSonoro(config->avisoSonoroContinuo);
    return salvas;
}

void PedidoCatalogoOnlineMenuDigitalService::_atualizarUltimoIdPedidoImportado(qint64 id) {
    // Its own column (and cloud field): the settings save would check the
    // subdomain remotely and could refuse, leaving the cursor behind.
    d_.configuracaoCatalogo->atualizarUltimoIdPedidoImportado(id);
}

void PedidoCatalogoOnlineMenuDigitalService::prepararParaGravar(VendaDto &venda) const {
    const Dispositivo disp = dispositivo();
    venda.idDispositivo = disp.id;
    if (!venda.codigoDispositivo) venda.codigoDispositivo = disp.codigo;
    if (!venda.codigoVenda) {
        if (d_.vendaSinc) d_.vendaSinc->antesDeNumerar();
        venda.codigoVenda = d_.vendas->getProximoCodigoVenda();
    }
    d_.vendas->incrementarVersao(&venda);
}

void PedidoCatalogoOnlineMenuDigitalService::registrar(IntegracoesPedidoErrorDto e) {
    if (!d_.pedidosComErro) return;
    try {
        e.fields.id = generateUuidV1();
        d_.pedidosComErro->save(e);
    } catch (const std::exception &ex) {
        // A second failure of the same order keeps the first record.
        Logger::saveLogFile(ex, captureStackTrace());
    }
}

void PedidoCatalogoOnlineMenuDigitalService::registrarFalha(const ImportarPedidoCatalogoDto &pedido, EnumIntegrador integrador,
                                                            std::exception_ptr erro) {
    Logger::saveLogFile(erro, captureStackTrace());
    IntegracoesPedidoErrorDto e;
    // Kept with the order's own time; an unreadable one leaves the moment of saving.
    e.fields.dataHoraCriado = dateTimeFromIso(pedido.dataHoraCriadoTz);
    e.idPedido = QString::number(pedido.id);
    e.integrador = integrador;
    e.pedido = std::make_shared<ImportarPedidoCatalogoDto>(pedido);
    e.error = currentExceptionText(erro);
    registrar(std::move(e));
}

void PedidoCatalogoOnlineMenuDigitalService::registrarIlegivel(const PedidoCatalogoRecebido &recebido) {
    Logger::saveLogFile(QStringLiteral("Pedido do Catálogo Online ilegível: ") + recebido.erro, captureStackTrace());
    IntegracoesPedidoErrorDto e;
    e.idPedido = recebido.idPedido();
    e.integrador = recebido.menuDigital ? EnumIntegrador::menuDigital : EnumIntegrador::catalogoOnline;
    e.pedido = std::make_shared<PedidoIlegivel>(e.idPedido, recebido.texto);
    e.error = recebido.erro;
    registrar(std::move(e));
}

std::optional<VendaDto> PedidoCatalogoOnlineMenuDigitalService::convertePedidoParaDelivery(const ImportarPedidoCatalogoDto &pedido,
                                                                                           bool tentarNovamente) {
    try {
        VendaDto venda = _transform(pedido, EnumTipoVenda::delivery);
        const QString id = QString::number(pedido.id);
        if (d_.vendas->existsPedidoCatalogoOnlineImportado(id)) {
            ColetaDadosUtil::catalogoOnlineDuplicado(id);
            return std::nullopt;
        }
        conferir(venda, pedido);
        prepararParaGravar(venda);
        // What the local save would refuse never reaches the cloud.
        d_.vendas->conferirGravacao(venda);
        VendaDto salva = naNuvem([&] { return d_.vendaSinc->post(venda); });
        d_.vendas->save(salva);
        return salva;
    } catch (...) {
        if (tentarNovamente) throw;
        registrarFalha(pedido, EnumIntegrador::catalogoOnline, std::current_exception());
        return std::nullopt;
    }
}

std::optional<VendaDto> PedidoCatalogoOnlineMenuDigitalService::convertePedidoParaMesasComandas(
    const ImportarPedidoCatalogoDto &pedido, bool tentarNovamente) {
    try {
        // Polled again after a stop before the cursor moved: its items are on the service already.
        if (d_.vendas->existsPedidoMenuDigitalImportado(QString::number(pedido.id))) return std::nullopt;
        const auto config = d_.configMesasComandas ? d_.configMesasComandas->getFirst() : std::nullopt;
        const auto &mc = *pedido.mesaComanda;
        if (!mc.numero) throw AppException(QStringLiteral("Número da mesa ou comanda não informado no pedido."));
        const int numero = *mc.numero;
        if (!config || !config->habilitado) throw AppException(QStringLiteral("Módulo de mesas e comandas desabilitado."));
        std::optional<EnumTipoAtendimentoConfig> tipo;
        if (mc.isMesa) tipo = *mc.isMesa ? EnumTipoAtendimentoConfig::mesas : EnumTipoAtendimentoConfig::comandas;
        if (tipo != config->tipoAtendimento)
            throw AppException(QStringLiteral("Módulo de ") +
                               (tipo ? enumDescricao(*tipo).toLower() : QStringLiteral("mesas e comandas")) +
                               QStringLiteral(" desabilitado."));
        std::optional<QString> idMesa, idComanda;
        if (*tipo == EnumTipoAtendimentoConfig::mesas) {
            const auto mesa = d_.mesas->getMesaByNumero(numero);
            if (!mesa) throw AppException(QStringLiteral("Mesa não encontrada."));
            if (mesa->bloqueada) throw AppException(QStringLiteral("Mesa bloqueada."));
            idMesa = mesa->fields.id;
        } else {
            const auto comanda = d_.comandas->getComandaByNumero(numero);
            if (!comanda) throw AppException(QStringLiteral("Comanda não encontrada."));
            idComanda = comanda->fields.id;
        }

        const QString identificador = QString::number(numero);
        const auto aberto = d_.vendas->getAtendimentoEmAbertoByIdentificador(identificador);
        const VendaDto vendaPedido = _transform(pedido, EnumTipoVenda::atendimento);
        conferir(vendaPedido, pedido);
        VendaPtr servico;
        if (!aberto) {
            servico = d_.vendaAtendimento->montarVendaComAtendimento(idMesa, idComanda, identificador);
            // A service the order opens has ids derived from the order's, its
            // fees and record too: a repeated first post is the same record.
            const QString idPedido = QString::number(pedido.id);
            servico->recriarIds(BaseStoreFields(idVendaDoPedido("menuDigital", idPedido)));
            int parte = 0;
            const auto idDaParte = [&] {
                return BaseStoreFields(idVendaDoPedido("menuDigital", idPedido + QStringLiteral(":servico:") + QString::number(++parte)));
            };
            for (const auto &t : servico->taxasServico.value()) t->base = idDaParte();
            if (const auto a = servico->atendimento.value()) a->base = idDaParte();
        } else {
            servico = VendaStoreFactory::fromDto(aberto);
            if (const auto a = servico->atendimento.value(); a && a->emFechamento.value())
                throw AppException(QStringLiteral("Não é possível adicionar itens em um atendimento em fechamento.\n") +
                                   (*mc.isMesa ? QStringLiteral("Mesa") : QStringLiteral("Comanda")) + QLatin1Char(' ') +
                                   identificador);
        }
        // The order's lines join the service under the ids derived from the
        // order: sent again after a stop, they are the same lines, not new ones.
        VendaPtr doPedido = VendaStoreFactory::fromDto(vendaPedido);
        const auto idServico = servico->base.value().id;
        for (const auto &c : doPedido->composicoes()) c->idVenda = idServico;
        for (const auto &item : doPedido->itens.value()) {
            item->idVenda = idServico;
            servico->adicionarItem(item);
        }

        VendaDto registro = servico->toDto();
        prepararParaGravar(registro);
        const bool existente = registro.base.dataHoraCriado.has_value();
        d_.vendas->conferirGravacao(registro, existente);
        VendaDto salva = naNuvem([&] { return existente ? d_.vendaSinc->put(registro) : d_.vendaSinc->post(registro); });
        if (existente) d_.vendas->update(salva);
        else d_.vendas->save(salva);

        if (d_.configComprovantes && d_.comprovantes) {
            const auto comprovantes = d_.configComprovantes->getConfig();
            if (comprovantes.habilitadoPedidoAtendimento) {
                // The order's own lines, under the service's number and note.
                doPedido->atendimento = servico->atendimento.value();
                doPedido->codigoVenda = salva.codigoVenda;
                doPedido->observacao = salva.observacao;
                doPedido->setTipoVenda(EnumTipoVenda::atendimento);
                const VendaDto impressao = doPedido->toDto();
                auto servicoComprovantes = d_.comprovantes;
                const bool logo = comprovantes.habilitadoLogoEmpresa;
                // Not waited for: a slow or missing printer never holds the import.
                QThreadPool::globalInstance()->start([servicoComprovantes, impressao, logo] {
                    try {
                        servicoComprovantes->imprimirPedidoAtendimento(impressao, logo, true);
                    } catch (const std::exception &e) {
                        Logger::saveLogFile(e, captureStackTrace());
                    }
                });
            }
        }
        return salva;
    } catch (const LockedException &) {
        // The service is being changed elsewhere: the order comes again next cycle.
        throw;
    } catch (...) {
        if (tentarNovamente) throw;
        registrarFalha(pedido, EnumIntegrador::menuDigital, std::current_exception());
        return std::nullopt;
    }
}
