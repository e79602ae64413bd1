#!/usr/bin/env bash
# The Debian package of a Linux build: built with CPack, checked with
# dpkg-deb (its fields, its files and their modes, the conffile), installed
# with dpkg into a fresh root and run from there against the simulated
# controller: the guide's own command lines (the capture, the plugin as the
# guide, Icinga 2 and Checkmk's MRPE run it), Icinga 2 itself with the
# guide's configuration, the conffile over a reinstall, a removal and a
# purge, and the relink kit relinking.
#
# Usage: tools/ci/debian_package.sh BUILD_DIR
#
# Why a fresh root with dpkg --root: dpkg installs the package as on a real
# system (its database records the files and the conffile, and checks the
# dependency against the C library's entry copied from this machine's
# database), and nothing of this machine is touched. The programs run in that
# root through chroot, with the C library and a few tools copied in, so
# that the paths the plugin and the guide name (/usr/bin/morvaset,
# /etc/morvaset) are the installed ones.
#
# The plugin's states are asserted as the plugin dialect gives them: the
# first line starts with "MORVASET STATE - " and the exit status is the
# state's (0 OK, 1 WARNING, 2 CRITICAL, 3 UNKNOWN), with no CR in the output.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:?usage: tools/ci/debian_package.sh BUILD_DIR}" && pwd)"
guide="$root/docs/install.md"
# The simulated controller; the guide's documentation address stands for it.
address=127.0.0.37

