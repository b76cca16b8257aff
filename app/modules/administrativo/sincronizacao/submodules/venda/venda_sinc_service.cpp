#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/enums/enum_integrador.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/sinc_auxiliares.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>
#include <QThread>

#include <QSet>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

// ---- repository --------------------------------------------------------------------

namespace {

// The transfer records the sale's lines carry that are not here, each as an
// insert that leaves a stored one alone. `doLote`: inside the whole download
// (references unchecked, the origin sale may come later); otherwise one whose
// origin sale is not here is left to its own change of the log.
std::vector<Batch::Statement> transferenciasDasLinhas(const VendaDto &venda, bool doLote) {
    std::vector<Batch::Statement> out;
    const VendaItemTransferenciaRepositoryLocal transferencias;
    for (const VendaItemDto &item : venda.itens) {
        if (!item.vendaItemTransferencia || !item.base.id) continue;
        VendaItemTransferenciaDto t = *item.vendaItemTransferencia;
        if (!t.base || !t.base->id || t.base->id->isEmpty()) continue;
        t.idVendaItem = item.base.id;
        if (doLote)
            out.push_back(VendaColunas::inserirSeAusente(transferencias.getTableName(), transferencias.toMap(t)));
        else
            out.push_back(VendaColunas::inserirSeAusente(transferencias.getTableName(), transferencias.toMap(t),
                                                         QStringLiteral("EXISTS (SELECT 1 FROM venda WHERE id_venda = ?)"),
                                                         {t.idVendaOriginal.value_or(QString())}));
    }
    return out;
}

}  // namespace

QString VendaSincRepositorio::save(VendaDto &venda, bool isSincronizacao) {
    return SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        QString id = vendas_->save(venda, isSincronizacao);
        for (const auto &s : transferenciasDasLinhas(venda, false)) txn.execute(s.sql, s.args);
        return id;
    });
}

void VendaSincRepositorio::update(VendaDto &venda) {
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        vendas_->update(venda);
        // A table or delivery sale is written to the cloud before it is
        // stored here, so the cloud's record is the whole of it: a line here
        // that the record does not name has left the sale. (A counter sale
        // may hold lines here still waiting in the send queue.)
        if (venda.tipoVenda == EnumTipoVenda::atendimento || venda.tipoVenda == EnumTipoVenda::delivery)
            vendas_->deletarItensAusentes(venda, txn);
        for (const auto &s : transferenciasDasLinhas(venda, false)) txn.execute(s.sql, s.args);
    });
}

bool VendaSincRepositorio::gravarDaNuvem(VendaDto &venda) {
    return SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        const auto aqui = txn.query(QStringLiteral("SELECT v.versao AS versao, a.versao AS versao_atendimento FROM venda v LEFT JOIN "
                                                   "venda_atendimento a ON a.id_venda = v.id_venda WHERE v.id_venda = ?"),
                                    {venda.base.id.value_or(QString())});
        if (aqui.isEmpty()) {
            save(venda, true);
            return true;
        }
        const QVariant versaoAtendimento = aqui.first().value(QStringLiteral("versao_atendimento"));
        const bool maisAntiga = venda.versao < aqui.first().value(QStringLiteral("versao")).toLongLong() ||
                                (venda.atendimento && !versaoAtendimento.isNull() && venda.atendimento->versao < versaoAtendimento.toLongLong());
        if (maisAntiga) {
            if (auto guardada = vendas_->getById(venda.base.id, true)) venda = std::move(*guardada);
            return false;
        }
        update(venda);
        return true;
    });
}

void VendaSincRepositorio::saveInBatch(std::vector<VendaDto> &vendas, Batch &batch) {
    vendas_->saveInBatch(vendas, batch);
    for (const VendaDto &v : vendas)
        for (auto &s : transferenciasDasLinhas(v, true)) batch.add(std::move(s.sql), std::move(s.args));
}

bool VendaSincRepositorio::dataExists(const std::optional<QString> &id) const {
    if (!id) return false;
    return vendas_->dataExists(id, *SQFLiteHelper::getDb());
}

