#!/usr/bin/env bash
# A hand trial as a user meets the client: a copy of the built program folder with no settings
# (a first start), a private ngircd on a free loopback port, and the real window on a virtual
# display. Drive the window with xdotool, look at it with xwd, talk to the client with irssi.
# On Xvfb a dialog's contents can look black in a screenshot of the root window (a plain Qt dialog
# does the same there); the dialog still takes keys and clicks.
# Usage: trial.sh <built program folder>; stops everything it started on Ctrl-C or when the
# client exits.
set -euo pipefail
built=${1:?usage: trial.sh <built program folder>}
work=$(mktemp -d /tmp/velmar-trial.XXXXXX)
folder="$work/VelmarIRC"
cp -r "$built" "$folder"
rm -f "$folder"/velmar.ini "$folder"/velsrvs.txt

freeport() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port=$(freeport)
cat >"$work/ngircd.conf" <<CONF
[Global]
Name = trial.test
Info = Velmar trial server
Listen = 127.0.0.1
Ports = $port
PidFile = $work/ngircd.pid
MotdPhrase = "Trial server"
ServerUID = $(id -u)
ServerGID = $(id -g)
[Limits]
MaxConnectionsIP = 0
[Options]
PAM = no
DNS = no
Ident = no
CONF

display=77
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

pids=()
stop() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap stop EXIT

/usr/sbin/ngircd -n -f "$work/ngircd.conf" >"$work/ngircd.log" 2>&1 &
pids+=($!)
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
# A window manager, so the window's placement and maximised state are handled as on a desktop.
DISPLAY=":$display" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

cat <<TEXT
velmar trial:
  display       :$display    (DISPLAY=:$display xwd -root -silent | xwdtopnm | pnmtopng > shot.png)
  server        127.0.0.1 port $port (ngircd; irssi -c 127.0.0.1 -p $port -n peer)
  program folder $folder
TEXT
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$folder/velmarirc" >"$work/client.log" 2>&1 &
client=$!
pids+=($client)
wait "$client" || echo "velmar trial: the client ended with status $? (log: $work/client.log)"
