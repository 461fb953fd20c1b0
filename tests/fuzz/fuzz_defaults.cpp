// The defaults file: parsed, written back and parsed again, and loaded into
// the real panel at start-up.
#include "FuzzProgram.h"

#include "persist/Parametri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram* program = new FuzzProgram;
    program->quiet();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = parseDefaults(bytes);
    (void)parseDefaults(formatDefaults(rows));
    program->place("tolvarine.dat", data, size);
    CaricaParametri();
    return 0;
}