int VendaSincRepositorio::getNumberOfRows(bool deleted) const { return sinc_base::contarLinhas(getTableName(), deleted); }

std::vector<VendaDto> VendaSincRepositorio::getAll(const QueryOptions<VendaDto> &o) const {
    VendaConsulta c;
    c.deleted = o.deleted;
    c.limit = o.limit;
    c.offset = o.offset;
    c.where = o.where;
    c.whereArgs = o.whereArgs;
    return vendas_->getFull(c);
}

// ---- service -----------------------------------------------------------------------

namespace {

// A change of the cloud's log made up here to pull one record.
SincronizacaoContract mudanca(const QString &entidade, const QString &id, const QString &idDispositivo) {
    SincronizacaoDto c;
    c.fields.generateInitialFields();
    c.nomeEntidade = entidade;
    c.operacao = QStringLiteral("insert");
    c.idEntidade = id;
    return SincronizacaoContract(c, idDispositivo);
}

bool definido(const std::optional<QString> &id) { return id && !id->isEmpty(); }

// The number the next sale of a device takes here.
int proximoCodigo(SqlExecutor &db, int dispositivo) {
    const auto rows = db.query(
        QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) + 1 AS proximo FROM venda WHERE codigo_dispositivo = ?"), {dispositivo});
    return rows.isEmpty() ? 1 : int(rows.first().value(QStringLiteral("proximo")).toLongLong());
}

int codigoDesteDispositivo(SqlExecutor &db) {
    const auto rows = db.query(QStringLiteral("SELECT codigo_dispositivo FROM base_centralizada LIMIT 1"));
    return rows.isEmpty() ? 1 : int(rows.first().value(QStringLiteral("codigo_dispositivo")).toLongLong());
}

// A sale the cloud holds without its number, in the initial load and in a
// pull alike, is stored with the next number of its device (`tomados`: the
// highest ones of the page being stored): one stored without it could never
// be changed again.
void numerar(VendaDto &v, std::map<int, int> &tomados) {
    auto db = SQFLiteHelper::getDb();
    if (!v.codigoDispositivo) v.codigoDispositivo = codigoDesteDispositivo(*db);
    int &ultimo = tomados[*v.codigoDispositivo];
    v.codigoVenda = std::max(proximoCodigo(*db, *v.codigoDispositivo), ultimo + 1);
    ultimo = *v.codigoVenda;
}

// The highest number the cloud gives the sales of each device, over every
// page of a download (a record that cannot be read gives none).
std::map<int, int> numerosDasPaginas(const sinc_base::PaginasBaixadas &paginas) {
    std::map<int, int> tomados;
    for (int i = 0; i < paginas.quantidade(); ++i) {
        const contrato::Json pagina = paginas.pagina(i);
        if (!pagina.is_array()) continue;
        for (const contrato::Json &item : pagina) {
            try {
                const contrato::Leitor l(item);
                const auto codigo = contrato_venda::inteiro32(l, "codigo");
                const auto dispositivo = contrato_venda::inteiro32(l, "codigoDispositivo");
                if (codigo && dispositivo) tomados[*dispositivo] = std::max(tomados[*dispositivo], *codigo);
            } catch (const std::exception &) {
            }
        }
    }
    return tomados;
}

}  // namespace

VendaSincService::VendaSincService(std::shared_ptr<VendaSincRepositorio> repository, std::optional<Referencias> referencias)
    : BaseSincService(std::move(repository)) {
    if (referencias) {
        referencias_ = std::move(*referencias);
        return;
    }
    referencias_.cliente = referencia(std::make_shared<ClienteSincService>());
    referencias_.produto = referencia(std::make_shared<ProdutoSincService>());
    referencias_.pontoImpressao = referencia(std::make_shared<PontoImpressaoConfigSincService>());
    referencias_.complemento = referencia(std::make_shared<ComplementoSincService>());
    referencias_.notaFiscal = referencia(std::make_shared<NotaFiscalSincService>());
    auto operadores = std::make_shared<OperadorSincService>();
    referencias_.operador = operadores;
}

