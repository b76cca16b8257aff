#pragma once

#include <QString>

#include <optional>

namespace os {

// Values supplied with the installation (service addresses, keys, tokens, the
// data-encryption key). Never constants in code.
//
// Read from a flat JSON object of text values, later files overriding earlier:
//   <assets>/config/installation.json   (shipped defaults)
//   <base>/installation.json            (this machine)
//   $ZANTREL_SETTINGS_FILE              (tests, support)
class InstallationSettings {
public:
    static std::optional<QString> value(const QString &key);
    static QString value(const QString &key, const QString &fallback);
    // Throws std::runtime_error with a Portuguese message when the key is missing.
    static QString required(const QString &key);

    // Tests: replace one value for the rest of the process (empty optional removes it).
    static void setForTesting(const QString &key, std::optional<QString> value);
    static void reload();
};

}  // namespace os
