// The note and voided-range tables and their queries over a real database file.
#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"
#include "tests/fiscal/fiscal_fixture.h"

#include <QDateTime>
#include <QThread>

namespace {

// kEste is the device the tests run as, returned by the device id query in both SetUps; kOutro
// plays another terminal whose notes share the database.
const QString kEste = QStringLiteral("dispositivo-este");
const QString kOutro = QStringLiteral("dispositivo-outro");

class NotasTabelas : public FiscalFixture {
protected:
    void SetUp() override {
        FiscalFixture::SetUp();
        BaseDtoFields::setDeviceIdQuery([] { return std::optional(kEste); });
    }
    // Number and emission time rise together: note 3 is issued at 10:03 and note 4 at 10:04, which
    // the filter tests use as bounds. The key depends on the number alone, padded to three digits
    // (5 gives 005), so two notes with one number share a key whatever their device or model.
    NotaFiscalDto nota(int numero, EnumSituacaoNotaFiscal situacao, const QString &dispositivo = kEste) {
        NotaFiscalDto n;
        n.chaveAcesso = QStringLiteral("4126121234567800019565001000000%1").arg(numero, 3, 10, QChar(u'0'));
        n.serie = 1;
        n.numero = numero;
        n.dataHoraEmissao = QDateTime(QDate(2026, 12, 1), QTime(10, 0)).addSecs(numero * 60);
        n.cnf = QStringLiteral("12345678");
        n.situacao = situacao;
        n.valorTotal = 10.5;
        n.dispositivo = dispositivo;
        n.autorizacao.xmlEnviado = QByteArray("<enviNFe/>");
        return n;
    }
    // Each note is created after the one before: the time filters below part
    // them by creation time, stamped to the millisecond.
    NotaFiscalDto salvar(NotaFiscalDto n) {
        // save fills in the id and the creation time of its argument. Callers that need them must
        // use the returned note, not the one they passed.
        repo.save(n);
        // Waits until the clock has passed the creation time, so the next note gets a strictly
        // later one. A creation time set ahead of the clock and kept by save is waited out too.
        if (n.fields.dataHoraCriado)
            while (QDateTime::currentDateTime() <= *n.fields.dataHoraCriado) QThread::usleep(200);
        return n;
    }
    // Built with the fixture object, before SetUp runs, so its constructor can't count on what
    // SetUp prepares.
    NotaFiscalRepositoryLocal repo;
};

TEST_F(NotasTabelas, RoundTripAndStatusOutsideTheTable) {
    NotaFiscalDto n = nota(5, EnumSituacaoNotaFiscal::indefinida);
    n.modelo = EnumModelo::NFe;
    n.ambienteProducao = true;
    n.autorizacao.xmlRetornado = QByteArray("<retEnviNFe/>");
    n.autorizacao.protocolo = 141260000000001LL;
    // A zero protocol must come back as it was written; the comparison of cancelamento below
    // covers it.
    n.cancelamento.protocolo = 0;
    n.nRec = QStringLiteral("411000000000100");
    n.idNotaFiscalReferenciada = QStringLiteral("ref");
    n.pendente = true;
    n = salvar(n);
    // Raw reads pin the stored codes: indefinida is 9 and NFe is the text 55. Changing them would
    // make existing rows unreadable.
    EXPECT_EQ(scalar(QStringLiteral("SELECT situacao FROM nota_fiscal")).toInt(), 9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT modelo FROM nota_fiscal")).toString(), QStringLiteral("55"));
    const auto lido = repo.getById(n.fields.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->autorizacao, n.autorizacao);
    EXPECT_EQ(lido->cancelamento, n.cancelamento);
    EXPECT_EQ(lido->dataHoraEmissao, n.dataHoraEmissao);
    EXPECT_EQ(lido->nRec, n.nRec);
    EXPECT_TRUE(lido->pendente && lido->ambienteProducao);

    // A status code outside the known ones doesn't stop the reading: the note comes back with
    // situacao empty. An unknown model, below, is treated more strictly and makes the reading
    // throw.
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET situacao = 7"));
    EXPECT_FALSE(repo.getById(n.fields.id)->situacao);
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET modelo = '59'"));
    EXPECT_EQ(errorOf([&] { repo.getAll(); }), QString::fromUtf8("Modelo \"59\" não encontrado."));
    NotaFiscalDto semSituacao = nota(6, EnumSituacaoNotaFiscal::naoEnviada);
    // A note may be read without a status but not saved without one. Only the fact of an error is
    // checked, not its text; errorOf gives "(sem erro)" when nothing is thrown.
    semSituacao.situacao.reset();
    EXPECT_NE(errorOf([&] { repo.save(semSituacao); }), QStringLiteral("(sem erro)"));
}

TEST_F(NotasTabelas, FiltersPendingAndSeries) {
    // The rows and what sets them apart: 1 authorised; 2 pending and offline; 3 pending, not
    // offline; 4 like 2 but archived; 7 like 2 but of the other device; 9 cancelled and then
    // deleted. The expected lists below follow from these differences.
    salvar(nota(1, EnumSituacaoNotaFiscal::autorizada));
    auto p1 = nota(2, EnumSituacaoNotaFiscal::naoEnviada);
    p1.pendente = p1.offline = true;
    p1 = salvar(p1);
    auto p2 = nota(3, EnumSituacaoNotaFiscal::indefinida);
    p2.pendente = true;
    p2 = salvar(p2);
    auto arquivada = nota(4, EnumSituacaoNotaFiscal::naoEnviada);
    arquivada.pendente = arquivada.offline = arquivada.arquivada = true;
    salvar(arquivada);
    auto outro = nota(7, EnumSituacaoNotaFiscal::naoEnviada, kOutro);
    outro.pendente = outro.offline = true;
    salvar(outro);
    auto apagada = salvar(nota(9, EnumSituacaoNotaFiscal::cancelada));
    // Deleting hides the row from the ordinary queries but leaves it in the table:
    // getSeriesComNotasEmitidas still counts it below.
    repo.deleteRecord(apagada);

    auto numeros = [](const std::vector<NotaFiscalDto> &l) {
        QList<int> out;
        for (const auto &n : l) out << n.numero;
        return out;
    };
    // An empty status set means no filter by status, and without further arguments the highest
    // number comes first. The deleted 9 is absent, while the other device's 7 and the archived 4
    // are present.
    EXPECT_EQ(numeros(repo.getByFilters(std::nullopt, std::nullopt, {})), (QList<int>{7, 4, 3, 2, 1}));
    // The true turns the order round, lowest first.
    EXPECT_EQ(numeros(repo.getByFilters(std::nullopt, std::nullopt,
                                        {EnumSituacaoNotaFiscal::autorizada, EnumSituacaoNotaFiscal::indefinida}, true)),
              (QList<int>{1, 3}));
    // The notes built here only supply emission times, 10:03 and 10:04. Both bounds are inclusive,
    // so 3 and 4 are found.
    EXPECT_EQ(numeros(repo.getByFilters(nota(3, {}).dataHoraEmissao, nota(4, {}).dataHoraEmissao, {}, true, EnumModelo::NFCe,
                                        OrdenacaoNotaFiscal::serieNumero)),
              (QList<int>{3, 4}));
    EXPECT_TRUE(repo.getByFilters(std::nullopt, std::nullopt, {}, false, EnumModelo::NFe).empty());

    // Without a word on archived notes they are included, and false leaves out 4. The 7 is never
    // listed because it belongs to kOutro.
    EXPECT_EQ(numeros(repo.getPendentes(kEste, std::nullopt, std::nullopt)), (QList<int>{2, 3, 4}));
    EXPECT_EQ(numeros(repo.getPendentes(kEste, std::nullopt, std::nullopt, false)), (QList<int>{2, 3}));
    EXPECT_EQ(numeros(repo.getPendentes(kEste, std::nullopt, std::nullopt, std::nullopt, 2)), QList<int>{});
    // Times filter the creation time, "<=" with only an end.
    EXPECT_EQ(numeros(repo.getPendentes(kEste, *p1.fields.dataHoraCriado, std::nullopt)), QList<int>{2});
    // The two times are not in the usual order: the one right after the device is the upper bound,
    // this one the lower. Each includes its own instant: up to the creation of 2 gives 2, from the
    // creation of 3 on gives 3 and 4.
    EXPECT_EQ(numeros(repo.getPendentes(kEste, std::nullopt, *p2.fields.dataHoraCriado)), (QList<int>{3, 4}));

    // After model and series come a count, the lowest and the highest number: one note, from 2 to
    // 2. Pending note 3 is not offline, 4 is archived and 7 belongs to the other device, so none
    // of them counts here. The offline count below singles out the same note.
    EXPECT_EQ(repo.getSeriesComNotasPendentes(kEste), (std::vector<NotaFiscalSerieDto>{{EnumModelo::NFCe, 1, 1, 2, 2}}));
    EXPECT_EQ(repo.getQuantidadeNotasOfflines(kEste), 1);
    // Every row counts here, deleted and other devices' ones too.
    EXPECT_EQ(repo.getSeriesComNotasEmitidas(), (std::vector<NotaFiscalSerieDto>{{EnumModelo::NFCe, 1, 6, 1, 9}}));
    // 7 and not 9: the deleted note is passed over, the other device's is not. A series or model
    // without notes gives 0.
    EXPECT_EQ(repo.getUltimoNumeroBySerieModelo(1, EnumModelo::NFCe), 7);
    EXPECT_EQ(repo.getUltimoNumeroBySerieModelo(1, EnumModelo::NFe), 0);
    EXPECT_EQ(repo.getUltimoNumeroBySerieModelo(2, EnumModelo::NFCe), 0);
}

TEST_F(NotasTabelas, ReferencedNoteAndSubstituteLink) {
    auto original = salvar(nota(1, EnumSituacaoNotaFiscal::autorizada));
    auto primeira = nota(2, EnumSituacaoNotaFiscal::autorizada);
    primeira.idNotaFiscalReferenciada = original.fields.id;
    primeira = salvar(primeira);
    auto emProcesso = nota(3, EnumSituacaoNotaFiscal::loteEmProcessamento);
    emProcesso.idNotaFiscalReferenciada = original.fields.id;
    // Creation times are set by hand, 5 and 9 seconds after the first substitute, to make the
    // order of 2, 3 and 4 certain.
    emProcesso.fields.dataHoraCriado = primeira.fields.dataHoraCriado->addSecs(5);
    emProcesso = salvar(emProcesso);
    auto rejeitada = nota(4, EnumSituacaoNotaFiscal::naoEnviada);
    rejeitada.idNotaFiscalReferenciada = original.fields.id;
    rejeitada.fields.dataHoraCriado = primeira.fields.dataHoraCriado->addSecs(9);
    salvar(rejeitada);
    // Three notes refer to the original. The newest, 4, is passed over because it was not sent; of
    // the other two the later one, 3, is returned.
    EXPECT_EQ(repo.getByIdNotaFiscalReferenciada(*original.fields.id)->numero, 3);

    // Linking the substitute must leave the time of last change alone, so the raw text is taken
    // before the call and compared after it.
    const auto antes = scalar(QStringLiteral("SELECT data_hora_ultima_alteracao FROM nota_fiscal WHERE numero = 1"));
    repo.vincularNotaSubstituta(*original.fields.id, *primeira.fields.id);
    EXPECT_EQ(repo.getById(original.fields.id)->idNotaFiscalSubstituta, primeira.fields.id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_hora_ultima_alteracao FROM nota_fiscal WHERE numero = 1")), antes);
}

TEST_F(NotasTabelas, TheChangeQueueCarriesNotesOfThisDevice) {
    // Centralised sync is switched on, with the initial load done and kEste as its device, before
    // the notes are saved. The queue is then read straight after the two saves: one entry, since
    // the note of kOutro is not queued.
    db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {kEste});
    salvar(nota(1, EnumSituacaoNotaFiscal::autorizada));
    salvar(nota(2, EnumSituacaoNotaFiscal::autorizada, kOutro));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sincronizacao WHERE nome_entidade = 'nota_fiscal'")).toInt(), 1);
}

// ---- voided ranges

class Inutilizacoes : public FiscalFixture {
protected:
    void SetUp() override {
        FiscalFixture::SetUp();
        BaseDtoFields::setDeviceIdQuery([] { return std::optional(kEste); });
    }
    NotaFiscalInutilizacaoDto faixa(int inicial, int final, const QString &justificativa = QStringLiteral("Erro de sistema ao emitir")) {
        NotaFiscalInutilizacaoDto d;
        d.numeracaoInicial = inicial;
        d.numeracaoFinal = final;
        d.serie = 1;
        d.modelo = EnumModelo::NFCe;
        d.justificativa = justificativa;
        // Voiding time is 9:00 plus the first number in seconds, so ranges with different first
        // numbers have different times to filter by.
        d.dataInutilizacao = QDateTime(QDate(2026, 12, 10), QTime(9, 0)).addSecs(inicial);
        d.dispositivo = kEste;
        return d;
    }
    NotaFiscalInutilizacaoRepositoryLocal repo;
};

TEST_F(Inutilizacoes, RulesAndConstraintsOfTheTable) {
    // erro has three meanings: null expects the range to be stored, a text expects exactly that
    // message, and an empty string expects some error whose wording is left open. The cases run in
    // order and depend on each other: 20 to 22 is refused only because 20 to 25 was stored before
    // it. The two justifications of 15 and 14 characters sit on either side of the minimum.
    struct Caso {
        NotaFiscalInutilizacaoDto faixa;
        const char *erro;  // null: stored
    } casos[] = {
        {faixa(10, 10, QStringLiteral("123456789012345")), nullptr},
        {faixa(20, 25), nullptr},
        {faixa(30, 31, QStringLiteral("12345678901234")), "A justificativa deve conter no mínimo 15 caracteres."},
        {faixa(41, 40), "A numeração inicial não deve ser maior que a numeração final."},
        {faixa(20, 22), ""},  // same first number as a stored range
        {faixa(23, 25), ""},  // same last number
        {faixa(21, 24), nullptr},  // overlapping with other ends is not prevented by the table
    };
    for (auto &c : casos) {
        const QString erro = errorOf([&] { repo.save(c.faixa); });
        // The null test must come first, because the next branch reads the first character of erro
        // to tell a fixed message from an open one.
        if (!c.erro) { EXPECT_EQ(erro, QStringLiteral("(sem erro)")); }
        else if (*c.erro) EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        else EXPECT_NE(erro, QStringLiteral("(sem erro)"));
    }
    // The same two ends are accepted in series 2: the numbers have to be unique within a series
    // only.
    auto outraSerie = faixa(20, 25);
    outraSerie.serie = 2;
    EXPECT_NO_THROW(repo.save(outraSerie));
    // Three stored cases (10 to 10, 20 to 25, 21 to 24) and the one of series 2; the refused
    // ranges left no rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_inutilizacao")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT modelo FROM nota_fiscal_inutilizacao LIMIT 1")).toInt(), 65);
}

TEST_F(Inutilizacoes, FilterByVoidingTimeAndReading) {
    auto a = faixa(1, 1), b = faixa(2, 2), c = faixa(3, 3);
    repo.save(a);
    repo.save(b);
    repo.save(c);
    auto d = faixa(4, 4);
    repo.save(d);
    repo.deleteRecord(d);
    // The upper bound is the voiding time of the deleted d, so d would fall inside the inclusive
    // period: three results show that deleted ranges are left out.
    const auto lista = repo.getByFilters(a.dataInutilizacao, d.dataInutilizacao);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista.front().numeracaoInicial, 1);
    EXPECT_TRUE(lista.front().autorizacao);  // always made on reading
    EXPECT_FALSE(lista.front().dataRecebimento);
    // With both bounds on one instant the range voided then is still found, so both ends are
    // inclusive.
    EXPECT_EQ(repo.getByFilters(b.dataInutilizacao, b.dataInutilizacao).size(), 1u);
    db_->execute(QStringLiteral("UPDATE nota_fiscal_inutilizacao SET modelo = 59"));
    EXPECT_EQ(errorOf([&] { repo.getAll(); }), QString::fromUtf8("Modelo \"59\" não encontrado."));
}

// ---- numbers the authority already held

// A number is kept once while the shop has not dealt with it; dealt with, it
// leaves the list (and the count) but stays the note's account.
TEST_F(FiscalFixture, NumbersTheAuthorityHeldAreKeptOnceUntilDealtWith) {
    NotaFiscalNumeroUsadoRepositoryLocal repo;
    auto numero = [](int n, EnumModelo modelo = EnumModelo::NFCe, std::optional<QString> nota = std::nullopt) {
        NotaFiscalNumeroUsadoDto u;
        u.modelo = modelo;
        u.serie = 1;
        u.numero = n;
        u.codigo = QStringLiteral("539");
        u.idNotaFiscal = nota;
        return u;
    };
    // registrar needs a transaction from its caller. It returns the stored record, or nothing when
    // the number is already kept and still open.
    auto registrar = [&](NotaFiscalNumeroUsadoDto u) {
        std::optional<NotaFiscalNumeroUsadoDto> r;
        db_->transaction([&](Transaction &txn) { r = repo.registrar(u, txn); });
        return r;
    };
    EXPECT_TRUE(registrar(numero(102)));
    EXPECT_FALSE(registrar(numero(102))) << "kept already";
    EXPECT_TRUE(registrar(numero(102, EnumModelo::NFe))) << "another model";
    EXPECT_TRUE(registrar(numero(101, EnumModelo::NFCe, QStringLiteral("nota-1"))));
    EXPECT_TRUE(registrar(numero(105, EnumModelo::NFCe, QStringLiteral("nota-1"))));
    // NFC-e 101, 102 and 105 plus NF-e 102. The model is part of what makes a number distinct, and
    // the refused repeat added nothing.
    EXPECT_EQ(repo.quantidadePendentes(), 4);
    const auto pendentes = repo.pendentes();
    ASSERT_EQ(pendentes.size(), 4u);
    // Ordered by model, then number: NF-e 102, NFC-e 101, 102, 105. The indexes used below rest on
    // this order.
    EXPECT_EQ(pendentes[0].modelo, EnumModelo::NFe);
    EXPECT_EQ(pendentes[1].numero, 101);
    // Closes NFC-e 101 and 102, leaving NF-e 102 and NFC-e 105 open.
    repo.marcarResolvidos({pendentes[1], pendentes[2]});
    EXPECT_EQ(repo.quantidadePendentes(), 2);
    const auto daNota = repo.daNota(QStringLiteral("nota-1"));
    ASSERT_EQ(daNota.size(), 2u) << "dealt with or not";
    EXPECT_EQ(daNota[0].numero, 101);
    EXPECT_TRUE(registrar(numero(102))) << "met again after it was dealt with: told again";
}

TEST(NumerosUsadosTexto, NumbersReadInRuns) {
    // Input may be unsorted and hold repeats. Three or more numbers in a row become "102 a 104",
    // while a pair stays apart: 107 and 108 are listed singly. Commas separate the items, with "e"
    // before the last.
    const struct {
        std::vector<int> numeros;
        const char *texto;
    } casos[] = {
        {{102}, "102"},
        {{103, 102}, "102 e 103"},
        {{102, 103, 104}, "102 a 104"},
        {{110, 102, 103, 104, 107, 108}, "102 a 104, 107, 108 e 110"},
        {{102, 102}, "102"},
    };
    for (const auto &c : casos) EXPECT_EQ(numeros_usados_texto::faixas(c.numeros), QString::fromUtf8(c.texto));
}

}  // namespace

