/*
 * Drives the controller of the sale summary against stores held in memory and checks what it
 * offers, refuses and sends. A test fills the fixture's maps with a sale, its notes and its
 * settings, loads the sale by id into a controller, then compares flags, messages and call
 * counters. What a controller shows comes from its last load, so a change to the maps is normally
 * followed by a new load or a new controller; the DANFE test leaves that load out on purpose. The
 * ResumoCliente tests also script the answers of dialogs and of the customer page, and count what
 * was asked.
 */
#include "tests/pdv_listagem/resumo_fakes.h"

#include <gtest/gtest.h>

TEST_F(Resumo, FlagsOverTheStatusesOfTheNFe) {
    struct Caso {
        std::optional<EnumSituacaoNotaFiscal> nfe;
        bool podeEmitirNFe, podeCancelarNFe, nfeLote, nfeCancelada;
    };
    using S = EnumSituacaoNotaFiscal;
    // The sale has an NFC-e in every row, so only the NF-e decides the outcome. It may be issued
    // when there is none, or when the one there is cancelada or indefinida. For naoEnviada and
    // denegada all four flags are false: the note can be neither issued again nor cancelled.
    const std::vector<Caso> casos{
        {std::nullopt, true, false, false, false}, {S::naoEnviada, false, false, false, false},
        {S::autorizada, false, true, false, false}, {S::denegada, false, false, false, false},
        {S::cancelada, true, false, false, true},  {S::loteEmProcessamento, false, false, true, false},
        {S::indefinida, true, false, false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nfe ? enumDescricao(*caso.nfe).toStdString() : std::string("sem NF-e"));
        // Emptied for each case so that a row without an NF-e cannot find the one another row
        // stored under the same key, whatever the order of the table.
        notas->notas.clear();
        venda();
        if (caso.nfe) notas->notas[QStringLiteral("nfe")] = nota(QStringLiteral("nfe"), EnumModelo::NFe, *caso.nfe, QStringLiteral("nfce"));
        auto c = controller();
        c->load(QStringLiteral("v1"));
        EXPECT_TRUE(c->temNFCe());
        EXPECT_FALSE(c->podeEmitirNFCe());
        EXPECT_TRUE(c->mostraOpcoesNFe());
        EXPECT_EQ(c->temNFe(), caso.nfe.has_value());
        EXPECT_EQ(c->podeEmitirNFe(), caso.podeEmitirNFe);
        EXPECT_EQ(c->podeCancelarNFe(), caso.podeCancelarNFe);
        // Printing has no column of its own: it is expected exactly where cancelling is, which is
        // the autorizada row alone.
        EXPECT_EQ(c->podeImprimirDanfeNFe(), caso.podeCancelarNFe);
        EXPECT_EQ(c->nfeLoteEmProcessamento(), caso.nfeLote);
        EXPECT_EQ(c->nfeCancelada(), caso.nfeCancelada);
    }
}

TEST_F(Resumo, SettingsUnknownSaleAndDeletedSale) {
    // No sale by that id: the empty record, and the NFC-e may be issued.
    auto c = controller();
    c->load(QStringLiteral("nenhuma"));
    EXPECT_FALSE(c->venda.value().base.id);
    EXPECT_EQ(c->qtdItens(), 0);
    EXPECT_FALSE(c->temNFCe());
    EXPECT_TRUE(c->podeEmitirNFCe());
    // Loading has to be switched off even when the id matches nothing, or the page would keep
    // waiting.
    EXPECT_FALSE(c->loading.value());
    EXPECT_EQ(c->loadingMensagem.value(), QStringLiteral("Aguarde..."));
    // No settings record: no NFC-e option.
    config->config.reset();
    // The same controller is loaded again, so the NFC-e it could issue a moment ago must not
    // survive the loss of the settings.
    c->load(QStringLiteral("nenhuma"));
    EXPECT_FALSE(c->mostraOpcaoNFCe());
    EXPECT_FALSE(c->podeEmitirNFCe());
    EXPECT_FALSE(c->mostraOpcoesNFe());
    // Issuing disabled still shows the NF-e options of a sale with an NFC-e.
    config->config = NfeConfigDto{};
    config->config->isNfcHabilitada = false;
    venda();
    c->load(QStringLiteral("v1"));
    EXPECT_TRUE(c->mostraOpcoesNFe());
    // A deleted sale is shown but offers no issue.
    VendaDto apagada = venda(QStringLiteral("v2"));
    apagada.base.dataHoraDeletado = QDateTime::currentDateTime();
    // Without a note on the sale, the deletion date is what must refuse the NFC-e, not an NFC-e
    // that already exists.
    apagada.idNotaFiscal.reset();
    // The sale changed above is a local copy. It has to replace the one venda() stored under this
    // id, which a plain insert would leave in place.
    vendas->vendas.insert_or_assign(QStringLiteral("v2"), apagada);
    // Switched on again, otherwise the disabled setting alone would explain the refusals below.
    config->config->isNfcHabilitada = true;
    auto d = controller();
    d->load(QStringLiteral("v2"));
    EXPECT_EQ(d->venda.value().base.id, QStringLiteral("v2"));
    EXPECT_FALSE(d->podeEmitirNFCe());
    EXPECT_FALSE(d->podeEmitirNFe());
}

