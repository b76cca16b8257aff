// What prints by itself after a sale and how orders reach the printing
// points, seen as the jobs that arrive at local TCP listeners.
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/danfe/danfe_notes.h"
#include "tests/support/tcp_printer.h"

#include "app/modules/administrativo/ponto_impressao_config/exceptions/ponto_impressao_exception.h"
#include "app/shared/comprovante/abrir_gaveta.h"
#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/documentos/comprovante_teste.h"
#include "app/shared/utils/logger.h"
#include "libs/marquel/src/comprovante.h"
#include "tests/support/temp_dir.h"

#include <QDir>

using namespace comprovante_fixtures;

namespace {

// The kind of receipt a job is, by its title.
QString tipo(const QByteArray &job) {
    // The marks are looked for in the readable text, without the printer commands.
    const QString t = legivel(job);
    // The first mark found wins, so the order matters: titles that belong to one kind of receipt
    // come before the short ones. The line feed and blanks in the last marks tie them to the start
    // of a line, so that "PIX" or "VENDA" within another line does not count. They fit the 48
    // columns used in these tests.
    const std::pair<const char *, const char *> marcas[] = {
        {"TICKET - VENDA", "ticket"},           {"CONFERENCIA - VENDA", "conferencia"},
        {"Documento Auxiliar", "danfe"},        {"CARNE DE PAGAMENTO", "carne"},
        {"NRO. ATENDIMENTO\n", "numero"},       {"RECEBIMENTO DE CREDIARIO", "recebimento"},
        {"\n                       PIX", "pix"}, {"\nAUT ", "pos"},
        {"\n                  VENDA ", "venda"}};
    for (const auto &[marca, nome] : marcas)
        if (t.contains(QString::fromLatin1(marca))) return QString::fromLatin1(nome);
    // An order has no mark of its own, so a job with an unknown title also ends up here.
    return QStringLiteral("pedido");
}

// Keeps the order of the jobs, which is what the table of cases compares.
QStringList tipos(const std::vector<QByteArray> &jobs) {
    QStringList r;
    for (const auto &j : jobs) r << tipo(j);
    return r;
}

tessaly::NFe nfce() { return danfe_notes::nfce(1); }

// Wraps one NFe in a batch and stores its XML as the text that was sent, so a DANFE has a document
// to be made from. The id is a parameter because the service compares it with the sale's
// idNotaFiscal.
NotaFiscalDto notaDa(const QString &id) {
    tessaly::EnviNFe lote;
    lote.versao = QStringLiteral("4.00");
    lote.idLote = QStringLiteral("1");
    lote.indSinc = QStringLiteral("1");
    lote.nfe.push_back(nfce());
    NotaFiscalDto n;
    n.fields.id = id;
    n.numero = 9;
    n.serie = 1;
    n.autorizacao.xmlEnviado = samples::text(lote).toUtf8();
    return n;
}

// A finished and paid sale: 2 x 7 + 1 x 6 = 20, covered by 20 in cash. By default it is a counter
// sale, and the cases change it from there.
VendaDto finalizada(EnumTipoVenda tipoVenda = EnumTipoVenda::negociacao) {
    VendaDto v = venda({item("i1", "Pastel", 2, 7), item("i2", "Caldo de Cana", 1, 6)}, tipoVenda);
    v.dataHoraFinalizada = relogio();
    v.pagamento.formasPagamento = {forma("f1", EnumFormaPagamento::dinheiro, 20)};
    return v;
}

// One row of the table. preparar may change the service, the sale, the note and the fiscal
// settings; esperado lists the kinds of job in order of arrival. An empty erro means that no
// exception may be thrown.
struct Caso {
    const char *nome;
    std::function<void(Servico &, VendaDto &, std::optional<NotaFiscalDto> &, std::optional<NfeConfigDto> &)> preparar;
    QStringList esperado;
    QString erro{};
};

// Adds nothing to the shared fixture and just gives these tests a group name of their own.
class ImpressoesAutomaticasTest : public ComprovanteTest {};

// Each case starts from the same finished sale, changes it through preparar, prints to a listener
// of its own and compares the kinds of job in order. The order counts as much as the number,
// because it is the order in which the papers leave the printer.
TEST_F(ImpressoesAutomaticasTest, TableOfCasesAsTheOrderOfJobs) {
    const Caso casos[] = {
        {"balcao: venda e depois tickets",
         [](Servico &s, VendaDto &, auto &, auto &) { s.config->config.habilitadoTicket = true; },
         {"venda", "ticket", "ticket"}},
        {"balcao com nota: DANFE e comprovante quando a configuracao fiscal pede",
         [](Servico &, VendaDto &v, auto &nota, auto &nfe) {
             // The sale names its note by id, and the loaded note must carry the same one; the two
             // failing cases further down break this rule.
             v.idNotaFiscal = QStringLiteral("nota-1");
             nota = notaDa(QStringLiteral("nota-1"));
             nfe = NfeConfigDto{};
             // This setting asks for the receipt in addition to the DANFE. Where the fiscal
             // settings stay unset, as in the finished delivery, the DANFE comes alone.
             nfe->imprimirComprovanteNaoFiscal = true;
         },
         {"danfe", "venda"}},
        {"delivery nao finalizado: sem DANFE, com a conferencia",
         [](Servico &, VendaDto &v, auto &nota, auto &nfe) {
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             // The note and the settings match the counter case above. The status alone holds the
             // DANFE back and puts the check list in place of the receipt.
             v.delivery->status = EnumDeliveryPedidoStatus::saiuParaEntrega;
             v.idNotaFiscal = QStringLiteral("nota-1");
             nota = notaDa(QStringLiteral("nota-1"));
             nfe = NfeConfigDto{};
             nfe->imprimirComprovanteNaoFiscal = true;
         },
         {"conferencia"}},
        {"delivery finalizado: DANFE",
         [](Servico &, VendaDto &v, auto &nota, auto &) {
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             // Same delivery, now finished: the DANFE is released and the check list is gone.
             v.delivery->status = EnumDeliveryPedidoStatus::finalizado;
             v.idNotaFiscal = QStringLiteral("nota-1");
             nota = notaDa(QStringLiteral("nota-1"));
         },
         {"danfe"}},
        {"nota de outra venda",
         [](Servico &, VendaDto &v, auto &nota, auto &) {
             v.idNotaFiscal = QStringLiteral("nota-1");
             // The ids differ, so the service must refuse before it prints: the expected list is
             // empty, not shortened.
             nota = notaDa(QStringLiteral("nota-2"));
         },
         {},
         QStringLiteral("Nota fiscal carregada não é a mesma da venda.")},
        {"nota nao carregada",
         [](Servico &, VendaDto &v, auto &, auto &) { v.idNotaFiscal = QStringLiteral("nota-1"); },
         {},
         QStringLiteral("Nota fiscal não carregada.")},
        {"sem impressora", [](Servico &s, VendaDto &, auto &, auto &) { s.impressora->impressora.reset(); }, {},
         QStringLiteral("Impressora não configurada.")},
        {"crediario, numero de atendimento e pix novo, em ordem",
         [](Servico &s, VendaDto &v, auto &, auto &) {
             // The number slip needs both the setting and a number on the sale, so the case sets
             // the two.
             s.config->config.habilitadoNumeroAtendimento = true;
             v.numeroAtendimento = 8;
             // The last argument marks the payment as not yet stored. The PIX slip is for this new
             // payment; the cash payment was stored before.
             v.pagamento.formasPagamento.push_back(forma("f2", EnumFormaPagamento::pix, 5, false));
         },
         {"venda", "carne", "numero", "pix"}},
        {"mesa: transacao do POS e o pedido dos itens novos por ultimo",
         [](Servico &, VendaDto &v, auto &, auto &) {
             v.tipoVenda = EnumTipoVenda::atendimento;
             // Not yet stored, unlike the two items that the sale starts with. It is what gives
             // the kitchen order something to print.
             v.itens.push_back(item("n1", "Porção de Fritas", 1, 22, false));
             auto pos = forma("f2", EnumFormaPagamento::cartaoCredito, 22, false);
             // transacao is an optional, so it is filled before its fields. The slip of the card
             // terminal is made from this payment.
             pos.transacao = VendaFormaPagamentoTransacaoDto{};
             pos.transacao->modeloPos = EnumModeloPOS::stone;
             pos.transacao->codigoAutorizacao = QStringLiteral("X1");
             pos.serialOrdemPagamentoAplicativo = QStringLiteral("SER-1");
             v.pagamento.formasPagamento.push_back(pos);
         },
         {"venda", "pos", "pedido"}},
        {"recebimento fora de atendimento",
         [](Servico &s, VendaDto &v, auto &, auto &) {
             // The sale receipt is switched off, so the receipt for the payment received is the
             // one job left.
             s.config->config.habilitadoVenda = false;
             v.recebimentosPagamentos.push_back(RecebimentoPagamentoDto{});
         },
         {"recebimento"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A listener and a service for each case, so that neither jobs nor settings pass from one
        // case to the next.
        TcpPrinter printer;
        Servico s;
        s.empresa->empresa = empresa();
        s.impressora->impressora = impressoraRede(printer.port(), 48);
        VendaDto v = finalizada();
        std::optional<NotaFiscalDto> nota;
        std::optional<NfeConfigDto> nfe;
        caso.preparar(s, v, nota, nfe);
        // Taken before the dates are filled in below. In anterior the new items and payments can
        // still be told apart; in salva they look like the rest. The service gets both.
        const VendaDto anterior = v;
        // The saved sale: every record stored.
        VendaDto salva = v;
        // A creation date is what marks a record as stored.
        for (auto &f : salva.pagamento.formasPagamento) f.base.dataHoraCriado = relogio();
        for (auto &i : salva.itens) i.base.dataHoraCriado = relogio();
        std::vector<ContaPagarReceberDto> contas;
        // The bills to pay are chosen by the start of the case's name. Renaming that case would
        // leave the list empty, and with it the expected "carne" without its bills.
        if (QString::fromLatin1(caso.nome).startsWith(QStringLiteral("crediario"))) contas.resize(2);
        // Both outcomes are checked: a normal return requires an empty erro, and an exception must
        // carry exactly the expected message. An unexpected one fails because its text is compared
        // with the empty string.
        try {
            s.service.impressoesAutomaticas(nfe, nota, contas, salva, anterior);
            EXPECT_TRUE(caso.erro.isEmpty());
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), caso.erro);
        }
        const size_t esperados = size_t(caso.esperado.size());
        // Waits for the expected number with the normal time limit, so that the look for a surplus
        // job can be short.
        printer.jobs(esperados);
        // Every print has returned; a short look for a job too many.
        EXPECT_EQ(tipos(printer.jobs(esperados + 1, std::chrono::milliseconds(150))), caso.esperado);
    }
}

// Asks beforehand whether finishing a sale would print, without printing. The steps build on each
// other: habilitadoVenda stays off from here to the end, while the printer is switched off and on
// again.
TEST_F(ImpressoesAutomaticasTest, WhetherTheFinishingHasSomethingToPrint) {
    TcpPrinter printer;
    Servico s;
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    VendaDto v = finalizada();
    EXPECT_TRUE(s.service.temImpressoesAutomaticas(false, v, v));  // the sale receipt
    // The receipt was the one thing to print for this cash sale, so without it the answer turns to
    // no.
    s.config->config.habilitadoVenda = false;
    EXPECT_FALSE(s.service.temImpressoesAutomaticas(false, v, v));
    // The same call returns true on the next line, so this holds because habilitadoNFCe is on in
    // the fixture's settings.
    EXPECT_FALSE(s.service.temImpressoesAutomaticas(true, v, v) && !s.config->config.habilitadoNFCe);
    EXPECT_TRUE(s.service.temImpressoesAutomaticas(true, v, v));  // the DANFE
    // A disabled printer outweighs the rest, the DANFE included.
    s.impressora->impressora->impressoraHabilitada = false;
    EXPECT_FALSE(s.service.temImpressoesAutomaticas(true, v, v));

    // Orders: a counter sale never; a table sale with new items yes, unless it is being closed.
    s.impressora->impressora->impressoraHabilitada = true;
    // Both sales hold the same new item and differ in type alone, so the type is what decides the
    // answers below.
    VendaDto mesa = venda({item("n1", "Chopp", 1, 12, false)}, EnumTipoVenda::atendimento);
    VendaDto balcao = venda({item("n1", "Chopp", 1, 12, false)});
    EXPECT_FALSE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(true, balcao));
    EXPECT_TRUE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(true, mesa));
    EXPECT_FALSE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(false, mesa));
    mesa.finalizacaoAtendimentos = true;
    EXPECT_FALSE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(true, mesa));
    mesa.finalizacaoAtendimentos = false;
    // With points enabled only items routed to one count.
    s.pontos->pontos = {ponto(QStringLiteral("pa"), QStringLiteral("Cozinha"), printer.port())};
    EXPECT_FALSE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(true, mesa));
    mesa.itens[0].idPontoImpressaoConfig = QStringLiteral("pa");
    EXPECT_TRUE(s.service.temImpressaoAutomaticaDoPedidoParaRealizar(true, mesa));
    // The saved sale is empty and the earlier one still holds the new, routed item. With the
    // receipt off and no DANFE, the yes comes from that order: new items are looked for in the
    // earlier sale.
    EXPECT_TRUE(s.service.temImpressoesAutomaticas(false, venda({}, EnumTipoVenda::atendimento), mesa));
}

