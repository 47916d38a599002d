#include "bench/report.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/reference_session.h"

namespace vok {

namespace {

std::string format(const char* pattern, ...) {
  char buffer[256];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

// One figure beside its target.
void target(std::ostream& out, const char* what, const std::string& figure, bool met) {
  out << format("  %-36s %s: %s\n", what, figure.c_str(), met ? "met" : "MISSED");
}

// The columns of a table of bytes: the renderer and the bound that goes with
// it, erasing and writing blanks, and ncurses beside the 16 colours.
struct Column {
  const char* head;
  const std::optional<OutputFigures>* figures;
};

std::vector<Column> columns(const Report& r, int mode) {
  std::vector<Column> c = {{"erasing", &r.renderer[mode][1]},
                           {"erase bound", &r.bound[mode][1]},
                           {"blanks", &r.renderer[mode][0]},
                           {"lower bound", &r.bound[mode][0]}};
  if (mode == 0) c.push_back({"ncurses", &r.ncurses});
  return c;
}

template <typename T>
void output_row(std::ostream& out, const char* what, const std::vector<Column>& cs, T OutputFigures::*field) {
  out << format("  %-30s", what);
  for (const Column& c : cs)
    out << (c.figures->has_value() ? format("%13.1f", static_cast<double>((**c.figures).*field)) : std::string(13, ' '));
  out << '\n';
}

void output_table(std::ostream& out, const Report& r, int mode, const char* colours) {
  const std::vector<Column> cs = columns(r, mode);
  out << format("  %-30s", colours);
  for (const Column& c : cs) out << format("%13s", c.head);
  out << '\n';
  output_row(out, "whole session", cs, &OutputFigures::session);
  output_row(out, "writes (screens with bytes)", cs, &OutputFigures::writes);
  output_row(out, "one reveal (26 steps)", cs, &OutputFigures::reveal);
  output_row(out, "one wipe (26 steps)", cs, &OutputFigures::wipe);
  output_row(out, "one bouncer step", cs, &OutputFigures::bouncer_step);
  output_row(out, "one typed character", cs, &OutputFigures::typed);
}

double ratio(std::size_t a, std::size_t b) { return static_cast<double>(a) / static_cast<double>(b); }

// The most the whole session may cost, erasing, for each screen it shows (the
// intro, the details screen, each position's form): 0.72 of what it cost when
// every blank was written with its foreground (62,145 and 106,593 bytes for
// eight screens).
constexpr double kTargetPerScreen[2] = {5'625, 9'587.5};

std::size_t session_target(int mode) {
  return static_cast<std::size_t>(kTargetPerScreen[mode] * kPasses);
}

void phase(std::ostream& out, const char* what, double mine, double theirs) {
  target(out, what, format("%.1f bytes, ncurses %.1f", mine, theirs), mine <= theirs);
}

void output_targets(std::ostream& out, const Report& r, int mode, const char* colours) {
  const auto& erasing = r.renderer[mode][1];
  const auto& blanks = r.renderer[mode][0];
  out << "\nTargets for the bytes, " << colours << '\n';
  if (erasing)
    target(out, "the session, erasing", format("%zu bytes, at most %zu", erasing->session, session_target(mode)),
           erasing->session <= session_target(mode));
  // Each stream against its own bound and against ncurses.
  for (int erases : {1, 0}) {
    const auto& mine = r.renderer[mode][erases];
    if (!mine) continue;
    const char* how = erases ? "erasing" : "blanks";
    if (const auto& bound = r.bound[mode][erases])
      target(out, erases ? "at most 1.15 x the erase-aware bound" : "at most 1.15 x the lower bound",
             format("%.3f x, %s", ratio(mine->session, bound->session), how),
             static_cast<double>(mine->session) <= 1.15 * static_cast<double>(bound->session));
    if (r.ncurses)
      target(out, "fewer bytes than ncurses", format("%.3f of its bytes, %s", ratio(mine->session, r.ncurses->session), how),
             mine->session < r.ncurses->session);
  }
  // ncurses draws in 16 colours, so the phases are held against it there.
  if (erasing && r.ncurses && mode == 0) {
    phase(out, "a reveal at most ncurses'", erasing->reveal, r.ncurses->reveal);
    phase(out, "a wipe at most ncurses'", erasing->wipe, r.ncurses->wipe);
    phase(out, "a bouncer step at most ncurses'", erasing->bouncer_step, r.ncurses->bouncer_step);
    phase(out, "a typed character at most ncurses'", erasing->typed, r.ncurses->typed);
  }
  for (const auto* f : {&erasing, &blanks}) {
    if (!f->has_value()) continue;
    const OutputFigures& mine = **f;
    const char* how = f == &erasing ? "erasing" : "blanks";
    target(out, "an unchanged screen costs nothing",
           format("%zu unchanged screens, %zu bytes, %s", mine.unchanged, mine.unchanged_bytes, how),
           mine.unchanged_bytes == 0);
    target(out, "a typed character costs its glyph",
           format("%zu of %zu with cursor and colour right, %s", mine.typed_in_run_at_glyph, mine.typed_in_run, how),
           mine.typed_in_run_at_glyph == mine.typed_in_run);
  }
}

bool any(const Report& r) {
  for (const auto& mode : r.renderer)
    for (const auto& f : mode)
      if (f) return true;
  for (const auto& mode : r.bound)
    for (const auto& f : mode)
      if (f) return true;
  return r.ncurses.has_value();
}

void print_output(std::ostream& out, const Report& r) {
  out << "\nBytes for the reference session: " << reference_session().size()
      << " screens (means of the eight reveals, wipes and bouncer steps)\n";
  output_table(out, r, 0, "16 colours");
  output_table(out, r, 1, "24-bit colour");
  output_targets(out, r, 0, "16 colours");
  output_targets(out, r, 1, "24-bit colour");
}

std::string pacing_text(const Pacing& p) {
  return format("%zu of %zu steps of %.0f ms, worst %.2f ms off, drift %+.2f ms", p.within, p.steps, p.step_ms,
                p.worst_ms, p.drift_ms);
}

void pacing(std::ostream& out, const char* what, const Pacing& p) {
  target(out, what, pacing_text(p), p.steps > 0 && p.within == p.steps);
}

std::string echo_text(const Echoes& e) {
  return format("%.0f us (median %.0f us, worst %.0f us, %zu keys)", e.p99_us, e.median_us, e.worst_us, e.samples);
}

void print_device(std::ostream& out, const DeviceFigures& d) {
  out << "\nThe real program on a pseudo-terminal\n";
  pacing(out, "pacing of the reveals (within 2 ms)", d.reveal);
  pacing(out, "pacing of the wipes (within 2 ms)", d.wipe);
  pacing(out, "pacing of the bouncer (within 2 ms)", d.bouncer);
  target(out, "processor time waiting for a key", format("%.3f ms in %.1f s", d.idle_cpu_ms, d.idle_seconds),
         d.idle_cpu_ms == 0);
  target(out, "processor time bouncing (< 1 %)",
         format("%.3f %% of a core over %.1f s", d.bouncer_cpu_percent, d.bouncer_seconds),
         d.bouncer_cpu_percent < 1.0);
  target(out, "key to echo, 99th percentile (< 1 ms)", echo_text(d.echo), d.echo.p99_us < 1000);
  target(out, "peak resident memory (< 8 MiB)",
         format("%.2f MiB, %s", d.peak_rss_mib, d.rss_at_exit ? "at its end" : "the most seen while it ran"),
         d.peak_rss_mib < 8.0);
  out << "\nWhat the machine allows: a bare loop on the same kind of terminal\n"
      << format("  %-36s %s\n", "a byte at deadlines 20 ms apart", pacing_text(d.bare_pacing).c_str())
      << format("  %-36s %s\n", "a byte echoed, 99th percentile", echo_text(d.bare_echo).c_str());
}

std::string flood_text(const Flood& f) {
  return format("%.1f MB/s of processor time (%.0f MB in %.2f s)", f.bytes_per_cpu_second / 1e6,
                static_cast<double>(f.bytes) / 1e6, f.cpu_seconds);
}

void print_flood(std::ostream& out, const FloodFigures& f) {
  out << "\nThe real program flooded with keys in a field\n"
      << format("  %-36s %s\n", "a flood of a tenth the size", flood_text(f.small).c_str());
  // Linear: the large flood costs no more a byte than the small one (a
  // quadratic cost would make it ten times as much).
  target(out, "the whole flood, at the same rate", flood_text(f.large),
         f.large.bytes_per_cpu_second >= 0.8 * f.small.bytes_per_cpu_second);
  target(out, "peak resident memory (< 8 MiB)", format("%.2f MiB, both floods included", f.peak_rss_mib),
         f.peak_rss_mib < 8.0);
}

}  // namespace

Report& report() {
  static Report r;
  return r;
}

void print_report(std::ostream& out, const Report& r) {
  if (any(r)) print_output(out, r);
  if (r.device) print_device(out, *r.device);
  if (r.flood) print_flood(out, *r.flood);
}

}  // namespace vok
