#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include "platform/async/fora_da_ui.h"
#include "platform/os/installation_settings.h"

#include <netdb.h>
#include <sys/socket.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::mutex g_mutex;
std::optional<ConnectivityUtils::Resolver> g_resolver;
std::optional<bool> g_online;

bool systemResolve(const QString &host, std::chrono::milliseconds timeout) {
    auto promise = std::make_shared<std::promise<bool>>();
    auto future = promise->get_future();
    std::string name = host.toStdString();
    // getaddrinfo has no time-out of its own: a resolver stuck beyond ours is
    // left behind on its own thread.
    std::thread([promise, name] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *res = nullptr;
        int rc = getaddrinfo(name.c_str(), nullptr, &hints, &res);
        bool found = false;
        if (rc == 0) {
            for (addrinfo *p = res; p; p = p->ai_next)
                if (p->ai_addr && p->ai_addrlen > 0) found = true;
            freeaddrinfo(res);
            promise->set_value(found);
        } else {
            promise->set_exception(std::make_exception_ptr(std::runtime_error(gai_strerror(rc))));
        }
    }).detach();
    if (future.wait_for(timeout) == std::future_status::timeout) throw ResolveTimeout();
    return future.get();
}

}  // namespace

QStringList ConnectivityUtils::probeHosts() {
    QString value = os::InstallationSettings::value(QStringLiteral("CONNECTIVITY_PROBE_HOSTS"), QString());
    QStringList hosts;
    for (const QString &h : value.split(',', Qt::SkipEmptyParts))
        if (!h.trimmed().isEmpty()) hosts << h.trimmed();
    return hosts;
}

void ConnectivityUtils::setResolverForTesting(std::optional<Resolver> resolver) {
    std::lock_guard lock(g_mutex);
    g_resolver = std::move(resolver);
}

void ConnectivityUtils::setOnlineForTesting(std::optional<bool> online) {
    std::lock_guard lock(g_mutex);
    g_online = online;
}

bool ConnectivityUtils::isOnline() {
    // The names are looked up, or stood in for by a test, as the network would
    // answer: seconds when the resolver is slow or gone.
    async::exigirForaDaTela(QStringLiteral("DNS ") + probeHosts().join(QLatin1Char(',')));
    Resolver resolve = systemResolve;
    {
        std::lock_guard lock(g_mutex);
        if (g_online) return *g_online;
        if (g_resolver) resolve = *g_resolver;
    }
    using namespace std::chrono_literals;
    const QStringList hosts = probeHosts();
    const std::chrono::milliseconds waits[] = {10000ms, 5000ms, 5000ms};
    try {
        for (int i = 0; i < hosts.size() && i < 3; ++i) {
            try {
                return resolve(hosts[i], waits[i]);
            } catch (const ResolveTimeout &) {
                continue;  // only a time-out moves on to the next host
            }
        }
    } catch (...) {
    }
    return false;
}
