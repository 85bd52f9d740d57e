#!/usr/bin/env bash
# Makes the media the player tests play: a 6 s 320x240 25 fps clip with its frame number drawn
# in, two audio tracks of different pitch, and a subtitle track muxed in by mkvmerge; plus a file
# that is not a video at all. clip_av.mkv is the same clip without a subtitle track; clip_amp.mkv
# carries titles with "&", an audio track named "Forced" and one with a 60-character name.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
stamp="$out/.made-v3"
[[ -f "$stamp" ]] && exit 0

ffmpeg -v error -y \
  -f lavfi -i "color=c=0x204060:s=320x240:r=25:d=6,drawtext=fontfile=$font:text=%{frame_num}:start_number=0:fontsize=72:fontcolor=white:x=(w-tw)/2:y=20" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=6" \
  -f lavfi -i "sine=frequency=1760:sample_rate=48000:duration=6" \
  -map 0:v -map 1:a -map 2:a -c:v libx264 -preset ultrafast -g 25 -pix_fmt yuv420p -c:a flac \
  "$out/clip_av.mkv"

cat > "$out/clip.srt" <<'SRT'
1
00:00:01,000 --> 00:00:02,000
Track cue one

2
00:00:03,000 --> 00:00:04,000
Track cue two
SRT
mkvmerge -q -o "$out/clip.mkv" "$out/clip_av.mkv" --language 0:hun "$out/clip.srt"
mkvmerge -q -o "$out/clip_amp.mkv" --title "Tom & Jerry" --track-name "0:Tom & Jerry" \
  --track-name "1:Forced" --forced-display-flag 1:1 --default-track-flag 1:0 \
  --track-name "2:Director & Writer commentary, recorded in the studio in 2019" --language 2:eng \
  "$out/clip_av.mkv" --language 0:eng --track-name "0:Signs & Songs" "$out/clip.srt"

head -c 65536 /dev/urandom > "$out/not_a_video.avi"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nhello\r\n' > "$out/subtitle_only.srt"
touch "$stamp"
