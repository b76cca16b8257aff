/*
 * Holds the look of the application, with a built-in default that the settings repository uses
 * when the stored one is incomplete.
 */
#pragma once

#include <QString>

#include <cstdint>

// White-label customisation: application name and five ARGB colours.
struct CustomizacaoApp {
    QString appName;
    uint32_t primaryColor = 0;
    uint32_t secondaryColor = 0;
    uint32_t fontColor = 0;
    uint32_t fontInPrimaryColor = 0;
    uint32_t fontInSecondaryColor = 0;

    static CustomizacaoApp padrao() {
        // Values follow the field order.
        return {QStringLiteral("Zantrel"), 0xffff6f00u, 0xff55209bu, 0xff000000u, 0xffffffffu, 0xffffffffu};
    }
    bool operator==(const CustomizacaoApp &) const = default;
};
