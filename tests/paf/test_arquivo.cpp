#include "app/modules/administrativo/paf/dto/registro_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/helpers/paf_nfce_arquivo_helper.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

const QDateTime kDia(QDate(2026, 3, 5), QTime(14, 7, 9));

QString espacos(int n) { return QString(n, QLatin1Char(' ')); }
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

QString erro(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto estabelecimento() {
    RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto u1;
    u1.cpfCnpj = QStringLiteral("12.345.678/0001-90");
    u1.inscricaoEstadual = QStringLiteral("255.123.456");
    u1.razaoSocial = QStringLiteral("Açaí & Cia");
    return u1;
}

RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto itemOffline() {
    RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto j2;
    j2.cnpjEstabelecimento = QStringLiteral("12345678000190");
    j2.dataEmissao = kDia;
    j2.numeroItem = QStringLiteral("1");
    j2.codigoProduto = QStringLiteral("7891000100103");
    j2.descricao = QStringLiteral("Picanha");
    j2.quantidade = 1.5;
    j2.unidade = QStringLiteral("KG");
    j2.valorUnitario = 89.9;
    j2.valorTotalLiquido = 134.85;
    j2.totalizadorParcial = QStringLiteral("T0017");
    j2.casasDecimaisQuantidade = 3;
    j2.numero = QStringLiteral("12");
    j2.serie = QStringLiteral("1");
    j2.chaveAcesso = QString(44, QLatin1Char('4'));
    return j2;
}

}  // namespace

