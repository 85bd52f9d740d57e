#!/usr/bin/env bash
# Makes the Matroska files of the extraction tests beside the player's clips: one file, named
# with spaces and an ampersand, that holds a Hungarian SubRip track, an ASS track without a
# language whose title has an ampersand, and a forced English SubRip track.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
stamp="$out/.made-mkv-v1"
[[ -f "$stamp" ]] && exit 0

cat > "$out/hun.srt" <<'SRT'
1
00:00:01,000 --> 00:00:02,000
Első felirat

2
00:00:03,000 --> 00:00:04,500
Második | felirat
SRT
cat > "$out/plain.ass" <<'ASS'
[Script Info]
ScriptType: v4.00+

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,ASS line
ASS
mkvmerge -q -o "$out/multi & tracks.mkv" \
  --language 0:hun "$out/hun.srt" \
  --language 0:und --track-name "0:Signs & songs" --default-track 0:no "$out/plain.ass" \
  --language 0:eng --forced-display-flag 0:yes "$out/hun.srt"
touch "$stamp"
