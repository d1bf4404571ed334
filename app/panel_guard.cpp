/*
 * Decides whether a request to the parameter panel may go on to its handler. Stops checks the
 * Host, then the Origin, then the secret, and for /api/ paths also a header and the body's type.
 * The secret first arrives in the page's address, and OpenPage exchanges it for the cookie that
 * later requests are checked by. The guard keeps no state between requests beyond the secret and
 * host list it was built with.
 */
#include "app/panel_guard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/random_token.h"
#include "host/sysutils.h"

namespace trct {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void Refuse(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json; charset=utf-8");
}

void RefusePage(httplib::Response& res, const std::string& message) {
  res.status = 403;
  // The message is inserted as HTML without escaping, so callers must pass fixed markup and no
  // text from the request.
  res.set_content(
      "<!DOCTYPE html><html lang=\"pt-BR\"><meta charset=\"utf-8\"><title>TRCT</title><p>" + message + "</p></html>",
      "text/html; charset=utf-8");
}

}  // namespace

std::string CookieValue(const std::string& header, const std::string& name) {
  std::size_t pos = 0;
  while (pos < header.size()) {
    std::size_t end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    // From "a=1; b=x=y" the name "b" gives "x=y": the space after the semicolon is trimmed and the
    // pair is split at its first equals sign. The first match wins, and a missing cookie gives an
    // empty string.
    const std::string pair = Trim(header.substr(pos, end - pos));
    const auto eq = pair.find('=');
    if (eq != std::string::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
    pos = end + 1;
  }
  return {};
}

PanelGuard::PanelGuard(std::string secret, std::vector<std::string> hosts)
    : secret_(std::move(secret)), hosts_(std::move(hosts)) {}

bool PanelGuard::HostIsOurs(const std::string& host) const {
  return std::any_of(hosts_.begin(), hosts_.end(), [&host](const std::string& h) { return SameText(h, host); });
}

// Behind a TLS proxy the page's origin is https on the same name.
bool PanelGuard::OriginIsOurs(const std::string& origin) const {
  return std::any_of(hosts_.begin(), hosts_.end(), [&origin](const std::string& h) {
    return SameText(origin, "http://" + h) || SameText(origin, "https://" + h);
  });
}

bool PanelGuard::HasSecretCookie(const httplib::Request& req) const {
  return SameSecret(secret_, CookieValue(req.get_header_value("Cookie"), kSecretCookie));
}

// The page: the address with the secret sets the cookie and sends the
// browser on to the bare address; without either it is refused.
bool PanelGuard::OpenPage(const httplib::Request& req, httplib::Response& res) const {
  // True means that the response is already filled in, be it a refusal or the redirect; false
  // leaves the page to the caller.
  if (req.has_param("chave")) {
    if (!SameSecret(secret_, req.get_param_value("chave"))) {
      RefusePage(res, "Chave inválida. Abra o painel pelo endereço que o <code>trct serve</code> mostrou no terminal.");
      return true;
    }
    // The 303 takes the secret out of the address shown. HttpOnly hides the cookie from page
    // scripts, SameSite=Strict keeps it off requests coming from other sites, and no-store keeps
    // this answer out of caches.
    res.status = 303;
    res.set_header("Location", "/");
    res.set_header("Set-Cookie", std::string(kSecretCookie) + "=" + secret_ + "; HttpOnly; SameSite=Strict; Path=/");
    res.set_header("Cache-Control", "no-store");
    return true;
  }
  if (!HasSecretCookie(req)) {
    RefusePage(res,
               "Abra o painel pelo endereço completo (com a chave) que o <code>trct serve</code> mostrou no "
               "terminal.");
    return true;
  }
  return false;
}

bool PanelGuard::Stops(const httplib::Request& req, httplib::Response& res) const {
  if (!HostIsOurs(req.get_header_value("Host"))) {
    Refuse(res, 403, "Endereço não reconhecido: o painel só atende pelo endereço em que escuta.");
    return true;
  }
  const std::string origin = req.get_header_value("Origin");
  // Browsers omit Origin on ordinary navigation, so its absence is accepted and only a foreign
  // value is refused.
  if (!origin.empty() && !OriginIsOurs(origin)) {
    Refuse(res, 403, "Pedido de outra origem (" + origin + ") recusado.");
    return true;
  }
  if (req.path == "/") return req.method == "GET" && OpenPage(req, res);
  if (!HasSecretCookie(req)) {
    Refuse(res, 403, "Sem a chave do painel: abra-o pelo endereço que o trct serve mostrou no terminal.");
    return true;
  }
  if (!StartsWith(req.path, "/api/")) return false;
  // A page of another origin cannot add a header of its own without the browser first asking this
  // server for permission.
  if (!req.has_header(kSessionHeader)) {
    Refuse(res, 403, std::string("Pedido sem o cabeçalho ") + kSessionHeader + " do painel.");
    return true;
  }
  // Compared as a prefix so that "application/json; charset=utf-8" is accepted.
  if (req.method == "POST" && !StartsWith(req.get_header_value("Content-Type"), "application/json")) {
    Refuse(res, 415, "O corpo do pedido deve ser application/json.");
    return true;
  }
  return false;
}

}  // namespace trct
