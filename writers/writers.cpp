#include "writers/appwrt.h"

void WrtHeader(std::string& out, const Answers& answers) { write_items(out, answers, kHeader); }
