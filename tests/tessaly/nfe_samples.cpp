/*
 * Builds fixed fiscal notes that the tests sign, validate, read back and compare as text. The
 * small builders feed the larger ones: the ide, emitter and item builders fill an InfNFeInput, the
 * InfNFe made from it derives the access key, and that key then goes into the
 * technical-responsible group. The settings this group reads are shared state, so both note
 * builders write them just before asking for it. Dates, numbers and amounts are constants, because
 * tests spell out the keys, totals and QR parameters that follow from them.
 */
#include "tests/tessaly/nfe_samples.h"

#include "libs/tessaly/src/shared/sha1.h"
#include "platform/os/installation_settings.h"

#include <QTimeZone>

using namespace tessaly;

namespace samples {

// Overwrites whatever an earlier test left in these settings, so a test that changes one of them,
// such as the phone, can call this again to return to a known state.
void setRespTecSettings() {
    using os::InstallationSettings;
    InstallationSettings::setForTesting("nfe_resp_tec_cnpj", QStringLiteral("11.222.333/0001-81"));
    InstallationSettings::setForTesting("nfe_resp_tec_contato", QStringLiteral("Suporte Fiscal"));
    InstallationSettings::setForTesting("nfe_resp_tec_email", QStringLiteral("fiscal@exemplo.com.br"));
    InstallationSettings::setForTesting("nfe_resp_tec_fone", QStringLiteral("(41) 3333-4444"));
    // The CSRT is looked up by state and environment. Only PR gets one here, so a group made for
    // another state comes out without idCSRT and hashCSRT.
    InstallationSettings::setForTesting("nfe_csrt_pr_homologacao", QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    InstallationSettings::setForTesting("nfe_csrt_pr_producao", QStringLiteral("Q4TXBF1VOG2Z0MNZ7XKZQ8CQ7NR7V7EHC5EA"));
}

static QDateTime emissao() {
    // The fixed offset of -3 hours, instead of the machine's zone, keeps the written text at
    // 2024-05-31T14:03:09-03:00 wherever the tests run. The access key takes its 2405 from this
    // date.
    return QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9), QTimeZone(-3 * 3600));
}

Ide ideNfce(const QString &tpEmis) {
    IdeInput in;
    in.cUF = "41";
    in.cNF = "12345678";
    in.natOp = "Venda";
    in.mod = "65";
    in.serie = "1";
    in.nNF = "123";
    in.dhEmi = emissao();
    in.cMunFG = "4106902";
    in.tpImp = "4";
    in.tpEmis = tpEmis;
    in.tpAmb = "2";
    in.indPres = "1";
    in.indIntermed = "0";
    in.verProc = "16.4.0";
    // Emission type 9 is contingency, which carries its start and its reason. The start lies 600
    // seconds before the emission, so 14:03:09 gives 13:53:09. Other types leave both fields
    // unset.
    if (tpEmis == u"9") {
        in.dhCont = emissao().addSecs(-600);
        in.xJust = "Sem comunicação com a SEFAZ no momento da venda";
    }
    return Ide(in);
}

Emit emitente(const QString &uf) {
    EnderInput e;
    e.xLgr = "Rua XV de Novembro";
    e.nro = "1000";
    e.xCpl = "Loja 2";
    e.xBairro = "Centro";
    e.cMun = "4106902";
    e.xMun = "Curitiba";
    e.UF = uf;
    e.CEP = "80020-310";
    e.fone = "(41) 3222-1111";
    EmitInput in;
    // Formatted input for the cleaning done in Emit: the IE below is stored as 9012345678, and the
    // "&" in the name becomes a hyphen.
    in.CNPJ = "12.345.678/0001-95";
    in.CRT = "1";
    in.IE = "90.123.456-78";
    in.xFant = "Bar do Zé";
    in.xNome = "José da Silva & Cia Ltda";
    in.enderEmit = EnderEmit(e);
    return Emit(in);
}

Det item(int n, const QString &cEAN) {
    ProdInput p;
    p.cProd = QString::number(1000 + n);
    p.cEAN = cEAN;
    p.xProd = QStringLiteral("Refrigerante lata 350ml nº %1").arg(n);
    p.NCM = "22021000";
    p.CEST = "0300700";
    p.CFOP = "5102";
    p.uCom = "UN";
    p.qCom = 2;
    p.vUnCom = 4.5;
    // Has to stay 2 x 4.50, because infNfce reckons with 9.00 per item when it derives the totals
    // and payments.
    p.vProd = 9;
    p.cEANTrib = cEAN;
    p.uTrib = "UN";
    p.qTrib = 2;
    p.vUnTrib = 4.5;
    Imposto imp;
    imp.vTotTrib = 1.2345;
    imp.ICMS = Icms(std::make_shared<IcmsSn102>(QStringLiteral("0"), QStringLiteral("102")));
    imp.PIS = Pis(std::make_shared<PisNt>(QStringLiteral("07")));
    imp.COFINS = Cofins(std::make_shared<CofinsNt>(QStringLiteral("07")));
    return Det(Prod(p), imp, QString::number(n));
}

