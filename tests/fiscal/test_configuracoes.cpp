// Fiscal settings, tax defaults, tax-burden table and address table over a
// real database file.
#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_cfop_dto.h"
#include "app/modules/administrativo/fiscal/services/configuracao_fiscal_service.h"
#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "tests/fiscal/fiscal_fixture.h"

#include <QFile>
#include <QSet>
#include <QThreadPool>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// Builds a configuration that passes validation as it stands, with NFC-e enabled. The tests below
// copy it and change one or two fields, so a refusal can be traced to that change alone. A new
// mandatory field must be filled here too, or unrelated tests start failing.
NfeConfigDto configCompleta() {
    NfeConfigDto c;
    CertificadoDigitalDto cert;
    cert.senha = QStringLiteral("segredo-123");
    cert.vencimento = QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5));
    cert.sujeito = QStringLiteral("MERCADO TESTE LTDA");
    // The explicit length of 7 matters because the fourth byte is zero. Built from the pointer
    // alone, the array would stop there and keep 3 bytes instead of 4 + 3 = 7, and the round trip
    // would no longer prove that binary content survives storage.
    cert.certificadoDigitalArquivo = QByteArray("\x30\x82\x01\x00pfx", 7);
    c.certificadoDigital = cert;
    c.idCsc = 1;
    c.csc = QStringLiteral("0123456789ABCDEF");
    c.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    c.justificativaContingenciaNfce = QString();
    c.serieNfce = 1;
    c.serieNfe = 2;
    c.ultimoNumeroNfce = 10;
    c.ultimoNumeroNfe = 20;
    c.ambiente = EnumAmbiente::homologacao;
    c.isNfcHabilitada = true;
    c.informacoesPosHabilitado = true;
    c.obrigatorioInformarBandeiraCartao = true;
    c.obrigatorioInformarInstituicaoFinanceira = false;
    c.obrigatorioInformarNumeroAutorizacao = false;
    c.imprimirComprovanteNaoFiscal = false;
    c.codigoRegimeTributario = EnumTipoCrtNotaFiscal::MEI;
    c.informacoesAdicionais = QStringLiteral("Obrigado pela preferência");
    return c;
}

// The tests need all three objects: the service to save and read, the repository to map raw rows
// and to publish or discard a transactional save, and the fake state to see what became visible to
// the rest of the program.
class NfeConfigTest : public FiscalFixture {
protected:
    // The objects are built from the inside out after the base set-up. The service receives the
    // very repository kept in `repo`, so a save made through the service can later be published or
    // discarded through that pointer.
    void SetUp() override {
        FiscalFixture::SetUp();
        state = std::make_shared<FakeAppState>();
        repo = std::make_shared<NfeConfigRepositoryLocal>(state);
        service = std::make_shared<NfeConfigService>(repo);
    }
    // `held` is the copy of the configuration the running program works with, empty until a save
    // is published. `reaberturas` counts how often the certificate was opened again.
    std::shared_ptr<FakeAppState> state;
    std::shared_ptr<NfeConfigRepositoryLocal> repo;
    std::shared_ptr<NfeConfigService> service;
};

TEST_F(NfeConfigTest, RoundTripKeepsEveryFieldAndStoresThePasswordOnlyEncrypted) {
    const NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    const auto lido = service->getFirst();
    ASSERT_TRUE(lido);
    // The saved object and the one read back differ in one field: no cancellation reason was set,
    // and reading supplies a default text. The expectation starts from the saved object and adds
    // only that text, so the comparison still covers the remaining fields.
    NfeConfigDto esperado = salvo;
    esperado.motivoCancelamentoNfce = QString::fromUtf8("Operação cancelada pelo cliente");
    EXPECT_EQ(*lido, esperado);

    // The column is read with plain SQL because the service hands the password back decrypted and
    // would hide what is stored. The equality below also relies on the encryption giving the same
    // text for the same input; a random salt would break it.
    const QString senha = scalar(QStringLiteral("SELECT senha FROM config_nfe")).toString();
    EXPECT_NE(senha, QStringLiteral("segredo-123"));
    EXPECT_EQ(senha, Encrypt::encrypt(QStringLiteral("segredo-123")));
    // The held copy equals what the save returned, not what a later read gives, so it lacks the
    // default cancellation reason. One save of a new certificate file means one reopening.
    EXPECT_EQ(state->held, salvo);
    EXPECT_EQ(state->reaberturas, 1);
}

// Three things change at once: the flag, the CSC and the last number. Only the flag may reach the
// database, so the CSC is still the original and the number is still 10, not 999. The certificate
// and its password must also survive a save of this kind.
TEST_F(NfeConfigTest, DisabledSaveChangesOnlyTheFlagAndSkipsValidation) {
    NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    salvo.isNfcHabilitada = false;
    salvo.csc.reset();  // would fail validation if it ran
    salvo.ultimoNumeroNfce = 999;
    service->saveOrUpdate(salvo);
    const auto lido = service->getFirst();
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->isNfcHabilitada, false);
    EXPECT_EQ(lido->csc, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(lido->ultimoNumeroNfce, 10);
    ASSERT_TRUE(lido->certificadoDigital);
    EXPECT_EQ(lido->certificadoDigital->senha, QStringLiteral("segredo-123"));
}