bash "$root/tools/setup.sh" --build-only
needed=()
command -v dpkg-shlibdeps >/dev/null || needed+=(dpkg-dev)
command -v icinga2 >/dev/null || needed+=(icinga2-bin icinga2-common)
if [ ${#needed[@]} -gt 0 ]; then
  echo "debian_package: installing ${needed[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${needed[@]}" >/dev/null
fi

fail() {
  echo "debian_package: $*" >&2
  exit 1
}

work="$(mktemp -d)"
simulator="" icinga=""
stop() {
  local pid
  for pid in $icinga $simulator; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT

# --- The package as built ------------------------------------------------
cmake --build "$build" -j2 --target package_deb >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/morvaset_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb after the build"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = morvaset ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version), not the project's $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[[ "$(field Depends)" =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "Depends: $(field Depends)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
[ "$(dpkg-deb --info "$deb" conffiles)" = /etc/morvaset/Morvaset.ini ] || fail "conffiles: $(dpkg-deb --info "$deb" conffiles)"

# Mode, owner and name of every file that must be there, and nothing
# outside the package's own folders.
contents="$(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }')"
for entry in \
  "-rwxr-xr-x root/root ./usr/bin/morvaset" \
  "-rwxr-xr-x root/root ./usr/bin/morvaset-capture" \
  "-rwxr-xr-x root/root ./usr/lib/nagios/plugins/check_morvaset" \
  "-rw-r--r-- root/root ./etc/morvaset/Morvaset.ini" \
  "-rw-r--r-- root/root ./usr/share/doc/morvaset/install.md" \
  "-rw-r--r-- root/root ./usr/share/doc/morvaset/README.md" \
  "-rw-r--r-- root/root ./usr/share/doc/morvaset/copyright" \
  "-rw-r--r-- root/root ./usr/share/doc/morvaset/examples/Template.Prf" \
  "-rwxr-xr-x root/root ./usr/lib/morvaset/relink/relink.sh" \
  "-rw-r--r-- root/root ./usr/lib/morvaset/relink/libmorvaset_core.a" \
  "-rw-r--r-- root/root ./usr/lib/morvaset/relink/snap7/core/s7_client.cpp"; do
  grep -qxF -- "$entry" <<<"$contents" || fail "not in the package: $entry"
done
strays="$(awk '{ print $3 }' <<<"$contents" |
  grep -vE '^\./((etc|usr|usr/bin|usr/lib|usr/lib/nagios|usr/share|usr/share/doc)/|etc/morvaset/.*|usr/bin/morvaset(-capture)?|usr/lib/nagios/plugins/.*|usr/lib/morvaset/.*|usr/share/doc/morvaset/.*)$' || true)"
[ -z "$strays" ] || fail "files outside the package's folders: $strays"
grep -qx 'OutputDialect=Plugin' < <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./etc/morvaset/Morvaset.ini) ||
  fail "the packaged Morvaset.ini does not state OutputDialect=Plugin"
echo "debian_package: $(basename "$deb") built: $(field Depends), conffile /etc/morvaset/Morvaset.ini"

# --- A fresh root ---------------------------------------------------------
fresh="$work/root"
admin="$fresh/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/available"
# The C library's entry in the database, so that dpkg checks the dependency
# against this machine's version, with an empty list of its files.
dpkg-query --status libc6 >"$admin/status"
: >"$admin/info/$(dpkg-query --show --showformat '${binary:Package}' libc6).list"

# The libraries that a program loads, copied into the root as they stand on
# this machine; a tool of this machine copied in with its libraries.
copy_libraries() {
  local library
  for library in $(ldd "$1" | grep -o '/[^ ]*'); do
    [ -e "$fresh$library" ] && continue
    mkdir -p "$fresh$(dirname "$library")"
    cp -L "$library" "$fresh$library"
  done
}
copy_tool() {
  mkdir -p "$fresh$(dirname "$1")"
  cp -L "$1" "$fresh$1"
  copy_libraries "$1"
}
# The shell runs the plugin and the guide's lines; the guide copies and moves files.
for tool in /bin/sh /bin/mv /bin/cp; do copy_tool "$tool"; done

dpkg --root="$fresh" --log=/dev/null -i "$deb" >/dev/null
dpkg-query --admindir="$admin" --status morvaset | grep -qxE ' /etc/morvaset/Morvaset.ini [0-9a-f]{32}' ||
  fail "dpkg recorded no conffile /etc/morvaset/Morvaset.ini"
[ "$(stat -c '%a %U' "$fresh/usr/lib/nagios/plugins/check_morvaset")" = "755 root" ] ||
  fail "check_morvaset installed as $(stat -c '%a %U' "$fresh/usr/lib/nagios/plugins/check_morvaset")"
for program in /usr/bin/morvaset /usr/bin/morvaset-capture; do copy_libraries "$fresh$program"; done
echo "debian_package: installed into a fresh root with dpkg"

# in-root USER:GROUP PROGRAM [ARGUMENT...] runs a program in the fresh root
# as that user, with /proc mounted there for that run alone (in a mount
# namespace of its own), as on a running system: the programs find their
# own name there.
inRoot="$work/in-root"
mkdir "$fresh/proc"
printf '%s\n' '#!/bin/sh' "exec $(command -v unshare) --mount --propagation private /bin/sh -c \\" \
  "  '$(command -v mount) -t proc proc \"\$0/proc\" && user=\"\$1\" && shift &&" \
  "   exec $(command -v chroot) --userspec=\"\$user\" \"\$0\" \"\$@\"' '$fresh' \"\$@\"" >"$inRoot"
chmod 755 "$inRoot"
# Monitors run plugins as a user of their own (nagios on Debian), who owns
# nothing in the root; the guide's lines with sudo run as root.
monitor=65534:65534
# Runs shell command lines there as a monitor does: from its own folder
# ("/"), with a bare environment.
as_monitor() { env -i PATH=/usr/bin:/bin "$inRoot" "$monitor" /bin/sh -c "$1"; }
as_root() { env -i PATH=/usr/bin:/bin "$inRoot" 0:0 /bin/sh -c "$1"; }

# The lines of the guide's first block after the line that holds the
# marker: a fenced block, or an indented one (without its four blanks).
block_of() {
  local lines
  lines="$(awk -v marker="$1" '
    !found { if (index($0, marker)) found = 1; next }
    kind == "" && /^```/ { kind = "fenced"; next }
    kind == "" && /^    / { kind = "indented" }
    kind == "fenced" { if (/^```/) exit; print; next }
    kind == "indented" { if (!/^    /) exit; print substr($0, 5) }
  ' "$guide")"
  [ -n "$lines" ] || fail "the guide has no block after \"$1\""
  printf '%s\n' "$lines"
}

