// The NFC-e of a saved sale through the note services and the local tax authority.
#include "tests/pdv_nota_fiscal/venda_nota_fiscal_fixture.h"

#include "app/modules/pdv/submodules/venda/services/venda_nfe_da_nota.h"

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

}  // namespace
