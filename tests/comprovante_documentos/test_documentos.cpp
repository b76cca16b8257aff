// Every receipt document printed through the receipt service to a local TCP
// listener at 48 and 32 columns and compared with its golden file; what each
// Part of the layout depends on is checked on the bytes too.
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/comprovante/documentos/comprovante_pedido_atendimento.h"
#include "libs/marquel/src/comprovante.h"
#include "plugins/usb_printer/usb_printer_plugin.h"
#include "platform/engine/engine.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/comprovante/escpos_raster.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/pty_printer.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"

#include <QRegularExpression>

using namespace comprovante_fixtures;

namespace {

// The width is also the ending of the golden file names, so a width added here needs its own
// golden file for each document printed in these loops.
const int kColunas[] = {48, 32};

// Tests hand over the service call as a function, and imprimir() surrounds it with a listener, the
// company and the printer settings. Tests that need two printers, no printer or another connection
// set up s themselves.
class DocumentosTest : public ComprovanteTest {
protected:
    // Prints with a fresh listener as the receipt printer; the jobs it got.
    std::vector<QByteArray> imprimir(int colunas, const std::function<void(ComprovanteService &)> &acao, size_t jobs = 1) {
        // Created for each call, so a job can only come from the action just run. The printer
        // settings must be made after it, as they need its port.
        TcpPrinter printer;
        s.empresa->empresa = empresa();
        s.impressora->impressora = impressoraRede(printer.port(), colunas);
        acao(s.service);
        auto recebidos = printer.jobs(jobs);
        // This expectation does not stop the test. Callers therefore use at(0), which throws on an
        // empty list, or assert the size before indexing.
        EXPECT_EQ(recebidos.size(), jobs);
        return recebidos;
    }
    // Joins document and width, so "venda" at 48 columns gives venda_48.
    static QString nome(const char *doc, int colunas) { return QStringLiteral("%1_%2").arg(doc).arg(colunas); }
    Servico s;
};

// Total 100,00 paid with 60,00 cash and 50,00 debit card; a removed Pix line.
VendaDto vendaBalcao() {
    // 2 x 25 + 2 x 12,50 + 1 x 25 = 100,00, the same as the sale's total, so neither a subtotal
    // nor a discount line has a reason to appear.
    VendaDto v = venda({item("i1", "Arroz Tipo 1 5kg", 2, 25), item("i2", "Feijão Carioca", 2, 12.5),
                        item("i3", "Café Torrado 500g", 1, 25)});
    v.dataHoraFinalizada = relogio();
    v.numeroAtendimento = 12;
    v.cliente = VendaClienteDto{};
    v.cliente->cpfCliente = QStringLiteral("123.456.789-09");
    v.cliente->nomeCliente = QStringLiteral("Maria da Silva");
    auto dinheiro = forma("f1", EnumFormaPagamento::dinheiro, 60);
    auto debito = forma("f2", EnumFormaPagamento::cartaoDebito, 50);
    debito.bandeiraCartao = EnumBandeiraCartao::visa;
    auto removida = forma("f3", EnumFormaPagamento::pix, 30);
    // A removed payment stays in the list and is recognised by its deletion time alone.
    removida.base.dataHoraDeletado = relogio();
    // The removed line stands between the two valid ones, so it has to be skipped and not merely
    // cut off the end. Cash and card make 110,00, which is 10,00 more than the total.
    v.pagamento.formasPagamento = {dinheiro, removida, debito};
    // Set by hand to match the payments; a change in the amounts above has to be carried over
    // here.
    v.valorTroco = 10;
    v.observacao = QStringLiteral("Sem sacola");
    return v;
}

TEST_F(DocumentosTest, SaleReceiptPrintsChangeAndLeavesRemovedPaymentOut) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        const QByteArray bytes =
            imprimir(colunas, [](ComprovanteService &c) { c.imprimirVendaNaoFiscal(vendaBalcao(), std::nullopt, false); }).at(0);
        golden(nome("venda", colunas), bytes);
        EXPECT_TRUE(bytes.contains("VENDA 001.57"));
        EXPECT_TRUE(bytes.contains("Nro. atendimento 12"));
        // The expected line is built with the helper for left and right texts, so the amount must
        // end at the paper's right edge at either width.
        EXPECT_TRUE(bytes.contains(juntarEsquerdaDireita("TROCO R$", "10,00", colunas, true).toLatin1()));
        // 30,00 is the amount of the removed Pix line and of nothing else in the sale.
        EXPECT_FALSE(bytes.contains("30,00"));
        EXPECT_FALSE(bytes.contains("Sub Total"));  // items and total agree
        EXPECT_FALSE(bytes.contains("Desconto"));
        EXPECT_TRUE(bytes.contains("Obs.: Sem sacola"));
    }
}

// The network print supplies the reference bytes, and the same sale is then sent over a
// pseudo-terminal. The transport must not add, drop or change a byte.
TEST_F(DocumentosTest, SaleReceiptReachesTheUsbPrinterAsOnTheNetwork) {
    // The plugin has to be registered with the engine before the service can use the serial
    // connection.
    UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("UsbSerialPrinterPlugin"));
    const QByteArray rede =
        imprimir(48, [](ComprovanteService &c) { c.imprimirVendaNaoFiscal(vendaBalcao(), std::nullopt, false); }).at(0);
    PtyPrinter usb;
    // Starts from the network settings and turns them into serial ones: the address is cleared and
    // portaComunicacao carries the terminal's path, so the port number 0 is never used.
    ImpressoraConfigDto i = impressoraRede(0, 48);
    i.tipoComunicacaoImpressora = EnumPrinterType::usbSerial;
    i.ipComunicacao.reset();
    i.portaComunicacao = usb.path();
    // Company and printer are handed over with the call, so the network printer that imprimir()
    // left in s does not apply.
    s.service.imprimirVendaNaoFiscal(vendaBalcao(), std::nullopt, false, {empresa(), i});
    EXPECT_EQ(usb.received(rede.size()), rede);
    // Ends the engine used for the plugin, so that it does not run on into the tests that follow.
    engine::Engine::instance().shutdown();
}

