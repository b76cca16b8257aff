/*
 * Runs the tables-and-tabs board controller without its page, against the fixture's database and
 * canned answers. A test picks the mode with configurar(), stores tables, tabs and services, then
 * creates the controller and calls load(), since the cards are built from what is stored at that
 * moment. What the controller does next is read from the fixture: opened screens pile up in
 * aberturas_, questions in perguntas_, and erro() turns a failure into its message. The last two
 * tests drive the board through the shared streams of records saved in the cloud.
 */
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"

namespace {

class QuadroControlador : public QuadroFixture {};

TEST_F(QuadroControlador, AbreMesaLivreNoPdvEFicaLivreSemSalvar) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    const auto m7 = mesa(7);
    auto c = criar();
    c->load();
    EXPECT_EQ(cards(), QStringList{"7"});
    EXPECT_EQ(c->mesasOuComandasText(), QStringLiteral("Mesas"));

    // Spaces and leading zeros in the typed text do not matter: " 007 " finds table 7. The
    // identifier checked below is "7", which comes from the table's number and not from what was
    // typed.
    c->buscarMesaComandaOuAtendimentoAvulso(nullptr, QStringLiteral(" 007 "));
    ASSERT_EQ(aberturas_.size(), 1u);
    const auto &a = aberturas_[0];
    EXPECT_EQ(a.argumentos.value(QStringLiteral("tipoVenda")).value<EnumTipoVenda>(), EnumTipoVenda::atendimento);
    EXPECT_EQ(a.argumentos.value(QStringLiteral("statusMesaComanda")).value<EnumStatusMesaComanda>(),
              EnumStatusMesaComanda::livre);
    const auto atend = atendimentoDe(a);
    ASSERT_TRUE(atend);
    EXPECT_EQ(atend->idMesa.value(), m7.fields.id);
    EXPECT_EQ(atend->identificador.value(), QStringLiteral("7"));
    // Left without saving: still free after the reload.
    a.aoFechar();
    ASSERT_TRUE(card(QStringLiteral("7")));
    EXPECT_EQ(card(QStringLiteral("7"))->status.value(), EnumStatusMesaComanda::livre);
}

TEST_F(QuadroControlador, FalhasAoAbrir) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    auto bloqueada = mesa(2);
    // The blocked flag is written to the database before load(), so the board meets table 2
    // already blocked.
    bloqueada.bloqueada = true;
    MesaConfigRepositoryLocal().update(bloqueada);
    atendimento(QStringLiteral("#A1"));
    comanda(30);
    auto c = criar();
    c->load();
    const struct {
        const char *texto;
        // An empty expected message means the search must succeed. Number 30 exists, but as a tab,
        // so in tables mode it is reported as a table not found. "  #a1 " must reach "#A1", so the
        // search ignores outer spaces and letter case.
        const char *erro;
    } casos[] = {{"99", "Mesa não encontrada."}, {"30", "Mesa não encontrada."},
                 {"2", "Não é possível acessar uma mesa bloqueada."}, {"  #a1 ", ""}};
    for (const auto &caso : casos)
        EXPECT_EQ(erro([&] { c->buscarMesaComandaOuAtendimentoAvulso(nullptr, QString::fromUtf8(caso.texto)); }),
                  QString::fromUtf8(caso.erro))
            << caso.texto;
    ASSERT_EQ(aberturas_.size(), 1u) << "only the loose service opened";
    EXPECT_EQ(atendimentoDe(aberturas_[0])->identificador.value(), QStringLiteral("#A1"));
    EXPECT_EQ(aberturas_[0].argumentos.value(QStringLiteral("statusMesaComanda")).value<EnumStatusMesaComanda>(),
              EnumStatusMesaComanda::atendimentoAvulso);

    // The same controller is loaded again after the mode changes. From here a number means a tab,
    // so 30, refused above, now opens, and aberturas_ goes on counting from the first half of the
    // test.
    configurar(EnumTipoAtendimentoConfig::comandas);
    c->load();
    EXPECT_EQ(erro([&] { c->buscarMesaComandaOuAtendimentoAvulso(nullptr, QStringLiteral("31")); }),
              QStringLiteral("Comanda não encontrada."));
    // Text that is not a number gets the same answer as an unknown tab, not a conversion error.
    EXPECT_EQ(erro([&] { c->buscarMesaComandaOuAtendimentoAvulso(nullptr, QStringLiteral("abc")); }),
              QStringLiteral("Comanda não encontrada."));
    EXPECT_TRUE(erro([&] { c->buscarMesaComandaOuAtendimentoAvulso(nullptr, QStringLiteral("030")); }).isEmpty());
    ASSERT_EQ(aberturas_.size(), 2u);
    EXPECT_FALSE(aberturas_[1].argumentos.contains(QStringLiteral("statusMesaComanda"))) << "a tab without a card";
    EXPECT_EQ(atendimentoDe(aberturas_[1])->identificador.value(), QStringLiteral("30"));
    EXPECT_TRUE(atendimentoDe(aberturas_[1])->idComanda.value());
}

