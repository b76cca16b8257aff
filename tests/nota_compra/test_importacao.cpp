// XML import of a supplier's note, deletion of an invoice with its stock entry,
// and the certificate the tax-authority action relies on.
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/administrativo/nfe_config/stores/nfe_config_store.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/controllers/nota_fiscal_compra_controller.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/nota_compra/nota_compra_fixture.h"

using namespace nota_compra;

namespace {

// The account service's certificates: a newest one with the given file and password.
class CertificadosNuvem : public ICertificadoDigitalApiService {
public:
    // Driven by novo alone: while it is empty the cloud has no certificate to offer. Otherwise
    // this answer carries just the uuid, and the file and password have to come from get().
    std::optional<CertificadoDigitalApiLatestContract> latest(const DadosEmpresaDto &) override {
        ++consultas;
        if (!novo) return std::nullopt;
        return CertificadoDigitalApiLatestContract{7, std::nullopt, novo->uuid};
    }
    // Whatever number is asked for, the answer is novo, so the 7 given by latest() needs no match
    // here.
    std::optional<CertificadoDigitalApiContract> get(const DadosEmpresaDto &, int) override { return novo; }
    std::optional<CertificadoDigitalApiContract> novo;
    int consultas = 0;
};

// The fiscal settings as the certificate steps store them (one row).
class ConfigFiscalGravada : public INfeConfigService {
public:
    // One row stands for the whole table: the lookups ignore the id they are given and share
    // linha, which is empty until the first write.
    std::optional<NfeConfigDto> getFirst() const override { return linha; }
    std::optional<NfeConfigDto> getById(const std::optional<QString> &, bool) const override { return linha; }
    std::vector<NfeConfigDto> getAll() const override { return linha ? std::vector{*linha} : std::vector<NfeConfigDto>{}; }
    // Replaces the row as a whole, merging nothing, and returns what was stored. The other writing
    // methods end here, so gravacoes counts them too.
    NfeConfigDto saveOrUpdate(NfeConfigDto r) override {
        ++gravacoes;
        return *(linha = r);
    }
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto r, Transaction &) override { return saveOrUpdate(r); }
    // The creation time is set only when absent, so replacing a certificate on an existing row
    // keeps the row's first date.
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override {
        if (!r.fields.dataHoraCriado) r.fields.dataHoraCriado = QDateTime::currentDateTime();
        return saveOrUpdate(r);
    }
    // Does nothing on purpose: it neither touches linha nor counts as a write in gravacoes.
    void updateNfcContingenciaOffline(const NfeConfigDto &) override {}
    std::optional<NfeConfigDto> linha;
    int gravacoes = 0;
};

