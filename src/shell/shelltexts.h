#pragma once
// Interface text numbers of the main window's own captions and hints.
namespace tivra::ui {

inline constexpr int kMenuFile = 1;          // "Fájl"
inline constexpr int kMenuEdit = 2;
inline constexpr int kMenuLayout = 3;
inline constexpr int kMenuVideo = 4;
inline constexpr int kMenuOperations = 5;
inline constexpr int kMenuLists = 6;
inline constexpr int kMenuSettings = 7;
inline constexpr int kMenuHelp = 8;
inline constexpr int kNewSubtitle = 21;      // "Új felirat"
inline constexpr int kNewTimeBased = 22;     // "Idő alapú (.srt)"
inline constexpr int kNewFrameBased = 23;    // "Képkocka alapú (.sub)"
inline constexpr int kOpenSubtitle = 24;     // "Felirat megnyitása"
inline constexpr int kQuit = 45;             // "Kilépés"
inline constexpr int kLanguageMenu = 137;    // "Nyelvválasztás"
inline constexpr int kHungarian = 138;       // "magyar"
inline constexpr int kEnglish = 139;         // "angol"
inline constexpr int kProblemPage = 401;     // the page of the problem list
inline constexpr int kTimePage = 402;        // the page of the current-cue boxes
inline constexpr int kThresholdBox = 251;    // SEbetu
inline constexpr int kThresholdButton = 252; // SBkuszobszam
inline constexpr int kLongLines = 253;       // Lbetu / Lbetu2
inline constexpr int kManyLines = 254;       // Lsor / Lsor2
inline constexpr int kTimingModeBox = 281;   // beosztas
inline constexpr int kFpsBox = 282;          // cbFps
inline constexpr int kStart = 551;           // "Kezdés"
inline constexpr int kEnd = 552;             // "Befejezés"
inline constexpr int kDuration = 553;        // "Időtartam"
inline constexpr int kTimeItem = 556;        // "Idő"
inline constexpr int kFrameItem = 557;       // "Kép"

}  // namespace tivra::ui
