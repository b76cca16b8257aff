/*
 * Feeds small XML texts through the tax group classes and compares what they build back, string
 * for string. Two helpers form the round trip: read parses a text and hands its root to
 * IcmsItem::parse, and built serialises the resulting object. The tests then move from single ICMS
 * groups, with their order, refused names, derived values and constructors, up to the whole
 * imposto element. Expected texts are exact, so a change in element order, number format or
 * handling of blanks makes a test fail.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/det.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"

#include "tests/tessaly/nfe_samples.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The owner returned by build() is a temporary that lives to the end of the full expression, so
// the string is complete before the tree can be released.
QString built(const XmlObjectBuilder &r) { return xml::toString(r.build().get()); }

// The parsed document goes out through keep, so its tree outlives this call and the caller holds
// it for as long as it uses the item.
std::shared_ptr<const IcmsItem> read(const char *text, xml::Document &keep) {
    keep = xml::parse(QByteArray(text));
    return IcmsItem::parse(xml::root(keep));
}

}  // namespace

// The element name picks the class, not the code inside it: ICMS40 carries CST 41 here, ICMSPart
// carries CST 10 and ICMSSN102 carries CSOSN 400, and each comes back under its own name.
TEST(Icms, DispatcherReadsEveryGroupOfTheLayout) {
    // Each group written in its own order comes back identical.
    const char *groups[] = {
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>",
        "<ICMS02><orig>0</orig><CST>02</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2500</adRemICMS><vICMSMono>125.00</vICMSMono></ICMS02>",
        "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
        "<vBCFCP>100.00</vBCFCP><pFCP>2.00</pFCP><vFCP>2.00</vFCP><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
        "<vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST>"
        "<pFCPST>2.00</pFCPST><vFCPST>0.80</vFCPST></ICMS10>",
        "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>10.0000</qBCMono><adRemICMS>1.0000</adRemICMS><vICMSMono>10.00</vICMSMono>"
        "<qBCMonoReten>5.0000</qBCMonoReten><adRemICMSReten>1.0000</adRemICMSReten><vICMSMonoReten>5.00</vICMSMonoReten></ICMS15>",
        "<ICMS20><orig>1</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>18.00</pICMS>"
        "<vICMS>12.00</vICMS><vICMSDeson>6.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20>",
        "<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><vBCST>10.00</vBCST><pICMSST>18.00</pICMSST>"
        "<vICMSST>1.80</vICMSST><vICMSDeson>5.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS30>",
        "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>",
        "<ICMS51><orig>0</orig><CST>51</CST><vBCFCP>1.00</vBCFCP><pFCP>2.00</pFCP><vFCP>0.02</vFCP></ICMS51>",
        "<ICMS53><orig>0</orig><CST>53</CST><qBCMono>1.0000</qBCMono><adRemICMS>1.0000</adRemICMS>"
        "<vICMSMonoOp>1.00</vICMSMonoOp><pDif>100.0000</pDif><vICMSMonoDif>1.00</vICMSMonoDif></ICMS53>",
        "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><pST>18.00</pST><vICMSSTRet>1.80</vICMSSTRet></ICMS60>",
        "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>10.0000</qBCMonoRet><adRemICMSRet>1.2500</adRemICMSRet>"
        "<vICMSMonoRet>12.50</vICMSMonoRet></ICMS61>",
        "<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>18.00</pICMS>"
        "<vICMS>16.20</vICMS><modBCST>4</modBCST><vBCST>120.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>5.00</vICMSST></ICMS70>",
        "<ICMS90><orig>0</orig><CST>90</CST></ICMS90>",
        "<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>1.00</vBC><pICMS>1.00</pICMS><vICMS>0.01</vICMS>"
        "<modBCST>4</modBCST><vBCST>1.00</vBCST><pICMSST>1.00</pICMSST><vICMSST>0.01</vICMSST><pBCOp>50.00</pBCOp>"
        "<UFST>SP</UFST></ICMSPart>",
        "<ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>1.00</vBCSTRet><vICMSSTRet>0.18</vICMSSTRet><vBCFCPSTRet>1.00</vBCFCPSTRet>"
        "<vBCSTDest>1.00</vBCSTDest><vICMSSTDest>0.18</vICMSSTDest></ICMSST>",
        "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.25</pCredSN><vCredICMSSN>1.25</vCredICMSSN></ICMSSN101>",
        "<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>",
        "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><vBCST>1.00</vBCST><pICMSST>1.00</pICMSST>"
        "<vICMSST>3.20</vICMSST><vBCFCPST>1.00</vBCFCPST><pFCPST>1.00</pFCPST><vFCPST>0.01</vFCPST>"
        "<pCredSN>1.00</pCredSN><vCredICMSSN>0.01</vCredICMSSN></ICMSSN201>",
        "<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST></ICMSSN202>",
        "<ICMSSN203><orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST></ICMSSN203>",
        "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>1.00</vBCSTRet></ICMSSN500>",
        "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBC></vBC><pCredSN>1.00</pCredSN><vCredICMSSN>0.01</vCredICMSSN></ICMSSN900>",
    };
    for (const char *g : groups) {
        xml::Document doc;
        const auto item = read(g, doc);
        // Values must return as the text they were read as: 100.0000 keeps four decimals, and the
        // empty vBC of ICMSSN900 stays an open and a close tag instead of vanishing.
        EXPECT_EQ(built(*item), QString::fromUtf8(g));
    }
}

TEST(Icms, OrderIsTheLayoutsAndUnknownChildrenAreDropped) {
    xml::Document doc;
    // The children stand in reverse, and vICMS, which this group does not take, is among them. It
    // must disappear without an error while the rest is sorted into layout order.
    auto item = read("<ICMSSN201><vCredICMSSN>0.01</vCredICMSSN><pCredSN>1.00</pCredSN><vFCPST>0.01</vFCPST>"
                     "<vICMSST>3.20</vICMSST><CSOSN>201</CSOSN><orig>0</orig><vICMS>9</vICMS></ICMSSN201>",
                     doc);
    EXPECT_EQ(built(*item), QStringLiteral("<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><vICMSST>3.20</vICMSST>"
                                           "<vFCPST>0.01</vFCPST><pCredSN>1.00</pCredSN><vCredICMSSN>0.01</vCredICMSSN></ICMSSN201>"));
    // Of two CST elements the first counts, so 00 stays and 99 is ignored. Reusing doc replaces
    // the earlier tree, which is fine here because the old item is not built again.
    item = read("<ICMS00><orig>0</orig><CST>00</CST><vICMSDeson>1.00</vICMSDeson><CST>99</CST></ICMS00>", doc);
    EXPECT_EQ(built(*item), QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST></ICMS00>"));
    // The destination-state pair follows the retained FCP, as the schema orders it.
    item = read("<ICMSST><vICMSSTDest>2</vICMSSTDest><vFCPSTRet>1</vFCPSTRet><CST>41</CST></ICMSST>", doc);
    // A missing orig is no error when reading, and the bare texts 1 and 2 gain no decimals.
    EXPECT_EQ(built(*item), QStringLiteral("<ICMSST><CST>41</CST><vFCPSTRet>1</vFCPSTRet><vICMSSTDest>2</vICMSSTDest></ICMSST>"));
}

TEST(Icms, UnknownGroupsFail) {
    // Three ways to miss: a number with no group, the wrong letter case, and a prefix. The last
    // has the local name ICMS00, so matching on the local name alone would let it through.
    for (const char *g : {"<ICMS41><orig>0</orig></ICMS41>", "<icms00/>", "<x:ICMS00 xmlns:x=\"urn:x\"/>"}) {
        // Declared outside the try block because the handler below still reads the root's name
        // from it.
        xml::Document doc = xml::parse(QByteArray(g));
        try {
            IcmsItem::parse(xml::root(doc));
            FAIL() << g;
        } catch (const CampoInvalidoException &) {
            // Handlers are tried in order, so this one has to stand before the AppException one;
            // after it, a field error that is also an AppException would never get here.
            FAIL() << "not a field error";
        } catch (const AppException &e) {
            // The message shows the name with its prefix, x:ICMS00 for the third case.
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de ICMS não identificado. Tipo: %1.").arg(xml::qualifiedName(xml::root(doc))));
        }
    }
}

TEST(Icms, ValuesOtherSubsystemsRead) {
    const struct {
        const char *xml;
        double st;
        // Null means the group has neither CST nor CSOSN, and CsosnCst must then be empty.
        const char *code;
    } cases[] = {
        {"<ICMS10><CST>10</CST><vICMSST>12.34</vICMSST></ICMS10>", 12.34, "10"},
        {"<ICMS10><CST>10</CST><vICMSST>12,34</vICMSST></ICMS10>", 0, "10"},
        {"<ICMS10><CST>10</CST><vICMSST></vICMSST></ICMS10>", 0, "10"},
        {"<ICMS70><CST>70</CST><vICMSST> 5.00 </vICMSST></ICMS70>", 5.0, "70"},
        {"<ICMS60><CST>60</CST><vICMSSTRet>9.00</vICMSSTRet></ICMS60>", 0, "60"},
        {"<ICMSPart><CST>90</CST><vICMSST>2.50</vICMSST></ICMSPart>", 2.5, "90"},
        {"<ICMSST><CST>60</CST></ICMSST>", 0, "60"},
        {"<ICMSSN900><CSOSN>900</CSOSN><vICMSST>7.50</vICMSST></ICMSSN900>", 7.5, "900"},
        {"<ICMSSN201><CSOSN>201</CSOSN><vICMSST>3.20</vICMSST></ICMSSN201>", 3.2, "201"},
        {"<ICMSSN500><CSOSN>500</CSOSN><vICMSSTRet>3.20</vICMSSTRet></ICMSSN500>", 0, "500"},
        {"<ICMS90><orig>0</orig></ICMS90>", 0, nullptr},
    };
    for (const auto &c : cases) {
        xml::Document doc;
        const auto item = read(c.xml, doc);
        // Text that is not a plain decimal number counts as zero: 12,34 gives 0 and not 12, while
        // blanks around 5.00 are tolerated. The retained amount vICMSSTRet is a different field
        // and does not count, so ICMS60 gives 0 despite its 9.00.
        EXPECT_DOUBLE_EQ(item->valorICMSST(), c.st) << c.xml;
        if (c.code) { EXPECT_EQ(item->CsosnCst(), QString::fromLatin1(c.code)) << c.xml; }
        else EXPECT_FALSE(item->CsosnCst().has_value()) << c.xml;
    }
}

TEST(Icms, SimplesNacionalConstructors) {
    // The code is normalised before its length is checked: 1.02 loses the point and becomes the
    // three digits 102.
    EXPECT_EQ(built(IcmsSn102(QStringLiteral("0"), QStringLiteral("1.02"))),
              QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"));
    // An absent code is accepted and its element is left out, unlike the blank one further down.
    EXPECT_EQ(built(IcmsSn102(QStringLiteral("0"), std::nullopt)), QStringLiteral("<ICMSSN102><orig>0</orig></ICMSSN102>"));
    try {
        // Two digits remain where three are the minimum, so the constructor itself throws and no
        // half-filled object exists.
        IcmsSn102(QStringLiteral("0"), QStringLiteral("10"));
        FAIL();
    } catch (const CampoInvalidoException &e) {
        EXPECT_TRUE(e.erro().endsWith(QStringLiteral("Tamanho mínimo: 3.")));
    }
    // Only spaces count as a missing value and raise the mandatory-field error, not the length
    // error of the case above.
    EXPECT_THROW(IcmsSn102(QStringLiteral("0"), QStringLiteral("   ")), CampoObrigatorioException);
    // Numbers given to a constructor are written with two decimals, so 16.2 becomes 16.20. The
    // four arguments land in the order pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet.
    EXPECT_EQ(built(IcmsSn500(QStringLiteral("0"), QStringLiteral("500"), 10, 90, 18, 16.2)),
              QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><pRedBCEfet>10.00</pRedBCEfet>"
                             "<vBCEfet>90.00</vBCEfet><pICMSEfet>18.00</pICMSEfet><vICMSEfet>16.20</vICMSEfet></ICMSSN500>"));
    EXPECT_EQ(built(IcmsSn900(QStringLiteral("0"), QStringLiteral("900"))),
              QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900>"));
    // Without a group inside, the wrapper still builds, as an empty element.
    EXPECT_EQ(built(Icms()), QStringLiteral("<ICMS/>"));
}

TEST(Imposto, ReadingToleratesIndentationAndKeepsTexts) {
    // A supplier's note, indented.
    const char *text = "<imposto>\n  <vTotTrib>12</vTotTrib>\n  <ICMS>\n    <ICMS15>\n      <orig>0</orig>\n"
                       "      <CST>15</CST>\n    </ICMS15>\n  </ICMS>\n  <PIS>\n    <PISAliq><CST>01</CST><pPIS>1.6500</pPIS></PISAliq>\n"
                       "  </PIS>\n  <COFINS>\n    <COFINSNT><CST>07</CST></COFINSNT>\n  </COFINS>\n</imposto>";
    xml::Document doc = xml::parse(QByteArray(text));
    const Imposto imp = Imposto::parse(xml::root(doc));
    // The total is available as a number, yet the text built below is still 12 and not 12.00: a
    // value that was read keeps its original spelling.
    EXPECT_DOUBLE_EQ(*imp.vTotTrib, 12);
    EXPECT_FALSE(imp.IPI || imp.PISST || imp.COFINSST);
    // The line breaks and spaces between elements are gone, while the element texts are untouched.
    EXPECT_EQ(built(imp), QStringLiteral("<imposto><vTotTrib>12</vTotTrib><ICMS><ICMS15><orig>0</orig><CST>15</CST></ICMS15>"
                                         "</ICMS><PIS><PISAliq><CST>01</CST><pPIS>1.6500</pPIS></PISAliq></PIS><COFINS>"
                                         "<COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto>"));
    // Tolerance ends at missing content: an empty total, an ICMS holding only a blank, and a PIS
    // whose child is not one of its groups must all throw.
    for (const char *bad : {"<imposto><vTotTrib></vTotTrib></imposto>", "<imposto><ICMS> </ICMS></imposto>",
                            "<imposto><PIS><PISST/></PIS></imposto>"}) {
        xml::Document d = xml::parse(QByteArray(bad));
        EXPECT_THROW(Imposto::parse(xml::root(d)), AppException) << bad;
    }
    Imposto novo;
    // Zero is a value and not an absence, so the element is written. Having no original text, it
    // gets the two-decimal format.
    novo.vTotTrib = 0;
    EXPECT_EQ(built(novo), QStringLiteral("<imposto><vTotTrib>0.00</vTotTrib></imposto>"));
}