// Runs the controller's import and certificate steps on the fixture's services. The file picker,
// company, certificate reader and reopening step are callbacks whose outcome a test sets or reads
// through the members below.
class Importacao : public NotaCompraFixture {
public:
    // The order matters: the base prepares the services the controller receives, and both doubles
    // must exist before criarController() hands their pointers over. A double created later would
    // never reach the controller.
    void SetUp() override {
        NotaCompraFixture::SetUp();
        nfeConfig_ = std::make_shared<ConfigFiscalGravada>();
        nuvemCert_ = std::make_shared<CertificadosNuvem>();
        controller_ = criarController();
    }
    // The controller shares the fixture's services and its callbacks point back at this object, so
    // it is released before the base takes its own things down.
    void TearDown() override {
        controller_.reset();
        NotaCompraFixture::TearDown();
    }
    // A null config means the in-memory nfeConfig_; passing one lets a test use the real settings
    // service while keeping the other doubles. The callbacks capture this, so a controller made
    // here must not outlive the test.
    std::shared_ptr<NotaFiscalCompraController> criarController(std::shared_ptr<INfeConfigService> config = nullptr) {
        NotaFiscalCompraController::Aplicacao a;
        a.empresa = [this] { return empresa_->empresa; };
        a.certificadoApi = nuvemCert_;
        // The certificate reader: the test file opens with the test password only.
        a.abrirCertificado = [](const QByteArray &arquivo, const QString &senha) -> ostrel::Certificate {
            // Both file and password must match. The right file with the password "errada" throws,
            // and so do the bytes "antigo" with any password.
            if (arquivo != TestCertificates::instance().bytes("aes.pfx") || senha != QString::fromLatin1(TestCertificates::kPassword))
                throw AppException(QStringLiteral("BAD_PASSWORD"));
            return ws::certificate();
        };
        // Only counts the calls, which lets a test tell a certificate that was really replaced
        // from one that was refused.
        a.reabrirCertificado = [this] { ++reaberturas_; };
        // Read at the moment of the import, so a test can change arquivo_ between two calls on the
        // same controller.
        a.escolherArquivoXml = [this] { return arquivo_; };
        return std::make_shared<NotaFiscalCompraController>(service_, dfe_, config ? config : nfeConfig_, std::move(a));
    }
    QString escrever(const QString &nome, const QByteArray &bytes) {
        const QString p = pasta_.filePath(nome);
        gravar(p, bytes);
        return p;
    }
    // Plays the user picking caminho and returns the message of the failure. An empty string means
    // the import went through, which is why success is compared with QString().
    QString importar(const QString &caminho) {
        arquivo_ = caminho;
        return falha([&] { controller_->importarXML(nullptr); });
    }

    std::shared_ptr<ConfigFiscalGravada> nfeConfig_;
    std::shared_ptr<CertificadosNuvem> nuvemCert_;
    std::shared_ptr<NotaFiscalCompraController> controller_;
    // Empty stands for a picker closed without a choice.
    std::optional<QString> arquivo_;
    int reaberturas_ = 0;
};

TEST_F(Importacao, ThePrettyPrintedFileIsStoredAsItCameAndStillVerifies) {
    const QByteArray bonito = documentoAssinado(pasta_.path());
    // These two checks guard the test itself: without a lone "-" and a line break inside a text,
    // the byte comparison below could pass even if the import tidied such values.
    ASSERT_TRUE(bonito.contains("<xCpl>-</xCpl>"));
    ASSERT_TRUE(bonito.contains("PEDIDO 4455;\n VENDEDOR 12"));
    // The signature has to verify before the import as well, so that a failure after it can only
    // come from how the file was stored.
    ASSERT_EQ(verificarAssinatura(pasta_.path(), bonito).codigo, 0);
    EXPECT_EQ(importar(escrever(QStringLiteral("NOTA.XML"), bonito)), QString()) << "the extension is read in any case";

    const auto nota = service_->getByChaveAcesso(nota_compra::Nota().chave);
    ASSERT_TRUE(nota);
    const auto guardado = nota->descompactarZipXml();
    ASSERT_TRUE(guardado);
    EXPECT_TRUE(*guardado == bonito) << "byte for byte: no line break removed, no \"-\" emptied";
    EXPECT_EQ(verificarAssinatura(pasta_.path(), *guardado).codigo, 0);
    EXPECT_FALSE(nota->xmlCompactado->startsWith("<?xml")) << "kept as the ZIP archive";
    ASSERT_EQ(controller_->notasFiscais.value().size(), 1u);
    EXPECT_EQ(controller_->notasFiscais.value()[0]->situacao.value(), EnumSituacaoNotaFiscalCompra::entradaPendente);

    // The same note under another file name is still a duplicate, so the refusal cannot depend on
    // the name.
    EXPECT_EQ(importar(escrever(QStringLiteral("de-novo.xml"), bonito)), QStringLiteral("Nota fiscal já importada."));
}

