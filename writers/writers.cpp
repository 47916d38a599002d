#include "appwrt.h"

void WrtHeader(AppFile& app, Answers& answers) { write_items(app, answers, kHeader); }
