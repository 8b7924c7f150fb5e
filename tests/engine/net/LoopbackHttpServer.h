/*
 * Serves canned HTTP answers from a table keyed by path, one request per connection. The
 * constructor opens the listening socket and starts AcceptLoop on its own thread, which gives each
 * client a further thread running Serve: read the head, look up the path, send, close. One mutex
 * guards the routes, the list of handler threads and the stop flag, and the destructor wakes the
 * hanging handlers and joins all threads.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a port the system picks, for download tests. Each route is a
// fixed answer; "hang" routes accept the request and never answer until the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        std::string location;         // a redirect's target
        bool sendLength = true;       // false: no Content-Length, the body ends when the connection closes
        bool hang = false;            // never answer
    };

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        // Binding to port 0 lets the system choose, so the number Url needs can only be read back
        // afterwards.
        port = ntohs(address.sin_port);
        // Started last, since AcceptLoop uses the listening socket at once.
        acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackHttpServer() {
        {
            // Taking the lock means that a hanging handler either sees the flag before it waits or
            // is already waiting when notified.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        // The acceptor goes first: once it has ended, nobody adds to `handlers`, and the loop can
        // walk it without the lock.
        acceptor.join();
        for (auto& t : handlers) t.join();
    }

    void Route(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        // Replaces an earlier answer for the same path. Requests look it up when they arrive, so
        // routes may change while the server runs.
        routes[path] = std::move(answer);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    void AcceptLoop() {
        while (true) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(mutex);
            if (stopping) {
                ::close(client);
                return;
            }
            handlers.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /a HTTP/1.1" `start` is 4 and the next space is at 6, which gives "/a". A query
        // string stays part of the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Answer answer;
        {
            std::unique_lock lock(mutex);
            auto it = routes.find(path);
            if (it == routes.end()) {
                answer.status = 404;
                answer.body = "no such thing";
            } else {
                // Copied so that sending needs no lock. The wait below releases the lock too, so a
                // hanging route does not block the others.
                answer = it->second;
            }
            if (answer.hang) wake.wait(lock, [this] { return stopping; });
        }
        if (!answer.hang) Send(client, answer);
        ::close(client);
    }

    static void Send(int client, const Answer& a) {
        std::string head = "HTTP/1.1 " + std::to_string(a.status) + (a.status < 400 ? " OK" : " Error") + "\r\n";
        head += "Content-Type: " + a.contentType + "\r\nConnection: close\r\n";
        if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
        if (a.sendLength) head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
        head += "\r\n";
        SendAll(client, head);
        SendAll(client, a.body);
    }
    static void SendAll(int client, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // connection into an error result instead of a signal that would end the test process.
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client gave up (a size cap): fine
            sent += static_cast<size_t>(n);
        }
    }

    int listener = -1;
    int port = 0;
    std::thread acceptor;
    std::vector<std::thread> handlers;
    std::map<std::string, Answer> routes;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};
