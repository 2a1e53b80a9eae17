#!/usr/bin/env bash
# Checks the README and the user guide in docs/: every relative link reaches
# a file, and a link with "#anchor" a heading of that file; and the set-up
# commands the README shows are the scripts of scripts/ that build and start
# the program and build and run the tests. Prints each fault and exits 1 when
# there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os
import re
import sys

faults = []

def fault(text):
    faults.append(text)

def prose_lines(path):
    """The lines of a Markdown file outside fenced and indented code, with
    inline code spans blanked, each with its line number."""
    fenced = False
    previous_blank = True
    in_indented = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            if fenced:
                continue
            if line.startswith("    ") and (previous_blank or in_indented) and not re.match(r"\s*([-*]|\d+\.)\s", line):
                in_indented = True
                continue
            if line.strip():
                in_indented = False
            previous_blank = not line.strip()
            yield number, re.sub(r"`[^`]*`", "``", line)

def slug(heading):
    """The anchor a heading gets on the usual Markdown hosts: lower case, code
    marks and punctuation dropped, blanks made hyphens."""
    text = heading.strip().lower().replace("`", "")
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")

def raw_headings(path):
    # Headings with their code spans kept, for the anchor text.
    result = []
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.lstrip().startswith("```"):
                fenced = not fenced
            elif not fenced:
                m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line.rstrip("\n"))
                if m:
                    result.append(m.group(1))
    return result

anchor_cache = {}

def anchors_of(path):
    if path not in anchor_cache:
        found = set()
        seen = {}
        for heading in raw_headings(path):
            base = slug(heading)
            n = seen.get(base, 0)
            found.add(base if n == 0 else "%s-%d" % (base, n))
            seen[base] = n + 1
        anchor_cache[path] = found
    return anchor_cache[path]

pages = ["README.md"] + sorted(
    os.path.join("docs", name) for name in os.listdir("docs") if name.endswith(".md")
) if os.path.isdir("docs") else ["README.md"]

link = re.compile(r"\[(?:[^\]\[]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
for page in pages:
    folder = os.path.dirname(page)
    for number, line in prose_lines(page):
        for m in link.finditer(line):
            target = m.group(1)
            if re.match(r"[a-z][a-z0-9+.-]*:", target, re.I):
                continue  # an address on the web, mail
            where = "%s:%d: %s" % (page, number, target)
            path, _, anchor = target.partition("#")
            resolved = os.path.normpath(os.path.join(folder, path)) if path else page
            if not os.path.exists(resolved):
                fault(where + ": no such file")
                continue
            if anchor:
                if not resolved.endswith(".md") or os.path.isdir(resolved):
                    fault(where + ": an anchor into a file that has no headings")
                elif anchor.lower() not in anchors_of(resolved):
                    fault(where + ": no heading \"#%s\" in %s" % (anchor, resolved))

# The set-up commands: the indented command lines of the README's set-up
# section, each a script of scripts/ that exists and is executable; one of
# them builds and starts the program, one builds and runs the tests.
setup = []
in_setup = False
with open("README.md", encoding="utf-8") as f:
    for line in f:
        if line.startswith("## "):
            in_setup = line.lower().startswith("## set-up commands")
            continue
        if in_setup and line.startswith("    ") and line.strip():
            setup.append(line.strip())
if not setup:
    fault("README.md: no set-up commands under \"## Set-up commands\"")
starts = tests = False
for command in setup:
    script = command.split()[0]
    if not re.match(r"scripts/[\w.-]+$", script):
        fault("README.md: set-up command \"%s\" is not a script of scripts/" % command)
        continue
    if not os.path.isfile(script):
        fault("README.md: set-up command \"%s\": %s does not exist" % (command, script))
        continue
    if not os.access(script, os.X_OK):
        fault("README.md: set-up command \"%s\": %s is not executable" % (command, script))
        continue
    with open(script, encoding="utf-8") as f:
        body = f.read()
    builds = "scripts/build.sh" in body and "scripts/install-deps.sh" in body
    if builds and re.search(r"^\s*exec\s+.*src/app/qvk32", body, re.M):
        starts = True
    if builds and re.search(r"^\s*ctest\b", body, re.M):
        tests = True
if setup and not starts:
    fault("README.md: no set-up command installs, builds and starts the program (scripts/run.sh)")
if setup and not tests:
    fault("README.md: no set-up command installs, builds and runs the tests (scripts/test.sh)")

for text in faults:
    print("check-docs: " + text, file=sys.stderr)
if faults:
    sys.exit(1)
print("check-docs: every link of README.md and docs/ resolves; the set-up commands are the scripts")
PY
