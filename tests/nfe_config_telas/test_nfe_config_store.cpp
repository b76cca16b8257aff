// The editable fiscal settings: defaults, both conversions, the contingency
// exit and text forms that never carry the CSC, password or file bytes.
#include "app/modules/administrativo/nfe_config/stores/nfe_config_store.h"

#include <gtest/gtest.h>

namespace {

// Two fields are deliberately null here, motivoCancelamentoNfce and
// obrigatorioInformarNumeroAutorizacao, so the round trip covers absent values as well as filled
// ones. The tests below rely on several of these literals, so a change here has to be followed
// there.
NfeConfigDto registroCompleto() {
    NfeConfigDto d;
    d.fields.id = QStringLiteral("cfg-1");
    d.fields.dataHoraCriado = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
    d.fields.dataHoraUltimaAlteracao = QDateTime(QDate(2026, 1, 3), QTime(11, 0));
    CertificadoDigitalDto c;
    c.senha = QStringLiteral("senha-secreta");
    c.vencimento = QDateTime(QDate(2027, 5, 10), QTime(14, 30));
    c.sujeito = QStringLiteral("EMPRESA:12345678000190");
    // 8 + 1 + 8 characters make 17 bytes, the count the text-form test expects in "arquivo: 17
    // bytes".
    c.certificadoDigitalArquivo = QByteArray("PFXBYTES-PFXBYTES");
    d.certificadoDigital = c;
    d.idCsc = 2;
    d.csc = QStringLiteral("CSC-SEGREDO-123");
    // A new store starts with a default text in this field, so a null in the record shows whether
    // loading really overwrites it.
    d.motivoCancelamentoNfce = std::nullopt;
    // Contingency, together with the entry time set below, gives the exit test a state to leave.
    d.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    d.justificativaContingenciaNfce = QStringLiteral("Sem internet no momento");
    d.serieNfce = 3;
    d.serieNfe = 4;
    d.ultimoNumeroNfce = 120;
    d.ultimoNumeroNfe = 7;
    d.dataHoraEntradaEmContingencia = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    d.ambiente = EnumAmbiente::homologacao;
    d.isNfcHabilitada = true;
    d.informacoesPosHabilitado = true;
    d.obrigatorioInformarInstituicaoFinanceira = false;
    d.obrigatorioInformarBandeiraCartao = true;
    d.obrigatorioInformarNumeroAutorizacao = std::nullopt;
    d.uuidCertificadoDigital = QStringLiteral("uuid-9");
    d.codigoRegimeTributario = EnumTipoCrtNotaFiscal::MEI;
    d.imprimirComprovanteNaoFiscal = true;
    d.informacoesAdicionais = QStringLiteral("Obrigado");
    return d;
}

}  // namespace

TEST(NfeConfigStore, FreshStoreAndFactoryDefaults) {
    NfeConfigStore s;
    EXPECT_EQ(s.tipoEmissaoNfce.value(), EnumTipoEmissaoNfce::normal);
    EXPECT_EQ(s.motivoCancelamentoNfce.value(), QStringLiteral("Operação cancelada pelo cliente"));
    EXPECT_EQ(s.justificativaContingenciaNfce.value(), QStringLiteral("Problemas técnicos ao transmitir NFC-e"));
    EXPECT_FALSE(s.informacoesPosHabilitado.value());
    EXPECT_EQ(s.codigoRegimeTributario.value(), EnumTipoCrtNotaFiscal::simplesNacional);
    // The flag has three states: before anything is loaded it holds no value, which differs from
    // false.
    EXPECT_FALSE(s.isNfcHabilitada.value().has_value());
    // The store holds a certificate object from the start, even though none has been loaded.
    ASSERT_TRUE(s.certificadoDigital.value());
    EXPECT_FALSE(s.isAmbienteHomologacao.value());
    EXPECT_TRUE(s.base.id.has_value());

    const NfeConfigDto d = NfeConfigStoreFactory::novo()->toDto();
    EXPECT_EQ(d.idCsc, 1);
    EXPECT_EQ(d.csc, QString());
    EXPECT_EQ(d.serieNfce, 0);
    EXPECT_EQ(d.ultimoNumeroNfce, 0);
    EXPECT_EQ(d.serieNfe, 0);
    EXPECT_EQ(d.ultimoNumeroNfe, 0);
    EXPECT_EQ(d.ambiente, EnumAmbiente::producao);
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(d.certificadoDigital.has_value());
    EXPECT_EQ(*d.certificadoDigital, CertificadoDigitalDto{});
}