// A product as the register keeps it, sold by the unit.
ProdutoDto produto(const QString &id, const QString &descricao, double preco) {
    ProdutoDto p;
    p.fields.id = id;
    p.descricao = descricao;
    p.precoVenda = preco;
    p.prodUnidade.fields.id = QStringLiteral("un");
    p.prodUnidade.descricao = QStringLiteral("UN");
    // No decimals, so a quantity of 2 is written as 2 and not as 2,000.
    p.prodUnidade.numeroCasasDecimais = 0;
    return p;
}

// The tab sale of the bill as the program builds it, over a database file:
// the service opened by the tables service with the 10% fee of the register,
// each product's line made by the sale model, the customer taken from the
// register; stored and read back, as the tables board reads it to print.
VendaDto vendaComandaDoBalcao() {
    // Declared first and therefore destroyed last: the database file lives in this folder and must
    // be closed before the folder goes.
    ScopedBaseDir pasta;
    auto db = SQFLiteHelper::getDb();
    // The product, customer and tab rows belong to other registers.
    db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    auto taxas = std::make_shared<TaxaServicoRepositoryLocal>();
    TaxaServicoDto taxa;
    taxa.nome = QStringLiteral("Taxa de serviço 10%");
    taxa.tipo = EnumTipoTaxaServico::percentual;
    taxa.valor = 10;
    // The fee must be in the register before the sale is opened, because the service looks it up
    // there; nothing below adds it to the sale.
    taxas->save(taxa);
    VendaAtendimentoService atendimentos(std::make_shared<VendaAtendimentoRepository>(), nullptr, taxas);
    // The identifier "7" is what the bill prints as "Comanda 7", or as "Conta de Cliente 7" in PAF
    // mode.
    const VendaPtr venda = atendimentos.montarVendaComAtendimento(std::nullopt, QStringLiteral("comanda-7"), QStringLiteral("7"));
    venda->setIdDispositivo(QStringLiteral("dispositivo-1"));
    venda->setCodigoDispositivo(1);
    // Every item is created with the sale's id, which ties it to the sale when both are stored and
    // read back.
    const auto id = venda->base.value().id;
    venda->adicionarItem(VendaItemStoreFactory::novo(produto(QStringLiteral("p1"), QStringLiteral("Pizza Calabresa"), 45), 1, id));
    venda->adicionarItem(VendaItemStoreFactory::novo(produto(QStringLiteral("p2"), QStringLiteral("Refrigerante Lata"), 6), 2, id));
    auto suco = VendaItemStoreFactory::novo(produto(QStringLiteral("p3"), QStringLiteral("Suco de Laranja"), 9), 1, id);
    // Cancelled before it is added, so its 9,00 never counts. The bill stands at 45 + 2 x 6 =
    // 57,00 and the 10% fee at 5,70.
    suco->cancelado = true;
    venda->adicionarItem(suco);
    ClienteDto cliente;
    cliente.fields.id = QStringLiteral("cliente-1");
    cliente.nome = QStringLiteral("João Pereira");
    cliente.fone = QStringLiteral("(11) 98888-7777");
    venda->setCliente(VendaClienteStoreFactory::fromClienteDto(cliente));
    VendaDto dto = venda->toDto();
    const auto vendas = VendaRepositoryLocal::criar();
    vendas->save(dto);
    auto lida = vendas->getById(dto.base.id);
    // The local handle is released before the helper closes the database, so nothing holds the
    // file open when the folder is removed.
    db.reset();
    SQFLiteHelper::closeDb();
    // An expectation, since GoogleTest's fatal assertions cannot be used in a function that
    // returns a value. If reading back fails, the sale as built is returned and the test goes on
    // without touching an empty optional.
    EXPECT_TRUE(lida);
    return lida.value_or(dto);
}

// The lines of the bytes as text, trailing blanks kept.
QStringList linhasDe(const QByteArray &bytes) { return legivel(bytes).split(QLatin1Char('\n')); }

