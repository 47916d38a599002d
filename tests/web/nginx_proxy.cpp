#include "tests/web/nginx_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace vok {

namespace {

}  // namespace

unsigned short free_loopback_port() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

namespace {

bool accepts(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

NginxProxy::NginxProxy(unsigned short server_port, unsigned short port) : port_(port) {
  const std::string dir = dir_.path().string();
  // One process, in the foreground, every file of its own in `dir`; the
  // location block is the manual's.
  dir_.write("nginx.conf", "daemon off;\nmaster_process off;\npid " + dir + "/nginx.pid;\nerror_log " + dir +
                               "/error.log;\nevents { worker_connections 512; }\nhttp {\n  access_log off;\n"
                               "  client_body_temp_path " + dir + "/body;\n  proxy_temp_path " + dir + "/proxy;\n"
                               "  fastcgi_temp_path " + dir + "/fastcgi;\n  uwsgi_temp_path " + dir + "/uwsgi;\n"
                               "  scgi_temp_path " + dir + "/scgi;\n"
                               "  server {\n    listen 127.0.0.1:" + std::to_string(port_) + ";\n"
                               "    location / {\n"
                               "      proxy_pass http://127.0.0.1:" + std::to_string(server_port) + ";\n"
                               "      proxy_http_version 1.1;\n"
                               "      proxy_set_header Upgrade $http_upgrade;\n"
                               "      proxy_set_header Connection \"upgrade\";\n"
                               "      proxy_set_header Host $host;\n"
                               "      proxy_set_header X-Forwarded-For $remote_addr;\n"
                               "      proxy_read_timeout 1h;\n"
                               "    }\n  }\n}\n");
  const std::string conf = dir + "/nginx.conf";
  const std::string log = dir + "/error.log";
  pid_ = fork();
  if (pid_ == 0) {
    close_range(3, ~0U, 0);
    execlp(VOK_NGINX_PATH, "nginx", "-p", dir.c_str(), "-c", conf.c_str(), "-e", log.c_str(), nullptr);
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!accepts(port_)) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error(std::string("nginx (") + VOK_NGINX_PATH + ") did not start" +
                               (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? ": not installed"
                                                                               : ": " + dir_.read("error.log")));
    }
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("nginx took no connection in 10 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

NginxProxy::~NginxProxy() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace vok