# --- The simulated controller ------------------------------------------------
# Blocks of four types; OB 1 carries a checksum, so that a changed OB 1
# differs from its fingerprint.
ob1='block OB 1 "MAIN" "CYCLE" "LINE1" checksum=1A2B'
db10='block DB 10 "RECIPE" "LINE1" "HANS"'
controller() {
  printf '%s\n' "address $address" "clock 2026-12-15 10:30:45" 'block FB 10 "VALVE" "CTRL" "LINE1"' \
    'block FC 2 "LIMIT" "MATH" "LINE1"' 'block DB 1 "PARAMS" "LINE1" ""' "$@" >"$work/controller.conf"
}
await_simulator() {
  local said="$1" _
  for _ in $(seq 100); do
    grep -qx "$said" "$work/s7sim.out" && return 0
    kill -0 "$simulator" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/s7sim.out" >&2
  fail "the simulator did not say \"$said\""
}
# Another controller between two runs: the simulator reads its
# configuration again on SIGHUP.
change_controller() {
  controller "$@"
  : >"$work/s7sim.out"
  kill -HUP "$simulator"
  await_simulator reloaded
}
controller "$ob1" "$db10"
"$build/tools/s7sim/s7sim" "$work/controller.conf" >"$work/s7sim.out" 2>&1 &
simulator=$!
await_simulator ready

# --- The guide's steps -------------------------------------------------------
# The profile from the template, with the simulator's address where the
# guide edits the file; then the capture of every block, made the profile.
# Each block runs as one shell script, as root (for sudo).
setup="$(block_of "Make a profile from the template")"
grep -qx 'sudoedit /etc/morvaset/Line1.Prf' <<<"$setup" || fail "the guide edits no /etc/morvaset/Line1.Prf"
as_root "$(grep -v '^sudoedit ' <<<"$setup" | sed 's/^sudo //')"
sed -i "s/^IP-Addr\\.\\.\\.\\.: .*/IP-Addr....: $address\\r/" "$fresh/etc/morvaset/Line1.Prf"
grep -q "^IP-Addr....: $address" "$fresh/etc/morvaset/Line1.Prf" || fail "the template's address was not set"
as_root "$(block_of "capture its blocks of every type straight into the profile:" | sed 's/^sudo //')" ||
  fail "the guide's capture failed"
grep -q '^\* DB\.10: ' "$fresh/etc/morvaset/Line1.Prf" || fail "the captured profile describes no DB 10"
grep -q '^= OB\.1: ' "$fresh/etc/morvaset/Line1.Prf" || fail "the captured profile has no fingerprint of OB 1"

# The plugin's answer to a command line: the state its first line names
# must be the expected one, the exit status that state's, and no line may
# end in CR.
expect_state() {
  local expected="$1" commandLine="$2" output status=0 state
  local -A exits=([OK]=0 [WARNING]=1 [CRITICAL]=2 [UNKNOWN]=3)
  output="$(as_monitor "$commandLine")" || status=$?
  state="$(sed -n '1s/^MORVASET \(OK\|WARNING\|CRITICAL\|UNKNOWN\) - .*/\1/p' <<<"$output")"
  if [ "$state" != "$expected" ] || [ "$status" != "${exits[$expected]}" ] || [[ "$output" == *$'\r'* ]]; then
    printf '%s\n' "$output" | od -c | head -20 >&2
    fail "\"$commandLine\" gave exit status $status and the output above; expected MORVASET $expected, exit status ${exits[$expected]}, LF alone"
  fi
  echo "debian_package: MORVASET $expected ($status): $commandLine"
}

# Every command line of the guide, on the clean controller. An MRPE line
# is a service name, then the command line.
try="$(block_of "Then run the plugin as the monitor will:")"
icingaLine="$(block_of "For the host above, Icinga 2 runs:")"
expect_state OK "$try"
expect_state OK "$icingaLine"
while read -r service commandLine; do
  [ -n "$service" ] && expect_state OK "$commandLine"
done < <(block_of '`/etc/check_mk/mrpe.cfg` on that host:')

