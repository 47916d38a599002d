#include <stdexcept>

#include "appwrt.h"

namespace {

void write_section(AppFile& app, Answers& answers, Flag position) {
  for (const Section& s : kSections)
    if (s.position == position) return write_items(app, answers, s.items);
  throw std::logic_error("no section for that position");
}

}  // namespace

void WrtHeader(AppFile& app, Answers& answers) { write_items(app, answers, kHeader); }
void CodWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::cod); }
void MusWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::mus); }
void AnsWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::ans); }
void VgaWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::vgag); }
void DistWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::dist); }
void TxtWrt(AppFile& app, Answers& answers) { write_section(app, answers, Flag::txts); }