TEST(PAFArquivo, EncodersPadCutAndRefuse) {
    using H = PAFNFCeArquivoHelper;
    EXPECT_EQ(H::transformaNumeroEmLinha(12.5, 12, 2), QStringLiteral("000000001250"));
    EXPECT_EQ(H::transformaNumeroEmLinha(1234.5, 14, 2), QStringLiteral("00000000123450"));
    EXPECT_EQ(H::transformaNumeroEmLinha(-2.5, 9, 3), QStringLiteral("000002500"));
    EXPECT_EQ(H::transformaNumeroEmLinha(0.125, 4, 2), QStringLiteral("0013"));
    EXPECT_EQ(H::transformaNumeroEmLinha(1234.6, 14, 0), QStringLiteral("00000000001235"));
    EXPECT_EQ(H::transformaNumeroEmLinha(QStringLiteral("12.345.678/0001-90"), 14), QStringLiteral("12345678000190"));
    EXPECT_EQ(H::transformaNumeroEmLinha(7, 3), QStringLiteral("007"));
    EXPECT_EQ(H::transformaNumeroEmLinha(QVariant(), 5), QStringLiteral("00000"));
    EXPECT_EQ(erro([] { H::transformaNumeroEmLinha(QDate(2026, 1, 1), 8); }), QStringLiteral("Tipo de valor não suportado."));
    EXPECT_THROW(H::transformaNumeroEmLinha(123456.0, 5), CampoPAFNFCeExcedidoException);
    EXPECT_EQ(H::transformaTextoEmLinha(QStringLiteral("Pão de Açúcar"), 5), QStringLiteral("Pao d"));
    EXPECT_EQ(H::transformaTextoEmLinha(QStringLiteral("Pão"), 5), QStringLiteral("Pao  "));
    EXPECT_EQ(H::transformaDataEmLinha(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05032024"));
    EXPECT_EQ(H::transformaHoraEmLinha(QDateTime(QDate(2024, 3, 5), QTime(9, 4, 3))), QStringLiteral("090403"));
    EXPECT_EQ(H::transformaDataEmLinha(QDateTime()), espacos(8));
}

// Each register's whole line, field by field, as a reader of the layout takes it.
TEST(PAFArquivo, EveryRegisterHasItsLayout) {
    RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto a2;
    a2.data = QDateTime(kDia.date(), QTime(0, 0));
    a2.formaPagamento = EnumFormaPagamento::cartaoCredito;
    a2.tipoDocumento = EnumCodigoTipoDocumentoPAFNFCe::OperacaoNaoTributavel;
    a2.valor = 100;
    a2.cpfCnpjCliente = QStringLiteral("123.456.789-09");
    a2.numeroDocumento = QStringLiteral("42");

    RegistroP2RelacaoMercadoriasServicosPAFNFCeDto p2;
    p2.cnpjEstabelecimento = QStringLiteral("12345678000190");
    p2.codigoProduto = QStringLiteral("15");
    p2.descricao = QStringLiteral("Pão de queijo");
    p2.unidade = QStringLiteral("UN");
    p2.aliquotaIcms = 17.5;
    p2.valorUnitario = 2.5;

    RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto e2;
    e2.cnpjEstabelecimento = QStringLiteral("12345678000190");
    e2.codigoProduto = QStringLiteral("15");
    e2.cest = QStringLiteral("1700100");
    e2.ncm = QStringLiteral("19052090");
    e2.descricao = QStringLiteral("Pão de queijo");
    e2.unidade = QStringLiteral("KG");
    e2.mensuracaoEstoque = EnumMensuracaoEstoquePAFNFCe::negativo;
    e2.quantidadeEstoque = 2.5;
    e2.dataPrimeira = e2.dataSegunda = kDia;

    RegistroS2MesaContaDeClienteAbertasPAFNFCeDto s2;
    s2.cnpjEstabelecimento = QStringLiteral("12345678000190");
    s2.dataHoraCriado = kDia;
    s2.identificador = QStringLiteral("12");
    s2.valorTotal = 57.3;
    s2.codigoVenda = QStringLiteral("001.37");
    s2.isMesa = false;

    RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto s3;
    s3.cnpjEstabelecimento = QStringLiteral("12345678000190");
    s3.dataHoraAbertura = kDia;
    s3.identificador = QStringLiteral("12");
    s3.codigoProduto = QStringLiteral("3");
    s3.descricaoProduto = QStringLiteral("Cerveja (cancelado)");
    s3.quantidade = 1;
    s3.unidade = QStringLiteral("UN");
    s3.valorUnitario = 10;

    RegistroJ1NFCeEmitidaPeloPAFNFCeDto j1;
    j1.cnpjEstabelecimento = QStringLiteral("12345678000190");
    j1.dataEmissao = kDia;
    j1.subtotal = 110;
    j1.desconto = 10;
    j1.acrescimo = 0.5;
    j1.valorTotalLiquido = 100.5;
    j1.tipoEmissao = QStringLiteral("9");
    j1.chaveAcesso = QString(44, QLatin1Char('4'));
    j1.numero = QStringLiteral("12");
    j1.serie = QStringLiteral("1");

    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto z3;
    z3.nomeAplicativo = QStringLiteral("Zantrel");
    z3.versao = QStringLiteral("16.4.0");

    RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto z4;
    z4.cpfCnpj = QStringLiteral("123.456.789-09");
    z4.totalMensal = z4.totalVendas = 1234.5;
    z4.dataPrimeiraSaida = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    z4.dataUltimaSaida = QDateTime(QDate(2026, 3, 30), QTime(10, 0));
    z4.dataHoraGeracao = kDia;

    const QString cnpj = QStringLiteral("12345678000190");
    struct Caso {
        const char *registro;
        QString linha;
        QString esperada;
    } casos[] = {
        {"U1", estabelecimento().montarLinhaArquivo(),
         "U1" + cnpj + "255123456" + espacos(5) + espacos(14) + "Acai & Cia" + espacos(40)},
        {"A2", a2.montarLinhaArquivo(),
         "A205032026" + QStringLiteral("Cartao de credito") + espacos(8) + "3" + "000000010000" + "00012345678909" + "0000000042"},
        {"P2", p2.montarLinhaArquivo(),
         "P2" + cnpj + "15" + espacos(12) + "0000000" + "00000000" + "Pao de queijo" + espacos(37) + "UN    " + "ATT" + "0017" +
             "00000000000250"},
        {"E2", e2.montarLinhaArquivo(),
         "E2" + cnpj + "15" + espacos(12) + "1700100" + "19052090" + "Pao de queijo" + espacos(37) + "KG    " + "-" + "000002500" +
             "05032026" + "05032026"},
        {"S2", s2.montarLinhaArquivo(), "S2" + cnpj + "05032026" + "140709" + "12" + espacos(11) + "0000000005730" + "000000137"},
        {"S3", s3.montarLinhaArquivo(),
         "S3" + cnpj + "05032026140709" + "12" + espacos(11) + "3" + espacos(13) + "Cerveja (cancelado)" + espacos(81) + "000001" +
             "UN " + "00001000" + "0" + "2"},
        {"J1", j1.montarLinhaArquivo(),
         "J1" + cnpj + "05032026" + "00000000011000" + "0000000001000" + "V" + "0000000000050" + "V" + "00000000010050" + "9" +
             QString(44, QLatin1Char('4')) + "0000000012" + "001" + zeros(14)},
        {"J2", itemOffline().montarLinhaArquivo(),
         "J2" + cnpj + "05032026" + "001" + "7891000100103 " + "Picanha" + espacos(93) + "0001500" + "KG " + "00008990" + zeros(8) +
             zeros(8) + "00000000013485" + "T0017  " + "3" + "2" + "0000000012" + "001" + QString(44, QLatin1Char('4'))},
        {"Z3", z3.montarLinhaArquivo(), "Z3" + QStringLiteral("Zantrel") + espacos(43) + "16.4.0    "},
        {"Z4", z4.montarLinhaArquivo(),
         "Z4" + QStringLiteral("12345678909") + espacos(3) + "00000000001235" + "00000000001235" + zeros(14) + "02032026" + "30032026" +
             "05032026" + "140709"},
    };
    const std::map<QString, int> larguras{{"U1", 94}, {"A2", 72}, {"P2", 122}, {"E2", 127}, {"S2", 65},
                                          {"S3", 176}, {"J1", 152}, {"J2", 255}, {"Z3", 62}, {"Z4", 88}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.registro);
        EXPECT_EQ(c.linha, c.esperada + QStringLiteral("\r\n"));
        EXPECT_EQ(c.linha.size() - 2, larguras.at(QString::fromLatin1(c.registro)));
    }
}

// Whatever the shop typed, every text field is ASCII at its width, so each
// line has its layout's width in bytes of the UTF-8 file.
TEST(PAFArquivo, EveryLineKeepsItsWidthInBytesWhateverTheTexts) {
    const QStringList textos = {
        QStringLiteral("Parafuso nº 8 “Inox” – ½\" 2ª linha ° № ™ 🍺\tfim"),
        QStringLiteral("🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺🍺"),
        QString(60, QChar(0x2014)) + QString(60, QChar(0x00BD)),
    };
    using Linha = std::function<QString(const QString &)>;
    const std::vector<std::tuple<const char *, int, Linha>> registros = {
        {"U1", 94, [](const QString &t) { auto u1 = estabelecimento(); u1.razaoSocial = t; return u1.montarLinhaArquivo(); }},
        {"Z3", 62, [](const QString &t) {
             RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto z3;
             z3.nomeAplicativo = z3.versao = t;
             return z3.montarLinhaArquivo();
         }},
        {"A2", 72, [](const QString &) {
             RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto a2;  // "Cartão de crédito"
             a2.data = kDia;
             a2.formaPagamento = EnumFormaPagamento::cartaoCredito;
             return a2.montarLinhaArquivo();
         }},
        {"P2", 122, [](const QString &t) {
             RegistroP2RelacaoMercadoriasServicosPAFNFCeDto p2;
             p2.codigoProduto = p2.descricao = p2.unidade = t;
             p2.cest = p2.ncm = t;
             return p2.montarLinhaArquivo();
         }},
        {"E2", 127, [](const QString &t) {
             RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto e2;
             e2.codigoProduto = e2.descricao = e2.unidade = t;
             e2.cest = e2.ncm = t;
             e2.dataPrimeira = e2.dataSegunda = kDia;
             return e2.montarLinhaArquivo();
         }},
        {"S2", 65, [](const QString &t) {
             RegistroS2MesaContaDeClienteAbertasPAFNFCeDto s2;
             s2.dataHoraCriado = kDia;
             s2.identificador = t;
             return s2.montarLinhaArquivo();
         }},
        {"S3", 176, [](const QString &t) {
             RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto s3;
             s3.dataHoraAbertura = kDia;
             s3.identificador = s3.codigoProduto = s3.descricaoProduto = s3.unidade = t;
             return s3.montarLinhaArquivo();
         }},
        {"J1", 152, [](const QString &t) {
             RegistroJ1NFCeEmitidaPeloPAFNFCeDto j1;
             j1.dataEmissao = kDia;
             j1.tipoEmissao = t;
             return j1.montarLinhaArquivo();
         }},
        {"J2", 255, [](const QString &t) {
             auto j2 = itemOffline();
             j2.codigoProduto = j2.descricao = j2.unidade = j2.totalizadorParcial = t;
             return j2.montarLinhaArquivo();
         }},
        {"Z4", 88, [](const QString &) {
             RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto z4;
             z4.cpfCnpj = QStringLiteral("123.456.789-09");
             return z4.montarLinhaArquivo();
         }},
    };
    for (const auto &[registro, largura, linha] : registros)
        for (const QString &texto : textos) {
            SCOPED_TRACE(std::string(registro) + ": " + texto.toStdString());
            const QByteArray bytes = linha(texto).toUtf8();
            EXPECT_EQ(bytes.size(), largura + 2);
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char b) { return b >= 0x20 || b == '\r' || b == '\n'; }));
            EXPECT_TRUE(bytes.endsWith("\r\n"));
            EXPECT_EQ(bytes.count('\n'), 1);
        }
    // The description as a validator reads it, at positions 46-95 of P2.
    RegistroP2RelacaoMercadoriasServicosPAFNFCeDto p2;
    p2.descricao = QStringLiteral("Parafuso nº 8 “Inox” – ½\"");
    EXPECT_EQ(p2.montarLinhaArquivo().toUtf8().mid(45, 50), QByteArray("Parafuso no 8 \"Inox\" - 1/2\"").leftJustified(50, ' '));
}

