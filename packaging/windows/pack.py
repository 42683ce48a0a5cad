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
import json
import os
import pathlib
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
    defines = {
        "VERSION": version, "ROOT": root, "OUTFILE": target, "ICON": info["icon"],
        "INSTALL_FILES": scratch / "install.nsh", "UNINSTALL_FILES": scratch / "uninstall.nsh",
        "PRODUCT_RU": info["product_ru"], "PRODUCT_EN": info["product_en"],
        "QUIZ_RU": info["quiz_ru"], "QUIZ_EN": info["quiz_en"],
        "GAME_RU": info["game_ru"], "GAME_EN": info["game_en"],
        "COMPANY_RU": info["company_ru"], "COMPANY_EN": info["company_en"],
        "EXAMPLES": info["examples"], "QUIZ_TYPE_RU": info["quiz_type_ru"],
    }
    if fast:
        defines["FAST"] = 1
    command = ["makensis", "-V2", "-INPUTCHARSET", "UTF8"]
    command += [f"-D{name}={value}" for name, value in defines.items()]
    subprocess.run(command + [str(HERE / "installer.nsi")], check=True)
    return target


def msi(info, root, out, version, scratch, fast):
    """A per-machine MSI with the installer's files, shortcuts, association and entry in the
    list of programs. The UpgradeCode never changes, so a later version replaces this one.
    Over 1.0.0's copy (CPack's NSIS installer, its entry in the 32-bit view) it refuses and says
    why: it would share that copy's folder and leave its entry, and only the NSIS installer
    knows to take that copy once the new files are in place."""
    folders, files = staged(root)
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
    wxs = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
<Product Id="*" Name={quoteattr(info['product_ru'])} Version="{version}" Language="1049" Codepage="1251"
         Manufacturer={quoteattr(info['company_ru'])} UpgradeCode="{info['upgrade_code']}">
<Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
         Languages="1049" SummaryCodepage="1251" Description={quoteattr(info['product_ru'] + ' ' + version)}
         Manufacturer={quoteattr(info['company_ru'])}/>
<Media Id="1" Cabinet="mathlesson.cab" EmbedCab="yes"/>
<Upgrade Id="{info['upgrade_code']}">
  <UpgradeVersion Minimum="0.0.0" IncludeMinimum="yes" Maximum="{version}" IncludeMaximum="no" Property="OLDERFOUND"/>
  <UpgradeVersion Minimum="{version}" IncludeMinimum="no" OnlyDetect="yes" Property="NEWERFOUND"/>
</Upgrade>
<Condition Message={quoteattr(info['newer_installed_ru'])}>NOT NEWERFOUND</Condition>
<Property Id="CPACKFOUND">
  <RegistrySearch Id="cpackentry" Root="HKLM" Key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson"
                  Name="UninstallString" Type="raw" Win64="no"/>
</Property>
<Condition Message={quoteattr(info['cpack_installed_ru'])}>Installed OR NOT CPACKFOUND</Condition>
<InstallExecuteSequence>
  <RemoveExistingProducts After="InstallInitialize"/>
</InstallExecuteSequence>
<Icon Id="quizdeck.ico" SourceFile="quizdeck.ico"/>
<Property Id="ARPPRODUCTICON" Value="quizdeck.ico"/>
<Property Id="ARPNOMODIFY" Value="1"/>
<Property Id="ARPNOREPAIR" Value="1"/>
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
    subprocess.run(["msibuild", str(target), "-i", "_ForceCodepage.idt"], check=True, cwd=scratch,
                   env=cyrillic)
    return target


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
    return target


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
