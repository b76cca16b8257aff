/*
 * Fixes the numbers stored for the delivery enums, the reading of an unknown or absent number as
 * no member, and the colours that go with each status. The first two tests call the lookup and
 * colour functions directly. The last one saves a sale through the repository, looks at the raw
 * columns, then alters the row by SQL and reads it again. The numbers live in saved rows, so
 * changing one would make existing sales read back as something else.
 */
#include "app/modules/integracoes/delivery/pages/enums/delivery_status_cores.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/enums/enum_integrador.h"
#include "tests/venda/venda_banco_fixture.h"

#include <gtest/gtest.h>

namespace {

// One lookup to try: enumeracao is the key by which the test picks the enum type, and valor may be
// absent, as a NULL column is.
struct Codigo {
    const char *enumeracao;
    std::optional<int> valor;
    const char *membro;  // nullptr: no member
};

// Gives the member's name for a stored number, or nullptr when the number is absent or belongs to
// no member.
template <class E>
const char *nomeDe(std::optional<int> valor) {
    const auto e = enumGetByValue<E>(valor);
    return e ? enumEntrada(*e).nome : nullptr;
}

TEST(EnumsDelivery, StoredCodesAndAbsentValues) {
    // The rows try the edges of each range. Status and integrador begin at 0, so 0 is a real
    // member there; tipoEntrega, momento and forma begin at 1, so 0 must read as none. Numbers
    // just past the end, such as status 7 or integrador 4, read as none too.
    const Codigo casos[] = {
        {"status", 0, "aguardandoConfirmacao"}, {"status", 6, "finalizado"}, {"status", 7, nullptr},
        {"status", std::nullopt, nullptr},
        {"tipoEntrega", 0, nullptr}, {"tipoEntrega", 1, "retiradaNoLocal"}, {"tipoEntrega", 2, "entregaNoEndereco"},
        {"tipoEntrega", 3, "consumirNoLocal"}, {"tipoEntrega", 4, nullptr},
        {"momento", 0, nullptr}, {"momento", 1, "cobrancaAntecipada"}, {"momento", 2, "cobrancaNaEntrega"},
        {"forma", 0, nullptr}, {"forma", 1, "cartao"}, {"forma", 2, "dinheiro"}, {"forma", 3, "pix"},
        {"forma", std::nullopt, nullptr},
        {"integrador", 0, "proprio"}, {"integrador", 1, "iFood"}, {"integrador", 2, "catalogoOnline"},
        {"integrador", 3, "menuDigital"}, {"integrador", 4, nullptr},
    };
    for (const auto &c : casos) {
        const std::string e = c.enumeracao;
        // The type must be known at compile time, so the text key chooses among instantiations.
        // The last branch takes any key not named before it, so a new enum needs its own branch.
        const char *obtido = e == "status"        ? nomeDe<EnumDeliveryPedidoStatus>(c.valor)
                             : e == "tipoEntrega" ? nomeDe<EnumDeliveryTipoEntrega>(c.valor)
                             : e == "momento"     ? nomeDe<EnumDeliveryMomentoCobranca>(c.valor)
                             : e == "forma"       ? nomeDe<EnumDeliveryFormaPagamentoEntrega>(c.valor)
                                                  : nomeDe<EnumIntegrador>(c.valor);
        // Both sides turn nullptr into "-", since a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(obtido ? std::string(obtido) : std::string("-"), c.membro ? std::string(c.membro) : std::string("-"))
            << e << " " << (c.valor ? std::to_string(*c.valor) : "null");
    }
    EXPECT_EQ(enumTexto(EnumDeliveryPedidoStatus::aberto), "EnumDeliveryPedidoStatus.aberto");
    EXPECT_EQ(enumDescricao(EnumIntegrador::proprio), QStringLiteral("Aplicativo"));
    // The delivery code says just "card"; it becomes credit card among the general payment forms.
    EXPECT_EQ(toEnumFormaPagamento(EnumDeliveryFormaPagamentoEntrega::cartao), EnumFormaPagamento::cartaoCredito);
    EXPECT_EQ(toEnumFormaPagamento(EnumDeliveryFormaPagamentoEntrega::pix), EnumFormaPagamento::pix);
    EXPECT_EQ(toEnumFormaPagamento(EnumDeliveryFormaPagamentoEntrega::dinheiro), EnumFormaPagamento::dinheiro);
}

TEST(EnumsDelivery, StatusColours) {
    using S = EnumDeliveryPedidoStatus;
    // The cancelled flag outranks the status: finalizado is red with it and green without. Only
    // the row without status expects two different shades, 546E7A for the primary and 607D8B under
    // the secondary.
    const struct {
        std::optional<S> status;
        bool cancelado;
        QRgb primaria;
        QRgb fundo;  // the secondary colour before its 10 % opacity
    } casos[] = {
        {S::finalizado, true, 0xFFE53935, 0xFFE53935},
        {S::aguardandoConfirmacao, false, 0xFF3949AB, 0xFF3949AB},
        {S::aberto, false, 0xFF00ACC1, 0xFF00ACC1},
        {S::emPreparo, false, 0xFFFB8C00, 0xFFFB8C00},
        {S::prontoParaRetirar, false, 0xFF1E88E5, 0xFF1E88E5},
        {S::prontoParaEntregar, false, 0xFF1E88E5, 0xFF1E88E5},
        {S::saiuParaEntrega, false, 0xFF8E24AA, 0xFF8E24AA},
        {S::finalizado, false, 0xFF43A047, 0xFF43A047},
        {std::nullopt, false, 0xFF546E7A, 0xFF607D8B},
    };
    for (const auto &c : casos) {
        const QColor p = getStatusPrimaryColor(c.status, c.cancelado);
        const QColor s = getStatusSecondaryColor(c.status, c.cancelado);
        EXPECT_EQ(p.rgba(), c.primaria) << (c.status ? enumTexto(*c.status) : "null") << c.cancelado;
        // rgb() leaves the opacity out, so the shade is compared here and the opacity on the next
        // line. The tolerance of 0.005 covers rounding to 8 bits, where 0.1 becomes 25/255 or
        // 26/255.
        EXPECT_EQ(s.rgb(), QColor(c.fundo).rgb()) << (c.status ? enumTexto(*c.status) : "null");
        EXPECT_NEAR(s.alphaF(), 0.1, 0.005);
    }
}

class VendaDeliveryGravada : public VendaBanco {};

// The row holds the corrected codes and reads back to the same members; a
// column left NULL reads back as no member.
TEST_F(VendaDeliveryGravada, CodesStoredAndReadBack) {
    VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
    v.tipoVenda = EnumTipoVenda::delivery;
    v.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    d.status = EnumDeliveryPedidoStatus::aguardandoConfirmacao;
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada,
                                         EnumDeliveryFormaPagamentoEntrega::cartao, 0, std::nullopt};
    v.delivery = d;
    const QString id = repo_.save(v);
    // Reads the columns past the repository, so an error made equally in writing and reading would
    // still show.
    const auto linha = db_->query(QStringLiteral("SELECT delivery_tipo_entrega, delivery_momento_cobranca, "
                                                 "delivery_forma_pagamento_entrega, delivery_status FROM venda "
                                                 "WHERE id_venda = ?"),
                                  {id})
                           .first();
    EXPECT_EQ(linha.value(QStringLiteral("delivery_tipo_entrega")).toInt(), 1);
    EXPECT_EQ(linha.value(QStringLiteral("delivery_momento_cobranca")).toInt(), 1);
    EXPECT_EQ(linha.value(QStringLiteral("delivery_forma_pagamento_entrega")).toInt(), 1);
    // toInt() gives 0 for a NULL column as well; the status read back below is what tells a stored
    // 0 from none.
    EXPECT_EQ(linha.value(QStringLiteral("delivery_status")).toInt(), 0);
    const auto lida = repo_.getById(id);
    ASSERT_TRUE(lida && lida->delivery && lida->delivery->pagamento);
    EXPECT_EQ(lida->delivery->tipoEntrega, EnumDeliveryTipoEntrega::retiradaNoLocal);
    EXPECT_EQ(lida->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(lida->delivery->pagamento->momentoCobranca, EnumDeliveryMomentoCobranca::cobrancaAntecipada);
    EXPECT_EQ(lida->delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::cartao);

    // Puts the row into a state the save above did not produce. The delivery part must still be
    // read, with only these two members absent.
    db_->execute(QStringLiteral("UPDATE venda SET delivery_status = NULL, delivery_tipo_entrega = 0 WHERE id_venda = ?"), {id});
    const auto semStatus = repo_.getById(id);
    ASSERT_TRUE(semStatus && semStatus->delivery);
    EXPECT_FALSE(semStatus->delivery->status);
    EXPECT_FALSE(semStatus->delivery->tipoEntrega) << "0 is no delivery kind";
    // The absent status goes straight into the colour lookup, which must answer with the grey for
    // no status.
    EXPECT_EQ(getStatusPrimaryColor(semStatus->delivery->status, false).rgba(), 0xFF546E7Au);
}

}  // namespace
