/*
 * Checks the catalogue settings at two levels: the repository working on a real SQLite database,
 * and the store that the factory builds from a DTO. The repository tests write rows through save()
 * and update() or with raw SQL, then read them back through the other way, which pins down both
 * the column formats and the validation messages. The store tests go from a DTO to a store and
 * back with toDto(), checking defaults, setters, the opening days text and cloning. Each
 * repository test gets its own base folder, and the database has to be closed before that folder
 * goes.
 */
#include "app/modules/administrativo/catalogo_online/factories/configuracao_catalogo_factory.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives each test an empty database in its own folder, plus builders for valid settings that a
// test then spoils in one place.
class CatalogoRegistro : public ::testing::Test {
protected:
    void SetUp() override { dir_ = std::make_unique<ScopedBaseDir>(); }
    void TearDown() override {
        // The connection is held statically by the helper, so it would outlive the test. It is
        // closed first because its file lies in the folder, and some platforms refuse to delete an
        // open file.
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    static TimeOfDayWithTimeZone hora(int h, int m = 0) { return {h, m, -3}; }
    static CatalogoHorarioAtendimentoDto intervalo(EnumDiaAtendimento dia, int inicio, int fim) {
        CatalogoHorarioAtendimentoDto h;
        h.diaDaSemana = dia;
        h.inicio = hora(inicio);
        h.fim = hora(fim);
        return h;
    }
    // Enough to pass validation with the catalogue on: subdomain and both colours. The payment
    // list differs from the table's default of card and cash, so losing it on a round trip would
    // show.
    static ConfiguracaoCatalogoDto ligado() {
        ConfiguracaoCatalogoDto c;
        c.catalogoHabilitado = true;
        c.subdominio = QStringLiteral("lojadaana");
        c.corPrimaria = QStringLiteral("ffff5252");
        c.corSecundaria = QStringLiteral("ff000000");
        c.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::pix, EnumCatalogoFormaPagamento::cartao};
        return c;
    }
    // Returns the message of the AppException thrown by save(), or an empty string when it
    // succeeds. Any other exception escapes and fails the test. The DTO is taken by value, so the
    // caller's copy stays as it was.
    QString falhaAoSalvar(ConfiguracaoCatalogoDto c) {
        try {
            repo_.save(c);
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    // Held by pointer so that TearDown can drop the folder at a chosen moment, after the database
    // is closed.
    std::unique_ptr<ScopedBaseDir> dir_;
    // Built with the fixture, before SetUp makes the folder, so no query may run until SetUp is
    // done.
    ConfiguracaoCatalogoRepositoryLocal repo_;
};

TEST_F(CatalogoRegistro, RowWithTheTableDefaultsAndColumnForms) {
    auto db = SQFLiteHelper::getDb();
    EXPECT_FALSE(repo_.getFirst()) << "no row until the first save";
    // Names only the id and the colours, so every other value read below comes from the column
    // defaults. The colours carry a '#' in the table and lose it when read.
    db->execute(QStringLiteral("INSERT INTO config_catalogo (id_config_catalogo, cor_primaria, cor_secundaria) "
                               "VALUES ('c', '#ffff5252', '#ff000000')"));
    auto c = repo_.getFirst();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->opcaoEntrega, EnumOpcaoEntrega::ambas);
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(c->formasPagamentoEntregaRetirada,
              (std::vector{EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::dinheiro}));
    EXPECT_EQ(c->idDispositivoPolling, kIdDispositivoPollingNenhum);
    EXPECT_TRUE(c->enviarPedidoPeloWhatsapp);
    EXPECT_EQ(c->corPrimaria, QStringLiteral("ffff5252"));
    // The list must be present though empty: a row without intervals reads as an empty vector, not
    // as nullopt.
    ASSERT_TRUE(c->horarios);
    EXPECT_TRUE(c->horarios->empty());

    // The reverse of the order just read. Cash is code 1 and card is code 0, so the column must
    // hold [1,0]: the list is written in its own order, not sorted.
    c->formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro, EnumCatalogoFormaPagamento::cartao};
    repo_.update(*c);
    const auto linha = db->query(QStringLiteral("SELECT * FROM config_catalogo")).first();
    EXPECT_EQ(linha.value(QStringLiteral("formas_pagamento_entrega_retirada")).toString(), QStringLiteral("[1,0]"));
    EXPECT_EQ(linha.value(QStringLiteral("cor_primaria")).toString(), QStringLiteral("#ffff5252"));
}

