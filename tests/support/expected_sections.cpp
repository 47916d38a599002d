#include "tests/support/expected_sections.h"

#include <stdexcept>

#include "tests/support/file_layout.h"

namespace vok {

std::string Given::text(const std::string& field) const {
  const auto it = texts.find(field);
  return it == texts.end() ? std::string() : it->second;
}

namespace expected {

namespace {

const std::string kCrLf = "\r\n";
const std::string kDashes(78, '-');

// A text field in the file: its text, then zero bytes up to its stored width.
// The format keeps at least a few zero bytes after the text.
std::string fixed(const Given& g, const std::string& field, std::size_t width) {
  const std::string text = g.text(field);
  if (text.size() + file_layout::kLeastPadding > width)
    throw std::invalid_argument(field + " is longer than it can be");
  return text + std::string(width - text.size(), '\0');
}

std::string yes_no(const Given& g, const std::string& flag) { return g.is_ticked(flag) ? "Yes" : "No"; }

// Lines of one list, each at its width and on a line of its own.
std::string lines(const Given& g, std::initializer_list<const char*> fields, std::size_t width) {
  std::string out;
  for (const char* f : fields) out += fixed(g, f, width) + kCrLf;
  return out;
}

}  // namespace

std::string header(const std::string& name, const std::string& handle, const std::string& age) {
  const std::string_view answers[] = {name, handle, age};
  for (std::size_t i = 0; i < file_layout::kDetails.size(); ++i)
    if (answers[i].size() + file_layout::kLeastPadding > file_layout::kDetails[i].width)
      throw std::invalid_argument(std::string(file_layout::kDetails[i].name) + " is longer than it can be");
  return file_layout::header({name, handle, age});
}

std::string coder_section(const Given& g) {
  return kCrLf + "Coder Application :-" +
         kCrLf + kCrLf + "Codes in;" +
         kCrLf + "Basic : " + yes_no(g, "basic") +
         kCrLf + "Pascal : " + yes_no(g, "pasc") +
         kCrLf + "C : " + yes_no(g, "c") +
         kCrLf + "Asm : " + yes_no(g, "asmbl") +
         kCrLf + "Other : " + fixed(g, "otherlang", 29) +
         kCrLf + kCrLf + "Has been coding for: " + fixed(g, "codingtime", 11) +
         kCrLf + kCrLf + "Areas of speciality;" +
         kCrLf + "Demos : " + yes_no(g, "demos") +
         kCrLf + "Comms : " + yes_no(g, "comms") +
         kCrLf + "Cracks : " + yes_no(g, "cracks") +
         kCrLf + "Other types: " + fixed(g, "otherprogs", 31) +
         kCrLf + kCrLf + "Other groups you have been in :" + kCrLf +
         lines(g, {"prevcodergroupA", "prevcodergroupB", "prevcodergroupC"}, 36) +
         kCrLf + "Any of your releases we would know :" + kCrLf +
         lines(g, {"coderreleasesA", "coderreleasesB", "coderreleasesC"}, 37) +
         kCrLf + "Any ideas you have for VoK :" + kCrLf +
         lines(g, {"coderideasA", "coderideasB"}, 37) +
         fixed(g, "coderideasC", 37) +
         kCrLf + kCrLf + kDashes;
}

std::string musician_section(const Given& g) {
  return kCrLf + "Musician Application :-" +
         kCrLf + kCrLf + "Music Format;" +
         kCrLf + "Midi : " + yes_no(g, "midiform") +
         kCrLf + "Mod : " + yes_no(g, "modform") +
         kCrLf + "Other : " + yes_no(g, "otherform") +
         kCrLf + kCrLf + "What kind of music do you like: " + fixed(g, "musictaste", 42) +
         kCrLf + kCrLf + "How long have you been writing music: " + fixed(g, "musictime", 42) +
         kCrLf + kCrLf + "Any previous groups you have been in:" + kCrLf +
         lines(g, {"prevmusogroupA", "prevmusogroupB", "prevmusogroupC"}, 36) +
         kCrLf + "Any of your releases we would know:" + kCrLf +
         lines(g, {"prevmusoreleaseA", "prevmusoreleaseB", "prevmusoreleaseC"}, 37) +
         kCrLf + "What ideas do you have for VoK:" + kCrLf +
         lines(g, {"musoideasA", "musoideasB", "musoideasC"}, 37) +
         kCrLf + kDashes;
}

std::string ansi_section(const Given& g) {
  return kCrLf + "Ansi Artist Application :-" +
         kCrLf + kCrLf + "What is your preferred style;" +
         kCrLf + "Pictures : " + yes_no(g, "piccies") +
         kCrLf + "Logos : " + yes_no(g, "logos") +
         kCrLf + "Other : " + yes_no(g, "otheransi") +
         kCrLf + kCrLf + "How long have you been making Ansi Art: " + fixed(g, "ansitime", 42) +
         kCrLf + kCrLf + "Any boards you have done Ansi's for:" + kCrLf +
         lines(g, {"bbsansiA", "bbsansiB", "bbsansiC", "bbsansiD"}, 42) +
         kCrLf + "Any previous groups you have been in:" + kCrLf +
         lines(g, {"prevansigroupA", "prevansigroupB", "prevansigroupC"}, 36) +
         kCrLf + "Any of your releases we would know:" + kCrLf +
         lines(g, {"ansireleaseA", "ansireleaseB", "ansireleaseC"}, 37) +
         kCrLf + "What ideas do you have for VoK:" + kCrLf +
         lines(g, {"ansiideasA", "ansiideasB", "ansiideasC"}, 37) +
         kCrLf + kDashes;
}

std::string vga_section(const Given& g) {
  return kCrLf + "Vga Artist application" +
         kCrLf + kCrLf + "What gfx format do you normally use;" +
         kCrLf + "BitMapped : " + yes_no(g, "bitmap") +
         kCrLf + "RayTraced : " + yes_no(g, "trace") +
         kCrLf + "Other : " + fixed(g, "othervga", 29) +
         kCrLf + kCrLf + "What style of gfx interests you: " + fixed(g, "gfxstyle", 42) +
         kCrLf + kCrLf + "What else should we know about you:" + kCrLf +
         lines(g, {"infoA", "infoB", "infoC", "infoD"}, 42) +
         kCrLf + "Previous groups you have been in:" + kCrLf +
         lines(g, {"prevvgagroupA", "prevvgagroupB", "prevvgagroupC"}, 36) +
         kCrLf + "Any of your releases we would know:" + kCrLf +
         lines(g, {"vgarelA", "vgarelB", "vgarelC"}, 37) +
         kCrLf + "What ideas do you have for VoK:" + kCrLf +
         lines(g, {"vgaideasA", "vgaideasB", "vgaideasC"}, 37) +
         kCrLf + kDashes;
}

std::string distro_section(const Given& g) {
  return kCrLf + "Distro site application:" +
         kCrLf + kCrLf + "Board Name: " + fixed(g, "bbsname", 42) +
         kCrLf + kCrLf + "BBS Numbers:" + kCrLf +
         fixed(g, "bbsnumA", 22) + kCrLf +
         fixed(g, "bbsnumB", 20) + kCrLf +
         fixed(g, "bbsnumC", 22) + kCrLf +
         fixed(g, "bbsnumD", 20) + kCrLf +
         kCrLf + "How long has your BBS been running: " + fixed(g, "bbstime", 6) + " Years" +
         kCrLf + kCrLf + "In what do you specialise;" + kCrLf +
         kCrLf + "HPAC : " + yes_no(g, "hpac") +
         kCrLf + "Shareware : " + yes_no(g, "shware") +
         kCrLf + "Warez : " + yes_no(g, "warez") +
         kCrLf + "Other : " + fixed(g, "otherfiles", 16) +
         kCrLf + kCrLf + "How many megz online: " + fixed(g, "megz", 13) +
         kCrLf + kCrLf + "Opening times: " + fixed(g, "opentime", 11) +
         kCrLf + kCrLf + "Other groups you distro for:" + kCrLf +
         lines(g, {"othergroupsA", "othergroupsB", "othergroupsC"}, 35) +
         kCrLf + "Do you use VoK Utils : " + yes_no(g, "useVokutils") +
         kCrLf + kCrLf + "What ideas do you have for VoK:" + kCrLf +
         lines(g, {"distroideasA", "distroideasB", "distroideasC"}, 37) +
         kCrLf + kDashes;
}

std::string txt_section(const Given& g) {
  return kCrLf + "Text file writer application :-" +
         kCrLf + kCrLf + "What kind of things would you write about;" +
         kCrLf + "Drugs : " + yes_no(g, "drugs") +
         kCrLf + "Phreaking : " + yes_no(g, "phreak") +
         kCrLf + "Hacking : " + yes_no(g, "hack") +
         kCrLf + "Anarchy : " + yes_no(g, "anarchy") +
         kCrLf + "Rumours : " + yes_no(g, "rumours") +
         kCrLf + "General Info : " + yes_no(g, "geninfo") +
         kCrLf + "Lits : " + yes_no(g, "lits") +
         kCrLf + "Other : " + fixed(g, "other", 13) +
         kCrLf + kCrLf + "What qualifies you to write for VoK:" + kCrLf +
         lines(g, {"qualA", "qualB", "qualC", "qualD", "qualE", "qualF", "qualG"}, 42) +
         kCrLf + "Other groups you have been in:" + kCrLf +
         lines(g, {"prevtxtgroupA", "prevtxtgroupB", "prevtxtgroupC"}, 36) +
         kCrLf + "Any of your releases we would know:" + kCrLf +
         lines(g, {"txtreleaseA", "txtreleaseB", "txtreleaseC"}, 37) +
         kCrLf + "What ideas do you have for VoK:" + kCrLf +
         lines(g, {"txtideasA", "txtideasB", "txtideasC"}, 37) +
         kCrLf + kDashes;
}

}  // namespace expected

}  // namespace vok
