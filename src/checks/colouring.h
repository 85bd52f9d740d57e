#pragma once
// The colour rule of the grid: a pure function of one row's fields and the switches, so the
// grid model can answer its background role per cell without any per-paint state.
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/timecode.h"

namespace tivra {

class SubtitleDocument;

struct ColourSwitches {
  bool overThreshold = false;  // cbtobb / MISzinezes38
  bool overTwoLines = false;   // CB3sor / MISzinezes3
  bool shortCues = false;      // MIszinezes58
  int readingMs = 0;           // 0 (MIkikapcs), 40 (MI40ms) or 50 (MI50ms)
  int threshold = 37;
};

enum class ColourColumn { Sorszam, Pause, Kezdes, Befejezes, Duration, Szoveg, Szoveg2 };

inline constexpr quint32 kSilver = 0xC0C0C0, kOrange = 0xFF8000, kPink = 0xFFA8FF, kDarkRed = 0xDD0000,
                         kRed = 0xFF0000, kGreen = 0x09D303;

// The background of one cell of row `row` (1-based) as 0xRRGGBB, or nothing for the default.
std::optional<quint32> CellColour(const SubtitleDocument& doc, int row, ColourColumn column,
                                  const ColourSwitches& switches);

// Reading time under `readingMs` per character (text with tags and "|" removed, not empty).
bool TooLittleReadingTime(const QString& start, const QString& end, const QString& text, TimingMode mode,
                          FrameRate rate, int readingMs);

}  // namespace tivra