TEST_F(Resumo, QtdItensCountsCompositionsOnce) {
    VendaDto v = venda();
    VendaItemDto solto, cancelado, sabor;
    cancelado.cancelado = true;
    sabor.idVendaItemComposicao = QStringLiteral("pizza");
    // Five lines give 3: the loose one and the cancelled one count one each, and the three
    // flavours count together as the one pizza. The flavours are tied to it by the id, which must
    // equal the id of the composition below.
    v.itens = {solto, cancelado, sabor, sabor, sabor};
    VendaItemComposicaoDto pizza;
    pizza.base = BaseDtoFields{QStringLiteral("pizza"), std::nullopt, std::nullopt, std::nullopt};
    v.composicoes = {pizza};
    vendas->vendas.insert_or_assign(QStringLiteral("v1"), v);
    auto c = controller();
    c->load(QStringLiteral("v1"));
    EXPECT_EQ(c->qtdItens(), 3);
}

// Covers both the refusal and its precedence: several rules can be broken at once, but the user
// reads one message.
TEST_F(Resumo, DeletionIsRefusedInOrderAndChangesNothing) {
    struct Passo {
        std::function<void(VendaDto &, NotasFalsas &)> quebrar;
        QString mensagem;
    };
    // Each step breaks one more rule; the message is always the earliest broken.
    const std::vector<Passo> passos{
        {[](VendaDto &, NotasFalsas &n) {
             n.notas[QStringLiteral("nfe")] =
                 nota(QStringLiteral("nfe"), EnumModelo::NFe, EnumSituacaoNotaFiscal::loteEmProcessamento, QStringLiteral("nfce"));
         },
         QStringLiteral("É necessário cancelar a NF-e antes de excluir a venda.")},
        {[](VendaDto &v, NotasFalsas &) { v.notaFiscalComSituacaoParaExcluirVenda = false; },
         QStringLiteral("Não é possível excluir uma negociação com nota fiscal na situação \"Não enviada\" ou \"Denegada\".")},
        {[](VendaDto &v, NotasFalsas &) { v.pertenceAoCaixaAberto = false; },
         QStringLiteral("Não é possível excluir uma negociação já incluída em um fechamento de caixa.")},
        {[](VendaDto &v, NotasFalsas &) { v.existeCrediarioLiquidado = true; },
         QStringLiteral("Não é possível excluir uma negociação que possua crediários liquidados.")},
        {[](VendaDto &v, NotasFalsas &) { v.idDispositivo = QStringLiteral("outro"); },
         QStringLiteral("Não é possível excluir uma negociação criada por outro dispositivo.")},
    };
    VendaDto v = venda();
    for (const auto &p : passos) {
        // The breaks pile up, since neither the sale nor the notes are restored between steps. The
        // table therefore runs from the rule with the least precedence to the one with the most.
        // At the third step the NF-e, the note's status and the cash closing all stand in the way,
        // and the cash closing is the one reported. A new rule has to be placed here by its
        // precedence.
        p.quebrar(v, *notas);
        vendas->vendas.insert_or_assign(QStringLiteral("v1"), v);
        auto c = controller();
        c->load(QStringLiteral("v1"));
        try {
            c->excluir(nullptr);
            // Records the failure without leaving the test, so the remaining steps still run.
            ADD_FAILURE() << "deletion went through";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), p.mensagem);
        }
        EXPECT_EQ(exclusoes, 0);
        // The flag is optional, and an unset one counts as not cancelled. The sale in memory must
        // not look deleted after a refusal.
        EXPECT_FALSE(c->venda.value().vendaCancelada.value_or(false));
    }
    // With every rule kept, the counter deletes it.
    notas->notas.clear();
    auto c = controller();
    c->load(QStringLiteral("v1"));
    // The store still held the sale with the four broken fields, which the load above has just
    // read. A fresh sale replaces it, and the second load must make the same controller forget the
    // old refusal.
    vendas->vendas.insert_or_assign(QStringLiteral("v1"), venda());
    c->load(QStringLiteral("v1"));
    EXPECT_TRUE(c->excluir(nullptr).vendaCancelada.value_or(false));
    // One in total: the five refused attempts added nothing.
    EXPECT_EQ(exclusoes, 1);
    // A cancelled NF-e no longer holds the deletion back.
    notas->notas[QStringLiteral("nfe")] =
        nota(QStringLiteral("nfe"), EnumModelo::NFe, EnumSituacaoNotaFiscal::cancelada, QStringLiteral("nfce"));
    auto d = controller();
    d->load(QStringLiteral("v1"));
    // Asks for the reason without deleting. An empty text means that nothing holds the deletion
    // back.
    EXPECT_TRUE(d->motivoRecusaExclusao().isEmpty());
}

