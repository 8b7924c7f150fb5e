#!/usr/bin/env bash
# Saving into a folder that takes no writes: read-only, a full disk, out of inodes, another user's
# folder, and a save file the player cannot read. Each time the game plays on, the old files are left
# exactly as they were, the log holds a few lines at most, and the HUD notice says why.
# Needs root (mounts, another user); skips (77) where it cannot mount.
set -u
bin=$(readlink -f "$1")
work=$(mktemp -d)
chmod 755 "$work"  # another user must be able to reach the folders below
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "save_faults: $*" >&2; exit 1; }

probe="$work/probe"
mkdir -p "$probe"
if ! mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null; then
  echo "save_faults: cannot mount here (not root?); skipped" >&2
  exit 77
fi
umount "$probe"

# A save worth keeping: a few minutes of play.
seed="$work/seed"
"$bin" --headless --autoplay --seconds 240 --seed 3 --data-dir "$seed" --lang en >/dev/null 2>&1 \
  || fail "could not play the seed save"
progress=NimboGame/WorkingData/Editor/SavesEditorNB.json
[ -f "$seed/$progress" ] || fail "no seed progress file"

checked="$progress $progress.bak settings.json"
sums() { (cd "$1" && sha256sum $checked 2>/dev/null); }

# play NAME DIR EXPECTED_NOTICE [RUNNER...]: plays on DIR and checks the outcome.
play() {
  local name=$1 dir=$2 notice=$3
  shift 3
  local before after
  before=$(sums "$dir")
  "$@" "$bin" --headless --autoplay --seconds 300 --seed 4 --data-dir "$dir" --lang en \
    >"$work/$name.out" 2>"$work/$name.err"
  local code=$?
  [ $code -eq 0 ] || { cat "$work/$name.err" >&2; fail "$name: exit $code"; }
  after=$(sums "$dir")
  # Every file there was is still there, byte for byte (a backup may have been added beside).
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$after" || fail "$name: changed: $line"
  done <<<"$before"
  local lines
  lines=$(wc -l <"$work/$name.err")
  # The analytics files, and for each store (the progress record, the settings the boosts write to) the
  # first failure and at most one reminder a minute of the 300 s played.
  [ "$lines" -le 12 ] || { cat "$work/$name.err" >&2; fail "$name: $lines log lines"; }
  grep -q "\"saveNotice\":\"Progress is not being saved: $notice\"" "$work/$name.out" \
    || { tail -1 "$work/$name.out" >&2; fail "$name: the notice did not say '$notice'"; }
  echo "save_faults: $name ok ($lines log lines)"
}

# 1. A read-only folder.
ro="$work/ro"
cp -a "$seed" "$ro"
mount --bind "$ro" "$ro" && mounts+=("$ro") && mount -o remount,bind,ro "$ro" || fail "read-only mount"
play read-only "$ro" "the folder is read-only"

# 2. A full disk.
full="$work/full"
mkdir -p "$full"
mount -t tmpfs -o size=256k tmpfs "$full" && mounts+=("$full") || fail "tmpfs"
cp -a "$seed/." "$full/"
# Without a backup to recycle, the next save needs room it cannot have (with one, each save frees the
# old backup's space and saving simply works).
rm "$full/$progress.bak"
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
play disk-full "$full" "disk full"

# 3. Out of inodes: every file name taken.
inodes="$work/inodes"
mkdir -p "$inodes"
mount -t tmpfs -o size=4m,nr_inodes=24 tmpfs "$inodes" && mounts+=("$inodes") || fail "tmpfs"
cp -a "$seed/." "$inodes/"
rm "$inodes/$progress.bak"
i=0
while touch "$inodes/f$i" 2>/dev/null; do i=$((i + 1)); done
play out-of-inodes "$inodes" "disk full"

# 4. A folder that belongs to someone else.
other="$work/other"
cp -a "$seed" "$other"
chmod -R go-w "$other"
chmod 755 "$other"
play another-user "$other" "no permission to write" setpriv --reuid=65534 --regid=65534 --clear-groups

# 5. The player's own folder, but a save file that cannot be read: it is left alone, not taken as lost.
locked="$work/locked"
cp -a "$seed" "$locked"
chown -R 65534:65534 "$locked"
chmod 000 "$locked/$progress"
checked="$progress $progress.bak"  # the settings are the player's to change here
play unreadable-file "$locked" "a save file cannot be read" setpriv --reuid=65534 --regid=65534 --clear-groups
[ "$(stat -c %a "$locked/$progress")" = 0 ] || fail "unreadable-file: the file's mode was changed"
ls "$locked/NimboGame/WorkingData/Editor" | grep -q damaged && fail "unreadable-file: taken for damaged"

# Once the disk has room again, saving resumes and the files move on.
rm -f "$full/filler"
"$bin" --headless --autoplay --seconds 60 --seed 5 --data-dir "$full" --lang en >"$work/again.out" 2>"$work/again.err" \
  || fail "after the disk was freed: exit $?"
grep -q '"saveNotice":null' "$work/again.out" || fail "after the disk was freed: the notice still showed"
[ "$(sums "$full")" != "$(sums "$seed")" ] || fail "after the disk was freed: nothing was saved"
echo "save_faults: all cases ok"