TEST_F(DocumentosTest, BillInAndOutOfPafMode) {
    // Built once, outside the loops, since all four bills print the same sale. The last loop then
    // shows that printing did not write the cancelled mark into it.
    const VendaDto v = vendaComandaDoBalcao();
    for (int colunas : kColunas)
        for (bool paf : {false, true}) {
            SCOPED_TRACE(testing::Message() << colunas << " paf " << paf);
            // The service reads this switch while printing, so it has to be set before each call.
            s.paf = paf;
            const QByteArray bytes = imprimir(colunas, [&](ComprovanteService &c) { c.imprimirConferencia(v, std::nullopt, false); }).at(0);
            golden(nome(paf ? "conferencia_paf" : "conferencia", colunas), bytes);
            // The notice breaks between words on a narrow roll, never inside one.
            EXPECT_TRUE(QString::fromLatin1(bytes).contains(QRegularExpression(QStringLiteral("AGUARDE A EMISSAO DO DOCUMENTO\\s+FISCAL\\b"))));
            EXPECT_TRUE(bytes.contains(paf ? "Conta de Cliente 7" : "Comanda 7"));
            EXPECT_EQ(bytes.contains("Suco de Laranja (CANCELADO)"), paf);
            // Together with the line above: in PAF mode the cancelled juice is printed with its
            // mark, otherwise it is left out entirely and not merely printed without the mark.
            EXPECT_EQ(bytes.contains("Suco de Laranja"), paf);
            EXPECT_FALSE(bytes.contains("Forma de Pagamento"));  // nothing paid yet
            EXPECT_TRUE(bytes.contains("Sub Total R$"));
            // 10% of 57,00. Had the cancelled juice been counted, the fee would be 6,60.
            EXPECT_TRUE(bytes.contains(juntarEsquerdaDireita("Taxa de servico 10%", "5,70", colunas, true).toLatin1()));
            // The bill's layout: one empty line after the customer's name and
            // one between the entries of the items block, none after the last.
            const QStringList linhas = linhasDe(bytes);
            const qsizetype cliente = linhas.indexOf(QStringLiteral("Cliente: Joao Pereira"));
            ASSERT_GE(cliente, 0);
            // Compares exactly two lines after the name, so a second empty line would fail as
            // surely as a missing one.
            EXPECT_EQ(linhas.mid(cliente + 1, 2), (QStringList{QString(), QStringLiteral("Fone: (11) 98888-7777")}));
            QStringList entradas;
            const qsizetype cabecalho = linhas.indexOf(QRegularExpression(QStringLiteral("Descricao .*")));
            ASSERT_GT(cabecalho, cliente);
            // The items block begins after the line of equals signs that follows the column titles
            // and ends before the first line of hyphens. Both are searched for at the full paper
            // width.
            const qsizetype inicio = linhas.indexOf(QString(colunas, QLatin1Char('=')), cabecalho) + 1;
            const qsizetype fim = linhas.indexOf(QString(colunas, QLatin1Char('-')), inicio);
            ASSERT_GT(fim, inicio);
            // Reduces each line to one sign, x for text and a bar for an empty line, so the
            // block's shape can be compared as one short text.
            for (qsizetype i = inicio; i < fim; ++i) entradas << (linhas[i].isEmpty() ? QStringLiteral("|") : QStringLiteral("x"));
            // An item takes two lines on narrow paper and one on wide. Two items at 32 columns
            // give xx|xx, and the cancelled one adds a third entry in PAF mode. An empty line
            // after the last item would show up as a bar at the end.
            const QString esperado = colunas < 48 ? (paf ? QStringLiteral("xx|xx|xx") : QStringLiteral("xx|xx"))
                                                  : (paf ? QStringLiteral("x|x|x") : QStringLiteral("x|x"));
            EXPECT_EQ(entradas.join(QString()), esperado) << linhas.mid(inicio, fim - inicio).join('\n').toStdString();
        }
    // The sale keeps its own descriptions.
    for (const auto &i : v.itens)
        EXPECT_FALSE(i.descricao.value_or(QString()).contains(QStringLiteral("CANCELADO")));
}

TEST_F(DocumentosTest, DeliveryBillTellsTheCourierTheChange) {
    // 2 x 30,00 + 12,50 = 72,50, the amount the courier collects.
    VendaDto v = venda({item("i1", "Marmita Grande", 2, 30), item("i2", "Água", 1, 12.5)}, EnumTipoVenda::delivery);
    v.delivery = VendaDelivery{};
    v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    v.delivery->pagamento = VendaDeliveryPagamento{};
    v.delivery->pagamento->momentoCobranca = EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
    v.delivery->pagamento->formaPagamentoEntrega = EnumDeliveryFormaPagamentoEntrega::dinheiro;
    // This is the cash the customer will hand over, not the change. The change is worked out when
    // printing: 100,00 - 72,50 = 27,50.
    v.delivery->pagamento->troco = 100;
    const QByteArray bytes = imprimir(48, [&](ComprovanteService &c) { c.imprimirConferencia(v, std::nullopt, false); }).at(0);
    golden(QStringLiteral("conferencia_delivery_48"), bytes);
    EXPECT_TRUE(bytes.contains("Pagamento em dinheiro"));
    EXPECT_TRUE(bytes.contains("Troco para R$ 100,00"));
    EXPECT_TRUE(bytes.contains("Levar R$ 27,50 de troco"));
}

// Only the company is set and no printer. The message about the sale's type therefore shows that
// the type is checked before a printer is asked for.
TEST_F(DocumentosTest, BillRefusesACounterSale) {
    s.empresa->empresa = empresa();
    try {
        s.service.imprimirConferencia(vendaBalcao(), std::nullopt, false);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A venda deve ser do tipo \"Delivery\" ou \"Atendimento\"."));
    }
}

