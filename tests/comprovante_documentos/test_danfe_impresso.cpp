// The printed NFC-e: authorised and in offline contingency through the
// receipt service to a TCP listener (golden files at 48 and 32 columns),
// the layout's sections on a builder, and the catalogue payment record.
#include "libs/marquel/src/comprovante.h"
#include "libs/tessaly/src/danfe/comprovante_impresso/comprovante_danfe.h"
#include "libs/tessaly/src/danfe/comprovante_impresso/forma_pagamento_catalogo.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/danfe/danfe_notes.h"
#include "tests/support/tcp_printer.h"

#include "app/shared/extensions/string_extensions.h"

#include <QRegularExpression>

#include <fstream>

using namespace comprovante_fixtures;

namespace {

// The receipt time 14:03:20 differs from the emission time 14:03:09 that nota() sets, so a printed
// 14:03:20 can only have been read from this answer. The answer holds no protocol number; that
// reaches the service through the protocolo field.
const char *kRetorno =
    "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>PR-v4</verAplic>"
    "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>2024-05-31T14:03:20-03:00</dhRecbto>"
    "</retEnviNFe>";

// The note travels as the program stores it: wrapped in a one-note batch, serialised to XML and
// put in xmlEnviado, with the answer beside it in xmlRetornado. The number, series and emission
// time are fixed here and not taken from nfe, so a test that edits those in the note must change
// them here too.
NotaFiscalDto nota(const tessaly::NFe &nfe) {
    tessaly::EnviNFe lote;
    lote.versao = QStringLiteral("4.00");
    lote.idLote = QStringLiteral("1");
    lote.indSinc = QStringLiteral("1");
    lote.nfe.push_back(nfe);
    NotaFiscalDto n;
    n.fields.id = QStringLiteral("nota-1");
    n.numero = 12;
    n.serie = 1;
    n.dataHoraEmissao = QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9));
    n.autorizacao.xmlEnviado = samples::text(lote).toUtf8();
    n.autorizacao.xmlRetornado = QByteArray(kRetorno);
    n.autorizacao.protocolo = 141240000123456LL;
    // Filled in on every note, so that when the message is absent from the paper the cause is the
    // company's state and not an empty field.
    n.xMsg = QStringLiteral("Consulte a nota no portal do estado");
    return n;
}

// Printed lines (after the readable conversion) longer than the paper.
std::vector<QString> linhasLongas(const QByteArray &bytes, int colunas) {
    std::vector<QString> r;
    // The length is counted in characters after the conversion, and a line of exactly colunas
    // characters passes. Lines marked [img] are left out, as they hold no text to measure.
    for (const QString &l : legivel(bytes).split('\n'))
        if (!l.contains(QStringLiteral("[img]")) && l.size() > colunas) r.push_back(l);
    return r;
}

// GoogleTest builds a new fixture object for each test, so changes to s end with the test. Within
// one test the widths share s, which is why imprimir() sets the company, printer and app
// configuration again on each call.
class DanfeImpressoTest : public ComprovanteTest {
protected:
    // The listener lives for one call only, so each width gets its own port and cannot pick up
    // jobs of the width before. The jobs are read before the listener goes out of scope. Their
    // number is not checked here: callers assert it, or use at(0), before indexing.
    std::vector<QByteArray> imprimir(int colunas, const NotaFiscalDto &n, size_t jobs) {
        TcpPrinter printer;
        s.empresa->empresa = empresa();
        s.impressora->impressora = impressoraRede(printer.port(), colunas);
        AppConfigDto app;
        // This source name is what the receipt shows as "Fonte: IBPT".
        app.fonteNcm = QStringLiteral("IBPT");
        s.appConfig = app;
        // The service number 33 and the observation reach the paper as "Nro. atendimento: 33" and
        // "Obs.: Mesa 4".
        s.service.imprimirDANFE(n, false, 33, QStringLiteral("Mesa 4"));
        return printer.jobs(jobs);
    }
    Servico s;
};