TEST_F(NfeConfigTest, ANewRecordThatIsNotEnabledCannotBeInserted) {
    NfeConfigDto c = configCompleta();
    c.isNfcHabilitada.reset();  // validated as enabled, written as disabled
    // `errorOf` gives "(sem erro)" when nothing was thrown, so this accepts an error of whatever
    // text. The two checks after it show that the failed insert left neither a row nor a held
    // copy.
    EXPECT_NE(errorOf([&] { service->saveOrUpdate(c); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM config_nfe")).toInt(), 0);
    EXPECT_FALSE(state->held);
}

// Most cases break one rule of the complete configuration. The case that removes both the CSC id
// and the CSC settles the order: it must report the id, so the id is checked before the code. An
// id of 0 counts as missing, and so does a certificate whose file is empty.
TEST_F(NfeConfigTest, ValidationRefusesInOrder) {
    struct Caso {
        std::function<void(NfeConfigDto &)> muda;
        const char *mensagem;
    } casos[] = {
        {[](NfeConfigDto &c) { c.certificadoDigital.reset(); }, "Certificado Digital não encontrado"},
        {[](NfeConfigDto &c) { c.certificadoDigital->certificadoDigitalArquivo = QByteArray(); }, "Certificado Digital não encontrado"},
        {[](NfeConfigDto &c) { c.certificadoDigital->senha.reset(); }, "Senha do certificado não encontrada"},
        {[](NfeConfigDto &c) { c.idCsc = 0; }, "Id CSC não configurado"},
        {[](NfeConfigDto &c) { c.idCsc.reset(); c.csc.reset(); }, "Id CSC não configurado"},
        {[](NfeConfigDto &c) { c.csc.reset(); }, "CSC não configurado"},
        {[](NfeConfigDto &c) { c.tipoEmissaoNfce.reset(); }, "Tipo emissão não configurado"},
    };
    for (const auto &caso : casos) {
        // A fresh copy is taken for each case. Reusing one object would pile up the changes, and
        // the first broken rule would then answer for the later cases.
        NfeConfigDto c = configCompleta();
        caso.muda(c);
        EXPECT_EQ(errorOf([&] { service->saveOrUpdate(c); }), QString::fromUtf8(caso.mensagem));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM config_nfe")).toInt(), 0);
}

// The cases pin down how odd stored numbers are read. An unknown environment such as 7 gives no
// value, while an empty one falls back to production. For the tax regime, 4 reads as MEI, and both
// 1 and 3 read as simplesNacional.
TEST_F(NfeConfigTest, StoredValuesOutsideTheEnumerationsReadAsTheRulesSay) {
    service->saveOrUpdate(configCompleta());
    struct Caso {
        QVariant ambiente;
        QVariant crt;
        std::optional<EnumAmbiente> ambienteLido;
        EnumTipoCrtNotaFiscal crtLido;
    } casos[] = {
        {7, 3, std::nullopt, EnumTipoCrtNotaFiscal::simplesNacional},
        {QVariant(), 4, EnumAmbiente::producao, EnumTipoCrtNotaFiscal::MEI},
        {2, 1, EnumAmbiente::homologacao, EnumTipoCrtNotaFiscal::simplesNacional},
    };
    for (const auto &caso : casos) {
        // The NOT NULL column is read through a map to test the empty case too.
        QVariantMap row = db_->query(QStringLiteral("SELECT * FROM config_nfe")).first();
        row.insert(QStringLiteral("ambiente"), caso.ambiente);
        row.insert(QStringLiteral("codigo_regime_tributario"), caso.crt);
        const NfeConfigDto lido = repo->fromMap(row);
        EXPECT_EQ(lido.ambiente, caso.ambienteLido);
        EXPECT_EQ(lido.codigoRegimeTributario, caso.crtLido);
    }
    // With an empty file there is no certificate at all, whatever the other certificate columns
    // hold. The password here is not valid Base64, so the mapping must also get through without an
    // error when the stored password cannot be decoded.
    QVariantMap row = db_->query(QStringLiteral("SELECT * FROM config_nfe")).first();
    row.insert(QStringLiteral("certificado_digital_arquivo"), QByteArray());
    row.insert(QStringLiteral("senha"), QStringLiteral("não é Base64"));
    EXPECT_FALSE(repo->fromMap(row).certificadoDigital);
}

// The counter goes 1, 1, 2. The first save opens the certificate, a new CSC updates the held copy
// without reopening anything, and new file bytes cause the second opening.
TEST_F(NfeConfigTest, TheCertificateIsReopenedOnlyWhenItsFileChanged) {
    NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    ASSERT_EQ(state->reaberturas, 1);
    salvo.csc = QStringLiteral("OUTRO");
    // The result is assigned back so that the next save starts from the stored record, and the
    // certificate bytes are then the only difference left to explain the second reopening.
    salvo = service->saveOrUpdate(salvo);
    EXPECT_EQ(state->reaberturas, 1);
    EXPECT_EQ(state->held->csc, QStringLiteral("OUTRO"));
    salvo.certificadoDigital->certificadoDigitalArquivo = QByteArray("outro pfx");
    service->saveOrUpdate(salvo);
    EXPECT_EQ(state->reaberturas, 2);
}

// Saving inside someone else's transaction has two stages: the row is written in the transaction,
// and the held copy changes only when the caller publishes. After a rollback the caller discards
// instead. Both the held copy and the database must then still show 10.
TEST_F(NfeConfigTest, ASaveThatRollsBackLeavesTheHeldCopyUntouched) {
    const NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    NfeConfigDto mudado = salvo;
    mudado.ultimoNumeroNfce = 55;
    // The exception is thrown after the write, inside the transaction, so the value 55 has really
    // been written when the rollback takes it back.
    EXPECT_ANY_THROW(db_->transaction([&](Transaction &txn) {
        service->saveOrUpdateInTransaction(mudado, txn);
        throw AppException(QStringLiteral("falha depois da gravação"));
    }));
    // Discarding drops the save that was waiting to be published. It belongs after the failed
    // transaction, because only then is it known that the row did not stay.
    repo->descartarGravacao();
    EXPECT_EQ(state->held->ultimoNumeroNfce, 10);
    EXPECT_EQ(service->getFirst()->ultimoNumeroNfce, 10);

    // A committed transactional save is published by the caller afterwards.
    db_->transaction([&](Transaction &txn) { service->saveOrUpdateInTransaction(mudado, txn); });
    EXPECT_EQ(state->held->ultimoNumeroNfce, 10);
    repo->publicarGravacao();
    EXPECT_EQ(state->held->ultimoNumeroNfce, 55);
}

// The enabled flag is left unset on purpose, and this is the path for a shop that has a
// certificate but does not issue NFC-e yet.
TEST_F(NfeConfigTest, ACertificateAloneIsStoredWithNfceDisabled) {
    NfeConfigDto c;
    c.certificadoDigital = configCompleta().certificadoDigital;
    c.idCsc = 1;
    c.csc = QStringLiteral("x");
    c.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    c.justificativaContingenciaNfce = QString();
    c.serieNfce = 1;
    c.serieNfe = 1;
    c.ultimoNumeroNfce = 0;
    c.ultimoNumeroNfe = 0;
    c.ambiente = EnumAmbiente::producao;
    const NfeConfigDto r = service->adicionarCertificado(c);
    // The returned object and the stored row disagree here: the object says enabled while the
    // column holds 0. Code that needs the stored flag has to read the record again.
    EXPECT_EQ(r.isNfcHabilitada, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nfc_habilitada FROM config_nfe")).toInt(), 0);
    const auto lido = service->getFirst();
    ASSERT_TRUE(lido && lido->certificadoDigital);
    EXPECT_EQ(lido->certificadoDigital->certificadoDigitalArquivo, c.certificadoDigital->certificadoDigitalArquivo);
    EXPECT_EQ(lido->certificadoDigital->senha, QStringLiteral("segredo-123"));
    EXPECT_FALSE(state->held);  // the caller reopens the certificate itself
}

// The three columns are the emission type, the justification and the time of entry into
// contingency. The CSC is changed in the same object as a control and must keep its stored value,
// so this call cannot be used to save other settings.
TEST_F(NfeConfigTest, TheContingencyWriteTouchesOnlyItsThreeColumns) {
    NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    salvo.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    salvo.justificativaContingenciaNfce = QStringLiteral("Internet indisponível no momento");
    salvo.dataHoraEntradaEmContingencia = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    salvo.csc = QStringLiteral("não gravado");
    service->updateNfcContingenciaOffline(salvo);
    const auto lido = service->getFirst();
    EXPECT_EQ(lido->tipoEmissaoNfce, EnumTipoEmissaoNfce::contingencia);
    EXPECT_EQ(lido->dataHoraEntradaEmContingencia, salvo.dataHoraEntradaEmContingencia);
    EXPECT_EQ(lido->csc, QStringLiteral("0123456789ABCDEF"));
}

// Plays the cloud side and counts its calls. A post answers with an id of its own, which lets a
// test see whether the local record takes over the id given by the cloud; a put returns its input
// unchanged.
class NfeConfigSincFake : public ICadastroSincService<NfeConfigDto> {
public:
    NfeConfigDto post(const NfeConfigDto &r) override {
        ++posts;
        NfeConfigDto out = r;
        out.fields.id = QStringLiteral("id-da-nuvem");
        return out;
    }
    NfeConfigDto put(const NfeConfigDto &r) override {
        ++puts;
        return r;
    }
    int posts = 0, puts = 0;
};

TEST_F(NfeConfigTest, WithSyncOnOnlyAnEnabledRecordGoesToTheCloudFirst) {
    auto sinc = std::make_shared<NfeConfigSincFake>();
    // A second service over the same repository, this time with a cloud side. The fixture's own
    // service has none and would refuse an enabled save while synchronisation is on.
    NfeConfigService comNuvem(repo, sinc);
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    NfeConfigDto salvo = comNuvem.saveOrUpdate(configCompleta());
    EXPECT_EQ(sinc->posts, 1);
    EXPECT_EQ(salvo.fields.id, QStringLiteral("id-da-nuvem"));
    // Finding the record by the cloud's id proves that the local row was written from the cloud's
    // answer, after the post, and not from the object passed in.
    EXPECT_TRUE(comNuvem.getById(QStringLiteral("id-da-nuvem")));
    salvo.isNfcHabilitada = false;
    comNuvem.saveOrUpdate(salvo);
    // Disabling is a local change, so the second save must not reach the cloud even though
    // synchronisation is still on and the record already exists there.
    EXPECT_EQ(sinc->puts, 0);
}

TEST_F(NfeConfigTest, WithSyncOnAndNoCloudSideAnEnabledSaveIsRefusedAndNothingWritten) {
    // The service as the program builds it: no cloud side yet.
    const QString recusa = exceptionText(GravacaoNuvemIndisponivelException());
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    EXPECT_EQ(errorOf([&] { service->saveOrUpdate(configCompleta()); }), recusa);
    EXPECT_FALSE(service->getFirst());
    EXPECT_FALSE(state->held);

    // Synchronisation is switched off just long enough to store a first record, then on again.
    // This way the refusal is tested for an update as well as for the insert above, and there is
    // an old CSC that must remain both in the database and in the held copy.
    BaseDtoFields::setCloudSyncActiveQuery([] { return false; });
    NfeConfigDto salvo = service->saveOrUpdate(configCompleta());
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    NfeConfigDto alterado = salvo;
    alterado.csc = QStringLiteral("FEDCBA9876543210");
    EXPECT_EQ(errorOf([&] { service->saveOrUpdate(alterado); }), recusa);
    EXPECT_EQ(service->getFirst()->csc, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(state->held->csc, QStringLiteral("0123456789ABCDEF"));
    // With NFC-e disabled nothing goes to the cloud: the flag is saved here.
    alterado.isNfcHabilitada = false;
    EXPECT_EQ(errorOf([&] { service->saveOrUpdate(alterado); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(service->getFirst()->isNfcHabilitada, false);
}

// ---- tax defaults

class ConfigFiscalTest : public FiscalFixture {};

// The row comes from creating the database, since nothing is inserted here. The service relies on
// there being exactly one, with ICMS 500, PIS/COFINS 99 and the two effective-rate fields empty.
TEST_F(ConfigFiscalTest, ANewDatabaseHoldsTheDefaultRow) {
    ConfiguracaoFiscalService service(std::make_shared<ConfiguracaoFiscalRepositoryLocal>());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM config_fiscal")).toInt(), 1);
    const auto c = service.getFirst();
    ASSERT_TRUE(c && c->sitTribIcms && c->sitTribPisCofins);
    EXPECT_EQ(c->sitTribIcms->codigo, QStringLiteral("500"));
    EXPECT_TRUE(c->sitTribIcms->substituicaoTributaria);
    EXPECT_EQ(c->sitTribPisCofins->codigo, QStringLiteral("99"));
    EXPECT_FALSE(c->pRedBcEfetIcms);
    EXPECT_FALSE(c->pAliqEfetIcms);
}

// The rule joins two tables: it refuses default code 500 when a product is of own production and
// has no ICMS code of its own. A product with code 102, a product not made in the shop, or a
// default of 102 each lift the refusal.
TEST_F(ConfigFiscalTest, TheTriggerGuardsCsosn500AgainstOwnProductionProductsOnDefaults) {
    ConfiguracaoFiscalService service(std::make_shared<ConfiguracaoFiscalRepositoryLocal>());
    const QString unidade = scalar(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade LIMIT 1")).toString();
    const QString grupo = scalar(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo LIMIT 1")).toString();
    const QString subgrupo = scalar(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1")).toString();
    // Leaves exactly one product in the table, so the trigger's answer depends only on the two
    // arguments. A null `cst` means that the product follows the fiscal defaults. The unit, group
    // and subgroup are taken from rows the database already has, because the product refers to
    // them.
    auto produto = [&](bool producaoPropria, const QVariant &cst) {
        db_->execute(QStringLiteral("DELETE FROM produto"));
        db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_grupo, "
                                    "id_prod_subgrupo, producao_propria, cst_icms, preco_venda, origem_mercadoria, codigo_produto) VALUES (?, 'Pão', ?, ?, ?, ?, ?, 1, 0, 1)"),
                     {generateUuidV1(), unidade, grupo, subgrupo, producaoPropria ? 1 : 0, cst});
    };
    const QString recusa = QString::fromUtf8(
        "O CSOSN 500 não pode ser utilizado para produção própria!\nRevise os produtos que estão marcados como "
        "\"Produção própria\" e utilizam a configuração fiscal padrão.");
    struct Caso {
        bool producaoPropria;
        QVariant cstProduto;
        const char *icms;
        const char *pis;
        bool recusado;
    } casos[] = {
        {true, QVariant(), "500", "99", true},    // only PIS/COFINS changes, ICMS stays 500
        {true, QVariant(), "500", "01", true},
        {true, QStringLiteral("102"), "500", "01", false},
        {false, QVariant(), "500", "01", false},
        {true, QVariant(), "102", "01", false},
    };
    for (const auto &caso : casos) {
        produto(caso.producaoPropria, caso.cstProduto);
        auto c = *service.getFirst();
        // The code is remembered before the change. After a refusal the stored row must still show
        // it, which proves that the failed update left nothing behind.
        const auto antes = c.sitTribIcms->codigo;
        c.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QString::fromLatin1(caso.icms));
        c.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QString::fromLatin1(caso.pis));
        const QString erro = errorOf([&] { service.saveOrUpdate(c); });
        if (caso.recusado) {
            // The check looks for the message inside the error text rather than comparing the
            // whole, since the text reported for a failed statement may carry more than the
            // trigger's own words.
            EXPECT_TRUE(erro.contains(recusa)) << erro.toStdString();
            EXPECT_EQ(service.getFirst()->sitTribIcms->codigo, antes);
        } else {
            EXPECT_EQ(erro, QStringLiteral("(sem erro)"));
        }
        // Back to 500 for the next case without the trigger in the way.
        db_->execute(QStringLiteral("DELETE FROM produto"));
        // Every case starts from default 500. Without this the last accepted code would remain,
        // and a later case would test a change from some other value.
        c.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500"));
        service.saveOrUpdate(c);
    }
}

// Lookups by code or type throw for an unknown or absent value instead of returning something
// empty, and the message names the type or code where the list is that of the CFOPs.
TEST_F(ConfigFiscalTest, LookupsOfTheFixedLists) {
    EXPECT_EQ(errorOf([] { SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("101")); }),
              QString::fromUtf8("Situação tributária de ICMS não encontrada"));
    EXPECT_EQ(errorOf([] { SituacaoTributariaPisCofinsDto::getByCodigo(std::nullopt); }),
              QString::fromUtf8("Situação tributária não encontrada"));
    // Two situations are equal when their codes are equal. The left one has another description
    // and another substitution flag, and still matches.
    EXPECT_EQ(SituacaoTributariaIcmsDto(QStringLiteral("500"), QStringLiteral("x"), false),
              SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500")));
    EXPECT_EQ(ConfiguracaoFiscalCfopDto::getByTipo(EnumTipoCfop::VendaCompraSubstituicao).codigo, 5405);
    // This type has a description, which the message quotes, but no CFOP entry. The type checked
    // after the next line has no description either and gives an empty text instead of an error.
    EXPECT_EQ(errorOf([] { ConfiguracaoFiscalCfopDto::getByTipo(EnumTipoCfop::VendaCompraProducaoPropriaSubstituicao); }),
              QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o tipo Venda/Compra produção própria substituição."));
    EXPECT_EQ(EnumTipoCfopHelper::getDescription(EnumTipoCfop::VendaCompraCombustivelOutraUF), QString());
    EXPECT_EQ(errorOf([] { ConfiguracaoFiscalCfopDto::getByCodigo(5999); }),
              QString::fromUtf8("Nenhuma configuração de CFOP encontrada para o código 5999."));
    // Reading a row with an empty code gives no situation and no error.
    ConfiguracaoFiscalRepositoryLocal repo;
    QVariantMap row = db_->query(QStringLiteral("SELECT * FROM config_fiscal")).first();
    row.insert(QStringLiteral("cst_icms"), QVariant());
    EXPECT_FALSE(repo.fromMap(row).sitTribIcms);
}

// ---- tax-burden table

class NcmConfigTest : public FiscalFixture {
protected:
    // Adds one row for SP. The three other rates are fixed, and `federal` is given a different
    // value per row so that a lookup result shows which row was found.
    void inserir(const QString &ncm, const QString &excecao, double federal) {
        db_->execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao, "
                                    "valor_tributos_nacional_federal, valor_tributos_importados_federal, "
                                    "valor_tributos_estadual, valor_tributos_municipal) VALUES (?, 'SP', ?, ?, ?, 1, 2, 3)"),
                     {generateUuidV1(), ncm, excecao, federal});
    }
};

// The exception is part of the key. Blank spaces count as no exception and find the row with 10,
// but a code stored only under exception "02" is not found when asked for without one: there is no
// falling back to another exception's row.
TEST_F(NcmConfigTest, GetByNcmMatchesTheExceptionExactly) {
    NcmConfigRepositoryLocal repo;
    inserir(QStringLiteral("22021000"), QString(), 10);
    inserir(QStringLiteral("22021000"), QStringLiteral("01"), 11);
    inserir(QStringLiteral("19059090"), QStringLiteral("02"), 12);
    struct Caso {
        const char *ncm;
        const char *excecao;
        std::optional<double> federal;
    } casos[] = {
        {"22021000", "", 10}, {"22021000", "  ", 10}, {"22021000", "01", 11},
        {"19059090", "", std::nullopt}, {"19059090", "02", 12}, {"99999999", "", std::nullopt},
    };
    for (const auto &c : casos) {
        const auto r = repo.getByNcm(QString::fromLatin1(c.ncm), QString::fromLatin1(c.excecao));
        EXPECT_EQ(r ? std::optional(r->valorTributosNacionalFederal) : std::nullopt, c.federal) << c.ncm << "/" << c.excecao;
    }
    // The empty object breaks both rules and reports the state, so the state is checked first.
    // With the state set, the seven-digit code is what gets refused.
    NcmConfigDto d;
    EXPECT_EQ(errorOf([&] { repo.save(d); }), QString::fromUtf8("UF inválida para a configuração do NCM."));
    d.siglaEstado = QStringLiteral("SP");
    d.codigoNcm = QStringLiteral("1234567");
    EXPECT_EQ(errorOf([&] { repo.save(d); }), QString::fromUtf8("Código NCM inválido para a configuração do NCM."));
}

// A stand-in load that replaces the table with one row of its state and
// can be held inside the loads' lock until the test lets it go.
struct CargaSegura {
    // Guards the four fields below it. The condition variable serves both directions: it tells the
    // test that a load has entered, and tells a waiting load that it may go on.
    std::mutex m;
    std::condition_variable cv;
    QStringList ordem;
    // `dentro` is the number of loads inside at this moment and `maximo` its highest value so far.
    // If two loads ever overlapped, `maximo` would be 2.
    int dentro = 0, maximo = 0;
    bool liberada = false;

    // A load records its entry, waits to be let go, replaces the table and then records its exit.
    // It stands between the service and the database, so the service's own locking is what gets
    // tested.
    void operator()(const std::optional<QString> &uf, const std::shared_ptr<Database> &db) {
        std::unique_lock lk(m);
        maximo = std::max(maximo, ++dentro);
        ordem << uf.value_or(QString());
        cv.notify_all();
        // Waiting gives up the mutex, so the test thread can look at `ordem` meanwhile. Once
        // `liberada` is true, later loads pass here without stopping.
        cv.wait(lk, [&] { return liberada; });
        // The mutex is not held during the database work. Held, it would keep a second load from
        // entering and being counted, and hide the very overlap the test looks for.
        lk.unlock();
        db->transaction([&](Transaction &txn) {
            txn.execute(QStringLiteral("DELETE FROM ncm_config"));
            txn.execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao, "
                                       "valor_tributos_nacional_federal, valor_tributos_importados_federal, "
                                       "valor_tributos_estadual, valor_tributos_municipal) VALUES (?, ?, '22021000', '', 1, 1, 1, 1)"),
                        {generateUuidV1(), uf.value_or(QString())});
        });
        lk.lock();
        --dentro;
    }
    // Blocks until at least `n` loads have entered. It has no time limit, so it fits only loads
    // that are certain to start.
    void esperarEntrar(int n) {
        std::unique_lock lk(m);
        cv.wait(lk, [&] { return ordem.size() >= n; });
    }
    // Gives a load that must not start now the time to show itself.
    void darChanceA(int n) {
        std::unique_lock lk(m);
        // Returns as soon as `n` loads have entered, or after 300 ms. The outcome is ignored here;
        // a load that started too early shows up in `maximo` and `ordem`.
        cv.wait_for(lk, std::chrono::milliseconds(300), [&] { return ordem.size() >= n; });
    }
    // The flag is never set back, so one object serves one scenario, and each block below creates
    // its own.
    void liberar() {
        std::lock_guard lk(m);
        liberada = true;
        cv.notify_all();
    }
};

TEST_F(NcmConfigTest, LoadsRunOneAtATime) {
    auto empresa = std::make_shared<FakeEmpresaService>();
    empresa->set(QStringLiteral("SP"));
    // Lists the states present in the table. One complete load gives a single code, while rows
    // mixed from two loads would give both, separated by a comma.
    auto estados = [&] {
        return scalar(QStringLiteral("SELECT group_concat(DISTINCT sigla_estado) FROM ncm_config")).toString();
    };
    {
        // The start-up load is running when the company moves to RJ: RJ waits, then replaces it.
        auto service = std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), nullptr, empresa);
        CargaSegura carga;
        // The loader refers to `carga`, a local of this block, from pool threads. The wait for the
        // pool further down is therefore required before the block ends, and not only for the
        // checks.
        service->setLoaderForTesting([&](const std::optional<QString> &uf) { carga(uf, db_); });
        service->initializeDataAsync();
        // Waiting for the entry fixes the order: SP is inside before RJ is requested. Without it
        // the pool could start either one first.
        carga.esperarEntrar(1);
        service->fillNcmConfigAsync(QStringLiteral("RJ"));
        carga.darChanceA(2);
        carga.liberar();
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(carga.maximo, 1);
        EXPECT_EQ(carga.ordem, QStringList({QStringLiteral("SP"), QStringLiteral("RJ")}));
        EXPECT_EQ(estados(), QStringLiteral("RJ"));
    }
    db_->execute(QStringLiteral("DELETE FROM ncm_config"));
    {
        // The move to RJ is loading when the start-up load comes: it finds the table filled.
        auto service = std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), nullptr, empresa);
        CargaSegura carga;
        service->setLoaderForTesting([&](const std::optional<QString> &uf) { carga(uf, db_); });
        service->fillNcmConfigAsync(QStringLiteral("RJ"));
        carga.esperarEntrar(1);
        service->initializeDataAsync();
        carga.darChanceA(2);
        carga.liberar();
        QThreadPool::globalInstance()->waitForDone();
        // Only RJ ever entered. The start-up load waited for its turn, saw that the table had rows
        // and left without loading, so it did not put SP back over the newer request.
        EXPECT_EQ(carga.ordem, QStringList({QStringLiteral("RJ")}));
        EXPECT_EQ(estados(), QStringLiteral("RJ"));
        service->initializeData();  // a filled table is left as it is
        EXPECT_EQ(carga.ordem.size(), 1);
    }
}

// Uses the real loader and does not control the threads, so the pool may start the two jobs in
// either order. The later request must win all the same, also when the first one is the start-up
// load.
TEST_F(NcmConfigTest, TwoRealLoadsAtOnceLeaveTheStateRequestedLast) {
    auto empresa = std::make_shared<FakeEmpresaService>();
    empresa->set(QStringLiteral("SP"));
    auto service = std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(),
                                                      std::make_shared<AppConfigService>(), empresa);
    struct Caso {
        bool inicio;  // the first request is the start-up load (the company's state, SP)
        const char *primeiro;
        const char *ultimo;
    } casos[] = {{true, "SP", "RJ"}, {false, "SP", "RJ"}, {false, "RJ", "SP"}};
    for (const auto &c : casos) {
        db_->execute(QStringLiteral("DELETE FROM ncm_config"));
        if (c.inicio) service->initializeDataAsync();
        else service->fillNcmConfigAsync(QString::fromLatin1(c.primeiro));
        service->fillNcmConfigAsync(QString::fromLatin1(c.ultimo));
        QThreadPool::globalInstance()->waitForDone();
        // Guards against both loads leaving the table empty, and the next check then shows that a
        // single state is present and that it is the one requested last.
        EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")).toInt(), 0) << c.ultimo;
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DISTINCT sigla_estado) FROM ncm_config")).toString(),
                  QString::fromLatin1(c.ultimo))
            << c.inicio << c.primeiro;
    }
}