VendaContract VendaSincService::createContract(std::optional<VendaDto> venda) const {
    if (!venda) return VendaContract(std::nullopt, sinc_base::idDispositivoAtual());
    return contratoDe(std::move(*venda), sinc_base::idDispositivoAtual());
}

VendaContract VendaSincService::contratoDe(VendaDto venda, const QString &semDispositivo) {
    // A sale opened here on a screen leaves behind what the screen does not
    // carry: the service number it does not show and the transfer records of
    // its lines. The cloud replaces the whole sale, so what is stored with it
    // goes up.
    if (definido(venda.base.id)) {
        auto db = SQFLiteHelper::getDb();
        // The lines that left the sale (moved away, deleted) go up as such in
        // every write of it: a copy read for a screen holds only the live ones,
        // and a record without them would bring them back on the terminals
        // that still hold them live.
        {
            QSet<QString> nomeadas;
            for (const VendaItemDto &i : venda.itens)
                if (i.base.id) nomeadas.insert(*i.base.id);
            static const auto vendas = VendaRepositoryLocal::criar();
            for (VendaItemDto &i : vendas->getItensDeletados(*venda.base.id))
                if (i.base.id && !nomeadas.contains(*i.base.id)) venda.itens.push_back(std::move(i));
        }
        if (!venda.numeroAtendimentoGuardado()) {
            const auto rows = db->query(
                QStringLiteral("SELECT numero_atendimento FROM venda WHERE id_venda = ? AND numero_atendimento IS NOT NULL"),
                {*venda.base.id});
            if (!rows.isEmpty()) venda.numeroAtendimentoDeOutroDispositivo = int(rows.first().first().toLongLong());
        }
        const bool semTransferencia = std::any_of(venda.itens.begin(), venda.itens.end(), [](const VendaItemDto &i) {
            return i.base.id && !i.vendaItemTransferencia;
        });
        if (semTransferencia) {
            const VendaItemTransferenciaRepositoryLocal transferencias;
            std::map<QString, VendaItemTransferenciaDto> porLinha;
            for (const auto &row :
                 db->query(QStringLiteral("SELECT t.* FROM venda_item_transferencia t JOIN venda_item i ON i.id_venda_item = "
                                          "t.id_venda_item WHERE i.id_venda = ? AND t.data_hora_deletado IS NULL"),
                           {*venda.base.id})) {
                VendaItemTransferenciaDto t = transferencias.fromMap(row);
                if (t.idVendaItem) porLinha.emplace(*t.idVendaItem, std::move(t));
            }
            for (VendaItemDto &i : venda.itens)
                if (i.base.id && !i.vendaItemTransferencia)
                    if (const auto t = porLinha.find(*i.base.id); t != porLinha.end()) i.vendaItemTransferencia = t->second;
        }
    }
    const QString dispositivo = definido(venda.idDispositivo) ? *venda.idDispositivo : semDispositivo;
    return VendaContract(std::move(venda), dispositivo);
}

void VendaSincService::buscar(const Referencia &r, const char *entidade, const std::optional<QString> &id,
                              const QString &idDispositivo) {
    if (!definido(id) || !r.sinc || r.existe(*id)) return;
    r.sinc->sincFromCloud(mudanca(QString::fromLatin1(entidade), *id, idDispositivo));
}