// With no points set up, an order goes to the receipt printer, so a missing one is reported as
// such and nothing is skipped in silence.
TEST_F(ImpressoesAutomaticasTest, OrdersWithoutPointsUseTheReceiptPrinter) {
    Servico s;
    s.empresa->empresa = empresa();
    VendaDto stored = venda({item("i1", "Chopp", 1, 12)}, EnumTipoVenda::atendimento);
    try {
        s.service.imprimirPedidoAtendimento(stored, false);
        FAIL();
    } catch (const PrinterNotConfiguredException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora não configurada."));
    }
    TcpPrinter printer;
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    s.service.imprimirPedidoAtendimento(stored, false);  // all stored: an empty order
    // The third argument brings back items that were already stored, as when an order is printed
    // again.
    s.service.imprimirPedidoAtendimento(stored, false, true);
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    // The first job exists but has no item in it: with the items stored, the order still prints
    // without them.
    EXPECT_FALSE(jobs[0].contains("Chopp"));
    EXPECT_TRUE(jobs[1].contains("Chopp"));
    try {
        // A sale with no items at all is refused, unlike the one above whose items were merely
        // stored already.
        s.service.imprimirPedidoAtendimento(venda({}), false);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum item encontrado para impressão."));
    }
}

// The points are served in turn. The first one refuses the connection, and the exception names it
// so that the user knows which printer to look at.
TEST_F(ImpressoesAutomaticasTest, AFailingPointStopsTheOrdersAndNamesThePoint) {
    TcpPrinter b;
    Servico s;
    s.empresa->empresa = empresa();
    // Cozinha gets a port on which nobody listens and Bar a working one, so the order of the two
    // decides what the test shows.
    s.pontos->pontos = {ponto(QStringLiteral("pa"), QStringLiteral("Cozinha"), closedTcpPort()),
                        ponto(QStringLiteral("pb"), QStringLiteral("Bar"), b.port())};
    auto i1 = item("i1", "Frango", 1, 30, false), i2 = item("i2", "Suco", 1, 8, false);
    // Each item goes to a different point, so both points have something to print.
    i1.idPontoImpressaoConfig = QStringLiteral("pa");
    i2.idPontoImpressaoConfig = QStringLiteral("pb");
    try {
        s.service.imprimirPedidoAtendimento(venda({i1, i2}, EnumTipoVenda::atendimento), false);
        FAIL();
    } catch (const PontoImpressaoException &e) {
        EXPECT_EQ(e.ponto().descricao, QStringLiteral("Cozinha"));
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Bar could have printed, but the failure before it stopped the run. The short wait gives a
    // late job time to show up.
    EXPECT_TRUE(b.jobs(1, std::chrono::milliseconds(300)).empty());
}

// Test prints use the settings they are given, so a printer can be tried before it is saved. The
// checks at the end confirm that neither call left a printer or a point behind in the service.
TEST_F(ImpressoesAutomaticasTest, TestPrintsOnTheGivenSettingsAndPoint) {
    TcpPrinter printer, cozinha;
    Servico s;
    s.empresa->empresa = empresa();
    s.service.imprimirTeste(impressoraRede(printer.port(), 32));  // not stored
    EXPECT_TRUE(printer.jobs().at(0).contains("TESTE DE IMPRESSAO"));
    s.service.imprimirTestePontoImpressao(false, ponto(QStringLiteral("pa"), QStringLiteral("Cozinha"), cozinha.port()));
    // The sample order carries the point's name, one product and attendance number 1, without a
    // real sale.
    const QByteArray pedido = cozinha.jobs().at(0);
    EXPECT_TRUE(pedido.contains("Cozinha"));
    EXPECT_TRUE(pedido.contains("1UN Produto para teste"));
    EXPECT_TRUE(pedido.contains("Nro. atendimento 1"));
    EXPECT_FALSE(s.service.temImpressoraHabilitada());
    EXPECT_FALSE(s.service.temPontoImpressaoConfigurado());
}

// The stored command is a list of decimal bytes: 27, 112, 0, 50, 200 is 1b 70 00 32 c8.
TEST_F(ImpressoesAutomaticasTest, DrawerOpensWithThePersonalisedCommand) {
    TcpPrinter printer;
    Servico s;
    ImpressoraConfigDto i = impressoraRede(printer.port(), 48);
    i.gavetaDinheiroHabilitado = true;
    i.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::personalizado;
    i.gavetaComandoAbertura = QStringLiteral("27, 112, 0, 50, 200");
    s.service.abrirGaveta(i);
    // The personalised command is still filled in, but it counts just for the model personalizado.
    // With another model it must be ignored, and 1b 70 is sent.
    i.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::daruma;  // the model's own command
    s.service.abrirGaveta(i);
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], QByteArray::fromHex("1b700032c8"));
    EXPECT_EQ(jobs[1], QByteArray::fromHex("1b70"));
}

