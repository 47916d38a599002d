#include "app/options.h"

#include <algorithm>

#include "command_line/escaped_name.h"
#include "version.h"

namespace vok {

namespace {

constexpr std::string_view kProgram = "vok-app";

constexpr Option kOptions[] = {
    {"--help", "print this help and exit", [](CommandLine& c) { c.help = true; }},
    {"--version", "print the version and exit", [](CommandLine& c) { c.version = true; }},
    {"--cp437", "send and read code page 437 bytes, for BBS terminals", [](CommandLine& c) { c.cp437 = true; }},
};

std::string usage() {
  std::size_t width = 0;
  for (const Option& o : kOptions) width = std::max(width, o.name.size());
  std::string text = "Usage: vok-app [OPTION]\n"
                     "Takes one applicant through the VoK application form on this terminal\n"
                     "and writes the answers to Vok-App.Txt in the current directory.\n"
                     "\n";
  for (const Option& o : kOptions) {
    text.append("  ").append(o.name).append(width + 2 - o.name.size(), ' ').append(o.help).append("\n");
  }
  return text.append("\nThe keys, the file and the exit statuses: man vok-app\n");
}

}  // namespace

std::span<const Option> command_options() { return kOptions; }

CommandLine parse_command_line(std::span<const char* const> args) {
  CommandLine command;
  for (const std::string_view arg : args) {
    const auto known = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&](const Option& o) { return o.name == arg; });
    if (known == std::end(kOptions)) {
      command.mistake = std::string(kProgram)
                            .append(": unknown argument '")
                            .append(escaped_name(arg))
                            .append("'; try 'vok-app --help'");
      break;
    }
    known->set(command);
  }
  return command;
}

std::optional<int> answer_at_once(const CommandLine& command, std::ostream& out, std::ostream& err) {
  if (!command.mistake.empty()) {
    err << command.mistake << '\n';
    return 2;
  }
  if (command.help) {
    out << usage();
  } else if (command.version) {
    out << kProgram << ' ' << kVersion << '\n';
  } else {
    return std::nullopt;
  }
  out.flush();
  return out ? 0 : 1;
}

}  // namespace vok