void VendaSincService::antesDeSalvar(VendaDto &venda) {
    if (!venda.codigoVenda) {
        // Without its number in the cloud: the one it has here, else the next of its device.
        const auto aqui = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT codigo_venda, codigo_dispositivo FROM venda WHERE id_venda = ?"), {venda.base.id.value_or(QString())});
        if (!aqui.isEmpty()) {
            venda.codigoVenda = int(aqui.first().value(QStringLiteral("codigo_venda")).toLongLong());
            if (!venda.codigoDispositivo) venda.codigoDispositivo = int(aqui.first().value(QStringLiteral("codigo_dispositivo")).toLongLong());
        } else {
            std::map<int, int> nenhum;
            numerar(venda, nenhum);
        }
    }
    const bool aguardaEnvio = (venda.tipoVenda == EnumTipoVenda::atendimento && venda.dataHoraFinalizada) ||
                              venda.tipoVenda == EnumTipoVenda::delivery;
    if (aguardaEnvio && !referencias_.fila->getByIdEntidade(venda.base.id.value_or(QString())).empty())
        throw AppException(QString::fromUtf8(kNaFila));

    QueryOptions<OperadorDto> todos;
    todos.withOrderBy(QStringLiteral("nome"));
    std::vector<OperadorDto> operadores = referencias_.operadores->getAll(todos);
    const QString dispositivo = venda.idDispositivo.value_or(QString());

    if (venda.cliente) buscar(referencias_.cliente, "cliente", venda.cliente->idCliente, dispositivo);
    for (VendaItemDto &item : venda.itens) {
        buscarDadosDosItens(item.idPontoImpressaoConfig, item.idProduto, dispositivo);
        for (const auto &c : item.vendaItemComplementoItems) buscar(referencias_.complemento, "prod_complemento", c.idComplemento, dispositivo);
        if (item.operador) item.operador->nome = tratarOperador(operadores, item.operador->id).nome;
    }
    for (const auto &c : venda.composicoes) buscarDadosDosItens(c.idPontoImpressaoConfig, c.idProduto, dispositivo);
    if (definido(venda.idNotaFiscal) && !referencias_.notaFiscal.existe(*venda.idNotaFiscal))
        referencias_.notaFiscal.sinc->sincFromCloud(mudanca(referencias_.notaFiscal.sinc->getNomeEntidade(), *venda.idNotaFiscal, QString()));
    if (definido(venda.idOperador)) tratarOperador(operadores, *venda.idOperador);
}

void VendaSincService::buscarDadosDosItens(const std::optional<QString> &idPontoImpressao, const std::optional<QString> &idProduto,
                                           const QString &idDispositivo) {
    buscar(referencias_.pontoImpressao, "config_ponto_impressao", idPontoImpressao, idDispositivo);
    buscar(referencias_.produto, "produto", idProduto, idDispositivo);
}

OperadorDto VendaSincService::tratarOperador(std::vector<OperadorDto> &operadores, const QString &id) {
    for (const OperadorDto &o : operadores)
        if (o.fields.id == id) return o;
    referencias_.operador->sincFromCloud(mudanca(QStringLiteral("operador"), id, sinc_base::idDispositivoAtual()));
    auto operador = referencias_.operadores->getById(id, true);
    if (!operador) throw AppException(QStringLiteral("Operador da venda não encontrado após a sincronização."));
    operadores.push_back(*operador);
    return *operador;
}

void VendaSincService::onSincToCloud(VendaDto &venda) {
    repository().vendas().incrementarVersao(&venda);
    if (venda.tipoVenda == EnumTipoVenda::negociacao) return;
    if (venda.base.id && !venda.base.dataHoraCriado) repository().save(venda);
    else repository().update(venda);
}

void VendaSincService::depoisDeSalvar(const VendaDto &venda) {
    RegistrosSalvosNuvem::vendas().publicar(venda);
    auto app = modular::Modular::tryGet<AppController>();
    if (!app) return;
    const bool catalogo = app->pollingCatalogoOnline && !app->pollingCatalogoOnline->stopped();
    const bool ifood = app->pollingIFood && !app->pollingIFood->stopped();
    if (!catalogo && !ifood) return;
    const auto aguardando = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT 1 FROM venda WHERE delivery_status = ? AND data_hora_deletado IS NULL LIMIT 1"), {0});
    if (!aguardando.isEmpty()) return;
    // The sound belongs to the UI thread; the engine's pass goes on meanwhile.
    auto aviso = app->avisoSonoroController;
    QMetaObject::invokeMethod(aviso.get(), [aviso] {
        aviso->stop(EnumIntegrador::catalogoOnline);
        aviso->stop(EnumIntegrador::iFood);
    });
}

