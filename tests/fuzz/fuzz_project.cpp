// The project file: File > Load reads it into the real main window and the
// plot settings (the Run after it is left out: the engines have their own
// hostile-input tests).
#include "FuzzProgram.h"

#include "persist/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram* program = new FuzzProgram;
    program->quiet();
    persistHooks().runDial = nullptr;
    program->place("p.sun", data, size);
    ApriFile("p.sun");
    return 0;
}
