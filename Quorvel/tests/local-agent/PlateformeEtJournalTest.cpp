// The Qt platform chosen from the environment before the application starts,
// and the correctors' journal lines (the agent's kind and the document's name,
// never its text), read through a captured message handler.

#include <memory>
#include <string>
#include <vector>

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application/ChoixPlateforme.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/JournalCorrecteurs.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"

namespace {

// In these rows "xcb" is chosen only when a Wayland sign (WAYLAND_DISPLAY, or XDG_SESSION_TYPE set
// to "wayland") meets a non-empty DISPLAY, with no platform already requested. For example,
// WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives "xcb", but adding QT_QPA_PLATFORM=wayland gives
// an empty choice.
TEST(ChoixPlateforme, SelonLEnvironnement)
{
    struct Cas {
        char const *nom;
        // A variable listed with an empty value is inserted as such, and the rows expect it to
        // count as absent.
        std::vector<std::pair<char const *, char const *>> variables;
        // True when the command line already carries -platform, which must win over the
        // environment.
        bool argument;
        // Empty means that no platform is imposed.
        char const *plateforme;
    } const kCas[] = {
        {"wayland avec serveur X", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, false, "xcb"},
        {"session wayland avec serveur X", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}}, false, "xcb"},
        {"wayland sans serveur X", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, ""},
        {"X seul", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, false, ""},
        {"choix de l'utilisateur", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
         false, ""},
        {"offscreen des essais", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}, {"QT_QPA_PLATFORM", "offscreen"}},
         false, ""},
        {"option -platform", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, true, ""},
        {"variables vides", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false, ""},
        {"QT_QPA_PLATFORM vide", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
         false, "xcb"},
        {"rien", {}, false, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts empty rather than from the process's environment, so the machine running the
        // tests cannot influence a row.
        QProcessEnvironment environnement;
        for (auto const &[nom, valeur] : c.variables)
            environnement.insert(QString::fromUtf8(nom), QString::fromUtf8(valeur));
        ChoixPlateforme const choix = ChoisisPlateformeQt(environnement, c.argument);
        EXPECT_EQ(choix.plateforme.toStdString(), c.plateforme);
        // A reason is required even when no platform is chosen.
        EXPECT_FALSE(choix.raison.isEmpty());
    }
}

// The lines of the correctors' category, while installed.
class CaptureJournal {
public:
    // The stored lines outlive each capture, so they are cleared here; the previous handler is
    // kept for the destructor to put back.
    CaptureJournal() : precedent(qInstallMessageHandler(&Recoit)) { Lignes().clear(); }
    ~CaptureJournal() { qInstallMessageHandler(precedent); }
    // Static because Qt takes a plain function pointer as handler, which leaves Recoit no object
    // in which to store the lines.
    static std::vector<std::string> &Lignes()
    {
        static std::vector<std::string> lignes;
        return lignes;
    }

private:
    static void Recoit(QtMsgType type, QMessageLogContext const &contexte, QString const &message)
    {
        // The null test comes first because building a std::string from a null pointer is
        // undefined. Messages of other categories are dropped, not passed to the previous handler.
        if (contexte.category != nullptr && std::string(contexte.category) == "quorvel.correcteur")
            Lignes().push_back(std::to_string(int(type)) + " " + message.toStdString());
    }
    QtMessageHandler precedent;
};

// Both agents are built before the capture starts, so only lines written by the four journal calls
// can be compared.
TEST(JournalCorrecteurs, OuvertureEtFermetureNommentLAgentEtLeDocumentSansSonTexte)
{
    // The word "confidentiel" is the marker searched for at the end; it appears in the text but in
    // no expected line.
    QString const secret = QStringLiteral("Un texte confidentiel que le journal ne doit jamais contenir.");
    AgentTexteur sansTitre(std::make_unique<TexteurDocumentLocal>(TexteurDocumentLocal::InfosTexte(secret)));
    AgentTexteur dossier(std::make_unique<TexteurMultiDocument>(UniChaine(TexteurMultiDocument::kIdDocument),
                                                                UniChaine(u"/tmp/dossier")));
    CaptureJournal capture;
    JournaliseOuvertureCorrecteur(&sansTitre);
    JournaliseFermetureCorrecteur(&sansTitre);
    JournaliseOuvertureCorrecteur(&dossier);
    // A null agent must still produce a line, with the kind "Aucun" and an empty document name.
    JournaliseFermetureCorrecteur(nullptr);
    std::string const info = std::to_string(int(QtInfoMsg));
    std::vector<std::string> const attendues = {
        info + " corrector opened: agent DocumentLocal, document \"Sans titre\"",
        info + " corrector closed: agent DocumentLocal, document \"Sans titre\"",
        info + " corrector opened: agent CorrectionMultiDocument, document \"/tmp/dossier\"",
        info + " corrector closed: agent Aucun, document \"\"",
    };
    // Compares the number, order, severity and wording of the lines at once. Being non-fatal, it
    // lets the search for the marker below run even when they differ.
    EXPECT_EQ(CaptureJournal::Lignes(), attendues);
    for (std::string const &ligne : CaptureJournal::Lignes())
        EXPECT_EQ(ligne.find("confidentiel"), std::string::npos);
}

} // namespace
