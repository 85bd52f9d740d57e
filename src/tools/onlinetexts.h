#pragma once
// Interface text numbers of the online subtitle search, the language choice and the file-type
// association.
namespace tivra::onlinetx {

inline constexpr int kDownloadMenu = 67;        // MIdownloadSUB "Felirat letöltése"
inline constexpr int kAssociateMenu = 139;      // MIKiterjesztes
inline constexpr int kAssociateSrt = 140;       // MIsrt .. MIass: 140..143
inline constexpr int kDestFolder = 684;         // label of Edir
inline constexpr int kEllipsis = 685;           // Button1, Blang
inline constexpr int kDialogCaption = 702;      // TDownloadSub
inline constexpr int kColumnName = 703;
inline constexpr int kColumnLanguage = 704;
inline constexpr int kColumnProvider = 705;
inline constexpr int kDownload = 706;
inline constexpr int kLangCaption = 707;        // TSelectLang
inline constexpr int kChooseLanguage = 708;     // label of Elang
inline constexpr int kLangNameHeader = 709;
inline constexpr int kLangCodeHeader = 710;
inline constexpr int kAddLanguage = 711;
inline constexpr int kLangOk = 712;
inline constexpr int kLangCancel = 713;
inline constexpr int kRemoveLanguage = 714;
inline constexpr int kLangClose = 715;
inline constexpr int kPickLanguage = 716;
inline constexpr int kCaptionError = 1;         // "Hiba!"
inline constexpr int kCaptionResult = 2;        // "Eredmény"
inline constexpr int kCaptionMismatch = 4;      // "Eltérés!"
inline constexpr int kCaptionAssociation = 8;   // "Hozzárendelés"
inline constexpr int kAssociationDone = 867;
inline constexpr int kAssociationQuestion = 869;
inline constexpr int kFileMissing = 876;
inline constexpr int kDownloadResult = 895;     // "Kiválasztott/Letöltött file-ok:" | "A mentési könyvtár:"
inline constexpr int kDownloadFailed = 896;
inline constexpr int kFolderMissing = 897;
inline constexpr int kConnectionError = 901;    // caption + domain + hint
inline constexpr int kReason = 904;             // "Hiba oka:"
inline constexpr int kRefused = 905;            // caption + domain + hint
inline constexpr int kNoResults = 908;
inline constexpr int kNoVideoData = 909;
inline constexpr int kZipDamaged = 1180;
inline constexpr int kZipTooLarge = 1181;
inline constexpr int kUnsafeName = 1182;
inline constexpr int kUnencrypted = 1183;
inline constexpr int kServiceAddress = 1184;
inline constexpr int kAssociationFailed = 1185;
inline constexpr int kWriteFailed = 1186;

}  // namespace tivra::onlinetx
