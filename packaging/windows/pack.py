#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Packs a staged Windows install three ways: the NSIS installer (makensis), the MSI (msitools'
wixl) and the portable zip, all from the same files.

    pack.py PACK_JSON ROOT OUTDIR [--version X.Y.Z] [--only nsis,msi,zip] [--fast]

PACK_JSON holds the names, version and paths CMake knows (windows/pack.json in the build);
ROOT is what `cmake --install --component windows` staged. --version packs the same files
under another version number, as a test of upgrades needs; --fast compresses less, for tests.
"""

import argparse
import datetime
import hashlib
import json
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import uuid
import zipfile
from xml.sax.saxutils import quoteattr

HERE = pathlib.Path(__file__).resolve().parent
# Names the generated component GUIDs, so that each file keeps its GUID from build to build.
NAMESPACE = uuid.UUID("5d8f3c1e-9a47-4b2e-8f61-2c0d7e4a9b13")


def staged(root):
    """The staged folders and files, relative to root, parents first."""
    folders = sorted(p.relative_to(root) for p in root.rglob("*") if p.is_dir())
    files = sorted(p.relative_to(root) for p in root.rglob("*") if p.is_file())
    return folders, files


def windows(path):
    return str(path).replace("/", "\\")


def nsis(info, root, out, version, scratch, fast):
    folders, files = staged(root)
    install = [f'CreateDirectory "$INSTDIR\\{windows(d)}"' for d in folders]
    install += [f'File "/oname=$INSTDIR\\{windows(f)}" "{root / f}"' for f in files]
    uninstall = [f'Delete "$INSTDIR\\{windows(f)}"' for f in files]
    uninstall += [f'RMDir "$INSTDIR\\{windows(d)}"' for d in reversed(folders)]
    (scratch / "install.nsh").write_text("\n".join(install) + "\n", encoding="utf-8-sig")
    (scratch / "uninstall.nsh").write_text("\n".join(uninstall) + "\n", encoding="utf-8-sig")
    target = out / f"mathlesson-{version}-win64.exe"
    plugins = scratch / "plugins"
    plugins.mkdir(exist_ok=True)
    subprocess.run(["i686-w64-mingw32-gcc-win32", "-std=c11", "-O2", "-s", "-shared", "-static-libgcc",
                    "-Wall", "-Wextra", "-Werror", "-o", str(plugins / "langdialog.dll"),
                    str(HERE / "langdialog.c"), "-luser32"], check=True)
    defines = {
        "VERSION": version, "ROOT": root, "OUTFILE": target, "ICON": info["icon"],
        "INSTALL_FILES": scratch / "install.nsh", "UNINSTALL_FILES": scratch / "uninstall.nsh",
        "PRODUCT_RU": info["product_ru"], "PRODUCT_EN": info["product_en"],
        "QUIZ_RU": info["quiz_ru"], "QUIZ_EN": info["quiz_en"],
        "GAME_RU": info["game_ru"], "GAME_EN": info["game_en"],
        "COMPANY_RU": info["company_ru"], "COMPANY_EN": info["company_en"],
        "EXAMPLES": info["examples"], "QUIZ_TYPE_RU": info["quiz_type_ru"],
        "UPGRADE_CODE": info["upgrade_code"], "HELP_LINK": info["homepage"],
        "OLD_WINDOWS_RU": info["old_windows_ru"], "PLUGINS": plugins,
    }
    if fast:
        defines["FAST"] = 1
    command = ["makensis", "-V2", "-INPUTCHARSET", "UTF8"]
    defines["LAUNCHER"] = uninstaller(info, scratch)
    command += [f"-D{name}={value}" for name, value in defines.items()]
    subprocess.run(command + [str(HERE / "installer.nsi")], check=True)
    return target


def uninstaller(info, scratch):
    """Uninstall.exe (uninstall.c), with the quiz's icon and a manifest that asks for an
    administrator's rights where the user has them, as the installer does: without one, Windows
    would take a program of that name for an installer and always ask."""
    (scratch / "uninstall.manifest").write_text("""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security><requestedPrivileges>
      <requestedExecutionLevel level="highestAvailable" uiAccess="false"/>
    </requestedPrivileges></security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application><supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/></application>
  </compatibility>