namespace {

// Two terminals of one company: this one was refused numbers the other had
// just given (the other's notes not pulled yet). Once those notes arrive by
// sync the file has them: they leave the list and the count. A number of a
// note of this file sent again under another one stays (its new DANFE is
// still owed to the customer), as does one no note of the file holds.
TEST_F(NotasTabelas, ANumberWhoseNoteArrivesFromAnotherTerminalIsNoLongerTold) {
    NotaFiscalNumeroUsadoRepositoryLocal usados;
    auto registrar = [&](int numero, std::optional<QString> idNota = std::nullopt, EnumModelo modelo = EnumModelo::NFCe) {
        NotaFiscalNumeroUsadoDto u;
        u.modelo = modelo;
        u.serie = 1;
        u.numero = numero;
        u.codigo = QStringLiteral("539");
        // The key comes from the number alone, so it equals that of the note saved later with the
        // same number. For 10 the NF-e entry and the NFC-e note even share one key, and the entry
        // must still stay: the key by itself can't decide a match.
        u.chaveAcessoSefaz = nota(numero, EnumSituacaoNotaFiscal::autorizada).chaveAcesso;
        u.idNotaFiscal = idNota;
        db_->transaction([&](Transaction &txn) { usados.registrar(u, txn); });
    };
    registrar(7);
    registrar(8);
    // Tied to a note of this file, so it stays open even after a note 9 arrives from the other
    // terminal.
    registrar(9, QStringLiteral("nota-impressa"));
    registrar(10, std::nullopt, EnumModelo::NFe);
    ASSERT_EQ(usados.quantidadePendentes(), 4);

    salvar(nota(7, EnumSituacaoNotaFiscal::autorizada, kOutro));
    salvar(nota(9, EnumSituacaoNotaFiscal::autorizada, kOutro));
    // Note 8 arrives and is then deleted. A deleted note doesn't settle the number, so 8 stays on
    // the list.
    NotaFiscalDto apagada = salvar(nota(8, EnumSituacaoNotaFiscal::autorizada, kOutro));
    repo.deleteRecord(apagada);
    NotaFiscalDto outroModelo = nota(10, EnumSituacaoNotaFiscal::autorizada, kOutro);
    salvar(outroModelo);  // an NFC-e 10: the NF-e 10 is still lacking

    // Model/number pairs in the order of the list. Only 7 is gone: its note arrived, is not
    // deleted, has the same model, and the entry was tied to no other note.
    QStringList restam;
    for (const auto &u : usados.pendentes()) restam << modeloTexto(u.modelo) + QLatin1Char('/') + QString::number(u.numero);
    EXPECT_EQ(restam.join(QLatin1Char(' ')), QStringLiteral("55/10 65/8 65/9"));
    // The count is a query of its own and must apply the same exclusions as the list.
    EXPECT_EQ(usados.quantidadePendentes(), 3);
}

}  // namespace
