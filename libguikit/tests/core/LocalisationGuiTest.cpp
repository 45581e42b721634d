/*
 * Checks how interface texts are looked up when the French text itself serves as the key. Most
 * cases build a key in the GUI domain with Gui, resolve it with Texte under the run's own locale,
 * and choose the expected value from soutien_gui::EnAnglais(). The later ones name the locale
 * themselves and query LocalisateurContextuel, first on the toolkit's shared context, then on
 * small contexts filled from temporary files. Throughout, a lookup that finds nothing is expected
 * to give back the key unchanged, so a missing translation shows as French text.
 */
#include "libguikit/core/LocalisationGui.h"

#include <QFile>
#include <QTemporaryDir>
#include <QString>

#include <gtest/gtest.h>

#include "SoutienGui.h"

namespace {

ChaineLocalisable Gui(char const *texte, char const *contexte = "")
{
    return ChaineLocalisable(texte, contexte, "GUI");
}

QString Texte(ChaineLocalisable c)
{
    return LocaliserPourGui(c);
}

struct CasTexte {
    char const *nom;
    char const *cle;
    char const *contexte;
    char const *anglais; // the English text; the French one is the key
};

// The toolkit's texts, from the compiled catalogues in the library's resources,
// under this run's application locale.
TEST(LocalisationGui, TextsComeFromTheCompiledCatalogues)
{
    // The two rows missing from the catalogue carry the same text as key and as English, so they
    // expect the key back in either language.
    static CasTexte const kCas[] = {
        {"barre de recherche", "Fermer la barre de recherche", "", "Close the search bar"},
        {"options", "Options", "", "Options"},
        {"occurrence", "Occurrence précédente", "", "Previous occurrence"},
        {"fin du texte", "Texte introuvable; fin du texte atteinte.", "", "Text cannot be found. End of text reached."},
        {"respecter la casse", "respecter la casse", "", "case-sensitive"},
        {"etape", "Étape {1} de {2}", "", "Step {1} of {2}"},
        {"avec contexte", "Introuvable", "LibGui - Alerte dans panneau de recherche", "Not found"},
        {"bouton", "Oui à tout", "LibGui - Bouton de boîte de dialogue", "Yes to All"},
        {"police", "Police", "Police des caratères d’un texte", "Font"},
        {"absent du catalogue", "Ouvrir le panneau de zoom", "", "Ouvrir le panneau de zoom"},
        {"contexte absent du catalogue", "Vider", "Un contexte que personne n'a", "Vider"},
    };
    bool const anglais = soutien_gui::EnAnglais();
    for (CasTexte const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Keys hold accents and a typographic apostrophe as UTF-8 bytes, so the expected value is
        // decoded with fromUtf8 and not fromLatin1.
        EXPECT_EQ(Texte(Gui(c.cle, c.contexte)), QString::fromUtf8(anglais ? c.anglais : c.cle));
    }
}

TEST(LocalisationGui, ContextMakesADistinctKey)
{
    QString const sans = Texte(Gui("Annuler"));
    QString const avec = Texte(Gui("Annuler", "LibGui - Bouton de boîte de dialogue"));
    EXPECT_EQ(sans, soutien_gui::EnAnglais() ? QStringLiteral("Cancel") : QStringLiteral("Annuler"));
    // Both entries translate to the same word, so this equality alone does not tell them apart;
    // the mismatched context checked next does.
    EXPECT_EQ(avec, sans);
    // The same text under a context the catalogue lists for another key is not found.
    EXPECT_EQ(Texte(Gui("Annuler", "ImpressionView - Numéro de page en pied de page")), QStringLiteral("Annuler"));
    EXPECT_EQ(Texte(Gui("Page", "ImpressionView - Numéro de page en pied de page")), QStringLiteral("Page"));
    // This holds in both languages: in French the text equals its key, and in English the lookup
    // without the right context falls back to the key.
    EXPECT_EQ(Texte(Gui("Imprimé le")), QStringLiteral("Imprimé le")) << "listed with a context only";
    if (soutien_gui::EnAnglais()) {
        EXPECT_EQ(Texte(Gui("Imprimé le",
                            "ImpressionView - Note de pied de page, suivie de la date d'impression")),
                  QStringLiteral("Printed on"));
    }
}

TEST(LocalisationGui, PluralFollowsTheCount)
{
    // The {1} marker stays in every expected result: the count only selects the form, and putting
    // the number in is left to the caller.
    ChaineLocalisablePluriel const p("{1} caractère restant", "{1} caractères restants", "", "GUI");
    bool const anglais = soutien_gui::EnAnglais();
    EXPECT_EQ(QString(LocaliserPourGuiPluriel(p, 1)),
              anglais ? QStringLiteral("{1} character remaining") : QStringLiteral("{1} caractère restant"));
    // Zero takes the plural in both languages here; of the counts tried, only 1 gives the
    // singular.
    EXPECT_EQ(QString(LocaliserPourGuiPluriel(p, 0)),
              anglais ? QStringLiteral("{1} characters remaining") : QStringLiteral("{1} caractères restants"));
    // Five thousand million does not fit in 32 bits, so the count has to travel as a 64-bit value.
    EXPECT_EQ(QString(LocaliserPourGuiPluriel(p, 5000000000ull)),
              anglais ? QStringLiteral("{1} characters remaining") : QStringLiteral("{1} caractères restants"));
}

// The three catalogues, for each locale, whatever this run's application locale.
TEST(LocalisationGui, EachLocaleHasItsCatalogue)
{
    ContexteLocalisation const &contexte = DonneContexteLocalisationGui();
    ChaineLocalisable const cle = Gui("Mot entier");
    EXPECT_EQ(QString(LocalisateurContextuel(cle, contexte, DLocale(DLocale::kAnglaisEtatsUnis))),
              QStringLiteral("Whole word"));
    EXPECT_EQ(QString(LocalisateurContextuel(cle, contexte, DLocale(DLocale::kAnglaisCanada))),
              QStringLiteral("Whole word"));
    EXPECT_EQ(QString(LocalisateurContextuel(cle, contexte, DLocale(DLocale::kFrancaisCanada))),
              QStringLiteral("Mot entier"));
    // The core library's domain is served by the same context.
    EXPECT_EQ(QString(LocalisateurContextuel(ChaineLocalisable("anglais", "", "Noyau"), contexte,
                                             DLocale(DLocale::kAnglaisEtatsUnis))),
              QStringLiteral("English"));
    // Comparing addresses shows that repeated calls return one shared context, not a copy or a
    // reloaded one.
    EXPECT_EQ(&DonneContexteLocalisationGui(), &contexte);
    EXPECT_EQ(DonneLocaleGui().Langue(), soutien_gui::EnAnglais() ? eLangue::Anglais : eLangue::Francais);
}

TEST(LocalisationGui, ResourcesAreRegisteredAtLoad)
{
    // Nothing in the test registers these resources, so finding them means they were already
    // registered before it ran.
    for (char const *chemin : {":/fichiers/GUIFr.mo", ":/fichiers/GUIEn.mo", ":/fichiers/GUIEn_CA.mo",
                               ":/Style/StyleGeneralGui.qss", ":/Style/StyleGeneralGuiPrive.qss", ":/Images/Zoom.svg"}) {
        SCOPED_TRACE(chemin);
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(chemin)));
    }
}

