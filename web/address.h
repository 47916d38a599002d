// A client's address as the server counts and logs it: an IPv4 client
// reached through an IPv6 socket (::ffff:203.0.113.5) is the IPv4 client,
// and the per-address limits count an IPv6 client by its network prefix,
// since one customer's /64 holds 2^64 addresses.
#pragma once

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/ip/address.hpp>
#include <string>

namespace vok::web {

// An IPv4-mapped IPv6 address as the IPv4 address; any other as it is.
boost::asio::ip::address plain_address(const boost::asio::ip::address& address);

// What the per-address limits count for `address`: an IPv4 address whole,
// an IPv6 one by its first `ipv6_prefix` bits, as "2001:db8:1:2::/64".
std::string limit_key(const boost::asio::ip::address& address, int ipv6_prefix);

}  // namespace vok::web