</assembly>
""", encoding="utf-8")
    (scratch / "uninstall.rc").write_text(
        f'1 ICON "{info["icon"]}"\n1 24 "{scratch / "uninstall.manifest"}"\n', encoding="utf-8")
    subprocess.run(["i686-w64-mingw32-windres", "-o", str(scratch / "uninstall.res.o"),
                    str(scratch / "uninstall.rc")], check=True)
    target = scratch / "Uninstall.exe"
    subprocess.run(["i686-w64-mingw32-gcc-win32", "-std=c11", "-O2", "-s", "-municode", "-mwindows",
                    "-static-libgcc", "-Wall", "-Wextra", "-Werror", "-o", str(target),
                    str(HERE / "uninstall.c"), str(scratch / "uninstall.res.o"), "-ladvapi32"], check=True)
    return target


def msi(info, root, out, version, scratch, fast):
    """A per-machine MSI with the installer's files, shortcuts, association and entry in the
    list of programs. The UpgradeCode never changes, so a later version replaces this one.
    Over 1.0.0's copy (CPack's NSIS installer, its entry in the 32-bit view) it refuses and says
    why: it would share that copy's folder and leave its entry, and only the NSIS installer
    knows to take that copy once the new files are in place. Over the NSIS installer's copy it
    refuses too, as that installer refuses over this one's: two installs would share the folder,
    links and extension, and removing either would break the other.

    Its product and package codes come from the version and the packed files, so that packing
    the same files again gives the same package, and a same-version package of other files
    replaces the installed one as a later version would."""
    folders, files = staged(root)
    digest = hashlib.sha256(version.encode())
    for f in files:
        digest.update(str(f).encode() + b"\0" + (root / f).read_bytes())
    digest.update(pathlib.Path(info["icon"]).read_bytes())
    digest.update(pathlib.Path(__file__).read_bytes())
    contents = digest.hexdigest()
    ids = {pathlib.Path("."): "INSTALLDIR"}
    for i, d in enumerate(folders):
        ids[d] = f"folder{i}"

    def guid(name):
        return "{" + str(uuid.uuid5(NAMESPACE, name)).upper() + "}"

    def tree(folder):
        lines = []
        for d in folders:
            if d.parent == folder:
                lines.append(f'<Directory Id="{ids[d]}" Name={quoteattr(d.name)}>')
                # A folder of its own, created even when empty (the examples may be none).
                lines.append(f'<Component Id="c{ids[d]}" Guid="{guid("folder " + str(d))}" Win64="yes">'
                             f'<CreateFolder/><RemoveFolder Id="r{ids[d]}" On="uninstall"/></Component>')
                lines += tree(d)
                lines.append("</Directory>")
        for i, f in enumerate(files):
            if f.parent == folder:
                key = f"file{i}"
                lines.append(f'<Component Id="c{key}" Guid="{guid(str(f))}" Win64="yes">'
                             f'<File Id="{key}" Name={quoteattr(f.name)} Source={quoteattr(str("root" / f))} KeyPath="yes"/>'
                             "</Component>")
        return lines

    components = [f"c{ids[d]}" for d in folders]
    components += [f"cfile{i}" for i in range(len(files))] + ["cmenu", "cassociation"]
    quiz = f"[#file{files.index(pathlib.Path('quizdeck.exe'))}]"
    game = f"[#file{files.index(pathlib.Path('gridgame.exe'))}]"
    examples = f"[{ids[pathlib.Path(info['examples'])]}]"
    classes = r"Software\Classes"
    progid = "mathlesson.quiz"
    menu_key = r"Software\mathlesson\Start menu"

    def value(key, text, name=None, kind="string", keypath=False):
        return (f'<RegistryValue Root="HKLM" Key={quoteattr(key)}'
                + (f" Name={quoteattr(name)}" if name else "")
                + f' Type="{kind}" Value={quoteattr(text)}'
                + (' KeyPath="yes"' if keypath else "") + "/>")

    progkey = classes + "\\" + progid
    association = "\n  ".join([
        value(classes + "\\.quiz", progid, keypath=True),
        value(progkey, info["quiz_type_ru"]),
        value(progkey + "\\DefaultIcon", f'"{quiz}",0'),
        value(progkey + "\\shell", "open"),
        value(progkey + "\\shell\\open\\command", f'"{quiz}" "%1"'),
        value(progkey + "\\shell\\edit\\command", '"[System64Folder]notepad.exe" "%1"'),
    ])
    program_tree = "\n   ".join(tree(pathlib.Path(".")))
    refs = "\n ".join(f'<ComponentRef Id="{c}"/>' for c in components)
    menu_value = value(menu_key, version, "Version", keypath=True)
    summary = {
        2: "Пакет установщика Windows",
        3: f"{info['product_ru']} {version}",
        4: info["company_ru"],
        5: f"Установщик, MSI, {info['product_ru']}",
        6: f"Этот пакет устанавливает программы «{info['quiz_ru']}» и «{info['game_ru']}» "
           f"({info['product_ru']} {version}) для всех пользователей компьютера.",
        7: "x64;1049",
        9: guid("package " + contents),
    }
    wxs = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
<Product Id="{guid('product ' + contents)}" Name={quoteattr(info['product_ru'])} Version="{version}" Language="1049" Codepage="1251"
         Manufacturer={quoteattr(info['company_ru'])} UpgradeCode="{info['upgrade_code']}">
<Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
         Languages="1049" SummaryCodepage="1251" Description={quoteattr(summary[3])}
         Comments={quoteattr(summary[6])} Keywords={quoteattr(summary[5])}
         Manufacturer={quoteattr(info['company_ru'])}/>
<Media Id="1" Cabinet="mathlesson.cab" EmbedCab="yes"/>
<Upgrade Id="{info['upgrade_code']}">
  <UpgradeVersion Minimum="0.0.0" IncludeMinimum="yes" Maximum="{version}" IncludeMaximum="yes" Property="OLDERFOUND"/>
  <UpgradeVersion Minimum="{version}" IncludeMinimum="no" OnlyDetect="yes" Property="NEWERFOUND"/>
</Upgrade>
<Condition Message={quoteattr(info['newer_installed_ru'])}>NOT NEWERFOUND</Condition>
<Property Id="CPACKFOUND">
  <RegistrySearch Id="cpackentry" Root="HKLM" Key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson"
                  Name="UninstallString" Type="raw" Win64="no"/>
</Property>
<Condition Message={quoteattr(info['cpack_installed_ru'])}>Installed OR NOT CPACKFOUND</Condition>
<Property Id="NSISFOUND">
  <RegistrySearch Id="nsisentry" Root="HKLM" Key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson"
                  Name="UninstallString" Type="raw" Win64="yes"/>
</Property>
<Property Id="NSISUSERFOUND">
  <RegistrySearch Id="nsisuserentry" Root="HKCU" Key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson"
                  Name="UninstallString" Type="raw" Win64="yes"/>
</Property>
<Condition Message={quoteattr(info['nsis_installed_ru'])}>Installed OR NOT (NSISFOUND OR NSISUSERFOUND)</Condition>
<!-- Qt 6 runs on Windows 10 1809 (build 17763) and later. The build from the registry, as
     msiexec's own VersionNT and WindowsBuild do not tell Windows 10's builds apart. -->
<Property Id="WINDOWSBUILDNUMBER">
  <RegistrySearch Id="windowsbuild" Root="HKLM" Key="Software\\Microsoft\\Windows NT\\CurrentVersion"
                  Name="CurrentBuildNumber" Type="raw" Win64="yes"/>
</Property>
<Condition Message={quoteattr(info['old_windows_ru'])}>Installed OR WINDOWSBUILDNUMBER &gt;= 17763</Condition>
<CustomAction Id="installlocation" Property="ARPINSTALLLOCATION" Value="[INSTALLDIR]"/>
<InstallExecuteSequence>
  <RemoveExistingProducts After="InstallInitialize"/>
  <!-- Right after CostFinalize, once INSTALLDIR is known, and before the entry is written. -->
  <Custom Action="installlocation" Sequence="1001"/>
</InstallExecuteSequence>
<Icon Id="quizdeck.ico" SourceFile="quizdeck.ico"/>
<Property Id="ARPPRODUCTICON" Value="quizdeck.ico"/>
<Property Id="ARPNOMODIFY" Value="1"/>
<Property Id="ARPNOREPAIR" Value="1"/>
<Property Id="ARPHELPLINK" Value={quoteattr(info['homepage'])}/>
<Property Id="ARPURLINFOABOUT" Value={quoteattr(info['homepage'])}/>
<Directory Id="TARGETDIR" Name="SourceDir">
 <Directory Id="ProgramFiles64Folder">
  <Directory Id="INSTALLDIR" Name={quoteattr(info['product_ru'])}>
   {program_tree}
  </Directory>
 </Directory>
 <Directory Id="ProgramMenuFolder">
  <Directory Id="MENUDIR" Name={quoteattr(info['product_ru'])}>
   <Component Id="cmenu" Guid="{guid('start menu')}" Win64="yes">
    <Shortcut Id="squiz" Name={quoteattr(info['quiz_ru'])} Target="{quiz}" WorkingDirectory="INSTALLDIR"/>
    <Shortcut Id="sgame" Name={quoteattr(info['game_ru'])} Target="{game}" WorkingDirectory="INSTALLDIR"/>
    <Shortcut Id="sexamples" Name={quoteattr(info['examples'])} Target="{examples}"/>
    <RemoveFolder Id="rmenu" On="uninstall"/>
    {menu_value}
   </Component>
  </Directory>
 </Directory>
</Directory>
<DirectoryRef Id="INSTALLDIR">
 <Component Id="cassociation" Guid="{guid('association')}" Win64="yes">
  <CreateFolder/><RemoveFolder Id="rinstalldir" On="uninstall"/>
  {association}
 </Component>
</DirectoryRef>
<Feature Id="all" Level="1">
 {refs}
</Feature>
</Product>
</Wix>
"""
    source = scratch / "mathlesson.wxs"
    source.write_text(wxs, encoding="utf-8")
    target = out / f"mathlesson-{version}-x64.msi"
    # wixl reads sources only by paths relative to where it runs.
    (scratch / "root").symlink_to(root)
    (scratch / "quizdeck.ico").write_bytes(pathlib.Path(info["icon"]).read_bytes())
    # wixl writes strings in the code page libgsf takes from WINDOWS_LANGUAGE and marks none;
    # the table _ForceCodepage then marks the database as Cyrillic (1251) for every Windows.
    cyrillic = dict(os.environ, WINDOWS_LANGUAGE="ru")
    subprocess.run(["wixl", "-a", "x64", "-o", str(target), source.name], check=True, cwd=scratch,
                   env=cyrillic)
    (scratch / "_ForceCodepage.idt").write_bytes(b"\r\n\r\n1251\t_ForceCodepage\r\n")
    # wixl drops IncludeMaximum, and without it the same version installs beside itself: the
    # table again, with both ends of the older versions' range included (768).
    code = info["upgrade_code"]
    (scratch / "Upgrade.idt").write_text(
        "UpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\tRemove\tActionProperty\r\n"
        "s38\tS20\tS20\tS255\ti4\tS255\ts72\r\n"
        "Upgrade\tUpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\r\n"
        f"{code}\t{version}\t\t\t2\t\tNEWERFOUND\r\n"
        f"{code}\t0.0.0\t{version}\t\t768\t\tOLDERFOUND\r\n", encoding="ascii")
    subprocess.run(["msibuild", str(target), "-i", "_ForceCodepage.idt", "-i", "Upgrade.idt"], check=True,
                   cwd=scratch, env=cyrillic)
    # libmsi writes the summary information in UTF-8 under code page 1251, which Explorer shows
    # garbled, with an English title and template: written again here, as Windows reads it.
    replace_stream(target, "\x05SummaryInformation", summary_information(summary))
    return target


