// The NFC-e of a saved sale through the note services and the local tax authority.
#include "tests/pdv_nota_fiscal/venda_nota_fiscal_fixture.h"

#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_controller.h"
#include "app/modules/nota_fiscal_pendente/services/nota_fiscal_pendente_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_nfe_da_nota.h"
#include "tests/components/dialog_driver.h"

#include <QRegularExpression>

namespace {

class EmissaoVenda : public VendaNotaFiscalFixture {
public:
    void SetUp() override {
        VendaNotaFiscalFixture::SetUp();
        produto({.id = QStringLiteral("refri"), .codigoBarras = QStringLiteral("7891000100103")});
        mudarConfig([](NfeConfigDto &cfg) { cfg.justificativaContingenciaNfce = QString::fromUtf8("Sem comunicação com a SEFAZ"); });
        v = salvar(venda({item(QStringLiteral("refri"), 2, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 9, 9)}));
    }
    QVariant coluna(const QString &c) {
        return scalar(QStringLiteral("SELECT %1 FROM venda WHERE id_venda = ?").arg(c), {*v.base.id});
    }
    std::optional<QString> substituta(const QString &idNota) {
        const QVariant r = scalar(QStringLiteral("SELECT id_nota_fiscal_substituta FROM nota_fiscal WHERE id_nota_fiscal = ?"), {idNota});
        return r.isNull() ? std::nullopt : std::optional(r.toString());
    }
    // The emission's failure, with the error it holds.
    ExcEmissaoNotaFiscal falha(const OpcoesEmissaoNotaFiscal &o = {}) {
        try {
            notaVenda->emitirNotaFiscal(v, o);
        } catch (const ExcEmissaoNotaFiscal &e) {
            return e;
        }
        ADD_FAILURE() << "sem falha";
        return ExcEmissaoNotaFiscal(nullptr);
    }
    void rejeitarProxima(const std::string &cStat, const std::string &motivo) {
        fake.responderUmaVez("NFeAutorizacao4", [&] {
            NotaFiscalDto n;
            n.chaveAcesso = QStringLiteral("41000000000000000000000000000000000000000000");
            return retEnvi("104", "Lote processado", protocolo(n, cStat, motivo));
        }());
    }
    // The pending-notes store over these services, its list loaded.
    std::unique_ptr<NotaFiscalPendenteController> pendentes() {
        NotaFiscalPendenteController::Dependencias d;
        d.service = std::make_shared<NotaFiscalPendenteService>(service, notas);
        d.nfeConfigRepository = configRepo;
        d.idDispositivo = [] { return QStringLiteral("dispositivo-teste"); };
        d.nfeBuilder = std::make_shared<VendaNFeDaNota>(std::make_shared<VendaNotaFiscalBuilder>(deps), vendas);
        auto ctl = std::make_unique<NotaFiscalPendenteController>(d);
        bool lida = false;
        ctl->carregarNotasFiscais([&](std::exception_ptr) { lida = true; });
        EXPECT_TRUE(testing_ui::waitFor([&] { return lida && !ctl->isLoading.value(); }, 60000));
        return ctl;
    }
    // The only offline note of the list sent again until it is authorised
    // (at most four tries), each try's result in `resultados`.
    static NotaFiscalStorePtr enviarContingencia(NotaFiscalPendenteController &ctl, QStringList &resultados) {
        EXPECT_EQ(ctl.notasFiscaisOfflines.value().size(), 1u);
        if (ctl.notasFiscaisOfflines.value().empty()) return nullptr;
        const NotaFiscalStorePtr store = ctl.notasFiscaisOfflines.value().front();
        for (int i = 0; i < 4 && store->situacao.value() != EnumSituacaoNotaFiscal::autorizada; ++i) {
            bool fim = false;
            ctl.transmitirNotaFiscal(store, [&](bool, std::exception_ptr e) {
                resultados << (e ? QStringLiteral("falha") : store->exceptionText());
                fim = true;
            });
            EXPECT_TRUE(testing_ui::waitFor([&] { return fim; }, 60000));
        }
        EXPECT_EQ(store->situacao.value(), EnumSituacaoNotaFiscal::autorizada) << resultados.join(QStringLiteral(" / ")).toStdString();
        return store;
    }
    VendaDto v{BaseDtoFields{}, {}, 1};
};

TEST_F(EmissaoVenda, AuthorisedNoteIsLinkedToTheSale) {
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v);
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(problemas(), "") << "schema and signature as the authority checks them";
    EXPECT_EQ(v.idNotaFiscal, n.fields.id);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *n.fields.id);
    EXPECT_EQ(coluna(QStringLiteral("versao")).toInt(), 2);
    EXPECT_EQ(n.numero, 101);
    EXPECT_EQ(n.dispositivo, QStringLiteral("dispositivo-teste"));
    EXPECT_FALSE(n.offline);
}

