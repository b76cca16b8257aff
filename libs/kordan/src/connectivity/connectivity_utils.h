#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// The internet check run before an operation that needs the cloud: true when
// public host names resolve. The probe hosts are the setting
// "CONNECTIVITY_PROBE_HOSTS" (three names, comma separated, tried in order).
class ConnectivityUtils {
public:
    // Never throws. Blocking for at most 10 s + 5 s + 5 s.
    static bool isOnline();

    // Resolves one name: true when it yields an address; throws on a time-out or
    // a resolver failure. Replaceable so that callers can be tested offline.
    using Resolver = std::function<bool(const QString &host, std::chrono::milliseconds timeout)>;
    static void setResolverForTesting(std::optional<Resolver> resolver);
    // Replaces the whole check (tests of callers that need to be online or offline).
    static void setOnlineForTesting(std::optional<bool> online);

    static QStringList probeHosts();
};

// The resolver's time-out.
class ResolveTimeout : public std::exception {
public:
    const char *what() const noexcept override { return "Tempo limite de requisição expirada."; }
};