TEST_F(DocumentosTest, CancellationFollowedByThePixReceipt) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        VendaDto v = venda({item("i1", "Pizza Calabresa", 1, 35.5)});
        v.vendaCancelada = true;
        v.idNotaFiscal = QStringLiteral("nota-1");
        // The two Pix payments add up to 35,50 and must appear as one total. The cash payment is
        // there to prove that it is left out of the Pix receipt.
        v.pagamento.formasPagamento = {forma("f1", EnumFormaPagamento::pix, 25.5), forma("f2", EnumFormaPagamento::pix, 10),
                                       forma("f3", EnumFormaPagamento::dinheiro, 5)};
        NotaFiscalDto nota;
        nota.fields.id = QStringLiteral("nota-1");
        nota.numero = 123;
        nota.serie = 1;
        // One service call gives two jobs, the cancellation first and the Pix receipt second; the
        // indexes below rely on that order.
        const auto jobs = imprimir(colunas, [&](ComprovanteService &c) { c.imprimirCancelamento(v, nota, false); }, 2);
        ASSERT_EQ(jobs.size(), 2u);
        golden(nome("cancelamento", colunas), jobs[0]);
        golden(nome("pix_cancelamento", colunas), jobs[1]);
        // Number and series of the fiscal note, joined by a hyphen.
        EXPECT_TRUE(jobs[0].contains("123-1"));
        EXPECT_TRUE(jobs[1].contains("CANCELAMENTO"));
        EXPECT_TRUE(jobs[1].contains("35.50"));  // the Pix total, written with a point
        EXPECT_FALSE(jobs[1].contains("Dinheiro"));
    }
    // A removed Pix line gives no Pix receipt.
    VendaDto v = venda({item("i1", "Pizza", 1, 20)});
    // The only Pix payment of this sale is a removed one, so just the cancellation itself may
    // print.
    auto pix = forma("f1", EnumFormaPagamento::pix, 20);
    pix.base.dataHoraDeletado = relogio();
    v.pagamento.formasPagamento = {pix};
    TcpPrinter printer;
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    s.service.imprimirCancelamento(v, std::nullopt, false);
    // Asks for two jobs but waits no longer than 300 ms, which gives an unwanted second receipt
    // time to arrive before the jobs are counted.
    EXPECT_EQ(printer.jobs(2, std::chrono::milliseconds(300)).size(), 1u);
}

TEST_F(DocumentosTest, OrdersSplitOverTwoPrintingPoints) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        // One listener per printing point, so the checks can tell which order went to which
        // printer.
        TcpPrinter a, b;
        s.empresa->empresa = empresa();
        s.impressora->impressora.reset();  // points print without the receipt printer
        s.pontos->pontos = {ponto("pa", "Cozinha", a.port(), colunas), ponto("pb", "Bar", b.port(), colunas)};
        auto i1 = item("i1", "Filé à Parmegiana", 1, 58, false);
        auto i2 = item("i2", "Arroz Branco", 1, 12, false);
        auto i3 = item("i3", "Caipirinha", 2, 18, false);
        // Has no printing point, so it may not show up on either order; the checks below look for
        // it on both.
        auto semPonto = item("i4", "Sobremesa", 1, 10, false);
        // The items are sorted by this id alone: the two dishes go to the kitchen, the drink and
        // the composed pizza to the bar.
        i1.idPontoImpressaoConfig = i2.idPontoImpressaoConfig = QStringLiteral("pa");
        i3.idPontoImpressaoConfig = QStringLiteral("pb");
        i1.operador = VendaOperador{QStringLiteral("op1"), QStringLiteral("Ana")};
        VendaItemComposicaoDto pizza;
        pizza.base = registro(QStringLiteral("c1"), false);
        pizza.descricao = QStringLiteral("Pizza Grande 2 Sabores");
        pizza.unidade = QStringLiteral("UN");
        // The point belongs to the composition. The two flavours have none of their own and still
        // have to print at the bar, under their pizza.
        pizza.idPontoImpressaoConfig = QStringLiteral("pb");
        auto sabor1 = item("s1", "Mussarela", 0.5, 40, false);
        auto sabor2 = item("s2", "Portuguesa", 0.5, 44, false);
        // The flavours refer to the composition through the id given to it above.
        sabor1.idVendaItemComposicao = sabor2.idVendaItemComposicao = QStringLiteral("c1");
        pizza.itens = {sabor1, sabor2};
        // The flavours are listed among the sale's items too, as well as inside the composition.
        // They must not be treated like the dessert, which has no point and is dropped.
        VendaDto v = venda({i1, i2, i3, semPonto, sabor1, sabor2}, EnumTipoVenda::atendimento);
        v.composicoes = {pizza};
        v.atendimento = VendaAtendimentoDto{};
        v.atendimento->idMesa = QStringLiteral("mesa-3");
        // Printed as the table's number in "MESA 3", together with the sale's number.
        v.atendimento->identificador = QStringLiteral("3");
        s.service.imprimirPedidoAtendimento(v, false);
        const QByteArray cozinha = a.jobs().at(0), bar = b.jobs().at(0);
        golden(nome("pedido_cozinha", colunas), cozinha);
        golden(nome("pedido_bar", colunas), bar);
        // ESC @ is the ESC/POS command that resets the printer. The job must open with it, without
        // company lines before it.
        EXPECT_TRUE(cozinha.startsWith("\x1B@")) << "no header before the point's name";
        EXPECT_TRUE(cozinha.contains("Cozinha"));
        EXPECT_TRUE(cozinha.contains("MESA 3 - VENDA 001.57"));
        EXPECT_TRUE(cozinha.contains("File a Parmegiana") && cozinha.contains("Arroz Branco"));
        EXPECT_FALSE(cozinha.contains("Caipirinha") || cozinha.contains("Pizza"));
        EXPECT_TRUE(bar.contains("Caipirinha") && bar.contains("Pizza Grande 2 Sabores") && bar.contains("Mussarela") &&
                    bar.contains("Portuguesa"));
        EXPECT_FALSE(bar.contains("Arroz") || bar.contains("Sobremesa") || cozinha.contains("Sobremesa"));
        // 58,00 is the price of the first dish, which is on this order.
        EXPECT_FALSE(cozinha.contains("58,00"));  // no prices on orders
    }
}