TEST_F(EmissaoVenda, PendingNotesRebuildTheNoteOfTheSaleThatHoldsIt) {
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v);
    auto builder = std::make_shared<VendaNotaFiscalBuilder>(deps);
    tessaly::Ide ide = *builder->montarNFe(v, EnumModelo::NFCe, true).infNFe->ide;
    ide.nNF = QStringLiteral("777");
    VendaNFeDaNota refazer(builder, vendas);
    const auto nfe = refazer.montarNFeDaNota(*n.fields.id, ide);
    ASSERT_TRUE(nfe && nfe->infNFe && nfe->infNFe->ide);
    EXPECT_EQ(nfe->infNFe->ide->nNF, QStringLiteral("777"));
    EXPECT_EQ(nfe->infNFe->ide->tpEmis, QStringLiteral("9"));
    EXPECT_EQ(refazer.montarNFeDaNota(QStringLiteral("nota-de-ninguem"), ide), std::nullopt);
}

// The authority holds the numbers 101 on (notes issued from another copy of
// the data): each refused one (539) is passed and the note built again with
// the next, up to twenty numbers in one issue; then the issue fails, offers
// no offline note, stores nothing, and its retry goes on from there.
TEST_F(EmissaoVenda, ANumberTheAuthorityHoldsIsPassedAndTheNoteTakesTheNext) {
    contexto->doBanco = [this] { return configRepo->getFirst(); };
    rejeitarProxima("539", "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso");
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v, {});
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(n.numero, 102);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *n.fields.id);
    EXPECT_EQ(quantidadeNotas(), 1) << "the refused note is not stored";
    EXPECT_EQ(ultimoNfce(), 102);

    v = salvar(venda({item(QStringLiteral("refri"), 1, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 4.5, 4.5)}));
    for (int i = 0; i < 20; ++i) rejeitarProxima("539", "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso");
    const ExcEmissaoNotaFiscal e = falha();
    std::optional<QString> codigo;
    EXPECT_TRUE(e.aplicar<ExcRejeicao>([&](const ExcRejeicao &r) { codigo = r.codigo; }));
    EXPECT_EQ(codigo, QStringLiteral("539"));
    EXPECT_FALSE(ExcRejeicao::podeEmitirOfflineByCodigo(*codigo));
    EXPECT_TRUE(e.message().contains(QStringLiteral("A SEFAZ já tem NFC-e desta série com os números 103 a 122"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("a emissão segue do número 123")));
    EXPECT_TRUE(v.idNotaFiscal.has_value()) << "the sale in memory points to the note it sent";
    EXPECT_TRUE(coluna(QStringLiteral("id_nota_fiscal")).isNull());
    EXPECT_EQ(quantidadeNotas(), 1);
    EXPECT_EQ(ultimoNfce(), 122);
    // Every number passed over is kept for the shop, in one reading.
    EXPECT_EQ(numeros_usados_texto::descrever(NotaFiscalNumeroUsadoRepositoryLocal().pendentes()),
              QString::fromUtf8("NFC-e série 1: a SEFAZ já tem as notas de número 101 e 103 a 122, que não estão neste computador."));
    // The refused notes were never stored: a retry builds a new one, after them.
    const NotaFiscalDto depois = notaVenda->emitirNotaFiscal(v, {.tentarNovamente = true});
    EXPECT_EQ(depois.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(depois.numero, 123);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *depois.fields.id);
}