TEST_F(Resumo, DanfeIsReadAgainFromTheNotes) {
    auto c = controller();
    c->load(QStringLiteral("nenhuma"));
    try {
        c->exportarDanfe();
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma nota fiscal emitida para esta venda."));
    }
    // The export ended in an exception, and the loading state must be cleared on that path too.
    EXPECT_FALSE(c->loading.value());
    venda();
    c->load(QStringLiteral("v1"));
    try {
        c->exportarDanfe();
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("DANFE não encontrada."));
    }
    // An NF-e issued after the page loaded is still found.
    notas->notas[QStringLiteral("nfe")] =
        nota(QStringLiteral("nfe"), EnumModelo::NFe, EnumSituacaoNotaFiscal::autorizada, QStringLiteral("nfce"));
    // The flag still reflects the load, made before the note was stored. The export below succeeds
    // all the same because it reads the notes again instead of relying on this flag.
    EXPECT_FALSE(c->temNFe());
    c->exportarDanfe();
    // A single entry shows that the two failed exports reached no DANFE.
    EXPECT_EQ(notas->danfes, std::vector<QString>{QStringLiteral("nfe")});
}


TEST_F(ResumoCliente, TheCustomerOfTheNfeIsComparedByDigits) {
    struct Caso {
        // The customer of the NF-e is dereferenced without a check further down, so every row must
        // fill it. The other two may be empty, and with both empty there is nothing to compare
        // against.
        std::optional<QString> notaVenda, clienteVenda, clienteNFe;
        bool aceito;
    };
    // The same document in two spellings: both reduce to 11144477735, so a comparison of the raw
    // text would wrongly refuse the pair.
    const QString mascarado = QStringLiteral("111.444.777-35"), limpo = QStringLiteral("11144477735");
    const std::vector<Caso> casos{
        {mascarado, std::nullopt, limpo, true},          // masked on the sale, plain on the customer
        {limpo, std::nullopt, mascarado, true},
        {std::nullopt, mascarado, limpo, true},          // the sale's customer against the chosen one
        {std::nullopt, std::nullopt, limpo, true},
        {QStringLiteral("  "), std::nullopt, limpo, true},  // a blank note document is not compared
        {QStringLiteral("222.333.444-05"), std::nullopt, limpo, false},
        {std::nullopt, QStringLiteral("22233344405"), mascarado, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.notaVenda.value_or("-").toStdString() + " " + caso.clienteVenda.value_or("-").toStdString());
        VendaDto v = venda();
        v.cpfCnpjNotaFiscal = caso.notaVenda;
        if (caso.clienteVenda) v.cliente = clienteCompleto(*caso.clienteVenda);
        vendas->vendas.insert_or_assign(QStringLiteral("v1"), v);
        // A new controller per row keeps the customer chosen in one case out of the next.
        auto c = controllerCliente();
        c->load(QStringLiteral("v1"));
        c->clienteNFe = clienteCompleto(*caso.clienteNFe);
        if (caso.aceito) { EXPECT_NO_THROW(c->validarCliente()); }
        else
            EXPECT_EQ(errorOf([&] { c->validarCliente(); }), QStringLiteral("CPF/CNPJ do cliente é diferente do que foi informado na venda."));
    }
    // No customer is chosen on this controller. That must be refused with its own exception type,
    // which is caught by type here: any other exception would escape and fail the test.
    auto c = controllerCliente();
    c->load(QStringLiteral("v1"));
    try {
        c->validarCliente();
        ADD_FAILURE();
    } catch (const VendaClienteNotaFiscalException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum cliente informado."));
    }
}