// Quantities carry the unit's decimals and prices two, as the same line declares.
TEST(PAFArquivo, QuantitiesAndPricesAreWrittenWithTheDecimalsTheLineDeclares) {
    struct Caso {
        double quantidade;
        int casas;
        double valorUnitario;
        const char *quantidadeEsperada, *valorEsperado;
    } casos[] = {
        {1.0, 0, 2.5, "0000001", "00000250"},
        {1.0, 3, 10.0, "0001000", "00001000"},
        {0.255, 3, 0.99, "0000255", "00000099"},
        {12.0, 2, 1234.56, "0001200", "00123456"},
    };
    for (const Caso &c : casos) {
        auto j2 = itemOffline();
        j2.quantidade = c.quantidade;
        j2.casasDecimaisQuantidade = c.casas;
        j2.valorUnitario = c.valorUnitario;
        const QString linha = j2.montarLinhaArquivo();
        EXPECT_EQ(linha.mid(141, 7), QString::fromLatin1(c.quantidadeEsperada)) << c.quantidade;
        EXPECT_EQ(linha.mid(151, 8), QString::fromLatin1(c.valorEsperado)) << c.valorUnitario;
        EXPECT_EQ(linha.mid(196, 2), QString::number(c.casas) + QStringLiteral("2"));
    }
}