void VendaSincService::enviarCargaInicial(LoadingDialogController &controller) {
    QueryOptions<VendaDto> o;
    o.withWhere(QStringLiteral("(venda.data_hora_finalizada IS NULL AND venda.tipo_venda = ?) OR "
                               "(venda.delivery_status != ? AND venda.tipo_venda = ?)"),
                {3, 6, 2});
    std::vector<VendaDto> vendas = repository().getAll(o);
    semRefeitas(vendas);
    if (vendas.empty()) return;
    std::stable_sort(vendas.begin(), vendas.end(), [](const VendaDto &a, const VendaDto &b) {
        const auto &x = a.base.dataHoraCriado;
        const auto &y = b.base.dataHoraCriado;
        if (!x || !y) return !x && y;
        return *x < *y;
    });
    limparTabela();
    const int total = static_cast<int>(vendas.size());
    for (int inicio = 0; inicio < total; inicio += dadosPorRequisicao()) {
        controller.setMessage(QStringLiteral("Enviando atendimentos\n") + QString::number(inicio) + QStringLiteral(" de ") +
                              QString::number(total) + QStringLiteral(" já enviados."));
        const auto fim = vendas.begin() + std::min(total, inicio + dadosPorRequisicao());
        enviarPagina(std::vector<VendaDto>(vendas.begin() + inicio, fim));
    }
}

void VendaSincService::guardarDaNuvem(VendaDto &venda, const QString &operacao) {
    if (operacao != QLatin1String("update")) return BaseSincService::guardarDaNuvem(venda, operacao);
    antesDeSalvar(venda);
    repository().gravarDaNuvem(venda);
}

void VendaSincService::buscarCargaInicial(LoadingDialogController &controller) {
    const int total = getCountData();
    sinc_base::PaginasBaixadas paginas;
    baixarPaginas(controller, paginas, total);
    // A sale the cloud holds without its number takes one above every number
    // of its device in the whole download: whatever page holds those, and
    // when a page is stored sale by sale after a bad row, no number goes to
    // two sales.
    std::map<int, int> tomados = numerosDasPaginas(paginas);
    substituirTabela(paginas, [this, &tomados](std::vector<VendaDto> &pagina, Batch &batch) {
        for (VendaDto &v : pagina)
            if (!v.codigoVenda) numerar(v, tomados);
        std::stable_sort(pagina.begin(), pagina.end(),
                         [](const VendaDto &a, const VendaDto &b) { return *a.codigoVenda < *b.codigoVenda; });
        std::vector<VendaDto> soContas, contasERecebimentos, semContas;
        for (VendaDto &v : pagina) {
            if (v.contasPagarReceber.empty()) semContas.push_back(std::move(v));
            else if (v.recebimentosPagamentos.empty()) soContas.push_back(std::move(v));
            else contasERecebimentos.push_back(std::move(v));
        }
        auto &vendas = repository();
        auto &contas = *referencias_.contas;
        vendas.saveInBatch(soContas, batch);
        for (const VendaDto &v : soContas) contas.saveInBatch(v.contasPagarReceber, batch);
        for (VendaDto &v : contasERecebimentos) {
            std::vector<VendaDto> uma{v};
            vendas.saveInBatch(uma, batch);
            contas.saveInBatch(v.contasPagarReceber, batch);
        }
        vendas.saveInBatch(semContas, batch);
    });
}