TEST_F(ResumoCliente, ADeletedRegisteredCustomerRefusesOnlyTheNfe) {
    VendaDto v = venda();
    v.cliente = clienteCompleto(QStringLiteral("111.444.777-35"));
    // The names differ between sale and register, so the name read afterwards tells which of the
    // two supplied it.
    v.cliente->nomeCliente = QStringLiteral("Nome na venda");
    vendas->vendas.insert_or_assign(QStringLiteral("v1"), v);
    ClienteDto registrado;
    registrado.fields.id = QStringLiteral("c1");
    registrado.nome = QStringLiteral("Nome no cadastro");
    registrado.cpf = QStringLiteral("111.444.777-35");
    clientes->clientes[QStringLiteral("c1")] = registrado;
    auto c = controllerCliente();
    c->load(QStringLiteral("v1"));
    c->carregarClienteDoCadastro();
    EXPECT_EQ(c->venda.value().cliente->nomeCliente, QStringLiteral("Nome no cadastro")) << "the register's data in memory";

    clientes->clientes[QStringLiteral("c1")].fields.dataHoraDeletado = QDateTime::currentDateTime();
    // The first controller already carries the register's name in memory, so a new one starts from
    // the sale as stored.
    auto d = controllerCliente();
    d->load(QStringLiteral("v1"));
    EXPECT_THROW(d->carregarClienteDoCadastro(), ClienteVendaExcluidoException);
    // The failed lookup must leave the sale's own customer data untouched.
    EXPECT_EQ(d->venda.value().cliente->nomeCliente, QStringLiteral("Nome na venda"));
    EXPECT_EQ(errorOf([&] { d->emitirNFe(nullptr); }),
              QStringLiteral("Não é possível emitir a NF-e: o cliente vinculado a esta venda foi excluído."));
    // The refusal comes before any customer dialog is opened.
    EXPECT_TRUE(perguntas.empty());
    EXPECT_TRUE(d->motivoRecusaExclusao().isEmpty()) << "it can still be deleted";
}

TEST_F(ResumoCliente, TheDocumentAskedBeforeTheNfce) {
    struct Caso {
        bool pedir;
        std::optional<DocumentoClienteResponse> resposta;
        std::optional<QString> cpf, cnpj, erro;
    };
    // The number of digits picks the field: 11 digits go to the CPF, and the longer ones here to
    // the CNPJ, even the 12 digits of the last row, which are not rejected for their length. The
    // text is kept as typed, mask included. No response and a response with its flag set both
    // cancel the operation, the latter even with a document typed, while an empty document goes on
    // without a customer. In the first row the response is ignored because asking is off.
    const std::vector<Caso> casos{
        {false, DocumentoClienteResponse{QStringLiteral("11144477735"), false}, std::nullopt, std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Operação cancelada.")},
        {true, DocumentoClienteResponse{QStringLiteral("11144477735"), true}, std::nullopt, std::nullopt, QStringLiteral("Operação cancelada.")},
        {true, DocumentoClienteResponse{QString(), false}, std::nullopt, std::nullopt, std::nullopt},
        {true, DocumentoClienteResponse{QStringLiteral("111.444.777-35"), false}, QStringLiteral("111.444.777-35"), std::nullopt, std::nullopt},
        {true, DocumentoClienteResponse{QStringLiteral("12345678000195"), false}, std::nullopt, QStringLiteral("12345678000195"), std::nullopt},
        {true, DocumentoClienteResponse{QStringLiteral("123456789012"), false}, std::nullopt, QStringLiteral("123456789012"), std::nullopt},
    };
    venda();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta ? caso.resposta->cpfCnpj.toStdString() : std::string("sem resposta"));
        solicitarCpf = caso.pedir;
        documento = caso.resposta;
        auto c = controllerCliente();
        c->load(QStringLiteral("v1"));
        if (caso.erro) {
            EXPECT_EQ(errorOf([&] { c->informarCnpjCpfNotaAntesDeFinalizar(nullptr); }), *caso.erro);
            continue;
        }
        const auto r = c->informarCnpjCpfNotaAntesDeFinalizar(nullptr);
        // Rows with neither document nor error expect no customer at all, not one with empty
        // fields.
        if (!caso.cpf && !caso.cnpj) {
            EXPECT_FALSE(r);
            continue;
        }
        // Has to stop the test when it fails, because the result is dereferenced right below.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->cpfCliente, caso.cpf);
        EXPECT_EQ(r->cnpjCliente, caso.cnpj);
        EXPECT_TRUE(r->nomeCliente.isEmpty());
    }
    // A registered customer without a document gets it through the customer service.
    VendaDto v = venda();
    v.cliente = clienteCompleto(QString());
    // Leaves the sale without its note, so the final check on the NFC-e can tell whether one was
    // issued.
    v.idNotaFiscal.reset();
    vendas->vendas.insert_or_assign(QStringLiteral("v1"), v);
    solicitarCpf = true;
    documento = DocumentoClienteResponse{QStringLiteral("111.444.777-35"), false};
    auto c = controllerCliente();
    c->load(QStringLiteral("v1"));
    EXPECT_EQ(c->informarCnpjCpfNotaAntesDeFinalizar(nullptr)->cpfCliente, QStringLiteral("111.444.777-35"));
    // Exactly one document: the sales of the table, which had no registered customer, sent nothing
    // to the customer service.
    EXPECT_EQ(clientes->documentos, std::vector<QString>{QStringLiteral("111.444.777-35")});
    // The NFC-e not confirmed: the customer is on the sale in memory and nothing is sent.
    c->emitirNFCe(nullptr);
    EXPECT_EQ(c->venda.value().cliente->cpfCliente, QStringLiteral("111.444.777-35"));
    EXPECT_FALSE(c->temNFCe());
}

