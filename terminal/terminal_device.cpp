#include "terminal/terminal_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "terminal/output/view.h"
#include "terminal/tty/signals.h"
#include "terminal/tty/tty_modes.h"

namespace vok {

namespace {

// The time from now until `t` for ppoll: to the nanosecond, as a poll in whole
// milliseconds would end each step up to a millisecond late.
timespec time_until(std::chrono::steady_clock::time_point t) {
  const auto left = std::max(t - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

void TerminalSignal::end_by_it() const { terminal_signals::die_by(signal); }

TerminalDevice::TerminalDevice(int in_fd, int out_fd, ColourMode mode, const Capabilities& caps,
                               const Encoding& encoding)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      caps_(caps),
      output_(out_fd),
      // A crash cannot know where the text ends, so below the last row.
      crash_tail_(encoding.line_drawing().end + caps_.sgr0 + caps_.cnorm + absolute_move({1, kRows}, caps_.moves) +
                  "\r\n"),
      renderer_(mode, caps_, encoding),
      decoder_(caps_.keys, encoding),
      decoder_heard_(Clock::now()) {}

TerminalDevice::~TerminalDevice() { finish(); }

void TerminalDevice::start() {
  terminal_signals::install();
  output_.open_own();
  tty_modes::set_crash_output(output_.crash_fd(), crash_tail_);
  tty_modes::enter_raw(in_fd_);
  measure();
  started_ = true;
  if (line_ != nullptr) take_keys(decoder_.feed(line_->early()));
}

void TerminalDevice::finish(bool promptly) {
  if (!started_ || finished_) return;
  finished_ = true;
  if (presented_)
    send(closing_bytes(seen(), caps_), true,
         promptly ? ScreenOutput::Patience::None : ScreenOutput::Patience::UntilSignal);
  tty_modes::restore();
}

std::optional<TerminalDevice::Size> TerminalDevice::size_of(int fd) {
  winsize ws{};
  // A pipe has no size, nor has a pseudo-terminal nobody sized: draw anyway.
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return Size{ws.ws_col, ws.ws_row};
}

std::optional<TerminalDevice::Size> TerminalDevice::window() const {
  if (line_ != nullptr)
    if (const std::optional<WindowSize> said = line_->window()) return said;
  if (const std::optional<Size> own = size_of(out_fd_)) return own;
  return assumed_;
}

void TerminalDevice::measure() {
  size_ = window();
  if (size_)
    renderer_.set_window(size_->columns, size_->rows);
  else
    renderer_.set_window(0, 0);
}

bool TerminalDevice::too_small() const {
  return size_ && (size_->columns < kColumns || size_->rows < kLeastRows);
}

ScreenState TerminalDevice::seen() const { return seen_from(last_, first_shown_row(last_, renderer_.rows())); }

void TerminalDevice::take_keys(const std::string& keys) {
  // The applicant cannot see what the keys would do: they go nowhere.
  if (!too_small()) keys_.add(keys);
}

void TerminalDevice::send(const std::string& bytes, bool quiet, ScreenOutput::Patience patience) {
  // Given up for a signal: the next wait acts on it.
  if (output_.write(line_ != nullptr ? line_->outgoing(bytes) : bytes, patience) == ScreenOutput::Result::Failed && !quiet) screen_lost_ = true;
}

namespace {

bool looks_the_same(const ScreenState& a, const ScreenState& b) {
  return a.x == b.x && a.y == b.y && a.cursor == b.cursor && a.cells == b.cells;
}

}  // namespace

void TerminalDevice::present(const ScreenState& state) {
  // Each key read shows the screen first: when a flood of keys changes
  // nothing, that must cost no more than a look.
  if (presented_ && !redraw_due_ && bells_ == 0 && looks_the_same(state, last_)) return;
  redraw_due_ = false;
  last_ = state;
  presented_ = true;
  if (screen_lost_) return;
  std::string out(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  if (too_small()) {
    if (!notice_shown_) out += small_window_notice(size_->columns, size_->rows, caps_);
    notice_shown_ = true;
    renderer_.invalidate();
  } else {
    notice_shown_ = false;
    const int first = first_shown_row(state, renderer_.rows());
    if (first != first_shown_) renderer_.invalidate();
    first_shown_ = first;
    out += renderer_.render(seen_from(state, first));
  }
  send(out);
}

void TerminalDevice::redraw() {
  renderer_.invalidate();
  notice_shown_ = false;
  redraw_due_ = true;
  if (presented_) present(last_);
}

int TerminalDevice::read_key() {
  pace_.reset();  // a delay after this read is timed from its end
  for (;;) {
    act_on_signals();
    end_if_lost();
    // While the notice shows, the form waits where it was.
    if (!keys_.empty() && !too_small()) return keys_.take();
    if (input_ended_) throw KeyboardEnded{};
    pump(std::nullopt);
  }
}

bool TerminalDevice::key_waiting() {
  act_on_signals();
  end_if_lost();
  pump(Clock::now());
  if (keys_.empty() && input_ended_) throw KeyboardEnded{};
  return !keys_.empty() && !too_small();
}

void TerminalDevice::end_if_lost() {
  if (!screen_lost_) return;
  // A hang-up takes the screen and the keyboard together: then it is the
  // keyboard that ended.
  if (!input_ended_) pump(Clock::now());
  if (input_ended_ && keys_.empty()) throw KeyboardEnded{};
  throw ScreenLost{};
}

void TerminalDevice::wait(unsigned ms) {
  // Each delay ends a fixed time after the previous one ended, so that a run
  // of delays does not drift by the time spent between them; one that is
  // already late returns at once rather than catching up.
  const auto now = Clock::now();
  const auto step = std::chrono::milliseconds(ms);
  const Clock::time_point until = pace_ ? std::max(*pace_ + step, now) : now + step;
  pace_ = until;
  for (;;) {
    act_on_signals();
    if (Clock::now() >= until) return;
    pump(until);
  }
}

void TerminalDevice::pump(std::optional<Clock::time_point> until) {
  if (const auto settle = decoder_.wait_left()) {
    const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(*settle);
    until = until ? std::min(*until, settled) : settled;
  }
  pollfd fds[2] = {{terminal_signals::wake_fd(), POLLIN, 0}, {input_ended_ ? -1 : in_fd_, POLLIN, 0}};
  const timespec timeout = until ? time_until(*until) : timespec{};
  const int ready = ::ppoll(fds, 2, until ? &timeout : nullptr, nullptr);
  if (ready > 0 && fds[0].revents != 0) terminal_signals::clear_wake();
  if (ready > 0 && fds[1].revents != 0) read_input();
  tick_decoder();
}

void TerminalDevice::read_input() {
  char buffer[4096];
  // A byte gives at most two key bytes (Ctrl-@ gives 0 and 3): no more is
  // read than the type-ahead can hold, and what comes beyond that while it is
  // full is read and dropped.
  const std::size_t room = TypeAhead::kCapacity - keys_.size();
  const std::size_t want = room >= 2 ? std::min(sizeof buffer, room / 2) : sizeof buffer;
  const ssize_t n = ::read(in_fd_, buffer, want);
  if (n > 0) {
    tick_decoder();
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    std::string terminal_bytes;
    if (line_ != nullptr) {
      std::string reply;
      terminal_bytes = line_->incoming(bytes, reply);
      bytes = terminal_bytes;
      if (!reply.empty() && output_.write(reply, ScreenOutput::Patience::UntilSignal) == ScreenOutput::Result::Failed)
        screen_lost_ = true;
    }
    take_keys(decoder_.feed(bytes));
    // The far end says its window changes as it changes.
    if (line_ != nullptr && line_->window()) {
      const std::optional<Size> now = window();
      if (now != size_) {
        measure();
        redraw();
      }
    }
    decoder_heard_ = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    end_input();  // end of file, or EIO from a terminal that hung up
  }
}

void TerminalDevice::end_input() {
  input_ended_ = true;
  take_keys(decoder_.flush());  // a last Escape still counts
}

void TerminalDevice::tick_decoder() {
  const auto heard = std::chrono::floor<std::chrono::milliseconds>(Clock::now() - decoder_heard_);
  if (heard.count() <= 0) return;
  decoder_heard_ += heard;
  take_keys(decoder_.elapsed(static_cast<unsigned>(heard.count())));
}

void TerminalDevice::act_on_signals() {
  terminal_signals::Pending p = terminal_signals::take();
  if (p.stop) {
    suspend();
    // What came while the program was stopped, the SIGCONT that woke it too.
    const terminal_signals::Pending later = terminal_signals::take();
    if (p.terminate == 0) p.terminate = later.terminate;
    p.hang_up = p.hang_up || later.hang_up;
    p.resume = true;
    p.resize = true;
  }
  if (p.terminate != 0) throw TerminalSignal{p.terminate};
  if (p.hang_up) end_input();
  // The shell may have changed the modes and the screen while we were away.
  if (p.resume) tty_modes::reenter_raw();
  if (p.resize) measure();
  if (p.resume || p.resize) redraw();
  // The redraw may have waited on a reader that stopped reading, and gave up
  // when a terminating signal came: it ends the run now, however the redraw
  // ended, rather than when the next key comes.
  if (const int later = terminal_signals::take_terminate()) throw TerminalSignal{later};
}

void TerminalDevice::suspend() {
  if (presented_) send(closing_bytes(seen(), caps_), true);
  tty_modes::restore();
  terminal_signals::stop_now();
}

}  // namespace vok