TEST_F(EmissaoVenda, NoAnswerThenAnOfflineNoteThatReplacesTheOpenOne) {
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    apontarPara(portaFechada());
    falha();
    const QString aberta = *v.idNotaFiscal;
    ASSERT_TRUE(notas->getById(aberta));
    EXPECT_EQ(notas->getById(aberta)->situacao, EnumSituacaoNotaFiscal::indefinida);

    const NotaFiscalDto off = notaVenda->emitirNotaFiscal(v, {.emitirNotaOffline = true});
    EXPECT_TRUE(off.offline);
    EXPECT_NE(*off.fields.id, aberta);
    EXPECT_EQ(tag(*off.autorizacao.xmlEnviado, QStringLiteral("tpEmis")), QStringLiteral("9"));
    EXPECT_FALSE(tag(*off.autorizacao.xmlEnviado, QStringLiteral("dhCont")).isEmpty());
    EXPECT_EQ(conferir(*off.autorizacao.xmlEnviado), QString());
    EXPECT_EQ(substituta(aberta), off.fields.id);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *off.fields.id);
}

TEST_F(EmissaoVenda, ARetryResendsTheSameKey) {
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    apontarPara(portaFechada());
    falha();
    const NotaFiscalDto aberta = *notas->getById(*v.idNotaFiscal);
    apontarPara(fake.url(QString()));
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v, {.tentarNovamente = true});
    EXPECT_EQ(n.fields.id, aberta.fields.id);
    EXPECT_EQ(n.chaveAcesso, aberta.chaveAcesso);
    EXPECT_EQ(n.numero, aberta.numero);
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(substituta(*n.fields.id), std::nullopt) << "nothing linked";
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *n.fields.id);
}

TEST_F(EmissaoVenda, AnUndefinedPreviousNoteIsSettledAndReplaced) {
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    apontarPara(portaFechada());
    falha();
    const NotaFiscalDto anterior = *notas->getById(*v.idNotaFiscal);
    apontarPara(fake.url(QString()));
    fake.setSituacao(anterior.chaveAcesso, QStringLiteral("100"));  // the authority had authorised it
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v);
    EXPECT_GE(pedidos("/NFeConsultaProtocolo4"), 1) << "settled with the authority first";
    EXPECT_NE(n.fields.id, anterior.fields.id);
    EXPECT_EQ(n.numero, anterior.numero + 1);
    EXPECT_EQ(substituta(*anterior.fields.id), n.fields.id);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *n.fields.id);
}

TEST_F(EmissaoVenda, APreviousNoteInAnotherStatusStopsANewOnlineNote) {
    const NotaFiscalDto n = notaVenda->emitirNotaFiscal(v);
    EXPECT_EQ(errorOf([&] { notaVenda->emitirNotaFiscal(v); }),
              QString::fromUtf8("Erro ao tratar nota pendente.\nNota fiscal pendente da venda em situação diferente de indefinida."));
    EXPECT_EQ(v.idNotaFiscal, n.fields.id) << "nothing changed";
    // A retry sends it to validation, which refuses its status.
    const ExcEmissaoNotaFiscal e = falha({.tentarNovamente = true});
    EXPECT_EQ(e.message(), QString::fromUtf8("Nota fiscal na situação \"Autorizada\" não pode ser emitida."));
    EXPECT_FALSE(v.idNotaFiscal.has_value()) << "a validation failure leaves the sale without a note";
}

TEST_F(EmissaoVenda, AValidationFailureLeavesTheSaleWithoutANote) {
    ConnectivityUtils::setOnlineForTesting(false);
    const ExcEmissaoNotaFiscal e = falha();
    EXPECT_TRUE(e.eh<ConnectionException>());
    EXPECT_FALSE(v.idNotaFiscal.has_value());
    EXPECT_EQ(fake.requests().size(), 0u);
}

TEST_F(EmissaoVenda, TheLinkOfAMissingSaleRowChangesNothing) {
    VendaDto outra = v;
    outra.base.id = QStringLiteral("nao-existe");
    outra.idNotaFiscal = QStringLiteral("x");
    EXPECT_EQ(errorOf([&] { notaVenda->updateIdNotaFiscal(outra); }), QStringLiteral("Nenhum registro atualizado."));
    EXPECT_EQ(outra.versao, 2) << "the version in memory was already raised";
    EXPECT_EQ(coluna(QStringLiteral("versao")).toInt(), 1);
}

// Every series the program numbers, in a file restored from a backup older
// than its last notes: the authority (the local one, which holds each number
// of an issuer's model and series once) already has the two numbers after the
// last the file knows. Online, the issue passes them and takes the next; in
// contingency the note was printed with the first of them and, refused, is
// sent again under the next number, each refused number passed over. No
// number the authority refused is ever sent again, and what follows goes on
// after them.
struct SerieRestaurada {
    const char *nome;
    EnumModelo modelo;
    int serie;
    bool contingencia;
};
// By its name: the default printer reads the struct's padding bytes.
void PrintTo(const SerieRestaurada &s, std::ostream *os) { *os << s.nome; }

