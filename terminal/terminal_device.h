// The real terminal behind the console: the keyboard in raw mode read through
// the key decoder, the console model drawn by the renderer, and the terminal
// given back as it was on every way out.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/device.h"
#include "terminal/input/key_decoder.h"
#include "terminal/input/type_ahead.h"
#include "terminal/line.h"
#include "terminal/output/renderer.h"
#include "terminal/output/screen_output.h"
#include "terminal/tty/capabilities.h"

namespace vok {

// Thrown from a wait when a signal came whose default action ends the process
// (SIGTERM, SIGINT, SIGUSR1 and the rest; SIGHUP only when sent by another
// process): the run unwinds, and main restores the terminal and ends the
// program by the same signal.
struct TerminalSignal {
  int signal;
  [[noreturn]] void end_by_it() const;
};

// Thrown from a key read when the screen can no longer be written (its
// reader has gone).
struct ScreenLost {};

class TerminalDevice : public Device {
 public:
  // `in_fd` the keyboard, `out_fd` the screen. Either may be other than a
  // terminal: a scripted run reads keys from a pipe or file all the same.
  // `caps`: what the screen's terminal can do, from its terminfo entry.
  // `encoding` is the terminal's character set; it must outlive the device.
  TerminalDevice(int in_fd, int out_fd, ColourMode mode, const Capabilities& caps = {},
                 const Encoding& encoding = utf8_encoding());
  ~TerminalDevice() override;
  // Before start: the connection's protocol between the descriptors and the
  // decoder and renderer (it must outlive the device); its window, once the
  // far end says one, is the window.
  void use_line(Line& line) { line_ = &line; }
  // Before start: the window when neither the line nor the descriptor has one.
  void assume_window(WindowSize size) { assumed_ = size; }
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Raw mode when the keyboard is a terminal, and the signal handling, which
  // is the process's: one started device per process. Throws
  // std::system_error when the signals' wake-up cannot be made.
  void start();
  // Colours reset, cursor shown, a fresh line below the last text, the
  // keyboard's modes back. Only the first call acts. `promptly`: the program
  // is ending by a signal, and the closing bytes go out only as far as the
  // output takes them at once.
  void finish(bool promptly = false);

  void present(const ScreenState& state) override;
  int read_key() override;
  bool key_waiting() override;
  void wait(unsigned ms) override;
  void bell() override { ++bells_; }

 private:
  using Clock = std::chrono::steady_clock;
  using Size = WindowSize;

  // One poll for input or a signal, until `until` at the latest (none: no
  // limit; a time gone: a look without waiting).
  void pump(std::optional<Clock::time_point> until);
  void read_input();
  // Tells the decoder how much time has passed since it last heard.
  void tick_decoder();
  void end_input();
  // Ends the run if the screen is lost; called when the run asks for a key.
  void end_if_lost();
  void act_on_signals();
  // Gives the terminal back and stops; returns once continued.
  void suspend();
  void redraw();
  bool too_small() const;
  // What the terminal shows of the last screen, in the rows it has room for.
  ScreenState seen() const;
  // Keeps decoded keys for the run, unless the window is too small to see.
  void take_keys(const std::string& keys);
  static std::optional<Size> size_of(int fd);
  // The window: the line's, the screen descriptor's, or the one assumed.
  std::optional<Size> window() const;
  // Takes the screen's size again, and tells the renderer.
  void measure();
  // Writes all of `bytes`, unless a terminating signal comes while the output
  // is stalled; a failure marks the screen lost unless `quiet`.
  void send(const std::string& bytes, bool quiet = false,
            ScreenOutput::Patience patience = ScreenOutput::Patience::UntilSignal);

  int in_fd_;
  Line* line_ = nullptr;
  std::optional<WindowSize> assumed_;
  int out_fd_;
  Capabilities caps_;
  ScreenOutput output_;
  // What a crash leaves, after the end of the line-drawing set: a crash may
  // come in the middle of a frame.
  std::string crash_tail_;
  Renderer renderer_;
  KeyDecoder decoder_;
  TypeAhead keys_;  // decoded key bytes not yet read
  // A keyboard that has ended or a screen that is lost ends the run only when
  // the run asks for a key: the delays of the closing wipe go on, so that an
  // application finished just before a hang-up is still written.
  bool input_ended_ = false;
  bool screen_lost_ = false;
  Clock::time_point decoder_heard_;
  std::optional<Clock::time_point> pace_;  // where the last delay ended
  ScreenState last_{};
  bool presented_ = false;
  bool redraw_due_ = false;  // the terminal must be drawn afresh, changed or not
  std::optional<Size> size_;
  bool notice_shown_ = false;
  int first_shown_ = 1;  // the console row on the terminal's top row
  int bells_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace vok
