#pragma once

#include "app/shared/utils/input_masked.h"

// A quantity as typed in pt_BR: digits and one decimal comma, the whole part
// grouped by thousands (typing 1500 shows 1.500); an edit that takes it above
// the maximum is refused.
class QuantidadeFormatter : public InputFormatter {
public:
    explicit QuantidadeFormatter(double maximo) : maximo_(maximo) {}
    TextEditValue formatEditUpdate(const TextEditValue &antes, const TextEditValue &depois) override;

private:
    double maximo_;
};
