/*
 * Checks the translation catalogues that libparlance reads as Qt resources: the listed ones must
 * be present, and texts asked for through a localisation context must come back in the requested
 * locale. The lookup tests share nothing; each builds its own ContexteLocalisation and passes it
 * to InitLocaleLibparlance before asking for a string.
 */
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CataloguesMoteur.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"

namespace {

TEST(CataloguesMoteur, RegisteredAtLoad)
{
    // The ":/" prefix sends QFile to the Qt resource system instead of the disk, so a catalogue
    // that was not registered fails here under its own name.
    for (char const *nom : catalogues_moteur::kCatalogues)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + catalogues_moteur::kDossierRessources + "/" + nom)) << nom;
}

TEST(CataloguesMoteur, ExportWordsLocalised)
{
    ContexteLocalisation contexte;
    InitLocaleLibparlance(contexte);
    rdico::MotsEchangeDicoPerso const anglais =
        rdico::DonneMotsEchangeDicoPerso(contexte, DLocale(DLocale::kAnglaisEtatsUnis));
    EXPECT_EQ(anglais.titres[1], UniChaine(u"CATEGORY"));
    EXPECT_EQ(anglais.doublon, UniChaine(u"DUPLICATE"));
    EXPECT_EQ(anglais.nom, UniChaine(u"Name"));
    rdico::MotsEchangeDicoPerso const francais =
        rdico::DonneMotsEchangeDicoPerso(contexte, DLocale(DLocale::kFrancaisCanada));
    EXPECT_EQ(francais.titres[7], UniChaine(u"D\u00C9FINITION"));
    // The expected text equals the key, so a lookup that hands back its key passes too.
    EXPECT_EQ(contexte.DonneChaine("(correct)", "", "Ling", DLocale(DLocale::kAnglaisCanada)), "(correct)");
}

// French typography puts a no-break space before ":" and inside « »; the
// catalogues must carry the engine's text exactly, or no translation is found.
TEST(CataloguesMoteur, UnreadableAlertListMessage)
{
    ContexteLocalisation contexte;
    InitLocaleLibparlance(contexte);
    // Serves both as lookup key and as the expected French text; {1} must come through unfilled.
    char const *const kMessage = "Ce fichier n’est pas pris en charge : « {1} »";
    struct Cas {
        char const *nom;
        DLocale::eLocalesDisponibles locale;
        char const *attendu;
    } const kCas[] = {
        {"francais", DLocale::kFrancaisCanada, kMessage},
        {"anglais", DLocale::kAnglaisEtatsUnis, "This file is not supported: “{1}”"},
        {"anglaisCanada", DLocale::kAnglaisCanada, "This file is not supported: “{1}”"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(contexte.DonneChaine(kMessage, "", "Ling", DLocale(c.locale)), std::string(c.attendu));
    }
}

} // namespace