namespace {

// One check at a time: a pass and the counter may ask together.
std::mutex &conferencia() {
    static std::mutex m;
    return m;
}
// The notice is on screen (not opened again while it waits for its OK).
std::atomic<bool> avisoNaTela{false};

QString numeroDaVenda(int dispositivo, qint64 codigo) {
    VendaSimpleDto v;
    v.codigoDispositivo = dispositivo;
    v.codigoVenda = int(codigo);
    return v.codigoVendaDisplay();
}

// On the screen's thread: over the program's window; once read, nothing is
// left to ask or to tell. While the shop works in another program the
// program's window is not active: the notice waits until it is again.
void abrirAviso(const QString &texto, int dispositivo) {
    QDialog *d = VendasComNumeroRepetidoDialog::show(texto, [dispositivo] {
        ErrorZone::run([dispositivo] {
            SQFLiteHelper::getDb()->execute(
                QStringLiteral("DELETE FROM venda_numeracao_conferencia WHERE codigo_dispositivo = ? AND aviso IS NOT NULL"),
                {dispositivo});
        });
    });
    if (d) {
        QObject::connect(d, &QObject::destroyed, [] { avisoNaTela = false; });
        return;
    }
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || !modular::Modular::navigator()) {
        avisoNaTela = false;  // no program window at all: the next pass tells it
        return;
    }
    // The wait belongs to the program's navigator: a session that ends takes
    // it along, and a notice read meanwhile is not opened again.
    modular::Navigator *navegador = modular::Modular::navigator();
    auto espera = std::make_shared<QMetaObject::Connection>();
    *espera = QObject::connect(app, &QGuiApplication::focusWindowChanged, navegador, [espera, texto, dispositivo](QWindow *janela) {
        if (!janela) return;
        QObject::disconnect(*espera);
        bool pendente = false;
        ErrorZone::run([&] {
            pendente = !SQFLiteHelper::getDb()
                            ->query(QStringLiteral("SELECT 1 FROM venda_numeracao_conferencia WHERE codigo_dispositivo = ? AND "
                                                   "aviso IS NOT NULL AND data_hora_deletado IS NULL"),
                                    {dispositivo})
                            .isEmpty();
        });
        if (pendente) abrirAviso(texto, dispositivo);
        else avisoNaTela = false;
    });
    QObject::connect(navegador, &QObject::destroyed, [espera] {
        QObject::disconnect(*espera);
        avisoNaTela = false;
    });
}

void mostrarAviso(const QString &texto, int dispositivo) {
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || avisoNaTela.exchange(true)) return;
    QMetaObject::invokeMethod(app, [texto, dispositivo] { abrirAviso(texto, dispositivo); }, Qt::QueuedConnection);
}

}  // namespace

