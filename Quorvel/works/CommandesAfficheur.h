#pragma once

// What the program's HTML viewer reads of its pages without a web engine: the
// six command schemes through which page scripts talk back, the parameters each
// command carries, the decision on every navigation the engine asks about and
// the escaping of a text into a page-script string. Pure functions, so that the
// tests and the fuzz harness reach them directly. Reentrant.

#include <optional>
#include <string_view>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"

namespace CommandesAfficheur {

inline constexpr char kSchemeEtatSelection[] = "qorvetatselection";
inline constexpr char kSchemeDoubleClic[] = "qorvdoubleclic";
inline constexpr char kSchemeDico[] = "qorvdico";
inline constexpr char kSchemeStatistiques[] = "qorvstatistiques";
inline constexpr char kSchemeInfoBulle[] = "qorvinfobulle";
inline constexpr char kSchemeMenuContextuel[] = "qorvaffichemenucontextuel";

// A command longer than this (its fully encoded URL) is dropped: no page of the
// program sends one, and reading it would hold the GUI thread.
inline constexpr qsizetype kOctetsMaxCommande = 1024 * 1024;

enum class eCommande : int {
    Aucune = 0,
    EtatSelection,
    DoubleClic,
    Dico,
    Statistiques,
    InfoBulle,
    MenuContextuel,
};

// The command of a URL by its scheme as QUrl gives it (exact comparison);
// Aucune for every other scheme.
eCommande DonneCommande(QUrl const &url);
bool EstSchemeCommande(QString const &scheme);
// The six scheme names, for their registration with the engine.
QStringList DonneSchemesCommandes();

// The link parameters of a text, read as InterpreterQueryString reads them with
// percent-decoding, in one pass.
ParametresLien LisParametresLien(std::string_view texte);

// The selection state that a page reports.
struct EtatSelection {
    UniChaine contexte;
    int position = 0;
    UniChaine selection;
    UniChaine fragment;
    UniChaine langue;

    bool operator==(EtatSelection const &autre) const = default;
};

// The parameters of a "qorvetatselection" command; nothing when one of the five
// is missing, when the URL is too long or is not one of that scheme.
std::optional<EtatSelection> LisEtatSelection(QUrl const &url);
// The "langue" of a "qorvdoubleclic" command; nothing when it is missing.
std::optional<UniChaine> LisLangueDoubleClic(QUrl const &url);
// The point ("coordonnayX", "coordonnayY", in web-view pixels) of a
// "qorvaffichemenucontextuel" command; nothing when either is missing.
std::optional<QPoint> LisPointMenuContextuel(QUrl const &url);

// What the viewer does with a navigation the engine asks about.
enum class eDecision : int {
    Accepte = 0,
    // Accepted, and the owning window told of the new address.
    AccepteEtAnnonce,
    // Refused silently.
    Refuse,
    // Refused; the owning window receives the address and decides.
    RefuseEtAnnonce,
    // Refused; the URL is a command, carried out by the viewer.
    Commande,
};

struct ContexteNavigation {
    // Whether the page still belongs to a viewer.
    bool avecAfficheur = true;
    // The page's current address (program schemes already translated).
    QUrl urlCourante;
    // The folders whose files the viewer serves.
    QStringList dossiersContenu;
};

// The decision on a navigation to url (its program scheme translated here).
// Link clicks are never followed: the window decides. Other navigations are
// followed only when the program started them (typed loads, history, reload) or
// when they stay in the program's own content; a page from outside reaches no
// command and no file.
eDecision DecideNavigation(QUrl const &url, QWebEnginePage::NavigationType type, bool cadrePrincipal,
                           ContexteNavigation const &contexte);

// A text as the inside of a single-quoted page-script string: backslash and
// apostrophe escaped, and every control character, U+2028 and U+2029 written
// as \uXXXX, so that no text can end the string or the script.
QString EchappeChaineApostrophes(QString const &texte);

// The script that gives the page a selection to restore; empty for an empty state.
QString ScriptMetsSelectionPourDOM(QString const &etat);

} // namespace CommandesAfficheur