class NumeracaoRestaurada : public EmissaoVenda, public ::testing::WithParamInterface<SerieRestaurada> {
public:
    static constexpr int kUltimo = 10;  // the last number the backup knows

    void SetUp() override {
        EmissaoVenda::SetUp();
        contexto->doBanco = [this] { return configRepo->getFirst(); };
        // A fresh numeric code per note, as the real draw gives: another note of a number has another key.
        deps.sorteioCnf = [n = std::make_shared<int>(1000)] { return ++*n; };
        notaVenda = std::make_shared<VendaNotaFiscalService>(deps, vendas);
        const SerieRestaurada c = GetParam();
        mudarConfig([&](NfeConfigDto &cfg) {
            (c.modelo == EnumModelo::NFe ? cfg.serieNfe : cfg.serieNfce) = c.serie;
            (c.modelo == EnumModelo::NFe ? cfg.ultimoNumeroNfe : cfg.ultimoNumeroNfce) = kUltimo - 1;
        });
    }
    // One online note of a new sale, as the counter (NFC-e) or the sale summary (NF-e) issues it.
    NotaFiscalDto emitirOnline() {
        VendaDto nova = salvar(venda({item(QStringLiteral("refri"), 1, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 4.5, 4.5)}));
        if (GetParam().modelo == EnumModelo::NFe) return notaVenda->emitirNovaNotaFiscal(nova, EnumModelo::NFe, clienteCompleto());
        return notaVenda->emitirNotaFiscal(nova);
    }
    // Model, series and number of each batch the authority received from `desde` on.
    QStringList enviados(size_t desde) {
        QStringList r;
        const QRegularExpression re(QStringLiteral("<mod>(\\d+)</mod><serie>(\\d+)</serie><nNF>(\\d+)</nNF>"));
        const auto pedidos = fake.requests();
        for (size_t i = desde; i < pedidos.size(); ++i)
            if (pedidos[i].path == "/NFeAutorizacao4")
                for (auto it = re.globalMatch(QString::fromStdString(pedidos[i].body)); it.hasNext();) {
                    const auto m = it.next();
                    r << m.captured(1) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(3);
                }
        return r;
    }
    QString numero(int n) const {
        return QString::number(modeloNumero(GetParam().modelo)) + QLatin1Char('/') + QString::number(GetParam().serie) +
               QLatin1Char('/') + QString::number(n);
    }
    // The numbers kept for the shop: "model/series/number code key-holder note".
    QStringList guardados() {
        QStringList r;
        for (const auto &u : NotaFiscalNumeroUsadoRepositoryLocal().pendentes())
            r << QStringLiteral("%1/%2/%3 %4 %5 %6")
                     .arg(modeloNumero(u.modelo))
                     .arg(u.serie)
                     .arg(u.numero)
                     .arg(u.codigo, u.chaveAcessoSefaz.value_or(QStringLiteral("-")), u.idNotaFiscal.value_or(QStringLiteral("-")));
        return r;
    }
    // The note's row: number and status.
    QString linha(const QString &id) {
        return scalar(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = ? AND "
                                     "data_hora_deletado IS NULL"),
                      {id})
            .toString();
    }
};

