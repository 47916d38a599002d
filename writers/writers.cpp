#include "writers/appwrt.h"

namespace vok {

// Appends to out without clearing it, so call this before any section.
void WrtHeader(std::string& out, const Answers& answers) { write_items(out, answers, kHeader); }

}  // namespace vok