TEST_F(Importacao, FilesThatAreNotAPurchaseNoteAreRefusedAndNothingIsStored) {
    const QByteArray proc = documentoAssinado(pasta_.path());
    // Cuts the bare NFe element out of its nfeProc envelope. The 6 is the length of "</NFe>",
    // which keeps the closing tag and leaves a well-formed document.
    QByteArray nfe = proc;
    nfe = nfe.mid(nfe.indexOf("<NFe "));
    nfe = nfe.left(nfe.indexOf("</NFe>") + 6);
    Nota entrada;
    // In the NF-e layout tpNF 0 marks an inbound note and 1 an outbound one. A supplier's sale is
    // outbound, so this one is no purchase for the company.
    entrada.tpNF = QStringLiteral("0");
    const QByteArray propria = documentoAssinado(pasta_.path(), entrada);
    QByteArray outroNs = proc;
    // Only the envelope's namespace changes while its tag names stay, so matching on names alone
    // would accept this file. Were the text not found, the file would stay valid and its case
    // below would fail.
    outroNs.replace("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "<nfeProc xmlns=\"urn:outro\"");
    // An empty mensagem means that some error must come but its wording is not fixed. The nota.txt
    // case holds a perfectly good note, so its extension alone causes the refusal.
    const struct {
        const char *nome;
        QByteArray conteudo;
        QString mensagem;
    } casos[] = {
        {"nota.txt", proc, QStringLiteral("O arquivo selecionado é inválido.")},
        {"nfe.xml", nfe, QStringLiteral("Versão não informada.")},
        {"entrada.xml", propria, QStringLiteral("O arquivo selecionado não é uma nota fiscal de compra.")},
        {"outro.xml", outroNs, QString()},
        {"quebrado.xml", "<nfeProc versao=\"4.00\"><NFe>", QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = importar(escrever(QString::fromLatin1(c.nome), c.conteudo));
        // The braces keep the else tied to this if, because the EXPECT macros expand to an if/else
        // of their own.
        if (c.mensagem.isEmpty()) { EXPECT_FALSE(erro.isEmpty()); }
        else EXPECT_EQ(erro, c.mensagem);
    }
    EXPECT_EQ(linhas("nota_fiscal_compra"), 0);
    EXPECT_TRUE(controller_->notasFiscais.value().empty());
    arquivo_.reset();
    EXPECT_FALSE(controller_->importarXML(nullptr)) << "no file picked: nothing, no message";
}

// Numbers of an item that no invoice can carry: the entry would multiply and
// round them. Refused naming the item and the field; nothing stored.
TEST_F(Importacao, AnItemWithANumberOutOfTheLayoutsRangeIsRefusedByName) {
    // A valid first item, so that the message has to point at item 2 and not simply at the first
    // one it meets.
    const QString bom = det(1, "P001", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "10.00", "BOM");
    const QString caixa = det(2, "P002", "SEM GTIN", "CX", "2.0000", "CX", "2.0000", "40.00", "CAIXA");
    // Works on a copy, leaving caixa intact for the next case. A text that is not found leaves the
    // item valid, and the case then fails because no error comes.
    auto trocar = [&](const char *de, const char *para) { return QString(caixa).replace(QString::fromLatin1(de), QString::fromLatin1(para)); };
    const QString st = QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.00</pICMS>"
                                      "<vICMS>0.00</vICMS><modBCST>4</modBCST><vBCST>0.00</vBCST><pICMSST>0.00</pICMSST>"
                                      "<vICMSST>1e308</vICMSST></ICMS10>");
    QString comSt = caixa;
    // The dot must match line breaks too, in case the block spans several lines. The greedy match
    // is fine because the string holds a single item.
    comSt.replace(QRegularExpression(QStringLiteral("<ICMS00>.*</ICMS00>"), QRegularExpression::DotMatchesEverythingOption), st);
    // Each campo is both the trace label and the end of the expected message, which quotes the
    // number as written in the file. 1e308 fits a double and 1e400 overflows it; 100000000000 has
    // 12 integer digits and 1e13 has 14, one more in each case than the largest numbers accepted
    // at the end of this test.
    const struct {
        const char *campo;
        QString item;
    } casos[] = {
        {"vProd: 1e308", trocar("<vProd>40.00</vProd>", "<vProd>1e308</vProd>")},
        {"qCom: 1e400", trocar("<qCom>2.0000</qCom>", "<qCom>1e400</qCom>")},
        {"vUnCom: inf", trocar("<vUnCom>1.00</vUnCom>", "<vUnCom>inf</vUnCom>")},
        {"qTrib: nan", trocar("<qTrib>2.0000</qTrib>", "<qTrib>nan</qTrib>")},
        {"vUnTrib: 100000000000", trocar("<vUnTrib>1.00</vUnTrib>", "<vUnTrib>100000000000</vUnTrib>")},
        {"vDesc: -5.00", trocar("<indTot>", "<vDesc>-5.00</vDesc><indTot>")},
        {"vFrete: 1e13", trocar("<indTot>", "<vFrete>1e13</vFrete><indTot>")},
        {"vICMSST: 1e308", comSt},
    };
    // Each case gets its own access key, from 7101 to 7108. With a shared key, a note stored by
    // mistake would make the next case report a duplicate instead of its number.
    int numero = 7100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        Nota n{chave(++numero)};
        n.itens = {bom, c.item};
        EXPECT_EQ(importar(escrever(QStringLiteral("nota.xml"), documentoAssinado(pasta_.path(), n))),
                  QStringLiteral("O item 2 da nota fiscal (CAIXA) traz um número inválido ou fora do limite em %1.")
                      .arg(QString::fromLatin1(c.campo)));
    }
    EXPECT_EQ(linhas("nota_fiscal_compra"), 0);
    EXPECT_TRUE(controller_->notasFiscais.value().empty());

    // The largest numbers the layout allows still import.
    Nota n{chave(7200)};
    // 11 integer digits with 4 decimals for the quantity and 13 with 2 for the value: the accepted
    // side of the limits, so the check cannot be made stricter unnoticed.
    n.itens = {bom, det(2, "P002", "SEM GTIN", "CX", "99999999999.9999", "CX", "2.0000", "9999999999999.99", "CAIXA")};
    EXPECT_EQ(importar(escrever(QStringLiteral("nota.xml"), documentoAssinado(pasta_.path(), n))), QString());
}

