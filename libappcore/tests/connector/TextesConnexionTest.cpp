// The links' texts: the catalogues load in French, English and Canadian English,
// and the error-report texts come in the application's language (this program
// runs once in French and once in English).

#include "libappcore/connector/ConnexionComposantQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/LocalisationAppcore.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "SoutienComposant.h"

namespace {

bool Anglais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
}

TEST(TextesConnexion, CataloguesDesTroisLangues)
{
    ContexteLocalisation const *contexte = DonneContexteLocalisationLib();
    ASSERT_NE(contexte, nullptr);
    std::string const lancer = "Impossible de lancer l’application «\u00a0{1}\u00a0»";
    struct Cas {
        DLocale locale;
        std::string attendu;
    };
    Cas const cas[] = {
        {DLocale(DLocale::kFrancaisCanada), lancer},
        {DLocale(DLocale::kAnglaisEtatsUnis), "Unable to start the application “{1}”"},
        {DLocale(DLocale::kAnglaisCanada), "Unable to start the application “{1}”"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(contexte->DonneChaine(lancer, "", "Quorvel", c.locale), c.attendu);
    // The message context picks the entry.
    std::string const compatibilite = "– {1} et le texteur n’ont pas d’options de compatibilité dans leur raccourci.";
    std::string const suite = "Suite de «\u00a0Vérifiez que:\u00a0» dans un message d’erreur.";
    EXPECT_EQ(contexte->DonneChaine(compatibilite, suite, "Quorvel", DLocale(DLocale::kAnglaisCanada)),
              "– {1} and the word processor have no compatibility options in their shortcut.");
    EXPECT_EQ(contexte->DonneChaine(compatibilite, "", "Quorvel", DLocale(DLocale::kAnglaisCanada)), compatibilite);
    // libcorekit's domains are in the same context.
    EXPECT_FALSE(contexte->EstVide());
}

TEST(TextesConnexion, TextesDesRapportsDErreur)
{
    EnvironnementConnexion::MetsAdresseSiteBrenmar(UniChaine(u"https://exemple.test"));
    QString const note = _FinProtectionQuorvelWin::DonneChaineErreur();
    EnvironnementConnexion::MetsAdresseSiteBrenmar(UniChaine());
    if (Anglais()) {
        EXPECT_EQ(QString(_FinProtectionQuorvelWin::DonneChaineErreur1()), QStringLiteral("Error Type 1"));
        EXPECT_EQ(QString(_FinProtectionQuorvelWin::DonneChaineErreur3()), QStringLiteral("Error Type 3"));
        EXPECT_EQ(QString(_FinProtectionAgentVorlinkWin::DonneChaineErreurI()), QStringLiteral("Undefined error"));
        EXPECT_EQ(note, QStringLiteral("Please write down the error codes above, then see the FAQ section of our "
                                       "website for more information (https://exemple.test)."));
    } else {
        EXPECT_EQ(QString(_FinProtectionQuorvelWin::DonneChaineErreur1()), QStringLiteral("Erreur Type 1"));
        EXPECT_EQ(QString(_FinProtectionQuorvelWin::DonneChaineErreur2()), QStringLiteral("Erreur Type 2"));
        EXPECT_EQ(QString(_FinProtectionAgentVorlinkWin::DonneChaineErreurI()), QStringLiteral("Erreur indéfinie"));
        EXPECT_EQ(note,
                  QStringLiteral("Veuillez noter les codes d’erreur ci-dessus, puis vous référer à la rubrique "
                                 "FAQ de notre site Web pour de plus amples informations (https://exemple.test)."));
    }
    EXPECT_EQ(QString(_FinProtectionAgentVorlinkWin::DonneChaineErreur()),
              QString(_FinProtectionQuorvelWin::DonneChaineErreur()));
}

// A placeholder's value is not scanned again.
TEST(TextesConnexion, ValeursDesMarques)
{
    ChaineLocalisable const texte("Le dossier de « {1} » est introuvable.", "", "Quorvel");
    QString const f = RoutinesLocalisationAppcore::Formate(texte, UniChaine(u"{2} & é"), UniChaine(u"X"));
    EXPECT_TRUE(f.contains(QStringLiteral("{2} & é"))) << qPrintable(f);
    EXPECT_FALSE(f.contains(u'X'));
}

} // namespace
