#include "command_line/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "command_line/escaped_name.h"

namespace vok {

namespace {

constexpr std::string_view kOptionsEnd = "--";
constexpr std::string_view kStandardInput = "-";
constexpr std::size_t kLineWidth = 79;

struct Shared {
  std::string_view shown;
  std::string_view help;
};

constexpr Shared kShared[] = {
    {"-h, --help", "print this help and exit"},
    {"--version", "print the version and exit"},
    {"--", "end of the options: every argument after it is an operand"},
};

std::string quoted(std::string_view arg) {
  std::string text(1, '\'');
  text.append(escaped_name(arg)).push_back('\'');
  return text;
}

}  // namespace

Arguments parse_arguments(std::span<const Option> table, std::span<const char* const> args, bool takes_operands) {
  Arguments said;
  const auto mistake = [&](std::string text) {
    said.mistake = std::move(text);
    return said;
  };
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_end || arg.empty() || arg.front() != '-' || arg == kStandardInput) {
      if (!takes_operands) return mistake("unexpected argument " + quoted(arg));
      said.operands.emplace_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const bool shared = name == "-h" || name == "--help" || name == "--version";
    if (arg == kOptionsEnd) {
      options_end = true;
    } else if (shared && equals != std::string_view::npos) {
      return mistake("option " + quoted(name) + " takes no value");
    } else if (shared) {
      (name == "--version" ? said.version : said.help) = true;
    } else {
      const auto known =
          std::find_if(table.begin(), table.end(), [&](const Option& o) { return o.name == name; });
      if (known == table.end()) return mistake("unknown option " + quoted(name));
      GivenOption given{known->id, {}};
      if (known->value.empty()) {
        if (equals != std::string_view::npos) return mistake("option " + quoted(name) + " takes no value");
      } else if (equals != std::string_view::npos) {
        given.value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        given.value = args[++i];
      } else {
        return mistake("option " + quoted(name) + " needs a value (" + std::string(known->value) + ")");
      }
      said.options.push_back(std::move(given));
    }
  }
  return said;
}

std::string option_lines(std::span<const Option> table) {
  const auto shown = [](const Option& o) {
    return o.value.empty() ? std::string(o.name) : std::string(o.name) + " " + std::string(o.value);
  };
  std::size_t width = 0;
  for (const Option& o : table) width = std::max(width, shown(o).size());
  for (const Shared& s : kShared) width = std::max(width, s.shown.size());
  std::string text;
  // Each help wrapped at a word to the width of a terminal, under itself.
  const std::size_t column = 2 + width + 2;
  const auto line = [&](const std::string& left, std::string_view help) {
    text.append("  ").append(left).append(width + 2 - left.size(), ' ');
    while (column + help.size() > kLineWidth) {
      const std::size_t cut = help.rfind(' ', kLineWidth - column);
      if (cut == std::string_view::npos || cut == 0) break;
      text.append(help.substr(0, cut)).append("\n").append(column, ' ');
      help.remove_prefix(cut + 1);
    }
    text.append(help).append("\n");
  };
  for (const Option& o : table) line(shown(o), o.help);
  for (const Shared& s : kShared) line(std::string(s.shown), s.help);
  return text;
}

std::string version_line(std::string_view program, std::string_view version) {
  return std::string(program).append(" ").append(version).append("\n");
}

int usage_error(std::string_view program, std::string_view mistake, std::ostream& err) {
  err << program << ": " << mistake << "\nTry '" << program << " --help'.\n";
  err.flush();
  return kUsageError;
}

int output_written(std::string_view program, std::ostream& out, std::ostream& err, int status) {
  errno = 0;
  out.flush();
  if (out) return status;
  const int why = errno;
  err << program << ": cannot write the output" << (why != 0 ? std::string(": ") + std::strerror(why) : "") << '\n';
  return kAnswerNotWritten;
}

int print_answer(std::string_view program, std::string_view text, std::ostream& out, std::ostream& err) {
  out << text;
  return output_written(program, out, err, 0);
}

}  // namespace vok
