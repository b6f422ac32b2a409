/*
 * Answers canned HTTP responses from one background thread while the test thread edits the routes
 * and reads back what was asked. The server thread polls a wake pipe, the listening socket and the
 * open connections together. Bytes gather per connection until the header's blank line arrives;
 * then the path is looked up, and the answer is sent or the connection is held. Routes and logged
 * targets are shared between the two threads under one mutex, and the request count is atomic.
 * Destruction writes to the pipe, waits for the thread and then closes the descriptors.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests, on an ephemeral port and its own thread. Each
// connection carries one request and is closed after the answer ("Connection: close"). Unknown
// paths answer 404. Routes may be changed while the server runs.
class HttpTestServer {
public:
    HttpTestServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The zeroed address asks for port 0, so bind picks a free port and getsockname writes the
        // chosen one back into address.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe2(wake_, O_CLOEXEC) != 0) {
            throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        // Started last, since Serve uses the listener and the pipe at once. Clients that connect
        // before it runs wait in the listen backlog.
        thread_ = std::thread([this] { Serve(); });
    }

    ~HttpTestServer() {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
        // The join must come before the closes: Serve polls these descriptors until it returns,
        // and it closes the remaining connections itself.
        thread_.join();
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }

    // The thread holds this object's address and the object owns raw descriptors, so a copy would
    // close them twice.
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Answers GET `path` (without its query) with this status, body and content type.
    void Route(const std::string& path, int status, std::string body,
               std::string contentType = "text/plain") {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Answer{status, std::move(body), std::move(contentType), {}, false};
    }

    void Redirect(const std::string& path, std::string location, int status = 302) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Answer{status, {}, "text/plain", std::move(location), false};
    }

    // Reads the request and never answers; the connection stays open until the server stops or
    // the client gives up.
    void NeverAnswer(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Status 0 is not sent, because Read tests the last flag before it builds a response.
        routes_[path] = Answer{0, {}, {}, {}, true};
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    uint16_t Port() const { return port_; }

    // Complete requests received so far, answered or held.
    int RequestCount() const { return requestCount_.load(); }
    // Request targets in arrival order, queries included.
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // The defaults are the answer for an unknown path: Read starts from them and replaces them
    // when a route matches.
    struct Answer {
        int status = 404;
        std::string body = "not found";
        std::string contentType = "text/plain";
        std::string location;
        bool never = false;
    };
    struct Connection {
        int fd;
        std::string received;
        // Set once a complete request hit a NeverAnswer route; later bytes on the connection are
        // dropped.
        bool held = false;
    };

    static constexpr size_t kMaxRequestBytes = 64 * 1024;

    // Other codes still get a well-formed status line: 503 becomes "503 Status".
    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 301:
                return "Moved Permanently";
            case 302:
                return "Found";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    // send may take part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
    // turns a write to a closed peer into an error return instead of a SIGPIPE that would end the
    // test process; the rest is then dropped silently.
    static void SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }

    void Serve() {
        std::vector<Connection> connections;
        for (;;) {
            // The order matters: 0 is the wake pipe, 1 the listener, and connection i sits at i +
            // 2. The list is rebuilt each round because connections come and go.
            std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Connection& connection : connections) {
                fds.push_back({connection.fd, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                continue;
            }
            if (fds[0].revents != 0) {
                break;
            }
            std::vector<Connection> open;
            for (size_t i = 0; i < connections.size(); ++i) {
                // Any event counts, hang-ups and errors included; recv then reports the end and
                // the connection is closed.
                if (fds[i + 2].revents != 0 && Read(connections[i])) {
                    ::close(connections[i].fd);
                } else {
                    open.push_back(std::move(connections[i]));
                }
            }
            // Accepting comes after the loop above, so a new connection is first read in the next
            // round, when it has its own poll entry.
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    open.push_back({fd, {}, false});
                }
            }
            connections = std::move(open);
        }
        for (const Connection& connection : connections) {
            ::close(connection.fd);
        }
    }

    // Reads what arrived; true when the connection is done with and should be closed.
    bool Read(Connection& connection) {
        char buffer[4096];
        const ssize_t n = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return true;
        }
        // Held connections are still read, both to notice the client leaving and to keep unread
        // bytes from waking poll at once each round.
        if (connection.held) {
            return false;
        }
        connection.received.append(buffer, static_cast<size_t>(n));
        // The whole buffer is searched, so a blank line split over two reads is found. Without
        // one, more than 64 KiB closes the connection unanswered. A request body is not waited
        // for.
        if (connection.received.find("\r\n\r\n") == std::string::npos) {
            return connection.received.size() > kMaxRequestBytes;
        }
        const size_t lineEnd = connection.received.find("\r\n");
        const std::string line = connection.received.substr(0, lineEnd);
        const size_t first = line.find(' ');
        const size_t second = line.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            SendAll(connection.fd,
                    "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return true;
        }
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // "/a?b=1" and the path "/a". Without a '?', find returns npos and substr keeps the whole
        // target. The method is not looked at.
        const std::string target = line.substr(first + 1, second - first - 1);
        const std::string path = target.substr(0, target.find('?'));
        Answer answer;
        {
            // The answer is copied out so that the lock is not held while sending. The target is
            // logged before the count goes up, so a test that sees a count of n finds at least n
            // targets.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(target);
            if (auto it = routes_.find(path); it != routes_.end()) {
                answer = it->second;
            }
        }
        ++requestCount_;
        if (answer.never) {
            connection.held = true;
            return false;
        }
        std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                               "\r\nContent-Type: " + answer.contentType +
                               "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                               "\r\nConnection: close\r\n";
        if (!answer.location.empty()) {
            response += "Location: " + answer.location + "\r\n";
        }
        SendAll(connection.fd, response + "\r\n" + answer.body);
        return true;
    }

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t port_ = 0;
    // Guards routes_ and requests_; mutable so that the const Requests() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::vector<std::string> requests_;
    std::atomic<int> requestCount_{0};
    std::thread thread_;
};
