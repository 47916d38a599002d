// Spools as the web server and the SSH wrapper lay them out, read whole: in
// order of arrival, the logs and empty sessions passed over, and each form
// of output over the same applications.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reader/command.h"
#include "tests/reader/arrival.h"
#include "tests/reader/file_bytes.h"
#include "tests/support/expected_sections.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status;
  std::string out, err;
};

Ran run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = read_applications(args, out, err);
  return {status, out.str(), err.str()};
}

// The damaged application stops a byte before the end of the name's stored
// text, and the reader says so.
const std::size_t kCutAt = kNameAt + file_layout::detail("name").width - 1;
const std::string kNameRest =
    "the rest of field name (" + std::to_string(file_layout::detail("name").width) + " bytes) in the header";
const std::string kCutShort =
    "offset " + std::to_string(kCutAt) + ": expected " + kNameRest + ", found the end of the file";

// A spool with three applications (one rescued), a damaged one, the logs,
// an empty session and one still being written, its sessions made out of the
// order they started in.
class Spool : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path was = fs::current_path();
  // Named from the folder it is in, as a group member names it.
  std::string spool = "spool";

  void TearDown() override { fs::current_path(was); }
  void SetUp() override {
    fs::current_path(dir.path());
    fs::create_directories(dir / "spool/rescue");
    session("20270104-150000-Late00", expected::header("Cy Late", "-=ZeD=-", "19") +
                                          expected::ansi_section(Given{}) + expected::txt_section(Given{}));
    session("20270104-134501-Xa81Qz",
            expected::header("Ann Example", "AcidByte", "17") + expected::coder_section(Given{{}, {"basic"}}));
    session("20270104-140000-Dmgd00", expected::header("Di", "Dee", "20").substr(0, kCutAt));
    fs::create_directory(dir / "spool/20270104-141500-Empty0");
    fs::create_directory(dir / "spool/20270104-142000-Going0");
    dir.write("spool/20270104-142000-Going0/.Vok-App.Txt.k3J9aQ", "half a file");
    dir.write("spool/rescue/Vok-App-Rs7Tq2.Txt", expected::header("Bo", "", "9"));
    arrived_at(dir / "spool/rescue/Vok-App-Rs7Tq2.Txt", kArrived + 600);  // 13:55:01
    dir.write("spool/sessions.log", "2027-01-04T13:45:01Z 2027-01-04T13:52:10Z 20270104-134501-Xa81Qz from "
                                    "192.0.2.7 status 0\n");
    dir.write("spool/sessions.log.1", "older lines\n");
  }

  void session(const std::string& name, const std::string& bytes) {
    fs::create_directory(dir / "spool" / name);
    dir.write("spool/" + name + "/Vok-App.Txt", bytes);
  }
};

TEST_F(Spool, IsReadInOrderOfArrivalAndPassesOverTheRest) {
  const Ran r = run({"--json", spool});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            R"({"file":")" + spool + R"(/20270104-134501-Xa81Qz/Vok-App.Txt","arrival":"2027-01-04T13:45:01Z",)"
            R"("name":"Ann Example","handle":"AcidByte","age":"17","positions":["cod"],"sections":{"cod":{)"
            R"("basic":true,"pasc":false,"c":false,"asmbl":false,"otherlang":"","codingtime":"",)"
            R"("demos":false,"comms":false,"cracks":false,"otherprogs":"",)"
            R"("prevcodergroupA":"","prevcodergroupB":"","prevcodergroupC":"",)"
            R"("coderreleasesA":"","coderreleasesB":"","coderreleasesC":"",)"
            R"("coderideasA":"","coderideasB":"","coderideasC":""}}})" "\n"
            R"({"file":")" + spool + R"(/rescue/Vok-App-Rs7Tq2.Txt","arrival":"2027-01-04T13:55:01Z",)"
            R"("name":"Bo","handle":"","age":"9","positions":[],"sections":{}})" "\n"
            R"({"file":")" + spool + R"(/20270104-140000-Dmgd00/Vok-App.Txt","arrival":"2027-01-04T14:00:00Z",)"
            R"("error":")" + kCutShort + R"(","offset":)" + std::to_string(kCutAt) + R"(,"expected":")" + kNameRest +
            R"(","found":"the end of the file"})" "\n"
            R"({"file":")" + spool + R"(/20270104-150000-Late00/Vok-App.Txt","arrival":"2027-01-04T15:00:00Z",)"
            R"("name":"Cy Late","handle":"-=ZeD=-","age":"19","positions":["ans","txts"],)"
            + r.out.substr(r.out.find(R"("sections":{"ans")")));
  EXPECT_EQ(r.err, "vok-app-read: " + spool + "/20270104-140000-Dmgd00/Vok-App.Txt: " + kCutShort + "\n");
}

