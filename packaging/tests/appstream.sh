#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The AppStream metadata passes appstreamcli without a single remark, not even a pedantic one,
# as written and as installed beside the desktop entries and icons it points to; and each file
# carries what the software centres show: a reverse-DNS id, English and Russian names,
# summaries and descriptions, an OARS rating, the licence, its desktop entry and this release.
#   appstream.sh BUILD_DIR VERSION METAINFO...
set -euo pipefail
build=$1
version=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

judge() {
    local output
    output=$(appstreamcli "$@" 2>&1) || { echo "$output"; return 1; }
    if grep -qE '^[EWIP]: ' <<<"$output"; then
        echo "$output"
        return 1
    fi
}
judge validate --no-net --pedantic --explain "$@"

cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log"
    exit 1
}
judge validate-tree --no-net --pedantic --explain "$scratch"

python3 - "$scratch/usr" "$version" "$@" <<'PY'
import re, sys
import xml.etree.ElementTree as ET
root, version, files = sys.argv[1], sys.argv[2], sys.argv[3:]
lang = "{http://www.w3.org/XML/1998/namespace}lang"
failed = False
for path in files:
    program = re.search(r"org\.mathlesson\.(\w+)\.metainfo\.xml$", path).group(1)
    c = ET.parse(path).getroot()
    def texts(tag):
        return {e.get(lang, "en"): (e.text or "").strip() for e in c.findall(tag)}
    problems = []
    if c.findtext("id") != f"org.mathlesson.{program}":
        problems.append(f"id {c.findtext('id')!r}")
    for tag in ("name", "summary"):
        if not {"en", "ru"} <= {k for k, v in texts(tag).items() if v}:
            problems.append(f"{tag} not in English and Russian")
    paragraphs = {p.get(lang, "en") for p in c.findall("description/p")}
    if not {"en", "ru"} <= paragraphs:
        problems.append("description not in English and Russian")
    rating = c.find("content_rating")
    if rating is None or rating.get("type") != "oars-1.1":
        problems.append("no OARS 1.1 content rating")
    if c.findtext("project_license") != "GPL-3.0-or-later":
        problems.append("licence")
    desktop = c.findtext("launchable[@type='desktop-id']")
    try:
        open(f"{root}/share/applications/{desktop}").close()
    except OSError:
        problems.append(f"launches {desktop!r}, which is not installed")
    if version not in [r.get("version") for r in c.findall("releases/release")]:
        problems.append(f"no release {version}")
    for problem in problems:
        print(f"{path}: {problem}")
    failed |= bool(problems)
sys.exit(1 if failed else 0)
PY
echo "AppStream metadata of $# programs: valid and complete"
