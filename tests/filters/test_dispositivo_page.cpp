/*
 * Checks the device search, which ignores case, accents and extra spaces, and the item title that
 * marks the user's own device, using a minimal record type whose name and id are reached through
 * two accessor functions.
 */
#include "app/shared/components/dispositivos/dispositivo_page.h"

#include <gtest/gtest.h>

namespace {
struct Device : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> nome;
    std::optional<QString> idDispositivo;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
RecordPtr device(std::optional<QString> nome, QString id) {
    auto d = std::make_shared<Device>();
    d->nome = std::move(nome);
    d->idDispositivo = std::move(id);
    return d;
}
// The casts are unchecked, so each record given to this controller must really be a Device. The
// name accessor comes first, then the id.
DispositivoCampos campos() {
    return {[](const RecordPtr &r) { return std::static_pointer_cast<Device>(r)->nome; },
            [](const RecordPtr &r) { return std::static_pointer_cast<Device>(r)->idDispositivo; }};
}
}  // namespace

TEST(DispositivoPage, SearchAndOwnDevice) {
    const Records all = {device(QString("Caixa Balcão"), "a"), device(QString("caixa salao"), "b"),
                         device(std::nullopt, "c"), device(QString("Cozinha"), "d")};
    DispositivoController c([&] { return all; }, campos());
    auto names = [&](const Records &l) {
        QStringList out;
        for (const auto &r : l) out << std::static_pointer_cast<Device>(r)->nome.value_or("<sem nome>");
        return out;
    };
    // A blank search filters nothing, so even the unnamed device stays.
    EXPECT_EQ(names(c.where(all, "")), names(all));
    EXPECT_EQ(names(c.where(all, "  ")), names(all));
    EXPECT_EQ(names(c.where(all, "CAIXA  balcao")), QStringList({"Caixa Balcão"}));
    EXPECT_EQ(names(c.where(all, "salão")), QStringList({"caixa salao"}));
    // "Cozinha" matches through its final letter, which makes three with the two "caixa" names.
    EXPECT_EQ(names(c.where(all, "a")).size(), 3);  // the unnamed device drops out

    EXPECT_EQ(DispositivoPage::item(c, QString("b"), all[1]).title, "caixa salao (Meu dispositivo)");
    EXPECT_EQ(DispositivoPage::item(c, QString("b"), all[0]).title, "Caixa Balcão");
    EXPECT_EQ(DispositivoPage::item(c, QString("b"), all[2]).title, "");
}
