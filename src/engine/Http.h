#pragma once

#include <cstddef>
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

// The longest body a request reads unless its caller asks for less.
inline constexpr size_t kMaxHttpBodyBytes = 64u << 20;

// Asynchronous GET requests. Requests run off the main thread; Poll, called once per frame on
// the main thread, delivers the finished ones to their callbacks.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // A body longer than `maxBodyBytes` is not read past that size: the request fails.
    virtual void Get(const std::string& url, Callback done, double timeoutSeconds = 30.0,
                     size_t maxBodyBytes = kMaxHttpBodyBytes) = 0;
    virtual void Poll() = 0;
    virtual int Pending() const = 0;
};

}  // namespace engine