TEST_F(DanfeImpressoTest, AuthorisedNoteAtBothWidths) {
    for (int colunas : {48, 32}) {
        SCOPED_TRACE(colunas);
        const auto jobs = imprimir(colunas, nota(danfe_notes::nfce(2)), 1);
        // An assertion and not an expectation, because jobs[0] below must not be read from an
        // empty list.
        ASSERT_EQ(jobs.size(), 1u);
        const QByteArray &b = jobs[0];
        golden(QStringLiteral("danfe_%1").arg(colunas), b);
        // The searched texts are kept short enough to stay on one line at both widths. The whole
        // title has 58 characters and wraps at 48 as well as at 32, so only its first 26 are
        // looked for in the raw bytes.
        EXPECT_TRUE(b.contains("Documento Auxiliar da Nota"));
        EXPECT_TRUE(b.contains("Protocolo de Autorizacao:"));
        EXPECT_TRUE(b.contains("141240000123456"));
        EXPECT_TRUE(b.contains("31/05/24 14:03:20"));  // dhRecbto of the answer
        EXPECT_TRUE(b.contains("EMITIDA EM AMBIENTE DE"));
        EXPECT_TRUE(b.contains("Fonte: IBPT"));
        EXPECT_TRUE(b.contains("Obs.: Mesa 4"));
        EXPECT_TRUE(b.contains("Nro. atendimento: 33"));
        EXPECT_FALSE(b.contains("Consulte a nota no portal"));  // the message is for MS only
        EXPECT_FALSE(b.contains("CONTINGENCIA"));
        // The DANFE amounts lead with a no-break space: printed as a plain
        // blank, the payment lines keep to the paper's width.
        EXPECT_FALSE(b.contains("\xC2\xA0"));
        // The line above looks for the blank as UTF-8 writes it, two bytes; this one looks for the
        // lone byte of a single-byte encoding such as Latin-1.
        EXPECT_FALSE(b.contains("\xA0"));
        // The streamed part is evaluated only when the expectation fails, and then the list has at
        // least one entry, so front() is never called on an empty vector.
        EXPECT_TRUE(linhasLongas(b, colunas).empty()) << linhasLongas(b, colunas).front().toStdString();
    }
}

// The answer is cut off inside its first tag, so no receipt time can be read from it. The note
// must still print, with the test clock's time in place of the missing one, and no parsing error
// may reach the caller.
TEST_F(DanfeImpressoTest, UnreadableAnswerPrintsTheCurrentTimeAsAuthorisation) {
    NotaFiscalDto n = nota(danfe_notes::nfce(1));
    n.autorizacao.xmlRetornado = QByteArray("<retEnviNFe");
    const QString t = legivel(imprimir(48, n, 1).at(0));
    // The expected time is neither the emission time nor the one in kRetorno, so it can only be
    // the clock's. The label and the time stand on separate lines, the time pushed in by blanks.
    EXPECT_TRUE(t.contains(QStringLiteral("Data de autorizacao:\n                24/12/26 18:30:05"))) << t.toStdString();
}

// The "9" makes it a contingency note. nota() still supplies an answer and a protocol number, so
// the missing protocol line shows that the note's own emission type decides the layout, not the
// lack of an answer.
TEST_F(DanfeImpressoTest, ContingencyPrintsTwoCopiesConsumerFirst) {
    for (int colunas : {48, 32}) {
        SCOPED_TRACE(colunas);
        const auto jobs = imprimir(colunas, nota(danfe_notes::nfce(2, QStringLiteral("9"))), 2);
        ASSERT_EQ(jobs.size(), 2u);
        // Each copy has its own golden file, and the index fixes the order: the consumer's copy
        // must be the first job to arrive.
        golden(QStringLiteral("danfe_contingencia_consumidor_%1").arg(colunas), jobs[0]);
        golden(QStringLiteral("danfe_contingencia_estabelecimento_%1").arg(colunas), jobs[1]);
        EXPECT_TRUE(jobs[0].contains("Via consumidor"));
        EXPECT_FALSE(jobs[0].contains("Via estabelecimento"));
        EXPECT_TRUE(jobs[1].contains("Via estabelecimento"));
        for (const auto &j : jobs) {
            // Both warnings stand twice on every copy, so the exact count catches a lost one as
            // well as a repeated one.
            EXPECT_EQ(j.count("EMITIDA EM CONTINGENCIA"), 2);
            EXPECT_EQ(j.count("Pendente de autorizacao"), 2);
            EXPECT_FALSE(j.contains("Protocolo de Autorizacao"));
        }
    }
}

// The listener is set up by hand because imprimir() would replace the company with the default
// one. The first print uses the app configuration that s starts with; only the second runs without
// it.
TEST_F(DanfeImpressoTest, StateMessageOnlyForMatoGrossoDoSulAndAppConfigRequired) {
    DadosEmpresaDto ms = empresa();
    // A new city object is attached, so the state is not written into one that empresa() may share
    // through the pointer.
    ms.endereco.cidade = std::make_shared<CidadeDto>();
    ms.endereco.cidade->siglaEstado = QStringLiteral("MS");
    TcpPrinter printer;
    s.empresa->empresa = ms;
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    s.service.imprimirDANFE(nota(danfe_notes::nfce(1)), false, std::nullopt, std::nullopt);
    EXPECT_TRUE(printer.jobs().at(0).contains("Consulte a nota no portal do estado"));

    // Company and printer stay in place, so the missing app configuration is the only reason left
    // for the print to be refused.
    s.appConfig.reset();
    try {
        s.service.imprimirDANFE(nota(danfe_notes::nfce(1)), false, std::nullopt, std::nullopt);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Configurações do aplicativo não encontradas."));
    }
}

