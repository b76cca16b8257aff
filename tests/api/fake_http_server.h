/*
 * Runs an httplib server on its own thread, so that tests can send real requests and then inspect
 * what arrived. Handlers registered through the wrapping methods copy the request into a list
 * under a mutex before they answer, and readers get copies of that list under the same mutex. The
 * port is bound on construction, so the address is known before start() begins to accept
 * connections. stop() ends the loop and joins the thread, and the destructor calls it too.
 */
#pragma once

// A local HTTP(S) server on 127.0.0.1 and a free port, recording every request.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Owns copies of everything, since httplib's request object does not outlive its handler.
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded
    std::string target;  // as sent
    std::string query;  // raw "a=b&c=d" as received (params joined)
    httplib::Headers headers;
    std::string body;
    httplib::MultipartFormDataMap files;
    bool hasHeader(const std::string &name) const { return headers.find(name) != headers.end(); }
    // A missing header and an empty one both give ""; hasHeader() tells them apart.
    std::string header(const std::string &name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class FakeHttpServer {
public:
    // Takes ownership of the server; passing an httplib::SSLServer makes the same class speak
    // HTTPS.
    explicit FakeHttpServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    }
    ~FakeHttpServer() { stop(); }

    // Routes added directly here bypass wrap() and are not recorded.
    httplib::Server &server() { return *server_; }

    // Routes that record the request before answering it (so that a client's
    // next request never overtakes the record of the previous one).
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    void Get(const std::string &pattern, Handler h) { server_->Get(pattern, wrap(std::move(h))); }
    void Post(const std::string &pattern, Handler h) { server_->Post(pattern, wrap(std::move(h))); }
    void Put(const std::string &pattern, Handler h) { server_->Put(pattern, wrap(std::move(h))); }
    void Patch(const std::string &pattern, Handler h) { server_->Patch(pattern, wrap(std::move(h))); }
    void Delete(const std::string &pattern, Handler h) { server_->Delete(pattern, wrap(std::move(h))); }
    // listen_after_bind() blocks until the server stops, hence the thread. Waiting for
    // is_running() keeps a client from calling before the loop is up.
    void start() {
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        // Makes a second stop(), or one without a start(), do nothing.
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    QString base(const char *scheme = "http") const {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(QString::fromLatin1(scheme)).arg(port_);
    }
    std::vector<RecordedRequest> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits (briefly) until n requests arrived; answers them.
    std::vector<RecordedRequest> waitFor(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            {
                // Held for this block only, so handlers can record while the loop sleeps.
                std::lock_guard lock(mutex_);
                if (requests_.size() >= n) return requests_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // When the time runs out the list may hold fewer than n entries, so callers check its
        // size.
        return requests();
    }

private:
    Handler wrap(Handler h) {
        return [this, h = std::move(h)](const httplib::Request &req, httplib::Response &res) {
            RecordedRequest r;
            r.method = req.method;
            r.path = req.path;
            r.target = req.target;
            // httplib has already decoded the parameters: "a=1%202&b=3" is recorded as "a=1
            // 2&b=3".
            for (const auto &[k, v] : req.params) r.query += (r.query.empty() ? "" : "&") + k + "=" + v;
            r.headers = req.headers;
            r.body = req.body;
            r.files = req.files;
            {
                // Released before h runs, so a slow handler does not hold up requests() or other
                // records.
                std::lock_guard lock(mutex_);
                requests_.push_back(std::move(r));
            }
            h(req, res);
        };
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    int port_ = 0;
};

// A port where nobody listens.
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() then reads back. The socket
    // never listens, so connecting to that port is refused.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}
