// The texts the framework itself shows, by their ids in the program's
// string table (the program's resource script gives the texts). Plain
// defines, so that the resource compiler reads them too.
#pragma once

// The caption of every message box and the start of the main window's title.
#define UI_IDS_PROGRAM_TITLE            0xE000
// What a window procedure says when a handler ends with an exception.
#define UI_IDS_OUT_OF_MEMORY            0xE001
#define UI_IDS_UNEXPECTED_ERROR         0xE002
