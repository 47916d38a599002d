#include "appwrt.h"
#include "positions.h"

void write_section(AppFile& app, Answers& answers, const Position& p) {
  write_items(app, answers, p.layout);
}

void CodWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::cod)); }
void MusWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::mus)); }
void AnsWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::ans)); }
void VgaWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::vgag)); }
void DistWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::dist)); }
void TxtWrt(AppFile& app, Answers& answers) { write_section(app, answers, position(Flag::txts)); }
