/*
 * Tests the groups of a note one by one: product, recipient, emitter, identification, totals,
 * transport, payment, taxes and technical responsible. A group made through its constructor has
 * its input cleaned, cut or refused, and the result is compared as exact XML text. A group made
 * through parse keeps the texts it read, and is written back in the order of the layout. The tests
 * lean on both paths, since input from the sale must meet the rules while a foreign document must
 * come back unchanged.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"
#include "libs/tessaly/src/shared/gtin.h"
#include "platform/os/installation_settings.h"
#include "tests/tessaly/nfe_samples.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A product the constructor accepts, with 3 x 4.50 = 13.50. GTINs, CEST, freight and discount stay
// unset; tests add or spoil single fields on a fresh copy.
ProdInput produto() {
    ProdInput p;
    p.cProd = "10";
    p.xProd = "Pastel";
    p.NCM = "19022000";
    p.CFOP = "5102";
    p.uCom = "UN";
    p.qCom = 3;
    p.vUnCom = 4.5;
    p.vProd = 13.5;
    p.uTrib = "UN";
    p.qTrib = 3;
    p.vUnTrib = 4.5;
    return p;
}

QString texto(const XmlObjectBuilder &r) { return samples::text(r); }

// Reads the text into a T and writes it again through T's own build, so a difference shows what
// parse dropped, changed or reordered.
template <class T>
QString roundTrip(const QString &xmlText) {
    xml::Document doc = xml::parse(xmlText.toUtf8());
    return texto(T::parse(xml::root(doc)));
}

}  // namespace

TEST(Prod, OnlyRealGtinsGoIntoCEAN) {
    const struct {
        // A null pointer leaves the field unset, as opposed to setting it to an empty text. Both
        // have to end as SEM GTIN.
        const char *input;
        const char *cEAN;
    } cases[] = {
        {nullptr, "SEM GTIN"},
        {"", "SEM GTIN"},
        {"   ", "SEM GTIN"},
        {"7891000100103", "7891000100103"},     // GTIN-13
        {"789-1000-10010-3", "7891000100103"},  // typed with hyphens
        {"78910003", "78910003"},               // GTIN-8
        {"123456789012", "123456789012"},       // GTIN-12
        {"17891000100100", "17891000100100"},   // GTIN-14
        {"7891000100104", "SEM GTIN"},          // wrong check digit
        {"2000123000107", "SEM GTIN"},          // weighing-scale label
        {"0412345000018", "SEM GTIN"},          // restricted circulation
        {"1234", "SEM GTIN"},                   // shop-internal code
        {"ABC", "SEM GTIN"},                    // no digit at all
        {"789100010010312", "SEM GTIN"},        // 15 digits cut to 14: no longer a GTIN
    };
    // The check digit decides several rows. For 7891000100103 the first twelve digits, weighted 3
    // and 1 in turn from the right, add up to 47, and 47 + 3 is a multiple of ten; with a final 4
    // it isn't.
    for (const auto &c : cases) {
        ProdInput p = produto();
        p.cEAN = c.input ? Texto(QString::fromUtf8(c.input)) : Texto();
        p.cEANTrib = p.cEAN;
        const Prod prod(p);
        EXPECT_EQ(prod.cEAN, QString::fromUtf8(c.cEAN)) << (c.input ? c.input : "null");
        EXPECT_EQ(prod.cEANTrib, QString::fromUtf8(c.cEAN)) << (c.input ? c.input : "null");
    }
    // All zeros would satisfy the check digit, since their sum is 0, so this number has to be
    // refused separately.
    EXPECT_FALSE(isGtinValido(QStringLiteral("0000000000000")));
}

TEST(Prod, WritesTheLayoutOrderAndNumbersOnce) {
    ProdInput p = produto();
    p.CEST = "03.007.00";
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    // Quantities are written with four decimals, amounts with two.
    p.vDesc = 1.005;
    EXPECT_EQ(texto(Prod(p)),
              QStringLiteral("<prod><cProd>10</cProd><cEAN>SEM GTIN</cEAN><xProd>Pastel</xProd><NCM>19022000</NCM>"
                             "<CEST>0300700</CEST><CFOP>5102</CFOP><uCom>UN</uCom><qCom>3.0000</qCom><vUnCom>4.50</vUnCom>"
                             "<vProd>13.50</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>3.0000</qTrib>"
                             "<vUnTrib>4.50</vUnTrib><vDesc>1.00</vDesc><indTot>1</indTot></prod>"));
}

TEST(Prod, RefusesWhatTheLayoutRefuses) {
    // Returns the message of the refusal, or an empty text when the product is accepted. An
    // exception of another type passes through and fails the test.
    const auto label = [](const ProdInput &p) {
        try {
            // The braces matter: Prod(p); would declare a new variable p instead of constructing a
            // Prod from the parameter.
            Prod{p};
        } catch (const CampoInvalidoException &e) {
            return e.message();
        }
        return QString();
    };
    ProdInput p = produto();
    p.NCM = std::nullopt;
    EXPECT_EQ(label(p), QStringLiteral("Campo obrigatório não informado.\nCampo: NCM"));
    // Blanks count as missing, so the message is the same as for an unset field. The "1" further
    // down is present but malformed.
    p.NCM = "  ";
    EXPECT_EQ(label(p), QStringLiteral("Campo obrigatório não informado.\nCampo: NCM"));
    p.NCM = "1";
    EXPECT_TRUE(label(p).endsWith(QStringLiteral("Campo: NCM")));
    // Starting again from a valid product makes sure the next refusal comes from the one field
    // under test.
    p = produto();
    p.cProd = std::nullopt;
    EXPECT_EQ(label(p), QStringLiteral("Campo obrigatório não informado.\nCampo: Código do produto"));
    p = produto();
    p.xProd = " ";
    EXPECT_EQ(label(p), QStringLiteral("Campo obrigatório não informado.\nCampo: Descrição do prduto"));
    p = produto();
    p.CFOP = "510";
    EXPECT_TRUE(label(p).endsWith(QStringLiteral("Campo: CFOP")));
    // An item number longer than three characters is cut, not refused.
    EXPECT_EQ(Det(Prod(produto()), std::nullopt, QStringLiteral("1234")).nItem, QStringLiteral("123"));
}

TEST(Prod, ReadBackKeepsForeignTexts) {
    const QString foreign = QStringLiteral(
        "<prod><cProd>X</cProd><cEAN></cEAN><xProd>Item &amp; cia</xProd><NCM>22030000</NCM><CFOP>5405</CFOP>"
        "<uCom>cx</uCom><qCom>1.5</qCom><vUnCom>10.1234567890</vUnCom><vProd>15.19</vProd><cEANTrib></cEANTrib>"
        "<uTrib>un</uTrib><qTrib>18</qTrib><vUnTrib>0.8439</vUnTrib><vSeg>1.00</vSeg><indTot>1</indTot></prod>");
    // The constructor would write SEM GTIN for the empty codes and pad 1.5 to 1.5000. Reading must
    // leave such texts alone, down to the ten decimals of vUnCom.
    EXPECT_EQ(roundTrip<Prod>(foreign), foreign);
}

TEST(Dest, KeepsTheEmailAndOneIdentification) {
    DestInput in;
    in.email = " Joana.Silva_2@Exemplo-Mail.com.br ";
    in.IE = "10.123.456-7X";
    // When both documents are given the CPF wins and the CNPJ is dropped. The IE keeps its digits
    // and loses the X, while the e-mail is merely trimmed, so its case, "_" and "@" survive.
    const Dest d(QStringLiteral("98.765.432/0001-98"), QStringLiteral(" 123.456.789-09 "), QStringLiteral("9"), in);
    EXPECT_EQ(texto(d), QStringLiteral("<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest><IE>101234567</IE>"
                                       "<email>Joana.Silva_2@Exemplo-Mail.com.br</email></dest>"));
    try {
        // A blank CPF counts as none at all, and the exception names the pair because either
        // document would do.
        Dest(std::nullopt, QStringLiteral(" "), std::nullopt, {});
        FAIL();
    } catch (const CampoObrigatorioException &e) {
        EXPECT_EQ(e.campo(), QStringLiteral("CPF/CNPJ"));
    }
    // Ten digits: present, but one short of a CPF, so this is an invalid field and not a missing
    // one.
    EXPECT_THROW(Dest(std::nullopt, QStringLiteral("1234567890"), std::nullopt, {}), CampoInvalidoException);
    xml::Document doc = xml::parse("<dest><xNome>Sem documento</xNome></dest>");
    // A recipient without CPF and CNPJ mustn't get through reading and writing either.
    EXPECT_THROW(Dest::parse(xml::root(doc)).build(), AppException);

    EnderInput a;
    a.xLgr = "Rua A";
    a.nro = "1";
    a.xBairro = "Centro";
    a.cMun = "4106902";
    a.xMun = "Curitiba";
    a.UF = "PR";
    a.fone = "41999998888";
    // cPais and xPais were not set above; the constructor supplies Brazil. The unset CEP and
    // complement leave no empty elements behind.
    EXPECT_EQ(texto(EnderDest(a)), QStringLiteral("<enderDest><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro>"
                                                  "<cMun>4106902</cMun><xMun>Curitiba</xMun><UF>PR</UF><cPais>1058</cPais>"
                                                  "<xPais>Brasil</xPais><fone>41999998888</fone></enderDest>"));
    // The same preference as in Dest: given both documents, the CPF is written.
    EXPECT_EQ(texto(AutXML(QStringLiteral("11222333000181"), QStringLiteral("12345678909"))),
              QStringLiteral("<autXML><CPF>12345678909</CPF></autXML>"));
    EXPECT_THROW(AutXML(std::nullopt, std::nullopt), CampoObrigatorioException);
}

TEST(Emit, RulesAndOrder) {
    const Emit e = samples::emitente();
    EXPECT_EQ(e.IE, QStringLiteral("9012345678"));
    EXPECT_EQ(e.xNome, QStringLiteral("Jose da Silva - Cia Ltda"));
    EmitInput in;
    // One digit short of a CNPJ. Emptied further down, the same field raises the exception for a
    // missing one instead.
    in.CNPJ = "1234567800019";
    EXPECT_THROW(Emit{in}, CampoInvalidoException);
    in.CNPJ = std::nullopt;
    try {
        Emit{in};
        FAIL();
    } catch (const CampoObrigatorioException &ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Campo obrigatório não informado.\nCampo: CPF/CNPJ do emitente"));
    }
    in.CNPJ = "12345678000195";
    // The word ISENTO is accepted in place of a number and kept, although other letters are
    // stripped from an IE.
    in.IE = "ISENTO";
    EXPECT_EQ(Emit(in).IE, QStringLiteral("ISENTO"));
    xml::Document doc = xml::parse(
        "<emit><CNPJ>12345678000195</CNPJ><CPF>12345678909</CPF><xNome>A</xNome><CRT>3</CRT><CNAE>5611201</CNAE>"
        "<IM>123</IM><enderEmit><xLgr>R</xLgr><cPais>1058</cPais><xPais>BRASIL</xPais><fone>4133334444</fone></enderEmit></emit>");
    // A foreign emitter with both documents is written with its CPF alone. CRT came before CNAE
    // and IM but is written last, and BRASIL keeps its capitals where the constructor would put
    // Brasil.
    EXPECT_EQ(texto(Emit::parse(xml::root(doc))),
              QStringLiteral("<emit><CPF>12345678909</CPF><xNome>A</xNome><enderEmit><xLgr>R</xLgr><cPais>1058</cPais>"
                             "<xPais>BRASIL</xPais><fone>4133334444</fone></enderEmit><IM>123</IM><CNAE>5611201</CNAE>"
                             "<CRT>3</CRT></emit>"));
}

TEST(Ide, FixedValuesAndContingency) {
    const Ide ide = samples::ideNfce(QStringLiteral("9"));
    // dhCont is the emission time less 600 seconds, 14:03:09 becoming 13:53:09. Several values
    // checked here, such as tpNF, idDest and finNFe, are not set by the sample and come from the
    // group itself.
    const QString x = texto(ide);
    EXPECT_TRUE(x.contains(QStringLiteral("<dhEmi>2024-05-31T14:03:09-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>")));
    EXPECT_TRUE(x.contains(QStringLiteral("<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
                                          "<indIntermed>0</indIntermed><procEmi>0</procEmi><verProc>16.4.0</verProc>"
                                          "<dhCont>2024-05-31T13:53:09-03:00</dhCont><xJust>Sem comunicacao com a SEFAZ")));
    EXPECT_FALSE(x.contains(QStringLiteral("dhSaiEnt")));

    IdeInput in;
    // Seven digits, where the code in the access key has eight. The rest of the input is
    // acceptable, so the exception must name this field.
    in.cNF = "1234567";
    in.natOp = "Venda";
    in.mod = "65";
    in.serie = "1";
    in.nNF = "1";
    in.tpImp = "4";
    in.indPres = "1";
    in.indIntermed = "0";
    in.verProc = "1";
    try {
        Ide{in};
        FAIL();
    } catch (const CampoInvalidoException &e) {
        EXPECT_EQ(e.campo(), QStringLiteral("Código numérico que compõe a chave de acesso"));
    }
    in.cNF = "12345678";
    // These 13 characters are too few for a reason. One that is too long is treated differently:
    // 300 characters are cut to 256 and accepted.
    in.xJust = "Curta demais!";
    EXPECT_THROW(Ide{in}, CampoInvalidoException);
    in.xJust = QString(300, u'j');
    EXPECT_EQ(Ide(in).xJust->size(), 256);
    // Left untouched, tpAmb passed in the construction above; blanked, it counts as missing.
    in.tpAmb = " ";
    EXPECT_THROW(Ide{in}, CampoObrigatorioException);

    // A supplier's note may reference paper notes, producers' notes, CT-e and
    // coupons: read and written back as they came. Any other kind is refused.
    xml::Document doc = xml::parse("<ide><cUF>41</cUF><NFref><refNF><cUF>41</cUF><AAMM>2404</AAMM></refNF></NFref>"
                                   "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref></ide>");
    const Ide lida = Ide::parse(xml::root(doc));
    ASSERT_TRUE(lida.nfRef);
    // Both references must survive, in the order they were read; the checks below go by position.
    ASSERT_EQ(lida.nfRef->size(), 2u);
    EXPECT_EQ(xml::toString(lida.nfRef->at(0).build().get()),
              QStringLiteral("<NFref><refNF><cUF>41</cUF><AAMM>2404</AAMM></refNF></NFref>"));
    EXPECT_EQ(xml::toString(lida.nfRef->at(1).build().get()),
              QStringLiteral("<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref>"));
    xml::Document outro = xml::parse("<ide><cUF>41</cUF><NFref><refXYZ><cUF>41</cUF></refXYZ></NFref></ide>");
    try {
        // Accepting an unknown reference would mean losing it or inventing a kind for it, so the
        // exception has to name the element found.
        Ide::parse(xml::root(outro));
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de documento fiscal referenciado inválido. Tipo: refXYZ."));
    }
}

TEST(Grupos, TotalsTransportPaymentAndAdditionalInformation) {
    // The arguments go by position and are easily swapped: 10 ends up in vDesc, 90 in vNF and 100
    // in vProd, so that 100 - 10 = 90. 12.3456 is rounded to 12.35.
    EXPECT_EQ(texto(ICMSTot(10, 0, 90, 0, 100, 12.3456)),
              QStringLiteral("<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                             "<vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"
                             "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                             "<vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                             "<vDesc>10.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                             "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>90.00</vNF>"
                             "<vTotTrib>12.35</vTotTrib></ICMSTot>"));
    EXPECT_EQ(texto(Total()), QStringLiteral("<total/>"));

    EXPECT_EQ(texto(Transp(QStringLiteral("9"))), QStringLiteral("<transp><modFrete>9</modFrete></transp>"));
    TransportaInput t;
    t.CNPJ = "12345678000195";
    t.xNome = "Loja";
    t.IE = "ISENTO";
    // Ten characters more than the address may have; the expected text keeps 60.
    t.xEnder = QString(70, u'r');
    EXPECT_EQ(texto(Transporta(t)), QStringLiteral("<transporta><CNPJ>12345678000195</CNPJ><xNome>Loja</xNome>"
                                                   "<IE>ISENTO</IE><xEnder>") +
                                        QString(60, u'r') + QStringLiteral("</xEnder></transporta>"));
    // Eleven digits once the punctuation is gone, the length of a CPF, which this field doesn't
    // accept.
    t.CNPJ = "123.456.789-09";
    EXPECT_THROW(Transporta{t}, CampoInvalidoException);
    EXPECT_THROW(Transp(QStringLiteral(" ")), CampoObrigatorioException);

    std::vector<DetPag> det;
    det.emplace_back(QStringLiteral("01"), 50.5);
    det.emplace_back(QStringLiteral("03"), 10.0, std::nullopt, std::nullopt, Card(QStringLiteral("2")));
    // An indicator that isn't given leaves no element, and a card without further data is reduced
    // to tpIntegra. The change follows after all payments.
    EXPECT_EQ(texto(Pag(det, 0.5)), QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>50.50</vPag></detPag>"
                                                   "<detPag><tPag>03</tPag><vPag>10.00</vPag><card><tpIntegra>2</tpIntegra>"
                                                   "</card></detPag><vTroco>0.50</vTroco></pag>"));
    // The leading zero is required: "3" is refused and not completed to "03".
    EXPECT_THROW(DetPag(QStringLiteral("3"), 1), CampoInvalidoException);
    EXPECT_THROW(DetPag(std::nullopt, 1), CampoObrigatorioException);
    CardInput c;
    c.CNPJ = "01.425.787/0001-04";
    EXPECT_EQ(Card(QStringLiteral("1"), c).CNPJ, QStringLiteral("01.425.787-000"));

    EXPECT_EQ(texto(InfAdic(QStringLiteral("  "))), QStringLiteral("<infAdic/>"));
    // The line break and the "&" each become a hyphen, so the text stays on one line and needs no
    // entity.
    EXPECT_EQ(texto(InfAdic(QStringLiteral("A\nB & C"), {ObsCont(QStringLiteral("tPix"), QStringLiteral("0"))})),
              QStringLiteral("<infAdic><infCpl>A-B - C</infCpl><obsCont xCampo=\"tPix\"><xTexto>0</xTexto></obsCont></infAdic>"));
    // The input mixes up the order on purpose of the comparison: obsCont comes last when read and
    // first when written.
    EXPECT_EQ(roundTrip<InfAdic>(QStringLiteral("<infAdic><obsFisco xCampo=\"F\"><xTexto>f</xTexto></obsFisco>"
                                                "<procRef><nProc>1</nProc><indProc>0</indProc></procRef>"
                                                "<obsCont xCampo=\"C\"><xTexto>c</xTexto></obsCont></infAdic>")),
              QStringLiteral("<infAdic><obsCont xCampo=\"C\"><xTexto>c</xTexto></obsCont><obsFisco xCampo=\"F\">"
                             "<xTexto>f</xTexto></obsFisco><procRef><nProc>1</nProc><indProc>0</indProc></procRef></infAdic>"));
}

TEST(Grupos, PisAndCofins) {
    // Given nothing but the CST, the group is written by quantity, with zeros for amount, rate and
    // value. The quantity has four decimals.
    EXPECT_EQ(texto(Pis(std::make_shared<PisOutr>(QStringLiteral("99")))),
              QStringLiteral("<PIS><PISOutr><CST>99</CST><qBCProd>0.0000</qBCProd><vAliqProd>0.00</vAliqProd>"
                             "<vPIS>0.00</vPIS></PISOutr></PIS>"));
    EXPECT_EQ(texto(CofinsAliq(QStringLiteral("01"))),
              QStringLiteral("<COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq>"));
    EXPECT_EQ(texto(PisNt(QStringLiteral("07"))), QStringLiteral("<PISNT><CST>07</CST></PISNT>"));
    EXPECT_THROW(PisQtde(QStringLiteral("3")), CampoInvalidoException);
    EXPECT_THROW(CofinsNt(QStringLiteral("")), CampoObrigatorioException);
    // The elements are read by name, so vPIS may come first; writing puts it back at the end.
    EXPECT_EQ(roundTrip<PisSt>(QStringLiteral("<PISST><vPIS>1.00</vPIS><vBC>10.00</vBC><pPIS>10.00</pPIS></PISST>")),
              QStringLiteral("<PISST><vBC>10.00</vBC><pPIS>10.00</pPIS><vPIS>1.00</vPIS></PISST>"));
    xml::Document doc = xml::parse("<PISST><vBC>1</vBC></PISST>");
    // PISST has a class of its own and is not one of the kinds PisItem chooses from, so its tag is
    // refused there.
    EXPECT_THROW(PisItem::parse(xml::root(doc)), AppException);

    xml::Document ipi = xml::parse("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>12.50</pIPI>"
                                   "<vIPI>12.50</vIPI></IPITrib></IPI>");
    const Ipi parsed = Ipi::parse(xml::root(ipi));
    EXPECT_DOUBLE_EQ(parsed.IPITrib->valorIPI(), 12.5);
    EXPECT_EQ(texto(parsed), xml::toString(xml::root(ipi)));
    xml::Document semValor = xml::parse("<IPITrib><CST>50</CST><vIPI>x</vIPI></IPITrib>");
    // A value that is not a number counts as 0 here and does not throw.
    EXPECT_DOUBLE_EQ(IpiTrib::parse(xml::root(semValor)).valorIPI(), 0);
}

TEST(RespTec, SettingsCsrtAndHash) {
    // Settings are shared within the process, so the test sets them itself instead of relying on
    // what ran before.
    samples::setRespTecSettings();
    const QString chave = QStringLiteral("41240512345678000195650010000001231123456780");
    const InfRespTec hom = infRespTecPara(QStringLiteral("pr"), EnumAmbiente::homologacao, chave);
    // The hash covers the CSRT followed directly by the access key. The Base64 is taken from the
    // 20 raw SHA-1 bytes, not from their hex form, which gives the 28 characters checked below.
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + chave.toLatin1(), QCryptographicHash::Sha1).toBase64());
    EXPECT_EQ(hom.hashCSRT, expected);
    EXPECT_EQ(hom.hashCSRT->size(), 28);
    EXPECT_EQ(texto(hom), QStringLiteral("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Suporte Fiscal</xContato>"
                                         "<email>fiscal@exemplo.com.br</email><fone>4133334444</fone><idCSRT>01</idCSRT>"
                                         "<hashCSRT>") +
                                 expected + QStringLiteral("</hashCSRT></infRespTec>"));
    // The other environment selects another CSRT and its id 02, so the same key yields a different
    // hash. Repeating the call below must give the same one.
    const InfRespTec prod = infRespTecPara(QStringLiteral("PR"), EnumAmbiente::producao, chave);
    EXPECT_EQ(prod.idCSRT, QStringLiteral("02"));
    EXPECT_NE(prod.hashCSRT, hom.hashCSRT);
    EXPECT_EQ(infRespTecPara(QStringLiteral("PR"), EnumAmbiente::producao, chave).hashCSRT, prod.hashCSRT);
    // No CSRT is set for SP. The group is still written with the contact data, but without idCSRT
    // and hashCSRT.
    EXPECT_EQ(texto(infRespTecPara(QStringLiteral("SP"), EnumAmbiente::producao, chave)),
              QStringLiteral("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Suporte Fiscal</xContato>"
                             "<email>fiscal@exemplo.com.br</email><fone>4133334444</fone></infRespTec>"));

    // Five digits are too few for a phone number. The null text set after it counts as a missing
    // setting and raises the other exception.
    os::InstallationSettings::setForTesting("nfe_resp_tec_fone", QStringLiteral("12345"));
    EXPECT_THROW(InfRespTec(std::nullopt, std::nullopt), CampoInvalidoException);
    os::InstallationSettings::setForTesting("nfe_resp_tec_fone", QString());
    EXPECT_THROW(InfRespTec(std::nullopt, std::nullopt), CampoObrigatorioException);
    // Puts the phone back for later tests, and for the next check, whose refusal has to come from
    // the argument "1" and not from the missing phone.
    samples::setRespTecSettings();
    EXPECT_THROW(InfRespTec(std::nullopt, QStringLiteral("1")), CampoInvalidoException);

    const InfIntermed ifood(QStringLiteral("3f2a8c1e-9b7d-4e5f-a1b2-c3d4e5f60718"));
    // The CNPJ of the intermediary isn't passed in; the class supplies it, and the caller gives
    // just the registration id.
    EXPECT_EQ(texto(ifood), QStringLiteral("<infIntermed><CNPJ>14380200000121</CNPJ>"
                                           "<idCadIntTran>3f2a8c1e-9b7d-4e5f-a1b2-c3d4e5f60718</idCadIntTran></infIntermed>"));
    // Ids that are too long are cut to 60 characters, while a single character is too short and is
    // refused.
    EXPECT_EQ(InfIntermed(QString(70, u'x')).idCadIntTran->size(), 60);
    EXPECT_THROW(InfIntermed(QStringLiteral("x")), CampoInvalidoException);
}