TEST_F(QuadroControlador, BloqueioDeMesas) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    const auto m1 = mesa(1);
    const auto m2 = mesa(2);
    vendaMesa(m2);
    auto c = criar();
    c->load();
    auto livre = card(QStringLiteral("1"));
    auto ocupada = card(QStringLiteral("2"));
    ASSERT_TRUE(livre && ocupada);
    EXPECT_EQ(ocupada->status.value(), EnumStatusMesaComanda::ocupada);
    EXPECT_EQ(erro([&] { c->bloquearMesa(*ocupada); }), QStringLiteral("Não é possível bloquear uma mesa aberta."));
    EXPECT_FALSE(ocupada->mesa.value()->bloqueada.value());

    // The call stores the change and returns the new table with its version raised by one. The
    // test puts that result on the card itself, so that the unlock below starts from a blocked
    // table.
    const auto bloqueada = c->bloquearMesa(*livre);
    EXPECT_TRUE(bloqueada->bloqueada.value());
    EXPECT_EQ(bloqueada->versao, m1.versao + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bloqueada FROM mesa_config WHERE numero = 1")).toInt(), 1);
    livre->setMesa(bloqueada);
    const auto desbloqueada = c->desbloquearMesa(*livre);
    EXPECT_FALSE(desbloqueada->bloqueada.value());

    configurar(EnumTipoAtendimentoConfig::comandas);
    c->load();
    // This card holds a table although the mode is tabs, so the refusal depends on the mode and
    // not on the card. It is built by hand from m1, copied before the block, which is why its flag
    // starts false.
    MesaComandaDto d;
    d.mesa = m1;
    auto avulsa = MesaComandaStoreFactory::fromDto(d);
    EXPECT_EQ(erro([&] { c->bloquearMesa(*avulsa); }), QStringLiteral("Não é possível bloquear uma comanda."));
    EXPECT_FALSE(avulsa->mesa.value()->bloqueada.value());
    // The test made this card outside the board, so it has to dispose of it too.
    avulsa->dispose();
}

TEST_F(QuadroControlador, FecharEReabrirContaPeloCard) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    posVinculado();
    const auto m = mesa(3);
    vendaMesa(m);
    auto c = criar();
    c->load();
    auto card3 = card(QStringLiteral("3"));
    // confirmar_ is the answer the fixture gives to questions. With a no, the service comes back
    // without the closing mark and nothing is sent.
    confirmar_ = false;
    auto mesmo = c->fecharConta(*card3, nullptr);
    EXPECT_FALSE(mesmo->emFechamento.value()) << "declined: the closing mark is cleared";
    EXPECT_EQ(enviadas.load(), 0);

    confirmar_ = true;
    auto fechado = c->fecharConta(*card3, nullptr);
    EXPECT_TRUE(fechado->emFechamento.value());
    ASSERT_TRUE(card3->ordemPagamento.value()) << "the card shows the new order at once";
    // fecharConta returns the closed service, and the test hands it to the card. The status then
    // turns to emFechamento, which is the state reabrirConta starts from.
    card3->setAtendimento(fechado);
    EXPECT_EQ(card3->status.value(), EnumStatusMesaComanda::emFechamento);

    // Cleared so that the comparison sees just the questions asked while reopening, in order:
    // first the bill, then its payment order.
    perguntas_.clear();
    auto reaberto = c->reabrirConta(*card3, nullptr);
    EXPECT_EQ(perguntas_, (QStringList{"Reabrir conta", "Excluir ordem de pagamento"}));
    EXPECT_FALSE(reaberto->emFechamento.value());
    EXPECT_FALSE(card3->ordemPagamento.value());
    EXPECT_EQ(canceladas, std::vector<int>{501});
}