InfNFe infNfce(int itens, const QString &tpEmis) {
    InfNFeInput in;
    in.ide = ideNfce(tpEmis);
    in.emit_ = emitente();
    DestInput d;
    d.email = "cliente.final@exemplo.com.br";
    d.xNome = "Maria Consumidora";
    in.dest = Dest(std::nullopt, QStringLiteral("123.456.789-09"), QStringLiteral("9"), d);
    const QString barcodes[] = {QStringLiteral("7891000100103"), QString(), QStringLiteral("2000123000107")};
    // The barcodes repeat after three items: a real GTIN, no code, a scale label starting with 2.
    // Item 4 gets index (4 - 1) % 3 = 0, the real GTIN again. A note needs three items to contain
    // all three kinds.
    for (int i = 1; i <= itens; ++i) in.det.push_back(item(i, barcodes[(i - 1) % 3]));
    const double vProd = 9.0 * itens;
    in.total = Total(ICMSTot(0, 0, vProd, 0, vProd, 1.2345 * itens));
    in.transp = Transp(QStringLiteral("9"));
    std::vector<DetPag> pags;
    // Cash covers all but the 5.00 paid by card, plus 0.50 that is returned as change. Three items
    // cost 27.00, so 22.50 + 5.00 - 0.50 = 27.00. One item still leaves 4.50 in cash; with none
    // the amount would be negative.
    pags.emplace_back(QStringLiteral("01"), vProd - 5 + 0.5, QStringLiteral("0"));
    pags.emplace_back(QStringLiteral("03"), 5.0, QStringLiteral("0"), std::nullopt, Card(QStringLiteral("2")));
    in.pag = Pag(std::move(pags), 0.5);
    in.infAdic = InfAdic(QStringLiteral("Obrigado pela preferência!\nVolte sempre & bom apetite"));
    // The note is constructed before its technical-responsible group, because the hash in that
    // group covers the access key, and the key is available only from the finished InfNFe.
    InfNFe inf(std::move(in));
    setRespTecSettings();
    inf.infRespTec = infRespTecPara(QStringLiteral("pr"), EnumAmbiente::homologacao, inf.chaveAcesso());
    return inf;
}