TEST_F(DocumentosTest, TwentyFiveTicketsInJobsOfTenTenAndFive) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        // Sold by the unit, so a quantity of 25 means 25 tickets, split into jobs of at most ten:
        // 10, 10 and 5.
        auto espetinho = item("i1", "Espetinho", 25, 8);
        auto cancelado = item("i2", "Cerveja", 3, 9);
        cancelado.cancelado = true;
        // Sold by weight, so 1,25 kg is one ticket that carries the quantity, written with the
        // unit's three decimals as 1,250 KG.
        auto pesado = item("i3", "Queijo Coalho", 1.25, 40);
        pesado.unidade = QStringLiteral("KG");
        pesado.casasDecimaisUnidade = 3;
        VendaDto v = venda({espetinho, cancelado, pesado});
        const auto jobs = imprimir(colunas, [&](ComprovanteService &c) { c.imprimirTicket(v, false); }, 4);
        ASSERT_EQ(jobs.size(), 4u);
        EXPECT_EQ(jobs[0].count("TICKET - VENDA 001.57"), 10);
        EXPECT_EQ(jobs[1].count("TICKET - VENDA 001.57"), 10);
        EXPECT_EQ(jobs[2].count("TICKET - VENDA 001.57"), 5);
        // The weighed item gets a job of its own, although the job before it holds only five
        // tickets.
        EXPECT_EQ(jobs[3].count("TICKET - VENDA 001.57"), 1);
        EXPECT_TRUE(jobs[3].contains("1,250 KG"));
        golden(nome("ticket_lote_final", colunas), jobs[2]);
        golden(nome("ticket_pesado", colunas), jobs[3]);
        // The cancelled beers give no ticket in any job; three more would also have upset the
        // counts above.
        for (const auto &job : jobs) EXPECT_FALSE(job.contains("Cerveja"));
    }
}

TEST_F(DocumentosTest, MultiFlavourTicketsPrintEachCompositionOnce) {
    VendaItemComposicaoDto pizza;
    pizza.base = registro(QStringLiteral("c1"), true);
    pizza.descricao = QStringLiteral("Pizza Média");
    auto sabor = item("s1", "Calabresa", 0.5, 40);
    pizza.itens = {sabor, item("s2", "Marguerita", 0.5, 40)};
    TcpPrinter printer;
    // The ticket class is used directly, without the service, so company, printer and sale number
    // are passed in here.
    ComprovanteTicket ticket(empresa(), impressoraRede(printer.port(), 48), false, std::nullopt, QStringLiteral("001.9"));
    // The same composition is given twice, as can happen when each flavour leads back to its
    // pizza. It must print once, with both flavours on it.
    ticket.buildMultissabor({pizza, pizza});
    const QByteArray bytes = printer.jobs().at(0);
    EXPECT_EQ(bytes.count("Pizza Media"), 1);
    EXPECT_TRUE(bytes.contains("Calabresa") && bytes.contains("Marguerita"));
}

TEST_F(DocumentosTest, ServiceNumber) {
    for (int colunas : kColunas) {
        VendaDto v = venda({item("i1", "Lanche", 1, 20)});
        v.numeroAtendimento = 42;
        const QByteArray bytes = imprimir(colunas, [&](ComprovanteService &c) { c.imprimirNumeroAtendimento(v, false); }).at(0);
        golden(nome("numero_atendimento", colunas), bytes);
        EXPECT_TRUE(bytes.contains("NRO. ATENDIMENTO"));
        // The time is the test clock's, which keeps the golden file the same on every run.
        EXPECT_TRUE(bytes.contains("Data/Hora: 24/12/26 18:30:05"));
    }
    s.empresa->empresa = empresa();
    try {
        // A sale without a number has nothing to print, so the service must refuse it with a
        // message.
        s.service.imprimirNumeroAtendimento(venda({}), false);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A venda precisa ter número de atendimento."));
    }
}

