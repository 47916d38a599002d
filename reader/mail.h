// Each application as a mail to the group, through the machine's sendmail
// (exim4's, msmtp's, or any other that takes the usual options).
#pragma once

#include <string>
#include <string_view>

#include "reader/render.h"

namespace vok {

inline constexpr const char* kSendmail = "/usr/sbin/sendmail";

// Whether `address` can stand as one recipient on sendmail's command line
// and in a To: line: local@domain in printable ASCII, no blank, no comma, no
// leading hyphen.
bool plain_address(std::string_view address);

// The mail for one entry, with LF line ends as sendmail takes it: To, a
// Subject with the handle and the positions (RFC 2047, UTF-8), the text of
// the application or the reason it could not be read.
std::string mail_for(const Entry& e, std::string_view to);

// Hands `message` to sendmail for `to`: empty once it took it, else why not.
std::string send_mail(std::string_view message, std::string_view to, const char* sendmail = kSendmail);

}  // namespace vok
