// The lexical interface over the two fixture plug-ins as an installed program
// meets them: a temporary installation tree holds each plug-in under its module
// name beside its lexicon, the real loader opens them, and look-ups and
// suggestions go through InterfaceRovavo::CreeInstance.

#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"

namespace {

using testing::Contains;
using Liste = std::list<InterfaceRovavo_MotResultat *>;

// Builds a throwaway installation on disk, then follows words from the loader to the multilingual
// interface and back. InstallationFixture lays out the tree and points the application folder at
// it, so ChargeModule finds the plug-ins by its usual search. The test loads both modules and
// gives them the context before it creates the interface. Results arrive as owned pointers in a
// list: Textes copies their spellings for comparison, and Libere must empty the list between
// look-ups.
class InstallationFixture {
public:
    InstallationFixture()
    {
        // Modules already loaded from elsewhere are dropped first, so the loader has to open the
        // copies in this tree.
        libparlance::DechargeLib();
        QDir racine(dossier.path());
        racine.mkpath("App/bin");
        // The upper-case code names the folder and the library, the lower-case one the source
        // files and the lexicon. French gives LingFR/Bin64/LibparlanceFR.so and
        // LingFR/lexique.fr.qlx, beside App.
        for (auto [langue, code] : {std::pair{"FR", "fr"}, std::pair{"EN", "en"}}) {
            QString const ling = QString("Ling") + langue;
            racine.mkpath(ling + "/Bin64");
            // QFile::copy returns false on failure. EXPECT is used because the ASSERT macros
            // cannot return from a constructor.
            EXPECT_TRUE(QFile::copy(QString(PARLANCE_MODULES_FIXTURE "/module_fixture_") + code + ".so",
                                    Chemin(ling + "/Bin64/Libparlance" + langue + ".so")));
            EXPECT_TRUE(QFile::copy(QString(PARLANCE_LEXIQUES_FIXTURE "/lexique.") + code + ".qlx",
                                    Chemin(ling + "/lexique." + code + ".qlx")));
        }
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(Chemin("App/bin")));
        // Folders worked out earlier came from the previous application folder, so they are
        // forgotten once the new one is set.
        EmplacementFichiers::OublieDossiersCalcules();
    }
    ~InstallationFixture()
    {
        // The plug-ins are unloaded while their files still exist: the temporary folder is a
        // member and is destroyed after this body.
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        EmplacementFichiers::OublieDossiersCalcules();
    }
    QString Chemin(QString const &relatif) const { return dossier.path() + "/" + relatif; }

private:
    // QTemporaryDir deletes the tree when it is destroyed.
    QTemporaryDir dossier;
};

std::vector<std::u16string> Textes(Liste const &liste)
{
    std::vector<std::u16string> t;
    for (auto const *m : liste)
        t.push_back(m->ChaineMot().Texte());
    return t;
}

// Deletes the words and then clears the list, so no dangling pointer remains when it is filled
// again.
void Libere(Liste &liste)
{
    for (auto *m : liste)
        delete m;
    liste.clear();
}

TEST(IntegrationModulesFixture, LookUpsAndSuggestionsThroughTheLoadedPlugins)
{
    // Declared first, so destroyed last: the interface and the context are gone before the
    // plug-ins are unloaded.
    InstallationFixture installation;
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        libparlance::ErreurChargement erreur{};
        LibparlanceAbs *module = ChargeModule(langue, &erreur);
        ASSERT_NE(module, nullptr) << static_cast<int>(erreur);
        // Each module receives the context before the interface is created over them.
        module->PrendsContextePerso(contexte);
    }
    std::unique_ptr<InterfaceRovavo> const interface = InterfaceRovavo::CreeInstanceUnique(contexte);
    auto *ml = dynamic_cast<InterfaceRovavoML *>(interface.get());
    ASSERT_TRUE(ml) << "two modules give the multilingual interface";
    ASSERT_NE(ml->DonneInterfaceRovavoPourLangue(eLangue::Francais), nullptr);
    ASSERT_NE(ml->DonneInterfaceRovavoPourLangue(eLangue::Anglais), nullptr);

    Liste liste;
    interface->DonneListeMotsSansRecuperation(UniChaine(u"chevaux"), liste, false, true, true, false, false, 6);
    ASSERT_EQ(liste.size(), 1u);
    // The plural is recognised and brought back to its canonical form, which takes the plug-in and
    // its lexicon together.
    EXPECT_EQ(liste.front()->FormeCanonique().Texte(), u"cheval");
    EXPECT_EQ(liste.front()->DonneLangue(), eLangue::Francais);
    Libere(liste);

    // The call names no language: the English answer comes from the look-up across both modules.
    interface->DonneListeMotsSansRecuperation(UniChaine(u"dogs"), liste, false, true, true, false, false, 6);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front()->DonneLangue(), eLangue::Anglais) << "made by the English plug-in's interface";
    Libere(liste);

    nbk::FileOperations file(UniChaine(u"integration"));
    InterfaceRovavo::OptionProposition options =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(CritereRechercheAvancee::kCorrespond,
                                                                   eLangue::Francais, UniChaine(u"chie"));
    interface->DonnePropositions(UniChaine(u"chie"), options, liste, nullptr, file);
    EXPECT_THAT(Textes(liste), Contains(std::u16string(u"chien")));
    // The typed text itself closes the list, after the suggestions, although it is only the
    // beginning of "chien".
    EXPECT_EQ(liste.back()->ChaineMot().Texte(), u"chie");
    Libere(liste);

    std::list<eLangue> langues;
    EXPECT_TRUE(interface->MotEstConnu(UniChaine(u"cat"), &langues));
    // Only English is reported for "cat", so the list holds the languages that know the word and
    // not those that were asked.
    EXPECT_EQ(langues, std::list<eLangue>{eLangue::Anglais});
}

} // namespace