TEST_F(Spool, FilesAndSpoolsMixOnOneCommandLine) {
  dir.write("single.Txt", header_bytes("Ed", "", "30"));
  fs::create_directory(dir / "ssh");  // the SSH wrapper's: the same layout
  dir.write("ssh/sessions.log", "2027-01-04T16:00:00Z 20270104-160000-Ssh000 from 192.0.2.9\n");
  fs::create_directory(dir / "ssh/20270104-160000-Ssh000");
  dir.write("ssh/20270104-160000-Ssh000/Vok-App.Txt", header_bytes("Fi", "", "31"));
  arrived_at(dir / "single.Txt");
  const Ran r = run({"--table", "single.Txt", "ssh", "spool/"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kTableHeading +
                       "2027-01-04 13:45                  Ed               30\n"
                       "2027-01-04 16:00                  Fi               31\n"
                       "2027-01-04 13:45   AcidByte       Ann Example      17  coder\n"
                       "2027-01-04 13:55                  Bo               9\n"
                       "2027-01-04 14:00 ! damaged: spool/20270104-140000-Dmgd00/Vok-App.Txt\n"
                       "2027-01-04 15:00   -=ZeD=-        Cy Late          19  ANSI text\n"
                       "6 applications, 1 damaged, 0 repaired\n");
  EXPECT_EQ(r.err, "vok-app-read: spool/20270104-140000-Dmgd00/Vok-App.Txt: " + kCutShort + "\n");
}

// Every position, the longest answers and a mended file: each row still
// within 80 columns, nothing cut that fits.
TEST_F(Spool, TheTableFitsEightyColumns) {
  std::string all = expected::header(std::string(24, 'N'), std::string(24, 'H'), "99");
  all += expected::coder_section(Given{}) + expected::musician_section(Given{}) + expected::ansi_section(Given{}) +
         expected::vga_section(Given{}) + expected::distro_section(Given{}) + expected::txt_section(Given{});
  session("20270104-160000-AllSix", all);
  std::string mangled = expected::header("Mo", "Tab\there", "18") + expected::musician_section(Given{});
  for (std::size_t at = 0; (at = mangled.find("\r\n", at)) != std::string::npos;) mangled.erase(at, 1);
  session("20270104-161500-Mailed", mangled);
  const Ran r = run({"--table", "spool/20270104-160000-AllSix", "spool/20270104-161500-Mailed", "spool/none"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kTableHeading +
                       "2027-01-04 16:00   HHHHHHHHHHHHH… NNNNN… 99  coder musician ANSI VGA distro text\n"
                       "2027-01-04 16:15 * Tab○here       Mo               18  musician\n"
                       "                 ! damaged: spool/none\n"
                       "3 applications, 1 damaged, 1 repaired\n");
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
}

// The CSV as Python's csv module reads it: one cell a column on every row,
// each answer whole, and a cell a spreadsheet would run made inert.
TEST_F(Spool, TheCsvReadsBackInPythonsCsvModule) {
  session("20270104-170000-Sheet0",
          expected::header("Ann, \"the\" Coder", "=HYPERLINK(1)", "+1") +
              expected::coder_section(Given{{{"otherlang", "@SUM(A1)"}, {"coderideasA", "line"}}, {"basic"}}));
  const Ran r = run({"--csv", "spool"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, r.out.find("\r\n") + 2),
            "file,arrival,name,handle,age,coder,musician,ansi,vga,distro,txt,coder.basic,coder.pasc,coder.c,"
            "coder.asmbl,coder.otherlang,coder.codingtime,coder.demos,coder.comms,coder.cracks,coder.otherprogs," +
                r.out.substr(r.out.find("coder.prevcodergroupA"), r.out.find("\r\n") + 2 - r.out.find("coder.prevcodergroupA")));
  dir.write("sheet.csv", r.out);
  const CommandResult py = run_command(
      {"python3", "-c",
       "import csv, json, sys\n"
       "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), strict=True))\n"
       "for row in rows[1:]:\n"
       "    assert len(row) == len(rows[0]), row\n"
       "    print(json.dumps({h: v for h, v in zip(rows[0], row) if v and v != 'No'}, ensure_ascii=False))\n",
       (dir / "sheet.csv").string()});
  EXPECT_EQ(py.err, "");
  EXPECT_EQ(py.out,
            R"({"file": "spool/20270104-134501-Xa81Qz/Vok-App.Txt", "arrival": "2027-01-04 13:45:01", )"
            R"("name": "Ann Example", "handle": "AcidByte", "age": "17", "coder": "Yes", "coder.basic": "Yes"})" "\n"
            R"({"file": "spool/rescue/Vok-App-Rs7Tq2.Txt", "arrival": "2027-01-04 13:55:01", "name": "Bo", "age": "9"})" "\n"
            R"({"file": "spool/20270104-140000-Dmgd00/Vok-App.Txt", "arrival": "2027-01-04 14:00:00", )"
            R"("error": ")" + kCutShort + R"("})" "\n"
            R"({"file": "spool/20270104-150000-Late00/Vok-App.Txt", "arrival": "2027-01-04 15:00:00", )"
            R"("name": "Cy Late", "handle": "'-=ZeD=-", "age": "19", "ansi": "Yes", "txt": "Yes"})" "\n"
            R"({"file": "spool/20270104-170000-Sheet0/Vok-App.Txt", "arrival": "2027-01-04 17:00:00", )"
            R"j("name": "Ann, \"the\" Coder", "handle": "'=HYPERLINK(1)", "age": "'+1", "coder": "Yes", )j"
            R"j("coder.basic": "Yes", "coder.otherlang": "'@SUM(A1)", "coder.coderideasA": "line"})j" "\n");
}

}  // namespace

}  // namespace vok
