#pragma once
// Numbers of the interface texts of the player: menu items, hints of its controls, and the
// message pairs of its failures.
namespace tivra::txt {

// Video menu and its pop-up twins.
inline constexpr int kVideoOpen = 64;          // "Megnyitás"
inline constexpr int kVideoPlayback = 65;      // "Lejátszás" (submenu)
inline constexpr int kVideoPlay = 65;          // "Lejátszás"
inline constexpr int kVideoPause = 69;         // "Szünet"
inline constexpr int kVideoStop = 70;          // "Leállítás"
inline constexpr int kVideoShow = 57;          // "Videó mutatása"
inline constexpr int kVideoFullScreen = 77;    // "Teljes képernyő"
inline constexpr int kVideoAspect = 72;        // "Képarány"
inline constexpr int kVideoAspectAuto = 59;    // "Auto"
inline constexpr int kVideoAspectOwn = 58;     // "Eredeti"
inline constexpr int kVideoRate = 71;          // "Lejátszás sebessége"
inline constexpr int kSubtitleShow = 68;       // "Felirat mutatása"
inline constexpr int kSubtitle2Show = 56;      // "2. felirat mutatása"
inline constexpr int kSubtitleOwnPlace = 73;   // "Feliratnak külön hely"
inline constexpr int kSubtitleMenu = 74;       // "Felirat"
inline constexpr int kSetStart = 75;           // "Beállítás kezdő értékként"
inline constexpr int kSetEnd = 76;             // "Beállítás befejező értékként"
inline constexpr int kEndAndNextGap = 190;     // settings: the third command "+ 0.010 mp"
inline constexpr int kMediaInfoExtra = 66;     // "Media Info - Extra"
inline constexpr int kFilmInfo = 78;           // "Információ"
inline constexpr int kFpsFromVideo = 79;       // "FPS érték videóból", hint "AVI-ból kinyeri az FPS értéket"

// Stream items at the end of the video pop-up.
inline constexpr int kStreamVideo = 587;       // "Videó" (heading)
inline constexpr int kStreamAudio = 590;       // "Audió" (heading)
inline constexpr int kStreamSubtitle = 591;    // "Felirat" (heading)
inline constexpr int kStreamExtract = 592;     // "Exportálás"
inline constexpr int kStreamNoSubtitle = 593;  // "F: Nincs felirat"
inline constexpr int kMovieInformation = 682;  // "Film információ": the long report's window
inline constexpr int kFpsLabel = 999;          // "FPS": caption of the frame-rate answer

// Controls of the video panel.
inline constexpr int kNoVideo = 285;           // "Nincs videó betöltve1!"
inline constexpr int kPositionBar = 286;       // hint "Pozíció kijelző (beállító)"
inline constexpr int kSubtitleToggle = 289;    // hint "Felirat mutatás/eltüntetése a film alatt"
inline constexpr int kMute = 297;              // hint "Hangszóró némítása"
inline constexpr int kUnmute = 298;            // hint "Hangszóró némításának feloldása"
inline constexpr int kSetEndAndNext = 292;     // hint "Beállítás befejező értékként és a köv. ..."
inline constexpr int kBack5 = 293;             // hint "Vissza 5mp-et"
inline constexpr int kPreviousCue = 294;       // hint "Vissza egy felirattáblányit"
inline constexpr int kNextCue = 295;           // hint "Előre egy felirattáblányit"
inline constexpr int kLoadVideo = 287;         // "Videó betöltése"
inline constexpr int kFullScreenFilm = 296;    // hint "Teljes képernyős film"
inline constexpr int kSubtitleSize = 288;      // hint "Felirat nagysága"

// Message pairs (text 821 + pair).
inline constexpr int kPairPlayerCreate = 107;  // "Hiba a videokezelő létrehozásakor!"
inline constexpr int kPairCannotPlay = 99;    // "Nem tudom a lejátszást megkezdeni!"
inline constexpr int kPairCannotPause = 98;   // "Nem tudom a lejátszást szüneteltetni!"
inline constexpr int kPairNoVideoTick = 97;   // "Jelentsd be: ..." / "Hibakód: 1"
inline constexpr int kMessageVideoOpenFailed = 33;
inline constexpr int kMessageFpsValue = 1;      // "Az FPS értéke:" A
inline constexpr int kPairFpsFailed = 81;       // "Sajnos az FPS érték kinyerése nem sikerült!"
inline constexpr int kPairNotYetAvailable = 95; // "Még nem elérhető ez a lekérdezés!"
inline constexpr int kCaptionInformation = 3;   // message caption "Információ"
// Where the report of a player fault goes.
inline constexpr char kContactAddress[] = "tivra-bugs@users.noreply.invalid";  // A = file, B = the player's reason

}  // namespace tivra::txt
