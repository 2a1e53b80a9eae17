#!/usr/bin/env bash
# Installs the npm packages the tests use as independent readers (a pinned
# version each) into a cache folder outside the source tree:
# $QVK_NODE_DIR, by default ~/.cache/qvk-node. Needs Debian's nodejs and npm
# (scripts/install-deps.sh). A second run costs nothing.
set -euo pipefail
NODE_DIR=${QVK_NODE_DIR:-$HOME/.cache/qvk-node}
PACKAGES=(adif-parser-ts@0.7.7)
mkdir -p "$NODE_DIR"
for p in "${PACKAGES[@]}"; do
  name=${p%@*}
  version=${p##*@}
  if [ -f "$NODE_DIR/node_modules/$name/package.json" ] &&
     grep -q "\"version\": \"$version\"" "$NODE_DIR/node_modules/$name/package.json"; then
    continue
  fi
  npm install --prefix "$NODE_DIR" --no-audit --no-fund --no-save "$p"
done
