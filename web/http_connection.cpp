#include "web/http_connection.h"

#include <boost/algorithm/string/predicate.hpp>

#include "web/address.h"
#include "web/refusal.h"
#include "web/session.h"

namespace vok::web {

// A request turned away before it could be a session, with the words it is
// given. (Sessions are refused through the WebSocket: see refusal.h.)
struct HttpRefusal {
  http::status status;
  const char* words;
};

namespace {

constexpr HttpRefusal kTooManyConnections{http::status::too_many_requests, "Too many connections from this address."};
constexpr HttpRefusal kForeignHost{http::status::misdirected_request, "This server does not answer for that host."};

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

http::response<http::string_body> refusal_response(unsigned version, const HttpRefusal& refusal) {
  http::response<http::string_body> response{refusal.status, version};
  secure(response);
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.body() = std::string(refusal.words) + "\n";
  response.keep_alive(false);
  return response;
}

}  // namespace

void refuse_connection(tcp::socket& socket) {
  auto response = refusal_response(11, kTooManyConnections);
  response.prepare_payload();
  beast::error_code ignored;
  // A fresh socket's send buffer takes these few bytes without waiting.
  socket.non_blocking(true, ignored);
  http::write(socket, response, ignored);
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
}

HttpConnection::HttpConnection(Server& server, tcp::socket socket, AddressCounts::Slot slot)
    : server_(server), stream_(std::move(socket)), slot_(std::move(slot)) {
  beast::error_code error;
  // Keys and echoes are a few bytes each: send them at once, never batched.
  stream_.socket().set_option(tcp::no_delay(true), error);
  const auto peer = stream_.socket().remote_endpoint(error);
  if (!error) peer_ = plain_address(peer.address());
  const auto local = stream_.socket().local_endpoint(error);
  if (!error) local_ = local.address();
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
  if (server_.options().origins.empty() && !server_.serves_host(request[http::field::host], local_))
    return answer(refusal(request, kForeignHost));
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
  std::string address = "unknown";
  std::string key = address;
  if (peer_) {
    const asio::ip::address client = client_address(request);
    address = client.to_string();
    key = server_.limit_key(client);
  }
  const Refusal* refused = origin_allowed(request) ? server_.admission(key) : &refusal_for("foreign origin");
  if (refused) return refuse(std::move(stream_), std::move(request), *refused, std::move(slot_));
  auto session = std::make_shared<Session>(server_, Session::Socket(std::move(stream_)), address, std::move(slot_));
  server_.admit(session, key);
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
  std::optional<std::string> file = server_.download(token);
  if (!file) return refusal(request, http::status::not_found, "This download has expired or never was.");
  Response response{http::status::ok, request.version()};
  secure(response);
  // The file is code page 437 text, kept byte for byte.
  response.set(http::field::content_type, "application/octet-stream");
  response.set(http::field::content_disposition, "attachment; filename=\"Vok-App.Txt\"");
  response.set(http::field::cache_control, "no-store");
  response.body() = std::move(*file);
  response.keep_alive(request.keep_alive());
  return response;
}

HttpConnection::Response HttpConnection::refusal(const Request& request, http::status status, const std::string& text) {
  return refusal_response(request.version(), {status, text.c_str()});
}

HttpConnection::Response HttpConnection::refusal(const Request& request, const HttpRefusal& refusal) {
  return refusal_response(request.version(), refusal);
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
// client is the last address a trusted proxy added to X-Forwarded-For. A
// peer that is no trusted proxy is the client, whatever it sends. Anything
// there that is not an address (a client can send the header too) counts
// for nothing, so that only an address reaches the limits and the log.
asio::ip::address HttpConnection::client_address(const Request& request) const {
  if (!server_.trusted_proxy(*peer_)) return *peer_;
  // The proxy appends its entry to the last of the header's lines.
  std::string_view forwarded;
  for (const auto& field : request)
    if (beast::iequals(field.name_string(), "X-Forwarded-For")) forwarded = field.value();
  if (const auto comma = forwarded.rfind(','); comma != std::string_view::npos) forwarded.remove_prefix(comma + 1);
  const auto first = forwarded.find_first_not_of(" \t");
  if (first == std::string_view::npos) return *peer_;
  forwarded = forwarded.substr(first, forwarded.find_last_not_of(" \t") - first + 1);
  beast::error_code error;
  const auto address = asio::ip::make_address(forwarded, error);
  // A zone (fe80::1%name) is the proxy's own business and no client's.
  if (error || (address.is_v6() && address.to_v6().scope_id() != 0)) return *peer_;
  return plain_address(address);
}

}  // namespace vok::web
