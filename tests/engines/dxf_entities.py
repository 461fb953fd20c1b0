# Reads a DXF strictly with ezdxf, audits it and prints one "TYPE<tab>layer"
# line per model-space entity, then "AUDIT<tab>n".
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in doc.modelspace():
    print(e.dxftype() + "\t" + e.dxf.layer)
print("AUDIT\t" + str(len(auditor.errors)))