TEST_F(NcmConfigTest, TheShippedTableOfAStateReplacesTheOtherOne) {
    auto appConfig = std::make_shared<AppConfigService>();
    // No company service is passed, because the state is named in each call and nothing has to be
    // looked up.
    NcmConfigService service(std::make_shared<NcmConfigRepositoryLocal>(), appConfig, nullptr);
    service.fillNcmConfig(QStringLiteral("SP"));
    service.fillNcmConfig(QStringLiteral("RJ"));
    // The row count is needed beside the next check: on an empty table there would be no row of
    // another state either, and that check alone would pass.
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config WHERE sigla_estado <> 'RJ'")).toInt(), 0);
}

// ---- address table

class WebServiceTest : public FiscalFixture {
protected:
    // The service shares the company object with the fixture, so a test can change or remove the
    // company after set-up and the next call sees it.
    void SetUp() override {
        FiscalFixture::SetUp();
        empresa = std::make_shared<FakeEmpresaService>();
        service = std::make_shared<NFeWebServiceConfigurationService>(
            std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(), empresa);
    }
    std::shared_ptr<FakeEmpresaService> empresa;
    std::shared_ptr<NFeWebServiceConfigurationService> service;
};

// The total is 27 states × 2 models × 2 environments = 108. The second query joins the three
// columns into one key, and 108 distinct keys among 108 rows means that no combination is repeated
// or missing.
TEST_F(WebServiceTest, TheSeedHoldsOneRowPerModelStateAndEnvironment) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nfe_web_service")).toInt(), 108);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT modelo || uf || ambiente) FROM nfe_web_service")).toInt(), 108);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nfe_web_service WHERE versao <> '4.00' OR proxy_api IS NOT NULL")).toInt(), 0);
    // Two rows, both of BA, are sent asynchronously. The query after it lists the model and state
    // pairs that have an address for fetching the result by receipt.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(uf) FROM nfe_web_service WHERE transmissao_sincrona = 0")).toString(),
              QStringLiteral("BA,BA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(modelo || uf, ' ') FROM (SELECT DISTINCT modelo, uf FROM nfe_web_service "
                                    "WHERE endereco_nfe_ret_autorizacao IS NOT NULL)"))
                  .toString(),
              QStringLiteral("65SC 55BA 55SP"));
}