TEST(PAFArquivo, LongTextIsCutAndATooLongNumberNamesItsRegisterAndField) {
    auto j2 = itemOffline();
    j2.descricao = QString(130, QLatin1Char('x'));
    j2.codigoProduto = QStringLiteral("78910001001031234");
    EXPECT_EQ(j2.montarLinhaArquivo().size(), 257);

    j2 = itemOffline();
    j2.quantidade = 123456;  // seven digits before three decimals
    EXPECT_EQ(erro([&] { j2.montarLinhaArquivo(); }),
              QStringLiteral("Registro J2: o campo \"quantidade\" comporta 7 dígitos e o valor 123456000 tem 9."));

    RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto a2;
    a2.data = kDia;
    a2.valor = 1e10;
    EXPECT_EQ(erro([&] { a2.montarLinhaArquivo(); }),
              QStringLiteral("Registro A2: o campo \"valor\" comporta 12 dígitos e o valor 1000000000000 tem 13."));
}

TEST(PAFArquivo, FilesStartWithTheirIdentificationAndEndEveryLineInCrLf) {
    RegistroPAFNFCeDto registro;
    registro.registroU1 = estabelecimento();
    registro.registrosJ2 = {itemOffline(), itemOffline()};
    RegistroJ1NFCeEmitidaPeloPAFNFCeDto j1;
    j1.chaveAcesso = QString(44, QLatin1Char('4'));
    registro.registrosJ1 = {j1};
    const QStringList linhas = registro.montarArquivo().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("U1")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("J1")));
    EXPECT_TRUE(linhas[1].endsWith(zeros(14)));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("J2")));
    EXPECT_TRUE(linhas[4].isEmpty());  // the last line ends in CR LF too
    EXPECT_FALSE(registro.montarArquivo().contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

    VendasIdentificadasPeloCpfCnpjPAFNFCeDto vendas;
    vendas.registroZ1 = RegistroZ1IdentificacaoUsuarioPAFNFCeDto(estabelecimento());
    vendas.registroZ2.cpfCnpj = QStringLiteral("98.765.432/0001-10");
    vendas.registroZ2.inscricaoEstadual = QStringLiteral("255.999.111");
    vendas.registroZ2.razaoSocial = QStringLiteral("Desenvolvedora");
    vendas.registroZ2.endereco = QStringLiteral("Rua A, 1");  // shown, never written
    const QString texto = vendas.montarArquivo();
    const QStringList z = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(z.size(), 5);
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("Z112345678000190")));
    EXPECT_EQ(z[1], QStringLiteral("Z298765432000110255999111") + espacos(5) + espacos(14) + QStringLiteral("Desenvolvedora") + espacos(36));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("Z3")));
    EXPECT_EQ(z[3], QStringLiteral("Z998765432000110255999111") + espacos(5) + QStringLiteral("000000"));
    EXPECT_FALSE(texto.contains(QStringLiteral("Rua A")));
}

TEST(PAFArquivo, TaxSituationLetters) {
    struct Caso {
        std::optional<SituacaoTributariaIcmsDto> situacao;
        const char *letra;
    } casos[] = {
        {std::nullopt, "F"},
        {SituacaoTributariaIcmsDto(QStringLiteral("102")), "T"},
        {SituacaoTributariaIcmsDto(QStringLiteral("103")), "I"},
        {SituacaoTributariaIcmsDto(QStringLiteral("300")), "I"},
        {SituacaoTributariaIcmsDto(QStringLiteral("400")), "N"},
        {SituacaoTributariaIcmsDto(QStringLiteral("500")), "F"},
        {SituacaoTributariaIcmsDto(QStringLiteral("900")), "T"},
        {SituacaoTributariaIcmsDto(QStringLiteral("102"), QStringLiteral("x"), true), "F"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(codigoSituacaoTributaria(getBySituacaoTributariaIcmsDto(c.situacao)), QString::fromLatin1(c.letra))
            << (c.situacao ? c.situacao->codigo.toStdString() : "nenhuma");
}
