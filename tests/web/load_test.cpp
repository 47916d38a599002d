// 200 applicants at once on loopback, each typing a whole application in a
// session of their own: every file byte-exact, none lost, nothing left over.
// Bounded: each wait has its limit and the whole test its ctest timeout;
// how fast it goes is measured in the benchmark, not here.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/web/application.h"
#include "tests/e2e/checks.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

constexpr int kApplicants = 200;

TEST(WebLoad, TwoHundredApplicantsAtOnceEachGetTheirOwnFile) {
  const std::string count = std::to_string(kApplicants);
  std::vector<std::string> options = one_address_may_hold(std::stoi(count));
  options.insert(options.end(), {"--max-sessions", count});
  WebServer server(options);
  std::vector<std::string> failures(kApplicants);
  std::vector<std::string> files(kApplicants);
  std::vector<std::thread> applicants;
  for (int i = 0; i < kApplicants; ++i)
    applicants.emplace_back([&, i] {
      WebClient client(server.port());
      if (!client.opened()) {
        failures[i] = "no session";
        return;
      }
      if (auto typed = type_application(client, files[i]); !typed) failures[i] = typed.message();
      else if (!client.wait_closed(std::chrono::seconds(30))) failures[i] = "the session never closed";
      else if (client.close_reason() != "application received") failures[i] = "closed: " + client.close_reason();
    });
  for (auto& applicant : applicants) applicant.join();
  for (int i = 0; i < kApplicants; ++i) EXPECT_EQ(failures[i], "") << "applicant " << i;

  const auto dirs = server.session_dirs();
  ASSERT_EQ(dirs.size(), static_cast<std::size_t>(kApplicants));
  for (const auto& dir : dirs) {
    const std::string got = read_file(dir / "Vok-App.Txt");
    EXPECT_TRUE(same_bytes(got, files[0])) << dir;
  }
  EXPECT_EQ(server.log_lines().size(), static_cast<std::size_t>(kApplicants));
  for (const auto& line : server.log_lines()) EXPECT_NE(line.find(" status 0"), std::string::npos) << line;
  EXPECT_TRUE(children_of(server.pid()).empty());
}

}  // namespace

}  // namespace vok