FechamentoCaixaDto caixa() {
    FechamentoCaixaDto c;
    c.dataAbertura = QDateTime(QDate(2026, 12, 24), QTime(8, 0));
    auto total = [](EnumFormaPagamento f, double v) {
        FechamentoCaixaFormaPagamentoDto t;
        t.formaPagamento = f;
        t.valor = v;
        return t;
    };
    // These totals are given by hand and not added up from the operations: 150 + 200 + 50 =
    // 400,00, the sum the summary must show. Cash and card agree with the operations below; the
    // Pix total has none.
    c.fechamentoCaixaFormaPagamentos = {total(EnumFormaPagamento::dinheiro, 150), total(EnumFormaPagamento::cartaoCredito, 200),
                                        total(EnumFormaPagamento::pix, 50)};
    // Builds one movement at a quarter past the given hour. A negative value takes money out of
    // the till.
    auto op = [](TipoOperacaoFechamentoCaixaEnum tipo, EnumFormaPagamento f, double v, std::optional<QString> id, int hora) {
        FechamentoCaixaOperacaoItem o;
        o.tipo = tipo;
        o.formaPagamento = f;
        o.valor = v;
        o.identificador = std::move(id);
        o.dataHoraCriado = QDateTime(QDate(2026, 12, 24), QTime(hora, 15));
        return o;
    };
    auto parcelado = op(TipoOperacaoFechamentoCaixaEnum::venda, EnumFormaPagamento::cartaoCredito, 80, QStringLiteral("001.3"), 11);
    parcelado.tipoCartaoCredito = EnumFormaPagamentoCartaoCredito::parcelado;
    // Printed as "em 3X" in the check list; the single-payment sale beside it has no number of
    // instalments.
    parcelado.parcela = 3;
    auto aVista = op(TipoOperacaoFechamentoCaixaEnum::venda, EnumFormaPagamento::cartaoCredito, 120, QStringLiteral("001.4"), 12);
    aVista.tipoCartaoCredito = EnumFormaPagamentoCartaoCredito::aVista;
    // Sale 001.1 appears twice, 200 received and 20 given out. With the withdrawal of 50 and the
    // deposit of 20 that leaves the 150 of the cash total. The withdrawal has an empty identifier
    // and the deposit none, so both forms are printed.
    c.operacoes = {op(TipoOperacaoFechamentoCaixaEnum::venda, EnumFormaPagamento::dinheiro, 200, QStringLiteral("001.1"), 9),
                   op(TipoOperacaoFechamentoCaixaEnum::venda, EnumFormaPagamento::dinheiro, -20, QStringLiteral("001.1"), 9),
                   op(TipoOperacaoFechamentoCaixaEnum::sangria, EnumFormaPagamento::dinheiro, -50, QString(), 10),
                   op(TipoOperacaoFechamentoCaixaEnum::suprimento, EnumFormaPagamento::dinheiro, 20, std::nullopt, 10),
                   parcelado, aVista};
    return c;
}

TEST_F(DocumentosTest, TillSummaryAndCheckList) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        const QByteArray resumo = imprimir(colunas, [](ComprovanteService &c) {
                                      c.imprimirFechamentoCaixa(caixa(), QStringLiteral("Caixa 1"), false);
                                  }).at(0);
        golden(nome("fechamento_caixa", colunas), resumo);
        EXPECT_TRUE(resumo.contains("Fechamento: -"));  // still open
        EXPECT_TRUE(resumo.contains("Dispositivo: Caixa 1"));
        EXPECT_TRUE(resumo.contains("400,00"));
        // A new copy for each width, cut down to the two card sales of 80 and 120. The test does
        // this filtering itself and hands the service a list that already fits the payment form.
        FechamentoCaixaDto credito = caixa();
        std::erase_if(credito.operacoes, [](const auto &o) { return o.formaPagamento != EnumFormaPagamento::cartaoCredito; });
        // With a closing time the list shows it as "Final:", while the summary above is printed
        // from a till that has none.
        credito.dataFechamento = QDateTime(QDate(2026, 12, 24), QTime(20, 0));
        const QByteArray lista = imprimir(colunas, [&](ComprovanteService &c) {
                                     // No device name is given here, and the line for it must then
                                     // be left out and not printed empty.
                                     c.imprimirConferenciaDeCaixa(credito, EnumFormaPagamento::cartaoCredito, std::nullopt, false);
                                 }).at(0);
        golden(nome("conferencia_caixa", colunas), lista);
        EXPECT_TRUE(lista.contains("em 3X"));
        EXPECT_TRUE(lista.contains("Final: 24/12/2026 20:00"));
        EXPECT_FALSE(lista.contains("Dispositivo"));
    }
}

TEST_F(DocumentosTest, WithdrawalAndItsCancellation) {
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        // Both calls go to one listener and give one job each, in the order of the calls.
        const auto jobs = imprimir(colunas, [](ComprovanteService &c) {
            // The sign chooses the kind of movement: a negative amount is a withdrawal. Its
            // receipt shows the amount as R$ 50,00, whereas the cancellation puts the minus sign
            // before the currency.
            c.imprimirSangriaSuprimento(-50, QStringLiteral("Troco para o caixa 2"), false);
            c.imprimirCancelamentoSangriaSuprimento(-50, QStringLiteral("Lançada em duplicidade"), false);
        }, 2);
        ASSERT_EQ(jobs.size(), 2u);
        golden(nome("sangria", colunas), jobs[0]);
        golden(nome("cancelamento_sangria", colunas), jobs[1]);
        EXPECT_TRUE(jobs[0].contains("SANGRIA"));
        EXPECT_TRUE(jobs[0].contains("R$ 50,00"));
        EXPECT_TRUE(jobs[1].contains("CANCELAMENTO DE SANGRIA"));
        EXPECT_TRUE(jobs[1].contains("-R$ 50,00"));
        EXPECT_TRUE(jobs[1].contains("Motivo: Lancada em duplicidade"));
    }
    // A movement of zero is a deposit; an empty observation still prints its line.
    const QByteArray zero = imprimir(48, [](ComprovanteService &c) { c.imprimirSangriaSuprimento(0, QString(), false); }).at(0);
    EXPECT_TRUE(zero.contains("SUPRIMENTO"));
    EXPECT_TRUE(zero.contains("Observacao: "));
}

