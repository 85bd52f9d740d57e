#pragma once
// Interface text numbers of the main window's own captions and hints.
namespace tivra::ui {

inline constexpr int kMenuFile = 1;            // "Fájl"
inline constexpr int kMenuLayout = 2;          // "Elrendezés"
inline constexpr int kMenuVideo = 3;           // "Videó"
inline constexpr int kMenuOperations = 4;      // "Műveletek"
inline constexpr int kMenuActivities = 5;      // "Tevékenységek"
inline constexpr int kMenuSettings = 6;        // "Beállítások"
inline constexpr int kMenuView = 7;            // "Nézet"
inline constexpr int kMenuHelp = 8;            // "Súgó"
inline constexpr int kMenuLists = 118;         // "Lista"
inline constexpr int kNewSubtitle = 21;        // "Új felirat"
inline constexpr int kNewTimeBased = 22;       // "Idő alapú (.srt)"
inline constexpr int kNewFrameBased = 23;      // "Képkocka alapú (.sub)"
inline constexpr int kOpenSubtitle = 24;       // "Felirat megnyitása"
inline constexpr int kQuit = 45;               // "Kilépés"
inline constexpr int kToolbar = 159;           // "Eszköztár"
inline constexpr int kLanguageMenu = 168;      // "Nyelvválasztás"
inline constexpr int kHungarian = 169;         // "magyar"
inline constexpr int kEnglish = 170;           // "angol"
inline constexpr int kTimingModeLabel = 300;   // "Beosztás: "
inline constexpr int kFpsLabel = 303;          // "FPS: "
inline constexpr int kProblemPage = 446;       // "Lista"
inline constexpr int kThreshold = 455;         // hint "Küszöbszám"
inline constexpr int kLongLines = 456;         // "betű felett:", hint with the threshold
inline constexpr int kManyLines = 457;         // "2 sor felett:"
inline constexpr int kStart = 551;             // "Kezdés"
inline constexpr int kEnd = 552;               // "Befejezés"
inline constexpr int kDuration = 553;          // "Időtartam"
inline constexpr int kTimeItem = 556;          // "Idő"
inline constexpr int kFrameItem = 557;         // "Kép"

}  // namespace tivra::ui
