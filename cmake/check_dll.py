"""Checks that the DLL exports exactly the export list and imports only Windows and the sibling modules.

usage: check_dll.py OBJDUMP DLL EXPORT_LIST
"""
import pathlib
import re
import subprocess
import sys

WINDOWS = {"advapi32", "comctl32", "comdlg32", "gdi32", "kernel32", "msvcrt", "ole32", "shell32", "user32"}
SIBLINGS = {"dadez90", "kwcmp90", "kwdev90", "kwdts90", "kwrpe90", "viduv90", "vizi90", "vuver90"}


def main(objdump, dll, export_list):
    dump = subprocess.run([objdump, "-p", dll], check=True, capture_output=True, text=True).stdout
    name_table = dump.partition("[Ordinal/Name Pointer] Table\n")[2].partition("\n\n")[0]
    exported = set(re.findall(r"\] (\S+)", name_table))
    listed = set(re.findall(r"^ +(\w+)", pathlib.Path(export_list).read_text(), re.M))
    imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)\.dll", dump, re.I)}

    faults = [f"not exported: {name}" for name in sorted(listed - exported)]
    faults += [f"exported but not listed: {name}" for name in sorted(exported - listed)]
    faults += [f"foreign import: {name}" for name in sorted(imported - WINDOWS - SIBLINGS)]
    faults += [f"decorated import: {name}" for name in re.findall(r"\s(\w+@\d+)$", dump, re.M)]
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