TEST_F(DocumentosTest, PixQrCodeReadsBackWithZbar) {
    // A sample payload in the form of a Pix code. The test does not interpret it, only requires it
    // to come back unchanged.
    const QString payload = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865406"
                                           "25.505802BR5913Bom Preco Ltda6009Sao Paulo62070503***6304ABCD");
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        const QByteArray bytes = imprimir(colunas, [&](ComprovanteService &c) {
                                     // The total comes before the position in the argument list,
                                     // yet the paper shows them the other way round, as 2/3.
                                     c.imprimirQrCodePix(payload, 3, 2, QStringLiteral("R$ 25,50"), false);
                                 }).at(0);
        golden(nome("qrcode_pix", colunas), bytes);
        EXPECT_TRUE(bytes.contains("Pagamento PIX 2/3"));
        const auto imagens = bitImages(bytes);
        // The code must be the only picture on the receipt; an additional one would make the
        // choice of imagens[0] uncertain.
        ASSERT_EQ(imagens.size(), 1u);
        const QString png = pastaDeSaida() + QLatin1Char('/') + nome("qrcode_pix", colunas) +
                            QStringLiteral(".png");
        // Goes the whole way round: the picture is taken from the printer bytes and read by zbar,
        // so a code that is misdrawn or cut at the paper's edge fails even if its golden file were
        // renewed.
        EXPECT_EQ(zbarRead(imagens[0], png), payload);
    }
}

VendaDto vendaRecebimento() {
    // A sale without items: everything printed comes from the instalments received and the
    // payment.
    VendaDto v = venda({});
    v.cliente = VendaClienteDto{};
    v.cliente->nomeCliente = QStringLiteral("Carlos Souza");
    v.cliente->cpfCliente = QStringLiteral("987.654.321-00");
    auto recebimento = [](const QString &doc, double valor, double juros, double multa) {
        RecebimentoPagamentoDto r;
        r.contaPagarReceber = ContaPagarReceberDto{};
        r.contaPagarReceber->documento = doc;
        r.contaPagarReceber->vencimento = QDateTime(QDate(2026, 11, 10), QTime(0, 0));
        r.valor = valor;
        r.jurosReais = juros;
        r.multaReais = multa;
        // The net amount is the original one plus interest and fine, so the second instalment
        // comes to 50 + 1,50 + 1 = 52,50.
        r.valorLiquido = valor + juros + multa;
        return r;
    };
    v.recebimentosPagamentos = {recebimento(QStringLiteral("001.40-1/2"), 50, 0, 0),
                                recebimento(QStringLiteral("001.40-2/2"), 50, 1.5, 1)};
    // 50,00 + 52,50, set by hand. The 110,00 in cash are more than this, which is why the receipt
    // has a change line.
    v.valorTotalLiquidoRecebimentos = 102.5;
    auto dinheiro = forma("f1", EnumFormaPagamento::dinheiro, 110);
    dinheiro.valorRecebimento = 110;
    v.pagamento.formasPagamento = {dinheiro};
    return v;
}

TEST_F(DocumentosTest, ReceiptOfInstalmentsAndBooklet) {
    std::vector<ContaPagarReceberDto> contas;
    for (int n = 1; n <= 3; ++n) {
        ContaPagarReceberDto c;
        c.documento = QStringLiteral("001.57-%1/3").arg(n);
        c.vencimento = QDateTime(QDate(2027, n, 10), QTime(0, 0));
        // Three times 33,33 is only 99,99, so the last instalment takes the remaining cent and the
        // booklet adds up to 100,00.
        c.valor = 33.33 + (n == 3 ? 0.01 : 0);
        contas.push_back(c);
    }
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        const QByteArray recebimento =
            imprimir(colunas, [](ComprovanteService &c) { c.imprimirRecebimento(vendaRecebimento(), false); }).at(0);
        golden(nome("recebimento", colunas), recebimento);
        // Two instalments are printed but only the second has interest and a fine, so the original
        // amount is shown separately just once.
        EXPECT_EQ(recebimento.count("Valor original"), 1);
        EXPECT_TRUE(recebimento.contains("Juros.........: 1,50"));
        EXPECT_TRUE(recebimento.contains("Vencimento....: 10/11/2026"));
        EXPECT_TRUE(recebimento.contains("TROCO R$"));
        const QByteArray carne = imprimir(colunas, [&](ComprovanteService &c) {
                                     c.imprimirCrediario(vendaRecebimento(), contas, false);
                                 }).at(0);
        golden(nome("carne", colunas), carne);
        // Wide paper has a table with column titles, while narrow paper labels the due date in
        // each of the three instalments. The two checks make sure that the layouts are not mixed.
        EXPECT_EQ(carne.contains("Documento Vencimento"), colunas >= 48);
        EXPECT_EQ(carne.count("Vencimento: "), colunas < 48 ? 3 : 0);
        // This is the sum of the instalments passed in. The sale's own total is 102,50, so it
        // cannot be the source.
        EXPECT_TRUE(carne.contains("100,00"));
    }
}