def summary_information(strings):
    """The summary information property set: the strings by property id, in code page 1251."""
    values = {1: struct.pack("<IHxx", 2, 1251)}  # VT_I2: the code page
    for pid, text in strings.items():
        values[pid] = summary_text(text)
    # Created and last saved: the moment the sources say, where they say one.
    moment = datetime.datetime.fromtimestamp(int(os.environ.get("SOURCE_DATE_EPOCH", "0")) or
                                             datetime.datetime.now().timestamp(), datetime.timezone.utc)
    ticks = int((moment - datetime.datetime(1601, 1, 1, tzinfo=datetime.timezone.utc)).total_seconds()) * 10**7
    values[12] = values[13] = struct.pack("<IQ", 64, ticks)  # VT_FILETIME
    values[14] = struct.pack("<Ii", 3, 500)  # VT_I4: the Windows Installer version needed
    values[15] = struct.pack("<Ii", 3, 2)  # compressed files
    values[18] = summary_text("msitools")
    values[19] = struct.pack("<Ii", 3, 2)  # read-only recommended
    table, body = b"", b""
    start = 8 + 8 * len(values)
    for pid in sorted(values):
        table += struct.pack("<II", pid, start + len(body))
        body += values[pid]
    section = struct.pack("<II", 8 + len(table) + len(body), len(values)) + table + body
    fmtid = uuid.UUID("F29F85E0-4FF9-1068-AB91-08002B27B3D9").bytes_le
    header = struct.pack("<HHI16sI16sI", 0xFFFE, 0, 0x00020006, bytes(16), 1, fmtid, 48)
    return header + section