TEST(NfeConfigStore, RoundTripKeepsEveryFieldAndEmptyArgumentChangesNothing) {
    const NfeConfigDto d = registroCompleto();
    NfeConfigStore s;
    s.fromDto(d);
    EXPECT_EQ(s.toDto(), d);
    // An empty reason in the record replaces the default.
    EXPECT_FALSE(s.motivoCancelamentoNfce.value().has_value());
    EXPECT_TRUE(s.isAmbienteHomologacao.value());

    // The comparison is with the record loaded before, not with the defaults: a null argument
    // neither clears nor resets the store.
    s.fromDto(std::nullopt);
    EXPECT_EQ(s.toDto(), d);

    NfeConfigDto semCertificado = d;
    // The one case here that does not come back as it went in: a record without a certificate
    // returns with an empty CertificadoDigitalDto in its place.
    semCertificado.certificadoDigital.reset();
    NfeConfigStore t;
    t.fromDto(semCertificado);
    const NfeConfigDto volta = t.toDto();
    ASSERT_TRUE(volta.certificadoDigital.has_value());
    EXPECT_EQ(*volta.certificadoDigital, CertificadoDigitalDto{});
}

TEST(NfeConfigStore, LeavingContingencyAndNonFiscalReceipt) {
    NfeConfigStore s;
    s.fromDto(registroCompleto());
    int avisos = 0;
    // The handle n keeps the subscription, so it has to stay in scope until the last check of
    // avisos.
    auto n = s.tipoEmissaoNfce.addNotifier([&] { ++avisos; });
    // Called without an argument in contingency, it puts the type back to normal and clears the
    // entry time, with one notification for the type.
    s.setTipoEmissaoNfce();
    EXPECT_EQ(s.tipoEmissaoNfce.value(), EnumTipoEmissaoNfce::normal);
    EXPECT_FALSE(s.dataHoraEntradaEmContingencia.value().has_value());
    EXPECT_EQ(avisos, 1);

    const QDateTime inicio(QDate(2026, 3, 1), QTime(9, 0));
    // The type is already normal, so a date put in by hand survives the second call and avisos
    // stays at 1: the call acts only when there is a contingency to leave.
    s.dataHoraEntradaEmContingencia = inicio;
    s.setTipoEmissaoNfce();
    EXPECT_EQ(s.dataHoraEntradaEmContingencia.value(), inicio);
    EXPECT_EQ(avisos, 1);

    // Null is stored and returned as false. The loaded record had true, so the change can be seen.
    EXPECT_FALSE(s.setImprimirComprovanteNaoFiscal(std::nullopt));
    EXPECT_EQ(s.imprimirComprovanteNaoFiscal.value(), std::optional<bool>(false));

    // The record was loaded as homologacao, so the flag really flips here: a null environment
    // counts as not homologacao.
    s.setAmbiente(std::nullopt);
    EXPECT_FALSE(s.isAmbienteHomologacao.value());
    s.setAmbiente(EnumAmbiente::homologacao);
    EXPECT_TRUE(s.isAmbienteHomologacao.value());
}

TEST(NfeConfigStore, TextFormsHideCscPasswordAndFileBytes) {
    NfeConfigStore s;
    s.fromDto(registroCompleto());
    const QString texto = s.toString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CSC-SEGREDO-123"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("senha-secreta")));
    // Half of the file's content is enough to search for, so a shortened dump would be caught too.
    EXPECT_FALSE(texto.contains(QStringLiteral("PFXBYTES")));
    // These positive checks keep the test from passing on an empty text: the CSC appears masked,
    // the file as its size and ordinary fields in clear.
    EXPECT_TRUE(texto.contains(QStringLiteral("csc: ***")));
    EXPECT_TRUE(texto.contains(QStringLiteral("arquivo: 17 bytes")));
    EXPECT_TRUE(texto.contains(QStringLiteral("serieNfce: 3")));
}
