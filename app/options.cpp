#include "app/options.h"

#include "version.h"

namespace vok {

namespace {

constexpr std::string_view kProgram = "vok-app";

enum OptionId { kCp437, kTelnet, kDoor };

constexpr Option kOptions[] = {
    {"--cp437", "", "send and read code page 437 bytes, for BBS terminals", kCp437},
    {"--telnet", "", "standard input and output are a telnet connection", kTelnet},
    {"--door", "FILE", "run as a board's door, as its DOOR32.SYS or DOOR.SYS says", kDoor},
};

std::string usage() {
  return "Usage: vok-app [OPTION]\n"
         "Takes one applicant through the VoK application form on this terminal\n"
         "and writes the answers to Vok-App.Txt in the current directory.\n"
         "\n" +
         option_lines(kOptions) + "\nThe keys, the file and the exit statuses: man vok-app\n";
}

}  // namespace

std::span<const Option> command_options() { return kOptions; }

CommandLine parse_command_line(std::span<const char* const> args) {
  const Arguments said = parse_arguments(kOptions, args, false);
  CommandLine command;
  command.help = said.help;
  command.version = said.version;
  command.mistake = said.mistake;
  for (const GivenOption& o : said.options) {
    if (o.id == kCp437) command.cp437 = true;
    if (o.id == kTelnet) command.telnet = true;
    if (o.id == kDoor) command.door = o.value;
  }
  return command;
}

std::optional<int> answer_at_once(const CommandLine& command, std::ostream& out, std::ostream& err) {
  if (!command.mistake.empty()) return usage_error(kProgram, command.mistake, err);
  if (command.door && command.door->empty()) return usage_error(kProgram, "--door needs the drop file's name", err);
  if (command.help) return print_answer(kProgram, usage(), out, err);
  if (command.version) return print_answer(kProgram, version_line(kProgram, kVersion), out, err);
  return std::nullopt;
}

}  // namespace vok