void VendaSincService::conferirNumeracao(const std::function<bool()> &parar) {
    std::lock_guard lock(conferencia());
    // One time limit for the whole check, whoever asks (a pass, the counter):
    // past it the sale is numbered as the repair said and the next pass asks.
    const LimiteDeTempoNuvem limite(kLimiteConferencia, std::chrono::seconds(10));
    auto db = SQFLiteHelper::getDb();
    const int dispositivo = codigoDesteDispositivo(*db);
    const auto aConferir = db->query(QStringLiteral("SELECT ultimo_codigo_venda, aviso FROM venda_numeracao_conferencia WHERE "
                                                    "codigo_dispositivo = ? AND data_hora_deletado IS NULL"),
                                     {dispositivo});
    if (aConferir.isEmpty()) return;
    if (const QVariant aviso = aConferir.first().value(QStringLiteral("aviso")); !aviso.isNull()) {
        mostrarAviso(aviso.toString(), dispositivo);
        return;
    }
    validate();
    const qint64 conhecido = aConferir.first().value(QStringLiteral("ultimo_codigo_venda")).toLongLong();
    // This device's numbers above it in the cloud, with the sales that hold
    // each. The cloud lists its sales in the order it received them, not by
    // number (the first upload sends them by creation time, another device
    // may send this one's sales late): every page is read, in pages of the
    // engine's size, as many as the count read first gives.
    std::map<qint64, std::set<QString>> naNuvem;
    std::map<QString, qint64> numeroNaNuvem;  // every sale of this device's there, by id
    qint64 maior = conhecido;
    const int total = getCountData();
    for (int inicio = 0; inicio < total; inicio += kDadosPorRequisicao) {
        if (parar()) return;
        const auto pagina = getWithOffsetAndLimit(inicio, kDadosPorRequisicao);
        for (const VendaContract &c : pagina) {
            const VendaDto v = registro(c);
            if (v.codigoDispositivo != dispositivo || !v.codigoVenda) continue;
            if (v.base.id) numeroNaNuvem[*v.base.id] = *v.codigoVenda;
            if (*v.codigoVenda <= conhecido) continue;
            naNuvem[*v.codigoVenda].insert(v.base.id.value_or(QString()));
            maior = std::max<qint64>(maior, *v.codigoVenda);
        }
        if (pagina.empty()) break;
    }
    // The sales numbered here meanwhile whose number the cloud holds for
    // another sale keep it (their receipts carry it): the shop is told. A sale
    // the repair put back under a new number (no receipt carries it) takes
    // the one the cloud holds for it, or moves past the highest when the
    // cloud holds that number for another sale.
    QString aviso;
    db->transaction([&](Transaction &txn) {
        QStringList repetidas, aMover;
        qint64 ultima = maior;
        const auto daNuvem = [&](const QString &id) {
            const auto it = numeroNaNuvem.find(id);
            return it == numeroNaNuvem.end() ? std::optional<qint64>() : std::optional<qint64>(it->second);
        };
        for (const auto &r : txn.query(QStringLiteral("SELECT id_venda, codigo_venda, valor_total, COALESCE(data_hora_finalizada, "
                                                      "data_hora_criado) AS quando, observacao LIKE ? AS refeita FROM venda WHERE "
                                                      "codigo_dispositivo = ? AND codigo_venda > ? ORDER BY codigo_venda"),
                                       {QStringLiteral("Venda recuperada em parte:%"), dispositivo, conhecido})) {
            const qint64 n = r.value(QStringLiteral("codigo_venda")).toLongLong();
            const QString id = r.value(QStringLiteral("id_venda")).toString();
            const bool refeita = r.value(QStringLiteral("refeita")).toBool();
            if (const auto proprio = refeita ? daNuvem(id) : std::nullopt) {
                if (*proprio != n) txn.execute(QStringLiteral("UPDATE venda SET codigo_venda = ? WHERE id_venda = ?"), {*proprio, id});
                continue;
            }
            ultima = std::max(ultima, n);
            const auto na = naNuvem.find(n);
            if (na == naNuvem.end() || std::none_of(na->second.begin(), na->second.end(), [&](const QString &o) { return o != id; }))
                continue;
            if (refeita) {
                aMover << id;
                continue;
            }
            const auto quando = DateTimeUtils::parseIfNotNull(r.value(QStringLiteral("quando")).toString());
            repetidas << QStringLiteral("%1%2, %3")
                             .arg(numeroDaVenda(dispositivo, n), quando ? QStringLiteral(" de ") + ext::formatted(*quando) : QString(),
                                  ext::money(r.value(QStringLiteral("valor_total")).toDouble()));
        }
        for (const QString &id : aMover)
            txn.execute(QStringLiteral("UPDATE venda SET codigo_venda = ? WHERE id_venda = ?"), {++ultima, id});
        VendaRepositoryLocal::numerarDepoisDe(txn, dispositivo, maior);
        if (repetidas.isEmpty()) {
            txn.execute(QStringLiteral("DELETE FROM venda_numeracao_conferencia WHERE codigo_dispositivo = ?"), {dispositivo});
            return;
        }
        aviso = QStringLiteral("Depois do reparo do banco de dados, estas vendas deste computador foram numeradas antes que a nuvem "
                               "pudesse ser consultada e receberam números que a nuvem já tinha para outras vendas:\n\n%1\n\nCada "
                               "um desses números está também em outra venda: confira os comprovantes destas vendas. As próximas "
                               "vendas seguem a partir da %2.")
                    .arg(repetidas.join(QLatin1Char('\n')), numeroDaVenda(dispositivo, ultima + 1));
        txn.execute(QStringLiteral("UPDATE venda_numeracao_conferencia SET aviso = ?, data_hora_ultima_alteracao = ? WHERE "
                                   "codigo_dispositivo = ?"),
                    {aviso, dateTimeToIso(QDateTime::currentDateTime()), dispositivo});
    });
    if (!aviso.isEmpty()) mostrarAviso(aviso, dispositivo);
}

void VendaSincService::antesDeNumerar() {
    // Not on the screen's thread, nor inside a transaction: the next pass asks then.
    auto *app = QCoreApplication::instance();
    if (!BaseDtoFields::cloudSyncActive() || (app && QThread::currentThread() == app->thread()) ||
        SQFLiteHelper::getDb()->inTransaction())
        return;
    try {
        // Stopped as a pass is: when the sync is switched off or the program closes.
        conferirNumeracao([] { return !BaseDtoFields::cloudSyncActive() || QCoreApplication::closingDown(); });
    } catch (const SemConexaoInternetBaseCentralizada &) {
        // Offline the shop sells on.
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(1));
    }
}