TEST_P(NumeracaoRestaurada, NumbersTheAuthorityHoldsAreSentOnceAndPassedOver) {
    const SerieRestaurada c = GetParam();
    const QString autorizada = QString::number(enumValor(EnumSituacaoNotaFiscal::autorizada));
    // Three notes; the backup is taken after the first: the authority holds the other two.
    QStringList chaves;
    for (int n = kUltimo; n < kUltimo + 3; ++n) {
        const NotaFiscalDto emitida = emitirOnline();
        ASSERT_EQ(emitida.numero, n);
        chaves << emitida.chaveAcesso;
    }
    std::vector<NotaFiscalNumeroUsadoDto> avisados;
    QObject ouvinte;
    QObject::connect(&NumerosUsadosAviso::instancia(), &NumerosUsadosAviso::registrado, &ouvinte,
                     [&](const NotaFiscalNumeroUsadoDto &r) { avisados.push_back(r); });
    const QString modelo = modeloTexto(c.modelo);
    db_->execute(QStringLiteral("DELETE FROM nota_fiscal WHERE modelo = ? AND serie = ? AND numero > ?"), {modelo, c.serie, kUltimo});
    mudarConfig([&](NfeConfigDto &cfg) { (c.modelo == EnumModelo::NFe ? cfg.ultimoNumeroNfe : cfg.ultimoNumeroNfce) = kUltimo; });
    const size_t antes = fake.requests().size();

    QString id;
    if (!c.contingencia) {
        const NotaFiscalDto n = emitirOnline();
        EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
        EXPECT_EQ(n.numero, kUltimo + 3);
        id = *n.fields.id;
    } else {
        // Printed in contingency with the next number the file knows, then sent from the pending notes.
        const NotaFiscalDto off = notaVenda->emitirNotaFiscal(v, {.emitirNotaOffline = true});
        ASSERT_EQ(off.numero, kUltimo + 1);
        id = *off.fields.id;
        auto ctl = pendentes();
        NotaFiscalStorePtr store;
        QStringList resultados;
        ASSERT_NO_FATAL_FAILURE(store = enviarContingencia(*ctl, resultados));
        ASSERT_TRUE(store);
        EXPECT_EQ(store->numero.value(), kUltimo + 3);
        EXPECT_TRUE(resultados.value(0).contains(QStringLiteral("Rejeição 539"))) << resultados.value(0).toStdString();
        const QString chave = store->notaFiscalDto.value().chaveAcesso;
        EXPECT_EQ(chave.mid(25, 9).toInt(), kUltimo + 3) << "the key carries the new number";
        EXPECT_EQ(conferir(*store->notaFiscalDto.value().autorizacao.xmlEnviado), QString());
        EXPECT_EQ(tag(*store->notaFiscalDto.value().autorizacao.xmlEnviado, QStringLiteral("tpEmis")), QStringLiteral("9"));
        EXPECT_EQ(store->numeroImpresso.value(), kUltimo + 1) << "the number on the customer's paper";
    }
    // Each number passed over is kept for the shop with the key of the note the
    // authority holds; the printed note is named in each of its own, and the
    // screen that sends it tells of it.
    const QString dono = c.contingencia ? id : QStringLiteral("-");
    EXPECT_EQ(guardados(), QStringList({numero(kUltimo + 1) + QStringLiteral(" 539 ") + chaves[1] + QLatin1Char(' ') + dono,
                                        numero(kUltimo + 2) + QStringLiteral(" 539 ") + chaves[2] + QLatin1Char(' ') + dono}));
    ASSERT_EQ(avisados.size(), 2u) << "told at each number passed over, once";
    EXPECT_EQ(avisados[0].numero, kUltimo + 1);
    EXPECT_EQ(avisados[1].numero, kUltimo + 2);
    EXPECT_EQ(numeros_usados_texto::descrever(avisados, false),
              modeloDescricao(c.modelo) + QString::fromUtf8(" série %1: a SEFAZ já tem as notas de número %2 e %3, que não estão neste "
                                                            "computador.")
                                              .arg(c.serie)
                                              .arg(kUltimo + 1)
                                              .arg(kUltimo + 2));
    EXPECT_EQ(linha(id), QString::number(kUltimo + 3) + QLatin1Char(' ') + autorizada);
    EXPECT_EQ(enviados(antes), QStringList({numero(kUltimo + 1), numero(kUltimo + 2), numero(kUltimo + 3)}))
        << "each number the authority held was sent once";

    // The next note goes on after them, sending none of them again.
    const size_t depois = fake.requests().size();
    const NotaFiscalDto seguinte = emitirOnline();
    EXPECT_EQ(seguinte.numero, kUltimo + 4);
    EXPECT_EQ(seguinte.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(enviados(depois), QStringList({numero(kUltimo + 4)}));
    EXPECT_EQ(avisados.size(), 2u) << "nothing more to tell";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE modelo = ? AND serie = ? AND numero = 0"), {modelo, c.serie}).toInt(), 0);
    const NfeConfigDto cfg = *configRepo->getFirst();
    EXPECT_EQ(c.modelo == EnumModelo::NFe ? cfg.ultimoNumeroNfe : cfg.ultimoNumeroNfce, kUltimo + 4);
    EXPECT_EQ(problemas(), "") << "schema and signature as the authority checks them";
}

INSTANTIATE_TEST_SUITE_P(Series, NumeracaoRestaurada,
                         ::testing::Values(SerieRestaurada{"NFCe1", EnumModelo::NFCe, 1, false},
                                           SerieRestaurada{"NFCe2", EnumModelo::NFCe, 2, false},
                                           SerieRestaurada{"NFe1", EnumModelo::NFe, 1, false},
                                           SerieRestaurada{"NFe0", EnumModelo::NFe, 0, false},
                                           SerieRestaurada{"NFCe1Contingencia", EnumModelo::NFCe, 1, true},
                                           SerieRestaurada{"NFCe3Contingencia", EnumModelo::NFCe, 3, true}),
                         [](const auto &info) { return std::string(info.param.nome); });

// A contingency note printed in series 1 and sent after the shop moved its
// NFC-e to series 2 (its counter started again): the authority holds the
// note's number (a backup restored after it), so the note passes to the next
// number of series 1; the settings' counter is series 2's and none of it
// moves. Series 2 goes on from its own counter, skipping nothing, and a later
// note of series 1 goes on after the renumbered one.
TEST_F(EmissaoVenda, AContingencyNoteOfAnotherSeriesRenumberedMovesNoCounterOfTheSeriesNowSet) {
    contexto->doBanco = [this] { return configRepo->getFirst(); };
    deps.sorteioCnf = [n = std::make_shared<int>(2000)] { return ++*n; };
    notaVenda = std::make_shared<VendaNotaFiscalService>(deps, vendas);
    const auto novaVenda = [this] {
        return salvar(venda({item(QStringLiteral("refri"), 1, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 4.5, 4.5)}));
    };
    mudarConfig([](NfeConfigDto &cfg) {
        cfg.serieNfce = 1;
        cfg.ultimoNumeroNfce = 49;
    });
    for (int n = 50; n < 52; ++n) {
        VendaDto nova = novaVenda();
        ASSERT_EQ(notaVenda->emitirNotaFiscal(nova).numero, n);
    }
    // The backup knew only note 50.
    db_->execute(QStringLiteral("DELETE FROM nota_fiscal WHERE serie = 1 AND numero > 50"));
    mudarConfig([](NfeConfigDto &cfg) { cfg.ultimoNumeroNfce = 50; });
    const NotaFiscalDto off = notaVenda->emitirNotaFiscal(v, {.emitirNotaOffline = true});
    ASSERT_EQ(off.numero, 51);
    ASSERT_EQ(off.serie, 1);
    // Series 2 set, numbered from 1 as the settings' "Último número NFC-e" 0 says.
    mudarConfig([](NfeConfigDto &cfg) {
        cfg.serieNfce = 2;
        cfg.ultimoNumeroNfce = 0;
    });

    auto ctl = pendentes();
    QStringList resultados;
    NotaFiscalStorePtr store;
    ASSERT_NO_FATAL_FAILURE(store = enviarContingencia(*ctl, resultados));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->notaFiscalDto.value().serie, 1);
    EXPECT_EQ(store->numero.value(), 52);
    EXPECT_TRUE(resultados.value(0).contains(QStringLiteral("Rejeição 539"))) << resultados.value(0).toStdString();
    EXPECT_EQ(configRepo->getFirst()->ultimoNumeroNfce, 0) << "series 2's counter is not series 1's";

    VendaDto segunda = novaVenda();
    const NotaFiscalDto n2 = notaVenda->emitirNotaFiscal(segunda);
    EXPECT_EQ(n2.serie, 2);
    EXPECT_EQ(n2.numero, 1) << "series 2 skips no number";
    EXPECT_EQ(configRepo->getFirst()->ultimoNumeroNfce, 1);

    // Back to series 1: after the renumbered note, not over it.
    mudarConfig([](NfeConfigDto &cfg) {
        cfg.serieNfce = 1;
        cfg.ultimoNumeroNfce = 51;
    });
    VendaDto terceira = novaVenda();
    const NotaFiscalDto n1 = notaVenda->emitirNotaFiscal(terceira);
    EXPECT_EQ(n1.serie, 1);
    EXPECT_EQ(n1.numero, 53);
    EXPECT_EQ(n1.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(problemas(), "") << "schema and signature as the authority checks them";
}

}  // namespace