TEST_F(DocumentosTest, PosTransactionCancelledAndNot) {
    auto credito = forma("f1", EnumFormaPagamento::cartaoCredito, 90);
    credito.bandeiraCartao = EnumBandeiraCartao::mastercard;
    credito.transacao = VendaFormaPagamentoTransacaoDto{};
    // The transaction's record has to be there before the loop sets a deletion time through it.
    credito.transacao->base = registro(QStringLiteral("t1"), true);
    credito.transacao->codigoAutorizacao = QStringLiteral("A1B2C3");
    // 90,00 in three instalments, printed as 3x R$ 30,00.
    credito.transacao->parcelas = 3;
    credito.transacao->dataHoraTransacao = QDateTime(QDate(2026, 12, 24), QTime(14, 7));
    credito.transacao->serialPagamentoIntegradoAplicativo = QStringLiteral("POS-778");
    for (int colunas : kColunas)
        for (bool cancelada : {false, true}) {
            SCOPED_TRACE(testing::Message() << colunas << " cancelada " << cancelada);
            // Works on a copy, so the cancellation of one round does not carry over to the next
            // width.
            auto f = credito;
            // The deletion time alone marks the transaction as cancelled, and it also replaces the
            // transaction's time on paper: 15:30 instead of 14:07.
            if (cancelada) f.transacao->base->dataHoraDeletado = QDateTime(QDate(2026, 12, 24), QTime(15, 30));
            const QByteArray bytes =
                imprimir(colunas, [&](ComprovanteService &c) { c.imprimirComprovanteTransacaoPOS(f, false); }).at(0);
            golden(nome(cancelada ? "transacao_pos_cancelada" : "transacao_pos", colunas), bytes);
            EXPECT_EQ(bytes.contains("CANCELAMENTO"), cancelada);
            EXPECT_TRUE(bytes.contains("3x R$ 30,00"));
            EXPECT_TRUE(bytes.contains(cancelada ? "Data/Hora 24/12/26 15:30" : "Data/Hora 24/12/26 14:07"));
            EXPECT_TRUE(bytes.contains("ID POS-778"));
            EXPECT_FALSE(bytes.contains("NAO E DOCUMENTO FISCAL"));  // no footer
        }
    auto semTransacao = forma("f2", EnumFormaPagamento::pix, 10);
    TcpPrinter printer;
    s.empresa->empresa = empresa();
    // Company and printer are both in place, so the missing transaction is the only reason for the
    // refusal.
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    try {
        s.service.imprimirComprovanteTransacaoPOS(semTransacao, false);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Transação não informada"));
    }
    // Waits a short while for a job that must not come: the check has to happen before anything is
    // sent.
    EXPECT_TRUE(printer.jobs(1, std::chrono::milliseconds(200)).empty());
}

TEST_F(DocumentosTest, PafListsOfOpenTablesAndTransfers) {
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> abertas(2);
    abertas[0].identificador = QStringLiteral("4");
    abertas[0].dataHoraCriado = QDateTime(QDate(2026, 12, 24), QTime(19, 5));
    abertas[1].identificador = QStringLiteral("12");
    // The first entry keeps the default and this one is marked as a customer's account, which
    // changes its label to "Conta de cliente 12".
    abertas[1].isMesa = false;
    abertas[1].dataHoraCriado = QDateTime(QDate(2026, 12, 24), QTime(20, 40));
    RegistroTransferenciasEntreMesasPAFNFCeDto grupo;
    grupo.mesaContaClienteDestinoDisplay = QStringLiteral("Mesa 4");
    grupo.itens.resize(2);
    grupo.itens[0].identificadorOrigem = QStringLiteral("2");
    grupo.itens[0].descricaoProduto = QStringLiteral("Cerveja Long Neck");
    // No decimals are set for this quantity, so it prints as 2UN. The other item asks for three
    // and prints as 1,500KG.
    grupo.itens[0].quantidade = 2;
    grupo.itens[0].unidadeProduto = QStringLiteral("UN");
    grupo.itens[0].valorUnitario = 10;
    grupo.itens[1].identificadorOrigem = QStringLiteral("9");
    grupo.itens[1].origemIsMesa = false;
    grupo.itens[1].descricaoProduto = QStringLiteral("Picanha");
    grupo.itens[1].quantidade = 1.5;
    grupo.itens[1].casasDecimaisQuantidade = 3;
    grupo.itens[1].unidadeProduto = QStringLiteral("KG");
    grupo.itens[1].valorUnitario = 89.9;
    for (int colunas : kColunas) {
        SCOPED_TRACE(colunas);
        const auto jobs = imprimir(colunas, [&](ComprovanteService &c) {
            c.imprimirMesasAbertasPAFNFCe(abertas, false);
            c.imprimirTransferenciasEntreMesasPAFNFCe({grupo}, false);
        }, 2);
        ASSERT_EQ(jobs.size(), 2u);
        golden(nome("mesas_abertas_paf", colunas), jobs[0]);
        golden(nome("transferencias_paf", colunas), jobs[1]);
        EXPECT_TRUE(jobs[0].contains("Conta de cliente 12"));
        EXPECT_TRUE(jobs[0].contains("Abertura: 24/12/2026 19:05"));
        EXPECT_TRUE(jobs[1].contains("2UN 10,00"));
        EXPECT_TRUE(jobs[1].contains("1,500KG 89,90"));
        // Narrow paper: the figures on a right-aligned line of their own.
        EXPECT_EQ(legivel(jobs[1]).contains(QStringLiteral("\n") + QString(32 - 13, ' ') + QStringLiteral("1,500KG 89,90")), colunas < 48);
    }
}

// The two halves leave out one thing each: first the printer, then the company. Each case must
// give its own message, so the user learns which setting is missing.
TEST_F(DocumentosTest, MissingPrinterOrCompanyIsReportedBeforeAnythingPrints) {
    s.empresa->empresa = empresa();
    try {
        s.service.imprimirSangriaSuprimento(10, std::nullopt, false);
        FAIL();
    } catch (const PrinterNotConfiguredException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora não configurada."));
    }
    TcpPrinter printer;
    // A printer is now available and listening, so a job sent before the company is checked would
    // be seen by the last expectation.
    s.empresa->empresa.reset();
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    try {
        s.service.imprimirSangriaSuprimento(10, std::nullopt, false);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dados da empresa não encontrados."));
    }
    EXPECT_TRUE(printer.jobs(1, std::chrono::milliseconds(200)).empty());
}

}  // namespace
