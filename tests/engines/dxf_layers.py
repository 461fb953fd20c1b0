# Reads a DXF strictly with ezdxf, audits it and prints "layer count" per layer
# of the model space, then "AUDIT n".
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
counts = collections.Counter(e.dxf.layer for e in doc.modelspace())
for layer, n in sorted(counts.items()):
    print(layer, n)
print("AUDIT", len(auditor.errors))