# --- Icinga 2 with the guide's configuration ---------------------------------
# Icinga 2 runs the check as it builds the command from the CheckCommand, the
# host and the apply rule. Its plugin folder holds a stand-in that records
# the arguments and MORVASET_HOME, then runs the installed plugin in the
# root. The host check finds no plugin there, so nothing is sent anywhere.
icingaDir="$work/icinga"
mkdir -p "$icingaDir/plugins" "$icingaDir/run" "$icingaDir/data" "$icingaDir/log" "$icingaDir/cache" \
  "$icingaDir/spool"
{
  echo '#!/bin/sh'
  echo "{ printf '%s\\n' \"\$@\"; echo \"MORVASET_HOME=\${MORVASET_HOME-unset}\"; } >'$icingaDir/recorded'"
  echo "exec $(command -v env) -i PATH=/usr/bin:/bin MORVASET_HOME=\"\$MORVASET_HOME\" '$inRoot' $monitor" \
    "/usr/lib/nagios/plugins/check_morvaset \"\$@\""
} >"$icingaDir/plugins/check_morvaset"
chmod 755 "$icingaDir/plugins/check_morvaset"
block_of 'in a file such as `/etc/icinga2/conf.d/morvaset.conf`' | sed "s/192\\.0\\.2\\.10/$address/" \
  >"$icingaDir/morvaset.conf"
printf '%s\n' "const PluginDir = \"$icingaDir/plugins\"" 'const NodeName = "morvaset-ci"' \
  'const ZoneName = "morvaset-ci"' 'include <itl>' 'include <plugins>' 'object CheckerComponent "checker" { }' \
  "object ExternalCommandListener \"command\" { command_path = \"$icingaDir/icinga2.cmd\" }" \
  "object FileLogger \"log\" { path = \"$icingaDir/icinga2.log\"; severity = \"notice\" }" \
  "include \"$icingaDir/morvaset.conf\"" >"$icingaDir/icinga2.conf"
icingaOptions=(-DInitRunDir="$icingaDir/run" -DPidPath="$icingaDir/run/icinga2.pid" -DDataDir="$icingaDir/data"
  -DLogDir="$icingaDir/log" -DCacheDir="$icingaDir/cache" -DSpoolDir="$icingaDir/spool" -DRunAsUser=root
  -DRunAsGroup=root -c "$icingaDir/icinga2.conf")
icinga2 daemon -C "${icingaOptions[@]}" >"$icingaDir/validate.out" 2>&1 || {
  cat "$icingaDir/validate.out" >&2
  fail "Icinga 2 refuses the guide's configuration"
}
icinga2 daemon "${icingaOptions[@]}" >"$icingaDir/daemon.out" 2>&1 &
icinga=$!
for _ in $(seq 150); do
  [ -p "$icingaDir/icinga2.cmd" ] && break
  sleep 0.2
done
[ -p "$icingaDir/icinga2.cmd" ] || {
  cat "$icingaDir/daemon.out" >&2
  fail "Icinga 2 did not start"
}
now="$(date +%s)"
echo "[$now] SCHEDULE_FORCED_SVC_CHECK;plc-line1;S7 blocks;$now" >"$icingaDir/icinga2.cmd"
ended="check_morvaset' 'Line1.Prf' 'ALL,') terminated with exit code"
for _ in $(seq 150); do
  grep -qF "$ended" "$icingaDir/icinga2.log" 2>/dev/null && break
  sleep 0.2
done
grep -qF "$ended 0" "$icingaDir/icinga2.log" || {
  cat "$icingaDir/icinga2.log" >&2
  fail "Icinga 2 did not run the check to exit status 0"
}
kill "$icinga"
wait "$icinga" 2>/dev/null || true
icinga=""
ran="MORVASET_HOME=$(sed -n '$s/^MORVASET_HOME=//p' "$icingaDir/recorded") /usr/lib/nagios/plugins/check_morvaset"
ran="$ran $(sed '$d' "$icingaDir/recorded" | paste -sd ' ')"
[ "$ran" = "$icingaLine" ] || fail "Icinga 2 ran \"$ran\", the guide says \"$icingaLine\""
echo "debian_package: Icinga 2 ran the guide's CheckCommand as the guide says"

