#include "web/http_connection.h"

#include <boost/algorithm/string/predicate.hpp>
#include <fstream>
#include <iterator>

#include "web/session.h"

namespace vok::web {

namespace {

constexpr std::size_t kHeaderLimit = 8192;
constexpr std::size_t kBodyLimit = 1024;  // nothing here takes a body

// The page loads nothing from elsewhere and may not be framed; the download
// token must not leak through a Referer.
void secure(http::response<http::string_body>& response) {
  response.set(http::field::server, "vok-app-web");
  response.set("Content-Security-Policy",
               "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self'; frame-ancestors 'none'");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
}

std::string path_of(beast::string_view target) {
  const auto query = target.find('?');
  return std::string(target.substr(0, query));
}

}  // namespace

HttpConnection::HttpConnection(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
  beast::error_code error;
  // Keys and echoes are a few bytes each: send them at once, never batched.
  stream_.socket().set_option(tcp::no_delay(true), error);
  const auto peer = stream_.socket().remote_endpoint(error);
  peer_ = error ? "unknown" : peer.address().to_string();
}

void HttpConnection::read() {
  request_method_ = http::verb::get;
  parser_.emplace();
  parser_->header_limit(kHeaderLimit);
  parser_->body_limit(kBodyLimit);
  // A slow or half-open request is cut off when the time is up.
  stream_.expires_after(server_.options().request_timeout);
  http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error == http::error::header_limit || error == http::error::body_limit) {
      Request request;
      request.version(11);
      request.keep_alive(false);
      self->answer(self->refusal(request, error == http::error::body_limit ? http::status::payload_too_large
                                                                          : http::status::request_header_fields_too_large,
                                 "The request is too large."));
      return;
    }
    if (error) {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
      return;
    }
    self->request_method_ = self->parser_->get().method();
    self->handle(self->parser_->release());
  });
}

void HttpConnection::handle(Request request) {
  const std::string path = path_of(request.target());
  if (path == "/session") {
    if (websocket::is_upgrade(request)) return open_session(std::move(request));
    return answer(refusal(request, http::status::bad_request, "This address is for the form's WebSocket."));
  }
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    Response refused = refusal(request, http::status::method_not_allowed, "Only GET and HEAD are served here.");
    refused.set(http::field::allow, "GET, HEAD");
    return answer(std::move(refused));
  }
  if (path == "/" && server_.full())
    return answer(asset(request, server_.page().busy(), http::status::service_unavailable));
  if (const Asset* found = server_.page().find(path)) return answer(asset(request, *found, http::status::ok));
  constexpr std::string_view kDownloads = "/download/";
  if (path.rfind(kDownloads, 0) == 0) return answer(download(request, path.substr(kDownloads.size())));
  answer(refusal(request, http::status::not_found, "There is nothing here."));
}

void HttpConnection::open_session(Request request) {
  if (!origin_allowed(request))
    return answer(refusal(request, http::status::forbidden, "This origin may not open a session."));
  const std::string address = client_address(request);
  switch (server_.admission(address)) {
    case Server::Admission::Open: break;
    case Server::Admission::Busy:
      return answer(asset(request, server_.page().busy(), http::status::service_unavailable));
    case Server::Admission::AddressFull:
      return answer(refusal(request, http::status::too_many_requests,
                            "Too many sessions from this address: finish one first."));
    case Server::Admission::Stopping:
      return answer(refusal(request, http::status::service_unavailable, "The server is stopping."));
  }
  auto session = std::make_shared<Session>(server_, Session::Socket(std::move(stream_)), address);
  server_.admit(session, address);
  session->start(std::move(request));
}

void HttpConnection::answer(Response response) {
  response_ = std::move(response);
  response_->prepare_payload();
  // HEAD gets the length GET would have, and no body.
  if (request_method_ == http::verb::head) response_->body().clear();
  http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (!error && self->response_->keep_alive()) return self->read();
    beast::error_code ignored;
    self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  });
}

HttpConnection::Response HttpConnection::asset(const Request& request, const Asset& asset, http::status status) {
  const Encoded& encoded = asset.for_request(request[http::field::accept_encoding]);
  const bool page = status == http::status::ok;
  // A browser that holds this very form asks with its tag and gets a few
  // bytes back instead of the file.
  const auto tags = request[http::field::if_none_match];
  const bool unchanged = page && (tags == "*" || tags.find(encoded.etag) != std::string_view::npos);
  Response response{unchanged ? http::status::not_modified : status, request.version()};
  secure(response);
  response.set(http::field::content_type, asset.type);
  response.set(http::field::vary, "Accept-Encoding");
  if (page) {
    response.set(http::field::etag, encoded.etag);
    response.set(http::field::cache_control, asset.cache_control);
  } else {
    response.set(http::field::cache_control, "no-store");
  }
  if (!unchanged) {
    if (!encoded.encoding.empty()) response.set(http::field::content_encoding, encoded.encoding);
    response.body() = encoded.body;
  }
  response.keep_alive(request.keep_alive());
  return response;
}

HttpConnection::Response HttpConnection::download(const Request& request, const std::string& token) {
  const std::filesystem::path file = server_.download(token);
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in)
    return refusal(request, http::status::not_found, "This download has expired or never was.");
  Response response{http::status::ok, request.version()};
  secure(response);
  // The file is code page 437 text, kept byte for byte.
  response.set(http::field::content_type, "application/octet-stream");
  response.set(http::field::content_disposition, "attachment; filename=\"Vok-App.Txt\"");
  response.set(http::field::cache_control, "no-store");
  response.body().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  response.keep_alive(request.keep_alive());
  return response;
}

HttpConnection::Response HttpConnection::refusal(const Request& request, http::status status, const std::string& text) {
  Response response{status, request.version()};
  secure(response);
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.body() = text + "\n";
  response.keep_alive(false);
  return response;
}

// A browser names the page's origin in every WebSocket handshake; only the
// page's own (or the public one named with --origin) may open a session, so
// no other site can open one in a visitor's name.
bool HttpConnection::origin_allowed(const Request& request) const {
  const auto origin = request[http::field::origin];
  if (origin.empty()) return false;
  const auto& origins = server_.options().origins;
  if (origins.empty()) {
    const auto host = request[http::field::host];
    return !host.empty() && boost::iequals(origin, "http://" + std::string(host));
  }
  for (const std::string& allowed : origins)
    if (boost::iequals(origin, allowed)) return true;
  return false;
}

// Behind a reverse proxy every peer is the proxy: with --forwarded the
// client is the last address the proxy added to X-Forwarded-For.
std::string HttpConnection::client_address(const Request& request) const {
  if (!server_.options().forwarded) return peer_;
  std::string forwarded(request["X-Forwarded-For"]);
  const auto comma = forwarded.rfind(',');
  if (comma != std::string::npos) forwarded.erase(0, comma + 1);
  const auto first = forwarded.find_first_not_of(' ');
  const auto last = forwarded.find_last_not_of(' ');
  return first == std::string::npos ? peer_ : forwarded.substr(first, last - first + 1);
}

}  // namespace vok::web
