#include "report.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "reference_session.h"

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

template <typename T>
void output_row(std::ostream& out, const char* what, const Report& r, T OutputFigures::*field) {
  out << format("  %-30s", what);
  for (const auto* f : {&r.renderer[0], &r.bound[0], &r.ncurses, &r.renderer[1], &r.bound[1]})
    out << (f->has_value() ? format("%13.1f", static_cast<double>((**f).*field)) : std::string(13, ' '));
  out << '\n';
}

double ratio(std::size_t a, std::size_t b) { return static_cast<double>(a) / static_cast<double>(b); }

void output_targets(std::ostream& out, const Report& r, int mode, const char* colours) {
  if (!r.renderer[mode]) return;
  const OutputFigures& mine = *r.renderer[mode];
  out << "\nTargets for the bytes, " << colours << '\n';
  if (r.ncurses)
    target(out, "fewer bytes than ncurses", format("%.3f of its bytes", ratio(mine.session, r.ncurses->session)),
           mine.session < r.ncurses->session);
  if (r.bound[mode])
    target(out, "at most 1.15 x the lower bound", format("%.3f x", ratio(mine.session, r.bound[mode]->session)),
           static_cast<double>(mine.session) <= 1.15 * static_cast<double>(r.bound[mode]->session));
  target(out, "an unchanged screen costs nothing",
         format("%zu unchanged screens, %zu bytes", mine.unchanged, mine.unchanged_bytes), mine.unchanged_bytes == 0);
  target(out, "a typed character costs its glyph",
         format("%zu of %zu with cursor and colour right", mine.typed_in_run_at_glyph, mine.typed_in_run),
         mine.typed_in_run_at_glyph == mine.typed_in_run);
}

void print_output(std::ostream& out, const Report& r) {
  out << "\nBytes for the reference session: " << reference_session().size()
      << " screens (means of the eight reveals, wipes and bouncer steps)\n"
      << format("  %-30s%13s%13s%13s%13s%13s\n", "", "renderer", "lower bound", "ncurses", "renderer", "lower bound")
      << format("  %-30s%13s%13s%13s%13s%13s\n", "", "16 colours", "16 colours", "", "24-bit", "24-bit");
  output_row(out, "whole session", r, &OutputFigures::session);
  output_row(out, "writes (screens with bytes)", r, &OutputFigures::writes);
  output_row(out, "one reveal (26 steps)", r, &OutputFigures::reveal);
  output_row(out, "one wipe (26 steps)", r, &OutputFigures::wipe);
  output_row(out, "one bouncer step", r, &OutputFigures::bouncer_step);
  output_row(out, "one typed character", r, &OutputFigures::typed);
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
  if (r.renderer[0] || r.renderer[1] || r.bound[0] || r.bound[1] || r.ncurses) print_output(out, r);
  if (r.device) print_device(out, *r.device);
  if (r.flood) print_flood(out, *r.flood);
}