TEST_F(QuadroControlador, AtendimentoAvulsoComIdentificadorEmUso) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    atendimento(QStringLiteral("#1234"));
    auto c = criar();
    c->load();
    bool menuFechado = false;
    // Takes the place of the hook a page installs. The flag shows that the menu stays open when
    // the identifier is refused and closes once the service opens.
    c->ganchos().fecharMenu = [&] { menuFechado = true; };
    avulso_ = QStringLiteral("#1234");
    EXPECT_EQ(erro([&] { c->fazerPedidoAvulso(nullptr); }), QStringLiteral("Identificador \"#1234\" já está sendo utilizado."));
    EXPECT_FALSE(menuFechado);
    avulso_ = QString();
    c->fazerPedidoAvulso(nullptr);
    EXPECT_TRUE(aberturas_.empty()) << "a blank answer changes nothing";
    avulso_ = QStringLiteral("#555");
    c->fazerPedidoAvulso(nullptr);
    EXPECT_TRUE(menuFechado);
    ASSERT_EQ(aberturas_.size(), 1u);
    EXPECT_TRUE(atendimentoDe(aberturas_[0])->avulso());
    EXPECT_EQ(atendimentoDe(aberturas_[0])->identificador.value(), QStringLiteral("#555"));
}

TEST_F(QuadroControlador, ReacoesAosRegistrosSalvosDaNuvem) {
    configurar(EnumTipoAtendimentoConfig::comandas);
    const auto c5 = comanda(5);
    const auto c9 = comanda(9);
    const auto c7 = comanda(7);
    atendimento(QStringLiteral("5"), std::nullopt, c5.fields.id);
    atendimento(QStringLiteral("9"), std::nullopt, c9.fields.id);
    atendimento(QStringLiteral("#Z"));
    auto c = criar();
    c->load();
    EXPECT_EQ(cards(), (QStringList{"5", "9", "#Z"}));

    // A new tab's sale goes in number order, once.
    const QString a7 = atendimento(QStringLiteral("7"), std::nullopt, c7.fields.id);
    // The service of tab 7 was stored after load(), so the board has no card for it yet. The
    // published sale carries the stored ids of sale, service and tab, and a second publish of it
    // must find the card made by the first.
    VendaDto v7(BaseDtoFields{}, {}, 1);
    v7.base.id = vendaDe(a7);
    VendaAtendimentoDto at;
    at.base = BaseDtoFields{};
    at.base->id = a7;
    at.idComanda = c7.fields.id;
    v7.atendimento = at;
    RegistrosSalvosNuvem::vendas().publicar(v7);
    RegistrosSalvosNuvem::vendas().publicar(v7);
    EXPECT_EQ(cards(), (QStringList{"5", "7", "9", "#Z"}));

    // A counter sale is ignored; a finished tab sale leaves the board.
    RegistrosSalvosNuvem::vendas().publicar(VendaDto(BaseDtoFields{}, {}, 1));
    v7.dataHoraFinalizada = QDateTime::currentDateTime();
    RegistrosSalvosNuvem::vendas().publicar(v7);
    EXPECT_EQ(cards(), (QStringList{"5", "9", "#Z"}));

    // The closing flag of a service.
    VendaAtendimentoDto fechado = card(QStringLiteral("9"))->atendimento()->toDto();
    // The changed copy is published but not written to the database, so the new status can come
    // only from the record in the stream.
    fechado.emFechamento = true;
    RegistrosSalvosNuvem::atendimentos().publicar(fechado);
    EXPECT_EQ(card(QStringLiteral("9"))->status.value(), EnumStatusMesaComanda::emFechamento);
}

TEST_F(QuadroControlador, AoSairEncerraSoOsStreamsQueAindaOuve) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    auto c = criar();
    // The delivery board subscribes to saved sales after the tables board.
    int entregas = 0;
    // The id returned by listen() lets the test ask, after the board is disposed, whether this
    // very subscription is still the one listening.
    const int assinatura = RegistrosSalvosNuvem::vendas().listen([&](const VendaDto &) { ++entregas; });
    c->dispose();
    EXPECT_TRUE(RegistrosSalvosNuvem::vendas().ouvindo(assinatura)) << "the later listener keeps its stream";
    RegistrosSalvosNuvem::vendas().publicar(VendaDto(BaseDtoFields{}, {}, 1));
    EXPECT_EQ(entregas, 1);
    // The listener holds a reference to the local entregas, so it must be gone before the test
    // returns.
    RegistrosSalvosNuvem::vendas().disposeListenSaved();
    // The streams the board still listened to are ended: nothing reaches a
    // board that is gone.
    auto outro = criar();
    outro->dispose();
    // The fixture's own handle is dropped with the two local ones. A holder left behind could keep
    // a board alive, and the publishes below would then prove nothing.
    controller_.reset();
    outro.reset();
    c.reset();
    // No expectation follows these publishes. The test passes when none of them runs a listener
    // that belonged to a destroyed board.
    RegistrosSalvosNuvem::mesas().publicar(MesaConfigDto{});
    RegistrosSalvosNuvem::atendimentos().publicar(VendaAtendimentoDto{});
    RegistrosSalvosNuvem::vendas().publicar(VendaDto(BaseDtoFields{}, {}, 1));
}

}  // namespace