// A context whose catalogue is missing or damaged gives the texts as written.
TEST(LocalisationGui, MissingOrDamagedCatalogueGivesTheTextAsWritten)
{
    QFile source(QStringLiteral(":/fichiers/GUIEn.mo"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray const octets = source.readAll();
    // More than 64 bytes guarantees that the 20-byte cut and the overwritten range 8 to 27 lie
    // inside the real data, and that the half-length copy still holds the full 28-byte header.
    ASSERT_GT(octets.size(), 64);
    struct Cas {
        char const *nom;
        QByteArray contenu;
    };
    QByteArray abime = octets;
    // In a gettext .mo file the first 8 bytes are the magic number and the revision; the next 20
    // hold the string count and the sizes and offsets of the tables. Leaving the first 8 intact
    // makes a file that is still recognised but whose tables point far outside it.
    for (qsizetype i = 8; i < 28 && i < abime.size(); ++i)
        abime[i] = static_cast<char>(0xFF);
    Cas const kCas[] = {
        {"vide", QByteArray()},
        {"tronque", octets.left(octets.size() / 2)},
        {"entete seul", octets.left(20)},
        {"tables abimees", abime},
        {"pas un catalogue", QByteArray("ceci n'est pas un catalogue")},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir temporaire;
        ASSERT_TRUE(temporaire.isValid());
        QString const dossier = temporaire.path();
        QFile sortie(dossier + QStringLiteral("/EssaiEn.mo"));
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sortie.write(c.contenu);
        // Closing flushes the bytes to disk before the catalogue is looked up.
        sortie.close();
        ContexteLocalisation contexte;
        // The domain is given a base path without language or extension: "/Essai" here is what
        // leads an English locale to the EssaiEn.mo written above.
        contexte.AjouteDomaine("Essai", (dossier + QStringLiteral("/Essai")).toStdString());
        QString const t = LocalisateurContextuel(ChaineLocalisable("Mot entier", "", "Essai"), contexte,
                                                 DLocale(DLocale::kAnglaisEtatsUnis));
        EXPECT_EQ(t, QStringLiteral("Mot entier"));
    }
    // A resource that does not exist.
    ContexteLocalisation absent;
    absent.AjouteDomaine("Absent", ":/fichiers/Absent");
    EXPECT_EQ(QString(LocalisateurContextuel(ChaineLocalisable("Mot entier", "", "Absent"), absent,
                                             DLocale(DLocale::kAnglaisEtatsUnis))),
              QStringLiteral("Mot entier"));
}

} // namespace
