#pragma once
// What the player's demuxer says about a media file: the facts the graph half of the video
// information is made of, and the streams the pop-up lists. The same reading serves the playing
// core after it opened a file and a separate headless core that only looks at a file (the
// frame-rate query of any video, the command line), so a look at some other file never disturbs
// what plays.
#include <QString>

#include "tools/videoinfo.h"

struct mpv_handle;

namespace tivra {

// Reads the facts from a core that has the file loaded.
GraphFacts ReadGraphFacts(mpv_handle* mpv, const QString& path);

struct ProbeResult {
  bool ok = false;          // the file opened and holds a picture or sound
  bool hasVideo = false;    // a video stream is there
  QString error;            // the demuxer's reason when not ok
  GraphFacts facts;
};
// Opens the file in its own headless core (no picture, no sound) and reads the facts.
ProbeResult ProbeMediaFile(const QString& path, int timeoutMs = 20000);

}  // namespace tivra