// The note's totals are refused as its items' numbers are, before anything is
// stored: the total is listed and rounded, so no row may hold such a number.
TEST_F(Importacao, ATotalOutOfTheLayoutsRangeIsRefusedByNameAndNothingIsStored) {
    // The item's vProd is 10.00 while the note's total is 1200.00, so replacing the text of one
    // cannot touch the other.
    const QString item = det(1, "P001", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "10.00", "BOM");
    const QString vNF = QStringLiteral("<vNF>1227.10</vNF>");
    // trocas holds pairs of text and replacement applied to the note. 10000000000000.00 is one
    // cent above the largest total accepted below. The last two cases change the item instead, and
    // the message must then name the item, not the total.
    const struct {
        const char *caso;
        std::vector<std::pair<QString, QString>> trocas;
        QString mensagem;
    } casos[] = {
        {"vNF 1e308", {{vNF, QStringLiteral("<vNF>1e308</vNF>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: 1e308.")},
        {"vNF negativo", {{vNF, QStringLiteral("<vNF>-1227.10</vNF>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: -1227.10.")},
        {"vNF de 14 dígitos", {{vNF, QStringLiteral("<vNF>10000000000000.00</vNF>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: 10000000000000.00.")},
        {"vNF Infinity", {{vNF, QStringLiteral("<vNF>Infinity</vNF>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: Infinity.")},
        {"vNF 1e400", {{vNF, QStringLiteral("<vNF>1e400</vNF>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: 1e400.")},
        {"vProd NaN", {{QStringLiteral("<vProd>1200.00</vProd>"), QStringLiteral("<vProd>NaN</vProd>")}},
         QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vProd: NaN.")},
        {"vUnCom Infinity no item", {{QStringLiteral("<vUnCom>1.00</vUnCom>"), QStringLiteral("<vUnCom>Infinity</vUnCom>")}},
         QStringLiteral("O item 1 da nota fiscal (BOM) traz um número inválido ou fora do limite em vUnCom: Infinity.")},
        {"vDesc -infinity no item", {{QStringLiteral("<indTot>"), QStringLiteral("<vDesc>-infinity</vDesc><indTot>")}},
         QStringLiteral("O item 1 da nota fiscal (BOM) traz um número inválido ou fora do limite em vDesc: -infinity.")},
    };
    // The counter runs on after the table: 7301 to 7308 for the refused notes, then 7309 and 7310
    // for the accepted ones, so no key repeats.
    int numero = 7300;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Nota n{chave(++numero)};
        n.itens = {item};
        n.trocas = c.trocas;
        const QByteArray xml = documentoAssinado(pasta_.path(), n);
        // Stops here if no document was produced; an empty file would be refused for a reason that
        // has nothing to do with the number.
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_EQ(importar(escrever(QStringLiteral("nota.xml"), xml)), c.mensagem);
    }
    EXPECT_EQ(linhas("nota_fiscal_compra"), 0);
    EXPECT_TRUE(controller_->notasFiscais.value().empty());

    // A total of zero and the largest the layout allows still import.
    for (const char *total : {"0.00", "9999999999999.99"}) {
        Nota n{chave(++numero)};
        n.itens = {item};
        n.trocas = {{vNF, QStringLiteral("<vNF>%1</vNF>").arg(QLatin1String(total))}};
        EXPECT_EQ(importar(escrever(QStringLiteral("nota.xml"), documentoAssinado(pasta_.path(), n))), QString()) << total;
    }
    // Exactly the two accepted notes; a row left by one of the refused ones would raise the count.
    EXPECT_EQ(linhas("nota_fiscal_compra"), 2);
}

// The supplier's XML and its archive pass through a folder of their own that
// goes with the import, whatever its outcome; reading the archive back too.
TEST_F(Importacao, NoTemporaryFileOutlivesAnImportOrAReading) {
    const QDir temp = getCustomTemporaryDirectory();
    // Hidden entries and folders count as well, so an emptied folder left behind also fails the
    // test.
    auto restos = [&] { return temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };
    const QString arquivo = escrever(QStringLiteral("nota.xml"), documentoAssinado(pasta_.path()));
    EXPECT_EQ(importar(arquivo), QString());
    EXPECT_EQ(restos(), QStringList());
    // The second import of the same file takes the refused path, where the cleanup must happen
    // despite the error.
    EXPECT_EQ(importar(arquivo), QStringLiteral("Nota fiscal já importada."));
    EXPECT_EQ(restos(), QStringList());
    const auto nota = service_->getByChaveAcesso(nota_compra::Nota().chave);
    ASSERT_TRUE(nota);
    EXPECT_TRUE(nota->descompactarZipXml());
    EXPECT_TRUE(nota->toNFe());
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(Importacao, AWaitingSummaryIsCompletedInPlaceAndANewNoteGoesAtTheEnd) {
    const QString chaveResumo = chave(7001);
    const auto resumo = resumoSalvo(chaveResumo);
    controller_->load(std::nullopt, std::nullopt, {});
    ASSERT_EQ(controller_->notasFiscais.value().size(), 1u);
    // Keeps the row object itself, not a copy, so that the check below can tell an updated row
    // from one that was rebuilt.
    const auto linhaNaTela = controller_->notasFiscais.value()[0];

    // The new note is imported before the summary's own file. The list must still end with the
    // summary first and this note second, so the order of import does not decide the place.
    Nota pessoa{chave(7002)};
    pessoa.cpfEmitente = QStringLiteral("12345678909");
    EXPECT_EQ(importar(escrever(QStringLiteral("pessoa.xml"), documentoAssinado(pasta_.path(), pessoa))), QString());
    EXPECT_EQ(importar(escrever(QStringLiteral("resumo.xml"), documentoAssinado(pasta_.path(), {chaveResumo}))), QString());

    const auto completada = service_->getByChaveAcesso(chaveResumo);
    ASSERT_TRUE(completada);
    // The same id shows that the waiting row was updated and no second row was inserted for that
    // key.
    EXPECT_EQ(completada->fields.id, resumo.fields.id);
    EXPECT_EQ(completada->situacao, EnumSituacaoNotaFiscalCompra::entradaPendente);
    EXPECT_TRUE(completada->manifestacaoRealizada);
    const auto linhas = controller_->notasFiscais.value();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], linhaNaTela) << "the row on screen changed in place";
    EXPECT_EQ(linhaNaTela->situacao.value(), EnumSituacaoNotaFiscalCompra::entradaPendente);
    const auto daPessoa = service_->getByChaveAcesso(pessoa.chave);
    ASSERT_TRUE(daPessoa);
    // The supplier here is a person, so the 11-digit CPF must land in the field that otherwise
    // holds a company's CNPJ.
    EXPECT_EQ(daPessoa->cpfCnpjFornecedor, QStringLiteral("12345678909"));
    EXPECT_EQ(linhas[1]->base.value().id, daPessoa->fields.id);
}

// Deletion is tested on the service directly, with no controller. The helper fills a, b and e for
// the caller and returns the note as saved, which is what deleteNota() is given.
class Exclusao : public NotaCompraFixture {
public:
    // An invoice whose stock entry brought +5 and +2 units in.
    NotaFiscalCompraDto notaComEntrada(ProdutoDto &a, ProdutoDto &b, EntradaDto &e) {
        Nota n{chave(8001)};
        const QByteArray xml = documentoAssinado(pasta_.path(), n);
        tessaly::xml::Document doc = tessaly::xml::parse(xml);
        NotaFiscalCompraDto nota = NotaFiscalCompraDto::fromNfeProc(tessaly::NFeProc::parse(tessaly::xml::root(doc)), xml);
        // The archive is made before saving so that the stored row has one; otherwise the later
        // check that deletion clears xml_compactado would prove nothing.
        service_->compactarXML(nota);
        nota = service_->saveOrUpdate(nota);
        a = salvar(QStringLiteral("Cerveja"));
        b = salvar(QStringLiteral("Refrigerante"));
        e = entrada(std::nullopt, {item(a, 5, 2), item(b, 2, 3)});
        // The entry is tied to the note before it is saved, since deleting the note has to lead to
        // this entry.
        e.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
        e.notaFiscalCompra = nota;
        entradas_.save(e);
        // The stock comes from these adjustments, written with the entry's id. The quantities
        // repeat those of the entry's items, 5 and 2, and the id is what the reversal is later
        // looked up by.
        for (auto [p, q] : {std::pair{a, 5.0}, std::pair{b, 2.0}}) {
            ProdAjusteEstoqueDto aj = ajuste(p, q);
            aj.idEntrada = e.fields.id;
            ProdAjusteEstoqueRepositoryLocal().save(aj);
        }
        return nota;
    }
};

TEST_F(Exclusao, LocallyTheEntryIsReversedUnderItsKeyAndTheKeyIsFreeAgain) {
    ProdutoDto a, b;
    EntradaDto e;
    const NotaFiscalCompraDto nota = notaComEntrada(a, b, e);
    ASSERT_EQ(estoque(a), 5);
    ASSERT_EQ(estoque(b), 2);
    // The +5 and +2 rows are not removed: rows of -5 and -2 are added under the same entry, so
    // each product's stock sums to 0.
    service_->deleteNota(nota);

    EXPECT_EQ(estoque(a), 0);
    EXPECT_EQ(estoque(b), 0);
    // The inner query sorts first so that the joined text has a fixed order, -5 before -2.
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(qtd_ajuste) FROM (SELECT qtd_ajuste FROM prod_ajuste_estoque WHERE id_entrada = ? "
                     "AND qtd_ajuste < 0 ORDER BY qtd_ajuste)",
                     {*e.fields.id})
                  .toString(),
              QStringLiteral("-5.0,-2.0"));
    // Deletion only stamps data_hora_deletado. The entry and the note remain as rows, and no item
    // of the entry may be left without the stamp.
    EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NOT NULL"), 1);
    EXPECT_EQ(linhas("entrada_item", "data_hora_deletado IS NULL"), 0);
    EXPECT_EQ(linhas("nota_fiscal_compra", "data_hora_deletado IS NOT NULL AND xml_compactado IS NULL"), 1);
    EXPECT_TRUE(nuvem_->chamadas.isEmpty());

    // The same note may come in again as a new row.
    NotaFiscalCompraDto outra = NotaFiscalCompraDto::novo(generateUuidV1());
    // Shares nothing but the access key with the deleted note, so a key held only by a deleted row
    // must not count as taken.
    outra.chaveAcesso = nota.chaveAcesso;
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(outra); }), QString());
}

TEST_F(Exclusao, WithCloudSyncTheCloudDecidesBeforeAnyLocalWrite) {
    ProdutoDto a, b;
    EntradaDto e;
    const NotaFiscalCompraDto nota = notaComEntrada(a, b, e);
    // Switched on after the note and its entry are in place, so that the calls recorded below
    // belong to the two deletions.
    setCloud(true);
    // The cloud gives no note back. The deletion must stop there with the note still live and the
    // stock still at 5.
    nuvem_->responderNota = false;
    EXPECT_EQ(falha([&] { service_->deleteNota(nota); }), QStringLiteral("Não foi possível obter a nota fiscal de compra da nuvem."));
    EXPECT_EQ(linhas("nota_fiscal_compra", "data_hora_deletado IS NULL"), 1);
    EXPECT_EQ(estoque(a), 5);

    nuvem_->responderNota = true;
    service_->deleteNota(nota);
    // One call per attempt: the failed deletion sent its PUT too, hence two in the list.
    ASSERT_EQ(nuvem_->chamadas, (QStringList{QStringLiteral("PUT notaFiscalCompra"), QStringLiteral("PUT notaFiscalCompra")}));
    EXPECT_EQ(nuvem_->dentroDeTransacao, (std::vector<bool>{false, false})) << "the cloud is called before the transaction opens";
    // The note sent to the cloud already carries its deletion time, although the local row is
    // written only after the answer.
    EXPECT_TRUE(nuvem_->excluidas.back().fields.dataHoraDeletado);
    // The answer carried no adjustments: the entry goes, the stock stays as the cloud decided.
    EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NOT NULL"), 1);
    // Unlike the local deletion, no -5 is made up here: with sync on, reversals are expected from
    // the cloud's answer and not worked out locally.
    EXPECT_EQ(estoque(a), 5);
    EXPECT_EQ(linhas("prod_ajuste_estoque", "qtd_ajuste < 0"), 0);
}

TEST_F(Importacao, ACloudCertificateIsTakenOnlyWhenItOpensWithItsPassword) {
    const QByteArray valido = TestCertificates::instance().bytes("aes.pfx");
    NfeConfigDto c = NfeConfigStoreFactory::novo()->toDto();
    c.ambiente = EnumAmbiente::homologacao;
    CertificadoDigitalDto antigo;
    // Expired since yesterday, so the check has a certificate to look at and must fail on its
    // date, not on its absence.
    antigo.senha = QStringLiteral("antiga");
    antigo.vencimento = QDateTime::currentDateTime().addDays(-1);
    antigo.certificadoDigitalArquivo = QByteArray("antigo");
    c.certificadoDigital = antigo;
    nfeConfig_->adicionarCertificado(c);
    EXPECT_THROW(controller_->verificarCertificadoConfigurado(), ExpiredCertificateException);

    // Newer in the cloud, with a future expiry, but its password does not open it.
    CertificadoDigitalApiContract ruim;
    // The file is the valid one and the expiry is a year ahead, which leaves the wrong password as
    // the only reason to refuse it.
    ruim.uuid = QStringLiteral("uuid-novo");
    ruim.senha = QStringLiteral("errada");
    ruim.vencimento = QDateTime::currentDateTime().addYears(1);
    ruim.nome = QStringLiteral("EMPRESA");
    ruim.certificadoDigital = valido;
    nuvemCert_->novo = ruim;
    // A certificate that does not open is dropped quietly: this call must not throw, and the
    // stored row stays as it was.
    controller_->atualizarCertificadoFromApi();
    EXPECT_EQ(nfeConfig_->getFirst()->certificadoDigital->certificadoDigitalArquivo, QByteArray("antigo"));
    EXPECT_EQ(nfeConfig_->gravacoes, 1) << "only the test's own row was stored";
    EXPECT_THROW(controller_->verificarCertificadoConfigurado(), ExpiredCertificateException) << "the dialog then asks for a file";
    EXPECT_EQ(reaberturas_, 0);

    // With its own password it opens and replaces the old one.
    ruim.senha = QString::fromLatin1(TestCertificates::kPassword);
    nuvemCert_->novo = ruim;
    controller_->atualizarCertificadoFromApi();
    EXPECT_EQ(reaberturas_, 1);
    const auto config = *nfeConfig_->getFirst();
    EXPECT_EQ(config.certificadoDigital->certificadoDigitalArquivo, valido);
    EXPECT_EQ(config.uuidCertificadoDigital, QStringLiteral("uuid-novo"));
    EXPECT_TRUE(controller_->verificarCertificadoConfigurado());
    // Still 1: checking a valid certificate must not reopen it; only the replacement did.
    EXPECT_EQ(reaberturas_, 1);
}

// The stored settings themselves: a row holding only a certificate has NFC-e
// off, and a plain save of such a row writes nothing but that flag.
TEST_F(Importacao, ACertificateChosenForTheQueryReplacesTheStoredOneWithNfceOff) {
    // The real service over the local database, unlike the double used elsewhere, so the row is
    // really written to config_nfe and read back.
    auto config = std::make_shared<NfeConfigService>(std::make_shared<NfeConfigRepositoryLocal>());
    NfeConfigDto c = NfeConfigStoreFactory::novo()->toDto();
    CertificadoDigitalDto antigo;
    antigo.senha = QStringLiteral("antiga");
    antigo.vencimento = QDateTime::currentDateTime().addDays(-1);
    antigo.certificadoDigitalArquivo = QByteArray("antigo");
    c.certificadoDigital = antigo;
    config->adicionarCertificado(c);
    // A second controller on the real settings. It shares the fixture's other doubles, so its
    // reopening is counted in reaberturas_ as well.
    auto controller = criarController(config);
    EXPECT_THROW(controller->verificarCertificadoConfigurado(), ExpiredCertificateException);

    const ostrel::Certificate novo = ws::certificate();
    controller->atualizarCertificado(novo);
    const auto lido = config->getFirst();
    // Both levels are checked before use, since reading an empty optional below would be undefined
    // behaviour.
    ASSERT_TRUE(lido && lido->certificadoDigital);
    EXPECT_EQ(lido->certificadoDigital->certificadoDigitalArquivo, novo.certificadoDigitalArquivo());
    EXPECT_EQ(lido->certificadoDigital->senha, novo.password());
    // value_or(true) makes an unset flag fail too: the stored row must say false explicitly.
    EXPECT_FALSE(lido->isNfcHabilitada.value_or(true)) << "NFC-e issuing stays as it was";
    // The new certificate replaces the old one in the same row; a second row would leave
    // getFirst() with two to choose from.
    EXPECT_EQ(linhas("config_nfe"), 1);
    EXPECT_TRUE(controller->verificarCertificadoConfigurado());
    EXPECT_EQ(reaberturas_, 1);
}

}  // namespace