std::optional<VendaDto> VendaSincService::atendimentoDe(const QString &caminho) {
    // A table without an open sale: no content. Other errors reach the board.
    try {
        return registro(ler(BaseCentralizadaApi::get(caminho)));
    } catch (const NoContentException &) {
        return std::nullopt;
    }
}

std::optional<VendaDto> VendaSincService::getByIdMesa(const QString &idMesa) {
    return atendimentoDe(sinc_base::caminho(endPoint() + QStringLiteral("/atendimento-da-mesa"), idMesa));
}

std::optional<VendaDto> VendaSincService::getByIdComanda(const QString &idComanda) {
    return atendimentoDe(sinc_base::caminho(endPoint() + QStringLiteral("/atendimento-da-comanda"), idComanda));
}

std::optional<VendaDto> VendaSincService::buscarVenda(const QString &id) {
    return sinc_base::ouNenhum([&] { return BaseSincService::getById(id).dto; });
}

std::vector<VendaDto> VendaSincService::patchVendas(const JsonPatchDocument &documento) {
    std::vector<VendaDto> out;
    for (const VendaContract &c : BaseSincService::updatePatch(documento)) out.push_back(registro(c));
    return out;
}

void VendaSincService::postFinalizarAtendimentos(const FinalizarAtendimentos &f) {
    validate();
    Json corpo = Json::object();
    corpo["venda"] = contratoDe(f.venda, f.idDispositivo).toJson();
    corpo["vendasADeletar"] = Json::array();
    for (const VendaDto &v : f.vendasADeletar) corpo["vendasADeletar"].push_back(contratoDe(v, f.idDispositivo).toJson());
    // A lost answer is read back: the merged sale kept there and every
    // service it took deleted is a finalisation done.
    gravacao_incerta::gravar<bool>(
        QStringLiteral("a finalização dos atendimentos"),
        [&] {
            try {
                BaseCentralizadaApi::post(QStringLiteral("finalizarAtendimentos"), corpo);
            } catch (const NoContentException &) {
            }
            return true;
        },
        [&]() -> std::optional<bool> {
            if (!f.venda.base.id || !buscarVenda(*f.venda.base.id)) return std::nullopt;
            for (const VendaDto &v : f.vendasADeletar) {
                const auto naNuvem = v.base.id ? buscarVenda(*v.base.id) : std::nullopt;
                if (naNuvem && !naNuvem->base.dataHoraDeletado) return std::nullopt;
            }
            return true;
        });
}

std::optional<std::pair<VendaDto, VendaDto>> VendaSincService::postVendaTransferencia(const VendaDto &origem, const VendaDto &destino,
                                                                                    const QString &idDispositivo) {
    validate();
    Json corpo = Json::object();
    corpo["vendaOrigem"] = contratoDe(origem, idDispositivo).toJson();
    corpo["vendaDestino"] = contratoDe(destino, idDispositivo).toJson();
    Json resposta;
    try {
        resposta = BaseCentralizadaApi::post(QStringLiteral("vendaTransferencia"), corpo);
    } catch (const NoContentException &) {
        return std::nullopt;
    }
    if (!resposta.is_object()) return std::nullopt;
    auto o = resposta.find("vendaOrigem");
    auto d = resposta.find("vendaDestino");
    if (o == resposta.end() || d == resposta.end() || !o->is_object() || !d->is_object()) return std::nullopt;
    return std::make_pair(registro(ler(*o)), registro(ler(*d)));
}

int VendaSincService::listenSaved(StreamRegistrosSalvos<VendaDto>::Ouvinte ouvinte) {
    return sinc_base::ouvirSalvos(RegistrosSalvosNuvem::vendas(), std::move(ouvinte));
}

void VendaSincService::disposeListenSaved() { RegistrosSalvosNuvem::vendas().disposeListenSaved(); }

std::optional<MesaConfigDto> MesaComandaNuvem::getMesaById(const QString &idMesa) {
    return sinc_base::ouNenhum([&] { return mesas_->getById(idMesa).dto; });
}
