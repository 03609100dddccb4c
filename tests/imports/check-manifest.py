#!/usr/bin/env python3
"""Checks the manifest embedded in a built exe, on the host.

Windows refuses to start an exe whose manifest names an architecture other
than the exe's own (a side-by-side error), and runs a 32-bit exe without a
requested execution level with its file writes redirected into a per-user
copy. So the manifest of resource type 24, id 1 must:
  - name the exe's own architecture for the program ("x86" for a 32-bit exe,
    "amd64" for a 64-bit one),
  - name that architecture or "*" for the Common-Controls dependency,
  - ask for level "asInvoker" without UI access.

Usage: check-manifest.py EXE
       check-manifest.py --manifest FILE MACHINE   (MACHINE: x86 or amd64)
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
RESOURCE_DIRECTORY_INDEX = 2
MACHINES = {0x014C: "x86", 0x8664: "amd64"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMMON_CONTROLS = "Microsoft.Windows.Common-Controls"


class PeImage:
    """The few parts of a PE file the check needs: machine and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ file")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + {0x10B: 96, 0x20B: 112}[magic]
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 8 * RESOURCE_DIRECTORY_INDEX)
        self.sections = []
        table = optional + optional_size
        for n in range(sections):
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, table + 40 * n + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("address 0x%x is in no section" % rva)

    def _entries(self, directory_rva):
        base = self.offset(self.resource_rva)
        at = base + directory_rva
        named, numbered = struct.unpack_from("<HH", self.data, at + 12)
        for n in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * n)
            key = None if name & 0x80000000 else name
            yield key, target

    def resources(self, type_id):
        """(id, bytes) of every resource of this type, any language."""
        if not self.resource_rva:
            return []
        found = []
        for type_key, type_target in self._entries(0):
            if type_key != type_id or not type_target & 0x80000000:
                continue
            for id_key, id_target in self._entries(type_target & 0x7FFFFFFF):
                for _, language_target in self._entries(id_target & 0x7FFFFFFF):
                    entry = self.offset(self.resource_rva) + language_target
                    data_rva, size = struct.unpack_from("<II", self.data, entry)
                    start = self.offset(data_rva)
                    found.append((id_key, self.data[start:start + size]))
        return found


def problems(manifest_bytes, machine):
    """What is wrong with a manifest for an exe of this machine, as lines."""
    try:
        root = ET.fromstring(manifest_bytes)
    except ET.ParseError as error:
        return ["the manifest is not well-formed XML: %s" % error]
    found = []
    identity = root.find(ASM_V1 + "assemblyIdentity")
    program_arch = None if identity is None else identity.get("processorArchitecture")
    if program_arch != machine:
        found.append('program architecture is "%s", the exe is %s' % (program_arch, machine))
    controls = [i for i in root.iter(ASM_V1 + "assemblyIdentity") if i.get("name") == COMMON_CONTROLS]
    if not controls:
        found.append("no Common-Controls dependency")
    for dependency in controls:
        arch = dependency.get("processorArchitecture")
        if arch not in (machine, "*"):
            found.append('Common-Controls architecture is "%s", the exe is %s' % (arch, machine))
    levels = list(root.iter(ASM_V3 + "requestedExecutionLevel"))
    if len(levels) != 1:
        found.append("%d requested execution levels, want one" % len(levels))
    for level in levels:
        if level.get("level") != "asInvoker":
            found.append('execution level is "%s", want "asInvoker"' % level.get("level"))
        if level.get("uiAccess", "false") != "false":
            found.append('uiAccess is "%s", want "false"' % level.get("uiAccess"))
    return found


def check_exe(path):
    with open(path, "rb") as f:
        image = PeImage(f.read())
    machine = MACHINES.get(image.machine)
    if machine is None:
        return ["unknown machine type 0x%04x" % image.machine]
    manifests = image.resources(RT_MANIFEST)
    if [id for id, _ in manifests] != [CREATEPROCESS_MANIFEST_RESOURCE_ID]:
        return ["want one manifest of id 1, found ids %s" % [id for id, _ in manifests]]
    print("%s: %s exe" % (path, machine))
    return problems(manifests[0][1], machine)


def main(argv):
    if len(argv) == 4 and argv[1] == "--manifest":
        with open(argv[2], "rb") as f:
            found = problems(f.read(), argv[3])
    elif len(argv) == 2:
        found = check_exe(argv[1])
    else:
        print(__doc__)
        return 2
    for line in found:
        print(line)
    if not found:
        print("ok: manifest names the exe's architecture and asks for asInvoker")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
