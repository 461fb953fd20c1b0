// The translation dictionary: loaded from its file, then used to translate
// the whole main window.
#include "FuzzProgram.h"

#include "persist/Dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram* program = new FuzzProgram;
    program->quiet();
    program->place("DBfz.txt", data, size);
    ResetDictionary();
    CaricaDizionario("fz");
    (void)Traduci("Run");
    TraduciControlli("fz", *program->window);
    return 0;
}
