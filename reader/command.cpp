#include "reader/command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/escaped_name.h"
#include "reader/follow.h"
#include "reader/mail.h"
#include "reader/mend.h"
#include "reader/render.h"
#include "reader/spool.h"
#include "version.h"

namespace vok {

namespace {

enum OptionId { kJson, kTable, kCsv, kFollow, kMail };

constexpr Option kOptions[] = {
    {"--json", "", "print one JSON object a line, one for each file", kJson},
    {"--table", "", "print one row for each application, then their count", kTable},
    {"--csv", "", "print a spreadsheet's rows (RFC 4180), one for each application", kCsv},
    {"--follow", "", "watch the spools given and print each application that lands in them", kFollow},
    {"--mail", "ADDRESS", "mail each application to ADDRESS through sendmail instead of printing it", kMail},
};

std::string usage() {
  return "Usage: vok-app-read [--json | --table | --csv | --mail ADDRESS] [--follow] FILE|SPOOL...\n"
         "Print received VoK application files (Vok-App.Txt) as readable text.\n"
         "A directory is read as a spool: every application file in it and in its\n"
         "session directories, in order of arrival. With FILE -, read standard input.\n"
         "\n" +
         option_lines(kOptions) +
         "\n"
         "Each file is checked against the layout of the application file. A file\n"
         "that mail or FTP mangled (LF line ends, a trailing Ctrl-Z or signature, the\n"
         "zero padding stripped or made blanks) is mended and says so. A file that\n"
         "does not match is named on standard error with the byte offset where it\n"
         "stops matching, and is not printed; the other files are still read.\n"
         "\n"
         "Exit status: 0 if every file was read, 1 if any was not, 2 for a usage error.\n";
}

// The name that stands for standard input, and how it is shown.
constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputShown = "standard input";

enum class Form { Text, Json, Table, Csv };

// `path` opened for reading if it is a regular file, or the reason why not.
// Opened without blocking, so that a FIFO with no writer (or a device that
// waits) cannot stall the reading of all the files after it.
int open_regular(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// The first `limit` bytes of what `fd` reads (all of an application file, and
// enough to show where anything else stops matching), or the reason why not.
// Closes `fd` unless it is standard input.
std::optional<std::string> read_all(int fd, std::size_t limit, std::string& why) {
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot read: ") + std::strerror(errno);
      if (fd != STDIN_FILENO) ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return bytes;
}

// The file's first `limit` bytes, or the reason why not.
std::optional<std::string> read_file(const std::string& path, bool standard_input, std::size_t limit,
                                     std::string& why) {
  if (standard_input) return read_all(STDIN_FILENO, limit, why);
  const int fd = open_regular(path, why);
  if (fd < 0) return std::nullopt;
  return read_all(fd, limit, why);
}

// One input to read: a file, or standard input.
struct Given {
  Input input;
  bool standard_input = false;
};

// The operands as inputs, a spool's files in their place: "-" is standard
// input, except after "--", where it is the file ./-.
std::vector<Given> inputs(const std::vector<std::string>& operands, std::size_t before_end) {
  std::vector<Given> out;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    const std::string& op = operands[i];
    if (op == kStandardInput && i < before_end) {
      out.push_back({{std::string(kStandardInput), std::nullopt}, true});
      continue;
    }
    const std::string path = op == kStandardInput ? "./-" : op;
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    if (found && S_ISDIR(st.st_mode)) {
      for (Input& in : spool_files(path)) out.push_back({std::move(in)});
    } else {
      out.push_back({{path, found ? arrival_of(path, st) : std::nullopt}});
    }
  }
  return out;
}

// How many operands stand before "--": every argument before it that is no
// option and no option's value.
std::size_t operands_before_end(std::span<const std::string> args) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") break;
    if (a.empty() || a.front() != '-' || a == kStandardInput) {
      ++n;
      continue;
    }
    const auto takes_value = [&](const Option& o) { return o.name == a && !o.value.empty(); };
    if (std::any_of(std::begin(kOptions), std::end(kOptions), takes_value)) ++i;
  }
  return n;
}

class Printer {
 public:
  Printer(Form form, std::string mail_to, std::ostream& out, std::ostream& err, const Layout& layout)
      : form_(form),
        mail_to_(std::move(mail_to)),
        out_(out),
        err_(err),
        layout_(layout),
        limit_(longest_mended_file(layout) + 1) {}

  void begin() {
    if (!mail_to_.empty()) return;
    if (form_ == Form::Table) out_ << table_.heading();
    if (form_ == Form::Csv) out_ << csv_header(layout_);
  }
  void end() {
    if (form_ == Form::Table && mail_to_.empty()) out_ << table_.count();
  }