TEST_F(CatalogoRegistro, IntervalsSortedAndDeletedOnesOnlyWhenAsked) {
    auto c = ligado();
    // Saved with starts 18, 8 and 10 and expected back as 8, 10 and 18. Saturday's 10 falls
    // between the two Monday intervals, so the order follows the start time and not the day.
    c.horarios = std::vector{intervalo(EnumDiaAtendimento::segundaFeira, 18, 23),
                             intervalo(EnumDiaAtendimento::segundaFeira, 8, 12),
                             intervalo(EnumDiaAtendimento::sabado, 10, 14)};
    // The length is given because the bytes include a zero; without it the array would end there,
    // at 4 bytes instead of 6.
    c.logo = QByteArray("\x89PNG\0\x01", 6);
    repo_.save(c);
    auto lido = repo_.getById(c.fields.id);
    ASSERT_TRUE(lido && lido->horarios);
    ASSERT_EQ(lido->horarios->size(), 3u);
    EXPECT_EQ((*lido->horarios)[0].inicio, hora(8));
    EXPECT_EQ((*lido->horarios)[1].inicio, hora(10));
    EXPECT_EQ((*lido->horarios)[2].inicio, hora(18));
    EXPECT_EQ((*lido->horarios)[2].fim, hora(23));
    EXPECT_EQ((*lido->horarios)[2].diaDaSemana, EnumDiaAtendimento::segundaFeira);
    EXPECT_EQ(lido->logo, c.logo);
    EXPECT_EQ(lido->formasPagamentoEntregaRetirada, c.formasPagamentoEntregaRetirada);

    (*lido->horarios)[0].fields.dataHoraDeletado = QDateTime::currentDateTime();
    // Updating an interval that has a deletion time keeps its row. Normal reads then give 2
    // intervals, and a query with deleted set still gives all 3.
    repo_.update(*lido);
    EXPECT_EQ(repo_.getFirst()->horarios->size(), 2u);
    QueryOptions<ConfiguracaoCatalogoDto> todos;
    todos.deleted = true;
    EXPECT_EQ(repo_.getFull(todos).front().horarios->size(), 3u);
}

