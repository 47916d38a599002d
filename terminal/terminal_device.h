// The real terminal behind the console: raw keyboard in, the console model
// out as UTF-8 and colour codes.
#pragma once

#include "device.h"

class TerminalDevice : public Device {
 public:
  TerminalDevice(int in_fd, int out_fd);
  ~TerminalDevice() override;

  // Raw mode and signal handling on; call once before the run.
  void start();
  // Colours reset, cursor shown, a fresh line below the last text, modes back.
  void finish();

  void present(const ScreenState& state) override;
  int read_key() override;
  bool key_waiting() override;
  void wait(unsigned ms) override;
  void bell() override;

 private:
  int in_fd_;
  int out_fd_;
};
