/*
 * Drives the input formatters the way a text field does: an old value and a proposed new one go
 * into formatEditUpdate, and the value to show comes out. typeInto and backspace build such
 * proposals at the end of the text. Currency and decimal formatters shift digits in from the
 * right, while the mask formatters fill slots from the left.
 */
#include "app/shared/utils/input_masked.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Types the characters one by one at the end of the field, as a user would.
std::vector<QString> typeInto(InputFormatter &f, const QString &chars, QString start = "") {
    std::vector<QString> shown;
    TextEditValue value = TextEditValue::collapsedAtEnd(start);
    for (QChar c : chars) {
        // The next text is built on the formatter's last output, not on the raw characters, so
        // separators it added are part of its next input.
        value = f.formatEditUpdate(value, TextEditValue::collapsedAtEnd(value.text + c));
        shown.push_back(value.text);
    }
    return shown;
}

// Deletes the last character of the field.
TextEditValue backspace(InputFormatter &f, const TextEditValue &value) {
    return f.formatEditUpdate(value, TextEditValue::collapsedAtEnd(value.text.left(value.text.size() - 1)));
}

}  // namespace

TEST(InputMasked, CurrencyFillsFromTheRight) {
    auto f = InputMasked::currency();
    EXPECT_EQ(typeInto(*f, "123456789"),
              (std::vector<QString>{"0,01", "0,12", "1,23", "12,34", "123,45", "1.234,56", "12.345,67", "123.456,78",
                                    "1.234.567,89"}));
    // Emptying the field leaves it empty.
    const TextEditValue cleared = f->formatEditUpdate(TextEditValue::collapsedAtEnd("1,23"), {"", 0, 0});
    EXPECT_EQ(cleared.text, "");
    // Deleting a digit shifts back.
    EXPECT_EQ(backspace(*f, TextEditValue::collapsedAtEnd("1.234,56")).text, "123,45");
    // Separators in the input carry no meaning here: the digits 1234 are taken and the last two
    // become cents.
    EXPECT_EQ(f->formatEditUpdate({}, TextEditValue::collapsedAtEnd("1,234")), TextEditValue::collapsedAtEnd("12,34"));
}

TEST(InputMasked, DecimalWithItsFractionDigits) {
    auto three = InputMasked::decimal(3);
    EXPECT_EQ(typeInto(*three, "1"), (std::vector<QString>{"0,001"}));
    EXPECT_EQ(typeInto(*three, "12345"), (std::vector<QString>{"0,001", "0,012", "0,123", "1,234", "12,345"}));
    // With no fraction digits the comma disappears and only the thousands dot is left.
    auto none = InputMasked::decimal(0);
    EXPECT_EQ(typeInto(*none, "1234"), (std::vector<QString>{"1", "12", "123", "1.234"}));
    EXPECT_EQ(typeInto(*InputMasked::decimal(), "5"), (std::vector<QString>{"0,05"}));
}

TEST(InputMasked, CpfCnpjSwitchesMaskAtTwelveDigits) {
    CpfCnpjTextInputFormatter f;
    const auto shown = typeInto(f, "12345678901");
    EXPECT_EQ(shown.back(), "123.456.789-01");
    EXPECT_EQ(f.mask(), CpfCnpjTextInputFormatter::cpfMask);
    // The twelfth digit no longer fits the eleven of the CPF mask, so all digits are laid out
    // again under the CNPJ mask, and mask() on the same object reports the change.
    TextEditValue v = f.formatEditUpdate(TextEditValue::collapsedAtEnd(shown.back()),
                                         TextEditValue::collapsedAtEnd(shown.back() + "2"));
    EXPECT_EQ(v.text, "12.345.678/9012");
    EXPECT_EQ(f.mask(), CpfCnpjTextInputFormatter::cnpjMask);
    EXPECT_EQ(typeInto(f, "34", v.text).back(), "12.345.678/9012-34");
    EXPECT_EQ(typeInto(f, "5", "12.345.678/9012-34").back(), "12.345.678/9012-34");  // beyond the mask
    // v still holds the twelve-digit text, since the typeInto calls did not assign to it; one
    // digit less brings the CPF mask back.
    v = backspace(f, v);
    EXPECT_EQ(v.text, "123.456.789-01");
    EXPECT_EQ(f.mask(), CpfCnpjTextInputFormatter::cpfMask);
    EXPECT_EQ(f.getUnmaskedText(), "12345678901");

    EXPECT_EQ(CpfCnpjTextInputFormatter("11222333000181").mask(), CpfCnpjTextInputFormatter::cnpjMask);
    CpfCnpjTextInputFormatter initial("529.982.247-25");
    EXPECT_EQ(initial.mask(), CpfCnpjTextInputFormatter::cpfMask);
    EXPECT_EQ(initial.getUnmaskedText(), "52998224725");
}

TEST(InputMasked, PhonePostalCodeAndCustomMasks) {
    auto fone = InputMasked::fone();
    EXPECT_EQ(typeInto(*fone, "11987654321").back(), "(11) 987654321");
    EXPECT_EQ(typeInto(*fone, "1198765432").back(), "(11) 98765432");
    EXPECT_EQ(typeInto(*fone, "1").back(), "(1");  // literal written when the digit after it comes
    EXPECT_EQ(typeInto(*fone, "11").back(), "(11");
    EXPECT_EQ(typeInto(*fone, "119").back(), "(11) 9");
    EXPECT_EQ(typeInto(*fone, "11a9").back(), "(11) 9");  // a letter does not fit a digit slot

    auto cep = InputMasked::cep();
    EXPECT_EQ(typeInto(*cep, "123456789").back(), "12345-678");
    EXPECT_EQ(typeInto(*cep, "12345").back(), "12345");
    EXPECT_EQ(typeInto(*cep, "12345-6").back(), "12345-6");  // typing the literal itself
    // Removing the 6 also takes the dash away, because no digit is left after it.
    EXPECT_EQ(backspace(*cep, TextEditValue::collapsedAtEnd("12345-6")).text, "12345");

    // The formatter behind the pointer is a temporary that lives until the whole statement ends,
    // long enough for typeInto to use it.
    EXPECT_EQ(typeInto(*InputMasked::custom("#.##"), "123").back(), "1.23");
    EXPECT_EQ(typeInto(*InputMasked::custom("AA-#"), "ab1").back(), "ab-1");
    EXPECT_EQ(typeInto(*InputMasked::cnpj(), "11222333000181").back(), "11.222.333/0001-81");

    MaskTextInputFormatterDefault initial("(##) #########", "11987654321");
    EXPECT_EQ(initial.getUnmaskedText(), "11987654321");
    EXPECT_EQ(initial.getMaskedText(), "(11) 987654321");
}

TEST(InputMasked, CursorStaysAfterTheEditedDigit) {
    MaskTextInputFormatterDefault cep("#####-###");
    // Inserting "9" after the second digit of 1234-5678 (cursor after it).
    const TextEditValue v = cep.formatEditUpdate(TextEditValue::collapsedAtEnd("12345-678"), {"129345-678", 3, 3});
    // Nine digits meet eight slots: 129345678 loses its final 8, and the dash now stands after
    // 12934. The cursor stays at 3 because no literal comes before it.
    EXPECT_EQ(v.text, "12934-567");
    EXPECT_EQ(v.selectionStart, 3);
    EXPECT_EQ(mask_format::apply("##/##/####", "05032024"), "05/03/2024");
    EXPECT_EQ(mask_format::unmasked("##/##/####", "05/03/2024"), "05032024");
}
