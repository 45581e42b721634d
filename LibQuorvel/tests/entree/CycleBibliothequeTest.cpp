// A host's start and stop of the library on the staged real modules: options,
// log sinks, catalogues and personal contexts across Initialisation,
// Finalisation and a new Initialisation. The engine is process-wide, so one
// test walks the whole cycle.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QResource>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrectionsPonctuelles.h"
#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/Loggeurs.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/Guides.h"
#include "LibQuorvel/tests/entree/SortieStandard.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using soutienquorvel::JournalGlog;

// Read while the library loads, before any test can change them.
libquorvel::OptionsLibQuorvel const kOptionsAuChargement = libquorvel::DonneOptionsLibQuorvel();

// The severity and the whole text must match, among the lines recorded since the journal was last
// emptied.
bool ALigne(google::LogSeverity gravite, std::string const &texte)
{
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        if (l.gravite == gravite && l.texte == texte)
            return true;
    return false;
}

// Counts since the last Vide, so a caller empties the journal first when the number must belong to
// one step.
std::size_t NbLignes(google::LogSeverity gravite)
{
    std::size_t n = 0;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        n += l.gravite == gravite;
    return n;
}

struct OptionsAttendues {
    bool monofil;
    bool prononciation;
};

// Reads the options back from the private preferences of a context, to show that they reached that
// context and not just the library's own copy.
void VerifieOptions(ContextePerso &perso, OptionsAttendues attendu)
{
    PrefsLing &prefs = perso.DonnePrefsPrivees();
    EXPECT_EQ(prefs.AnalyseurMonofil(), attendu.monofil);
    EXPECT_EQ(prefs.DonnePermetAccesPrononciation(), attendu.prononciation);
    // The TeX filter is loaded by its absolute path in the application folder,
    // never from the working directory.
    std::string const tex = static_cast<QString>(prefs.DonneNomFiltreTeX()).toStdString();
    EXPECT_EQ(tex, static_cast<QString>(libquorvel::DonneCheminModuleTeX()).toStdString());
    EXPECT_TRUE(std::filesystem::path(tex).is_absolute()) << tex;
    // An absolute path is not enough: the module must really be there as a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(tex)) << tex;
}

// Checks both directions: after a stop the resources must be gone, not merely flagged as
// unregistered.
void VerifieCatalogues(bool presents)
{
    EXPECT_EQ(libquorvel::CataloguesEnregistres(), presents);
    for (char const *nom : {":/fichiers/LibQuorvelFr.mo", ":/fichiers/LibQuorvelEn.mo", ":/fichiers/LibQuorvelEn_CA.mo"}) {
        SCOPED_TRACE(nom);
        QResource const r{QString::fromUtf8(nom)};
        EXPECT_EQ(r.isValid(), presents);
        // The compression is examined only for a resource that exists; an absent one has no data
        // to describe.
        if (presents) {
            EXPECT_EQ(r.compressionAlgorithm(), QResource::ZlibCompression);
        }
    }
}

TEST(CycleBibliotheque, OptionsAuChargement)
{
    EXPECT_TRUE(kOptionsAuChargement.precharger);
    EXPECT_TRUE(kOptionsAuChargement.analyseurMonofil);
    EXPECT_FALSE(kOptionsAuChargement.utiliserFichierProfil);
    EXPECT_TRUE(kOptionsAuChargement.optionReservee);
    EXPECT_TRUE(kOptionsAuChargement.permettreAccesPrononciation);
    EXPECT_TRUE(kOptionsAuChargement.ignorerTraces);
}

