#!/usr/bin/env bash
# Packages the Android project's manifest and resources with aapt, as Gradle would (the
# package name coming from the build file's namespace), and checks what a phone's installer
# and the store read from them: the package and its launcher activity (the game's own,
# subclassing SDL's), OpenGL ES 3.0 required, landscape, the two social apps queried, and no
# permission beyond the vibration the rumbles use.
# Usage: manifest_test.sh SOURCE_DIR
set -euo pipefail
android=$1/android
framework=/usr/share/android-framework-res/framework-res.apk
command -v aapt >/dev/null && [ -f "$framework" ] ||
  { echo "manifest-test: needs aapt and android-framework-res (tools/install-deps.sh)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/dimlight-manifest-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "manifest-test: $*"; exit 1; }
namespace=$(sed -n "s/^ *namespace '\(.*\)'/\1/p" "$android/app/build.gradle")
[ "$namespace" = com.dimlight.game ] || fail "app/build.gradle has no namespace 'com.dimlight.game'"
# What Gradle's manifest merger adds from the build file: the package and the SDK levels.
minSdk=$(sed -n 's/^ *minSdk \([0-9]*\)/\1/p' "$android/app/build.gradle")
targetSdk=$(sed -n 's/^ *targetSdk \([0-9]*\)/\1/p' "$android/app/build.gradle")
[ -n "$minSdk" ] && [ -n "$targetSdk" ] || fail "app/build.gradle names no minSdk and targetSdk"
sed -e "s|<manifest |<manifest package=\"$namespace\" |" \
    -e "s|^\( *\)<application|\1<uses-sdk android:minSdkVersion=\"$minSdk\" android:targetSdkVersion=\"$targetSdk\" />\n\1<application|" \
    "$android/app/src/main/AndroidManifest.xml" >"$work/AndroidManifest.xml"
aapt package -f -M "$work/AndroidManifest.xml" -S "$android/app/src/main/res" -I "$framework" -F "$work/game.apk" \
  >"$work/aapt.log" 2>&1 || { cat "$work/aapt.log"; fail "aapt refused the manifest or the resources"; }
badging=$(aapt dump badging "$work/game.apk")
tree=$(aapt dump xmltree "$work/game.apk" AndroidManifest.xml)

expect() { grep -qE -- "$2" <<<"$3" || fail "$1 (looked for: $2)"; }
expect "the package is com.dimlight.game" "^package: name='com.dimlight.game'" "$badging"
expect "the launcher is the game's activity" "^launchable-activity: name='com.dimlight.game.DimlightActivity'" "$badging"
expect "OpenGL ES 3.0 is required" "^ *uses-gl-es: ?'0x30000'" "$badging"
expect "the screen is landscape" "uses-feature: name='android.hardware.screen.landscape'" "$badging"
expect "a touch screen is not required (a gamepad plays too)" "uses-feature-not-required: name='android.hardware.touchscreen'" "$badging"
expect "the label is the game's name" "^application-label:'Dimlight'" "$badging"
expect "the activity stays in landscape" "screenOrientation\(0x0101001e\)=\(type 0x10\)0x6" "$tree"
expect "the GL ES version is required" "glEsVersion\(0x01010281\)=\(type 0x11\)0x30000" "$tree"
expect "the manifest has queries" "E: queries" "$tree"
for app in com.facebook.katana com.twitter.android; do
  expect "the manifest queries $app" "A: android:name\(0x01010003\)=\"$app\"" "$tree"
done
permissions=$(grep "^uses-permission:" <<<"$badging" | sort -u)
[ "$permissions" = "uses-permission: name='android.permission.VIBRATE'" ] ||
  fail "permissions beyond vibration: $permissions"

activity=$android/app/src/main/java/com/dimlight/game/DimlightActivity.java
grep -q "class DimlightActivity extends SDLActivity" "$activity" || fail "the activity does not subclass SDLActivity"
grep -q '"main"' "$activity" || fail "the activity does not load libmain.so"
grep -q "assets.srcDirs = \['../../assets'\]" "$android/app/build.gradle" || fail "the game's assets are not packaged"
[ ! -e "$android/app/src/main/java/org/libsdl" ] || fail "SDL's Java sources are copied into the repository"
echo "manifest-test: the manifest and resources package; $(grep -c . <<<"$badging") badging lines checked"
