#include "forms.h"

// Stand-ins until the position forms are built.
int CoderApp(Console&, Answers&) { return 1; }
int MusoApp(Console&, Answers&) { return 1; }
int AnsiApp(Console&, Answers&) { return 1; }
int VgaApp(Console&, Answers&) { return 1; }
int DistroApp(Console&, Answers&) { return 1; }
int TxtApp(Console&, Answers&) { return 1; }
