#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CataloguesMoteur.h"
#include "libparlance/entry/LocaleLibparlance.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"

namespace {

TEST(CataloguesMoteur, RegisteredAtLoad)
{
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
    EXPECT_EQ(contexte.DonneChaine("(correct)", "", "Ling", DLocale(DLocale::kAnglaisCanada)), "(correct)");
}

} // namespace