// The scripted answer has three values: true is the button that leads to the customer page, false
// is CONTINUAR, and empty is a dialog closed without choosing. The last argument of the call says
// whether the customer had been chosen before, which decides if a complete one is still asked
// about.
TEST_F(ResumoCliente, TheCustomerDialogsOfTheNfe) {
    using P = PdvVendaResumoController::PerguntaCliente;
    venda();
    auto c = controllerCliente();
    c->load(QStringLiteral("v1"));
    const VendaClienteDto completo = clienteCompleto(QStringLiteral("111.444.777-35"));
    // No customer: "Venda sem cliente"; closed otherwise, no customer.
    EXPECT_FALSE(c->inserirOuEditarClienteNFe(nullptr, std::nullopt, false));
    EXPECT_EQ(perguntas.back(), P::vendaSemCliente);
    // Closing this dialog opens no page and simply yields no customer, whereas closing either of
    // the other two dialogs cancels the operation.
    EXPECT_EQ(paginas, 0);
    // INSERIR opens the customer page; its answer is the customer.
    resposta = true;
    pagina = completo;
    EXPECT_EQ(c->inserirOuEditarClienteNFe(nullptr, std::nullopt, false)->nomeCliente, QStringLiteral("Maria"));
    EXPECT_EQ(paginas, 1);
    // Incomplete data: "Dados incompletos", refused when not edited.
    VendaClienteDto semEndereco = completo;
    semEndereco.endereco.reset();
    resposta = std::nullopt;
    EXPECT_EQ(errorOf([&] { c->inserirOuEditarClienteNFe(nullptr, semEndereco, false); }), QStringLiteral("Operação cancelada."));
    EXPECT_EQ(perguntas.back(), P::dadosIncompletos);
    // A complete customer not chosen before passes without a question.
    perguntas.clear();
    // The scripted answer is still the empty one, so a question asked here would have ended in a
    // refusal instead of returning the customer.
    EXPECT_EQ(c->inserirOuEditarClienteNFe(nullptr, completo, false), completo);
    EXPECT_TRUE(perguntas.empty());
    // Chosen before: "Cliente informado", CONTINUAR keeps it, closing refuses.
    resposta = false;
    EXPECT_EQ(c->inserirOuEditarClienteNFe(nullptr, completo, true), completo);
    EXPECT_EQ(perguntas.back(), P::clienteInformado);
    resposta = std::nullopt;
    EXPECT_EQ(errorOf([&] { c->inserirOuEditarClienteNFe(nullptr, completo, true); }), QStringLiteral("Operação cancelada."));
    // EDITAR with the page left without an answer keeps the customer it had.
    resposta = true;
    // The page now answers nothing. An edit that was given up must not lose the customer nor
    // cancel the issue.
    pagina.reset();
    EXPECT_EQ(c->inserirOuEditarClienteNFe(nullptr, completo, true), completo);
}
