# Writes initial.sun (the project file of the initial panel of the test program)
# with its own encoder, from the panel table; run from the repository root.
import re
src = open('src/app/InputPanel.cpp').read()
rx = re.compile(r'\{"(\w+)", ControlKind::(\w+), [-\d]+, [-\d]+, \d+, \d+, (nullptr|"(?:[^"\\]|\\.)*"), (?:nullptr|"(?:[^"\\]|\\.)*"), [^,]+(?:\([^)]*\))?, [^,]+(?:\([^)]*\))?, (true|false), (true|false), (\d), "(\w*)"\}')
lines = []
def unq(s): return '' if s == 'nullptr' else s[1:-1].replace("\\'", "'")
n = 0
for m in rx.finditer(src):
    n += 1
    name, kind, cap, vis, en, val, cont = m.groups()
    cap = unq(cap)
    if kind == 'Label':
        lines.append(f'<{name} visible={vis}>{cap}</{name}>')
    elif kind == 'Frame':
        lines.append(f'<{name} visible={vis} enabled={en}></{name}>')
    elif kind == 'TextBox':
        lines.append(f'<{name} visible={vis} enabled={en}>{cap}</{name}>')
    elif kind == 'CheckBox':
        lines.append(f'<{name} visible={vis} enabled={en}>{val}</{name}>')
    elif kind == 'OptionButton':
        lines.append(f'<{name} visible={vis} enabled={en}>{"-1" if val == "1" else "0"}</{name}>')
print("panel controls parsed:", n)
lines.append('<Label2 visible=true>List of inputs</Label2>')
for mname in ["nome","mnuLoad","MnuSalva","M_Quadranti","mnuVertSph","mnuUni","mnuDia","mnuMirror","mnuCCs"]:
    lines.append(f'<{mname} visible=true enabled=true>{"-1" if mname=="mnuVertSph" else "0"}</{mname}>')
body = ''.join(l + '\r\n' for l in lines)
body += '<_QuadranteH>15</_QuadranteH><_QuadranteL>15</_QuadranteL><_Shiftx>7.5</_Shiftx><_Shifty>7.5</_Shifty>'
b = body.encode('cp1252')
def perm(t): return t[0::2] + t[1::2]
enc = perm(perm(perm(b)))
open('tests/persist/data/initial.sun','wb').write(b'"|Ilo 2.0|' + enc + b'"\r\n')
print(len(b))