TEST_F(CatalogoRegistro, ValidationAndUnknownStoredValues) {
    ConfiguracaoCatalogoDto desligado;
    // This save succeeds and leaves a row in the table, which the UPDATE statements further down
    // rely on.
    EXPECT_EQ(falhaAoSalvar(desligado), QString()) << "off: neither subdomain nor colours needed";
    auto semSubdominio = ligado();
    semSubdominio.fields = {};
    semSubdominio.subdominio.reset();
    EXPECT_EQ(falhaAoSalvar(semSubdominio), QStringLiteral("Informe um subdomínio."));
    auto semCor = ligado();
    semCor.corSecundaria.clear();
    EXPECT_EQ(falhaAoSalvar(semCor), QStringLiteral("Informe a cor secundária."));
    auto semDia = ligado();
    // A single interval with nothing filled in; the message expected is the one about the day.
    semDia.horarios = std::vector{CatalogoHorarioAtendimentoDto{}};
    EXPECT_EQ(falhaAoSalvar(semDia), QStringLiteral("Informe o dia da semana para o horário de atendimento."));

    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("UPDATE config_catalogo SET formas_pagamento_entrega_retirada = '[5]'"));
    // Written as try and catch because the message is checked too. ADD_FAILURE is reached only if
    // the read doesn't throw.
    try {
        repo_.getFirst();
        ADD_FAILURE() << "code 5 read";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Forma de pagamento inválida."));
    }
    // The payment list is made valid again, so that the bad delivery option is what stops this
    // read.
    db->execute(QStringLiteral("UPDATE config_catalogo SET formas_pagamento_entrega_retirada = '[0]', opcao_entrega = 4"));
    EXPECT_THROW(repo_.getFirst(), ErroEnumException);
    QFile log(QDir(Logger::loadLogsFolder()).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                                      QStringLiteral("-message.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString texto = QString::fromUtf8(log.readAll());
    // Exactly one entry is expected, from the single read above: the unknown value must be logged,
    // and not twice.
    EXPECT_EQ(texto.count(QStringLiteral("Enum: \"EnumOpcaoEntrega\", Value: \"4\".")), 1) << texto.toStdString();
}

TEST_F(CatalogoRegistro, PaymentMethodsFromTheThreeSettings) {
    // With no rows at all, the query still answers: no method enabled and the catalogue off.
    EXPECT_TRUE(repo_.getConfigCatalogoFormasPagamento().nenhumaFormaPagamentoHabilitada());
    EXPECT_FALSE(repo_.getConfigCatalogoFormasPagamento().catalogoOnlineHabilitado);
    auto c = ligado();
    // The catalogue's own list is emptied, so the Pix found below can come only from the
    // config_pix row.
    c.formasPagamentoEntregaRetirada.clear();
    repo_.save(c);
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("INSERT INTO config_pix (id_config_pix, catalogo_habilitado, tipo_chave) VALUES ('p', 1, 0)"));
    auto f = repo_.getConfigCatalogoFormasPagamento();
    EXPECT_TRUE(f.catalogoOnlineHabilitado);
    EXPECT_EQ(f.formasPagamentoPix, std::vector{EnumCatalogoFormaPagamento::pix});
    EXPECT_FALSE(f.nenhumaFormaPagamentoHabilitada());
    // The column holds codes as a JSON list: 0 reads as card and 2 as Pix, with the space after
    // the comma accepted.
    db->execute(QStringLiteral("INSERT INTO config_conta_digital (id_config_conta_digital, habilitado, token, "
                               "catalogo_formas_pagamento) VALUES ('d', 1, 'x', '[0, 2]')"));
    EXPECT_EQ(repo_.getConfigCatalogoFormasPagamento().formasPagamentoContaDigital,
              (std::vector{EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix}));
}

// ---- the store

using Dia = EnumDiaAtendimento;

// Builds a store with one interval for each day given, starting at 08:00 and with no end. The days
// go in as listed, so a case can pass them out of week order.
ConfiguracaoCatalogoStorePtr comHorarios(std::initializer_list<Dia> dias) {
    ConfiguracaoCatalogoDto d;
    d.corPrimaria = QStringLiteral("ffff5252");
    d.corSecundaria = QStringLiteral("ff000000");
    std::vector<CatalogoHorarioAtendimentoDto> horarios;
    for (Dia dia : dias) {
        CatalogoHorarioAtendimentoDto h;
        h.diaDaSemana = dia;
        h.inicio = TimeOfDayWithTimeZone{8, 0, -3};
        horarios.push_back(h);
    }
    d.horarios = horarios;
    return ConfiguracaoCatalogoFactory::fromDto(d);
}

