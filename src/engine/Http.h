#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Result of one HTTP GET. `ok` is true only for a 2xx answer whose body was read completely.
struct HttpResponse {
    bool ok = false;
    long status = 0;  // 0 when the server could not be reached
    std::string error;
    std::vector<uint8_t> body;

    std::string Text() const { return std::string(body.begin(), body.end()); }
};

// Asynchronous GET requests. Requests run off the main thread; Poll, called once per frame on
// the main thread, delivers the finished ones to their callbacks.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void Get(const std::string& url, Callback done, double timeoutSeconds = 30.0) = 0;
    virtual void Poll() = 0;
    virtual int Pending() const = 0;
};

}  // namespace engine