// The layout alone, on an ESC/POS builder.
QByteArray layout(const tessaly::NFe &nfe, int colunas, const std::function<void(tessaly::ComprovanteDanfe::Entrada &)> &editar = {}) {
    // The receipt is collected in c and read back from it, so no printer or service takes part and
    // the width can be one the service tests do not use.
    Comprovante c(colunas, ImpressoraConfig(0));
    tessaly::ComprovanteDanfe::Entrada e;
    e.cabecalho.razaoSocial = QStringLiteral("Mercado Bom Preço Ltda");
    e.cabecalho.cpfCnpj = QStringLiteral("12345678000199");
    // 32 and 42 columns give the compact layout, 48 the wide one.
    e.compacto = colunas < 48;
    e.agora = relogio();
    // Runs after the defaults, so a test can override any of them. An empty function converts to
    // false and is skipped.
    if (editar) editar(e);
    bool impresso = false;
    // The layout calls the function it is given when it wants the receipt printed. Here that only
    // sets a flag, and the check below proves that build() got as far as asking for it.
    tessaly::ComprovanteDanfe(c, nfe, e, [&] { impresso = true; }).build();
    EXPECT_TRUE(impresso);
    return c.getBytes();
}

TEST_F(DanfeImpressoTest, ItemPaymentAndComplementaryLines) {
    const tessaly::NFe nfe = danfe_notes::nfce(1, QStringLiteral("1"), [](tessaly::InfNFe &inf) {
        // The bar separates two remarks. On paper it disappears along with the blanks around it,
        // and each remark starts its own line.
        inf.det[0].infAdProd = QStringLiteral("Lote 12 | Validade 01/2027");
        tessaly::CardInput elo;
        elo.tBand = QStringLiteral("06");
        // The two cards differ in their brand code: the first must print as "Elo", while for this
        // one the checks ask for the payment line only.
        tessaly::CardInput desconhecida;
        desconhecida.tBand = QStringLiteral("28");
        std::vector<tessaly::DetPag> pags;
        // The codes 03, 04 and 99 are expected as "Cartao de Credito", "Cartao de Debito" and
        // "Outros". The last is built without a card, so the layout must also cope with a payment
        // that has none.
        pags.emplace_back(QStringLiteral("03"), 3.0, QStringLiteral("0"), std::nullopt, tessaly::Card(QStringLiteral("2"), elo));
        pags.emplace_back(QStringLiteral("04"), 2.0, QStringLiteral("0"), std::nullopt,
                          tessaly::Card(QStringLiteral("2"), desconhecida));
        pags.emplace_back(QStringLiteral("99"), 0.5);
        inf.pag = tessaly::Pag(std::move(pags));
        // Set past the normaliser, as a note read from a file may hold it.
        inf.infAdic = tessaly::InfAdic(QStringLiteral("Pedido"));
        inf.infAdic->infCpl = QStringLiteral("Pedido 55#Volte sempre");
    });
    // 42 columns are below the limit of 48 and so compact, yet wide enough that the texts searched
    // for stay on one line.
    for (int colunas : {48, 42}) {
        SCOPED_TRACE(colunas);
        const QString t = legivel(layout(nfe, colunas));
        EXPECT_TRUE(t.contains(QStringLiteral("\nLote 12\nValidade 01/2027\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("Cartao de Credito")));
        EXPECT_TRUE(t.contains(QStringLiteral("\nElo\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("Cartao de Debito")));
        EXPECT_TRUE(t.contains(QStringLiteral("\nOutros")));
        // The hash starts a new paragraph and is printed with it, after an empty line.
        EXPECT_TRUE(t.contains(QStringLiteral("Pedido 55\n\n#Volte sempre")));
        EXPECT_TRUE(t.contains(QStringLiteral("NFC-e n ")));
        // Narrow paper shows the product code before the name.
        const QString codigo = danfe_notes::nfce(1).infNFe->det[0].prod->cProd.value_or(QString());
        // Code and name are read from an unedited note of the same kind, as the edits above leave
        // both alone.
        const QString nomeItem = danfe_notes::nfce(1).infNFe->det[0].prod->xProd.value_or(QString());
        // Compares two truth values, so it checks both ways: the code must stand before the name
        // at 42 columns and must not at 48. Ten characters of the name are enough and avoid a line
        // break inside the searched text.
        EXPECT_EQ(t.contains(codigo + QStringLiteral(" ") + nomeItem.left(10)), colunas < 48);
    }
}

TEST_F(DanfeImpressoTest, TotalsAndConsumerLines) {
    struct Caso {
        const char *nome;
        std::function<void(tessaly::InfNFe &)> editar;
        // The absent texts carry half of the test: freight alone must not bring up "Valor a
        // Pagar", and a discount must not bring up a freight line.
        QStringList presentes, ausentes;
    } casos[] = {
        {"desconto",
         [](tessaly::InfNFe &inf) { inf.det[0].prod->vDesc = QStringLiteral("1.00"); },
         {QStringLiteral("Desconto total R$"), QStringLiteral("Valor a Pagar R$"), QStringLiteral(" desconto")},
         {QStringLiteral("Frete total")}},
        {"frete",
         [](tessaly::InfNFe &inf) { inf.det[0].prod->vFrete = QStringLiteral("2.00"); },
         {QStringLiteral("Frete total R$")},
         {QStringLiteral("Valor a Pagar"), QStringLiteral("Desconto total")}},
        {"CNPJ vence o CPF",
         [](tessaly::InfNFe &inf) { inf.dest->CNPJ = QStringLiteral("98765432000198"); },
         {QStringLiteral("CONSUMIDOR - CNPJ: 98765432000198")},
         {QStringLiteral("CPF:")}},
        {"sem consumidor", [](tessaly::InfNFe &inf) { inf.dest.reset(); }, {QStringLiteral("Consumidor nao identificado")}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Edited after reading, as a note in memory may hold both documents.
        tessaly::NFe nfe = danfe_notes::nfce(1);
        // The first two cases change the item only and no total of the note, so the printed
        // discount and freight totals have to follow from the item's own fields.
        caso.editar(*nfe.infNFe);
        const QString t = legivel(layout(nfe, 48));
        for (const auto &p : caso.presentes) EXPECT_TRUE(t.contains(p)) << p.toStdString();
        for (const auto &a : caso.ausentes) EXPECT_FALSE(t.contains(a)) << a.toStdString();
    }
}

// A homologation note in contingency on 58 mm (32 columns) and 80 mm (48)
// paper: every line keeps to the paper, texts break between words, the access
// key prints in whole blocks of four, and only a word longer than the line
// (the consultation address) is cut.
TEST_F(DanfeImpressoTest, TextsWrapAtWordsAndTheKeyKeepsItsBlocks) {
    // At 76 characters it has to wrap at both widths, and its accent must be gone on paper.
    const QString obs = QStringLiteral("Entregar na portaria do edifício comercial e avisar o zelador pelo interfone");
    // 42 characters without a blank: too long for 32 columns, but whole on one line at 48.
    const QString url = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta");
    const tessaly::NFe nfe = danfe_notes::nfce(2, QStringLiteral("9"), [](tessaly::InfNFe &inf) {
        inf.det[0].infAdProd = QStringLiteral("Lote 12 de fabricação própria | Validade dezembro de 2027");
    });
    // The test-environment notice is among the phrases below, so the note must really be a
    // homologation one.
    ASSERT_EQ(nfe.infNFe->ide->tpAmb, QStringLiteral("2"));
    const QString chave = ext::wordWrap(nfe.infNFe->chaveAcesso());
    for (int colunas : {32, 48}) {
        SCOPED_TRACE(colunas);
        const QString t = legivel(layout(nfe, colunas, [&](tessaly::ComprovanteDanfe::Entrada &e) {
            e.observacao = obs;
            e.fonte = QStringLiteral("Instituto Brasileiro de Planejamento e Tributação");
        }));
        const QStringList linhas = t.split('\n');
        // Measures every text line, the centred and right-aligned ones included, since their
        // leading blanks count towards the width.
        for (const QString &l : linhas)
            if (!l.contains(QStringLiteral("[img]"))) { EXPECT_LE(l.size(), colunas) << l.toStdString(); }
        // Read as one text: a word cut at the edge reads as two.
        const QString corrido = t.simplified();
        // The phrases are written without accents, as they come out on paper. Joined by single
        // blanks, they match wherever the layout broke the line, as long as it broke between
        // words.
        for (const QString &frase : {QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletronica"),
                                     QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
                                     QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$2,47"),
                                     QStringLiteral("Fonte: Instituto Brasileiro de Planejamento e Tributacao"),
                                     QStringLiteral("Lote 12 de fabricacao propria"), QStringLiteral("Validade dezembro de 2027"),
                                     QStringLiteral("Obrigado pela preferencia!-Volte sempre - bom apetite"),
                                     QStringLiteral("Obs.: Entregar na portaria do edificio comercial e avisar o zelador pelo interfone"),
                                     QStringLiteral("Consulte pela Chave de Acesso em"), chave})
            EXPECT_TRUE(corrido.contains(frase)) << frase.toStdString() << "\n" << t.toStdString();
        EXPECT_EQ(corrido.count(QStringLiteral("EMITIDA EM CONTINGENCIA Pendente de autorizacao")), 2);
        EXPECT_FALSE(corrido.contains(QStringLiteral("CONTIGENCIA")));
        // The key's lines hold whole blocks only.
        QStringList blocos;
        // Accepts a line only if it consists of groups of four digits with single blanks between
        // them, so a key line with a split block is left out and the comparison below fails.
        for (const QString &l : linhas)
            if (QRegularExpression(QStringLiteral("^\\d{4}( \\d{4})*$")).match(l.trimmed()).hasMatch()) blocos << l.trimmed();
        EXPECT_EQ(blocos.join(' '), chave) << t.toStdString();
        // An access key has 44 digits, or 11 blocks. With the blanks between them, 6 blocks take
        // 29 characters and 9 take 44, so the key needs two lines at 32 columns and also at 48.
        EXPECT_EQ(blocos.size(), 2);
        // The address has no blank to break at: cut at the edge, nothing lost.
        const qsizetype at = linhas.indexOf(QRegularExpression(QStringLiteral("\\s*http://.*")));
        // Guards the indexing below, since indexOf() gives -1 when no line starts with the
        // address.
        ASSERT_GE(at, 0);
        // At 32 columns the address is put together again from two lines, 32 characters and the
        // remaining 10. Trimming removes the alignment blanks, so only the address itself is
        // compared.
        const QString endereco = url.size() > colunas ? linhas[at].trimmed() + linhas[at + 1].trimmed() : linhas[at].trimmed();
        EXPECT_EQ(endereco, url);
        // Leaves the readable text in the output folder for a person to look at; no check reads
        // it.
        std::ofstream(QStringLiteral("%1/danfe_palavras_%2.txt").arg(pastaDeSaida()).arg(colunas).toStdString()) << t.toStdString();
    }
}

TEST(FormaPagamentoCatalogo, ReadsTransactionWhenPresentAndEnforcesTypes) {
    using Json = nlohmann::ordered_json;
    // Leaving the key out altogether is allowed and gives an empty transaction, not one with empty
    // fields.
    const auto semTransacao = tessaly::catalogo::FormaPagamento::fromJson(Json::parse(R"({"Codigo": 3, "Nome": "Pix"})"));
    EXPECT_EQ(semTransacao.codigo, 3);
    EXPECT_FALSE(semTransacao.transacao.has_value());
    // A null code and a null field inside the transaction are both accepted, unlike the wrong
    // types further down.
    const auto comTransacao = tessaly::catalogo::FormaPagamento::fromJson(Json::parse(
        R"({"Codigo": null, "Nome": "Cartão", "Transacao": {"PixEndToEndId": null, "CartaoTid": "t", "CartaoNsu": "123",
            "CartaoCodigoAutorizacao": "AUT9", "CartaoBandeira": "Visa", "CartaoTBand": "01",
            "NomeInstituicaoFinanceira": "Banco", "CnpjInstituicaoFinanceira": "00000000000191"}})"));
    ASSERT_TRUE(comTransacao.transacao.has_value());
    EXPECT_EQ(comTransacao.transacao->cartaoNsu, QStringLiteral("123"));
    EXPECT_EQ(comTransacao.transacao->cartaoTBand, QStringLiteral("01"));
    // The transaction was read but is not written back, while the null code stays as null. The
    // text can be compared as a whole because toJson() gives its keys in a fixed order.
    EXPECT_EQ(comTransacao.toJson().dump(), R"({"Codigo":null,"Nome":"Cartão"})");
    // All three texts are valid JSON, so parsing succeeds and the exception comes from fromJson():
    // a text where a number belongs, a list where an object belongs, and a number where a text
    // belongs inside the transaction.
    for (const char *ruim : {R"({"Codigo": "3"})", R"({"Transacao": []})", R"({"Transacao": {"CartaoNsu": 5}})"})
        EXPECT_THROW(tessaly::catalogo::FormaPagamento::fromJson(Json::parse(ruim)), std::invalid_argument) << ruim;
}

}  // namespace