// A model 55 note that fills groups the NFC-e sample leaves out: a referenced note, a buyer with
// an address, autXML, a carrier and an intermediary.
InfNFe infNfe() {
    IdeInput i;
    i.cUF = "41";
    i.cNF = "87654321";
    i.natOp = "Lançamento efetuado em decorrência de emissão de NFC-e";
    i.mod = "55";
    i.serie = "2";
    i.nNF = "4567";
    i.dhEmi = emissao();
    i.cMunFG = "4106902";
    i.tpImp = "1";
    i.tpEmis = "1";
    i.tpAmb = "2";
    i.indPres = "4";
    i.indIntermed = "1";
    i.verProc = "16.4.0";
    i.nfRef = std::vector<NFref>{NFref(std::make_shared<RefNfe>(QStringLiteral("35150300822602000124550010009923461099234656")))};
    InfNFeInput in;
    in.ide = Ide(i);
    in.emit_ = emitente();
    EnderInput a;
    a.xLgr = "Avenida Sete de Setembro";
    a.nro = "s/n";
    a.xBairro = "Batel";
    a.cMun = "4106902";
    a.xMun = "Curitiba";
    a.UF = "PR";
    a.CEP = "80240-000";
    DestInput d;
    d.IE = "10.123.456-7";
    d.email = "compras@cliente.com.br";
    d.xNome = "Restaurante Cliente Ltda";
    d.enderDest = EnderDest(a);
    in.dest = Dest(QStringLiteral("98.765.432/0001-98"), std::nullopt, QStringLiteral("1"), d);
    in.autXML.emplace_back(QStringLiteral("11.222.333/0001-81"), std::nullopt);

    ProdInput p;
    p.cProd = "A-77";
    p.cEAN = "17891000100100";
    p.xProd = "Cerveja long neck 355ml (caixa c/ 24)";
    p.NCM = "2203.00.00";
    p.CFOP = "5405";
    p.uCom = "CX";
    p.qCom = 3;
    p.vUnCom = 120;
    p.vProd = 360;
    p.cEANTrib = "7891000100103";
    p.uTrib = "UN";
    // The same goods counted in the taxable unit: 3 boxes of 24 make 72, and 72 x 5.00 equals 3 x
    // 120.00 = 360.00. The two GTINs differ accordingly, 14 digits for the box and 13 for the
    // single unit.
    p.qTrib = 72;
    p.vUnTrib = 5;
    p.vFrete = 10;
    p.vDesc = 20;
    Imposto imp;
    imp.vTotTrib = 90;
    imp.ICMS = Icms(std::make_shared<IcmsSn500>(QStringLiteral("0"), QStringLiteral("500"), 10, 90, 18, 16.2));
    imp.PIS = Pis(std::make_shared<PisAliq>(QStringLiteral("01")));
    imp.COFINS = Cofins(std::make_shared<CofinsAliq>(QStringLiteral("01")));
    in.det.emplace_back(Prod(p), imp, QStringLiteral("1"), QStringLiteral("Lote 42"));

    // Starts as a copy of the first product, so whatever doesn't apply to the fee must be
    // overwritten or cleared. A field newly set on p above turns up here too unless it is reset.
    ProdInput s = p;
    s.cProd = "TAXA";
    s.cEAN = "SEM GTIN";
    s.cEANTrib = std::nullopt;
    s.xProd = "Taxa de serviço";
    s.NCM = "00";
    s.CEST = std::nullopt;
    s.CFOP = "5102";
    s.uCom = "UN";
    s.uTrib = "UN";
    s.qCom = s.qTrib = 1;
    s.vUnCom = s.vUnTrib = s.vProd = 36;
    // If these stayed, the items would add up to 20 of freight and 40 of discount, against the 10
    // and 20 in the totals below.
    s.vFrete = s.vDesc = std::nullopt;
    s.vOutro = 0;
    Imposto imp2;
    imp2.ICMS = Icms(std::make_shared<IcmsSn900>(QStringLiteral("0"), QStringLiteral("900")));
    imp2.PIS = Pis(std::make_shared<PisOutr>(QStringLiteral("99")));
    imp2.COFINS = Cofins(std::make_shared<CofinsOutr>(QStringLiteral("99")));
    in.det.emplace_back(Prod(s), imp2, QStringLiteral("2"));

    // Goods of 360 + 36 = 396, less 20 of discount, plus 10 of freight, give the note value of
    // 386. The single payment further down has to match it.
    in.total = Total(ICMSTot(20, 10, 386, 0, 396, 90));
    TransportaInput t;
    t.CNPJ = "12.345.678/0001-95";
    t.xNome = "José da Silva & Cia Ltda";
    t.IE = "90.123.456-78";
    t.xEnder = "Rua XV de Novembro, 1000, Loja 2";
    t.xMun = "Curitiba";
    t.UF = "PR";
    in.transp = Transp(QStringLiteral("3"), Transporta(t));
    std::vector<DetPag> pags;
    CardInput c;
    c.CNPJ = "01425787000104";
    c.tBand = "01";
    c.cAut = "A1B2C3";
    pags.emplace_back(QStringLiteral("17"), 386.0, QStringLiteral("0"), std::nullopt, Card(QStringLiteral("1"), c));
    in.pag = Pag(std::move(pags));
    in.infIntermed = InfIntermed(QStringLiteral("3f2a8c1e-9b7d-4e5f-a1b2-c3d4e5f60718"));
    in.infAdic = InfAdic(QStringLiteral("Pedido 998 via marketplace"),
                         {ObsCont(QStringLiteral("tPix"), QStringLiteral("0")), ObsCont(QStringLiteral("idPix"), QStringLiteral("NSU123456"))});
    InfNFe inf(std::move(in));
    setRespTecSettings();
    // The state is in upper case here and in lower case in infNfce; both spellings find the PR
    // settings.
    inf.infRespTec = infRespTecPara(QStringLiteral("PR"), EnumAmbiente::producao, inf.chaveAcesso());
    return inf;
}

InfNFeSupl supl(const QString &csc) {
    return InfNFeSupl(QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode"),
                      QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta"), QStringLiteral("2"), csc);
}

// Also changes the element passed in: the Signature is appended to nfe itself, while the result is
// a separate copy of the signed note.
xml::Node FakeSigner::sign(xmlNode *nfe) const {
    xmlNode *inf = xml::firstChild(nfe, "infNFe");
    // Covers the serialized infNFe alone, before the Signature joins its parent. The 20 bytes of
    // SHA-1 become 28 Base64 characters.
    const QByteArray digest = sha1(xml::toBytes(inf)).toBase64();
    const QString id = xml::attribute(inf, "Id").value_or(QString());
    const QString signature =
        QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                       "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                       "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                       "<Reference URI=\"#%1\"><Transforms>"
                       "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                       "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                       "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                       "<DigestValue>%2</DigestValue></Reference></SignedInfo>"
                       "<SignatureValue>%3</SignatureValue><KeyInfo><X509Data><X509Certificate>%4</X509Certificate>"
                       "</X509Data></KeyInfo></Signature>")
            .arg(id, QString::fromLatin1(digest), QString::fromLatin1(QByteArray(256, 'S').toBase64()),
                 QString::fromLatin1(QByteArray(600, 'C').toBase64()));
    xml::Document sigDoc = xml::parse(signature.toUtf8());
    // The parsed node belongs to sigDoc, so a deep copy goes into the note, and nfe owns that copy
    // from here on.
    xmlAddChild(nfe, xmlDocCopyNode(xml::root(sigDoc), nullptr, 1));
    // The signed note is written out and parsed again, so the returned tree is the one a reader of
    // the text would get. The last copy detaches it from signedDoc.
    xml::Document signedDoc = xml::parse(xml::toBytes(nfe));
    return xml::Node(xmlDocCopyNode(xml::root(signedDoc), nullptr, 1));
}

QString text(const XmlObjectBuilder &record) { return xml::toString(record.build().get()); }

}  // namespace samples