def summary_text(text):
    """A VT_LPSTR value, padded to a multiple of 4 bytes."""
    data = text.encode("cp1251") + b"\0"
    value = struct.pack("<II", 30, len(data)) + data
    return value + b"\0" * (-len(value) % 4)


def replace_stream(path, name, data):
    """Writes data over the stream of that name in a compound file, in the sectors it has: the
    new stream may not be longer than the old one, and is padded to its length."""
    f = bytearray(path.read_bytes())

    def u32(offset):
        return struct.unpack_from("<I", f, offset)[0]

    sector = 1 << struct.unpack_from("<H", f, 0x1E)[0]
    mini = 1 << struct.unpack_from("<H", f, 0x20)[0]
    cutoff = u32(0x38)

    def at(s):
        return (s + 1) * sector

    difat = [u32(0x4C + 4 * i) for i in range(109)]
    next_difat = u32(0x44)
    while next_difat < 0xFFFFFFFA:
        difat += [u32(at(next_difat) + 4 * i) for i in range(sector // 4 - 1)]
        next_difat = u32(at(next_difat) + sector - 4)
    fat = [u32(at(s) + 4 * i) for s in difat[:u32(0x2C)] for i in range(sector // 4)]

    def chain(start, table):
        sectors = []
        while start < 0xFFFFFFFA:
            sectors.append(start)
            start = table[start]
        return sectors

    entries = [at(s) + i for s in chain(u32(0x30), fat) for i in range(0, sector, 128)]
    minifat = [u32(at(s) + 4 * i) for s in chain(u32(0x3C), fat) for i in range(sector // 4)]
    root_sectors = chain(u32(entries[0] + 0x74), fat)
    wanted = name.encode("utf-16-le")
    for entry in entries:
        length = struct.unpack_from("<H", f, entry + 0x40)[0]
        if length == len(wanted) + 2 and f[entry:entry + len(wanted)] == wanted:
            break
    else:
        raise SystemExit(f"{path}: no stream {name!r}")
    size = u32(entry + 0x78)
    if len(data) > size:
        raise SystemExit(f"{path}: the new {name!r} is longer than the old one")
    data = data + bytes(size - len(data))
    if size < cutoff:
        places = [at(root_sectors[m * mini // sector]) + m * mini % sector
                  for m in chain(u32(entry + 0x74), minifat)]
        unit = mini
    else:
        places = [at(s) for s in chain(u32(entry + 0x74), fat)]
        unit = sector
    for i, place in enumerate(places):
        piece = data[i * unit:(i + 1) * unit]
        f[place:place + len(piece)] = piece
    path.write_bytes(f)


def portable(info, root, out, version, scratch, fast):
    """The files as they are, in one folder, for a USB stick or a user's own folder. Names are
    stored as UTF-8 with the flag that tells Windows so."""
    folders, files = staged(root)
    target = out / f"mathlesson-{version}-portable.zip"
    top = pathlib.PurePosixPath(info["product_ru"])
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=1 if fast else 9) as archive:
        archive.mkdir(str(top))
        for d in folders:
            archive.mkdir(str(top / d.as_posix()))
        for f in files:
            archive.write(root / f, str(top / f.as_posix()))
        archive.writestr(str(top / "УСТАНОВКА.txt"), setup_note(info, version))
    return target


def setup_note(info, version):
    """What the zip's folder is and needs, for whoever opens it first: UTF-8 with its mark and
    Windows' line ends, as Notepad reads it on every Windows the programs run on."""
    text = f"""{info['product_ru']} {version}: «{info['quiz_ru']}» и «{info['game_ru']}», переносная версия

Программам нужна 64-разрядная Windows 10 версии 1809 или новее либо Windows 11: в более старой
Windows они не запустятся.

Установка не нужна: распакуйте архив целиком на флешку или в свою папку и запускайте
quizdeck.exe («{info['quiz_ru']}») и gridgame.exe («{info['game_ru']}») прямо оттуда. Программы
ничего не записывают ни на диск, ни в реестр; чтобы их убрать, удалите папку.

В папке «{info['examples']}» лежат примеры викторин. Файл викторины открывается, если перетащить
его на quizdeck.exe.

Для всех пользователей компьютера программы ставит mathlesson-{version}-win64.exe (или пакет
mathlesson-{version}-x64.msi для многих компьютеров сразу).

Подробнее: {info['homepage']}
"""
    return "\ufeff" + text.replace("\n", "\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("info", type=pathlib.Path)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--version")
    parser.add_argument("--only", default="nsis,msi,zip")
    parser.add_argument("--fast", action="store_true")
    args = parser.parse_args()
    info = json.loads(args.info.read_text(encoding="utf-8"))
    version = args.version or info["version"]
    root = args.root.resolve()
    args.out.mkdir(parents=True, exist_ok=True)
    out = args.out.resolve()
    makers = {"nsis": nsis, "msi": msi, "zip": portable}
    with tempfile.TemporaryDirectory() as scratch:
        for kind in args.only.split(","):
            print(makers[kind](info, root, out, version, pathlib.Path(scratch), args.fast))


if __name__ == "__main__":
    sys.exit(main())
