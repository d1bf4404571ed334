// Which requests `trct serve` takes as the clerk's: checked before any
// route, so that another web page open in the clerk's browser can neither
// drive the panel nor read what it printed.
//
// - The Host header must name the address the server listens on (a name
//   that a hostile site makes resolve to 127.0.0.1 does not pass).
// - The server makes a random secret at start-up; the address printed on
//   the terminal carries it once (/?chave=SECRET), and the page answers it
//   with a cookie (HttpOnly, SameSite=Strict) and a redirect that drops it
//   from the address bar. The page, the API and the outputs need the
//   cookie.
// - An API call also needs the custom header X-Trct-Session (which a page
//   of another site cannot send without the server's consent), an Origin,
//   when there is one, of the server itself, and a POST body of type
//   application/json (a form or text/plain post is refused with 415).
#pragma once

#include <string>
#include <vector>

#include <httplib.h>

namespace trct {

inline constexpr const char* kSessionHeader = "X-Trct-Session";
inline constexpr const char* kSecretCookie = "trct_chave";

class PanelGuard {
 public:
  // `hosts`: the Host values that name this server ("127.0.0.1:8765", ...).
  PanelGuard(std::string secret, std::vector<std::string> hosts);

  // True when the request is not let through; `res` then holds the answer
  // (a refusal, or the redirect that sets the cookie).
  bool Stops(const httplib::Request& req, httplib::Response& res) const;

 private:
  bool HostIsOurs(const std::string& host) const;
  bool OriginIsOurs(const std::string& origin) const;
  bool HasSecretCookie(const httplib::Request& req) const;
  bool OpenPage(const httplib::Request& req, httplib::Response& res) const;

  std::string secret_;
  std::vector<std::string> hosts_;
};

// The value of cookie `name` in a Cookie header; empty when absent.
std::string CookieValue(const std::string& header, const std::string& name);

}  // namespace trct