// The blocks depend on their order, each starting from the state the previous one left in the
// process. They cannot be reordered or split into separate tests.
TEST(CycleBibliotheque, DemarrageContextesEtArret)
{
    // Declared first and read on the last line, so it covers the whole cycle, including the
    // destruction of the contexts.
    soutienquorvel::SortieStandardCapturee sortie;
    ASSERT_TRUE(sortie.Active());
    JournalGlog::Instance().Vide();

    // Before any start: no context, and a stop does nothing; each says so.
    EXPECT_EQ(libquorvel::CreeContextePerso(), nullptr);
    libquorvel::Finalisation();
    // One warning from the refused context and one from the stop without a start.
    EXPECT_EQ(NbLignes(google::GLOG_WARNING), 2u);
    VerifieCatalogues(true); // registered since load

    std::unique_ptr<ContextePerso> perso = libparlance::AlloueContextePerso();
    // Keeps the created contexts alive across later stops and starts, so that the cycle runs while
    // contexts from earlier rounds still exist.
    std::vector<std::unique_ptr<ContextePerso>> contextes;
    {
        SCOPED_TRACE("première initialisation, options par défaut");
        JournalGlog::Instance().Vide();
        ASSERT_EQ(libquorvel::Initialisation(*perso, {}), libparlance::kChargementReussi);
        EXPECT_TRUE(ALigne(google::GLOG_INFO, "Chargement de LibQuorvel complété."));
        EXPECT_EQ(NbLignes(google::GLOG_WARNING), 0u);
        EXPECT_NE(DonneModuleDeLangue(eLangue::Francais), nullptr);
        EXPECT_NE(DonneModuleDeLangue(eLangue::Anglais), nullptr);
        // Compared by address: with traces ignored by default, the installed receiver must be the
        // very object that traces nothing.
        EXPECT_EQ(DonneReceveurTrace(), &libquorvel::DonneReceveurNeTraceRien());
        // The single-thread option shows up as a fixed count of 1 analyser; the second start turns
        // it off and expects 0.
        EXPECT_EQ(CtrlFilsAnalyse::Commun()->NbAnalyseursFixe(), 1);
        VerifieOptions(*perso, {true, true});
        VerifieCatalogues(true);

        // The library's texts are served in the host's locales.
        ContexteLocalisation const &loc = *perso->DonneContexteLocalisation();
        // The French message is itself the lookup key, so it must match to the character,
        // typographic apostrophe included. For the same reason the Canadian French lookup is
        // expected to return the key unchanged.
        char const *const id = "Un module de langue est absent de l’installation.";
        EXPECT_EQ(loc.DonneChaine(id, "", "LibQuorvel", DLocale(DLocale::kAnglaisCanada)),
                  "A language module is missing from the installation.");
        EXPECT_EQ(loc.DonneChaine(id, "", "LibQuorvel", DLocale(DLocale::kAnglaisEtatsUnis)),
                  "A language module is missing from the installation.");
        EXPECT_EQ(loc.DonneChaine(id, "", "LibQuorvel", DLocale(DLocale::kFrancaisCanada)), id);

        std::unique_ptr<ContextePerso> cree = libquorvel::CreeContextePerso();
        ASSERT_NE(cree, nullptr);
        VerifieOptions(*cree, {true, true});
        // A real correction on the created context shows that it is usable, beyond carrying the
        // right options.
        EXPECT_EQ(to_string(correcteur::corrigerTexteReformulay(*cree, nbk::ChaineN(u"Les enfant jouent dehors."))),
                  "Les enfants jouent dehors.");
        contextes.push_back(std::move(cree));
    }
    {
        SCOPED_TRACE("seconde initialisation sans finalisation, autres options");
        JournalGlog::Instance().Vide();
        // Begins from the defaults and changes four fields; the other options keep their default
        // values.
        libquorvel::OptionsLibQuorvel options;
        options.analyseurMonofil = false;
        options.permettreAccesPrononciation = false;
        options.ignorerTraces = false;
        options.precharger = false;
        // The dictionaries' start turns the definitions' thumbnails off,
        // preloading or not.
        perso->DonnePrefs().MetsAfficheVignetteVisuelDansDefinition(true);
        EXPECT_EQ(libquorvel::Initialisation(*perso, options), libparlance::kChargementReussi);
        // Starting again without a stop succeeds but leaves exactly one warning, unlike the first
        // start and the one that follows a stop, which leave none.
        EXPECT_EQ(NbLignes(google::GLOG_WARNING), 1u);
        EXPECT_FALSE(perso->DonnePrefs().AfficheVignetteVisuelDansDefinition());
        {
            StTrace const trace("consultation", StTraceRacine());
            std::optional<dictionnaires::Proposition> const maison = dictionnaires::DonnePropositionChangerLangue(
                trace, *perso, eLangue::Francais, UniChaine(u"maison"));
            // EXPECT followed by an if: a missing word is reported without reading an empty
            // optional, and the rest of the cycle still runs.
            EXPECT_TRUE(maison.has_value());
            if (maison) {
                EXPECT_FALSE(dictionnaires::DonneContenuXML(trace, *perso, dictionnaires::Definitions,
                                                            maison->mot.fragmentEncoday, DLocale(), 0, {})
                                 .xml.EstVide());
            }
            EXPECT_FALSE(guides::DonneListeGuides(*perso, eLangue::Anglais).empty()) << "built on first use";
        }
        EXPECT_TRUE(ALigne(google::GLOG_INFO, "Chargement de LibQuorvel complété."));
        EXPECT_FALSE(libquorvel::DonneOptionsLibQuorvel().analyseurMonofil);
        EXPECT_FALSE(libquorvel::DonneOptionsLibQuorvel().ignorerTraces);
        EXPECT_EQ(CtrlFilsAnalyse::Commun()->NbAnalyseursFixe(), 0);
        // The same context held true for both options after the first start, so this shows that a
        // new start replaces them.
        VerifieOptions(*perso, {false, false});
        std::unique_ptr<ContextePerso> cree = libquorvel::CreeContextePerso();
        ASSERT_NE(cree, nullptr);
        VerifieOptions(*cree, {false, false});
        contextes.push_back(std::move(cree));

        // Traces now reach the log: the general kind only.
        ReceveurTrace *receveur = DonneReceveurTrace();
        EXPECT_EQ(receveur, &libquorvel::DonneLoggeurTrace());
        EXPECT_TRUE(receveur->VeutRecevoirTrace(-1));
        EXPECT_FALSE(receveur->VeutRecevoirTrace(3));
        // Emptied so that the line found next can only come from the call just below, which must
        // also arrive with its argument formatted in.
        JournalGlog::Instance().Vide();
        receveur->RecoisTraceFmt("trace %s", "générale");
        EXPECT_TRUE(ALigne(google::GLOG_WARNING, "trace générale"));
    }
    {
        SCOPED_TRACE("finalisation");
        JournalGlog::Instance().Vide();
        libquorvel::Finalisation();
        VerifieCatalogues(false);
        {
            // The language modules stay loaded until the process ends: a host
            // that calls a service after stopping gets an answer, never a throw.
            StTrace const trace("consultation", StTraceRacine());
            EXPECT_NO_THROW((void)dictionnaires::DonnePropositionChangerLangue(trace, *perso, eLangue::Francais,
                                                                               UniChaine(u"maison")));
            EXPECT_NO_THROW((void)guides::DonneListeGuides(*perso, eLangue::Francais));
            // Drops whatever the stop and the lookups logged, so that the count of two below
            // covers just the refused context and the second stop.
            JournalGlog::Instance().Vide();
        }
        EXPECT_EQ(libquorvel::CreeContextePerso(), nullptr);
        // The sinks stay installed.
        EXPECT_EQ(DonneReceveurTrace(), &libquorvel::DonneLoggeurTrace());
        libquorvel::Finalisation();
        EXPECT_EQ(NbLignes(google::GLOG_WARNING), 2u);
    }
    {
        SCOPED_TRACE("nouvelle initialisation");
        JournalGlog::Instance().Vide();
        EXPECT_EQ(libquorvel::Initialisation(*perso, {}), libparlance::kChargementReussi);
        // No warning this time, because the library was stopped before being started again.
        EXPECT_EQ(NbLignes(google::GLOG_WARNING), 0u);
        VerifieCatalogues(true);
        std::unique_ptr<ContextePerso> cree = libquorvel::CreeContextePerso();
        ASSERT_NE(cree, nullptr);
        // The options are back to the defaults: the false values of the second start do not
        // survive into a start given none.
        VerifieOptions(*cree, {true, true});
        // The modules work again after the stop.
        EXPECT_EQ(to_string(correcteur::corrigerTexteReformulay(*perso, nbk::ChaineN(u"Les enfant jouent dehors."))),
                  "Les enfants jouent dehors.");
        EXPECT_EQ(to_string(correcteur::corrigerTexteReformulay(*perso, nbk::ChaineN(u"We saw the the cat."))),
                  "We saw the cat.");
        // Repeated on the new context, since the corrections above used the one that has lived
        // through the whole cycle.
        EXPECT_EQ(to_string(correcteur::corrigerTexteReformulay(*cree, nbk::ChaineN(u"Les enfant jouent dehors."))),
                  "Les enfants jouent dehors.");
        contextes.push_back(std::move(cree));
        libquorvel::Finalisation();
        VerifieCatalogues(false);
    }
    // The contexts are destroyed after the final stop, so their destruction must work without a
    // started library. Doing it explicitly here puts it before the output check.
    contextes.clear();
    perso.reset();
    EXPECT_EQ(sortie.Texte(), "");
}

} // namespace
