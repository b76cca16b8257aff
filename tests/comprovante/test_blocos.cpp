// The shared receipt blocks, written into a builder that records its calls.
#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/blocos/comprovante_item_bloco.h"

#include <gtest/gtest.h>

namespace {

// Each call as one line: "T<align><b><h> text", "LR left | right", "HR c", "FEED", "IMG caption", "QR", "CUT".
class Gravador : public IComprovante {
public:
    // Records nothing, so the expected lists hold just what a block writes after start-up.
    void initialize() override {}
    // The alignment shows as its enum's integer and an unset flag as nothing: value 1 without bold
    // or height gives "T1 text". The text goes in with the last arg(), so a "%1" inside it is not
    // taken as a placeholder.
    void text(const QString &t, const TextOptions &o = {}) override {
        linhas << QStringLiteral("T%1%2%3 %4")
                      .arg(int(o.alignment))
                      .arg(o.bold ? "b" : "")
                      .arg(o.dobroAltura ? "h" : "")
                      .arg(t);
    }
    // The two flags are dropped, so no expectation here can tell how a pair was styled. The
    // two-argument arg() fills both places in one pass, which leaves a "%2" inside the left text
    // alone.
    void textLeftAndRight(const QString &l, const QString &r, bool, bool) override {
        linhas << QStringLiteral("LR %1 | %2").arg(l, r);
    }
    // A default argument is taken from the static type of the call, so this one serves calls on
    // Gravador itself; calls through IComprovante use the default declared there.
    void hr(const QString &c = QStringLiteral("-")) override { linhas << QStringLiteral("HR ") + c; }
    // The number of lines is dropped: one FEED is one call, however far it advances.
    void line(int) override { linhas << QStringLiteral("FEED"); }
    void cut() override { linhas << QStringLiteral("CUT"); }
    // Just the caption is kept, so the picture bytes need not decode. A missing caption leaves
    // "IMG " with nothing after it.
    void addImage(const QByteArray &, const std::optional<QString> &c) override { linhas << "IMG " + c.value_or(""); }
    void qrCode(const QString &, double) override { linhas << QStringLiteral("QR"); }
    void clear() override { linhas.clear(); }
    QByteArray getBytes() override { return {}; }
    const ImpressoraConfig &impressoraConfig() const override { return config; }
    ImpressoraConfig config;
    QStringList linhas;
};

// The two names differ on purpose: the first header line then shows which one the block picked. A
// missing logo (nullopt) and an empty one (QByteArray()) are separate inputs.
DadosEmpresaDto empresa(const QString &doc, std::optional<QByteArray> logo = std::nullopt) {
    DadosEmpresaDto e;
    e.razaoSocial = QStringLiteral("Razão Ltda");
    e.nome = QStringLiteral("Fantasia");
    e.cpfCnpj = doc;
    e.fone = QStringLiteral("1133334444");
    e.logoEmpresa = logo;
    return e;
}

// Fourteen digits select the legal name with a CNPJ line, eleven the trade name without one. The
// document is given both with and without punctuation.
TEST(ComprovanteBlocos, HeaderFollowsTheCompanyDocument) {
    Gravador pj, pf, semLogo;
    // The last flag chooses the closing notice: true asks to wait for the fiscal document, false
    // says that the receipt is not one.
    ComprovanteCabecalhoBloco(pj, empresa("12.345.678/0001-99"), false, true).build();
    EXPECT_EQ(pj.linhas.mid(0, 2), (QStringList{"T1 Razão Ltda", "T1 CNPJ: 12.345.678/0001-99"}));
    EXPECT_EQ(pj.linhas.back(), QStringLiteral("T1 AGUARDE A EMISSÃO DO DOCUMENTO FISCAL"));
    ComprovanteCabecalhoBloco(pf, empresa("123.456.789-09"), false, false).build();
    EXPECT_EQ(pf.linhas.first(), "T1 Fantasia");
    EXPECT_FALSE(pf.linhas.join('\n').contains("CNPJ"));
    EXPECT_EQ(pf.linhas.back(), QStringLiteral("T1 NÃO É DOCUMENTO FISCAL"));
    // The logo is present but holds no bytes. Even with the logo flag on, the header must fall
    // back to the written name.
    ComprovanteCabecalhoBloco(semLogo, empresa("12345678000199", QByteArray()), true, false).build();
    EXPECT_EQ(semLogo.linhas.first(), "T1 Razão Ltda");
    Gravador comLogo;
    // With logo bytes the picture replaces the written lines, and the name survives as its
    // caption. One recorded call is the whole header.
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(comLogo, empresa("12345678000199", QByteArray("png")), true).build();
    EXPECT_EQ(comLogo.linhas, QStringList{"IMG Razão Ltda"});
}

// The closing rule belongs to the content: a customer without data must not leave a lone rule on
// the paper, while one with a CPF and a name ends in "HR -".
TEST(ComprovanteBlocos, CustomerWithNothingKnownPrintsNothing) {
    Gravador vazio, cpf;
    VendaClienteDto nada;
    ComprovanteClienteBloco(vazio, nada).build();
    EXPECT_TRUE(vazio.linhas.isEmpty());
    VendaClienteDto cliente;
    cliente.cpfCliente = QStringLiteral("12345678909");
    cliente.nomeCliente = QStringLiteral("Ana");
    ComprovanteClienteBloco(cpf, cliente).build();
    EXPECT_EQ(cpf.linhas, (QStringList{"T0 CPF: 12345678909", "T0 Cliente: Ana", "HR -"}));
}

// The description doubles as product id, so two calls with the same description make the same
// product under different record ids, which is what merging needs. Both totals are qtd * valor; a
// discount set afterwards does not change them.
VendaItemDto item(const QString &descricao, double qtd, double valor, std::optional<VendaOperador> operador = std::nullopt) {
    VendaItemDto i;
    i.base.id = generateUuidV1();
    i.idProduto = descricao;
    i.descricao = descricao;
    i.unidade = QStringLiteral("UN");
    i.qtd = qtd;
    i.valorUnitario = valor;
    i.valorTotalBruto = qtd * valor;
    i.valorTotalLiquido = qtd * valor;
    i.operador = operador;
    return i;
}

// The entries come out as Bolo, Calabresa, Mussarela, Suco, although Suco goes in first. The two
// Suco items become one line: 1 + 1 = 2 units at 10,00, total 20,00.
TEST(ComprovanteBlocos, ItemsMergeAndCompositionsPrintOnce) {
    auto a = item("Suco", 1, 10), b = item("Suco", 1, 10);
    auto cancelado = item("Água", 1, 3);
    // A cancelled item leaves no line and no feed in the expected output.
    cancelado.cancelado = true;
    auto comDesconto = item("Bolo", 1, 8);
    // The item line still shows 8,00; the discount gets a line of its own below the extras.
    comDesconto.descontoReais = 1;
    VendaItemComplementoItemDto extra;
    extra.base = BaseDtoFields{};
    extra.descricao = QStringLiteral("Calda");
    extra.preco = 2;
    comDesconto.vendaItemComplementoItems = {extra};
    VendaItemComposicaoDto pizza;
    pizza.base = BaseDtoFields{};
    // base is an optional here, so it has to be filled before its id can be set.
    pizza.base->id = QStringLiteral("pizza");
    pizza.descricao = QStringLiteral("Pizza G");
    pizza.unidade = QStringLiteral("UN");
    pizza.valorUnitario = 50;
    pizza.valorTotalBruto = 50;
    auto s1 = item("Calabresa", 0.5, 50), s2 = item("Mussarela", 0.5, 50);
    // This id ties both halves to the composition. Each half is 0.5 of a unit, printed as "1/2",
    // and the price is shown once, on the pizza line.
    s1.idVendaItemComposicao = s2.idVendaItemComposicao = QStringLiteral("pizza");
    pizza.itens = {s1, s2};

    Gravador g;
    const std::vector<VendaItemDto> itens{a, cancelado, comDesconto, b, s1, s2};
    // The feeds go between entries, not after the last: four entries give three feeds.
    ComprovanteItemBloco(g, itens, {pizza}, {.separarItens = true}).build();
    EXPECT_EQ(g.linhas, (QStringList{
                            "LR Bolo | 1UN X 8,00 8,00",
                            "T0 + Calda (R$ 2,00)",
                            "LR  desconto R$ | 1,00",
                            "FEED",
                            "LR Pizza G | 1UN X 50,00 50,00",
                            "T0  1/2 Calabresa",
                            "T0  1/2 Mussarela",
                            "FEED",
                            "FEED",  // the second flavour's entry prints nothing but is still separated
                            "LR Suco | 2UN X 10,00 20,00",
                        }));
}

// Items are grouped under their attendant, so X and Z stand together although Y came between them.
// The item without an attendant goes last under its own heading. With the values off an item is
// plain text, not a left and right pair.
TEST(ComprovanteBlocos, ItemsByAttendant) {
    const VendaOperador ana{"1", "Ana"}, bia{"2", "Bia"};
    Gravador g;
    const std::vector<VendaItemDto> itens{item("X", 1, 1, ana), item("Y", 1, 1, bia), item("Z", 1, 1, ana), item("W", 1, 1)};
    ComprovanteItemBloco(g, itens, {}, {.exibirValores = false, .exibirAtendente = true}).build();
    EXPECT_EQ(g.linhas, (QStringList{"FEED", "T1 Atendente: Ana", "FEED", "T0 1UN X", "T0 1UN Z", "FEED",
                                     "T1 Atendente: Bia", "FEED", "T0 1UN Y", "FEED", "T1 Atendente: Não informado.",
                                     "FEED", "T0 1UN W"}));
}

// Each expected line comes from one field: the order code, the kind of delivery and the moment of
// charging. The iFood id is set to a different value from the code, so printing the wrong one
// would show.
TEST(ComprovanteBlocos, DeliveryInformation) {
    VendaDto venda(BaseDtoFields{}, {}, 1);
    VendaDelivery d;
    d.iFood = VendaDeliveryIFood{};
    d.iFood->id = QStringLiteral("abc");
    d.iFood->codigo = QStringLiteral("1234");
    d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    d.pagamento = VendaDeliveryPagamento{};
    d.pagamento->momentoCobranca = EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
    venda.delivery = d;
    Gravador g;
    ComprovanteInfoEntregaBloco(g, venda).build();
    EXPECT_EQ(g.linhas, (QStringList{"T0 iFood - Código 1234", "T0 Entrega no endereço", "T0 Cobrança na entrega"}));
}

}  // namespace
