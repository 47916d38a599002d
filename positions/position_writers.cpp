/*
 * Builds the text of an application in one string that is passed from writer to writer.
 * application_file writes the header and then walks kPositions, so the table's order becomes the
 * file's order, which the reader relies on. The six named functions each write one section, found
 * by its flag.
 */
#include "positions/positions.h"
#include "writers/appwrt.h"

namespace vok {

void write_section(std::string& out, const Answers& answers, const Position& p) {
  write_items(out, answers, p.layout);
}

std::string application_file(const Answers& answers) {
  std::string out;
  WrtHeader(out, answers);
  for (const Position& p : kPositions)
    if (answers.flag(p.flag) == 1) write_section(out, answers, p);
  return out;
}

// Writes the section whether or not its flag is ticked; that check is made in application_file.
void CodWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::cod));
}
void MusWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::mus));
}
void AnsWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::ans));
}
void VgaWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::vgag));
}
void DistWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::dist));
}
void TxtWrt(std::string& out, const Answers& answers) {
  write_section(out, answers, position(Flag::txts));
}

}  // namespace vok
