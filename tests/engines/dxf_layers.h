#pragma once
// Layer -> entity count of a DXF file read strictly and audited by ezdxf
// (dxf_layers.py); auditErrors is -1 when the reader could not run.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

inline std::map<std::string, int> layersOf(const std::string& file, int& auditErrors) {
    const std::string cmd =
        std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/engines/dxf_layers.py '" + file + "' 2>&1";
    std::map<std::string, int> out;
    auditErrors = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        std::istringstream line(buf);
        std::string name;
        int n = 0;
        line >> name >> n;
        if (name == "AUDIT")
            auditErrors = n;
        else
            out[name] = n;
    }
    pclose(p);
    return out;
}