// Addresses on the receipt's header and in its customer block: only the parts
// present are joined, and where the line is too long for the paper it breaks
// between parts, so that "CEP" stays with its number and no line ends in a
// separator, with or without a postcode.
TEST_F(ImpressoesAutomaticasTest, AddressesJoinThePartsPresentAndKeepThePostcodeWhole) {
    // Builds an address from plain UTF-8 text. The complement is left empty on purpose, since an
    // empty part must not leave two separators next to each other.
    const auto endereco = [](const char *rua, const char *numero, const char *bairro, int ibge, const char *cidade,
                             const char *uf, std::optional<QString> cep) {
        EnderecoDto e;
        e.logradouro = QString::fromUtf8(rua);
        e.numero = QString::fromUtf8(numero);
        e.complemento = QString();
        e.bairro = QString::fromUtf8(bairro);
        e.cep = std::move(cep);
        e.cidade = std::make_shared<CidadeDto>();
        e.cidade->codigoCidade = ibge;
        e.cidade->descricao = QString::fromUtf8(cidade);
        e.cidade->siglaEstado = QString::fromUtf8(uf);
        return e;
    };
    const struct {
        const char *caso;
        EnderecoDto endereco;
    } casos[] = {
        {"with a postcode", endereco("Avenida Paulista", "1578", "Bela Vista", 3550308, "São Paulo", "SP", QStringLiteral("01310-100"))},
        {"long district with a postcode",
         endereco("Rua XV de Novembro", "1000", "Centro Histórico", 4106902, "Curitiba", "PR", QStringLiteral("80020-310"))},
        {"no postcode", endereco("Rua XV de Novembro", "1000", "Centro", 4106902, "Curitiba", "PR", std::nullopt)},
        {"empty postcode", endereco("Rua XV de Novembro", "1000", "Centro", 4106902, "Curitiba", "PR", QString())},
        {"blank postcode, long district",
         endereco("Rua XV de Novembro", "1000", "Centro Histórico", 4106902, "Curitiba", "PR", QStringLiteral("  "))},
    };
    for (const auto &c : casos) {
        // Missing, empty and blank postcodes all become an empty string here, as the receipt is
        // expected to treat them alike.
        const QString cep = c.endereco.cep.value_or(QString()).trimmed();
        DadosEmpresaDto dados = empresa();
        dados.endereco = c.endereco;
        VendaClienteDto cliente;
        cliente.nomeCliente = QStringLiteral("Maria");
        cliente.endereco = c.endereco;
        // The narrow paper forces the line to break and the wide one may hold it whole; the rules
        // must hold at each width.
        for (const int colunas : {32, 42, 48}) {
            SCOPED_TRACE(testing::Message() << c.caso << ", " << colunas << " columns");
            TcpPrinter printer;
            ComprovanteTeste(dados, impressoraRede(printer.port(), colunas), false).build();
            Comprovante bloco(colunas, ImpressoraConfig());
            ComprovanteClienteBloco(bloco, cliente).build();
            // The address appears twice in this text: once in the header of the printed test
            // receipt and once in the customer block, laid out without a printer.
            const QString texto = legivel(printer.jobs(1).at(0)) + legivel(bloco.getBytes());
            // A separator straight after another is the trace of an empty part that was joined as
            // if it were present.
            EXPECT_FALSE(texto.contains(QStringLiteral(", -"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral(", ,"))) << texto.toStdString();
            int linhasComCep = 0;
            for (const QString &linha : texto.split(QLatin1Char('\n'))) {
                EXPECT_LE(linha.size(), colunas) << linha.toStdString();
                // Just the lines that look like part of an address are checked for a trailing
                // separator, because a ruled line rightly ends in "-".
                if (linha.contains(QStringLiteral("Rua")) || linha.contains(QStringLiteral("Avenida")) ||
                    linha.contains(QStringLiteral("CEP")) || linha.contains(QStringLiteral(", "))) {
                    EXPECT_FALSE(linha.trimmed().endsWith(QLatin1Char('-'))) << linha.toStdString();
                    EXPECT_FALSE(linha.trimmed().endsWith(QLatin1Char(','))) << linha.toStdString();
                }
                if (linha.contains(QStringLiteral("CEP"))) {
                    ++linhasComCep;
                    // Label and number have to be on the same line; a break between them would
                    // leave "CEP:" alone at the end.
                    EXPECT_TRUE(linha.contains(QStringLiteral("CEP: ") + cep)) << linha.toStdString();
                }
            }
            // One line from the header and one from the customer block, or none at all when the
            // postcode is empty.
            EXPECT_EQ(linhasComCep, cep.isEmpty() ? 0 : 2) << texto.toStdString();
            // A line break between street and number would make this search fail, so the two must
            // stay together.
            EXPECT_TRUE(texto.contains(c.endereco.logradouro.value() + QStringLiteral(", ") + c.endereco.numero.value()))
                << texto.toStdString();
        }
    }
}

// The drawer opened after a sale, a till opening or a cash movement: only a
// printer with its drawer enabled receives the command; a shop without a
// drawer gets neither a command nor a line in the log.
TEST_F(ImpressoesAutomaticasTest, DrawerOpensByItselfOnlyWhenEnabled) {
    // The first three flags describe the shop: printer set up, drawer enabled, printer listening.
    // The last two say what must follow: a command sent, an error in the log.
    struct Caso {
        const char *nome;
        bool impressora, gaveta, ouvindo;
        bool comando, log;
    } casos[] = {
        {"no printer settings", false, false, true, false, false},
        {"printer on, drawer off", true, false, true, false, false},
        {"printer and drawer on", true, true, true, true, false},
        {"drawer on, printer out of reach", true, true, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh base folder for each case, so the log read below holds no lines from the case
        // before.
        ScopedBaseDir base;
        Servico s;
        std::optional<TcpPrinter> printer;
        // Held in an optional so that the listener can be closed while its port number is kept for
        // the settings.
        printer.emplace();
        const int porta = printer->port();
        if (!c.ouvindo) printer.reset();  // the port closed again: the connect is refused
        if (c.impressora) {
            ImpressoraConfigDto i = impressoraRede(porta, 48);
            i.gavetaDinheiroHabilitado = c.gaveta;
            i.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::epson;
            s.impressora->impressora = i;
        }
        // Does not throw when the printer is out of reach: the sale is already done, so the
        // failure goes to the log.
        abrirGavetaSemExibirErro(s.impressora.get(), &s.service);
        // Without a listener there is nothing to count. Where no command is expected it asks for
        // zero jobs, so it does not wait for one.
        if (printer) { EXPECT_EQ(printer->jobs(c.comando ? 1 : 0).size(), c.comando ? 1u : 0u); }
        QString log;
        // Reads the files of the log folder together, so the test does not depend on how they are
        // named.
        for (const auto &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) log += QString::fromUtf8(file.readAll());
        }
        EXPECT_EQ(log.contains(QStringLiteral("Erro ao abrir gaveta")), c.log) << log.toStdString();
        // A drawer that is switched off is a normal choice of the shop, so it must be noticed
        // before the service is asked to open it and refuses.
        EXPECT_FALSE(log.contains(QStringLiteral("Gaveta de dinheiro não habilitada"))) << log.toStdString();
    }
}

}  // namespace
