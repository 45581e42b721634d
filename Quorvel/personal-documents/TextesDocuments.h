#pragma once

// The user texts of the personal documents and their managers: French message
// identifiers of the program's catalogues (context "Quorvel"), written once,
// byte for byte, as the catalogues hold them (U+2019 apostrophes, U+00A0
// before a colon).

namespace textes_documents {

inline constexpr char const kMotNonModifiable[] = "Impossible de modifier ce mot.";
inline constexpr char const kDicoLectureSeule[] = "Le dictionnaire personnel qui le contient est en lecture seule.";
inline constexpr char const kDicoDesactive[] = "Ce dictionnaire personnel est désactivé.";
inline constexpr char const kMotIgnore[] = "Ce mot est ignoré par les dictionnaires et le correcteur.";
inline constexpr char const kRegleNonModifiable[] = "Impossible de modifier cette règle.";
inline constexpr char const kListeLectureSeule[] = "La liste de règles qui la contient est en lecture seule.";
inline constexpr char const kListeDesactivee[] = "Cette liste de règles est désactivée.";
inline constexpr char const kRegleIgnoree[] = "Cette règle est ignorée par le correcteur.";
inline constexpr char const kErreurExportDico[] = "Erreur à l’exportation de votre dictionnaire personnel.";
inline constexpr char const kErreurExportListe[] = "Erreur à l’exportation de votre liste de règles.";
inline constexpr char const kMesRegles[] = "Mes règles";
inline constexpr char const kDicoConverti[] =
    "Le dictionnaire sélectionné avait été généré par une version précédente d’Quorvel. Le dictionnaire suivant a "
    "été ajouté\u00A0: {1}.";

// Every identifier above, in order, for the catalogues' check.
inline constexpr char const *const kIdentifiants[] = {
    kMotNonModifiable, kDicoLectureSeule, kDicoDesactive,     kMotIgnore,         kRegleNonModifiable, kListeLectureSeule,
    kListeDesactivee,  kRegleIgnoree,     kErreurExportDico, kErreurExportListe, kMesRegles,          kDicoConverti,
};

} // namespace textes_documents
