#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make install and make uninstall as a user with sudo does them on a fresh
# machine, from the source folder: an install to /usr/local beside a staged
# one (DESTDIR) over a file of someone else's, an install under ~/.local with
# a file changed afterwards, and one to a prefix with a blank removed after
# `make clean`. Each uninstall must remove what its own install put there and
# nothing else; at the end /usr, /opt and /etc are as they were before the
# first install. Fails at the first step that went wrong, naming it.
#
#   tests/scripts/install_uninstall_check.sh     (scripts/test-fresh, as that user)
set -euo pipefail
fail() {
  echo "install_uninstall_check: $*" >&2
  exit 1
}
step() { echo "== $*"; }
# Every path under /usr, /opt and /etc with its type and mode.
snapshot() {
  sudo find /usr /opt /etc -xdev -printf '%p\t%y\t%m\n' | LC_ALL=C sort
}
files_in() { [ -e "$1" ] && find "$1" ! -type d | LC_ALL=C sort; }

bash scripts/install-deps run
before=$(snapshot)

step "make install, to /usr/local"
make install
[ "$(command -v Kessor1)" = /usr/local/bin/Kessor1 ] || fail "Kessor1 is not /usr/local/bin/Kessor1 after make install"
[ -f /usr/local/share/kessor1/installed-files ] || fail "make install left no record under /usr/local"

step "a file of someone else's at /usr/bin/Kessor1, and a staged install to /usr"
echo other | sudo tee /usr/bin/Kessor1 >/dev/null
stage=$HOME/stage4
make install PREFIX=/usr DESTDIR="$stage"
[ -x "$stage/usr/bin/Kessor1" ] || fail "the staged install has no $stage/usr/bin/Kessor1"
[ "$(cat /usr/bin/Kessor1)" = other ] || fail "the staged install wrote /usr/bin/Kessor1"

step "make uninstall: the /usr/local install alone"
make uninstall
[ ! -e /usr/local/bin/Kessor1 ] || fail "make uninstall left /usr/local/bin/Kessor1"
[ -d /usr/local/bin ] || fail "make uninstall removed /usr/local/bin, which the install did not make"
[ "$(cat /usr/bin/Kessor1)" = other ] || fail "make uninstall touched /usr/bin/Kessor1, which it never installed"
[ "$(files_in "$stage" | wc -l)" -eq 14 ] || fail "make uninstall touched the staged install: $(files_in "$stage")"

step "make uninstall of the staged install"
make uninstall PREFIX=/usr DESTDIR="$stage"
[ ! -e "$stage" ] || fail "the staged uninstall left $(files_in "$stage") (and $stage, which the install made)"
[ "$(cat /usr/bin/Kessor1)" = other ] || fail "the staged uninstall touched /usr/bin/Kessor1"
sudo rm /usr/bin/Kessor1

step "under ~/.local, with the desktop entry changed afterwards"
[ ! -e "$HOME/.local" ] || fail "$HOME/.local is there before the install"
make install PREFIX="$HOME/.local"
desktop=$HOME/.local/share/applications/Kessor1.desktop
echo "# mine" >>"$desktop"
said=$(make uninstall PREFIX="$HOME/.local")
echo "$said"
grep -qF "Kept: $desktop (not the file that was installed" <<<"$said" || fail "no word on the changed $desktop"
[ "$(files_in "$HOME/.local")" = "$desktop" ] || fail "$HOME/.local holds more than the changed entry: $(files_in "$HOME/.local")"
[ -z "$(find "$HOME/.local" -type d -empty)" ] || fail "empty folders left: $(find "$HOME/.local" -type d -empty)"
rm -r "$HOME/.local"

step "a prefix with a blank, removed after make clean"
make install PREFIX='/opt/with blank'
[ -x '/opt/with blank/bin/Kessor1' ] || fail "no '/opt/with blank/bin/Kessor1'"
[ ! -e /opt/with ] || fail "the blank split the prefix: /opt/with exists"
make clean
[ ! -e build ] || fail "make clean left build/"
make uninstall PREFIX='/opt/with blank'
[ ! -e '/opt/with blank' ] || fail "make uninstall after make clean left $(files_in '/opt/with blank') in '/opt/with blank'"

step "/usr, /opt and /etc as before the first install"
after=$(snapshot)
[ "$before" = "$after" ] || fail "changed: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
echo "install_uninstall_check: every install and uninstall removed exactly what it put there"
