#!/bin/sh
# Runs the secret-service test of the platform tests inside a private D-Bus
# session, with a gnome-keyring daemon whose login keyring is new and unlocked,
# in a throw-away home folder. Exits 77 (skipped) with a message when the session
# or the daemon cannot be had.
set -u
programme="$1"

for outil in dbus-run-session gnome-keyring-daemon dbus-send; do
  if ! command -v "$outil" >/dev/null 2>&1; then
    echo "SKIP: $outil is not installed"
    exit 77
  fi
done

maison=$(mktemp -d)
trap 'rm -rf "$maison"' EXIT INT TERM
mkdir -p "$maison/run" && chmod 700 "$maison/run"
export HOME="$maison" XDG_DATA_HOME="$maison/data" XDG_CONFIG_HOME="$maison/config" \
       XDG_CACHE_HOME="$maison/cache" XDG_RUNTIME_DIR="$maison/run" XDG_CURRENT_DESKTOP=GNOME \
       QUORVEL_TEST_TROUSSEAU=1 PROGRAMME="$programme"

dbus-run-session -- sh -c '
  # The password creates the login keyring, unlocked and the default collection
  # (an empty one makes the daemon ask a prompter, which has no display here).
  if ! printf "quorvel" | gnome-keyring-daemon --unlock --components=secrets >"$HOME/trousseau.log" 2>&1; then
    echo "SKIP: gnome-keyring-daemon did not start:"; cat "$HOME/trousseau.log"
    exit 77
  fi
  essais=0
  until dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
          org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; do
    essais=$((essais + 1))
    if [ "$essais" -ge 50 ]; then
      echo "SKIP: the secret service did not answer on the session bus"
      exit 77
    fi
    sleep 0.1
  done
  exec "$PROGRAMME" --gtest_filter="Trousseau.*" --gtest_brief=1
'