TEST_F(WebServiceTest, EveryNfceRowCarriesItsStatesConsultationAddresses) {
    // The shipped list of the states' addresses, read on its own.
    QFile arquivo(NFeWebServiceConfigurationRepositoryLocal::consultaAssetPath());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, QStringList> publicados;
    // The first line holds the headings and is skipped. The first two columns form the key, for
    // example "BA" and "1" give "BA1", and the remaining list starts with the QR-code address
    // followed by the consultation address.
    for (const QString &l : QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList c = l.split(u'\t');
        publicados[c[0] + c[1]] = c.mid(2);
    }
    // A repeated key would overwrite its predecessor in the map, so 54 entries (27 states × 2
    // environments) also show that the list has no duplicates.
    ASSERT_EQ(publicados.size(), 54u);
    const auto rows = db_->query(QStringLiteral("SELECT uf, ambiente, endereco_qrcode, endereco_danfe FROM nfe_web_service "
                                                "WHERE modelo = '65' ORDER BY uf, ambiente"));
    ASSERT_EQ(rows.size(), 54);
    QSet<QString> estados;
    QStringList erradas;
    for (const auto &r : rows) {
        const QString chave = r.value(QStringLiteral("uf")).toString() + r.value(QStringLiteral("ambiente")).toString();
        const QString qrcode = r.value(QStringLiteral("endereco_qrcode")).toString();
        const QString danfe = r.value(QStringLiteral("endereco_danfe")).toString();
        estados << r.value(QStringLiteral("uf")).toString();
        // The QR-code base is a link; the key address fits urlChave (21 to 85 characters).
        const bool certa = publicados.count(chave) && qrcode == publicados[chave][0] && danfe == publicados[chave][1].trimmed() &&
                           qrcode.startsWith(QStringLiteral("http")) && danfe.size() >= 21 && danfe.size() <= 85;
        // The key is looked up first in the condition above, because indexing the map with an
        // unknown key would add an empty list and then read past its end. Wrong keys are collected
        // rather than stopping at the first, so one failure names them all.
        if (!certa) erradas << chave;
    }
    EXPECT_EQ(erradas.join(u' ').toStdString(), "");
    EXPECT_EQ(estados.size(), 27);
    // In SQL a comparison with NULL is not true, so the NF-e rows pass with either an empty text
    // or NULL in these columns.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nfe_web_service WHERE modelo = '55' AND "
                                    "(endereco_qrcode <> '' OR endereco_danfe <> '')"))
                  .toInt(),
              0);
    // A state outside the three that once had them, as the builder reads it.
    empresa->set(QStringLiteral("BA"), 2927408);
    const auto ba = service->getWebServiceNFe(EnumAmbiente::producao, EnumModelo::NFCe);
    ASSERT_TRUE(ba);
    EXPECT_EQ(ba->enderecoQrcode, publicados[QStringLiteral("BA1")][0]);
}