  // Reads and prints one input; false when it was not read.
  bool print(const Given& g) {
    Entry e{g.input.path, g.standard_input ? std::string(kStandardInputShown) : escaped_name(g.input.path),
            g.input.arrival};
    std::optional<Reading> reading;
    std::string bytes;
    if (!g.input.problem.empty()) {
      e.error = g.input.problem;
    } else {
      std::string why;
      std::optional<std::string> read = read_file(g.input.path, g.standard_input, limit_, why);
      if (!read) {
        e.error = why;
      } else {
        bytes = std::move(*read);
        reading = read_application(bytes, layout_, bytes.size() < limit_);
        if (const auto* app = std::get_if<Application>(&reading->result)) {
          e.app = app;
          e.repairs = reading->repairs;
        } else {
          const Mismatch& m = std::get<Mismatch>(reading->result);
          e.error = describe(bytes, *reading);
          e.offset = m.offset;
          e.expected = m.expected;
          e.found = found_at(bytes, m);
        }
      }
    }
    if (!mail_to_.empty()) {
      if (const std::string why = send_mail(mail_for(e, mail_to_), mail_to_); !why.empty())
        err_ << kReaderName << ": " << e.shown << ": cannot mail it to " << mail_to_ << ": " << why << '\n';
    } else {
      print_as_chosen(e);
    }
    printed_ = printed_ || e.app != nullptr;
    if (e.app != nullptr) return true;
    // What was printed so far comes before the complaint on a shared terminal.
    out_.flush();
    err_ << kReaderName << ": " << e.shown << ": " << e.error << '\n';
    return false;
  }

 private:
  void print_as_chosen(const Entry& e) {
    switch (form_) {
      case Form::Text:
        if (e.app != nullptr) out_ << (printed_ ? "\n" : "") << text_block(e);
        break;
      case Form::Json: out_ << json_line(e) << '\n'; break;
      case Form::Table: out_ << table_.row(e); break;
      case Form::Csv: out_ << csv_row(e, layout_); break;
    }
  }

  Form form_;
  std::string mail_to_;
  std::ostream& out_;
  std::ostream& err_;
  const Layout& layout_;
  std::size_t limit_;
  Table table_;
  bool printed_ = false;
};

}  // namespace

int read_applications(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                      const Layout& layout) {
  std::vector<const char*> pointers;
  for (const std::string& a : args) pointers.push_back(a.c_str());
  const Arguments said = parse_arguments(kOptions, pointers, true);
  if (!said.mistake.empty()) return usage_error(kReaderName, said.mistake, err);
  if (said.help) {
    out << usage();
    return 0;
  }
  if (said.version) {
    out << version_line(kReaderName, kVersion);
    return 0;
  }
  Form form = Form::Text;
  bool following = false;
  std::string mail_to;
  for (const GivenOption& o : said.options) {
    if (o.id == kFollow) {
      following = true;
      continue;
    }
    if (o.id == kMail) {
      if (!plain_address(o.value))
        return usage_error(kReaderName, "--mail takes one plain address (local@domain), not '" +
                                            escaped_name(o.value) + "'", err);
      mail_to = o.value;
      continue;
    }
    const Form chosen = o.id == kJson ? Form::Json : o.id == kTable ? Form::Table : Form::Csv;
    if (form != Form::Text && form != chosen)
      return usage_error(kReaderName, "--json, --table and --csv: choose one", err);
    form = chosen;
  }
  if (!mail_to.empty() && form != Form::Text)
    return usage_error(kReaderName, "--mail sends the text: not with --json, --table or --csv", err);
  if (said.operands.empty()) return usage_error(kReaderName, "no file given", err);
  // A sendmail that ends early must not end the reader.
  if (!mail_to.empty()) ::signal(SIGPIPE, SIG_IGN);
  const std::size_t before_end = operands_before_end(args);

  Printer printer(form, mail_to, out, err, layout);
  if (following) {
    for (std::size_t i = 0; i < said.operands.size(); ++i) {
      struct stat st {};
      const std::string& op = said.operands[i];
      if ((op == kStandardInput && i < before_end) || ::stat(op.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return usage_error(kReaderName, "--follow watches directories: '" + escaped_name(op) + "' is not one", err);
    }
    printer.begin();
    out.flush();
    const int status = follow(
        said.operands,
        [&](const Input& in) {
          printer.print({in});
          out.flush();
          return static_cast<bool>(out);
        },
        err);
    return status;
  }

  printer.begin();
  int status = 0;
  for (const Given& g : inputs(said.operands, before_end))
    if (!printer.print(g)) status = 1;
  printer.end();
  return status;
}

}  // namespace vok
