// One HTTP request to the server, as a browser sends it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vok {

struct HttpAnswer {
  unsigned status = 0;
  std::string content_type;
  std::string body;
};

HttpAnswer http_get(unsigned short port, const std::string& target);

}  // namespace vok