# --- Each state, with the guide's Icinga 2 command line ----------------------
change_controller "$ob1" "$db10" 'block DB 20 "NEW" "" ""'
expect_state WARNING "$icingaLine"
change_controller "$ob1"
expect_state CRITICAL "$icingaLine"
change_controller "${ob1/1A2B/1A2C}" "$db10"
expect_state CRITICAL "$icingaLine"
# The guide's one accept command, under a strict umask, after the change
# above and after a deleted block: the monitor's user reads the accepted
# profile, and its next check is OK.
accept="$(block_of "On Linux, as the user that owns the profile or as root:" | sed 's/^sudo //')"
as_root "umask 077; $accept" >"$work/accept.out" 2>&1 || {
  cat "$work/accept.out" >&2
  fail "the guide's accept failed"
}
expect_state OK "$icingaLine"
change_controller "${ob1/1A2B/1A2C}"
expect_state CRITICAL "$icingaLine"
as_root "umask 077; $accept" >"$work/accept.out" 2>&1 || {
  cat "$work/accept.out" >&2
  fail "the guide's accept of a deleted block failed"
}
grep -q '^DB\.10: line removed' "$work/accept.out" || fail "the accept did not name the deleted block's lines"
expect_state OK "$icingaLine"
kill "$simulator"
wait "$simulator" 2>/dev/null || true
simulator=""
expect_state UNKNOWN "$icingaLine"
# A home folder without Morvaset.ini, one whose Morvaset.ini states another
# dialect, a Morvaset.ini or a profile that the monitor's user may not read:
# the plugin answers UNKNOWN all the same, with the cause.
expect_state UNKNOWN "MORVASET_HOME=/var/empty /usr/lib/nagios/plugins/check_morvaset Line1.Prf ALL,"
settings="$fresh/etc/morvaset/Morvaset.ini"
cp -p "$settings" "$work/Morvaset.ini.packaged"
printf 'OutputDialect=Xml\n' >"$settings"
expect_state UNKNOWN "$icingaLine"
cp -p "$work/Morvaset.ini.packaged" "$settings"
for unreadable in "$settings" "$fresh/etc/morvaset/Line1.Prf"; do
  chmod 600 "$unreadable"
  expect_state UNKNOWN "$icingaLine"
  { as_monitor "$icingaLine" || true; } | grep -qF "$(basename "$unreadable") cannot be read" ||
    fail "an unreadable $(basename "$unreadable") is not named"
  { as_monitor "$icingaLine" || true; } | grep -qF "permission denied" ||
    fail "an unreadable $(basename "$unreadable") does not say permission denied"
  chmod 644 "$unreadable"
done

# --- The conffile over a reinstall, a removal and a purge --------------------
echo "; kept by the administrator" >>"$fresh/etc/morvaset/Morvaset.ini"
dpkg --root="$fresh" --log=/dev/null -i "$deb" >/dev/null
grep -qx '; kept by the administrator' "$fresh/etc/morvaset/Morvaset.ini" ||
  fail "a reinstall replaced the changed conffile"
dpkg --root="$fresh" --log=/dev/null --remove morvaset >/dev/null
[ ! -e "$fresh/usr/bin/morvaset" ] && [ -f "$fresh/etc/morvaset/Morvaset.ini" ] ||
  fail "a removal did not keep the conffile alone"
dpkg --root="$fresh" --log=/dev/null --purge morvaset >/dev/null
[ ! -e "$fresh/etc/morvaset/Morvaset.ini" ] || fail "a purge left the conffile"
echo "debian_package: the conffile kept over a reinstall and a removal, gone with a purge"

# --- The relink kit ------------------------------------------------------------
# Relinked from the installed kit, both programs answer as the packaged ones.
dpkg --root="$fresh" --log=/dev/null -i "$deb" >/dev/null
cp -r "$fresh/usr/lib/morvaset/relink" "$work/relink"
mkdir "$work/relinked"
sh "$work/relink/relink.sh" "$work/relinked/morvaset" >/dev/null
# The packaged Morvaset.ini states the plugin dialect, whose missing profile
# is UNKNOWN (exit status 3): the answer is compared, not its status.
answer() { (cd "$work" && { MORVASET_HOME="$fresh/etc/morvaset" "$@" || true; } | od -c); }
packaged="$(answer "$fresh/usr/bin/morvaset" Missing.Prf DB,)"
relinked="$(answer "$work/relinked/morvaset" Missing.Prf DB,)"
packagedCapture="$(answer "$fresh/usr/bin/morvaset-capture" --help)"
relinkedCapture="$(answer "$work/relinked/morvaset-capture" --help)"
if [ -z "$packaged" ] || [ "$packaged" != "$relinked" ] || [ -z "$packagedCapture" ] ||
  [ "$packagedCapture" != "$relinkedCapture" ]; then
  fail "a relinked program answers differently from the packaged one"
fi
echo "debian_package: the relink kit relinks both programs"
