#pragma once
// Numbers of the interface texts of the player: menu items, hints of its controls, and the
// message pairs of its failures.
namespace tivra::txt {

// Video menu and its pop-up twins.
inline constexpr int kVideoOpen = 56;          // "Megnyitás"
inline constexpr int kVideoPlayback = 57;      // "Lejátszás" (submenu)
inline constexpr int kVideoPlay = 58;          // "Lejátszás"
inline constexpr int kVideoPause = 59;         // "Szünet"
inline constexpr int kVideoStop = 60;          // "Leállítás"
inline constexpr int kVideoShow = 61;          // "Videó mutatása"
inline constexpr int kVideoFullScreen = 62;    // "Teljes képernyő"
inline constexpr int kVideoAspect = 63;        // "Képarány"
inline constexpr int kVideoAspectAuto = 64;    // "Auto"
inline constexpr int kVideoAspectOwn = 65;     // "Eredeti"
inline constexpr int kVideoRate = 66;          // "Lejátszás sebessége"
inline constexpr int kSubtitleShow = 67;       // "Felirat mutatása"
inline constexpr int kSubtitle2Show = 68;      // "2. felirat mutatása"
inline constexpr int kSubtitleOwnPlace = 69;   // "Feliratnak külön hely"
inline constexpr int kSubtitleMenu = 70;       // "Felirat"
inline constexpr int kSetStart = 71;           // "Beállítás kezdő értékként"
inline constexpr int kSetEnd = 72;             // "Beállítás befejező értékként"
inline constexpr int kEndAndNextGap = 190;     // settings: the third command "+ 0.010 mp"

// Controls of the video panel.
inline constexpr int kNoVideo = 340;           // "Nincs videó betöltve1!"
inline constexpr int kPositionBar = 341;       // hint "Pozíció kijelző (beállító)"
inline constexpr int kSubtitleToggle = 342;    // hint "Felirat mutatás/eltüntetése a film alatt"
inline constexpr int kMute = 343;              // hint "Hangszóró némítása"
inline constexpr int kUnmute = 344;            // hint "Hangszóró némításának feloldása"
inline constexpr int kSetEndAndNext = 345;     // hint "Beállítás befejező értékként és a köv. ..."
inline constexpr int kBack5 = 346;             // hint "Vissza 5mp-et"
inline constexpr int kPreviousCue = 347;       // hint "Vissza egy felirattáblányit"
inline constexpr int kNextCue = 348;           // hint "Előre egy felirattáblányit"
inline constexpr int kLoadVideo = 349;         // "Videó betöltése"
inline constexpr int kFullScreenFilm = 350;    // hint "Teljes képernyős film"
inline constexpr int kSubtitleSize = 351;      // hint "Felirat nagysága"

// Message pairs (text 821 + pair).
inline constexpr int kPairPlayerCreate = 110;  // "Hiba a videokezelő létrehozásakor!"
inline constexpr int kPairCannotPlay = 111;    // "Nem tudom a lejátszást megkezdeni!"
inline constexpr int kPairCannotPause = 112;   // "Nem tudom a lejátszást szüneteltetni!"
inline constexpr int kPairNoVideoTick = 113;   // "Jelentsd be: ..." / "Hibakód: 1"
inline constexpr int kMessageVideoOpenFailed = 33;  // A = file, B = the player's reason

}  // namespace tivra::txt