TEST(CatalogoStore, NewStoreAndSetters) {
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("dev-7")); });
    auto s = ConfiguracaoCatalogoFactory::newStore();
    // The query is global, so it is cleared at once for later tests. The store still answers dev-7
    // below, which shows the id was taken while it was being built.
    BaseDtoFields::setDeviceIdQuery({});
    EXPECT_EQ(s->idDispositivoPolling.value(), QStringLiteral("dev-7"));
    // A new store lists cash before card, while the table's default is card before cash.
    EXPECT_EQ(s->formasPagamentoEntregaRetirada.value(),
              (QList{EnumCatalogoFormaPagamento::dinheiro, EnumCatalogoFormaPagamento::cartao}));
    EXPECT_EQ(s->opcaoEntrega.value(), EnumOpcaoEntrega::ambas);
    EXPECT_TRUE(s->enviarPedidoPeloWhatsapp.value());
    const auto d = s->toDto();
    EXPECT_EQ(d.corPrimaria, QStringLiteral("ffff5252"));
    EXPECT_EQ(d.corSecundaria, QStringLiteral("ff000000"));
    // The setter returns the value it kept, here in lower case, so a caller can show the corrected
    // text.
    EXPECT_EQ(s->setSubdominio(QStringLiteral("MinhaLoja")), QStringLiteral("minhaloja"));
    EXPECT_EQ(s->subdominio.value(), QStringLiteral("minhaloja"));
    EXPECT_EQ(s->setSubdominio(std::nullopt), std::nullopt);
    // Moved off the default first, so that falling back to ambas on nullopt is a visible change.
    // The sound alert below is set to true for the same reason.
    s->setOpcaoEntrega(EnumOpcaoEntrega::entrega);
    EXPECT_EQ(s->setOpcaoEntrega(std::nullopt), EnumOpcaoEntrega::ambas);
    s->setAvisoSonoro(true);
    EXPECT_FALSE(s->setAvisoSonoro(std::nullopt));
    // A DTO from a store without intervals comes back with an empty list; nullopt would not
    // compare equal.
    EXPECT_EQ(ConfiguracaoCatalogoFactory::fromDto(d)->toDto().horarios, std::vector<CatalogoHorarioAtendimentoDto>{});
}

TEST(CatalogoStore, OpeningDaysSummary) {
    // An unbroken run gives "De ... a ...", two separate days are joined by "e", and others are
    // listed from Sunday on. Friday, Saturday and Sunday don't count as a run across the week's
    // end, so they come out as a list starting with Sunday. No days gives nullopt.
    const struct {
        std::initializer_list<Dia> dias;
        std::optional<QString> texto;
    } casos[] = {
        {{Dia::segundaFeira, Dia::tercaFeira, Dia::quartaFeira, Dia::quintaFeira, Dia::sextaFeira},
         QStringLiteral("De segunda-feira a sexta-feira")},
        {{Dia::domingo, Dia::sabado}, QStringLiteral("Somente final de semana")},
        {{Dia::sextaFeira, Dia::sabado, Dia::domingo}, QStringLiteral("Domingo, sexta-feira, sábado")},
        {{Dia::segundaFeira, Dia::quartaFeira}, QStringLiteral("Segunda-Feira e quarta-feira")},
        {{Dia::domingo, Dia::segundaFeira, Dia::tercaFeira, Dia::quartaFeira, Dia::quintaFeira, Dia::sextaFeira, Dia::sabado},
         QStringLiteral("Todos os dias")},
        {{Dia::sabado}, QStringLiteral("Somente sábado")},
        {{}, std::nullopt},
    };
    for (const auto &c : casos) EXPECT_EQ(comHorarios(c.dias)->horarioAtendimentoDisplay(), c.texto);

    auto s = comHorarios({Dia::segundaFeira, Dia::sabado});
    // Deleting only marks the intervals: qtdHorarios() still counts both, while the display text
    // leaves them out and so has nothing to say.
    s->deletarHorarios();
    EXPECT_EQ(s->qtdHorarios(), 2);
    EXPECT_EQ(s->horarioAtendimentoDisplay(), std::nullopt);
    // Kept in a local because the loop walks a vector inside it. The deleted intervals stay in the
    // DTO with their deletion time.
    const auto dto = s->toDto();
    for (const auto &h : *dto.horarios) EXPECT_TRUE(h.fields.dataHoraDeletado);
}

TEST(CatalogoStore, CloneKeepsTheOriginalsIntervals) {
    auto s = comHorarios({Dia::segundaFeira});
    auto copia = s->clone();
    // Both changes go through the copy's interval object. If clone() shared the intervals, the
    // original would start at 10:30 and be marked as deleted.
    copia->segunda.value().front()->inicio = TimeOfDayWithTimeZone{10, 30, -3};
    copia->deletarHorarios();
    EXPECT_EQ(s->segunda.value().front()->inicio.value(), (TimeOfDayWithTimeZone{8, 0, -3}));
    EXPECT_FALSE(s->segunda.value().front()->deletado());
    EXPECT_EQ(copia->base, s->base) << "the base is shared";
}

}  // namespace