// One state can depend on two authorities: the NFC-e address of PE points to the shared SVRS
// service, while its NF-e address is the state's own. The model therefore has to take part in
// choosing the row.
TEST_F(WebServiceTest, ThePeCases) {
    empresa->set(QStringLiteral("PE"), 2611606);
    const auto nfce = service->getWebServiceNFe(EnumAmbiente::homologacao, EnumModelo::NFCe);
    ASSERT_TRUE(nfce);
    EXPECT_EQ(nfce->uf, QStringLiteral("PE"));
    EXPECT_EQ(nfce->modelo, EnumModelo::NFCe);
    EXPECT_EQ(nfce->ambiente, EnumAmbiente::homologacao);
    EXPECT_TRUE(nfce->enderecoNfeAutorizacao->contains(QStringLiteral("svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx")));
    const auto nfe = service->getWebServiceNFe(EnumAmbiente::producao, EnumModelo::NFe);
    ASSERT_TRUE(nfe);
    EXPECT_TRUE(nfe->enderecoNfeAutorizacao->contains(QStringLiteral("sefaz.pe.gov.br")));
    EXPECT_TRUE(nfe->transmissaoSincrona);
}

TEST_F(WebServiceTest, RowChoiceAndTheMissingCity) {
    empresa->set(QStringLiteral("PE"));
    // Another version is never chosen; of two fitting rows the first read wins.
    db_->execute(QStringLiteral("UPDATE nfe_web_service SET versao = '3.10' WHERE uf = 'PE' AND modelo = '65' AND ambiente = 1"));
    EXPECT_FALSE(service->getWebServiceNFe(EnumAmbiente::producao, EnumModelo::NFCe));
    // Copies the NF-e test row of PE, changing only the id and the authorisation address. Both
    // rows then fit the search equally, and the address tells which one was taken.
    db_->execute(QStringLiteral("INSERT INTO nfe_web_service SELECT 'zz-segunda', NULL, NULL, NULL, modelo, uf, ambiente, versao, "
                                "endereco_qrcode, endereco_danfe, 'https://segunda', endereco_nfe_consulta, "
                                "endereco_nfe_recepcao_evento, endereco_nfe_inutilizacao, proxy_api, "
                                "endereco_nfe_ret_autorizacao, transmissao_sincrona, endereco_dfe_consulta, "
                                "endereco_dfe_recepcao FROM nfe_web_service WHERE uf = 'PE' AND modelo = '55' AND ambiente = 2"));
    EXPECT_NE(service->getWebServiceNFe(EnumAmbiente::homologacao, EnumModelo::NFe)->enderecoNfeAutorizacao,
              QStringLiteral("https://segunda"));
    // First the company exists without a city, then there is no company at all. Both give the same
    // message, and the order matters because the city can only be cleared while the company is
    // there.
    empresa->empresa->endereco.cidade.reset();
    EXPECT_EQ(errorOf([&] { service->getWebServiceNFe(EnumAmbiente::producao, EnumModelo::NFe); }),
              QString::fromUtf8("Cidade da empresa não configurada"));
    empresa->empresa.reset();
    EXPECT_EQ(errorOf([&] { service->getWebServiceNFe(EnumAmbiente::producao, EnumModelo::NFe); }),
              QString::fromUtf8("Cidade da empresa não configurada"));
}

}  // namespace
