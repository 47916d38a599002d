#include "web/address.h"

#include <boost/asio/ip/network_v6.hpp>

namespace vok::web {

namespace ip = boost::asio::ip;

ip::address plain_address(const ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return ip::make_address_v4(ip::v4_mapped, address.to_v6());
  return address;
}

std::string limit_key(const ip::address& address, int ipv6_prefix) {
  const ip::address plain = plain_address(address);
  if (plain.is_v4() || ipv6_prefix >= 128) return plain.to_string();
  ip::address_v6 v6 = plain.to_v6();
  v6.scope_id(0);
  return ip::make_network_v6(v6, static_cast<unsigned short>(ipv6_prefix)).canonical().to_string();
}

}  // namespace vok::web
